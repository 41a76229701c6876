/*
 * Keeps a curve's shape as a chain of segments in metres, each turned relative to the one before,
 * and derives from it the pixel points that are drawn. Segments pass through pointsFromSegments,
 * then mirroring and turning in posedPoints, into points_; segmentsFromDisplayPoints undoes this
 * in the opposite order. While movedPoints_ exists it is drawn in place of points_, and the stored
 * shape stays as it was. Mark bits in flags_ tell which attributes the curve holds itself:
 * inheritFrom fills the unmarked ones from the class's curve, writeTo saves the marked ones.
 * Points of older files wait in legacyPoints_ until convertLegacyPoints makes segments of them.
 */
#include "KorvantCore/graphics/PolyCurve.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwFootPath.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

using CurveMath::pi;

namespace {

constexpr std::uint32_t creationFailureCategory = 32;
// The default straight segment of a curve, and the older files' default point distance.
constexpr double defaultSegmentLength = 2;
constexpr double defaultLegacyDistance = 40;
// Corners, converters and turnplates are short: their segments are 1 m, their older default
// points 20 pixels apart.
constexpr double shortSegmentLength = 1;
constexpr double shortLegacyDistance = 20;
// The start heights of new curves in metres, by the owner's class.
constexpr double twoWayBaseHeight = 0.1;
constexpr double pipeBaseHeight = 0.5;
constexpr double footpathBaseHeight = 0.1;
constexpr double otherBaseHeight = 1.0;

// Clamps before narrowing, as a bare cast would wrap: 40000 becomes 32767 here, where the cast
// alone would give -25536.
std::int16_t toWidth(int value, int lowest) {
    return std::int16_t(std::clamp(value, lowest, int(std::numeric_limits<std::int16_t>::max())));
}

// -pi and pi are the same direction; taking pi for both gives a half turn one form before an angle
// is added. The comparison is exact, so a value merely close to -pi passes through unchanged.
double headingAsPi(double heading) {
    return heading == -pi ? pi : heading;
}

// Mirrors the points across the vertical line through the first point (at the origin); doing
// it twice gives them back.
void mirrorPoints(PolyCurvePointArray& points) {
    for (std::int32_t i = 0; i < points.size(); ++i) {
        PolyCurvePoint& point = points[i];
        point.coord.x = -point.coord.x;
        // The first point's angle is an absolute direction, so its mirror image is pi minus it:
        // pi/6 becomes 5pi/6, and a second pass gives pi/6 again. At later points the angle is a
        // turn relative to the arriving segment, and a reflection just reverses its sign.
        point.setDirectionAngle(i == 0 ? pi - point.directionAngle : -point.directionAngle);
        // Centre and swept angle matter for arcs alone; a reflected arc sweeps the other way round
        // its mirrored centre.
        if (point.radius > 0) {
            point.center.x = -point.center.x;
            point.arcAngle = -point.arcAngle;
        }
    }
}

// Older files wrote a point as three reals or in parentheses. A point with an infinite or
// undefined value lies nowhere: it is reported and the point stays where it was.
void readCoordinate(ObjFileReader& reader, DCoordinate3d& point, const char* keyword) {
    // All three numbers are read before any is judged, so the reader stands behind the whole
    // coordinate even when the value is rejected.
    DCoordinate3d read = point;
    reader.skipBlanks();
    if (reader.peekByte() == '(') {
        reader.readPoint3(read.x, read.y, read.z);
    } else {
        read.x = reader.readDouble();
        read.y = reader.readDouble();
        read.z = reader.readDouble();
    }
    if (std::isfinite(read.x) && std::isfinite(read.y) && std::isfinite(read.z))
        point = read;
    else
        ObjFileReader::reportReadError(keyword);
}

// Taken by the frame's scale, an older point's height, rise, length or radius may lie beyond
// every number though the file gave a finite one: as an infinite value read, it is reported and
// the point keeps the value it had before the file gave one.
void keepScaledValuesFinite(PolyCurvePointArray& points, double scale) {
    // A freshly constructed point supplies the values to fall back on.
    const PolyCurvePoint unread;
    const auto fits = [scale](double value) { return std::isfinite(scale * value); };
    for (std::int32_t i = 0; i < points.size(); ++i) {
        PolyCurvePoint& point = points[i];
        // The rise is tested besides the height because the difference of two finite heights can
        // overflow: 1e308 after -1e308 gives 2e308, which is infinite in a double. The previous
        // point has already been through this check, so a height replaced there is the one
        // compared.
        if (!fits(point.coord.z) || (i > 0 && !fits(point.coord.z - points[i - 1].coord.z))) {
            ObjFileReader::reportReadError("pc_point_coord");
            point.coord.z = unread.coord.z;
        }
        // Squared too: a raised segment's length comes from the square of its length.
        if (!fits(point.length) || !std::isfinite(scale * point.length * scale * point.length)) {
            ObjFileReader::reportReadError("pc_point_length");
            point.length = unread.length;
        }
        if (!fits(point.radius)) {
            ObjFileReader::reportReadError("pc_point_radius");
            point.radius = unread.radius;
        }
    }
}

// One row of the table in readFrom. The lambdas there capture nothing and so convert to this plain
// function pointer, with the curve and the reader passed as arguments.
struct KeywordRead {
    std::string_view keyword;
    void (*read)(PolyCurve& curve, ObjFileReader& reader);
};

} // namespace

