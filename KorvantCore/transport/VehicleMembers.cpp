// The vehicle's settings, targets and statistics as methods reach them, with their refusals.
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/units/MatTokenMembers.h"

#include <cmath>
#include <limits>

namespace VehicleMember {
using namespace MemberRows;
enum Id : std::int32_t {
    hasOrderRow = 48,
    drivingHomeRow = 49,
    statOrderOccTime = 50,
    statOrderEmptyTime = 51,
    statHomeDrivingTime = 52,
    statOrderOccPortion = 61,
    statOrderEmptyPortion = 62,
    statHomeDrivingPortion = 63,
    hasRouteToDestination = 64,
    statTspFailPortion = 71,
    statTspFailCount,
    statTspFailTime,
    statTspFailMu,
    statTspFailDelta,
    statTspPausingPortion,
    statTspPausingCount,
    statTspPausingTime,
    statTspPausingMu,
    statTspPausingDelta,
    statTspReadyPortion,
    statTspReadyCount,
    statTspReadyTime,
    statTspReadyMu,
    statTspReadyDelta,
    statTspUnplannedPortion,
    statTspUnplannedCount,
    statTspUnplannedTime,
    statTspUnplannedMu,
    statTspUnplannedDelta,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(Vehicle::rowSpeed, "Speed", english, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowSpeed, "Geschwindigkeit", german, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowAcceleration, "Acceleration", english, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowAcceleration, "Beschleunigung", german, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowDeceleration, "Deceleration", english, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowDeceleration, "Verzögerung", german, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowDeceleration, "Verzoegerung", outdated, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowDeceleration, "Retardation", outdated, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowBackwards, "Backwards", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowBackwards, "Rückwärts", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowBackwards, "Rueckwaerts", outdated, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowAccelerationEnabled, "AccelerationEnabled", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowAccelerationEnabled, "BeschleunigungEin", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowDriveCtrl, "DriveCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowDriveCtrl, "FahrSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowRoutingCtrl, "RoutingCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowRoutingCtrl, "ZielfindungSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowCollisionCtrl, "CollisionCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowCollisionCtrl, "AuffahrSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowCollisionCtrl, "BumpCtrl", outdated, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowSpeedCtrl, "SpeedCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowSpeedCtrl, "GeschwSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowDistanceCtrl, "DistanceCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowDistanceCtrl, "AbstandSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowLoadBayAccelerationEnabled, "LoadBayAccelerationEnabled", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayAccelerationEnabled, "LadeflächeBeschleunigungEin", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowLoadBaySpeed, "LoadBaySpeed", english, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowLoadBaySpeed, "LadeflächenGeschwindigkeit", german, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayCurrentSpeed, "LoadBayCurrentSpeed", english, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayCurrentSpeed, "LadeflächenMomentangeschw", german, dtSpeed).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayAcceleration, "LoadBayAcceleration", english, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayAcceleration, "LadeflächenBeschleunigung", german, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayDeceleration, "LoadBayDeceleration", english, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayDeceleration, "LadeflächenVerzögerung", german, dtAcceleration).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayBackwards, "LoadBayBackwards", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowLoadBayBackwards, "LadeflächeRückwärts", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowLoadBaySpeedCtrl, "LoadBaySpeedCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowLoadBaySpeedCtrl, "LadeflächenGeschwSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowDistance, "Distance", english, dtLength).writable().in(categorySimulation),
    member(Vehicle::rowDistance, "Abstand", german, dtLength).writable().in(categorySimulation),
    member(Vehicle::rowTargetPosition, "TargetPosition", english, dtReal).observable().writable().in(categorySimulation),
    member(Vehicle::rowTargetPosition, "Zielposition", german, dtReal).observable().writable().in(categorySimulation),
    member(Vehicle::rowTargetDistance, "TargetDistance", english, dtReal).writable().in(categorySimulation),
    member(Vehicle::rowTargetDistance, "Zielabstand", german, dtReal).writable().in(categorySimulation),
    member(Vehicle::rowIsTractor, "IsTractor", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowIsTractor, "IstZugmaschine", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowStartDelayDuration, "StartDelayDuration", english, dtTime).writable().in(categorySimulation),
    member(Vehicle::rowStartDelayDuration, "AnfahrverzögerungsDauer", german, dtTime).writable().in(categorySimulation),
    member(Vehicle::rowStopped, "Stopped", english, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowStopped, "Angehalten", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowGetTractor, "getTractor", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetTractor, "holeZugmaschine", german, dtObject).in(categorySimulation),
    member(Vehicle::rowGetFrontWagon, "getFrontWagon", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetFrontWagon, "holeVorderenAnhänger", german, dtObject).in(categorySimulation),
    member(Vehicle::rowGetRearWagon, "getRearWagon", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetRearWagon, "holeHinterenAnhänger", german, dtObject).in(categorySimulation),
    member(Vehicle::rowDestCtrl, "DestCtrl", english, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowDestCtrl, "ZielortSt", german, dtMethod).writable().in(categoryControls),
    member(Vehicle::rowStatTraveledDistance, "StatTraveledDistance", english, dtLength).in(categoryStatistics),
    member(Vehicle::rowStatTraveledDistance, "StatWegstrecke", german, dtLength).in(categoryStatistics),
    member(hasOrderRow, "HasOrder", english, dtBoolean).writable().in(categoryControls),
    member(hasOrderRow, "HatAuftrag", german, dtBoolean).writable().in(categoryControls),
    member(drivingHomeRow, "DrivingHome", english, dtBoolean).writable().in(categoryControls),
    member(drivingHomeRow, "Heimfahrt", german, dtBoolean).writable().in(categoryControls),
    member(statOrderOccTime, "StatOrderOccTime", english, dtTime).in(categoryStatistics),
    member(statOrderOccTime, "StatAuftragBelegtZeit", german, dtTime).in(categoryStatistics),
    member(statOrderOccTime, "orderOccTime", outdated, dtTime).in(categoryStatistics),
    member(statOrderOccTime, "AuftragBelegtZeit", outdated, dtTime).in(categoryStatistics),
    member(statOrderEmptyTime, "StatOrderEmptyTime", english, dtTime).in(categoryStatistics),
    member(statOrderEmptyTime, "StatAuftragLeerZeit", german, dtTime).in(categoryStatistics),
    member(statOrderEmptyTime, "orderEmptyTime", outdated, dtTime).in(categoryStatistics),
    member(statOrderEmptyTime, "AuftragLeerZeit", outdated, dtTime).in(categoryStatistics),
    member(statHomeDrivingTime, "StatHomeDrivingTime", english, dtTime).in(categoryStatistics),
    member(statHomeDrivingTime, "StatHeimfahrzeit", german, dtTime).in(categoryStatistics),
    member(statHomeDrivingTime, "homeDrivingTime", outdated, dtTime).in(categoryStatistics),
    member(statHomeDrivingTime, "Heimfahrzeit", outdated, dtTime).in(categoryStatistics),
    member(Vehicle::rowOperational, "Operational", english, dtBoolean).observable().in(categorySimulation),
    member(Vehicle::rowOperational, "Bereit", german, dtBoolean).observable().in(categorySimulation),
    member(statOrderOccPortion, "StatOrderOccPortion", english, dtReal).in(categoryStatistics),
    member(statOrderOccPortion, "StatAuftragBelegtAnteil", german, dtReal).in(categoryStatistics),
    member(statOrderEmptyPortion, "StatOrderEmptyPortion", english, dtReal).in(categoryStatistics),
    member(statOrderEmptyPortion, "StatAuftragLeerAnteil", german, dtReal).in(categoryStatistics),
    member(statHomeDrivingPortion, "StatHomeDrivingPortion", english, dtReal).in(categoryStatistics),
    member(statHomeDrivingPortion, "StatHeimfahrAnteil", german, dtReal).in(categoryStatistics),
    member(hasRouteToDestination, "HasRouteToDestination", english, dtBoolean).observable().in(categorySimulation),
    member(hasRouteToDestination, "HatRouteZuZiel", german, dtBoolean).observable().in(categorySimulation),
    member(Vehicle::rowResStatOn, "ResStatOn", english, dtBoolean).writable().in(categoryStatistics),
    member(Vehicle::rowResStatOn, "ResStatAn", german, dtBoolean).writable().in(categoryStatistics),
    member(statTspFailPortion, "StatTspFailPortion", english, dtReal).in(categoryStatistics),
    member(statTspFailPortion, "StatFzgStörungsanteil", german, dtReal).in(categoryStatistics),
    member(statTspFailPortion, "StatFzgStoerungsanteil", outdated, dtReal).in(categoryStatistics),
    member(statTspFailCount, "StatTspFailCount", english, dtInteger).in(categoryStatistics),
    member(statTspFailCount, "StatFzgStörungsAnzahl", german, dtInteger).in(categoryStatistics),
    member(statTspFailCount, "StatFzgStoerungsAnzahl", outdated, dtInteger).in(categoryStatistics),
    member(statTspFailTime, "StatTspFailTime", english, dtTime).in(categoryStatistics),
    member(statTspFailTime, "StatFzgStörungsZeit", german, dtTime).in(categoryStatistics),
    member(statTspFailTime, "StatFzgStoerungsZeit", outdated, dtTime).in(categoryStatistics),
    member(statTspFailMu, "StatTspFailMu", english, dtTime).in(categoryStatistics),
    member(statTspFailMu, "StatFzgStörungsMu", german, dtTime).in(categoryStatistics),
    member(statTspFailMu, "StatFzgStoerungsMu", outdated, dtTime).in(categoryStatistics),
    member(statTspFailDelta, "StatTspFailDelta", english, dtTime).in(categoryStatistics),
    member(statTspFailDelta, "StatFzgStörungsDelta", german, dtTime).in(categoryStatistics),
    member(statTspFailDelta, "StatFzgStoerungsDelta", outdated, dtTime).in(categoryStatistics),
    member(statTspPausingPortion, "StatTspPausingPortion", english, dtReal).in(categoryStatistics),
    member(statTspPausingPortion, "StatFzgPausenAnteil", german, dtReal).in(categoryStatistics),
    member(statTspPausingCount, "StatTspPausingCount", english, dtInteger).in(categoryStatistics),
    member(statTspPausingCount, "StatFzgPausenAnzahl", german, dtInteger).in(categoryStatistics),
    member(statTspPausingTime, "StatTspPausingTime", english, dtTime).in(categoryStatistics),
    member(statTspPausingTime, "StatFzgPausenZeit", german, dtTime).in(categoryStatistics),
    member(statTspPausingMu, "StatTspPausingMu", english, dtTime).in(categoryStatistics),
    member(statTspPausingMu, "StatFzgPausenMu", german, dtTime).in(categoryStatistics),
    member(statTspPausingDelta, "StatTspPausingDelta", english, dtTime).in(categoryStatistics),
    member(statTspPausingDelta, "StatFzgPausenDelta", german, dtTime).in(categoryStatistics),
    member(statTspReadyPortion, "StatTspReadyPortion", english, dtReal).in(categoryStatistics),
    member(statTspReadyPortion, "StatFzgBereitAnteil", german, dtReal).in(categoryStatistics),
    member(statTspReadyCount, "StatTspReadyCount", english, dtInteger).in(categoryStatistics),
    member(statTspReadyCount, "StatFzgBereitAnzahl", german, dtInteger).in(categoryStatistics),
    member(statTspReadyTime, "StatTspReadyTime", english, dtTime).in(categoryStatistics),
    member(statTspReadyTime, "StatFzgBereitZeit", german, dtTime).in(categoryStatistics),
    member(statTspReadyMu, "StatTspReadyMu", english, dtTime).in(categoryStatistics),
    member(statTspReadyMu, "StatFzgBereitMu", german, dtTime).in(categoryStatistics),
    member(statTspReadyDelta, "StatTspReadyDelta", english, dtTime).in(categoryStatistics),
    member(statTspReadyDelta, "StatFzgBereitDelta", german, dtTime).in(categoryStatistics),
    member(statTspUnplannedPortion, "StatTspUnplannedPortion", english, dtReal).in(categoryStatistics),
    member(statTspUnplannedPortion, "StatFzgUngeplantAnteil", german, dtReal).in(categoryStatistics),
    member(statTspUnplannedCount, "StatTspUnplannedCount", english, dtInteger).in(categoryStatistics),
    member(statTspUnplannedCount, "StatFzgUngeplantAnzahl", german, dtInteger).in(categoryStatistics),
    member(statTspUnplannedTime, "StatTspUnplannedTime", english, dtTime).in(categoryStatistics),
    member(statTspUnplannedTime, "StatFzgUngeplantZeit", german, dtTime).in(categoryStatistics),
    member(statTspUnplannedMu, "StatTspUnplannedMu", english, dtTime).in(categoryStatistics),
    member(statTspUnplannedMu, "StatFzgUngeplantMu", german, dtTime).in(categoryStatistics),
    member(statTspUnplannedDelta, "StatTspUnplannedDelta", english, dtTime).in(categoryStatistics),
    member(statTspUnplannedDelta, "StatFzgUngeplantDelta", german, dtTime).in(categoryStatistics),
    endOfRows(Vehicle::members),
};
// clang-format on
} // namespace VehicleMember

