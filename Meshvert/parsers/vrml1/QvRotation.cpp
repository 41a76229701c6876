/*
 * Registers the "rotation" field and starts it as no turn: angle 0 about z.
 */
#include "Meshvert/parsers/vrml1/QvRotation.h"

namespace meshvert {

QvFieldTable QvRotation::classFields_;

QvRotation::QvRotation() : QvNode(QvNodeType::Rotation, true) {
    setUpFields(classFields_, {{"rotation", rotation}});
    rotation.values = {0.0f, 0.0f, 1.0f, 0.0f};
}

} // namespace meshvert
