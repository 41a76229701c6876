// Reads the content behind a web address, as a blocking call of the user interface's thread:
// the configured proxy, no cache, and at most a fixed number of bytes.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API UrlReader {
public:
    struct Outcome {
        std::string content; // the bytes read, up to the first zero byte
        std::string failure; // empty when the content could be read
    };

    static constexpr std::size_t maximumBytes = 300000;
    // How long the server may stay silent, while connecting or later, before the read fails.
    static constexpr int silenceMilliseconds = 10000;

    // http and https addresses only; any other address fails without a connection.
    static Outcome read(std::string_view address);
};
