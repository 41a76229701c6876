// The vehicle's settings, targets and statistics as methods reach them, with their refusals.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/units/MatTokenMembers.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <cmath>
#include <limits>

namespace VehicleMember {
using namespace MemberRows;
// The numbers are more than names: accessOwnMember hands whole spans of them to one method, and
// several methods compute a table index from them. A new member placed inside a span goes to that
// span's method, and changing the order inside a span shifts the tables behind it.
enum Id : std::int32_t {
    matrixLoadBay = 11,
    loadBayType,
    loadBayLength,
    // 23 to 31 go to batteryMember. The five from batCharge to batBasicCons, 24 to 28, are also
    // the index into its table of values, so 26 picks the third entry, the reserve.
    batteryUsed = 23,
    batCharge,
    batCapacity,
    batReserve,
    batDriveCons,
    batBasicCons,
    batCharging,
    batChargeCtrl,
    batChargeCurrent,
    automaticRouting = 21,
    statBatChargeCount = Vehicle::rowStatBatChargeCount,
    statBatChargePortion,
    hasOrderRow = 48,
    drivingHomeRow = 49,
    // The three times from 50 and the three portions from 61 run in the same order, because
    // statisticsMember turns the offset from the first of either group into the interval kind.
    statOrderOccTime = 50,
    statOrderEmptyTime = 51,
    statHomeDrivingTime = 52,
    statOrderOccPortion = 61,
    statOrderEmptyPortion = 62,
    statHomeDrivingPortion = 63,
    hitchFront = 37,
    unhitchFront,
    hitchRear,
    unhitchRear,
    continueRow = 53,
    stopRow,
    // 57 to 60 go to laneMember, where getLane is what remains after the other three have been
    // told apart.
    onLaneA = 57,
    onLaneB,
    getLaneNo,
    getLane,
    hasRouteToDestination = Vehicle::rowHasRouteToDestination,
    getRouteToDestination = 65,
    getRouteLength = 66,
    setRoute = 67,
    routeWeightingAttr = 68,
    destinationListRow = 69,
    // Four groups of five, in the order of tspKinds, and inside a group portion, count, time, mean
    // and deviation. statisticsMember finds both by division, so neither order can change on its
    // own.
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
    member(matrixLoadBay, "MatrixLoadBay", outdated, dtBoolean).writable().in(categorySimulation),
    member(matrixLoadBay, "Matrixladeflaeche", outdated, dtBoolean).writable().in(categorySimulation),
    member(loadBayType, "LoadBayType", english, dtString).writable().in(categorySimulation),
    member(loadBayType, "Ladeflächentyp", german, dtString).writable().in(categorySimulation),
    member(loadBayLength, "LoadBayLength", english, dtLength).writable().in(categorySimulation),
    member(loadBayLength, "Ladeflächenlänge", german, dtLength).writable().in(categorySimulation),
    member(loadBayLength, "Ladeflaechenlaenge", outdated, dtLength).writable().in(categorySimulation),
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
    member(automaticRouting, "AutomaticRouting", english, dtBoolean).writable().in(categorySimulation),
    member(automaticRouting, "AutomatischeZielfindung", german, dtBoolean).writable().in(categorySimulation),
    member(Vehicle::rowDistance, "Distance", english, dtLength).writable().in(categorySimulation),
    member(Vehicle::rowDistance, "Abstand", german, dtLength).writable().in(categorySimulation),
    member(batteryUsed, "BatteryUsed", english, dtBoolean).writable().in(categorySimulation),
    member(batteryUsed, "MitBatterie", german, dtBoolean).writable().in(categorySimulation),
    member(batCharge, "BatCharge", english, dtReal).writable().in(categorySimulation),
    member(batCharge, "BatLadung", german, dtReal).writable().in(categorySimulation),
    member(batCapacity, "BatCapacity", english, dtReal).writable().in(categorySimulation),
    member(batCapacity, "BatKapazität", german, dtReal).writable().in(categorySimulation),
    member(batCapacity, "BatKapazitaet", outdated, dtReal).writable().in(categorySimulation),
    member(batReserve, "BatReserve", both, dtReal).writable().in(categorySimulation),
    member(batDriveCons, "BatDriveCons", english, dtReal).writable().in(categorySimulation),
    member(batDriveCons, "BatFahrVerbrauch", german, dtReal).writable().in(categorySimulation),
    member(batBasicCons, "BatBasicCons", english, dtReal).writable().in(categorySimulation),
    member(batBasicCons, "BatBasisVerbrauch", german, dtReal).writable().in(categorySimulation),
    member(batCharging, "BatCharging", english, dtBoolean).writable().in(categorySimulation),
    member(batCharging, "BatAufladen", german, dtBoolean).writable().in(categorySimulation),
    member(batChargeCtrl, "BatChargeCtrl", english, dtMethod).writable().in(categorySimulation),
    member(batChargeCtrl, "BatLadeSt", german, dtMethod).writable().in(categorySimulation),
    member(batChargeCurrent, "BatChargeCurrent", english, dtReal).writable().in(categorySimulation),
    member(batChargeCurrent, "BatLadestrom", german, dtReal).writable().in(categorySimulation),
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
    member(hitchFront, "hitchFront", english, dtVoid).args({dtAny}, -1).in(categorySimulation),
    member(hitchFront, "kuppleAnVorn", german, dtVoid).args({dtAny}, -1).in(categorySimulation),
    member(unhitchFront, "unhitchFront", english, dtBoolean).method().in(categorySimulation),
    member(unhitchFront, "kuppleAbVorn", german, dtBoolean).method().in(categorySimulation),
    member(hitchRear, "hitchRear", english, dtVoid).args({dtAny}, -1).in(categorySimulation),
    member(hitchRear, "kuppleAnHinten", german, dtVoid).args({dtAny}, -1).in(categorySimulation),
    member(unhitchRear, "unhitchRear", english, dtBoolean).method().in(categorySimulation),
    member(unhitchRear, "kuppleAbHinten", german, dtBoolean).method().in(categorySimulation),
    member(Vehicle::rowGetTractor, "getTractor", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetTractor, "holeZugmaschine", german, dtObject).in(categorySimulation),
    member(Vehicle::rowGetFrontWagon, "getFrontWagon", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetFrontWagon, "holeVorderenAnhänger", german, dtObject).in(categorySimulation),
    member(Vehicle::rowGetRearWagon, "getRearWagon", english, dtObject).in(categorySimulation),
    member(Vehicle::rowGetRearWagon, "holeHinterenAnhänger", german, dtObject).in(categorySimulation),
    member(statBatChargeCount, "StatBatChargeCount", english, dtInteger).observable().in(categoryStatistics),
    member(statBatChargeCount, "StatBatLadenAnzahl", german, dtInteger).observable().in(categoryStatistics),
    member(statBatChargeCount, "BatChargeCnt", outdated, dtInteger).observable().in(categoryStatistics),
    member(statBatChargeCount, "BatAnzLaden", outdated, dtInteger).observable().in(categoryStatistics),
    member(statBatChargePortion, "StatBatChargePortion", english, dtReal).in(categoryStatistics),
    member(statBatChargePortion, "StatBatLadeAnteil", german, dtReal).in(categoryStatistics),
    member(statBatChargePortion, "BatChargeStat", outdated, dtReal).in(categoryStatistics),
    member(statBatChargePortion, "BatLadeStat", outdated, dtReal).in(categoryStatistics),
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
    member(continueRow, "continue", outdated, dtVoid).method().in(categorySimulation),
    member(continueRow, "fahren", outdated, dtVoid).method().in(categorySimulation),
    member(stopRow, "stop", outdated, dtVoid).method().in(categorySimulation),
    member(stopRow, "anhalten", outdated, dtVoid).method().in(categorySimulation),
    member(Vehicle::rowDistanceIsBelowLimit, "DistanceIsBelowLimit", english, dtObject).observable().in(categorySimulation),
    member(Vehicle::rowDistanceIsBelowLimit, "Abstandunterschritten", german, dtObject).observable().in(categorySimulation),
    member(Vehicle::rowOperational, "Operational", english, dtBoolean).observable().in(categorySimulation),
    member(Vehicle::rowOperational, "Bereit", german, dtBoolean).observable().in(categorySimulation),
    member(statOrderOccPortion, "StatOrderOccPortion", english, dtReal).in(categoryStatistics),
    member(statOrderOccPortion, "StatAuftragBelegtAnteil", german, dtReal).in(categoryStatistics),
    member(statOrderEmptyPortion, "StatOrderEmptyPortion", english, dtReal).in(categoryStatistics),
    member(statOrderEmptyPortion, "StatAuftragLeerAnteil", german, dtReal).in(categoryStatistics),
    member(statHomeDrivingPortion, "StatHomeDrivingPortion", english, dtReal).in(categoryStatistics),
    member(statHomeDrivingPortion, "StatHeimfahrAnteil", german, dtReal).in(categoryStatistics),
    member(onLaneA, "onLaneA", english, dtBoolean).args({dtLength}, -1).in(categorySimulation),
    member(onLaneA, "aufSpurA", german, dtBoolean).args({dtLength}, -1).in(categorySimulation),
    member(onLaneB, "onLaneB", english, dtBoolean).args({dtLength}, -1).in(categorySimulation),
    member(onLaneB, "aufSpurB", german, dtBoolean).args({dtLength}, -1).in(categorySimulation),
    member(getLaneNo, "getLaneNo", english, dtInteger).args({dtLength}, -1).in(categorySimulation),
    member(getLaneNo, "holeSpurNr", german, dtInteger).args({dtLength}, -1).in(categorySimulation),
    member(getLane, "getLane", english, dtObject).args({dtLength}, -1).in(categorySimulation),
    member(getLane, "holeSpur", german, dtObject).args({dtLength}, -1).in(categorySimulation),
    member(hasRouteToDestination, "HasRouteToDestination", english, dtBoolean).observable().in(categorySimulation),
    member(hasRouteToDestination, "HatRouteZuZiel", german, dtBoolean).observable().in(categorySimulation),
    member(getRouteToDestination, "getRouteToDestination", english, dtBoolean).args({dtTable}, 1).in(categorySimulation),
    member(getRouteToDestination, "holeRouteZuZiel", german, dtBoolean).args({dtTable}, 1).in(categorySimulation),
    member(getRouteToDestination, "putRouteToDestinationIntoTable", outdated, dtBoolean).args({dtTable}, 1).in(categorySimulation),
    member(getRouteToDestination, "setzeRouteZuZielInTabelle", outdated, dtBoolean).args({dtTable}, 1).in(categorySimulation),
    member(getRouteLength, "getRouteLength", english, dtLength).args({dtAny, dtTable}, -2, 1).in(categorySimulation),
    member(getRouteLength, "holeRoutenlänge", german, dtLength).args({dtAny, dtTable}, -2, 1).in(categorySimulation),
    member(setRoute, "setRoute", english, dtVoid).args({dtTable}, 1).in(categorySimulation),
    member(setRoute, "setzeRoute", german, dtVoid).args({dtTable}, 1).in(categorySimulation),
    member(routeWeightingAttr, "RouteWeightingAttr", english, dtString).writable().in(categorySimulation),
    member(routeWeightingAttr, "RoutenGewichtungsAttr", german, dtString).writable().in(categorySimulation),
    member(destinationListRow, "DestinationListRow", english, dtInteger).writable().in(categorySimulation),
    member(destinationListRow, "ZeileZielortliste", german, dtInteger).writable().in(categorySimulation),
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

// Being constinit, the table is initialized before any dynamic initialization runs, so static
// objects elsewhere can use it whatever their order.
constinit MemberTable Vehicle::members("Vehicle", VehicleMember::rows);

namespace {

// 8611 and 9219 refuse negative magnitudes.
constexpr std::uint32_t negativeAccelerationMessage = 8611;
constexpr std::uint32_t negativeDecelerationMessage = 9219;
// 9458 "You can only stop/continue on a length-oriented object.", 8713 "'%' is not applicable
// for classes."
constexpr std::uint32_t vehicleOnlyOnLinesMessage = 9458;
// The placeholder takes a member's name, so this message is set with setErrorIdString. It answers
// where there is no element to stand on, and for setRoute on a class.
constexpr std::uint32_t vehicleOffElementMessage = 8713;
// 8822 "Battery charge below zero", 8138 "The battery charge exceeds the capacity.", 8574 "The
// maximum battery capacity must be greater than zero.", 8573 "The maximum capacity must be
// greater than the actual battery charge.", 8621 "Negative values are not allowed.", 8715 "Can
// charge the battery only if an event controller is present in the model."
// 8631 "Non-positive values are not allowed.", 8685 "Cannot change length.", 8687 "Cannot
// change the type of the load bay because the transporter is not empty or there is a derived
// transporter that is not empty."
constexpr std::uint32_t notPositiveMessage = 8631;
// 8492 "Wrong data type for %:  % expected.", 8921 "The destination % is not able to adopt the
// mobile unit."
constexpr std::uint32_t wrongDataTypeMessage = 8492;
// Used for a destination that is no node, for a way in a route table without an element, and for
// the last row of such a table when a destination still follows it.
constexpr std::uint32_t notAdoptingMessage = 8921;
constexpr std::uint32_t weightingNotRealMessage = 8116;
constexpr std::uint32_t cannotChangeLengthMessage = 8685;
constexpr std::uint32_t loadBayTypeRefusedMessage = 8687;
// The language values are one higher than the enumerators, because 0 from assignFromName means
// that no type was chosen. loadBayTypeMember adds the 1 on reading and takes it off on writing.
constexpr EnumTable::Row loadBayTypeRows[] = {
    {"Matrix", nullptr, Vehicle::matrixBay + 1},
    {"Line", nullptr, Vehicle::lineBay + 1},
    {"AccumulatingLine", nullptr, Vehicle::accumulatingLineBay + 1},
};
constexpr std::uint32_t chargeBelowZeroMessage = 8822;
constexpr std::uint32_t chargeAboveCapacityMessage = 8138;
constexpr std::uint32_t capacityNotPositiveMessage = 8574;
constexpr std::uint32_t capacityBelowChargeMessage = 8573;
constexpr std::uint32_t chargingWithoutControllerMessage = 8715;

// What the settings of a line as loading bay read without one, and the refusal of a change:
// 9225 "Cannot enable or disable acceleration.", 8700 "Cannot change speed.", 8680 "Cannot
// change acceleration.", 8678 "Cannot change deceleration.", 8681 "Cannot change the direction
// to backwards.", 9224 "Cannot change speed control.".
// With an accumulating line the rows are its members of the name given.
enum class LoadBayLineValue : std::uint8_t { no, speed, acceleration, none };
// One member of the loading bay's line: what it reads without an accumulating line, the error a
// write then gets, and the name under which an accumulating line knows it.
struct LoadBayLineRow {
    LoadBayLineValue value;
    std::uint32_t refusal;
    const char* lineMember;
};
// Indexed by the id less rowLoadBayAccelerationEnabled, so the order must be that of the ids.
// Speed and current speed share one refusal.
constexpr LoadBayLineRow loadBayLineRows[] = {
    {LoadBayLineValue::no, 9225, "AccelerationEnabled"},
    {LoadBayLineValue::speed, 8700, "Speed"},
    {LoadBayLineValue::speed, 8700, "CurrentSpeed"},
    {LoadBayLineValue::acceleration, 8680, "Acceleration"},
    {LoadBayLineValue::acceleration, 8678, "Deceleration"},
    {LoadBayLineValue::no, 8681, "Backwards"},
    {LoadBayLineValue::none, 9224, "SpeedCtrl"},
};

// The interval kind of the five figures 71 to 90, by (id - 71) / 5.
constexpr VehicleStatistics::Kind tspKinds[] = {VehicleStatistics::fault, VehicleStatistics::pause,
                                                VehicleStatistics::wait,
                                                VehicleStatistics::unplanned};

} // namespace

const EnumTable Vehicle::loadBayTypes{loadBayTypeRows};

// The three tables are gathered from the inside out: the unit's members first, then the vehicle's,
// then those of the failures.
std::unique_ptr<MemberList> Vehicle::memberTable() {
    return FailureManager::members.collectVisibleMembers(
        members.collectVisibleMembers(MatToken::memberTable()));
}

// The own table is asked first, then that of the failures, then the unit. memberId keeps the same
// order, so that a name found in two tables means the same member in both.
int Vehicle::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return FailureManager::members.memberKindOr(name,
                                                    [&] { return MatToken::memberKind(name); });
    });
}

