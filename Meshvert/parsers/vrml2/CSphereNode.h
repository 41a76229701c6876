#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

// A sphere about the origin, emitted as one sphere-set entry.
class CSphereNode final : public CGeometryNode {
public:
    eNodeTypes nodeType() const override { return eSphere; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

private:
    float radius_ = 1.0f;
};

} // namespace meshvert
