#include "Korvant3D/scene/PrimitivePlacement.h"

#include "Korvant3D/scene/GraphicFileImport.h"
#include "platform/jt/JtXform.h"

void setPartTransform(JtNode& node, const Matrix4d& matrix) {
    for (int i = node.numAttributes() - 1; i >= 0; --i)
        if (node.attribute(i)->isA(JtXform::classType()))
            node.removeAttribute(node.attribute(i));
    if (!matrix.isIdentity())
        node.appendAttribute(JtRef<JtAttribute>(new JtXform(matrix)));
}

void placePart(JtNode& node, const DCoordinate3d& position, double angle) {
    Matrix4d matrix;
    if (angle != 0)
        rotateMatrix(matrix, {0, 0, 1}, angle);
    appendTranslation(matrix, position);
    setPartTransform(node, matrix);
}

void appendPart(JtGroup& group, const JtRef<JtNode>& part, const DCoordinate3d& position,
                double angle) {
    placePart(*part, position, angle);
    group.appendChild(part);
}

void setObstacleClass(JtNode& node, int obstacleClass) {
    node.addProp(GraphicFileImport::obstacleForWorkerKey(),
                 JtRef<JtPropAtom>(new JtInt32PropAtom(obstacleClass)));
}
