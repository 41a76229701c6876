/*
 * Composes affine transforms and applies them to points, with element (i, j) stored at 4 · i + j.
 * The default constructor's identity is the starting point: scaleMatrix and translationMatrix
 * change three elements of it, while the elementwise operators overwrite all sixteen. Products run
 * through multiplyRight, which multiplyLeft calls on a copy.
 */
#include "Meshvert/parsers/vrml1/Matrix4f.h"

#include <algorithm>
#include <cmath>

namespace meshvert {

Matrix4f::Matrix4f() {
    setIdentity();
}

Matrix4f::Matrix4f(std::span<const float, 16> values) {
    set(values);
}

void Matrix4f::setIdentity() {
    m_.fill(0.0f);
    m_[0] = m_[5] = m_[10] = m_[15] = 1.0f;
}

void Matrix4f::set(std::span<const float, 16> values) {
    std::copy(values.begin(), values.end(), m_.begin());
}

Matrix4f Matrix4f::operator+(const Matrix4f& other) const {
    Matrix4f sum;
    for (std::size_t i = 0; i < 16; ++i)
        sum.m_[i] = m_[i] + other.m_[i];
    return sum;
}

Matrix4f Matrix4f::operator-(const Matrix4f& other) const {
    Matrix4f difference;
    for (std::size_t i = 0; i < 16; ++i)
        difference.m_[i] = m_[i] - other.m_[i];
    return difference;
}

Matrix4f Matrix4f::operator*(float factor) const {
    Matrix4f product;
    for (std::size_t i = 0; i < 16; ++i)
        product.m_[i] = m_[i] * factor;
    return product;
}

void Matrix4f::multiplyRight(const Matrix4f& b) {
    // The old values are kept because each element written is still needed as a factor for the
    // rest of its row. Starting from a translation by (1, 0, 0), multiplying a scale by 2 on the
    // right sends the origin to (2, 0, 0); multiplying it on the left sends it to (1, 0, 0).
    const Matrix4f t = *this;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += t.at(i, k) * b.at(k, j);
            m_[static_cast<std::size_t>(4 * i + j)] = sum;
        }
    }
}

void Matrix4f::multiplyLeft(const Matrix4f& a) {
    // Works on a copy, as a is constant and this matrix must stay unchanged until the product is
    // complete.
    Matrix4f t = a;
    t.multiplyRight(*this);
    *this = t;
}

Vec3f Matrix4f::transformPoint(const Vec3f& p) const {
    // Each coordinate uses one column, and the fourth column is never read, so a projective matrix
    // gives its result undivided.
    return {p.x * at(0, 0) + p.y * at(1, 0) + p.z * at(2, 0) + at(3, 0),
            p.x * at(0, 1) + p.y * at(1, 1) + p.z * at(2, 1) + at(3, 1),
            p.x * at(0, 2) + p.y * at(1, 2) + p.z * at(2, 2) + at(3, 2)};
}

Matrix4f Matrix4f::rotationMatrix(const Vec3f& axis, float angle) {
    Vec3f n = axis;
    n.normalize();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = n.x;
    const float y = n.y;
    const float z = n.z;
    // The transpose of the layout in Matrix4d::rotation3d, with the signs of s swapped, because
    // points are rows here. A quarter turn about z gives the first row (0, 1, 0, 0), so (1, 0, 0)
    // becomes (0, 1, 0).
    const std::array<float, 16> values{t * x * x + c,
                                       t * x * y + s * z,
                                       t * x * z - s * y,
                                       0.0f,
                                       t * x * y - s * z,
                                       t * y * y + c,
                                       t * y * z + s * x,
                                       0.0f,
                                       t * x * z + s * y,
                                       t * y * z - s * x,
                                       t * z * z + c,
                                       0.0f,
                                       0.0f,
                                       0.0f,
                                       0.0f,
                                       1.0f};
    return Matrix4f(values);
}

Matrix4f Matrix4f::scaleMatrix(float sx, float sy, float sz) {
    Matrix4f scale;
    scale.m_[0] = sx;
    scale.m_[5] = sy;
    scale.m_[10] = sz;
    return scale;
}

Matrix4f Matrix4f::translationMatrix(float tx, float ty, float tz) {
    Matrix4f translation;
    // Elements 12 to 14 are the bottom row, which transformPoint adds unscaled.
    translation.m_[12] = tx;
    translation.m_[13] = ty;
    translation.m_[14] = tz;
    return translation;
}

} // namespace meshvert
