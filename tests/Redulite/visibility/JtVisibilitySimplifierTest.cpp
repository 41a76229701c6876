/*
 * Checks the settings of the visibility simplifier and its pixel count without a render context,
 * so nothing is drawn here. The fixture makes the library keep errors, which lets a test read the
 * function, condition and code behind a refused call. The camera tests use reference counts to
 * show who holds a camera, and the sphere tests check where the default cameras stand and which
 * way is up. The last test feeds hand-made pixels straight into the counting step.
 */
#include "Redulite/visibility/JtVisibilitySimplifier.h"

#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace {

// Opens the pixel count to the tests.
class CountingSimplifier : public JtVisibilitySimplifier {
public:
    using JtVisibilitySimplifier::_histogramColors;
};

class JtVisibilitySimplifierTest : public ::testing::Test {
protected:
    void SetUp() override { JtErrorState::setKeepErrors(true); }
    void TearDown() override {
        // Drops an error that a test provoked but did not take, as the refused threshold does, so
        // that it does not reach the next test.
        JtErrorState::takeLastError();
        JtErrorState::setKeepErrors(false);
    }

    JtRef<JtVisibilitySimplifier> simplifier_ = makeJtRef<JtVisibilitySimplifier>();
};

// These values are what a run uses when a caller sets nothing: triangle mode, and a threshold of
// 0, at which one pixel keeps a triangle.
TEST_F(JtVisibilitySimplifierTest, ANewSimplifierCullsTrianglesOfAnyHitWithEveryNode) {
    EXPECT_EQ(simplifier_->cullMode(), JtVisibilitySimplifier::JT_VISCULL_TRIANGLE);
    EXPECT_EQ(simplifier_->threshold(), 0);
    EXPECT_EQ(simplifier_->lod(), -1);
    EXPECT_EQ(simplifier_->traveMask(), 0u);
    EXPECT_TRUE(simplifier_->keepPLS());
    EXPECT_FALSE(simplifier_->origTSShapeReuse());
    EXPECT_EQ(simplifier_->renderContext(), nullptr);
    EXPECT_EQ(simplifier_->seedCamera(), nullptr);
    EXPECT_EQ(simplifier_->numCullingCameras(), 0);
}

// One row for each refused call. The function is named without its class, which the check puts in
// front, and call returns what the setter returned.
struct Refusal {
    const char* function;
    const char* condition;
    std::int32_t code;
    std::function<bool(JtVisibilitySimplifier&)> call;
};

TEST_F(JtVisibilitySimplifierTest, RefusesNullObjectsAndANegativeThresholdAndNamesTheCondition) {
    const Refusal refusals[] = {
        {"setRenderContext", "pCntxt != 0", 5,
         [](JtVisibilitySimplifier& s) { return s.setRenderContext(nullptr); }},
        {"setSeedCamera", "pSeedCamera != 0", 5,
         [](JtVisibilitySimplifier& s) { return s.setSeedCamera(nullptr); }},
        {"addCullingCamera", "pCullCamera != 0", 5,
         [](JtVisibilitySimplifier& s) { return s.addCullingCamera(nullptr); }},
        {"setThreshold", "nHits >= 0", 5,
         [](JtVisibilitySimplifier& s) { return s.setThreshold(-1); }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.function);
        EXPECT_FALSE(refusal.call(*simplifier_));
        const std::optional<Jt::StdException> error = JtErrorState::takeLastError();
        ASSERT_TRUE(error);
        // The name differs from row to row, so an error left over from the row before cannot pass
        // for this one.
        EXPECT_EQ(error->function(), std::string("JtVisibilitySimplifier::") + refusal.function);
        EXPECT_EQ(error->condition(), refusal.condition);
        EXPECT_EQ(error->code(), refusal.code);
    }
    EXPECT_EQ(simplifier_->numCullingCameras(), 0);
}

// 0 is the lowest value accepted. The refused -1 must leave the 7 in place and not reset it to the
// default.
TEST_F(JtVisibilitySimplifierTest, ARefusedThresholdLeavesTheOldOne) {
    EXPECT_TRUE(simplifier_->setThreshold(0));
    EXPECT_TRUE(simplifier_->setThreshold(7));
    EXPECT_FALSE(simplifier_->setThreshold(-1));
    EXPECT_EQ(simplifier_->threshold(), 7);
}

TEST_F(JtVisibilitySimplifierTest, TheSameSeedCameraTwiceIsHeldOnce) {
    auto camera = makeJtRef<JtPerspectivePinholeCamera>();
    EXPECT_TRUE(simplifier_->setSeedCamera(camera.get()));
    EXPECT_TRUE(simplifier_->setSeedCamera(camera.get()));
    // One reference is the test's and one the simplifier's. A second set that took a reference
    // without giving up the old one would make it 3.
    EXPECT_EQ(camera->useCount(), 2);
}