// Without a source the curve gets its switches and, except in copy mode, the defaults of the
// owner's class. With a source it takes over attributes, points and lanes, but not movedPoints_: a
// turn being shown on the source does not carry over to the copy.
PolyCurve::PolyCurve(NwPolyNode* owner, const PolyCurve* source, int mode)
    : owner_(owner), twoWayOwner_(dynamic_cast<const Nw2Way*>(owner) != nullptr) {
    if (!source) {
        flags_ = rotateMovables | transferLengthToObject;
        if (mode != NwObj::modeCopy)
            applyDefaults(false);
        return;
    }
    color_ = source->color_;
    penColor_ = outlineColor_ = source->penColor_;
    curveWidth_ = source->curveWidth_;
    penWidth_ = source->penWidth_;
    midLine_ = source->midLine_;
    animationStep_ = source->animationStep_;
    animationDivider_ = source->animationDivider_;
    objectAngle_ = source->objectAngle_;
    baseHeight_ = source->baseHeight_;
    // At first the segments are shared with the source, not copied; a private copy follows below
    // if this curve is to hold its own.
    segments_ = source->segments_;
    points_ = source->points_;
    if (source->forwardLane_)
        forwardLane_ = std::make_unique<PolyCurvePointArray>(*source->forwardLane_);
    if (source->backwardLane_)
        backwardLane_ = std::make_unique<PolyCurvePointArray>(*source->backwardLane_);
    forwardLengthsBefore_ = source->forwardLengthsBefore_;
    backwardLengthsBefore_ = source->backwardLengthsBefore_;
    // The switches come along in every mode, the marks do not. A plain copy starts with no marks
    // and so inherits everything, a new class holds every attribute itself, and a duplicate holds
    // exactly what its source held.
    flags_ = source->flags_ & ~allLocalFlags;
    if (mode == NwObj::modeNewClass)
        flags_ |= allLocalFlags;
    else if (mode == NwObj::modeDuplicate)
        flags_ |= source->flags_ & allLocalFlags;
    // Marked segments must not stay shared: makeDefaultSegments and convertLegacyPoints write into
    // the object behind the pointer, and the source would change with them.
    if (isLocal(localSegments) && segments_)
        segments_ = std::make_shared<PolycurveData>(*segments_);
    drawnPointsChanged();
}

PolyCurve::~PolyCurve() = default;

// With `empty` the marks are cleared and the values left alone, so that a later inheritFrom can
// fill them. Otherwise every attribute is marked as held and the defaults are set.
void PolyCurve::applyDefaults(bool empty) {
    setAllLocalFlags(!empty);
    if (empty)
        return;
    baseHeight_ = twoWayBaseHeight;
    // The tracks keep the dashed mid line; other curves are drawn with a wider pen and no mid
    // line, at the height of their kind. Only the exact classes count.
    const XQHRuntimeClass* ownerClass = owner_ ? owner_->getClass() : nullptr;
    // A curve without an owner has no class to match and also lands here, with otherBaseHeight.
    // The test is narrower than the one behind twoWayOwner_, which accepts classes derived from
    // Nw2Way too.
    if (ownerClass != Nw2Way::Class() && ownerClass != NW_Way::Class()) {
        penWidth_ = 2;
        midLine_ = noMidLine;
        baseHeight_ = ownerClass == NwPipe::Class()       ? pipeBaseHeight
                      : ownerClass == NwFootPath::Class() ? footpathBaseHeight
                                                          : otherBaseHeight;
    }
    makeDefaultSegments();
}

// Sets or clears one bit of flags_ and leaves the others as they are.
void PolyCurve::setLocal(Flag mark, bool local) {
    flags_ = local ? flags_ | mark : flags_ & ~std::uint32_t(mark);
}

void PolyCurve::setAllLocalFlags(bool value) {
    flags_ = value ? flags_ | allLocalFlags : flags_ & ~std::uint32_t(allLocalFlags);
}

// Switches and marks share the word flags_, so the same bit operation serves both. Setting a
// switch does not mark it as held; a caller that wants the value saved must also set the matching
// mark.
void PolyCurve::setSwitch(Flag flag, bool on) {
    setLocal(flag, on);
}

void PolyCurve::setPenColor(std::uint32_t color) {
    penColor_ = outlineColor_ = color;
}

// Detaches the curve from segments it may share with its class or a copy, then marks them as held.
// It copies even when nobody else shares them. The returned reference lasts until segments_ is
// next replaced.
PolycurveData& PolyCurve::ownSegments() {
    segments_ =
        segments_ ? std::make_shared<PolycurveData>(*segments_) : std::make_shared<PolycurveData>();
    setLocal(localSegments, true);
    return *segments_;
}

// Writes into the existing object if there is one, so whoever shares it sees the change;
// inheritFrom therefore puts a new object in place first. Entry 0 is not a segment but the curve's
// start, and a curve with n segments has n + 1 entries.
void PolyCurve::makeDefaultSegments() {
    if (!segments_)
        segments_ = std::make_shared<PolycurveData>();
    const XQHRuntimeClass* ownerClass = owner_ ? owner_->getClass() : nullptr;
    // Both corner segments turn by a right angle from the heading before them, which starts at 0:
    // the points are (0, 0), (0, 1) and (-1, 1) in metres.
    if (ownerClass == NwCorner::Class())
        segments_->assign(
            {{}, {pi / 2, 0, shortSegmentLength, 0}, {pi / 2, 0, shortSegmentLength, 0}});
    else if (ownerClass == NwConverter::Class() || ownerClass == NwTurnplate::Class())
        segments_->assign({{}, {0, 0, shortSegmentLength, 0}});
    else
        segments_->assign({{}, {0, 0, defaultSegmentLength, 0}});
}

// The returned reference changes its target when movedPoints_ is created or dropped, so it should
// not be kept across such calls.
const PolyCurvePointArray& PolyCurve::drawnPoints() const {
    return movedPoints_ ? *movedPoints_ : points_;
}

// Metres per pixel of the network the owner lies in. An owner that is missing or placed elsewhere
// gets the default scale.
double PolyCurve::frameScale() const {
    const auto* frame = owner_ ? dynamic_cast<const Network*>(owner_->location()) : nullptr;
    return frame ? frame->scaleFactor() : NwObj::defaultScale;
}

