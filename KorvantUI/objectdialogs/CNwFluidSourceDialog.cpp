/*
 * Hands four pages to BlockDialog with the exit lock alone, and fits the shared fluid statistics
 * page to a source once the base has initialised the dialog.
 */
#include "KorvantUI/objectdialogs/CNwFluidSourceDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidSourceAttr.h"

CNwFluidSourceDialog::CNwFluidSourceDialog(ObjLink* link)
    : BlockDialog(templateId, u"FluidSource", Locks::exitOnly, link) {
    addPages({
        {new CNwFluidSourceAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CFluidStat, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
}

CNwFluidSourceAttr* CNwFluidSourceDialog::GetFluidsourceAttrPage() const {
    return findFirstPage<CNwFluidSourceAttr>();
}

void CNwFluidSourceDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // Leaves before the statistics page is touched if the base set-up failed.
    if (inqDialogState() == failed)
        return;
    if (CFluidStat* statistics = GetFluidStatPage(); statistics && statistics->isCreated()) {
        // Of the optional rows this dialog switches on the amount alone; blocked and settingUp are
        // disabled, not hidden, and the test above ensures that the controls exist.
        statistics->setRowVisible(CFluidStat::amount, true);
        statistics->setRowEnabled(CFluidStat::blocked, false);
        statistics->setRowEnabled(CFluidStat::settingUp, false);
    }
}
