// Whole swept-volume runs on off-screen contexts from the window-system library's factory: the
// envelope of a box moved along a path, as the slices see it.
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Redulite/sweep/KeyFrameSweepPath.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/visibility/RoZediVODLib.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtRenderEnums.h"
#include "platform/jt/JtTexImage.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Jt::SweptVolumeSimplifier;
using Matrix4d = SweptVolumeSimplifier::Matrix4d;

// Makes a straight path of two key frames. The first frame stays as constructed and the second
// gets the offset in row 3, where matrices for row vectors keep their translation, so movedBy(2,
// 0, 0) carries a box from x = 0..1 to x = 2..3.
JtRef<Jt::KeyFrameSweepPath> movedBy(float x, float y, float z) {
    auto path = makeJtRef<Jt::KeyFrameSweepPath>();
    Jt::KeyFrameSweepPath::Frames frames(2);
    frames[1](3, 0) = x;
    frames[1](3, 1) = y;
    frames[1](3, 2) = z;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so cannot stand
    // in a function that has one to give back.
    EXPECT_TRUE(path->setKeyFrames(frames));
    return path;
}

// Records a run's progress reports for a test to check afterwards. The last percentage starts at
// -1, so a first report of 0 already counts as a step forward.
struct Phases {
    std::vector<int> codes;
    std::vector<std::string> names;
    int last = -1;
    // Static, so that it can be passed as a plain function pointer; the Phases object comes back
    // through data and has to live as long as runs report to it. Returning true lets the run go
    // on.
    static bool heard(int, int percentage, double, double, const char* name, int code, void* data) {
        auto& self = *static_cast<Phases*>(data);
        EXPECT_GE(percentage, self.last);
        self.last = percentage;
        // Consecutive reports of one phase fold into one entry: codes 0, 0, 2, 2, 5 are kept as 0,
        // 2, 5. A phase that came back after another would be entered again and spoil the
        // comparison with the expected list.
        if (self.codes.empty() || self.codes.back() != code) {
            self.codes.push_back(code);
            self.names.emplace_back(name);
        }
        return true;
    }
};

class SweptVolumeSimplifierRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RoZediVODLib::init();
        // Errors are kept from here on, and a report left over from earlier is taken away first,
        // so that a test that expects no report, or a certain one, looks at its own run.
        JtErrorState::setKeepErrors(true);
        JtErrorState::takeLastError();
        // Coarse enough to run quickly: a tolerance of a tenth of the swept box.
        ASSERT_TRUE(simplifier_->setMaxChordalError(0.1f));
    }
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        // Dropping the simplifier here, and not later with the fixture's members, releases what it
        // holds while the library is still initialised.
        simplifier_ = nullptr;
        RoZediVODLib::fini();
    }

    // The envelope's triangles: the first child of the result.
    static const JtTopoMesh& envelope(const JtRef<JtNode>& result) {
        // The mesh belongs to the strip set inside the result, so the caller has to keep its
        // reference to the result for as long as it uses the mesh.
        const auto& group = static_cast<const JtGroup&>(*result);
        EXPECT_GE(group.numChildren(), 1);
        EXPECT_TRUE(group.child(0)->isA(JtTriStripSet::classType()));
        return static_cast<const JtTriStripSet&>(*group.child(0)).mesh();
    }

    // By the divergence theorem; positive when the triangles turn outwards.
    static double enclosedVolume(const JtTopoMesh& mesh) {
        double volume = 0;
        for (int s = 0; s < mesh.numPrimitives(); ++s) {
            // Three corners are read from each primitive, so the sum holds for a mesh whose
            // primitives are single triangles.
            const auto strip = mesh.primitive(s);
            const auto& a = mesh.vertex(strip[0]).position;
            const auto& b = mesh.vertex(strip[1]).position;
            const auto& c = mesh.vertex(strip[2]).position;
            // The signed volume of the tetrahedron from the origin to the triangle, a . (b x c) /
            // 6: corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6, and swapping two of them gives
            // -1/6. Over a closed mesh the parts outside the body cancel, wherever the origin
            // lies.
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0])) /
                      6.0;
        }
        return volume;
    }

    // GoogleTest builds a new fixture for each test, so generators and settings do not carry over
    // from one test to the next.
    JtRef<SweptVolumeSimplifier> simplifier_ = makeJtRef<SweptVolumeSimplifier>();
};

