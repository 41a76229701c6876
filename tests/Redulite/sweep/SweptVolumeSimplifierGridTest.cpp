// The swept-volume simplifier's workspace grid: its admission and initial state, the coarse
// grid derived from it, and its size and box from the gauge.
#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "tests/Redulite/sweep/FakeSweepMemory.h"
#include "tests/Redulite/sweep/KeptErrorsTest.h"
#include "tests/platform/jt/BoxShape.h"

#include <memory>

namespace {

using Jt::SweptVolumeSimplifier;
using Box = JtBox3<float>;
using GridSize = SweptVolumeSimplifier::GridSize;
using Matrix4d = SweptVolumeSimplifier::Matrix4d;

// Opens up the single steps of grid building and their state, so that each can be run and
// inspected alone. The two accessors below address points by coordinates.
class GridSimplifier : public SweptVolumeSimplifier {
public:
    using SweptVolumeSimplifier::_allocateLowResWSG;
    using SweptVolumeSimplifier::_allocateWSG;
    using SweptVolumeSimplifier::_computeGridParamsFromChordal;
    using SweptVolumeSimplifier::_computeGridParamsFromGauge;
    using SweptVolumeSimplifier::_fGridGauge;
    using SweptVolumeSimplifier::_iLowResLevel;
    using SweptVolumeSimplifier::_numGeneratorPolygons;
    using SweptVolumeSimplifier::_populateLowResWSG;
    using SweptVolumeSimplifier::_updateWSGFromLowResWSG;
    using SweptVolumeSimplifier::_vGrid;
    using SweptVolumeSimplifier::_viGridSize;
    using SweptVolumeSimplifier::_vLowResGrid;
    using SweptVolumeSimplifier::_xGridBbox;
    using SweptVolumeSimplifier::_xRawBbox;
    using SweptVolumeSimplifier::lowGridSize;

