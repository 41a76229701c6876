// Where places along a poly-curve's lanes lie in its frame.
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

using CurveMath::pi;

namespace {

// Samples tried on one lane at most: a lane far longer than its curve would otherwise be tried
// every two pixels' worth of metres for ever; beyond it the samples lie further apart, still a
// whole number of those steps.
constexpr double maxNearestSamples = 1 << 20;

// The squared distance from (x, y) to the line from a to b, to the nearer end beyond them.
double squaredDistanceToMark(double x, double y, CurveMath::PlanePoint a, CurveMath::PlanePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double squaredLength = dx * dx + dy * dy;
    // The projection onto the line gives t, which is then held within the ends. For a (0, 0), b
    // (10, 0) and the point (13, 4), t is 1.3 and becomes 1, so the result is 9 + 16 = 25. A line
    // without length measures to a.
    double t = squaredLength > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / squaredLength : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - x;
    const double ey = a.y + t * dy - y;
    return ex * ex + ey * ey;
}

} // namespace

// Pairs the points of a lane with the running lengths that belong to them; pointAtFraction indexes
// both alike. Any lane but 1 counts as forward, and a missing lane falls back to the drawn points.
PolyCurve::LanePoints PolyCurve::lanePoints(std::int32_t lane) const {
    if (twoWayOwner_) {
        if (lane == 1 && backwardLane_)
            return {*backwardLane_, backwardLengthsBefore_};
        if (lane != 1 && forwardLane_)
            return {*forwardLane_, forwardLengthsBefore_};
    }
    return {drawnPoints(), lengthsBefore_};
}

// The fraction is not limited to 0 to 1: values outside run on beyond the first or last segment.
// Fewer than two points give a default position.
PolyCurve::Position PolyCurve::pointAtFraction(std::int32_t lane, double fraction) const {
    const auto [points, lengthsBefore] = lanePoints(lane);
    Position position;
    if (points.size() < 2)
        return position;
    std::int32_t k = 0;
    double t = 0;
    if (fraction == 0) {
        k = 0;
    } else if (points.size() == 2) {
        t = fraction;
    } else {
        const std::int32_t last = points.lastIndex();
        const double wanted = lengthsBefore[std::size_t(last)] * fraction;
        // The first segment whose end reaches the wanted length, the last one when none does.
        const auto ends = lengthsBefore.begin() + 1;
        // Segments of length 10 and 30 have running lengths 0, 10 and 40. A fraction of 0.5 wants
        // 20, the first end to reach it is 40, so k is 1 and t is (20 - 10) / 30.
        const auto reached = std::lower_bound(ends, ends + last, wanted);
        k = reached != ends + last && *reached >= wanted ? std::int32_t(reached - ends) : last - 1;
        // A segment without length has no direction to run along, so its neighbour serves.
        // Stepping from 0 to 1 stays in range because there are at least three points here.
        if (points[k].length == 0)
            k = k > 0 ? k - 1 : 1;
        t = points[k].length > 0 ? (wanted - lengthsBefore[std::size_t(k)]) / points[k].length : 0;
    }
    const PolyCurvePoint& q = points[k];
    const PolyCurvePoint& r = points[k + 1];
    double heading = q.heading == -pi ? pi : q.heading;
    double x = q.coord.x;
    double y = q.coord.y;
    if (!q.isArc() || q.isArcOffCircle(r.coord.x, r.coord.y)) {
        x += t * (r.coord.x - q.coord.x);
        y += t * (r.coord.y - q.coord.y);
    } else if (t < 0) {
        // Before its start an arc is continued backwards along its tangent, not round its circle.
        x += t * q.length * std::cos(heading);
        y += t * q.length * std::sin(heading);
    } else if (t != 0) {
        // Turns the vector from the centre to the start by the part of the sweep covered. The
        // heading grows by the same angle and is not folded back into [-pi, pi].
        const double turn = t * q.sweep();
        const double dx = q.coord.x - q.center.x;
        const double dy = q.coord.y - q.center.y;
        x = q.center.x + dx * std::cos(turn) - dy * std::sin(turn);
        y = q.center.y + dx * std::sin(turn) + dy * std::cos(turn);
        heading += turn;
    }
    position.x = CurveMath::roundToPixel(x);
    position.y = CurveMath::roundToPixel(y);
    position.heading = heading;
    position.segment = k;
    return position;
}

