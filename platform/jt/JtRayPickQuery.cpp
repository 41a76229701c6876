/*
 * Walks the scene below the given roots with an explicit stack of steps, each holding a node, its
 * path key, its map to world and the next child to visit. Entering a node applies the mask and the
 * filter, pushes a step and, for a shape, looks for its nearest hit at once, while the stack still
 * spells the path to it. Meshes and primitive sets are tested in world coordinates, solids in
 * their own. Hits gather in hits_ and are sorted by distance once all roots are done.
 */
#include "platform/jt/JtRayPickQuery.h"

#include "platform/jt/JtGroup.h"
#include "platform/jt/JtPickPolicyFilter.h"
#include "platform/jt/JtPrimitiveSet.h"
#include "platform/jt/JtShape.h"

#include <algorithm>

namespace {

using Matrix = JtPickRay::Matrix;
using Point = JtPickRay::Point;

// The point is a row vector with w = 1, so translation applies; the resulting w is dropped.
template <class Coordinates> Point toWorldPoint(const Matrix& toWorld, const Coordinates& at) {
    const auto world = toWorld.multVecLeft({at[0], at[1], at[2], 1});
    return {world[0], world[1], world[2]};
}

JtBBox toWorldBox(const Matrix& toWorld, const JtBBox& box) {
    JtBBox world;
    if (box.isEmpty())
        return world;
    // All eight corners are mapped because a rotation can make any of them an extreme. The bits of
    // corner choose max or min per axis: 5 is binary 101, so max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner)
        world.extend(toWorldPoint(toWorld, Point{(corner & 1) ? box.max[0] : box.min[0],
                                                 (corner & 2) ? box.max[1] : box.min[1],
                                                 (corner & 4) ? box.max[2] : box.min[2]}));
    return world;
}

} // namespace

// The ray is built anew, so the tolerance set earlier is carried over by hand; setRay and
// setTolerance may thus be called in either order.
void JtRayPickQuery::setRay(const Point& origin, const Point& direction) {
    const double radius = ray_.toleranceRadius();
    const double spread = ray_.toleranceSpread();
    ray_ = JtPickRay(origin, direction);
    ray_.setTolerance(radius, spread);
}

void JtRayPickQuery::setRayThrough(const Point& from, const Point& to) {
    setRay(from, {to[0] - from[0], to[1] - from[1], to[2] - from[2]});
}

void JtRayPickQuery::setTolerance(double radius, double spread) {
    ray_.setTolerance(radius, spread);
}

bool JtRayPickQuery::pick(JtNode* root) {
    return pick(std::span<JtNode* const>(&root, 1));
}

// The result tells whether a pick could be run, not whether something was hit: a valid ray that
// misses gives true with no hits. Results of the previous pick are dropped even when this one
// returns false.
bool JtRayPickQuery::pick(std::span<JtNode* const> roots) {
    hits_.clear();
    steps_.clear();
    parentEntries_.clear();
    const bool anyRoot = std::any_of(roots.begin(), roots.end(), [](JtNode* r) { return r; });
    if (!anyRoot || !ray_.isValid())
        return false;
    for (JtNode* root : roots) {
        if (!root)
            continue;
        enter(*root, JtPathKey(), Matrix());
        // Depth first without recursion, so that a deep scene cannot exhaust the stack.
        while (!steps_.empty()) {
            Step& step = steps_.back();
            const auto* group = step.node->isA(JtGroup::classType())
                                    ? static_cast<const JtGroup*>(step.node)
                                    : nullptr;
            // A step stays on the stack until its children are used up; a node that is no group
            // leaves on its first turn, its shape test having run in enter.
            if (!group || step.nextChild >= group->numChildren()) {
                steps_.pop_back();
                continue;
            }
            JtNode* child = group->child(step.nextChild++);
            // Only a node with several parents needs to tell by which one it was reached;
            // otherwise the entry is 0.
            const int entry = child->numParents() > 1 ? parentEntry(*child, *group) : 0;
            // The step is copied before entering the child may move it.
            const JtPathKey key = step.key.child(*child, entry);
            const Matrix parentToWorld = step.toWorld;
            enter(*child, key, parentToWorld);
        }
    }
    // Stable, so hits at equal distance keep the order in which the walk met them.
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    return true;
}