// The failure table is asked with the class number of FailureManager rather than the vehicle's, so
// that its ids stay apart from the vehicle's own.
std::int32_t Vehicle::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        return FailureManager::members.memberIdOr(name, FailureManager::classNumber,
                                                  [&] { return MatToken::memberId(name); });
    });
}

// A user attribute must not take a name of the failures either, hence the check of their table
// before the unit is asked.
bool Vehicle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return !FailureManager::members.find(name) && MatToken::canAddUserAttribute(name);
    });
}

// A write of the current speed is caught first; everything else goes to the vehicle's own table
// and, from there, to the failures and at last to the unit.
bool Vehicle::accessMember(MemberAccess& request) {
    // The unit's current speed is the vehicle's to set on its track.
    if (request.mode == MemberAccess::assignment) {
        // The name is looked up in the unit's table because the current speed is a member of the
        // unit; without this step the write would end in MatToken's own handling and pass
        // setCurrentSpeedNow by.
        const ::MemberRow* row = MatToken::members.find(request.name);
        if (row && row->id == MatTokenMember::currentSpeed) {
            const double value = request.assigned->numericValue();
            if (const std::uint32_t refused = setCurrentSpeedNow(value))
                request.result->setErrorId(refused);
            return true;
        }
    }
    // The first callback answers ids of the vehicle's own table, the second takes what is left.
    // The failures come before the unit, so for a name that both answer the failures win.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return failures_.accessMember(request) || MatToken::accessMember(request); });
}

