// The lanes of a poly-curve: its centre line moved sideways to the right of each direction of
// travel, joined where the moved segments meet.
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/graphics/PolyCurve.h"

#include <algorithm>
#include <cmath>
#include <optional>

using CurveMath::pi;

namespace {

// In radians, about 3.4 degrees. Up to this bend the next segment's moved start serves as the
// joint, since almost parallel lines cross far away or not at all.
constexpr double plainLaneTurn = 0.06;
// Also an angle in radians despite its name: a left turn less than 0.3 (about 17 degrees) away
// from a half turn counts as a U-turn.
constexpr double uTurnLaneWidth = 0.3;
// Farther (squared pixels) from the next lane segment, an intersection is not taken.
constexpr double farLaneJoin = 36;

// A centre-line segment in the order of travel.
struct LaneSegment {
    DCoordinate3d from;
    DCoordinate3d to;
    bool arc = false;
    DCoordinate3d centre;
    double radius = 0;
    // Signed in the order of travel; positive turns clockwise on a screen whose y runs down.
    double arcAngle = 0;
    // The two headings differ for arcs only; a straight segment has one heading for both ends.
    double startHeading = 0;
    double endHeading = 0;
};

double headingTowards(const DCoordinate3d& from, const DCoordinate3d& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

// Walking backwards visits the segments from the last to the first, swaps their ends and negates
// the sweep, so laneOf can lay both lanes to the right without knowing the direction. With four
// points the backward walk takes i = 2, 1, 0.
std::vector<LaneSegment> travelled(const PolyCurvePointArray& points, bool backwards) {
    std::vector<LaneSegment> segments;
    const std::int32_t count = points.lastIndex();
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t i = backwards ? count - 1 - k : k;
        const PolyCurvePoint& p = points[i];
        const PolyCurvePoint& q = points[i + 1];
        // A segment without length has no heading to move along; leaving it out lets its
        // neighbours meet directly.
        if (std::fabs(p.length) < CurveMath::tolerance)
            continue;
        LaneSegment segment;
        segment.from = backwards ? q.coord : p.coord;
        segment.to = backwards ? p.coord : q.coord;
        // An arc whose end is off its circle is treated as the straight chord between its points.
        segment.arc = p.isArc() && !p.isArcOffCircle(q.coord.x, q.coord.y);
        if (segment.arc) {
            segment.centre = p.center;
            segment.radius = p.radius;
            segment.arcAngle = backwards ? -p.sweep() : p.sweep();
            // The tangent stands at a right angle to the radius. From a start due east of the
            // centre (radial heading 0), a positive sweep leaves at pi/2, which is down the
            // screen.
            const double side = segment.arcAngle > 0 ? pi / 2 : -pi / 2;
            segment.startHeading = headingTowards(segment.centre, segment.from) + side;
            segment.endHeading = headingTowards(segment.centre, segment.to) + side;
        } else {
            segment.startHeading = segment.endHeading = headingTowards(segment.from, segment.to);
        }
        segments.push_back(segment);
    }
    return segments;
}

// Right is meant as seen on the screen with y running down: heading 0 with distance 5 takes (10,
// 10) to (10, 15). A negative distance would move to the left.
DCoordinate3d movedRight(const DCoordinate3d& point, double heading, double distance) {
    return {point.x - std::sin(heading) * distance, point.y + std::cos(heading) * distance,
            point.z};
}

// Where the two moved straight segments meet; none when they are parallel.
std::optional<DCoordinate3d> meeting(const DCoordinate3d& a, double ha, const DCoordinate3d& b,
                                     double hb) {
    const double ca = std::cos(ha);
    const double sa = std::sin(ha);
    const double cb = std::cos(hb);
    const double sb = std::sin(hb);
    // This is the sine of the angle between the two headings, so it is near zero for opposite
    // directions as well as for equal ones.
    const double determinant = ca * sb - sa * cb;
    if (std::fabs(determinant) < CurveMath::tolerance)
        return std::nullopt;
    // Distance from a along its heading, negative when the lines cross behind it. A right turn
    // from east to south at (100, 0) with offset 5 gives a = (100, 5) and b = (95, 0), so t is -5
    // and the joint (95, 5).
    const double t = ((b.x - a.x) * sb - (b.y - a.y) * cb) / determinant;
    return DCoordinate3d{a.x + t * ca, a.y + t * sa, a.z};
}

double squaredDistanceToSegment(const DCoordinate3d& point, const DCoordinate3d& from,
                                const DCoordinate3d& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double squared = dx * dx + dy * dy;
    // Clamping to 0..1 measures beyond an end to that end; a segment without length is measured to
    // its start. Height plays no part.
    const double t =
        squared > 0
            ? std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squared, 0.0, 1.0)
            : 0;
    const double ex = from.x + t * dx - point.x;
    const double ey = from.y + t * dy - point.y;
    return ex * ex + ey * ey;
}

