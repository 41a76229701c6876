#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"

class MshkAssembly;
class MshkPointLight;

namespace meshvert {

// A PointLight or SpotLight: a point light of the root assembly, shining within its cut-off
// angle (everywhere for a point light).
class CSpotLightNode final : public CInstanceableNode {
public:
    eNodeTypes nodeType() const override { return static_cast<eNodeTypes>(type_); }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;

    // 33 ('!') makes a point light; any other code a spot light (42).
    void setLightType(int code) { type_ = code == ePointLight ? ePointLight : eSpotLight; }
    MshkAssembly* assembly() const { return assembly_; }
    void setAssembly(MshkAssembly* assembly) { assembly_ = assembly; }
    // Moves the location and direction by the placement of the enclosing transforms.
    void toWorld(const Matrix4f& world);
    MshkHold<MshkPointLight> buildLight() const;

private:
    float ambientIntensity_ = 0;
    float color_[3] = {1, 1, 1};
    Vector3f direction_{0, 0, -1};
    float intensity_ = 1;
    float attenuation_[3] = {1, 0, 0};
    float beamWidth_ = 1.570796f;
    float cutOffAngle_ = 0.785398f;
    Vector3f location_{0, 0, 0};
    float radius_ = 100;
    int on_ = 1;
    MshkAssembly* assembly_ = nullptr;
    int type_ = eSpotLight;
};

} // namespace meshvert