// Reading goes straight to the unit's member. Writing is first checked against the element, its
// kind and the train, then prepares speeds and targets, and leaves the stopping itself to
// stoppedMember.
bool Vehicle::stoppedRow(MemberAccess& request) {
    if (request.mode != MemberAccess::assignment)
        return stoppedMember(request);
    // This check has to come first, since the next one calls the element. The message names the
    // member in English.
    if (!element()) {
        request.result->setErrorIdString(vehicleOffElementMessage,
                                         members.nameById(rowStopped, memberEnglish));
        return true;
    }
    if (!element()->isLine()) {
        request.result->setErrorId(vehicleOnlyOnLinesMessage);
        return true;
    }
    // wagonRefusal gives 0 when this vehicle may take the step, otherwise the message to set. It
    // comes before the targets are cleared, so a refused write changes nothing.
    if (const std::uint32_t refused = wagonRefusal(rowStopped)) {
        request.result->setErrorId(refused);
        return true;
    }
    // The unit's member does the stopping and restarting; its halt, stop and restart of this
    // vehicle go over the train, which the tractor lets go of aiming for its speed.
    if (request.assigned->getBoolean()) {
        // A fresh stop gives up a target still being driven to; stopping a vehicle already stopped
        // leaves its targets alone. Both targets are cleared but one row is notified, since of the
        // two only TargetPosition is observable.
        if (!hasFlag(userStopped) && (targetPosition_ != noTarget || targetDistance_ != noTarget)) {
            targetPosition_ = targetDistance_ = noTarget;
            notifyRow(rowTargetPosition);
        }
    } else if (hasFlag(userStopped) || hasFlag(stopped)) {
        // This has to precede stoppedMember, which restarts the vehicle: the members then already
        // aim for the speed of this one instead of a value from before the stop.
        forEachMember([&](Vehicle& member) {
            member.currentFinalspeed_ = speed_;
            if (&member != this)
                member.forgetRememberedSpeed();
        });
    }
    return stoppedMember(request);
}

