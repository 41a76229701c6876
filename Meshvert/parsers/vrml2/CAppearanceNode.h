#pragma once

#include "Meshvert/parsers/vrml2/CInstanceableNode.h"
#include "Meshvert/parsers/vrml2/CShapeTextureNode.h"

#include <memory>

namespace meshvert {

// The appearance of a Shape: its material and its texture, both owned, filled by the parser.
// It takes no fields of its own.
class CAppearanceNode final : public CInstanceableNode {
public:
    eNodeTypes nodeType() const override { return eAppearance; }
    void reset() override;
    void setField(std::string_view, std::string_view) override {}
    std::unique_ptr<CInstanceableNode> clone() const override;

    CInstanceableNode* material() const { return material_.get(); }
    CShapeTextureNode* texture() const { return texture_.get(); }
    void setMaterial(std::unique_ptr<CInstanceableNode> material) {
        material_ = std::move(material);
    }
    void setTexture(std::unique_ptr<CShapeTextureNode> texture) { texture_ = std::move(texture); }

private:
    std::unique_ptr<CInstanceableNode> material_;
    std::unique_ptr<CShapeTextureNode> texture_;
};

} // namespace meshvert