TEST_F(SweptVolumeSimplifierRunTest, ABoxMovedAlongXSweepsALongerBox) {
    // Fine enough that the grid cuts little off the box's edges: about 30 steps along x.
    ASSERT_TRUE(simplifier_->setMaxChordalError(0.02f));
    // The swept box is 3 long, so 0.02 means a tolerance of 0.06. A moving generator leaves three
    // quarters of it, 0.045, to the grid, and 0.045 / 0.4227 gives steps of about 0.106, some 28
    // along x.
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), movedBy(2, 0, 0).get(), Matrix4d()));
    Phases phases;
    ASSERT_TRUE(simplifier_->setProgressCB(&Phases::heard, &phases));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> result;
    // GoogleTest evaluates the streamed message only when the check fails. A run that succeeds
    // therefore leaves any kept report in place for the check further down.
    ASSERT_TRUE(simplifier_->apply(*root, result)) << JtErrorState::takeLastError()->condition();
    ASSERT_TRUE(result);
    // Every phase counted exactly what it announced: no bookkeeping report was kept.
    const auto report = JtErrorState::takeLastError();
    // The message dereferences the report only on failure, which is exactly when there is one.
    EXPECT_FALSE(report.has_value()) << report->condition();
    const JtTopoMesh& mesh = envelope(result);
    ASSERT_GT(mesh.numPrimitives(), 0);
    // The swept box from (0, 0, 0) to (3, 1, 1), closed and turned outwards: its triangles
    // enclose the box's volume.
    const JtBBox bounds = mesh.bounds();
    const double expectedMin[3] = {0, 0, 0}, expectedMax[3] = {3, 1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], expectedMin[axis], 0.05) << axis;
        EXPECT_NEAR(bounds.max[axis], expectedMax[axis], 0.05) << axis;
    }
    // The volume is 3 x 1 x 1. Its sign matters as much as its size: triangles turned inwards
    // would give about -3.
    EXPECT_NEAR(enclosedVolume(mesh), 3.0, 0.1);
    // Every phase reported in order, ending complete.
    EXPECT_EQ(phases.codes, (std::vector<int>{0, 2, 5, 6, 7, 8, 9, 10, 11}));
    // The callback has checked that the percentage does not fall, so the last value is also the
    // highest.
    EXPECT_EQ(phases.last, 100);
    JtSweepPerfCounters counters;
    ASSERT_TRUE(simplifier_->getPerfCounters(counters));
    EXPECT_GT(counters.slicesRendered, 0u);
    EXPECT_GT(counters.extractedTriangles, 0u);
    // The planar faces are tessellated anew with far fewer triangles.
    EXPECT_LT(counters.finalModelCount, counters.extractedTriangles / 2);
    // The counter agrees with the number of primitives, which is what enclosedVolume() needs to
    // take each primitive for one triangle.
    EXPECT_EQ(static_cast<int>(counters.finalModelCount), mesh.numPrimitives());
    EXPECT_EQ(counters.gridPopulations, 1u);
    // The run's render settings are back for the next run.
    EXPECT_EQ(simplifier_->renderMode(), 0xFFFFFFFFu);
    EXPECT_EQ(simplifier_->rendWidth(), 2048);
    EXPECT_TRUE(simplifier_->rendersEndPositions());
}

