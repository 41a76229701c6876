/*
 * Assembles the tabbed dialog of a crossing on top of BlockDialog. The constructor hands over the
 * pages in tab order and then names the additional Controls rows a crossing needs. OnInitDialog
 * lets the base initialise first and afterwards reduces the Times and Exit pages to the rows that
 * apply to a crossing.
 */
#include "KorvantUI/objectdialogs/CNWCrossingDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwCrossingAttribute.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNWCrossingDialog::CNWCrossingDialog(ObjLink* link)
    : BlockDialog(templateId, u"Crossing", Locks::both, link) {
    addPages(
        {
            {new CNwCrossingAttribute, BlockPageKind::attributes},
            {new CTimes, BlockPageKind::times},
            {new CFailuresList, BlockPageKind::failures},
            {new CControls, BlockPageKind::controls},
            {new CExitBehavior, BlockPageKind::exit},
            {new CResStat, BlockPageKind::statistics},
            polyCurvePage(),
            {new CCustomAttr, BlockPageKind::userDefined},
        },
        false);
    // Vehicles cross in either direction of a lane.
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId,
                        CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                        CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                        CControls::backwardExitLabelId, CControls::backwardExitId,
                        CControls::backwardExitFrontId, CControls::backwardExitRearId},
                       {});
}

CNwCrossingAttribute* CNWCrossingDialog::GetCrossingAttrPage() const {
    return findLastPage<CNwCrossingAttribute>();
}

void CNWCrossingDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // A failed base initialisation ends the method here, before a page is touched.
    if (inqDialogState() == failed)
        return;
    // Crossing takes only the time to recover from a failure.
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showRecoveryTimeOnly();
    // Tested apart from the Times page, so a Times page that is missing or not yet created does
    // not keep the Exit page from being reduced. Here too the pointer alone is not enough: the
    // page must also have been created.
    if (CExitBehavior* exit = GetExitBehaviorPage(); exit && exit->isCreated())
        exit->showStrategyOnly();
}
