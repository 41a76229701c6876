/*
 * Builds a property sheet of two pages from a fixed layout. The constructor registers that layout
 * and adds the pages, CreateDlg then makes the window, and the accessors find a page by its type.
 */
#include "KorvantUI/objectdialogs/CNwDigitDpyDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Data.h"
#include "KorvantUI/objectdialogs/pages/CDigitDpy_Display.h"

#include <array>

namespace {

// The sheet ends at y 167 and the buttons start at 173, so a taller sheet needs the button row and
// the dialog height of 193 moved along with it.
constexpr std::array<DialogControlRow, 2> digitDpyDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 173, 160, 14},
}};
constexpr DialogTemplate digitDpyDialogLayout{CNwDigitDpyDialog::templateId, 0, 298, 193,
                                              digitDpyDialogRows};

} // namespace

CNwDigitDpyDialog::CNwDigitDpyDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    // Registered before CreateDlg hands the same templateId to Create.
    DialogTemplates::add(digitDpyDialogLayout);
    AddPage(new CDigitDpy_Data);
    AddPage(new CDigitDpy_Display);
}

int CNwDigitDpyDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CDigitDpy_Data* CNwDigitDpyDialog::GetDataPage() const {
    return findFirstPage<CDigitDpy_Data>();
}

CDigitDpy_Display* CNwDigitDpyDialog::GetDisplayPage() const {
    return findFirstPage<CDigitDpy_Display>();
}
