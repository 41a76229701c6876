/*
 * Intersects a world ray with boxes, triangles, polygons, segments and points, and carries it into
 * a local frame for the tests of Line. The world tests rely on the unit direction made by the
 * constructor, so their parameter is a distance, and they answer nothing for an invalid ray.
 * Line's tests take a direction of any length, so their parameter can be compared with the world
 * ones. Triangles and polygons are met exactly, while segments, points and meetsBox use the
 * tolerance, which has to be set before they are called.
 */
#include "platform/jt/JtPickRay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

using Point = JtPickRay::Point;

Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Point plus(const Point& a, const Point& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
Point times(const Point& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}
double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double length(const Point& a) {
    return std::sqrt(dot(a, a));
}
bool allFinite(const Point& a) {
    return std::isfinite(a[0]) && std::isfinite(a[1]) && std::isfinite(a[2]);
}
// Below this share of the sizes involved, a product counts as nothing.
constexpr double flat = 1e-12;

// Keeps the smaller parameter that is not behind the origin; 0 counts as a hit, and on a tie the
// earlier one stays.
std::optional<double> nearer(std::optional<double> best, double candidate) {
    if (candidate < 0 || (best && *best <= candidate))
        return best;
    return candidate;
}

} // namespace

JtPickRay::JtPickRay(const Point& origin, const Point& direction) : origin_(origin) {
    const double size = length(direction);
    // The size is tested as well as the components, because squaring can overflow to infinity or
    // underflow to 0 for finite values such as 1e200 or 1e-200. An invalid ray keeps a zero
    // direction.
    valid_ = allFinite(origin) && allFinite(direction) && size > 0 && std::isfinite(size);
    if (valid_)
        direction_ = times(direction, 1 / size);
}

void JtPickRay::setTolerance(double radius, double spread) {
    // The finite test has to come first, since std::max would hand a NaN radius straight back.
    radius_ = std::isfinite(radius) ? std::max(radius, 0.0) : 0;
    spread_ = std::isfinite(spread) ? std::max(spread, 0.0) : 0;
}

JtPickRay::Point JtPickRay::pointAt(double distance) const {
    return plus(origin_, times(direction_, distance));
}

bool JtPickRay::meetsBox(const JtBBox& box) const {
    if (!valid_ || box.isEmpty())
        return false;
    double farthest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Point at{(corner & 1) ? box.max[0] : box.min[0],
                       (corner & 2) ? box.max[1] : box.min[1],
                       (corner & 4) ? box.max[2] : box.min[2]};
        farthest = std::max(farthest, length(minus(at, origin_)));
    }
    // The tolerance at the farthest corner is the largest that anything in the box can get, so
    // with a growing spread the widened box may let a near miss through but does not lose geometry
    // that nearSegment or nearPoint would accept.
    const double margin = toleranceAt(farthest);
    const Point margins{margin, margin, margin};
    return Line{origin_, direction_}
        .hitBox(minus(box.min, margins), plus(box.max, margins))
        .has_value();
}

// Solves for the barycentric weights u of b and v of c together with the distance
// (Möller-Trumbore), leaving early once a weight falls outside the triangle. For (0,0,0), (1,0,0),
// (0,1,0) and a ray from (0.25,0.25,1) straight down, the determinant is 1, u and v are 0.25 and
// the distance is 1.
std::optional<double> JtPickRay::hitTriangle(const Point& a, const Point& b, const Point& c) const {
    const Point edge1 = minus(b, a);
    const Point edge2 = minus(c, a);
    const Point p = cross(direction_, edge2);
    const double determinant = dot(edge1, p);
    // The absolute value lets both faces be hit. Scaling by the edge lengths makes the test
    // independent of the triangle's size, and a triangle with a zero edge fails it as well.
    if (!valid_ || std::abs(determinant) <= flat * length(edge1) * length(edge2))
        return std::nullopt;
    const Point s = minus(origin_, a);
    const double u = dot(s, p) / determinant;
    if (u < 0 || u > 1)
        return std::nullopt;
    const Point q = cross(s, edge1);
    const double v = dot(direction_, q) / determinant;
    if (v < 0 || u + v > 1)
        return std::nullopt;
    const double distance = dot(edge2, q) / determinant;
    return distance >= 0 ? std::optional(distance) : std::nullopt;
}

