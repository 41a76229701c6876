#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

class MshkAssembly;
class MshkInfiniteLight;

namespace meshvert {

// A DirectionalLight: an infinite light of the assembly it stands in.
class CDirectionalLightNode final : public CInstanceableNode {
public:
    eNodeTypes nodeType() const override { return eDirectionalLight; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    // Every field but the assembly, which the user of the copy gives.
    std::unique_ptr<CInstanceableNode> clone() const override;

    MshkAssembly* assembly() const { return assembly_; }
    void setAssembly(MshkAssembly* assembly) { assembly_ = assembly; }
    MshkHold<MshkInfiniteLight> buildLight() const;

private:
    float ambientIntensity_ = 0;
    float color_[3] = {1, 1, 1};
    float alpha_ = 1.0f;
    float direction_[3] = {0, 0, -1};
    float intensity_ = 1;
    int on_ = 1;
    MshkAssembly* assembly_ = nullptr;
};

} // namespace meshvert
