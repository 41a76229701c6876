// The desktop's composition of windows, which a screen recording of a whole window switches off
// for the time it records and on again afterwards.
#pragma once

#include "platform/PlatformExport.h"

class KORVANT_PLATFORM_API DesktopComposition {
public:
    static bool enabled();
    static void setEnabled(bool on);
};
