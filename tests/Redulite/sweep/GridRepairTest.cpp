// The repairs of the workspace grid: the mirrored crossings of pass 1, the two consistency
// kernels, the threaded block passes and the outside flood fill.
#include "Redulite/sweep/GridBlockPasses.h"
#include "Redulite/sweep/GridClassifier.h"
#include "Redulite/sweep/GridConsistency.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Jt::GridBlockPasses;
using Jt::GridClassifier;
using Jt::GridConsistency;
using Size = GridConsistency::Size;

// Marks an edge without a crossing. Real distances run from 0 at the point to 254 at the
// neighbour, so the neighbour sees the same crossing at 254 - d. The slots of e go +x, -x, +y, -y,
// +z, -z, which makes m ^ 1 the opposite direction.
constexpr std::uint8_t none = JtGridPoint::none;

// A grid of missing distances with its faces marked, as allocation leaves it.
class Grid {
public:
    explicit Grid(Size size) : size_(size), points_(std::size_t(size[0]) * size[1] * size[2]) {
        for (int z = 0; z < size[2]; ++z)
            for (int y = 0; y < size[1]; ++y)
                for (int x = 0; x < size[0]; ++x) {
                    JtGridPoint& p = at(x, y, z);
                    p.reset();
                    // In a 3 × 3 × 3 grid this leaves (1, 1, 1) as the one point off the faces,
                    // which is why the kernel tests work there.
                    p.set(JtGridPoint::bGridBndry, x == 0 || y == 0 || z == 0 || x == size[0] - 1 ||
                                                       y == size[1] - 1 || z == size[2] - 1);
                }
    }
    std::size_t index(int x, int y, int z) const {
        // x runs fastest, then y, then z. The kernels take this index, so it has to match their
        // layout. Coordinates are not checked.
        return x + std::size_t(size_[0]) * (y + std::size_t(size_[1]) * z);
    }
    JtGridPoint& at(int x, int y, int z) { return points_[index(x, y, z)]; }
    JtGridPoint* data() { return points_.data(); }
    const Size& size() const { return size_; }
    const std::vector<JtGridPoint>& points() const { return points_; }

private:
    Size size_;
    std::vector<JtGridPoint> points_;
};

TEST(GridRepairTest, PassOneMirrorsACrossingIntoTheNeighbourAndCountsIt) {
    Grid grid({4, 4, 4});
    JtSweepPerfCounters counters;
    grid.at(1, 1, 1).e[0] = 100; // towards +x
    grid.at(2, 2, 2).e[3] = 0;   // towards -y, on the point
    grid.at(2, 1, 2).e[2] = 7;   // already mirrored: kept
    GridConsistency(grid.data(), grid.size(), &counters).pass1({0, 0, 0}, grid.size());
    // 254 - 100 = 154, the same crossing measured from the other end. The second crossing finds a
    // distance already in place, so one repair is counted, not two.
    EXPECT_EQ(grid.at(2, 1, 1).e[1], 154);
    EXPECT_EQ(grid.at(2, 1, 2).e[2], 7);
    EXPECT_EQ(counters.defects[0], 0u);
    EXPECT_EQ(counters.defects[1], 1u);
    // A crossing towards a point outside the grid has nobody to mirror it.
    Grid edge({2, 2, 2});
    // One step in +x from here would be index 2, which is the point (0, 1, 0) of the next row. The
    // loop looks at the whole grid so that such a wrapped write would show.
    edge.at(1, 0, 0).e[0] = 3;
    GridConsistency(edge.data(), edge.size(), nullptr).pass1({0, 0, 0}, edge.size());
    for (const JtGridPoint& p : edge.points())
        EXPECT_EQ(p.e[1], none);
}

TEST(GridRepairTest, APointWithAllSixCrossingsIsOnlyMarkedConsistent) {
    Grid grid({3, 3, 3});
    JtGridPoint& p = grid.at(1, 1, 1);
    for (int m = 0; m < 6; ++m)
        p.e[m] = static_cast<std::uint8_t>(10 + m);
    // A copy, since the kernels work on the grid in place.
    const std::vector<JtGridPoint> before = grid.points();
    JtSweepPerfCounters counters;
    const GridConsistency kernels(grid.data(), grid.size(), &counters);
    kernels.kernel1(grid.index(1, 1, 1));
    kernels.kernel2(grid.index(1, 1, 1));
    // e[6] holds the flags. The exact comparison also shows that no other flag was set, and the
    // loop below stops at 6 because this byte may differ.
    EXPECT_EQ(p.e[6], JtGridPoint::bConsistant);
    for (std::size_t i = 0; i < before.size(); ++i)
        for (int m = 0; m < 6; ++m)
            EXPECT_EQ(grid.points()[i].e[m], before[i].e[m]);
    EXPECT_EQ(counters.totalDefects(), 0u);
}

