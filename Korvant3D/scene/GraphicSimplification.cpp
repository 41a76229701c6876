/*
 * Runs a simplifier on a node and puts its result where the node was. The result is first cut
 * loose from any parent, then put in place according to the node's kind: engine group, other group
 * or shape. For a graphic picked by path, the views drop their selection first, and the path is
 * then led to the new node. A failed run leaves the graphic as it was.
 */
#include "Korvant3D/scene/GraphicSimplification.h"

#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/KvGroup.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneNodeFunctions.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtInstance.h"
#include "platform/jt/JtSimplifier.h"
#include "platform/ui/WaitCursor.h"

#include <vector>

JtRef<JtNode> runSimplifierDetached(const JtNode& node, JtSimplifier& simplifier) {
    JtRef<JtNode> result;
    if (!simplifier.apply(node, result))
        return {};
    if (result)
        removeFromAllParents(*result);
    return result;
}

void applySimplifierInPlace(JtNode& node, JtSimplifier& simplifier) {
    // Replacing the node in its parents may drop the last other reference to it; this one keeps it
    // alive until the end.
    const JtRef<JtNode> keep(&node);
    if (node.isA(KvGroup::classType())) {
        const JtRef<JtNode> result = runSimplifierDetached(node, simplifier);
        if (!result)
            return;
        auto& group = static_cast<JtGroup&>(node);
        // The result's children are collected with references before the group is emptied, so that
        // a child shared by both is not lost.
        std::vector<JtRef<JtNode>> children;
        for (int i = 0; i < numChildrenOf(*result); ++i)
            children.emplace_back(static_cast<JtGroup&>(*result).child(i));
        group.removeAllChildren();
        for (const JtRef<JtNode>& child : children)
            group.appendChild(child);
        return;
    }
    if (node.isA(JtGroup::classType())) {
        if (const JtRef<JtNode> result = runSimplifierDetached(node, simplifier))
            replaceInAllParents(node, *result);
        return;
    }
    // A shape is simplified inside an instance of its own.
    const JtRef<JtInstance> wrapper(new JtInstance);
    wrapper->appendChild(keep);
    const JtRef<JtNode> result = runSimplifierDetached(*wrapper, simplifier);
    // Takes the temporary parent away again, so that replaceInAllParents finds only the node's
    // real parents.
    wrapper->removeAllChildren();
    if (result && numChildrenOf(*result) == 1)
        replaceInAllParents(node, *static_cast<JtGroup&>(*result).child(0));
}

void simplifyGraphicAtPath(KvPath& path, JtSimplifier& simplifier) {
    // Only a linked path: its graphic is a child of the node before it.
    if (path.length() < 2 || !path.graphObject() || !isLinkedObjectPath(path))
        return;
    const WaitCursor waiting;
    for (OptView* view : OptViewList::views())
        view->deselect(path, true);
    {
        GraphicChangeScope scope(path);
        auto* parent = static_cast<JtGroup*>(path.node(path.length() - 2));
        // The index is noted beforehand because the old node may no longer be a child afterwards;
        // its successor stands at the same index, and the path's end is read from there.
        const int index = parent->findChild(path.last());
        applySimplifierInPlace(*path.last(), simplifier);
        path.pop();
        path.append(parent->child(index));
    }
}