    // x runs fastest, then y, then z: in a 4 x 3 x 5 grid, (1, 1, 1) is 1 + 4 * (1 + 3 * 1) = 17.
    // The sizes are widened before multiplying so that the product is not formed in int. The
    // coordinates must lie inside the current grid.
    JtGridPoint& at(int x, int y, int z) {
        return _vGrid[x + std::size_t(_viGridSize[0]) * (y + std::size_t(_viGridSize[1]) * z)];
    }
    // The same layout over the coarse grid. Its size is derived from the full size and the level,
    // so both must be as they were when the coarse grid was allocated.
    JtGridPoint& lowAt(int x, int y, int z) {
        const GridSize s = lowGridSize();
        return _vLowResGrid[x + std::size_t(s[0]) * (y + std::size_t(s[1]) * z)];
    }
};

class SweptVolumeSimplifierGridTest : public KeptErrorsTest {
protected:
    void SetUp() override {
        KeptErrorsTest::SetUp();
        // Set before any allocation, so that admission is decided by the figures of the fake,
        // which also records each request.
        simplifier_->_setMemory(memory_);
    }
    std::shared_ptr<FakeSweepMemory> memory_ = std::make_shared<FakeSweepMemory>();
    JtRef<GridSimplifier> simplifier_ = makeJtRef<GridSimplifier>();
};

TEST_F(SweptVolumeSimplifierGridTest, AGridOfTwoPointsEachWayIsAllFaces) {
    ASSERT_TRUE(simplifier_->_setGridSize(2, 2, 2));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    ASSERT_EQ(simplifier_->_vGrid.size(), 8u);
    for (const JtGridPoint& p : simplifier_->_vGrid) {
        // With two points each way every index is the first or the last, so no point is an inner
        // one.
        EXPECT_EQ(p.e[6], JtGridPoint::bGridBndry);
        EXPECT_EQ(p.e[7], 0);
        EXPECT_TRUE(p.hasNoCrossing());
    }
    // Eight points of 8 bytes each, asked for in a single request.
    EXPECT_EQ(memory_->requests_, std::vector<std::uint64_t>{64});
}

TEST_F(SweptVolumeSimplifierGridTest, AGridSizeWithoutPointsHasNoStorage) {
    ASSERT_TRUE(simplifier_->_setGridSize(0, 5, 5));
    EXPECT_FALSE(simplifier_->_allocateWSG());
    expectError("pGrid", 5);
    // The empty size is turned down before memory is asked for.
    EXPECT_TRUE(memory_->requests_.empty());
}

TEST_F(SweptVolumeSimplifierGridTest, ASecondAllocationOfTheSameSizeResetsWithoutAskingAgain) {
    ASSERT_TRUE(simplifier_->_setGridSize(4, 3, 5));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    // Dirties a distance, the flags and the tag of an inner point, so that the second allocation
    // has something to reset in each kind of byte.
    simplifier_->at(1, 1, 1).e[0] = 7;
    simplifier_->at(1, 1, 1).e[6] = JtGridPoint::bVisited;
    simplifier_->at(1, 1, 1).e[7] = 1;
    ASSERT_TRUE(simplifier_->_allocateWSG());
    EXPECT_EQ(memory_->requests_.size(), 1u);
    EXPECT_TRUE(simplifier_->at(1, 1, 1).hasNoCrossing());
    EXPECT_EQ(simplifier_->at(1, 1, 1).e[6], 0);
    EXPECT_EQ(simplifier_->at(1, 1, 1).e[7], 0);
    // The face flags are set anew as well: x = 3 is the last of 4 and z = 4 the last of 5, while
    // (1, 1, 1) lies on no face.
    EXPECT_EQ(simplifier_->at(3, 1, 1).e[6], JtGridPoint::bGridBndry);
    EXPECT_EQ(simplifier_->at(1, 1, 4).e[6], JtGridPoint::bGridBndry);
}

// Memory figures in bytes, and the condition and code expected from them. A budget of 0 stands for
// no budget: such a row passes on to the check against physical memory.
struct AdmissionCase {
    const char* name;
    std::uint64_t budget, committed, physical;
    bool grants;
    const char* condition;
    int code;
};

class GridAdmissionTest : public SweptVolumeSimplifierGridTest,
                          public ::testing::WithParamInterface<AdmissionCase> {};

TEST_P(GridAdmissionTest, RefusesAndKeepsTheGridAsItWas) {
    const AdmissionCase& c = GetParam();
    // A small grid is admitted before the figures are changed. It is what the refused request must
    // leave in place.
    ASSERT_TRUE(simplifier_->_setGridSize(2, 2, 2));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    memory_->budget_ = c.budget;
    memory_->committed_ = c.committed;
    memory_->physical_ = c.physical;
    memory_->grants_ = c.grants;
    ASSERT_TRUE(simplifier_->_setGridSize(10, 10, 10)); // 8000 bytes
    EXPECT_FALSE(simplifier_->_allocateWSG());
    expectError(c.condition, c.code);
    // The size setting is already 10 x 10 x 10, but the storage still holds the 2 x 2 x 2 points.
    EXPECT_EQ(simplifier_->_vGrid.size(), 8u);
}

// Each row fails at a later check than the one before. The limits are strict: 5000 > 5000 fails,
// and 8000 bytes do not fit into 9000 - 1000 = 8000, be it budget or physical memory. The last row
// passes the sums and is declined by the fake itself.
INSTANTIATE_TEST_SUITE_P(Refusals, GridAdmissionTest,
                         ::testing::Values(AdmissionCase{"budgetUsedUp", 5000, 5000, 1 << 30, true,
                                                         "uMemBudget > uCommitMem", 5},
                                           AdmissionCase{"overBudget", 9000, 1000, 1 << 30, true,
                                                         "uWSGSize < uMemBudget - uCommitMem", 31},
                                           AdmissionCase{"overPhysical", 0, 1000, 9000, true,
                                                         "uWSGSize < uPhysMem - uCommitMem", 31},
                                           AdmissionCase{"refused", 0, 1000, 1 << 30, false,
                                                         "bGranted", 31}),
                         [](const auto& info) { return std::string(info.param.name); });

class CoarseGridTest : public SweptVolumeSimplifierGridTest {
protected:
    // Sets the level directly, then builds a full grid of 11 points each way, 9 of them inner. The
    // coarse grid is left to the test.
    void allocate(int level) {
        simplifier_->_iLowResLevel = level;
        ASSERT_TRUE(simplifier_->_setGridSize(11, 11, 11));
        ASSERT_TRUE(simplifier_->_allocateWSG());
    }
};

TEST_F(CoarseGridTest, TheCoarseSizeHalvesTheInnerPointsPerLevel) {
    allocate(1);
    ASSERT_TRUE(simplifier_->_allocateLowResWSG());
    // The outer layers are kept aside: of 9 inner points every second one stays, (9 - 1) / 2 + 1 =
    // 5, and the two outer layers make 7.
    EXPECT_EQ(simplifier_->lowGridSize(), (GridSize{7, 7, 7}));
    simplifier_->_iLowResLevel = 0;
    EXPECT_FALSE(simplifier_->_allocateLowResWSG());
    expectError("_iLowResLevel >= 1", 5);
}

TEST_F(CoarseGridTest, CoarseDistancesAreTheFullOnesScaledDown) {
    allocate(1);
    // Coarse (2, 1, 1) stands for full (3, 1, 1).
    simplifier_->at(3, 1, 1).e[0] = 200;
    // Allocates the coarse grid by itself, so no separate call is needed before lowAt.
    ASSERT_TRUE(simplifier_->_populateLowResWSG());
    // A coarse step is two full steps long, so the same distance counts half: 200 >> 1 = 100. The
    // opposite direction had no crossing and keeps the marker for none instead of a scaled value.
    EXPECT_EQ(simplifier_->lowAt(2, 1, 1).e[0], 100);
    EXPECT_EQ(simplifier_->lowAt(2, 1, 1).e[1], JtGridPoint::none);
}

TEST_F(CoarseGridTest, AMissingDistanceTakesTheCrossingOneStepBeyond) {
    allocate(1);
    // The neighbour towards +x sees a crossing towards the counterpart at distance 100.
    simplifier_->at(4, 1, 1).e[1] = 100;
    // Two steps away lies beyond the reach of level 1.
    simplifier_->at(5, 3, 1).e[1] = 100;
    ASSERT_TRUE(simplifier_->_populateLowResWSG());
    // A full step measures 254. The neighbour sees the crossing 100 away, so from (3, 1, 1) it is
    // 154 away, which halves to 77.
    EXPECT_EQ(simplifier_->lowAt(2, 1, 1).e[0], (254 - 100) >> 1);
    // Coarse (2, 2, 1) is full (3, 3, 1), and the crossing lies between x = 4 and x = 5, in the
    // second step from there.
    EXPECT_EQ(simplifier_->lowAt(2, 2, 1).e[0], JtGridPoint::none);
}

TEST_F(CoarseGridTest, LevelThreeLooksUpToFourStepsAndTakesTheFarSideToo) {
    simplifier_->_iLowResLevel = 3;
    ASSERT_TRUE(simplifier_->_setGridSize(19, 19, 19));
    ASSERT_TRUE(simplifier_->_allocateWSG());
    // Coarse (1, 1, 1) is full (1, 1, 1); a crossing beyond the fourth point.
    simplifier_->at(5, 1, 1).e[0] = 20;
    ASSERT_TRUE(simplifier_->_populateLowResWSG());
    // Full (5, 1, 1) is four steps on, so the crossing is 4 * 254 + 20 = 1036 away. Level 3
    // divides by 8, giving 129.
    EXPECT_EQ(simplifier_->lowAt(1, 1, 1).e[0], (254 * 4 + 20) >> 3);
}

TEST_F(CoarseGridTest, OnlyCoarsePointsDeepInsideBlockOffTheirCube) {
    allocate(1);
    ASSERT_TRUE(simplifier_->_allocateLowResWSG());
    // Everything outside but the coarse block from 2 to 4: only its centre has no outside
    // neighbour.
    for (int z = 0; z < 7; ++z)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                // A block of 3 x 3 x 3 coarse points. Its outer 26 each touch the outside, if only
                // across a corner, and so must not block anything.
                const bool inside = x >= 2 && x <= 4 && y >= 2 && y <= 4 && z >= 2 && z <= 4;
                simplifier_->lowAt(x, y, z).set(JtGridPoint::bExterior, !inside);
            }
    ASSERT_TRUE(simplifier_->_updateWSGFromLowResWSG());
    // The update releases the coarse grid, so lowAt must not be used from here on.
    EXPECT_TRUE(simplifier_->_vLowResGrid.empty());
    // Coarse (3, 3, 3) stands for full (5, 5, 5); its cube reaches two points each way.
    EXPECT_EQ(simplifier_->at(5, 5, 5).e[7], JtGridPoint::coarseCentre);
    // Two points off in x and in y, so on the rim of the cube that spans 3 to 7 each way.
    const JtGridPoint& blocked = simplifier_->at(3, 7, 5);
    EXPECT_EQ(blocked.e[7], JtGridPoint::coarseBlock);
    EXPECT_TRUE(blocked.has(JtGridPoint::bVisited));
    // Blocked points get distance 0 in all six directions, which is a crossing right at the point,
    // not the marker for none.
    for (int m = 0; m < 6; ++m)
        EXPECT_EQ(blocked.e[m], 0);
    // Three points from the centre, the first one beyond the cube, and left as it was allocated.
    EXPECT_EQ(simplifier_->at(2, 5, 5).e[7], 0);
    EXPECT_TRUE(simplifier_->at(2, 5, 5).hasNoCrossing());
}

