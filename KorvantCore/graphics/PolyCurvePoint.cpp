/*
 * Stores angles through CurveMath::storedAngle and tells whether a point's arc fits its circle at
 * both ends and how far it sweeps.
 */
#include "KorvantCore/graphics/PolyCurvePoint.h"

#include "KorvantCore/graphics/CurveMath.h"

#include <cmath>

void PolyCurvePoint::setDirectionAngle(double angle) {
    directionAngle = CurveMath::storedAngle(angle);
}

void PolyCurvePoint::setHeading(double angle) {
    heading = CurveMath::storedAngle(angle);
}

bool PolyCurvePoint::isArcOffCircle(double x, double y) const {
    if (radius < 0)
        return false;
    const auto offCircle = [&](double px, double py) {
        // With radius 10, a distance of 11.05 from the centre still counts as on the circle, 11.2
        // does not.
        return std::fabs(std::hypot(px - center.x, py - center.y) - radius) > circleTolerance;
    };
    return offCircle(coord.x, coord.y) || offCircle(x, y);
}

double PolyCurvePoint::sweep() const {
    return std::fabs(arcAngle) < CurveMath::tolerance ? -CurveMath::twoPi : arcAngle;
}
