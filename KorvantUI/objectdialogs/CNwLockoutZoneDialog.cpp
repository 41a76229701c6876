/*
 * Builds the lockout zone's sheet with coloured tabs and a switch above it. The constructor
 * registers the layout, adds the pages and colours their tabs; CreateDlg makes the window. The
 * switch is a member of the dialog, but its control is made only in OnInitDialog, in the place
 * that the layout keeps for activeId.
 */
#include "KorvantUI/objectdialogs/CNwLockoutZoneDialog.h"

#include "KorvantUI/framework/CDefaultButtons.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneControls.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneResources.h"
#include "KorvantUI/objectdialogs/pages/CNwLockoutZoneStatistics.h"

#include <array>

namespace {

// The "Active" row starts at x 200, clear of the name field, which ends at 7 + 120 = 127. The
// sheet ends at y 160, 6 above the buttons.
constexpr std::array<DialogControlRow, 5> lockoutDialogRows = {{
    {CVantrixDialog::nameFieldId, DialogControlKind::placeholder, 0, 7, 7, 120, 12},
    {CVantrixDialog::labelFieldId, DialogControlKind::placeholder, 0, 7, 22, 120, 12},
    {CNwLockoutZoneDialog::activeId, DialogControlKind::placeholder, 0, 200, 7, 90, 12, u"Active"},
    {CVtxd_PropertySheetDlg::sheetPlaceholderId, DialogControlKind::placeholder, 0, 7, 40, 284,
     120},
    {CDefaultButtons::placeholderId, DialogControlKind::placeholder, 0, 130, 166, 160, 14},
}};
constexpr DialogTemplate lockoutDialogLayout{CNwLockoutZoneDialog::templateId, 0, 298, 186,
                                             lockoutDialogRows};

// One kind for each page, in the order of the constructor's AddPage calls; the resources page goes
// by the setup kind. A page added, removed or moved there needs the same change here, or the tabs
// get the wrong colours.
constexpr BlockPageKind lockoutPageKinds[] = {BlockPageKind::controls, BlockPageKind::setup,
                                              BlockPageKind::statistics,
                                              BlockPageKind::userDefined};

} // namespace

CNwLockoutZoneDialog::CNwLockoutZoneDialog(ObjLink* link)
    : CVtxd_PropertySheetDlg(templateId, link) {
    DialogTemplates::add(lockoutDialogLayout);
    AddPage(new CNwLockoutZoneControls);
    AddPage(new CNwLockoutZoneResources);
    AddPage(new CNwLockoutZoneStatistics);
    AddPage(new CCustomAttr);
    ApplyPageTabColors(getPropSheet(), BlockPageKinds::tabColors(lockoutPageKinds));
}

int CNwLockoutZoneDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Lockout Zone"));
    return 1;
}

void CNwLockoutZoneDialog::OnInitDialog() {
    CVtxd_PropertySheetDlg::OnInitDialog();
    // The base class goes first, and the switch is then attached to this dialog, so it is not
    // ready for use before this call.
    active.createControl(*this, activeId, 0);
}

CNwLockoutZoneControls* CNwLockoutZoneDialog::GetLockoutZoneControlsPage() const {
    return findFirstPage<CNwLockoutZoneControls>();
}

CNwLockoutZoneResources* CNwLockoutZoneDialog::GetLockoutZoneResourcesPage() const {
    return findFirstPage<CNwLockoutZoneResources>();
}

CNwLockoutZoneStatistics* CNwLockoutZoneDialog::GetLockoutZoneStatisticsPage() const {
    return findFirstPage<CNwLockoutZoneStatistics>();
}