// A refused node gets no step, which leaves out everything below it as well. With travMask_ 6 and
// a node mask of 2, allBits refuses the node, while the other mode takes it for the one shared
// bit. A travMask_ of 0 passes every node under allBits and none otherwise.
bool JtRayPickQuery::enter(JtNode& node, const JtPathKey& key, const Matrix& parentToWorld) {
    const std::uint32_t shared = node.travMask() & travMask_;
    const bool masked = maskMatch_ == MaskMatch::allBits ? shared != travMask_ : shared == 0;
    if (masked || (filter_ && !filter_->filter(&node, key.value())))
        return false;
    // With row vectors the node's own transforms come first in the product, then the parent's map.
    steps_.push_back({&node, key, node.transformsProduct().mult(parentToWorld), 0});
    if (node.isA(JtShape::classType()))
        testShape(static_cast<const JtShape&>(node), steps_.back().toWorld);
    return true;
}

// Adds at most one hit per visit, the nearest on the shape. It reads the key and the path from
// steps_, so the shape's own step must be on top. A shape reached by two paths is tested for each,
// with that path's map.
void JtRayPickQuery::testShape(const JtShape& shape, const Matrix& toWorld) {
    std::optional<Nearest> nearest;
    if (shape.isA(JtTriStripSet::classType()))
        nearest = nearestOnMesh(static_cast<const JtTriStripSet&>(shape).mesh(), toWorld);
    else if (shape.isA(JtPrimitiveSet::classType()))
        nearest = nearestOnPrimitives(static_cast<const JtPrimitiveSet&>(shape), toWorld);
    else if (shape.isA(JtAggPrimSet::classType()))
        nearest = nearestOnSolids(static_cast<const JtAggPrimSet&>(shape), toWorld);
    if (!nearest)
        return;
    Hit hit{&const_cast<JtShape&>(shape),
            {},
            steps_.back().key.value(),
            nearest->point,
            nearest->distance,
            nearest->primitive};
    for (const Step& step : steps_)
        hit.path.append(step.node);
    hits_.push_back(std::move(hit));
}

std::optional<JtRayPickQuery::Nearest> JtRayPickQuery::nearestOnMesh(const JtTopoMesh& mesh,
                                                                     const Matrix& toWorld) const {
    // Held until the function returns, so the bounds and the strips are read under one lock.
    auto reading = mesh.lockRead();
    if (!ray_.meetsBox(toWorldBox(toWorld, mesh.bounds())))
        return std::nullopt;
    const bool triangles = mesh.stripsMakeTriangles();
    std::optional<Nearest> nearest;
    for (int strip = 0; strip < mesh.numPrimitives(); ++strip) {
        const auto indices = mesh.primitive(strip);
        // The last two corners carried along the strip.
        Point before{};
        Point last{};
        for (std::size_t i = 0; i < indices.size(); ++i) {
            const Point at = toWorldPoint(toWorld, mesh.vertex(indices[i]).position);
            // Each corner from the third on closes a triangle with the two before it, so 5 corners
            // make 3 triangles. Otherwise the strip is a polyline and each corner from the second
            // on closes a segment.
            if (triangles && i >= 2) {
                if (const auto distance = ray_.hitTriangle(before, last, at);
                    distance && (!nearest || *distance < nearest->distance))
                    nearest = Nearest{*distance, ray_.pointAt(*distance), strip};
            } else if (!triangles && i >= 1) {
                if (const auto near = ray_.nearSegment(last, at);
                    near && (!nearest || near->distance < nearest->distance))
                    nearest = Nearest{near->distance, near->point, strip};
            }
            before = last;
            last = at;
        }
    }
    return nearest;
}

