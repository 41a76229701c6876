// A double-precision 4 × 4 matrix of four rows, multiplied with column vectors.
#pragma once

#include "Meshvert/parsers/vrml1/Vec3d.h"
#include "Meshvert/parsers/vrml1/Vec4d.h"

#include <array>

namespace meshvert {

class Matrix4d {
public:
    Matrix4d(const Vec4d& row0, const Vec4d& row1, const Vec4d& row2, const Vec4d& row3)
        : rows_{row0, row1, row2, row3} {}

    const Vec4d& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    Matrix4d transposed() const;
    // Element i is row i · v.
    Vec4d operator*(const Vec4d& v) const;

    // Turns a column vector about the axis by the angle, right-handed; a row vector times it
    // is turned the other way.
    static Matrix4d rotation3d(const Vec3d& axis, double angle);

private:
    std::array<Vec4d, 4> rows_;
};

// The row (v, 1) times the matrix, divided by the resulting w.
Vec3d pointTimesMatrix(const Vec3d& v, const Matrix4d& m);

} // namespace meshvert
