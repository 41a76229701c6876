/*
 * Builds the parallelograms of the obstacle display from outlines and stair runs and keeps no
 * state. levelWalls hands the edges to edgeWall backwards, and edgeWall lays a planning band to
 * the right of its direction, so the band of a counter-clockwise outline lies inside it.
 */
#include "Korvant3D/scene/ObstacleWalls.h"

#include "KorvantCore/transport/WalkGeometry.h"

#include <cmath>

namespace {

using Point = ObstacleWalls::Point;

ObstacleWalls::Parallelogram edgeWall(const std::array<double, 2>& from,
                                      const std::array<double, 2>& to, double height,
                                      bool planning) {
    if (!planning)
        return {{from[0], from[1], height},
                {to[0], to[1], height},
                {from[0], from[1], height + ObstacleWalls::wallHeight}};
    const double h = height + ObstacleWalls::planningLift;
    const double dx = to[0] - from[0];
    const double dy = to[1] - from[1];
    double length = std::hypot(dx, dy);
    // Coinciding ends would divide by zero; this way the band shrinks to a point.
    if (length == 0)
        length = 1;
    // For the edge from (1,0) to (0,0) the third corner is (1,0.1), a tenth to its right.
    const double scale = ObstacleWalls::bandWidth / length;
    return {
        {from[0], from[1], h}, {to[0], to[1], h}, {from[0] + dy * scale, from[1] - dx * scale, h}};
}

Point endOf(const FCoordinate3D& end, double lift) {
    return {end.x, end.y, WalkGeometry::heightOf(end.level) + lift};
}

} // namespace

std::vector<ObstacleWalls::Parallelogram>
ObstacleWalls::levelWalls(const std::vector<Contour>& contours, double height, bool planning) {
    std::vector<Parallelogram> walls;
    for (auto contour = contours.rbegin(); contour != contours.rend(); ++contour) {
        const std::vector<std::array<double, 2>>& points = contour->vertices;
        if (points.size() < 2)
            continue;
        // Stops at 1 because the body reads m - 1; the closing edge follows separately.
        for (std::size_t m = points.size() - 1; m >= 1; --m)
            walls.push_back(edgeWall(points[m], points[m - 1], height, planning));
        walls.push_back(edgeWall(points.front(), points.back(), height, planning));
    }
    return walls;
}

ObstacleWalls::Parallelogram ObstacleWalls::stairsWall(const FCoordinate3DPair& run) {
    return {endOf(run.first, 0), endOf(run.second, 0), endOf(run.first, stairsBand)};
}

std::array<Point, 2> ObstacleWalls::stairsLine(const FCoordinate3DPair& run) {
    return {endOf(run.first, stairsBand), endOf(run.second, stairsBand)};
}