// Answers one member by its id. Spans of ids are passed on first, then writes of motion settings
// and the controls, then the single members. The result is false where the member is not answered
// here, and true also for a refused write, whose error stands in the result.
bool Vehicle::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    // Ownership is 1 for a value the vehicle holds as its own and 0 for one that follows its
    // origin. The flag bits are passed in as they are and count as true when not zero.
    auto own = [&](bool owned) { request.ownership = owned ? 1 : 0; };
    // The spans are tested before the switches, so a case for an id inside one of them further
    // down would not be reached.
    if (id >= rowStatTspFailPortion && id <= rowStatTspUnplannedDelta)
        return statisticsMember(id, request);
    if (id >= rowLoadBayAccelerationEnabled && id <= rowLoadBaySpeedCtrl)
        return loadBayLineMember(id, request);
    if (id >= VehicleMember::batteryUsed && id <= VehicleMember::batChargeCurrent)
        return batteryMember(id, request);
    if (id >= VehicleMember::matrixLoadBay && id <= VehicleMember::loadBayLength)
        return loadBayTypeMember(id, request);
    if (id >= VehicleMember::onLaneA && id <= VehicleMember::getLane)
        return laneMember(id, request);
    // The first switch takes writes of the motion settings and both directions of the controls. A
    // read of a motion setting breaks out and is answered by the second switch.
    switch (id) {
    case rowSpeed:
    case rowAcceleration:
    case rowDeceleration:
    case rowAccelerationEnabled:
    case rowBackwards:
    case rowDistance:
    case rowTargetPosition:
    case rowTargetDistance:
        if (!writing)
            break;
        // Asked once for all motion settings, so writeMotionMember can rely on the vehicle being
        // allowed to change them.
        if (const std::uint32_t refused = wagonRefusal(id)) {
            result.setErrorId(refused);
            return true;
        }
        return writeMotionMember(id, request);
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
        // An unlimited speed is stored as infinity and handed out as infiniteSpeed, the reverse of
        // what changeSetSpeed does on the way in.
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
        // A target does not follow the origin, so it is reported as own whatever the flags say.
        // TargetDistance, HasOrder and DestinationListRow do the same.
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
            // The flag is set before setIsTractor, so that the value already counts as the
            // vehicle's own while it is being applied.
            furtherOwn_ |= ownIsTractor;
            setIsTractor(request.assigned->getBoolean());
        } else {
            result.setBoolean(hasVehicleFlag(isTractor));
            own(furtherOwn_ & ownIsTractor);
        }
        return true;
    case VehicleMember::hitchFront:
    case VehicleMember::hitchRear:
        return hitchMember(id == VehicleMember::hitchFront, request);
    case VehicleMember::unhitchFront:
    case VehicleMember::unhitchRear:
        result.setBoolean(unhitch(id == VehicleMember::unhitchFront));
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
        // With the name removed, the distribution sees a plain access to its value and not to a
        // member called StartDelayDuration.
        value.name = nullptr;
        if (!writing) {
            own(startDelay_.ownsGenerator());
            return startDelay_.getFromLanguage(value, this);
        }
        // A refused value leaves the vehicle's distribution as it is.
        DistributedTime copy;
        // The copy starts from the present distribution, so that parts the given value leaves open
        // keep their setting. setFromLanguage reports trouble through the shared result, which is
        // why the error number is read there.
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
    case VehicleMember::statBatChargeCount:
    case VehicleMember::statBatChargePortion: {
        std::int32_t periods = 0;
        double charging = 0;
        double observation = 0;
        // chargingFigures adds to what it is given, so the three variables must start at 0.
        chargingFigures(periods, charging, observation);
        // The portion is a fraction, not a percentage: 30 charged of 120 observed gives 0.25.
        // Without observed time it is 0, which also avoids a division by zero.
        if (id == VehicleMember::statBatChargeCount)
            result.setInteger(periods);
        else
            result.setNumber(TransientObject::kindReal,
                             observation > 0 ? charging / observation : 0);
        return true;
    }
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
        // An order and the drive home exclude each other: switching one on switches the other off.
        // Switching one off leaves the other as it is, so both can be off.
        if (on)
            vflags_ &= ~(flag == hasOrder ? drivHome : hasOrder);
        // The position is brought up to now before the order state is evaluated with the new
        // flags. A class does not move and skips both.
        if (EventCtl* controller = getEventCtl(); controller && !isClass()) {
            updatePosition(*controller, false);
            updateOrderState(*controller);
        }
        return true;
    }
    case rowOperational:
        result.setBoolean(isOperational());
        return true;
    case rowDistanceIsBelowLimit:
        // The remembered unit counts while the distance is below the limit; otherwise the member
        // reads as no object, even if one is still remembered.
        result.setObject(hasVehicleFlag(distanceIsBelow) ? distanceObject() : nullptr);
        return true;
    case VehicleMember::continueRow:
    case VehicleMember::stopRow:
        return stopOrContinue(id == VehicleMember::stopRow, request);
    case VehicleMember::getRouteToDestination: {
        auto* table = static_cast<List*>(request.arguments[0]->getPointer());
        // A route needs a start and an end, hence at least two entries; HasRouteToDestination uses
        // the same bound. Without a route the given table stays untouched and the result is false.
        const bool found = route_.size() >= 2 && table;
        if (found)
            routeIntoTable(*table);
        result.setBoolean(found);
        return true;
    }
    case VehicleMember::getRouteLength:
        routeLengthMember(request);
        return true;
    case VehicleMember::setRoute:
        // A class stands nowhere, so it cannot take a route. For other vehicles a missing table is
        // passed over without an error.
        if (isClass()) {
            result.setErrorIdString(vehicleOffElementMessage, "setRoute");
            return true;
        }
        if (auto* table = static_cast<List*>(request.arguments[0]->getPointer()))
            setRouteFromTable(*table, result);
        return true;
    case VehicleMember::automaticRouting:
        if (!writing) {
            result.setBoolean(hasVehicleFlag(autoRouting));
            own(furtherOwn_ & ownAutoRouting);
            return true;
        }
        // Marked as own before the step is taken, then passed on, so that derived vehicles that
        // still follow this one pick up the change.
        furtherOwn_ |= ownAutoRouting;
        setAutomaticRouting(request.assigned->getBoolean());
        propagateToDerivatives();
        return true;
    case VehicleMember::routeWeightingAttr: {
        if (!writing) {
            result.setString(weightAttr_.getText());
            own(furtherOwn_ & ownWeightAttr);
            return true;
        }
        const char* name = request.assigned->getString();
        // Null and the empty string both clear the attribute instead of storing an empty name.
        if (name && *name)
            weightAttr_.assign(name);
        else
            weightAttr_.release();
        furtherOwn_ |= ownWeightAttr;
        propagateToDerivatives();
        // The weighting enters the route search, so the present route may no longer be the best
        // one. It is searched again after the derived vehicles have the new attribute.
        refreshRoute();
        return true;
    }
    case VehicleMember::destinationListRow: {
        if (!writing) {
            result.setInteger(destListRow_);
            request.ownership = 1;
            return true;
        }
        // Checked before it is cut to a whole row: NaN or a huge number has no whole value.
        const double row = request.assigned->numericValue();
        // Written as a negated comparison so that NaN is refused too: row < 1 would be false for
        // it and let it through. A value of 2.7 passes and is later cut to row 2.
        if (!(row >= 1)) {
            result.setErrorId(notPositiveMessage);
            return true;
        }
        if (row > std::numeric_limits<std::int32_t>::max()) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        setDestinationListRow(static_cast<std::int32_t>(row));
        return true;
    }
    case VehicleMember::hasRouteToDestination:
        result.setBoolean(route_.size() >= 2);
        return true;
    case rowResStatOn:
        if (!writing) {
            // The switch has no flag for its state: statistics are on exactly while the object for
            // them exists.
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
        // These ids lie outside the span of the failure and pause figures tested at the start, so
        // they need their own way to statisticsMember.
        return statisticsMember(id, request);
    default:
        return false;
    }
}

// Returns 0 once the speed is set, else the message to report, and leaves the vehicle unchanged in
// that case. It asks wagonRefusal itself, so the rule also holds for callers that do not come
// through accessOwnMember.
std::uint32_t Vehicle::changeSetSpeed(double value) {
    if (const std::uint32_t refused = wagonRefusal(rowSpeed))
        return refused;
    // infiniteSpeed is let through before the sign is looked at and becomes infinity below, so
    // that comparisons and minima over speeds work without a special case.
    if (value != infiniteSpeed && value < 0)
        return CommonMessages::negativeSpeed;
    // Set after the refusals, so that a refused value does not cut the vehicle off from its
    // origin's speed.
    vflags_ |= ownSpeed;
    // A tractor sets the speed of its whole train.
    setTrainSpeed(getEventCtl(),
                  value == infiniteSpeed ? std::numeric_limits<double>::infinity() : value);
    return 0;
}

