/*
 * Answers what the fixed flags and current values imply for the next segment, from the one record
 * that current() creates at its first call and hands out by reference, so a change made through it
 * reaches every reader.
 */
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"

#include <cmath>

PolyCurveDefaultsSettings& PolyCurveDefaultsSettings::current() {
    static PolyCurveDefaultsSettings settings;
    return settings;
}

bool PolyCurveDefaultsSettings::isRadiusFixed() const {
    return isFixed(fixedRadius) || (isFixed(fixedCenterAngle) && isFixed(fixedBowLength));
}

bool PolyCurveDefaultsSettings::isCenterAngleFixed() const {
    return isFixed(fixedCenterAngle) || (isFixed(fixedRadius) && isFixed(fixedBowLength));
}

bool PolyCurveDefaultsSettings::isBowLengthFixed() const {
    return isFixed(fixedBowLength) || (isFixed(fixedRadius) && isFixed(fixedCenterAngle));
}

double PolyCurveDefaultsSettings::arcLengthRule() const {
    constexpr double tiny = 1e-6;
    // A zero angle counts as a full turn when there is a radius: radius 2 gives 4 pi, radius 0
    // gives 0.
    const double angle = std::fabs(centerAngle) < tiny && std::fabs(radius) >= tiny
                             ? 2 * std::numbers::pi
                             : centerAngle;
    return std::fabs(angle * radius);
}

bool PolyCurveDefaultsSettings::withinTangentialLimit(double angle) const {
    return std::fabs(angle) <= tangentialAngleLimit || !limitTangentialAngle || pointCount <= 1;
}
