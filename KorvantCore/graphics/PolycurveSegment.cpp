/*
 * Holds the geometry of a single segment. Walking carries position, heading and slope from its
 * start to its end, so walking the segments in order traces a whole curve. A turnAngle above pi
 * marks a vertical arc, and turn() and setTurn() hide that marker, so ordinary turns must not
 * exceed pi.
 */
#include "KorvantCore/graphics/PolycurveSegment.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cmath>

using CurveMath::pi;

bool PolycurveSegment::isVerticalArc() const {
    return turnAngle > pi;
}

double PolycurveSegment::turn() const {
    return isVerticalArc() ? turnAngle - verticalArcMarker : turnAngle;
}

void PolycurveSegment::setTurn(double turn) {
    turnAngle = isVerticalArc() ? turn + verticalArcMarker : turn;
}

double PolycurveSegment::horizontalLength() const {
    return isArc() ? std::fabs(radius() * arcAngle) : lengthOrRadius;
}

void PolycurveSegment::walk(double& heading, double& slope, double& x, double& y, double& z) const {
    if (isVerticalArc()) {
        const double r = radius();
        const double change = arcAngle;
        // The end is reached along the chord, whose slope is the start slope plus half the change:
        // radius 10 from level through 90 degrees advances 10 and drops 10.
        const double chord = std::fabs(2 * r * std::sin(change / 2));
        const double end = slope + change;
        if ((std::fabs(slope) > pi / 2) != (std::fabs(end) > pi / 2))
            heading = CurveMath::foldOnce(heading + pi);
        double advance = chord * std::cos(change / 2 + slope);
        // The heading already includes the half turn here, so the advance is negated to keep the
        // point on the right side.
        if (std::fabs(end) > pi / 2)
            advance = -advance;
        x += std::cos(heading) * advance;
        y -= std::sin(heading) * advance;
        z -= std::sin(change / 2 + slope) * chord;
        slope = CurveMath::foldOnce(end);
    } else if (isArc()) {
        const double r = radius();
        const double h = heading + turnAngle;
        // Whole turns return to the same point, so only the remainder moves the end: 450 degrees
        // counts as 90.
        const double swept = std::fmod(arcAngle, CurveMath::twoPi);
        const double chord = std::fabs(2 * r * std::sin(swept / 2));
        x += std::cos(h + swept / 2) * chord;
        y -= std::sin(h + swept / 2) * chord;
        heading = CurveMath::normalizeAngle(h + arcAngle);
        slope = -CurveMath::angleOfVector(std::fabs(r * arcAngle), heightDelta);
        z += heightDelta;
    } else if (std::fabs(lengthOrRadius) >= CurveMath::tolerance) {
        heading = CurveMath::foldOnce(heading + turnAngle);
        slope = -CurveMath::angleOfVector(lengthOrRadius, heightDelta);
        x += std::cos(heading) * lengthOrRadius;
        y -= std::sin(heading) * lengthOrRadius;
        z += heightDelta;
    } else {
        // Without length there is no direction, so heading and slope stay and the turn is not
        // applied.
        z += heightDelta;
    }
    x = CurveMath::snapped(x);
    y = CurveMath::snapped(y);
    z = CurveMath::snapped(z);
}

void PolycurveSegment::readFrom(ObjFileReader& reader) {
    // The order must match writeTo. turnAngle is saved with its marker, so vertical arcs stay
    // recognisable.
    turnAngle = reader.readDouble();
    arcAngle = reader.readDouble();
    lengthOrRadius = reader.readDouble();
    heightDelta = reader.readDouble();
}

void PolycurveSegment::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword("PolycurveSegment");
    writer.writeSpacedDouble(turnAngle);
    writer.writeSpacedDouble(arcAngle);
    writer.writeSpacedDouble(lengthOrRadius);
    writer.writeSpacedDouble(heightDelta);
}
