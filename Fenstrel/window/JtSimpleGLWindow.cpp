/*
 * Makes, shows, hides and destroys one X11 window over a display connection that the object
 * borrows and does not close. The window id carries the ownership: 0 means no window, which makes
 * destroying and activating do nothing, and a move hands the id on and leaves 0 behind.
 */
#include "Fenstrel/window/JtSimpleGLWindow.h"

#include "platform/jt/JtErrorState.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <utility>

namespace {

// The window class of the windows, as X11 names classes: the class hint.
char windowClass[] = "OpenGL";

Display* xlib(void* display) {
    return static_cast<Display*>(display);
}

} // namespace

JtSimpleGLWindow::JtSimpleGLWindow(void* xDisplay) : _xDisplay(xDisplay) {}

JtSimpleGLWindow::JtSimpleGLWindow(JtSimpleGLWindow&& other) noexcept
    : _xDisplay(other._xDisplay), _hWnd(std::exchange(other._hWnd, 0)) {}

JtSimpleGLWindow& JtSimpleGLWindow::operator=(JtSimpleGLWindow&& other) noexcept {
    if (this != &other) {
        // Has to come before _xDisplay is overwritten, because the old window can only be
        // destroyed over the connection it was made on.
        destroy();
        _xDisplay = other._xDisplay;
        _hWnd = std::exchange(other._hWnd, 0);
    }
    return *this;
}

JtSimpleGLWindow::~JtSimpleGLWindow() {
    destroy();
}

void JtSimpleGLWindow::destroy() {
    if (_hWnd == 0)
        return;
    XDestroyWindow(xlib(_xDisplay), _hWnd);
    // Xlib buffers requests; without the flush the window could stay on screen until some later
    // call sends them.
    XFlush(xlib(_xDisplay));
    _hWnd = 0;
}

bool JtSimpleGLWindow::CreateSimpleWindow(int x, int y, int width, int height, const char* title,
                                          bool show) {
    Display* display = xlib(_xDisplay);
    // X11 refuses sizes of 0 with an asynchronous error; they get no window here instead.
    if (!display || width <= 0 || height <= 0) {
        JtErrorState::throwStdError("JtSimpleGLWindow", "CreateSimpleWindow", "hWnd != 0", 5);
        return false;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(
        display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
        static_cast<unsigned>(height), 0, BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, title ? title : "");
    // Gives the instance name and the class name the same text. The fields are plain char
    // pointers, hence the writable array.
    XClassHint hint{windowClass, windowClass};
    XSetClassHint(display, window, &hint);
    _hWnd = window;
    // Also sends the requests buffered above, through its flush. With show false it unmaps a
    // window that was not mapped yet, which X11 ignores.
    ActivateWindow(show);
    return true;
}

bool JtSimpleGLWindow::ActivateWindow(bool show) {
    if (_hWnd == 0)
        return true;
    if (show)
        XMapWindow(xlib(_xDisplay), _hWnd);
    else
        XUnmapWindow(xlib(_xDisplay), _hWnd);
    XFlush(xlib(_xDisplay));
    return true;
}
