// An initialised EGL display. EGL hands every caller of the same native display the same
// display, so a display is never terminated: it lives as long as the process.
#pragma once

#include "platform/gl/GlExport.h"

class KORVANT_GL_API GlDisplay {
public:
    // Mesa's surfaceless display: contexts and pbuffers without any window system.
    static GlDisplay headless();
    // The display of an X11 connection (an Xlib Display, as Qt's X11 native interface gives it),
    // whose windows can carry window surfaces.
    static GlDisplay x11(void* xDisplay);

    void* handle() const { return display_; }
    bool hasWindows() const { return hasWindows_; }

private:
    GlDisplay(void* display, bool hasWindows) : display_(display), hasWindows_(hasWindows) {}

    void* display_;
    bool hasWindows_;
};
