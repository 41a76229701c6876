#include "Korvant3D/scene/PrimitivePlacement.h"

#include "Korvant3D/scene/NodeTransforms.h"

void placePart(JtNode& node, const DCoordinate3d& position, double angle) {
    Matrix4d matrix;
    if (angle != 0)
        rotateMatrix(matrix, {0, 0, 1}, angle);
    appendTranslation(matrix, position);
    setNodeTransform(node, matrix);
}

void appendPart(JtGroup& group, const JtRef<JtNode>& part, const DCoordinate3d& position,
                double angle) {
    placePart(*part, position, angle);
    group.appendChild(part);
}