// Writes one motion setting. The caller has already settled that this vehicle may change it; here
// the value is checked, then the own flag is set, then the change is applied to the vehicle or its
// train.
bool Vehicle::writeMotionMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Taken as a number for all settings, also for the two switches, whose cases read it again as
    // a boolean.
    const double value = request.assigned->numericValue();
    // Not a number is no setting, nor is an endless one but for the speed.
    if (std::isnan(value) || (std::isinf(value) && id != rowSpeed)) {
        result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    switch (id) {
    case rowSpeed:
        if (const std::uint32_t refused = changeSetSpeed(value))
            result.setErrorId(refused);
        return true;
    case rowAcceleration:
    case rowDeceleration:
        // Zero is accepted for both; a refused value leaves the old one and its own flag in place.
        if (value < 0) {
            result.setErrorId(id == rowAcceleration ? negativeAccelerationMessage
                                                    : negativeDecelerationMessage);
            return true;
        }
        // strandsATarget is asked with the deceleration as it would be, while the old one is still
        // in force, so a change that clashes with a target is refused before anything is touched.
        if (id == rowDeceleration && strandsATarget(value, usesAcceleration())) {
            result.setErrorIdString(cannotChangeMessage, "Deceleration");
            return true;
        }
        vflags_ |= id == rowAcceleration ? ownAcceleration : ownBraking;
        // In a train both values and the switch are set in one step: the one being written comes
        // from the request, the others are this vehicle's present ones. A vehicle on its own
        // changes just the one value.
        if (isCoupled())
            setTrainAcceleration(hasVehicleFlag(accEnabled),
                                 id == rowAcceleration ? value : acceleration_,
                                 id == rowDeceleration ? value : braking_);
        else if (id == rowAcceleration)
            setAcceleration(value);
        else
            setBraking(value);
        return true;
    case rowBackwards: {
        vflags_ |= ownBackwards;
        const bool on = request.assigned->getBoolean();
        EventCtl* controller = getEventCtl();
        // A drive-off still waiting for its start delay was planned for the old direction, so its
        // event is cancelled before the train turns. Writing the direction it already has leaves
        // the event alone, as does an event of another kind.
        if (const EventRecord* pending = pendingEvent(); controller && pending &&
                                                         on != hasVehicleFlag(backwards) &&
                                                         pending->type == startDelayEventType)
            cancelPendingEvent(*controller);
        setTrainDirection(on);
        return true;
    }
    case rowAccelerationEnabled:
        // Switching on is checked as if acceleration were already in use, with the present
        // deceleration. Switching off is not checked, since the condition asks for true first.
        if (request.assigned->getBoolean() && strandsATarget(braking_, true)) {
            result.setErrorIdString(cannotChangeMessage, "AccelerationEnabled");
            return true;
        }
        vflags_ |= ownAccEnabled;
        if (isCoupled())
            setTrainAcceleration(request.assigned->getBoolean(), acceleration_, braking_);
        else
            setAccelerationEnabled(request.assigned->getBoolean());
        return true;
    case rowDistance:
        // 0 is a valid distance; negative values are refused.
        if (value < 0) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        furtherOwn_ |= ownDistance;
        // The planning is renewed when the value really changes. The own flag and the handing on
        // to derived vehicles happen in either case, since writing the same value also makes it
        // the vehicle's own.
        if (value != distance_) {
            distance_ = value;
            replanDistance();
        }
        propagateToDerivatives();
        return true;
    case rowTargetDistance:
        // noTarget is compared first, because it means giving up the target and must not be judged
        // by its sign.
        if (value != noTarget && value < 0) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        if (!setTargetDistance(value))
            result.setErrorIdString(cannotChangeMessage, "TargetDistance");
        return true;
    default:
        // What is left here is the target position. Its range is judged by setTargetPosition,
        // whose false is reported as a setting that cannot be changed.
        if (!setTargetPosition(value))
            result.setErrorIdString(cannotChangeMessage, "TargetPosition");
        return true;
    }
}

// Reads or writes the path of any of the controls; which selects both the path and the own flag,
// so a new control needs no code here.
bool Vehicle::controlMember(Control which, MemberAccess& request) {
    if (request.mode != MemberAccess::assignment) {
        // The path is resolved from the vehicle's location, so a relative one leads to the method
        // as seen from there.
        request.result->setObjectFromPath(controls_[which], location());
        request.ownership = ownsControl(which) ? 1 : 0;
        return true;
    }
    // Without a control there is no path of its own to store into yet.
    bool owns = ownsControl(which) && controls_[which];
    MemberAccess::assignPath(request, controls_[which], owns);
    // A refused path stops here, before the own flag is set and the derived vehicles hear of a
    // change.
    if (request.result->getKind() == TransientObject::kindError)
        return true;
    vflags_ |= ownFlagOf(which);
    // Whether and when the distance has to be watched depends on this control, so the plan is made
    // anew when it changes.
    if (which == distanceCtrl)
        replanDistance();
    propagateToDerivatives();
    return true;
}

// Collects the figures up to now without disturbing the running statistics. The caller passes
// empty figures and an observation of 0: an instance without statistics returns without touching
// either.
void Vehicle::statisticsSnapshot(VehicleStatistics& figures, double& observation) const {
    const EventCtl* controller = getEventCtl();
    const double now = controller ? controller->absoluteTime() : 0;
    if (!isClass()) {
        if (statistics_) {
            figures = *statistics_;
            // The intervals still running are closed in the copy alone; the vehicle's own go on,
            // so reading a figure twice does not cut an interval in two.
            figures.closeAll(now);
            observation = now - statistics_->start;
        }
        return;
    }
    // For a class the observation starts from the time it holds itself, and its own statistics, if
    // any, are added to what its derived vehicles yield.
    observation = coverage_;
    if (statistics_)
        figures.add(*statistics_);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (const auto* derived = dynamic_cast<const Vehicle*>(derivativeAt(index))) {
            // Fresh variables for each derived vehicle, because an instance assigns its figures
            // instead of adding them: passing the sums down would overwrite what has been gathered
            // so far. With covered times of 100 and 50 the observation grows by 150.
            VehicleStatistics theirs;
            double covered = 0;
            derived->statisticsSnapshot(theirs, covered);
            figures.add(theirs);
            observation += covered;
        }
}

namespace {

// The columns of a transporter's statistics row: the portions in percent of the driving
// intervals, and of the failures and pauses their portion, count, time, mean and deviation.
struct PortionColumn {
    // The interval kind whose figures are written, and the column for them, or the first of a row
    // of columns.
    VehicleStatistics::Kind kind;
    std::int32_t column;
};
constexpr PortionColumn drivingPortionColumns[] = {{VehicleStatistics::orderOcc, 105},
                                                   {VehicleStatistics::orderEmpty, 106},
                                                   {VehicleStatistics::homeDriving, 107}};
// The column is the first of five, so the failures fill 110 to 114 and the pauses 115 to 119. A
// further kind has to start at a distance of at least five.
constexpr PortionColumn stopFigureColumns[] = {{VehicleStatistics::fault, 110},
                                               {VehicleStatistics::pause, 115}};
// The two charging columns lie between the driving portions, which end at 107, and the failures,
// which begin at 110.
constexpr std::int32_t chargePeriodsColumn = 108;
constexpr std::int32_t chargePortionColumn = 109;

} // namespace

bool Vehicle::statisticsRows(List& table, std::int32_t row) const {
    // A vehicle without statistics leaves its columns as they are; a class fills them from its
    // derived vehicles even when it has none itself. The unit's own columns are written in either
    // case.
    if (statistics_ || isClass()) {
        VehicleStatistics figures;
        double observation = 0;
        statisticsSnapshot(figures, observation);
        // The table shows percent where the members give fractions: a portion of 0.25 is written
        // as 25.
        for (const PortionColumn& driving : drivingPortionColumns)
            table.setCellReal(row, driving.column,
                              figures.figures(driving.kind, observation).portion * 100);
        std::int32_t periods = 0;
        double charging = 0;
        double covered = 0;
        chargingFigures(periods, charging, covered);
        table.setCellInteger(row, chargePeriodsColumn, periods);
        // With nothing observed the portion is 0 rather than a division by zero; 30 charged of 120
        // gives 25.
        table.setCellReal(row, chargePortionColumn, covered == 0 ? 0 : charging / covered * 100);
        for (const PortionColumn& stop : stopFigureColumns) {
            const VehicleStatistics::Figures f = figures.figures(stop.kind, observation);
            table.setCellReal(row, stop.column, f.portion * 100);
            table.setCellInteger(row, stop.column + 1, f.count);
            table.setCellTime(row, stop.column + 2, f.time);
            table.setCellTime(row, stop.column + 3, f.mean);
            table.setCellTime(row, stop.column + 4, f.deviation);
        }
    }
    return MatToken::statisticsRows(table, row);
}

