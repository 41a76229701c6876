// The work areas of the monitors, for placing windows where the user can see them.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API ScreenAreas {
public:
    // Whether a monitor's work area holds the point; false while the process shows no windows.
    static bool contains(int x, int y);
};
