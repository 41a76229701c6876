/*
 * Picks power-of-two texture sides for a picture, then fills a record of that size with the
 * nearest source pixels. setTextureSize has to succeed first, since resampleImage takes its target
 * size from the record and refuses sides below 1. The pixel format is left to the caller, who must
 * set it to match the 3 or 4 bytes a pixel.
 */
#include "Meshvert/parsers/images/ImageResampling.h"

#include "Meshvert/parsers/images/ImageRecord.h"

#include <cstring>
#include <new>
#include <vector>

namespace meshvert {

std::int32_t powerOfTwoAbove(std::int32_t n) {
    std::int32_t power = 2;
    while (power <= n)
        power *= 2;
    return power;
}

bool setTextureSize(ImageRecord& record, std::int64_t width, std::int64_t height,
                    bool strictlyAbove) {
    if (width < 1 || height < 1 || width > maximumPictureSide || height > maximumPictureSide)
        return false;
    // Taking 1 off makes the strict search inclusive: a side of 256 looks above 255 and stays 256,
    // while strictlyAbove turns it into 512.
    const std::int32_t shift = strictlyAbove ? 0 : 1;
    const std::int32_t textureWidth = powerOfTwoAbove(static_cast<std::int32_t>(width) - shift);
    const std::int32_t textureHeight = powerOfTwoAbove(static_cast<std::int32_t>(height) - shift);
    if (std::int64_t(textureWidth) * textureHeight > maximumTexturePixels)
        return false;
    record.textureWidth = textureWidth;
    record.textureHeight = textureHeight;
    return true;
}

int resampleImage(ImageRecord& record, int sourceBytes, std::int32_t width, std::int32_t height,
                  const unsigned char* pixels) {
    if (sourceBytes != 1 && sourceBytes != 3 && sourceBytes != 4)
        return -1;
    if (width < 1 || height < 1 || record.textureWidth < 1 || record.textureHeight < 1)
        return -1;
    const std::size_t pixelBytes = sourceBytes == 4 ? 4 : 3;
    const std::size_t textureWidth = static_cast<std::size_t>(record.textureWidth);
    const std::size_t textureHeight = static_cast<std::size_t>(record.textureHeight);
    const std::size_t sourceRowBytes = static_cast<std::size_t>(width) * pixelBytes;
    const std::size_t rowBytes = textureWidth * pixelBytes;
    try {
        record.pixels.assign(rowBytes * textureHeight, 0);
        if (std::size_t(width) == textureWidth && std::size_t(height) == textureHeight) {
            std::memcpy(record.pixels.data(), pixels, record.pixels.size());
            return 0;
        }
        std::vector<std::size_t> columnOffsets(textureWidth);
        // The product comes before the division, which would otherwise give 0 for each x. From 3
        // pixels to 4 texels the source columns are 0, 0, 1, 2; the result stays below width
        // because x is below textureWidth.
        for (std::size_t x = 0; x < textureWidth; ++x)
            columnOffsets[x] = x * std::size_t(width) / textureWidth * pixelBytes;
        unsigned char* out = record.pixels.data();
        for (std::size_t y = 0; y < textureHeight; ++y) {
            const unsigned char* sourceRow =
                pixels + y * std::size_t(height) / textureHeight * sourceRowBytes;
            for (std::size_t offset : columnOffsets) {
                std::memcpy(out, sourceRow + offset, pixelBytes);
                out += pixelBytes;
            }
        }
    } catch (const std::bad_alloc&) {
        // A failed allocation leaves no half-made picture behind, though the texture size stays
        // set.
        record.pixels.clear();
        return -1;
    }
    return 0;
}

} // namespace meshvert
