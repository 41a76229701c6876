#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

class MshkMaterial;

namespace meshvert {

// A Material's fields, turned into a toolkit material when its Shape is emitted.
class CMaterialNode final : public CInstanceableNode {
public:
    eNodeTypes nodeType() const override { return eMaterial; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;

    MshkHold<MshkMaterial> createJtMaterial() const;

private:
    float ambientIntensity_ = 0.2f;
    float shininess_ = 0.2f;
    float transparency_ = 0;
    float diffuse_[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float emissive_[3] = {0, 0, 0};
    float specular_[3] = {0, 0, 0};
};

} // namespace meshvert
