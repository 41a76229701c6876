// Obstacle footprints on the floor plan, as the worker obstacle map takes them: each polygon a
// list of floor points, closed by the map when it files it.
#pragma once

#include "Korvant3D/scene/DCoordinate2d.h"

#include <vector>

using FloorPolygon = std::vector<DCoordinate2d>;
using FloorOutlines = std::vector<FloorPolygon>;
