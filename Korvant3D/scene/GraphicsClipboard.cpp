#include "Korvant3D/scene/GraphicsClipboard.h"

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
    if (wholeGroup != holdingGroups) {
        if (!empty())
            return false;
        holdingGroups = wholeGroup;
    }
    group().appendChild(deepCopySceneSubtree(*path.last()));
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
