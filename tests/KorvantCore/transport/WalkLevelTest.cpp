// The route graph of one level: corners of barred areas and walking points joined where a
// straight line between them stays free, searched for the shortest route.
#include "KorvantCore/transport/WalkLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace walk_level_test {

// A barred square from 8 to 12 and from -5 to 5, its corners counter-clockwise.
WalkLevel levelWithSquare(const std::vector<FCoordinate3D>& points) {
    WalkLevel level(0);
    level.contours().push_back({{{8, -5}, {12, -5}, {12, 5}, {8, 5}}, {0, 0, 0, 0}});
    level.build(points);
    return level;
}

struct SegmentCase {
    const char* what;
    double ax, ay, bx, by;
    bool free;
};

class SegmentTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentTest, OnlyLinesThatCrossNoEdgeAreFree) {
    const SegmentCase& line = GetParam();
    const WalkLevel level = levelWithSquare({});
    EXPECT_EQ(level.segmentIsFree(line.ax, line.ay, line.bx, line.by), line.free) << line.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SegmentTest,
    ::testing::Values(SegmentCase{"across the square", 0, 0, 20, 0, false},
                      SegmentCase{"through a corner into the square", 4, -9, 12, -1, false},
                      SegmentCase{"touching only a corner", 4, -1, 12, -9, false},
                      SegmentCase{"beside the square", 0, 6, 20, 6, true},
                      SegmentCase{"up to a corner", 0, 0, 8, 5, true},
                      SegmentCase{"along a side", 8, 5, 12, 5, true}));

TEST(WalkLevelTest, TheRouteLeadsAroundTheSquareOverTwoOfItsCorners) {
    WalkLevel level = levelWithSquare({{0, 0, 0}, {20, 0, 0}});
    const std::int32_t start = level.nodeAt(0, 0);
    const std::int32_t goal = level.nodeAt(20, 0);
    ASSERT_GE(start, 0);
    ASSERT_GE(goal, 0);
    const std::optional<WalkPath> path = level.search(start, goal);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->points.size(), 4u);
    EXPECT_NEAR(path->totalLength(), 2 * std::sqrt(89.0) + 4, 1e-5);
    EXPECT_EQ(path->points[1].x, 8);
    EXPECT_EQ(path->points[2].x, 12);
    EXPECT_EQ(std::fabs(path->points[1].y), 5);
    EXPECT_EQ(path->points[1].y, path->points[2].y) << "along one side";
}

TEST(WalkLevelTest, TheSameStartAndGoalGiveTwoPointsAndNoLength) {
    WalkLevel level = levelWithSquare({{0, 0, 0}});
    const std::int32_t start = level.nodeAt(0, 0);
    const std::optional<WalkPath> path = level.search(start, start);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->points.size(), 2u);
    EXPECT_EQ(path->totalLength(), 0);
    EXPECT_EQ(path->points[0].x, path->points[1].x);
}

TEST(WalkLevelTest, APointInsideTheSquareCannotBeReached) {
    WalkLevel level = levelWithSquare({{0, 0, 0}, {10, 0, 0}});
    EXPECT_FALSE(level.search(level.nodeAt(0, 0), level.nodeAt(10, 0)));
}

TEST(WalkLevelTest, WithoutBarredAreasPointsSeeEachOther) {
    WalkLevel level(0);
    level.build({{0, 0, 0}, {3, 4, 0}});
    const std::optional<WalkPath> path = level.search(level.nodeAt(0, 0), level.nodeAt(3, 4));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->totalLength(), 5);
}

} // namespace walk_level_test
