/*
 * Turns the anchor rows of a named animation into arrays of points, directions, running lengths,
 * running end times and orientations, and places objects by searching the running values and
 * interpolating inside the segment found. Queries prepare on demand through prepared_, making
 * points first, then orientations, then segments, because a turn in place is timed from the
 * orientations. Grid areas and frame paths keep their matrices in the same arrays and count as
 * prepared, so after invalidate() or a new precision the next path query replaces them with the
 * named path.
 */
#include "Korvant3D/animation/AnimationData.h"

#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/animation/SplineSampling.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vec = VectorArithmetic;

namespace {

constexpr double tiny = 1e-6;
constexpr double fullTurn = 2 * std::numbers::pi;
// Speeds a preparation starts with: length units and radians per second.
constexpr double startSpeed = 1;
constexpr double startTurningSpeed = 2;
constexpr std::size_t durationIndex = 7;

double real(const std::vector<double>& row, std::size_t index, double fallback = 0) {
    return index < row.size() ? row[index] : fallback;
}

double durationOf(const std::vector<double>& row) {
    return real(row, durationIndex, AnimationData::noDuration);
}

// Columns 0 to 2 hold the point, 3 the angle, 4 to 6 the axis and 7 the duration; the angle of 0
// leaves the orientation at the identity.
std::vector<double> lineRow(const DCoordinate3d& p, double duration) {
    return {p.x, p.y, p.z, 0, 0, 0, -1, duration};
}

} // namespace

bool AnimationScaling::isIdentity() const {
    return vec::isZero(vec::minus(scale, {1, 1, 1})) && vec::isZero(offset);
}

DCoordinate3d AnimationScaling::apply(const DCoordinate3d& p) const {
    return {p.x * scale.x + offset.x, p.y * scale.y + offset.y, p.z * scale.z + offset.z};
}

void AnimationData::setCurvePrecision(double precision) {
    if (precision != curvePrecision_) {
        curvePrecision_ = precision;
        prepared_ = false;
    }
}

void AnimationData::prepare() {
    points_ = nullptr;
    generated_.clear();
    lengths_.clear();
    orientations_.clear();
    times_.clear();
    directions_.clear();
    const PolylinePoints* rows = source_ ? source_->findAnimation(name_) : nullptr;
    // An unknown name still yields one segment of no length and no time, since the placing methods
    // index the running values without testing for empty ones. Points and orientations stay empty.
    if (!rows) {
        lengths_.push_back(0);
        times_.push_back(0);
        directions_.push_back({1, 0, 0});
    } else {
        preparePoints(*rows);
        prepareOrientations();
        prepareSegments();
    }
    prepared_ = true;
}

// The size of the first row decides the format of the whole definition. Rows that are neither
// spline nor polycurve are not copied: points_ refers to the source's own, which must stay in
// place until the next preparation. At least one point results, as prepareSegments needs.
void AnimationData::preparePoints(const PolylinePoints& rows) {
    if (rows.empty())
        generated_.push_back(lineRow({}, noDuration));
    else if (rows[0].size() == splineRowSize)
        prepareSpline(rows);
    else if (rows[0].size() == polycurveRowSize)
        preparePolycurve(rows);
    else
        points_ = &rows;
    // Anchors that all coincide sample to nothing: the path stands at the first of them.
    if (!points_ && generated_.empty())
        generated_.push_back(lineRow(pointOfEntry(rows[0]), noDuration));
}

void AnimationData::prepareSpline(const PolylinePoints& rows) {
    sampleSpline(rows, curvePrecision_, generated_);
    const double anchorsPerSample =
        double(rows.size()) / double(std::max<std::size_t>(generated_.size(), 1));
    // No anchor has this index, so sample 0 counts as the start of a new one.
    std::size_t previousAnchor = rows.size();
    for (std::size_t k = 0; k < generated_.size(); ++k) {
        const auto anchor = std::min(
            static_cast<std::size_t>(std::floor(double(k) * anchorsPerSample)), rows.size() - 1);
        const double anchorDuration = real(rows[anchor], splineRowSize - 1, noDuration);
        const double duration = anchor != previousAnchor && anchorDuration >= 0
                                    ? anchorDuration * anchorsPerSample
                                    : noDuration;
        previousAnchor = anchor;
        generated_[k] = lineRow(pointOfEntry(generated_[k]), duration);
    }
}

