/*
 * Reduces angles to one turn, turns them into directions, and finds the centres and meeting points
 * that arcs are built from. The functions keep no state between calls; the two that place a centre
 * write it into the point they are given. Both take their direction from unitVectorOfAngle, so a
 * heading along an axis brings no stray rounding into the centre. circleIntersection reduces its
 * problem to a line and a circle, and there a miss travels back as noPoint, which a caller has to
 * test before using the coordinates.
 */
#include "KorvantCore/graphics/CurveMath.h"

#include "KorvantCore/graphics/PolyCurvePoint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace CurveMath {

namespace {

constexpr std::array<double, 8> powersOfTen = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
// How far a centre is put when the other point lies on the tangent.
constexpr double farCentre = 40000;

bool near(double a, double b) {
    return std::fabs(a - b) < tolerance;
}

} // namespace

std::int32_t roundToPixel(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

double roundToDecimals(double value, int decimals) {
    // The number of decimals is the index into the table, so it is clamped first: 9 decimals round
    // like 7. With 1 decimal, 1.25 becomes 12.5, then 13, then 1.3.
    const double power = powersOfTen[std::size_t(std::clamp(decimals, 0, 7))];
    return std::round(value * power) / power;
}

double snapToThousandths(double value, double epsilon) {
    double rounded = std::round(value * 1000) / 1000;
    // Negative zero also compares equal to 0, so this assignment drops the sign that rounding
    // -0.0002 leaves behind.
    if (rounded == 0)
        rounded = 0;
    return std::fabs(value - rounded) < epsilon ? rounded : value;
}

double snapped(double value) {
    return snapToThousandths(value, 1e-9);
}

double angleOfVector(double a, double b) {
    const double squared = a * a + b * b;
    if (squared < 1e-12)
        return pi;
    // Rounding can push the quotient just past 1, where acos would give NaN; hence the clamp.
    const double angle = std::acos(std::clamp(a / std::sqrt(squared), -1.0, 1.0));
    // acos covers only 0 to pi, so the sign of b picks the half: (0, -1) gives -pi / 2.
    return b < 0 ? -angle : angle;
}

double arcLength(double radius, double angle, double heightDelta) {
    if (std::fabs(angle) < tolerance && std::fabs(radius) >= tolerance)
        angle = twoPi;
    // Unrolled, a rising arc is the long side of a right triangle: radius 3, angle 1 and height 4
    // give 5.
    return std::hypot(std::fabs(angle * radius), heightDelta);
}

double normalizeAngle(double angle) {
    // fmod keeps the sign and leaves less than one full turn, so a single fold is enough: 1.5 pi
    // becomes -0.5 pi.
    return foldOnce(std::fmod(angle, twoPi));
}

double foldOnce(double angle) {
    // Only one turn is taken off, so 5 pi comes back as 3 pi; angles that may be larger belong in
    // normalizeAngle.
    if (angle > pi)
        return angle - twoPi;
    if (angle < -pi)
        return angle + twoPi;
    return angle;
}

double storedAngle(double angle) {
    if (angle == PolyCurvePoint::undefinedAngle)
        return 0;
    // For angles up to 3 pi the remainder lies in [0, 2 pi), which puts the result in (-pi, pi]:
    // 1.5 pi is stored as -0.5 pi.
    return pi - std::fmod(3 * pi - angle, twoPi);
}

double unitVectorOfAngle(double angle, double& cosOut, double& sinOut) {
    double a = std::fmod(angle, twoPi);
    // fmod leaves negative angles negative; shifted, -pi / 2 becomes 3 pi / 2 and reaches its axis
    // case below.
    if (a < 0)
        a += twoPi;
    if (a < tolerance || a > twoPi - tolerance) {
        cosOut = 1;
        sinOut = 0;
    } else if (near(a, pi / 2)) {
        cosOut = 0;
        sinOut = 1;
    } else if (a >= pi - tolerance && a <= pi + tolerance) {
        cosOut = -1;
        sinOut = 0;
    } else if (near(a, 3 * pi / 2)) {
        cosOut = 0;
        sinOut = -1;
    } else {
        cosOut = std::cos(a);
        sinOut = std::sin(a);
    }
    return cosOut;
}

DCoordinate3d rotateScalePoint(const DCoordinate3d& point, const DCoordinate3d& origin,
                               double angle, const DCoordinate3d& axis, const DCoordinate3d& scale,
                               int mirror) {
    // Scale and mirroring act on the vector before the rotation, and the origin is added last, so
    // neither affects the origin.
    const double vx = point.x * scale.x * ((mirror & 1) ? -1 : 1);
    const double vy = point.y * scale.y * ((mirror & 2) ? -1 : 1);
    const double vz = point.z * scale.z * ((mirror & 4) ? -1 : 1);
    double kx = axis.x;
    double ky = axis.y;
    double kz = axis.z;
    const double axisLength = std::sqrt(kx * kx + ky * ky + kz * kz);
    if (axisLength > 0) {
        kx /= axisLength;
        ky /= axisLength;
        kz /= axisLength;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Rodrigues' formula: the part along the axis is kept and the rest turns. A quarter turn about
    // (0, 0, 1) takes (1, 0, 0) to (0, 1, 0).
    const double along = (1 - c) * (kx * vx + ky * vy + kz * vz);
    return {origin.x + c * vx + s * (ky * vz - kz * vy) + along * kx,
            origin.y + c * vy + s * (kz * vx - kx * vz) + along * ky,
            origin.z + c * vz + s * (kx * vy - ky * vx) + along * kz};
}

void centerFromTangentAndPoint(PolyCurvePoint& point, double qx, double qy, double tangent) {
    double c = 0;
    double s = 0;
    unitVectorOfAngle(tangent, c, s);
    // The centre lies on the normal (-s, c) at the point, as far from both points.
    const double dx = qx - point.coord.x;
    const double dy = qy - point.coord.y;
    const double determinant = -s * dx + c * dy;
    // The determinant is the offset of (qx, qy) from the tangent. Near 0 the circle would be
    // endlessly large and the division below would fail, also when both points coincide.
    if (std::fabs(determinant) < tolerance) {
        unitVectorOfAngle(tangent + pi / 2, c, s);
        point.center.x = point.coord.x + farCentre * c;
        point.center.y = point.coord.y + farCentre * s;
        return;
    }
    // Signed distance to the centre along the normal. From (0, 0) with tangent 0 through (10, 10)
    // it is 200 / 20 = 10, so the centre is (0, 10); through (10, -10) it is -10.
    const double along = (dx * dx + dy * dy) / (2 * determinant);
    point.center.x = point.coord.x - s * along;
    point.center.y = point.coord.y + c * along;
}

void centerFromTangentAndRadius(PolyCurvePoint& point, double qx, double qy, double tangent,
                                double distance) {
    point.center.x = point.coord.x;
    point.center.y = point.coord.y;
    // The point's own radius only decides whether there is an arc; how far the centre lies comes
    // from `distance`.
    if (std::fabs(point.radius) < tolerance)
        return;
    double c = 0;
    double s = 0;
    unitVectorOfAngle(tangent, c, s);
    const PlanePoint right = {point.coord.x - s * distance, point.coord.y + c * distance};
    const PlanePoint left = {point.coord.x + s * distance, point.coord.y - c * distance};
    const double toRight = std::hypot(right.x - qx, right.y - qy);
    const double toLeft = std::hypot(left.x - qx, left.y - qy);
    const PlanePoint& chosen = toLeft < toRight ? left : right;
    point.center.x = chosen.x;
    point.center.y = chosen.y;
}

bool arcTurnsPositive(const PolyCurvePoint& point, double tangent) {
    const double chord = std::atan2(point.center.y - point.coord.y, point.center.x - point.coord.x);
    // With a vertical tangent, or the centre level with the point, the sign of the centre's
    // direction does not settle the turn, so the x coordinates decide. Expects the tangent within
    // [-pi, pi].
    if (near(std::fabs(tangent), pi / 2) || near(chord, 0) || near(std::fabs(chord), pi))
        return (point.coord.x > point.center.x && tangent > 0) ||
               (point.coord.x < point.center.x && tangent < 0);
    return std::fabs(tangent) > pi / 2 ? chord < 0 : chord > 0;
}

PlanePoint lineCircleIntersection(double a, double b, double c, const double* centre, double radius,
                                  double refX, double refY) {
    const double x0 = centre[0];
    const double y0 = centre[1];
    PlanePoint first;
    PlanePoint second;
    // Solves the line for x and puts it into the circle, leaving a quadratic in y; this also
    // serves vertical lines. For x = 3 and radius 5 about (0, 0) the roots are -4 and 4.
    if (std::fabs(a) >= tolerance) {
        const double u = -b / a;
        const double h = -x0 - c / a;
        const double qa = u * u + 1;
        const double qb = 2 * (u * h - y0);
        const double qc = h * h + y0 * y0 - radius * radius;
        const double discriminant = qb * qb - 4 * qa * qc;
        if (discriminant < 0)
            return {noPoint, noPoint};
        first.y = (-qb - std::sqrt(discriminant)) / (2 * qa);
        second.y = (-qb + std::sqrt(discriminant)) / (2 * qa);
        first.x = -(b * first.y + c) / a;
        second.x = -(b * second.y + c) / a;
    } else if (std::fabs(b) >= tolerance) {
        first.y = second.y = -c / b;
        const double dy = first.y - y0;
        // Equals 4 (radius² - dy²), so half its root is half the chord: 3 off the centre with
        // radius 5 gives 4 to each side.
        const double discriminant = 4 * x0 * x0 - 4 * (dy * dy + x0 * x0 - radius * radius);
        if (discriminant < 0)
            return {noPoint, noPoint};
        first.x = x0 - std::sqrt(discriminant) / 2;
        second.x = x0 + std::sqrt(discriminant) / 2;
    }
    const double toFirst = std::hypot(first.x - refX, first.y - refY);
    const double toSecond = std::hypot(second.x - refX, second.y - refY);
    return toSecond < toFirst ? second : first;
}

PlanePoint circleIntersection(PlanePoint c1, double r1, PlanePoint c2, double r2, double px,
                              double py) {
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double squared = dx * dx + dy * dy;
    const double d = std::sqrt(squared);
    // Rejects circles with a common centre, which would divide by 0 below, circles too far apart,
    // and one lying inside the other.
    if (d < tolerance || d > r1 + r2 || d < std::fabs(r1 - r2))
        return {px, py};
    // The radical line is perpendicular to c1 c2 through this point.
    const double f = (r1 * r1 - r2 * r2 + squared) / (2 * squared);
    // f is the share of the way from c1 to c2. With radii 5 about (0, 0) and (6, 0) it is 0.5, so
    // the line is x = 3 and the meetings are (3, -4) and (3, 4). Because the foot is rounded to
    // whole numbers, the answer lies on the first circle but may be slightly off the second.
    const double mx = std::round((1 - f) * c1.x + f * c2.x);
    const double my = std::round((1 - f) * c1.y + f * c2.y);
    const double centre[2] = {c1.x, c1.y};
    const PlanePoint meeting =
        lineCircleIntersection(dx, dy, -(dx * mx + dy * my), centre, r1, px, py);
    // Rounding the foot can move the line off the first circle even after the check above, so a
    // miss is still possible here.
    return meeting.x == noPoint ? PlanePoint{px, py} : meeting;
}

PixelPoint lineCircleIntersectionPoint(double a, double b, double c, const double* centre,
                                       double radius, double refX, double refY) {
    const PlanePoint point = lineCircleIntersection(a, b, c, centre, radius, refX, refY);
    // A miss stays recognisable, since -32000 is already whole.
    return {roundToPixel(point.x), roundToPixel(point.y)};
}

} // namespace CurveMath
