// The walking graph of one height level: the outlines of its barred areas and the visibility
// graph over their corners and the fixed walking points of the level, built on first use and
// searched with A*.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/RouteNode.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkPath.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class KORVANT_CORE_API WalkLevel {
public:
    explicit WalkLevel(std::int32_t level) : level_(level) {}

    std::int32_t level() const { return level_; }
    ContourVector& contours() { return contours_; }
    const std::vector<RouteNode>& nodes() const { return nodes_; }
    bool needsBuild() const { return needsBuild_; }

    // The graph over the contours' corners and the points of this level.
    void build(const std::vector<FCoordinate3D>& points);
    // The node at exactly that position; -1 for none.
    std::int32_t nodeAt(float x, float y) const;
    // The shortest route between two nodes; none when the goal cannot be reached.
    std::optional<WalkPath> search(std::int32_t start, std::int32_t goal);
    // No contour edge crosses the segment; touching its ends does not count.
    bool segmentIsFree(double ax, double ay, double bx, double by) const;

private:
    struct Vertex {
        double x;
        double y;
        bool onContour;
        // The neighbouring corners of a contour vertex and whether its corner is reflex.
        double prevX, prevY, nextX, nextY;
        bool reflex;
    };
    static bool leavesIntoFreeSpace(const Vertex& corner, double sx, double sy);
    std::int32_t enter(const Vertex& vertex);
    void link(std::int32_t a, std::int32_t b);
    static std::uint64_t key(float x, float y);

    std::int32_t level_;
    ContourVector contours_;
    std::vector<RouteNode> nodes_;
    std::unordered_map<std::uint64_t, std::int32_t> index_;
    bool needsBuild_ = true;
};