// Adds to the three sums and does not reset them, so that a class can pass the same variables down
// to its derived vehicles. The first caller has to start them at 0.
void Vehicle::chargingFigures(std::int32_t& periods, double& charging, double& observation) const {
    const EventCtl* controller = getEventCtl();
    const double now = controller ? controller->absoluteTime() : 0;
    periods += batChargeCnt_;
    charging += chargeTimeAt(now);
    if (!isClass()) {
        // The observation grows while statistics exist. Count and charging time are kept apart
        // from them and have been added already, so callers must expect an observation of 0 next
        // to a charging time.
        if (statistics_)
            observation += now - statistics_->start;
        return;
    }
    observation += coverage_;
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (const auto* derived = dynamic_cast<const Vehicle*>(derivativeAt(index)))
            derived->chargingFigures(periods, charging, observation);
}

// The charging time as of the given moment, without booking anything, so that const methods can
// ask for it.
double Vehicle::chargeTimeAt(double now) const {
    // Charged, the time since the last booking is charging time too; bookCharge counts it so.
    if (!hasVehicleFlag(batteryUsed) || !hasVehicleFlag(loading) || !chargeBooked_ || isClass())
        return chargeTime_;
    // With 100 booked, the last booking at 40 and now at 55 the result is 115. The condition above
    // makes sure that the last booking is a valid point in time and that charging has gone on
    // since.
    return chargeTime_ + (now - lastChargeUpdate_);
}

// Handles all battery members. The switches, the charging state and the charging control have
// their own branches; the remaining six are plain numbers that share one path through a
// description of field, own flag and unit.
bool Vehicle::batteryMember(std::int32_t id, MemberAccess& request) {
    // The battery values in the order of the rows from the charge on, with their own-value
    // flags; the language gives charges in ampere-hours.
    struct BatteryValue {
        // A pointer to the member, so that the one path below can read and write whichever field
        // the id selects.
        double Vehicle::*field;
        std::uint32_t own;
        bool inAmpereHours;
    };
    static constexpr BatteryValue values[] = {
        {&Vehicle::charge_, ownCharge, true},
        {&Vehicle::capacity_, ownCapacity, true},
        {&Vehicle::reserve_, ownReserve, true},
        {&Vehicle::driveConsumption_, ownDriveConsumption, false},
        {&Vehicle::basicConsumption_, ownBasicConsumption, false},
    };
    // Charges are kept in ampere-seconds: a BatCharge of 1.5 is stored as 5400 and read back as
    // 1.5. The consumption values and the charging current are not scaled.
    constexpr double secondsPerHour = 3600;
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    EventCtl* controller = getEventCtl();
    // A write starts from the vehicle as it stands now: a battery switched off keeps what was
    // drawn until now, and the capacity is checked against the charge as it is now.
    if (writing && controller) {
        updatePosition(*controller, false);
        updateOrderState(*controller);
        bookCharge(controller->absoluteTime());
    }
    switch (id) {
    case VehicleMember::batteryUsed:
        if (!writing) {
            result.setBoolean(hasVehicleFlag(batteryUsed));
            request.ownership = (vflags_ & ownBatteryUsed) ? 1 : 0;
            return true;
        }
        vflags_ |= ownBatteryUsed;
        // The flag is flipped and its effects applied when the value differs; flipping is right
        // because the two are known to be unequal. Writing the same value still makes it the
        // vehicle's own.
        if (request.assigned->getBoolean() != hasVehicleFlag(batteryUsed)) {
            vflags_ ^= batteryUsed;
            applyBatteryUsed();
        }
        propagateToDerivatives();
        return true;
    case VehicleMember::batCharging:
        return chargingMember(request);
    case VehicleMember::batChargeCtrl:
        return controlMember(chargeCtrl, request);
    default:
        break;
    }
    const bool current = id == VehicleMember::batChargeCurrent;
    // The charging current comes from outside the table, because its id does not follow on from
    // the others: the charging state and the control lie between them. The index is safe to
    // compute for the five remaining ids, 0 for the charge to 4 for the basic consumption.
    const BatteryValue value = current
                                   ? BatteryValue{&Vehicle::chargeCurrent_, ownChargeCurrent, false}
                                   : values[id - VehicleMember::batCharge];
    double& field = this->*value.field;
    const double scale = value.inAmpereHours ? secondsPerHour : 1;
    if (!writing) {
        // The charge falls or rises between events without being written, so it is booked up to
        // now before it is read. The other values change by being set and need no booking.
        if (controller && id == VehicleMember::batCharge)
            bookCharge(controller->absoluteTime());
        result.setNumber(TransientObject::kindReal, field / scale);
        request.ownership = (vflags_ & value.own) ? 1 : 0;
        return true;
    }
    // Converted to the stored unit before the checks, so that the limits below compare
    // ampere-seconds with ampere-seconds.
    const double given = request.assigned->numericValue() * scale;
    std::uint32_t refusal = 0;
    if (!std::isfinite(given)) {
        refusal = CommonMessages::outOfRange;
    } else if (id == VehicleMember::batCharge) {
        // A charge from 0 up to and including the capacity is accepted.
        if (given < 0)
            refusal = chargeBelowZeroMessage;
        else if (given > capacity_)
            refusal = chargeAboveCapacityMessage;
    } else if (id == VehicleMember::batCapacity && given != field) {
        // Unlike the charge against the capacity, equality is refused here: with 7200 stored as
        // charge, a capacity of 2 ampere-hours is too small. Writing the present capacity again
        // passes without these checks.
        if (given <= 0)
            refusal = capacityNotPositiveMessage;
        else if (given <= charge_)
            refusal = capacityBelowChargeMessage;
    } else if (given < 0 && given != field) {
        // For the remaining values 0 is allowed, and so is writing the present value again.
        refusal = CommonMessages::negativeValue;
    }
    if (refusal) {
        result.setErrorId(refusal);
        return true;
    }
    vflags_ |= value.own;
    // Compared before the field is overwritten, so that an unchanged value sets the own flag but
    // does not plan the battery anew.
    const bool changed = field != given;
    field = given;
    if (changed) {
        // A vehicle on its track drives on as it now may; the restart plans the battery.
        const bool restarts = id == VehicleMember::batCharge || id == VehicleMember::batBasicCons;
        // A new charge or basic consumption restarts a vehicle that is on its track and not
        // stopped by the user. In all other cases the battery event is planned directly.
        if (controller && restarts && onTrack() && !hasFlag(userStopped))
            restartMoving(*controller, true);
        else
            planBatteryEvent();
    }
    propagateToDerivatives();
    return true;
}

// Reads or switches the charging state. On a write batteryMember has already booked the charge up
// to now, so the time before the switch is still counted under the old state.
bool Vehicle::chargingMember(MemberAccess& request) {
    if (request.mode != MemberAccess::assignment) {
        request.result->setBoolean(hasVehicleFlag(loading));
        request.ownership = 1;
        return true;
    }
    EventCtl* controller = getEventCtl();
    // Charging is worked out from the time that passes, which takes an event controller, and the
    // vehicle must have a location.
    if (!controller || !location()) {
        request.result->setErrorId(chargingWithoutControllerMessage);
        return true;
    }
    const bool on = request.assigned->getBoolean();
    // Switching to the present state ends here, so that repeating true does not count as another
    // charging period.
    if (on == hasVehicleFlag(loading))
        return true;
    vflags_ = on ? vflags_ | loading : vflags_ & ~loading;
    if (on) {
        // Counted at the start of a period, so one still running is included. The observers of the
        // row are told after the count has been raised.
        ++batChargeCnt_;
        notifyRow(VehicleMember::statBatChargeCount);
    }
    if (!element())
        return true;
    // A vehicle stopped by the user stays stopped and just gets its battery planned; any other
    // restarts and takes the new state into account. Off an element neither is needed.
    if (hasFlag(userStopped))
        planBatteryEvent();
    else
        restartMoving(*controller, true);
    return true;
}