TEST(GridRepairTest, APointWhoseNeighboursHaveNoCrossingsStaysUntouched) {
    Grid grid({3, 3, 3});
    const GridConsistency kernels(grid.data(), grid.size(), nullptr);
    kernels.kernel1(grid.index(1, 1, 1));
    kernels.kernel2(grid.index(1, 1, 1));
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(grid.at(1, 1, 1).e[m], none);
}

// The plane rules of the first kernel take the crossings of the neighbours on both sides.
struct PlaneCase {
    const char* name;
    // The neighbours at y + 1 and y - 1, with their distances towards +x (D) and towards -x
    // (Reverse).
    std::uint8_t aboveD, aboveReverse, belowD, belowReverse;
    std::uint8_t expected;
    // The number of the rule counted from 1, hence the - 1 where the counters are read.
    int counter;
};

class PlaneRuleTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRuleTest, FillsPlusXFromTheNeighboursAcrossY) {
    const PlaneCase& c = GetParam();
    Grid grid({3, 3, 3});
    JtGridPoint& above = grid.at(1, 2, 1);
    JtGridPoint& below = grid.at(1, 0, 1);
    above.e[0] = c.aboveD;
    above.e[1] = c.aboveReverse;
    below.e[0] = c.belowD;
    below.e[1] = c.belowReverse;
    JtSweepPerfCounters counters;
    GridConsistency(grid.data(), grid.size(), &counters).kernel1(grid.index(1, 1, 1));
    EXPECT_EQ(grid.at(1, 1, 1).e[0], c.expected);
    // A filled distance is mirrored at once: for 75 the neighbour gets 254 - 75 = 179.
    EXPECT_EQ(grid.at(2, 1, 1).e[1], 254 - c.expected);
    // At least one, not exactly one, because the same kernel call may fill other edges by the same
    // rule.
    EXPECT_GE(counters.defects[c.counter - 1], 1u);
}

