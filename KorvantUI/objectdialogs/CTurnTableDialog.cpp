#include "KorvantUI/objectdialogs/CTurnTableDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CExitBehavior.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"
#include "KorvantUI/objectdialogs/pages/CTurnTableAttr.h"

#include <QLabel>

CTurnTableDialog::CTurnTableDialog(ObjLink* link)
    : BlockDialog(templateId, u"Line", Locks::both, link) {
    addPages({
        {new CTurnTableAttr, BlockPageKind::attributes},
        {new CTimes, BlockPageKind::times},
        {new CFailuresList, BlockPageKind::failures},
        {new CControls, BlockPageKind::controls},
        {new CExitBehavior, BlockPageKind::exit},
        {new CResStat, BlockPageKind::statistics},
        polyCurvePage(),
        {new CEnergy, BlockPageKind::energy},
        {new CCustomAttr, BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
    adjustControlsRows({CControls::entranceFrontId, CControls::entranceRearId,
                        CControls::speedLabelId, CControls::targetId, CControls::sensorsId},
                       {CControls::speedId});
}

void CTurnTableDialog::OnInitDialog() {
    BlockDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    if (CTimes* times = GetTimesPage(); times && times->isCreated())
        times->showRecoveryTimeOnly();
    if (CControls* controls = GetControlsPage(); controls && controls->isCreated())
        if (auto* speedLabel = qobject_cast<QLabel*>(
                DialogTemplates::findControl(*controls, CControls::speedLabelId)))
            speedLabel->setText(QStringLiteral("Target:"));
    if (CEnergy* energy = GetEnergyPage(); energy && energy->isCreated())
        energy->showConveyorRows();
}

CTurnTableAttr* CTurnTableDialog::GetTurnTableAttrPage() const {
    return findFirstPage<CTurnTableAttr>();
}
