#include "KorvantUI/objectdialogs/CNw_StoreDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CMachineAttributes.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNw_StoreDialog::CNw_StoreDialog(ObjLink* link)
    : BlockDialog(templateId, u"Store", Locks::both, link) {
    addPages({
        {new CMachineAttributes, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::beforeActionsId}, {});
}

void CNw_StoreDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    // Units stand in stacks on the store's places: the grid's height is the store's own.
    if (auto* attributes = dynamic_cast<CMachineAttributes*>(GetMatFlowPropPage());
        attributes && attributes->isCreated())
        attributes->showZDimension();
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->hideProcessingAndSetUpTimes();
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated()) {
        energy->enableRow(CEnergy::settingUp, false);
        energy->enableRow(CEnergy::working, false);
    }
}
