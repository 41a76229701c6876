#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

// Points of the geometry's coordinate node, coloured by its colour node or the material.
class CPointSetNode final : public CGeometryNode {
public:
    eNodeTypes nodeType() const override { return ePointSet; }
    void reset() override;
    void setField(std::string_view, std::string_view) override {}
    std::unique_ptr<CInstanceableNode> clone() const override;
    MshkHold<MshkPart> emit(std::string_view name, MshkMaterial* material,
                            int targetUnits) override;
};

} // namespace meshvert
