#include "KorvantUI/objectdialogs/CBufferDialog.h"

#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CBufferDialog::CBufferDialog(ObjLink* link)
    : BlockDialog(templateId, u"Buffer", Locks::both, link) {
    addPages({
        {new BlockPageShell("CBufferAttributes"), BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new BlockPageShell("CEnergy"), BlockPageKind::energy},
        {new BlockPageShell("CCustomAttr"), BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::beforeActionsId}, {});
}

void CBufferDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    CTimes* times = GetTimesPage();
    if (inqDialogState() == failed || !times || !times->isCreated())
        return;
    times->showDwellTimeOnly();
}
