#include "KorvantUI/objectdialogs/CNwSocketDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketAttribute.h"
#include "KorvantUI/objectdialogs/pages/CNwSocketSessions.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 5> socketDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwSocketDialog::onId, DialogControlKind::checkBox, 0, 200, 8, 60, 10, u"On"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 206, 160, 14},
}};
constexpr DialogTemplate socketDialogLayout{CNwSocketDialog::templateId, 0, 298, 226,
                                            socketDialogRows};

} // namespace

CNwSocketDialog::CNwSocketDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(socketDialogLayout);
    AddPage(new CNwSocketAttribute);
    AddPage(new CNwSocketSessions);
    AddPage(new CCustomAttr);
}

int CNwSocketDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Socket"));
    return 1;
}

CNwSocketAttribute* CNwSocketDialog::GetNwSocketAttributePage() const {
    return findFirstPage<CNwSocketAttribute>();
}

CNwSocketSessions* CNwSocketDialog::GetNwSocketSessionsPage() const {
    return findFirstPage<CNwSocketSessions>();
}

QAbstractButton* CNwSocketDialog::onBox() const {
    return button(onId);
}