void AnimationData::preparePolycurve(const PolylinePoints& rows) {
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    segmentsFromAnchors(rows, segments, durations);
    PolylinePoints samples;
    std::vector<int> ends;
    PolycurveEditor(&segments, &durations, 0).displayPoints(samples, curvePrecision_, &ends);
    // A sample on its predecessor would be a turn in place: it goes, and the anchors' ends move
    // with the samples.
    std::vector<int> kept(samples.size());
    // Samples A, B, B, C give kept 0, 1, 1, 2: an anchor that ended at sample 2 now ends at point
    // 1.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const DCoordinate3d p = pointOfEntry(samples[k]);
        if (!generated_.empty() && vec::isZero(vec::minus(p, pointOfEntry(generated_.back())))) {
            kept[k] = static_cast<int>(generated_.size()) - 1;
            continue;
        }
        kept[k] = static_cast<int>(generated_.size());
        generated_.push_back(lineRow(p, noDuration));
    }
    // An anchor's duration is the time to the next anchor: it goes to the first sample of the
    // span between their ends, as time per sample step; the other steps keep that speed.
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const int from = kept[std::size_t(ends[i])];
        const int to = kept[std::size_t(ends[i + 1])];
        // A duration of 6 from point 2 to point 5 gives 2 seconds per step. A span that shrank to
        // one point has no step to carry the time and would divide by 0.
        if (durations[i] > 0 && to > from)
            generated_[std::size_t(from)][durationIndex] = durations[i] / (to - from);
    }
}

void AnimationData::prepareOrientations() {
    const PolylinePoints& rows = preparedPoints();
    orientations_.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DCoordinate3d axis{real(rows[i], 4), real(rows[i], 5), real(rows[i], 6)};
        const double angle = real(rows[i], 3);
        orientations_[i] = Matrix4d();
        if (!vec::isZero(axis) && std::fabs(angle) >= tiny)
            rotateMatrix(orientations_[i], axis, angle);
    }
}

void AnimationData::prepareSegments() {
    const PolylinePoints& rows = preparedPoints();
    const std::size_t n = rows.size();
    // A single point still gets one entry in each list; its duration is how long the path lasts
    // there, and the negative noDuration becomes 0.
    if (n == 1) {
        directions_.push_back({1, 0, 0});
        lengths_.push_back(0);
        times_.push_back(std::max(durationOf(rows[0]), 0.0));
        return;
    }
    // Both speeds carry over to later segments: a length of 4 with duration 2 sets the speed to 2,
    // so a following length of 6 without duration takes 3 seconds and times_ holds 2, 5.
    double speed = startSpeed;
    double turningSpeed = startTurningSpeed;
    double length = 0;
    double time = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const DCoordinate3d d = vec::minus(pointOfEntry(rows[i + 1]), pointOfEntry(rows[i]));
        const double l = vec::length(d);
        directions_.push_back(std::fabs(l) < tiny ? d : vec::scaled(d, 1 / l));
        length += l;
        lengths_.push_back(length);
        double b = durationOf(rows[i]);
        if (std::fabs(l) >= tiny) {
            if (b > 0)
                speed = l / b;
            else
                b = l / speed;
        } else {
            // A turn takes time by its size; no turn at all counts as a whole one.
            double turn = 0;
            DCoordinate3d axis = AxisRotation::defaultAxis;
            // Without a relative transform the turn stays 0. At the starting speed a quarter turn
            // takes about 0.79 seconds, and two equal points with equal orientations make a pause
            // of about 3.14.
            if (const auto relative = relativeTransform(orientations_[i], orientations_[i + 1]))
                getMatrixAxisAngleOf(*relative, axis, turn);
            turn = std::fabs(turn);
            if (turn < tiny)
                turn = fullTurn;
            if (b > 0)
                turningSpeed = turn / b;
            else
                b = turn / turningSpeed;
        }
        time += b;
        times_.push_back(time);
    }
}

