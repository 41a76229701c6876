// Pixel coordinates as the model keeps them: 32-bit, from any number a file or a method gives.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A pixel coordinate; values beyond the 32-bit range are clamped, so that range checks see
// them outside, and a value that is no number is outside as well.
inline std::int32_t toPixel(double number) {
    if (std::isnan(number))
        return -1;
    return static_cast<std::int32_t>(std::clamp(number, -2147483648.0, 2147483647.0));
}
