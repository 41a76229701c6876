// The screen's logical resolution, which scales the pixel sizes that were laid out for 96
// dots an inch.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API ScreenResolution {
public:
    static constexpr int standardDpi = 96;

    // Logical dots an inch across and down the primary screen; the standard while no graphical
    // application runs or it has no screen.
    static int horizontalDpi();
    static int verticalDpi();
};
