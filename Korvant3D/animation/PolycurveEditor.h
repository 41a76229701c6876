// A polycurve being read or edited: a chain of straight and arc segments walked from the origin
// (0, 0, start height) with heading and slope 0, and for a polycurve animation one duration per
// segment. The segments and durations belong to the caller.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "KorvantCore/graphics/PolycurveSegment.h"

#include <vector>

class KORVANT_3D_API PolycurveEditor {
public:
    // An arc never adds more drawing points than this to the animation engine's path.
    static constexpr int maximumArcSteps = 200;

    PolycurveEditor(std::vector<PolycurveSegment>* segments, std::vector<double>* durations,
                    double startHeight)
        : segments_(segments), durations_(durations), startHeight_(startHeight) {}

    int pointCount() const { return static_cast<int>(segments_->size()); }
    std::vector<PolycurveSegment>& segments() const { return *segments_; }
    std::vector<double>* durations() const { return durations_; }

    // The position after walking segments 0 .. index.
    DCoordinate3d pointAt(int index) const;
    // The position after each segment.
    void absolutePoints(PolylinePoints& points) const;
    // The drawing points at the spacing (the curve precision, at least 0.001): the origin,
    // then per segment the inner points of an arc (for a horizontal arc in second place first a
    // point half a step in) and its end. `endIndices`, when given, gets the index of each
    // segment's end among them.
    void tessellate(PolylinePoints& points, double curvePrecision,
                    std::vector<int>* endIndices = nullptr) const;
    // The tessellation, its last-but-one point moved onto the end tangent (at the same distance
    // from the end) when more than one segment ends in an arc, so that the line ends
    // tangentially.
    void displayPoints(PolylinePoints& points, double curvePrecision,
                       std::vector<int>* endIndices = nullptr) const;

    // For each segment the index of its end among the animation engine's drawing points: 0 for
    // the first, then one more per straight segment and up to 200 more per arc.
    static void vertexIndices(const std::vector<PolycurveSegment>& segments, double curvePrecision,
                              std::vector<int>& indices);

    // Drawing with the polycurve tool: the pointer stands at the defaults' anchor point height,
    // and the keys held shape the next segment (Shift squares a line, Alt frees the start
    // direction).
    struct Keys {
        bool shift = false;
        bool alt = false;
    };
    // The keys held now.
    static Keys heldKeys();
    // The click: appends the segment the editing state, the defaults and the pointer give
    // (nothing for a pointer on the end, or an arc the defaults cannot make); the new count.
    int addPoint(const DCoordinate3d& pointer, Keys keys);
    // The tessellation and the points the click would add (the pointer alone without segment);
    // the defaults dialog shows the values being computed.
    void previewPoints(const DCoordinate3d& pointer, Keys keys, double curvePrecision,
                       PolylinePoints& points) const;
    // The heading from the start to the pointer, rounded to quarter turns, for an arc drawn first.
    void snapStartDirection(const DCoordinate3d& pointer) const;
    // The last point goes; false for the start.
    bool removeLastPoint();

private:
    struct End {
        DCoordinate3d position;
        double heading = 0;
        double slope = 0;
    };
    End end() const;
    // The turn from the end heading to the pointer: limited to 165 degrees after the start.
    double pointerTurn(const End& at, const DCoordinate3d& pointer) const;
    // The segment a click in the line state adds, with `commit` taking the heights it fixes into
    // the defaults; none when it adds nothing.
    bool nextLine(const DCoordinate3d& pointer, Keys keys, bool commit,
                  PolycurveSegment& segment) const;
    // Radius, curve angle and side of the arc from the defaults' tangential angle to the pointer,
    // written into the defaults where they are not fixed.
    void fitArc(const DCoordinate3d& pointer) const;
    PolycurveSegment arcSegment(bool commit) const;
    bool nextVerticalArc(bool commit, PolycurveSegment& segment) const;
    void appendSegment(const PolycurveSegment& segment);

    std::vector<PolycurveSegment>* segments_;
    std::vector<double>* durations_;
    double startHeight_;
};

// The first four reals of every anchor point become a segment, its last the segment's duration
// (rows of fewer than five reals have their missing values 0, their duration none).
KORVANT_3D_API void segmentsFromAnchors(const PolylinePoints& anchors,
                                        std::vector<PolycurveSegment>& segments,
                                        std::vector<double>& durations);
// One anchor point of five reals per segment: the segment, then its duration (none, -99.99,
// where the durations end).
KORVANT_3D_API void anchorsFromSegments(const std::vector<PolycurveSegment>& segments,
                                        const std::vector<double>& durations,
                                        PolylinePoints& anchors);
// A line animation's anchors as a polycurve from the object's origin: a first segment up to the
// first anchor's height, then one segment per pair of anchors, an arc where the first of them
// carries one in the fifteen values of the arc form (curve angle, arc centre, height, direction),
// else the straight step between them. Anchors of three values count as the arc form without
// arc; of eighteen or nineteen, the form with the three values behind the centre that older texts
// stored (and the nineteenth).
KORVANT_3D_API void segmentsFromLineAnchors(const PolylinePoints& anchors,
                                            std::vector<PolycurveSegment>& segments);
// The same with the first segment leading from the origin to the first anchor, and with the
// anchors' segment times (the sixteenth value, none where an anchor lacks it) as durations, the
// first none.
KORVANT_3D_API void segmentsAndDurationsFromLineAnchors(const PolylinePoints& anchors,
                                                        std::vector<PolycurveSegment>& segments,
                                                        std::vector<double>& durations);
