/*
 * Assembles the portioner from the common block dialog, one page of its own and the shared pages.
 * The constructor pairs each page with its kind and sets which rows the controls page shows. The
 * times page is trimmed later, in OnInitDialog, since it must have been created first.
 */
#include "KorvantUI/objectdialogs/CNwPortionerDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwPortionerAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwPortionerDialog::CNwPortionerDialog(ObjLink* link)
    : BlockDialog(templateId, u"Portioner", Locks::both, link) {
    addPages({
        {new CNwPortionerAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    // The first list names extra rows to show, here none; the second names rows to hide, here the
    // pull control with its label.
    adjustControlsRows({}, {CControls::pullLabelId, CControls::pullId});
}

CNwPortionerAttr* CNwPortionerDialog::GetPortionerAttrPage() const {
    return findFirstPage<CNwPortionerAttr>();
}

void CNwPortionerDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    // The test for null and for a created page comes first, as the call works on the page's
    // controls.
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showSetUpAndRecoveryTimeOnly();
}
