/*
 * Builds matrices that turn column vectors about an axis, and applies matrices to vectors; a row
 * vector goes through the transpose, since v · M has the same elements as transposed M · v.
 */
#include "Meshvert/parsers/vrml1/Matrix4d.h"

#include <cmath>

namespace meshvert {

Matrix4d Matrix4d::transposed() const {
    const auto column = [this](int j) {
        return Vec4d(rows_[0][j], rows_[1][j], rows_[2][j], rows_[3][j]);
    };
    return {column(0), column(1), column(2), column(3)};
}

Vec4d Matrix4d::operator*(const Vec4d& v) const {
    return {rows_[0].dot(v), rows_[1].dot(v), rows_[2].dot(v), rows_[3].dot(v)};
}

Matrix4d Matrix4d::rotation3d(const Vec3d& axis, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    // No axis, no turn: the division by a zero length would fill the matrix with NaNs.
    if (axis.squaredLength() == 0.0)
        return {
            {1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};
    Vec3d n = axis;
    n.normalize();
    const double x = n.x;
    const double y = n.y;
    const double z = n.z;
    // A quarter turn about z has c = 0, s = 1, t = 1 and begins with the rows (0, -1, 0, 0) and
    // (1, 0, 0, 0), so the column (1, 0, 0) becomes (0, 1, 0).
    return {{t * x * x + c, t * x * y - s * z, t * x * z + s * y, 0.0},
            {t * x * y + s * z, t * y * y + c, t * y * z - s * x, 0.0},
            {t * x * z - s * y, t * y * z + s * x, t * z * z + c, 0.0},
            {0.0, 0.0, 0.0, 1.0}};
}

Vec3d pointTimesMatrix(const Vec3d& v, const Matrix4d& m) {
    const Vec4d product = m.transposed() * Vec4d(v);
    // Needs a w other than 0; a last column of (0, 0, 0, 1), as in rotation3d, gives 1.
    return {product.x / product.w, product.y / product.w, product.z / product.w};
}

} // namespace meshvert
