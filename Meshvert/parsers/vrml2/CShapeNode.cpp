#include "Meshvert/parsers/vrml2/CShapeNode.h"

#include "Meshvert/parsers/vrml2/CMaterialNode.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkHierarchy.h"

namespace meshvert {

void CShapeNode::reset() {
    geometry_.reset();
    appearance_.reset();
    name_.assign(kUnnamed);
}

MshkHold<MshkPart> CShapeNode::emitShape(std::string_view name, int targetUnits) {
    if (!geometry_)
        return {};
    CShapeTextureNode* texture = appearance_ ? appearance_->texture() : nullptr;
    geometry_->setTextured(texture && texture->prepare());
    if (!geometry_->isValid())
        return {};
    MshkHold<MshkMaterial> material;
    if (appearance_)
        if (const auto* node = dynamic_cast<const CMaterialNode*>(appearance_->material()))
            material = node->createJtMaterial();
    MshkHold<MshkPart> part = geometry_->emit(name, material.get(), targetUnits);
    if (part && texture && texture->isValid() && texture->prepare())
        texture->applyTo(part.get());
    return part;
}

} // namespace meshvert
