/*
 * Builds the sheet of the emulator coupling, with a single page and a check box beside the name.
 * The constructor adds the page and CreateDlg makes the window. The getters search afresh on each
 * call and keep no pointers.
 */
#include "KorvantUI/objectdialogs/CNwPlcemuDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CPlcemuAttribute.h"

#include <QAbstractButton>

#include <array>

namespace {

// The check box starts at x 140, 13 past the end of the name field at 127. The sheet ends at y 40
// + 80 = 120, 6 above the buttons at 126.
constexpr std::array<DialogControlRow, 5> plcemuDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwPlcemuDialog::activeId, DialogControlKind::checkBox, 0, 140, 8, 60, 10, u"Active"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 80},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 126, 160, 14},
}};
constexpr DialogTemplate plcemuDialogLayout{CNwPlcemuDialog::templateId, 0, 298, 146,
                                            plcemuDialogRows};

} // namespace

CNwPlcemuDialog::CNwPlcemuDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(plcemuDialogLayout);
    AddPage(new CPlcemuAttribute);
}

int CNwPlcemuDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Plcemu"));
    return 1;
}

CPlcemuAttribute* CNwPlcemuDialog::GetAttributePage() const {
    return findFirstPage<CPlcemuAttribute>();
}

// The lookup goes by the id of the layout's check box, so the button can be had only once the
// window has its controls.
QAbstractButton* CNwPlcemuDialog::activeButton() const {
    return button(activeId);
}
