/*
 * Fits the last segment of a curve under construction to the pointer and to the values held fixed
 * in the settings. compute selects the steps by editing state: a line gets its direction and then
 * its length, an arc its tangent, then centre and radius, then its angle. The coordinates passed
 * in start as the pointer and can come back moved onto the fitted segment, so each step works on
 * what the one before left. An arc's direction, centre and radius stay in the point between calls,
 * for the later states to build on. Settings hold metres and points hold pixels; scale_ is metres
 * per pixel.
 */
#include "KorvantCore/graphics/PendingSegmentFit.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"

#include <cmath>

using CurveMath::pi;
using Settings = PolyCurveDefaultsSettings;

namespace {

// Headings this close to an axis are projected along the axis itself.
constexpr double axisReach = 0.1 - CurveMath::tolerance;

// The difference is not wrapped at a full turn, so a caller that wants both pi and -pi has to pass
// the size of the angle.
bool nearAngle(double angle, double target) {
    return std::fabs(angle - target) < axisReach;
}

// The axis direction nearest to the direction (dx, dy): right and left win their diagonals.
double nearestAxis(double dx, double dy) {
    if (dx > 0 && std::fabs(dy) <= dx)
        return 0;
    if (dx < 0 && std::fabs(dy) <= std::fabs(dx))
        return pi;
    // Reached when the vertical part is the larger, or when there is no direction at all: (3, 4)
    // gives pi / 2 and (0, 0) gives -pi / 2.
    return dy > 0 ? pi / 2 : -pi / 2;
}

} // namespace

PendingSegmentFit::PendingSegmentFit(PolyCurvePointArray& points, double scale, double baseHeight,
                                     Settings& settings, bool altHeld)
    : points_(points), scale_(scale), baseHeight_(baseHeight), settings_(settings),
      altHeld_(altHeld) {}

// Clears what an earlier arc fit left in the point, so that each line fit starts afresh. The
// radius of -1 sets a line apart from an arc, which makeArcStart begins with radius 0.
void PendingSegmentFit::resetToStraight(PolyCurvePoint& point) {
    point.radius = -1;
    point.length = 0;
    point.center = {};
    point.arcAngle = 0;
    point.setDirectionAngle(0);
    point.setHeading(0);
}

void PendingSegmentFit::makeArcStart(PolyCurvePoint& point) const {
    point.radius = 0;
    point.length = 0;
    point.center = {0, 0, settings_.height / scale_};
    point.arcAngle = 0;
    point.setDirectionAngle(0);
    point.setHeading(0);
}

double PendingSegmentFit::defaultsHeightInPixels() const {
    return (settings_.height - baseHeight_) / scale_;
}

// In metres, and negative when the point lies below the settings' height: z 10 at scale 0.05 over
// base 1 is 1.5, which against height 2 gives -0.5.
double PendingSegmentFit::heightDifference(const PolyCurvePoint& point) const {
    return scale_ * point.coord.z + baseHeight_ - settings_.height;
}

void PendingSegmentFit::compute(double& x, double& y, ArcEditingState state) {
    const std::int32_t n = points_.lastIndex();
    if (n < 0)
        return;
    PolyCurvePoint& point = points_[n];
    switch (state) {
    case ArcEditingState::StraightSegment:
        resetToStraight(point);
        fitLineSegment(n, x, y, straightPhase);
        break;
    case ArcEditingState::ArcTangent:
        // The direction has to be fitted before the radius, which is worked out from the heading
        // and from the pointer as fitDirection leaves it.
        makeArcStart(point);
        fitDirection(n, x, y, tangentPhase);
        fitArcRadius(n, x, y);
        break;
    case ArcEditingState::ArcRadius:
        fitArcRadius(n, x, y);
        // With one of these values fixed the angle is fitted in the same step, so the coordinates
        // come back as the arc's end; otherwise the angle waits for its own state.
        if (settings_.isFixed(Settings::fixedRadius) ||
            settings_.isFixed(Settings::fixedCenterAngle) ||
            settings_.isFixed(Settings::fixedBowLength))
            fitArcAngle(n, x, y);
        break;
    case ArcEditingState::ArcAngle:
    case ArcEditingState::ArcDone:
        fitArcAngle(n, x, y);
        break;
    case ArcEditingState::NoEditing:
        break;
    }
}

