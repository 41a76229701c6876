/*
 * Turns a polycurve, stored as relative segments, into points and back, and extends it click by
 * click. A position is found by walking the segments from the start height, carrying heading and
 * slope along, so changing one segment moves the ones behind it. While drawing, the editing state
 * chooses between line and arc, the shared defaults settings supply or receive the measures, and
 * the new segment is appended. The preview runs the same calculations on a copy of the segments,
 * yet it writes to the same shared settings as a click does.
 */
#include "Korvant3D/animation/PolycurveEditor.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/SplineSampling.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurveDefaultsWindow.h"
#include "platform/ui/KeyboardState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vec = VectorArithmetic;

namespace {

// Four segment values followed by the duration of the segment.
constexpr std::size_t anchorSize = 5;
// Far more inner points than any drawing needs; keeps a huge radius from exhausting memory.
constexpr double maximumTessellationSteps = 1e6;

// Carries the running heading, slope and position. It is cheap to copy, which lets a trial walk
// start from it without disturbing the real one.
struct WalkState {
    double heading = 0;
    double slope = 0;
    DCoordinate3d position;

    void walk(const PolycurveSegment& segment) {
        segment.walk(heading, slope, position.x, position.y, position.z);
    }
};

void append(PolylinePoints& points, const DCoordinate3d& p) {
    points.push_back({p.x, p.y, p.z});
}

// Inner points of an arc: its angle over the spacing, at least 2.
int arcSteps(const PolycurveSegment& segment, double spacing) {
    // With an angle of 1.57, a radius of 10 and a spacing of 1 this is 15.7, cut to 15 steps.
    const double steps = std::fabs(segment.arcAngle) * segment.radius() / spacing;
    // Written as a negated comparison so that a result that is not a number also ends at 2 instead
    // of reaching the integer conversion.
    if (!(steps >= 2))
        return 2;
    return static_cast<int>(std::min(steps, maximumTessellationSteps));
}

// The position reached after the given part of an arc, walked from the state.
DCoordinate3d partOfArc(const PolycurveSegment& segment, WalkState state, double part) {
    // The state arrives by value, so the caller's walk stays at the arc's start and each part is
    // measured from there; rounding errors do not add up from point to point.
    PolycurveSegment piece = segment;
    piece.arcAngle *= part;
    // A horizontal arc climbs evenly with its angle, so half the arc gets half the height. A
    // vertical arc keeps its stored height value and is shortened by its angle alone.
    if (!segment.isVerticalArc())
        piece.heightDelta *= part;
    state.walk(piece);
    return state.position;
}

} // namespace

// The point is the end of the segment with that index. A negative index gives the start at the
// start height, and one past the last gives the end of the curve.
DCoordinate3d PolycurveEditor::pointAt(int index) const {
    WalkState state;
    state.position.z = startHeight_;
    for (int i = 0; i <= index && i < pointCount(); ++i)
        state.walk((*segments_)[std::size_t(i)]);
    return state.position;
}

// Gives one point for each segment, its end; unlike in tessellate, the start point is not among
// them.
void PolycurveEditor::absolutePoints(PolylinePoints& points) const {
    points.clear();
    WalkState state;
    state.position.z = startHeight_;
    for (const PolycurveSegment& segment : *segments_) {
        state.walk(segment);
        append(points, state.position);
    }
}

// The points begin with the start, and endIndices receives the position of each segment's end in
// them. A line followed by a horizontal arc of 4 steps gives the start at 0, the line's end at 1,
// one extra point at 2, inner points at 3 to 5 and the arc's end at 6, so endIndices is 1 and 6.
void PolycurveEditor::tessellate(PolylinePoints& points, double curvePrecision,
                                 std::vector<int>* endIndices) const {
    // The lower limit applies however small the requested precision is, and arcSteps divides by
    // the result.
    const double spacing = std::max(curvePrecision, minimumCurveSpacing);
    points.clear();
    if (endIndices)
        endIndices->clear();
    WalkState state;
    state.position.z = startHeight_;
    append(points, state.position);
    for (std::size_t i = 0; i < segments_->size(); ++i) {
        const PolycurveSegment& segment = (*segments_)[i];
        if (segment.isArc()) {
            const int steps = arcSteps(segment, spacing);
            // An arc directly behind the first segment gets an additional point half a step in, at
            // 0.125 of the arc for 4 steps. Code that counts points has to allow for it.
            if (i == 1 && segment.isHorizontalArc())
                append(points, partOfArc(segment, state, 0.5 / steps));
            for (int k = 1; k < steps; ++k)
                append(points, partOfArc(segment, state, double(k) / steps));
        }
        state.walk(segment);
        append(points, state.position);
        if (endIndices)
            endIndices->push_back(static_cast<int>(points.size()) - 1);
    }
}

