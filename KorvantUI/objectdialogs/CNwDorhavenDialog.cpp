/*
 * Builds a property sheet of four pages under a name and a label field. The constructor registers
 * the layout and adds the pages, CreateDlg makes the window and titles it, and the accessors look
 * the three interface pages up by type.
 */
#include "KorvantUI/objectdialogs/CNwDorhavenDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenData.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenExport.h"
#include "KorvantUI/objectdialogs/pages/CNwDorhavenImport.h"

#include <array>

namespace {

// The rows are stacked by hand: the sheet covers y 40 to 215, the buttons 221 to 235, and the
// dialog is 241 high. A change to one height shifts all that lies below it.
constexpr std::array<DialogControlRow, 4> dorhavenDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 294,
     175},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 140, 221, 160, 14},
}};
constexpr DialogTemplate dorhavenDialogLayout{CNwDorhavenDialog::templateId, 0, 308, 241,
                                              dorhavenDialogRows};

} // namespace

CNwDorhavenDialog::CNwDorhavenDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(dorhavenDialogLayout);
    AddPage(new CNwDorhavenData);
    AddPage(new CNwDorhavenImport);
    AddPage(new CNwDorhavenExport);
    AddPage(new CCustomAttr);
}

int CNwDorhavenDialog::CreateDlg() {
    // A failed Create returns 0 before the title is touched; 1 tells the caller that the window
    // exists.
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Dorhaven"));
    return 1;
}

// The constructor adds one page of this type, so the search has a single match among its pages.
CNwDorhavenData* CNwDorhavenDialog::GetDorhavenDataPage() const {
    return findLastPage<CNwDorhavenData>();
}

CNwDorhavenImport* CNwDorhavenDialog::GetDorhavenImportPage() const {
    return findLastPage<CNwDorhavenImport>();
}

CNwDorhavenExport* CNwDorhavenDialog::GetDorhavenExportPage() const {
    return findLastPage<CNwDorhavenExport>();
}
