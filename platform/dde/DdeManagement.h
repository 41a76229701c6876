// Dynamic data exchange through the management library of Windows. This system has no such
// library and no DDE partners: an instance is never made, and asking for one says why. What a
// conversation would carry stays with the core, which answers its topics without the library.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>

class KORVANT_PLATFORM_API DdeManagement {
public:
    // Clipboard formats of the data.
    static constexpr std::uint32_t textFormat = 1;         // CF_TEXT
    static constexpr std::uint32_t unicodeTextFormat = 13; // CF_UNICODETEXT
    // The code page of wide string handles.
    static constexpr std::uint32_t unicodeCodePage = 1200;
    // The library's error of a call without an instance (DMLERR_DLL_NOT_INITIALIZED).
    static constexpr std::uint32_t notInitializedError = 0x4003;
    static constexpr const char* unavailableText = "DDE is not available on this system.";

    // A new instance for the server or the client side; 0 here, where there is no library.
    static std::uint32_t initialize(bool server);
    // The process's id, which two of the service names carry.
    static std::uint32_t processId();
    // The error of the instance's last call: no instance, no library.
    static std::uint32_t lastError(std::uint32_t instance);
};
