/*
 * Registers the light's four fields and sets the defaults that hold until a file gives others:
 * switched on, intensity 1, white, and shining along the negative z axis.
 */
#include "Meshvert/parsers/vrml1/QvDirectionalLight.h"

namespace meshvert {

QvFieldTable QvDirectionalLight::classFields_;

QvDirectionalLight::QvDirectionalLight() : QvNode(QvNodeType::DirectionalLight, true) {
    setUpFields(classFields_,
                {{"on", on}, {"intensity", intensity}, {"color", color}, {"direction", direction}});
    on.value = 1;
    intensity.values = {1.0f};
    color.values = {1.0f, 1.0f, 1.0f};
    direction.values = {0.0f, 0.0f, -1.0f};
}

} // namespace meshvert
