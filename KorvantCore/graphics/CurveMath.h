// The angle, rounding and circle helpers shared by all curve code. Angles are radians, headings
// grow clockwise on the screen; -32000 marks an undefined value.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <numbers>

struct PolyCurvePoint;

namespace CurveMath {

inline constexpr double pi = std::numbers::pi;
inline constexpr double twoPi = 2 * std::numbers::pi;
// Below this, lengths and angles count as 0.
inline constexpr double tolerance = 1e-6;
// Degrees to radians so that a right angle is exactly pi / 2.
constexpr double toRadians(double degrees) {
    return degrees / 180 * pi;
}
// Shown without a minus sign on zero.
constexpr double toDegrees(double radians) {
    const double value = radians * 180 / pi;
    return value == 0 ? 0 : value;
}
// The answer of a search that found no point.
inline constexpr double noPoint = -32000;

struct PlanePoint {
    double x = 0;
    double y = 0;
    bool operator==(const PlanePoint&) const = default;
};
struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Half away from zero, to whole numbers.
KORVANT_CORE_API std::int32_t roundToPixel(double value);
// Rounded half away from zero to `decimals` decimals (0 to 7).
KORVANT_CORE_API double roundToDecimals(double value, int decimals);
// The value rounded to thousandths (never -0) when it lies within `epsilon` of them.
KORVANT_CORE_API double snapToThousandths(double value, double epsilon);
// Snapped to thousandths as every step of a walk is, so that conversions do not drift.
KORVANT_CORE_API double snapped(double value);
// The angle of (a, b) from +x, pi for a vector shorter than 1e-6.
KORVANT_CORE_API double angleOfVector(double a, double b);
// Length of an arc with its height change; an angle of 0 on a radius counts as a full turn.
KORVANT_CORE_API double arcLength(double radius, double angle, double heightDelta);
// Into [-pi, pi] by fmod and one turn.
KORVANT_CORE_API double normalizeAngle(double angle);
// Into (-pi, pi] by at most one turn.
KORVANT_CORE_API double foldOnce(double angle);
// The form in which points store angles: pi - fmod(3 pi - a, 2 pi), the undefined mark as 0.
KORVANT_CORE_API double storedAngle(double angle);
// Cosine and sine, exact on the axes (within 1e-6 of them); answers the cosine.
KORVANT_CORE_API double unitVectorOfAngle(double angle, double& cosOut, double& sinOut);
// origin + R (point scaled component-wise, negated per mirror bit 1, 2, 4), R the rotation by
// the angle about the axis.
KORVANT_CORE_API DCoordinate3d rotateScalePoint(const DCoordinate3d& point,
                                                const DCoordinate3d& origin, double angle,
                                                const DCoordinate3d& axis,
                                                const DCoordinate3d& scale, int mirror);
// The point's centre becomes that of the circle tangent to `tangent` at the point through
// (qx, qy); 40000 pixels off on the left normal when (qx, qy) lies on the tangent.
KORVANT_CORE_API void centerFromTangentAndPoint(PolyCurvePoint& point, double qx, double qy,
                                                double tangent);
// The point's centre becomes the point on its normal at `distance` nearer to (qx, qy); the
// point itself for a radius of 0.
KORVANT_CORE_API void centerFromTangentAndRadius(PolyCurvePoint& point, double qx, double qy,
                                                 double tangent, double distance);
// Whether an arc leaving the point at `tangent` around its centre turns clockwise.
KORVANT_CORE_API bool arcTurnsPositive(const PolyCurvePoint& point, double tangent);
// Where the line a x + b y + c = 0 meets the circle, the meeting nearer to the reference
// point (the one of the negative root on a tie); (-32000, -32000) when they do not meet.
KORVANT_CORE_API PlanePoint lineCircleIntersection(double a, double b, double c,
                                                   const double* centre, double radius, double refX,
                                                   double refY);
// The meeting of the circles about c1 and c2 nearer to (px, py); (px, py) when they do not meet.
KORVANT_CORE_API PlanePoint circleIntersection(PlanePoint c1, double r1, PlanePoint c2, double r2,
                                               double px, double py);
KORVANT_CORE_API PixelPoint lineCircleIntersectionPoint(double a, double b, double c,
                                                        const double* centre, double radius,
                                                        double refX, double refY);

} // namespace CurveMath
