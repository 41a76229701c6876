/*
 * Turns scene nodes into the floor outlines that bar workers at one height band. collectNode walks
 * down the nodes with accumulated matrices and ends, for an obstacle, in a box footprint or a
 * ready outline. Both go through pushOutline, which puts the new outline at index 0, and then
 * fileNewestOutline, which widens it, makes it run counter-clockwise and compares it with the
 * rectangles filed before. The two calls belong together, since filing takes whatever stands at
 * index 0 as new. The reachable points, sorted once on construction, decide whether a rectangle
 * becomes a ring.
 */
#include "Korvant3D/scene/ObstacleMap.h"

#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "Korvant3D/scene/StairsObstacleOutline.h"
#include "platform/jt/JtShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Coordinates closer than this count as equal. The squared form is for squared lengths, which are
// compared without taking a root.
constexpr double tolerance = 1e-6;
constexpr double squaredTolerance = 1e-12;

using Corners = std::array<Matrix4d::Row, 8>;

// Corner i takes the box's maximum in x for bit 0, in y for bit 1, in z for bit 2.
Corners placedCorners(const JtBBox& box, const Matrix4d& world) {
    // Corner 5 (binary 101) takes the maximum in x and z and the minimum in y. Two corners share a
    // box edge when their numbers differ in one bit, and corner k ^ 7 lies opposite corner k;
    // addBox builds on both.
    Corners corners;
    for (std::size_t i = 0; i < 8; ++i)
        corners[i] =
            world.multVecLeft({(i & 1) ? box.max[0] : box.min[0], (i & 2) ? box.max[1] : box.min[1],
                               (i & 4) ? box.max[2] : box.min[2], 1});
    return corners;
}

// A box reaches into the band when a corner lies strictly between the heights, or when it spans
// the band with corners on either side. For a band from 0 to 2, a box from -1 to 3 counts, while
// boxes from 2 to 3 or from -1 to 0 merely touch it and do not.
bool cornersOverlapBand(const Corners& corners, double low, double high) {
    bool below = false;
    bool above = false;
    for (const Matrix4d::Row& c : corners) {
        if (c[2] > low && c[2] < high)
            return true;
        below = below || c[2] < low;
        above = above || c[2] > low;
    }
    return below && above;
}

// Positive when b turns to the left of a, negative when it turns to the right, zero when the two
// are parallel.
double cross(const DCoordinate2d& a, const DCoordinate2d& b) {
    return a.x * b.y - a.y * b.x;
}

DCoordinate2d minus(const DCoordinate2d& a, const DCoordinate2d& b) {
    return {a.x - b.x, a.y - b.y};
}

bool samePoint(const DCoordinate2d& a, const DCoordinate2d& b) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

struct Extent {
    double xLow, xHigh, yLow, yHigh;
};

// The list must not be empty: its first point seeds the four limits.
Extent extentOf(const std::vector<DCoordinate2d>& points) {
    Extent e{points.front().x, points.front().x, points.front().y, points.front().y};
    for (const DCoordinate2d& p : points) {
        e.xLow = std::min(e.xLow, p.x);
        e.xHigh = std::max(e.xHigh, p.x);
        e.yLow = std::min(e.yLow, p.y);
        e.yHigh = std::max(e.yHigh, p.y);
    }
    return e;
}

// Takes over the rule that a rectangle's corners do not count as inside, so of two rectangles with
// the same corners neither lies inside the other.
bool inside(const DCoordinate2d& p, const Extent& e) {
    return ObstacleMap::pointInRectangle(p, e.xLow, e.xHigh, e.yLow, e.yHigh);
}

// Whether the six corners other than a and b lie on one side of the line through them.
bool isOutlineEdge(const std::array<DCoordinate2d, 8>& floor, std::size_t a, std::size_t b) {
    const DCoordinate2d direction = minus(floor[b], floor[a]);
    int side = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        if (k == a || k == b)
            continue;
        const double c = cross(direction, minus(floor[k], floor[a]));
        // A corner on the line itself decides nothing. Without this, rounding could put it on the
        // wrong side and reject a true edge of a tilted box.
        if (std::fabs(c) <= tolerance)
            continue;
        const int s = c > 0 ? 1 : -1;
        if (side != 0 && s != side)
            return false;
        side = s;
    }
    return true;
}

