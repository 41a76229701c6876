/*
 * Checks how walks along a path are counted and handed over as flows. The tests build a WalkPath
 * with pathThrough, count whole or partial walks on it in the WalkCounterTable and compare what
 * the receiver registered for the group has recorded. A kept path gathers its counts until
 * handOver, so a test must call that before it looks at the receiver; a path not kept reports at
 * once. Shares of a walk are given in thousandths of the path's length.
 */
#include "KorvantCore/transport/WalkCounterTable.h"
#include "KorvantCore/transport/WalkFlowGroups.h"
#include "tests/KorvantCore/transport/WalkFlowReceiverDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace walk_counter_test {

constexpr std::int32_t group = 3;

// A path on level 0 through the points, the distances walked along it.
WalkPath pathThrough(std::initializer_list<std::pair<float, float>> points, bool kept = true) {
    WalkPath path;
    path.kept = kept;
    double distance = 0;
    for (const auto& [x, y] : points) {
        if (!path.points.empty()) {
            // Read before push_back, which may move the points and leave this reference dangling.
            const WalkPoint& last = path.points.back();
            distance += std::hypot(x - last.x, y - last.y);
        }
        path.points.push_back({distance, x, y, 0});
    }
    return path;
}

class WalkCounterTableTest : public ::testing::Test {
protected:
    void SetUp() override { groups.add(group, receiver); }

    // Declared before the table, which is constructed from it.
    WalkFlowGroups groups;
    WalkCounterTable table{groups};
    WalkFlowReceiverDouble receiver;
};

TEST(WalkFlowGroupsTest, AStretchFallsInTheBinOfItsAngleToX) {
    struct Case {
        std::int32_t dx, dy, bin;
    };
    // Half a turn spans 256 bins: 45 degrees gives 64 and 135 degrees 192; (30, 10), at about 18.4
    // degrees, comes to 26.2 and so to bin 26.
    const Case cases[] = {{10, 0, 0}, {0, 10, 128}, {10, 10, 64}, {-10, 10, 192}, {30, 10, 26}};
    for (const Case& test : cases)
        EXPECT_EQ(WalkFlowGroups::directionBin(test.dx, test.dy), test.bin)
            << test.dx << ", " << test.dy;
}

TEST_F(WalkCounterTableTest, AWalkGivenBackAtFortyPercentCountsTheStretchesUpToThere) {
    WalkPath path = pathThrough({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}});
    // 400 thousandths of 50 is 20, the end of the second stretch: two walkers pass the first two
    // stretches, one the other three.
    table.countPartialWalk(path, group, 400, nullptr);
    table.countWalk(path, group, nullptr);
    EXPECT_TRUE(receiver.bands.empty()) << "a kept path counts until it is handed over";
    ASSERT_TRUE(table.pending());
    const WalkCounter* counter = table.counterOf(path, group);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->entries().size(), 2u);
    // A partial walk counts up to and including its own share: both walks pass 400, only the
    // complete one 401.
    EXPECT_EQ(counter->passedAt(400), 2);
    EXPECT_EQ(counter->passedAt(401), 1);

    table.handOver(path, nullptr);
    ASSERT_EQ(receiver.bands.size(), 5u);
    const std::int32_t walkers[] = {2, 2, 1, 1, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        // Flows carry ten times the path's coordinates: the stretch from 10 to 20 has x 100 and dx
        // 100.
        EXPECT_EQ(receiver.bands[i],
                  (BandFlow{0, static_cast<std::int32_t>(100 * i), 0, 100, 0, walkers[i], 0}))
            << i;
    }
    EXPECT_EQ(counter->passedAt(0), 0) << "handed over, the counts start again";
    receiver.bands.clear();
    table.handOver(path, nullptr);
    EXPECT_TRUE(receiver.bands.empty());
}

TEST_F(WalkCounterTableTest, WalksInOppositeDirectionsFillTheSameBand) {
    WalkPath there = pathThrough({{0, 0}, {4.5f, 3.f}});
    WalkPath back = pathThrough({{4.5f, 3.f}, {0, 0}});
    table.countWalk(there, group, nullptr);
    table.countWalk(back, group, nullptr);
    table.handOver(there, nullptr);
    table.handOver(back, nullptr);
    ASSERT_EQ(receiver.bands.size(), 2u);
    // The walk back is also reported from (0, 0) with the extent (45, 30), so its direction does
    // not show.
    EXPECT_EQ(receiver.bands[0], receiver.bands[1]);
    EXPECT_EQ(receiver.bands[0],
              (BandFlow{WalkFlowGroups::directionBin(45, 30), 0, 0, 45, 30, 1, 0}));
}

TEST_F(WalkCounterTableTest, APathNotKeptIsHandedOverAtOnce) {
    WalkPath path = pathThrough({{0, 0}, {0, 10}, {0, 20}}, false);
    table.countPartialWalk(path, group, 500, nullptr);
    EXPECT_FALSE(table.pending());
    EXPECT_EQ(table.counterOf(path, group), nullptr);
    // Half of 20 is the first stretch alone; the complete walk below adds two more bands.
    EXPECT_EQ(receiver.bands, (std::vector<BandFlow>{{128, 0, 0, 0, 100, 1, 0}}));
    table.countWalk(path, group, nullptr);
    EXPECT_EQ(receiver.bands.size(), 3u);
}

TEST_F(WalkCounterTableTest, NoGroupOrNoShareCountsNothingAndAWholeShareIsACompleteWalk) {
    WalkPath path = pathThrough({{0, 0}, {10, 0}});
    table.countWalk(path, 0, nullptr);
    table.countPartialWalk(path, group, 0, nullptr);
    EXPECT_FALSE(table.pending());
    EXPECT_EQ(path.counterIndex, 0);
    // A share above 1000 makes no entry of its own but counts as a complete walk.
    table.countPartialWalk(path, group, 1200, nullptr);
    ASSERT_NE(table.counterOf(path, group), nullptr);
    EXPECT_EQ(table.counterOf(path, group)->entries().size(), 1u) << "counted as complete";
    EXPECT_EQ(table.counterOf(path, group)->passedAt(1000), 1);
}

TEST_F(WalkCounterTableTest, StretchesOffThePathsLevelGoAsLevelFlows) {
    WalkPath path;
    path.kept = true;
    // The third distance is 4 + sqrt(16 + 81), about 13.85: 4 in plan and 3 up, the height taken
    // threefold.
    path.points = {{0, 0, 0, 0}, {4, 4, 0, 0}, {13.85, 4, 4, 3}, {17.85, 8, 4, 3}};
    table.countWalk(path, group, nullptr);
    table.handOver(path, nullptr);
    EXPECT_EQ(receiver.levels,
              (std::vector<LevelFlow>{{40, 0, 40, 40, 0, 3, 1, 0}, {40, 40, 80, 40, 3, 3, 1, 0}}));
    EXPECT_EQ(receiver.bands, (std::vector<BandFlow>{{0, 0, 0, 40, 0, 1, 0}}));
}

TEST_F(WalkCounterTableTest, ClearedTheTableHoldsNoChain) {
    WalkPath path = pathThrough({{0, 0}, {10, 0}});
    table.countWalk(path, group, nullptr);
    table.clear();
    EXPECT_FALSE(table.pending());
    EXPECT_EQ(table.counterOf(path, group), nullptr);
}

} // namespace walk_counter_test
