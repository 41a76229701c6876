/*
 * Routes the events of a transporter's dialog and moves values between the transporter and the
 * dialog's pages. The plain member settings are rows of one table, which the fill walks from top
 * to bottom and the apply walks in two parts, with the start delay and the loading bay in between.
 * An apply is followed by a fill, so the pages show what was really taken. After the transporter's
 * share the moving unit gets the same event, and an apply then ends by renewing the routes. Pages
 * the dialog does not have are skipped.
 */
#include "KorvantCore/transport/ui/VehicleDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/LoadBayControlsWindows.h"
#include "KorvantCore/transport/ui/VehicleFailuresPage.h"
#include "KorvantCore/transport/ui/VehicleLoadBayPage.h"
#include "KorvantCore/transport/ui/VehicleMemberRows.h"
#include "KorvantCore/transport/ui/VehicleStatisticsPage.h"
#include "KorvantCore/units/ui/MatTokenDialog.h"
#include "KorvantCore/units/ui/MatTokenSizeFields.h"
#include "KorvantCore/util/ui/DialogFields.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/CVehicleDialog.h"
#include "KorvantUI/objectdialogs/pages/CBattery.h"
#include "KorvantUI/objectdialogs/pages/CDriving.h"
#include "KorvantUI/objectdialogs/pages/CVehicleAttr.h"
#include "KorvantUI/objectdialogs/pages/CVehicleLoadbay.h"
#include "KorvantUI/objectdialogs/pages/CVehicleRouting.h"
#include "KorvantUI/objectdialogs/pages/CVehicleStat.h"

#include <QLabel>
#include <QString>

#include <cmath>
#include <cstdio>
#include <span>
#include <string>