double AnimationData::totalLength() {
    ensurePrepared();
    return lengths_.empty() ? 0 : lengths_.back();
}

double AnimationData::totalTime() {
    ensurePrepared();
    return times_.empty() ? 0 : times_.back();
}

// Takes the first end not below the value: with ends 2, 5 the value 2 gives segment 0, 2.5 gives
// 1, and 9 also gives 1. The ends must ascend and not be empty.
int AnimationData::segmentAt(const std::vector<double>& ends, double value) {
    const auto found = std::lower_bound(ends.begin(), ends.end(), value);
    if (found == ends.end())
        return static_cast<int>(ends.size()) - 1;
    return static_cast<int>(found - ends.begin());
}

double AnimationData::segmentLength(int segment) const {
    const auto s = std::size_t(segment);
    return lengths_[s] - (s > 0 ? lengths_[s - 1] : 0);
}

double AnimationData::segmentDuration(int segment) const {
    const auto s = std::size_t(segment);
    return times_[s] - (s > 0 ? times_[s - 1] : 0);
}

// After prepareArea or prepareFramePath there are no points, so the answer is the unscaled origin.
// The distance is not limited: one beyond the segment's length extends its line.
DCoordinate3d AnimationData::positionAt(int segment, double distance,
                                        const AnimationScaling& scaling) {
    ensurePrepared();
    const PolylinePoints& rows = preparedPoints();
    if (segment < 0 || std::size_t(segment) >= rows.size() ||
        std::size_t(segment) >= directions_.size())
        return {};
    const DCoordinate3d p = vec::plus(pointOfEntry(rows[std::size_t(segment)]),
                                      vec::scaled(directions_[std::size_t(segment)], distance));
    return scaling.isIdentity() ? p : scaling.apply(p);
}

DCoordinate3d AnimationData::positionAtTime(int segment, double t,
                                            const AnimationScaling& scaling) {
    ensurePrepared();
    if (segment < 0 || std::size_t(segment) >= lengths_.size())
        return {};
    const double b = segmentDuration(segment);
    // One second into a segment of length 6 and duration 3 is 2 along it. A segment that takes no
    // time has no such ratio and answers with its middle.
    const double distance = std::fabs(t) < tiny ? 0
                            : b < tiny          ? segmentLength(segment) / 2
                                                : segmentLength(segment) * t / b;
    return positionAt(segment, distance, scaling);
}

AxisRotation AnimationData::orientationAtTime(int segment, double t) {
    ensurePrepared();
    if (segment < 0 || std::size_t(segment) >= times_.size())
        return {};
    const double b = segmentDuration(segment);
    // The weight is the share of the orientation at the segment's start: 1 second into 3 gives
    // about 0.67. The clamp keeps a time outside the segment from turning past either end.
    const double weight = std::fabs(t) < tiny ? 1
                          : b < tiny          ? 0.5
                                              : std::clamp(1 - t / b, 0.0, 1.0);
    return orientationBetween(segment, weight);
}

AxisRotation AnimationData::orientationBetween(int index, double weight) {
    ensurePrepared();
    if (std::fabs(weight) < tiny) {
        ++index;
        weight = 1;
    }
    AxisRotation rotation;
    if (orientations_.empty() || index < 0)
        return rotation;
    // An index past the last point takes the last orientation; this also serves a frame path,
    // which has just one.
    const auto i = std::min(std::size_t(index), orientations_.size() - 1);
    const Matrix4d& own = orientations_[i];
    if (i + 1 == orientations_.size() || std::fabs(weight - 1) < tiny) {
        getMatrixAxisAngleOf(own, rotation.axis, rotation.angle);
        return rotation;
    }
    const std::optional<Matrix4d> between = interpolateTransform(own, orientations_[i + 1], weight);
    getMatrixAxisAngleOf(between ? *between : own, rotation.axis, rotation.angle);
    return rotation;
}

