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
    // Textures are not translated: every geometry is emitted in its material's colours.
    geometry_->setTextured(false);
    if (!geometry_->isValid())
        return {};
    MshkHold<MshkMaterial> material;
    if (appearance_)
        if (const auto* node = dynamic_cast<const CMaterialNode*>(appearance_->material()))
            material = node->createJtMaterial();
    return geometry_->emit(name, material.get(), targetUnits);
}

} // namespace meshvert