PolyCurve::Position PolyCurve::animationPosition(std::int32_t lane, double fraction) const {
    return pointAtFraction(lane, fraction);
}

double PolyCurve::laneLength(std::int32_t lane) const {
    if (!owner_)
        return 0;
    // On a TwinCarrier lane 0 has the length of its lane A and any other number that of lane B;
    // elsewhere the lane number makes no difference.
    if (const auto* station = dynamic_cast<const TwinCarrier*>(MatCarrier::carrierOf(owner_)))
        return (lane == 0 ? station->laneA() : station->laneB()).length();
    return owner_->lineLength();
}

PolyCurve::LanePosition PolyCurve::nearestPoint(double x, double y) const {
    LanePosition nearest;
    if (!owner_ || !owner_->getCarrier())
        return nearest;
    const bool twoLanes = dynamic_cast<const TwinCarrier*>(MatCarrier::carrierOf(owner_));
    // Half the width of one lane: a curve 40 wide gives 10 with two lanes and 20 with one.
    const double half = curveWidth_ * (twoLanes ? 0.25 : 0.5);
    const double step = 2 * frameScale();
    double best = std::numeric_limits<double>::max();
    for (std::int32_t lane = 0; lane < (twoLanes ? 2 : 1); ++lane) {
        const double length = laneLength(lane);
        // Written as a negation so that NaN is skipped as well as a negative length.
        if (!(length >= 0) || !std::isfinite(length))
            continue;
        // Without a usable scale every sample would lie at the start.
        const bool stepping = length > 0 && step > 0 && std::isfinite(step);
        // A lane of 3,000,000 steps exceeds the limit 2.86 times, so its samples lie three steps
        // apart.
        const double laneStep =
            stepping ? step * std::max(1.0, std::ceil(length / step / maxNearestSamples)) : step;
        for (std::int64_t i = 0;; ++i) {
            const double s = i > 0 ? double(i) * laneStep : 0;
            // The small allowance keeps a sample that rounding puts just past the end.
            if (s > length + CurveMath::tolerance * laneStep)
                break;
            const Position at = pointAtFraction(lane, length > 0 ? s / length : 0);
            const double px = at.x + owner_->positionX();
            const double py = at.y + owner_->positionY();
            // Each sample is a mark across the lane, at right angles to the heading, so a place
            // anywhere within the lane's width is near it.
            const double sy = std::round(std::sin(at.heading) * half);
            const double cx = std::round(std::cos(at.heading) * half);
            const double distance =
                squaredDistanceToMark(x, y, {px - sy, py + cx}, {px + sy, py - cx});
            // On a tie the earlier sample wins, and lane 0 before lane 1.
            if (distance < best) {
                best = distance;
                nearest = {s, lane};
            }
            if (!stepping)
                break;
        }
    }
    return nearest;
}

std::optional<CurveMath::PixelPoint> PolyCurve::coordinatesOfPosition(double length,
                                                                      std::int32_t lane) const {
    if (!owner_ || !dynamic_cast<const Network*>(owner_->location()))
        return std::nullopt;
    const double laneMetres = laneLength(lane);
    const double fraction = laneMetres > 0 ? length / laneMetres : 0;
    // A length past the end of the lane gives (-1, -1), whereas an owner outside a Network gives
    // no value at all. A lane without length yields its start.
    if (fraction > 1)
        return CurveMath::PixelPoint{-1, -1};
    const Position at = pointAtFraction(lane, fraction);
    return CurveMath::PixelPoint{std::int32_t(at.x + owner_->positionX()),
                                 std::int32_t(at.y + owner_->positionY())};
}