// The sphere has its centre at (1, 2, 3) and radius 10. A camera at (1, 2, 13) has dz = (13 - 3) /
// 10 = 1 and looks straight along z, where a z up vector would give no orientation, so y is used.
// One at (11, 2, 3) has dz = 0 and keeps z. Just two of the 18 stand on the z axis.
TEST_F(JtVisibilitySimplifierTest, DefaultCamerasLookAtTheCentreWithZUpUnlessTheyLookAlongZ) {
    ASSERT_TRUE(simplifier_->addDefaultCullingCameras({{1, 2, 3}, 10}, 1));
    ASSERT_EQ(simplifier_->numCullingCameras(), 18);
    int alongZ = 0;
    for (int i = 0; i < simplifier_->numCullingCameras(); ++i) {
        auto& camera = static_cast<JtPerspectivePinholeCamera&>(*simplifier_->cullingCamera(i));
        const JtViewpoint& viewpoint = *camera.viewpoint();
        EXPECT_EQ(viewpoint.lookAt(), (JtFixedVec<float, 3>{1, 2, 3}));
        const auto& from = viewpoint.lookFrom();
        const float dz = (from[2] - 3) / 10;
        EXPECT_NEAR(std::hypot(from[0] - 1, from[1] - 2, from[2] - 3), 10, 1e-4);
        // Compared with a tolerance, since the position is stored in floats and dz may miss 1 by a
        // rounding error.
        const bool onAxis = std::fabs(dz) > 0.9999f;
        alongZ += onAxis;
        EXPECT_EQ(viewpoint.upVec(),
                  onAxis ? (JtFixedVec<float, 3>{0, 1, 0}) : (JtFixedVec<float, 3>{0, 0, 1}));
        EXPECT_TRUE(viewpoint.upVecLock());
        // No render context: a square image.
        EXPECT_EQ(camera.aspect(0), 1.0f);
        EXPECT_EQ(camera.fieldOfView(0), 28.0f);
    }
    EXPECT_EQ(alongZ, 2);
}

// With radius 0 all six cameras stand at the point they look at. There is no view direction that
// could run along z, so z must stay the up vector, without a division by the zero length upsetting
// it.
TEST_F(JtVisibilitySimplifierTest, ACameraAtTheCentreKeepsZAsItsUpVector) {
    ASSERT_TRUE(simplifier_->addDefaultCullingCameras({{0, 0, 0}, 0}, 0));
    ASSERT_EQ(simplifier_->numCullingCameras(), 6);
    EXPECT_EQ(simplifier_->cullingCamera(4)->viewpoint()->upVec(), (JtFixedVec<float, 3>{0, 0, 1}));
}

// Serves only as an address other than the default callback. No run takes place here, so it is not
// called.
bool keepAll(JtSimplifier&, const JtShape&, void*) {
    return true;
}

TEST_F(JtVisibilitySimplifierTest, ACopyOrAnAssignmentSharesTheCamerasButKeepsItsOwnList) {
    simplifier_->addCullingCamera(makeJtRef<JtPerspectivePinholeCamera>().get());
    simplifier_->setThreshold(3);
    simplifier_->setCullMode(JtVisibilitySimplifier::JT_VISCULL_SHAPE);
    simplifier_->setOrigTSShapeReuse(true);
    simplifier_->setShapeCB(keepAll, nullptr);
    // Assigns over a simplifier that already exists, so operator= is tested apart from the clone.
    const auto assigned = [this] {
        auto target = makeJtRef<JtVisibilitySimplifier>();
        *target = *simplifier_;
        return target;
    };
    const std::pair<const char*, JtRef<JtVisibilitySimplifier>> copies[] = {
        {"copy", simplifier_->_clone()}, {"assignment", assigned()}};
    // Emptied after the copies were made. Each copy must still have its camera, which shows that
    // the list is its own, and the source's reference is gone from the count checked below.
    simplifier_->removeAllCullingCameras();
    for (const auto& [how, copy] : copies) {
        SCOPED_TRACE(how);
        ASSERT_EQ(copy->numCullingCameras(), 1);
        // Held by the two copies only.
        EXPECT_EQ(copy->cullingCamera(0)->useCount(), 2);
        EXPECT_EQ(copy->threshold(), 3);
        EXPECT_EQ(copy->cullMode(), JtVisibilitySimplifier::JT_VISCULL_SHAPE);
        EXPECT_TRUE(copy->origTSShapeReuse());
        // The shape callback is not the source's.
        EXPECT_EQ(copy->shapeCB(), &JtSimplifier::shapeCB_default);
    }
}

// A pixel is four bytes, of which the first three form the identifier, lowest byte first; the
// fourth is ignored, as the values 255, 0 and 7 show. The length is given in bytes, here 24 for
// six pixels. Identifier 10 goes to index 0 and 12 to index 2, so the two tens and one twelve give
// 2, 0, 1.
TEST_F(JtVisibilitySimplifierTest, PixelsCountForTheirIdentifierFromTheFirstToTheLast) {
    CountingSimplifier counting;
    std::vector<int> hits(3, 0);
    // Identifiers 10 to 12 are the three of the run; 9, the background and 13 count for none.
    const unsigned char pixels[] = {10, 0, 0, 255, 9,  0, 0, 255, 0,  0, 0, 255,
                                    12, 0, 0, 0,   13, 0, 0, 255, 10, 0, 0, 7};
    EXPECT_TRUE(counting._histogramColors(pixels, sizeof pixels, hits));
    EXPECT_EQ(hits, (std::vector<int>{2, 0, 1}));
    // Green and blue carry the higher bytes of the identifier.
    std::vector<int> many(65536 + 256 + 1, 0);
    // 10 + 1 * 256 + 1 * 65536 = 65802, and less the first identifier, 10, that is 65792, the last
    // index of the vector.
    const unsigned char high[] = {10, 1, 1, 255};
    counting._histogramColors(high, sizeof high, many);
    EXPECT_EQ(many[65536 + 256], 1);
}

} // namespace
