// A real taken as a 32-bit whole number where a member, a cell or a file wants one.
#pragma once

#include <cstdint>
#include <limits>

// Whether the real cut toward zero is a 32-bit integer; NaN and the infinities are none.
constexpr bool truncatesToInt32(double value) noexcept {
    return value > -2147483649.0 && value < 2147483648.0;
}

// The real cut toward zero. One that no 32-bit integer holds (NaN, an infinity, a value
// beyond the range) gives the lowest integer, below every index, count and id, so that it
// names nothing and every range check refuses it.
constexpr std::int32_t truncatedInt32(double value) noexcept {
    return truncatesToInt32(value) ? static_cast<std::int32_t>(value)
                                   : std::numeric_limits<std::int32_t>::min();
}

// The real cut toward zero and held within the 32-bit range, for settings that hold a value
// beyond their own range at its end; NaN, which lies nowhere, gives the lowest integer.
constexpr std::int32_t saturatedInt32(double value) noexcept {
    return value >= 2147483647.0 ? std::numeric_limits<std::int32_t>::max() : truncatedInt32(value);
}

// The sum held within the 32-bit range, for counts and amounts that add up beyond it.
constexpr std::int32_t saturatedSum(std::int32_t a, std::int32_t b) noexcept {
    return saturatedInt32(static_cast<double>(a) + b);
}
