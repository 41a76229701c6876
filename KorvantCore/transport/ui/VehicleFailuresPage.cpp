#include "KorvantCore/transport/ui/VehicleFailuresPage.h"

#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/VehicleMemberRows.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/pages/CFailuresList.h"

void VehicleFailuresPage::fill(Vehicle& vehicle, CVehicleDialog& dialog) {
    FailureManager& failures = vehicle.failures();
    StationFailuresPage::showFailed(failures, dialog);
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return;
    page->active.WriteChBox(failures.failureActive(),
                            failures.failureActiveOwn() || !vehicle.origin());
    StationFailuresPage::fillRows(failures, *page);
}

void VehicleFailuresPage::apply(Vehicle& vehicle, CVehicleDialog& dialog) {
    FailureManager& failures = vehicle.failures();
    StationFailuresPage::applyFailed(failures, vehicle.getEventCtl(), dialog);
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return;
    bool active = false;
    bool own = false;
    page->active.ReadChBox(active, own);
    if (active != failures.failureActive()) {
        TransientObject value;
        value.setBoolean(active);
        VehicleMemberRows::write(vehicle, "FailureActive", value);
    }
    StationFailuresPage::applyRows(failures, *page);
}

bool VehicleFailuresPage::onAction(Vehicle& vehicle, int code, CVehicleDialog& dialog) {
    CFailuresList* page = dialog.GetFailuresListPage();
    if (!page)
        return false;
    switch (code) {
    case CFailuresList::actionNew:
        StationFailuresPage::addFailure(vehicle.failures(), vehicle, *page);
        return true;
    case CFailuresList::actionEdit:
        StationFailuresPage::editSelected(vehicle.failures(), vehicle, *page);
        return true;
    case CFailuresList::actionDelete:
        StationFailuresPage::deleteSelected(vehicle.failures(), *page);
        return true;
    default:
        return false;
    }
}
