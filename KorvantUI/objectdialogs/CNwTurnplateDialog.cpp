#include "KorvantUI/objectdialogs/CNwTurnplateDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwTurnplateAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwTurnplateDialog::CNwTurnplateDialog(ObjLink* link)
    : BlockDialog(templateId, u"Turnplate", Locks::both, link) {
    addPages({
        {new CNwTurnplateAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId}, {});
}

void CNwTurnplateDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->hideProcessingAndSetUpTimes();
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->showConveyorRows();
}

CNwTurnplateAttr* CNwTurnplateDialog::GetNwTurnplateAttrPage() const {
    return findFirstPage<CNwTurnplateAttr>();
}
