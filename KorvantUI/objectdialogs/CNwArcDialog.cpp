/*
 * Lays out and opens the dialog of a connector, and decides whether its 3D button is offered. The
 * constructor registers the layout under templateId and adds the pages; CreateDlg then creates the
 * window by that same id. OnInitDialog finishes the button, which depends on the object behind the
 * link.
 */
#include "KorvantUI/objectdialogs/CNwArcDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CDrawAttr.h"

#include <QAbstractButton>

#include <array>

namespace {

// The four numbers at the end of a row's geometry are left, top, width and height. The sheet ends
// at 40 + 100 = 140, so the default buttons at 146 keep a gap of 6; a taller sheet must move them
// and raise the dialog's height of 166.
constexpr std::array<DialogControlRow, 5> arcDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVantrixDialog::edit3DButtonId, DialogControlKind::button, 0, 240, 7, 40, 14, u"3D..."},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 274,
     100},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 120, 146, 160, 14},
}};
constexpr DialogTemplate arcDialogLayout{CNwArcDialog::templateId, 0, 288, 166, arcDialogRows};

} // namespace

CNwArcDialog::CNwArcDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(arcDialogLayout);
    AddPage(new CDrawAttr);
    AddPage(new CCustomAttr);
}

int CNwArcDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Connector"));
    return 1;
}

CDrawAttr* CNwArcDialog::GetDrawAttrPage() const {
    return findFirstPage<CDrawAttr>();
}

void CNwArcDialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    auto* edit3D =
        qobject_cast<QAbstractButton*>(DialogTemplates::findControl(*this, edit3DButtonId));
    if (!edit3D)
        return;
    VantrixAPI* facade = DialogIF::facade();
    // Without a facade the class test cannot be made, so the button is hidden just as for a
    // connector that is not a class.
    if (!facade || !facade->IsClass(getObjLink())) {
        edit3D->hide();
        return;
    }
    // The click goes through OnCommand with the button's own id, so it is handled where other
    // commands are.
    connect(edit3D, &QAbstractButton::clicked, this, [this] { OnCommand(edit3DButtonId); });
}
