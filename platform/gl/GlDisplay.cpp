/*
 * Obtains and initialises EGL displays, one without a window system and one for each X11
 * connection. The headless display is made at the first call and then reused. An X11 connection is
 * listed when its display is initialised and taken off the list when that display is terminated.
 */
#include "platform/gl/GlDisplay.h"

#include "platform/gl/GlError.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <algorithm>
#include <mutex>
#include <vector>

namespace {

EGLDisplay initialised(EGLenum platform, void* nativeDisplay, const char* what) {
    EGLDisplay display = eglGetPlatformDisplay(platform, nativeDisplay, nullptr);
    if (display == EGL_NO_DISPLAY)
        throw GlError::fromEgl(std::string("eglGetPlatformDisplay (") + what + ")");
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor))
        throw GlError::fromEgl(std::string("eglInitialize (") + what + ")");
    return display;
}

// Held across the EGL calls as well as the list, so that no termination falls between initialising
// a display and listing its connection.
std::mutex x11Guard;
// The connections whose displays are initialised; each is counted once, as EGL answers all
// callers of a connection with its one display.
std::vector<void*>& x11Connections() {
    static std::vector<void*> connections;
    return connections;
}

} // namespace

GlDisplay GlDisplay::headless() {
    // Initialised once; a failure is thrown again to every caller.
    static const EGLDisplay display =
        initialised(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, "surfaceless");
    return GlDisplay(display, false);
}

GlDisplay GlDisplay::x11(void* xDisplay) {
    if (!xDisplay)
        throw GlError("An X11 display is needed for window surfaces");
    const std::lock_guard lock(x11Guard);
    // Initialising a display again does not reset it, so x11() may be called repeatedly for one
    // connection.
    const EGLDisplay display = initialised(EGL_PLATFORM_X11_KHR, xDisplay, "X11");
    std::vector<void*>& connections = x11Connections();
    if (std::find(connections.begin(), connections.end(), xDisplay) == connections.end())
        connections.push_back(xDisplay);
    return GlDisplay(display, true);
}

void GlDisplay::terminateX11(void* xDisplay) {
    const std::lock_guard lock(x11Guard);
    std::vector<void*>& connections = x11Connections();
    const auto known = std::find(connections.begin(), connections.end(), xDisplay);
    if (known == connections.end())
        return;
    // Once it is off the list, a second call for the same connection returns before reaching EGL.
    connections.erase(known);
    eglTerminate(eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, xDisplay, nullptr));
}

int GlDisplay::liveX11Displays() {
    const std::lock_guard lock(x11Guard);
    return static_cast<int>(x11Connections().size());
}
