#include "KorvantUI/objectdialogs/CFileSS_Dialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CFileSS_Attr.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> fileDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 80},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 126, 160, 14},
}};
constexpr DialogTemplate fileDialogLayout{CFileSS_Dialog::templateId, 0, 298, 146, fileDialogRows};

} // namespace

CFileSS_Dialog::CFileSS_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(fileDialogLayout);
    AddPage(new CFileSS_Attr);
}

int CFileSS_Dialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("FileInterface"));
    return 1;
}

CFileSS_Attr* CFileSS_Dialog::GetFileSSPage() const {
    return findFirstPage<CFileSS_Attr>();
}
