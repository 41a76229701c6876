#include "KorvantCore/transport/ui/VehicleDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/carriers/ui/ControlPathField.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SensorListEditor.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ui/DistributedTimeField.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/ui/LoadBayControlsWindows.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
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
#include <limits>
#include <optional>
#include <span>
#include <string>

namespace {

enum class VehiclePage { attributes, loadBay, routing, battery, driving, statistics };
enum class VehicleValue { speed, acceleration, length, real, boolean, text, path };

// A setting of a page that the transporter's member of that name reads and writes.
struct VehicleRow {
    VehiclePage page;
    int id;
    const char* member;
    VehicleValue value;
    std::uint32_t own;       // its own-value flag among the vehicle's flags
    std::uint8_t furtherOwn; // or among the further ones
    int control = -1;        // the control a path row shows
};

using V = Vehicle;
// In the order the apply takes them: the tractor before the speeds a wagon may not change, the
// capacity before the charge it bounds, the routing after the controls.
const VehicleRow vehicleRows[] = {
    {VehiclePage::attributes, CVehicleAttr::isTractorId, "IsTractor", VehicleValue::boolean, 0,
     V::ownIsTractor},
    {VehiclePage::attributes, CVehicleAttr::speedId, "Speed", VehicleValue::speed, V::ownSpeed, 0},
    {VehiclePage::attributes, CVehicleAttr::accelerationId, "Acceleration",
     VehicleValue::acceleration, V::ownAcceleration, 0},
    {VehiclePage::attributes, CVehicleAttr::decelerationId, "Deceleration",
     VehicleValue::acceleration, V::ownBraking, 0},
    {VehiclePage::attributes, CVehicleAttr::backwardsId, "Backwards", VehicleValue::boolean,
     V::ownBackwards, 0},
    {VehiclePage::attributes, CVehicleAttr::accelerationOnId, "AccelerationEnabled",
     VehicleValue::boolean, V::ownAccEnabled, 0},
    {VehiclePage::battery, CBattery::batteryUsedId, "BatteryUsed", VehicleValue::boolean,
     V::ownBatteryUsed, 0},
    {VehiclePage::battery, CBattery::capacityId, "BatCapacity", VehicleValue::real, V::ownCapacity,
     0},
    {VehiclePage::battery, CBattery::chargeId, "BatCharge", VehicleValue::real, V::ownCharge, 0},
    {VehiclePage::battery, CBattery::reserveId, "BatReserve", VehicleValue::real, V::ownReserve, 0},
    {VehiclePage::battery, CBattery::basicConsumptionId, "BatBasicCons", VehicleValue::real,
     V::ownBasicConsumption, 0},
    {VehiclePage::battery, CBattery::drivingConsumptionId, "BatDriveCons", VehicleValue::real,
     V::ownDriveConsumption, 0},
    {VehiclePage::battery, CBattery::chargeCurrentId, "BatChargeCurrent", VehicleValue::real,
     V::ownChargeCurrent, 0},
    {VehiclePage::battery, CBattery::chargeControlId, "BatChargeCtrl", VehicleValue::path,
     V::ownChargeCtrl, 0, V::chargeCtrl},
    {VehiclePage::driving, CDriving::drivingId, "DriveCtrl", VehicleValue::path, V::ownDriveCtrl, 0,
     V::driveCtrl},
    {VehiclePage::driving, CDriving::routingId, "RoutingCtrl", VehicleValue::path, V::ownRouteCtrl,
     0, V::routeCtrl},
    {VehiclePage::driving, CDriving::collisionId, "CollisionCtrl", VehicleValue::path,
     V::ownBumpCtrl, 0, V::bumpCtrl},
    {VehiclePage::driving, CDriving::distanceControlId, "DistanceCtrl", VehicleValue::path,
     V::ownDistanceCtrl, 0, V::distanceCtrl},
    {VehiclePage::driving, CDriving::distanceId, "Distance", VehicleValue::length, 0,
     V::ownDistance},
    {VehiclePage::routing, CVehicleRouting::automaticRoutingId, "AutomaticRouting",
     VehicleValue::boolean, 0, V::ownAutoRouting},
    {VehiclePage::routing, CVehicleRouting::weightingAttributeId, "RouteWeightingAttr",
     VehicleValue::text, 0, V::ownWeightAttr},
    {VehiclePage::driving, CDriving::destinationId, "DestCtrl", VehicleValue::path, V::ownDestCtrl,
     0, V::destCtrl},
    {VehiclePage::driving, CDriving::speedId, "SpeedCtrl", VehicleValue::path, V::ownFinalSpeedCtrl,
     0, V::finalSpeedCtrl},
    {VehiclePage::statistics, CVehicleStat::statisticsId, "ResStatOn", VehicleValue::boolean, 0,
     V::ownStatSwitch},
};

// An accumulating line as loading bay moves its units itself: its motion, with the line's own
// flags.
const VehicleRow accumulatingBayRows[] = {
    {VehiclePage::loadBay, CVehicleLoadbay::backwardsId, "LoadBayBackwards", VehicleValue::boolean,
     0, 0},
    {VehiclePage::loadBay, CVehicleLoadbay::accelerationOnId, "LoadBayAccelerationEnabled",
     VehicleValue::boolean, 0, 0},
    {VehiclePage::loadBay, CVehicleLoadbay::speedId, "LoadBaySpeed", VehicleValue::speed, 0, 0},
    {VehiclePage::loadBay, CVehicleLoadbay::accelerationId, "LoadBayAcceleration",
     VehicleValue::acceleration, 0, 0},
    {VehiclePage::loadBay, CVehicleLoadbay::decelerationId, "LoadBayDeceleration",
     VehicleValue::acceleration, 0, 0},
};

// The rows before this are the motion's; the start delay and the loading bay follow them.
constexpr std::size_t motionRowCount = 6;

// The names of the loading-bay types, in the order of their values, as the member takes them.
constexpr const char* loadBayTypeMemberNames[] = {"Matrix", "Line", "AccumulatingLine"};
constexpr std::uint32_t capacityRefusedMessage = 8658;
constexpr std::uint32_t accumulationRefusedMessage = 8648;
constexpr std::uint32_t loadBayTypeRefusedMessage = 8687;

FieldPage* vehiclePage(CVehicleDialog& dialog, VehiclePage page) {
    switch (page) {
    case VehiclePage::attributes:
        return dialog.GetVehicleAttrPage();
    case VehiclePage::loadBay:
        return dialog.GetVehicleLoadbayPage();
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

// A member of the transporter as the method language reads it, into `value`; whether it is set
// on the transporter itself.
bool readVehicleMember(Vehicle& vehicle, const char* name, TransientObject& value) {
    ZYQ_TableString member(name);
    MemberAccess request;
    request.result = &value;
    request.name = member.getEntry();
    vehicle.accessMember(request);
    return request.ownership != 0 || !vehicle.origin();
}

double vehicleNumber(Vehicle& vehicle, const char* name) {
    TransientObject value;
    readVehicleMember(vehicle, name, value);
    return value.numericValue();
}

// Writes the member as the method language does; a refusal is shown with its text.
void writeVehicleMember(Vehicle& vehicle, const char* name, const TransientObject& value) {
    ZYQ_TableString member(name);
    TransientObject result;
    MemberAccess request;
    request.mode = MemberAccess::assignment;
    request.result = &result;
    request.assigned = &value;
    request.name = member.getEntry();
    vehicle.accessMember(request);
    if (result.getKind() == TransientObject::kindError)
        showMessageUtf8(result.getString(), buttonsOk, iconError);
}

// The speed as the edit fields take it: infinite for -1.
double fieldSpeed(double memberSpeed) {
    return memberSpeed < 0 ? std::numeric_limits<double>::infinity() : memberSpeed;
}

void fillVehicleRow(Vehicle& vehicle, const VehicleRow& row, FieldPage& page) {
    if (row.value == VehicleValue::path) {
        if (EditChCtrl* field = page.edit(row.id)) {
            const auto control = static_cast<Vehicle::Control>(row.control);
            ControlPathField::show(*field, vehicle.control(control),
                                   vehicle.ownsControl(control) || !vehicle.origin());
        }
        return;
    }
    TransientObject value;
    const bool own = readVehicleMember(vehicle, row.member, value);
    const double number = value.numericValue();
    if (row.value == VehicleValue::boolean) {
        if (CheckChCtrl* box = page.check(row.id))
            box->WriteChBox(value.getBoolean(), own);
        return;
    }
    EditChCtrl* field = page.edit(row.id);
    if (!field)
        return;
    switch (row.value) {
    case VehicleValue::speed:
        field->WriteChBoxSpeedOrMinus1(fieldSpeed(number), own);
        return;
    case VehicleValue::acceleration:
        field->WriteChBoxAcceleration(number, own);
        return;
    case VehicleValue::length:
        field->WriteChBoxLength(number, own);
        return;
    case VehicleValue::real:
        field->WriteBoxNumber(number);
        field->SetChangeFlag(own);
        return;
    default: {
        const char* text = value.getString();
        field->WriteBoxString(text ? text : "");
        field->SetChangeFlag(own);
        return;
    }
    }
}

// The value the row's control holds into `typed`, as the member takes it; a field that still
// shows the held value gives that value unchanged. False when the control is not there.
bool typedVehicleValue(const VehicleRow& row, FieldPage& page, const TransientObject& held,
                       bool& own, TransientObject& typed) {
    if (row.value == VehicleValue::boolean) {
        CheckChCtrl* box = page.check(row.id);
        if (!box)
            return false;
        bool on = false;
        box->ReadChBox(on, own);
        typed.setBoolean(on);
        return true;
    }
    EditChCtrl* field = page.edit(row.id);
    if (!field)
        return false;
    own = field->GetChangeFlag();
    double number = held.numericValue();
    bool changed = false;
    switch (row.value) {
    case VehicleValue::speed:
        number = fieldSpeed(number);
        field->ReadChBoxSpeedOrMinus1_2(number, nullptr);
        typed.setSpeed(std::isinf(number) ? Vehicle::infiniteSpeed : number);
        break;
    case VehicleValue::acceleration:
        field->ReadChBoxAcceleration2(number, nullptr);
        typed.setAcceleration(number);
        break;
    case VehicleValue::length:
        field->ReadChBoxLength(number, changed);
        typed.setLength(number);
        break;
    case VehicleValue::real:
        field->ReadChBoxDouble2(number, nullptr);
        typed.setNumber(TransientObject::kindReal, number);
        break;
    default: {
        std::string text;
        field->ReadBoxTrimmedString(text);
        typed.setString(text.c_str());
        break;
    }
    }
    return true;
}

bool sameVehicleValue(const TransientObject& typed, const TransientObject& held,
                      VehicleValue value) {
    switch (value) {
    case VehicleValue::boolean:
        return typed.getBoolean() == held.getBoolean();
    case VehicleValue::text: {
        const char* shown = typed.getString();
        const char* stored = held.getString();
        return std::string(shown ? shown : "") == std::string(stored ? stored : "");
    }
    default:
        return typed.numericValue() == held.numericValue();
    }
}

std::string pathText(const PathVar* path) {
    const std::optional<std::string> text = path ? path->getPath() : std::nullopt;
    return text.value_or(std::string());
}

void applyVehicleRow(Vehicle& vehicle, const VehicleRow& row, FieldPage& page) {
    bool own = true;
    TransientObject held;
    const bool heldOwn =
        row.value != VehicleValue::path && readVehicleMember(vehicle, row.member, held);
    TransientObject typed;
    if (!typedVehicleValue(row, page, held, own, typed))
        return;
    if (row.value == VehicleValue::path) {
        const auto control = static_cast<Vehicle::Control>(row.control);
        const bool ownPath = vehicle.ownsControl(control);
        if (!own && vehicle.origin()) {
            if (ownPath)
                vehicle.inheritSettings(row.own, row.furtherOwn);
            return;
        }
        const char* text = typed.getString();
        if (!ownPath || pathText(vehicle.control(control)) != (text ? text : ""))
            writeVehicleMember(vehicle, row.member, typed);
        return;
    }
    if (!own && vehicle.origin()) {
        if (heldOwn)
            vehicle.inheritSettings(row.own, row.furtherOwn);
        return;
    }
    if (!heldOwn || !sameVehicleValue(typed, held, row.value))
        writeVehicleMember(vehicle, row.member, typed);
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
    const int corrected = DistributedTimeField::read(
        vehicle.startDelay(), *field, DistributedTimeField::allButMatrixPlaceAndTypeDependent,
        wanted, own);
    if (corrected != 0)
        showMessageId(static_cast<std::uint32_t>(corrected), buttonsOk, iconError);
    vehicle.setStartDelay(wanted, own || !vehicle.origin());
}

void fillAttributes(Vehicle& vehicle, CVehicleAttr& page) {
    if (QLabel* current = page.value(CVehicleAttr::currentSpeedId)) {
        if (EventCtl* controller = vehicle.getEventCtl(); controller && !vehicle.isClass())
            vehicle.updatePosition(*controller, true);
        const double speed = vehicleNumber(vehicle, "CurrentSpeed");
        current->setText(QString::fromStdString(VehicleDialog::currentSpeedText(speed)));
    }
    fillStartDelay(vehicle, page);
    page.OnToggleAcceleration();
}

// Load bay

MatCarrier* loadBayOf(Vehicle& vehicle) {
    return dynamic_cast<MatCarrier*>(vehicle.getCarrier());
}

void fillLoadBay(Vehicle& vehicle, CVehicleLoadbay& page) {
    const int type = vehicle.loadBayType();
    if (ComboChCtrl* list = page.list(CVehicleLoadbay::typeId)) {
        list->ResetContent();
        for (const char* name : loadBayTypeMemberNames)
            list->AddString(QString::fromUtf8(name).toStdU16String().c_str());
        list->SetCurSel(type);
        TransientObject held;
        list->SetChangeFlag(readVehicleMember(vehicle, "LoadBayType", held));
    }
    page.OnToggleMatrixLoadBay(type);
    if (type == Vehicle::matrixBay)
        return;
    if (EditChCtrl* length = page.edit(CVehicleLoadbay::lengthId)) {
        TransientObject held;
        const bool own = readVehicleMember(vehicle, "LoadBayLength", held);
        length->WriteChBoxLength(held.numericValue(), own);
    }
    MatCarrier* carrier = loadBayOf(vehicle);
    if (EditChCtrl* capacity = page.edit(CVehicleLoadbay::capacityId); capacity && carrier) {
        capacity->WriteBoxNumber(carrier->capacity());
        capacity->SetChangeFlag(carrier->owns(MatCarrier::ownCapacity) || !vehicle.origin());
    }
    if (CheckChCtrl* accumulating = page.check(CVehicleLoadbay::accumulatingId);
        accumulating && carrier)
        accumulating->WriteChBox(carrier->flagSetting(MatCarrier::FlagSetting::accumulating),
                                 carrier->ownsFlagSetting(MatCarrier::FlagSetting::accumulating));
    if (type != Vehicle::accumulatingLineBay)
        return;
    for (const VehicleRow& row : accumulatingBayRows)
        fillVehicleRow(vehicle, row, page);
    if (QLabel* current = page.value(CVehicleLoadbay::currentSpeedId))
        current->setText(QString::fromStdString(
            VehicleDialog::currentSpeedText(vehicleNumber(vehicle, "LoadBayCurrentSpeed"))));
    page.OnToggleAcceleration();
}

void applyLoadBayType(Vehicle& vehicle, CVehicleLoadbay& page) {
    ComboChCtrl* list = page.list(CVehicleLoadbay::typeId);
    const long chosen = list ? list->GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<long>(std::size(loadBayTypeMemberNames)))
        return;
    auto type = static_cast<Vehicle::LoadBayType>(chosen);
    if (!list->GetChangeFlag() && vehicle.origin())
        type = static_cast<Vehicle*>(vehicle.origin())->loadBayType();
    if (type == vehicle.loadBayType())
        return;
    if (!vehicle.canChangeLoadBay()) {
        showMessageId(loadBayTypeRefusedMessage, buttonsOk, iconError);
        return;
    }
    // The controls window shows the rows of the old loading bay: it goes unapplied.
    LoadBayControlsWindows::close(vehicle);
    vehicle.setLoadBayType(type);
}

void applyLineBay(Vehicle& vehicle, CVehicleLoadbay& page) {
    if (vehicle.loadBayType() == Vehicle::matrixBay)
        return;
    if (EditChCtrl* length = page.edit(CVehicleLoadbay::lengthId)) {
        const double held = vehicleNumber(vehicle, "LoadBayLength");
        double metres = held;
        bool changed = false;
        length->ReadChBoxLength(metres, changed);
        if (metres != held) {
            TransientObject typed;
            typed.setLength(metres);
            writeVehicleMember(vehicle, "LoadBayLength", typed);
        }
    }
    MatCarrier* carrier = loadBayOf(vehicle);
    if (!carrier)
        return;
    if (EditChCtrl* capacity = page.edit(CVehicleLoadbay::capacityId)) {
        const int typed = capacity->ReadBoxInt();
        const bool own = capacity->GetChangeFlag() || !vehicle.origin();
        std::uint32_t error = 0;
        if ((typed != carrier->capacity() || own != carrier->owns(MatCarrier::ownCapacity)) &&
            !carrier->changeCapacity(typed, own, error))
            showMessageId(capacityRefusedMessage, buttonsOk, iconError);
    }
    CheckChCtrl* accumulating = page.check(CVehicleLoadbay::accumulatingId);
    if (!accumulating || vehicle.loadBayType() != Vehicle::accumulatingLineBay)
        return;
    using Setting = MatCarrier::FlagSetting;
    bool on = false;
    bool own = false;
    accumulating->ReadChBox(on, own);
    if ((on != carrier->flagSetting(Setting::accumulating) ||
         own != carrier->ownsFlagSetting(Setting::accumulating)) &&
        !carrier->setFlagSetting(Setting::accumulating, on, own))
        showMessageId(accumulationRefusedMessage, buttonsOk, iconError);
    for (const VehicleRow& row : accumulatingBayRows)
        applyVehicleRow(vehicle, row, page);
}

// Statistics

void setStatText(CVehicleStat& page, int id, const QString& text) {
    if (QLabel* shown = page.value(id))
        shown->setText(text);
}

// The loading bay's figures from a copy of its statistics closed now: the shares of the time it
// was available, its contents and its entries and exits.
void fillLoadBayFigures(MatCarrier& carrier, CVehicleStat& page) {
    EventCtl* controller = carrier.eventController();
    const double now = controller ? controller->absoluteTime() : 0;
    const StationStatistics copy = carrier.statistics()->closedAt(now);
    const double span = controller && now > copy.start() ? now - copy.start() : 0;
    const double available = span > 0 ? copy.availableSpan(span) : 0;
    const double empty =
        available > 0 ? copy.period(StationStatistics::empty).time * 100 / available : 0;
    setStatText(page, CVehicleStat::relativeEmptyId, QString::asprintf("%.2f%%", empty));
    setStatText(page, CVehicleStat::relativeOccupationId,
                QString::asprintf("%.2f%%", copy.netOccupation(span) * 100));
    setStatText(page, CVehicleStat::minimumContentsId, QString::number(copy.minContents()));
    setStatText(page, CVehicleStat::maximumContentsId, QString::number(copy.maxContents()));
    setStatText(page, CVehicleStat::entriesId, QString::number(copy.entries()));
    setStatText(page, CVehicleStat::exitsId, QString::number(copy.exits()));
}

void fillStatistics(Vehicle& vehicle, CVehicleStat& page) {
    const bool on = vehicle.statistics() != nullptr;
    page.SetStatValuesVisible(on);
    if (!on)
        return;
    struct Share {
        int id;
        const char* member;
    };
    static const Share shares[] = {
        {CVehicleStat::orderOccupiedId, "StatOrderOccPortion"},
        {CVehicleStat::orderEmptyId, "StatOrderEmptyPortion"},
        {CVehicleStat::homeDrivingId, "StatHomeDrivingPortion"},
        {CVehicleStat::readyId, "StatTspReadyPortion"},
        {CVehicleStat::failedId, "StatTspFailPortion"},
        {CVehicleStat::pausedId, "StatTspPausingPortion"},
        {CVehicleStat::unplannedId, "StatTspUnplannedPortion"},
    };
    const bool timed = vehicle.getEventCtl() != nullptr;
    for (const Share& share : shares) {
        const double portion = timed ? vehicleNumber(vehicle, share.member) * 100 : 0;
        setStatText(page, share.id, QString::asprintf("%.2f%%", portion));
    }
    TransientObject distance;
    distance.setLength(vehicle.traveledDistance());
    char text[64];
    distance.printWithUnit(text, sizeof text, nullptr);
    setStatText(page, CVehicleStat::traveledDistanceId, QString::fromUtf8(text));
    MatCarrier* carrier = loadBayOf(vehicle);
    if (!carrier)
        return;
    setStatText(page, CVehicleStat::contentsId, QString::number(carrier->unitCount()));
    if (carrier->statisticsOn())
        fillLoadBayFigures(*carrier, page);
}

void fillVehicleDialog(Vehicle& vehicle, CVehicleDialog& dialog) {
    // The battery and the order state are brought up to now first.
    if (EventCtl* controller = vehicle.getEventCtl(); controller && !vehicle.isClass()) {
        if (vehicle.hasVehicleFlag(Vehicle::batteryUsed))
            vehicle.bookCharge(controller->absoluteTime());
        if (vehicle.statistics())
            vehicle.updateOrderState(*controller);
    }
    for (const VehicleRow& row : vehicleRows)
        if (FieldPage* page = vehiclePage(dialog, row.page))
            fillVehicleRow(vehicle, row, *page);
    if (CVehicleAttr* attributes = dialog.GetVehicleAttrPage())
        fillAttributes(vehicle, *attributes);
    if (CVehicleRouting* routing = dialog.GetVehicleRoutingPage()) {
        if (EditChCtrl* destination = routing->edit(CVehicleRouting::destinationId)) {
            TransientObject held;
            const bool own = readVehicleMember(vehicle, "Destination", held);
            char text[TransientObject::displayTextSize];
            held.displayText(text);
            destination->WriteBoxString(text);
            destination->SetChangeFlag(own);
        }
        routing->OnToggleAutomaticRouting();
    }
    if (CVehicleLoadbay* loadBay = dialog.GetVehicleLoadbayPage())
        fillLoadBay(vehicle, *loadBay);
    if (CVehicleStat* statistics = dialog.GetVehicleStatPage())
        fillStatistics(vehicle, *statistics);
}

void applyDestination(Vehicle& vehicle, CVehicleRouting& page) {
    EditChCtrl* destination = page.edit(CVehicleRouting::destinationId);
    if (!destination || !destination->GetChangeFlag())
        return;
    std::string text;
    destination->ReadBoxTrimmedString(text);
    TransientObject held;
    const bool own = readVehicleMember(vehicle, "Destination", held);
    char shown[TransientObject::displayTextSize];
    held.displayText(shown);
    if (own && text == shown)
        return;
    TransientObject typed;
    typed.setString(text.c_str());
    writeVehicleMember(vehicle, "Destination", typed);
}

// The route is searched again for the vehicle and every vehicle derived from it.
void refreshRoutes(Vehicle& vehicle) {
    vehicle.destinationChanged();
    for (std::int32_t index = 0; index < vehicle.derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(vehicle.derivativeAt(index)))
            refreshRoutes(*derived);
}

void applyVehicleDialog(Vehicle& vehicle, CVehicleDialog& dialog) {
    CVehicleAttr* attributes = dialog.GetVehicleAttrPage();
    CVehicleLoadbay* loadBay = dialog.GetVehicleLoadbayPage();
    const std::span<const VehicleRow> rows(vehicleRows);
    for (const VehicleRow& row : rows.first(motionRowCount))
        if (FieldPage* page = vehiclePage(dialog, row.page))
            applyVehicleRow(vehicle, row, *page);
    if (attributes)
        applyStartDelay(vehicle, *attributes);
    if (loadBay) {
        applyLoadBayType(vehicle, *loadBay);
        applyLineBay(vehicle, *loadBay);
    }
    for (const VehicleRow& row : rows.subspan(motionRowCount))
        if (FieldPage* page = vehiclePage(dialog, row.page))
            applyVehicleRow(vehicle, row, *page);
    if (CVehicleRouting* routing = dialog.GetVehicleRoutingPage())
        applyDestination(vehicle, *routing);
    vehicle.propagateToDerivatives();
    refreshRoutes(vehicle);
}

// The objects that hold the route's entries selected in their frames, the selection of the
// transporter's frame cleared first; a track element stands for its track.
void showVehicleRoute(Vehicle& vehicle) {
    if (auto* frame = dynamic_cast<Network*>(vehicle.getFrameOrFolder()))
        frame->deselectAll();
    ObjCommand select;
    select.kind = ObjCommand::select;
    for (std::size_t index = 0; index < vehicle.routeSize(); ++index) {
        OLObject* entry = vehicle.routeEntry(index);
        auto* element = dynamic_cast<ProdElement*>(entry);
        NwObj* holder = element ? element->stationNode() : dynamic_cast<NwObj*>(entry);
        if (holder)
            holder->executeCommand(select);
    }
}

// The sensors of a line as loading bay in their list window.
void showLoadBaySensors(Vehicle& vehicle) {
    MatCarrier* carrier = loadBayOf(vehicle);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    if (element && element->isLine())
        SensorListEditor::open(static_cast<PE_Line*>(element)->sensors());
}

CVantrixDialog* createVehicleDialog(NwObj& vehicle) {
    return new CVehicleDialog(vehicle.getObjLink());
}

} // namespace

std::string VehicleDialog::currentSpeedText(double speed) {
    const PredestSettings::Unit unit = PredestSettings::speedUnitInEffect();
    if (!std::isfinite(speed))
        return std::string("+\u221e ") + unit.name;
    if (std::fabs(speed) < 1e-6)
        speed = 0;
    else if (std::fabs(speed) < 1e-4)
        speed = std::round(speed * 1e10) / 1e10;
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", speed / unit.factor);
    return std::string(text).substr(0, 13) + ' ' + unit.name;
}

void VehicleDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* vehicle = dynamic_cast<Vehicle*>(&object);
    auto* vehicleDialog = dynamic_cast<CVehicleDialog*>(dialog);
    if (!vehicle)
        return;
    // The loading-bay controls window tells of its closing also without the dialog.
    if (!vehicleDialog && code != actionLoadBayControlsOk && code != actionLoadBayControlsCancel)
        return;
    switch (code) {
    case actionLoadBayControls:
        LoadBayControlsWindows::open(*vehicle);
        return;
    case actionLoadBayControlsOk:
        LoadBayControlsWindows::apply(*vehicle);
        return;
    case actionLoadBayControlsCancel:
        LoadBayControlsWindows::forget(*vehicle);
        return;
    case actionLoadBaySensors:
        showLoadBaySensors(*vehicle);
        return;
    case actionShowRoute:
        showVehicleRoute(*vehicle);
        return;
    case actionApply:
        applyVehicleDialog(*vehicle, *vehicleDialog);
        // The pages show what the transporter took.
        [[fallthrough]];
    case actionFill:
        fillVehicleDialog(*vehicle, *vehicleDialog);
        return;
    default:
        return;
    }
}

void VehicleDialog::install() {
    ObjectDialogs::registerClass({Vehicle::Class(), createVehicleDialog, onDialogEvent, true});
}
