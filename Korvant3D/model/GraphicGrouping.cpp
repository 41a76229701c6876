/*
 * Moves nodes between a group and its parent inside an object's scene while keeping their place in
 * the world. Both operations check the given path first, then call prepareGraphicPathChange, look
 * the nodes up again through the updated path, edit, and end with notifyGraphicPathChanged. Nodes
 * with further parents are wrapped in instances, so that a change of transform here does not reach
 * those other places.
 */
#include "Korvant3D/model/GraphicGrouping.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtInstance.h"

#include <algorithm>

namespace {

JtGroup* groupAt(const KvPath& path) {
    JtNode* last = path.last();
    return last && last->isA(JtGroup::classType()) ? static_cast<JtGroup*>(last) : nullptr;
}

// Children that another parent shares are placed by instances of their own here.
void instanceSharedChildren(JtGroup& group) {
    for (int i = 0; i < group.numChildren(); ++i)
        if (JtNode* child = group.child(i); child->numParents() > 1)
            group.replaceChild(i, makeInstanceNode(*child));
}

} // namespace

KvPath GraphicGrouping::groupGraphics(const std::vector<KvPath>& paths, const KvPath& basePath,
                                      bool centrePivot) {
    GraphObject* object = basePath.graphObject();
    JtGroup* base = groupAt(basePath);
    if (paths.empty() || !object || !base)
        return {};
    // Positions are kept instead of nodes, because after prepareGraphicPathChange the base may be
    // a copy whose children are not the nodes the paths end at.
    std::vector<int> indices;
    for (const KvPath& path : paths) {
        const int index = base->findChild(path.last());
        if (index < 0)
            return {};
        // A node selected twice is grouped once.
        if (std::find(indices.begin(), indices.end(), index) == indices.end())
            indices.push_back(index);
    }
    KvPath result = basePath;
    object->prepareGraphicPathChange(result);
    base = groupAt(result);
    if (!base)
        return {};
    const JtRef<JtGroup> group(new JtGroup);
    for (int index : indices)
        group->appendChild(JtRef<JtNode>(base->child(index)));
    // The new group already holds the nodes, so they survive leaving the base. This must come
    // before instanceSharedChildren: with the base still counted as a parent, every node would
    // look shared.
    for (int i = group->numChildren() - 1; i >= 0; --i)
        base->removeChild(group->child(i));
    instanceSharedChildren(*group);
    if (centrePivot) {
        // A box from (2, 0, 1) to (6, 4, 5) gives the pivot (4, 2, 1): the children shift by (-4,
        // -2, -1) and the group's transform adds (4, 2, 1) back.
        const JtBBox box = group->bBoxRaw();
        const DCoordinate3d pivot{(box.min[0] + box.max[0]) / 2, (box.min[1] + box.max[1]) / 2,
                                  box.min[2]};
        // The limit applies to the squared distance, so a pivot closer than 1e-6 to the origin is
        // ignored.
        if (!box.isEmpty() && pivot.x * pivot.x + pivot.y * pivot.y + pivot.z * pivot.z >= 1e-12) {
            applyTransformToChildren(
                *group,
                addTemporaryTransform(*group, makeTranslation({-pivot.x, -pivot.y, -pivot.z})));
            setNodeTransform(*group, makeTranslation(pivot));
        }
    }
    base->appendChild(group);
    result.append(group);
    object->notifyGraphicPathChanged(result);
    return result;
}

int GraphicGrouping::ungroupGraphic(const KvPath& path) {
    GraphObject* object = path.graphObject();
    if (!object || path.length() < 2 || !isPlainGroupNode(path.last()) ||
        numChildrenOf(*path.last()) == 0)
        return 0;
    KvPath owned = path;
    object->prepareGraphicPathChange(owned);
    JtGroup* group = groupAt(owned);
    JtNode* above = owned.node(owned.length() - 2);
    if (!group || !above || !above->isA(JtGroup::classType()))
        return 0;
    auto& parent = static_cast<JtGroup&>(*above);
    // The group may lose its last reference to its parent.
    const JtRef<JtGroup> keep(group);
    instanceSharedChildren(*group);
    // Has to happen before the children leave the group, or they would lose its transform and
    // jump.
    moveTransformIntoChildren(*group);
    int moved = 0;
    if (parent.isA(JtInstance::classType())) {
        // An instance takes a child only while it has none.
        const JtRef<JtNode> first(group->child(0));
        // The instance must be emptied before it can take the child, which the reference keeps
        // alive meanwhile. Further children stay behind in the group.
        parent.removeChild(group);
        parent.appendChild(first);
        moved = 1;
    } else {
        for (int i = 0; i < group->numChildren(); ++i)
            if (parent.findChild(group->child(i)) < 0)
                parent.appendChild(JtRef<JtNode>(group->child(i)));
        moved = group->numChildren();
        parent.removeChild(group);
    }
    object->notifyGraphicPathChanged(owned);
    return moved;
}