TEST_F(SweptVolumeSimplifierGridTest, TheGaugeSizesTheGridWithASpareLayerEachSide) {
    simplifier_->_xRawBbox = Box({0, 0, 0}, {10, 0, 4.5f});
    simplifier_->_fGridGauge = 1.0f;
    ASSERT_TRUE(simplifier_->_computeGridParamsFromGauge());
    // 10 cells, none, 5 cells.
    EXPECT_EQ(simplifier_->_viGridSize, (GridSize{13, 4, 8}));
    // Cells are rounded up and the box grows with them: 4.5 becomes 5 cells, then a spare one on
    // each side gives -1 to 6 and 8 points. The flat y extent still gets one cell, hence -1 to 2
    // and 4 points.
    EXPECT_EQ(simplifier_->_xGridBbox.min(), (Box::Point{-1, -1, -1}));
    EXPECT_EQ(simplifier_->_xGridBbox.max(), (Box::Point{11, 2, 6}));
}

TEST_F(SweptVolumeSimplifierGridTest, ACoarseLevelMakesTheInnerSizeDivisible) {
    simplifier_->setLowResolutionLevel(2);
    simplifier_->_fGridGauge = 1.0f;
    // n = 6 becomes 9; n = 5 stays 5.
    simplifier_->_xRawBbox = Box({0, 0, 0}, {5, 4, 4});
    ASSERT_TRUE(simplifier_->_computeGridParamsFromGauge());
    // At level 2 the inner count less one must be a multiple of 4. Five cells have 6 points, and 6
    // - 1 = 5 is raised to 8, so 9 points; four cells have 5, which fits. The two outer layers
    // then make 11 and 7.
    EXPECT_EQ(simplifier_->_viGridSize, (GridSize{11, 7, 7}));
}

