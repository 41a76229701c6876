#include "KorvantUI/objectdialogs/CNw_WayDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTrackAttr.h"

CNw_WayDialog::CNw_WayDialog(ObjLink* link) : BlockDialog(templateId, u"Track", Locks::both, link) {
    addPages({
        {new CTrackAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    // Vehicles drive a track both ways: the backward entrance's row comes below the entrance's,
    // then the exit's and the backward exit's.
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId,
                        CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                        CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                        CControls::backwardExitLabelId, CControls::backwardExitId,
                        CControls::backwardExitFrontId, CControls::backwardExitRearId,
                        CControls::sensorsId, CControls::longSeparatorId},
                       {CControls::shortSeparatorId}, true);
}

void CNw_WayDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showRecoveryTimeOnly();
}

CTrackAttr* CNw_WayDialog::GetTrackAttrPage() const {
    return findFirstPage<CTrackAttr>();
}
