/*
 * Builds the report's property sheet in two steps. The constructor registers the fixed layout and
 * adds both pages, and CreateDlg then makes the window from templateId. The page getters keep no
 * pointers but search the sheet by page type on each call.
 */
#include "KorvantUI/objectdialogs/CNwHtmlReportDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportGeneral.h"
#include "KorvantUI/objectdialogs/pages/CHtmlReportStructure.h"

#include <array>

namespace {

// The sheet ends at y 40 + 160 = 200, 6 above the buttons at 206, which end at 220 in a height of
// 226. A taller sheet needs the button row and the layout's height moved with it.
constexpr std::array<DialogControlRow, 4> reportDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     160},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 206, 160, 14},
}};
constexpr DialogTemplate reportDialogLayout{CNwHtmlReportDialog::templateId, 0, 298, 226,
                                            reportDialogRows};

} // namespace

CNwHtmlReportDialog::CNwHtmlReportDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(reportDialogLayout);
    AddPage(new CHtmlReportGeneral);
    AddPage(new CHtmlReportStructure);
}

int CNwHtmlReportDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("HTML Report"));
    return 1;
}

CHtmlReportGeneral* CNwHtmlReportDialog::GetGeneralPage() const {
    return findFirstPage<CHtmlReportGeneral>();
}

CHtmlReportStructure* CNwHtmlReportDialog::GetStructurePage() const {
    return findFirstPage<CHtmlReportStructure>();
}
