// How the parts of a parametric primitive are put together: each part placed by a transform of
// its own (turned about z, then moved) and marked with its worker obstacle class.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"

// The node's transform becomes the matrix.
KORVANT_3D_API void setPartTransform(JtNode& node, const Matrix4d& matrix);
// Turned about z by the angle (radians), then moved to the position.
KORVANT_3D_API void placePart(JtNode& node, const DCoordinate3d& position, double angle = 0);
// Places the part and appends it to the group.
KORVANT_3D_API void appendPart(JtGroup& group, const JtRef<JtNode>& part,
                               const DCoordinate3d& position, double angle = 0);
// The node's integer property under the worker obstacle key becomes the class.
KORVANT_3D_API void setObstacleClass(JtNode& node, int obstacleClass);
