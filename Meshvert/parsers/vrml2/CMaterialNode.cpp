/*
 * Reads the VRML material fields into plain floats and builds a toolkit material from them on
 * request. setField stores the values as they are given; conversion to the toolkit's terms happens
 * only in createJtMaterial, which changes nothing in the node and makes a new material at each
 * call.
 */
#include "Meshvert/parsers/vrml2/CMaterialNode.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"
#include "Meshvert/parsers/vrml2/GeometryEmission.h"
#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"

#include <ostream>

namespace meshvert {

namespace {

constexpr std::string_view kMaterialTag = "[/*Build::*/Material] -- ";
// VRML shininess runs from 0 to 1, the toolkit's from 1 to 128.
constexpr float kShininessScale = 128.0f;

} // namespace

// Assigning a new node puts every field back to its initial value, with no list to keep in step.
void CMaterialNode::reset() {
    *this = CMaterialNode();
}

// Colours take three components; an unknown name is ignored.
void CMaterialNode::setField(std::string_view name, std::string_view text) {
    if (equalsIgnoringCase(name, "ambientIntensity"))
        scanFloat(text, ambientIntensity_);
    else if (equalsIgnoringCase(name, "Shininess"))
        scanFloat(text, shininess_);
    else if (equalsIgnoringCase(name, "Transparency"))
        scanFloat(text, transparency_);
    else if (equalsIgnoringCase(name, "diffuseColor"))
        scanFloats(text, diffuse_, 3);
    else if (equalsIgnoringCase(name, "EmissiveColor"))
        scanFloats(text, emissive_, 3);
    else if (equalsIgnoringCase(name, "SpecularColor"))
        scanFloats(text, specular_, 3);
}

std::unique_ptr<CInstanceableNode> CMaterialNode::clone() const {
    return std::make_unique<CMaterialNode>(*this);
}

MshkHold<MshkMaterial> CMaterialNode::createJtMaterial() const {
    MshkHold<MshkMaterial> material(MshkEntityFactory::createMaterial());
    // A failed creation returns the empty hold before anything is set or traced.
    if (!material)
        return material;
    // One intensity serves all three channels: 0.2 gives (0.2, 0.2, 0.2, 1).
    const float ambient[4] = {ambientIntensity_, ambientIntensity_, ambientIntensity_, 1};
    // Alpha is the opposite of transparency: 0.25 transparent gives alpha 0.75.
    const float diffuse[4] = {diffuse_[0], diffuse_[1], diffuse_[2], 1 - transparency_};
    const float emission[4] = {emissive_[0], emissive_[1], emissive_[2], 1};
    const float specular[4] = {specular_[0], specular_[1], specular_[2], 1};
    material->setAmbient(ambient);
    material->setDiffuse(diffuse);
    material->setEmission(emission);
    // Scaled without clamping: 0.2 becomes 25.6.
    material->setShininess(shininess_ * kShininessScale);
    material->setSpecular(specular);
    // The placeholder name stays out of the toolkit material.
    if (name_ != kUnnamed)
        material->setName(name_.c_str());
    // The trace shows the node's own values, so a shininess of 0.2 appears as 0.2 and not as 25.6.
    postTrace(kMaterialTag) << "ambientIntensity = " << ambientIntensity_ << "\n";
    postTrace(kMaterialTag) << "diffuseColor = [" << diffuse_[0] << "," << diffuse_[1] << ","
                            << diffuse_[2] << "," << diffuse_[3] << "]\n";
    postTrace(kMaterialTag) << "emissiveColor = [" << emissive_[0] << "," << emissive_[1] << ","
                            << emissive_[2] << "]\n";
    postTrace(kMaterialTag) << "shininess = " << shininess_ << "\n";
    postTrace(kMaterialTag) << "specularColor = [" << specular_[0] << "," << specular_[1] << ","
                            << specular_[2] << "]\n";
    postTrace(kMaterialTag) << "transparency = " << transparency_ << "\n";
    return material;
}

} // namespace meshvert
