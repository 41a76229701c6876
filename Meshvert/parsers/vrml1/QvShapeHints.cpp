/*
 * Ties four fields to a table shared by all ShapeHints nodes, giving three of them a set of enum
 * words, and sets the defaults.
 */
#include "Meshvert/parsers/vrml1/QvShapeHints.h"

namespace meshvert {

QvFieldTable QvShapeHints::classFields_;

QvShapeHints::QvShapeHints() : QvNode(QvNodeType::ShapeHints, true) {
    setUpFields(
        classFields_,
        {{"vertexOrdering", vertexOrdering},
         {"shapeType", shapeType},
         {"faceType", faceType},
         {"creaseAngle", creaseAngle}},
        {{"VertexOrdering", "UNKNOWN_ORDERING", 0},
         {"VertexOrdering", "CLOCKWISE", 1},
         {"VertexOrdering", "COUNTERCLOCKWISE", 2},
         {"ShapeType", "UNKNOWN_SHAPE_TYPE", 0},
         {"ShapeType", "SOLID", 1},
         {"FaceType", "UNKNOWN_FACE_TYPE", 0},
         {"FaceType", "CONVEX", 1}},
        {{vertexOrdering, "VertexOrdering"}, {shapeType, "ShapeType"}, {faceType, "FaceType"}});
    vertexOrdering.value = 0;
    shapeType.value = 0;
    // Unlike the two hints above, this one does not start as unknown: 1 is CONVEX.
    faceType.value = 1;
    // In radians, about 29 degrees.
    creaseAngle.values = {0.5f};
}

} // namespace meshvert
