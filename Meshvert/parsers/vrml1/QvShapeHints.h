// "ShapeHints", node type 24: What the following shapes promise: vertex ordering, solidity, convex
// faces.
#pragma once

#include "Meshvert/parsers/vrml1/QvFieldTable.h"
#include "Meshvert/parsers/vrml1/QvNode.h"
#include "Meshvert/parsers/vrml1/QvSFEnum.h"
#include "Meshvert/parsers/vrml1/QvSFNumbers.h"

namespace meshvert {

class QvShapeHints : public QvNode {
public:
    QvShapeHints();

    QvFieldTable& fieldTable() override { return classFields_; }

    QvSFEnum vertexOrdering;
    QvSFEnum shapeType;
    QvSFEnum faceType;
    QvSFFloat creaseAngle;

private:
    static QvFieldTable classFields_;
};

} // namespace meshvert
