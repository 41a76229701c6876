/*
 * Measures an object node by walking its direct children and, inside a content node, descending
 * into the object nodes below. getSceneNodeBox decides which children count and contentBox which
 * child objects do; the two call each other once per nesting level. Boxes are carried outward one
 * frame at a time, so a nested object's box passes through its own node's transforms before it
 * joins the box of the content around it.
 */
#include "Korvant3D/scene/SceneNodeBox.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"

namespace {

bool boolSetting(const GraphObject& object, int index) {
    const auto* setting = dynamic_cast<const Attribute_Bool*>(object.attribute(index));
    return setting && setting->value();
}

// Child objects that a box of their parent's content leaves out.
bool leftOutOfContent(const GraphObject& object) {
    return boolSetting(object, GraphObject::internalAttribute) ||
           object.hasFlag(GraphObject::statisticsObject) || object.isKindOf(MovableObject::myClass);
}

JtBBox contentBox(const KvContent& content, bool includeOtherNodes) {
    JtBBox box;
    for (int i = 0; i < content.numChildren(); ++i) {
        const JtNode* child = content.child(i);
        if (!child)
            continue;
        // Types are compared exactly, so a node of a class derived from KvObject is also taken
        // whole by its bBox.
        if (child->type() != KvObject::classType()) {
            box.extendBy(child->bBox());
            continue;
        }
        const auto& objectNode = static_cast<const KvObject&>(*child);
        const GraphObject* object = objectNode.getGraphObject();
        if (!object || leftOutOfContent(*object))
            continue;
        // Here the nested object's own setting replaces the showContent of the caller, while
        // includeOtherNodes is handed down unchanged to every level.
        box.extendBy(objectNode.throughTransforms(
            getSceneNodeBox(objectNode, boolSetting(*object, GraphObject::showContentAttribute),
                            includeOtherNodes)));
    }
    return box;
}

} // namespace

JtBBox getSceneNodeBox(const KvObject& node, bool showContent, bool includeOtherNodes) {
    JtBBox box;
    for (int i = 0; i < node.numChildren(); ++i) {
        const JtNode* child = node.child(i);
        if (!child)
            continue;
        if (child->type() == KvGraphic::classType()) {
            const auto& group = static_cast<const KvGraphic&>(*child);
            if (group.hasGraphicFlag(KvGraphic::visible) &&
                (showContent || !group.hasGraphicFlag(KvGraphic::internal)))
                box.extendBy(group.bBox());
        } else if (child->type() == KvContent::classType()) {
            if (showContent)
                box.extendBy(child->throughTransforms(
                    contentBox(static_cast<const KvContent&>(*child), includeOtherNodes)));
        } else if (includeOtherNodes && child->type() != KvCaptionGroup::classType()) {
            // A state group is counted here too, since only caption groups are excepted.
            box.extendBy(child->bBox());
        }
    }
    return box;
}
