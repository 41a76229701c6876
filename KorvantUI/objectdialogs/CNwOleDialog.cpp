/*
 * Builds the COM client's sheet with a plain check box beside the name. The constructor registers
 * the layout and adds the pages, and CreateDlg makes the window. The getters look up the page by
 * its type and the check box by its id on each call, so the dialog stores neither.
 */
#include "KorvantUI/objectdialogs/CNwOleDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOleAttribute.h"

#include <QAbstractButton>

#include <array>

namespace {

// The check box begins at x 200, and its y of 8 centres its height of 10 on the name field, which
// runs from 7 to 19.
constexpr std::array<DialogControlRow, 5> oleDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwOleDialog::activeId, DialogControlKind::checkBox, 0, 200, 8, 60, 10, u"Active"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 90},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 136, 160, 14},
}};
constexpr DialogTemplate oleDialogLayout{CNwOleDialog::templateId, 0, 298, 156, oleDialogRows};

} // namespace

CNwOleDialog::CNwOleDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(oleDialogLayout);
    AddPage(new CNwOleAttribute);
    AddPage(new CCustomAttr);
}

int CNwOleDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("ActiveX"));
    return 1;
}

CNwOleAttribute* CNwOleDialog::GetNwOleAttributePage() const {
    return findFirstPage<CNwOleAttribute>();
}

QAbstractButton* CNwOleDialog::activeBox() const {
    return button(activeId);
}
