// The display points of a poly-curve (or one of its lanes), in order along the curve.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/PolyCurvePoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KORVANT_CORE_API PolyCurvePointArray {
public:
    PolyCurvePointArray() = default;
    explicit PolyCurvePointArray(std::vector<PolyCurvePoint> points) : points_(std::move(points)) {}

    // The number of points less one: -1 when empty.
    std::int32_t lastIndex() const { return std::int32_t(points_.size()) - 1; }
    std::int32_t size() const { return std::int32_t(points_.size()); }
    bool empty() const { return points_.empty(); }
    const PolyCurvePoint& operator[](std::int32_t index) const {
        return points_[std::size_t(index)];
    }
    PolyCurvePoint& operator[](std::int32_t index) { return points_[std::size_t(index)]; }
    const PolyCurvePoint& back() const { return points_.back(); }
    void resize(std::int32_t count) { points_.resize(std::size_t(std::max(count, 0))); }
    void append(const PolyCurvePoint& point) { points_.push_back(point); }
    std::vector<PolyCurvePoint>::const_iterator begin() const { return points_.begin(); }
    std::vector<PolyCurvePoint>::const_iterator end() const { return points_.end(); }
    std::vector<PolyCurvePoint>::iterator begin() { return points_.begin(); }
    std::vector<PolyCurvePoint>::iterator end() { return points_.end(); }
    std::size_t memUsage() const { return sizeof(*this) + points_.size() * sizeof(PolyCurvePoint); }

    // The heading with which a segment arrives at point `index` from the previous point: its
    // chord, or an arc's tangent when the arc lies on its circle there. 0 at the first point.
    double arrivingHeading(std::int32_t index) const;
    // The heading in which the segment of point `index` leaves it: the arriving heading plus
    // the point's turn, into [-pi, pi]; 0 outside the points.
    double leavingHeading(std::int32_t index) const;
    // The same, the segment arriving from the last earlier point that does not lie on this one
    // without an arc of its own.
    double leavingHeadingIn(std::int32_t index) const;
    // The turn from the heading arriving there (as for leavingHeadingIn) to the direction from
    // the point to (x, y), that direction 0 when (x, y) is the point.
    double turnTowards(std::int32_t index, double x, double y) const;
    // The heading with which the segment of point `index` leaves it: an arc's tangent, the
    // point's own heading when the segment has no length, else the chord. 0 at the last point.
    double segmentStartHeading(std::int32_t index) const;
    // The angle between the vector arriving at point `index` (along +x before the first) and
    // the one leaving it, an arc's tangent standing for either; negative for an anticlockwise
    // turn on the screen, 0 when either vector has no length.
    double turnBetweenSegments(std::int32_t index) const;
    // Every point but the last takes the heading with which its segment leaves it.
    void recomputeHeadings();
    // For each point the length of the segments before it.
    void lengthsBefore(std::vector<double>& lengths) const;

    bool operator==(const PolyCurvePointArray&) const = default;

private:
    double arrivingFrom(std::int32_t previous, std::int32_t index) const;
    double arrivingHeadingIn(std::int32_t index) const;

    std::vector<PolyCurvePoint> points_;
};
