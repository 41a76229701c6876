// A height in whole centimetres, rounded half away from zero, the way floor levels are compared.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

inline std::int32_t wholeCentimetres(double metres) {
    const double centimetres = std::trunc(metres * 100 + (metres < 0 ? -0.5 : 0.5));
    // Heights beyond the 32-bit range, or no number, hold on to its ends.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (!(centimetres > lowest))
        return std::numeric_limits<std::int32_t>::min();
    if (!(centimetres < highest))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(centimetres);
}
