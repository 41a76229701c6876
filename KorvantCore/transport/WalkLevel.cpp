/*
 * Holds the walking graph of one level and finds shortest ways in it. build makes nodes of contour
 * corners and fixed points, joins those with a free line between them, then adds the footpaths;
 * search runs over the result. A start that is no node can be brought in by addTemporaryNode and
 * taken out again by removeTemporaryNode after the search. Paths kept under their ends carry a
 * flag that makes WalkCounterTable store their walks.
 */
#include "KorvantCore/transport/WalkLevel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Whether the contour edge p-q blocks the segment from a along d. The segment's own ends may
// touch an edge; a crossing anywhere on the edge, its corners included, blocks, a crossing at
// the edge's first corner only from one side, so that a corner counts once for its two edges.
bool edgeBlocksSegment(double px, double py, double qx, double qy, double ax, double ay, double dx,
                       double dy) {
    // Near zero for an edge parallel to the segment, so running along an edge is not blocked by
    // it. For the edge (0, 0)-(2, 0) and a segment from (1, -1) along (0, 2) it is 4, and both
    // shares below are 0.5: blocked.
    const double den = (qx - px) * dy - (qy - py) * dx;
    if (std::fabs(den) < 1e-8)
        return false;
    // Where the crossing lies along the edge (0 at p) and along the segment (0 at a).
    const double alongEdge = ((ax - px) * dy - (ay - py) * dx) / den;
    const double alongSegment = ((ax - px) * (qy - py) - (ay - py) * (qx - px)) / den;
    if (alongSegment < 0.00001 || alongSegment > 0.99999)
        return false;
    if (alongEdge < -0.00001 || alongEdge > 1.00001)
        return false;
    return alongEdge > 0.00001 || den > 0;
}

} // namespace

// Positions match by the exact bits of their floats, so a lookup needs the very values that were
// entered, not merely close ones.
std::uint64_t WalkLevel::key(float x, float y) {
    return (std::uint64_t{std::bit_cast<std::uint32_t>(x)} << 32) | std::bit_cast<std::uint32_t>(y);
}

WalkLevel::~WalkLevel() {
    // The paths are shared and may outlive the level; without the reset their walks would still be
    // treated as those of kept paths.
    for (auto& [ends, path] : keptPaths_) {
        path->kept = false;
        path->counterIndex = 0;
    }
}

WalkLevel::PathEnds WalkLevel::endsOf(const FCoordinate3D& start,
                                      const FCoordinate3D& destination) {
    return {key(start.x, start.y), key(destination.x, destination.y), destination.level};
}

std::size_t WalkLevel::PathEndsHash::operator()(const PathEnds& ends) const {
    const std::uint64_t mixed = ends.start * 0x9e3779b97f4a7c15ULL ^
                                (ends.destination + 0x632be5ab) ^
                                static_cast<std::uint32_t>(ends.destinationLevel);
    return std::hash<std::uint64_t>{}(mixed);
}

std::shared_ptr<WalkPath> WalkLevel::keptPath(const FCoordinate3D& start,
                                              const FCoordinate3D& destination) const {
    auto found = keptPaths_.find(endsOf(start, destination));
    return found == keptPaths_.end() ? nullptr : found->second;
}

void WalkLevel::keepPath(const FCoordinate3D& start, const FCoordinate3D& destination,
                         const std::shared_ptr<WalkPath>& path) {
    path->kept = true;
    keptPaths_.insert_or_assign(endsOf(start, destination), path);
}

std::int32_t WalkLevel::nodeAt(float x, float y) const {
    auto found = index_.find(key(x, y));
    return found == index_.end() ? -1 : found->second;
}

// Edges at flagged corners block too. Touching at the ends passes, so the diagonal of a square
// barred area counts as free here; build therefore asks leavesIntoFreeSpace as well.
bool WalkLevel::segmentIsFree(double ax, double ay, double bx, double by) const {
    const double dx = bx - ax;
    const double dy = by - ay;
    for (const Contour& contour : contours_) {
        const std::size_t count = contour.vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& p = contour.vertices[i];
            const auto& q = contour.vertices[(i + 1) % count];
            if (edgeBlocksSegment(p[0], p[1], q[0], q[1], ax, ay, dx, dy))
                return false;
        }
    }
    return true;
}

bool WalkLevel::leavesIntoFreeSpace(const Vertex& corner, double sx, double sy) {
    // g and h are not negative where the point lies on the free, right-hand side of the incoming
    // and the outgoing edge. At the corner (1, 0) between (0, 0) and (1, 1), the point (0.5, 0.5)
    // gives -0.5 for both and is refused.
    const double g =
        cross(corner.prevX - corner.x, corner.prevY - corner.y, sx - corner.x, sy - corner.y);
    const double h =
        cross(sx - corner.x, sy - corner.y, corner.nextX - corner.x, corner.nextY - corner.y);
    // Where half a turn or more is free, the free side of one edge is enough; in a notch of the
    // barred area it takes both.
    if (corner.reflex)
        return g >= -0.00001 || h >= -0.00001;
    return g >= -0.00001 && h >= -0.00001;
}

