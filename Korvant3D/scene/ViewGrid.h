// Where a 3D view's grid draws: the plane it lies in, its origin and, for every grid line
// setting (a level), the lowest and highest line index on each axis over the scene box; from
// them the segments of the grid's axes and of a level's lines and the corners of the ground
// plane beneath the scene.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "platform/jt/JtBBox.h"

#include <array>
#include <cstdint>
#include <vector>

class KORVANT_3D_API ViewGrid {
public:
    using Point = std::array<double, 3>;
    struct Segment {
        Point from;
        Point to;
        friend bool operator==(const Segment&, const Segment&) = default;
    };
    // A level needing more lines than this in the grid plane draws none.
    static constexpr std::int64_t mostLinesOfALevel = 5000;
    // How far below zero the ground plane lies, so that what stands on zero shows above it.
    static constexpr double groundPlaneDepth = 0.01;

    // Axes 0 x, 1 y, 2 z name the normal of the grid and of the ground plane.
    int gridPlaneAxis() const { return gridPlaneAxis_; }
    int groundPlaneAxis() const { return groundPlaneAxis_; }
    const Point& origin() const { return origin_; }
    // The grid through the origin, across the axis (0 x, 1 y, 2 z; any other is z).
    void setPlacement(const Point& origin, int planeAxis) {
        origin_ = origin;
        gridPlaneAxis_ = planeAxis >= 0 && planeAxis <= 2 ? planeAxis : 2;
    }

    // Line indices of every level over the box: towards zero of the box's limits over the
    // level's spacing. A level whose lines in the grid plane would pass mostLinesOfALevel, whose
    // spacing is no positive length or whose indices leave the integers draws none (all 0).
    void updateRanges(const std::vector<GridConfigurationData::GridLine>& levels,
                      const JtBBox& scene);
    // The lowest (high false) or highest index of the level on the axis; 0 for a level the
    // ranges do not know.
    std::int32_t index(int level, int axis, bool high) const;

    // Through the origin, along each axis but the grid's normal, from the scene's minimum to its
    // maximum on that axis.
    std::vector<Segment> axisSegments(const JtBBox& scene) const;
    // The level's lines across the scene on both axes of the grid plane, none at index 0 (the
    // axes are there), and none where another visible level of larger spacing draws one.
    std::vector<Segment> lineSegments(const std::vector<GridConfigurationData::GridLine>& levels,
                                      int level, const JtBBox& scene) const;
    // Three corners of the parallelogram that spans the scene on the two axes other than the
    // ground plane's normal, groundPlaneDepth below zero on it.
    std::array<Point, 3> groundPlaneCorners(const JtBBox& scene) const;

private:
    int gridPlaneAxis_ = 2;
    int groundPlaneAxis_ = 2;
    Point origin_{0, 0, 0};
    // Lowest indices on x, y, z, then highest, one entry per level.
    std::array<std::vector<std::int32_t>, 6> ranges_{
        std::vector<std::int32_t>(3), std::vector<std::int32_t>(3), std::vector<std::int32_t>(3),
        std::vector<std::int32_t>(3), std::vector<std::int32_t>(3), std::vector<std::int32_t>(3)};
};
