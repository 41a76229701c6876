// Texture sizes and the nearest-neighbour resampling that brings a decoded picture to them.
#pragma once

#include <cstdint>

namespace meshvert {

struct ImageRecord;

// A picture side the readers take at most, and the texels a texture may have at most (8192 ×
// 8192): a file that declares more is refused before anything is allocated for it.
constexpr std::int64_t maximumPictureSide = 65536;
constexpr std::int64_t maximumTexturePixels = std::int64_t(1) << 26;

// The smallest power of two greater than n, and at least 2: 1 gives 2, 3 gives 4, 4 gives 8.
// n is at most 2^30 - 1.
std::int32_t powerOfTwoAbove(std::int32_t n);

// Sets the record's texture size for a picture of width × height pixels: each side the
// smallest power of two of at least that many pixels, or with `strictlyAbove` the smallest one
// greater than it. False, with the record unchanged, for an empty picture or one beyond the
// limits above.
bool setTextureSize(ImageRecord& record, std::int64_t width, std::int64_t height,
                    bool strictlyAbove = false);

// Fills the record's pixels, at its texture size, from a picture of width × height pixels of
// `sourceBytes` bytes each (1 means grey already spread to 3 bytes a pixel; 3 RGB; 4 RGBA),
// taking for each texel the source pixel that its position falls on; rows keep their order. 0,
// or -1 when the memory runs out or the sizes or the byte count make no picture.
int resampleImage(ImageRecord& record, int sourceBytes, std::int32_t width, std::int32_t height,
                  const unsigned char* pixels);

} // namespace meshvert
