/*
 * Ties five fields to the class's shared table and starts them so that the node changes nothing.
 */
#include "Meshvert/parsers/vrml1/QvTransform.h"

namespace meshvert {

QvFieldTable QvTransform::classFields_;

QvTransform::QvTransform() : QvNode(QvNodeType::Transform, true) {
    setUpFields(classFields_, {{"translation", translation},
                               {"rotation", rotation},
                               {"scaleFactor", scaleFactor},
                               {"scaleOrientation", scaleOrientation},
                               {"center", center}});
    translation.values = {0.0f, 0.0f, 0.0f};
    // A rotation is an axis followed by an angle, so this is a turn of 0 about z.
    rotation.values = {0.0f, 0.0f, 1.0f, 0.0f};
    scaleFactor.values = {1.0f, 1.0f, 1.0f};
    scaleOrientation.values = {0.0f, 0.0f, 1.0f, 0.0f};
    center.values = {0.0f, 0.0f, 0.0f};
}

} // namespace meshvert
