/*
 * Reads the fields of a point or spot light, places it in world space and builds the toolkit light
 * from it. toWorld overwrites the stored location and direction, so it belongs before buildLight
 * and must run once per placement: a second call would apply the matrix again. The light type
 * affects the reported node type and the cut-off angle.
 */
#include "Meshvert/parsers/vrml2/CSpotLightNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/LightProperties.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkLight.h"

#include <cmath>
#include <numbers>

namespace meshvert {

void CSpotLightNode::reset() {
    // A new node is a spot light, so without this a point light would change its type on reset.
    // The assembly pointer is not kept and returns to null.
    const int type = type_;
    *this = CSpotLightNode();
    type_ = type;
}

void CSpotLightNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "ambientIntensity"))
        scanFloat(text, ambientIntensity_);
    else if (equalsIgnoringCase(name, "Color"))
        scanFloats(text, color_, 3);
    else if (equalsIgnoringCase(name, "direction"))
        scanFloats(text, direction_.data(), 3);
    else if (equalsIgnoringCase(name, "intensity"))
        scanFloat(text, intensity_);
    else if (equalsIgnoringCase(name, "attenuation"))
        scanFloats(text, attenuation_, 3);
    else if (equalsIgnoringCase(name, "beamWidth"))
        scanFloat(text, beamWidth_);
    else if (equalsIgnoringCase(name, "cutOffAngle"))
        scanFloat(text, cutOffAngle_);
    else if (equalsIgnoringCase(name, "location"))
        scanFloats(text, location_.data(), 3);
    else if (equalsIgnoringCase(name, "radius"))
        scanFloat(text, radius_);
    else if (equalsIgnoringCase(name, "on"))
        scanInt(text, on_);
}

std::unique_ptr<CInstanceableNode> CSpotLightNode::clone() const {
    return std::make_unique<CSpotLightNode>(*this);
}

void CSpotLightNode::toWorld(const Matrix4f& world) {
    location_ = transformPoint(location_, world);
    // The direction is brought to unit length before it is transformed: (0, 0, -2) becomes (0, 0,
    // -1). A zero direction is left alone, which avoids a division by zero.
    const float length = std::sqrt(direction_[0] * direction_[0] + direction_[1] * direction_[1] +
                                   direction_[2] * direction_[2]);
    if (length > 0)
        for (float& value : direction_)
            value /= length;
    direction_ = transformDirection(direction_, world);
}

MshkHold<MshkPointLight> CSpotLightNode::buildLight() const {
    // A point light ignores its cutOffAngle field and takes pi. The toolkit is given degrees, so
    // pi becomes 180 and the default of 0.785398 about 45.
    const float cutOff = type_ == ePointLight ? std::numbers::pi_v<float> : cutOffAngle_;
    const float degrees = cutOff * 180 / std::numbers::pi_v<float>;
    MshkHold<MshkPointLight> light(MshkEntityFactory::createPointLight());
    if (!light)
        return light;
    // The ambient colour is the light's colour scaled down: intensity 0.5 with colour (1, 0.5, 0)
    // gives (0.5, 0.25, 0), and the default of 0 gives black. The fourth value is not scaled.
    const float ambient[4] = {ambientIntensity_ * color_[0], ambientIntensity_ * color_[1],
                              ambientIntensity_ * color_[2], 1};
    const float diffuse[4] = {color_[0], color_[1], color_[2], 1};
    light->setPosition(location_.data());
    light->setAmbient(ambient);
    light->setSpreadAngle(degrees);
    light->setAttenuation(attenuation_);
    light->setDirection(direction_.data());
    // The intensity is passed on its own and is not multiplied into the diffuse colour, which
    // stays as read.
    light->setIntensity(intensity_);
    light->setDiffuse(diffuse);
    finishLight(*light, on_ != 0, name_);
    return light;
}

} // namespace meshvert
