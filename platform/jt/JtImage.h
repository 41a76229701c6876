// A toolkit image: a descriptor (pixel layout, size, levels) and the pixels of its first level,
// rows from the bottom, each row padded to four bytes as GL packs and unpacks them by default.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtRenderEnums.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class JT_API JtImage {
public:
    static constexpr std::size_t rowAlignment = 4;

    // The pixels are allocated apart (allocateMipMaps); until then there are none.
    void describe(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                  std::uint16_t height, std::uint16_t depth, std::uint16_t levels);
    // Room for the described image, zero-filled. Only unsigned bytes of RGB, RGBA, LUM and
    // LUMA have a size; other layouts get none.
    void allocateMipMaps();

    JtPixelFormat format() const { return format_; }
    JtPixelDataType dataType() const { return type_; }
    std::uint16_t width() const { return width_; }
    std::uint16_t height() const { return height_; }
    std::uint16_t depth() const { return depth_; }
    std::uint16_t levels() const { return levels_; }
    std::size_t components() const;
    std::size_t bytesPerRow() const;
    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::size_t byteCount() const { return pixels_.size(); }

    // To the nearest pixel of the old size; the layout stays.
    void scaleImage(std::uint16_t width, std::uint16_t height);

private:
    JtPixelFormat format_{JT_PXLFMT_RGB};
    JtPixelDataType type_{JT_PXLDATA_TYPE_UNSIGNED_BYTE};
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::uint16_t depth_ = 1;
    std::uint16_t levels_ = 1;
    std::vector<std::uint8_t> pixels_;
};
