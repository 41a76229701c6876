// The worker obstacle map of one height band: the floor outlines of what stands in the band,
// widened by the clearance workers keep, each running counter-clockwise, the newest first.
// Outlines that lie inside rectangles already in the map are dropped or have their points
// marked covered; a rectangle holding a point workers must reach becomes a ring they can walk
// into.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/DCoordinate2d.h"
#include "Korvant3D/scene/FloorOutline.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "platform/jt/JtBBox.h"

#include <cstdint>
#include <vector>

class JtNode;

class KORVANT_3D_API ObstacleMap {
public:
    static constexpr double clearance = 0.4;
    // An open edge (a footpath's end, where workers step on) moves by this much only.
    static constexpr double openEdgeClearance = 0.0025;
    static constexpr double ringWidth = 0.8;

    struct Outline {
        std::vector<DCoordinate2d> points;
        // Per point: it lies inside another obstacle rectangle.
        std::vector<std::uint8_t> covered;
    };

    // Between the heights (metres); the points workers must reach, in any order.
    ObstacleMap(double low, double high, std::vector<DCoordinate2d> reachable);

    double low() const { return low_; }
    double high() const { return high_; }
    const std::vector<Outline>& outlines() const { return outlines_; }

    // 1 an obstacle as a whole, 2 none, 3 its children decide, 5 walkable stairs: an object
    // node is always 1, a shape 1 unless marked 2, any other node as marked (none, 0 and 4
    // read as 3).
    static int obstacleKind(const JtNode& node);
    // The footprints of the node placed by the world matrix (its own placement included).
    void collectNode(JtNode& node, const Matrix4d& world);
    // The footprint of the box placed by the matrix, when it reaches into the band.
    void addBox(const JtBBox& box, const Matrix4d& world);
    // Edge k of an outline joins point k - 1 and point k; edge 0 closes it.
    using OpenEdges = std::vector<std::size_t>;
    // A floor outline, widened and filed; the open edges by the open-edge clearance only.
    void addOutline(const FloorPolygon& polygon, const OpenEdges& openEdges = {});
    // Whether the box placed by the matrix reaches into the band.
    bool boxOverlapsBand(const JtBBox& box, const Matrix4d& world) const;

    // Each point moved outwards by the clearance; true when the outline ran counter-clockwise.
    // An open edge moves against its left normal by the open-edge clearance whichever way the
    // outline runs: across a footpath's end (its outline runs clockwise) that pulls the edge
    // in, so that the path's end point stays outside what is barred.
    static bool widenOutline(std::vector<DCoordinate2d>& points, const OpenEdges& openEdges = {});
    static bool isAxisAlignedRectangle(const std::vector<DCoordinate2d>& points);
    // In the closed rectangle, but none of its corners.
    static bool pointInRectangle(const DCoordinate2d& p, double xLow, double xHigh, double yLow,
                                 double yHigh);

    // The outlines as the core's barred areas: their points, the covered ones flagged.
    ContourVector contours() const;

private:
    // The new outline at index 0; the one there before moves to the end.
    Outline& pushOutline(std::vector<DCoordinate2d> points);
    void removeOutline(std::size_t index);
    // Files outline 0: widened, counter-clockwise, checked against the rectangles of the map.
    void fileNewestOutline(const OpenEdges& openEdges = {});
    bool holdsReachablePoint(double xLow, double xHigh, double yLow, double yHigh) const;

    double low_;
    double high_;
    std::vector<DCoordinate2d> reachable_;
    std::vector<Outline> outlines_;
};
