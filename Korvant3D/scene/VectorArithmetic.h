// Component arithmetic on 3D vectors for the engine's geometry code.
#pragma once

#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cmath>

namespace VectorArithmetic {

// Below this squared length a vector counts as zero.
inline constexpr double zeroSquaredLength = 1e-12;

inline DCoordinate3d plus(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline DCoordinate3d minus(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline DCoordinate3d scaled(const DCoordinate3d& v, double factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}
inline double dot(const DCoordinate3d& a, const DCoordinate3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline DCoordinate3d cross(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const DCoordinate3d& v) {
    return std::hypot(v.x, v.y, v.z);
}
inline bool isZero(const DCoordinate3d& v) {
    return dot(v, v) < zeroSquaredLength;
}
// Divided by its length; a zero vector stays as it is.
inline DCoordinate3d normalisedOrSelf(const DCoordinate3d& v) {
    const double l = length(v);
    return l > 0 ? scaled(v, 1 / l) : v;
}

} // namespace VectorArithmetic
