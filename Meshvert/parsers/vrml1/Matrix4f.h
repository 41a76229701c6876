// A single-precision 4 × 4 matrix for row vectors: a point is the row (x, y, z, 1) times the
// matrix, so the translation lies in the bottom row and A · B applies A first.
#pragma once

#include "Meshvert/parsers/vrml1/Vec3f.h"

#include <array>
#include <span>

namespace meshvert {

class Matrix4f {
public:
    // The identity.
    Matrix4f();
    // Sixteen values in row order.
    explicit Matrix4f(std::span<const float, 16> values);

    void setIdentity();
    void set(std::span<const float, 16> values);
    float* row(int index) { return m_.data() + 4 * index; }
    const float* row(int index) const { return m_.data() + 4 * index; }
    float at(int row, int column) const { return m_[static_cast<std::size_t>(4 * row + column)]; }
    const std::array<float, 16>& values() const { return m_; }

    Matrix4f operator+(const Matrix4f& other) const;
    Matrix4f operator-(const Matrix4f& other) const;
    Matrix4f operator*(float factor) const;
    // this := this · b
    void multiplyRight(const Matrix4f& b);
    // this := a · this
    void multiplyLeft(const Matrix4f& a);
    // The row (p, 1) times the matrix, without the division by w (affine transforms).
    Vec3f transformPoint(const Vec3f& p) const;

    // Turns a row vector about the axis (normalised first) by the angle, right-handed.
    static Matrix4f rotationMatrix(const Vec3f& axis, float angle);
    static Matrix4f scaleMatrix(float sx, float sy, float sz);
    static Matrix4f translationMatrix(float tx, float ty, float tz);

    friend bool operator==(const Matrix4f&, const Matrix4f&) = default;

private:
    std::array<float, 16> m_;
};

} // namespace meshvert