void AnimationData::placeAtTime(Matrix4d& placement, double t, const AnimationScaling& scaling) {
    ensurePrepared();
    // With end times 2, 5 a time of 3 is 1 second into segment 1; a time of 9 is cut to 5 and so
    // stands at the end of the path.
    const int s = segmentAt(times_, t);
    const double end = times_[std::size_t(s)];
    // Before the start the object waits at the start: the path is not extended backwards.
    const double into = std::clamp(t, 0.0, end) - (s > 0 ? times_[std::size_t(s) - 1] : 0);
    const AxisRotation rotation = orientationAtTime(s, into);
    placement =
        makeAxisAngleTransform(positionAtTime(s, into, scaling), 0, rotation.axis, rotation.angle);
}

void AnimationData::placeAtFraction(Matrix4d& placement, double fraction,
                                    const AnimationScaling& scaling) {
    ensurePrepared();
    // Half of a path with running lengths 4, 10 is 5, which lies 1 into segment 1. Fractions below
    // 0 stand at the start, those above 1 at the end.
    const double distance = std::max(fraction, 0.0) * totalLength();
    const int s = segmentAt(lengths_, distance);
    const double into =
        std::min(distance, lengths_[std::size_t(s)]) - (s > 0 ? lengths_[std::size_t(s) - 1] : 0);
    const AxisRotation rotation = orientationBetween(s, 1);
    placement =
        makeAxisAngleTransform(positionAt(s, into, scaling), 0, rotation.axis, rotation.angle);
}

void AnimationData::prepareArea(const Matrix4d& cellPlacement, const AxisRotation& unitRotation) {
    points_ = nullptr;
    generated_.clear();
    lengths_.assign(1, 0);
    times_.assign(1, 0);
    directions_.assign(1, {1, 0, 0});
    orientations_.assign(2, Matrix4d());
    orientations_[0] = cellPlacement;
    rotateMatrix(orientations_[1], unitRotation.axis, unitRotation.angle);
    prepared_ = true;
}

// Being const, it cannot prepare anything: prepareArea must have run before, leaving the placement
// of the cells in orientations_[0] and the rotation of the units in orientations_[1].
void AnimationData::placeOnArea(Matrix4d& placement, double column, double row,
                                const AnimationScaling& scaling) const {
    if (orientations_.size() < 2) {
        placement = Matrix4d();
        return;
    }
    const Matrix4d& cells = orientations_[0];
    // Matrix rows 0 and 1 are the steps per column and per row, row 3 is the origin: steps (1.5,
    // 0, 0) and (0, 2, 0) from (10, 0, 0) put column 2, row 1 at (13, 2, 0).
    DCoordinate3d p{column * cells(0, 0) + row * cells(1, 0) + cells(3, 0),
                    column * cells(0, 1) + row * cells(1, 1) + cells(3, 1),
                    column * cells(0, 2) + row * cells(1, 2) + cells(3, 2)};
    if (!scaling.isIdentity())
        p = scaling.apply(p);
    // The units do not turn with the cells, and the scaling acts on their position alone.
    placement = orientations_[1];
    placement(3, 0) += p.x;
    placement(3, 1) += p.y;
    placement(3, 2) += p.z;
}

void AnimationData::prepareFramePath(GraphObject& frame) {
    points_ = nullptr;
    generated_.clear();
    lengths_.assign(1, 0);
    times_.assign(1, 0);
    directions_.assign(1, {1, 0, 0});
    Matrix4d placement;
    // Climbs from the frame outwards, multiplying the innermost matrix first. It stops at an
    // object without a real origin or parent, or directly in a folder, and that object's own
    // matrix is left out.
    for (GraphObject* object = &frame; object->hasRealOrigin();) {
        GraphObject* parent = object->parent();
        if (!parent || parent->isKindOf(NwObjFolder3D::myClass))
            break;
        placement = placement.mult(object->getLocalMatrix());
        object = parent;
    }
    orientations_.assign(1, placement);
    prepared_ = true;
}