// Walks along the segments with the current position and heading and divides metres by `scale`,
// which must not be 0. Segment i leaves point i - 1, so that point receives the segment's turn,
// length and arc, while the position moves on to the segment's end. No segments give no points.
PolyCurvePointArray PolyCurve::pointsFromSegments(double scale) const {
    PolyCurvePointArray points;
    if (!segments_ || segments_->count() == 0)
        return points;
    const PolycurveData& segments = *segments_;
    points.resize(segments.count());
    // Entry 0 contributes the start height alone: 1 m at 0.05 m per pixel gives z = 20.
    DCoordinate3d at = {0, 0, segments[0].heightDelta / scale};
    double heading = 0;
    for (std::int32_t i = 1; i < segments.count(); ++i) {
        const PolycurveSegment& segment = segments[i];
        PolyCurvePoint& point = points[i - 1];
        // segmentsFromPoints stores an arc's radius as a negative number, hence the absolute
        // value.
        const double l = std::fabs(segment.lengthOrRadius) / scale;
        const double f = segment.heightDelta / scale;
        point = {};
        point.coord = at;
        point.setDirectionAngle(segment.turn());
        if (segment.isVerticalArc()) {
            // A slope beyond the vertical is folded back to at most a right angle: 2pi/3 becomes
            // pi/3. Positive slopes lead downwards, as z is reduced by the sine below.
            double slope = segments.slopeAt(i);
            if (slope > pi / 2)
                slope = pi - slope;
            else if (slope < -pi / 2)
                slope = -pi - slope;
            // An arc in the vertical plane through the heading. With radius 10, slope 0 and a =
            // pi/2 the centre lies 10 below the start, the chord is 14.14 long and falls at pi/4,
            // and the end comes out 10 ahead and 10 lower, level with the centre.
            const double a = segment.arcAngle;
            const double k = slope + (a >= 0 ? pi / 2 : -pi / 2);
            const double h = heading + segment.turn();
            point.center = {at.x + l * std::cos(k) * std::cos(h),
                            at.y + l * std::cos(k) * std::sin(h), at.z - l * std::sin(k)};
            const double chord = std::fabs(2 * l * std::sin(a / 2));
            const double advance = std::cos(a / 2 + slope) * chord;
            at.x += advance * std::cos(h);
            at.y += advance * std::sin(h);
            at.z -= std::sin(a / 2 + slope) * chord;
            heading = h;
            // Once the arc passes the vertical, the curve runs backwards in plan, so the next
            // segment must start from the opposite heading. From slope 0 with a = 2pi/3 the end
            // slope is beyond pi/2 and the heading turns by pi.
            if ((std::fabs(slope) > pi / 2) != (std::fabs(slope + a) > pi / 2))
                heading = CurveMath::foldOnce(heading + pi);
            point.arcAngle = a;
            point.radius = l;
            point.length = CurveMath::arcLength(l, a, 0);
        } else if (segment.isArc()) {
            const double a = segment.arcAngle;
            const double h = heading + segment.turnAngle;
            // The centre lies at a right angle to the heading, on the side the arc sweeps to. With
            // heading 0, radius 10 and a = pi/2 it is (0, 10) from the start, and the end is (10,
            // 10) with heading pi/2. The height changes evenly, so the centre takes half the rise.
            const double side = a > 0 ? 1 : -1;
            point.center = {at.x - side * l * std::sin(h), at.y + side * l * std::cos(h),
                            at.z + f / 2};
            // Whole turns are taken off for the chord, since the absolute value below loses the
            // sign of the sine: for 5pi/2 the half angle 5pi/4 would point the chord backwards,
            // whereas the remaining pi/2 gives pi/4. The length further down still counts the full
            // sweep.
            const double swept = std::fmod(a, CurveMath::twoPi);
            const double chord = std::fabs(2 * l * std::sin(swept / 2));
            at.x += std::cos(h + swept / 2) * chord;
            at.y += std::sin(h + swept / 2) * chord;
            at.z += f;
            heading = CurveMath::normalizeAngle(h + a);
            point.arcAngle = a;
            point.radius = l;
            point.length = CurveMath::arcLength(l, a, f);
        } else {
            const double h = CurveMath::foldOnce(heading + segment.turnAngle);
            // The stored length is the one in plan, the point's length the one in space: 4 along
            // and 3 up give 5. A rise below the tolerance is left out of the length but still
            // added to z.
            point.length = std::fabs(f) >= CurveMath::tolerance ? std::hypot(l, f) : l;
            at.x += l * std::cos(h);
            at.y += l * std::sin(h);
            at.z += f;
            heading = h;
        }
    }
    // The last point has no segment leaving it and keeps just its position; the heading loop below
    // stops short of it for the same reason.
    points[segments.count() - 1] = {};
    points[segments.count() - 1].coord = at;
    for (std::int32_t i = 0; i < points.lastIndex(); ++i)
        points[i].setHeading(
            CurveMath::normalizeAngle(points.arrivingHeading(i) + points[i].directionAngle));
    return points;
}

