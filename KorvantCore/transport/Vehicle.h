// A transporter: a moving unit that drives by itself over tracks with its own speed model (set
// speed, the speed it currently drives towards, acceleration and braking), stops exactly at a
// target position or after a target distance, waits a start delay after being blocked, carries
// units on its loading bay and keeps transporter statistics. Its block in the keyword text is
// "Fm". Every inheritable setting carries an own-value flag: without it the value follows the
// vehicle's origin. The vehicle has failure profiles of its own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/IFailureManager.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/MatToken.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EnumTable;
class List;
class MatCarrier;
class Nw2Way;
class PE_PassiveLane;
class ObjLink;
class PathVar;
class VehicleStatistics;

class KORVANT_CORE_API Vehicle : public MatToken, public IFailureManager {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static constexpr const char* classKeyword = "Fm";
    static std::int32_t classNumber;
    static KeywordTable keywords;
    static MemberTable members;

    // Settings and states, then the own-value flags of nineteen settings.
    enum VehicleFlag : std::uint32_t {
        hasOrder = 1u << 0,
        drivHome = 1u << 1,
        loading = 1u << 2,
        backwards = 1u << 3,
        accEnabled = 1u << 4,
        batteryUsed = 1u << 5,
        onWay = 1u << 6,
        autoRouting = 1u << 7,
        isTractor = 1u << 8,
        trainPartsAlreadyHandled = 1u << 9,
        matrixLoadBay = 1u << 10,
        distanceIsBelow = 1u << 11,
        brakingPoint = 1u << 12, // transient, while the braking point is handled
        ownSpeed = 1u << 13,
        ownAcceleration = 1u << 14,
        ownBraking = 1u << 15,
        ownAccEnabled = 1u << 16,
        ownBackwards = 1u << 17,
        ownBatteryUsed = 1u << 18,
        ownCharge = 1u << 19,
        ownCapacity = 1u << 20,
        ownReserve = 1u << 21,
        ownChargeCtrl = 1u << 22,
        ownChargeCurrent = 1u << 23,
        ownBasicConsumption = 1u << 24,
        ownDriveConsumption = 1u << 25,
        ownDriveCtrl = 1u << 26,
        ownRouteCtrl = 1u << 27,
        ownBumpCtrl = 1u << 28,
        ownDistanceCtrl = 1u << 29,
        ownDestCtrl = 1u << 30,
        ownFinalSpeedCtrl = 1u << 31,
        ownVehicleValues = 0xffffe000u,
    };
    // The own-value flags of six further settings.
    enum FurtherOwn : std::uint8_t {
        ownStatSwitch = 0x1,
        ownLoadBayType = 0x2,
        ownIsTractor = 0x4,
        ownAutoRouting = 0x8,
        ownWeightAttr = 0x10,
        ownDistance = 0x20,
        allFurtherOwn = 0x3f,
    };
    // The seven controls, in the order of their keywords.
    enum Control : int {
        driveCtrl,
        routeCtrl,
        bumpCtrl,
        distanceCtrl,
        finalSpeedCtrl,
        chargeCtrl,
        destCtrl,
        controlCount
    };

    // The event types of the vehicle's own: the target or braking point on a track, and the end
    // of the start delay.
    static constexpr std::int32_t targetEventType = elementEventType;
    static constexpr std::int32_t startDelayEventType = vehicleReplanEventType;
    // The battery reaches a threshold: empty, the reserve, full.
    static constexpr std::int32_t batteryEventType = 24;
    // The gap to the unit ahead crosses the vehicle's distance.
    static constexpr std::int32_t distanceEventType = 59;
    // The predefined icon of a new class.
    static constexpr std::int32_t iconNameId = 493;
    // Resource type of the units the loading bay carries.
    static constexpr std::uint8_t transportResource = 2;
    static constexpr double noTarget = -1;
    static constexpr std::uint32_t routeTextMessage = 9103;
    // Rows of the members that observers hear of.
    enum MemberRow : std::int32_t {
        rowSpeed = 1,
        rowAcceleration = 2,
        rowDeceleration = 3,
        rowBackwards = 4,
        rowAccelerationEnabled = 5,
        rowDriveCtrl = 6,
        rowRoutingCtrl = 7,
        rowCollisionCtrl = 8,
        rowSpeedCtrl = 9,
        rowDistanceCtrl = 10,
        rowLoadBayAccelerationEnabled = 14,
        rowLoadBaySpeed = 15,
        rowLoadBayCurrentSpeed = 16,
        rowLoadBayAcceleration = 17,
        rowLoadBayDeceleration = 18,
        rowLoadBayBackwards = 19,
        rowLoadBaySpeedCtrl = 20,
        rowDistance = 22,
        rowTargetPosition = 32,
        rowTargetDistance = 33,
        rowIsTractor = 34,
        rowStartDelayDuration = 35,
        rowStopped = 36,
        rowGetTractor = 41,
        rowGetFrontWagon = 42,
        rowGetRearWagon = 43,
        rowStatBatChargeCount = 44,
        rowDestCtrl = 46,
        rowStatTraveledDistance = 47,
        rowDistanceIsBelowLimit = 55,
        rowOperational = 56,
        rowHasRouteToDestination = 64,
        rowResStatOn = 70,
        rowStatTspFailPortion = 71,
        rowStatTspUnplannedDelta = 90,
    };
    static constexpr double infiniteSpeed = -1;

