/*
 * Computes length, normalization and cross product in single precision.
 */
#include "Meshvert/parsers/vrml1/Vec3f.h"

#include <cmath>

namespace meshvert {

float Vec3f::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

float Vec3f::normalize() {
    const float len = length();
    if (len >= 1e-7f) {
        const float scale = 1.0f / len;
        x *= scale;
        y *= scale;
        z *= scale;
    }
    return len;
}

// Follows the right-hand rule: (1, 0, 0) and (0, 1, 0) give (0, 0, 1), and swapping them flips the
// sign.
Vec3f cross(const Vec3f& a, const Vec3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace meshvert
