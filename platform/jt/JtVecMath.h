// Small operations on three-component vectors of the toolkit.
#pragma once

#include "platform/jt/JtFixedVec.h"

#include <cmath>

namespace Jt {

template <class T> using Vec3Of = JtFixedVec<T, 3>;

template <class T> bool isFinite(const Vec3Of<T>& v) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}
template <class T> Vec3Of<T> minus(const Vec3Of<T>& a, const Vec3Of<T>& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
template <class T> Vec3Of<T> scaled(const Vec3Of<T>& v, T factor) {
    return {v[0] * factor, v[1] * factor, v[2] * factor};
}
template <class T> T dot(const Vec3Of<T>& a, const Vec3Of<T>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
template <class T> Vec3Of<T> cross(const Vec3Of<T>& a, const Vec3Of<T>& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// The vector scaled to unit length; false for a zero or non-finite one, with `unit` unchanged.
template <class T> bool normalised(const Vec3Of<T>& v, Vec3Of<T>& unit) {
    const T length = std::sqrt(dot(v, v));
    if (!(length > T(0)) || !std::isfinite(length))
        return false;
    unit = scaled(v, T(1) / length);
    return true;
}

} // namespace Jt
