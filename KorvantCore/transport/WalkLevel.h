// The walking graph of one height level: the outlines of its barred areas and the visibility
// graph over their corners and the fixed walking points of the level, built on first use and
// searched with A*.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/transport/RouteNode.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "KorvantCore/transport/WalkPath.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class KORVANT_CORE_API WalkLevel {
public:
    explicit WalkLevel(std::int32_t level) : level_(level) {}
    // The paths still walked stay with their walkers, no longer kept.
    ~WalkLevel();
    WalkLevel(WalkLevel&&) = default;
    WalkLevel& operator=(WalkLevel&&) = default;

    std::int32_t level() const { return level_; }
    ContourVector& contours() { return contours_; }
    const std::vector<RouteNode>& nodes() const { return nodes_; }
    bool needsBuild() const { return needsBuild_; }

    // What a watchdog sees of a build and may ask of it: after each contour, while it is
    // watched (1), the work left as 80 times the share of contours still to link; an abort
    // requested (2) ends the build.
    struct Watch {
        std::atomic<int>& state;
        std::atomic<int>& remainingWork;
    };
    static constexpr int watched = 1;
    static constexpr int abortRequested = 2;
    // The graph over the contours' corners and the points of this level, with the footpaths
    // and stair runs (polylines from one walking point to another) whose two ends lie on it:
    // a route may follow such a link even through a barred area, point by point. False when an
    // abort ended it: the level has no graph and still needs its build.
    bool build(const std::vector<FCoordinate3D>& points,
               const std::vector<std::vector<FCoordinate3D>>& links = {},
               const Watch* watch = nullptr);
    // A start node at a position between nodes, for a worker under way: it leads to every
    // node it sees (every node without barred areas). One at a time, removed again before the
    // graph changes.
    std::int32_t addTemporaryNode(float x, float y);
    void removeTemporaryNode();
    // The node at exactly that position; -1 for none.
    std::int32_t nodeAt(float x, float y) const;
    // The shortest route between two nodes; none when the goal cannot be reached.
    std::optional<WalkPath> search(std::int32_t start, std::int32_t goal);
    // No contour edge crosses the segment; touching its ends does not count.
    bool segmentIsFree(double ax, double ay, double bx, double by) const;

    // The path kept from a fixed start on this level to a destination; null for none.
    std::shared_ptr<WalkPath> keptPath(const FCoordinate3D& start,
                                       const FCoordinate3D& destination) const;
    // The path is kept for every walker between the two points.
    void keepPath(const FCoordinate3D& start, const FCoordinate3D& destination,
                  const std::shared_ptr<WalkPath>& path);
    template <class Visit> void forEachKeptPath(Visit visit) const {
        for (const auto& [ends, path] : keptPaths_)
            visit(*path);
    }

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
    // After the contours linked so far: false, the graph dropped, when an abort is requested;
    // otherwise the work left is published while watched.
    bool watchedGoesOn(const Watch& watch, std::size_t linked);
    std::int32_t enter(const Vertex& vertex);
    void linkAlong(const std::vector<FCoordinate3D>& polyline);
    void link(std::int32_t a, std::int32_t b);
    static std::uint64_t key(float x, float y);

    struct PathEnds {
        std::uint64_t start;
        std::uint64_t destination;
        std::int32_t destinationLevel;
        bool operator==(const PathEnds&) const = default;
    };
    struct PathEndsHash {
        std::size_t operator()(const PathEnds& ends) const;
    };
    static PathEnds endsOf(const FCoordinate3D& start, const FCoordinate3D& destination);

    std::int32_t level_;
    ContourVector contours_;
    std::vector<RouteNode> nodes_;
    std::unordered_map<std::uint64_t, std::int32_t> index_;
    bool needsBuild_ = true;
    std::unordered_map<PathEnds, std::shared_ptr<WalkPath>, PathEndsHash> keptPaths_;
};
