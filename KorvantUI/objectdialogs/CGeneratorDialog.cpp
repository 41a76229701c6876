#include "KorvantUI/objectdialogs/CGeneratorDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorControls.h"
#include "KorvantUI/objectdialogs/pages/CGeneratorTimes.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 2> generatorDialogRows = {{
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 7, 284, 150},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 163, 160, 14},
}};
constexpr DialogTemplate generatorDialogLayout{CGeneratorDialog::templateId, 0, 298, 183,
                                               generatorDialogRows};

} // namespace

CGeneratorDialog::CGeneratorDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(generatorDialogLayout);
    AddPage(new CGeneratorTimes);
    AddPage(new CGeneratorControls);
}

int CGeneratorDialog::CreateDlg() {
    return Create(templateId, acceleratorId) ? 1 : 0;
}

CGeneratorTimes* CGeneratorDialog::GetTimesPage() const {
    return findFirstPage<CGeneratorTimes>();
}

CGeneratorControls* CGeneratorDialog::GetControlsPage() const {
    return findFirstPage<CGeneratorControls>();
}