constinit MemberTable Vehicle::members("Vehicle", VehicleMember::rows);

namespace {

// 8619 "Speed must not be negative.", 8611 and 9219 for the magnitudes.
constexpr std::uint32_t negativeSpeedMessage = 8619;
constexpr std::uint32_t negativeAccelerationMessage = 8611;
constexpr std::uint32_t negativeDecelerationMessage = 9219;
constexpr std::uint32_t outOfRangeMessage = 8634;
// 9095 "Cannot change '%'."
constexpr std::uint32_t cannotChangeMessage = 9095;
// 9458 "You can only stop/continue on a length-oriented object.", 8713 "'%' is not applicable
// for classes."
constexpr std::uint32_t vehicleOnlyOnLinesMessage = 9458;
constexpr std::uint32_t vehicleOffElementMessage = 8713;

// What the settings of a line as loading bay read without one, and the refusal of a change:
// 9225 "Cannot enable or disable acceleration.", 8700 "Cannot change speed.", 8680 "Cannot
// change acceleration.", 8678 "Cannot change deceleration.", 8681 "Cannot change the direction
// to backwards.", 9224 "Cannot change speed control.".
enum class LoadBayLineValue : std::uint8_t { no, speed, acceleration, none };
struct LoadBayLineRow {
    LoadBayLineValue value;
    std::uint32_t refusal;
};
constexpr LoadBayLineRow loadBayLineRows[] = {
    {LoadBayLineValue::no, 9225},           {LoadBayLineValue::speed, 8700},
    {LoadBayLineValue::speed, 8700},        {LoadBayLineValue::acceleration, 8680},
    {LoadBayLineValue::acceleration, 8678}, {LoadBayLineValue::no, 8681},
    {LoadBayLineValue::none, 9224},
};

// The interval kind of the five figures 71 to 90, by (id - 71) / 5.
constexpr VehicleStatistics::Kind tspKinds[] = {VehicleStatistics::fault, VehicleStatistics::pause,
                                                VehicleStatistics::wait,
                                                VehicleStatistics::unplanned};

} // namespace

