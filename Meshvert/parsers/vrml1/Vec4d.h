// A double-precision homogeneous vector; a new one is (0, 0, 0, 1).
#pragma once

#include "Meshvert/parsers/vrml1/Vec3d.h"

namespace meshvert {

struct Vec4d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    Vec4d() = default;
    Vec4d(double newX, double newY, double newZ, double newW)
        : x(newX), y(newY), z(newZ), w(newW) {}
    // The point with w = 1.
    explicit Vec4d(const Vec3d& v) : x(v.x), y(v.y), z(v.z) {}

    void set(double newX, double newY, double newZ, double newW) {
        *this = {newX, newY, newZ, newW};
    }
    // An index above 3 gives element 0.
    double operator[](int index) const;
    double dot(const Vec4d& other) const {
        return x * other.x + y * other.y + z * other.z + w * other.w;
    }
};

} // namespace meshvert
