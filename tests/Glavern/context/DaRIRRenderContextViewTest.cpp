// A toolkit view drawn through the OpenGL render context.
#include "platform/jt/JtAsyncView.h"
#include "platform/jt/JtBasicViewConfigurator.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtModelContext.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

namespace {

using ViewRgba = std::array<std::uint8_t, 4>;

// A view looking from (0, 0, 10) at a viewRed box of side 2 round the origin, on a viewBlue
// background.
class DaRIRRenderContextViewTest : public GlRenderContextTest {
protected:
    void SetUp() override {
        GlRenderContextTest::SetUp();
        auto viewRed = makeJtRef<JtMaterial>();
        viewRed->setDiffuseColor({1, 0, 0, 1});
        viewRed->setOverrideVertexColors(true);
        box_->appendAttribute(viewRed);
        context_->addLogicalSceneGraph(box_);
        ASSERT_TRUE(configurator_->configure(*view_));
        view_->bindModelContext(context_);
        view_->bindRenderContext(0, rc_, -1);
        JtViewpoint& point = *view_->viewingPlatform()->viewpoint();
        point.setUpVecLock(true);
        point.setLookFrom({0, 0, 10});
        point.setLookAt({0, 0, 0});
        static_cast<JtPerspectivePinholeCamera*>(view_->viewingPlatform())
            ->setPerspective(0, 28, 1);
        rc().setBackgroundColor({0, 0, 1, 1});
    }

    static ViewRgba pixel(int x, int y) {
        ViewRgba rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    JtRef<Jt::ModelContext> context_ = makeJtRef<Jt::ModelContext>();
    JtRef<JtTriStripSet> box_ = boxShape({-1, -1, -1}, {1, 1, 1});
    JtRef<JtAsyncView> view_ = makeJtRef<JtAsyncView>();
    JtRef<Jt::BasicViewConfigurator> configurator_ = makeJtRef<Jt::BasicViewConfigurator>();
};

const ViewRgba viewRed{255, 0, 0, 255};
const ViewRgba viewBlue{0, 0, 255, 255};

TEST_F(DaRIRRenderContextViewTest, DrawsTheBoxInTheMiddleOnTheBackground) {
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(pixel(32, 32), viewRed);
    EXPECT_EQ(pixel(0, 0), viewBlue);
    EXPECT_EQ(pixel(63, 0), viewBlue);
    EXPECT_EQ(pixel(0, 63), viewBlue);
    EXPECT_EQ(pixel(63, 63), viewBlue);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DaRIRRenderContextViewTest, LeavesOutANodeWhoseMaskLacksTheViewsBit) {
    view_->strategy()->setTravMask(0x2);
    box_->setTravMask(0x1);
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(pixel(32, 32), viewBlue);
    box_->setTravMask(0x3);
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(pixel(32, 32), viewRed);
}

TEST_F(DaRIRRenderContextViewTest, BlendsATransparentBoxOverTheOpaqueOneBehindIt) {
    auto glass = boxShape({-0.5f, -0.5f, 1.5f}, {0.5f, 0.5f, 2.5f});
    auto green = makeJtRef<JtMaterial>();
    green->setDiffuseColor({0, 1, 0, 0.5f});
    green->setOverrideVertexColors(true);
    glass->appendAttribute(green);
    auto scene = makeJtRef<JtGroup>();
    // The glass comes first in the scene and is still drawn over the box.
    scene->appendChild(glass);
    scene->appendChild(box_);
    context_->removeLogicalSceneGraph(box_.get());
    context_->addLogicalSceneGraph(scene);
    ASSERT_TRUE(view_->redraw());
    // The glass's back and front face each let half of what lies behind through.
    const ViewRgba middle = pixel(32, 32);
    EXPECT_NEAR(middle[0], 64, 2);
    EXPECT_NEAR(middle[1], 191, 2);
    EXPECT_EQ(middle[2], 0);
    EXPECT_EQ(pixel(0, 0), viewBlue);
}

TEST_F(DaRIRRenderContextViewTest, LightsTheFacesThatTurnToTheLight) {
    auto lights = makeJtRef<JtLightSet>();
    auto sun = makeJtRef<JtInfiniteLight>();
    lights->addLight(sun);
    box_->appendAttribute(lights);
    // From the eye the front face takes the full diffuse colour.
    sun->setDirection({0, 0, 1});
    ASSERT_TRUE(view_->redraw());
    EXPECT_GE(pixel(32, 32)[0], 250);
    // From the side it keeps the ambient part alone.
    sun->setDirection({1, 0, 0});
    ASSERT_TRUE(view_->redraw());
    EXPECT_LE(pixel(32, 32)[0], 20);
    EXPECT_EQ(pixel(0, 0), viewBlue);
}

TEST_F(DaRIRRenderContextViewTest, DrawsTheSolidsOfAPrimitiveSetInTheirColours) {
    // 0x00BBGGRR: a green sphere on the left, a red box on the right, a yellow cylinder above
    // the middle; about 12.8 pixels a unit at the origin's depth.
    auto solids = makeJtRef<JtAggPrimSet>();
    ASSERT_TRUE(solids->addSphere({-1.5, 0, 0}, 0.6, 0x0000FF00));
    ASSERT_TRUE(solids->addBox({0.9, -0.6, -0.6}, {2.1, 0.6, 0.6}, 0x000000FF));
    ASSERT_TRUE(solids->addCylinder({0, 0.6, 0}, {0, 2, 0}, 0.4, 0x0000FFFF));
    context_->removeLogicalSceneGraph(box_.get());
    context_->addLogicalSceneGraph(solids);
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(pixel(13, 32), (ViewRgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(51, 32), viewRed);
    EXPECT_EQ(pixel(32, 48), (ViewRgba{255, 255, 0, 255}));
    EXPECT_EQ(pixel(32, 32), viewBlue);
    EXPECT_EQ(pixel(32, 16), viewBlue);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The strips were made for the first frame and serve the next.
    const JtRef<JtTopoMesh> strips = solids->tessellation();
    ASSERT_TRUE(view_->redraw());
    EXPECT_EQ(solids->tessellation(), strips);
    EXPECT_EQ(pixel(13, 32), (ViewRgba{0, 255, 0, 255}));
}

TEST_F(DaRIRRenderContextViewTest, ASpotLightShinesWithItsExponent) {
    auto lights = makeJtRef<JtLightSet>();
    auto spot = makeJtRef<JtPointLight>();
    spot->setPosition({0, 0, 5});
    ASSERT_TRUE(spot->setSpreadAngle(40));
    ASSERT_TRUE(spot->setSpotExponent(20));
    lights->addLight(spot);
    box_->appendAttribute(lights);
    ASSERT_TRUE(view_->redraw());
    GLfloat exponent = -1, cutoff = -1;
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &exponent);
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
    EXPECT_EQ(exponent, 20.0f);
    EXPECT_EQ(cutoff, 40.0f);
}

TEST_F(DaRIRRenderContextViewTest, AnswersFalseWhenNothingCanBeDrawn) {
    auto bare = makeJtRef<JtAsyncView>(context_);
    EXPECT_FALSE(bare->redraw());
    bare->bindRenderContext(0, rc_, -1);
    EXPECT_FALSE(bare->redraw());
    bare->bindViewingPlatform(makeJtRef<JtPerspectivePinholeCamera>());
    EXPECT_FALSE(bare->redraw());
    // A viewpoint that gives no frame: nothing drawn, no crash.
    view_->viewingPlatform()->viewpoint()->setLookFrom({0, 0, 0});
    EXPECT_FALSE(view_->redraw());
}

} // namespace