std::optional<JtRayPickQuery::Nearest>
JtRayPickQuery::nearestOnPrimitives(const JtPrimitiveSet& set, const Matrix& toWorld) {
    if (!ray_.meetsBox(toWorldBox(toWorld, set.bBoxRaw())))
        return std::nullopt;
    const bool polygons = set.isA(JtPolygonSet::classType());
    const bool points = set.isA(JtPointSet::classType());
    std::optional<Nearest> nearest;
    auto take = [&](const std::optional<JtPickRay::Near>& near, int primitive) {
        if (near && (!nearest || near->distance < nearest->distance))
            nearest = Nearest{near->distance, near->point, primitive};
    };
    const JtPrimitiveList& list = set.primitives();
    for (int primitive = 0; primitive < list.size(); ++primitive) {
        const auto vertices = list.data(primitive).vertices;
        // A member reused for each primitive, so its storage is not allocated again every time;
        // this is why the method is not const.
        corners_.clear();
        for (const auto& vertex : vertices)
            corners_.push_back(toWorldPoint(toWorld, vertex));
        if (polygons) {
            if (const auto distance = ray_.hitPolygon(corners_);
                distance && (!nearest || *distance < nearest->distance))
                nearest = Nearest{*distance, ray_.pointAt(*distance), primitive};
        } else if (points || corners_.size() == 1) {
            for (const Point& corner : corners_)
                take(ray_.nearPoint(corner), primitive);
        } else {
            for (std::size_t i = 1; i < corners_.size(); ++i)
                take(ray_.nearSegment(corners_[i - 1], corners_[i]), primitive);
        }
    }
    return nearest;
}

std::optional<JtRayPickQuery::Nearest>
JtRayPickQuery::nearestOnSolids(const JtAggPrimSet& set, const Matrix& toWorld) const {
    Matrix worldToSet = toWorld;
    // A map that flattens the solids leaves nothing the ray could cross.
    if (!ray_.meetsBox(toWorldBox(toWorld, set.bBoxRaw())) || !worldToSet.invert())
        return std::nullopt;
    // The ray is brought into the set's coordinates, so boxes, spheres and cones are tested
    // unmapped there. The distances found are used directly along the world ray for the hit point.
    const JtPickRay::Line line = ray_.through(worldToSet);
    std::optional<Nearest> nearest;
    for (int index = 0; index < set.numPrimitives(); ++index) {
        const JtAggPrimSet::Primitive& solid = set.primitive(index);
        std::optional<double> distance;
        switch (solid.kind) {
        case JtAggPrimSet::Kind::Box:
            distance = line.hitBox(solid.first, solid.second);
            break;
        case JtAggPrimSet::Kind::Sphere:
            distance = line.hitSphere(solid.first, solid.radius);
            break;
        case JtAggPrimSet::Kind::Cylinder:
            // The two radii may differ, so the cylinder is tested as a cone.
            distance = line.hitCone(solid.first, solid.second, solid.radius, solid.topRadius);
            break;
        }
        if (distance && (!nearest || *distance < nearest->distance))
            nearest = Nearest{*distance, ray_.pointAt(*distance), index};
    }
    return nearest;
}

// Gives the lowest entry at which the group stands among the child's parents, or -1 when it is not
// there. The table for a child is built at its first visit in a pick and looked up afterwards, so
// a child with many parents is not searched again from each of them.
int JtRayPickQuery::parentEntry(const JtNode& child, const JtGroup& group) {
    auto [entries, fresh] = parentEntries_.try_emplace(&child);
    if (fresh) {
        // Runs backwards so that the lowest entry is written last and wins: parents A, B, A give A
        // entry 0 and B entry 1.
        for (int entry = child.numParents() - 1; entry >= 0; --entry)
            entries->second[child.parent(entry)] = entry;
    }
    const auto found = entries->second.find(&group);
    return found != entries->second.end() ? found->second : -1;
}
