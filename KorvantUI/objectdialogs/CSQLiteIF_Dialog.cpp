#include "KorvantUI/objectdialogs/CSQLiteIF_Dialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CSQLiteIF_Attr.h"

#include <QString>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> sqliteDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 76},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 122, 160, 14},
}};
constexpr DialogTemplate sqliteDialogLayout{CSQLiteIF_Dialog::templateId, 0, 298, 142,
                                            sqliteDialogRows};

} // namespace

CSQLiteIF_Dialog::CSQLiteIF_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(sqliteDialogLayout);
    AddPage(new CSQLiteIF_Attr);
}

int CSQLiteIF_Dialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("SQLite Interface"));
    return 1;
}

CSQLiteIF_Attr* CSQLiteIF_Dialog::GetAttributesPage() const {
    return findFirstPage<CSQLiteIF_Attr>();
}
