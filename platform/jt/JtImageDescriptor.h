// An image as a render context uploads it: pixel format, data type, the layout of level 0 and
// the caller's pixels of each mip level present. It owns no pixels.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtImageParams.h"
#include "platform/jt/JtRenderEnums.h"

#include <array>
#include <cstddef>
#include <cstdint>

class JT_API JtImageDescriptor : public JtImageParams {
public:
    static constexpr std::size_t maxLevels = 16;

    JtPixelFormat ePxlFmt{};
    JtPixelDataType eDataType{};
    std::int16_t nLevels = 0;
    // Level 0, 1, ...; each level is half the size of the one before.
    std::array<const void*, maxLevels> apLevelData{};

    // Bytes of one pixel, 0 for an unknown format or data type (or the bitmap type). Depth with
    // stencil packs into 4 bytes of unsigned integers or 8 bytes with a float depth.
    static std::size_t pixelBytes(JtPixelFormat format, JtPixelDataType type);
    std::size_t pixelBytes() const { return pixelBytes(ePxlFmt, eDataType); }
    // Channels of a pixel, 0 for an unknown format; 1 for depth with stencil.
    static int channelCount(JtPixelFormat format);
    // Bytes of one channel, 0 for an unknown type or the bitmap type.
    static std::size_t channelBytes(JtPixelDataType type);
    // The layout of a level: level 0's halved once per level.
    JtImageParams levelParams(int level) const;
    // A row of the side padded to the row alignment; 0 when the pixel or the alignment is not
    // known.
    std::size_t rowBytes(std::uint16_t side) const;
    std::size_t levelBytes(int level) const;
};
