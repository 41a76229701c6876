/*
 * Builds a property sheet with a single page under a name and a label field, registering its
 * layout in the constructor and making the titled window in CreateDlg.
 */
#include "KorvantUI/objectdialogs/CNwFileLink_Dialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CFileLinkAttr.h"

#include <array>

namespace {

// The sheet is 70 high and ends at y 110; the buttons follow at 116 and the dialog closes at 136,
// so these numbers change together.
constexpr std::array<DialogControlRow, 4> fileLinkDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284, 70},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 116, 160, 14},
}};
constexpr DialogTemplate fileLinkDialogLayout{CNwFileLink_Dialog::templateId, 0, 298, 136,
                                              fileLinkDialogRows};

} // namespace

CNwFileLink_Dialog::CNwFileLink_Dialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    // The layout must be registered by the time CreateDlg passes templateId to Create.
    DialogTemplates::add(fileLinkDialogLayout);
    AddPage(new CFileLinkAttr);
}

int CNwFileLink_Dialog::CreateDlg() {
    // Without a window there is nothing to title, so failure leaves early with 0.
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("File Link"));
    return 1;
}

CFileLinkAttr* CNwFileLink_Dialog::GetFileLinkAttrPage() const {
    return findFirstPage<CFileLinkAttr>();
}
