// Conversions between code pages, numbered as Windows numbers them, through iconv. Code page 0
// is the system's 8-bit code page, which is Windows-1252 here.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class KORVANT_PLATFORM_API CodePageConverter {
public:
    static constexpr std::uint32_t systemCodePage = 0;
    static constexpr std::uint32_t utf16 = 1200; // little endian
    static constexpr std::uint32_t windows1252 = 1252;
    static constexpr std::uint32_t utf8 = 65001;

    // Whether this system can convert from and to the code page.
    static bool isSupported(std::uint32_t codePage);

    // Converts `size` bytes of `input` into `output`, which holds `capacity` bytes. What cannot
    // be converted becomes U+FFFD, or '?' where the target has no U+FFFD. Returns the bytes
    // written, or nothing when the result does not fit. Without support for either code page
    // the result is empty.
    static std::optional<std::size_t> convert(std::uint32_t from, std::uint32_t to,
                                              const void* input, std::size_t size, void* output,
                                              std::size_t capacity);
    // The bytes that convert would write.
    static std::size_t measure(std::uint32_t from, std::uint32_t to, const void* input,
                               std::size_t size);
};