std::unique_ptr<MemberList> Vehicle::memberTable() {
    return members.collectVisibleMembers(MatToken::memberTable());
}

int Vehicle::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return MatToken::memberKind(name); });
}

std::int32_t Vehicle::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return MatToken::memberId(name); });
}

bool Vehicle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return MatToken::canAddUserAttribute(name); });
}

bool Vehicle::accessMember(MemberAccess& request) {
    // The unit's current speed is the vehicle's to set on its track.
    if (request.mode == MemberAccess::assignment) {
        const ::MemberRow* row = MatToken::members.find(request.name);
        if (row && row->id == MatTokenMember::currentSpeed) {
            if (const std::uint32_t refused = setCurrentSpeedNow(request.assigned->numericValue()))
                request.result->setErrorId(refused);
            return true;
        }
    }
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return MatToken::accessMember(request); });
}

bool Vehicle::stoppedRow(MemberAccess& request) {
    if (request.mode != MemberAccess::assignment)
        return stoppedMember(request);
    if (!element()) {
        request.result->setErrorIdString(vehicleOffElementMessage,
                                         members.nameById(rowStopped, memberEnglish));
        return true;
    }
    if (!element()->isLine()) {
        request.result->setErrorId(vehicleOnlyOnLinesMessage);
        return true;
    }
    // The unit's member does the stopping and restarting.
    if (request.assigned->getBoolean()) {
        if (!hasFlag(userStopped) && (targetPosition_ != noTarget || targetDistance_ != noTarget)) {
            targetPosition_ = targetDistance_ = noTarget;
            notifyRow(rowTargetPosition);
        }
    } else if (hasFlag(userStopped) || hasFlag(stopped)) {
        currentFinalspeed_ = speed_;
    }
    return stoppedMember(request);
}

