#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/MshkHold.h"

#include <vector>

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

    // While face sets are collapsed, each Material read in an Appearance is numbered, and its
    // copies share the number: faces of one number share one toolkit material. -1 for none.
    int materialNumber() const { return materialNumber_; }
    void setMaterialNumber(int number) { materialNumber_ = number; }

private:
    int materialNumber_ = -1;
    float ambientIntensity_ = 0.2f;
    float shininess_ = 0.2f;
    float transparency_ = 0;
    float diffuse_[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float emissive_[3] = {0, 0, 0};
    float specular_[3] = {0, 0, 0};
};

// The toolkit materials of one parse by material number, each made the first time faces of its
// number are collected; empty until then.
using MaterialTable = std::vector<MshkHold<MshkMaterial>>;

} // namespace meshvert