// Builds the lane in three steps: a point for each end and corner, then the removal of points that
// cannot stand, then lengths, angles and headings recomputed from what is left. The last step is
// needed because the joints shift the ends of the moved segments.
PolyCurvePointArray laneOf(const std::vector<LaneSegment>& segments, double offset) {
    // A curve without length has no direction to lie to the right of.
    if (segments.empty())
        return {};
    std::vector<PolyCurvePoint> lane;
    const auto add = [&](const DCoordinate3d& at, const LaneSegment* leaving) {
        PolyCurvePoint point;
        point.coord = at;
        // A point describes the segment that leaves it, so the arc data comes from the outgoing
        // segment. A null leaving segment gives a plain point.
        if (leaving && leaving->arc) {
            point.center = leaving->centre;
            // A positive arc has its centre on the right, so the lane runs nearer to it: radius 50
            // with offset 5 becomes 45, and 55 for a negative arc.
            point.radius =
                leaving->arcAngle > 0 ? leaving->radius - offset : leaving->radius + offset;
            point.arcAngle = leaving->arcAngle;
        }
        lane.push_back(point);
    };
    // Corner i lies between segments i - 1 and i, hence one pass more than there are segments; the
    // first has no incoming segment and the last no outgoing one.
    for (std::size_t i = 0; i <= segments.size(); ++i) {
        const LaneSegment* in = i > 0 ? &segments[i - 1] : nullptr;
        const LaneSegment* out = i < segments.size() ? &segments[i] : nullptr;
        if (!in) {
            add(movedRight(out->from, out->startHeading, offset), out);
            continue;
        }
        const DCoordinate3d& corner = in->to;
        const DCoordinate3d incoming = movedRight(corner, in->endHeading, offset);
        if (!out) {
            add(incoming, nullptr);
            continue;
        }
        const DCoordinate3d outgoing = movedRight(corner, out->startHeading, offset);
        // Positive is a turn to the right, where the lane is on the inner side of the corner.
        const double turn = CurveMath::normalizeAngle(out->startHeading - in->endHeading);
        // The line intersection below holds for two straight segments only, so next to an arc the
        // outgoing start is taken as it is.
        if (std::fabs(turn) <= plainLaneTurn || in->arc || out->arc) {
            add(outgoing, out);
        } else if (turn < 0 && std::fabs(turn + pi) < uTurnLaneWidth) {
            // A U-turn to the left: the lane goes round its outer side.
            add(incoming, nullptr);
            lane.back().setDirectionAngle(turn / 2);
            // Going east into (100, 0) and back west with offset 5, the two points are (100, 5)
            // and (100, -5), joined by a straight piece.
            add(outgoing, out);
        } else if (const auto joint =
                       meeting(incoming, in->endHeading, outgoing, out->startHeading)) {
            // On the inner side of a right turn the joint can lie past the end of a short outgoing
            // segment. With offset 20, a turn from east to south at (100, 0) and 10 pixels to go,
            // the joint (80, 20) is 10 from the segment ending at (80, 10); 100 exceeds 36, so it
            // is refused.
            const DCoordinate3d outEnd = movedRight(out->to, out->endHeading, offset);
            const bool tooFar =
                turn > 0 && squaredDistanceToSegment(*joint, outgoing, outEnd) >= farLaneJoin;
            // A joint too far off keeps the lane at its offset from the incoming segment.
            add(tooFar ? incoming : *joint, out);
        } else {
            add(outgoing, out);
        }
    }
    // Arcs whose lane radius vanishes, and points that coincide, go.
    std::vector<PolyCurvePoint> kept;
    for (std::size_t i = 0; i < lane.size(); ++i) {
        const PolyCurvePoint& point = lane[i];
        // An arc of radius 4 turning right under an offset of 5 comes out at -1. Without its start
        // point the piece before it runs straight on to the next point kept.
        if (point.isArc() && point.radius < CurveMath::tolerance)
            continue;
        // Behind an arc an equal point must stay, because a full circle ends where it starts.
        if (!kept.empty() && !kept.back().isArc() && kept.back().coord.x == point.coord.x &&
            kept.back().coord.y == point.coord.y)
            continue;
        kept.push_back(point);
    }
    PolyCurvePointArray points(std::move(kept));
    for (std::int32_t i = 0; i < points.lastIndex(); ++i) {
        PolyCurvePoint& point = points[i];
        const PolyCurvePoint& next = points[i + 1];
        const double dz = next.coord.z - point.coord.z;
        if (point.isArc()) {
            const double swept = headingTowards(point.center, next.coord) -
                                 headingTowards(point.center, point.coord);
            // The whole turns beyond the swept remainder; an exact multiple of a turn has its
            // last turn in that remainder already.
            const double turns =
                std::trunc((point.arcAngle - std::copysign(CurveMath::tolerance, point.arcAngle)) /
                           CurveMath::twoPi) *
                CurveMath::twoPi;
            // The remainder takes the sign of the original arc, and a remainder of zero becomes a
            // whole turn. For an arc of 2.5 pi, turns is 2 pi and the angle pi/2, which add up to
            // 2.5 pi again; for exactly 2 pi, turns is 0 and the remainder supplies the circle.
            double angle = CurveMath::normalizeAngle(swept);
            if (point.arcAngle > 0 && angle < CurveMath::tolerance)
                angle += CurveMath::twoPi;
            else if (point.arcAngle <= 0 && angle > -CurveMath::tolerance)
                angle -= CurveMath::twoPi;
            point.arcAngle = std::isnan(angle) ? 0 : angle + turns;
            point.length = CurveMath::arcLength(point.radius, point.arcAngle, dz);
        } else {
            point.length =
                std::hypot(next.coord.x - point.coord.x, next.coord.y - point.coord.y, dz);
        }
    }
    for (std::int32_t i = 0; i < points.size(); ++i) {
        PolyCurvePoint& point = points[i];
        const double heading = points.segmentStartHeading(i);
        const double arriving = points.arrivingHeading(i);
        point.setHeading(heading);
        // Between the ends the direction angle is the bend at the point, zero where it cannot be
        // told; the first point holds its absolute heading instead.
        if (i > 0 && i < points.lastIndex())
            point.setDirectionAngle(std::isnan(heading - arriving) ? 0 : heading - arriving);
        else if (i == 0)
            point.setDirectionAngle(heading);
    }
    return points;
}

