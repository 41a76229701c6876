#include "KorvantCore/methods/ui/MethodEditorFrames.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/methods/ui/IncorrectMethods.h"
#include "KorvantCore/methods/ui/MethodEditCtrlWindow.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlFrame.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlView.h"

#include <utility>

bool MethodEditorFrames::open(MethodCore& core) {
    CMethodEditCtrlView::s_pCoreToOpen = &core;
    CMethodEditCtrlFrame* frame = ViewsIF::OpenMethod(&core.owner(), nullptr);
    // A view that was never made leaves nothing behind.
    CMethodEditCtrlView::s_pCoreToOpen = nullptr;
    return frame != nullptr && core.findEditor() != nullptr;
}

void MethodEditorFrames::methodApplied() {
    IncorrectMethods::refreshShownList();
}

void MethodEditorFrames::viewCreated(CMethodEditCtrlView& view) {
    MethodCore* core = std::exchange(CMethodEditCtrlView::s_pCoreToOpen, nullptr);
    if (!core)
        return;
    CMethodEditCtrl& control = *view.GetEditCtrl();
    auto* window = new MethodEditCtrlWindow(control);
    control.setEditor(nullptr);
    MethodEdit& editor = core->onEditorCreate(*window);
    window->setEditor(&editor);
    control.setEditor(&editor);
}

void MethodEditorFrames::install() {
    static MethodEditorFrames frames;
    MethodEditorWindows::install(&frames);
}
