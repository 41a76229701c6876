#include "Meshvert/parsers/vrml1/QvSFImage.h"

#include "Meshvert/parsers/vrml1/QvReader.h"

namespace meshvert {

namespace {

// A pixel number holds four bytes.
constexpr std::int32_t mostComponents = 4;

} // namespace

bool QvSFImage::readValue(QvReader& reader) {
    if (!reader.readShort(width) || !reader.readShort(height) || !reader.readInt(components))
        return false;
    bytes.clear();
    if (width < 0 || height < 0 || components < 0 || components > mostComponents) {
        reader.reportReadError("Invalid QvSFImage size %d x %d with %d components", width, height,
                               components);
        return false;
    }
    // The bytes grow with the pixels read, so a size that the file does not hold costs nothing.
    const long pixels = static_cast<long>(width) * height;
    for (long pixel = 0; pixel < pixels; ++pixel) {
        std::uint32_t number;
        if (!reader.readUInt(number))
            return false;
        for (int shift = 8 * (components - 1); shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return true;
}

} // namespace meshvert
