#include "platform/gl/GlDisplay.h"

#include "platform/gl/GlError.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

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
    return GlDisplay(initialised(EGL_PLATFORM_X11_KHR, xDisplay, "X11"), true);
}
