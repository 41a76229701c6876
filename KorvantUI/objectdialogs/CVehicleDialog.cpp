#include "KorvantUI/objectdialogs/CVehicleDialog.h"

#include "KorvantUI/objectdialogs/pages/CBattery.h"
#include "KorvantUI/objectdialogs/pages/CCustomAttr.h"
#include "KorvantUI/objectdialogs/pages/CDriving.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"
#include "KorvantUI/objectdialogs/pages/CMU_VectorgraphicsAttr.h"
#include "KorvantUI/objectdialogs/pages/CProdStat.h"
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"
#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"

#include <vector>

CVehicleDialog::CVehicleDialog(ObjLink* link)
    : CMatTokenDialog(templateId, u"Transporter", Locks::none, link) {
    std::vector<Page> pages = {
        {new CVehicleAttr, BlockPageKind::attributes},
        {new CVehicleLoadbay, BlockPageKind::attributes},
        {new CVehicleRouting, BlockPageKind::exit},
        {new CFailuresList, BlockPageKind::failures},
        {new CDriving, BlockPageKind::controls},
        {new CBattery, BlockPageKind::energy},
    };
    if (showsGraphicsPage())
        pages.push_back({new CMU_VectorgraphicsAttr, BlockPageKind::graphics});
    pages.insert(pages.end(), {
                                  {new CProdStat, BlockPageKind::statistics},
                                  {new CVehicleStat, BlockPageKind::statistics},
                                  {new CCustomAttr, BlockPageKind::userDefined},
                              });
    addPages(pages);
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
