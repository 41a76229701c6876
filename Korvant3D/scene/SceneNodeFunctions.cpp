#include "Korvant3D/scene/SceneNodeFunctions.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/OptView.h"
#include "platform/jt/JtGroup.h"

namespace {

template <class Node> Node* childAs(const JtGroup& group, int index) {
    JtNode* node = group.child(index);
    return node && node->type() == Node::classType() ? static_cast<Node*>(node) : nullptr;
}

} // namespace

KvObject* findOwningKvObject(const JtNode& node) {
    for (int i = node.numParents() - 1; i >= 0; --i) {
        if (node.parent(i)->type() == KvObject::classType())
            return static_cast<KvObject*>(node.parent(i));
    }
    return nullptr;
}

void detachKvObject(KvObject& node) {
    // The parent may hold the node's last reference.
    JtRef<KvObject> keep(&node);
    if (node.getGraphObject() && node.numParents() > 0)
        node.parent(0)->removeChild(&node);
    node.setGraphObjectLink(nullptr);
}

KvStateGroup* getStateGroup(const KvObject& node) {
    return childAs<KvStateGroup>(node, lastGraphicGroupIndex(node) + 1);
}

namespace {
int captionGroupIndex(const KvObject& node) {
    const int behindGraphics = lastGraphicGroupIndex(node) + 1;
    return getStateGroup(node) ? behindGraphics + 1 : behindGraphics;
}
} // namespace

KvCaptionGroup* getCaptionGroup(const KvObject& node) {
    return childAs<KvCaptionGroup>(node, captionGroupIndex(node));
}

KvCaptionGroup* getOrCreateCaptionGroup(KvObject& node) {
    if (KvCaptionGroup* found = getCaptionGroup(node))
        return found;
    if (lastGraphicGroupIndex(node) < 0)
        return nullptr;
    JtRef<KvCaptionGroup> group(new KvCaptionGroup);
    return node.insertChild(captionGroupIndex(node), group) ? group.get() : nullptr;
}

KvContent* getContent(const KvObject& node) {
    return childAs<KvContent>(node, node.numChildren() - 1);
}

KvContent* getOrCreateContent(KvObject& node) {
    if (KvContent* found = getContent(node))
        return found;
    JtRef<KvContent> content(new KvContent);
    return node.appendChild(content) ? content.get() : nullptr;
}

bool moveNodeToContent(JtNode& node, KvContent& content) {
    if (!content.canAdopt(&node))
        return false;
    JtRef<JtNode> keep(&node);
    for (int i = node.numParents() - 1; i >= 0; --i)
        node.parent(i)->removeChild(&node);
    return content.appendChild(keep);
}

void removeDuplicateChildren(JtGroup& group, const JtNode* node) {
    const int first = group.findChild(node);
    if (first < 0)
        return;
    for (int i = group.numChildren() - 1; i > first; --i) {
        if (group.child(i) == node)
            group.JtGroup::removeChild(i);
    }
}

bool removeChildSwapLast(JtGroup& group, JtNode* node) {
    if (!node)
        return false;
    const int count = group.numChildren();
    if (count == 1 && group.child(0) == node) {
        // The group may hold its own last reference through its parents.
        JtRef<JtGroup> keep(&group);
        group.JtGroup::removeChild(0);
        for (int i = group.numParents() - 1; i >= 0; --i)
            group.parent(i)->removeChild(&group);
        return true;
    }
    const int index = group.findChild(node);
    if (index < 0)
        return false;
    if (index == count - 1)
        return group.JtGroup::removeChild(index);
    JtRef<JtNode> last(group.child(count - 1));
    return group.JtGroup::removeChild(count - 1) && group.replaceChild(index, last);
}

bool isSameGeometry(const JtNode& a, const JtNode& b) {
    const JtNode* left = &a;
    const JtNode* right = &b;
    while (numChildrenOf(*left) == numChildrenOf(*right)) {
        if (numChildrenOf(*left) == 0)
            return true;
        const JtNode* leftChild = static_cast<const JtGroup*>(left)->child(0);
        const JtNode* rightChild = static_cast<const JtGroup*>(right)->child(0);
        if (!leftChild->isA(KvGroup::classType()))
            return leftChild == rightChild;
        if (leftChild->type() != rightChild->type())
            return false;
        left = leftChild;
        right = rightChild;
    }
    return false;
}

// Views.

void updateObjectVisibilityInView(KvObject& node, const OptView& view) {
    const GraphObject* object = node.getGraphObject();
    if (!object)
        return;
    const bool shown = !object->isInternal() || object->parent() == view.object();
    node.setTravMask(shown ? node.travMask() | view.maskBit() : node.travMask() & ~view.maskBit());
}

// Children of any node.
int numChildrenOf(const JtNode& node) {
    return node.isA(JtGroup::classType()) ? static_cast<const JtGroup&>(node).numChildren() : 0;
}

void removeFromAllParents(JtNode& node) {
    // Held until it has left its last parent.
    const JtRef<JtNode> keep(&node);
    for (int p = node.numParents() - 1; p >= 0; --p)
        node.parent(p)->removeChild(&node);
}

void replaceInAllParents(JtNode& node, JtNode& replacement) {
    const JtRef<JtNode> keep(&node);
    for (int p = node.numParents() - 1; p >= 0; --p) {
        JtGroup* parent = node.parent(p);
        parent->replaceChild(parent->findChild(&node), JtRef<JtNode>(&replacement));
    }
}

bool isPlainGroupNode(const JtNode* node) {
    return node && node->isA(JtGroup::classType()) && !node->isA(KvObject::classType()) &&
           !node->isA(KvGraphic::classType());
}
