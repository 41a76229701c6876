// How the parts of a parametric primitive are put together: each part placed by a transform of
// its own placement (turned about z, then moved) and marked with its worker obstacle class.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"

// Turned about z by the angle (radians), then moved to the position.
KORVANT_3D_API void placePart(JtNode& node, const DCoordinate3d& position, double angle = 0);
// Places the part and appends it to the group.
KORVANT_3D_API void appendPart(JtGroup& group, const JtRef<JtNode>& part,
                               const DCoordinate3d& position, double angle = 0);
