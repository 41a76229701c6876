// A drawable of a configuration: a pbuffer of a size, or the window surface of a native window.
#pragma once

#include "platform/gl/GlConfig.h"
#include "platform/gl/GlExport.h"

class KORVANT_GL_API GlSurface {
public:
    static GlSurface pbuffer(const GlConfig& config, int width, int height);
    // An X11 window (its id, as QWidget::winId gives it) of the configuration's display; a
    // double-buffered surface draws into its back buffer until swapped.
    static GlSurface window(const GlConfig& config, unsigned long nativeWindow, bool doubleBuffer);

    GlSurface(GlSurface&& other) noexcept;
    GlSurface& operator=(GlSurface&&) = delete;
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;
    ~GlSurface();

    void* handle() const { return surface_; }
    void* display() const { return display_; }
    int width() const;
    int height() const;
    const GlConfigBuffers& buffers() const { return buffers_; }
    // Presents the back buffer of a window surface; a pbuffer has none, so nothing happens.
    void swap() const;

    // The samples per pixel of the surface this thread draws into; 0 without one.
    static int currentSamples();
    // The surfaces made and not yet destroyed in EGL, so that a test sees one left behind.
    static int liveSurfaces();

private:
    GlSurface(void* display, void* surface, const GlConfigBuffers& buffers)
        : display_(display), surface_(surface), buffers_(buffers) {}
    int query(int attribute) const;

    void* display_;
    void* surface_;
    GlConfigBuffers buffers_;
};
