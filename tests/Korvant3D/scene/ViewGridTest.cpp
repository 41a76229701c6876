/*
 * Checks which grid lines are drawn over a scene box. updateRanges first stores the lowest and
 * highest line number per level and axis; index reads them, and lineSegments turns them into
 * segments, leaving out the axes and the lines that a coarser visible level draws. The axes and
 * the ground plane need the box alone.
 */
#include "Korvant3D/scene/ViewGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Line = GridConfigurationData::GridLine;

JtBBox boxOf(ViewGrid::Point min, ViewGrid::Point max) {
    return JtBBox{min, max};
}

// An expected value of {} is six zeros, the answer for a level that has no lines.
struct RangeCase {
    const char* name;
    double spacing;
    JtBBox scene;
    std::array<std::int32_t, 6> expected; // lowest x, y, z, then highest
};

class GridRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(GridRanges, EachLevelSpansTheSceneInWholeStepsTowardsZero) {
    const RangeCase& c = GetParam();
    ViewGrid grid;
    // The case stands at level 1 behind a fixed level 0, so that a mix-up of levels shows.
    grid.updateRanges({Line{true, 0, 0.5}, Line{true, 0, c.spacing}}, c.scene);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(grid.index(1, axis, false), c.expected[static_cast<std::size_t>(axis)])
            << "axis " << axis;
        EXPECT_EQ(grid.index(1, axis, true), c.expected[static_cast<std::size_t>(axis + 3)])
            << "axis " << axis;
    }
}

// The extent from -huge to huge overflows to infinity, and the line numbers are far beyond 32
// bits.
constexpr double huge = std::numeric_limits<double>::max();

// Fractions are cut off towards zero: -2.5 gives -2 and -0.5 gives 0. At 625.5 / 0.5 = 1251 the y
// axis has one line more than at the limit, and 2500 + 2501 passes 5000; the z range does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridRanges,
    ::testing::Values(
        RangeCase{"towardsZero", 1.0, boxOf({-2.5, -0.5, -1}, {7.9, 3.2, 1}), {-2, 0, -1, 7, 3, 1}},
        RangeCase{"coarse", 10.0, boxOf({-35, -20, -10}, {35, 20, 10}), {-3, -2, -1, 3, 2, 1}},
        // 2500 + 2500 lines in the grid plane are the most a level draws.
        RangeCase{"atTheLimit",
                  0.5,
                  boxOf({-625, -625, -100}, {625, 625, 100}),
                  {-1250, -1250, -200, 1250, 1250, 200}},
        RangeCase{"beyondTheLimit", 0.5, boxOf({-625, -625.5, 0}, {625, 625, 0}), {}},
        RangeCase{"noLength", 0.0, boxOf({-5, -5, -1}, {5, 5, 1}), {}},
        RangeCase{"negativeLength", -1.0, boxOf({-5, -5, -1}, {5, 5, 1}), {}},
        RangeCase{"emptyScene", 1.0, JtBBox{}, {}},
        RangeCase{"beyondTheIntegers", 1e-300, boxOf({-1, -1, -1}, {1, 1, 1}), {}},
        RangeCase{"huge", 1.0, boxOf({-huge, -1, -1}, {huge, 1, 1}), {}}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(ViewGrid, LevelsTheRangesDoNotKnowHaveNoLines) {
    ViewGrid grid;
    grid.updateRanges({Line{true, 0, 1.0}}, boxOf({-3, -3, -3}, {3, 3, 3}));
    EXPECT_EQ(grid.index(1, 0, true), 0);
    EXPECT_EQ(grid.index(-1, 0, true), 0);
    EXPECT_TRUE(grid.lineSegments({Line{true, 0, 1.0}}, 1, boxOf({-3, -3, -3}, {3, 3, 3})).empty());
}

TEST(ViewGrid, ACoarserVisibleLevelDrawsTheLinesItShares) {
    const JtBBox scene = boxOf({-10, -10, -1}, {10, 10, 1});
    const std::vector<Line> levels{Line{true, 0, 1.0}, Line{true, 0, 5.0}};
    ViewGrid grid;
    grid.updateRanges(levels, scene);
    const std::vector<ViewGrid::Segment> fine = grid.lineSegments(levels, 0, scene);
    // -10 to 10 on each axis without 0 (the axes) and the multiples of 5.
    ASSERT_EQ(fine.size(), 2u * 16u);
    for (const ViewGrid::Segment& line : fine) {
        // Lines along x stand at a y, lines along y at an x.
        const double at = line.from[0] == line.to[0] ? line.from[0] : line.from[1];
        EXPECT_NE(std::fmod(at, 5.0), 0.0) << at;
        EXPECT_EQ(line.from[2], 0.0);
    }
    // Lines along x come first, by rising y, and start at -9 because -10 belongs to the level of
    // 5.
    EXPECT_EQ(fine.front(), (ViewGrid::Segment{{-10, -9, 0}, {10, -9, 0}}));
    EXPECT_EQ(fine.back(), (ViewGrid::Segment{{9, -10, 0}, {9, 10, 0}}));
    EXPECT_EQ(grid.lineSegments(levels, 1, scene).size(), 2u * 4u);

    // A hidden coarser level leaves its lines to the finer one.
    const std::vector<Line> hidden{Line{true, 0, 1.0}, Line{false, 0, 5.0}};
    EXPECT_EQ(grid.lineSegments(hidden, 0, scene).size(), 2u * 20u);
}

TEST(ViewGrid, TheAxesAndTheGroundPlaneSpanTheScene) {
    const JtBBox scene = boxOf({-4, -3, -2}, {6, 5, 4});
    const ViewGrid grid;
    EXPECT_EQ(grid.axisSegments(scene),
              (std::vector<ViewGrid::Segment>{{{-4, 0, 0}, {6, 0, 0}}, {{0, -3, 0}, {0, 5, 0}}}));
    // Three corners fix the plane. It lies at z = -0.01, just under the grid lines at 0, and not
    // at the scene's lowest z of -2.
    EXPECT_EQ(grid.groundPlaneCorners(scene),
              (std::array<ViewGrid::Point, 3>{{{-4, -3, -0.01}, {6, -3, -0.01}, {-4, 5, -0.01}}}));
}

} // namespace
