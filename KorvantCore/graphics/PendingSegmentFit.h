// The construction of the segment between the last point of a poly-curve being drawn and the
// pointer: by the drawing state it fits the segment's direction, length, arc centre, radius and
// swept angle to the pointer, to the values the defaults fix and to the previous segment, and
// moves the pointer position onto the constructed segment's end. Coordinates are curve pixels.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ArcEditingState.h"

#include <cstdint>

class PolyCurvePointArray;
class PolyCurveDefaultsSettings;
struct PolyCurvePoint;

class KORVANT_CORE_API PendingSegmentFit {
public:
    // The fitting of a straight segment, resp. of an arc's start direction.
    enum Phase : int { straightPhase = 0, tangentPhase = 1 };

    // `scale` is metres per pixel, `baseHeight` the curve's base height in metres; `altHeld`
    // frees the first segment of a curve that starts at a connector.
    PendingSegmentFit(PolyCurvePointArray& points, double scale, double baseHeight,
                      PolyCurveDefaultsSettings& settings, bool altHeld);

    // Fits the segment of the last point for the state.
    void compute(double& x, double& y, ArcEditingState state);
    void fitDirection(std::int32_t n, double& x, double& y, Phase phase);
    void fitLineSegment(std::int32_t n, double& x, double& y, Phase phase);
    void fitArcRadius(std::int32_t n, double& x, double& y);
    void fitArcAngle(std::int32_t n, double& x, double& y);

    // The pending segment straight with nothing measured, resp. an arc whose radius is open.
    static void resetToStraight(PolyCurvePoint& point);
    void makeArcStart(PolyCurvePoint& point) const;
    // Whether the turn from the arriving heading is limited at inner points.
    static constexpr double largestFreeTurn = 2.8797932657906435;

private:
    void freeDirection(std::int32_t n, double& x, double& y);
    // The turn towards the pointer with the size of the angle's turn.
    double turnOfFixedSize(std::int32_t n, double angle, double x, double y) const;
    void project(std::int32_t n, double& x, double& y, bool signedProjection) const;
    // Metres between the segment's start and the height the defaults give.
    double heightDifference(const PolyCurvePoint& point) const;
    double defaultsHeightInPixels() const;

    PolyCurvePointArray& points_;
    double scale_;
    double baseHeight_;
    PolyCurveDefaultsSettings& settings_;
    bool altHeld_;
};