TEST_F(SweptVolumeSimplifierRunTest, AStandingBoxIsItsOwnEnvelopeAndASecondRunGivesTheSame) {
    auto box = boxShape({-1, -1, -1}, {1, 1, 1});
    // A key frame path that was given no frames leaves its generator where it is, so the envelope
    // is the box itself.
    auto still = makeJtRef<Jt::KeyFrameSweepPath>();
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), still.get(), Matrix4d()));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> first, second;
    ASSERT_TRUE(simplifier_->apply(*root, first));
    // The generator stays listed after a run, so the second run needs no set-up. It has to build a
    // result of its own and leave the first one usable.
    ASSERT_TRUE(simplifier_->apply(*root, second));
    EXPECT_NE(first.get(), second.get());
    const JtBBox a = envelope(first).bounds(), b = envelope(second).bounds();
    // Compared exactly, without a tolerance: the same input has to pass through the same
    // arithmetic in both runs.
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(a.min[axis], -1, 0.05) << axis;
        EXPECT_NEAR(a.max[axis], 1, 0.05) << axis;
    }
    EXPECT_NEAR(enclosedVolume(envelope(first)), 8.0, 0.4);
}

TEST_F(SweptVolumeSimplifierRunTest, ASuppliedContextAndEachRenderModeGiveTheSameEnvelope) {
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), movedBy(0, 0, 2).get(), Matrix4d()));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> tiled;
    ASSERT_TRUE(simplifier_->apply(*root, tiled));
    JtSweepPerfCounters counters;
    ASSERT_TRUE(simplifier_->getPerfCounters(counters));
    // Left to choose for itself, the first run renders in mode 0; its envelope is the reference
    // for the other modes below.
    EXPECT_EQ(counters.renderMode, 0);

    // Held by the test as well, because the simplifier lets go of it after a run and the loop
    // below hands in the same context again.
    JtRef<JtRenderContext> context = g_pInstanceJtRenderContextFactory->createOffScreenRC(
        256, 256, JT_BUFFER_CONFIG_SINGLE | JT_BUFFER_CONFIG_MONO,
        JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL, nullptr, false);
    ASSERT_TRUE(context);
    simplifier_->_setRC(context.get());
    simplifier_->_setRenderMode(2);
    // One bank of 16 slices with a single tile: in mode 2 the number of slices need not equal the
    // number of tiles.
    simplifier_->_setblkSize(16, 1, 1);
    JtRef<JtNode> banked;
    ASSERT_TRUE(simplifier_->apply(*root, banked));
    ASSERT_TRUE(simplifier_->getPerfCounters(counters));
    EXPECT_EQ(counters.renderMode, 2);
    EXPECT_EQ(counters.renderWidth, 256);
    // The clean-up lets go of the supplied context and puts the automatic choice back.
    EXPECT_EQ(simplifier_->_RC(), nullptr);
    EXPECT_EQ(simplifier_->renderMode(), 0xFFFFFFFFu);
    const JtTopoMesh& a = envelope(tiled);
    const JtTopoMesh& b = envelope(banked);
    EXPECT_EQ(a.numPrimitives(), b.numPrimitives());
    EXPECT_EQ(a.bounds().min, b.bounds().min);
    EXPECT_EQ(a.bounds().max, b.bounds().max);

    // Float depth truncates, and packed depth keeps its high byte, where the byte read-back
    // rounds: within a 254th of a grid step. Modes 1, 4 and 6 tile a sheet, mode 3 does not.
    const struct {
        // In the tiled modes the slices are the tiles of a square sheet, 4 = 2 x 2. Mode 3 takes
        // 16 slices with a single tile.
        unsigned mode, slices, tiles;
    } others[] = {{5, 4, 2}, {1, 4, 2}, {3, 16, 1}, {4, 4, 2}, {6, 4, 2}};
    for (const auto& other : others) {
        // Context and mode are put back by the clean-up of the run before, so they are set anew
        // for each mode, along with the block size.
        simplifier_->_setRC(context.get());
        simplifier_->_setRenderMode(other.mode);
        simplifier_->_setblkSize(other.slices, other.tiles, other.tiles);
        JtRef<JtNode> result;
        ASSERT_TRUE(simplifier_->apply(*root, result)) << other.mode;
        ASSERT_TRUE(simplifier_->getPerfCounters(counters));
        EXPECT_EQ(counters.renderMode, other.mode);
        const JtTopoMesh& c = envelope(result);
        // The swept box is 3 long, so the grid step is 3 x 0.1 x 0.75 / 0.4227, about 0.53. A
        // 254th of that is 0.0021, which stays below the 0.005 allowed.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.bounds().min[axis], a.bounds().min[axis], 0.005) << other.mode;
            EXPECT_NEAR(c.bounds().max[axis], a.bounds().max[axis], 0.005) << other.mode;
        }
        EXPECT_NEAR(enclosedVolume(c), enclosedVolume(a), 0.02) << other.mode;
    }
}