// Tessellates, then shifts the last but one point when the curve ends in an arc, so that the final
// stretch runs exactly along the end tangent instead of along a chord. No point is added or
// removed, so endIndices stays valid.
void PolycurveEditor::displayPoints(PolylinePoints& points, double curvePrecision,
                                    std::vector<int>* endIndices) const {
    tessellate(points, curvePrecision, endIndices);
    if (pointCount() < 2 || !segments_->back().isArc() || points.size() < 2)
        return;
    double heading = 0, slope = 0;
    DCoordinate3d end;
    end.z = startHeight_;
    for (const PolycurveSegment& segment : *segments_)
        segment.walk(heading, slope, end.x, end.y, end.z);
    // The signs follow the walk's conventions: headings turn clockwise, so y is negated, and a
    // positive slope leads down, so z is negated.
    const DCoordinate3d tangent{std::cos(slope) * std::cos(heading),
                                -std::cos(slope) * std::sin(heading), -std::sin(slope)};
    // The distance to the end is kept and only the direction changes: with the end at (10, 0, 0),
    // heading and slope 0 and a distance of 2, the point goes to (8, 0, 0).
    auto& before = points[points.size() - 2];
    const double distance =
        vec::length(vec::minus(pointOfEntry(points.back()), pointOfEntry(before)));
    const DCoordinate3d moved =
        vec::minus(pointOfEntry(points.back()), vec::scaled(tangent, distance));
    before.assign({moved.x, moved.y, moved.z});
}

// Works out end indices from the segments alone, without building points. The first segment gets 0
// and arc steps are rounded up, whereas tessellate counts the start point and rounds down, so the
// indices of the two must not be mixed.
void PolycurveEditor::vertexIndices(const std::vector<PolycurveSegment>& segments,
                                    double curvePrecision, std::vector<int>& indices) {
    const double spacing = std::max(curvePrecision, minimumCurveSpacing);
    indices.clear();
    int index = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PolycurveSegment& segment = segments[i];
        if (i > 0) {
            if (!segment.isArc()) {
                index += 1;
            } else {
                const double radiusSteps = std::fabs(segment.radius()) / spacing;
                // An arc with practically no radius adds nothing, so it shares the index of the
                // segment before it. The cap is applied before the conversion to an integer.
                if (std::fabs(radiusSteps) >= 1e-6)
                    index += static_cast<int>(std::min<double>(
                        maximumArcSteps, std::ceil(radiusSteps * std::fabs(segment.arcAngle))));
            }
        }
        indices.push_back(index);
    }
}

void segmentsFromAnchors(const PolylinePoints& anchors, std::vector<PolycurveSegment>& segments,
                         std::vector<double>& durations) {
    segments.resize(anchors.size());
    durations.resize(anchors.size());
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const auto& row = anchors[i];
        // Short rows are allowed: a missing value reads as 0, and a row with fewer than five
        // values has no duration.
        const auto value = [&row](std::size_t k) { return k < row.size() ? row[k] : 0.0; };
        segments[i] = {value(0), value(1), value(2), value(3)};
        durations[i] = row.size() >= anchorSize ? row[anchorSize - 1] : AnimationData::noDuration;
    }
}

// The reverse of segmentsFromAnchors. The segments decide the number of rows; durations may be
// shorter, and the gaps are filled with noDuration.
void anchorsFromSegments(const std::vector<PolycurveSegment>& segments,
                         const std::vector<double>& durations, PolylinePoints& anchors) {
    anchors.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PolycurveSegment& s = segments[i];
        anchors.push_back({s.turnAngle, s.arcAngle, s.lengthOrRadius, s.heightDelta,
                           i < durations.size() ? durations[i] : AnimationData::noDuration});
    }
}