// How far a point lies from a segment of the curve, and whether on the right of it.
struct SideOfSegment {
    double distance;
    bool right;
};

// Only within the sector of its two radii does an arc tell a side.
std::optional<SideOfSegment> sideOfArc(const PolyCurvePoint& start, double x, double y) {
    const double sweep = start.sweep();
    const double angle = std::atan2(y - start.center.y, x - start.center.x);
    // A sweep of a full turn or more covers all directions, so the sector test is needed for
    // shorter arcs only.
    if (std::fabs(sweep) < CurveMath::twoPi) {
        const double from = headingTowards(start.center, start.coord);
        // The remainder keeps the sign of its dividend and is shifted to the sign of the sweep
        // before comparing. For a sweep of pi/2 from heading 0, a point at -pi/4 becomes 7 pi/4
        // and falls outside.
        double delta = std::fmod(angle - from, CurveMath::twoPi);
        if (sweep > 0 && delta < 0)
            delta += CurveMath::twoPi;
        else if (sweep < 0 && delta > 0)
            delta -= CurveMath::twoPi;
        if (sweep > 0 ? delta > sweep : delta < sweep)
            return std::nullopt;
    }
    const double fromCentre = std::hypot(x - start.center.x, y - start.center.y);
    // Turning with a positive angle, the centre lies on the right.
    const bool outside = fromCentre > start.radius;
    return SideOfSegment{std::fabs(fromCentre - start.radius),
                         start.arcAngle > 0 ? !outside : outside};
}

