// The floor outline of the part of walkable stairs that lies in a height band: workers walk
// round it, except at an end that lies at the band's lower level, where they step on.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/FloorOutline.h"
#include "Korvant3D/scene/VectorOperations.h"

class StairsCreationParameters;

// Appends the polygons of the stairs placed by the world matrix within [lower, upper]; nothing
// when the stairs do not reach into the band.
KORVANT_3D_API void addStairsObstacleOutline(const StairsCreationParameters& stairs,
                                             FloorOutlines& outlines, const Matrix4d& world,
                                             double lower, double upper);
