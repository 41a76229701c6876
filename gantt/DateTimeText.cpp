#include "gantt/DateTimeText.h"

#include <QString>

#include <array>
#include <cstdio>

namespace gantt {

namespace {

// sscanf wants a terminated text; date-time texts are short, so longer ones are cut where no
// number of the six can lie any more.
std::string terminated(std::string_view text) {
    return std::string(text.substr(0, 200));
}

std::string utf8(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::array<int, 6> signedFields(std::string_view text) {
    std::array<int, 6> f{}; // day, month, year, hour, minute, second
    std::sscanf(terminated(text).c_str(), "%d.%d.%d;%d:%d:%d;", &f[0], &f[1], &f[2], &f[3], &f[4],
                &f[5]);
    return f;
}

} // namespace

int compareDateTime(std::string_view a, std::string_view b) {
    const std::array<int, 6> x = signedFields(a);
    const std::array<int, 6> y = signedFields(b);
    for (int field : {2, 1, 0, 3, 4, 5}) {
        if (x[field] < y[field])
            return 1;
        if (x[field] > y[field])
            return -1;
    }
    return 0;
}

int compareDateTime(std::u16string_view a, std::u16string_view b) {
    return compareDateTime(utf8(a), utf8(b));
}

bool isValidDateTime(std::string_view text) {
    unsigned f[6];
    if (std::sscanf(terminated(text).c_str(), "%u.%u.%u;%u:%u:%u", &f[0], &f[1], &f[2], &f[3],
                    &f[4], &f[5]) != 6)
        return false;
    return compareDateTime(text, earliestDateTime) <= 0 &&
           compareDateTime(text, latestDateTime) >= 0;
}

bool isValidDateTime(std::u16string_view text) {
    return isValidDateTime(utf8(text));
}

std::string normaliseDate(std::string_view text) {
    const std::string input = terminated(text);
    int day = 0, month = 0, year = 0;
    if (std::sscanf(input.c_str(), "%d/%d/%d", &year, &month, &day) != 3 &&
        std::sscanf(input.c_str(), "%d.%d.%d", &day, &month, &year) != 3)
        return std::string(text);
    char out[64];
    std::snprintf(out, sizeof out, "%02d.%02d.%04d", day, month, year);
    return out;
}

std::string snapDateTime(std::string_view text, int unit) {
    if (text.size() < 8)
        return std::string(text);
    unsigned f[6] = {}; // day, month, year, hour, minute, second
    std::sscanf(terminated(text).c_str(), "%u.%u.%u;%u:%u:%u", &f[0], &f[1], &f[2], &f[3], &f[4],
                &f[5]);
    switch (unit) {
    case snapToDay:
        f[3] = 0;
        [[fallthrough]];
    case snapToHour:
        f[4] = 0;
        [[fallthrough]];
    case snapToMinute:
        f[5] = 0;
        break;
    default:
        break;
    }
    char out[80];
    std::snprintf(out, sizeof out, "%02u.%02u.%u;%02u:%02u:%02u;", f[0], f[1], f[2], f[3], f[4],
                  f[5]);
    return out;
}

} // namespace gantt