void PendingSegmentFit::freeDirection(std::int32_t n, double& x, double& y) {
    PolyCurvePoint& point = points_[n];
    double turn = points_.turnTowards(n, x, y);
    // The first point follows no segment and may turn freely. Elsewhere too large a turn is cut to
    // the limit, and the pointer is swung round the point to match, keeping its distance.
    if (n > 0 && std::fabs(turn) > largestFreeTurn) {
        turn = std::copysign(largestFreeTurn, turn);
        // The direction angle is still 0 from the reset in compute, so the turn is added to the
        // heading by hand.
        const double heading = points_.leavingHeading(n) + turn;
        const double distance = std::hypot(x - point.coord.x, y - point.coord.y);
        x = point.coord.x + distance * std::cos(heading);
        y = point.coord.y + distance * std::sin(heading);
    }
    point.setDirectionAngle(turn);
}

// The given angle supplies only the size, the pointer's side the sign: 0.5 becomes -0.5 when the
// pointer lies on the negative side. Straight ahead counts as positive.
double PendingSegmentFit::turnOfFixedSize(std::int32_t n, double angle, double x, double y) const {
    const double size = std::fabs(CurveMath::normalizeAngle(angle));
    return points_.turnTowards(n, x, y) < 0 ? -size : size;
}

// Moves the pointer onto the line that leaves the point along its heading. Unsigned, a pointer
// behind the point is mirrored to the front: heading 0, point at 100 and pointer at 70 give 130,
// where the signed form gives 70.
void PendingSegmentFit::project(std::int32_t n, double& x, double& y, bool signedProjection) const {
    const DCoordinate3d& from = points_[n].coord;
    const double heading = points_.leavingHeading(n);
    const auto along = [signedProjection](double value) {
        return signedProjection ? value : std::fabs(value);
    };
    // Near an axis the other coordinate is copied from the point, which keeps the segment exactly
    // parallel; the sine and cosine of a rounded angle would not.
    if (nearAngle(heading, 0)) {
        x = from.x + along(x - from.x);
        y = from.y;
    } else if (nearAngle(std::fabs(heading), pi)) {
        x = from.x - along(from.x - x);
        y = from.y;
    } else if (nearAngle(heading, pi / 2)) {
        y = from.y + along(y - from.y);
        x = from.x;
    } else if (nearAngle(heading, -pi / 2)) {
        y = from.y - along(from.y - y);
        x = from.x;
    } else {
        const double pointer = std::atan2(y - from.y, x - from.x);
        // Of opposite signs the two are compared by their sizes, so that a pointer across the
        // back of +-pi does not count as a whole turn away.
        const double between = (pointer < 0) != (heading < 0)
                                   ? std::fabs(pointer) - std::fabs(heading)
                                   : pointer - heading;
        const double distance = std::fabs(std::hypot(x - from.x, y - from.y) * std::cos(between));
        x = from.x + distance * std::cos(heading);
        y = from.y + distance * std::sin(heading);
    }
}

