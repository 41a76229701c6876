// The bitmap that a drawing plug-in hands over where the plug-ins' contract names a Windows DIB
// section: one block from the C allocator, this header followed by the rows of 24-bit pixels
// (blue, green, red), the bottom row first, each row padded to a multiple of 4 bytes. The
// receiver owns the block and frees it with std::free.
#pragma once

#include <cstddef>
#include <cstdint>

struct DibSectionHeader {
    static constexpr std::uint32_t ownSize = 40;
    static constexpr std::uint16_t bitsPerPixel = 24;

    std::uint32_t headerSize = ownSize;
    std::int32_t width = 0;
    // Positive: the rows run from the bottom up.
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = bitsPerPixel;
    // Uncompressed.
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPixelsPerMetre = 0;
    std::int32_t yPixelsPerMetre = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t coloursImportant = 0;

    static std::size_t rowBytes(std::int32_t width) {
        return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
    }
};
static_assert(sizeof(DibSectionHeader) == DibSectionHeader::ownSize);
