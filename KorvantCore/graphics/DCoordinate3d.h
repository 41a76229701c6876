// A point or vector of three doubles, as the core, the user-interface library and the 3D engine
// pass them to one another.
#pragma once

struct DCoordinate3d {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const DCoordinate3d&) const = default;
};
