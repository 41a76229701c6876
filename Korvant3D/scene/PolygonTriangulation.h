// Ear-clipping triangulation of simple 2D polygons, for the flat caps of swept profiles and
// primitive meshes.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/DCoordinate2d.h"

#include <array>
#include <span>
#include <vector>

using TriangleIndices = std::array<int, 3>;

// Half the shoelace sum: positive for counter-clockwise order.
KORVANT_3D_API double polygonSignedArea(std::span<const DCoordinate2d> polygon);
// Appends counter-clockwise triangles as indices into the polygon. False for fewer than three
// points or when no complete triangulation is found; the triangles found before stay.
KORVANT_3D_API bool triangulatePolygon(std::span<const DCoordinate2d> polygon,
                                       std::vector<TriangleIndices>& triangles);
