#include "gantt/TimeScale.h"

#include "gantt/DrawingDates.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace gantt {

namespace {

struct ScaleRow {
    int lowestZoom; // the row holds for this zoom value and above
    int resolutionUnit;
    long long unitSeconds;
    int extraStep; // the minute scale counts one step more
    int upperRowUnit;
    int lowerRowUnit;
    int automaticGrid;
};

// From the largest zoom values down; the first row whose lowest value the zoom reaches holds.
constexpr std::array<ScaleRow, 4> scaleRows{{
    {86401, weekUnit, 604800, 0, monthUnit, dayUnit, monthUnit},
    {3601, dayUnit, 86400, 0, monthUnit, dayUnit, weekUnit},
    {61, hourUnit, 3600, 0, dayUnit, hourUnit, dayUnit},
    {TimeScale::smallestZoom, minuteUnit, 60, 1, hourUnit, minuteUnit, hourUnit},
}};

constexpr std::array<const char*, 12> monthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Fields {
    int day, month, year, hour, minute, second;
};

Fields fieldsOf(long long seconds) {
    Fields f{};
    std::sscanf(DrawingDates::toText(seconds).c_str(), "%d.%d.%d;%d:%d:%d", &f.day, &f.month,
                &f.year, &f.hour, &f.minute, &f.second);
    return f;
}

long long secondsOf(const Fields& f) {
    char text[64];
    std::snprintf(text, sizeof text, "%d.%d.%d;%d:%d:%d;", f.day, f.month, f.year, f.hour, f.minute,
                  f.second);
    return DrawingDates::toSeconds(text).value_or(0);
}

} // namespace

int TimeScale::clampZoom(int zoom) {
    return std::clamp(zoom, smallestZoom, largestZoom);
}

TimeScale TimeScale::forZoom(int zoom) {
    const int z = clampZoom(zoom);
    for (const ScaleRow& row : scaleRows)
        if (z >= row.lowestZoom)
            return {row.resolutionUnit, static_cast<int>(row.unitSeconds / z) + row.extraStep,
                    row.upperRowUnit, row.lowerRowUnit, row.automaticGrid};
    const ScaleRow& last = scaleRows.back();
    return {last.resolutionUnit, 1, last.upperRowUnit, last.lowerRowUnit, last.automaticGrid};
}

long long secondsOfUnit(int unit) {
    switch (unit) {
    case monthUnit:
        return 30LL * 86400;
    case weekUnit:
        return 604800;
    case dayUnit:
        return 86400;
    case hourUnit:
        return 3600;
    case minuteUnit:
        return 60;
    default:
        return 1;
    }
}

long long unitStartAtOrBefore(int unit, long long seconds) {
    Fields f = fieldsOf(seconds);
    switch (unit) {
    case monthUnit:
        f = {1, f.month, f.year, 0, 0, 0};
        return secondsOf(f);
    case weekUnit: {
        // 01.01.1990 was a Monday; weeks start on Mondays.
        const long long day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
        const long long weekday = ((day % 7) + 7) % 7;
        return (day - weekday) * 86400;
    }
    default: {
        const long long length = secondsOfUnit(unit);
        const long long quotient =
            seconds >= 0 ? seconds / length : (seconds - length + 1) / length;
        return quotient * length;
    }
    }
}

long long nextUnitStart(int unit, long long start) {
    if (unit != monthUnit)
        return start + secondsOfUnit(unit);
    Fields f = fieldsOf(start);
    f = f.month == 12 ? Fields{1, 1, f.year + 1, 0, 0, 0} : Fields{1, f.month + 1, f.year, 0, 0, 0};
    return secondsOf(f);
}

std::string unitCaption(int unit, long long seconds) {
    const Fields f = fieldsOf(seconds);
    char text[32];
    switch (unit) {
    case monthUnit:
        std::snprintf(text, sizeof text, "%s %d",
                      monthNames[static_cast<std::size_t>(std::clamp(f.month, 1, 12) - 1)], f.year);
        break;
    case weekUnit:
    case dayUnit:
        std::snprintf(text, sizeof text, "%02d.%02d.", f.day, f.month);
        break;
    case hourUnit:
        std::snprintf(text, sizeof text, "%02d", f.hour);
        break;
    default:
        std::snprintf(text, sizeof text, "%02d", f.minute);
        break;
    }
    return text;
}

} // namespace gantt
