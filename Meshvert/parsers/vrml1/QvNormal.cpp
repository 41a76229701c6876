/*
 * Builds a normals node whose list starts with one vector, (0, 0, 1).
 */
#include "Meshvert/parsers/vrml1/QvNormal.h"

namespace meshvert {

QvFieldTable QvNormal::classFields_;

QvNormal::QvNormal() : QvNode(QvNodeType::Normal, true) {
    setUpFields(classFields_, {{"vector", vector}});
    vector.assign({0.0f, 0.0f, 1.0f});
}

} // namespace meshvert
