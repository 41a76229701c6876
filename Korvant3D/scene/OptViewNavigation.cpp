// Moving a view's camera by mouse, wheel, touch, keys and 3D controller: turning about a pivot,
// panning by the world size of a pixel, zooming about the point under the cursor, the standard
// views.
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace VectorArithmetic;
using CameraGeometry::rotateByAngles;
using CameraGeometry::viewDirectionFor;

namespace {

constexpr double pi = std::numbers::pi;
// Radians of a turn per unit of the orbit's deltas (a mouse pixel).
constexpr double orbitStep = 0.01;
// Moves shorter than this (squared) are noise.
constexpr double leastSquaredPan = 1e-12;
constexpr double leastFactorChange = 1e-6;
constexpr double factorZoomLimit = 5;
constexpr int zoomSpan = 50;
constexpr double multiAxisScale = 0.02;

// The steady-clock ticks at which the 3D controller's motion was last applied, one for the
// whole engine: there is one controller.
std::int64_t lastMultiAxisTicks = 0;

// Within a quarter radian of a quarter turn, in either direction.
bool nearQuarterTurn(double angle) {
    return std::lround(2 * (std::fmod(std::abs(angle), pi) - pi / 2)) == 0;
}

DCoordinate3d withoutZ(const DCoordinate3d& v) {
    return {v.x, v.y, 0};
}

} // namespace

ViewPlane OptView::getGroundReferencePlane() const {
    const bool aboutX = nearQuarterTurn(angles_.x);
    const bool aboutY = nearQuarterTurn(angles_.y);
    const DCoordinate3d down{0, 0, -1};
    if (!aboutX && !aboutY)
        return {down, 0};
    // Looking about horizontally the ground is seen edge on: stand it up across the view.
    const DCoordinate3d quarterTurns{aboutX ? pi / 2 : 0, aboutY ? pi / 2 : 0,
                                     nearQuarterTurn(angles_.z) ? pi / 2 : 0};
    return {rotateByAngles(down, quarterTurns), 0};
}

DCoordinate3d OptView::getOrbitPoint(int x, int y) const {
    DCoordinate3d point;
    cursorOnPlane(x, height_ - y, getGroundReferencePlane(), point);
    return point;
}

void OptView::orbitCamera(const DCoordinate3d& pivot, double a, double b) {
    if (a == 0 && b == 0)
        return;
    orbit({b * -orbitStep, 0, a * orbitStep}, pivot);
    perspectivePixelSize_ = -1.0;
}

void OptView::panPerspective(double dx, double dy) {
    const double c = perspectivePixelSizeAt();
    const DCoordinate3d step{c * dx, c * dy, 0};
    if (dot(step, step) < leastSquaredPan)
        return;
    moveEye(rotateByAngles(step, angles_));
}

void OptView::zoomPerspective(int x, int y, double amount) {
    if (amount == 0)
        return;
    const ViewPlane plane = getOrbitPlane();
    DCoordinate3d before;
    const bool hit = cursorOnPlane(x, height_ - y, plane, before);
    const DCoordinate3d view = viewDirectionFor(angles_, 1);
    moveEye(scaled(view, std::sqrt(perspectivePixelSizeAt()) * 0.125 * amount));
    DCoordinate3d after;
    if (hit && cursorOnPlane(x, height_ - y, plane, after)) {
        // Back across the view by what the point under the cursor slid.
        const DCoordinate3d slid = minus(before, after);
        moveEye(minus(slid, scaled(view, dot(slid, view))));
    }
    perspectivePixelSize_ = -1.0;
}

void OptView::zoomPerspectiveByFactor(int x, int y, double factor) {
    const double change = factor - 1;
    if (std::abs(change) < leastFactorChange)
        return;
    const ViewPlane plane = getOrbitPlane();
    DCoordinate3d before;
    const bool hit = cursorOnPlane(x, height_ - y, plane, before);
    DCoordinate3d from;
    DCoordinate3d to;
    cursorOnPlane(width_ / 2 - zoomSpan, height_ / 2, plane, from);
    cursorOnPlane(width_ / 2 + zoomSpan, height_ / 2, plane, to);
    const double span = length(minus(to, from));
    moveEye(viewDirectionFor(angles_, span * factorZoomLimit *
                                          std::clamp(change, -factorZoomLimit, factorZoomLimit)));
    DCoordinate3d after;
    if (hit && cursorOnPlane(x, height_ - y, plane, after))
        moveEye(withoutZ(minus(before, after)));
    perspectivePixelSize_ = -1.0;
}