bool Vehicle::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    auto own = [&](bool owned) { request.ownership = owned ? 1 : 0; };
    if (id >= rowStatTspFailPortion && id <= rowStatTspUnplannedDelta)
        return statisticsMember(id, request);
    if (id >= rowLoadBayAccelerationEnabled && id <= rowLoadBaySpeedCtrl)
        return loadBayLineMember(id, request);
    switch (id) {
    case rowSpeed:
    case rowAcceleration:
    case rowDeceleration:
    case rowAccelerationEnabled:
    case rowBackwards:
    case rowDistance:
    case rowTargetPosition:
    case rowTargetDistance:
        if (writing)
            return writeMotionMember(id, request);
        break;
    case rowDriveCtrl:
        return controlMember(driveCtrl, request);
    case rowRoutingCtrl:
        return controlMember(routeCtrl, request);
    case rowCollisionCtrl:
        return controlMember(bumpCtrl, request);
    case rowSpeedCtrl:
        return controlMember(finalSpeedCtrl, request);
    case rowDistanceCtrl:
        return controlMember(distanceCtrl, request);
    case rowDestCtrl:
        return controlMember(destCtrl, request);
    default:
        break;
    }
    switch (id) {
    case rowSpeed:
        result.setSpeed(std::isinf(speed_) ? infiniteSpeed : speed_);
        own(vflags_ & ownSpeed);
        return true;
    case rowAcceleration:
        result.setAcceleration(acceleration_);
        own(vflags_ & ownAcceleration);
        return true;
    case rowDeceleration:
        result.setAcceleration(braking_);
        own(vflags_ & ownBraking);
        return true;
    case rowBackwards:
        result.setBoolean(hasVehicleFlag(backwards));
        own(vflags_ & ownBackwards);
        return true;
    case rowAccelerationEnabled:
        result.setBoolean(hasVehicleFlag(accEnabled));
        own(vflags_ & ownAccEnabled);
        return true;
    case rowDistance:
        result.setLength(distance_);
        own(furtherOwn_ & ownDistance);
        return true;
    case rowTargetPosition:
        result.setNumber(TransientObject::kindReal, targetPosition_);
        request.ownership = 1;
        return true;
    case rowTargetDistance:
        result.setNumber(TransientObject::kindReal, targetDistance_);
        request.ownership = 1;
        return true;
    case rowStopped:
        return stoppedRow(request);
    case rowIsTractor:
        if (writing) {
            furtherOwn_ |= ownIsTractor;
            setIsTractor(request.assigned->getBoolean());
        } else {
            result.setBoolean(hasVehicleFlag(isTractor));
            own(furtherOwn_ & ownIsTractor);
        }
        return true;
    case rowGetTractor:
        result.setObject(tractor());
        return true;
    case rowGetFrontWagon:
        result.setObject(frontWagon());
        return true;
    case rowGetRearWagon:
        result.setObject(rearWagon());
        return true;
    case rowStartDelayDuration: {
        // The distribution's own members behind the time are not answered here.
        if (request.rest)
            return false;
        MemberAccess value = request;
        value.name = nullptr;
        if (!writing) {
            own(startDelay_.ownsGenerator());
            return startDelay_.getFromLanguage(value, this);
        }
        // A refused value leaves the vehicle's distribution as it is.
        DistributedTime copy;
        copy.assign(startDelay_);
        copy.setFromLanguage(value, this);
        if (result.getErrorNumber() != 0)
            return true;
        startDelay_.assignUnlessSame(copy);
        propagateToDerivatives();
        return true;
    }
    case rowStatTraveledDistance:
        result.setLength(traveledDistance());
        return true;
    case VehicleMember::hasOrderRow:
    case VehicleMember::drivingHomeRow: {
        const VehicleFlag flag = id == VehicleMember::hasOrderRow ? hasOrder : drivHome;
        if (!writing) {
            result.setBoolean(hasVehicleFlag(flag));
            request.ownership = 1;
            return true;
        }
        const bool on = request.assigned->getBoolean();
        vflags_ = on ? vflags_ | flag : vflags_ & ~flag;
        if (on)
            vflags_ &= ~(flag == hasOrder ? drivHome : hasOrder);
        if (EventCtl* controller = getEventCtl())
            updatePosition(*controller, false);
        return true;
    }
    case rowOperational:
        result.setBoolean(isOperational());
        return true;
    case VehicleMember::hasRouteToDestination:
        result.setBoolean(route_.size() >= 2);
        return true;
    case rowResStatOn:
        if (!writing) {
            result.setBoolean(statistics_ != nullptr);
            own(furtherOwn_ & ownStatSwitch);
            return true;
        }
        setStatisticsOn(request.assigned->getBoolean());
        propagateToDerivatives();
        return true;
    case VehicleMember::statOrderOccTime:
    case VehicleMember::statOrderEmptyTime:
    case VehicleMember::statHomeDrivingTime:
    case VehicleMember::statOrderOccPortion:
    case VehicleMember::statOrderEmptyPortion:
    case VehicleMember::statHomeDrivingPortion:
        return statisticsMember(id, request);
    default:
        return false;
    }
}

