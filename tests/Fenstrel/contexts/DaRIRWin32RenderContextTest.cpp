/*
 * Tests a render context bound to an X11 window on an Xvfb server of its own: binding, activating,
 * swapping, refused calls and the registration with the object manager. The fixture opens the
 * display and the window, make creates contexts that contexts_ keeps alive, and shownPixel reads
 * back what the server shows. Teardown releases contexts, window and display in that order, as
 * each depends on the next. The last test uses no window and checks only how version texts are
 * read.
 */
#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlSurface.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtRenderEnums.h"
#include "tests/platform/gl/XvfbServer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>

namespace {

// The configuration and buffers of the 3D views, without the multisampling that llvmpipe's
// window configurations lack.
constexpr std::uint32_t viewConfig = JT_BUFFER_CONFIG_DOUBLE | JT_BUFFER_CONFIG_MONO;
constexpr std::uint32_t viewTypes = JT_BUFFER_COLOR | JT_BUFFER_DEPTH | JT_BUFFER_STENCIL;

class DaRIRWin32RenderContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        DuVarOviLib::init();
        // A skip here leaves display_ null, and TearDown still runs; that is why it tests display_
        // before it touches the window.
        if (!server_.started())
            GTEST_SKIP() << "Xvfb could not be started";
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 32, 16, 0, 0, 0);
        XMapWindow(display_, window_);
        // Waits until the server has handled the requests, so the window exists there before a
        // context binds to it.
        XSync(display_, False);
    }
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        // Contexts a test left bound still use the window and the display, so they go first.
        contexts_.clear();
        if (display_) {
            XDestroyWindow(display_, window_);
            // EGL keeps a display per connection address, which the next connection may reuse.
            GlDisplay::terminateX11(display_);
            XCloseDisplay(display_);
        }
        DuVarOviLib::fini();
    }

    JtNativeWindow window() const { return {display_, window_}; }
    // The reference stays good when a later call makes the vector grow, as it names the context
    // and not the vector's element; it ends when contexts_ is cleared.
    DaRIRWin32RenderContext& make(std::uint32_t config = viewConfig,
                                  std::uint32_t types = viewTypes) {
        contexts_.emplace_back(new DaRIRWin32RenderContext(config, types, 0));
        return *contexts_.back();
    }

    // The mask keeps 24 bits of colour, so no pixel read can equal the ~0 returned when the image
    // cannot be had, and a comparison with a colour then fails.
    unsigned long shownPixel(int x, int y) const {
        XImage* shown = XGetImage(display_, window_, 0, 0, 32, 16, AllPlanes, ZPixmap);
        if (!shown)
            return ~0ul;
        const unsigned long pixel = XGetPixel(shown, x, y) & 0xFFFFFF;
        XDestroyImage(shown);
        return pixel;
    }

    XvfbServer server_;
    Display* display_ = nullptr;
    Window window_ = 0;
    std::vector<JtRef<DaRIRWin32RenderContext>> contexts_;
};

TEST_F(DaRIRWin32RenderContextTest,
       ABoundContextIsNotCurrentUntilActivatedAndThenSwapsIntoTheWindow) {
    DaRIRWin32RenderContext& context = make();
    ASSERT_TRUE(context.bind(window()));
    EXPECT_TRUE(context.isBound());
    EXPECT_TRUE(context.isConfigured());
    EXPECT_FALSE(context.isContextActive());
    EXPECT_EQ(context.bufferConfig(), viewConfig);
    // Masked, because the configuration found may have more planes than were asked for.
    EXPECT_EQ(context.bufferTypes() & viewTypes, viewTypes);
    EXPECT_EQ(context.surface()->width(), 32);

    // Not current: nothing is presented, and that is no failure.
    EXPECT_TRUE(context.swapBuffers());
    ASSERT_TRUE(context.activateContext());
    EXPECT_TRUE(context.isContextActive());
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(context.swapBuffers(JT_BUFFER_COLOR));
    // The drawing has to be finished and the requests handled by the server before the window's
    // image is read.
    glFinish();
    XSync(display_, False);
    EXPECT_EQ(shownPixel(3, 3), 0x00FF00u);
    // The last pixel of the 32 by 16 window, opposite the corner tested above: the picture fills
    // the whole window.
    EXPECT_EQ(shownPixel(31, 15), 0x00FF00u);

    EXPECT_TRUE(context.deactivateContext());
    EXPECT_FALSE(context.isContextActive());
    // Deactivating a context that is no longer current succeeds too.
    EXPECT_TRUE(context.deactivateContext());
}

TEST_F(DaRIRWin32RenderContextTest, SwappingOtherPlanesThanColourIsRefused) {
    DaRIRWin32RenderContext& context = make();
    ASSERT_TRUE(context.bind(window()));
    ASSERT_TRUE(context.activateContext());
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(context.swapBuffers(JT_BUFFER_DEPTH));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "(uBufferPlanes & ~JT_BUFFER_COLOR) == 0");
    EXPECT_EQ(error->code(), 1);
    // An empty mask passes the same condition, as it holds no plane besides colour.
    EXPECT_TRUE(context.swapBuffers(0));
}

