#include "Korvant3D/dialogs/ClipboardPaste.h"

#include "Korvant3D/dialogs/DlgSelectGraphicGroupForNewGraphics.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/scene/GraphicsClipboard.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"

void ClipboardPaste::pasteInto(GraphObject* target, OptView* view, int count) {
    if (!target)
        return;
    if (view)
        view->clearSelection();
    ObjectClipboard::pasteInto(target, count);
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
