/*
 * Clears and copies an appearance. The copy gets its own material and texture through cloneOf,
 * because each unique_ptr is the sole owner of its node.
 */
#include "Meshvert/parsers/vrml2/CAppearanceNode.h"

namespace meshvert {

void CAppearanceNode::reset() {
    material_.reset();
    texture_.reset();
    name_.assign(kUnnamed);
}

std::unique_ptr<CInstanceableNode> CAppearanceNode::clone() const {
    auto copy = std::make_unique<CAppearanceNode>();
    copy->name_ = name_;
    copy->valid_ = valid_;
    copy->material_ = cloneOf(material_);
    copy->texture_ = cloneOf(texture_);
    return copy;
}

} // namespace meshvert
