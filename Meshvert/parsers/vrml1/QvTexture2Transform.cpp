/*
 * Ties four fields to the class's shared table and starts them so that the transformation changes
 * nothing: no shift, angle 0, scale 1 on both axes, center at the origin.
 */
#include "Meshvert/parsers/vrml1/QvTexture2Transform.h"

namespace meshvert {

QvFieldTable QvTexture2Transform::classFields_;

QvTexture2Transform::QvTexture2Transform() : QvNode(QvNodeType::Texture2Transform, true) {
    setUpFields(classFields_, {{"translation", translation},
                               {"rotation", rotation},
                               {"scaleFactor", scaleFactor},
                               {"center", center}});
    translation.values = {0.0f, 0.0f};
    rotation.values = {0.0f};
    scaleFactor.values = {1.0f, 1.0f};
    center.values = {0.0f, 0.0f};
}

} // namespace meshvert
