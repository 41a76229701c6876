/*
 * Checks the overlay's measures at two screen scales and the wording of its counters against fixed
 * values.
 */
#include "Korvant3D/scene/OverlayLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayLayout, TheTriadAndTheStatisticsGrowWithTheScreensScale) {
    struct Case {
        double scale;
        double axis, label;
        std::array<double, 3> columns;
    };
    // Everything grows linearly: at 1.5 the label distance is 25 * 1.5 = 37.5 and the last column
    // 520 * 1.5 = 780.
    const Case cases[] = {
        {1.0, 20, 25, {70, 160, 520}},
        // 144 dots an inch.
        {1.5, 30, 37.5, {105, 240, 780}},
    };
    for (const Case& c : cases) {
        const OverlayLayout layout(c.scale);
        EXPECT_DOUBLE_EQ(layout.axisLength(), c.axis) << c.scale;
        EXPECT_DOUBLE_EQ(layout.labelDistance(), c.label) << c.scale;
        EXPECT_EQ(layout.statisticsColumns(), c.columns) << c.scale;
    }
    EXPECT_EQ(OverlayLayout::statisticsBaseline, 25);
}

TEST(OverlayLayout, PolygonsAboveAMillionAreCountedInMillions) {
    struct Case {
        std::int32_t nodes;
        std::uint32_t polygons;
        const char* text;
    };
    // Exactly one million is still written out. Above it the count is divided by a million and
    // rounded to one decimal, so 2460000 becomes 2.5M; the last case is the largest 32-bit count.
    const Case cases[] = {
        {0, 0, "Nodes=0   Polygons=0"},
        {17, 999999, "Nodes=17   Polygons=999999"},
        {17, 1000000, "Nodes=17   Polygons=1000000"},
        {17, 1000001, "Nodes=17   Polygons=1.0M"},
        {3, 2460000, "Nodes=3   Polygons=2.5M"},
        {3, 4294967295u, "Nodes=3   Polygons=4295.0M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlayLayout::countsText(c.nodes, c.polygons), c.text);
}

TEST(OverlayLayout, TheFrameRateIsTheInverseOfTheFramesLength) {
    EXPECT_EQ(OverlayLayout::frameRateText(0.02), "FPS=50.00");
    EXPECT_EQ(OverlayLayout::frameRateText(3.0), "FPS=0.33");
}

} // namespace
