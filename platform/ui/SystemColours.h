// The desktop's colours that a high-contrast scheme sets for windows: the frame, the window
// background, the highlight and the window text, as 0x00BBGGRR, and whether such a scheme is
// on (a theme whose name says "HighContrast").
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>

struct KORVANT_PLATFORM_API SystemColours {
    bool highContrast = false;
    std::uint32_t windowFrame = 0;
    std::uint32_t window = 0xFFFFFF;
    std::uint32_t highlight = 0;
    std::uint32_t windowText = 0;

    // The graphical application's palette and theme now; the defaults above without one.
    static SystemColours current();
};
