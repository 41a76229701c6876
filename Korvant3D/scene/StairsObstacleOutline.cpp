/*
 * Adds the floor outlines that stairs block within a height band. The stairs are taken as a block
 * of eight transformed corners, dropped if it misses the band, cut along its run to the heights
 * that matter and then projected to the floor. Which outline results depends on how the block
 * stands and on whether foot or head lies at the band's lower level: such an end stays open, its
 * sides becoming thin strips. The cut must come before the projection, but the open ends are
 * determined before the cut.
 */
#include "Korvant3D/scene/StairsObstacleOutline.h"

#include "Korvant3D/scene/StairsCreationParameters.h"
#include "Korvant3D/scene/WholeCentimetres.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Corners = std::array<DCoordinate3d, 8>;

constexpr double outlineOffset = 0.001;
constexpr double pointSquaredLength = 1e-12;

DCoordinate3d transformedPoint(const Matrix4d& matrix, const DCoordinate3d& p) {
    // The point is a row vector with 1 in fourth place, so translation applies; the result's
    // fourth component is ignored, which suits matrices without perspective.
    const Matrix4d::Row row = matrix.multVecLeft({p.x, p.y, p.z, 1});
    return {row[0], row[1], row[2]};
}

DCoordinate2d floorPoint(const DCoordinate3d& p) {
    return {p.x, p.y};
}

DCoordinate2d floorDifference(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x - b.x, a.y - b.y};
}

bool isFloorPoint(const DCoordinate2d& v) {
    // The limit is a squared length, so differences shorter than 0.000001 count as a single point.
    return v.x * v.x + v.y * v.y < pointSquaredLength;
}

DCoordinate2d offset(const DCoordinate2d& p, const DCoordinate2d& by, double factor) {
    return {p.x + by.x * factor, p.y + by.y * factor};
}

// The vector along the direction 0.001 long; none for no direction.
DCoordinate2d outlineStep(const DCoordinate2d& direction) {
    // Without the length test two equal points would divide by zero.
    const double length = std::hypot(direction.x, direction.y);
    return length > 0 ? DCoordinate2d{direction.x / length * outlineOffset,
                                      direction.y / length * outlineOffset}
                      : DCoordinate2d{};
}

using CornerIndices = std::array<int, 4>;
// Corner numbers are bit patterns: bit 0 is the side, bit 1 the end along the run, bit 2 the top.
// These four have bit 1 clear and lie at the foot, the next four at the head.
constexpr CornerIndices nearEnd{0, 1, 4, 5};
constexpr CornerIndices farEnd{2, 3, 6, 7};

void moveCorners(Corners& corners, const CornerIndices& which, const DCoordinate3d& d,
                 double fraction) {
    for (const int k : which) {
        corners[k].x += d.x * fraction;
        corners[k].y += d.y * fraction;
        corners[k].z += d.z * fraction;
    }
}

// A thin quad along the floor edge from p to q.
FloorPolygon edgeQuad(const DCoordinate2d& p, const DCoordinate2d& q) {
    // The edge from (0, 0) to (1, 0) gives across = (0, 0.001) and so a strip from y = 0.001 to y
    // = -0.001 over the edge's full length.
    const DCoordinate2d step = outlineStep({q.x - p.x, q.y - p.y});
    const DCoordinate2d across{-step.y, step.x};
    return {offset(p, across, 1), offset(q, across, 1), offset(q, across, -1),
            offset(p, across, -1)};
}

