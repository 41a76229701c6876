#include "KorvantUI/objectdialogs/CPlaceDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CPlaceDialog::CPlaceDialog(ObjLink* link) : BlockDialog(templateId, u"Place", Locks::both, link) {
    addPages({
        {new CTimes, BlockPageKind::times},
        {new CSetup(false), BlockPageKind::setup},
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
