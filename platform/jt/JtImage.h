// An image that owns its pixels: a render context loads a caller's image into one to resample
// or convert it, and reads textures back into one. Its level data point into its own buffers.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtImageDescriptor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class JT_API JtImage : public JtImageDescriptor {
public:
    JtImage() = default;
    // Its level data would point into the other image's buffers.
    JtImage(const JtImage&) = delete;
    JtImage& operator=(const JtImage&) = delete;

    // One level of zeroed pixels. False, and nothing changes, for an unknown format or type, a
    // side of 0 or a row alignment other than 1, 2, 4 or 8.
    bool allocateImage(JtPixelFormat format, JtPixelDataType type, std::uint16_t width,
                       std::uint16_t height, std::int16_t rowAlignment = 4);
    // Copies the descriptor's layout and the pixels of every level it has. False, and nothing
    // changes, when the descriptor could not be allocated, has no level or more than maxLevels,
    // or lacks the data of a level.
    bool setImageData(const JtImageDescriptor& descriptor);
    // Resamples level 0 bilinearly to the size, dropping the other levels. False, and nothing
    // changes, without pixels, for a side of 0 or for depth with stencil, which is packed.
    bool scaleImage(std::uint16_t width, std::uint16_t height);
    // Every level to the data type: half floats to floats and floats to half floats; the same
    // type leaves the image as it is. False, and nothing changes, for any other pair.
    bool convertDataType(JtPixelDataType type);

    // The writable pixels of a level, null for a level it does not have.
    void* levelBuffer(int level);
    std::size_t levelBufferBytes(int level) const;

private:
    // The layout, which the caller may have changed, fits the buffers.
    bool holdsLevels() const;
    void pointAtLevels();

    std::array<std::vector<std::byte>, maxLevels> levels_;
};
