// The views of a model drawn through the OpenGL render context.
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/platform/jt/BoxShape.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using ViewPixel = std::array<std::uint8_t, 4>;

// A model whose frame holds a station with a red box of side 2 round the origin.
class ViewOfAModelDrawn : public GlRenderContextTest {
protected:
    // The base fixture sets up first, because openView later hands its rc_ to every view it
    // creates.
    void SetUp() override {
        GlRenderContextTest::SetUp();
        root = RootObject::createRoot(false);
        // Both networks hang under the same root, but the station goes into the first alone. A
        // view on the second therefore has nothing of the box to draw, though it shows the same
        // model.
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName("Line");
        other = Network3D::createNetworkObject(root, nullptr, 4);
        other->setName("Empty");
        station = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station->setName("Press");
        frame->addIndexedChild(station, true);
        KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        // The box lies round the origin, so an eye on the z axis sees it in the middle of the 64 ×
        // 64 view, at pixel (32, 32).
        auto box = boxShape({-1, -1, -1}, {1, 1, 1});
        auto red = makeJtRef<JtMaterial>();
        red->setDiffuseColor({1, 0, 0, 1});
        red->setOverrideVertexColors(true);
        box->appendAttribute(red);
        group->appendChild(box);
    }
    // The order matters: the views go first, since they show objects of the model, then the model,
    // and the base's context last, since the views were created on it. currentRoot is set to null
    // so that no later test meets a pointer to the deleted root.
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
        currentRoot = nullptr;
        GlRenderContextTest::TearDown();
    }

    // Opens a view in the state the pixel checks rely on. From a height of 15 the box's top at z =
    // 1 is 14 units away, which leaves the corners of the view free. Views opened in one test
    // share the context, so a pixel read afterwards shows the view that drew last.
    OptView* openView(GraphObject* shown) {
        OptView* view = OptViewList::createView(rc_, shown);
        view->setFrameVisible(true);
        // A new view fits the box to its edges; from further up it covers the middle only.
        view->setEye({0, 0, 15});
        view->applyCamera();
        // The overlay's axis triad would cover the middle of this small view; while the sun
        // casts shadows there is none.
        view->sunLight()->setShadowCaster(true);
        return view;
    }

    // OpenGL counts x and y from the lower left corner. The pixel comes from the buffer as it
    // stands, so a test reads it directly after the draw it wants to check.
    static ViewPixel viewPixel(int x, int y) {
        ViewPixel rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    // The limits leave room for shading: a red darkened to (101, 0, 0) still counts, while a grey
    // of (120, 120, 120) fails by its green and blue.
    static bool isRed(const ViewPixel& pixel) {
        return pixel[0] > 100 && pixel[1] < 40 && pixel[2] < 40;
    }
    // Four bytes per pixel make rows of 256 bytes, a multiple of OpenGL's default row alignment of
    // 4, so the pixels follow each other without padding and the loop can step through them by 4.
    static int redPixels() {
        std::vector<std::uint8_t> rgba(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int red = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            red += isRed({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]}) ? 1 : 0;
        return red;
    }

    RootObject* root = nullptr;
    Network3D* frame = nullptr;
    Network3D* other = nullptr;
    StationaryObject* station = nullptr;
};