double turn(const DCoordinate2d& o, const DCoordinate2d& a, const DCoordinate2d& b) {
    // Positive for a left turn at a, negative for a right turn, 0 when the three points lie on one
    // line: (0, 0), (1, 0), (1, 1) gives 1.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex outline of the floor points, counter-clockwise.
FloorPolygon convexOutline(FloorPolygon points) {
    // Both passes below need the points ordered by x, then y.
    std::sort(points.begin(), points.end(), [](const DCoordinate2d& a, const DCoordinate2d& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    FloorPolygon hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Zero is dropped as well, so repeated points and points within a straight edge leave no
        // corner.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // Runs back from the last point but one to build the upper side; lower keeps this pass from
    // removing points of the finished lower side.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The second pass ends on the starting point, which is already first in the outline.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

void addStairsObstacleOutline(const StairsCreationParameters& stairs, FloorOutlines& outlines,
                              const Matrix4d& world, double lower, double upper) {
    const double w = stairs.measurements()[0];
    const double b = stairs.measurements()[1];
    const double c = stairs.run();
    Corners corners;
    // Corner 5, binary 101, is (w / 2, 0, b + 1): right side, foot end, top. The top lies 1 above
    // the head, the height of the handrails, over the whole run.
    for (int k = 0; k < 8; ++k)
        corners[k] =
            transformedPoint(world, {k & 1 ? w / 2 : -w / 2, k & 2 ? c : 0, k & 4 ? b + 1 : 0});

    const bool cornerInside = std::any_of(
        corners.begin(), corners.end(), [&](const auto& p) { return p.z > lower && p.z < upper; });
    // Catches a block larger than the band, such as corners at -1 and 5 around a band from 0 to 3,
    // where no corner lies inside. A block that only touches the band from below or above passes
    // neither test.
    const bool spansBand =
        std::any_of(corners.begin(), corners.end(), [&](const auto& p) { return p.z <= lower; }) &&
        std::any_of(corners.begin(), corners.end(), [&](const auto& p) { return p.z >= upper; });
    if (!cornerInside && !spansBand)
        return;

    const double below = lower - (upper - lower);
    double u = transformedPoint(world, {0, 0, 0}).z;
    double v = transformedPoint(world, {0, c, b}).z;
    const std::int32_t lowerLevel = wholeCentimetres(lower);
    const std::int32_t upperLevel = wholeCentimetres(upper);
    const std::int32_t belowLevel = wholeCentimetres(below);
    // Taken from the uncut stairs: low or high may be cut below, which must not turn a cut into an
    // open end.
    const bool footAtLower = wholeCentimetres(u) == lowerLevel;
    const bool headAtLower = wholeCentimetres(v) == lowerLevel;

    // Cut the block along its run to the band: the low end up to the level one band below, the
    // high end down to the band's top.
    DCoordinate3d d{corners[2].x - corners[0].x, corners[2].y - corners[0].y,
                    corners[2].z - corners[0].z};
    // Different whole centimetres also mean that the divisions by high - low are never by zero.
    if (wholeCentimetres(u) != wholeCentimetres(v)) {
        const bool footLow = u < v;
        double& low = footLow ? u : v;
        double& high = footLow ? v : u;
        const CornerIndices& lowEnd = footLow ? nearEnd : farEnd;
        const CornerIndices& highEnd = footLow ? farEnd : nearEnd;
        // Along d the foot end moves forward, the head end back.
        const double lowSign = footLow ? 1 : -1;
        if (wholeCentimetres(low) < belowLevel) {
            // For a band from 3 to 6 below is 0. A foot at -3 and a head at 9 give 3 / 12, so the
            // low end moves up by a quarter of the run.
            const double fraction = (below - low) / (high - low);
            moveCorners(corners, lowEnd, d, lowSign * fraction);
            // The second cut measures on what is left, so d and low are updated first. In that
            // example it takes (9 - 6) / 9, a third of the remaining three quarters, which leaves
            // the middle half of the run.
            d = {d.x * (1 - fraction), d.y * (1 - fraction), d.z * (1 - fraction)};
            low = below;
        }
        if (wholeCentimetres(high) > upperLevel)
            moveCorners(corners, highEnd, d, -lowSign * (high - upper) / (high - low));
    }

    std::array<DCoordinate2d, 8> p{};
    for (int k = 0; k < 8; ++k)
        p[k] = floorPoint(corners[k]);

    // Upright stairs: top and bottom corners fall on the same floor points, so p[0] to p[3]
    // describe the whole footprint.
    if (isFloorPoint(floorDifference(corners[4], corners[0]))) {
        const DCoordinate2d o = outlineStep(floorDifference(corners[1], corners[0]));
        // Level stairs can be entered from both ends, so only the two long sides become strips,
        // 0.002 wide.
        if (footAtLower && headAtLower) {
            outlines.push_back(
                {offset(p[1], o, 1), offset(p[3], o, 1), offset(p[3], o, -1), offset(p[1], o, -1)});
            outlines.push_back(
                {offset(p[0], o, 1), offset(p[2], o, 1), offset(p[2], o, -1), offset(p[0], o, -1)});
        } else if (footAtLower) {
            // One outline around three sides, open at the foot: it runs outside from p[1] by way
            // of p[3] and p[2] to p[0] and back inside through the same two head points, enclosing
            // just slivers along the sides.
            outlines.push_back({offset(p[1], o, 1), p[3], p[2], offset(p[0], o, -1),
                                offset(p[0], o, 1), p[2], p[3], offset(p[1], o, -1)});
        } else if (headAtLower) {
            outlines.push_back({offset(p[2], o, -1), p[0], p[1], offset(p[3], o, 1),
                                offset(p[3], o, -1), p[1], p[0], offset(p[2], o, 1)});
        } else {
            // Neither end meets the floor, so the full area is blocked. p[3] comes before p[2]
            // because numerical order would cross the quad.
            outlines.push_back({p[0], p[1], p[3], p[2]});
        }
        return;
    }
    // Here the run is vertical, and width and height span the floor area; in the next case the
    // width is vertical, and run and height span it.
    if (isFloorPoint(floorDifference(corners[2], corners[0]))) {
        outlines.push_back({p[0], p[1], p[5], p[4]});
        return;
    }
    if (isFloorPoint(floorDifference(corners[1], corners[0]))) {
        outlines.push_back({p[0], p[2], p[6], p[4]});
        return;
    }
    if (footAtLower || headAtLower) {
        constexpr std::array<std::array<int, 2>, 12> edges{{{0, 1},
                                                            {4, 5},
                                                            {0, 2},
                                                            {0, 4},
                                                            {1, 3},
                                                            {1, 5},
                                                            {2, 6},
                                                            {3, 7},
                                                            {4, 6},
                                                            {5, 7},
                                                            {2, 3},
                                                            {6, 7}}};
        for (std::size_t i = 0; i < edges.size(); ++i) {
            // Relies on the table's order: the first two edges cross the foot end, the last two
            // the head end. Leaving them out keeps that end open; with both ends at the level
            // eight edges remain.
            if ((footAtLower && i < 2) || (headAtLower && i >= 10))
                continue;
            outlines.push_back(edgeQuad(p[edges[i][0]], p[edges[i][1]]));
        }
        return;
    }
    // A tilted block with no end at the lower level casts its whole shadow, at most all eight
    // points.
    outlines.push_back(convexOutline(FloorPolygon(p.begin(), p.end())));
}
