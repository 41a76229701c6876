// The application's top-level windows as a whole.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API TopLevelWindows {
public:
    // Puts every shown top-level window above other programs' windows, or lets them go behind
    // again, each keeping its place and size.
    static void keepOnTop(bool onTop);
};
