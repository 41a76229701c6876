// The values with which new poly-curve segments are drawn, as the poly-curve defaults dialog
// shows and fixes them: lengths in metres, angles in radians. One record for the process, shared
// by the curve drawing in frame windows and the path editing of the 3D engine.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <numbers>

class KORVANT_CORE_API PolyCurveDefaultsSettings {
public:
    // The values the user fixed; a fixed value is not taken from the pointer.
    enum Fixed : std::uint32_t {
        fixedRadius = 1,
        fixedCenterAngle = 2,
        fixedLineAngle = 4,
        fixedArcTangentAngle = 8,
        fixedBowLength = 16,
        fixedLineLength = 32,
    };
    static constexpr std::uint32_t initialFixed =
        fixedRadius | fixedCenterAngle | fixedArcTangentAngle;

    static PolyCurveDefaultsSettings& current();

    bool isFixed(Fixed value) const { return (fixed & value) != 0; }
    // Two fixed values among radius, centre angle and bow length fix the third.
    bool isRadiusFixed() const;
    bool isCenterAngleFixed() const;
    bool isBowLengthFixed() const;

    double radius = 2;
    double centerAngle = std::numbers::pi / 2;
    double lineAngle = 0;
    double arcTangentAngle = 0;
    double lineLength = 0;
    double bowLength = std::numbers::pi;
    double height = 0;
    std::uint32_t fixed = initialFixed;
    bool limitTangentialAngle = true;
    // The curve being drawn began at an object's connector, and leaves it in this heading.
    bool startConnected = false;
    double startHeading = 0;
    // The dialog's window exists and is shown.
    bool dialogOpen = false;
};
