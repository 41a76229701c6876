// A one-level image of 8-bit RGBA texels, row by row from the bottom, as the textures of the
// render context tests are given.
#pragma once

#include "platform/jt/JtImageDescriptor.h"

#include <cstdint>

inline JtImageDescriptor rgbaImage(std::uint16_t width, std::uint16_t height,
                                   const std::uint8_t* texels) {
    JtImageDescriptor image;
    image.ePxlFmt = JT_PXLFMT_RGBA;
    image.eDataType = JT_PXLDATA_TYPE_UNSIGNED_BYTE;
    image.width = width;
    image.height = height;
    image.nLevels = 1;
    image.apLevelData[0] = texels;
    return image;
}
