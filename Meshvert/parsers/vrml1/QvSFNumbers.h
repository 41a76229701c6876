// Single-valued fields of a fixed count of numbers (a float, a colour, a rotation, a matrix…),
// read as that many numbers in a row.
#pragma once

#include "Meshvert/parsers/vrml1/QvReadNumber.h"
#include "Meshvert/parsers/vrml1/QvSField.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace meshvert {

template <typename Number, std::size_t Count> class QvSFNumbers : public QvSField {
public:
    bool readValue(QvReader& reader) override {
        for (Number& number : values) {
            if (!readNumber(reader, number))
                return false;
        }
        return true;
    }

    Number value() const { return values[0]; }

    std::array<Number, Count> values{};
};

using QvSFFloat = QvSFNumbers<float, 1>;
using QvSFLong = QvSFNumbers<std::int32_t, 1>;
using QvSFVec2f = QvSFNumbers<float, 2>;
using QvSFVec3f = QvSFNumbers<float, 3>;
// Red, green and blue.
using QvSFColor = QvSFNumbers<float, 3>;
// Axis x, y, z and the angle in radians.
using QvSFRotation = QvSFNumbers<float, 4>;
// Sixteen values in the order read, row by row.
using QvSFMatrix = QvSFNumbers<float, 16>;

} // namespace meshvert
