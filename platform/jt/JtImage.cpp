/*
 * Lays out and resamples an image's pixels in memory. Describing an image drops its old pixels,
 * and allocation then sizes the buffer from the padded row, the height and the depth. Layouts
 * without a component count get rows of 0 bytes, hence an empty buffer.
 */
#include "platform/jt/JtImage.h"

#include <algorithm>
#include <utility>

void JtImage::describe(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                       std::uint16_t height, std::uint16_t depth, std::uint16_t levels) {
    format_ = format;
    type_ = type;
    width_ = width;
    height_ = height;
    depth_ = depth;
    levels_ = levels;
    pixels_.clear();
}

std::size_t JtImage::components() const {
    if (type_ != JT_PXLDATA_TYPE_UNSIGNED_BYTE)
        return 0;
    switch (format_) {
    case JT_PXLFMT_RGB:
        return 3;
    case JT_PXLFMT_RGBA:
        return 4;
    case JT_PXLFMT_LUM:
        return 1;
    case JT_PXLFMT_LUMA:
        return 2;
    default:
        return 0;
    }
}

std::size_t JtImage::bytesPerRow() const {
    const std::size_t bytes = std::size_t{width_} * components();
    // Rounds up to the next multiple of four: 5 RGB pixels take 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    return (bytes + rowAlignment - 1) / rowAlignment * rowAlignment;
}

void JtImage::allocateMipMaps() {
    pixels_.assign(bytesPerRow() * height_ * depth_, 0);
}

void JtImage::scaleImage(std::uint16_t width, std::uint16_t height) {
    // Built apart because the old pixels are read until the last copy; the final move replaces the
    // buffer, so pointers taken from pixels() before no longer hold.
    JtImage scaled;
    scaled.describe(format_, type_, width, height, depth_, levels_);
    scaled.allocateMipMaps();
    const std::size_t pixelBytes = components();
    for (std::size_t layer = 0; layer < depth_ && width_ > 0 && height_ > 0; ++layer) {
        const std::uint8_t* from = pixels_.data() + layer * bytesPerRow() * height_;
        std::uint8_t* to = scaled.pixels_.data() + layer * scaled.bytesPerRow() * height;
        for (std::size_t y = 0; y < height; ++y) {
            const std::size_t sourceY = y * height_ / height;
            for (std::size_t x = 0; x < width; ++x) {
                // Multiplying before dividing rounds down and stays inside the old row: from width
                // 4 to 2, columns 0 and 1 read 0 and 2.
                const std::size_t sourceX = x * width_ / width;
                const std::uint8_t* source = from + sourceY * bytesPerRow() + sourceX * pixelBytes;
                std::uint8_t* target = to + y * scaled.bytesPerRow() + x * pixelBytes;
                std::copy(source, source + pixelBytes, target);
            }
        }
    }
    *this = std::move(scaled);
}
