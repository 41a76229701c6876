/*
 * Puts together a drain's dialog from page classes, all in the constructor: first the pages, then
 * the rows of the Controls page, where the exit is treated apart because a drain has only an
 * entrance lock.
 */
#include "KorvantUI/objectdialogs/CDrainDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTypeStat.h"

CDrainDialog::CDrainDialog(ObjLink* link)
    : BlockDialog(templateId, u"Drain", Locks::entranceOnly, link) {
    // Two pages share the statistics kind, so the kind alone does not tell them apart.
    addPages({
        {new CTimes, BlockPageKind::times},
        {new CSetup(false), BlockPageKind::setup},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CResStat, BlockPageKind::statistics},
        {new CTypeStat, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    // The second list names the complete exit row, the same five controls that CControls moves
    // together.
    adjustControlsRows({CControls::beforeActionsId},
                       {CControls::exitLabelId, CControls::exitId, CControls::exitFrontId,
                        CControls::exitRearId, CControls::exitControlOnceId});
}