TEST_F(SweptVolumeSimplifierRunTest, AGeneratorOfManyPolygonsIsSweptAsItsEnvelope) {
    // A hundred copies of one box: far more polygons and area than the box needs.
    auto copies = makeJtRef<JtGroup>();
    for (int i = 0; i < 100; ++i)
        copies->appendChild(boxShape({0, 0, 0}, {1, 1, 1}));
    ASSERT_TRUE(simplifier_->addGenerator(copies.get(), movedBy(1, 0, 0).get(), Matrix4d()));
    Phases phases;
    ASSERT_TRUE(simplifier_->setProgressCB(&Phases::heard, &phases));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*root, result)) << JtErrorState::takeLastError()->condition();
    JtSweepPerfCounters counters;
    ASSERT_TRUE(simplifier_->getPerfCounters(counters));
    // The counter shows that the copies were replaced by an envelope of their own before the
    // sweep. The box is thus approximated twice, and the bounds below allow 0.1 where the plain
    // runs allow 0.05.
    EXPECT_EQ(counters.envelopesUsed, 1u);
    const JtBBox bounds = envelope(result).bounds();
    const double expectedMax[3] = {2, 1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], 0, 0.1) << axis;
        EXPECT_NEAR(bounds.max[axis], expectedMax[axis], 0.1) << axis;
    }
    EXPECT_NEAR(enclosedVolume(envelope(result)), 2.0, 0.3);
    // The callback checked every report on the way, so work on the generator's envelope must not
    // make the percentage fall either.
    EXPECT_EQ(phases.last, 100);
}

TEST_F(SweptVolumeSimplifierRunTest, SliceImagesBecomeTexturesOfTheResult) {
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), movedBy(1, 1, 0).get(), Matrix4d()));
    simplifier_->_setGenerateSliceImage(true);
    simplifier_->_setGenerateClassificationPointSet(true);
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*root, result));
    int textures = 0;
    for (int a = 0; a < result->numAttributes(); ++a)
        textures += result->attribute(a)->isA(JtTexImage::classType());
    // An image of each axis and at least one of its slices.
    EXPECT_GE(textures, 12);
    // The envelope first, then the classification's points.
    const auto& group = static_cast<const JtGroup&>(*result);
    // An ASSERT, since the next line reaches for the second child.
    ASSERT_EQ(group.numChildren(), 2);
    EXPECT_TRUE(group.child(1)->isA(JtPointSet::classType()));
}