// The inverse of pointsFromSegments: point i and its successor give segment i + 1, and entry 0
// takes the start height. The points must be neither mirrored nor turned;
// segmentsFromDisplayPoints sees to that.
PolycurveData PolyCurve::segmentsFromPoints(const PolyCurvePointArray& points, double scale) {
    PolycurveData segments;
    if (points.empty())
        return segments;
    segments.resize(points.size());
    segments[0] = {0, 0, 0, scale * points[0].coord.z};
    for (std::int32_t i = 0; i < points.lastIndex(); ++i) {
        const PolyCurvePoint& point = points[i];
        const PolyCurvePoint& next = points[i + 1];
        const double d = (next.coord.z - point.coord.z) * scale;
        PolycurveSegment& segment = segments[i + 1];
        if (!point.isArc()) {
            const double length = scale * point.length;
            // Goes back from the length in space to the length in plan: 5 with a rise of 3 gives
            // 4. A rise greater than the length would put a negative number under the root, so it
            // counts as 0.
            segment.lengthOrRadius =
                d != 0 ? std::sqrt(std::max(length * length - d * d, 0.0)) : length;
            segment.heightDelta = d;
            segment.turnAngle = point.directionAngle;
            // The first straight segment has no predecessor to turn from, so its direction is
            // taken from the two positions instead of the stored angle. A direction within the
            // tolerance becomes exactly 0, and two coinciding points give 0 as well.
            if (i == 0) {
                const double turn =
                    std::atan2(next.coord.y - point.coord.y, next.coord.x - point.coord.x);
                segment.turnAngle = std::fabs(turn) < CurveMath::tolerance ? 0 : turn;
            }
        } else {
            segment.lengthOrRadius = -scale * point.radius;
            segment.arcAngle = point.arcAngle;
            // An end that is off the arc's circle in plan means the arc stands upright. The marker
            // then takes the place of the turn, and no rise is stored, because pointsFromSegments
            // gets the end height from slope and swept angle.
            if (point.isArcOffCircle(next.coord.x, next.coord.y)) {
                segment.turnAngle = PolycurveSegment::verticalArcMarker;
                segment.heightDelta = 0;
            } else {
                segment.turnAngle = point.directionAngle;
                segment.heightDelta = d;
            }
        }
    }
    return segments;
}

// Turns positions and arc centres in plan and leaves heights alone; (10, 0) turned by pi/2 about
// the origin becomes (0, 10). `about` may refer to the first point's own position, as posedPoints
// does: that point turns onto itself, so the reference keeps its value for the points after it.
void PolyCurve::turnPoints(PolyCurvePointArray& points, double angle,
                           const DCoordinate3d& about) const {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto turn = [&](DCoordinate3d& p) {
        // Both offsets are taken before p.x is overwritten, because the new y needs the old x.
        const double x = p.x - about.x;
        const double y = p.y - about.y;
        p.x = about.x + x * c - y * s;
        p.y = about.y + x * s + y * c;
    };
    for (std::int32_t i = 0; i < points.size(); ++i) {
        PolyCurvePoint& point = points[i];
        turn(point.coord);
        if (point.radius > 0)
            turn(point.center);
        // Only the first direction is absolute; later ones are relative turns, which a rotation of
        // the whole curve does not change. Headings are absolute and change at each point a
        // segment leaves.
        if (i == 0)
            point.setDirectionAngle(point.directionAngle + angle);
        if (i < points.lastIndex())
            point.setHeading(headingAsPi(point.heading) + angle);
    }
}

// Mirroring comes before turning, since it needs the first point at the origin and objectAngle_ is
// defined on the mirrored shape. The curve then turns about its first point, which stays in place.
PolyCurvePointArray PolyCurve::posedPoints(double scale) const {
    PolyCurvePointArray points = pointsFromSegments(scale);
    if (points.empty())
        return points;
    if (hasSwitch(objectMirrored))
        mirrorPoints(points);
    if (std::fabs(objectAngle_) >= CurveMath::tolerance)
        turnPoints(points, objectAngle_, points[0].coord);
    return points;
}

// Must follow a change of the segments, the object angle or the mirroring before the points are
// used, since those changes do not touch points_ by themselves.
void PolyCurve::displayPointsFromSegments() {
    points_ = posedPoints(frameScale());
    drawnPointsChanged();
    // Units of a two-way track travel, and are found, on the lanes beside the centre line.
    if (twoWayOwner_)
        computeLanes();
}

// Takes the points by value because it changes them. It turns back first and mirrors second, the
// reverse of posedPoints; in the other order, a curve both mirrored and turned would come back
// with a wrong first direction.
PolycurveData PolyCurve::segmentsFromDisplayPoints(PolyCurvePointArray points, double scale) const {
    if (points.empty())
        return {};
    if (std::fabs(objectAngle_) >= CurveMath::tolerance)
        turnPoints(points, -objectAngle_, points[0].coord);
    if (hasSwitch(objectMirrored))
        mirrorPoints(points);
    return segmentsFromPoints(points, scale);
}

void PolyCurve::recomputeHeadings() {
    for (PolyCurvePointArray* points :
         {&points_, movedPoints_.get(), forwardLane_.get(), backwardLane_.get()})
        if (points)
            points->recomputeHeadings();
}

// A straight segment counts the larger of its x and y extents, an arc its length. From (0, 0) to
// (30, 40) that is 40 pixels, and a divider of 4 gives a step of 10. Dividers below 1 count as 1,
// which also avoids a division by 0.
void PolyCurve::updateAnimationStep() {
    double pixels = 0;
    for (std::int32_t i = 0; i < points_.lastIndex(); ++i) {
        const PolyCurvePoint& point = points_[i];
        const PolyCurvePoint& next = points_[i + 1];
        pixels += point.isArc() ? point.length
                                : std::max(std::fabs(next.coord.x - point.coord.x),
                                           std::fabs(next.coord.y - point.coord.y));
    }
    animationStep_ = std::int32_t(pixels / std::max(animationDivider_, 1) + 0.5);
}

