// The floating information box of methods: a small window over the others that shows one text
// until it is taken away, optionally keeping the user out of the other windows meanwhile.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>

class KORVANT_PLATFORM_API InfoBoxWindow {
public:
    // Shows the box with the UTF-8 text, replacing the text of a box already shown; false when
    // no window can be shown.
    static bool show(std::string_view text, bool keepUserOut);
    // Removes the box; nothing happens while none is shown.
    static void hide();
    static bool isShown();
    // The text shown; empty while no box is shown.
    static std::string text();
};
