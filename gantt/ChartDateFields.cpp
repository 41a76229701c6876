/*
 * Converts between date-time texts or second counts and the separate text fields a dialog shows.
 * Splitting clamps the whole date first and then repairs single fields; joining trusts the date
 * and only reformats the time. Durations are read back by small helpers that move a pointer
 * through the text.
 */
#include "gantt/ChartDateFields.h"

#include "gantt/DateTimeText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace gantt {

namespace {

std::string zeroFilled(std::string text) {
    for (char& c : text)
        if (c == ' ')
            c = '0';
    return text;
}

// A decimal read as "%d" reads it (spaces and a sign before the digits), but a number beyond
// int is no number: the C library leaves that case undefined.
bool readInt(const char*& at, int& value) {
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an ERANGE left from earlier would
    // reject a good number.
    errno = 0;
    const long read = std::strtol(at, &end, 10);
    if (end == at || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    at = end;
    return true;
}

// Skips no spaces, unlike readInt, so "2 :3" fails while "2: 3" reads.
bool readSeparator(const char*& at, char separator) {
    if (*at != separator)
        return false;
    ++at;
    return true;
}

} // namespace

DateAndTime splitDateTime(std::string_view text) {
    std::string value(text.substr(0, 200));
    if (compareDateTime(value, earliestDateTime) > 0)
        value = earliestDateTime;
    else if (compareDateTime(value, latestDateTime) < 0)
        value = latestDateTime;
    unsigned day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Reading stops at the first mismatch and the remaining fields stay 0, so a text without a
    // time gets 00:00:00.
    std::sscanf(value.c_str(), "%u.%u.%u;%u:%u:%u", &day, &month, &year, &hour, &minute, &second);
    if (day == 0 || day > 31)
        day = 1;
    if (month == 0 || month > 12)
        month = 1;
    if (hour > 24)
        hour = 0;
    if (minute > 60)
        minute = 0;
    if (second > 60)
        second = 0;
    char date[64], time[64];
    // Width 2 pads with spaces, which zeroFilled turns into zeros: day 5, month 3, year 2020 gives
    // " 5. 3.2020", then "05.03.2020".
    std::snprintf(date, sizeof date, "%2u.%2u.%4u", day, month, year % 100000);
    std::snprintf(time, sizeof time, "%2u:%2u:%2u", hour, minute, second);
    return {zeroFilled(date), zeroFilled(time)};
}

std::string joinDateTime(std::string_view date, std::string_view time) {
    int hour = 0, minute = 0, second = 0;
    std::sscanf(std::string(time.substr(0, 100)).c_str(), "%d:%d:%d", &hour, &minute, &second);
    char out[64];
    std::snprintf(out, sizeof out, ";%02d:%02d:%02d;", hour, minute, second);
    return std::string(date) + out;
}

// 93784 seconds give "1" and "02:03:04": one day leaves 7384, of which 7200 are two hours and 180
// three minutes.
DurationFields durationText(long long seconds) {
    char days[32], time[32];
    std::snprintf(days, sizeof days, "%lld", seconds / 86400);
    const long long rest = seconds % 86400;
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", rest / 3600, rest % 3600 / 60,
                  rest % 60);
    return {days, time};
}

long long parseDuration(std::string_view days, std::string_view time) {
    int d = 0, h = 0, m = 0, s = 0;
    const std::string dayText(days.substr(0, 100));
    const std::string timeText(time.substr(0, 100));
    const char* day = dayText.c_str();
    const char* clock = timeText.c_str();
    if (!readInt(day, d) || !readInt(clock, h) || !readSeparator(clock, ':') ||
        !readInt(clock, m) || !readSeparator(clock, ':') || !readInt(clock, s))
        return 0;
    // The LL factors keep the sum out of 32-bit int, which 30000 days (2592000000 seconds) would
    // overflow.
    return d * 86400LL + h * 3600LL + m * 60LL + s;
}

} // namespace gantt
