// A pick along a ray in world coordinates: which shapes below a root node the ray meets,
// through the transforms of every node on the way down, each with the path it was reached by,
// nearest first. Nodes whose traversal mask shares no bit with the query's, and nodes the pick
// policy filter refuses, are skipped with everything below them; a query may instead skip the
// nodes whose mask lacks any of its bits, as a view's strategy does. Triangles of strip sets,
// polygons and the boxes, cylinders, cones and spheres of primitive sets are met where the ray
// crosses them; lines and points where it passes within the tolerance.
#pragma once

#include "platform/jt/JtPath.h"
#include "platform/jt/JtPathKey.h"
#include "platform/jt/JtPickRay.h"
#include "platform/jt/JtRefCounted.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

class JtAggPrimSet;
class JtPickPolicyFilter;
class JtPrimitiveSet;
class JtShape;
class JtTopoMesh;

class JT_API JtRayPickQuery : public JtRefCounted {
public:
    using Point = JtPickRay::Point;

    struct Hit {
        JtRef<JtNode> node;
        JtPath path;
        // The path's key for the node (JtPath::setPath); JtPathKey::none when the path is too
        // long or too branched to be told by one.
        std::uint64_t pathKey;
        // Where the ray crosses a surface; for a line or a point, the point of the line nearest
        // to the ray, or the point.
        Point point;
        // Along the ray from its origin to where it crosses the surface or passes the line or
        // point closest.
        double distance;
        // The strip, polygon, line strip or primitive met, counted within the shape.
        int primitive;
    };

    JtRayPickQuery() = default;

    // A direction of no length, or a value that is not finite, makes a ray that picks nothing.
    void setRay(const Point& origin, const Point& direction);
    // The ray from the first point through the second.
    void setRayThrough(const Point& from, const Point& to);
    const JtPickRay& ray() const { return ray_; }
    // How far from the ray lines and points are still met: the radius at the origin and its
    // growth for each unit along the ray.
    void setTolerance(double radius, double spread = 0);
    // Which nodes a mask lets in: those sharing a bit with it, or those holding all of its bits
    // (every node for a mask without bits).
    enum class MaskMatch { anyBit, allBits };
    void setTravMask(std::uint32_t mask, MaskMatch match = MaskMatch::anyBit) {
        travMask_ = mask;
        maskMatch_ = match;
    }
    std::uint32_t travMask() const { return travMask_; }
    MaskMatch maskMatch() const { return maskMatch_; }
    // Asked for every node the pick walks into; null takes every node. The query does not own
    // it.
    void setPickPolicyFilter(JtPickPolicyFilter* filter) { filter_ = filter; }
    JtPickPolicyFilter* pickPolicyFilter() const { return filter_; }

    // Replaces the hits by those below the root; false, with no hits, for no root or no valid
    // ray.
    bool pick(JtNode* root);
    // The hits below each of the roots, nearest first among them all; false, with no hits, when
    // none of them is a node or the ray is not valid.
    bool pick(std::span<JtNode* const> roots);
    std::span<const Hit> hits() const { return hits_; }

private:
    // A node on the way down from the root to the one visited.
    struct Step {
        JtNode* node;
        JtPathKey key;
        JtPickRay::Matrix toWorld;
        int nextChild;
    };
    struct Nearest {
        double distance;
        Point point;
        int primitive;
    };

    // Steps into the node unless the mask or the filter skips it; false when skipped.
    bool enter(JtNode& node, const JtPathKey& key, const JtPickRay::Matrix& parentToWorld);
    void testShape(const JtShape& shape, const JtPickRay::Matrix& toWorld);
    std::optional<Nearest> nearestOnMesh(const JtTopoMesh& mesh,
                                         const JtPickRay::Matrix& toWorld) const;
    std::optional<Nearest> nearestOnPrimitives(const JtPrimitiveSet& set,
                                               const JtPickRay::Matrix& toWorld);
    std::optional<Nearest> nearestOnSolids(const JtAggPrimSet& set,
                                           const JtPickRay::Matrix& toWorld) const;
    // The place of the group among the child's parents, which a child of several parents keeps
    // for the rest of the pick.
    int parentEntry(const JtNode& child, const JtGroup& group);

    JtPickRay ray_;
    std::uint32_t travMask_ = JtNode::allViews;
    MaskMatch maskMatch_ = MaskMatch::anyBit;
    JtPickPolicyFilter* filter_ = nullptr;
    std::vector<Hit> hits_;
    std::vector<Step> steps_;
    // The corners of one polygon in the world.
    std::vector<Point> corners_;
    std::unordered_map<const JtNode*, std::unordered_map<const JtGroup*, int>> parentEntries_;
};