std::optional<double> JtPickRay::hitPolygon(std::span<const Point> corners) const {
    if (!valid_ || corners.size() < 3)
        return std::nullopt;
    // Newell's normal holds for a polygon that is not convex as well.
    Point normal{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Point& from = corners[i];
        const Point& to = corners[(i + 1) % corners.size()];
        normal[0] += (from[1] - to[1]) * (from[2] + to[2]);
        normal[1] += (from[2] - to[2]) * (from[0] + to[0]);
        normal[2] += (from[0] - to[0]) * (from[1] + to[1]);
    }
    const double size = length(normal);
    const double facing = dot(normal, direction_);
    // A size of 0 means the corners enclose no area, as on a line; a tiny facing means the ray
    // runs along the plane and the division below would blow up.
    if (size == 0 || std::abs(facing) <= flat * size)
        return std::nullopt;
    const double distance = dot(normal, minus(corners[0], origin_)) / facing;
    if (distance < 0)
        return std::nullopt;
    // Even-odd crossings in the plane of the two axes the polygon leans on most.
    const Point at = pointAt(distance);
    // Dropping the axis with the largest normal component projects the polygon without flattening
    // it to a line. The projection may mirror it, which even-odd counting does not notice.
    const int dropped = static_cast<int>(
        std::max_element(normal.begin(), normal.end(),
                         [](double x, double y) { return std::abs(x) < std::abs(y); }) -
        normal.begin());
    const int u = (dropped + 1) % 3;
    const int v = (dropped + 2) % 3;
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Point& p = corners[i];
        const Point& q = corners[j];
        // The strict comparison on both ends counts a corner shared by two edges consistently and
        // skips edges level in v, so the division never meets a zero.
        if ((p[v] > at[v]) != (q[v] > at[v]) &&
            at[u] < (q[u] - p[u]) * (at[v] - p[v]) / (q[v] - p[v]) + p[u])
            inside = !inside;
    }
    return inside ? std::optional(distance) : std::nullopt;
}

// Minimises the distance over the position along the ray and the share of the segment, clamps each
// to its range and then compares what remains with the tolerance at that place on the ray.
std::optional<JtPickRay::Near> JtPickRay::nearSegment(const Point& a, const Point& b) const {
    if (!valid_)
        return std::nullopt;
    // The closest points of a ray and a segment (after Ericson, with the ray left unbounded
    // ahead).
    const Point segment = minus(b, a);
    const Point r = minus(origin_, a);
    const double e = dot(segment, segment);
    const double f = dot(segment, r);
    const double c = dot(direction_, r);
    double along = 0;
    double share = 0;
    // e is a squared length, hence the squared limit. So short a segment is treated as the point
    // a, which avoids dividing by e.
    if (e <= flat * flat) {
        along = std::max(0.0, -c);
    } else {
        const double b2 = dot(direction_, segment);
        const double denominator = e - b2 * b2;
        // The denominator is e times the squared sine of the angle between the two, so it vanishes
        // when they are parallel; starting from 0 is then good enough, because the clamping below
        // corrects it. A ray from 0 along x and a segment from x = 5 to 7 give a share of -10 / 4
        // = -2.5, clamped to 0, and along becomes 5.
        along = denominator > flat * e ? std::max(0.0, (b2 * f - c * e) / denominator) : 0;
        share = (b2 * along + f) / e;
        if (share < 0) {
            share = 0;
            along = std::max(0.0, -c);
        } else if (share > 1) {
            // Once the share is fixed at an end, the best place on the ray changes, so it is
            // projected again from that end.
            share = 1;
            along = std::max(0.0, b2 - c);
        }
    }
    const Point onSegment = plus(a, times(segment, share));
    if (length(minus(pointAt(along), onSegment)) > toleranceAt(along))
        return std::nullopt;
    return Near{along, onSegment};
}

std::optional<JtPickRay::Near> JtPickRay::nearPoint(const Point& point) const {
    if (!valid_)
        return std::nullopt;
    // A point behind the origin is measured from the origin itself, so it can still be met within
    // the radius.
    const double along = std::max(0.0, dot(minus(point, origin_), direction_));
    if (length(minus(pointAt(along), point)) > toleranceAt(along))
        return std::nullopt;
    return Near{along, point};
}

JtPickRay::Line JtPickRay::through(const Matrix& worldToFrame) const {
    // The fourth component 1 applies the frame's translation to the origin, and 0 keeps it off the
    // direction. The direction is not made unit again: in a frame at half scale its length is 0.5,
    // so a hit 3 units away there has parameter 6, the world distance. Dropping w assumes an
    // affine map.
    const auto origin = worldToFrame.multVecLeft({origin_[0], origin_[1], origin_[2], 1});
    const auto direction =
        worldToFrame.multVecLeft({direction_[0], direction_[1], direction_[2], 0});
    return Line{{origin[0], origin[1], origin[2]}, {direction[0], direction[1], direction[2]}};
}

