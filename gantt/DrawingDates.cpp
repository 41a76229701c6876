/*
 * Turns date texts into seconds and back through a day count from one origin. Both directions use
 * the same origin and days of 86400 seconds, so a text from toText reads back to the same seconds
 * within the years toSeconds accepts.
 */
#include "gantt/DrawingDates.h"

#include <chrono>
#include <cstdio>

namespace gantt {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr sys_days origin = sys_days(std::chrono::year(1990) / 1 / 1);

} // namespace

std::optional<long long> DrawingDates::toSeconds(std::string_view text) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string input(text.substr(0, 200));
    if (std::sscanf(input.c_str(), "%d.%d.%d;%d:%d:%d", &day, &month, &year, &hour, &minute,
                    &second) < 3)
        return std::nullopt;
    // Beyond these a text names no time the chart could show.
    constexpr int largestField = 1000000;
    if (year < 1900 || year > 2100 || month < 0 || month > largestField || day < 0 ||
        day > largestField || hour < 0 || hour > largestField || minute < 0 ||
        minute > largestField || second < 0 || second > largestField)
        return std::nullopt;
    // Month 0 and day 0 count as the last of the month or day before, as a calendar carries.
    const int months = year * 12 + month - 1;
    // Counting in months carries month 13 of 1990 into January 1991; days are then added to the
    // first of the month, so 32.1.1990 gives 1 February.
    const std::chrono::year_month_day first{std::chrono::year(months / 12),
                                            std::chrono::month(unsigned(months % 12) + 1),
                                            std::chrono::day(1)};
    const sys_days date = sys_days(first) + days(day - 1);
    // The long long factors matter: 1000000 hours are 3600000000 seconds, too many for a 32-bit
    // int.
    return (date - origin).count() * 86400LL + hour * 3600LL + minute * 60LL + second;
}

std::string DrawingDates::toText(long long seconds) {
    long long dayCount = seconds / 86400;
    long long rest = seconds % 86400;
    // Division rounds towards zero, so times before the origin borrow a day: -1 becomes day -1
    // with 86399 seconds left, 31.12.1989 at 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --dayCount;
    }
    const std::chrono::year_month_day date{origin + days(dayCount)};
    char out[64];
    std::snprintf(out, sizeof out, "%02u.%02u.%04d;%02lld:%02lld:%02lld;", unsigned(date.day()),
                  unsigned(date.month()), int(date.year()), rest / 3600, rest % 3600 / 60,
                  rest % 60);
    return out;
}

} // namespace gantt
