#include "KorvantUI/objectdialogs/CFlowCtrlDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlEntry.h"
#include "KorvantUI/objectdialogs/pages/CFlowControlExit.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> flowCtrlRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 270,
     140},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 110, 186, 160, 14},
}};
constexpr DialogTemplate flowCtrlLayout{CFlowCtrlDialog::templateId, 0, 284, 206, flowCtrlRows};

} // namespace

CFlowCtrlDialog::CFlowCtrlDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(flowCtrlLayout);
    AddPage(new CFlowControlExit);
    AddPage(new CFlowControlEntry);
    AddPage(new CCustomAttr);
}

int CFlowCtrlDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("FlowControl"));
    return 1;
}

CFlowControlEntry* CFlowCtrlDialog::GetFlowControlEntryPage() const {
    return findFirstPage<CFlowControlEntry>();
}

CFlowControlExit* CFlowCtrlDialog::GetFlowControlExitPage() const {
    return findFirstPage<CFlowControlExit>();
}
