/*
 * Builds a node whose one field starts as the identity matrix, so by default it leaves the
 * following shapes where they are.
 */
#include "Meshvert/parsers/vrml1/QvMatrixTransform.h"

namespace meshvert {

QvFieldTable QvMatrixTransform::classFields_;

QvMatrixTransform::QvMatrixTransform() : QvNode(QvNodeType::MatrixTransform, true) {
    setUpFields(classFields_, {{"matrix", matrix}});
    matrix.values = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                     0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

} // namespace meshvert
