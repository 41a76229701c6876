/*
 * Assembles a block dialog from eight pages and trims two of them once their controls exist. The
 * constructor only supplies the pages and the sheet's settings. The changes to the rows of Times
 * and Energy wait for OnInitDialog, after the base class has done its own initialisation.
 */
#include "KorvantUI/objectdialogs/CIOBufferDialog.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CIOBufferAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>

CIOBufferDialog::CIOBufferDialog(ObjLink* link)
    : BlockDialog(templateId, u"IOBuffer", Locks::both, link) {
    addPages({
        {new CIOBufferAttr, BlockPageKind::attributes},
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

CIOBufferAttr* CIOBufferDialog::GetIOBufferAttrPage() const {
    return findFirstPage<CIOBufferAttr>();
}

void CIOBufferDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    // The base initialisation can end in the failed state; the pages are then left as they are.
    if (inqDialogState() == failed)
        return;
    // A page can be missing or have no controls yet, so both are checked before its rows are
    // touched.
    if (CTimes* times = GetTimesPage(); times && times->isCreated()) {
        times->showDwellTimeOnly();
        auto* label =
            qobject_cast<QLabel*>(DialogTemplates::findControl(*times, CTimes::processingLabelId));
        // The row for the processing time gets the dwell time caption. If the label is not found,
        // is not a QLabel or the string does not load, no text is set here.
        if (const std::u16string* text = DialogIF::LoadString(dwellTimeText); label && text)
            label->setText(QString::fromStdU16String(*text));
    }
    // An input/output buffer neither sets up nor works on its units.
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated()) {
        energy->enableRow(CEnergy::settingUp, false);
        energy->enableRow(CEnergy::working, false);
    }
}
