// A double-precision vector of the VRML 2.0 code.
#pragma once

namespace meshvert {

struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    void set(double newX, double newY, double newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }
    // An index above 2 gives element 0.
    double operator[](int index) const;
    double length() const;
    double squaredLength() const { return x * x + y * y + z * z; }
    Vec3d& operator/=(double divisor);
    // Divides by the length.
    void normalize() { *this /= length(); }
};

} // namespace meshvert
