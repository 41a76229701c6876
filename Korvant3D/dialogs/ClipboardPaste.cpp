#include "Korvant3D/dialogs/ClipboardPaste.h"

#include "Korvant3D/dialogs/DlgSelectGraphicGroupForNewGraphics.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The target's children before the paste, watched: one deleted meanwhile reads null, so that a
// pasted object made in its memory still counts as new.
std::vector<std::unique_ptr<GenObjLink<GraphObject>>> childrenBefore(GraphObject& target) {
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> children;
    for (GraphObject* child = target.firstChild(); child; child = child->nextSibling())
        children.push_back(std::make_unique<GenObjLink<GraphObject>>(child));
    return children;
}

// What the core and the 3D clipboard put into the target: the children it did not have before.
void selectPasted(OptView& view, GraphObject& target,
                  const std::vector<std::unique_ptr<GenObjLink<GraphObject>>>& before) {
    for (GraphObject* child = target.firstChild(); child; child = child->nextSibling())
        if (std::none_of(before.begin(), before.end(),
                         [child](const auto& link) { return link->object() == child; }))
            view.selectObject(child);
}

} // namespace

void ClipboardPaste::pasteInto(GraphObject* target, OptView* view, int count) {
    if (!target)
        return;
    const GenObjLink<GraphObject> alive(target);
    if (view)
        view->clearSelection();
    const auto before = childrenBefore(*target);
    ObjectClipboard::pasteInto(target, count);
    // A reaction to the paste may delete the target.
    if (!alive.object())
        return;
    if (view)
        selectPasted(*view, *target, before);
    if (GraphicsClipboard::empty() || !target->sceneNode())
        return;
    KvGraphic* group = DlgSelectGraphicGroupForNewGraphics::chooseGroupForNewGraphics(target);
    if (!group)
        return;
    KvPath path;
    path.append(JtRef<JtNode>(target->sceneNode()));
    if (!GraphicsClipboard::holdsGroups())
        path.append(JtRef<JtNode>(group));
    for (int k = 0; k < count; ++k)
        GraphicsClipboard::pasteUnder(path);
    OptViewList::requestFullRedraw();
}
