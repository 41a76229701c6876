#include "KorvantUI/objectdialogs/CLineDialog.h"

#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

CLineDialog::CLineDialog(ObjLink* link) : BlockDialog(templateId, u"Line", Locks::both, link) {
    addPages({
        {new CLineAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new BlockPageShell("CCustomAttr"), BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    // Units travelling backwards enter at the exit end and leave at the entrance end.
    adjustControlsRows({CControls::backwardEntranceLabelId, CControls::backwardEntranceId,
                        CControls::backwardEntranceFrontId, CControls::backwardEntranceRearId,
                        CControls::backwardExitLabelId, CControls::backwardExitId,
                        CControls::backwardExitFrontId, CControls::backwardExitRearId,
                        CControls::sensorsId, CControls::beforeActionsId},
                       {});
}

CLineAttr* CLineDialog::GetLineAttrPage() const {
    return findFirstPage<CLineAttr>();
}
