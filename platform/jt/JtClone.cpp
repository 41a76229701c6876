#include "platform/jt/JtClone.h"

#include "platform/jt/JtGroup.h"

#include <unordered_map>

namespace {

using Copies = std::unordered_map<const JtNode*, JtRef<JtNode>>;

JtRef<JtNode> cloneNode(const JtNode& node, Copies* copies) {
    JtRef<JtNode> copy(static_cast<JtNode*>(node._virtualClone().get()));
    copy->removeAllAttributes();
    for (int i = 0; i < node.numAttributes(); ++i)
        copy->appendAttribute(JtRef<JtAttribute>(node.attribute(i)));
    if (!copies || !copy->isA(JtGroup::classType()))
        return copy;
    auto& group = static_cast<JtGroup&>(*copy);
    for (int i = 0; i < group.numChildren(); ++i) {
        const JtNode* child = group.child(i);
        auto found = copies->find(child);
        const JtRef<JtNode> childCopy =
            found != copies->end() ? found->second : cloneNode(*child, copies);
        copies->emplace(child, childCopy);
        group.replaceChild(i, childCopy);
    }
    return copy;
}

} // namespace

JtRef<JtNode> Jt::clone(const JtNode& node, bool deep) {
    Copies copies;
    return cloneNode(node, deep ? &copies : nullptr);
}
