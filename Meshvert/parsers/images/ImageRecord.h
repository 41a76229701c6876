// The decoded picture of a texture as the toolkit's texture image takes it: power-of-two sides,
// 3 bytes a pixel (R, G, B) or 4 (R, G, B, A), the bottom row first, rows without padding.
#pragma once

#include <cstdint>
#include <vector>

namespace meshvert {

struct ImageRecord {
    static constexpr std::int32_t rgb = 0;
    static constexpr std::int32_t rgba = 1;

    std::int32_t textureWidth = 0;
    std::int32_t textureHeight = 0;
    std::int32_t pixelFormat = rgb;
    std::vector<unsigned char> pixels;
};

} // namespace meshvert
