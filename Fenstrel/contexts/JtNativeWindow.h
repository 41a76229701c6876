// A window of the window system that a render context draws into or takes its display from: an
// X11 window and the Xlib connection it belongs to, as Qt gives them
// (QNativeInterface::QX11Application::display() and QWidget::winId()).
#pragma once

struct JtNativeWindow {
    void* xDisplay = nullptr;
    unsigned long window = 0;

    bool isNull() const { return !xDisplay || window == 0; }
};
