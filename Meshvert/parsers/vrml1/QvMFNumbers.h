// List fields whose values are a fixed count of numbers each (floats, colours, points, integer
// indices…), kept in one block of num × Width numbers.
#pragma once

#include "Meshvert/parsers/vrml1/QvMField.h"
#include "Meshvert/parsers/vrml1/QvReadNumber.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace meshvert {

template <typename Number, std::size_t Width> class QvMFNumbers : public QvMField {
public:
    QvMFNumbers() : values_(Width) {}

    // The numbers of all values, Width per value.
    std::span<const Number> values() const { return values_; }
    std::span<Number> values() { return values_; }
    // The numbers of value index.
    std::span<const Number, Width> value(int index) const {
        return std::span<const Number, Width>(values_.data() + index * Width, Width);
    }
    // The list becomes these numbers, Width per value.
    void assign(std::initializer_list<Number> numbers) {
        values_.assign(numbers);
        num_ = static_cast<int>(values_.size() / Width);
    }

protected:
    void allocValues(int count) override {
        values_.resize(count > 0 ? static_cast<std::size_t>(count) * Width : 0);
        num_ = count > 0 ? count : 0;
    }

    bool readValueAt(QvReader& reader, int index) override {
        Number* place = values_.data() + static_cast<std::size_t>(index) * Width;
        for (std::size_t i = 0; i < Width; ++i) {
            if (!readNumber(reader, place[i]))
                return false;
        }
        return true;
    }

private:
    std::vector<Number> values_;
};

using QvMFFloat = QvMFNumbers<float, 1>;
using QvMFLong = QvMFNumbers<std::int32_t, 1>;
using QvMFVec2f = QvMFNumbers<float, 2>;
using QvMFVec3f = QvMFNumbers<float, 3>;
using QvMFColor = QvMFNumbers<float, 3>;

} // namespace meshvert
