/*
 * Keeps one clipboard for the whole program, a group of deep copies, so later edits of the
 * originals do not reach it and each paste makes copies of its own. It holds either whole graphic
 * groups or single graphics, and the shared flag holdingGroups says which; copying sets it and
 * pasting chooses its way by it.
 */
#include "Korvant3D/scene/GraphicsClipboard.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicChangeScope.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "platform/jt/JtGroup.h"

namespace {

bool holdingGroups = false;

} // namespace

JtGroup& GraphicsClipboard::group() {
    static const JtRef<JtGroup> clipboard(new JtGroup);
    return *clipboard;
}

bool GraphicsClipboard::holdsGroups() {
    return holdingGroups;
}

bool GraphicsClipboard::empty() {
    return group().numChildren() == 0;
}

bool GraphicsClipboard::copyPickedGraphic(const KvPath& path, std::string* record) {
    if (path.length() < 2)
        return false;
    const bool wholeGroup = isGraphicGroupPath(path);
    // The two kinds do not mix: a graphic of the other kind is refused until the clipboard is
    // empty, and only then does the kind change.
    if (wholeGroup != holdingGroups) {
        if (!empty())
            return false;
        holdingGroups = wholeGroup;
    }
    group().appendChild(deepCopySceneSubtree(*path.last()));
    // The record is a list of path texts with a line break between them, not after the last.
    if (record && hasGraphicGroupNode(path)) {
        if (!record->empty())
            *record += '\n';
        *record += getPathText(path);
    }
    return true;
}

void GraphicsClipboard::clear() {
    group().removeAllChildren();
    holdingGroups = false;
}

KvPath GraphicsClipboard::pasteUnder(const KvPath& path) {
    GraphObject* object = path.graphObject();
    if (!object || !object->sceneNode() || empty())
        return {};
    KvPath pasted;
    if (holdingGroups) {
        // Whole groups can be pasted only onto the object itself, a path of a single node.
        if (path.length() != 1)
            return {};
        KvGraphic* last = nullptr;
        for (int i = 0; i < group().numChildren(); ++i) {
            const JtNode& copied = *group().child(i);
            const JtString name = getJtNodeName(copied);
            object->importGraphicNode(*deepCopySceneSubtree(copied), name);
            // The import hands back no node here, so the group is looked up by name; the returned
            // path ends at the last one.
            last = getOrCreateGraphicGroup(*object->sceneNode(), name);
        }
        pasted.append(JtRef<JtNode>(object->sceneNode()));
        if (last)
            pasted.append(JtRef<JtNode>(last));
        return pasted;
    }
    if (path.length() < 2 || !path.last()->isA(JtGroup::classType()))
        return {};
    pasted = path;
    const GraphicChangeScope scope(pasted);
    auto* target = static_cast<JtGroup*>(pasted.last());
    JtRef<JtNode> last;
    for (int i = 0; i < group().numChildren(); ++i) {
        last = deepCopySceneSubtree(*group().child(i));
        target->appendChild(last);
    }
    // Not null, since an empty clipboard was turned away at the start.
    pasted.append(last);
    return pasted;
}