// Shows the curve turned without changing points_ or objectAngle_. Each call starts again from
// points_, so `angle` is the whole turn so far, not a step on top of the last call. An angle near
// 0 ends the display and points_ is drawn again.
void PolyCurve::buildTurnedPoints(double angle) {
    const DCoordinate3d centre = owner_ ? owner_->rotationCenter() : DCoordinate3d{};
    if (std::fabs(angle) < CurveMath::tolerance) {
        movedPoints_.reset();
        drawnPointsChanged();
        return;
    }
    // A turn drawn step by step keeps its array.
    if (movedPoints_)
        *movedPoints_ = points_;
    else
        movedPoints_ = std::make_unique<PolyCurvePointArray>(points_);
    turnPoints(*movedPoints_, angle, centre);
    drawnPointsChanged();
}

// Changes the object angle and its mark, not the points. A negative angle is first made positive:
// pi/2 turned by -pi/4 gives 7pi/4 + pi/2 = 9pi/4, which is kept as pi/4. The area is invalidated
// here before the change and again in poseChanged after it.
void PolyCurve::rotateBy(double angle) {
    if (!segments_ || segments_->count() < 2 || std::fabs(angle) < CurveMath::tolerance)
        return;
    if (owner_)
        owner_->invalidateCurveArea();
    const double turn = angle <= -CurveMath::tolerance ? angle + CurveMath::twoPi : angle;
    objectAngle_ = std::fmod(turn + objectAngle_, CurveMath::twoPi);
    setLocal(localObjectAngle, true);
    poseChanged(false, true);
}

// The pose is a reflection followed by a turn, so reflecting it again must also adjust the turn.
// Across a vertical line the angle changes sign; with axis 1, across a horizontal one, it becomes
// pi minus itself: pi/6 gives 5pi/6. The switch flips in both cases.
void PolyCurve::mirror(int axis) {
    if (owner_)
        owner_->invalidateCurveArea();
    setSwitch(objectMirrored, !hasSwitch(objectMirrored));
    setLocal(localObjectMirrored, true);
    if (axis == 1) {
        objectAngle_ = std::fmod(pi - objectAngle_, CurveMath::twoPi);
        setLocal(localObjectAngle, true);
    } else if (std::fabs(objectAngle_) >= CurveMath::tolerance) {
        objectAngle_ = -objectAngle_;
        setLocal(localObjectAngle, true);
    }
    poseChanged(true, axis == 1 || std::fabs(objectAngle_) >= CurveMath::tolerance);
}

// Passes a changed pose on: first to the owner's derivatives, then to the 3D engine if one is
// installed and shows the owner, and last to the drawing area. The two arguments say which parts
// of the pose the engine must be told.
void PolyCurve::poseChanged(bool mirroring, bool angle) {
    if (!owner_)
        return;
    owner_->propagateToDerivatives();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed(); engine && engine->has3DObject(owner_)) {
        GraphObject* counterpart = GraphObjectRecord::find(owner_);
        if (mirroring)
            engine->setMirroring(counterpart, hasSwitch(objectMirrored) ? 1 : 0);
        if (angle)
            engine->setRotation(counterpart, objectAngle_, false);
    }
    owner_->invalidateCurveArea();
}

// Exchanges the first two points' places in plan, heights excepted, and reverses the first
// direction to match. It works on the drawn copy, created here if there is none, so points_ stays
// as it is.
void PolyCurve::swapMovedEnds() {
    if (!movedPoints_)
        movedPoints_ = std::make_unique<PolyCurvePointArray>(points_);
    if (movedPoints_->size() >= 2) {
        PolyCurvePoint& first = (*movedPoints_)[0];
        PolyCurvePoint& second = (*movedPoints_)[1];
        std::swap(first.coord.x, second.coord.x);
        std::swap(first.coord.y, second.coord.y);
        first.setDirectionAngle(first.directionAngle + pi);
        first.setHeading(first.heading + pi);
    }
    drawnPointsChanged();
}

// Has to follow each change of points_ or movedPoints_: the running lengths are refilled from
// whichever array is now drawn, and the measured box is dropped because it belongs to the old
// points.
void PolyCurve::drawnPointsChanged() {
    drawnPoints().lengthsBefore(lengthsBefore_);
    measuredBox_.reset();
}

// Adds the lengths of the segments leaving each point but the last: 40 and 20 pixels at 0.05 m per
// pixel make 3 m. It reads points_, so a turn being shown has no influence.
double PolyCurve::lengthInMetres() const {
    if (points_.size() < 2)
        return 0;
    double pixels = 0;
    for (std::int32_t i = 0; i < points_.lastIndex(); ++i)
        pixels += points_[i].length;
    return pixels * frameScale();
}

// Reaches the line through the owner's carrier and does nothing when the element is not a PE_Line.
// The length is set only if it differs, and the test for at least 0 also turns away an undefined
// value.
void PolyCurve::applyLengthToObject() const {
    if (!hasSwitch(transferLengthToObject) || points_.size() < 2 || !owner_)
        return;
    const MatCarrier* carrier = MatCarrier::carrierOf(owner_);
    auto* line = carrier ? dynamic_cast<PE_Line*>(carrier->getElement()) : nullptr;
    const double length = lengthInMetres();
    if (line && length >= 0 && length != line->length())
        line->setLength(length);
}

