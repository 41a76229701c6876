// The process's Qt application, which every window of this folder needs. It is made on first
// use, never during static initialisation; a main program that made its own keeps it.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API UiApplication {
public:
    // Makes the application unless one exists; false when the process has an application that
    // cannot show widgets.
    static bool ensure();
    // Whether an application with fonts exists, so that texts can be measured and drawn.
    static bool hasFonts();
    // Whether a window shown reaches anyone's screen: not on the offscreen or minimal platform
    // (a batch run), unless someone stands in for the user there (a test that answers boxes).
    static bool reachesScreen();
    static void presumeScreen(bool someoneAnswers);
    // The short sound of a command that does not apply now; nothing without an application.
    static void beep();
    // Lets go of the mouse when a widget holds it, so that a modal dialog receives it.
    static void releaseMouseCapture();
};
