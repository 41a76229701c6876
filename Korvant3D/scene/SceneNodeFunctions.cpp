/*
 * Finds, creates, moves and removes children of scene nodes and carries an object's scale onto its
 * node. The lookups compute a child's index from the last graphic group or the end of the list
 * instead of searching, so they hold only while the child order is kept; the creating functions
 * insert at those same places. Functions that take a node out of its parents hold a reference
 * meanwhile and walk the parents backwards, because each removal shortens the list.
 * applyWorldScale descends through content nodes into unbound object nodes and positions each of
 * them after its children.
 */
#include "Korvant3D/scene/SceneNodeFunctions.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/Sensor3D.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/StateDisplay.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"

namespace {

// Matches the exact class, so a derived one is not found. Callers may pass -1 (getContent on a
// node without children) or an index just behind the last child, and rely on child() answering
// null there.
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
    // The link is tested before it is dropped below: a node that has already lost its object stays
    // in its parent. Only the first parent is left, any further ones keep the node.
    if (node.getGraphObject() && node.numParents() > 0)
        node.parent(0)->removeChild(&node);
    node.setGraphObjectLink(nullptr);
}

KvStateGroup* getStateGroup(const KvObject& node) {
    return childAs<KvStateGroup>(node, lastGraphicGroupIndex(node) + 1);
}

namespace {
int captionGroupIndex(const KvObject& node) {
    // With graphic groups at 0 and 1 and a state group at 2 the caption group belongs at 3;
    // without the state group it belongs at 2. Lookup and insertion both use this index, so a new
    // group is found again.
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
    // The raw pointer is handed out only after a successful insert, when the node holds the group;
    // otherwise the group goes with the local reference.
    return node.insertChild(captionGroupIndex(node), group) ? group.get() : nullptr;
}

KvContent* getContent(const KvObject& node) {
    return childAs<KvContent>(node, node.numChildren() - 1);
}

KvContent* getOrCreateContent(KvObject& node) {
    if (KvContent* found = getContent(node))
        return found;
    JtRef<KvContent> content(new KvContent);
    // Appending puts it where getContent looks. Any child appended behind it later would hide it,
    // and the next call would create a second content node.
    return node.appendChild(content) ? content.get() : nullptr;
}

bool moveNodeToContent(JtNode& node, KvContent& content) {
    // Asked before the first removal, so that a refusal leaves the node with all its parents.
    if (!content.canAdopt(&node))
        return false;
    // Leaving the last parent could otherwise destroy the node before it is appended.
    JtRef<JtNode> keep(&node);
    for (int i = node.numParents() - 1; i >= 0; --i)
        node.parent(i)->removeChild(&node);
    return content.appendChild(keep);
}

void removeDuplicateChildren(JtGroup& group, const JtNode* node) {
    const int first = group.findChild(node);
    if (first < 0)
        return;
    // From the back, so that a removal does not shift the indices still to be visited. For the
    // children A, N, B, N the first N is at 1, index 3 is removed and A, N, B remain.
    for (int i = group.numChildren() - 1; i > first; --i) {
        // The qualified call goes straight to JtGroup, past any override in the group's own class.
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
    // Only the first occurrence is removed if the node is a child more than once.
    const int index = group.findChild(node);
    if (index < 0)
        return false;
    if (index == count - 1)
        return group.JtGroup::removeChild(index);
    JtRef<JtNode> last(group.child(count - 1));
    // The last child is taken out first and kept alive by the reference, then put over the removed
    // one: A, B, C, D without B becomes A, D, C. The index stays valid because it lies before the
    // last one.
    return group.JtGroup::removeChild(count - 1) && group.replaceChild(index, last);
}

bool isSameGeometry(const JtNode& a, const JtNode& b) {
    const JtNode* left = &a;
    const JtNode* right = &b;
    while (numChildrenOf(*left) == numChildrenOf(*right)) {
        // The counts are equal here, so both nodes are childless; they count as the same geometry
        // even when they are two different nodes.
        if (numChildrenOf(*left) == 0)
            return true;
        // The casts hold because numChildrenOf gives a count above 0 only for a JtGroup. Siblings
        // of the first child are counted but never compared.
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
    bool shown = !object->isInternal() || object->parent() == view.object();
    // For a sensor its own answer replaces the internal test, but only if that test has passed.
    if (shown && object->isKindOf(Sensor3D::myClass))
        shown = static_cast<const Sensor3D*>(object)->isShown();
    // Only this view's bit changes; what other views show of the node stays as it is.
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

namespace {

// A coordinate setting of the node's object; the fallback for a node without one.
DCoordinate3d objectCoordinate(const KvObject& node, int index, const DCoordinate3d& fallback) {
    const GraphObject* object = node.getGraphObject();
    const auto* setting =
        object ? dynamic_cast<const Attribute_Coordinate*>(object->attribute(index)) : nullptr;
    return setting ? setting->value() : fallback;
}

} // namespace

void applyWorldScale(KvObject& node, const std::array<double, 6>& worldScale) {
    for (int i = node.numChildren() - 1; i >= 0; --i) {
        JtNode* child = node.child(i);
        if (child->isA(KvStateGroup::classType())) {
            placeStateGroup(*static_cast<KvStateGroup*>(child), worldScale);
        } else if (child->type() == KvGraphic::classType()) {
            // Factors on the diagonal and offsets in the last row scale first and move afterwards:
            // a coordinate 2 with factor 3 and offset 10 lands at 16.
            Matrix4d scaling;
            for (int axis = 0; axis < 3; ++axis) {
                scaling(axis, axis) = worldScale[static_cast<std::size_t>(axis)];
                scaling(3, axis) = worldScale[static_cast<std::size_t>(axis) + 3];
            }
            setNodeTransform(*child, scaling);
        } else if (child->isA(KvContent::classType())) {
            auto& content = *static_cast<KvContent*>(child);
            for (int k = content.numChildren() - 1; k >= 0; --k) {
                JtNode* inner = content.child(k);
                if (!inner->isA(KvObject::classType()) ||
                    !static_cast<KvObject*>(inner)->isUnbound())
                    continue;
                auto& free = *static_cast<KvObject*>(inner);
                const DCoordinate3d scale =
                    objectCoordinate(free, GraphObject::scaleAttribute, {1, 1, 1});
                // Only the factors are multiplied, the offset goes down unchanged. An outer factor
                // 2 and an own Scale of 3 give the free node's children 6.
                applyWorldScale(free, {worldScale[0] * scale.x, worldScale[1] * scale.y,
                                       worldScale[2] * scale.z, worldScale[3], worldScale[4],
                                       worldScale[5]});
            }
        }
    }
    // The children of a bound node have been scaled above, but its own position is left alone.
    if (!node.isUnbound())
        return;
    const DCoordinate3d position = objectCoordinate(node, GraphObject::positionAttribute, {});
    const DCoordinate3d own = objectCoordinate(node, GraphObject::scaleAttribute, {1, 1, 1});
    // A zero factor of its own leaves that coordinate as the scale gives it.
    const auto divided = [](double value, double by) { return by != 0 ? value / by : value; };
    // When reached through the recursion, worldScale already contains the node's own Scale, and
    // the division takes it out of the position again. With an outer factor 2, own Scale 3,
    // position 4 and offset 6 this gives (4 * 6 + 6) / 3 = 10.
    setNodePosition(node, {divided(position.x * worldScale[0] + worldScale[3], own.x),
                           divided(position.y * worldScale[1] + worldScale[4], own.y),
                           divided(position.z * worldScale[2] + worldScale[5], own.z)});
}
