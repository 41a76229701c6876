// The user's default web browser, or the program the desktop opens an address with.
#pragma once

#include "platform/PlatformExport.h"

#include <string_view>

class KORVANT_PLATFORM_API DesktopBrowser {
public:
    // Hands the address to the desktop; false when nothing could take it.
    static bool open(std::string_view address);
};
