/*
 * Hands four pages to BlockDialog with the entrance lock alone, and fits the shared fluid
 * statistics page to a drain once the base has initialised the dialog.
 */
#include "KorvantUI/objectdialogs/CNwFluidDrainDialog.h"

#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwFluidDrainAttr.h"

CNwFluidDrainDialog::CNwFluidDrainDialog(ObjLink* link)
    : BlockDialog(templateId, u"FluidDrain", Locks::entranceOnly, link) {
    addPages({
        {new CNwFluidDrainAttr, BlockPageKind::attributes},
        {new CFailuresList, BlockPageKind::failures},
        {new CFluidStat, BlockPageKind::statistics},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
}

CNwFluidDrainAttr* CNwFluidDrainDialog::GetFluiddrainAttrPage() const {
    return findFirstPage<CNwFluidDrainAttr>();
}

void CNwFluidDrainDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // After a failed base set-up the pages are left alone.
    if (inqDialogState() == failed)
        return;
    // The rows can be changed only when the page is there and its controls have been created.
    if (CFluidStat* statistics = GetFluidStatPage(); statistics && statistics->isCreated()) {
        // These rows are switched on explicitly, together with the button for the detailed table
        // below.
        for (CFluidStat::Value row : {CFluidStat::maxFlowRate, CFluidStat::throughput,
                                      CFluidStat::throughputPerHour, CFluidStat::throughputPerDay})
            statistics->setRowVisible(row, true);
        statistics->setButtonVisible(CFluidStat::detailedTableId, true);
        // The two states that do not apply are disabled here, not hidden.
        statistics->setRowEnabled(CFluidStat::blocked, false);
        statistics->setRowEnabled(CFluidStat::settingUp, false);
    }
}
