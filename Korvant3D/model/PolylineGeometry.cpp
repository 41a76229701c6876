/*
 * Measures, offsets and orients polylines whose entries are lists of doubles: three for the point,
 * then an angle and an axis once oriented. Normals come from the horizontal part of a direction,
 * and SideKeeper carries one choice of side along the path, so its next() must be called once per
 * step in path order. offsetPolyline writes its result as bare points, so an orientation has to be
 * computed after offsetting.
 */
#include "Korvant3D/model/PolylineGeometry.h"

#include "Korvant3D/scene/AxisRotation.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vec = VectorArithmetic;

namespace {

constexpr DCoordinate3d xAxis{1, 0, 0};
constexpr DCoordinate3d yAxis{0, 1, 0};
// Below this the miter cosine counts as zero.
constexpr double flatMiter = 1e-6;
// The point is at 0 to 2, the angle at 3, the axis at 4 to 6.
constexpr std::size_t orientedSize = 7;

void setPoint(std::vector<double>& entry, const DCoordinate3d& point) {
    entry.assign({point.x, point.y, point.z});
}

// Resizing keeps the point in the first three places, which must be there already.
void setOrientation(std::vector<double>& entry, double angle, const DCoordinate3d& axis) {
    entry.resize(orientedSize);
    entry[3] = angle;
    entry[4] = axis.x;
    entry[5] = axis.y;
    entry[6] = axis.z;
}

DCoordinate3d directionOf(const PolylinePoints& points, std::size_t segment) {
    return vec::minus(pointOfEntry(points[segment + 1]), pointOfEntry(points[segment]));
}

// A normalised direction without horizontal part runs straight up or down.
bool isVertical(const DCoordinate3d& unit) {
    return unit.x * unit.x + unit.y * unit.y < vec::zeroSquaredLength;
}

// The horizontal left normal of a unit direction; Y for one without horizontal part.
DCoordinate3d sideNormal(const DCoordinate3d& unit) {
    // A direction of (1, 0, 0) gives (0, 1, 0). The slope does not count: (0.6, 0, 0.8) gives the
    // same normal.
    return isVertical(unit) ? yAxis : vec::normalisedOrSelf(DCoordinate3d{-unit.y, unit.x, 0});
}

// Keeps a run of normals on one side: negated while the side is switched, and switched again
// when the normal turns back against the previous one.
class SideKeeper {
public:
    explicit SideKeeper(const DCoordinate3d& first) : previous_(first) {}
    DCoordinate3d next(DCoordinate3d normal) {
        if (switched_)
            normal = vec::scaled(normal, -1);
        // With (0, 1, 0) before, an incoming (0, -1, 0) sums to zero, is negated and switches the
        // side; another (0, -1, 0) is then negated ahead of the test and passes as (0, 1, 0). Only
        // a practically exact reversal switches, not an ordinary bend.
        if (vec::isZero(vec::plus(normal, previous_))) {
            normal = vec::scaled(normal, -1);
            switched_ = !switched_;
        }
        previous_ = normal;
        return normal;
    }
    bool switched() const { return switched_; }

private:
    DCoordinate3d previous_;
    bool switched_ = false;
};

// The segment's unit direction, X for a zero segment.
DCoordinate3d unitDirection(const PolylinePoints& points, std::size_t segment) {
    const DCoordinate3d d = directionOf(points, segment);
    return vec::isZero(d) ? xAxis : vec::normalisedOrSelf(d);
}

// The segment's normal and the frame rotation it gives, with sides kept by `sides`.
template <class Store> void orientSegments(PolylinePoints& polyline, Store store) {
    // The zero start cannot cancel a unit normal, so the first segment sets the side.
    SideKeeper sides(DCoordinate3d{});
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const DCoordinate3d d = unitDirection(polyline, i);
        store(polyline[i], d, sides.next(sideNormal(d)));
    }
    // The last vertex begins no segment and takes the orientation of the one before it. This needs
    // at least two entries, which the callers check.
    const std::vector<double> last = polyline[polyline.size() - 2];
    polyline.back().resize(orientedSize);
    std::copy(last.begin() + 3, last.end(), polyline.back().begin() + 3);
}

} // namespace

double polylineLength(const PolylinePoints& points) {
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += vec::length(directionOf(points, i - 1));
    return sum;
}

