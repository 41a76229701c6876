/*
 * Steps an image's size down one mip level, 5 to 2 for instance, and checks row alignments; the
 * alignment itself stays unchanged.
 */
#include "platform/jt/JtImageParams.h"

namespace {

std::uint16_t halvedSide(std::uint16_t side) {
    return side > 1 ? static_cast<std::uint16_t>(side / 2) : side;
}

} // namespace

void JtImageParams::halveImageSize() {
    width = halvedSide(width);
    height = halvedSide(height);
}

bool JtImageParams::isValidRowAlignment(std::int32_t alignment) {
    return alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8;
}
