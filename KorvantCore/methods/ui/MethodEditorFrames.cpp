/*
 * Opens a method core in an editor frame and ties the view's text control to the core's editor.
 * The core travels to the new view through one shared static pointer: open() fills it,
 * viewCreated() takes it while the frame is being made, and open() clears it afterwards. The other
 * notifications refresh the lists and dialogs that show the method.
 */
#include "KorvantCore/methods/ui/MethodEditorFrames.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/ui/IncorrectMethods.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantCore/methods/ui/OutdatedFeatureReplace.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlView.h"

#include <QRect>

#include <optional>
#include <utility>

bool MethodEditorFrames::open(MethodCore& core, std::optional<std::pair<int, int>> size) {
    CMethodEditCtrlView::s_pCoreToOpen = &core;
    const std::optional<QRect> place =
        size ? std::optional<QRect>(QRect(0, 0, size->first, size->second)) : std::nullopt;
    CMethodEditCtrlFrame* frame = ViewsIF::OpenMethod(&core.owner(), place ? &*place : nullptr);
    // A view that was never made leaves nothing behind.
    CMethodEditCtrlView::s_pCoreToOpen = nullptr;
    // A frame alone is not success: the core must also have received its editor, which is
    // viewCreated()'s work.
    return frame != nullptr && core.findEditor() != nullptr;
}

void MethodEditorFrames::methodApplied(MethodCore& core) {
    IncorrectMethods::refreshShownList();
    if (core.heldByAttribute())
        ObjectDialogs::refillUserAttributes(core.owner());
}

void MethodEditorFrames::editorClosed(MethodCore& core) {
    OutdatedFeatureReplace::methodClosed(core);
}

void MethodEditorFrames::viewCreated(CMethodEditCtrlView& view) {
    MethodCore* core = std::exchange(CMethodEditCtrlView::s_pCoreToOpen, nullptr);
    if (!core)
        return;
    CMethodEditCtrl& control = *view.GetEditCtrl();
    auto* window = new MethodEditCtrlWindow(control);
    // The control has no editor while onEditorCreate() runs; the editor that call returns is then
    // set in both the window and the control.
    control.setEditor(nullptr);
    MethodEdit& editor = core->onEditorCreate(*window);
    window->setEditor(&editor);
    control.setEditor(&editor);
}

void MethodEditorFrames::install() {
    static MethodEditorFrames frames;
    MethodEditorWindows::install(&frames);
}
