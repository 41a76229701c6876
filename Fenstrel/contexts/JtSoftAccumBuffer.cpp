/*
 * Keeps running sums of pixel bytes in a flat array of 16-bit values. Bytes enter multiplied by a
 * weight, and returning multiplies by a second weight and shifts by 10, the 5 bits of both
 * weights: 255 loaded at 32 is 8160, and 8160 × 32 >> 10 is 255 again. The array's length sets the
 * number of steps, so a pixel span must not be shorter.
 */
#include "Fenstrel/contexts/JtSoftAccumBuffer.h"

#include <algorithm>

namespace {

// Four additions of 8160 give 32640; a fifth gives 40800, which wraps to -24736.
std::int16_t wrapped(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

// One third becomes 10, not 10.67.
std::int32_t JtSoftAccumBuffer::weight(float value) {
    return static_cast<std::int32_t>(value * 32.0f);
}

void JtSoftAccumBuffer::accumulate(std::span<const std::uint8_t> pixels, std::int32_t weight) {
    std::transform(values_.begin(), values_.end(), pixels.begin(), values_.begin(),
                   [weight](std::int16_t a, std::uint8_t p) { return wrapped(a + p * weight); });
}

void JtSoftAccumBuffer::load(std::span<const std::uint8_t> pixels, std::int32_t weight) {
    std::transform(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(values_.size()),
                   values_.begin(), [weight](std::uint8_t p) { return wrapped(p * weight); });
}

void JtSoftAccumBuffer::returnTo(std::span<std::uint8_t> pixels, std::int32_t weight) const {
    std::transform(values_.begin(), values_.end(), pixels.begin(), [weight](std::int16_t a) {
        const std::int32_t product = a * weight;
        return product < 0 ? std::uint8_t{0} : static_cast<std::uint8_t>(product >> 10);
    });
}

void JtSoftAccumBuffer::add(std::int32_t weight) {
    for (std::int16_t& a : values_)
        a = wrapped(a + weight);
}

// At weight 16, 8160 becomes 4080.
void JtSoftAccumBuffer::multiply(std::int32_t weight) {
    for (std::int16_t& a : values_)
        a = wrapped((a * weight) >> 5);
}
