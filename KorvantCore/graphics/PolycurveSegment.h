// One segment of a poly-curve in metres: the turn at its start against the heading at the end
// of the previous one, the swept angle of an arc, the length of a straight segment or minus the
// radius of an arc (0 an empty step), and the change of height. A vertical arc stores its turn
// plus 8, so that any turn above pi marks one; its swept angle is the change of slope.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class ObjFileReader;
class ObjFileWriter;

struct KORVANT_CORE_API PolycurveSegment {
    static constexpr double verticalArcMarker = 8;

    double turnAngle = 0;
    double arcAngle = 0;
    double lengthOrRadius = 0;
    double heightDelta = 0;

    bool isVerticalArc() const;
    bool isArc() const { return lengthOrRadius < 0; }
    bool isHorizontalArc() const { return isArc() && !isVerticalArc(); }
    bool isStraight() const { return lengthOrRadius > 0; }
    // The turn without the vertical marker.
    double turn() const;
    // Sets the turn, keeping the vertical marker.
    void setTurn(double turn);
    double radius() const { return -lengthOrRadius; }
    // The length in the plan: a straight segment's length, an arc's |r a|.
    double horizontalLength() const;

    // Advances a position (metres, y upwards), heading and slope over the segment; the position
    // is snapped to thousandths after the step.
    void walk(double& heading, double& slope, double& x, double& y, double& z) const;

    // The four values behind the keyword.
    void readFrom(ObjFileReader& reader);
    void writeTo(ObjFileWriter& writer) const;
    bool operator==(const PolycurveSegment&) const = default;
};