namespace {

constexpr std::size_t arcFormSize = 15;
// The time follows directly behind the fifteen arc values, so only a row of at least sixteen has
// one.
constexpr std::size_t segmentTimeIndex = 15;

// Into (-pi, pi], then to whole degrees when within 1e-12 of them.
double cleanedTurn(double angle) {
    // An angle of 270 degrees becomes -90. Snapping in degrees keeps tiny rounding errors of the
    // arctangents out of the stored turns.
    const double degrees = CurveMath::normalizeAngle(angle) * 180 / std::numbers::pi;
    const double whole = std::round(degrees);
    return (std::abs(degrees - whole) <= 1e-12 ? whole : degrees) * std::numbers::pi / 180;
}

// The anchors in the arc form: three values padded, the older eighteen or nineteen without the
// nineteenth and the three values behind the centre.
PolylinePoints arcFormAnchors(const PolylinePoints& anchors) {
    PolylinePoints form = anchors;
    for (std::vector<double>& anchor : form) {
        if (anchor.size() == 3)
            anchor.resize(arcFormSize, 0.0);
        // The order matters: a row of 19 becomes 18 here and is then cut to 15 by the next test.
        if (anchor.size() == 19)
            anchor.pop_back();
        if (anchor.size() == 18)
            anchor.erase(anchor.begin() + 9, anchor.begin() + 12);
    }
    return form;
}

// The segments between consecutive anchors, the walk starting at the heading given.
void appendAnchorSteps(const PolylinePoints& form, double heading,
                       std::vector<PolycurveSegment>& segments) {
    // Each pair of neighbouring anchors gives exactly one segment, so n anchors give n - 1. Fewer
    // than two add nothing.
    for (std::size_t i = 0; i + 1 < form.size(); ++i) {
        const std::vector<double>& from = form[i];
        const std::vector<double>& to = form[i + 1];
        // Only the arc form carries an arc; other anchors hold a turn in their fourth value.
        if (from.size() >= arcFormSize && from[3] != 0) {
            const double direction = std::atan2(from[13], from[12]);
            const double curve = std::copysign(from[3], direction);
            double swept = curve - std::atan2(from[10], from[9]);
            if (std::abs(swept) > 1e-6)
                swept = cleanedTurn(swept);
            // The turn is relative to the heading so far, and the radius is stored negative, as
            // arcSegment does for drawn arcs.
            segments.push_back({cleanedTurn(-direction - heading), swept,
                                -std::hypot(from[9], from[10]), 2 * from[11]});
            // The next step starts from the heading at the arc's end: the direction at its start
            // plus the curve angle.
            heading = -direction + from[3];
            continue;
        }
        const DCoordinate3d a = pointOfEntry(from);
        const DCoordinate3d b = pointOfEntry(to);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double dz = b.z - a.z;
        // Coinciding anchors still produce a segment, an empty one, so that the count stays in
        // step with the durations. The heading is left alone for the next step.
        if (dx * dx + dy * dy + dz * dz < 1e-12) {
            segments.push_back({0, 0, 0, 0});
            continue;
        }
        // Headings turn clockwise: y grows against them.
        const double direction = std::atan2(-dy, dx);
        // From (0, 0, 0) to (0, 5, 0) at heading 0, the direction is -90 degrees, so the segment
        // has a turn of -90 degrees and a length of 5.
        segments.push_back({cleanedTurn(direction - heading), 0, std::hypot(dx, dy), dz});
        heading = direction;
    }
}

} // namespace

// The first segment carries only the height of the first anchor. Its x and y are dropped, so the
// curve has the shape of the line but begins over the origin; segmentsAndDurationsFromLineAnchors
// keeps the plan position.
void segmentsFromLineAnchors(const PolylinePoints& anchors,
                             std::vector<PolycurveSegment>& segments) {
    segments.clear();
    if (anchors.empty())
        return;
    const PolylinePoints form = arcFormAnchors(anchors);
    segments.push_back({0, 0, 0, pointOfEntry(form.front()).z});
    appendAnchorSteps(form, 0, segments);
}