void offsetPolyline(const PolylinePoints& points, PolylinePoints& result, double distance) {
    if (&points == &result) {
        // Each point is read after the one before it was written.
        const PolylinePoints input = points;
        offsetPolyline(input, result, distance);
        return;
    }
    const std::size_t count = points.size();
    result.resize(count);
    if (count == 0)
        return;
    const DCoordinate3d p0 = pointOfEntry(points[0]);
    if (count == 1) {
        setPoint(result[0], {p0.x, p0.y + distance, p0.z});
        return;
    }
    const DCoordinate3d d = directionOf(points, 0);
    DCoordinate3d before = xAxis;
    DCoordinate3d normal = yAxis;
    if (vec::isZero(d)) {
        setPoint(result[0], {p0.x - distance, p0.y, p0.z});
    } else {
        before = vec::normalisedOrSelf(d);
        normal = sideNormal(before);
        setPoint(result[0], vec::plus(p0, vec::scaled(normal, distance)));
    }
    SideKeeper sides(normal);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const DCoordinate3d after = unitDirection(points, i);
        const DCoordinate3d bisector = vec::normalisedOrSelf(vec::plus(before, after));
        const DCoordinate3d m = sides.next(sideNormal(bisector));
        const DCoordinate3d c = vec::cross(bisector, m);
        const DCoordinate3d v =
            vec::normalisedOrSelf(vec::plus(vec::scaled(bisector, vec::dot(before, bisector)),
                                            vec::scaled(c, vec::dot(before, c))));
        const double cosine = vec::dot(v, bisector);
        // A cosine below 1e-6 is not divided by: the factor is then 1 or -1, by its sign.
        const double factor =
            std::fabs(cosine) < flatMiter ? (cosine < 0 ? -1.0 : 1.0) : 1 / cosine;
        setPoint(result[i], vec::plus(pointOfEntry(points[i]), vec::scaled(m, distance * factor)));
        before = after;
    }
    // No segment follows the last point, so the last segment's own normal is used, turned over if
    // the keeper has switched sides on the way.
    DCoordinate3d last = sideNormal(vec::normalisedOrSelf(directionOf(points, count - 2)));
    if (sides.switched())
        last = vec::scaled(last, -1);
    setPoint(result[count - 1],
             vec::plus(pointOfEntry(points[count - 1]), vec::scaled(last, distance)));
}

void orientVertices3D(PolylinePoints& polyline) {
    if (polyline.empty())
        return;
    if (polyline.size() == 1) {
        setOrientation(polyline[0], 0, AxisRotation::defaultAxis);
        return;
    }
    orientSegments(polyline,
                   [](std::vector<double>& entry, const DCoordinate3d& d, const DCoordinate3d& n) {
                       // For a segment along X the rows are X, Y and Z, the identity. d and n are
                       // perpendicular units, so t needs no normalising.
                       const DCoordinate3d t = vec::cross(d, n);
                       // The rotation taking x to d, y to n and z to t: with row vectors, they are
                       // its rows.
                       Matrix4d frame;
                       const DCoordinate3d rows[] = {d, n, t};
                       for (std::size_t r = 0; r < 3; ++r) {
                           frame(r, 0) = rows[r].x;
                           frame(r, 1) = rows[r].y;
                           frame(r, 2) = rows[r].z;
                       }
                       DCoordinate3d axis = AxisRotation::defaultAxis;
                       double angle = 0;
                       getMatrixAxisAngle(frame, axis, angle);
                       setOrientation(entry, angle, axis);
                   });
}

void orientVerticesPlanar(PolylinePoints& polyline) {
    if (polyline.empty())
        return;
    if (polyline.size() == 1) {
        setOrientation(polyline[0], 0, AxisRotation::defaultAxis);
        return;
    }
    orientSegments(polyline,
                   [](std::vector<double>& entry, const DCoordinate3d&, const DCoordinate3d& n) {
                       // The normal's components go in swapped: along X the normal (0, 1, 0) gives
                       // headingAngle(1, 0) = 0, along Y the normal (-1, 0, 0) gives
                       // headingAngle(0, -1) = -pi/2.
                       setOrientation(entry, headingAngle(n.y, n.x), AxisRotation::defaultAxis);
                   });
}

// The signed angle of (x, y) from the X direction, between -pi and pi; a vector of almost no
// length gives pi.
double headingAngle(double x, double y) {
    const double l = std::hypot(x, y);
    if (l * l < vec::zeroSquaredLength)
        return std::numbers::pi;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const double angle = std::acos(std::clamp(x / l, -1.0, 1.0));
    return y < 0 ? -angle : angle;
}

// Returns the index of the vertex that ends the segment found, 0 at the start and -1 without
// points. With points at x = 0, 10 and 30, a distance of 15 starts from the total of 30, takes off
// the last 20 and lands 5 behind x = 10, with the answer 2.
int pointAtPathDistance(const PolylinePoints& points, double distance, DCoordinate3d& point) {
    const std::size_t n = points.size();
    if (n == 0)
        return -1;
    point = pointOfEntry(points[0]);
    if (n == 1)
        return 0;
    // A negative distance runs backwards beyond the first point, along the line of the first
    // segment.
    if (distance < 1e-6) {
        point =
            vec::plus(point, vec::scaled(vec::normalisedOrSelf(directionOf(points, 0)), distance));
        return 0;
    }
    double remaining = polylineLength(points);
    if (distance >= remaining) {
        point = pointOfEntry(points[n - 1]);
        return static_cast<int>(n - 1);
    }
    // From the last segment back: the first whose start lies at or before the distance.
    std::size_t end = n - 1;
    for (; end > 1; --end) {
        remaining -= vec::length(directionOf(points, end - 1));
        if (remaining <= distance)
            break;
    }
    // The loop does not take off the first segment, so the remainder still holds its length, while
    // that segment starts at 0.
    if (end == 1)
        remaining = 0;
    const DCoordinate3d unit = vec::normalisedOrSelf(directionOf(points, end - 1));
    point = vec::plus(pointOfEntry(points[end - 1]), vec::scaled(unit, distance - remaining));
    return static_cast<int>(end);
}
