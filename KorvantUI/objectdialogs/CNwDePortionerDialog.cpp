/*
 * Builds the dialog of a deportioner from the general block pages. The constructor adds the pages,
 * stacks their tabs and takes the exit rows off the Controls page. OnInitDialog lets the base
 * initialise first and then cuts the Times page down to set-up and recovery time.
 */
#include "KorvantUI/objectdialogs/CNwDePortionerDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwDePortionerAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwDePortionerDialog::CNwDePortionerDialog(ObjLink* link)
    : BlockDialog(templateId, u"DePortioner", Locks::both, link) {
    addPages({
        {new CNwDePortionerAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CSetup(false), BlockPageKind::setup},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CResStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    // The first list, of rows to show, is empty; the second names the rows to hide. The separator
    // is listed with the exit rows so that it does not stay behind without them.
    adjustControlsRows({}, {CControls::exitFrontId, CControls::exitRearId,
                            CControls::exitControlOnceId, exitSeparatorId});
}

CNwDePortionerAttr* CNwDePortionerDialog::GetDePortionerAttrPage() const {
    return findFirstPage<CNwDePortionerAttr>();
}

void CNwDePortionerDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showSetUpAndRecoveryTimeOnly();
}
