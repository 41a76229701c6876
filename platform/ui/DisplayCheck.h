// Whether a window can be shown at all, asked before the Qt application exists (which would
// end the process when its platform finds no display): the platform named with "-platform" on
// the command line or in QT_QPA_PLATFORM (a list separated by ';' offers each in turn), else
// the X11 one. X11 needs a display ("-display" or DISPLAY), Wayland its socket
// (WAYLAND_DISPLAY); the others, the offscreen one among them, need none.
#pragma once

#include "platform/PlatformExport.h"

#include <string_view>

class KORVANT_PLATFORM_API DisplayCheck {
public:
    static bool available(int argc, const char* const* argv);

private:
    static bool platformAvailable(std::string_view platform, bool displayArgument);
};
