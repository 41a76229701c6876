/*
 * Gives Vec3d its element access by index, its length and its in-place division.
 */
#include "Meshvert/parsers/vrml1/Vec3d.h"

#include <cmath>

namespace meshvert {

// A negative index also falls to default and gives x.
double Vec3d::operator[](int index) const {
    switch (index) {
    case 1:
        return y;
    case 2:
        return z;
    default:
        return x;
    }
}

double Vec3d::length() const {
    return std::sqrt(squaredLength());
}

Vec3d& Vec3d::operator/=(double divisor) {
    x /= divisor;
    y /= divisor;
    z /= divisor;
    return *this;
}

} // namespace meshvert
