// A named animation made ready for moving things along it: its points, the direction, running
// length and end time of every segment, and an orientation per point. It is prepared from its
// definition (anchor rows: 8 reals for lines, 4 for splines, 5 for polycurves) on first use
// after every change, and places an object at a time or at a fraction of its length without
// allocating, finding the segment by binary search. It also places units on a grid area.
// Holders link to it weakly (GenObjLink): its deletion empties their links.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/DeletionNotifier.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/api/ModelSettings3D.h"

#include <string>
#include <vector>

class GraphObject;

// Where the definitions of animations are kept: the anchor rows of the named one (names compare
// without regard to case), or null when there is none of that name.
class AnimationSource {
public:
    virtual const PolylinePoints* findAnimation(const std::string& name) const = 0;

protected:
    ~AnimationSource() = default;
};

// The animation scaling of a carrier: component-wise scale, then offset.
struct KORVANT_3D_API AnimationScaling {
    DCoordinate3d scale{1, 1, 1};
    DCoordinate3d offset;

    bool isIdentity() const;
    DCoordinate3d apply(const DCoordinate3d& point) const;
};

class KORVANT_3D_API AnimationData : public DeletionNotifier {
public:
    // The duration a row carries when it has none.
    static constexpr double noDuration = -99.99;
    static constexpr std::size_t lineRowSize = 8;
    static constexpr std::size_t splineRowSize = 4;
    static constexpr std::size_t polycurveRowSize = 5;

    AnimationData(std::string name, const AnimationSource* source)
        : name_(std::move(name)), source_(source) {}
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;
    ~AnimationData() { tellDeletionObservers(); }

    const std::string& name() const { return name_; }
    // Spline and polycurve definitions are sampled at this spacing (at least 0.001).
    void setCurvePrecision(double precision);
    // The definition changed: the next query prepares the path again.
    void invalidate() { prepared_ = false; }
    bool isPrepared() const { return prepared_; }
    void prepare();

    double totalLength();
    double totalTime();
    // The transform of an object at time t (seconds from the start) on the path: turned
    // smoothly between the orientations of the segment's ends, moved along the segment.
    void placeAtTime(Matrix4d& placement, double t, const AnimationScaling& scaling);
    // The transform at the fraction of the path's length; the orientation is the segment
    // start's own, changing in steps at the points.
    void placeAtFraction(Matrix4d& placement, double fraction, const AnimationScaling& scaling);
    // The point `distance` into the segment; the origin for a segment beyond the points.
    DCoordinate3d positionAt(int segment, double distance, const AnimationScaling& scaling);
    // The point and orientation `t` seconds into the segment.
    DCoordinate3d positionAtTime(int segment, double t, const AnimationScaling& scaling);
    AxisRotation orientationAtTime(int segment, double t);
    // Point `index`'s orientation turned towards the next one's by 1 - weight.
    AxisRotation orientationBetween(int index, double weight);

    // A grid area: its cell placement (a cell (column, row) is at (column, row, 0) transformed
    // by it) and the rotation of the units on it.
    void prepareArea(const Matrix4d& cellPlacement, const AxisRotation& unitRotation);
    void placeOnArea(Matrix4d& placement, double column, double row,
                     const AnimationScaling& scaling) const;
    // A frame's free-walking path: one orientation, the frame's local placement multiplied up
    // through each instance that lies in a 3D parent other than a folder.
    void prepareFramePath(GraphObject& frame);

    // What the preparation built, for those who draw the path.
    const PolylinePoints& points() {
        ensurePrepared();
        return preparedPoints();
    }
    const std::vector<double>& lengths() {
        ensurePrepared();
        return lengths_;
    }
    const std::vector<double>& times() {
        ensurePrepared();
        return times_;
    }
    const std::vector<DCoordinate3d>& directions() {
        ensurePrepared();
        return directions_;
    }
    const std::vector<Matrix4d>& orientations() {
        ensurePrepared();
        return orientations_;
    }

private:
    const PolylinePoints& preparedPoints() const { return points_ ? *points_ : generated_; }
    void ensurePrepared() {
        if (!prepared_)
            prepare();
    }
    void preparePoints(const PolylinePoints& rows);
    void prepareSpline(const PolylinePoints& rows);
    void preparePolycurve(const PolylinePoints& rows);
    void prepareOrientations();
    void prepareSegments();
    // The segment that ends at or after the value, by binary search of the running values.
    static int segmentAt(const std::vector<double>& ends, double value);
    double segmentLength(int segment) const;
    double segmentDuration(int segment) const;

    std::string name_;
    const AnimationSource* source_;
    double curvePrecision_ = ModelSettings3D{}.curvePrecision;
    bool prepared_ = false;
    // The definition's own rows when they are used as they are, else null and the generated
    // points hold the path.
    const PolylinePoints* points_ = nullptr;
    PolylinePoints generated_;
    std::vector<double> lengths_;
    std::vector<Matrix4d> orientations_;
    std::vector<double> times_;
    std::vector<DCoordinate3d> directions_;
};