bool Vehicle::writeMotionMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const double value = request.assigned->numericValue();
    switch (id) {
    case rowSpeed:
        if (value != infiniteSpeed && value < 0) {
            result.setErrorId(negativeSpeedMessage);
            return true;
        }
        vflags_ |= ownSpeed;
        setSpeed(getEventCtl(),
                 value == infiniteSpeed ? std::numeric_limits<double>::infinity() : value);
        return true;
    case rowAcceleration:
    case rowDeceleration:
        if (value < 0) {
            result.setErrorId(id == rowAcceleration ? negativeAccelerationMessage
                                                    : negativeDecelerationMessage);
            return true;
        }
        vflags_ |= id == rowAcceleration ? ownAcceleration : ownBraking;
        if (id == rowAcceleration)
            setAcceleration(value);
        else
            setBraking(value);
        return true;
    case rowBackwards: {
        vflags_ |= ownBackwards;
        const bool on = request.assigned->getBoolean();
        EventCtl* controller = getEventCtl();
        if (const EventRecord* pending = pendingEvent(); controller && pending &&
                                                         on != hasVehicleFlag(backwards) &&
                                                         pending->type == startDelayEventType)
            cancelPendingEvent(*controller);
        setBackwards(on);
        return true;
    }
    case rowAccelerationEnabled:
        vflags_ |= ownAccEnabled;
        setAccelerationEnabled(request.assigned->getBoolean());
        return true;
    case rowDistance:
        if (value < 0) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        furtherOwn_ |= ownDistance;
        distance_ = value;
        propagateToDerivatives();
        return true;
    case rowTargetDistance:
        if (value != noTarget && value < 0) {
            result.setErrorId(outOfRangeMessage);
            return true;
        }
        if (!setTargetDistance(value))
            result.setErrorIdString(cannotChangeMessage, "TargetDistance");
        return true;
    default:
        if (!setTargetPosition(value))
            result.setErrorIdString(cannotChangeMessage, "TargetPosition");
        return true;
    }
}