// Here the first segment leads from the origin to the first anchor, which keeps the line where it
// was. Both outputs get one entry per anchor, and both are empty when there are no anchors.
void segmentsAndDurationsFromLineAnchors(const PolylinePoints& anchors,
                                         std::vector<PolycurveSegment>& segments,
                                         std::vector<double>& durations) {
    segments.clear();
    durations.clear();
    if (anchors.empty())
        return;
    const PolylinePoints form = arcFormAnchors(anchors);
    durations.push_back(AnimationData::noDuration);
    // A time belongs to the step that leaves its anchor, so the last anchor's time is not read and
    // the first segment has none.
    for (std::size_t i = 0; i + 1 < form.size(); ++i)
        durations.push_back(form[i].size() > segmentTimeIndex ? form[i][segmentTimeIndex]
                                                              : AnimationData::noDuration);
    const DCoordinate3d first = pointOfEntry(form.front());
    const double distance = std::hypot(first.x, first.y);
    // A first anchor at (3, 4) gives a distance of 5 and a turn of about -0.927, negative because
    // y grows against the headings.
    const double turn = distance < 1e-12 ? std::numbers::pi : -std::atan2(first.y, first.x);
    segments.push_back({turn, 0, distance, first.z});
    // The steps go on from the heading the first segment leaves, so that they keep their
    // directions.
    appendAnchorSteps(form, distance < 1e-12 ? 0 : turn, segments);
}

