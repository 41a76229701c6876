#include "KorvantUI/objectdialogs/CXMLDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CXMLAttr.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> xmlDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 90},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 136, 160, 14},
}};
constexpr DialogTemplate xmlDialogLayout{CXMLDialog::templateId, 0, 298, 156, xmlDialogRows};

} // namespace

CXMLDialog::CXMLDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(xmlDialogLayout);
    AddPage(new CXMLAttr);
}

int CXMLDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("XML Interface"));
    return 1;
}

CXMLAttr* CXMLDialog::GetXMLAttrPage() const {
    return findFirstPage<CXMLAttr>();
}