bool Vehicle::controlMember(Control which, MemberAccess& request) {
    if (request.mode != MemberAccess::assignment) {
        request.result->setObjectFromPath(controls_[which], location());
        request.ownership = ownsControl(which) ? 1 : 0;
        return true;
    }
    // Without a control there is no path of its own to store into yet.
    bool owns = ownsControl(which) && controls_[which];
    MemberAccess::assignPath(request, controls_[which], owns);
    if (request.result->getKind() == TransientObject::kindError)
        return true;
    vflags_ |= ownFlagOf(which);
    if (which != distanceCtrl)
        propagateToDerivatives();
    return true;
}

void Vehicle::statisticsSnapshot(VehicleStatistics& figures, double& observation) const {
    const EventCtl* controller = getEventCtl();
    const double now = controller ? controller->absoluteTime() : 0;
    if (!isClass()) {
        if (statistics_) {
            figures = *statistics_;
            figures.closeAll(now);
            observation = now - statistics_->start;
        }
        return;
    }
    observation = coverage_;
    if (statistics_)
        figures.add(*statistics_);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (const auto* derived = dynamic_cast<const Vehicle*>(derivativeAt(index))) {
            VehicleStatistics theirs;
            double covered = 0;
            derived->statisticsSnapshot(theirs, covered);
            figures.add(theirs);
            observation += covered;
        }
}

