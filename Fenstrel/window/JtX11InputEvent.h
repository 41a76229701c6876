// An X11 keyboard, button, wheel or pointer-motion event of a window as a toolkit input event:
// kind, key code or button, position in pixels and as a fraction of the window's size, and the
// modifiers the event says were held (Shift, Caps Lock on, Ctrl, Alt; a button event also its
// button's bit). Other events give a bare toolkit event.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "platform/jt/JtInputEvent.h"

#include <cstdint>

union _XEvent;

class FENSTREL_API JtX11InputEvent : public JtInputEvent {
public:
    // The toolkit key code of an X11 key symbol; 0 for a key the toolkit does not know.
    static std::int32_t toolkitKeyCode(unsigned long keySym);

    // width and height are the window's; source goes to the toolkit event unchanged.
    JtX11InputEvent(const _XEvent& event, int width, int height, std::int32_t source);
};
