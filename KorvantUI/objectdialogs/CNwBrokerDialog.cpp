/*
 * Lays out and opens the dialog of a broker, with tabs coloured by the kind of their page. The
 * constructor registers the layout, adds the pages and colours the tabs; CreateDlg then creates
 * the window from the registered template. The two accessors find a page by its class.
 */
#include "KorvantUI/objectdialogs/CNwBrokerDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/pages/CBrokerControls.h"
#include "KorvantUI/objectdialogs/pages/CBrokerStatistics.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"

#include <array>

namespace {

// The sheet reaches down to 40 + 110 = 150 and the default buttons start at 156; they end at 170,
// 6 above the dialog's height of 176.
constexpr std::array<DialogControlRow, 4> brokerDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 304,
     110},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 150, 156, 160, 14},
}};
constexpr DialogTemplate brokerDialogLayout{CNwBrokerDialog::templateId, 0, 318, 176,
                                            brokerDialogRows};
// Lists the kinds in the order of the AddPage calls in the constructor: a page added, removed or
// moved there needs the same change here, or the colours no longer fit the tabs.
constexpr std::array<BlockPageKind, 3> brokerPageKinds = {
    BlockPageKind::controls, BlockPageKind::statistics, BlockPageKind::userDefined};

} // namespace

CNwBrokerDialog::CNwBrokerDialog(ObjLink* link) : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(brokerDialogLayout);
    AddPage(new CBrokerControls);
    AddPage(new CBrokerStatistics);
    AddPage(new CCustomAttr);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(brokerPageKinds));
}

int CNwBrokerDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Broker"));
    return 1;
}

CBrokerControls* CNwBrokerDialog::GetBrokerControlsPage() const {
    return findFirstPage<CBrokerControls>();
}

CBrokerStatistics* CNwBrokerDialog::GetBrokerStatisticsPage() const {
    return findFirstPage<CBrokerStatistics>();
}