// Two crossings on the +x side give their mean, (100 + 50) / 2 = 75. If one side crosses towards
// -x, it counts as negative: (100 - 40) / 2 = 30 and (120 - 20) / 2 = 50. In the second case the
// mean would have been 80, so the 30 shows which rule prevails.
INSTANTIATE_TEST_SUITE_P(Rules, PlaneRuleTest,
                         ::testing::Values(PlaneCase{"average", 100, none, 50, none, 75, 3},
                                           // Both (i) and (ii) apply: the value of (ii) remains.
                                           PlaneCase{"differenceWins", 100, none, 60, 40, 30, 4},
                                           PlaneCase{"differenceBelow", none, 20, 120, none, 50,
                                                     4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridRepairTest, APointOnTheSurfaceAlongYTakesZeroFromTheLineRule) {
    Grid grid({3, 3, 3});
    JtGridPoint& p = grid.at(1, 1, 1);
    // Distance 0 in both y directions puts the point itself on the surface. The edge towards +x
    // then gets 0, whatever the 120 of the neighbour would suggest.
    p.e[2] = 0;
    p.e[3] = 0;
    p.e[4] = 90; // the plane rules of y and z stay out
    grid.at(1, 2, 1).e[0] = 120;
    JtSweepPerfCounters counters;
    GridConsistency(grid.data(), grid.size(), &counters).kernel1(grid.index(1, 1, 1));
    EXPECT_EQ(p.e[0], 0);
    EXPECT_EQ(grid.at(2, 1, 1).e[1], 254);
    EXPECT_EQ(counters.defects[5], 1u);
}

TEST(GridRepairTest, TheLineRuleIntersectsTheEdgeWithTheLineThroughTwoCrossings) {
    Grid grid({3, 3, 3});
    JtGridPoint& p = grid.at(1, 1, 1);
    p.e[3] = 127; // crossing half a step towards -y
    p.e[4] = 90;
    grid.at(1, 2, 1).e[0] = 200; // the neighbour towards +y crosses its +x edge
    JtSweepPerfCounters counters;
    GridConsistency(grid.data(), grid.size(), &counters).kernel1(grid.index(1, 1, 1));
    // The line runs from 127 below the point to 200 beside it at a height of 254. It passes the
    // point's own height at 200 × 127 / 381, which integer division makes 66.
    EXPECT_EQ(p.e[0], 127 * 200 / (127 + 254));
    EXPECT_EQ(counters.defects[6], 1u);
}

TEST(GridRepairTest, KernelTwoGivesZeroForTwoCrossingsAtDistanceZero) {
    Grid grid({3, 3, 3});
    JtGridPoint& p = grid.at(1, 1, 1);
    // The point and its +x neighbour both lie on the surface, so the edge between them gets 0 at
    // this end and 254 at the other. Such a repair counts in the total but not among the non-zero
    // defects.
    p.e[2] = 0;
    grid.at(2, 1, 1).e[3] = 0;
    JtSweepPerfCounters counters;
    GridConsistency(grid.data(), grid.size(), &counters).kernel2(grid.index(1, 1, 1));
    EXPECT_EQ(p.e[0], 0);
    EXPECT_EQ(grid.at(2, 1, 1).e[1], 254);
    EXPECT_EQ(counters.defects[7], 1u);
    EXPECT_EQ(counters.totalNon0Defects(), 0u);
}

TEST(GridRepairTest, TheCoarseGridIsRepairedAlikeButNotCounted) {
    Grid counted({3, 3, 3}), uncounted({3, 3, 3});
    for (Grid* grid : {&counted, &uncounted}) {
        grid->at(1, 2, 1).e[0] = 100;
        grid->at(1, 0, 1).e[0] = 50;
    }
    // The first grid gets the counters and the second a null pointer; the distances and flags must
    // come out the same either way.
    JtSweepPerfCounters counters;
    GridConsistency(counted.data(), counted.size(), &counters).pass2({0, 0, 0}, counted.size());
    GridConsistency(uncounted.data(), uncounted.size(), nullptr).pass2({0, 0, 0}, uncounted.size());
    for (std::size_t i = 0; i < counted.points().size(); ++i)
        EXPECT_EQ(counted.points()[i].e, uncounted.points()[i].e);
    EXPECT_GT(counters.totalDefects(), 0u);
}

// A ball of crossings: every edge that leaves the ball's inside is crossed half-way, seen from
// both ends or, as slices leave it, from the outside end only.
Grid ballGrid(Size size, double radius, bool bothEnds = true) {
    Grid grid(size);
    const double c[3] = {size[0] / 2.0, size[1] / 2.0, size[2] / 2.0};
    // Strictly less, so a point exactly on the radius is outside. A test that repeats this formula
    // has to use the same comparison.
    const auto inside = [&](int x, int y, int z) {
        const double dx = x - c[0], dy = y - c[1], dz = z - c[2];
        return dx * dx + dy * dy + dz * dz < radius * radius;
    };
    // In the order of the slots of e, so m serves as index for both.
    const int d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Leaves out the faces, so the neighbour looked at always exists in the grid.
    for (int z = 1; z < size[2] - 1; ++z)
        for (int y = 1; y < size[1] - 1; ++y)
            for (int x = 1; x < size[0] - 1; ++x)
                for (int m = 0; m < 6; ++m)
                    if (inside(x, y, z) != inside(x + d[m][0], y + d[m][1], z + d[m][2]) &&
                        (bothEnds || !inside(x, y, z)))
                        grid.at(x, y, z).e[m] = 127;
    // 127 is its own mirror, 254 - 127, so both ends can carry the same number.
    return grid;
}

TEST(GridRepairTest, ThreadedBlockPassesMirrorEveryCrossingOnceAsOneThreadDoes) {
    // The last layer of each axis belongs to no block: the one-thread reference skips it too.
    Grid single = ballGrid({70, 40, 37}, 15, false), threaded = ballGrid({70, 40, 37}, 15, false);
    JtSweepPerfCounters one, many;
    const Size end{single.size()[0] - 1, single.size()[1] - 1, single.size()[2] - 1};
    GridConsistency(single.data(), single.size(), &one).pass1({0, 0, 0}, end);
    const GridConsistency consistency(threaded.data(), threaded.size(), &many);
    // A plain int, so the test relies on the callback not being run by two threads at once.
    int ticks = 0;
    EXPECT_TRUE(GridBlockPasses(consistency, threaded.size(), 4).run([&] { return ++ticks > 0; }));
    // One tick per z layer of blocks in each pass.
    EXPECT_EQ(ticks, 2 * GridBlockPasses::blockCounts(threaded.size())[2]);
    EXPECT_GT(one.defects[1], 0u);
    // The sums must agree: a crossing handled by two blocks, or by none, would shift the threaded
    // count.
    EXPECT_EQ(one.defects[0] + one.defects[1], many.defects[0] + many.defects[1]);
    const int d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int z = 1; z < end[2]; ++z)
        for (int y = 1; y < end[1]; ++y)
            for (int x = 1; x < end[0]; ++x)
                for (int m = 0; m < 6; ++m)
                    if (threaded.at(x, y, z).e[m] != none) {
                        // m ^ 1 turns a direction round, so this asks the neighbour for its
                        // distance back to this point.
                        EXPECT_NE(threaded.at(x + d[m][0], y + d[m][1], z + d[m][2]).e[m ^ 1],
                                  none);
                    }
}

TEST(GridRepairTest, ARefusedTickStopsTheWorkersAndFails) {
    Grid grid = ballGrid({100, 100, 100}, 40);
    const GridConsistency consistency(grid.data(), grid.size(), nullptr);
    int ticks = 0;
    // The first tick answers true and the second false. The count of 2 then shows that nothing
    // asks again after a refusal.
    EXPECT_FALSE(GridBlockPasses(consistency, grid.size(), 3).run([&] { return ++ticks < 2; }));
    EXPECT_EQ(ticks, 2);
}

TEST(GridClassifierTest, AGridWithoutCrossingsIsAllExterior) {
    Grid grid({5, 4, 3});
    std::vector<GridClassifier::Seed> seeds;
    GridClassifier classifier(grid.data(), grid.size(), seeds);
    classifier.fill();
    for (const JtGridPoint& p : grid.points()) {
        EXPECT_TRUE(p.has(JtGridPoint::bExterior));
        // Lying on a face of the grid does not make a point a surface point; that takes a
        // crossing.
        EXPECT_FALSE(p.has(JtGridPoint::bExtBndry));
    }
    EXPECT_EQ(classifier.surfaceCount(), 0u);
    // The count ends one above the 60 points of the grid.
    EXPECT_EQ(classifier.exteriorCount(), 5u * 4u * 3u + 1u);
    EXPECT_TRUE(seeds.empty());
}

TEST(GridClassifierTest, AClosedSurfaceKeepsItsInsideUnreached) {
    Grid grid = ballGrid({20, 20, 20}, 6);
    std::vector<GridClassifier::Seed> seeds;
    GridClassifier classifier(grid.data(), grid.size(), seeds);
    classifier.fill();
    std::uint32_t surface = 0;
    for (int z = 0; z < 20; ++z)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The centre 10 and the squared radius 36 repeat what ballGrid uses for this size
                // and radius.
                const double dx = x - 10, dy = y - 10, dz = z - 10;
                const bool inside = dx * dx + dy * dy + dz * dz < 36;
                const JtGridPoint& p = grid.at(x, y, z);
                // Surface points count as outside as well. Inside points next to the surface have
                // crossings too, but the fill never reaches them, so they stay out of the count.
                EXPECT_EQ(p.isOutside(), !inside) << x << " " << y << " " << z;
                if (!inside && !p.hasNoCrossing()) {
                    EXPECT_TRUE(p.isSurface());
                    ++surface;
                }
            }
    // Guards against an empty result, with which the comparison below would prove nothing.
    EXPECT_GT(surface, 0u);
    EXPECT_EQ(classifier.surfaceCount(), surface);
}

TEST(GridClassifierTest, ACrossingTowardsMinusXAtARowStartIsASurfacePointTheRunPasses) {
    Grid grid({4, 1, 1});
    // The crossing points out of the grid and not towards x = 1, so it marks the first point but
    // does not separate it from the rest of the row.
    grid.at(0, 0, 0).e[1] = 30;
    std::vector<GridClassifier::Seed> seeds;
    GridClassifier(grid.data(), grid.size(), seeds).fill();
    EXPECT_TRUE(grid.at(0, 0, 0).isSurface());
    for (int x = 1; x < 4; ++x)
        EXPECT_TRUE(grid.at(x, 0, 0).has(JtGridPoint::bExterior));
}

} // namespace