TEST_F(SweptVolumeSimplifierGridTest, TooManyCellsOrNoGaugeAreRefused) {
    // Rounds up to 2048 cells, the first count refused; 2047 further down is the last one
    // accepted.
    simplifier_->_xRawBbox = Box({0, 0, 0}, {2047.5f, 1, 1});
    simplifier_->_fGridGauge = 1.0f;
    simplifier_->_setGridSize(5, 5, 5);
    EXPECT_FALSE(simplifier_->_computeGridParamsFromGauge());
    expectError("(JtInt32(viCellSize[0]) < 2048)", 31);
    // A refusal leaves the earlier size untouched.
    EXPECT_EQ(simplifier_->_viGridSize, (GridSize{5, 5, 5}));
    simplifier_->_xRawBbox = Box({0, 0, 0}, {2047, 1, 1});
    EXPECT_TRUE(simplifier_->_computeGridParamsFromGauge());
    simplifier_->_fGridGauge = 0;
    EXPECT_FALSE(simplifier_->_computeGridParamsFromGauge());
    expectError("_fGridGauge > 0.0f", 5);
}

TEST_F(SweptVolumeSimplifierGridTest, AGivenGridBoxIsKeptAndTheGeneratorsPolygonsCounted) {
    auto still = makeJtRef<Jt::KeyFrameSweepPath>();
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), still.get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), still.get(), Matrix4d()));
    // Twelve triangles for each generator; the same shape added twice counts twice.
    EXPECT_EQ(simplifier_->_numGeneratorPolygons(), 24u);
    simplifier_->_fGridGauge = 0.5f;
    ASSERT_TRUE(simplifier_->_computeGridParamsFromChordal());
    // The sweep stands still, so the swept box is the unit box itself: 1 / 0.5 = 2 cells, and 2 +
    // 3 = 5 points each way.
    EXPECT_EQ(simplifier_->_viGridSize, (GridSize{5, 5, 5}));
    // A grid box already set is not computed again.
    ASSERT_TRUE(simplifier_->_setGridBbox(Box({0, 0, 0}, {9, 9, 9})));
    // Would give 4 + 3 = 7 points if the size were computed again.
    simplifier_->_fGridGauge = 0.25f;
    ASSERT_TRUE(simplifier_->_computeGridParamsFromChordal());
    EXPECT_EQ(simplifier_->_viGridSize, (GridSize{5, 5, 5}));
}

TEST_F(SweptVolumeSimplifierGridTest, WithoutAnySweptBoxTheGridIsNotSized) {
    // A valid gauge, so that the box nobody has set is what the refusal is about.
    simplifier_->_fGridGauge = 1.0f;
    EXPECT_FALSE(simplifier_->_computeGridParamsFromGauge());
    expectError("!_xRawBbox.isIndeterminate()", 5);
}

} // namespace
