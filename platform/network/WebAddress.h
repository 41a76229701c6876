// What kind of address a text is, as the web built-ins must know before they open or read it.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>

class KORVANT_PLATFORM_API WebAddress {
public:
    // A well-formed http or https address naming a host.
    static bool isWebAddress(std::string_view address);
    // The local path a "file://" address names; empty for any other text.
    static std::string localPathOf(std::string_view fileAddress);
};
