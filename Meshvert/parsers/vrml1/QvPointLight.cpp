/*
 * Builds a point light that starts switched on, white, at full intensity and placed at (0, 0, 1).
 */
#include "Meshvert/parsers/vrml1/QvPointLight.h"

namespace meshvert {

QvFieldTable QvPointLight::classFields_;

QvPointLight::QvPointLight() : QvNode(QvNodeType::PointLight, true) {
    setUpFields(classFields_,
                {{"on", on}, {"intensity", intensity}, {"color", color}, {"location", location}});
    on.value = 1;
    intensity.values = {1.0f};
    color.values = {1.0f, 1.0f, 1.0f};
    location.values = {0.0f, 0.0f, 1.0f};
}

} // namespace meshvert
