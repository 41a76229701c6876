/*
 * Passes the vehicle's own failures and the dialog's failures page on to StationFailuresPage,
 * which does the filling, the applying and the button handling; onAction returns its answer
 * unchanged, and only fill and apply hand over the dialog itself.
 */
#include "KorvantCore/transport/ui/VehicleFailuresPage.h"

#include "KorvantCore/carriers/ui/StationFailuresPage.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"

void VehicleFailuresPage::fill(Vehicle& vehicle, CVehicleDialog& dialog) {
    StationFailuresPage::fillOwn(vehicle.failures(), vehicle, dialog, dialog.GetFailuresListPage());
}

void VehicleFailuresPage::apply(Vehicle& vehicle, CVehicleDialog& dialog) {
    StationFailuresPage::applyOwn(vehicle.failures(), vehicle, dialog,
                                  dialog.GetFailuresListPage());
}

bool VehicleFailuresPage::onAction(Vehicle& vehicle, int code, CVehicleDialog& dialog) {
    return StationFailuresPage::onOwnAction(vehicle.failures(), vehicle, code,
                                            dialog.GetFailuresListPage());
}
