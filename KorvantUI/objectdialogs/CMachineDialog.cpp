/*
 * Puts together a block dialog of ten pages in the constructor and leaves the rest of its
 * behaviour to BlockDialog.
 */
#include "KorvantUI/objectdialogs/CMachineDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CMachineAttributes.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CMachineDialog::CMachineDialog(ObjLink* link)
    : BlockDialog(templateId, u"Machine", Locks::both, link) {
    // Each page is listed with its kind, so a new page needs both. The Importer page is a sheet in
    // itself: it looks at the first page of the sheet around it to choose its sub-pages, so what
    // stands first matters to it as well.
    addPages({
        {new CMachineAttributes, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CSetup(true), BlockPageKind::setup},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::beforeActionsId}, {});
}
