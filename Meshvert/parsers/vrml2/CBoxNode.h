#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

// A box about the origin, emitted as triangle strips with a normal per vertex.
class CBoxNode final : public CGeometryNode {
public:
    eNodeTypes nodeType() const override { return eBox; }
    void reset() override;
    void setField(std::string_view name, std::string_view text) override;
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;

private:
    float size_[3] = {2, 2, 2};
};

} // namespace meshvert