std::int32_t WalkLevel::enter(const Vertex& vertex) {
    const auto x = static_cast<float>(vertex.x);
    const auto y = static_cast<float>(vertex.y);
    // Corners and points at the same float position share one node, so their links meet there.
    if (const std::int32_t known = nodeAt(x, y); known >= 0)
        return known;
    const auto added = static_cast<std::int32_t>(nodes_.size());
    RouteNode& node = nodes_.emplace_back();
    node.x = x;
    node.y = y;
    node.level = level_;
    index_.emplace(key(x, y), added);
    return added;
}

void WalkLevel::link(std::int32_t a, std::int32_t b) {
    if (a == b)
        return;
    std::vector<std::int32_t>& fromA = nodes_[a].neighbours;
    if (std::find(fromA.begin(), fromA.end(), b) != fromA.end())
        return;
    fromA.push_back(b);
    nodes_[b].neighbours.push_back(a);
}

// The intermediate points become nodes of their own, out of the position index, so that only the
// link's ends join the rest of the graph.
void WalkLevel::linkAlong(const std::vector<FCoordinate3D>& polyline) {
    if (polyline.size() < 2 || polyline.front().level != level_ || polyline.back().level != level_)
        return;
    // Both ends must already be nodes, which is why build adds the footpaths last; otherwise the
    // footpath is dropped. No contour is tested along it.
    const std::int32_t near = nodeAt(polyline.front().x, polyline.front().y);
    const std::int32_t far = nodeAt(polyline.back().x, polyline.back().y);
    if (near < 0 || far < 0)
        return;
    std::int32_t previous = near;
    for (std::size_t i = 1; i + 1 < polyline.size(); ++i) {
        const auto point = static_cast<std::int32_t>(nodes_.size());
        RouteNode& node = nodes_.emplace_back();
        node.x = polyline[i].x;
        node.y = polyline[i].y;
        node.level = level_;
        link(previous, point);
        previous = point;
    }
    link(previous, far);
}

bool WalkLevel::build(const std::vector<FCoordinate3D>& points,
                      const std::vector<std::vector<FCoordinate3D>>& links, const Watch* watch) {
    nodes_.clear();
    index_.clear();
    std::vector<Vertex> corners;
    std::vector<std::int32_t> cornerNodes;
    std::size_t linked = 0;
    for (const Contour& contour : contours_) {
        const std::size_t count = contour.vertices.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i < contour.flags.size() && contour.flags[i])
                continue;
            const auto& c = contour.vertices[i];
            const auto& prev = contour.vertices[(i + count - 1) % count];
            const auto& next = contour.vertices[(i + 1) % count];
            const double l = c[1] - prev[1];
            const double m = prev[0] - c[0];
            const double o = next[1] - c[1];
            // The last value is the reflex flag: a left turn, or none, with the barred side on the
            // left leaves half a turn or more free. From (0, 0) over (1, 0) to (1, 1) it compares
            // 1 * -1 + 0 * 0 = -1, so true.
            Vertex corner{c[0],    c[1],    true,    prev[0],
                          prev[1], next[0], next[1], o * m + (next[0] - c[0]) * l <= 0};
            const std::int32_t node = enter(corner);
            // Only earlier corners are tested, so each pair comes up once. The cheap side tests go
            // before the run over all edges.
            for (std::size_t k = 0; k < corners.size(); ++k) {
                const Vertex& earlier = corners[k];
                if (leavesIntoFreeSpace(corner, earlier.x, earlier.y) &&
                    leavesIntoFreeSpace(earlier, corner.x, corner.y) &&
                    segmentIsFree(corner.x, corner.y, earlier.x, earlier.y))
                    link(node, cornerNodes[k]);
            }
            corners.push_back(corner);
            cornerNodes.push_back(node);
        }
        if (watch && !watchedGoesOn(*watch, ++linked))
            return false;
    }
    std::vector<std::int32_t> pointNodes;
    for (const FCoordinate3D& point : points) {
        if (point.level != level_)
            continue;
        Vertex fixed{point.x, point.y, false, 0, 0, 0, 0, false};
        const std::int32_t node = enter(fixed);
        for (std::size_t k = 0; k < corners.size(); ++k)
            if (leavesIntoFreeSpace(corners[k], fixed.x, fixed.y) &&
                segmentIsFree(fixed.x, fixed.y, corners[k].x, corners[k].y))
                link(node, cornerNodes[k]);
        for (std::int32_t other : pointNodes)
            if (corners.empty() ||
                segmentIsFree(fixed.x, fixed.y, nodes_[other].x, nodes_[other].y))
                link(node, other);
        pointNodes.push_back(node);
    }
    for (const std::vector<FCoordinate3D>& footpath : links)
        linkAlong(footpath);
    needsBuild_ = false;
    return true;
}

