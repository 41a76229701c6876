// The overlay of a view drawn over its scene on a headless OpenGL context of 640 x 64 pixels.
#include "Glavern/context/DaRIRLib.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <optional>
#include <vector>

namespace {

constexpr int viewWidth = 640;
constexpr int viewHeight = 64;

using Rgba = std::array<std::uint8_t, 4>;

class ViewOverlayDrawn : public ::testing::Test {
protected:
    // One GL context for all the cases.
    static void SetUpTestSuite() { gl.emplace(viewWidth, viewHeight); }
    static void TearDownTestSuite() { gl.reset(); }
    void SetUp() override {
        DaRIR::DaRIRLib::init();
        context = makeJtRef<GlRenderContext>(*gl, GlRenderContext::Unconfigured{});
        context->setSize(viewWidth, viewHeight);
        context->_configureCtxImpl();
        root = RootObject::createRoot(false);
        empty = Network3D::createNetworkObject(root, nullptr, 4);
        empty->setName("Empty");
        view = OptViewList::createView(context, empty);
        view->setFrameVisible(true);
    }
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
        currentRoot = nullptr;
        context = nullptr;
        DaRIR::DaRIRLib::fini();
    }

    void draw() {
        view->requestRedraw();
        ASSERT_TRUE(view->renderIfNeeded());
        pixels.resize(std::size_t{viewWidth} * viewHeight * 4);
        glReadPixels(0, 0, viewWidth, viewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    Rgba at(int x, int y) const {
        const std::size_t i = (std::size_t(y) * viewWidth + std::size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Pixels of the box (x from, x to, y from, y to, ends included) that pass the test.
    template <class Test> int countIn(int x0, int x1, int y0, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                count += test(at(x, y)) ? 1 : 0;
        return count;
    }
    static bool reddish(const Rgba& p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }
    static bool greenish(const Rgba& p) { return p[1] > 150 && p[0] < 90 && p[2] < 90; }
    static bool bluish(const Rgba& p) { return p[2] > 150 && p[0] < 90 && p[1] < 90; }
    // The statistics' colour.
    static bool grey(const Rgba& p) {
        return p[0] > 20 && p[0] < 40 && p[1] > 20 && p[1] < 40 && p[2] > 20 && p[2] < 40;
    }

    // Along the triad's arms from the corner at the inset, right and up, beyond a label at the
    // corner itself.
    int alongRight(bool (*test)(const Rgba&)) const { return countIn(37, 44, 23, 27, test); }
    int alongUp(bool (*test)(const Rgba&)) const { return countIn(23, 27, 39, 44, test); }
    int onStatistics() const { return countIn(70, 630, 20, 45, grey); }

    static inline std::optional<HeadlessGlContext> gl;
    JtRef<GlRenderContext> context;
    RootObject* root = nullptr;
    Network3D* empty = nullptr;
    OptView* view = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(ViewOverlayDrawn, TheTriadShowsTheWorldsAxesAsTheCameraSeesThemInTheCorner) {
    draw();
    // Looking down on the ground: x to the right, y up, z towards the eye.
    EXPECT_GT(alongRight(reddish), 6);
    EXPECT_GT(alongUp(greenish), 6);
    EXPECT_EQ(alongRight(greenish) + alongUp(reddish), 0);
    // The label "X" stands beyond the end of its arm.
    EXPECT_GT(countIn(48, 62, 22, 40, reddish), 3);
    // Nothing else, and no statistics.
    EXPECT_EQ(countIn(100, 630, 0, 63, reddish), 0);
    EXPECT_EQ(onStatistics(), 0);

    // From the side (x towards the eye, z up) y points right and z up.
    JtViewpoint* viewpoint = view->perspectiveCamera()->viewpoint();
    viewpoint->setLookFrom({15, 0, 0});
    viewpoint->setLookAt({0, 0, 0});
    viewpoint->setUpVec({0, 0, 1});
    draw();
    EXPECT_GT(alongRight(greenish), 6);
    EXPECT_GT(alongUp(bluish), 6);
    EXPECT_EQ(alongRight(reddish) + alongUp(reddish), 0);
}

TEST_F(ViewOverlayDrawn, NoTriadWhileTheSunCastsShadows) {
    view->sunLight()->setShadowCaster(true);
    draw();
    EXPECT_EQ(alongRight(reddish) + alongUp(greenish), 0);
}

TEST_F(ViewOverlayDrawn, TheStatisticsLineAppearsFromTheFrameAfterItWasSwitchedOn) {
    view->setStatisticsShown(true);
    // The first frame has no length yet to show.
    draw();
    EXPECT_EQ(onStatistics(), 0);
    draw();
    EXPECT_GT(view->lastFrameTicks(), 0);
    EXPECT_GT(countIn(70, 150, 20, 45, grey), 10);
    EXPECT_GT(countIn(160, 400, 20, 45, grey), 10);
    EXPECT_GT(countIn(520, 630, 20, 45, grey), 10);
    EXPECT_EQ(countIn(0, 69, 0, 63, grey) + countIn(70, 630, 46, 63, grey), 0);
    EXPECT_GT(alongRight(reddish), 6);
    view->setStatisticsShown(false);
    draw();
    EXPECT_EQ(onStatistics(), 0);
}

TEST_F(ViewOverlayDrawn, ThePlanningViewShowsOnlyTheStatistics) {
    view->setProjection(OptView::planning);
    draw();
    EXPECT_EQ(alongRight(reddish) + alongUp(greenish), 0);
    EXPECT_EQ(onStatistics(), 0);
    view->setStatisticsShown(true);
    draw();
    draw();
    EXPECT_GT(onStatistics(), 30);
    EXPECT_EQ(alongRight(reddish) + alongUp(greenish), 0);
}

TEST_F(ViewOverlayDrawn, ADrawAskedToPickAgainPicksUnderTheCursor) {
    auto* station = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    station->setName("Press");
    empty->addIndexedChild(station, true);
    KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
    group->setGraphicFlag(KvGraphic::visible, true);
    group->appendChild(boxShape({-1, -1, -1}, {1, 1, 1}));
    // The frame's content came with the station.
    view->rebuildViewContent(true);
    view->setCursorPosition(viewWidth / 2, viewHeight / 2);
    draw();
    EXPECT_EQ(view->hoverPath().length(), 0);
    view->setRepickAfterDraw(true);
    draw();
    EXPECT_EQ(view->hoverPath().graphObject(), station);
    EXPECT_EQ(view->objectUnderCursor(), station);
}

TEST_F(ViewOverlayDrawn, AViewShowingNothingPicksAgainOnceAfterADraw) {
    view->setCursorPosition(viewWidth / 2, viewHeight / 2);
    view->setRepickAfterDraw(true);
    // The pick finds nothing drawn and draws again, which does not pick once more.
    draw();
    EXPECT_EQ(view->hoverPath().length(), 0);
    EXPECT_FALSE(view->redrawRequested());
}

} // namespace
