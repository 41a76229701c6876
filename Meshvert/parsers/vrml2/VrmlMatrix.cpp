/*
 * Supplies the matrix and vector arithmetic with which the VRML 2.0 reader places points and
 * directions. Builders start from the identity or fill all sixteen values, multiply combines two
 * matrices, and determinant and inverse share the same 3 x 3 minors. Element (row, column) lies at
 * index row * 4 + column, a layout that at() and the literal indices both rely on.
 */
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

#include <cmath>

namespace meshvert {

namespace {

constexpr float kSingularDeterminant = 1e-8f;

float at(const Matrix4f& m, int row, int column) {
    return m[row * 4 + column];
}

// The determinant of the 3 x 3 left when row and column are struck out.
float minor3(const Matrix4f& m, int row, int column) {
    // The values left are gathered row by row: striking out row 0 and column 1 keeps elements 4,
    // 6, 7, 8, 10, 11, 12, 14 and 15.
    float values[9];
    int n = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == row)
            continue;
        for (int c = 0; c < 4; ++c)
            if (c != column)
                values[n++] = at(m, r, c);
    }
    const auto det2 = [](float a, float b, float c, float d) { return a * d - b * c; };
    return values[0] * det2(values[4], values[5], values[7], values[8]) -
           values[1] * det2(values[3], values[5], values[6], values[8]) +
           values[2] * det2(values[3], values[4], values[6], values[7]);
}

} // namespace

Matrix4f identityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix4f translationMatrix(const Vector3f& offset) {
    Matrix4f m = identityMatrix();
    // The last row carries the offset, so an offset of (5, 0, 0) takes the point (1, 2, 3) to (6,
    // 2, 3).
    m[12] = offset[0];
    m[13] = offset[1];
    m[14] = offset[2];
    return m;
}

Matrix4f scaleMatrix(const Vector3f& factors) {
    Matrix4f m = identityMatrix();
    m[0] = factors[0];
    m[5] = factors[1];
    m[10] = factors[2];
    return m;
}

Matrix4f rotationMatrix(float x, float y, float z, float angle) {
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero axis is not divided, as that would spread NaN through the matrix.
    if (length > 0) {
        x /= length;
        y /= length;
        z /= length;
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1 - c;
    // A quarter turn about z makes row 0 (0, 1, 0), which takes the x axis to the y axis.
    return {x * x * t + c,
            x * y * t + z * s,
            x * z * t - y * s,
            0,
            x * y * t - z * s,
            y * y * t + c,
            y * z * t + x * s,
            0,
            x * z * t + y * s,
            y * z * t - x * s,
            z * z * t + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix4f multiply(const Matrix4f& a, const Matrix4f& b) {
    Matrix4f result{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(a, r, k) * at(b, k, c);
            result[r * 4 + c] = sum;
        }
    return result;
}

void multiplyLeft(Matrix4f& m, const Matrix4f& a) {
    // The product is complete before m is overwritten, so m can serve as the right factor.
    m = multiply(a, m);
}

float determinant(const Matrix4f& m) {
    float sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += (c % 2 == 0 ? 1.0f : -1.0f) * at(m, 0, c) * minor3(m, 0, c);
    return sum;
}

Matrix4f inverse(const Matrix4f& m) {
    Matrix4f adjugate{};
    // The cofactor of (r, c) is stored at (c, r), the transposition that makes the adjugate.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            adjugate[c * 4 + r] = ((r + c) % 2 == 0 ? 1.0f : -1.0f) * minor3(m, r, c);
    const float det = determinant(m);
    if (std::fabs(det) < kSingularDeterminant)
        return adjugate;
    for (float& value : adjugate)
        value /= det;
    return adjugate;
}

Vector3f transformPoint(const Vector3f& point, const Matrix4f& m) {
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] =
            point[0] * at(m, 0, c) + point[1] * at(m, 1, c) + point[2] * at(m, 2, c) + at(m, 3, c);
    // A w of zero has nothing to divide by, so the three sums are returned as they are.
    if (out[3] != 0)
        return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    return {out[0], out[1], out[2]};
}

Vector3f transformDirection(const Vector3f& direction, const Matrix4f& m) {
    Vector3f out{};
    for (int c = 0; c < 3; ++c)
        out[c] =
            direction[0] * at(m, 0, c) + direction[1] * at(m, 1, c) + direction[2] * at(m, 2, c);
    return out;
}

void movePoints(std::vector<float>& xyz, const Matrix4f& m) {
    // Leftover values after the last full triple stay as they are: of 7 floats the first 6 are
    // moved.
    for (std::size_t k = 0; k + 2 < xyz.size(); k += 3) {
        // All three results are computed before one is written, since each depends on all three
        // old coordinates.
        const Vector3f turned = transformDirection({xyz[k], xyz[k + 1], xyz[k + 2]}, m);
        for (int c = 0; c < 3; ++c)
            xyz[k + c] = turned[c] + at(m, 3, c);
    }
}

void turnDirections(std::vector<float>& xyz, const Matrix4f& m) {
    for (std::size_t k = 0; k + 2 < xyz.size(); k += 3) {
        const Vector3f turned = transformDirection({xyz[k], xyz[k + 1], xyz[k + 2]}, m);
        for (int c = 0; c < 3; ++c)
            xyz[k + c] = turned[c];
    }
}

Vector3f subtract(const Vector3f& a, const Vector3f& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vector3f cross(const Vector3f& a, const Vector3f& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

} // namespace meshvert
