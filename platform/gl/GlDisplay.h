// An initialised EGL display. EGL hands every caller of the same native display the same
// display. The headless display lives as long as the process; the display of an X11 connection
// keeps using the connection, so it is terminated before the connection closes.
#pragma once

#include "platform/gl/GlExport.h"

class KORVANT_GL_API GlDisplay {
public:
    // Mesa's surfaceless display: contexts and pbuffers without any window system.
    static GlDisplay headless();
    // The display of an X11 connection (an Xlib Display, as Qt's X11 native interface gives it),
    // whose windows can carry window surfaces.
    static GlDisplay x11(void* xDisplay);
    // Terminates the display of an X11 connection, whose surfaces and contexts are gone; called
    // before the connection closes. A connection without a display is left be.
    static void terminateX11(void* xDisplay);
    // The X11 connections whose displays are initialised and not yet terminated.
    static int liveX11Displays();

    void* handle() const { return display_; }
    bool hasWindows() const { return hasWindows_; }

private:
    GlDisplay(void* display, bool hasWindows) : display_(display), hasWindows_(hasWindows) {}

    void* display_;
    bool hasWindows_;
};
