// Component arithmetic on 3D and 2D vectors for the engine's geometry code.
#pragma once

#include "Korvant3D/scene/DCoordinate2d.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cmath>
#include <vector>

namespace VectorArithmetic {

// Below this squared length a vector counts as zero.
inline constexpr double zeroSquaredLength = 1e-12;

// Moved and placed values are kept to a tenth of a millimetre.
inline double roundedToFourDecimals(double value) {
    return std::round(value * 10000) / 10000;
}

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
// A stored point's first three values become the position; the values behind them stay.
inline void setLeadingCoordinate(std::vector<double>& point, const DCoordinate3d& position) {
    if (point.size() < 3)
        point.resize(3);
    point[0] = position.x;
    point[1] = position.y;
    point[2] = position.z;
}
// Divided by its length; a zero vector stays as it is.
inline DCoordinate3d normalisedOrSelf(const DCoordinate3d& v) {
    const double l = length(v);
    return l > 0 ? scaled(v, 1 / l) : v;
}

// Closer than the square root of zeroSquaredLength.
inline bool coincide(const DCoordinate3d& a, const DCoordinate3d& b) {
    return isZero(minus(a, b));
}

inline DCoordinate2d minus(const DCoordinate2d& a, const DCoordinate2d& b) {
    return {a.x - b.x, a.y - b.y};
}
inline double dot(const DCoordinate2d& a, const DCoordinate2d& b) {
    return a.x * b.x + a.y * b.y;
}
// The z component of the cross product of the two vectors lifted into the plane z = 0.
inline double cross(const DCoordinate2d& a, const DCoordinate2d& b) {
    return a.x * b.y - a.y * b.x;
}
inline double squaredDistance(const DCoordinate2d& a, const DCoordinate2d& b) {
    const DCoordinate2d d = minus(a, b);
    return dot(d, d);
}
inline bool coincide(const DCoordinate2d& a, const DCoordinate2d& b) {
    return squaredDistance(a, b) < zeroSquaredLength;
}
// Divided by its length; a zero vector stays as it is.
inline DCoordinate2d normalisedOrSelf(const DCoordinate2d& v) {
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? DCoordinate2d{v.x / l, v.y / l} : v;
}

} // namespace VectorArithmetic
