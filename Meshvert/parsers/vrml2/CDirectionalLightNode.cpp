/*
 * Turns the fields of a DirectionalLight into an infinite light. setField fills the members from
 * text, matching names without regard to case and passing over unknown ones, and buildLight reads
 * them without changing the node. The assembly is only carried along and plays no part in building
 * the light.
 */
#include "Meshvert/parsers/vrml2/CDirectionalLightNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/LightProperties.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkLight.h"

#include <cmath>

namespace meshvert {

// Assigning a fresh node brings back the header's defaults and also drops the assembly.
void CDirectionalLightNode::reset() {
    *this = CDirectionalLightNode();
}

void CDirectionalLightNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "ambientIntensity"))
        scanFloat(text, ambientIntensity_);
    else if (equalsIgnoringCase(name, "Color"))
        scanFloats(text, color_, 3);
    else if (equalsIgnoringCase(name, "direction"))
        scanFloats(text, direction_, 3);
    else if (equalsIgnoringCase(name, "intensity"))
        scanFloat(text, intensity_);
    else if (equalsIgnoringCase(name, "on"))
        scanInt(text, on_);
}

std::unique_ptr<CInstanceableNode> CDirectionalLightNode::clone() const {
    auto copy = std::make_unique<CDirectionalLightNode>(*this);
    copy->assembly_ = nullptr;
    return copy;
}

MshkHold<MshkInfiniteLight> CDirectionalLightNode::buildLight() const {
    MshkHold<MshkInfiniteLight> light(MshkEntityFactory::createInfiniteLight());
    if (!light)
        return light;
    // Ambient is the light's colour dimmed: ambientIntensity_ 0.5 with colour (1, 0.8, 0) gives
    // (0.5, 0.4, 0, 1).
    const float ambient[4] = {ambientIntensity_ * color_[0], ambientIntensity_ * color_[1],
                              ambientIntensity_ * color_[2], 1};
    const float diffuse[4] = {color_[0], color_[1], color_[2], 1};
    light->setAmbient(ambient);
    light->setIntensity(intensity_);
    light->setDiffuse(diffuse);
    // The light gets a unit vector: (0, 3, -4) has length 5 and becomes (0, 0.6, -0.8). A zero
    // direction cannot be scaled, so the light keeps the one it was created with.
    Vector3f d{direction_[0], direction_[1], direction_[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0) {
        for (float& value : d)
            value /= length;
        light->setDirection(d.data());
    }
    finishLight(*light, on_ != 0, name_);
    return light;
}

} // namespace meshvert
