/*
 * Opens real windows on an Xvfb server and asks that server, through plain Xlib calls, what became
 * of them. The fixture starts a server and a connection for each test, and the window under test
 * is built on that connection. Requests to X are only queued at first, so the helpers synchronise
 * before they read a state. The last test goes further and renders through a GL context into the
 * window, then reads the pixels back.
 */
#include "Fenstrel/window/JtSimpleGLWindow.h"

#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/contexts/DuVarOviLib.h"
#include "platform/gl/GlDisplay.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtRenderEnums.h"
#include "tests/platform/gl/XvfbServer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <string>
#include <utility>

namespace {

class JtSimpleGLWindowTest : public ::testing::Test {
protected:
    // A skip or a failed assertion leaves this function early, but TearDown still runs, and
    // display_ may then be null.
    void SetUp() override {
        if (!server_.started())
            GTEST_SKIP() << "Xvfb could not be started";
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
    }
    // Error keeping is global to the process, so it is switched off here even when a test stopped
    // at an assertion. The GL display was made on the X connection and has to end before that
    // connection closes.
    void TearDown() override {
        JtErrorState::setKeepErrors(false);
        if (display_) {
            GlDisplay::terminateX11(display_);
            XCloseDisplay(display_);
        }
    }

    // Whether the server still knows the window, without the default handler ending the test.
    bool exists(unsigned long window) {
        // Errors still on their way from earlier requests must reach the handler in force, not the
        // silent one installed next.
        XSync(display_, False);
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XWindowAttributes attributes;
        const Status known = XGetWindowAttributes(display_, window, &attributes);
        // A second synchronisation brings in any error of the query itself before the old handler
        // returns.
        XSync(display_, False);
        XSetErrorHandler(previous);
        return known != 0;
    }
    // Mapping is asynchronous, so pending requests are completed before the state is read. If the
    // query fails, the zeroed attributes read as IsUnmapped.
    int mapState(unsigned long window) {
        XSync(display_, False);
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window, &attributes);
        return attributes.map_state;
    }

    // Declared before the connection and destroyed after TearDown, so the server outlives its
    // client.
    XvfbServer server_;
    Display* display_ = nullptr;
};

TEST_F(JtSimpleGLWindowTest, AShownWindowOfClassOpenGLWithItsTitleAndSize) {
    JtSimpleGLWindow window(display_);
    EXPECT_TRUE(window.hWnd().isNull());
    ASSERT_TRUE(window.CreateSimpleWindow(3, 4, 40, 30, "Korvant view", true));
    const unsigned long handle = window.hWnd().window;
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(window.hWnd().xDisplay, display_);
    // Xlib allocates both strings of the hint, and the caller has to free each of them.
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display_, handle, &hint));
    EXPECT_EQ(std::string(hint.res_class), "OpenGL");
    XFree(hint.res_name);
    XFree(hint.res_class);
    char* title = nullptr;
    ASSERT_TRUE(XFetchName(display_, handle, &title));
    EXPECT_EQ(std::string(title), "Korvant view");
    XFree(title);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, handle, &attributes);
    EXPECT_EQ(attributes.width, 40);
    EXPECT_EQ(attributes.height, 30);
    EXPECT_EQ(mapState(handle), IsViewable);
}

TEST_F(JtSimpleGLWindowTest, ActivatingShowsAndHidesAndWithoutAWindowDoesNothing) {
    JtSimpleGLWindow window(display_);
    // Without a window the call still returns true.
    EXPECT_TRUE(window.ActivateWindow(true));
    ASSERT_TRUE(window.CreateSimpleWindow(0, 0, 16, 16, "hidden", false));
    EXPECT_EQ(mapState(window.hWnd().window), IsUnmapped);
    EXPECT_TRUE(window.ActivateWindow(true));
    EXPECT_EQ(mapState(window.hWnd().window), IsViewable);
    EXPECT_TRUE(window.ActivateWindow(false));
    EXPECT_EQ(mapState(window.hWnd().window), IsUnmapped);
}

TEST_F(JtSimpleGLWindowTest, ASecondWindowLeavesTheFirstAliveAndTheObjectDestroysOnlyItsOwn) {
    unsigned long first = 0;
    unsigned long second = 0;
    {
        JtSimpleGLWindow window(display_);
        ASSERT_TRUE(window.CreateSimpleWindow(0, 0, 8, 8, "first", true));
        first = window.hWnd().window;
        // The second creation replaces the handle the object holds but does not destroy the first
        // window. From here on the first belongs to the test, which destroys it at the end.
        ASSERT_TRUE(window.CreateSimpleWindow(0, 0, 8, 8, "second", true));
        second = window.hWnd().window;
        EXPECT_NE(first, second);
        // Moved, the window goes with the new owner and is destroyed once.
        JtSimpleGLWindow moved(std::move(window));
        // The moved-from object holds a null handle, so its destructor has nothing to destroy.
        EXPECT_TRUE(window.hWnd().isNull());
        EXPECT_EQ(moved.hWnd().window, second);
    }
    // Both objects are gone by now, so what the server still knows shows what their destructors
    // did.
    EXPECT_TRUE(exists(first));
    EXPECT_FALSE(exists(second));
    XDestroyWindow(display_, first);
}

TEST_F(JtSimpleGLWindowTest, WithoutAConnectionOrSizeNoWindowIsMade) {
    JtErrorState::setKeepErrors(true);
    JtSimpleGLWindow noConnection(nullptr);
    EXPECT_FALSE(noConnection.CreateSimpleWindow(0, 0, 8, 8, "none", true));
    auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "hWnd != 0");
    EXPECT_EQ(error->code(), 5);
    JtSimpleGLWindow empty(display_);
    // A width of zero is enough to be refused, although the height is valid and the connection
    // works.
    EXPECT_FALSE(empty.CreateSimpleWindow(0, 0, 0, 8, "empty", true));
    EXPECT_TRUE(empty.hWnd().isNull());
}

TEST_F(JtSimpleGLWindowTest, AnOnScreenContextRendersIntoTheWindow) {
    // The inner block makes the context and the window go before the library ends.
    DuVarOviLib::init();
    {
        JtSimpleGLWindow window(display_);
        ASSERT_TRUE(window.CreateSimpleWindow(0, 0, 16, 16, "render", true));
        // Completes the creation and mapping at the server before GL is bound to the window.
        XSync(display_, False);
        JtRef<DaRIRWin32RenderContext> context(new DaRIRWin32RenderContext(
            JT_BUFFER_CONFIG_DOUBLE | JT_BUFFER_CONFIG_MONO, JT_BUFFER_COLOR | JT_BUFFER_DEPTH, 0));
        ASSERT_TRUE(context->bind(window.hWnd()));
        ASSERT_TRUE(context->activateContext());
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->swapBuffers());
        // The image comes from the X server, not from GL, so it shows the green only once the back
        // buffer has been swapped to the window.
        XImage* shown = XGetImage(display_, window.hWnd().window, 0, 0, 16, 16, AllPlanes, ZPixmap);
        ASSERT_NE(shown, nullptr);
        // The mask keeps the 24 colour bits and drops whatever the server puts above them.
        EXPECT_EQ(XGetPixel(shown, 8, 8) & 0xFFFFFF, 0x00FF00u);
        XDestroyImage(shown);
    }
    DuVarOviLib::fini();
}

} // namespace
