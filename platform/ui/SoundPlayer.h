// Where the user interface's sounds go: the desktop's bell, unless a player is installed that
// hears them instead (a test's).
#pragma once

#include "platform/PlatformExport.h"

// The default sound of a command done or not applying now, the error sound of one refused, and
// the warning (exclamation) sound of one refused for what holds it now.
enum class UiSound { standard, error, warning };

class KORVANT_PLATFORM_API SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(UiSound sound) = 0;

    // The caller keeps `player` alive while it is installed; null gives the sounds back to the
    // desktop.
    static void install(SoundPlayer* player);
    static SoundPlayer* installed();
};