// Fills each unmarked attribute from the class's curve; marked ones stay. Without a class curve
// there is nothing to inherit, so the curve gets segments of its own and every mark. The points
// are not rebuilt here.
void PolyCurve::inheritFrom(const PolyCurve* classCurve) {
    if (!classCurve) {
        if (!segments_ || segments_->count() == 0) {
            // A new object, because the empty one may be shared and makeDefaultSegments writes in
            // place.
            segments_ = std::make_shared<PolycurveData>();
            makeDefaultSegments();
        } else if (!isLocal(localSegments)) {
            ownSegments();
        }
        setAllLocalFlags(true);
        return;
    }
    const PolyCurve& from = *classCurve;
    const auto inherit = [&](Flag mark) { return !isLocal(mark); };
    // Two bits are involved: the mark decides whether to inherit, the flag is the value inherited.
    const auto inheritSwitch = [&](Flag mark, Flag flag) {
        if (inherit(mark))
            setSwitch(flag, from.hasSwitch(flag));
    };
    // The class's segments are shared from here on, not copied; ownSegments separates them again.
    if (inherit(localSegments))
        segments_ = from.segments_;
    if (inherit(localColor))
        color_ = from.color_;
    if (inherit(localPenColor)) {
        setPenColor(from.penColor_);
        if (owner_)
            owner_->updateOutlineColor();
    }
    if (inherit(localCurveWidth))
        curveWidth_ = from.curveWidth_;
    if (inherit(localPenWidth))
        penWidth_ = from.penWidth_;
    if (inherit(localMidLine))
        midLine_ = from.midLine_;
    inheritSwitch(localRotateMovables, rotateMovables);
    inheritSwitch(localTransferLength, transferLengthToObject);
    inheritSwitch(localTransparent, transparent);
    if (inherit(localAnimationDivider))
        animationDivider_ = from.animationDivider_;
    if (inherit(localObjectAngle))
        objectAngle_ = from.objectAngle_;
    inheritSwitch(localObjectMirrored, objectMirrored);
    if (inherit(localBaseHeight))
        baseHeight_ = from.baseHeight_;
}

// Copies from the source what it holds itself, provided the value is acceptable, and marks it as
// held here. An attribute that is refused keeps both its value and its mark.
void PolyCurve::takeHeldAttributes(const PolyCurve& source) {
    const auto take = [&](Flag mark, bool acceptable) {
        if (!source.isLocal(mark) || !acceptable)
            return false;
        setLocal(mark, true);
        return true;
    };
    if (take(localColor, true))
        color_ = source.color_;
    if (take(localPenColor, true)) {
        setPenColor(source.penColor_);
        if (owner_)
            owner_->updateOutlineColor();
    }
    if (take(localCurveWidth, !source.hasSwitch(transferLengthToObject) && source.curveWidth_ > 0))
        curveWidth_ = source.curveWidth_;
    if (take(localPenWidth, source.penWidth_ <= widestPen))
        penWidth_ = source.penWidth_;
    if (take(localMidLine, source.midLine_ >= noMidLine && source.midLine_ <= lastMidLineStyle))
        midLine_ = source.midLine_;
    if (take(localObjectMirrored, true))
        setSwitch(objectMirrored, source.hasSwitch(objectMirrored));
    if (take(localObjectAngle, true))
        objectAngle_ = source.objectAngle_;
    if (take(localBaseHeight, true))
        baseHeight_ = source.baseHeight_;
    // Unlike the attributes above, this switch is compared whether or not the source holds it, and
    // is marked only when it really changes.
    if (hasSwitch(transferLengthToObject) != source.hasSwitch(transferLengthToObject)) {
        setSwitch(transferLengthToObject, source.hasSwitch(transferLengthToObject));
        setLocal(localTransferLength, true);
    }
    // The segments are always copied, so the two curves stay independent; a source without any
    // leaves this curve with empty segments. The points must be rebuilt before the length is
    // passed on, as that length is summed from them.
    segments_ =
        std::make_shared<PolycurveData>(source.segments_ ? *source.segments_ : PolycurveData());
    setLocal(localSegments, true);
    displayPointsFromSegments();
    if (hasSwitch(transferLengthToObject))
        applyLengthToObject();
}

// Writes just the marked attributes. An inherited value is left out and will follow the class
// again after loading, and a value set without its mark is not saved.
void PolyCurve::writeTo(ObjFileWriter& writer) const {
    const auto writeInt = [&](Flag mark, std::string_view keyword, int value) {
        if (!isLocal(mark))
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedInt(value);
    };
    const auto writeSwitch = [&](Flag mark, std::string_view keyword, Flag flag) {
        if (!isLocal(mark))
            return;
        writer.writeKeyword(keyword);
        writer.writeBool(hasSwitch(flag));
    };
    const auto writeReal = [&](Flag mark, std::string_view keyword, double value) {
        if (!isLocal(mark))
            return;
        writer.writeKeyword(keyword);
        writer.writeSpacedDouble(value);
    };
    writeInt(localColor, "pc_color", int(color_));
    writeInt(localPenColor, "pc_penColor", int(penColor_));
    writeInt(localCurveWidth, "pc_width", curveWidth_);
    writeInt(localPenWidth, "pc_penWidth", penWidth_);
    writeInt(localMidLine, "pc_midLine", midLine_);
    writeSwitch(localRotateMovables, "pc_point_rotate_mus", rotateMovables);
    writeSwitch(localTransferLength, "pc_transfer_length_to_object", transferLengthToObject);
    writeSwitch(localTransparent, "pc_transparent", transparent);
    writeInt(localAnimationDivider, "pc_divider_of_anieevents", animationDivider_);
    writeReal(localObjectAngle, "pc_objectAngle", objectAngle_);
    writeSwitch(localObjectMirrored, "pc_objectMirrored", objectMirrored);
    writeReal(localBaseHeight, "pc_baseHeight", baseHeight_);
    if (!isLocal(localSegments))
        return;
    const PolycurveData empty;
    const PolycurveData& segments = segments_ ? *segments_ : empty;
    // Invalid segments are reported with the owner's path, but still written.
    if (!segments.isValid() && owner_) {
        const std::string line = "creation failure: " + owner_->getPath().value_or("");
        consoleWriteLine(line.c_str(), creationFailureCategory);
    }
    writer.beginBlock("pc_segments");
    segments.writeTo(writer);
    writer.endBlock();
}

