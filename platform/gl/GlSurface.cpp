/*
 * Makes pbuffer and window surfaces from a configuration and owns each until its destructor gives
 * it back to EGL. Arguments are checked first, so that a bad size, configuration or window is told
 * in plain words instead of an EGL code. An atomic count shared by all surfaces rises with each
 * creation and falls with each successful destruction.
 */
#include "platform/gl/GlSurface.h"

#include "platform/gl/GlError.h"

#include <EGL/egl.h>
#include <atomic>

namespace {

std::atomic<int> surfacesAlive{0};

} // namespace

GlSurface GlSurface::pbuffer(const GlConfig& config, int width, int height) {
    if (width < 1 || height < 1)
        throw GlError("A pbuffer needs a width and height of at least 1, not " +
                      std::to_string(width) + " x " + std::to_string(height));
    // These flags were read from the configuration itself, so this tests what it supports and not
    // what was requested.
    if (!config.buffers.pbuffer)
        throw GlError("The configuration has no pbuffer surfaces");
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(config.display, config.config, attributes);
    if (surface == EGL_NO_SURFACE)
        throw GlError::fromEgl("eglCreatePbufferSurface");
    ++surfacesAlive;
    return GlSurface(config.display, surface, config.buffers);
}

GlSurface GlSurface::window(const GlConfig& config, unsigned long nativeWindow, bool doubleBuffer) {
    if (!config.buffers.window)
        throw GlError("The configuration has no window surfaces");
    if (nativeWindow == 0)
        throw GlError("A window surface needs a native window");
    const EGLAttrib attributes[] = {EGL_RENDER_BUFFER,
                                    doubleBuffer ? EGL_BACK_BUFFER : EGL_SINGLE_BUFFER, EGL_NONE};
    // EGL's X11 platform takes a pointer to the window id.
    EGLSurface surface =
        eglCreatePlatformWindowSurface(config.display, config.config, &nativeWindow, attributes);
    if (surface == EGL_NO_SURFACE)
        throw GlError::fromEgl("eglCreatePlatformWindowSurface");
    ++surfacesAlive;
    return GlSurface(config.display, surface, config.buffers);
}

GlSurface::GlSurface(GlSurface&& other) noexcept
    : display_(other.display_), surface_(other.surface_), buffers_(other.buffers_) {
    // The emptied source fails the destructor's test, so a moved surface is destroyed and counted
    // off only once.
    other.surface_ = EGL_NO_SURFACE;
}

GlSurface::~GlSurface() {
    // EGL accepts the call for a surface that is still current and puts off the real destruction,
    // so the count can fall before the surface is gone.
    if (surface_ != EGL_NO_SURFACE && eglDestroySurface(display_, surface_))
        --surfacesAlive;
}

int GlSurface::liveSurfaces() {
    return surfacesAlive;
}

int GlSurface::query(int attribute) const {
    EGLint value = 0;
    // A moved-from object holds no surface; EGL refuses the query and this throws.
    if (!eglQuerySurface(display_, surface_, attribute, &value))
        throw GlError::fromEgl("eglQuerySurface");
    return value;
}

int GlSurface::width() const {
    return query(EGL_WIDTH);
}

int GlSurface::height() const {
    return query(EGL_HEIGHT);
}

void GlSurface::swap() const {
    // EGL does nothing for a pbuffer or a single-buffered window and reports no error.
    if (!eglSwapBuffers(display_, surface_))
        throw GlError::fromEgl("eglSwapBuffers");
}

int GlSurface::currentSamples() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    // A context made current without a surface ends here too, with 0 samples.
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return 0;
    EGLint id = 0;
    if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id))
        throw GlError::fromEgl("eglQuerySurface");
    // EGL ignores other criteria when given a configuration's id, so at most one matches and room
    // for one is enough.
    const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, byId, &config, 1, &count) || count != 1)
        throw GlError::fromEgl("eglChooseConfig (the current surface's configuration)");
    EGLint samples = 0;
    eglGetConfigAttrib(display, config, EGL_SAMPLES, &samples);
    return samples;
}
