/*
 * Builds one of two forms of the OPC dialog, chosen by classicOpc. The constructor only registers
 * the layout, since the flag is a public member that the caller can set after construction.
 * CreateDlg then reads it for the statistics page and the title, and OnInitDialog for the controls
 * of the attributes page, so it must not change in between.
 */
#include "KorvantUI/objectdialogs/CNwOPCInterfaceDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwOPCInterfaceIOStatistics.h"
#include "KorvantUI/objectdialogs/pages/CNwOPC_UA_Statistics.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> opcDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 166, 160, 14},
}};
constexpr DialogTemplate opcDialogLayout{CNwOPCInterfaceDialog::templateId, 0, 298, 186,
                                         opcDialogRows};

} // namespace

CNwOPCInterfaceDialog::CNwOPCInterfaceDialog(ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(opcDialogLayout);
}

// The pages are added on each call and before Create, so one dialog takes one call, even where
// that call returns 0.
int CNwOPCInterfaceDialog::CreateDlg() {
    AddPage(new CNwOPCInterfaceAttr);
    if (classicOpc)
        AddPage(new CNwOPCInterfaceIOStatistics);
    else
        AddPage(new CNwOPC_UA_Statistics);
    AddPage(new CCustomAttr);
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(classicOpc ? QStringLiteral("OPC") : QStringLiteral("OPC UA Interface"));
    return 1;
}

void CNwOPCInterfaceDialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    CNwOPCInterfaceAttr* attributes = attributesPage();
    // The form's controls can be switched only on a page that has been created.
    if (attributes && attributes->isCreated())
        attributes->showClassicControls(classicOpc);
}

CNwOPCInterfaceAttr* CNwOPCInterfaceDialog::attributesPage() const {
    return findFirstPage<CNwOPCInterfaceAttr>();
}

// With classicOpc set this page is not added, and ioStatisticsPage finds its counterpart instead;
// callers must be ready for no page.
CNwOPC_UA_Statistics* CNwOPCInterfaceDialog::statisticsPage() const {
    return findFirstPage<CNwOPC_UA_Statistics>();
}

CNwOPCInterfaceIOStatistics* CNwOPCInterfaceDialog::ioStatisticsPage() const {
    return findFirstPage<CNwOPCInterfaceIOStatistics>();
}
