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
        // The line angle's and length's flags while a corner fixed them.
        savedLineAngleFixed = 64,
        savedLineLengthFixed = 128,
    };
    // The flags the user sets in the dialog.
    static constexpr std::uint32_t userFixed = fixedRadius | fixedCenterAngle | fixedLineAngle |
                                               fixedArcTangentAngle | fixedBowLength |
                                               fixedLineLength;
    // Beyond this turn a tangential angle is refused after the first segment while limited.
    static constexpr double tangentialAngleLimit = 2.8797932657906435; // 165 degrees
    static constexpr std::uint32_t initialFixed =
        fixedRadius | fixedCenterAngle | fixedArcTangentAngle;

    static PolyCurveDefaultsSettings& current();

    bool isFixed(Fixed value) const { return (fixed & value) != 0; }
    // Two fixed values among radius, centre angle and bow length fix the third.
    bool isRadiusFixed() const;
    bool isCenterAngleFixed() const;
    bool isBowLengthFixed() const;
    void setFixed(Fixed value, bool on) { fixed = on ? fixed | value : fixed & ~value; }
    // The length of the arc the centre angle and the radius span; no angle is a full turn.
    double arcLengthRule() const;
    // Whether the angle may be taken as a tangential angle of the segment being drawn.
    bool withinTangentialLimit(double angle) const;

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
    // The line angle and length a corner's second segment replaced, given back at closing.
    double savedLineAngle = 0;
    double savedLineLength = 0;
    // The segment restriction of the class being drawn: the number of points its curve must
    // have (-1 none) and the angle of its corner; false for the classes restricted.
    std::int32_t restrictionCount = 0;
    double restrictionAngle = 0;
    bool unrestricted = false;
    // The number of points of the curve in progress.
    std::int32_t pointCount = 0;
    // Where the dialog's window was last, -1 while it never closed.
    std::int32_t windowLeft = -1;
    std::int32_t windowTop = -1;
    std::int32_t windowWidth = -1;
    std::int32_t windowHeight = -1;
};
