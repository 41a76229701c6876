#include "KorvantUI/tooldialogs/CNwDialogDefintionDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/tooldialogs/CNwDialogItems.h"
#include "KorvantUI/tooldialogs/CNwDialogMethod.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"

#include <QPushButton>

#include <array>

namespace {

using DefinitionDialog = CNwDialogDefintionDialog;

constexpr std::array<DialogControlRow, 4> definitionRows = {{
    {DefinitionDialog::showDialogId, DialogControlKind::button, 0, 160, 6, 64, 14, u"Show Dialog"},
    {DefinitionDialog::editDialogId, DialogControlKind::button, 0, 227, 6, 64, 14, u"Edit Dialog"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 25, 284,
     140},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 171, 160, 14},
}};
constexpr DialogTemplate definitionLayout{DefinitionDialog::templateId, 0, 298, 191,
                                          definitionRows};

} // namespace

CNwDialogDefintionDialog::CNwDialogDefintionDialog(ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(definitionLayout);
    setWindowTitle(QStringLiteral("Dialog"));
    AddPage(new CNwDialogItems);
    AddPage(new CUserDialogPosition);
    AddPage(new CNwDialogMethod);
    AddPage(new CCustomAttr);
}

int CNwDialogDefintionDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

void CNwDialogDefintionDialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    if (QPushButton* show = showDialogButton())
        QObject::connect(show, &QPushButton::clicked, this, [this] {
            if (VantrixAPI* facade = DialogIF::facade())
                facade->UserDialogFunction(facade->GetNwObj(getObjLink()), "SHOW", nullptr, true);
        });
    // Editing the window in place is not offered here: the item tree edits the items.
    if (QPushButton* edit = editDialogButton())
        edit->setEnabled(false);
}

CNwDialogItems* CNwDialogDefintionDialog::GetNwDialogItemsPage() const {
    return findLastPage<CNwDialogItems>();
}

CUserDialogPosition* CNwDialogDefintionDialog::GetUserDialogPositionPage() const {
    return findLastPage<CUserDialogPosition>();
}

CNwDialogMethod* CNwDialogDefintionDialog::GetNwDialogMethodPage() const {
    return findLastPage<CNwDialogMethod>();
}

QPushButton* CNwDialogDefintionDialog::showDialogButton() const {
    return qobject_cast<QPushButton*>(control(showDialogId));
}

QPushButton* CNwDialogDefintionDialog::editDialogButton() const {
    return qobject_cast<QPushButton*>(control(editDialogId));
}
