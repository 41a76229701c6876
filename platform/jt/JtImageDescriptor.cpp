/*
 * Computes the byte sizes of pixels, rows and mip levels from a descriptor's format, type and
 * level 0 layout. Two tables give channels and bytes per channel, and an unknown value counts as
 * 0, which carries through to the row and level sizes.
 */
#include "platform/jt/JtImageDescriptor.h"

namespace {

// By pixel format 0 to 17: 7 to 10 are single colours, 11 and 12 BGR and BGRA, 14 to 17 one
// to four integer channels.
constexpr std::array<int, 18> channelsByFormat = {0, 3, 4, 1, 2, 1, 1, 1, 1,
                                                  1, 1, 3, 4, 1, 1, 2, 3, 4};
// By data type 0 to 9; the bitmap type (4) has no whole bytes.
constexpr std::array<std::size_t, 10> bytesByType = {0, 1, 4, 1, 0, 2, 2, 4, 4, 2};

} // namespace

int JtImageDescriptor::channelCount(JtPixelFormat format) {
    return format >= 0 && format < static_cast<std::int32_t>(channelsByFormat.size())
               ? channelsByFormat[format]
               : 0;
}

std::size_t JtImageDescriptor::channelBytes(JtPixelDataType type) {
    return type >= 0 && type < static_cast<std::int32_t>(bytesByType.size()) ? bytesByType[type]
                                                                             : 0;
}

std::size_t JtImageDescriptor::pixelBytes(JtPixelFormat format, JtPixelDataType type) {
    // Settled before the tables are used, because a packed pixel is not channels times channel
    // size.
    if (format == JT_PXLFMT_DEPTH_AND_STENCIL) {
        if (type == JT_PXLDATA_TYPE_UNSIGNED_INT)
            return 4;
        return type == JT_PXLDATA_TYPE_FLOAT ? 8 : 0;
    }
    return static_cast<std::size_t>(channelCount(format)) * channelBytes(type);
}

JtImageParams JtImageDescriptor::levelParams(int level) const {
    // Works on a copy, so the descriptor keeps its level 0 size. Width 10 becomes 5 at level 1 and
    // 2 at level 2.
    JtImageParams params = *this;
    for (int l = 0; l < level; ++l)
        params.halveImageSize();
    return params;
}

std::size_t JtImageDescriptor::rowBytes(std::uint16_t side) const {
    // Also keeps a zero alignment out of the division below. With alignment 4, a row of 15 bytes
    // becomes 16.
    if (!isValidRowAlignment(rowAlignment))
        return 0;
    const std::size_t bytes = pixelBytes() * side;
    const auto alignment = static_cast<std::size_t>(rowAlignment);
    return (bytes + alignment - 1) / alignment * alignment;
}

std::size_t JtImageDescriptor::levelBytes(int level) const {
    const JtImageParams params = levelParams(level);
    return rowBytes(params.width) * params.height;
}
