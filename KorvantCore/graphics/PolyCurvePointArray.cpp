/*
 * Derives headings, turns and running lengths from neighbouring display points. The arriving side
 * looks back one segment and the leaving side adds the point's stored turn, so a result at one
 * point depends on the centre, radius and arc angle of the point before it. An arc contributes its
 * tangent only while both its ends lie on its circle; otherwise its chord is used, as for a
 * straight segment. The lookups are const, and recomputeHeadings writes their geometric result
 * back into the points.
 */
#include "KorvantCore/graphics/PolyCurvePointArray.h"

#include "KorvantCore/graphics/CurveMath.h"

#include <algorithm>
#include <cmath>

using CurveMath::pi;

namespace {

double atanOf(const DCoordinate3d& from, const DCoordinate3d& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

double tangentAt(const PolyCurvePoint& arc, const DCoordinate3d& at) {
    // The tangent is the radius direction plus a quarter turn towards the sweep: centre (0, 0),
    // point (10, 0) and a positive arc angle give pi / 2. An arc angle of 0 takes the negative
    // side, as in sweep(). The sum can leave [-pi, pi], so callers that need that range normalize
    // it.
    return atanOf(arc.center, at) + (arc.arcAngle > 0 ? pi / 2 : -pi / 2);
}

} // namespace

double PolyCurvePointArray::arrivingHeading(std::int32_t index) const {
    if (index <= 0 || index > lastIndex())
        return 0;
    return arrivingFrom(index - 1, index);
}

double PolyCurvePointArray::arrivingFrom(std::int32_t previousIndex, std::int32_t index) const {
    const PolyCurvePoint& previous = (*this)[previousIndex];
    const PolyCurvePoint& point = (*this)[index];
    if (!previous.isArc() || previous.isArcOffCircle(point.coord.x, point.coord.y))
        return atanOf(previous.coord, point.coord);
    return tangentAt(previous, point.coord);
}

double PolyCurvePointArray::arrivingHeadingIn(std::int32_t index) const {
    if (index <= 0 || index > lastIndex())
        return 0;
    const DCoordinate3d& at = (*this)[index].coord;
    // With points 2 and 3 on the same spot and point 2 having no arc angle, the heading at point 3
    // is measured from point 1. The walk stops at point 0 at the latest.
    std::int32_t previous = index - 1;
    // A point drawn on top of this one without an arc of its own gives no direction.
    while (previous > 0 && std::fabs((*this)[previous].coord.x - at.x) < CurveMath::tolerance &&
           std::fabs((*this)[previous].coord.y - at.y) < CurveMath::tolerance &&
           std::fabs((*this)[previous].arcAngle) < CurveMath::tolerance)
        --previous;
    return arrivingFrom(previous, index);
}

double PolyCurvePointArray::leavingHeading(std::int32_t index) const {
    if (index < 0 || index > lastIndex())
        return 0;
    return CurveMath::normalizeAngle(arrivingHeading(index) + (*this)[index].directionAngle);
}

double PolyCurvePointArray::leavingHeadingIn(std::int32_t index) const {
    if (index < 0 || index > lastIndex())
        return 0;
    return CurveMath::normalizeAngle(arrivingHeadingIn(index) + (*this)[index].directionAngle);
}

double PolyCurvePointArray::turnTowards(std::int32_t index, double x, double y) const {
    if (index < 0 || index > lastIndex())
        return 0;
    const DCoordinate3d& at = (*this)[index].coord;
    const double towards = x == at.x && y == at.y ? 0 : std::atan2(y - at.y, x - at.x);
    return CurveMath::normalizeAngle(towards - arrivingHeadingIn(index));
}

double PolyCurvePointArray::turnBetweenSegments(std::int32_t index) const {
    if (index < 0 || index > lastIndex())
        return 0;
    const PolyCurvePoint& point = (*this)[index];
    const auto tangent = [&](const PolyCurvePoint& arc) {
        const double angle = tangentAt(arc, point.coord);
        return DCoordinate3d{std::cos(angle), std::sin(angle), 0};
    };
    DCoordinate3d in = {1, 0, 0};
    if (index > 0) {
        const PolyCurvePoint& previous = (*this)[index - 1];
        in = previous.isArc() && !previous.isArcOffCircle(point.coord.x, point.coord.y)
                 ? tangent(previous)
                 : DCoordinate3d{point.coord.x - previous.coord.x, point.coord.y - previous.coord.y,
                                 0};
    }
    DCoordinate3d out;
    if (index < lastIndex()) {
        const PolyCurvePoint& next = (*this)[index + 1];
        out = point.isArc() && !point.isArcOffCircle(next.coord.x, next.coord.y)
                  ? tangent(point)
                  : DCoordinate3d{next.coord.x - point.coord.x, next.coord.y - point.coord.y, 0};
    }
    const double inLength = std::hypot(in.x, in.y);
    const double outLength = std::hypot(out.x, out.y);
    if (inLength < CurveMath::tolerance || outLength < CurveMath::tolerance)
        return 0;
    // The cosine gives the size of the turn and the cross product its sign: from (1, 0) to (0, -1)
    // the result is -pi / 2. Rounding can push the cosine just past 1, for which acos would yield
    // NaN, hence the clamp.
    const double cosine = (in.x * out.x + in.y * out.y) / (inLength * outLength);
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
    return in.x * out.y - in.y * out.x < 0 ? -angle : angle;
}

double PolyCurvePointArray::segmentStartHeading(std::int32_t index) const {
    if (index < 0 || index >= lastIndex())
        return 0;
    const PolyCurvePoint& point = (*this)[index];
    const PolyCurvePoint& next = (*this)[index + 1];
    // This test comes before the one for equal ends, because an arc that closes on its start still
    // has a tangent there.
    if (point.isArc() && !point.isArcOffCircle(next.coord.x, next.coord.y))
        return CurveMath::normalizeAngle(tangentAt(point, point.coord));
    if (point.coord.x == next.coord.x && point.coord.y == next.coord.y)
        return point.heading == -pi ? pi : point.heading;
    return atanOf(point.coord, next.coord);
}

void PolyCurvePointArray::recomputeHeadings() {
    // The last point has no segment to follow and keeps its heading; an empty array has
    // lastIndex() -1 and skips the loop.
    for (std::int32_t i = 0; i < lastIndex(); ++i)
        (*this)[i].setHeading(segmentStartHeading(i));
}

void PolyCurvePointArray::lengthsBefore(std::vector<double>& lengths) const {
    lengths.resize(points_.size());
    double before = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Lengths 3, 4 and 0 give 0, 3 and 7, so the last entry is the length of the whole curve
        // when the last point's own length is 0.
        lengths[i] = before;
        before += points_[i].length;
    }
}