void PolyCurve::readFrom(ObjFileReader& reader) {
    static constexpr auto readInt = [](ObjFileReader& r) { return r.readInt(); };
    static const std::array<KeywordRead, 14> table = {{
        {"pc_color",
         [](PolyCurve& c, ObjFileReader& r) {
             // writeTo writes the colour as a signed number, so one with the top bit set comes
             // back negative: 0xFFFFFFFF is written as -1, and the cast restores it.
             c.color_ = std::uint32_t(readInt(r));
             c.setLocal(localColor, true);
         }},
        {"pc_penColor",
         [](PolyCurve& c, ObjFileReader& r) {
             c.setPenColor(std::uint32_t(readInt(r)));
             c.setLocal(localPenColor, true);
         }},
        {"pc_width",
         [](PolyCurve& c, ObjFileReader& r) {
             c.curveWidth_ = toWidth(readInt(r), narrowestWidth);
             c.setLocal(localCurveWidth, true);
         }},
        {"pc_penWidth",
         [](PolyCurve& c, ObjFileReader& r) {
             c.penWidth_ = toWidth(readInt(r), std::numeric_limits<std::int16_t>::min());
             c.setLocal(localPenWidth, true);
         }},
        {"pc_midLine",
         [](PolyCurve& c, ObjFileReader& r) {
             c.midLine_ = readInt(r);
             c.setLocal(localMidLine, true);
         }},
        {"pc_point_rotate_mus",
         [](PolyCurve& c, ObjFileReader& r) {
             c.setSwitch(rotateMovables, r.readBool());
             c.setLocal(localRotateMovables, true);
         }},
        {"pc_transfer_length_to_object",
         [](PolyCurve& c, ObjFileReader& r) {
             c.setSwitch(transferLengthToObject, r.readBool());
             c.setLocal(localTransferLength, true);
         }},
        {"pc_transparent",
         [](PolyCurve& c, ObjFileReader& r) {
             c.setSwitch(transparent, r.readBool());
             c.setLocal(localTransparent, true);
         }},
        {"pc_divider_of_anieevents",
         [](PolyCurve& c, ObjFileReader& r) {
             c.animationDivider_ = readInt(r);
             c.setLocal(localAnimationDivider, true);
         }},
        {"pc_objectAngle",
         [](PolyCurve& c, ObjFileReader& r) {
             c.objectAngle_ = r.readDouble();
             c.setLocal(localObjectAngle, true);
         }},
        {"pc_objectMirrored",
         [](PolyCurve& c, ObjFileReader& r) {
             c.setSwitch(objectMirrored, r.readBool());
             c.setLocal(localObjectMirrored, true);
         }},
        {"pc_baseHeight",
         [](PolyCurve& c, ObjFileReader& r) {
             // An infinite height is no place to start from; the class's height stays.
             if (const double height = r.readDouble(); std::isfinite(height)) {
                 c.baseHeight_ = height;
                 c.setLocal(localBaseHeight, true);
             } else {
                 ObjFileReader::reportReadError("pc_baseHeight");
             }
         }},
        {"pc_segments",
         [](PolyCurve& c, ObjFileReader& r) {
             // Reads into a new object, so curves sharing the old segments keep theirs. A block
             // without the expected keyword leaves the curve with empty segments.
             auto segments = std::make_shared<PolycurveData>();
             r.readBlockKeywords([&](std::string_view keyword) {
                 if (keyword != "PolycurveData")
                     return false;
                 r.consumeKeyword();
                 segments->readFrom(r);
                 return true;
             });
             c.segments_ = std::move(segments);
             c.setLocal(localSegments, true);
         }},
        {"pc_relative_points_array", [](PolyCurve& c, ObjFileReader& r) { c.readLegacyPoints(r); }},
    }};
    reader.readBlockKeywords([&](std::string_view keyword) {
        // An unknown keyword is answered with false before being consumed, so it is still there
        // for the reader to deal with.
        const auto row = std::find_if(table.begin(), table.end(), [&](const KeywordRead& entry) {
            return entry.keyword == keyword;
        });
        if (row == table.end())
            return false;
        reader.consumeKeyword();
        row->read(*this, reader);
        return true;
    });
}

// Reads the points of older files into legacyPoints_ and goes no further, because turning them
// into segments needs the frame's scale. A count out of range is refused before anything in the
// curve changes. Reading stops at `count` points, and fewer than two are replaced by the default
// ones.
void PolyCurve::readLegacyPoints(ObjFileReader& reader) {
    const int count = reader.readIntOpenBlock();
    if (count < 0 || count > maxLegacyPoints) {
        reader.refuseFormat(ObjFileReader::FormatError::countOutOfRange);
        return;
    }
    PolyCurvePointArray points;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != "pc_point" || points.size() == count)
            return false;
        reader.consumeKeyword();
        PolyCurvePoint point;
        bool negativeRadius = false;
        reader.readBlockKeywords([&](std::string_view field) {
            const auto notUndefined = [](double value) {
                return value == PolyCurvePoint::undefinedAngle ? 0 : value;
            };
            if (field == "pc_point_coord") {
                reader.consumeKeyword();
                readCoordinate(reader, point.coord, "pc_point_coord");
            } else if (field == "pc_point_radius") {
                reader.consumeKeyword();
                const double radius = reader.readDouble();
                // -1 and values from 0 upwards are accepted; any other, such as -5 or an undefined
                // value, leaves the radius as it was.
                if (radius == -1 || radius >= 0)
                    point.radius = radius;
                negativeRadius = point.radius < 0;
            } else if (field == "pc_point_arc_angle") {
                reader.consumeKeyword();
                const double angle = reader.readDouble();
                // Relies on the radius standing before the angle in the file: after a negative
                // radius the point is not an arc, and its angle is dropped.
                point.arcAngle = negativeRadius ? 0 : notUndefined(angle);
            } else if (field == "pc_point_direction_angle") {
                reader.consumeKeyword();
                point.setDirectionAngle(reader.readDouble());
            } else if (field == "pc_point_length") {
                reader.consumeKeyword();
                point.length = notUndefined(reader.readDouble());
            } else if (field == "pc_point_center") {
                reader.consumeKeyword();
                readCoordinate(reader, point.center, "pc_point_center");
            } else {
                return false;
            }
            return true;
        });
        points.append(point);
        return true;
    });
    setLocal(localSegments, true);
    legacyPoints_ = std::move(points);
    if (legacyPoints_->size() < 2)
        useDefaultLegacyPoints();
}

