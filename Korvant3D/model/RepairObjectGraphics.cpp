/*
 * Cleans the scene nodes of each object in a subtree, running extra steps for texts of certain
 * versions. Descendants come first, so a shared child node is already in its parent's content when
 * the parent's own children are cleaned. Within one object the order counts as well: object nodes
 * are moved into the content before the cleaning that drops children of unexpected kinds. Objects
 * without a scene node are passed over.
 */
#include "Korvant3D/model/RepairObjectGraphics.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/StateSettings.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtMaterial.h"

#include <string_view>

namespace {

constexpr std::string_view gridNodeName = "S3dGrid";

bool isKvGroup(const JtNode* node) {
    return node && node->isA(KvGroup::classType());
}

// Removes each child the test refuses, from the last; true when any went.
template <class Keep> bool removeChildrenUnless(JtGroup& group, Keep keep) {
    bool removed = false;
    // Runs backwards so that a removal does not shift the children still to be tested; the bound
    // is checked again in case a removal took more than one.
    for (int i = group.numChildren() - 1; i >= 0; --i)
        if (i < group.numChildren() && !keep(group.child(i))) {
            group.removeChild(i);
            removed = true;
        }
    return removed;
}

// A state or caption group keeps only its own kind of entries; emptied by that, it goes. A name
// property that holds no text goes too.
void cleanEntryGroup(KvObject& node, JtGroup& group, const JtType* entryType) {
    // Nodes that are no engine group are kept whatever their type. A group that was empty from the
    // start stays, because only a removal here makes it go.
    const bool removed = removeChildrenUnless(group, [entryType](const JtNode* child) {
        return !isKvGroup(child) || child->isA(entryType);
    });
    if (removed && group.numChildren() == 0)
        node.removeChild(&group);
    else
        setJtNodeName(group, getJtNodeName(group));
}

} // namespace

bool RepairObjectGraphics::visit(GraphObject* object) {
    KvObject* node = object->sceneNode();
    if (!node)
        return true;
    if (olderThan(version_, firstContentOnlyVersion))
        moveObjectNodesToContent(*node);
    if (!object->isKindOf(MovableObject::myClass))
        removeEmptyMaterials(*node);
    keepSingleParent(*object);
    cleanChildren(*object);
    if (olderThan(version_, firstPlacedStatesVersion))
        placeStateGroup(*object);
    // An exact match, unlike the two tests above: older and newer texts are left alone, and so are
    // objects with graphics of their own.
    if (version_ == extraInheritedGroupsVersion && !object->hasOwnGraphics())
        removeGroupsBeyondOrigin(*object);
    return true;
}

void RepairObjectGraphics::removeEmptyMaterials(KvObject& node) {
    // A field mask of 0 means that the material sets no field. Going backwards keeps the remaining
    // indices valid.
    for (int i = node.numAttributes() - 1; i >= 0; --i) {
        const JtAttribute* attribute = node.attribute(i);
        if (attribute->isA(JtMaterial::classType()) && attribute->fieldMask() == 0)
            node.removeAttribute(i);
    }
}

// Every group behind the last one the origin has goes, up to the object's own last group.
void RepairObjectGraphics::removeGroupsBeyondOrigin(GraphObject& object) {
    GraphObject* origin = object.getOrigin();
    if (!origin || !origin->sceneNode())
        return;
    KvObject& node = *object.sceneNode();
    // If the origin's last graphic group is at 2 and the object's at 4, children 4 and 3 go. The
    // test i > 0 keeps child 0 in any case.
    const int first = lastGraphicGroupIndex(*origin->sceneNode()) + 1;
    for (int i = lastGraphicGroupIndex(node); i >= first && i > 0; --i)
        node.removeChild(i);
}

void RepairObjectGraphics::moveObjectNodesToContent(KvObject& node) {
    for (int i = node.numChildren() - 1; i >= 0; --i) {
        // Moving nodes and creating the content change the child list during the loop, so the
        // index is checked before each access. The type must be exactly KvObject; derived types
        // are not moved.
        JtNode* child = i < node.numChildren() ? node.child(i) : nullptr;
        if (!child || child->type() != KvObject::classType() ||
            getJtNodeNameUtf8(*child) == gridNodeName)
            continue;
        if (KvContent* content = getOrCreateContent(node))
            moveNodeToContent(*child, *content);
    }
    removeChildrenUnless(node, isKvGroup);
}

// Does nothing for a node with at most one parent, or when the object's parent has no scene node
// to hold it.
void RepairObjectGraphics::keepSingleParent(GraphObject& object) {
    KvObject& node = *object.sceneNode();
    GraphObject* parent = object.parent();
    if (node.numParents() <= 1 || !parent || !parent->sceneNode())
        return;
    KvContent* content = getOrCreateContent(*parent->sceneNode());
    if (content && moveNodeToContent(node, *content))
        removeDuplicateChildren(*content, &node);
}

void RepairObjectGraphics::cleanChildren(GraphObject& object) {
    KvObject& node = *object.sceneNode();
    for (int i = node.numChildren() - 1; i >= 0; --i) {
        if (i >= node.numChildren())
            continue;
        JtNode* child = node.child(i);
        auto& group = static_cast<JtGroup&>(*child);
        if (child->isA(KvContent::classType())) {
            // Only nodes of this object's direct children may stay in its content; a node without
            // a graph object goes, as does one belonging elsewhere.
            removeChildrenUnless(group, [&object](const JtNode* inside) {
                if (!inside->isA(KvObject::classType()))
                    return false;
                const GraphObject* owner = static_cast<const KvObject*>(inside)->getGraphObject();
                return owner && owner->parent() == &object;
            });
        } else if (child->isA(KvStateGroup::classType())) {
            cleanEntryGroup(node, group, KvState::classType());
        } else if (child->isA(KvCaptionGroup::classType())) {
            cleanEntryGroup(node, group, KvCaption::classType());
        } else if (child->isA(KvGraphic::classType()) || child->isA(KvState::classType()) ||
                   child->isA(KvCaption::classType())) {
            // These groups hold plain graphics, so an engine group nested inside one is removed.
            removeChildrenUnless(group, [](const JtNode* inside) { return !isKvGroup(inside); });
        } else {
            node.removeChild(i);
        }
    }
}

void RepairObjectGraphics::placeStateGroup(GraphObject& object) {
    KvStateGroup* group = getStateGroup(*object.sceneNode());
    // The cast gives null both for a missing attribute and for one of another type.
    const auto* settings = dynamic_cast<const Attr<StateSettings>*>(
        object.attribute(GraphObject::stateSettingsAttribute));
    if (!group || !settings)
        return;
    // Normalized first, so that the identity test below sees the group's final transform. A group
    // that already has one is not placed again.
    normalizeNodeTransforms(*group);
    const std::vector<DCoordinate3d>& positions = settings->value().positions;
    if (positions.empty() || !getNodeTransform(*group).isIdentity())
        return;
    const DCoordinate3d place = positions.back();
    setNodePosition(*group, place);
    // With a real origin the indicators move along with the group. Otherwise each is shifted back:
    // with the place (1, 2, 0) the group goes there and its children move by (-1, -2, 0), so they
    // appear where they were.
    if (object.hasRealOrigin())
        return;
    const DCoordinate3d back{-place.x, -place.y, -place.z};
    for (int i = 0; i < group->numChildren(); ++i)
        translateNode(*group->child(i), back);
}
