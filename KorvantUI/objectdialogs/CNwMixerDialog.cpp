/*
 * Assembles the mixer's pages on the common block dialog and then fits the shared ones to a mixer.
 * The constructor hands over each page together with its kind, so the two cannot drift apart. The
 * rows are changed in OnInitDialog, once the base class has run, because they belong to pages that
 * must have been created by then.
 */
#include "KorvantUI/objectdialogs/CNwMixerDialog.h"

#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CFluidStat.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerAttr.h"
#include "KorvantUI/objectdialogs/pages/CNwMixerControls.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwMixerDialog::CNwMixerDialog(ObjLink* link)
    : BlockDialog(templateId, u"Mixer", Locks::both, link) {
    addPages({
        {new CNwMixerAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CNwMixerControls, BlockPageKind::controls},
        {new CFluidStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
}

CNwMixerAttr* CNwMixerDialog::GetMixerAttrPage() const {
    return findFirstPage<CNwMixerAttr>();
}

CNwMixerControls* CNwMixerDialog::GetMixerControlsPage() const {
    return findFirstPage<CNwMixerControls>();
}

void CNwMixerDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // After a failed start of the base class the pages are left alone.
    if (inqDialogState() == failed)
        return;
    // Each label is hidden together with its field, so that no caption stays behind without its
    // value.
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        PageRows::show(*times,
                       {CTimes::cycleLabelId, CTimes::cycleTimeId, CTimes::recoveryStartLabelId,
                        CTimes::recoveryStartId},
                       false);
    // The other rows of the statistics page keep the state they have; just these two are switched
    // on.
    if (CFluidStat* statistics = GetFluidStatPage(); statistics && statistics->isCreated())
        for (CFluidStat::Value row : {CFluidStat::throughput, CFluidStat::relEmpty})
            statistics->setRowVisible(row, true);
}