    Vehicle(Vehicle* templateObject, int mode);
    ~Vehicle() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // A class yields a new vehicle in the mode asked; an instance is copied.
    NwObj* cloneObject(int mode) override;
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    void afterLoad(int phase) override;
    void destroyNow() override;
    // Every derivative without an own value takes this vehicle's, all the way down.
    void propagateToDerivatives() override;
    // Where the new origin's deceleration and acceleration setting would leave the vehicle, or one
    // taking them from it, accelerating without deceleration towards a target, the vehicle keeps
    // its own, and the merge report names each.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;

    // Failures
    FailureManager& failures() { return failures_; }
    const FailureManager& failures() const { return failures_; }
    void simInit(EventCtl& controller) override;
    void simReset(EventCtl& controller) override;
    // The figures start again now: a failure or pause under way, else the order state, opens
    // its interval; the charging periods count from the current one.
    void resetStatistics(EventCtl& controller) override;
    void resetRandomStreams() override;
    void onEventRemoved(EventRecord& record) override;
    NwObj& getObject() override { return *this; }
    FailureManager& getFailureManager() override { return failures_; }
    FailureManager* originFailureManager() override;
    void collectDerivedManagers(std::vector<FailureManager*>& managers) override;
    // Failed, the vehicle halts where it is; repaired, it drives on at its speed.
    void onFailureBegin(EventCtl* controller) override;
    void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) override;
    // The loading bay is paused by its shift calendar.
    bool isPaused() const override;
    // The loading bay's pause is an unplanned period.
    bool inUnplannedPeriod() const;
    // Paused, the vehicle halts where it is and its failures wait; the pause over, it drives on
    // unless it is failed.
    void carrierPauseBegins(EventCtl* controller) override;
    void carrierPauseEnds(EventCtl* controller) override;
    void carrierUnplannedBegins(EventCtl* controller) override;
    // A unit coming onto or leaving the loading bay may load or empty the vehicle's order.
    void unitTaken(EventCtl* controller, MatToken& unit) override;
    void unitLeft(EventCtl* controller, MatToken& unit) override;
    // Failed 1, in an unplanned period 4 or else paused 8, and 0x100 while waiting.
    std::uint32_t stateBits() const override;
    std::uint32_t supportedStateBits() const override;
    EventCtl* eventController() override { return getEventCtl(); }
    std::uint32_t seedNumber() const override { return 0; }
    // The unit's lines, then speed, acceleration, the controls set, the destination and the
    // battery.
    void printDocumentation(DocumentationPrinter& printer) override;

    // Settings
    std::uint32_t vehicleFlags() const { return vflags_; }
    bool hasVehicleFlag(VehicleFlag flag) const { return (vflags_ & flag) != 0; }
    std::uint8_t furtherOwnFlags() const { return furtherOwn_; }
    // Infinite speed is stored as infinity and read as -1.
    double speed() const { return speed_; }
    double currentFinalspeed() const { return currentFinalspeed_; }
    double acceleration() const { return acceleration_; }
    double braking() const { return braking_; }
    double targetPosition() const { return targetPosition_; }
    double targetDistance() const { return targetDistance_; }
    const char* routeWeightingAttribute() const { return weightAttr_.getText(); }
    VehicleStatistics* statistics() const { return statistics_.get(); }
    // The tracks still to drive and, last, the final destination.
    std::size_t routeSize() const { return route_.size(); }
    OLObject* routeEntry(std::size_t index) const;
    void setRouteObjects(const std::vector<OLObject*>& objects);
    void clearRoute();
    // For a route of two entries or more: "Route:" and one line per entry, "=> " before the
    // element the vehicle is on (or its track node), an entry that no longer exists as "(?)".
    void appendRouteText(std::string& text) const;
    // The order state: with an order loaded or empty, driving home, or ready.
    enum OrderState : std::int32_t { orderLoaded = 1, orderEmpty, orderHome, orderReady };
    std::int32_t orderState() const;
    std::int32_t countedOrderState() const { return drvOrderState_; }
    // The statistics follow the order state from now.
    void updateOrderState(EventCtl& controller);
    double distance() const { return distance_; }
    const PathVar* control(Control which) const { return controls_[which]; }
    bool ownsControl(Control which) const;
    const DistributedTime& startDelay() const { return startDelay_; }
    // An own start delay replaces the vehicle's distribution; an inherited one shares the
    // origin's. The derivatives that inherit it follow.
    void setStartDelay(const DistributedTime& wanted, bool own);
    // 9095 "Cannot change '%'."
    static constexpr std::uint32_t cannotChangeMessage = 9095;
    // The settings of the own-value flags given follow the origin again: the flags are cleared
    // and the origin hands its values down. A vehicle without origin keeps its own. Answers the
    // message number of the refusal, 0 when the values were taken: the origin's deceleration or
    // acceleration is refused where it would leave a target out of reach for good.
    std::uint32_t inheritSettings(std::uint32_t ownFlags, std::uint8_t furtherOwnFlags);
    // Loading bay
    enum LoadBayType : int { matrixBay, lineBay, accumulatingLineBay };
    // The names of the types ("Matrix", "Line", "AccumulatingLine"), each valued as its type
    // plus one.
    static const EnumTable loadBayTypes;
    LoadBayType loadBayType() const;
    // Light grey with an orange border and a direction arrow; the units on an accumulating
    // loading bay lie across it.
    MatTokenVectorGraphics defaultVectorGraphics() const override;
    // Whether the bay is empty, and so is that of every derived transporter that follows it.
    bool canChangeLoadBay() const;
    // A new bay of the type, followed by the derived transporters that do not own their type;
    // false, with nothing changed, when a bay concerned holds a unit.
    bool setLoadBayType(LoadBayType type);
    // The type with its own flag: not own, the origin's type (always own without an origin).
    // False, with nothing changed, as above.
    bool takeLoadBayType(LoadBayType type, bool own);
    bool ownsLoadBayType() const { return (furtherOwn_ & ownLoadBayType) != 0; }
    // Transporter statistics on or off: the record is made or dropped.
    void setStatisticsOn(bool on);
    // A new record that counts from now what the vehicle is doing now.
    void startStatistics();
    // The transporter's figures up to now (a class's with its derivatives') in the row: the
    // portions of driving with an order, empty and home, the charging, the failures and the
    // pauses; then the unit's.
    bool statisticsRows(List& table, std::int32_t row) const override;

    // Routing
    // What the vehicle drives to next: with automatic routing the route's final destination,
    // else the object its Destination names.
    OLObject* routingDestination() const;
    // The final destination taken from the Destination (a row of a destination list it names),
    // and the route to it.
    void routeToDestination();
    // At a destination: the next row of the destination list becomes the final destination.
    void nextDestination();
    // At the end of a track: at the destination the destination control runs; else the vehicle
    // follows its route, takes the exit of a fork towards its destination, or calls its driving
    // control.
    bool chooseSuccessor(ProdElement& exit, EventCtl& controller, bool& moved,
                         bool noControl) override;
    // With automatic routing the route is searched again.
    void destinationChanged() override;
    // A vehicle made with automatic routing looks for its route first.
    void runConstructorCtrl() override;
    // The object's controls and the seven of the vehicle that are set.
    void getControlsState(std::uint64_t (&state)[2]) override;

    // Motion on tracks
    // Whether the vehicle may drive now.
    bool isOperational() const;
    // The speed the planning aims for, signed by the direction of travel.
    double desiredSpeed() const override;
    // The configured direction ("Backwards"), in which it sets off onto a track.
    bool drivesBackwards() const override { return hasVehicleFlag(backwards); }
    // On a track: the desired speed, the acceleration and braking while acceleration is on,
    // and the direction of travel.
    bool selfDrive(double& speed, double& acceleration, double& braking,
                   bool& backwards) const override;
    // The set speed as the member "Speed" and the vehicle's dialog change it, -1 for infinite: a
    // wagon keeps its tractor's speed (8102), a negative speed is refused (8619); otherwise it
    // becomes the vehicle's own, for its whole train. The message of the refusal, else 0.
    std::uint32_t changeSetSpeed(double value);
    // The set speed (infinity for infinite) and the one driven towards; the vehicle restarts at
    // it and the derivatives without an own speed follow.
    void setSpeed(EventCtl* controller, double value);
    // Acceleration on or off, and the magnitudes; the derivatives without their own follow.
    void setAccelerationEnabled(bool on);
    // Marks the vehicle as the one that pulls a train; derived vehicles without their own
    // setting follow.
    void setIsTractor(bool on);
    // The first tractor towards the front, else towards the rear; null when the train has none.
    Vehicle* tractor();

    // Trains: the vehicles coupled in front and behind, in the vehicles' forward direction.
    // The links are mutual: A's rear wagon is B exactly when B's front wagon is A.
    MatToken* frontWagon() const override { return frontVehicle(); }
    MatToken* rearWagon() const override { return rearVehicle(); }
    Vehicle* frontVehicle() const { return linkedVehicle(frontWagon_); }
    Vehicle* rearVehicle() const { return linkedVehicle(rearWagon_); }
    // The first of its train in its driving direction.
    bool isTrainHead() const override;
    // A wagon goes where the member it drives after is: onto the element of that member's end
    // that faces it (the rear driving forwards, the front driving backwards), at that end,
    // taking the element's entry place when the end is just there.
    bool followedPlace(EventCtl& controller, ProdElement*& element, double& position) override;
    // 0 uncoupled, 1 only a rear wagon, 2 only a front wagon, 3 both.
    int couplingState() const;
    // Whether `front` may be coupled in front of `rear`: a vehicle whose rear touches rear's
    // front, on its track or at the start of a following one. A refusal's message goes into
    // `error`, or into a message box without one.
    static bool canHitch(Vehicle& rear, NwObj* front, TransientObject* error);
    // Couples `rear` behind `front` and settles the train: one tractor, on the side away from
    // `addressed` where there were two, whose motion the wagons take.
    static void couple(Vehicle& front, Vehicle& rear, Vehicle& addressed);
    // Splits the train in front of the vehicle (or behind it): false when nothing was coupled
    // there. The part without a tractor stands.
    bool unhitch(bool inFront);
    // "Create Tugger Train" on two vehicles of one track: couples them with the vehicles
    // between them. The message of the refusal, else 0.
    static std::uint32_t createTuggerTrain(Vehicle& first, Vehicle& second, Vehicle& addressed);
    // The context-menu command "Create Tugger Train": the first two transporters selected in
    // the vehicle's frame are coupled.
    static constexpr std::int32_t createTuggerTrainCommand = 34384;
    void executeCommand(ObjCommand& command) override;
    // The context menu offers the command for the object under it: a transporter, while no node
    // of its frame is selected and exactly two transporters there are.
    static bool offersTuggerTrain(const NwObj* contextObject);
    // Every member takes the speed, from the head in this vehicle's driving direction.
    void setTrainSpeed(EventCtl* controller, double value);
    // The other members take the tractor's speeds, acceleration settings and stopped state.
    void copyTractorMotion();
    // Every member takes the driving direction, from the end that leads in it.
    void setTrainDirection(bool on);
    // Acceleration on or off, acceleration and deceleration for every member.
    void setTrainAcceleration(bool on, double acceleration, double braking);
    // Coupled, every member halts where it is, and only the last passes on the request that
    // the unit behind may close up.
    void halt(EventCtl& controller, bool letCloseUp) override;
    // Coupled, the vehicle waits at the exit between the halts of the members in front of it
    // and those behind it.
    void exitHandling(EventCtl& controller, TolvaneObject* destination,
                      bool withoutPosition) override;
    // Coupled, every member is stopped or let go.
    void setUserStopped(bool on) override;
    // Coupled, every member on the tracks restarts, in train order.
    void restartMoving(EventCtl& controller, bool wakeBehind) override;
    // Coupled, every member forgets, from the head; standing after braking to a standstill for
    // its target, the vehicle may start again.
    void forgetRememberedSpeed() override;
    // Every member drives on at this vehicle's speed, unless a member is failed or paused.
    void restartTrain(EventCtl& controller);
    // Started out of its place, a coupled member moves off with its train: the members in front
    // of it restart first, then it restarts and starts its move, then the members behind it.
    void startMove(EventCtl* controller, ProdElement* sender, bool first) override;
    // The members reach their speed together, settled one after the other from the head; a
    // tractor at the end of its target distance stops its train there.
    void trainSpeedReached(EventCtl& controller);
    // Standing still, every member turns to the tractor's direction and drives off from the
    // new head.
    void trainStopReached(EventCtl& controller);
    // The driving direction: the vehicle turns at once without acceleration or standing, else
    // after braking to a standstill (event 49).
    void setBackwards(bool on);
    // The current speed at once, for a vehicle with acceleration on its track; the message of
    // the refusal, else 0.
    std::uint32_t setCurrentSpeedNow(double value);
    void setAcceleration(double value);
    void setBraking(double value);
    // A target position on the track (-1 removes it), or a distance after which to stop:
    // false when the vehicle cannot stop there.
    bool setTargetPosition(double x);
    bool setTargetDistance(double x);
    // Battery: the charge brought to the time t from the currents since the last booking; the
    // one event at the next threshold, kept when its time stays.
    void bookCharge(double t);
    void planBatteryEvent();
    void cancelBatteryEvent();
    // The battery switched on or off: the vehicle halts or drives on as it may.
    void applyBatteryUsed();
    // The battery values it does not own follow the origin's; a change books the charge first
    // and then takes effect as if set here.
    void followBatteryOf(const Vehicle& origin);
    double charge() const { return charge_; }
    const EventRecord* batteryEvent() const { return batEvent_; }
    // The unit that was last closer than the distance while the vehicle is below it, else null.
    MatToken* distanceObject() const;
    void beforeMotionChange(EventCtl* controller) override;
    void afterMotionChange(EventCtl* controller) override;
    // With a distance control and nothing else between: the crossing is planned anew.
    void unitAheadMotionChanged(MatToken& ahead, EventCtl& controller) override;
    // The distance the unit machinery reports driven: statistics and the target distance.
    void addDrivenDistance(double distance) override;
    EventRecord* requestNextMove() override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onUnitAheadMoved(PosSeg* aheadSegment, EventCtl* controller) override;
    void onCloseUp(EventCtl& controller) override;
    // A vehicle that braked to a standstill at its target has arrived.
    void onSpeedReached(EventCtl& controller) override;
    void onStopReached(EventCtl& controller) override;
    // A tractor shows its own picture for normal; failed or paused, the vehicle keeps that
    // picture.
    void showStateIcon(int code) override;
    // At its final speed, or turned: the speed control runs where the vehicle drives by itself,
    // and the observers of the unit's speeds hear of it.
    void speedReached();
    // The vehicle stands on a track element, where it drives by itself.
    bool onTrack() const;
    // The travelled distance, up to now when the vehicle drives.
    double traveledDistance() const;

    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

