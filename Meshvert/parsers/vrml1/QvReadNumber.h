// One number of a field value in the syntax of its type: a float or a signed integer.
#pragma once

#include "Meshvert/parsers/vrml1/QvReader.h"

#include <cstdint>

namespace meshvert {

inline bool readNumber(QvReader& reader, float& value) {
    return reader.readFloat(value);
}
inline bool readNumber(QvReader& reader, std::int32_t& value) {
    return reader.readInt(value);
}

} // namespace meshvert