SideOfSegment sideOfLine(const DCoordinate3d& from, const DCoordinate3d& to, double x, double y) {
    const DCoordinate3d point{x, y, 0};
    // The side in whole pixels of the screen, whose y runs down.
    const std::int64_t dx = std::lround(to.x) - std::lround(from.x);
    const std::int64_t dy = std::lround(to.y) - std::lround(from.y);
    const std::int64_t px = std::lround(x) - std::lround(from.x);
    const std::int64_t py = std::lround(y) - std::lround(from.y);
    // The sign of the cross product tells the side: along (10, 0), a point 3 below gives 30, which
    // is right. Zero, a point on the line, counts as right too.
    return {std::sqrt(squaredDistanceToSegment(point, from, to)), dx * py - dy * px >= 0};
}

} // namespace

// True means the side of travel in the drawn direction: the right of the curve, or the left under
// left-hand traffic. An owner that is no Nw2Way, or no owner, gets true everywhere.
bool PolyCurve::laneSideAt(double x, double y) const {
    const auto* track = dynamic_cast<const Nw2Way*>(owner_);
    if (!track)
        return true;
    const DeviceContext::Point origin = ownerOrigin();
    x -= origin.x;
    y -= origin.y;
    const PolyCurvePointArray& points = drawnPoints();
    double best = 1e308;
    bool right = true;
    for (std::int32_t i = points.lastIndex() - 1; i >= 0; --i) {
        const PolyCurvePoint& start = points[i];
        const DCoordinate3d& end = points[i + 1].coord;
        // An arc seen edge-on is drawn as its chord, and tells its side as one.
        const std::optional<SideOfSegment> side =
            start.isArc() && !start.isArcOffCircle(end.x, end.y)
                ? sideOfArc(start, x, y)
                : sideOfLine(start.coord, end, x, y);
        // An equal distance replaces the earlier find, so with the loop running from the end the
        // segment nearest the start wins a tie. If no segment tells a side, right stays true.
        if (side && side->distance <= best) {
            best = side->distance;
            right = side->right;
        }
    }
    return right != track->leftHandTraffic();
}

void PolyCurve::computeLanes() {
    // A quarter of the width puts each lane in the middle of its half: a width of 20 moves it by
    // 5. Both calls move to the right, and the reversed travel brings the second lane to the other
    // side.
    const double offset = curveWidth_ / 4.0;
    forwardLane_ = std::make_unique<PolyCurvePointArray>(laneOf(travelled(points_, false), offset));
    backwardLane_ = std::make_unique<PolyCurvePointArray>(laneOf(travelled(points_, true), offset));
    // The length lists are taken from the lanes just built, so they have to follow both
    // assignments.
    forwardLane_->lengthsBefore(forwardLengthsBefore_);
    backwardLane_->lengthsBefore(backwardLengthsBefore_);
}
