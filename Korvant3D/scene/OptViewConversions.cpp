// Between the pixels of a view and the world: rays through the view, points under the cursor,
// points projected onto the view, the world size of a pixel and the screen box of an object.
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtViewpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace VectorArithmetic;
using CameraGeometry::parallelLimit;

namespace {

// Pixels either side of the middle between which the pixel size is measured.
constexpr int pixelSizeSpan = 50;
// Objects of at most this many pixels across on screen have no screen box.
constexpr double leastScreenSize = 9;
constexpr double leastExtent = 1e-6;

DCoordinate3d toCoordinate(const std::array<double, 3>& p) {
    return {p[0], p[1], p[2]};
}

// Where the ray meets the plane as a projection takes it: a ray along the plane meets it at its
// origin when the origin lies in the plane, else nowhere near.
DCoordinate3d projectionHit(const ViewRay& ray, const ViewPlane& plane) {
    const double k = dot(plane.normal, ray.direction);
    const double offset = dot(plane.normal, ray.origin) + plane.offset;
    double t = std::numeric_limits<double>::max();
    if (std::abs(k) > parallelLimit)
        t = -offset / k;
    else if (std::abs(offset) < parallelLimit)
        t = 0;
    return plus(ray.origin, scaled(ray.direction, t));
}

double projectedRatio(const DCoordinate3d& a, const DCoordinate3d& axis) {
    const double along = dot(a, axis);
    const double squared = dot(axis, axis);
    return squared == 0 ? along : along / squared;
}

// Far points land outside the integers' range at its end.
std::int32_t clampedPixel(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(
        std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

} // namespace

ViewRay OptView::getViewRay(double x, double y) const {
    ViewRay ray;
    std::array<double, 3> origin{};
    std::array<double, 3> direction{};
    const JtViewingPlatform* camera = viewingPlatform();
    if (!camera || !camera->rayThrough(0, x, y, origin, direction))
        return ray;
    ray = {toCoordinate(origin), toCoordinate(direction)};
    // A perspective ray starts at the eye: the near plane moves with the scene before each draw,
    // and turning about a pivot from there would pull the camera towards it.
    if (camera == perspectiveCamera_.get() && camera->viewpoint()) {
        const JtViewpoint::Vec3& eye = camera->viewpoint()->lookFrom();
        ray.origin = {eye[0], eye[1], eye[2]};
    }
    return ray;
}

ViewPlane OptView::getOrbitPlane() const {
    const JtBBox box = cameraSceneBox();
    const DCoordinate3d view = CameraGeometry::viewDirectionFor(angles_, 1);
    DCoordinate3d sum;
    int inFront = 0;
    if (!box.isEmpty()) {
        // Each mix of minimum, middle and maximum on the three axes.
        const JtBBox::Point middle{(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                                   (box.min[2] + box.max[2]) / 2};
        const JtBBox::Point* levels[3] = {&box.min, &middle, &box.max};
        for (const JtBBox::Point* x : levels)
            for (const JtBBox::Point* y : levels)
                for (const JtBBox::Point* z : levels)
                    if (const DCoordinate3d point{(*x)[0], (*y)[1], (*z)[2]};
                        dot(minus(point, eye_), view) > 0) {
                        sum = plus(sum, point);
                        ++inFront;
                    }
    }
    // Averaging all 27 points gives the centre; with none in front the grid's origin stands in.
    const DCoordinate3d through = inFront == 0 ? gridOrigin() : scaled(sum, 1.0 / inFront);
    return CameraGeometry::planeThrough(through, view);
}

DCoordinate3d OptView::visibleDiagonal() const {
    return minus(getViewRay(1, 0).origin, getViewRay(0, 1).origin);
}

bool OptView::cursorOnPlane(int x, int y, const ViewPlane& plane, DCoordinate3d& point) const {
    if (width_ < 1 || height_ < 1)
        return false;
    return CameraGeometry::rayHitsPlane(
        getViewRay(static_cast<double>(x) / width_, 1 - static_cast<double>(y) / height_), plane,
        point);
}

std::array<double, 2> OptView::worldToNormalized(const DCoordinate3d& point) const {
    const DCoordinate3d view = projection_ == planning
                                   ? DCoordinate3d{0, 0, -1}
                                   : CameraGeometry::viewDirectionFor(angles_, 1);
    const ViewPlane plane = CameraGeometry::planeThrough(point, view);
    const DCoordinate3d origin = projectionHit(getViewRay(0, 0), plane);
    const DCoordinate3d a = minus(point, origin);
    return {projectedRatio(a, minus(projectionHit(getViewRay(1, 0), plane), origin)),
            projectedRatio(a, minus(projectionHit(getViewRay(0, 1), plane), origin))};
}

std::array<std::int32_t, 2> OptView::worldToPixel(const DCoordinate3d& point) const {
    const std::array<double, 2> at = worldToNormalized(point);
    return {clampedPixel(width_ * at[0]), clampedPixel(height_ - std::trunc(height_ * at[1]))};
}

double OptView::perspectivePixelSizeAt() {
    if (perspectivePixelSize_ >= 0)
        return perspectivePixelSize_;
    const ViewPlane plane = getOrbitPlane();
    DCoordinate3d from;
    DCoordinate3d to;
    cursorOnPlane(width_ / 2 - pixelSizeSpan, height_ / 2, plane, from);
    cursorOnPlane(width_ / 2 + pixelSizeSpan, height_ / 2, plane, to);
    perspectivePixelSize_ = length(minus(to, from)) * 0.01;
    return perspectivePixelSize_;
}

double OptView::planningPixelSizeAt() {
    if (planningPixelSize_ >= 0)
        return planningPixelSize_;
    const ViewPlane plane = planningGridPlane();
    DCoordinate3d from;
    DCoordinate3d to;
    if (width_ >= 1 && height_ >= 1) {
        const double y = 1 - static_cast<double>(height_ / 2) / height_;
        CameraGeometry::rayHitsPlane(
            getViewRay(static_cast<double>(width_ / 2 - pixelSizeSpan) / width_, y), plane, from);
        CameraGeometry::rayHitsPlane(
            getViewRay(static_cast<double>(width_ / 2 + pixelSizeSpan) / width_, y), plane, to);
    }
    planningPixelSize_ = length(minus(to, from)) * 0.01;
    return planningPixelSize_;
}

bool OptView::objectScreenRect(GraphObject* object, std::array<double, 2>& lowerLeft,
                               std::array<double, 2>& upperRight) const {
    if (!object)
        return false;
    JtBBox box = object->getBoundingBox(false);
    if (object != object_) {
        GraphObject::Matrix4 placement;
        if (!object->getChainMatrix(true, object_, placement))
            return false;
        const JtBBox own = box;
        box = JtBBox{};
        GraphObject::transformBox(placement, box, own);
    }
    if (box.isEmpty() || box.min[0] == std::numeric_limits<double>::max())
        return false;
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (const double extent = box.max[axis] - box.min[axis];
            extent > -leastExtent && extent < leastExtent)
            return false;
    double left = std::numeric_limits<double>::max();
    double right = -left;
    double top = left;
    double bottom = -left;
    for (int corner = 0; corner < 8; ++corner) {
        const std::array<std::int32_t, 2> pixel =
            worldToPixel(CameraGeometry::boxCorner(box, corner));
        left = std::min<double>(left, pixel[0]);
        right = std::max<double>(right, pixel[0]);
        top = std::min<double>(top, pixel[1]);
        bottom = std::max<double>(bottom, pixel[1]);
    }
    const double size = std::max(right - left, bottom - top);
    if (size <= leastScreenSize)
        return false;
    const double high = size * ((box.max[1] - box.min[1]) / (box.max[0] - box.min[0]));
    if (high <= leastScreenSize)
        return false;
    const double upper = height_ - top;
    lowerLeft = {right - size, upper - high};
    upperRight = {right, upper};
    return true;
}

ViewPlane OptView::planningGridPlane() const {
    const int axis = grid_.gridPlaneAxis();
    const DCoordinate3d downNormal{axis == 0 ? -1.0 : 0.0, axis == 1 ? -1.0 : 0.0,
                                   axis == 2 ? -1.0 : 0.0};
    return CameraGeometry::planeThrough(gridOrigin(), downNormal);
}

DCoordinate3d OptView::gridOrigin() const {
    const ViewGrid::Point& origin = grid_.origin();
    return {origin[0], origin[1], origin[2]};
}
