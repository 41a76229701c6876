/*
 * Lays out and opens the dialog of a check box: the constructor registers the template and adds
 * the pages, and CreateDlg creates the window by the same id.
 */
#include "KorvantUI/objectdialogs/CNwCheckboxDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwCheckboxData.h"

#include <array>

namespace {

// The array size must follow the rows: one too many does not compile, while one too few leaves a
// default-initialised row in the layout without a message.
constexpr std::array<DialogControlRow, 2> checkboxDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 133, 160, 14},
}};
constexpr DialogTemplate checkboxDialogLayout{CNwCheckboxDialog::templateId, 0, 298, 153,
                                              checkboxDialogRows};

} // namespace

CNwCheckboxDialog::CNwCheckboxDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(checkboxDialogLayout);
    AddPage(new CNwCheckboxData);
    AddPage(new CCustomAttr);
}

int CNwCheckboxDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CNwCheckboxData* CNwCheckboxDialog::GetCheckboxDataPage() const {
    return findLastPage<CNwCheckboxData>();
}
