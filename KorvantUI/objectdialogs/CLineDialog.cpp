#include "KorvantUI/objectdialogs/CLineDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CLineDialog::CLineDialog(ObjLink* link) : BlockDialog(templateId, u"Line", Locks::both, link) {
    addPages({
        {new CLineAttr, BlockPageKind::attributes},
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
    // Units travelling backwards enter at the exit end and leave at the entrance end; the line
    // conveys them at its speed past its sensors.
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId,
                        CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                        CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                        CControls::backwardExitLabelId, CControls::backwardExitId,
                        CControls::backwardExitFrontId, CControls::backwardExitRearId,
                        CControls::speedLabelId, CControls::speedId, CControls::sensorsId,
                        CControls::longSeparatorId},
                       {CControls::shortSeparatorId}, true);
}

CLineAttr* CLineDialog::GetLineAttrPage() const {
    return findFirstPage<CLineAttr>();
}

void CLineDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    // A line's time is its length at its speed: it neither processes nor sets up.
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->hideProcessingAndSetUpTimes();
    // A line has no standby and does not set up; it never goes to or from standby.
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->showConveyorRows();
}
