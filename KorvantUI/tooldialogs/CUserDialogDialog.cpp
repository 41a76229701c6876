/*
 * Builds a three-page property sheet and passes the click on its button to the core. The
 * constructor registers the layout and adds the pages, CreateDlg() creates the window from the
 * layout's id, and OnInitDialog() connects the button. The class keeps no page pointers of its
 * own: each accessor looks its page up by type.
 */
#include "KorvantUI/tooldialogs/CUserDialogDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/tooldialogs/CUserDialogElements.h"
#include "KorvantUI/tooldialogs/CUserDialogMethods.h"
#include "KorvantUI/tooldialogs/CUserDialogPosition.h"

#include <QPushButton>

#include <array>

namespace {

using UserDefinitionDialog = CUserDialogDialog;

constexpr std::array<DialogControlRow, 3> userDefinitionRows = {{
    {UserDefinitionDialog::showDialogId, DialogControlKind::button, 0, 227, 6, 64, 14,
     u"Show Dialog"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 25, 284,
     140},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 171, 160, 14},
}};
constexpr DialogTemplate userDefinitionLayout{UserDefinitionDialog::templateId, 0, 298, 191,
                                              userDefinitionRows};

} // namespace

CUserDialogDialog::CUserDialogDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(userDefinitionLayout);
    setWindowTitle(QStringLiteral("Dialog"));
    AddPage(new CUserDialogElements);
    AddPage(new CUserDialogPosition);
    AddPage(new CUserDialogMethods);
}

int CUserDialogDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

void CUserDialogDialog::OnInitDialog() {
    // The base runs first; the button is looked up only after it, and a missing one is skipped.
    CVtxd_PropertySheetDlg::OnInitDialog();
    if (QPushButton* show = showDialogButton())
        QObject::connect(show, &QPushButton::clicked, this, [this] {
            // The facade is asked for at each click, not kept, and without one the click does
            // nothing. The link is turned into the core's object at that moment too.
            if (VantrixAPI* facade = DialogIF::facade())
                facade->UserDialogFunction(facade->GetNwObj(getObjLink()), "SHOW", 0, false);
        });
}

CUserDialogElements* CUserDialogDialog::GetUserDialogElementsPage() const {
    return findLastPage<CUserDialogElements>();
}

CUserDialogPosition* CUserDialogDialog::GetUserDialogPositionPage() const {
    return findLastPage<CUserDialogPosition>();
}

CUserDialogMethods* CUserDialogDialog::GetUserDialogMethodsPage() const {
    return findLastPage<CUserDialogMethods>();
}

QPushButton* CUserDialogDialog::showDialogButton() const {
    // Null also when the control with this id is not a push button, so callers test the result.
    return qobject_cast<QPushButton*>(control(showDialogId));
}