// The four points farthest from the middle of the eight, in their order about it.
std::vector<DCoordinate2d> fourFarthest(const std::vector<DCoordinate2d>& points) {
    DCoordinate2d centre;
    for (const DCoordinate2d& p : points) {
        centre.x += p.x / points.size();
        centre.y += p.y / points.size();
    }
    const auto distance = [&centre](const DCoordinate2d& p) {
        return std::hypot(p.x - centre.x, p.y - centre.y);
    };
    double largest = 0;
    for (const DCoordinate2d& p : points)
        largest = std::max(largest, distance(p));
    // The true corners are equally far from the middle only up to rounding, hence the tolerance
    // below the largest distance.
    std::vector<DCoordinate2d> kept;
    for (const DCoordinate2d& p : points)
        if (distance(p) >= largest - tolerance && kept.size() < 4)
            kept.push_back(p);
    // Rising angles about the middle put the points in counter-clockwise order, so that joining
    // neighbours gives a quadrangle that does not cross itself.
    std::sort(kept.begin(), kept.end(), [&centre](const DCoordinate2d& a, const DCoordinate2d& b) {
        return std::atan2(a.y - centre.y, a.x - centre.x) <
               std::atan2(b.y - centre.y, b.x - centre.x);
    });
    return kept;
}

} // namespace

ObstacleMap::ObstacleMap(double low, double high, std::vector<DCoordinate2d> reachable)
    : low_(low), high_(high), reachable_(std::move(reachable)) {
    // holdsReachablePoint searches by x with a binary search, which needs this order; the order in
    // y does not matter.
    std::sort(reachable_.begin(), reachable_.end(),
              [](const DCoordinate2d& a, const DCoordinate2d& b) { return a.x < b.x; });
}

int ObstacleMap::obstacleKind(const JtNode& node) {
    // This test comes first, so a mark on an object node has no effect.
    if (dynamic_cast<const KvObject*>(&node))
        return 1;
    const int marked = getObstacleClass(node);
    if (dynamic_cast<const JtShape*>(&node))
        return marked == 2 ? 2 : 1;
    return marked == 0 || marked == 4 ? inheritedObstacleClass : marked;
}

// The world matrix already contains the node's own placement. Exclusion areas and walkable stairs
// supply their own outlines and end the walk here, even when they add none; other nodes go by
// their obstacle kind.
void ObstacleMap::collectNode(JtNode& node, const Matrix4d& world) {
    if (!dynamic_cast<const KvGroup*>(&node)) {
        const JtRef<GraphicCreationParameters> parameters = getGraphicCreationParameters(node);
        if (parameters && parameters->kind() == u'E') {
            FloorOutlines outlines;
            // The band test uses the node's box, because the outline call is not given the heights
            // of the band.
            if (boxOverlapsBand(node.bBoxRaw(), world))
                static_cast<const ExclusionAreaCreationParameters&>(*parameters)
                    .addObstacleOutline(outlines, world);
            for (const FloorPolygon& polygon : outlines)
                addOutline(polygon);
            return;
        }
        if (parameters && parameters->kind() == u'S' && obstacleKind(node) == 5) {
            FloorOutlines outlines;
            addStairsObstacleOutline(static_cast<const StairsCreationParameters&>(*parameters),
                                     outlines, world, low_, high_);
            for (const FloorPolygon& polygon : outlines)
                addOutline(polygon);
            return;
        }
    }
    // Kind 2 adds nothing, and neither does kind 5 on a node without stairs parameters; both end
    // in the default case.
    switch (obstacleKind(node)) {
    case 1:
        if (const JtBBox box = node.bBoxRaw(); !box.isEmpty())
            addBox(box, world);
        break;
    case inheritedObstacleClass:
        if (auto* group = dynamic_cast<JtGroup*>(&node))
            for (int i = group->numChildren() - 1; i >= 0; --i)
                if (JtNode* child = group->child(i))
                    collectNode(*child, getNodeTransform(*child).mult(world));
        break;
    default:
        break;
    }
}

bool ObstacleMap::boxOverlapsBand(const JtBBox& box, const Matrix4d& world) const {
    return !box.isEmpty() && cornersOverlapBand(placedCorners(box, world), low_, high_);
}

