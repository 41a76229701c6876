#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"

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
