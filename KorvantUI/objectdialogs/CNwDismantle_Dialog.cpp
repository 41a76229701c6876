/*
 * Puts together the nine pages of a station dialog and relabels one button of the statistics page.
 * The constructor hands the pages to BlockDialog with their kinds; OnInitDialog later lets the
 * base do its set-up and then changes the button text, if the page and the text are there.
 */
#include "KorvantUI/objectdialogs/CNwDismantle_Dialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CImporterPropSheet.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CDismantleAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CSetup.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QAbstractButton>

CNwDismantle_Dialog::CNwDismantle_Dialog(ObjLink* link)
    : BlockDialog(templateId, u"Dismantle", Locks::both, link) {
    // Each page is paired with the kind it serves as, so a new page needs both its class and the
    // fitting BlockPageKind.
    addPages({
        {new CDismantleAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CSetup(false), BlockPageKind::setup},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CResStat, BlockPageKind::statistics},
        {new CImporterPropSheet, BlockPageKind::importer},
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::beforeActionsId}, {});
}

CDismantleAttr* CNwDismantle_Dialog::GetDismantleAttrPage() const {
    return findFirstPage<CDismantleAttr>();
}

void CNwDismantle_Dialog::OnInitDialog() {
    // The base runs first, since the state tested next and the statistics page's controls are
    // looked at after its set-up.
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    CResStat* statistics = GetResStatPage();
    // The page can be absent or not yet created; waiting is then null and the button keeps its
    // text.
    QAbstractButton* waiting = statistics && statistics->isCreated()
                                   ? statistics->button(CResStat::waitingTimesId)
                                   : nullptr;
    // The text is loaded in any case, but it is set only when both the button and the string were
    // found.
    if (const std::u16string* text = DialogIF::LoadString(blockingTimesText); waiting && text)
        waiting->setText(QString::fromStdU16String(*text));
}