// Writes the route into the first column, one entry a row from row 1 on, after the table has been
// prepared for units.
void Vehicle::routeIntoTable(List& table) const {
    MatCarrier::prepareUnitTable(table);
    TransientObject cell;
    std::int32_t row = 0;
    for (const ObjLink* entry : route_) {
        PE_PassiveLine::routeEntryIntoCell(entry->getOLObject(), cell);
        ProdElement::writeCell(table, 1, ++row, cell);
    }
}

// Length of the way to a destination, -1 if there is none. The way is searched from the leading
// segment's track and reduced by the part of that track already driven; a second argument receives
// the route as a table.
void Vehicle::routeLengthMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject& argument = *request.arguments[0];
    ProdElement* standing = element();
    // Relative paths are resolved from the place of the node the vehicle stands on, not from the
    // vehicle; without one its own location serves.
    NwObj* context =
        standing && standing->stationNode() ? standing->stationNode()->location() : location();
    // An object is taken as it is; text is resolved as a path. If neither gives a node, the error
    // names the object, the text as written, or nothing.
    NwObj* target = argument.getObjectIfObject();
    if (!target && argument.getString())
        target = PathVar::fromValue(argument).resolveObject(context);
    // A moving unit is no place to drive to.
    auto* destination = dynamic_cast<MatToken*>(target) ? nullptr : dynamic_cast<BaseNode*>(target);
    if (!destination) {
        result.setErrorIdString(notAdoptingMessage,
                                target ? target->getName()
                                       : (argument.getString() ? argument.getString() : ""));
        return;
    }
    // The leading segment counts before the element the vehicle belongs to, because a vehicle
    // reaching over two tracks drives on from the one its front is on.
    const PosSeg* lead = leadingSegment();
    ProdElement* start = lead ? lead->element : standing;
    BaseNode* startNode = start ? start->stationNode() : nullptr;
    if (!startNode) {
        result.setLength(-1);
        return;
    }
    const bool back = hasVehicleFlag(backwards);
    const double position = frontPosition();
    const FootpathSearch::TrackQuery query{start, destination, back, weightAttr_.getEntry(),
                                           position};
    std::vector<TolvaneObject*> route;
    BaseNode* badlyWeighted = nullptr;
    const double found = FootpathSearch::shared().trackRoute(query, route, badlyWeighted);
    // A weighting attribute that is not a number at some node ends the search, and the error names
    // both the attribute and the node. It is checked before the length, which has no meaning then.
    if (badlyWeighted) {
        result.setErrorIdArgs2(weightingNotRealMessage, MsgArg::fromString(weightAttr_.getText()),
                               MsgArg::fromObjectName(badlyWeighted));
        return;
    }
    if (found == FootpathSearch::unreachable) {
        result.setLength(-1);
        return;
    }
    // The part of the first track already behind the vehicle: the position itself forwards, and on
    // a track of 10 at position 7 driven backwards 3.
    const double passed = back ? start->length() - position : position;
    const double factor =
        FootpathSearch::weightingFactor(*startNode, weightAttr_.getEntry()).value_or(1);
    // The length found covers the first track in full, so the driven part is taken off with that
    // track's own weighting. With 60 found, 4 driven and a factor of 2 the result is 52. A vehicle
    // already on the destination gets 0, whatever its position.
    result.setLength(startNode == destination ? 0 : found - passed * factor);
    // The table is filled for a route that was found; on the earlier returns it keeps its content.
    if (request.argumentCount > 1)
        if (auto* table = static_cast<List*>(request.arguments[1]->getPointer()))
            PE_PassiveLine::routeIntoTable(*table, route);
}

// Builds the whole list of entries first and stores it at the end, so that an error in any row
// leaves the present route as it was.
void Vehicle::setRouteFromTable(List& table, TransientObject& result) {
    ProdElement* start = element();
    const std::int32_t rows = table.lastUsedRow();
    if (!start)
        return;
    // Fewer than two rows make no route, so the vehicle goes back to the one it computes itself.
    if (rows < 2) {
        computeRoute();
        return;
    }
    std::vector<OLObject*> entries(static_cast<std::size_t>(rows), nullptr);
    TransientObject cell;
    // Rows are read from the last to the first, so of several faulty rows the lowest in the table
    // is the one reported. The rows count from 1 and the entries from 0, hence row - 1.
    for (std::int32_t row = rows; row >= 1; --row) {
        table.getCell(1, row, cell);
        TolvaneObject* given = cell.getObjectIfObject();
        auto* node = dynamic_cast<Node*>(given);
        auto* element = dynamic_cast<ProdElement*>(given);
        if (!node && !element) {
            result.setErrorIdArgs2(wrongDataTypeMessage, MsgArg::fromString("setRoute"),
                                   MsgArg::fromString("table[object]"));
            return;
        }
        // A node on the way is replaced by its element, which is what the vehicle drives over. The
        // last row stays as given, because it may be the destination and that is compared as a
        // node below.
        if (node && row != rows) {
            MatCarrier* carrier = MatCarrier::carrierOf(node);
            element = carrier ? carrier->getElement() : nullptr;
            if (!element) {
                result.setErrorIdObject(notAdoptingMessage, node);
                return;
            }
            entries[static_cast<std::size_t>(row - 1)] = element;
        } else {
            entries[static_cast<std::size_t>(row - 1)] = given;
        }
    }
    // The destination is the end of the route held so far; it has to be read before
    // setRouteObjects replaces that route.
    OLObject* destination = route_.empty() ? nullptr : route_.back()->getOLObject();
    // The route must begin where the vehicle stands, so the start is put in front if the table
    // leaves it out: standing on A, a table of B and C becomes A, B, C.
    if (entries.front() != start)
        entries.insert(entries.begin(), start);
    // A table that ends elsewhere is a route part of the way, and the destination is added behind
    // it: A, B, C with destination D becomes A, B, C, D.
    if (destination && destination != entries.back()) {
        // The last row becomes a way to drive over, taken for its element like the rows before.
        if (auto* node = dynamic_cast<Node*>(entries.back())) {
            MatCarrier* carrier = MatCarrier::carrierOf(node);
            if (!carrier || !carrier->getElement()) {
                result.setErrorIdObject(notAdoptingMessage, node);
                return;
            }
            entries.back() = carrier->getElement();
        }
        entries.push_back(destination);
    }
    setRouteObjects(entries);
    // Observers are told after the route is in place, so that one reading the member at once sees
    // the new state.
    notifyRow(VehicleMember::hasRouteToDestination);
}

// Serves the outdated stop and continue methods, with the same conditions as writing Stopped
// except for the kind of element.
bool Vehicle::stopOrContinue(bool stop, MemberAccess& request) {
    if (!element()) {
        request.result->setErrorIdString(vehicleOffElementMessage, stop ? "stop" : "continue");
        return true;
    }
    if (const std::uint32_t refused = wagonRefusal(rowStopped)) {
        request.result->setErrorId(refused);
        return true;
    }
    // The tractor takes the step once: its stop, halt and restart go over its train.
    if (stop)
        stopHere();
    else
        continueHere();
    return true;
}

// Lifts the user's stop and drives on. Without an event controller just the flag and the
// remembered speed change, as there is no time in which to move.
void Vehicle::continueHere() {
    setUserStopped(false);
    forgetRememberedSpeed();
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    // The positions are brought up to now before the restart, which plans from them.
    updateTrainPositions(*controller);
    if (onTrack())
        restartMoving(*controller, true);
}

