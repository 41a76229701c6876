#pragma once

#include "Meshvert/parsers/vrml2/CGeometryNode.h"

namespace meshvert {

// Text geometry: read, never drawn, so a Shape of text gives no part.
class CTextNode final : public CGeometryNode {
public:
    eNodeTypes nodeType() const override { return eText; }
    void reset() override;
    void setField(std::string_view, std::string_view) override {}
    std::unique_ptr<CInstanceableNode> clone() const override {
        return std::make_unique<CTextNode>();
    }
    MshkHold<MshkPart> emit(std::string_view, MshkMaterial*, int) override { return {}; }
};

} // namespace meshvert
