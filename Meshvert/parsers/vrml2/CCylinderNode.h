#pragma once

#include "Meshvert/parsers/vrml2/CConeNode.h"

namespace meshvert {

// A cylinder: a cone whose top radius is its bottom radius. The radius is the cone's field.
class CCylinderNode final : public CConeNode {
public:
    CCylinderNode() = default;
    eNodeTypes nodeType() const override { return eCylinder; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

private:
    int top_ = 1;
};

} // namespace meshvert
