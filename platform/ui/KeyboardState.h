// Which modifier keys the user holds at this moment, read from the keyboard itself rather than
// from the last input event, so that a question answered with the mouse sees Ctrl and Shift.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API KeyboardState {
public:
    // False while the process has no graphical application.
    static bool controlHeld();
    static bool shiftHeld();
};
