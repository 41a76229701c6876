// A double as the nearest float, values beyond the float range held to its largest magnitude:
// a plain conversion of such a value is undefined, and measurements read from a model may be
// anything.
#pragma once

#include <algorithm>
#include <limits>

inline float saturatedFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}