TEST_F(DaRIRWin32RenderContextTest, ANullWindowIsRefusedAndLeavesTheContextUnregistered) {
    DaRIRWin32RenderContext& context = make();
    JtErrorState::setKeepErrors(true);
    // A default window handle is null, so bind stops at its check of the window.
    EXPECT_FALSE(context.bind(JtNativeWindow{}));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "hWnd");
    EXPECT_EQ(error->code(), 1);
    EXPECT_FALSE(context.isBound());
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(&context));
}

TEST_F(DaRIRWin32RenderContextTest, AFailedBindingWithdrawsTheRegistration) {
    // EGL has no stereo buffers.
    DaRIRWin32RenderContext& context = make(JT_BUFFER_CONFIG_DOUBLE | JT_BUFFER_CONFIG_STEREO_QUAD);
    JtErrorState::setKeepErrors(true);
    // The window is valid this time; the binding fails only when no pixel format is found, and a
    // registration made before that point has to be undone.
    EXPECT_FALSE(context.bind(window()));
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "_iPixelFormat > 0");
    EXPECT_FALSE(context.isBound());
    EXPECT_FALSE(Jt::GAPIObjMgr::instance().isRegistered(&context));
}

TEST_F(DaRIRWin32RenderContextTest, ConfiguringMakesASharedPrototypeOffScreenContext) {
    DaRIRWin32RenderContext& context = make();
    ASSERT_TRUE(context.bind(window()));
    const std::vector<JtRenderContext*> bound = Jt::GAPIObjMgr::instance().renderContexts();
    ASSERT_EQ(bound.size(), 2u);
    // One bind registers two contexts, this one and the prototype. Their order is not relied on:
    // the prototype is whichever is not this one.
    const JtRenderContext* prototype = bound[0] == &context ? bound[1] : bound[0];
    EXPECT_EQ(prototype->type(), JtOSOGLRenderContext::classType());
    EXPECT_EQ(prototype->bufferConfig() & 0xF, 5u);
    EXPECT_EQ(prototype->pipeID(), context.pipeID());
    EXPECT_EQ(static_cast<const DaRIRRenderContext*>(prototype)->sharedGAPIData(),
              context.sharedGAPIData());
    // Unbinding lets the prototype go.
    context.unbind();
    // The list is empty although contexts_ still holds the context: registration follows the
    // binding, not the object's life.
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().renderContexts().empty());
}

TEST_F(DaRIRWin32RenderContextTest, ContextsOfDifferentDisplaysKeepTheirObjectsApart) {
    // Bound by size alone, without the test's window. It stays bound while the second context
    // binds, so the two are compared while both exist.
    JtRef<JtOSOGLRenderContext> headless(new JtOSOGLRenderContext(5, 80, 0));
    ASSERT_TRUE(headless->bind(4, 4));
    DaRIRWin32RenderContext& context = make();
    ASSERT_TRUE(context.bind(window()));
    EXPECT_NE(context.pipeID(), headless->pipeID());
    EXPECT_NE(context.sharedGAPIData(), headless->sharedGAPIData());
}

TEST_F(DaRIRWin32RenderContextTest, UnbindingTwiceAndDestroyingWhileBoundLeaveNothingBehind) {
    DaRIRWin32RenderContext& context = make();
    ASSERT_TRUE(context.bind(window()));
    context.unbind();
    // The second call meets a context already unbound and must change nothing; the bind further
    // down shows that it can be used again.
    context.unbind();
    EXPECT_FALSE(context.isBound());
    EXPECT_EQ(context.OGLContext(), nullptr);
    EXPECT_TRUE(context.hWnd().isNull());
    ASSERT_TRUE(context.bind(window()));
    ASSERT_TRUE(context.activateContext());
    // Drops the fixture's reference while the context is bound and current, so destruction has to
    // do the unbinding. The local reference must not be used from here on.
    contexts_.clear();
    EXPECT_TRUE(Jt::GAPIObjMgr::instance().renderContexts().empty());
    EXPECT_EQ(GlSurface::currentSamples(), 0);
}

TEST(DaRIRWin32RenderContextES, TheVersionTextOfJtOpenGlEsAsksForAtLeastTwoNought) {
    // Expected pairs of major and minor: "1.1" is raised to 2.0, "3.2" is kept, a bare "2" gets
    // minor 0, and a text without digits gives 3.0. The raise does not reach a negative major:
    // "-1.5" gives -1 and 5.
    const struct {
        const char* text;
        std::pair<int, int> version;
    } cases[] = {{"1.1", {2, 0}}, {"3.2", {3, 2}}, {"no numbers", {3, 0}},
                 {"", {3, 0}},    {"2", {2, 0}},   {"-1.5", {-1, 5}}};
    for (const auto& c : cases) {
        // Puts the text into the failure message, as the cases share one expectation.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DaRIRWin32RenderContext::openGLESVersion(c.text), c.version);
    }
}

} // namespace
