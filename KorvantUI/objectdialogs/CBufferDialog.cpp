/*
 * Puts together a buffer's dialog from page classes and then narrows some of them to what a buffer
 * has. The constructor settles the pages and the Controls rows; changes to controls inside a page
 * wait for OnInitDialog, after the base class has done its own setup.
 */
#include "KorvantUI/objectdialogs/CBufferDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CBufferAttributes.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CBufferDialog::CBufferDialog(ObjLink* link)
    : BlockDialog(templateId, u"Buffer", Locks::both, link) {
    addPages({
        {new CBufferAttributes, BlockPageKind::attributes},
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

void CBufferDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // The base class reports failure through the dialog state, not a return value, so the state is
    // checked before any page is touched.
    if (inqDialogState() == failed)
        return;
    // A page can be absent or not yet created, so both are tested before its controls are changed.
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showDwellTimeOnly();
    // A buffer does not set up.
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->enableRow(CEnergy::settingUp, false);
}
