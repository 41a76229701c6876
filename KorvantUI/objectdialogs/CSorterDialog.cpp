#include "KorvantUI/objectdialogs/CSorterDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSorterAttributes.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CSorterDialog::CSorterDialog(ObjLink* link)
    : BlockDialog(templateId, u"Sorter", Locks::both, link) {
    addPages({
        {new CSorterAttributes, BlockPageKind::attributes},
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

CSorterAttributes* CSorterDialog::GetSorterAttrPage() const {
    return dynamic_cast<CSorterAttributes*>(GetMatFlowPropPage());
}

void CSorterDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->hideProcessingAndSetUpTimes();
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated()) {
        energy->enableRow(CEnergy::settingUp, false);
        energy->enableRow(CEnergy::working, false);
    }
}
