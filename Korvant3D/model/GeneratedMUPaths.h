// The MU paths that building blocks make from their own shape: eight reals a point (the
// position, a turn, and no duration of its own), each path replacing the one of its name.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/PolylineGeometry.h"

#include <cstddef>
#include <vector>

namespace GeneratedMUPaths {

inline constexpr double noDuration = -99.99;
inline constexpr std::size_t pointSize = 8;

// Each entry moved by the offset and widened to the eight reals, its turn kept (none where the
// entry holds none).
KORVANT_3D_API PolylinePoints placed(const PolylinePoints& points, const DCoordinate3d& offset);
// The path of the name (found without regard to case) takes the points, or is added with them.
KORVANT_3D_API void put(std::vector<NamedPointList>& animations, const char* name,
                        PolylinePoints points);

} // namespace GeneratedMUPaths