void PendingSegmentFit::fitDirection(std::int32_t n, double& x, double& y, Phase phase) {
    PolyCurvePoint& point = points_[n];
    // A connection dictates the heading at the first point only, and altHeld_ releases it.
    const bool fromConnector = n == 0 && settings_.startConnected && !altHeld_;
    const bool dialog = settings_.dialogOpen;
    bool signedProjection = false;
    if (phase == tangentPhase) {
        if (fromConnector) {
            point.setDirectionAngle(settings_.startHeading);
        } else if (!dialog || !settings_.isFixed(Settings::fixedArcTangentAngle)) {
            // freeDirection has already placed the coordinates, so projecting them is skipped here
            // and in the other free cases.
            freeDirection(n, x, y);
            return;
        } else if (n > 0) {
            point.setDirectionAngle(settings_.arcTangentAngle);
        } else if (settings_.isFixed(Settings::fixedLineAngle)) {
            point.setDirectionAngle(settings_.lineAngle);
        } else {
            // The chosen axis already points to the pointer's side, so the projection can keep its
            // sign.
            point.setDirectionAngle(nearestAxis(x - point.coord.x, y - point.coord.y));
            signedProjection = true;
        }
    } else {
        if (!dialog) {
            freeDirection(n, x, y);
            return;
        }
        if (settings_.isFixed(Settings::fixedLineAngle)) {
            point.setDirectionAngle(turnOfFixedSize(n, settings_.lineAngle, x, y));
        } else if (!fromConnector) {
            if (n == 0 || !points_[n - 1].isArc()) {
                freeDirection(n, x, y);
                return;
            }
            // After an arc the line goes on along the arc's tangent.
            point.setDirectionAngle(0);
        } else {
            double heading = settings_.startHeading;
            // The line leaves the connector straight on or at a right angle. With start heading 0,
            // a pointer at angle 0.5 keeps 0, while one at 1.0 is beyond pi / 4 and gives pi / 2.
            const double off = CurveMath::normalizeAngle(
                std::atan2(y - point.coord.y, x - point.coord.x) - heading);
            if (std::fabs(off) >= pi / 4)
                heading += off < 0 ? -pi / 2 : pi / 2;
            point.setDirectionAngle(heading);
        }
    }
    project(n, x, y, signedProjection);
}

void PendingSegmentFit::fitLineSegment(std::int32_t n, double& x, double& y, Phase phase) {
    PolyCurvePoint& point = points_[n];
    const double rise = heightDifference(point);
    const double length = settings_.lineLength;
    // With both values fixed the pointer only picks the side of the turn, and its position is
    // replaced by the computed end.
    if (settings_.isFixed(Settings::fixedLineAngle) &&
        settings_.isFixed(Settings::fixedLineLength)) {
        point.setDirectionAngle(turnOfFixedSize(n, settings_.lineAngle, x, y));
        // The stored length includes the rise, the end in the plane does not: length 4, rise 3 and
        // scale 0.05 store 100 but put the end 80 away.
        point.length = std::hypot(length, rise) / scale_;
        const double heading = points_.leavingHeading(n);
        x = point.coord.x + length / scale_ * std::cos(heading);
        y = point.coord.y + length / scale_ * std::sin(heading);
        return;
    }
    fitDirection(n, x, y, phase);
    if (settings_.dialogOpen && settings_.isFixed(Settings::fixedLineLength)) {
        point.length = std::hypot(length, rise) / scale_;
        // A pointer on the point itself gives no line to intersect, as a and b would both be 0;
        // the end then falls on the point.
        if (length <= 0 || (x == point.coord.x && y == point.coord.y)) {
            x = point.coord.x;
            y = point.coord.y;
            return;
        }
        // The line through point and pointer, as a * x + b * y + c = 0, is cut with a circle of
        // the fixed length. Point (0, 0) and pointer (3, 4) give a 4, b -3, c 0, which meets
        // radius 10 at (6, 8) and (-6, -8).
        const double a = y - point.coord.y;
        const double b = point.coord.x - x;
        const double c = -(a * point.coord.x + b * point.coord.y);
        const double centre[] = {point.coord.x, point.coord.y};
        const CurveMath::PlanePoint end =
            CurveMath::lineCircleIntersection(a, b, c, centre, length / scale_, x, y);
        if (end.x != CurveMath::noPoint) {
            x = end.x;
            y = end.y;
        }
        return;
    }
    point.length = std::sqrt((x - point.coord.x) * (x - point.coord.x) +
                             (y - point.coord.y) * (y - point.coord.y) +
                             std::pow(defaultsHeightInPixels() - point.coord.z, 2));
}