// Intersects the parameter ranges in which the line lies between each pair of faces. For a box
// from 0 to 2 and an origin at (-1,1,1) heading along x, the x range 1 to 3 gives 1.
std::optional<double> JtPickRay::Line::hitBox(const Point& min, const Point& max) const {
    double entry = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A line parallel to these faces is either between them all along or never; dividing could
        // give 0 / 0.
        if (direction[axis] == 0) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis])
                return std::nullopt;
            continue;
        }
        double near = (min[axis] - origin[axis]) / direction[axis];
        double far = (max[axis] - origin[axis]) / direction[axis];
        // A negative direction reaches the max face first.
        if (near > far)
            std::swap(near, far);
        entry = std::max(entry, near);
        exit = std::min(exit, far);
    }
    // The ranges have no common part, or the whole box lies behind the origin.
    if (entry > exit || exit < 0)
        return std::nullopt;
    // From inside, the ray meets the box where it leaves it.
    return entry >= 0 ? entry : exit;
}

std::optional<double> JtPickRay::Line::hitSphere(const Point& centre, double radius) const {
    const Point offset = minus(origin, centre);
    const double a = dot(direction, direction);
    const double b = 2 * dot(offset, direction);
    const double c = dot(offset, offset) - radius * radius;
    const double discriminant = b * b - 4 * a * c;
    if (a <= 0 || discriminant < 0)
        return std::nullopt;
    const double root = std::sqrt(discriminant);
    std::optional<double> best;
    // From inside the sphere this root is negative and is passed over, so the answer is where the
    // ray leaves.
    best = nearer(best, (-b - root) / (2 * a));
    best = nearer(best, (-b + root) / (2 * a));
    return best;
}

// Splits the line into parts along and across the axis, solves for the side and for both caps, and
// keeps the nearest of up to four hits.
std::optional<double> JtPickRay::Line::hitCone(const Point& bottom, const Point& top,
                                               double bottomRadius, double topRadius) const {
    const Point axisVector = minus(top, bottom);
    const double height = length(axisVector);
    const double scale = dot(direction, direction);
    if (height <= 0 || scale <= 0)
        return std::nullopt;
    const Point axis = times(axisVector, 1 / height);
    const double slope = (topRadius - bottomRadius) / height;
    const Point offset = minus(origin, bottom);
    const double offsetAlong = dot(offset, axis);
    const double directionAlong = dot(direction, axis);
    const Point offsetAcross = minus(offset, times(axis, offsetAlong));
    const Point directionAcross = minus(direction, times(axis, directionAlong));

    // The side: the distance from the axis equals the radius at that height.
    const double radiusAtOrigin = bottomRadius + slope * offsetAlong;
    const double a =
        dot(directionAcross, directionAcross) - slope * slope * directionAlong * directionAlong;
    const double b =
        2 * (dot(offsetAcross, directionAcross) - slope * directionAlong * radiusAtOrigin);
    const double c = dot(offsetAcross, offsetAcross) - radiusAtOrigin * radiusAtOrigin;
    std::optional<double> best;
    auto takeSide = [&](double t) {
        const double along = offsetAlong + t * directionAlong;
        // The quadratic describes an endless double cone; the height range cuts it to the solid
        // and, with radii of 0 or more, removes the mirrored half beyond the apex.
        if (along >= 0 && along <= height)
            best = nearer(best, t);
    };
    // Without a square term the line runs parallel to the side and meets it at most once. Along a
    // cylinder's axis b vanishes too, which leaves the hit to the caps.
    if (std::abs(a) <= flat * scale) {
        if (std::abs(b) > flat * std::sqrt(scale))
            takeSide(-c / b);
    } else if (const double discriminant = b * b - 4 * a * c; discriminant >= 0) {
        const double root = std::sqrt(discriminant);
        // Both roots are tried because a can be negative on a cone, which reverses their order,
        // and because the nearer one may lie outside the height range.
        takeSide((-b - root) / (2 * a));
        takeSide((-b + root) / (2 * a));
    }
    // The caps.
    if (std::abs(directionAlong) > flat * std::sqrt(scale)) {
        for (const auto& [along, radius] :
             {std::pair{0.0, bottomRadius}, std::pair{height, topRadius}}) {
            const double t = (along - offsetAlong) / directionAlong;
            const Point across = plus(offsetAcross, times(directionAcross, t));
            // A radius of 0 is an apex and has no cap. For a cylinder of radius 1 from z = 0 to 2
            // and a ray down the axis from z = 5, the caps give 5 and 3, and 3 is kept.
            if (radius > 0 && dot(across, across) <= radius * radius)
                best = nearer(best, t);
        }
    }
    return best;
}
