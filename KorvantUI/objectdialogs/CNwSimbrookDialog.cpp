#include "KorvantUI/objectdialogs/CNwSimbrookDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CSimbrookAttr.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> simbrookDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     100},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 146, 160, 14},
}};
constexpr DialogTemplate simbrookDialogLayout{CNwSimbrookDialog::templateId, 0, 298, 166,
                                              simbrookDialogRows};

} // namespace

CNwSimbrookDialog::CNwSimbrookDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(simbrookDialogLayout);
    AddPage(new CSimbrookAttr);
}

int CNwSimbrookDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Simbrook Interface"));
    return 1;
}

CSimbrookAttr* CNwSimbrookDialog::GetAttrPage() const {
    return findFirstPage<CSimbrookAttr>();
}
