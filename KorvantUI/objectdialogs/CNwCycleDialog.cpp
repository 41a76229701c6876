/*
 * Lays out and opens the dialog of a cycle. The constructor registers the template and adds the
 * pages, and CreateDlg creates the window from that template.
 */
#include "KorvantUI/objectdialogs/CNwCycleDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwCycleAttributes.h"

#include <array>

namespace {

// With the name and label fields above it, the sheet starts at 40 and ends at 160; the default
// buttons run from 166 to 180 in a height of 186.
constexpr std::array<DialogControlRow, 4> cycleDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 274,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 120, 166, 160, 14},
}};
constexpr DialogTemplate cycleDialogLayout{CNwCycleDialog::templateId, 0, 288, 186,
                                           cycleDialogRows};

} // namespace

CNwCycleDialog::CNwCycleDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(cycleDialogLayout);
    AddPage(new CNwCycleAttributes);
    AddPage(new CCustomAttr);
}

int CNwCycleDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    // Reached only when the window was created; a failure has already returned 0.
    setWindowTitle(QStringLiteral("Cycle"));
    return 1;
}

CNwCycleAttributes* CNwCycleDialog::GetNwCycleAttributePage() const {
    return findFirstPage<CNwCycleAttributes>();
}
