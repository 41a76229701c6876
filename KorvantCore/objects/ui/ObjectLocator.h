// Shows the user where an object lies: in its location's 3D view when the model is shown in 3D
// only, else selected in its location's window, which a frame scrolls to it, with a short blink
// of its selection that catches the eye.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API ObjectLocator {
public:
    // The timers of the blink, by which a test finds them.
    static constexpr const char* blinkTimerName = "objectLocatorBlink";
    static constexpr const char* reselectTimerName = "objectLocatorReselect";
    static constexpr int blinkMilliseconds = 133;
    static constexpr int deselectedMilliseconds = 65;
    static constexpr int blinks = 3;

    static void locate(NwObj& object);
    // The object selected in its location's 3D view, which opens without its 2D window.
    static void showIn3D(NwObj& object);
    static bool isBlinking();
};
