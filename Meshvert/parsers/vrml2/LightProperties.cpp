/*
 * Gives a toolkit light its on or off state and its name.
 */
#include "Meshvert/parsers/vrml2/LightProperties.h"

#include "Meshvert/parsers/vrml2/CNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"

namespace meshvert {

void finishLight(MshkLight& light, bool on, const std::string& name) {
    MshkHold<MshkProperty> disable(
        MshkEntityFactory::createProperty("JT_LIGHT_DISABLE", on ? 0 : 1, 1, 1));
    // The holder gives up its own reference on return, after the light was handed the property.
    light.addProperty(disable.get());
    // An unnamed node leaves the light's name untouched.
    if (name != CNode::kUnnamed)
        light.setName(name.c_str());
}

} // namespace meshvert