// The footprint is the outline of the eight placed corners seen from above: a quadrangle when an
// edge stands upright, otherwise up to six corners found by testing the box edges.
void ObstacleMap::addBox(const JtBBox& box, const Matrix4d& world) {
    const Corners corners = placedCorners(box, world);
    if (!cornersOverlapBand(corners, low_, high_))
        return;
    std::array<DCoordinate2d, 8> floor;
    for (std::size_t i = 0; i < 8; ++i)
        floor[i] = {corners[i][0], corners[i][1]};
    // An edge at corner 0 that stands upright: the face across it is the footprint.
    static constexpr std::array<std::array<std::size_t, 4>, 3> faceAcross{
        {{0, 2, 6, 4}, {0, 1, 5, 4}, {0, 1, 3, 2}}};
    // Corner 0 has its neighbours at 1, 2 and 4. For a box that is not tilted, corners 0 and 4
    // share a floor point, so the third entry matches and corners 0, 1, 3, 2 form the footprint.
    static constexpr std::array<std::size_t, 3> edgeAtZero{1, 2, 4};
    for (std::size_t e = 0; e < 3; ++e) {
        const DCoordinate2d d = minus(floor[edgeAtZero[e]], floor[0]);
        if (d.x * d.x + d.y * d.y < squaredTolerance) {
            std::vector<DCoordinate2d> quad;
            for (std::size_t k : faceAcross[e])
                quad.push_back(floor[k]);
            pushOutline(std::move(quad));
            fileNewestOutline();
            return;
        }
    }
    // Marks the corners on the outline. A corner belongs to it when one of its three box edges has
    // the other corners on one side, and the edge's far end is then marked with it.
    std::array<bool, 8> marked{};
    for (std::size_t k = 0; k < 8; ++k) {
        if (marked[k])
            continue;
        bool found = false;
        for (std::size_t bit : {1u, 2u, 4u}) {
            if (isOutlineEdge(floor, k, k ^ bit)) {
                marked[k] = marked[k ^ bit] = true;
                found = true;
                break;
            }
        }
        if (!found) {
            // The corner and its opposite lie inside the footprint; the others outline it.
            marked.fill(true);
            marked[k] = marked[k ^ 7] = false;
            break;
        }
    }
    // Walks from a marked corner to a marked neighbour along box edges, clearing marks on the way
    // so that no corner is visited twice. If corners 0 and 7 lie inside, the walk is 1, 3, 2, 6,
    // 4, 5.
    std::vector<DCoordinate2d> points;
    auto at = std::find(marked.begin(), marked.end(), true);
    std::size_t k = static_cast<std::size_t>(at - marked.begin());
    while (k < 8 && marked[k]) {
        if (points.empty() || !samePoint(points.back(), floor[k]))
            points.push_back(floor[k]);
        marked[k] = false;
        std::size_t next = 8;
        for (std::size_t bit : {1u, 2u, 4u})
            if (marked[k ^ bit]) {
                next = k ^ bit;
                break;
            }
        k = next;
    }
    // Eight points remain when a box is tilted about one of its own axes that stays level: the
    // footprint is a rectangle, with four of the corners lying along its sides. The four outermost
    // are enough.
    if (points.size() == 8)
        points = fourFarthest(points);
    if (points.size() < 3)
        return;
    pushOutline(std::move(points));
    fileNewestOutline();
}

void ObstacleMap::addOutline(const FloorPolygon& polygon, const OpenEdges& openEdges) {
    if (polygon.size() < 3)
        return;
    pushOutline(polygon);
    fileNewestOutline(openEdges);
}

