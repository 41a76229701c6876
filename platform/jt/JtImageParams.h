// The layout of an image's pixels: the size of mip level 0 and the byte alignment of its rows.
#pragma once

#include "platform/jt/JtExport.h"

#include <cstdint>

class JT_API JtImageParams {
public:
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    // 1, 2, 4 or 8, as the graphics library's unpack alignment takes it.
    std::int16_t rowAlignment = 4;

    // The size of the next mip level: each side halved and rounded down, a side of 1 (or 0)
    // staying as it is.
    void halveImageSize();
    static bool isValidRowAlignment(std::int32_t alignment);
};
