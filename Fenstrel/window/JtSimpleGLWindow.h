// A plain captioned top-level X11 window that a client can bind an on-screen render context to
// (through hWnd). The object owns its window and destroys it with itself; it moves, it does not
// copy, so that the window is destroyed once.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "Fenstrel/contexts/JtNativeWindow.h"

class FENSTREL_API JtSimpleGLWindow {
public:
    // The windows are made on this Xlib connection, which must outlive the object.
    explicit JtSimpleGLWindow(void* xDisplay);
    JtSimpleGLWindow(const JtSimpleGLWindow&) = delete;
    JtSimpleGLWindow& operator=(const JtSimpleGLWindow&) = delete;
    JtSimpleGLWindow(JtSimpleGLWindow&& other) noexcept;
    JtSimpleGLWindow& operator=(JtSimpleGLWindow&& other) noexcept;
    virtual ~JtSimpleGLWindow();

    // Null until a window is made.
    JtNativeWindow hWnd() const { return {_xDisplay, _hWnd}; }

    // A window of class "OpenGL" with the title, at (x, y) with that size, shown or hidden. A
    // window made before is left alive and no longer held.
    bool CreateSimpleWindow(int x, int y, int width, int height, const char* title, bool show);
    // Shows or hides the window; without one, nothing.
    bool ActivateWindow(bool show);

private:
    void destroy();

    void* _xDisplay;
    unsigned long _hWnd = 0;
};