// Shifts the edges along their normals and puts each point where its two shifted edges meet. The
// unit square from (0,0) to (1,1) grows to (-0.4,-0.4) to (1.4,1.4).
bool ObstacleMap::widenOutline(std::vector<DCoordinate2d>& points, const OpenEdges& openEdges) {
    const std::size_t n = points.size();
    std::vector<DCoordinate2d> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const DCoordinate2d& a = points[i];
        const DCoordinate2d& b = points[(i + 1) % n];
        DCoordinate2d normal{a.y - b.y, b.x - a.x};
        if (const double length = std::hypot(normal.x, normal.y); length > 0)
            normal = {normal.x / length, normal.y / length};
        normals[i] = normal;
    }
    // The left normal of the first edge is tried from point 0 in both directions. If it leads
    // nearer to the middle of the closing edge, the inside is on the left and the outline runs
    // counter-clockwise.
    const DCoordinate2d m{(points[n - 1].x + points[0].x) / 2, (points[n - 1].y + points[0].y) / 2};
    const double towards =
        std::hypot(points[0].x + normals[0].x - m.x, points[0].y + normals[0].y - m.y);
    const double away =
        std::hypot(points[0].x - normals[0].x - m.x, points[0].y - normals[0].y - m.y);
    const bool counterClockwise = towards < away;
    const double scale = counterClockwise ? -clearance : clearance;
    for (std::size_t i = 0; i < n; ++i) {
        // Normal i belongs to the edge from point i to point i + 1, which is edge i + 1.
        const bool open =
            std::find(openEdges.begin(), openEdges.end(), (i + 1) % n) != openEdges.end();
        const double factor = open ? -openEdgeClearance : scale;
        normals[i] = {normals[i].x * factor, normals[i].y * factor};
    }
    // A separate list, because the loop still needs the unmoved neighbours of each point.
    std::vector<DCoordinate2d> moved(points);
    for (std::size_t i = 0; i < n; ++i) {
        const DCoordinate2d& a = normals[(i + n - 1) % n];
        const DCoordinate2d& b = normals[i];
        DCoordinate2d offset = a;
        if (std::hypot(a.x - b.x, a.y - b.y) >= tolerance) {
            const DCoordinate2d incoming = minus(points[i], points[(i + n - 1) % n]);
            const DCoordinate2d outgoing = minus(points[(i + 1) % n], points[i]);
            const double turn = cross(incoming, outgoing);
            // The two edges run in line but move by different amounts, so their shifted lines have
            // no meeting point. The point stays where it is, which also avoids dividing by almost
            // zero.
            if (std::fabs(turn) <= tolerance) {
                offset = {};
            } else {
                // How far to go along the incoming edge to reach the shifted outgoing one. At
                // corner (0,0) of the unit square the offsets are (-0.4,0) and (0,-0.4), s is 0.4,
                // and the corner moves by (-0.4,-0.4).
                const double s = cross(minus(b, a), outgoing) / turn;
                offset = {a.x + s * incoming.x, a.y + s * incoming.y};
            }
        }
        moved[i] = {points[i].x + offset.x, points[i].y + offset.y};
    }
    points = std::move(moved);
    return counterClockwise;
}

bool ObstacleMap::isAxisAlignedRectangle(const std::vector<DCoordinate2d>& p) {
    if (p.size() != 4)
        return false;
    const auto same = [](double a, double b) { return std::fabs(a - b) < tolerance; };
    // The first edge may be upright or level, hence two patterns. A ring has ten points and fails
    // the size test, so it never covers or drops other outlines.
    return (same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[1].y, p[2].y) &&
            same(p[3].y, p[0].y)) ||
           (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[1].x, p[2].x) &&
            same(p[3].x, p[0].x));
}

bool ObstacleMap::pointInRectangle(const DCoordinate2d& p, double xLow, double xHigh, double yLow,
                                   double yHigh) {
    if (p.x < xLow - tolerance || p.x > xHigh + tolerance || p.y < yLow - tolerance ||
        p.y > yHigh + tolerance)
        return false;
    for (const DCoordinate2d& corner :
         {DCoordinate2d{xLow, yLow}, {xHigh, yLow}, {xHigh, yHigh}, {xLow, yHigh}})
        if (samePoint(p, corner))
            return false;
    return true;
}

ContourVector ObstacleMap::contours() const {
    ContourVector contours;
    contours.reserve(outlines_.size());
    for (const Outline& outline : outlines_) {
        Contour contour;
        for (const DCoordinate2d& p : outline.points)
            contour.vertices.push_back({p.x, p.y});
        contour.flags = outline.covered;
        contours.push_back(std::move(contour));
    }
    return contours;
}

// Swapping instead of inserting moves two outlines rather than the whole list. If the new one is
// dropped again, removeOutline(0) brings the former first outline back to the front.
ObstacleMap::Outline& ObstacleMap::pushOutline(std::vector<DCoordinate2d> points) {
    const std::size_t count = points.size();
    outlines_.push_back({std::move(points), std::vector<std::uint8_t>(count, 0)});
    std::swap(outlines_.front(), outlines_.back());
    return outlines_.front();
}

// The last outline takes the freed index, so a loop that removes while it runs must go from the
// end to the start.
void ObstacleMap::removeOutline(std::size_t index) {
    std::swap(outlines_[index], outlines_.back());
    outlines_.pop_back();
}

