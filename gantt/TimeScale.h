// How the chart's time scale follows its zoom value (seconds per scale step): the unit whose
// steps the scale counts, how many steps one unit takes, the two unit rows shown above the bars
// and the grid unit that the automatic grid setting takes.
#pragma once

#include <string>

namespace gantt {

enum TimeUnit : int {
    monthUnit = 3,
    weekUnit = 4,
    dayUnit = 5,
    hourUnit = 6,
    minuteUnit = 7,
    secondUnit = 8,
    automaticUnit = 9,
};

struct TimeScale {
    static constexpr int smallestZoom = 2;
    static constexpr int largestZoom = 100000;

    int resolutionUnit;
    int stepsPerUnit;
    int upperRowUnit;
    int lowerRowUnit;
    int automaticGrid;

    // The zoom value is clamped to 2 .. 100000 first.
    static TimeScale forZoom(int zoom);
    static int clampZoom(int zoom);
};

// The seconds of a unit (a month counts 30 days where only a length is needed).
long long secondsOfUnit(int unit);
// The text a unit row shows for the unit that starts at the seconds (DrawingDates): "Jan 2020"
// for months, "17.05." for days, "08" for hours, "30" for minutes.
std::string unitCaption(int unit, long long seconds);
// The first start of the unit at or before the seconds.
long long unitStartAtOrBefore(int unit, long long seconds);
// The start of the next unit after a unit start.
long long nextUnitStart(int unit, long long start);

} // namespace gantt
