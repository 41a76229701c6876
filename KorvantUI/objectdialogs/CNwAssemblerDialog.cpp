/*
 * Builds the dialog of an assembly station and adapts the general block pages to it. The
 * constructor adds the pages, stacks their tabs and adjusts the Controls rows: the row for the
 * actions before is wanted, the pull rows are not. After the base has initialised, OnInitDialog
 * gives the waiting times button on the Statistics page a text that suits an assembly station.
 */
#include "KorvantUI/objectdialogs/CNwAssemblerDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CAssemblerAttr.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QAbstractButton>

CNwAssemblerDialog::CNwAssemblerDialog(ObjLink* link)
    : BlockDialog(templateId, u"Assembly", Locks::both, link) {
    addPages({
        {new CAssemblerAttr, BlockPageKind::attributes},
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
    // Ten pages are added above, which is why the tabs are stacked in rows.
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::beforeActionsId}, {CControls::pullLabelId, CControls::pullId});
}

CAssemblerAttr* CNwAssemblerDialog::GetAssemblerAttrPage() const {
    return findFirstPage<CAssemblerAttr>();
}

void CNwAssemblerDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    CResStat* statistics = GetResStatPage();
    // Stays null when the Statistics page is missing or not created, so that the lookup of the
    // button is never tried on such a page.
    QAbstractButton* waiting = statistics && statistics->isCreated()
                                   ? statistics->button(CResStat::waitingTimesId)
                                   : nullptr;
    // The text is loaded first and both pointers are tested after it; if either is null, the
    // button keeps the text it has.
    if (const std::u16string* text = DialogIF::LoadString(waitingTimesText); waiting && text)
        waiting->setText(QString::fromStdU16String(*text));
}
