/*
 * Ties seven fields to a table shared by all SpotLight nodes and gives a new light its defaults:
 * on, white, at (0, 0, 1) and shining along negative z.
 */
#include "Meshvert/parsers/vrml1/QvSpotLight.h"

namespace meshvert {

QvFieldTable QvSpotLight::classFields_;

QvSpotLight::QvSpotLight() : QvNode(QvNodeType::SpotLight, true) {
    setUpFields(classFields_, {{"on", on},
                               {"intensity", intensity},
                               {"color", color},
                               {"location", location},
                               {"direction", direction},
                               {"dropOffRate", dropOffRate},
                               {"cutOffAngle", cutOffAngle}});
    on.value = 1;
    intensity.values = {1.0f};
    color.values = {1.0f, 1.0f, 1.0f};
    location.values = {0.0f, 0.0f, 1.0f};
    direction.values = {0.0f, 0.0f, -1.0f};
    dropOffRate.values = {0.0f};
    // Radians: a quarter of pi, which is 45 degrees.
    cutOffAngle.values = {0.7853982f};
}

} // namespace meshvert
