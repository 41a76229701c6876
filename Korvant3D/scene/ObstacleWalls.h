// The shapes by which a 3D view shows where workers may not go: per level a wall along every
// edge of the barred areas' outlines (upright in perspective, a flat band beside the edge in the
// planning view, where upright walls would be mere lines), and a band or line along each stair
// run. Each wall is a parallelogram given by three corners; the fourth is b + c - a.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <vector>

struct Contour;
struct FCoordinate3DPair;

class KORVANT_3D_API ObstacleWalls {
public:
    using Point = std::array<double, 3>;
    struct Parallelogram {
        Point a;
        Point b;
        Point c;
        friend bool operator==(const Parallelogram&, const Parallelogram&) = default;
    };
    static constexpr double wallHeight = 2.0;
    // The planning view's bands: this wide, lifted this far above their level.
    static constexpr double bandWidth = 0.1;
    static constexpr double planningLift = 0.02;
    // Stair runs stand this high (perspective) or lie this far above their steps (planning).
    static constexpr double stairsBand = 0.1;

    // The walls of the outlines at the height, the outlines and their edges from the last to the
    // first, each outline closed from its first point back to its last; an outline of fewer than
    // two points has none.
    static std::vector<Parallelogram> levelWalls(const std::vector<Contour>& contours,
                                                 double height, bool planning);
    // A stair run's band in perspective, its heights being level keys.
    static Parallelogram stairsWall(const FCoordinate3DPair& run);
    // The run's two ends lifted above their steps, for the planning view's line.
    static std::array<Point, 2> stairsLine(const FCoordinate3DPair& run);
};
