#include "KorvantUI/objectdialogs/CVehicleDialog.h"

#include "KorvantUI/objectdialogs/BlockPageShell.h"
#include "KorvantUI/objectdialogs/pages/CBattery.h"
#include "KorvantUI/objectdialogs/pages/CDriving.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"
#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"

CVehicleDialog::CVehicleDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Transporter", Locks::none, link) {
    addPages({
        {new CVehicleAttr, BlockPageKind::attributes},
        {new CVehicleLoadbay, BlockPageKind::attributes},
        {new CVehicleRouting, BlockPageKind::exit},
        {new CBattery, BlockPageKind::energy},
        {new CDriving, BlockPageKind::controls},
        {new CMU_VectorgraphicsAttr, BlockPageKind::graphics},
        {new CProdStat, BlockPageKind::statistics},
        {new CVehicleStat, BlockPageKind::statistics},
        {new CFailuresList, BlockPageKind::failures},
        {new BlockPageShell("CCustomAttr"), BlockPageKind::userDefined},
    });
    getPropSheet().EnableStackedTabs(true);
}

CVehicleAttr* CVehicleDialog::GetVehicleAttrPage() const {
    return findFirstPage<CVehicleAttr>();
}

CVehicleLoadbay* CVehicleDialog::GetVehicleLoadbayPage() const {
    return findFirstPage<CVehicleLoadbay>();
}

CVehicleRouting* CVehicleDialog::GetVehicleRoutingPage() const {
    return findFirstPage<CVehicleRouting>();
}

CBattery* CVehicleDialog::GetBatteryPage() const {
    return findFirstPage<CBattery>();
}

CDriving* CVehicleDialog::GetDrivingPage() const {
    return findFirstPage<CDriving>();
}

CVehicleStat* CVehicleDialog::GetVehicleStatPage() const {
    return findFirstPage<CVehicleStat>();
}