bool WalkLevel::watchedGoesOn(const Watch& watch, std::size_t linked) {
    const int state = watch.state.load();
    if (state == abortRequested) {
        nodes_.clear();
        index_.clear();
        needsBuild_ = true;
        return false;
    }
    // The figure falls from 80 to 0: after 1 of 4 contours it is 80 * 3 / 4 = 60.
    if (state == watched && !contours_.empty())
        watch.remainingWork.store(
            static_cast<int>(80 * (contours_.size() - linked) / contours_.size()));
    return true;
}

std::int32_t WalkLevel::addTemporaryNode(float x, float y) {
    const auto added = static_cast<std::int32_t>(nodes_.size());
    RouteNode& node = nodes_.emplace_back();
    node.x = x;
    node.y = y;
    node.level = level_;
    // Only the start: no node leads back to it.
    for (std::int32_t other = 0; other < added; ++other)
        if (contours_.empty() || segmentIsFree(x, y, nodes_[other].x, nodes_[other].y))
            nodes_[added].neighbours.push_back(other);
    return added;
}

void WalkLevel::removeTemporaryNode() {
    // Takes the last node, so no other may be added after addTemporaryNode. No neighbour list or
    // index entry refers to it.
    nodes_.pop_back();
}

// An A* search. Both arguments must be valid indices, not the -1 of nodeAt. Its marks live in the
// nodes, so two searches on one level must not overlap.
std::optional<WalkPath> WalkLevel::search(std::int32_t start, std::int32_t goal) {
    WalkPath path;
    path.destinationLevel = level_;
    const float z = static_cast<float>(WalkGeometry::heightOf(level_));
    if (start == goal) {
        const RouteNode& only = nodes_[start];
        // Two equal points still form a stretch, which handOverStretches drops for its zero
        // length.
        path.points = {{0, only.x, only.y, z}, {0, only.x, only.y, z}};
        return path;
    }
    struct Open {
        std::int32_t node;
        double g;
        double f;
        std::int32_t parent;
    };
    const RouteNode& target = nodes_[goal];
    auto estimate = [&](const RouteNode& node) {
        // The straight line never exceeds the way left, as each link costs its own straight
        // length; a node taken from the heap is therefore final.
        return std::hypot(double{target.x} - node.x, double{target.y} - node.y);
    };
    // Record 0 is the start; the goal gets its record when first reached.
    std::vector<Open> open = {{start, 0, estimate(nodes_[start]), -1}};
    std::vector<std::int32_t> heap;
    auto before = [&](std::int32_t a, std::int32_t b) { return open[a].f > open[b].f; };
    std::vector<std::int32_t> touched = {start};
    // searchState is 0 for an unseen node, its record's index while open and -1 once done. The
    // start, record 0, is done at once, so 0 stays free to mean unseen.
    nodes_[start].searchState = -1;
    std::int32_t current = 0;
    std::int32_t reached = -1;
    while (true) {
        const RouteNode& node = nodes_[open[current].node];
        for (std::int32_t next : node.neighbours) {
            RouteNode& neighbour = nodes_[next];
            if (neighbour.searchState < 0)
                continue;
            const double cost = open[current].g + std::hypot(double{neighbour.x} - node.x,
                                                             double{neighbour.y} - node.y);
            if (neighbour.searchState > 0) {
                Open& known = open[neighbour.searchState];
                if (known.g > cost) {
                    // f - g is the unchanged estimate: with g 10, f 14 and a new cost of 8, f
                    // becomes 12.
                    known.f = cost + (known.f - known.g);
                    known.g = cost;
                    known.parent = current;
                    // The record can sit anywhere in the heap, and push_heap mends only the last
                    // place, so the heap is rebuilt.
                    std::make_heap(heap.begin(), heap.end(), before);
                }
                continue;
            }
            neighbour.searchState = static_cast<std::int32_t>(open.size());
            touched.push_back(next);
            open.push_back({next, cost, cost + estimate(neighbour), current});
            heap.push_back(neighbour.searchState);
            std::push_heap(heap.begin(), heap.end(), before);
        }
        if (heap.empty())
            break;
        std::pop_heap(heap.begin(), heap.end(), before);
        current = heap.back();
        heap.pop_back();
        nodes_[open[current].node].searchState = -1;
        if (open[current].node == goal) {
            reached = current;
            break;
        }
    }
    // Runs whether or not the goal was found; marks left behind would mislead the next search.
    for (std::int32_t node : touched)
        nodes_[node].searchState = 0;
    if (reached < 0)
        return std::nullopt;
    // The parents lead from the goal back to the start, whose parent is -1, hence the reversal
    // below.
    for (std::int32_t at = reached; at >= 0; at = open[at].parent) {
        const RouteNode& node = nodes_[open[at].node];
        path.points.push_back({open[at].g, node.x, node.y, z});
    }
    std::reverse(path.points.begin(), path.points.end());
    return path;
}
