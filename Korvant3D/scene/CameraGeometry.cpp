/*
 * Converts between camera angles, viewing directions and camera matrices, with plane, ray and box
 * helpers beside them. Vectors are rows, so the left factor of a matrix product acts first.
 * cameraMatrixFor puts the transposed axis frame before the Euler transform, and
 * placementOfCameraMatrix multiplies by cameraAxes to cancel it.
 */
#include "Korvant3D/scene/CameraGeometry.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>

using namespace VectorArithmetic;

namespace {

// Uses the upper 3x3 part only; the translation in row 3 is left out, so directions are turned but
// not moved.
DCoordinate3d times(const DCoordinate3d& v, const Matrix4d& m) {
    return {v.x * m(0, 0) + v.y * m(1, 0) + v.z * m(2, 0),
            v.x * m(0, 1) + v.y * m(1, 1) + v.z * m(2, 1),
            v.x * m(0, 2) + v.y * m(1, 2) + v.z * m(2, 2)};
}

bool isZeroVector(const DCoordinate3d& v) {
    return v.x == 0 && v.y == 0 && v.z == 0;
}

// The camera-matrix frame in camera space: its x looks ahead, y to the left, z up.
const Matrix4d& cameraAxes() {
    static const Matrix4d axes(
        Matrix4d::Elements{0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0, 0, 0, 1});
    return axes;
}

} // namespace

namespace CameraGeometry {

DCoordinate3d rotateByAngles(const DCoordinate3d& v, const DCoordinate3d& angles) {
    if (isZeroVector(v) || isZeroVector(angles))
        return v;
    return times(v, makeEulerTransform({}, angles));
}

DCoordinate3d rotateByInverseAngles(const DCoordinate3d& v, const DCoordinate3d& angles) {
    if (isZeroVector(v) || isZeroVector(angles))
        return v;
    Matrix4d rotation = makeEulerTransform({}, angles);
    // A rotation's transpose is its inverse.
    transposeMatrix(rotation);
    return times(v, rotation);
}

DCoordinate3d viewDirectionFor(const DCoordinate3d& angles, double length) {
    return scaled(rotateByAngles({0, 0, -1}, angles), length);
}

// An 800 x 400 area has aspect 2, so extents 10 and 4 need max(10 / 2, 4) = 5; a 400 x 800 area
// has aspect 0.5 and needs max(10 * 0.5, 4) = 5 too.
double fitSize(double extentX, double extentY, int width, int height) {
    const double aspect =
        width > 0 && height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 1.0;
    // The fit's size rule: a portrait area multiplies the x extent by the aspect.
    return std::max(width >= height ? extentX / aspect : extentX * aspect, extentY);
}

Matrix4d cameraMatrixFor(const DCoordinate3d& eye, const DCoordinate3d& angles) {
    // Transposed, the axes take (1, 0, 0), ahead in the matrix frame, to (0, 0, -1), ahead in
    // camera space; the angles and the eye apply after that.
    Matrix4d fromAxes = cameraAxes();
    transposeMatrix(fromAxes);
    return fromAxes.mult(makeEulerTransform(eye, angles));
}

bool placementOfCameraMatrix(const Matrix4d& matrix, DCoordinate3d& eye, DCoordinate3d& angles) {
    DCoordinate3d translation;
    DCoordinate3d scale;
    Matrix4d rotation;
    DCoordinate3d turned;
    // Results stay in locals until both steps succeed; the scale is dropped.
    if (!decomposeMatrix(matrix, translation, rotation, scale) ||
        !getMatrixEulerAngles(cameraAxes().mult(rotation), turned))
        return false;
    eye = translation;
    angles = turned;
    return true;
}

bool rayHitsPlane(const ViewRay& ray, const ViewPlane& plane, DCoordinate3d& hit) {
    const double k = dot(plane.normal, ray.direction);
    if (std::abs(k) <= parallelLimit)
        return false;
    // Solves normal · (origin + t * direction) + offset = 0. From height 10 along (0, 0, -2) to
    // the plane z = 0, k is -2 and t is 5; a negative t is a hit behind the origin.
    const double t = -(dot(plane.normal, ray.origin) + plane.offset) / k;
    hit = plus(ray.origin, scaled(ray.direction, t));
    return true;
}

DCoordinate3d boxCorner(const JtBBox& box, int corner) {
    // Corner 5 is 4 + 1: maximum x, minimum y, maximum z.
    return {(corner & 1 ? box.max : box.min)[0], (corner & 2 ? box.max : box.min)[1],
            (corner & 4 ? box.max : box.min)[2]};
}

ViewPlane planeThrough(const DCoordinate3d& point, const DCoordinate3d& normal) {
    return {normal, -dot(normal, point)};
}

} // namespace CameraGeometry
