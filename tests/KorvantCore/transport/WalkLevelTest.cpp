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
    // The contour has to be in place before build, which makes the route graph from the contours
    // and the points.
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
    // No walking points are needed: the answer depends on the square alone.
    const WalkLevel level = levelWithSquare({});
    EXPECT_EQ(level.segmentIsFree(line.ax, line.ay, line.bx, line.by), line.free) << line.what;
}

// The line from (4, -9) to (12, -1) enters the square at its corner (8, -5). The one from (4, -1)
// to (12, -9) meets the same corner and stays outside, yet is not free either. A line may end at a
// corner or run along a side, so a route past a corner has to stop there as a point.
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
    // These two checks end the test before an index below zero could reach search.
    ASSERT_GE(start, 0);
    ASSERT_GE(goal, 0);
    const std::optional<WalkPath> path = level.search(start, goal);
    ASSERT_TRUE(path);
    ASSERT_EQ(path->points.size(), 4u);
    // From (0, 0) to a near corner is sqrt(64 + 25), the side from x 8 to 12 is 4, and the last
    // leg equals the first: about 22.87.
    EXPECT_NEAR(path->totalLength(), 2 * std::sqrt(89.0) + 4, 1e-5);
    EXPECT_EQ(path->points[1].x, 8);
    EXPECT_EQ(path->points[2].x, 12);
    // The ways above and below the square are equally long, so either sign is accepted, but both
    // corners must lie on the same side.
    EXPECT_EQ(std::fabs(path->points[1].y), 5);
    EXPECT_EQ(path->points[1].y, path->points[2].y) << "along one side";
}

TEST(WalkLevelTest, TheSameStartAndGoalGiveTwoPointsAndNoLength) {
    WalkLevel level = levelWithSquare({{0, 0, 0}});
    const std::int32_t start = level.nodeAt(0, 0);
    const std::optional<WalkPath> path = level.search(start, start);
    ASSERT_TRUE(path);
    // Start and goal stay separate points even when they coincide, so a path found has a first and
    // a last point.
    ASSERT_EQ(path->points.size(), 2u);
    EXPECT_EQ(path->totalLength(), 0);
    EXPECT_EQ(path->points[0].x, path->points[1].x);
}

TEST(WalkLevelTest, APointInsideTheSquareCannotBeReached) {
    WalkLevel level = levelWithSquare({{0, 0, 0}, {10, 0, 0}});
    // An unreachable goal gives an empty optional, not a path of some special length.
    EXPECT_FALSE(level.search(level.nodeAt(0, 0), level.nodeAt(10, 0)));
}

TEST(WalkLevelTest, WithoutBarredAreasPointsSeeEachOther) {
    WalkLevel level(0);
    level.build({{0, 0, 0}, {3, 4, 0}});
    const std::optional<WalkPath> path = level.search(level.nodeAt(0, 0), level.nodeAt(3, 4));
    ASSERT_TRUE(path);
    // The 3-4-5 triangle gives a whole number, so the length can be compared exactly.
    EXPECT_EQ(path->totalLength(), 5);
}

// A wall from 8 to 12 that reaches far beyond the two points at (0, 0) and (20, 0).
WalkLevel levelWithWall(const std::vector<std::vector<FCoordinate3D>>& links) {
    WalkLevel level(0);
    level.contours().push_back({{{8, -100}, {12, -100}, {12, 100}, {8, 100}}, {0, 0, 0, 0}});
    // The way around the wall stays open but is about 204.6 long, so a link followed through the
    // wall shows in the length.
    level.build({{0, 0, 0}, {20, 0, 0}}, links);
    return level;
}

TEST(WalkLevelTest, ARouteOverAFootpathPassesAllItsPoints) {
    const std::vector<FCoordinate3D> footpath = {
        {0, 0, 0}, {5, 1, 0}, {10, 0, 0}, {15, 1, 0}, {20, 0, 0}};
    WalkLevel level = levelWithWall({footpath});
    const std::optional<WalkPath> path = level.search(level.nodeAt(0, 0), level.nodeAt(20, 0));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->points.size(), footpath.size());
    for (std::size_t i = 0; i < footpath.size(); ++i) {
        EXPECT_EQ(path->points[i].x, footpath[i].x) << i;
        EXPECT_EQ(path->points[i].y, footpath[i].y) << i;
    }
    // Four pieces of sqrt(25 + 1) make about 20.4, far less than the way around, so the footpath
    // wins although it crosses the wall.
    EXPECT_NEAR(path->totalLength(), 4 * std::sqrt(26.0), 1e-5);
}

TEST(WalkLevelTest, OnlyLinksWithBothEndsOnTheLevelAreFollowed) {
    struct Case {
        const char* what;
        std::vector<FCoordinate3D> link;
        double length;
    };
    // To a corner of the wall, 8 across and 100 along, then 4 over its end and the same distance
    // back.
    const double aroundTheWall = 2 * std::sqrt(64.0 + 10000.0) + 4;
    // Only the first link ends at both walking points. The second ends at level 300 and the third
    // at (20, 1), so those routes fall back to the way around.
    const Case cases[] = {
        {"a stair run through the wall", {{0, 0, 0}, {20, 0, 0}}, 20},
        {"the far end on another level", {{0, 0, 0}, {20, 0, 300}}, aroundTheWall},
        {"an end at no walking point", {{0, 0, 0}, {20, 1, 0}}, aroundTheWall},
    };
    for (const Case& test : cases) {
        WalkLevel level = levelWithWall({test.link});
        const std::optional<WalkPath> path = level.search(level.nodeAt(0, 0), level.nodeAt(20, 0));
        ASSERT_TRUE(path) << test.what;
        EXPECT_NEAR(path->totalLength(), test.length, 1e-4) << test.what;
    }
}

} // namespace walk_level_test

namespace walk_level_test {

struct WatchCase {
    const char* what;
    int state;
    bool built;
    int remainingWork;
};

class WatchedBuildTest : public ::testing::TestWithParam<WatchCase> {};

// The state steers the build: with 0 it runs and leaves the work count alone, with 1 it runs and
// counts down to 0, with 2 it returns false. After an abort there are no nodes and needsBuild
// stays true, so the level can be built again later.
TEST_P(WatchedBuildTest, AWatchedBuildTellsTheWorkLeftAndAnAbortEndsIt) {
    const WatchCase& each = GetParam();
    WalkLevel level(0);
    level.contours().push_back({{{8, -5}, {12, -5}, {12, 5}, {8, 5}}, {0, 0, 0, 0}});
    level.contours().push_back({{{30, -5}, {34, -5}, {34, 5}, {30, 5}}, {0, 0, 0, 0}});
    std::atomic<int> state{each.state};
    // Starts at -1, which a finished countdown cannot leave behind, so an untouched count differs
    // from no work left.
    std::atomic<int> remaining{-1};
    const WalkLevel::Watch watch{state, remaining};
    EXPECT_EQ(level.build({{0, 0, 0}, {20, 0, 0}}, {}, &watch), each.built) << each.what;
    EXPECT_EQ(level.needsBuild(), !each.built) << each.what;
    EXPECT_EQ(level.nodes().empty(), !each.built) << each.what;
    EXPECT_EQ(remaining, each.remainingWork) << each.what;
}

INSTANTIATE_TEST_SUITE_P(States, WatchedBuildTest,
                         ::testing::Values(WatchCase{"unwatched", 0, true, -1},
                                           WatchCase{"watched: nothing left after the last contour",
                                                     1, true, 0},
                                           WatchCase{"abort requested", 2, false, -1}));

} // namespace walk_level_test