bool Vehicle::loadBayLineMember(std::int32_t id, MemberAccess& request) {
    const LoadBayLineRow& row = loadBayLineRows[id - rowLoadBayAccelerationEnabled];
    TransientObject& result = *request.result;
    if (request.mode == MemberAccess::assignment) {
        result.setErrorId(row.refusal);
        return true;
    }
    switch (row.value) {
    case LoadBayLineValue::no:
        result.setBoolean(false);
        break;
    case LoadBayLineValue::speed:
        result.setSpeed(0);
        break;
    case LoadBayLineValue::acceleration:
        result.setAcceleration(0);
        break;
    case LoadBayLineValue::none:
        result.setVoid();
        break;
    }
    request.ownership = 1;
    return true;
}

bool Vehicle::statisticsMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    VehicleStatistics figures;
    double observation = 0;
    statisticsSnapshot(figures, observation);
    if (id >= rowStatTspFailPortion) {
        const int field = (id - rowStatTspFailPortion) % 5;
        const VehicleStatistics::Figures f =
            figures.figures(tspKinds[(id - rowStatTspFailPortion) / 5], observation);
        switch (field) {
        case 0:
            result.setNumber(TransientObject::kindReal, f.portion);
            break;
        case 1:
            result.setInteger(f.count);
            break;
        case 2:
            result.setTime(f.time);
            break;
        case 3:
            result.setTime(f.mean);
            break;
        default:
            result.setTime(f.deviation);
            break;
        }
        return true;
    }
    const bool portion = id >= VehicleMember::statOrderOccPortion;
    const int kind =
        portion ? id - VehicleMember::statOrderOccPortion : id - VehicleMember::statOrderOccTime;
    const VehicleStatistics::Figures f =
        figures.figures(static_cast<VehicleStatistics::Kind>(kind), observation);
    if (portion)
        result.setNumber(TransientObject::kindReal, f.portion);
    else
        result.setTime(f.time);
    return true;
}
