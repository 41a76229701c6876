/*
 * Draws through EGL into a real X11 window of a private virtual server and reads the result back
 * from the window. The fixture opens the connection and maps the window before a test, and
 * afterwards takes things down in the reverse direction: window, EGL display, connection.
 * GlDisplay keeps one EGL display per connection, so the tests also watch its live count. Without
 * Xvfb the tests are skipped.
 */
#include "platform/gl/GlConfigChooser.h"
#include "platform/gl/GlContext.h"
#include "platform/gl/GlDisplay.h"
#include "platform/gl/GlError.h"
#include "platform/gl/GlSurface.h"
#include "tests/platform/gl/XvfbServer.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>

namespace {

// An X11 window of a virtual server, as a window of the user interface gives its display and
// window id (Qt: QNativeInterface::QX11Application::display() and QWidget::winId()).
class GlWindowSurfaceTest : public ::testing::Test {
protected:
    // A skip or a failed assertion returns early and leaves display_ null, which TearDown checks
    // because it runs after a skip too.
    void SetUp() override {
        if (!server_.started())
            GTEST_SKIP() << "Xvfb could not be started";
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
        // The tests rely on this size of 32 by 16.
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 32, 16, 0, 0, 0);
        XMapWindow(display_, window_);
        // Xlib queues requests, so this waits until the server has handled them and the window
        // exists for EGL to use.
        XSync(display_, False);
    }
    void TearDown() override {
        if (!display_)
            return;
        XDestroyWindow(display_, window_);
        // EGL would go on using the connection after it closed.
        GlDisplay::terminateX11(display_);
        // Expects none at all, so a test must not leave the display of another connection open.
        EXPECT_EQ(GlDisplay::liveX11Displays(), 0);
        XCloseDisplay(display_);
    }

    GlBufferRequest windowBuffers() const {
        GlBufferRequest request;
        request.window = true;
        request.pbuffer = false;
        request.doubleBuffer = true;
        request.depthBits = 24;
        return request;
    }

    XvfbServer server_;
    Display* display_ = nullptr;
    Window window_ = 0;
};

} // namespace

TEST_F(GlWindowSurfaceTest, AWindowSurfaceDrawsAndSwapsIntoItsWindow) {
    GlDisplay display = GlDisplay::x11(display_);
    EXPECT_TRUE(display.hasWindows());
    GlConfig config = GlConfigChooser::choose(display, windowBuffers());
    EXPECT_TRUE(config.buffers.window);
    GlSurface surface = GlSurface::window(config, window_, true);
    EXPECT_EQ(surface.width(), 32);
    EXPECT_EQ(surface.height(), 16);
    GlContext context(config, {});
    context.makeCurrent(surface);
    EXPECT_TRUE(context.isCurrent());

    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::array<unsigned char, 4> pixel{};
    // The pixel is read before the swap, since the back buffer's contents are undefined after it.
    glReadBuffer(GL_BACK);
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    EXPECT_EQ(pixel, (std::array<unsigned char, 4>{0, 0, 255, 255}));
    surface.swap();
    // GL and X have separate queues, so both are emptied before the window's image is fetched.
    glFinish();
    XSync(display_, False);
    // The window itself now shows the frame.
    XImage* shown = XGetImage(display_, window_, 0, 0, 32, 16, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    // The mask keeps the 24 colour bits, with blue in the lowest byte. The second point lies near
    // the opposite corner and shows that the drawing filled the window.
    EXPECT_EQ(XGetPixel(shown, 5, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(XGetPixel(shown, 30, 14) & 0xFFFFFF, 0x0000FFu);
    XDestroyImage(shown);
    context.release();
}

TEST_F(GlWindowSurfaceTest, AWindowSurfaceNeedsAWindowOfItsDisplay) {
    GlConfig config = GlConfigChooser::choose(GlDisplay::x11(display_), windowBuffers());
    // Window id 0 is None in X11, so it names no window.
    EXPECT_THROW(GlSurface::window(config, 0, true), GlError);
}

TEST_F(GlWindowSurfaceTest, TheDisplayOfAConnectionIsTerminatedOnceAndCanBeMadeAgain) {
    const int before = GlDisplay::liveX11Displays();
    const void* first = GlDisplay::x11(display_).handle();
    // Asking again for the same connection must give the existing display, and so the count rises
    // by 1 for two calls.
    EXPECT_EQ(GlDisplay::x11(display_).handle(), first);
    EXPECT_EQ(GlDisplay::liveX11Displays(), before + 1);
    GlDisplay::terminateX11(display_);
    EXPECT_EQ(GlDisplay::liveX11Displays(), before);
    // A second termination finds nothing to end and must not lower the count again.
    GlDisplay::terminateX11(display_);
    EXPECT_EQ(GlDisplay::liveX11Displays(), before);

    // Made again, it works as before.
    GlConfig config = GlConfigChooser::choose(GlDisplay::x11(display_), windowBuffers());
    GlSurface surface = GlSurface::window(config, window_, true);
    EXPECT_EQ(surface.width(), 32);
    EXPECT_EQ(GlDisplay::liveX11Displays(), before + 1);
}