void PendingSegmentFit::fitArcRadius(std::int32_t n, double& x, double& y) {
    PolyCurvePoint& point = points_[n];
    const double heading = points_.leavingHeadingIn(n);
    // Bow length over centre angle is the radius: 6 over 1.5 gives 4 metres. The quotient is
    // formed even when nothing is fixed; the condition below decides whether it counts.
    const double metres = settings_.isFixed(Settings::fixedRadius)
                              ? settings_.radius
                              : std::fabs(settings_.bowLength / settings_.centerAngle);
    // A centre angle of 0 fixes no radius: the arc then goes through the pointer.
    if (settings_.dialogOpen && settings_.isRadiusFixed() && std::isfinite(metres / scale_)) {
        point.radius = metres / scale_;
        CurveMath::centerFromTangentAndRadius(point, x, y, heading, point.radius);
        return;
    }
    CurveMath::centerFromTangentAndPoint(point, x, y, heading);
    point.radius = std::hypot(point.center.x - point.coord.x, point.center.y - point.coord.y);
}

void PendingSegmentFit::fitArcAngle(std::int32_t n, double& x, double& y) {
    PolyCurvePoint& point = points_[n];
    const double heading = points_.leavingHeadingIn(n);
    // A fixed radius allows a centre on either side of the tangent, so it is found anew for the
    // current pointer, before the turning sense is taken from it.
    if (settings_.dialogOpen && settings_.isRadiusFixed())
        CurveMath::centerFromTangentAndRadius(point, x, y, heading, point.radius);
    const bool positive = CurveMath::arcTurnsPositive(point, heading);
    const auto signedBySense = [positive](double angle) {
        return positive ? std::fabs(angle) : -std::fabs(angle);
    };
    double angle = 0;
    if (settings_.isFixed(Settings::fixedCenterAngle)) {
        angle = signedBySense(settings_.centerAngle);
    } else if (settings_.isFixed(Settings::fixedBowLength)) {
        // A radius of 0 gives no angle: the last one stays.
        const double fitted = std::fabs(settings_.bowLength / (scale_ * point.radius));
        // The fitted angle is kept in the settings: bow length 6, scale 0.05 and radius 80 give 6
        // / 4 = 1.5.
        if (std::isfinite(fitted))
            settings_.centerAngle = fitted;
        angle = signedBySense(settings_.centerAngle);
    } else {
        angle = std::atan2(y - point.center.y, x - point.center.x) -
                std::atan2(point.coord.y - point.center.y, point.coord.x - point.center.x);
        // A full turn brings the difference into the arc's sense: from 3.0 to -3.0 is -6.0, which
        // becomes about 0.28 when positive. A pointer at the arc's start gives a full circle, not
        // an empty arc.
        if (positive && angle < CurveMath::tolerance)
            angle += CurveMath::twoPi;
        else if (!positive && angle > -CurveMath::tolerance)
            angle -= CurveMath::twoPi;
    }
    point.arcAngle = angle == PolyCurvePoint::undefinedAngle ? 0 : angle;
    point.length = CurveMath::arcLength(point.radius, point.arcAngle,
                                        defaultsHeightInPixels() - point.coord.z);
    // The end is the start turned about the centre by the arc angle, so it lies on the circle even
    // if the pointer does not: centre (0, 0), start (10, 0) and pi / 2 give (0, 10).
    const double cosine = std::cos(point.arcAngle);
    const double sine = std::sin(point.arcAngle);
    const double dx = point.coord.x - point.center.x;
    const double dy = point.coord.y - point.center.y;
    x = point.center.x + dx * cosine - dy * sine;
    y = point.center.y + dx * sine + dy * cosine;
}
