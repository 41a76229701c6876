// An image given inline: width, height, components per pixel, then one number per pixel whose
// low bytes are the components, most significant first.
#pragma once

#include "Meshvert/parsers/vrml1/QvSField.h"

#include <cstdint>
#include <vector>

namespace meshvert {

class QvSFImage : public QvSField {
public:
    bool readValue(QvReader& reader) override;

    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int32_t components = 0;
    // width × height × components bytes after a whole read; after a failed read only the bytes
    // of the pixels that were read.
    std::vector<std::uint8_t> bytes;
};

} // namespace meshvert