bool ObstacleMap::holdsReachablePoint(double xLow, double xHigh, double yLow, double yHigh) const {
    // Starts at the first point not left of the rectangle and stops at the first one beyond its
    // right side.
    auto p = std::lower_bound(reachable_.begin(), reachable_.end(), xLow,
                              [](const DCoordinate2d& point, double x) { return point.x < x; });
    for (; p != reachable_.end() && p->x <= xHigh; ++p)
        if (pointInRectangle(*p, xLow, xHigh, yLow, yHigh))
            return true;
    return false;
}

void ObstacleMap::fileNewestOutline(const OpenEdges& openEdges) {
    Outline& newest = outlines_.front();
    // Later steps, the ring above all, expect counter-clockwise points, so a clockwise outline is
    // turned round. Open edge numbers refer to the order before this and are not used afterwards.
    if (!widenOutline(newest.points, openEdges))
        std::reverse(newest.points.begin(), newest.points.end());
    // Inside a rectangle of the map: covered, or dropped when it lies in one whole.
    for (std::size_t r = outlines_.size(); r-- > 1;) {
        const Outline& rectangle = outlines_[r];
        if (!isAxisAlignedRectangle(rectangle.points))
            continue;
        const Extent e = extentOf(rectangle.points);
        Outline& n = outlines_.front();
        // Stays true when the points are inside this one rectangle; points spread over several
        // rectangles are covered but do not drop the outline.
        bool all = true;
        for (std::size_t i = 0; i < n.points.size(); ++i) {
            const bool in = inside(n.points[i], e);
            if (in)
                n.covered[i] = 1;
            all = all && in;
        }
        if (all) {
            removeOutline(0);
            return;
        }
    }
    Outline& n = outlines_.front();
    if (!isAxisAlignedRectangle(n.points))
        return;
    const Extent own = extentOf(n.points);
    if (holdsReachablePoint(own.xLow, own.xHigh, own.yLow, own.yHigh)) {
        // A ring with a wall of the ring width, open where it starts, around what workers reach.
        const DCoordinate2d centre{(own.xLow + own.xHigh) / 2, (own.yLow + own.yHigh) / 2};
        // For a widened rectangle from (0,0) to (4,4) starting at (0,0), the inner corners run
        // from (0.8,0.8) to (0.8,3.2). The last edge is carried on by 0.8 to (0.8,0), which gives
        // ten points in all.
        std::vector<DCoordinate2d> inner;
        for (const DCoordinate2d& p : n.points)
            inner.push_back({p.x + (p.x < centre.x ? ringWidth : -ringWidth),
                             p.y + (p.y < centre.y ? ringWidth : -ringWidth)});
        const DCoordinate2d along = minus(inner[0], inner[3]);
        const double length = std::hypot(along.x, along.y);
        const DCoordinate2d beyond = length > 0
                                         ? DCoordinate2d{inner[0].x + along.x / length * ringWidth,
                                                         inner[0].y + along.y / length * ringWidth}
                                         : inner[0];
        n.points.push_back(n.points[0]);
        n.points.insert(n.points.end(), inner.begin(), inner.end());
        n.points.push_back(beyond);
        // The flags are rebuilt because there must be one per point and the ring has more points
        // than the rectangle.
        n.covered.assign(n.points.size(), 0);
        return;
    }
    // What lies inside the new rectangle goes, or has its points there covered.
    for (std::size_t o = outlines_.size(); o-- > 1;) {
        Outline& other = outlines_[o];
        bool all = true;
        for (std::size_t i = 0; i < other.points.size(); ++i) {
            const bool in = inside(other.points[i], own);
            if (in)
                other.covered[i] = 1;
            all = all && in;
        }
        if (all)
            removeOutline(o);
    }
    Outline& filed = outlines_.front();
    // Flags set by rectangles that were just removed must not remain, so the new rectangle is
    // checked afresh against those still in the map.
    std::fill(filed.covered.begin(), filed.covered.end(), 0);
    for (std::size_t r = 1; r < outlines_.size(); ++r)
        if (isAxisAlignedRectangle(outlines_[r].points)) {
            const Extent e = extentOf(outlines_[r].points);
            for (std::size_t i = 0; i < filed.points.size(); ++i)
                if (inside(filed.points[i], e))
                    filed.covered[i] = 1;
        }
}
