// The time scale's resolution, unit rows and automatic grid by the zoom value.
#include "gantt/TimeScale.h"

#include "gantt/DrawingDates.h"

#include <gtest/gtest.h>

namespace gantt {
namespace {

struct ScaleCase {
    int zoom;
    int resolutionUnit;
    int steps;
    int upperRow;
    int lowerRow;
    int grid;
};

TEST(TimeScale, TheZoomValueChoosesResolutionUnitRowsAndGrid) {
    const ScaleCase cases[] = {
        {1000, hourUnit, 3, dayUnit, hourUnit, dayUnit},
        {30, minuteUnit, 3, hourUnit, minuteUnit, hourUnit},
        {100000, weekUnit, 6, monthUnit, dayUnit, monthUnit},
        {3600, hourUnit, 1, dayUnit, hourUnit, dayUnit},
        {3601, dayUnit, 23, monthUnit, dayUnit, weekUnit},
        {86400, dayUnit, 1, monthUnit, dayUnit, weekUnit},
        {86401, weekUnit, 6, monthUnit, dayUnit, monthUnit},
        {60, minuteUnit, 2, hourUnit, minuteUnit, hourUnit},
        {61, hourUnit, 59, dayUnit, hourUnit, dayUnit},
        {1, minuteUnit, 31, hourUnit, minuteUnit, hourUnit},   // clamped to 2
        {5000000, weekUnit, 6, monthUnit, dayUnit, monthUnit}, // clamped to 100000
    };
    for (const ScaleCase& c : cases) {
        const TimeScale scale = TimeScale::forZoom(c.zoom);
        EXPECT_EQ(scale.resolutionUnit, c.resolutionUnit) << c.zoom;
        EXPECT_EQ(scale.stepsPerUnit, c.steps) << c.zoom;
        EXPECT_EQ(scale.upperRowUnit, c.upperRow) << c.zoom;
        EXPECT_EQ(scale.lowerRowUnit, c.lowerRow) << c.zoom;
        EXPECT_EQ(scale.automaticGrid, c.grid) << c.zoom;
    }
}

TEST(TimeScale, UnitsStartOnTheirBoundariesAndFollowOneAnother) {
    const long long at = *DrawingDates::toSeconds("17.05.2020;08:30:15;");
    EXPECT_EQ(DrawingDates::toText(unitStartAtOrBefore(monthUnit, at)), "01.05.2020;00:00:00;");
    // 17.05.2020 was a Sunday; weeks start on Mondays.
    EXPECT_EQ(DrawingDates::toText(unitStartAtOrBefore(weekUnit, at)), "11.05.2020;00:00:00;");
    EXPECT_EQ(DrawingDates::toText(unitStartAtOrBefore(hourUnit, at)), "17.05.2020;08:00:00;");
    const long long december = *DrawingDates::toSeconds("01.12.2020;00:00:00;");
    EXPECT_EQ(DrawingDates::toText(nextUnitStart(monthUnit, december)), "01.01.2021;00:00:00;");
    EXPECT_EQ(unitCaption(monthUnit, december), "Dec 2020");
    EXPECT_EQ(unitCaption(dayUnit, at), "17.05.");
    EXPECT_EQ(unitCaption(hourUnit, at), "08");
}

} // namespace
} // namespace gantt