// Stands in for missing points with a straight line, or an angle for corners, in pixels: (0, 0),
// (20, 0), (20, 20) for a corner, (0, 0), (40, 0) for a track.
void PolyCurve::useDefaultLegacyPoints() {
    const XQHRuntimeClass* ownerClass = owner_ ? owner_->getClass() : nullptr;
    const bool corner = ownerClass == NwCorner::Class();
    const double distance =
        corner || ownerClass == NwConverter::Class() || ownerClass == NwTurnplate::Class()
            ? shortLegacyDistance
            : defaultLegacyDistance;
    PolyCurvePoint first;
    first.length = distance;
    PolyCurvePoint last;
    last.coord.x = distance;
    if (corner) {
        // Along and then down, turning by a right angle at the middle point.
        PolyCurvePoint middle = last;
        middle.length = distance;
        middle.setDirectionAngle(pi / 2);
        last.coord.y = distance;
        legacyPoints_ = PolyCurvePointArray({first, middle, last});
    } else {
        legacyPoints_ = PolyCurvePointArray({first, last});
    }
    // With the switch off, applyLengthToObject returns early, so the length of these substitute
    // points does not overwrite the object's own.
    if (hasSwitch(transferLengthToObject)) {
        setSwitch(transferLengthToObject, false);
        setLocal(localTransferLength, true);
    }
}

// Turns the points held by readLegacyPoints into segments, once: a second call finds none and
// returns nothing. Segments start at the origin, so a first point elsewhere is moved there and the
// shift returned in pixels; the caller has to move the object by it or the curve changes place.
// Drawing needs displayPointsFromSegments afterwards.
std::optional<DCoordinate3d> PolyCurve::convertLegacyPoints() {
    if (!legacyPoints_)
        return std::nullopt;
    PolyCurvePointArray points = std::move(*legacyPoints_);
    legacyPoints_.reset();
    std::optional<DCoordinate3d> offset;
    if (!points.empty() && (points[0].coord.x != 0 || points[0].coord.y != 0)) {
        offset = DCoordinate3d{points[0].coord.x, points[0].coord.y, 0};
        for (PolyCurvePoint& point : points) {
            point.coord.x -= offset->x;
            point.coord.y -= offset->y;
            if (point.isArc()) {
                point.center.x -= offset->x;
                point.center.y -= offset->y;
            }
        }
    }
    const double scale = frameScale();
    // Has to come before the heights and lengths are used, so that the segments made from them are
    // finite.
    keepScaledValuesFinite(points, scale);
    // Older files kept the length a segment had before its end was raised: such an end goes
    // back to height 0.
    const auto thousandths = [](double value) { return std::llround(value * 1000); };
    for (std::int32_t i = 0; i < points.lastIndex(); ++i) {
        const PolyCurvePoint& point = points[i];
        PolyCurvePoint& next = points[i + 1];
        const auto lengthTo = [&](double z) {
            const double dz = z - point.coord.z;
            return point.isArc() ? CurveMath::arcLength(point.radius, point.arcAngle, dz)
                                 : std::sqrt(std::pow(next.coord.x - point.coord.x, 2) +
                                             std::pow(next.coord.y - point.coord.y, 2) + dz * dz);
        };
        // Take a start at height 0 and an end 30 along, 40 across and 120 up, 130 away in space. A
        // stored length of 130 matches and the height stays; a stored 50 fits the end at height 0,
        // so the height is dropped. The next segment is then measured from the corrected height.
        if (thousandths(point.length) != thousandths(lengthTo(next.coord.z)) &&
            std::fabs(point.length - lengthTo(0)) < CurveMath::tolerance)
            next.coord.z = 0;
    }
    // The start height moves into baseHeight_ in metres, z = 20 at 0.05 giving 1 m. Entry 0 of the
    // segments is cleared below so that the height is not held twice.
    baseHeight_ = points.empty() ? 0 : scale * points[0].coord.z;
    setLocal(localBaseHeight, true);
    segments_ = std::make_shared<PolycurveData>(segmentsFromPoints(points, scale));
    setLocal(localSegments, true);
    if (segments_->count() > 0)
        (*segments_)[0] = {};
    return offset;
}

std::size_t PolyCurve::memUsage() const {
    std::size_t bytes = sizeof(*this) + points_.memUsage();
    for (const auto* points : {forwardLane_.get(), backwardLane_.get(), movedPoints_.get()})
        if (points)
            bytes += points->memUsage();
    // Unmarked segments belong to the class's curve and are left out, or they would be counted
    // again for each curve that inherits them.
    if (isLocal(localSegments) && segments_)
        bytes += sizeof(PolycurveData) + segments_->capacity() * sizeof(PolycurveSegment);
    return bytes;
}

// The shape goes only to objects the engine extrudes along the curve, the rotation centre to each
// owner that has a 3D object.
void PolyCurve::notify3DEngine() const {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine || !owner_)
        return;
    if (segments_ && engine->isExtrusionObject(owner_))
        engine->setPolycurve(owner_, *segments_);
    if (engine->has3DObject(owner_))
        engine->setRotationCenter(owner_, owner_->rotationCenter());
}
