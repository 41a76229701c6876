// The accumulation buffer of a drawable that has none: four 16-bit values a pixel (red, green,
// blue, alpha, rows from the bottom) with the arithmetic of GL's accumulation operations. A
// weight is the operation's value times 32, so 32 stands for 1.0; values wrap at 16 bits.
#pragma once

#include "Fenstrel/FenstrelExport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class FENSTREL_API JtSoftAccumBuffer {
public:
    // The operation's value as a weight, truncated toward zero.
    static std::int32_t weight(float value);

    // Values kept stay as they are, values added are 0.
    void resize(std::size_t count) { values_.resize(count, 0); }
    std::size_t size() const { return values_.size(); }
    const std::vector<std::int16_t>& values() const { return values_; }

    // The pixel bytes hold as many values as the buffer.
    void accumulate(std::span<const std::uint8_t> pixels, std::int32_t weight);
    void load(std::span<const std::uint8_t> pixels, std::int32_t weight);
    // Negative products give 0; the others their low byte after the shift.
    void returnTo(std::span<std::uint8_t> pixels, std::int32_t weight) const;
    void add(std::int32_t weight);
    void multiply(std::int32_t weight);

private:
    std::vector<std::int16_t> values_;
};