void OptView::panPlanning(double dx, double dy) {
    const double c = planningPixelSizeAt();
    if ((c * dx) * (c * dx) + (c * dy) * (c * dy) < leastSquaredPan)
        return;
    planningCentre_ = {planningCentre_.x + c * dx, planningCentre_.y + c * dy};
    if (!cameraAttachment_)
        setPlanningViewpoint(planningCentre_, planningDistance_);
}

void OptView::zoomPlanning(int x, int y, double amount) {
    if (amount == 0)
        return;
    const double step = planningDistance_ < 1 ? planningDistance_ : std::sqrt(planningDistance_);
    zoomPlanningTo(x, y, planningDistance_ - step * amount * 0.006);
}

void OptView::zoomPlanningByFactor(int x, int y, double factor) {
    const double change = factor - 1;
    if (std::abs(change) < leastFactorChange)
        return;
    const ViewPlane plane = planningGridPlane();
    DCoordinate3d from;
    DCoordinate3d to;
    if (width_ >= 1 && height_ >= 1) {
        const double across = 1 - static_cast<double>(height_ / 2) / height_;
        CameraGeometry::rayHitsPlane(
            getViewRay(static_cast<double>(width_ / 2 - zoomSpan) / width_, across), plane, from);
        CameraGeometry::rayHitsPlane(
            getViewRay(static_cast<double>(width_ / 2 + zoomSpan) / width_, across), plane, to);
    }
    const double span = length(minus(to, from));
    zoomPlanningTo(x, y,
                   planningDistance_ - span * factorZoomLimit *
                                           std::clamp(change, -factorZoomLimit, factorZoomLimit));
}

void OptView::zoomPlanningTo(int x, int y, double distance) {
    const ViewPlane plane = planningGridPlane();
    DCoordinate3d before;
    const bool hit = cursorOnPlane(x, height_ - y, plane, before);
    planningDistance_ = std::max(distance, CameraGeometry::leastPlanningDistance);
    if (!cameraAttachment_)
        setPlanningViewpoint(planningCentre_, planningDistance_);
    DCoordinate3d after;
    if (hit && cursorOnPlane(x, height_ - y, plane, after)) {
        planningCentre_ = {planningCentre_.x + before.x - after.x,
                           planningCentre_.y + before.y - after.y};
        if (!cameraAttachment_)
            setPlanningViewpoint(planningCentre_, planningDistance_);
    }
    planningPixelSize_ = -1.0;
}

void OptView::applyMultiAxisInput(const std::array<std::int16_t, 6>& axes, std::int64_t nowTicks) {
    for (std::size_t axis = 0; axis < axes.size(); ++axis)
        multiAxisSums_[axis] += axes[axis];
    // A controller reports faster than the view draws: what comes meanwhile is summed.
    if (nowTicks - lastMultiAxisTicks < lastFrameTicks_)
        return;
    // Translation x, y, z, rotation x, y, z; rotation about y is not used.
    const std::int32_t tx = multiAxisSums_[0];
    const std::int32_t ty = multiAxisSums_[1];
    const std::int32_t tz = multiAxisSums_[2];
    const std::int32_t rx = multiAxisSums_[3];
    const std::int32_t rz = multiAxisSums_[5];
    if (tx != 0 || tz != 0)
        panPerspective(tx * -multiAxisScale, tz * multiAxisScale);
    if (ty != 0)
        zoomPerspective(cursorPosition_[0], cursorPosition_[1], ty >> 3);
    if (rz != 0 || rx != 0)
        orbitCamera(getOrbitPoint(cursorPosition_[0], cursorPosition_[1]), rz * multiAxisScale,
                    rx * multiAxisScale);
    multiAxisSums_.fill(0);
    lastMultiAxisTicks = nowTicks;
}

bool OptView::setStandardView(std::int32_t kind, const std::vector<const KvPath*>& paths) {
    // Turns about x and about z.
    static constexpr double turns[][2] = {{pi / 2, pi / 2},  {pi / 2, pi}, {0, 0},
                                          {pi / 2, -pi / 2}, {pi / 2, 0},  {pi, 0}};
    if (kind < rightView || kind > bottomView)
        return false;
    angles_ = {turns[kind][0], 0, turns[kind][1]};
    applyCamera();
    perspectivePixelSize_ = -1.0;
    leavePathCreation();
    fitPaths(paths);
    return true;
}
