#include "KorvantUI/objectdialogs/CNwTankDialog.h"

#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwTankAttr.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwTankDialog::CNwTankDialog(ObjLink* link) : BlockDialog(templateId, u"Tank", Locks::both, link) {
    addPages({
        {new CNwTankAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CFluidStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
}

CNwTankAttr* CNwTankDialog::GetTankAttrPage() const {
    return findFirstPage<CNwTankAttr>();
}

void CNwTankDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showSetupTimeOnly();
    if (CFluidStat* statistics = GetFluidStatPage(); statistics && statistics->isCreated()) {
        for (CFluidStat::Value row : {CFluidStat::throughput, CFluidStat::relOccupation,
                                      CFluidStat::relEmpty, CFluidStat::relFull})
            statistics->setRowVisible(row, true);
        statistics->setRowEnabled(CFluidStat::blocked, false);
        statistics->setRowEnabled(CFluidStat::working, false);
    }
}
