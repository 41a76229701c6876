/*
 * Makes the flow control's window and passes each of its events to the flow control, together with
 * adapters for the entry and exit pages. The adapters exist for one event only and write their
 * remembered state back to the pages when they are destroyed at its end.
 */
#include "KorvantCore/blocks/ui/FlowCtrlDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/ui/FlowCtrlDialogPage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CFlowCtrlDialog.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlEntry.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlExit.h"

#include <optional>

namespace {

// The window's pages for the length of one action; either may be missing.
class WindowPages final : public FlowCtrlPages {
public:
    // The third argument gives the exit page its extra fields; the entry page passes null and has
    // none. A page missing from the window leaves its adapter empty, and the getter then returns
    // null.
    explicit WindowPages(CFlowCtrlDialog* dialog) {
        if (!dialog)
            return;
        if (CFlowControlEntry* page = dialog->GetFlowControlEntryPage())
            entry_.emplace(*page, true, nullptr);
        if (CFlowControlExit* page = dialog->GetFlowControlExitPage())
            exit_.emplace(*page, false, page);
    }
    FlowCtrlPage* entryPage() override { return entry_ ? &*entry_ : nullptr; }
    FlowCtrlPage* exitPage() override { return exit_ ? &*exit_ : nullptr; }

private:
    std::optional<FlowCtrlDialogPage> entry_;
    std::optional<FlowCtrlDialogPage> exit_;
};

CVantrixDialog* createFlowCtrlDialog(NwObj& object) {
    return new CFlowCtrlDialog(object.getObjLink());
}

} // namespace

void FlowCtrlDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* flow = dynamic_cast<FlowCtrl*>(&object);
    if (!flow)
        return;
    // A null or foreign dialog still lets the event reach the flow control, with both pages null.
    WindowPages pages(dynamic_cast<CFlowCtrlDialog*>(dialog));
    flow->onDialogEvent(code, pages);
}

void FlowCtrlDialog::install() {
    ObjectDialogs::registerClass({FlowCtrl::Class(), createFlowCtrlDialog, onDialogEvent, false});
}