TEST_F(SweptVolumeSimplifierRunTest, ACoarseGridBlocksOffTheInsideAndLeavesTheEnvelopeAlone) {
    ASSERT_TRUE(simplifier_->setMaxChordalError(0.02f));
    auto box = boxShape({0, 0, 0}, {2, 2, 2});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), movedBy(1, 0, 0).get(), Matrix4d()));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> fine;
    ASSERT_TRUE(simplifier_->apply(*root, fine));

    ASSERT_TRUE(simplifier_->setLowResolutionLevel(2));
    // Makes the blocks visible in the result, so that the test can tell a coarse grid that found
    // something from one that had no effect.
    simplifier_->_setGenerateMultiResWSGPointSet(true);
    JtRef<JtNode> coarse;
    ASSERT_TRUE(simplifier_->apply(*root, coarse));
    const JtTopoMesh& a = envelope(fine);
    const JtTopoMesh& b = envelope(coarse);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(b.bounds().min[axis], a.bounds().min[axis], 0.01) << axis;
        EXPECT_NEAR(b.bounds().max[axis], a.bounds().max[axis], 0.01) << axis;
    }
    // The box of side 2 moved by 1 sweeps 3 x 2 x 2 = 12. Blocking off too much would show here as
    // a smaller or broken envelope.
    EXPECT_NEAR(enclosedVolume(b), 12.0, 0.3);
    // The blocks the coarse grid found show as points.
    const auto& group = static_cast<const JtGroup&>(*coarse);
    ASSERT_EQ(group.numChildren(), 2);
    const auto& blocks = static_cast<const JtPointSet&>(*group.child(1));
    EXPECT_GT(blocks.primitives().size(), 0);
}

TEST_F(SweptVolumeSimplifierRunTest, AStandingAndAMovingGeneratorShareOneEnvelope) {
    ASSERT_TRUE(simplifier_->setMaxChordalError(0.02f));
    // The standing box spans z = 3..4 and the moving one z = 0..1, so a gap of 2 keeps the pieces
    // apart and their volumes simply add up.
    auto standing = boxShape({0, 0, 3}, {1, 1, 4});
    auto moving = boxShape({0, 0, 0}, {1, 1, 1});
    auto still = makeJtRef<Jt::KeyFrameSweepPath>();
    ASSERT_TRUE(simplifier_->addGenerator(standing.get(), still.get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->addGenerator(moving.get(), movedBy(0, 2, 0).get(), Matrix4d()));
    auto root = makeJtRef<JtGroup>();
    JtRef<JtNode> result;
    ASSERT_TRUE(simplifier_->apply(*root, result));
    const JtTopoMesh& mesh = envelope(result);
    const JtBBox bounds = mesh.bounds();
    const double expectedMax[3] = {1, 3, 4};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.min[axis], 0, 0.05) << axis;
        EXPECT_NEAR(bounds.max[axis], expectedMax[axis], 0.05) << axis;
    }
    // Two pieces: the standing box and the moving box's sweep of 1 x 3 x 1.
    EXPECT_NEAR(enclosedVolume(mesh), 1.0 + 3.0, 0.2);
    // A standing generator needs one position, and one that moves in a straight line needs the two
    // ends of its path.
    EXPECT_EQ(simplifier_->_numTessPoints(0), 1);
    EXPECT_EQ(simplifier_->_numTessPoints(1), 2);
}

// Lets the phases below 2 pass and asks for a stop from phase 2 on by returning false, which makes
// apply() fail.
bool stopAtGrid(int phase, int, double, double, const char*, int, void*) {
    return phase < 2;
}

TEST_F(SweptVolumeSimplifierRunTest, ACallbackThatStopsTheRunLeavesNoResultAndAllowsAnother) {
    auto box = boxShape({0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(simplifier_->addGenerator(box.get(), movedBy(0, 1, 0).get(), Matrix4d()));
    ASSERT_TRUE(simplifier_->setProgressCB(&stopAtGrid, nullptr));
    auto root = makeJtRef<JtGroup>();
    // Starts out set, so that the check after the failed run proves that apply() clears it.
    JtRef<JtNode> result = root;
    EXPECT_FALSE(simplifier_->apply(*root, result));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->condition(), "Simplifier aborted");
    EXPECT_FALSE(result);
    // The failed run is over: another callback may be set and the next run completes.
    ASSERT_TRUE(simplifier_->setProgressCB(nullptr, nullptr));
    // The generator is still listed after the aborted run, so nothing has to be added again.
    EXPECT_TRUE(simplifier_->apply(*root, result));
    EXPECT_TRUE(result);
}

} // namespace
