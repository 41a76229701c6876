// The engine's one conversion between the degrees users type and the radians its geometry uses.
#pragma once

#include <numbers>

inline constexpr double radiansPerDegree = std::numbers::pi / 180;
inline constexpr double degreesPerRadian = 180 / std::numbers::pi;