private:
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    // hitchFront and hitchRear: with the partner given or searched next to the vehicle.
    bool hitchMember(bool inFront, MemberAccess& request);
    // The vehicle next to this one that may be coupled in front (or behind): at the start of
    // a following track (or at the end of a preceding one) when the vehicle's end is at its
    // track's end, else the unit touching it. Refusals go into `error`; null when none fits.
    Vehicle* hitchPartner(bool inFront, TransientObject& error);
    // The message that a wagon gets for a setting only its tractor may change: 0 when the
    // vehicle may change it.
    std::uint32_t wagonRefusal(std::int32_t row) const;
    // The head of the train in this vehicle's driving direction, and the member after another
    // in train order.
    Vehicle* trainHeadVehicle() const;
    Vehicle* nextInTrain(const Vehicle& member) const;
    // Applies the action to every member in train order, each other member guarded meanwhile.
    template <class Action> void forEachMember(Action action);
    // Every member's position brought to now, in train order, before a train operation plans.
    void updateTrainPositions(EventCtl& controller);
    // Applies the action with this vehicle guarded: a train operation in it applies to this
    // member only.
    template <class Action> void asTrainPart(Action action);
    // Every member halts where it is, in train order, with the request that the unit behind may
    // close up, which only the last passes on; this vehicle, guarded, applies `own` instead.
    template <class Own> void haltTrain(EventCtl& controller, bool letCloseUp, Own own);
    // The member that the one in front of it or behind it drives after, in its driving
    // direction; null for the head.
    Vehicle* drivenAfter() const;
    // Some member carries the guard: an operation is being applied over the train.
    bool trainBeingHandled() const;
    // Some other member of the train is failed or its loading bay paused.
    bool trainHeldByOther() const;
    // The links read, once relocated, point back; a link that does not is dropped.
    void checkWagonLinks();
    // Once all links are mutual: a ring of couplings is cut in front of this vehicle.
    void breakWagonRing();
    // Couples the partner on that side, both links set; null cuts this vehicle's link only.
    void linkWagon(Vehicle* partner, bool inFront);
    void setWagonLink(bool inFront, Vehicle* partner);
    static Vehicle* linkedVehicle(const ObjLink* link);
    // On its track the vehicle halts, facing the way it is set to drive.
    void haltFacingItsWay(EventCtl* controller);
    // On an element whose station is not interrupted it aims for its speed again and drives.
    void driveOnIfFree(EventCtl* controller);
    // A vehicle that is ready counts no ready time while it is failed or paused: the interval
    // closes when either begins and opens again when the vehicle can work again.
    void countReadyTime(bool on, double now);
    // The picture of its state: paused, waiting or normal.
    void showRunningIcon();
    // The loading bay when it is an accumulating line, else null.
    MatCarrier* accumulatingBay();
    // An empty bay of the type for this transporter, carrying its units as transport.
    std::unique_ptr<MatCarrier> makeLoadBay(LoadBayType type);
    // A vehicle inheriting its bay's type takes a new origin's; when a unit on a bay keeps
    // it from changing, it keeps its type as its own and the inheritance report says so.
    void followLoadBayTypeOf(const Vehicle& origin);
    // Stopped: stopped by hand on its track the vehicle forgets its targets; let go, it drives
    // on at its speed.
    bool stoppedRow(MemberAccess& request);
    bool writeMotionMember(std::int32_t id, MemberAccess& request);
    bool statisticsMember(std::int32_t id, MemberAccess& request);
    // The settings of an accumulating line as loading bay, which the matrix bay lacks.
    bool loadBayLineMember(std::int32_t id, MemberAccess& request);
    bool controlMember(Control which, MemberAccess& request);
    // The battery's settings: charges in ampere-hours, currents in amperes, with their
    // refusals; and whether it is being charged.
    bool batteryMember(std::int32_t id, MemberAccess& request);
    // The outdated stop and continue: stopped, the vehicle faces the way it is to drive off.
    bool stopOrContinue(bool stop, MemberAccess& request);
    // The outdated members: the vehicle, or the tractor for its train.
    void continueHere();
    void stopHere();
    // The row of the destination list; derivatives without a destination of their own follow.
    void setDestinationListRow(std::int32_t row);
    // Automatic routing on or off: the route found so far is dropped; derivatives without
    // their own setting follow.
    void setAutomaticRouting(bool on);
    // The route as a table: one object a row, a track element as its track.
    void routeIntoTable(List& table) const;
    // The length of the shortest drive from the vehicle's front to a destination, -1 when there
    // is none or the vehicle stands on no track; the tracks along it go into a given table.
    void routeLengthMember(MemberAccess& request);
    // The shortest route from the vehicle's track to the route's final destination, which it
    // keeps; the destination alone when none is found. A destination that is gone is taken
    // afresh. The routing control is queued.
    void computeRoute();
    // Where the search starts on the element: the front, the rear when driving backwards.
    double frontPosition() const;
    // The element under the vehicle with a sensor it covers that reaches the destination for
    // its direction (no light barrier); null when there is none.
    ProdElement* sensorElementFor(const BaseNode& destination) const;
    // Uncoupled or the tractor: the vehicle keeps the route of its train.
    bool routesItself() const;
    // The tractor of the train, else the vehicle: whose route and destination count.
    Vehicle& routingHead();
    // With automatic routing the route is taken afresh from the Destination.
    void refreshRoute();
    // The destination list a destination names: a list, or a node whose carrier is one.
    static List* destinationListOf(NwObj* target);
    // The object of a row of a destination list; 8884 for a row that holds no object.
    static OLObject* destinationInRow(List& list, std::int32_t row);
    // The route's final destination is the track, its element or a frame around it.
    bool reachedAt(const ProdElement& exit, const Node& track) const;
    // Onto the track that follows the exit on the head's route; the route is searched again
    // once when automatic routing is on and no connector leads there.
    bool followRoute(Vehicle& head, const ProdElement& exit, Node& track, EventCtl& controller,
                     bool& moved);
    // The connector out of the track, in the direction of travel, towards the object.
    Node* exitTowards(Node& track, const OLObject& next) const;
    // The node behind the way out of the lane, in the direction of travel, that leads onto
    // the object: its lane or track element, or the node itself; `onto` is the element
    // driven onto there.
    Node* laneExitTowards(const Nw2Way& track, const PE_PassiveLane& lane, const OLObject& next,
                          ProdElement*& onto) const;
    // The node reached over the connector is the wanted object or the destination list that
    // serves the vehicle there holds it.
    bool leadsTo(NwArc& over, BaseNode& reached, bool backwards, OLObject& wanted) const;
    // At a fork on the head's way: the entry after `track` on an automatic route, else the
    // destination; null when any exit will do.
    OLObject* forkTarget(Vehicle& head, const ProdElement& track) const;
    // Onto the first exit that is the destination or whose destination list holds it.
    bool takeForkExit(Vehicle& head, Node& track, EventCtl& controller, bool& moved);
    // The same over the ways out of the lane of a two-lane track that the vehicle drives on:
    // a two-lane track behind is entered on the lane the way leads to, whose list is asked.
    bool takeLaneExit(Vehicle& head, Nw2Way& track, const PE_PassiveLane& lane,
                      EventCtl& controller, bool& moved);
    // The vehicle waits at the end of its track for the control it calls.
    void waitForControl(Vehicle& owner, Control which, std::uint32_t controlText,
                        EventCtl& controller);
    // The route from the objects of a table after the current element; a refusal goes into
    // the result.
    void setRouteFromTable(List& table, TransientObject& result);
    // The lane at a distance behind the front, or where the front is.
    bool laneMember(std::int32_t id, MemberAccess& request);
    // The loading bay's type and length as a matrix bay answers them.
    bool loadBayTypeMember(std::int32_t id, MemberAccess& request);
    // "BatCharging", once batteryMember has brought the vehicle up to now.
    bool chargingMember(MemberAccess& request);
    // The charging periods, the charging time and the observation time: an instance's, or a
    // class's with those of its derivatives.
    void chargingFigures(std::int32_t& periods, double& charging, double& observation) const;
    // The charging time up to `now`: what was booked, and the time since while it is charged.
    double chargeTimeAt(double now) const;
    // The figures of an instance at now, or of a class with its derivatives.
    void statisticsSnapshot(VehicleStatistics& figures, double& observation) const;
    void writeVehicleKeys(ObjFileWriter& writer);
    bool readVehicleKeyword(ObjFileReader& reader, std::int32_t id);
    // The vehicle's own event handlers.
    void onTargetEvent(EventCtl& controller);
    // At a threshold the charge control runs; full ends the charging, empty stops the vehicle.
    void onBatteryEvent(EventRecord& record, EventCtl& controller);
    // With a distance control: the crossing of the distance to the unit directly ahead, in
    // place of the element's plan r when it falls earlier.
    EventRecord* planDistanceCrossing(EventCtl& controller, EventRecord* r);
    // The time until the gap to `ahead` reaches `limit`, or, while below, grows back beyond it;
    // -1 when it never does. `gap` is measured at the vehicle's last update.
    double timeToDistance(EventCtl& controller, const MatToken& ahead, double gap,
                          double limit) const;
    // A train keeps its distance at its head in driving direction, by its tractor's distance
    // and distance control; the members behind see their own train ahead.
    Vehicle* distanceKeeper();
    // The first unit beyond the vehicle's element within the distance and its crossing time.
    struct AheadCrossing {
        MatToken* unit = nullptr;
        double time = -1;
    };
    AheadCrossing lookaheadCrossing(EventCtl& controller);
    // What a walk over the tracks ahead meets: the first unit of each track entered and its
    // distance from the vehicle's front.
    class AheadVisitor {
    public:
        virtual void met(MatToken& unit, double distance) = 0;

    protected:
        ~AheadVisitor() = default;
    };
    // Walks the exits of `from` in driving direction, `walked` being the way to its end, into
    // every track the vehicle may take while the way stays within `limit`; answers the number
    // of exits that lead onto a track. Tracks already on the walk are not entered again.
    std::int32_t walkAhead(const ProdElement& from, double walked, double limit,
                           AheadVisitor& visitor);
    // The way from the front to the end of the vehicle's element in driving direction; -1 when
    // the front is beyond it.
    double wayToElementEnd() const;
    // The distance to `unit` over the tracks ahead; more than the distance when not found.
    double distanceAheadTo(const MatToken& unit);
    // At the crossing the state flips and the distance control is queued.
    void onDistanceEvent(EventRecord& record, EventCtl& controller);
    void setDistanceObject(MatToken* unit);
    // The distance or its control changed: a vehicle on its track plans its crossing anew.
    void replanDistance();
    // Once coupled, the train's head keeps the distance: the members behind it forget theirs.
    void handDistanceToHead();
    bool hasDistanceControl() const;
    // With a distance control, the units ahead of the vehicle tell it of their changes of
    // motion as far as its distance.
    void announceDistanceKept() const;
    // The vehicle drives: with acceleration, a speed or acceleration and not stopped.
    bool drivesNow() const;
    void arriveAtTarget(EventCtl& controller);
    // Whose target distance the vehicle drives by: in a train its tractor's, wherever the
    // tractor stands; else its own.
    Vehicle& targetDistanceOwner();
    // That target distance as it stands now.
    double drivenTargetDistance(EventCtl& controller);
    // The element's plan with the vehicle's targets.
    EventRecord* planNextMove();
    // A member's share of the current speed set: its collision and remembered speed forgotten, it
    // drives at the speed from now in the direction the speed gives.
    void takeCurrentSpeed(double value, EventCtl& controller);
    // One member's share of forgetting the remembered speed.
    void forgetOwnRememberedSpeed();
    // A member behind the head of a train driving its target distance takes the acceleration of
    // its head's plan; else r.
    EventRecord* followTrainTarget(EventCtl& controller, EventRecord* r);
    // A copy of the pending event in place of r, for the caller to schedule.
    EventRecord* pendingCopy(EventCtl& controller, EventRecord* r);
    // Turns the vehicle towards a target H behind it.
    EventRecord* turnTowardsTarget(EventCtl& controller, EventRecord* r, double H);
    // The plan towards a target H ahead at the desired speed I with acceleration on: the peak
    // speed of a short way, the braking point of a long one, the braking itself.
    EventRecord* planTargetWithAcceleration(EventCtl& controller, EventRecord* r, double H,
                                            double I);
    // The signed way from the front to the target position, else to the end of the target
    // distance, in the direction of positions on the track.
    double wayToTarget(double distance) const;
    // The distance from the front to the end of the track in the direction of travel.
    double wayToTrackEnd() const;
    // Accelerating without deceleration: it cannot stop at a target.
    bool neverStops() const;
    // Whether the deceleration and acceleration setting, given to the vehicle and handed down to
    // those that take them from it, would leave one accelerating without deceleration towards a
    // target it has.
    bool strandsATarget(double braking, bool accelerating) const;
    // strandsATarget with the origin's deceleration or acceleration setting, or both, taken in
    // place of the vehicle's own.
    bool strandsATargetTaking(const Vehicle& origin, bool takesBraking,
                              bool takesAcceleration) const;
    void keepSettingsThatReachTheTarget(const Vehicle& origin);
    bool hasTarget() const;
    // Calls the control with the vehicle as object and as argument, or another argument; a
    // missing method is reported with the text of the control's message.
    void callControl(Control which, std::uint32_t controlText, Vehicle* argument = nullptr);
    void reportMissingControl(Control which, std::uint32_t controlText);
    void notifyRow(std::int32_t row);
    static std::uint32_t ownFlagOf(Control which);
    bool readRoute(ObjFileReader& reader);
    void freeOwnedControls();

    std::uint32_t vflags_ = 0;
    std::uint8_t furtherOwn_ = 0;
    // Empty once the partner is gone.
    ObjLink* frontWagon_ = nullptr;
    ObjLink* rearWagon_ = nullptr;
    // Their object numbers as read, until relocation.
    std::uint64_t frontWagonNumber_ = 0;
    std::uint64_t rearWagonNumber_ = 0;
    double speed_ = 1;
    double currentFinalspeed_ = 1;
    double acceleration_ = 1;
    double braking_ = 1;
    double distance_ = 1;
    double targetPosition_ = noTarget;
    double targetDistance_ = noTarget;
    DistributedTime startDelay_;
    double charge_ = 0;
    double capacity_ = 0;
    double reserve_ = 0;
    double chargeCurrent_ = 0;
    double basicConsumption_ = 0;
    double driveConsumption_ = 0;
    // The user-defined attribute of tracks that weights route lengths; the empty name for none.
    ZYQ_TableString weightAttr_;
    std::int32_t destListRow_ = 1;
    // Owned while their own-value flag is set, else the origin's.
    std::array<PathVar*, controlCount> controls_{};
    // The unit that was last closer than the distance, or null; its object number as read.
    ObjLink* distanceObject_ = nullptr;
    std::uint64_t distanceObjectNumber_ = 0;
    EventRecord* batEvent_ = nullptr;
    // Its object number as read, until relocation.
    std::uint64_t batEventNumber_ = 0;
    double lastChargeUpdate_ = 0;
    // Whether the charge was booked since the vehicle was made: the first booking of a vehicle
    // made during a run starts its account. A vehicle read from a file has its time.
    bool chargeBooked_ = false;
    double lastCharge_ = 0;
    double chargeTime_ = 0;
    double coverage_ = 0;
    double lastStat_ = 0;
    std::int32_t drvOrderState_ = 0;
    std::int32_t batChargeCnt_ = 0;
    std::unique_ptr<VehicleStatistics> statistics_;
    std::vector<ObjLink*> route_;
    // Object numbers of the route read, until relocation.
    std::vector<std::uint64_t> routeNumbers_;
    // While reading: the keys of the vehicle's own part have begun.
    bool readingOwnKeys_ = false;
    // From reading until the last phase after loading, or until a read breaks off: values
    // inherited then are the file's completion, not changes, and take no effect on the battery.
    bool valuesBeingRead_ = false;
    FailureManager failures_;
};

template <class Action> void Vehicle::asTrainPart(Action action) {
    const bool guarded = hasVehicleFlag(trainPartsAlreadyHandled);
    vflags_ |= trainPartsAlreadyHandled;
    action();
    if (!guarded)
        vflags_ &= ~trainPartsAlreadyHandled;
}

template <class Action> void Vehicle::forEachMember(Action action) {
    // The order is taken once: a member may turn on the way.
    const bool back = movingBackwards();
    for (Vehicle* member = trainHeadVehicle(); member;
         member = back ? member->frontVehicle() : member->rearVehicle()) {
        const bool guarded = member != this;
        if (guarded)
            member->vflags_ |= trainPartsAlreadyHandled;
        action(*member);
        if (guarded)
            member->vflags_ &= ~trainPartsAlreadyHandled;
    }
}