TEST_F(ViewOfAModelDrawn, TheBoxOfTheShownFrameAppearsInTheViewsPixels) {
    OptView* view = openView(frame);
    ASSERT_TRUE(view->renderIfNeeded());
    // The middle and two opposite corners together show that the box was drawn in its place, and
    // that the view was not merely filled with red.
    EXPECT_TRUE(isRed(viewPixel(32, 32)));
    EXPECT_FALSE(isRed(viewPixel(0, 0)));
    EXPECT_FALSE(isRed(viewPixel(63, 63)));
    EXPECT_FALSE(view->redrawRequested());
    // OpenGL keeps an error until it is asked for, so one query at the end covers the calls of the
    // draw.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewOfAModelDrawn, ADrawWithTheGridShownMeasuresTheSceneAgainAndDrawsTheGrid) {
    // The second box tells by one coordinate whether the scene was measured again: the first box
    // ends at x = 1, so the extents stay below 59 without the second one and reach 60 with it.
    getDefaultGraphicGroup(*station->sceneNode())->appendChild(boxShape({59, -1, -1}, {60, 1, 1}));
    OptView* view = openView(frame);
    // The new view measured its scene before it took the frame's content.
    EXPECT_LT(view->sceneExtents().max[0], 59);
    view->applyDisplayOptions(NetworkViewOptions::gridVisible);
    ASSERT_TRUE(view->renderIfNeeded());
    EXPECT_GE(view->sceneExtents().max[0], 60);
    EXPECT_GT(view->gridGroup()->numChildren(), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ViewOfAModelDrawn, TheGridShownAfterADrawWithoutItIsMeasuredAtItsFirstDraw) {
    getDefaultGraphicGroup(*station->sceneNode())->appendChild(boxShape({59, -1, -1}, {60, 1, 1}));
    OptView* view = openView(frame);
    // A draw without the grid leaves the old extents in place. Only the draw after the grid is
    // switched on measures the scene, and it leaves no full redraw pending.
    ASSERT_TRUE(view->renderIfNeeded());
    EXPECT_LT(view->sceneExtents().max[0], 59);
    view->applyDisplayOptions(NetworkViewOptions::gridVisible);
    ASSERT_TRUE(view->renderIfNeeded());
    EXPECT_GE(view->sceneExtents().max[0], 60);
    EXPECT_FALSE(view->fullRedrawRequested());
}

TEST_F(ViewOfAModelDrawn, AViewDrawsAgainOnlyWhenSomethingChanged) {
    OptView* view = openView(frame);
    // renderIfNeeded returns true when it drew. The first draw uses up the request that came with
    // opening the view, so the second call has nothing to do until the list asks its views to draw
    // again.
    ASSERT_TRUE(view->renderIfNeeded());
    EXPECT_FALSE(view->renderIfNeeded());
    OptViewList::requestRedraw();
    EXPECT_TRUE(view->renderIfNeeded());
}

TEST_F(ViewOfAModelDrawn, AViewOnAnotherFrameOfTheModelDrawsNoneOfIt) {
    OptView* onFrame = openView(frame);
    OptView* onOther = openView(other);
    ASSERT_TRUE(onOther->renderIfNeeded());
    // The middle is compared with a corner and not with a fixed colour, so the check holds
    // whatever the background is, as long as both pixels show nothing else.
    EXPECT_EQ(viewPixel(32, 32), viewPixel(0, 0));
    ASSERT_TRUE(onFrame->renderIfNeeded());
    EXPECT_TRUE(isRed(viewPixel(32, 32)));
    // Switched to the frame the other view draws the box too.
    onOther->showObject(frame);
    // The shadow setting is made again after the switch, since the next check reads the middle
    // pixel, where the axis triad must not appear.
    onOther->sunLight()->setShadowCaster(true);
    ASSERT_TRUE(onOther->renderIfNeeded());
    EXPECT_TRUE(isRed(viewPixel(32, 32)));
}

TEST_F(ViewOfAModelDrawn, AWireframeViewDrawsOnlyTheOutlinesOfTheBox) {
    OptView* view = openView(frame);
    ASSERT_TRUE(view->renderIfNeeded());
    // The filled count is the measure for the other two draws: the outlines must come to less than
    // half of it, and filling again must give exactly the same number.
    const int filled = redPixels();
    view->setWireframe(true);
    ASSERT_TRUE(view->renderIfNeeded());
    const int outlined = redPixels();
    EXPECT_GT(outlined, 0);
    EXPECT_LT(outlined, filled / 2);
    // The query writes two values, for front and back faces, so the array needs room for both. The
    // mode belongs to the context and would carry over into whatever is drawn next if the view
    // left it on lines.
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL) << "the channel ends filled";
    view->setWireframe(false);
    ASSERT_TRUE(view->renderIfNeeded());
    EXPECT_EQ(redPixels(), filled);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A drawable without a back buffer, as a virtual screen may give, is read where it is drawn:
// reading a back buffer it lacks would end the program.
TEST_F(ViewOfAModelDrawn, AViewWithoutABackBufferIsReadFromItsFrontBuffer) {
    OptView* view = openView(frame);
    // The context must start out double buffered, or clearing the flag below would change nothing
    // and the test would prove nothing.
    ASSERT_NE(rc().bufferConfig() & JT_BUFFER_CONFIG_DOUBLE, 0u);
    // Only the double-buffer bit is cleared; the other bits of the configuration stay as they
    // were.
    rc().setBufferConfig(rc().bufferConfig() & ~JT_BUFFER_CONFIG_DOUBLE);
    ASSERT_TRUE(view->renderIfNeeded());
    std::vector<std::uint8_t> pixels(64 * 4 * 64);
    EXPECT_TRUE(view->readFramePixels(pixels.data(), 64, 64, 32));
}

TEST_F(ViewOfAModelDrawn, ReadsTheDrawnPixelsIntoPaddedRowsAndZeroesWhatLiesBeyondTheView) {
    OptView* view = openView(frame);
    ASSERT_TRUE(view->renderIfNeeded());
    // 65 pixels of 3 bytes make rows of 196 bytes; two rows lie below the view.
    constexpr std::size_t pitch = 196;
    // The buffer of 196 × 66 = 12936 bytes is filled with 0xAB, so a zero found later was written
    // by the call and not left over.
    std::vector<std::uint8_t> rows(pitch * 66, 0xAB);
    ASSERT_TRUE(view->readFramePixels(rows.data(), 65, 66, 24));
    // Row 32, column 32 begins at byte 196 × 32 + 32 × 3 = 6368. The 255 passed on below only
    // fills the alpha place, which isRed does not look at.
    const std::uint8_t* middle = rows.data() + pitch * 32 + 32 * 3;
    EXPECT_TRUE(isRed({middle[0], middle[1], middle[2], 255}));
    const std::uint8_t* corner = rows.data();
    EXPECT_FALSE(isRed({corner[0], corner[1], corner[2], 255}));
    // Each row of the view holds 64 × 3 = 192 bytes of pixels. Bytes 192 to 195 are the 65th pixel
    // and one byte of padding, and both must be zero.
    for (std::size_t row = 0; row < 64; ++row)
        for (std::size_t byte = 64 * 3; byte < pitch; ++byte)
            ASSERT_EQ(rows[pitch * row + byte], 0) << row << " " << byte;
    // Rows 64 and 65, from byte 12544 to the end, lie outside the view and must be zero as a
    // whole.
    for (std::size_t byte = pitch * 64; byte < rows.size(); ++byte)
        ASSERT_EQ(rows[byte], 0) << byte;

    // At 4 bytes per pixel and the view's own size there is neither padding nor a rest to clear,
    // and the middle pixel begins at byte (32 × 64 + 32) × 4 = 8320.
    std::vector<std::uint8_t> wide(64 * 4 * 64);
    EXPECT_TRUE(view->readFramePixels(wide.data(), 64, 64, 32));
    EXPECT_TRUE(isRed({wide[(32 * 64 + 32) * 4], wide[(32 * 64 + 32) * 4 + 1],
                       wide[(32 * 64 + 32) * 4 + 2], wide[(32 * 64 + 32) * 4 + 3]}));
    // A wide buffer's rows of 1001 pixels of 3 bytes are padded to 3004 bytes.
    std::vector<std::uint8_t> wider(3004 * 64, 0xAB);
    ASSERT_TRUE(view->readFramePixels(wider.data(), 1001, 64, 24));
    for (std::size_t row = 0; row < 64; ++row) {
        // The first 192 bytes of each row must match those of the narrower buffer: a greater width
        // moves the start of the rows and nothing else.
        EXPECT_TRUE(std::equal(wider.begin() + 3004 * row, wider.begin() + 3004 * row + 64 * 3,
                               rows.begin() + pitch * row))
            << row;
        EXPECT_TRUE(std::all_of(wider.begin() + 3004 * row + 64 * 3,
                                wider.begin() + 3004 * (row + 1),
                                [](std::uint8_t byte) { return byte == 0; }))
            << row;
    }
    // Too small a buffer or another pixel size reads nothing.
    EXPECT_FALSE(view->readFramePixels(wide.data(), 63, 64, 32));
    // One row or one column short is already refused; the call does not fall back to reading a
    // part of the view.
    EXPECT_FALSE(view->readFramePixels(wide.data(), 64, 63, 32));
    EXPECT_FALSE(view->readFramePixels(wide.data(), 64, 64, 16));
}

TEST_F(ViewOfAModelDrawn, TheBackgroundRampTakesTheFramesColourWithItsFourLightnessValues) {
    // The mask holds one signed byte per corner of the ramp, the lowest byte first: 0x7F is +127,
    // 0x00 is 0, 0xFF is -1 and 0x80 is -128. The colour 0x0000FF is pure red, as red sits in the
    // lowest byte.
    static_cast<Attr<BackgroundColor>*>(frame->attribute(Network3D::backgroundColorAttribute))
        ->set(BackgroundColor{0x0000FF, static_cast<std::int32_t>(0x80FF007Fu)});
    // The view is opened on the station while the colour was set on its frame, so the view has to
    // find it further up the tree.
    const OptView* view = openView(station);
    JtRenderContext::RampColors colours;
    JtRenderContext::RampCoords coords;
    JtRenderContext::AttributeList attributes;
    rc().getBackgroundRamp(colours, coords, attributes);
    // Lightening is full at 127 and darkening at 128, so -1 leaves 1 - 1/128 = 127/128 of the red.
    const std::array<std::array<float, 4>, 4> expected{{
        {1, 1, 1, 1},            // +127: lightened all the way
        {1, 0, 0, 1},            // 0: unchanged
        {127.0f / 128, 0, 0, 1}, // -1: darkened by 1/128
        {0, 0, 0, 1},            // -128: darkened all the way
    }};
    for (int i = 0; i < 4; ++i)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(colours[i][channel], expected[i][channel], 1e-6) << i << " " << channel;
    EXPECT_TRUE(rc().getBackgroundRampEnable());
    EXPECT_TRUE(view->redrawRequested());
    // Without a colour of its own up the tree the engine's default shows.
    const BackgroundColor fallback = OptView::effectiveBackgroundColor(other);
    EXPECT_EQ(fallback.color, 0xEAE8E6u);
    EXPECT_EQ(fallback.brightnessMask, 58596);
}

// A shell in a high-contrast theme: every background turns black.
TEST_F(ViewOfAModelDrawn, TheControllerSumsWhatComesFasterThanTheViewDraws) {
    OptView* view = openView(frame);
    ASSERT_TRUE(view->renderIfNeeded());
    // The length of the last drawn frame is the waiting time between two inputs, so the view must
    // have drawn once. It has to be above zero, or the time one tick before its end would lie
    // before the first input.
    const std::int64_t frameTicks = view->lastFrameTicks();
    ASSERT_GT(frameTicks, 0);
    const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
    // One unit of the controller turns the view by 0.0002, so an input of 10 gives 0.002.
    const double turn = 0.02 * 0.01;
    // The times are passed in and count in ticks of the steady clock, so the result does not
    // depend on how fast the test itself runs.
    view->applyMultiAxisInput({0, 0, 0, 0, 0, 10}, now);
    EXPECT_NEAR(view->angles().z, 10 * turn, 1e-12);
    // Within the time of a frame the turn waits, and comes with the next.
    view->applyMultiAxisInput({0, 0, 0, 0, 0, 20}, now + frameTicks - 1);
    EXPECT_NEAR(view->angles().z, 10 * turn, 1e-12);
    // A full frame after the first input the waiting 20 and the new 30 are applied together: 10 +
    // 20 + 30 = 60 units, or 0.012. One tick earlier the input still had to wait.
    view->applyMultiAxisInput({0, 0, 0, 0, 0, 30}, now + frameTicks);
    EXPECT_NEAR(view->angles().z, 60 * turn, 1e-12);
}

// Installs itself for as long as it lives and removes itself at the end, so no view calls a shell
// that is gone. It cannot be copied, since the end of a copy would remove the shell while the
// first one still lives.
class HighContrastShell final : public IFrameWindowViewers {
public:
    HighContrastShell() { install(this); }
    ~HighContrastShell() override { install(nullptr); }
    HighContrastShell(const HighContrastShell&) = delete;
    HighContrastShell& operator=(const HighContrastShell&) = delete;
    // Only the background of index 0 turns black. Other requests get their default back, and each
    // default asked for is recorded, so a test can count the requests for its own colour.
    Color GetThemedColor(Color defaultColor, bool background, int index) override {
        asked.push_back(defaultColor);
        return background && index == 0 ? 0x000000 : defaultColor;
    }
    std::vector<Color> asked;
};

TEST_F(ViewOfAModelDrawn, TheBackgroundRampTakesTheShellsThemedColour) {
    // Green is far from the themed black, and a mask of 0 leaves the four corners unchanged, so
    // each must come out as the shell's colour with an alpha of 1.
    static_cast<Attr<BackgroundColor>*>(frame->attribute(Network3D::backgroundColorAttribute))
        ->set(BackgroundColor{0x00FF00, 0});
    // The shell has to be in place before the view opens, because the view asks for its background
    // while it opens: the count below is already 1 without a draw.
    const HighContrastShell shell;
    openView(frame);
    // The grid asks for its own colours too.
    EXPECT_EQ(std::count(shell.asked.begin(), shell.asked.end(), 0x00FF00u), 1);
    JtRenderContext::RampColors colours;
    JtRenderContext::RampCoords coords;
    JtRenderContext::AttributeList attributes;
    rc().getBackgroundRamp(colours, coords, attributes);
    for (int i = 0; i < 4; ++i)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_EQ(colours[i][channel], channel == 3 ? 1.0f : 0.0f) << i << " " << channel;
}

} // namespace