namespace {

// Names the page a row belongs to; vehiclePage turns it into the page itself.
enum class VehiclePage { attributes, routing, battery, driving, statistics };

// A member row of one of the pages.
struct VehiclePageRow {
    VehiclePage page;
    // The ownership flag stands in one of two places of a row: IsTractor has 0 in the first and
    // its flag in the second, Speed the other way round.
    VehicleMemberRows::Row row;
};

using V = Vehicle;
using Value = VehicleMemberRows::Value;
// In the order the apply takes them: the tractor before the speeds a wagon may not change, the
// capacity before the charge it bounds, the routing after the controls.
const VehiclePageRow vehicleRows[] = {
    {VehiclePage::attributes, CVehicleAttr::isTractorId, "IsTractor", Value::boolean, 0,
     V::ownIsTractor},
    {VehiclePage::attributes, CVehicleAttr::speedId, "Speed", Value::speed, V::ownSpeed, 0},
    {VehiclePage::attributes, CVehicleAttr::accelerationId, "Acceleration", Value::acceleration,
     V::ownAcceleration, 0},
    {VehiclePage::attributes, CVehicleAttr::decelerationId, "Deceleration", Value::acceleration,
     V::ownBraking, 0},
    {VehiclePage::attributes, CVehicleAttr::backwardsId, "Backwards", Value::boolean,
     V::ownBackwards, 0},
    {VehiclePage::attributes, CVehicleAttr::accelerationOnId, "AccelerationEnabled", Value::boolean,
     V::ownAccEnabled, 0},
    {VehiclePage::battery, CBattery::batteryUsedId, "BatteryUsed", Value::boolean,
     V::ownBatteryUsed, 0},
    {VehiclePage::battery, CBattery::capacityId, "BatCapacity", Value::real, V::ownCapacity, 0},
    {VehiclePage::battery, CBattery::chargeId, "BatCharge", Value::real, V::ownCharge, 0},
    {VehiclePage::battery, CBattery::reserveId, "BatReserve", Value::real, V::ownReserve, 0},
    {VehiclePage::battery, CBattery::basicConsumptionId, "BatBasicCons", Value::real,
     V::ownBasicConsumption, 0},
    {VehiclePage::battery, CBattery::drivingConsumptionId, "BatDriveCons", Value::real,
     V::ownDriveConsumption, 0},
    {VehiclePage::battery, CBattery::chargeCurrentId, "BatChargeCurrent", Value::real,
     V::ownChargeCurrent, 0},
    {VehiclePage::battery, CBattery::chargeControlId, "BatChargeCtrl", Value::path,
     V::ownChargeCtrl, 0, V::chargeCtrl},
    {VehiclePage::driving, CDriving::drivingId, "DriveCtrl", Value::path, V::ownDriveCtrl, 0,
     V::driveCtrl},
    {VehiclePage::driving, CDriving::routingId, "RoutingCtrl", Value::path, V::ownRouteCtrl, 0,
     V::routeCtrl},
    {VehiclePage::driving, CDriving::collisionId, "CollisionCtrl", Value::path, V::ownBumpCtrl, 0,
     V::bumpCtrl},
    {VehiclePage::driving, CDriving::distanceControlId, "DistanceCtrl", Value::path,
     V::ownDistanceCtrl, 0, V::distanceCtrl},
    {VehiclePage::driving, CDriving::distanceId, "Distance", Value::length, 0, V::ownDistance},
    {VehiclePage::routing, CVehicleRouting::automaticRoutingId, "AutomaticRouting", Value::boolean,
     0, V::ownAutoRouting},
    {VehiclePage::routing, CVehicleRouting::weightingAttributeId, "RouteWeightingAttr", Value::text,
     0, V::ownWeightAttr},
    {VehiclePage::driving, CDriving::destinationId, "DestCtrl", Value::path, V::ownDestCtrl, 0,
     V::destCtrl},
    {VehiclePage::driving, CDriving::speedId, "SpeedCtrl", Value::path, V::ownFinalSpeedCtrl, 0,
     V::finalSpeedCtrl},
    {VehiclePage::statistics, CVehicleStat::statisticsId, "ResStatOn", Value::boolean, 0,
     V::ownStatSwitch},
};

// The rows before this are the motion's; the start delay and the loading bay follow them.
constexpr std::size_t motionRowCount = 6;

// A new page kind needs its own case here, since a value without one gets the statistics page.
// Callers test the result for null and skip the row.
FieldPage* vehiclePage(CVehicleDialog& dialog, VehiclePage page) {
    switch (page) {
    case VehiclePage::attributes:
        return dialog.GetVehicleAttrPage();
    case VehiclePage::routing:
        return dialog.GetVehicleRoutingPage();
    case VehiclePage::battery:
        return dialog.GetBatteryPage();
    case VehiclePage::driving:
        return dialog.GetDrivingPage();
    default:
        return dialog.GetVehicleStatPage();
    }
}

void fillStartDelay(Vehicle& vehicle, CVehicleAttr& page) {
    if (ComboEditChCtrl* field = page.editList(CVehicleAttr::startDelayId))
        DistributedTimeField::write(vehicle.startDelay(), *field,
                                    DistributedTimeField::allButMatrixPlaceAndTypeDependent);
}

void applyStartDelay(Vehicle& vehicle, CVehicleAttr& page) {
    ComboEditChCtrl* field = page.editList(CVehicleAttr::startDelayId);
    if (!field)
        return;
    DistributedTime wanted;
    bool own = false;
    DistributedTimeField::read(vehicle.startDelay(), *field,
                               DistributedTimeField::allButMatrixPlaceAndTypeDependent, &vehicle,
                               wanted, own);
    // A vehicle without an origin has nothing to inherit from, so its start delay counts as its
    // own whatever the field's flag says.
    vehicle.setStartDelay(wanted, own || !vehicle.origin());
}

void fillAttributes(Vehicle& vehicle, CVehicleAttr& page) {
    if (QLabel* current = page.value(CVehicleAttr::currentSpeedId)) {
        // The motion is brought up to the present first, because CurrentSpeed is read right after.
        // A class, or a vehicle without an event controller, is read as it stands.
        if (EventCtl* controller = vehicle.getEventCtl(); controller && !vehicle.isClass())
            vehicle.updatePosition(*controller, true);
        const double speed = VehicleMemberRows::number(vehicle, "CurrentSpeed");
        current->setText(QString::fromStdString(VehicleDialog::currentSpeedText(speed)));
    }
    fillStartDelay(vehicle, page);
    // Runs after fillVehicleDialog has written the rows, so the toggle meets the acceleration box
    // in its new state.
    page.OnToggleAcceleration();
}

void fillVehicleDialog(Vehicle& vehicle, CVehicleDialog& dialog) {
    // The battery and the order state are brought up to now first.
    if (EventCtl* controller = vehicle.getEventCtl(); controller && !vehicle.isClass()) {
        // Booked before the rows are filled, since BatCharge is one of them.
        if (vehicle.hasVehicleFlag(Vehicle::batteryUsed))
            vehicle.bookCharge(controller->absoluteTime());
        if (vehicle.statistics())
            vehicle.updateOrderState(*controller);
    }
    for (const VehiclePageRow& entry : vehicleRows)
        if (FieldPage* page = vehiclePage(dialog, entry.page))
            VehicleMemberRows::fill(vehicle, entry.row, *page);
    if (CVehicleAttr* attributes = dialog.GetVehicleAttrPage())
        fillAttributes(vehicle, *attributes);
    if (CVehicleRouting* routing = dialog.GetVehicleRoutingPage()) {
        if (EditPushChCtrl* destination = routing->path(CVehicleRouting::destinationId)) {
            VehicleMemberRows::linkPathField(vehicle, *destination);
            // Without an origin the destination is shown as own even when its flag is not set, the
            // same rule applyStartDelay follows.
            DialogFields::writeBoxPathVar(
                *destination, vehicle.hasFlag(MatToken::ownDestination) || !vehicle.origin(),
                vehicle.destination());
        }
        routing->OnToggleAutomaticRouting();
    }
    if (CVehicleLoadbay* loadBay = dialog.GetVehicleLoadbayPage())
        VehicleLoadBayPage::fill(vehicle, *loadBay);
    if (CVehicleStat* statistics = dialog.GetVehicleStatPage())
        VehicleStatisticsPage::fill(vehicle, *statistics);
}

void applyDestination(Vehicle& vehicle, CVehicleRouting& page) {
    EditPushChCtrl* destination = page.path(CVehicleRouting::destinationId);
    if (!destination)
        return;
    std::string text;
    destination->ReadBoxTrimmedString(text);
    // Hands over the text together with the change flag; onDialogEvent calls refreshRoutes later,
    // once the whole apply is through.
    vehicle.applyDestinationText(text, destination->GetChangeFlag());
}

// The route is searched again for the vehicle and every vehicle derived from it.
void refreshRoutes(Vehicle& vehicle) {
    // The vehicle comes before its derivatives, and the recursion reaches every level: for A with
    // child B and grandchild C the order is A, B, C.
    vehicle.destinationChanged();
    for (std::int32_t index = 0; index < vehicle.derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(vehicle.derivativeAt(index)))
            refreshRoutes(*derived);
}

void applyVehicleDialog(Vehicle& vehicle, CVehicleDialog& dialog) {
    CVehicleAttr* attributes = dialog.GetVehicleAttrPage();
    CVehicleLoadbay* loadBay = dialog.GetVehicleLoadbayPage();
    const std::span<const VehiclePageRow> rows(vehicleRows);
    // Cleared at the start, so a refusal from an earlier apply is not reported again.
    dialog.setLastRefusal(0);
    // A refused row does not stop the others. Each refusal overwrites the one before, so with
    // refusals in the second and the eighth row the dialog keeps the eighth's.
    const auto applyRow = [&vehicle, &dialog](const VehiclePageRow& entry) {
        if (FieldPage* page = vehiclePage(dialog, entry.page))
            if (const std::uint32_t refusal = VehicleMemberRows::apply(vehicle, entry.row, *page))
                dialog.setLastRefusal(refusal);
    };
    // This part ends with AccelerationEnabled, and the later one begins with BatteryUsed. Adding
    // or removing a motion row means changing motionRowCount too, or the start delay and the
    // loading bay shift to another place in the order.
    for (const VehiclePageRow& entry : rows.first(motionRowCount))
        applyRow(entry);
    if (attributes)
        applyStartDelay(vehicle, *attributes);
    if (loadBay)
        VehicleLoadBayPage::apply(vehicle, *loadBay);
    for (const VehiclePageRow& entry : rows.subspan(motionRowCount))
        applyRow(entry);
    if (CVehicleRouting* routing = dialog.GetVehicleRoutingPage())
        applyDestination(vehicle, *routing);
    // Comes last, after the rows, the start delay, the loading bay and the destination, so that
    // nothing applied here is missed by the derived vehicles.
    vehicle.propagateToDerivatives();
}

// The objects that hold the route's entries selected in their frames, the selection of the
// transporter's frame cleared first; a track element stands for its track; then the frames
// around it.
void showVehicleRoute(Vehicle& vehicle) {
    // When the vehicle does not lie directly in a Network, the cast gives null and no selection is
    // cleared.
    if (auto* frame = dynamic_cast<Network*>(vehicle.getFrameOrFolder()))
        frame->deselectAll();
    ObjCommand select;
    select.kind = ObjCommand::select;
    for (std::size_t index = 0; index < vehicle.routeSize(); ++index) {
        OLObject* entry = vehicle.routeEntry(index);
        auto* element = dynamic_cast<ProdElement*>(entry);
        NwObj* holder = element ? element->stationNode() : dynamic_cast<NwObj*>(entry);
        // An entry that is null, or neither a track element nor an NwObj, has no holder and is
        // passed over.
        if (holder)
            holder->executeCommand(select);
    }
    // Each frame around the transporter is selected in the frame that holds it, up to the
    // model's top frame, so that the route can be found from there.
    for (NwObj* inner = vehicle.getFrameOrFolder(); inner && inner->isKindOf(Network::Class());) {
        // For a transporter in frame A, inside B, inside the top frame T: A is selected, then B. T
        // has no Network around it, so the loop ends without selecting it.
        NwObj* outer = inner->getLocation();
        if (!outer || !outer->isKindOf(Network::Class()))
            break;
        inner->executeCommand(select);
        inner = outer;
    }
}

// The transporter's own share of an event; the failure manager's share comes first.
void onVehicleEvent(Vehicle& vehicle, int code, CVehicleDialog& dialog) {
    switch (code) {
    case VehicleDialog::actionLoadBayControls:
        LoadBayControlsWindows::open(vehicle);
        return;
    case VehicleDialog::actionLoadBaySensors:
        VehicleLoadBayPage::showSensors(vehicle);
        return;
    case VehicleDialog::actionShowRoute:
        showVehicleRoute(vehicle);
        return;
    case VehicleDialog::actionApply:
        VehicleFailuresPage::apply(vehicle, dialog);
        applyVehicleDialog(vehicle, dialog);
        // The pages show what the transporter took.
        [[fallthrough]];
    case VehicleDialog::actionFill:
        VehicleFailuresPage::fill(vehicle, dialog);
        fillVehicleDialog(vehicle, dialog);
        return;
    default:
        // A code not listed above may be a button of the Failures page. The answer is not needed,
        // because the unit gets the event next in either case.
        VehicleFailuresPage::onAction(vehicle, code, dialog);
        return;
    }
}

// The moving unit's share of an event, after the transporter's: its size on the transporter's
// Attributes page, its Graphics and Product Statistics pages, then its own commands.
void onUnitEvent(Vehicle& vehicle, int code, CVehicleDialog& dialog) {
    CVehicleAttr* attributes = dialog.GetVehicleAttrPage();
    // Without an Attributes page there are no size fields; the unit gets null for them and still
    // handles the event.
    if (!attributes) {
        MatTokenDialog pages(dialog, nullptr);
        vehicle.onDialogEvent(code, &pages);
        return;
    }
    // The two functions find controls on the Attributes page by id, so the unit's size code works
    // on the transporter's layout. The size is declared before the pages that receive its address,
    // so it outlives them; both last only for this call.
    MatTokenSizeFields size =
        MatTokenSizeFields::onPage([attributes](int id) { return attributes->edit(id); },
                                   [attributes](int id) { return attributes->value(id); });
    MatTokenDialog pages(dialog, &size);
    vehicle.onDialogEvent(code, &pages);
}

CVantrixDialog* createVehicleDialog(NwObj& vehicle) {
    return new CVehicleDialog(vehicle.getObjLink());
}

} // namespace

