// One display point of a poly-curve, in pixels relative to the owner's position: the vertex at
// the start of a segment and the segment that leaves it (its turn, the heading with which it
// leaves, and for an arc its centre, swept angle and radius; a straight segment has radius -1).
// The last point of a curve has length 0, radius -1 and no angles.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

struct KORVANT_CORE_API PolyCurvePoint {
    // The mark of an angle that was never set; stored as 0.
    static constexpr double undefinedAngle = -32000;
    // How far (pixels) a point may lie off an arc's circle and still be on it.
    static constexpr double circleTolerance = 1.1;

    DCoordinate3d coord;
    DCoordinate3d center;
    double directionAngle = 0;
    double heading = 0;
    double arcAngle = 0;
    double length = 0;
    double radius = -1;

    bool isArc() const { return radius >= 0; }
    // Both store the angle in its stored form, the undefined mark as 0.
    void setDirectionAngle(double angle);
    void setHeading(double angle);
    // Whether this arc's own point or (x, y) lies off its circle, so that the arc is drawn and
    // measured as its chord (a vertical arc seen from above). False for a straight segment.
    bool isArcOffCircle(double x, double y) const;
    // The arc's swept angle; an arc angle of 0 sweeps a whole turn to the left, the side its
    // centre lies on.
    double sweep() const;
    bool operator==(const PolyCurvePoint&) const = default;
};