namespace {

using Settings = PolyCurveDefaultsSettings;
constexpr double pi = std::numbers::pi;
constexpr double quarterTurn = pi / 2;
// Lengths, heights and angles closer than this count as equal while drawing.
constexpr double drawingTolerance = 1e-6;

// The heading of a plan vector: headings turn clockwise, with y upwards.
double headingOf(double dx, double dy) {
    return std::atan2(-dy, dx);
}

double cleanedLength(double value) {
    return CurveMath::snapToThousandths(value, 1e-9);
}

double horizontalDistance(const DCoordinate3d& from, const DCoordinate3d& to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

// An arc needs a length, a radius and a curve angle.
bool arcValid(const Settings& settings) {
    return settings.bowLength != 0 && settings.radius != 0 && settings.centerAngle != 0;
}

bool nothingFixesTheArc(const Settings& settings) {
    return !settings.isRadiusFixed() && !settings.isCenterAngleFixed() &&
           !settings.isBowLengthFixed();
}

} // namespace

PolycurveEditor::Keys PolycurveEditor::heldKeys() {
    return {KeyboardState::shiftHeld(), KeyboardState::altHeld()};
}

// Where the next segment starts, with the heading and slope it inherits. Without segments this is
// the origin at the start height, heading 0.
PolycurveEditor::End PolycurveEditor::end() const {
    End at;
    at.position.z = startHeight_;
    for (const PolycurveSegment& segment : *segments_)
        segment.walk(at.heading, at.slope, at.position.x, at.position.y, at.position.z);
    return at;
}

// The turn from the current heading to the pointer, positive to the right. Once there is more than
// one point it is limited to the tangential angle on either side, so a line cannot fold back on
// the one before.
double PolycurveEditor::pointerTurn(const End& at, const DCoordinate3d& pointer) const {
    const double turn = CurveMath::normalizeAngle(
        headingOf(pointer.x - at.position.x, pointer.y - at.position.y) - at.heading);
    if (pointCount() > 1)
        return std::clamp(turn, -Settings::tangentialAngleLimit, Settings::tangentialAngleLimit);
    return turn;
}

// Works out the line a click would add and returns false when there is none to add. The angle
// comes from the start direction, a preceding arc, a fixed angle or the pointer, in that order.
// Line angle and length are written to the shared settings even without commit, so that the dialog
// can show them; commit only decides whether the height is updated too.
bool PolycurveEditor::nextLine(const DCoordinate3d& pointer, Keys keys, bool commit,
                               PolycurveSegment& segment) const {
    Settings& settings = Settings::current();
    const End at = end();
    const double h = settings.height - at.position.z;
    const double turn = pointerTurn(at, pointer);
    const double distance = horizontalDistance(at.position, pointer);
    const PolycurveSegment* last = segments_->empty() ? nullptr : &segments_->back();
    if (pointCount() == 1 && settings.startConnected && !keys.alt) {
        // The start direction, or a quarter turn off it towards the pointer.
        const double off = CurveMath::normalizeAngle(turn - settings.startHeading);
        // With a start heading of 0, a pointer turned by 0.5 keeps 0, while one turned by 1.2,
        // beyond an eighth of a turn, gives a quarter turn to that side.
        double angle = settings.startHeading;
        if (std::fabs(off) > pi / 4)
            angle += std::copysign(quarterTurn, off);
        settings.lineAngle = CurveMath::normalizeAngle(angle);
    } else if (pointCount() > 1 && last && last->isArc()) {
        // A line after an arc goes on tangentially.
        settings.lineAngle = 0;
        if (last->isVerticalArc()) {
            // Handled apart because the tangent used further down grows without bound at a quarter
            // turn. A slope of -90 degrees leads up, so the height difference must then be
            // positive.
            if (std::fabs(std::fabs(at.slope) - quarterTurn) < drawingTolerance) {
                // From a vertical end only straight up or down, along the slope.
                if (std::fabs(h) < drawingTolerance || h * -std::sin(at.slope) < 0)
                    return false;
                segment = {0, 0, 0, cleanedLength(h)};
                return true;
            }
            if (!settings.isFixed(Settings::fixedLineLength))
                settings.lineLength = cleanedLength(distance * std::cos(std::fabs(turn)));
            if (std::fabs(settings.lineLength) < drawingTolerance)
                return false;
            // The line continues at the arc's end slope instead of heading for the set height: a
            // slope of -45 degrees and a length of 4 climb by 4.
            segment = {0, 0, settings.lineLength, -std::tan(at.slope) * settings.lineLength};
            if (commit)
                settings.height = cleanedLength(at.position.z + segment.heightDelta);
            return true;
        }
    } else if (settings.isFixed(Settings::fixedLineAngle)) {
        // A fixed angle keeps its size, and the pointer only chooses the side.
        settings.lineAngle = std::copysign(std::fabs(settings.lineAngle), turn);
    } else {
        double angle = turn;
        // With shift the absolute heading is snapped, not the turn. At heading 0.5 and turn 0.9
        // the sum 1.4 goes to 1.571, which leaves a turn of 1.071.
        if (keys.shift)
            angle = CurveMath::normalizeAngle(
                std::round((at.heading + turn) / quarterTurn) * quarterTurn - at.heading);
        settings.lineAngle = cleanedTurn(angle);
    }
    // The length is the pointer's distance projected onto the line's direction: a pointer 10 away
    // and 60 degrees off gives 5. That way the end stays level with the pointer when the angle is
    // not free.
    if (!settings.isFixed(Settings::fixedLineLength))
        settings.lineLength =
            cleanedLength(distance * std::cos(std::fabs(settings.lineAngle - turn)));
    // A line without length still counts if it changes the height.
    if (std::fabs(settings.lineLength) < drawingTolerance && std::fabs(h) < drawingTolerance)
        return false;
    segment = {settings.lineAngle, 0, settings.lineLength, cleanedLength(h)};
    return true;
}

// Fits the arc's measures to the pointer, leaving fixed ones as they are. Radius, centre angle and
// length are settled in that order because the later ones use the earlier. The results go to the
// shared settings and to arcSide, where arcSegment picks them up, so this has to run first.
void PolycurveEditor::fitArc(const DCoordinate3d& pointer) const {
    Settings& settings = Settings::current();
    PolycurveEditingState& editing = PolycurveEditingState::current();
    const End at = end();
    const double start = at.heading + settings.arcTangentAngle;
    const double dx = pointer.x - at.position.x;
    const double dy = pointer.y - at.position.y;
    const double chord = std::hypot(dx, dy);
    const double off = CurveMath::normalizeAngle(headingOf(dx, dy) - start);
    editing.arcSide = off < 0 ? -1 : 1;
    // The angle between tangent and chord fixes the radius: a chord of 10 at 30 degrees gives 10 /
    // (2 * 0.5) = 10. With the pointer straight ahead or behind the sine vanishes, and the chord
    // itself serves as radius.
    if (!settings.isRadiusFixed()) {
        const double sine = std::fabs(std::sin(off));
        settings.radius = sine < drawingTolerance ? chord : chord / (2 * sine);
    }
    // A radius still at zero is taken from the arc length as if it were a full circle, which keeps
    // the centre apart from the start.
    if (settings.radius == 0)
        settings.radius = settings.bowLength / (2 * pi);
    if (!settings.isCenterAngleFixed()) {
        if (settings.isBowLengthFixed() && settings.radius != 0) {
            settings.centerAngle = settings.bowLength / settings.radius;
        } else {
            // The angle the pointer stands at about the arc's centre, in the arc's sense.
            const double side = editing.arcSide;
            // The centre lies one radius from the start, a quarter turn off the tangent on the
            // side of the pointer.
            const double cx = at.position.x + settings.radius * std::cos(start + side * pi / 2);
            const double cy = at.position.y - settings.radius * std::sin(start + side * pi / 2);
            const double from = headingOf(at.position.x - cx, at.position.y - cy);
            const double to = headingOf(pointer.x - cx, pointer.y - cy);
            // Measured in the arc's own sense and always positive: a pointer 90 degrees back from
            // the start means a sweep of 270 degrees.
            double swept = side * CurveMath::normalizeAngle(to - from);
            if (swept <= 0)
                swept += 2 * pi;
            settings.centerAngle = swept;
        }
    }
    if (!settings.isBowLengthFixed())
        settings.bowLength = settings.arcLengthRule();
}

// Builds the segment from what fitArc left in the settings. The sign of the angle carries the
// side, and the radius is stored negative. Normally the arc climbs from the curve's end to the set
// height.
PolycurveSegment PolycurveEditor::arcSegment(bool commit) const {
    Settings& settings = Settings::current();
    const PolycurveEditingState& editing = PolycurveEditingState::current();
    const End at = end();
    const double curve = std::fabs(settings.centerAngle);
    double h = settings.height - at.position.z;
    // At an end slope of -45 degrees, a quarter arc of radius 10 climbs by about 15.7, its length
    // in plan. A commit stores the height reached, so that the following segment does not jump
    // back to the old one.
    if (!segments_->empty() && segments_->back().isVerticalArc()) {
        // The arc climbs on at the slope the vertical arc ended with.
        h = -std::tan(at.slope) * curve * std::fabs(settings.radius);
        if (commit)
            settings.height = cleanedLength(at.position.z + h);
    }
    return {settings.arcTangentAngle, editing.arcSide * curve, -std::fabs(settings.radius), h};
}

// Uses the settings alone; the pointer has no influence. It refuses an arc without length, radius
// or angle, and one of more than a quarter turn.
bool PolycurveEditor::nextVerticalArc(bool commit, PolycurveSegment& segment) const {
    Settings& settings = Settings::current();
    const double curve = std::fabs(settings.centerAngle);
    if (settings.bowLength == 0 || settings.radius == 0 || curve == 0 ||
        curve > quarterTurn + drawingTolerance)
        return false;
    // A positive change of slope goes down.
    segment = {PolycurveSegment::verticalArcMarker,
               -PolycurveEditingState::current().arcSide * curve, -std::fabs(settings.radius), 0};
    // The climb of a vertical arc is not in its height value, so a copy is walked from the curve's
    // end to learn the height that the next segment starts from.
    if (commit) {
        PolycurveSegment walked = segment;
        End at = end();
        walked.walk(at.heading, at.slope, at.position.x, at.position.y, at.position.z);
        settings.height = cleanedLength(at.position.z);
    }
    return true;
}

// Keeps the durations, if there are any, parallel to the segments. A negative restrictionCount
// sets no limit to the dialog step; with a count of 5 that step is skipped from the fifth point
// on.
void PolycurveEditor::appendSegment(const PolycurveSegment& segment) {
    segments_->push_back(segment);
    if (durations_)
        durations_->push_back(AnimationData::noDuration);
    Settings& settings = Settings::current();
    if (settings.dialogOpen &&
        (settings.restrictionCount < 0 || pointCount() < settings.restrictionCount))
        PolyCurveDefaultsWindow::fixCornerLine();
}

// Handles one click according to the editing state and returns the number of points, which is
// unchanged when the click only fixed a tangent or gave nothing valid. An arc may take several
// clicks: arcStart sets the tangent, arcEnd finishes the arc if a measure is fixed, and otherwise
// arcFromPointer waits for one more. After an arc the state returns to line.
int PolycurveEditor::addPoint(const DCoordinate3d& pointer, Keys keys) {
    // Must come first, as all the measures below are read from the settings.
    PolyCurveDefaultsWindow::takeTypedValues();
    Settings& settings = Settings::current();
    PolycurveEditingState& editing = PolycurveEditingState::current();
    PolycurveSegment segment;
    switch (editing.state) {
    case PolycurveEditingState::line:
    case PolycurveEditingState::empty:
        editing.state = PolycurveEditingState::line;
        if (nextLine(pointer, keys, true, segment))
            appendSegment(segment);
        break;
    case PolycurveEditingState::arcStart:
    case PolycurveEditingState::arcEnd:
        if (!arcValid(settings)) {
            editing.state = PolycurveEditingState::line;
            break;
        }
        if (editing.state == PolycurveEditingState::arcStart) {
            // With a single point there is no heading to be tangent to, so the start direction, a
            // fixed line angle or the snapped pointer direction serves, in that order.
            if (pointCount() == 1) {
                settings.arcTangentAngle =
                    settings.startConnected && !keys.alt         ? settings.startHeading
                    : settings.isFixed(Settings::fixedLineAngle) ? settings.lineAngle
                                                                 : editing.snappedDirection;
            } else {
                const double turn = pointerTurn(end(), pointer);
                if (!settings.isFixed(Settings::fixedArcTangentAngle)) {
                    settings.arcTangentAngle = turn;
                    editing.state = PolycurveEditingState::arcEnd;
                    break;
                }
                // A fixed tangent angle is used on the side nearer to the pointer: with 0.5 fixed
                // and a turn of -0.3, it becomes -0.5.
                const double t = settings.arcTangentAngle;
                if (std::fabs(turn + t) < std::fabs(turn - t))
                    settings.arcTangentAngle = -t;
            }
        }
        // With radius, angle and length all free, this click would leave the arc undetermined, so
        // the next one supplies the end.
        if (nothingFixesTheArc(settings)) {
            editing.state = PolycurveEditingState::arcFromPointer;
            break;
        }
        fitArc(pointer);
        appendSegment(arcSegment(true));
        editing.state = PolycurveEditingState::line;
        break;
    case PolycurveEditingState::arcFromPointer:
        if (arcValid(settings)) {
            fitArc(pointer);
            appendSegment(arcSegment(true));
        }
        editing.state = PolycurveEditingState::line;
        break;
    case PolycurveEditingState::verticalArc:
        if (nextVerticalArc(true, segment))
            appendSegment(segment);
        editing.state = PolycurveEditingState::line;
        break;
    }
    return pointCount();
}

// Shows the curve as it would be after a click at the pointer, leaving the segments and the
// editing phase unchanged. The lines and arcs are calculated without commit, so the set height
// stays, but the other measures in the settings follow the pointer. If no valid segment results,
// the curve is drawn as it is.
void PolycurveEditor::previewPoints(const DCoordinate3d& pointer, Keys keys, double curvePrecision,
                                    PolylinePoints& points) const {
    Settings& settings = Settings::current();
    const PolycurveEditingState& editing = PolycurveEditingState::current();
    if (segments_->empty()) {
        points = {{pointer.x, pointer.y, settings.height}};
        return;
    }
    std::vector<PolycurveSegment> drawn = *segments_;
    // The temporary editor points at the copy, so segments pushed onto it below are included when
    // it is tessellated. The calculations themselves still run on this editor and start from the
    // real end.
    const PolycurveEditor preview(&drawn, nullptr, startHeight_);
    PolycurveSegment segment;
    switch (editing.state) {
    case PolycurveEditingState::line:
    case PolycurveEditingState::empty:
        if (nextLine(pointer, keys, false, segment)) {
            drawn.push_back(segment);
            PolyCurveDefaultsWindow::showSegment(settings.lineLength, settings.lineAngle, 0, 0,
                                                 ArcEditingState::StraightSegment);
        }
        break;
    case PolycurveEditingState::arcStart:
    case PolycurveEditingState::arcEnd:
    case PolycurveEditingState::arcFromPointer:
        if (arcValid(settings)) {
            fitArc(pointer);
            drawn.push_back(arcSegment(false));
            PolyCurveDefaultsWindow::showSegment(settings.bowLength, settings.arcTangentAngle,
                                                 settings.radius, settings.centerAngle,
                                                 editing.dialogPhase());
        }
        break;
    case PolycurveEditingState::verticalArc:
        if (nextVerticalArc(false, segment))
            drawn.push_back(segment);
        break;
    }
    preview.tessellate(points, curvePrecision);
}

// The direction is taken from the origin, where the curve starts. A pointer at (1, 5) has a
// heading of about -79 degrees and snaps to -90; addPoint uses it as the tangent of an arc drawn
// from the first point.
void PolycurveEditor::snapStartDirection(const DCoordinate3d& pointer) const {
    const double heading = headingOf(pointer.x, pointer.y);
    PolycurveEditingState::current().snappedDirection =
        CurveMath::normalizeAngle(std::round(heading / quarterTurn) * quarterTurn);
}

// The first segment is never removed, as it holds the start. Durations are cut only when they are
// longer than the segments, so a shorter list stays as it is.
bool PolycurveEditor::removeLastPoint() {
    if (pointCount() < 2)
        return false;
    segments_->pop_back();
    if (durations_ && durations_->size() > segments_->size())
        durations_->resize(segments_->size());
    return true;
}
