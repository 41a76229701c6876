/*
 * Builds the dialog of a converter and fits the shared block pages to an object that moves parts.
 * The constructor adds the pages, stacks the tabs and asks for the front and rear entrance rows on
 * the Controls page. OnInitDialog then adjusts the Times, Energy and Statistics pages, each on its
 * own, so one page that is missing or not created does not hold up the others.
 */
#include "KorvantUI/objectdialogs/CNwConverterDialog.h"

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

CNwConverterDialog::CNwConverterDialog(ObjLink* link)
    : BlockDialog(templateId, u"Converter", Locks::both, link) {
    addPages({
        {new CNwConverterAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId}, {});
}

void CNwConverterDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated()) {
        // The processing and set-up rows make way for the moving time, which is switched on
        // separately.
        times->hideProcessingAndSetUpTimes();
        times->showMovingTime(true);
    }
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->showConveyorRows();
    if (CResStat* statistics = GetResStatPage(); statistics && statistics->isCreated()) {
        // The rows keep their rotation ids and change only their labels, so code that fills them
        // must go on using those ids.
        statistics->setRowLabel(CResStat::rotationEmpty, QStringLiteral("Moving empty:"));
        statistics->setRowLabel(CResStat::rotationLoaded, QStringLiteral("Moving loaded:"));
    }
}

CNwConverterAttr* CNwConverterDialog::GetNwConverterAttrPage() const {
    return findFirstPage<CNwConverterAttr>();
}
