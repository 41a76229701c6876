// The process's Qt application, which every window of this folder needs. It is made on first
// use, never during static initialisation; a main program that made its own keeps it.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/SoundPlayer.h"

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
    // The short sound of a command that does not apply now or is done, or the error or
    // warning sound of one refused; nothing without an application unless a sound player is
    // installed.
    static void beep(UiSound sound = UiSound::standard);
    // Lets go of the mouse when a widget holds it, so that a modal dialog receives it.
    static void releaseMouseCapture();
};
