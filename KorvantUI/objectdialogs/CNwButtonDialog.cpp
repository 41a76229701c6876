/*
 * Lays out and opens the dialog of a button: the constructor registers the template and adds the
 * pages, and CreateDlg creates the window from it.
 */
#include "KorvantUI/objectdialogs/CNwButtonDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwButtonData.h"

#include <array>

namespace {

// There is no row for a name or label, so the sheet starts at the top margin of 7. It ends at 127,
// and the default buttons follow at 133.
constexpr std::array<DialogControlRow, 2> buttonDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 133, 160, 14},
}};
constexpr DialogTemplate buttonDialogLayout{CNwButtonDialog::templateId, 0, 298, 153,
                                            buttonDialogRows};

} // namespace

CNwButtonDialog::CNwButtonDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(buttonDialogLayout);
    AddPage(new CNwButtonData);
    AddPage(new CCustomAttr);
}

int CNwButtonDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CNwButtonData* CNwButtonDialog::GetButtonDataPage() const {
    return findLastPage<CNwButtonData>();
}