std::string VehicleDialog::currentSpeedText(double speed) {
    const PredestSettings::Unit unit = PredestSettings::speedUnitInEffect();
    // Dealt with first, so that the comparisons, the rounding and the formatting below see only
    // finite numbers.
    if (!std::isfinite(speed))
        return std::string("+\u221e ") + unit.name;
    // The limits apply to the speed before it is converted to the unit. 0.0000004 becomes 0;
    // 0.00001234567 times 1e10 is 123456.7, which rounds to 123457 and gives 0.0000123457.
    if (std::fabs(speed) < 1e-6)
        speed = 0;
    else if (std::fabs(speed) < 1e-4)
        speed = std::round(speed * 1e10) / 1e10;
    char text[32];
    // Ten significant digits: a speed of 1 with a unit factor of 3 gives 0.3333333333, which is 12
    // characters and so within the 13 that are kept. The longest text of this format, with sign
    // and exponent, fits the buffer.
    std::snprintf(text, sizeof text, "%.10g", speed / unit.factor);
    return std::string(text).substr(0, 13) + ' ' + unit.name;
}

void VehicleDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* vehicle = dynamic_cast<Vehicle*>(&object);
    auto* vehicleDialog = dynamic_cast<CVehicleDialog*>(dialog);
    if (!vehicle)
        return;
    // The loading-bay controls window tells of its closing also without the dialog.
    if (code == actionLoadBayControlsOk) {
        LoadBayControlsWindows::apply(*vehicle);
        return;
    }
    if (code == actionLoadBayControlsCancel) {
        LoadBayControlsWindows::forget(*vehicle);
        return;
    }
    // Everything from here on works on the pages, so an event without a transporter's dialog ends
    // here.
    if (!vehicleDialog)
        return;
    onVehicleEvent(*vehicle, code, *vehicleDialog);
    onUnitEvent(*vehicle, code, *vehicleDialog);
    // Waits until both shares have been applied, so the search starts from the destination the
    // dialog has just set.
    if (code == actionApply)
        refreshRoutes(*vehicle);
}

void VehicleDialog::install() {
    // Ties the function that makes the dialog and the one that handles its events to the Vehicle
    // class. The loading-bay windows are installed along with it, so one call sets up both.
    ObjectDialogs::registerClass({Vehicle::Class(), createVehicleDialog, onDialogEvent, true});
    LoadBayControlsWindows::install();
}
