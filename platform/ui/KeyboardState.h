// Which modifier keys the user holds at this moment, read from the keyboard itself rather than
// from the last input event, so that a question answered with the mouse sees Ctrl and Shift.
// Any thread may ask: where the platform reads the keyboard itself (X11) it asks the display
// server, otherwise Qt answers what the last input showed.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API KeyboardState {
public:
    // False while the process has no graphical application.
    static bool controlHeld();
    static bool shiftHeld();
    static bool altHeld();
};
