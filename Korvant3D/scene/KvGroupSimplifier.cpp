/*
 * Flattens a copied scene graph from the leaves up. _apply hangs the copy below a temporary
 * holder, reduceBelow walks it, and reduceNode removes a group, replaces it by its single child or
 * hands its children to its parent. As a step can change the child lists being walked, the walk
 * looks up its nodes again after each one. Attributes and names move to the surviving nodes before
 * a group goes.
 */
#include "Korvant3D/scene/KvGroupSimplifier.h"

#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtRangeLOD.h"

#include <vector>

const JtType* KvGroupSimplifier::classType() {
    static const JtType type(JtTypeId::fromGuid(0x5B0E2C71, 0x3D4A, 0x4F1E,
                                                {0x9A, 0x62, 0x1C, 0x7E, 0x0B, 0x44, 0xD3, 0x15}),
                             "KvGroupSimplifier", JtSimplifier::classType(),
                             sizeof(KvGroupSimplifier), Jt::createDefault<KvGroupSimplifier>);
    return &type;
}

KvGroupSimplifier::KvGroupSimplifier() : workingRoot_(new JtInstance) {}

// The clone gets a working root of its own; sharing one would let two simplifiers clear each
// other's copy.
KvGroupSimplifier::KvGroupSimplifier(const KvGroupSimplifier& other)
    : JtSimplifier(other), workingRoot_(new JtInstance) {}

JtRef<JtBase> KvGroupSimplifier::_virtualClone() const {
    return new KvGroupSimplifier(*this);
}

void KvGroupSimplifier::inheritName(JtNode& node, const JtNode& from) {
    // A name the node already has wins, and the other is then lost with its group.
    if (getJtNodeName(node).isEmpty() && !getJtNodeName(from).isEmpty())
        setJtNodeName(node, getJtNodeName(from));
}

bool KvGroupSimplifier::isReducible(const JtNode& node) {
    // KvGroup derives from JtGroup, so the second test is what protects engine nodes.
    return node.isA(JtGroup::classType()) && !node.isA(KvGroup::classType());
}

bool KvGroupSimplifier::_apply(const JtNode& root, JtRef<JtNode>& result) {
    // The copy sits in a holder of its own, so that it may give its place to another node or
    // pass its children up.
    const JtRef<JtGroup> holder(new JtGroup);
    workingRoot_->removeAllChildren();
    workingRoot_->appendChild(holder);
    holder->appendChild(deepCopySceneSubtree(root));
    reduceBelow(*holder, 0);
    // With one child left, that child is the result. With none or several the holder itself is, so
    // an entirely empty graphic gives an empty group, not null.
    result = holder->numChildren() == 1 ? JtRef<JtNode>(holder->child(0)) : JtRef<JtNode>(holder);
    workingRoot_->removeAllChildren();
    return true;
}

void KvGroupSimplifier::reduceBelow(JtGroup& parent, int index) {
    JtNode* node = parent.child(index);
    for (int i = 0; node && i < numChildrenOf(*node);) {
        // The reference keeps the child alive through its own reduction, so the comparison below
        // cannot match a new node at a reused address.
        const JtRef<JtNode> processed(static_cast<JtGroup*>(node)->child(i));
        reduceBelow(*static_cast<JtGroup*>(node), i);
        // A child's reduction may have put another node in this one's place; a child put in
        // the processed one's place is reduced in turn.
        node = index < parent.numChildren() ? parent.child(index) : nullptr;
        // The index moves on only if the same child is still there. When an empty group at 0 is
        // removed, the next child slides to 0 and is handled by the next round.
        if (node && i < numChildrenOf(*node) &&
            static_cast<JtGroup*>(node)->child(i) == processed.get())
            ++i;
    }
    if (node)
        reduceNode(JtRef<JtNode>(node));
}

void KvGroupSimplifier::reduceNode(JtRef<JtNode> node) {
    if (!isReducible(*node))
        return;
    auto* group = static_cast<JtGroup*>(node.get());
    if (group->numChildren() == 0) {
        removeFromAllParents(*node);
        return;
    }
    JtRef<JtNode> current = node;
    // A child with further parents stays below its group, because the group's attributes pushed
    // into it would show in those other places too.
    if (group->numChildren() == 1 && group->child(0)->numParents() == 1) {
        current = group->child(0);
        // Must come before the replacement, or the attributes would leave the graph with the
        // group.
        pushAttributesToChildren(*group);
        inheritName(*current, *group);
        replaceInAllParents(*group, *current);
    }
    if (!isReducible(*current) || current->numParents() != 1 || node->isA(JtRangeLOD::classType()))
        return;
    JtGroup* parent = current->parent(0);
    auto* currentGroup = static_cast<JtGroup*>(current.get());
    // An instance holds one child only.
    const bool parentTakesThem =
        !parent->isA(JtInstance::classType()) || currentGroup->numChildren() <= 1;
    // The parent must have no other child, as its list is cleared below and siblings would be
    // lost.
    if (parent->numChildren() != 1 || !isReducible(*parent) ||
        parent->isA(JtRangeLOD::classType()) || !parentTakesThem)
        return;
    pushAttributesToParents(*current);
    inheritName(*parent, *current);
    std::vector<JtRef<JtNode>> children;
    // Collected in order before the parent is cleared: a parent holding one group of a, b and c
    // ends up holding a, b, c directly.
    for (int i = 0; i < currentGroup->numChildren(); ++i)
        children.emplace_back(currentGroup->child(i));
    parent->removeAllChildren();
    for (const JtRef<JtNode>& child : children)
        parent->appendChild(child);
}