// Stops the train at its place as of now: positions first, then the pending move step, then the
// halt, and the flag at the end. Changing the order would halt the vehicle at an outdated
// position.
void Vehicle::stopHere() {
    EventCtl* controller = getEventCtl();
    if (controller) {
        updateTrainPositions(*controller);
        // A planned move step would carry the vehicle on after the stop. Other kinds of pending
        // event are left in place.
        if (const EventRecord* pending = pendingEvent();
            pending && pending->type == moveStepEventType)
            cancelPendingEvent(*controller);
        halt(*controller, true);
    }
    setUserStopped(true);
    if (!controller)
        return;
    // It stands facing the way an element that conveys its units moves them, else the way it
    // is set to drive: facing its track's way against its setting, it would never drive off.
    // Every member turns with it: members facing different ways would drive after each other.
    forEachMember([&](Vehicle& member) {
        const ProdElement* standing = member.element();
        if (!standing)
            return;
        const bool wanted =
            standing->conveys() ? standing->movesBackwards() : member.hasVehicleFlag(backwards);
        // A member that already faces the right way is left out, so its sensors are not worked out
        // again for nothing.
        if (wanted == member.movingBackwards())
            return;
        // The stopped flag is kept across the turn and put back, so that changing direction does
        // not make a halted member count as moving, or the reverse.
        const bool halted = member.hasFlag(stopped);
        member.setDirection(*controller, wanted);
        member.noteSensorPositions();
        member.setFlag(stopped, halted);
    });
}

// Stores the row, looks for the route anew and tells the observers, in that order, since the row
// helps to decide where the route leads.
void Vehicle::setDestinationListRow(std::int32_t row) {
    destListRow_ = row;
    refreshRoute();
    notifyRow(VehicleMember::hasRouteToDestination);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !derived->hasFlag(ownDestination))
            derived->setDestinationListRow(row);
}

// Finds the element in question, then answers all four lane members from it: at the distance given
// as argument, or without an argument under the front of the vehicle.
bool Vehicle::laneMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    ProdElement* at = nullptr;
    if (request.argumentCount > 0)
        at = elementAtDistance(request.arguments[0]->numericValue());
    else if (const PosSeg* leading = leadingSegment())
        at = leading->element;
    // The element the vehicle belongs to is the fallback when nothing leads, but not when a
    // distance was given: a distance off the vehicle's tracks must not be answered with some other
    // place.
    if (!at && request.argumentCount == 0)
        at = element();
    if (!at) {
        // getLane can say that there is nothing by returning void; the others have no such value
        // and report an error.
        if (id == VehicleMember::getLane)
            result.setVoid();
        else
            result.setErrorId(CommonMessages::outOfRange);
        return true;
    }
    const auto* lane = dynamic_cast<const PE_PassiveLane*>(at);
    // Null for an element that is no lane, so second is then false, onLaneA and onLaneB are both
    // false, and getLaneNo gives 1.
    const bool second = lane && lane->isSecondLane();
    switch (id) {
    case VehicleMember::onLaneA:
        result.setBoolean(lane && !second);
        break;
    case VehicleMember::onLaneB:
        result.setBoolean(second);
        break;
    case VehicleMember::getLaneNo:
        result.setInteger(second ? 2 : 1);
        break;
    default:
        result.setObjectOrAccess(at);
        break;
    }
    return true;
}

// Answers the three members that describe the loading bay itself. The length belongs to the bay's
// line and goes there; the type has two names, an older yes or no for a matrix and the full list
// of types.
bool Vehicle::loadBayTypeMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool writing = request.mode == MemberAccess::assignment;
    const bool matrix = hasVehicleFlag(Vehicle::matrixLoadBay);
    if (id == VehicleMember::loadBayLength) {
        // The length belongs to a line as loading bay; a matrix has none.
        const auto* single = dynamic_cast<const SingleCarrier*>(getCarrier());
        auto* line = single ? dynamic_cast<PE_Line*>(single->getElement()) : nullptr;
        if (!writing) {
            // Without a line the length reads as 0 and counts as own.
            result.setLength(line ? line->length() : 0);
            request.ownership = !line || line->hasLineFlag(PE_Line::ownLength) ? 1 : 0;
            return true;
        }
        std::uint32_t message = 0;
        // writeLength puts its reason into message; where it gives none, or there is no line, the
        // general refusal is reported.
        if (!line || !line->writeLength(request.assigned->numericValue(), message))
            result.setErrorId(message ? message : cannotChangeLengthMessage);
        return true;
    }
    if (!writing) {
        request.ownership = (furtherOwn_ & ownLoadBayType) ? 1 : 0;
        if (id != VehicleMember::matrixLoadBay)
            return loadBayTypes.accessAttribute(loadBayType() + 1, request);
        result.setBoolean(matrix);
        return true;
    }
    int type = 0;
    if (id == VehicleMember::matrixLoadBay) {
        // The older member knows a matrix and a line: true stands for type 0 and false for type 1,
        // so writing false to an accumulating line turns it into a plain line.
        type = request.assigned->getBoolean() ? 0 : 1;
    } else {
        const std::int32_t chosen = loadBayTypes.assignFromName(request);
        // 0 means that the name was not taken, and there is nothing left to do here. Otherwise the
        // value is one above the type.
        if (chosen == 0)
            return true;
        type = chosen - 1;
    }
    // The type is changed before the own flag is set, so a refused change leaves the vehicle
    // following its origin as before.
    if (!setLoadBayType(static_cast<LoadBayType>(type))) {
        result.setErrorId(loadBayTypeRefusedMessage);
        return true;
    }
    furtherOwn_ |= ownLoadBayType;
    propagateToDerivatives();
    return true;
}

// An accumulating line as loading bay answers its settings itself; for any other bay a read gives
// a fixed value and a write the refusal from the row.
bool Vehicle::loadBayLineMember(std::int32_t id, MemberAccess& request) {
    const LoadBayLineRow& row = loadBayLineRows[id - rowLoadBayAccelerationEnabled];
    TransientObject& result = *request.result;
    const auto* single = dynamic_cast<const SingleCarrier*>(getCarrier());
    if (auto* line = single ? dynamic_cast<PE_ActiveLine*>(single->getElement()) : nullptr) {
        // The copy asks the line under the line's own member name. It shares the result object
        // with the request, so value and errors arrive there directly, while the ownership lies in
        // the copy and has to be brought back.
        MemberAccess forwarded = request;
        const ZYQ_TableString name(row.lineMember);
        forwarded.name = name.getEntry();
        line->accessMember(forwarded);
        request.ownership = forwarded.ownership;
        return true;
    }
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
    // A fixed value is not inherited from anywhere, so it is reported as own.
    request.ownership = 1;
    return true;
}

// Takes one snapshot and picks the figure asked for. Ids from 71 on are the failure, pause, ready
// and unplanned figures; the others are the times and portions of the order states.
bool Vehicle::statisticsMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    VehicleStatistics figures;
    double observation = 0;
    statisticsSnapshot(figures, observation);
    if (id >= rowStatTspFailPortion) {
        // The offset from 71 gives the group by division and the figure by remainder: id 83 has
        // offset 12, so 12 / 5 = 2 picks the waiting intervals and 12 % 5 = 2 their time.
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
    // 51 and 62 both give 1 and so the same kind, once as a time and once as a portion. The cast
    // relies on the first three interval kinds having the values 0 to 2 in the order of these
    // members.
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
