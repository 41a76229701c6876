/*
 * Runs a unit that drives itself in an event-driven simulation, with inherited settings, failures,
 * pauses, targets, distance keeping, a battery and statistics. requestNextMove is the hub: it
 * takes the base class's next event and puts an earlier target or distance event in its place,
 * while the battery threshold has an event of its own. onEvent leads each of these back to its
 * handler, which plans again or halts. Way and charge are accounted from the last update, so they
 * are brought up to now before motion changes. In a train the members act together, and the head
 * plans for those behind.
 */
#include "KorvantCore/transport/Vehicle.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/transport/VehicleStatistics.h"
#include "KorvantCore/units/MatTokenMembers.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <limits>

XQHRuntimeClass Vehicle::myXQHRuntimeClass = {&MatToken::myXQHRuntimeClass, 0, 0, "Vehicle",
                                              sizeof(Vehicle)};
const ClassFactory::Registration Vehicle::factory = {
    classKeyword, "Vehicle", [](int mode) -> NwObj* { return new Vehicle(nullptr, mode); }};
std::int32_t Vehicle::classNumber = 0;

namespace {

constexpr double vehicleTolerance = MatToken::tolerance;
// A control's method that does not exist: its text, its path and the object.
constexpr std::uint32_t vehicleMissingMethodMessage = 8583;
// 9668 "The transporter '%' cannot reach its target position because of a collision."
constexpr std::uint32_t collisionOnTargetMessage = 9668;
constexpr std::uint32_t destinationControlText = 8191;
constexpr std::uint32_t collisionControlText = 8969;
constexpr std::uint32_t speedControlText = 9223;
constexpr std::uint32_t batteryControlText = 8137;
constexpr std::uint32_t distanceControlText = 8501;
// 8700 "Cannot change speed."
constexpr std::uint32_t cannotChangeSpeedMessage = 8700;
// The picture of a tractor.
constexpr int vehicleTractorIcon = -8;

// Lengths, speeds, times and charges are all held against this one tolerance. A value exactly at
// the bound no longer counts as 0, and an infinite speed is never near it.
bool nearZero(double value) {
    return std::fabs(value) < vehicleTolerance;
}

} // namespace

// With a template the values are taken over first and the ownership is settled by the mode: below
// modeNewClass the new vehicle owns none of them and goes on sharing the template's start delay
// and controls. Without a template it is either a modeCopy object with a zero delay or one that
// owns all its values and gets its own loading bay.
Vehicle::Vehicle(Vehicle* templateObject, int mode)
    : MatToken(templateObject, mode),
      failures_(*this, templateObject ? &templateObject->failures_ : nullptr,
                std::min(mode, int{Failure::copyKeepOwn2})) {
    if (templateObject) {
        const Vehicle& from = *templateObject;
        startDelay_.shareGenerator(from.startDelay_);
        currentFinalspeed_ = from.currentFinalspeed_;
        speed_ = from.speed_;
        acceleration_ = from.acceleration_;
        braking_ = from.braking_;
        distance_ = from.distance_;
        charge_ = from.charge_;
        capacity_ = from.capacity_;
        reserve_ = from.reserve_;
        chargeCurrent_ = from.chargeCurrent_;
        basicConsumption_ = from.basicConsumption_;
        driveConsumption_ = from.driveConsumption_;
        // The pointers still lead to the template's controls at this point; those the new vehicle
        // comes to own are replaced by copies further down.
        controls_ = from.controls_;
        weightAttr_ = from.weightAttr_;
        announceDistanceKept();
        constexpr std::uint32_t settings =
            backwards | accEnabled | batteryUsed | onWay | autoRouting | isTractor | matrixLoadBay;
        // Only settings pass over. The order, the charging and the below-distance state describe
        // what the template is doing now, and the ownership bits are decided by the mode.
        vflags_ = from.vflags_ & settings;
        // The base class keeps its own switch for acceleration, which has to follow accEnabled
        // wherever that flag changes.
        setUsesAcceleration(hasVehicleFlag(accEnabled));
        if (hasVehicleFlag(accEnabled))
            setAccelerationInUse(true);
        // The new vehicle gets an empty record, not the template's figures; the template only
        // decides whether there is one.
        if (from.statistics_)
            statistics_ = std::make_unique<VehicleStatistics>();
        // A new class owns every value, whereas the other modes from here on keep the template's
        // split, so that what the template inherited stays inherited in the copy.
        if (mode >= modeNewClass) {
            if (mode == modeNewClass) {
                vflags_ |= ownVehicleValues;
                furtherOwn_ = allFurtherOwn;
            } else {
                vflags_ |= from.vflags_ & ownVehicleValues;
                furtherOwn_ = from.furtherOwn_;
            }
            if (mode == modeNewClass || from.startDelay_.ownsGenerator())
                startDelay_.assign(from.startDelay_);
            // An owned control must be an object of its own: freeOwnedControls destroys it by the
            // ownership flag, and a shared pointer would be destroyed by both vehicles.
            for (int which = 0; which < controlCount; ++which)
                if (ownsControl(static_cast<Control>(which)) && controls_[which])
                    controls_[which] = PathVar::createCopy(*controls_[which]);
        }
        return;
    }
    if (mode == modeCopy) {
        startDelay_.shareZero();
        return;
    }
    // With no template to inherit from, every value is the vehicle's own.
    vflags_ = ownVehicleValues | matrixLoadBay;
    furtherOwn_ = allFurtherOwn;
    statistics_ = std::make_unique<VehicleStatistics>();
    startDelay_.setConstant(0);
    selectIconByNameId(iconNameId);
    setCarrier(makeLoadBay(matrixBay));
}

Vehicle::~Vehicle() {
    // The partners' links to the vehicle read empty once it is gone.
    setWagonLink(true, nullptr);
    setWagonLink(false, nullptr);
    freeOwnedControls();
    clearRoute();
    setDistanceObject(nullptr);
}

// An owned control is destroyed, an inherited one merely dropped, because it belongs to the
// vehicle it came from. ownsControl reads the flags, so these must still be intact when this runs.
void Vehicle::freeOwnedControls() {
    for (int which = 0; which < controlCount; ++which) {
        if (ownsControl(static_cast<Control>(which)))
            PathVar::destroy(controls_[which]);
        controls_[which] = nullptr;
    }
}

const XQHRuntimeClass* Vehicle::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t Vehicle::memUsage() const {
    std::size_t bytes = MatToken::memUsage() + sizeof(Vehicle) - sizeof(MatToken);
    // An inherited control adds nothing here, since it is not this vehicle's object.
    for (int which = 0; which < controlCount; ++which)
        if (ownsControl(static_cast<Control>(which)) && controls_[which])
            bytes += sizeof(PathVar);
    if (statistics_)
        bytes += sizeof(VehicleStatistics);
    bytes += static_cast<std::size_t>(failures_.count()) * sizeof(Failure);
    return bytes;
}

// A class passes the mode on unchanged. An instance falls back to modeDuplicate for every mode up
// to modeDeriveClass, so no class is derived from an instance this way.
NwObj* Vehicle::cloneObject(int mode) {
    return new Vehicle(this, isClass() || mode > modeDeriveClass ? mode : modeDuplicate);
}

// The table is read by the control's number: a new control needs its flag at the same place, or it
// would be freed and inherited under the flag of another.
std::uint32_t Vehicle::ownFlagOf(Control which) {
    // In the order of the controls.
    static constexpr std::uint32_t flags[controlCount] = {
        ownDriveCtrl,      ownRouteCtrl,  ownBumpCtrl, ownDistanceCtrl,
        ownFinalSpeedCtrl, ownChargeCtrl, ownDestCtrl};
    return flags[which];
}

bool Vehicle::ownsControl(Control which) const {
    return (vflags_ & ownFlagOf(static_cast<Control>(which))) != 0;
}

// The switch becomes the vehicle's own even when the value stays the same, so setting it to what
// is already in force still cuts it off from the origin.
void Vehicle::setStatisticsOn(bool on) {
    furtherOwn_ |= ownStatSwitch;
    if (on == (statistics_ != nullptr))
        return;
    // The loading bay collects its statistics with the vehicle's.
    if (auto* bay = dynamic_cast<MatCarrier*>(getCarrier()))
        bay->setStatistics(on, true);
    if (!on) {
        statistics_.reset();
        return;
    }
    startStatistics();
}

// resetStatistics opens the intervals already running, such as a failure or pause, so that
// statistics switched on in the middle of one count it from now.
void Vehicle::startStatistics() {
    EventCtl* controller = getEventCtl();
    statistics_ = std::make_unique<VehicleStatistics>(controller ? controller->absoluteTime() : 0);
    // A record read from the file keeps what it counted.
    if (controller && !valuesBeingRead_)
        resetStatistics(*controller);
}

// The figures are rolled up while the statistics, the controller and the couplings still exist,
// hence the base class comes last. The count and time of charging go to the origin even when no
// statistics are collected.
void Vehicle::destroyNow() {
    auto* origin = dynamic_cast<Vehicle*>(this->origin());
    if (!isClass() && origin) {
        // The class's figures cover its deleted instances too; the distance is not rolled up.
        if (origin->statistics_ && statistics_) {
            VehicleStatistics snapshot;
            double observation = 0;
            statisticsSnapshot(snapshot, observation);
            origin->coverage_ += observation;
            origin->statistics_->add(snapshot);
        }
        const EventCtl* controller = getEventCtl();
        origin->chargeTime_ += chargeTimeAt(controller ? controller->absoluteTime() : 0);
        origin->batChargeCnt_ += batChargeCnt_;
    }
    // Uncoupled on both sides: the part left without a tractor stands.
    unhitch(true);
    unhitch(false);
    MatToken::destroyNow();
}

// Hands down every value a derived vehicle does not own, and each derived vehicle then does the
// same for its own. An inherited control is the same PathVar throughout the tree, so after an
// owner frees or replaces one, this must run before the derived vehicles use theirs.
void Vehicle::propagateToDerivatives() {
    for (std::int32_t index = 0; index < derivativeCount(); ++index) {
        auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
        if (!derived)
            continue;
        const std::uint32_t own = derived->vflags_;
        // The old control and distance are kept for comparison, so that a crossing is planned anew
        // only where one of them really changed.
        const PathVar* keptControl = derived->controls_[distanceCtrl];
        const double keptDistance = derived->distance_;
        for (int which = 0; which < controlCount; ++which)
            if (!(own & ownFlagOf(static_cast<Control>(which))))
                derived->controls_[which] = controls_[which];
        if (!(derived->furtherOwn_ & ownDistance))
            derived->distance_ = distance_;
        // A vehicle that now keeps another distance plans its crossing by it.
        if (derived->controls_[distanceCtrl] != keptControl || derived->distance_ != keptDistance)
            derived->replanDistance();
        // The speed goes through setSpeed and not straight into the field, because a vehicle under
        // way needs its position brought up to now and its motion planned anew.
        if (!(own & ownSpeed) && derived->speed_ != speed_)
            derived->setSpeed(derived->getEventCtl(), speed_);
        if (!(own & ownAcceleration))
            derived->acceleration_ = acceleration_;
        if (!(own & ownBraking))
            derived->braking_ = braking_;
        if (!(own & ownAccEnabled)) {
            derived->vflags_ = (derived->vflags_ & ~accEnabled) | (vflags_ & accEnabled);
            derived->setUsesAcceleration(hasVehicleFlag(accEnabled));
        }
        if (!(own & ownBackwards))
            derived->vflags_ = (derived->vflags_ & ~backwards) | (vflags_ & backwards);
        derived->followBatteryOf(*this);
        if (!(derived->furtherOwn_ & ownAutoRouting))
            derived->setAutomaticRouting(hasVehicleFlag(autoRouting));
        if (!(derived->furtherOwn_ & ownWeightAttr))
            derived->weightAttr_ = weightAttr_;
        if (!(derived->furtherOwn_ & ownIsTractor))
            derived->vflags_ = (derived->vflags_ & ~isTractor) | (vflags_ & isTractor);
        if (!derived->startDelay_.ownsGenerator())
            derived->startDelay_.shareGenerator(startDelay_);
        // The derived vehicle's record follows the switch: it is dropped when this one has none
        // and started now when it is missing. The figures themselves are not handed down.
        if (!(derived->furtherOwn_ & ownStatSwitch)) {
            if (!statistics_)
                derived->statistics_.reset();
            else if (!derived->statistics_)
                derived->startStatistics();
        }
        derived->failures_.copyFromOrigin(failures_);
        derived->propagateToDerivatives();
    }
    MatToken::propagateToDerivatives();
}

// Giving up the own delay needs an origin to share from; without one the wanted delay is kept as
// the vehicle's own whatever own says.
void Vehicle::setStartDelay(const DistributedTime& wanted, bool own) {
    auto* origin = dynamic_cast<Vehicle*>(this->origin());
    if (!own && origin)
        startDelay_.shareGenerator(origin->startDelay_);
    else
        startDelay_.assignUnlessSame(wanted);
    propagateToDerivatives();
}

// Gives up the ownership named by the flags and lets the origin's values flow in again. The check
// against a target comes before any change, so a refusal leaves the vehicle as it was. Without an
// origin there is nothing to inherit, and the result is 0.
std::uint32_t Vehicle::inheritSettings(std::uint32_t ownFlags, std::uint8_t furtherOwnFlags) {
    auto* origin = dynamic_cast<Vehicle*>(this->origin());
    if (!origin)
        return 0;
    // The mask with vflags_ keeps just what the vehicle owns now; a value already inherited does
    // not change and needs no check.
    const bool takesBraking = (ownFlags & vflags_ & ownBraking) != 0;
    const bool takesAcceleration = (ownFlags & vflags_ & ownAccEnabled) != 0;
    if ((takesBraking || takesAcceleration) &&
        strandsATargetTaking(*origin, takesBraking, takesAcceleration))
        return cannotChangeMessage;
    // The controls are destroyed before the flags are cleared, because ownsControl tells by those
    // flags which of them may be destroyed. The propagation below fills the empty places with the
    // origin's pointers.
    for (int which = 0; which < controlCount; ++which) {
        const auto control = static_cast<Control>(which);
        if ((ownFlags & ownFlagOf(control)) && ownsControl(control)) {
            PathVar::destroy(controls_[which]);
            controls_[which] = nullptr;
        }
    }
    vflags_ &= ~(ownFlags & ownVehicleValues);
    furtherOwn_ &= static_cast<std::uint8_t>(~furtherOwnFlags);
    origin->propagateToDerivatives();
    if (furtherOwnFlags & ownDistance)
        replanDistance();
    return 0;
}

void Vehicle::inheritFrom(NwObj* newOrigin, bool takeValues) {
    auto* origin = dynamic_cast<Vehicle*>(newOrigin);
    if (origin && takeValues)
        failures_.syncWithOrigin(origin->failures_);
    MatToken::inheritFrom(newOrigin, takeValues);
    // The bay follows once the new origin is set, so that it can derive from the origin's.
    if (origin && takeValues) {
        followLoadBayTypeOf(*origin);
        keepSettingsThatReachTheTarget(*origin);
    }
}

// Taking the new origin's values could leave a target that this vehicle or one derived from it can
// no longer stop at, for example with a braking of 0 while acceleration is on. Then each value
// that differs is marked as its own and the kept value is reported.
void Vehicle::keepSettingsThatReachTheTarget(const Vehicle& origin) {
    const bool takesBraking = !(vflags_ & ownBraking) && origin.braking_ != braking_;
    const bool takesAcceleration =
        !(vflags_ & ownAccEnabled) && origin.hasVehicleFlag(accEnabled) != usesAcceleration();
    if (!strandsATargetTaking(origin, takesBraking, takesAcceleration))
        return;
    // It keeps what it has, which reaches the target.
    if (takesBraking) {
        vflags_ |= ownBraking;
        MergeReport::reportDeactivatedInheritance(*this, origin, "Deceleration");
    }
    if (takesAcceleration) {
        vflags_ |= ownAccEnabled;
        MergeReport::reportDeactivatedInheritance(*this, origin, "AccelerationEnabled");
    }
}

// Failures

void Vehicle::simInit(EventCtl& controller) {
    MatToken::simInit(controller);
    announceDistanceKept();
    failures_.scheduleInitialFailures(controller);
}

// The order of the steps matters: failures end before the statistics are renewed, and the charge
// account starts at now before resetStatistics books the charge, so that this booking covers no
// time and adds nothing.
void Vehicle::simReset(EventCtl& controller) {
    MatToken::simReset(controller);
    // A new run starts without orders, charging or targets, at the first destination.
    vflags_ &= ~(hasOrder | drivHome | loading);
    destListRow_ = 1;
    // The failures are over before their end is handled, so that the vehicle shows and drives
    // as operational and its new statistics open no failure.
    failures_.simReset(controller);
    onFailureEnd(&controller, nullptr, false);
    lastStat_ = 0;
    coverage_ = 0;
    // The observers hear of the target row only when a target was really dropped.
    if (targetPosition_ != noTarget || targetDistance_ != noTarget) {
        targetPosition_ = targetDistance_ = noTarget;
        notifyRow(rowTargetPosition);
    }
    // The charge is accounted from now; the pending threshold goes with the old account.
    cancelBatteryEvent();
    lastCharge_ = charge_;
    lastChargeUpdate_ = controller.absoluteTime();
    chargeBooked_ = true;
    resetStatistics(controller);
}

void Vehicle::resetStatistics(EventCtl& controller) {
    MatToken::resetStatistics(controller);
    const double now = controller.absoluteTime();
    lastStat_ = now;
    coverage_ = 0;
    if (statistics_) {
        *statistics_ = VehicleStatistics(now);
        // A failure or pause under way counts from now; else the order state does.
        const bool failed = failures_.inFailure();
        const bool paused = isPaused();
        if (failed)
            statistics_->begin(VehicleStatistics::fault, now);
        if (paused)
            statistics_->begin(VehicleStatistics::pause, now);
        if (inUnplannedPeriod())
            statistics_->begin(VehicleStatistics::unplanned, now);
        // 0 means that no order interval is open in the new record, so the next updateOrderState
        // ends none before it begins the present one.
        drvOrderState_ = 0;
        if (!failed && !paused)
            updateOrderState(controller);
    }
    // The charging so far belongs to the figures that end now.
    if (!isClass())
        bookCharge(now);
    chargeTime_ = 0;
    // A charging under way counts as the first one of the new period.
    batChargeCnt_ = hasVehicleFlag(loading) ? 1 : 0;
    notifyRow(rowStatBatChargeCount);
}

void Vehicle::resetRandomStreams() {
    failures_.resetStreams();
    MatToken::resetRandomStreams();
}

// The controller gives up the record, so every pointer to it must go; a batEvent_ left standing
// would later be compared or cancelled after the record is gone.
void Vehicle::onEventRemoved(EventRecord& record) {
    if (&record == batEvent_)
        batEvent_ = nullptr;
    failures_.eventRemoved(record);
    MatToken::onEventRemoved(record);
}

FailureManager* Vehicle::originFailureManager() {
    auto* origin = dynamic_cast<Vehicle*>(this->origin());
    return origin ? &origin->failures_ : nullptr;
}

void Vehicle::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index)))
            managers.push_back(&derived->failures_);
}

bool Vehicle::isPaused() const {
    const MatCarrier* bay = MatCarrier::carrierOf(this);
    return bay && bay->isPaused();
}

// isPaused is true only with a loading bay, so the second carrierOf needs no test for null.
bool Vehicle::inUnplannedPeriod() const {
    return isPaused() && MatCarrier::carrierOf(this)->shiftLink().inUnplanned();
}

namespace {

constexpr std::uint32_t vehicleFailedState = 1;
constexpr std::uint32_t vehicleUnplannedState = 4;
constexpr std::uint32_t vehiclePausedState = 8;
constexpr std::uint32_t vehicleWaitingState = 0x100;

} // namespace

// The bits add up: a vehicle that is failed, in an ordinary pause and waiting gives 1 + 8 + 0x100
// = 0x109.
std::uint32_t Vehicle::stateBits() const {
    std::uint32_t bits = failures_.inFailure() ? vehicleFailedState : 0;
    // An unplanned period is a pause too, and shows as the unplanned one.
    if (isPaused())
        bits |= inUnplannedPeriod() ? vehicleUnplannedState : vehiclePausedState;
    if (hasFlag(waiting))
        bits |= vehicleWaitingState;
    return bits;
}

std::uint32_t Vehicle::supportedStateBits() const {
    return vehicleFailedState | vehicleUnplannedState | vehiclePausedState | vehicleWaitingState;
}

// The position is brought up to now before the halt, so that the way driven until the failure
// counts. The waiting time is ended here only outside a pause, since a pause has already ended it.
void Vehicle::onFailureBegin(EventCtl* controller) {
    // An accumulating line as loading bay stops conveying while its vehicle is failed.
    if (MatCarrier* conveying = accumulatingBay())
        conveying->onFailureBegin(controller);
    if (controller) {
        updatePosition(*controller, false);
        if (!isPaused())
            countReadyTime(false, controller->absoluteTime());
        if (statistics_)
            statistics_->begin(VehicleStatistics::fault, controller->absoluteTime());
    }
    // The pause picture stands above the failure picture, the same rank that showStateIcon keeps.
    showStateIcon(isPaused() ? MatCarrier::pausedIcon : MatCarrier::failedIcon);
    haltFacingItsWay(controller);
    notifyRow(rowOperational);
}

void Vehicle::haltFacingItsWay(EventCtl* controller) {
    if (!controller || !onTrack())
        return;
    halt(*controller, true);
    // A vehicle that was turning stands facing its configured direction, and so does every
    // member of a train whose tractor was turning.
    const Vehicle* pulling = tractor();
    const Vehicle& leader = pulling ? *pulling : *this;
    // The leader alone tells whether a turn was under way: it then moves against its configured
    // direction. A vehicle or train that was not turning keeps its directions and is just halted.
    if (leader.movingBackwards() == leader.hasVehicleFlag(backwards))
        return;
    forEachMember([&](Vehicle& member) {
        member.setDirection(*controller, member.hasVehicleFlag(backwards));
        member.noteSensorPositions();
        // The bmpd flag goes with the turn, as it does in setBackwards and onStopReached.
        member.setFlag(bmpd, false);
    });
}

// Waiting time runs only in the state orderReady. Failures and pauses interrupt it through this
// method, while the intervals of the other order states run on through them.
void Vehicle::countReadyTime(bool on, double now) {
    if (!statistics_ || drvOrderState_ != orderReady)
        return;
    if (on)
        statistics_->begin(VehicleStatistics::wait, now);
    else
        statistics_->end(VehicleStatistics::wait, now);
}

// Nothing happens without an element or on one whose carrier is interrupted; the end of that
// interruption has to start the vehicle. A coupled vehicle restarts its whole train, since the
// members move only together.
void Vehicle::driveOnIfFree(EventCtl* controller) {
    const ProdElement* standing = element();
    if (standing && !(standing->hasCarrier() && standing->isInterrupted())) {
        // Braking towards a target sets the final speed to 0, so it is restored from the set speed
        // before the restart.
        currentFinalspeed_ = speed_;
        if (controller && onTrack() && isCoupled())
            restartTrain(*controller);
        else if (controller && onTrack())
            restartMoving(*controller, true);
    }
}

void Vehicle::showRunningIcon() {
    if (isPaused())
        showStateIcon(MatCarrier::pausedIcon);
    else if (hasFlag(waiting) || hasFlag(bmpd))
        showStateIcon(MatCarrier::waitingIcon);
    else
        showStateIcon(MatCarrier::operationalIcon);
}

// Mirrors onFailureBegin: the ready time is ended here only when no failure has ended it already.
// The failures are suspended first and take up again in carrierPauseEnds.
void Vehicle::carrierPauseBegins(EventCtl* controller) {
    if (controller) {
        failures_.suspendFailures(*controller);
        updatePosition(*controller, false);
        if (!failures_.inFailure())
            countReadyTime(false, controller->absoluteTime());
        if (statistics_)
            statistics_->begin(VehicleStatistics::pause, controller->absoluteTime());
    }
    showStateIcon(MatCarrier::pausedIcon);
    haltFacingItsWay(controller);
    notifyRow(rowOperational);
}

// The failures resume only when none is active. A failure that outlasts the pause keeps the ready
// time stopped and its own picture, and driveOnIfFree cannot set the vehicle moving, because
// isOperational still refuses.
void Vehicle::carrierPauseEnds(EventCtl* controller) {
    if (controller) {
        if (!failures_.inFailure())
            failures_.resumeFailures(*controller);
        updatePosition(*controller, false);
        if (statistics_) {
            // An unplanned period ends together with the pause it lies in, so both intervals are
            // closed here.
            statistics_->end(VehicleStatistics::pause, controller->absoluteTime());
            statistics_->end(VehicleStatistics::unplanned, controller->absoluteTime());
        }
        if (!failures_.inFailure())
            countReadyTime(true, controller->absoluteTime());
    }
    if (failures_.inFailure())
        showStateIcon(MatCarrier::failedIcon);
    else
        showRunningIcon();
    driveOnIfFree(controller);
    notifyRow(rowOperational);
}

void Vehicle::carrierUnplannedBegins(EventCtl* controller) {
    if (statistics_)
        statistics_->begin(VehicleStatistics::unplanned,
                           controller ? controller->absoluteTime() : -1);
    showStateIcon(MatCarrier::pausedIcon);
}

// The failure itself is not looked at, which lets simReset call this with null to bring the
// vehicle back to normal. During a pause the ready time stays stopped until carrierPauseEnds.
void Vehicle::onFailureEnd(EventCtl* controller, Failure*, bool) {
    if (MatCarrier* conveying = accumulatingBay())
        conveying->onFailureEnd(controller, nullptr, false);
    if (controller) {
        updatePosition(*controller, false);
        if (statistics_)
            statistics_->end(VehicleStatistics::fault, controller->absoluteTime());
        if (!isPaused())
            countReadyTime(true, controller->absoluteTime());
    }
    driveOnIfFree(controller);
    showRunningIcon();
    notifyRow(rowOperational);
}

// Motion

bool Vehicle::onTrack() const {
    const ProdElement* standing = element();
    return standing && standing->isKindOf(PE_PassiveLine::Class());
}

// Tells whether the vehicle may drive by itself at this moment; desiredSpeed gives 0 for it
// otherwise. An empty battery needs a charge current that covers both draws: with a basic
// consumption of 1 and a drive consumption of 3 the vehicle drives from a current of 4 on.
bool Vehicle::isOperational() const {
    if (hasVehicleFlag(accEnabled)) {
        if (currentFinalspeed_ == 0 && nearZero(currentSpeed()) && acceleration_ == 0)
            return false;
    } else if (nearZero(speed_)) {
        // A speed the motion takes for 0 plans no move.
        return false;
    }
    if (!onTrack() || hasFlag(userStopped))
        return false;
    // A vehicle that has finished and whose leaving was handled stays put until setBackwards or
    // another step clears this state.
    if (finishedTime() != -1 && hasFlag(outHandled))
        return false;
    if (failures_.inFailure() || isPaused())
        return false;
    // An empty battery drives only while it is charged with at least what driving draws.
    if (hasVehicleFlag(batteryUsed) && charge_ == 0 &&
        !(hasVehicleFlag(loading) && chargeCurrent_ >= driveConsumption_ + basicConsumption_))
        return false;
    const ProdElement* standing = element();
    return !(standing && standing->hasCarrier() && standing->isInterrupted());
}

double Vehicle::desiredSpeed() const {
    // A train stands while one of its members is failed or paused, whoever restarts it.
    if (trainHeldByOther())
        return 0;
    // A wagon drives after the members in front of it in its driving direction, at the speed
    // of the head, while each of them may drive.
    const Vehicle* head = this;
    // Climbs from member to member towards the front, starting with the vehicle itself. One member
    // that may not drive gives 0 for all behind it; the loop ends at the first that drives after
    // nobody.
    for (;;) {
        if (!head->isOperational())
            return 0;
        const Vehicle* ahead = head->drivenAfter();
        if (!ahead)
            break;
        head = ahead;
    }
    // The sign carries the direction, as in currentSpeed: a final speed of 2 gives -2 backwards.
    // The sign is the head's, not this vehicle's.
    return head->movingBackwards() ? -head->currentFinalspeed_ : head->currentFinalspeed_;
}

// Off the tracks the result is false and the four outputs stay as they were. The speed carries its
// direction as a sign, while acceleration and braking are handed out without one.
bool Vehicle::selfDrive(double& speed, double& acceleration, double& braking,
                        bool& backwards) const {
    if (!onTrack())
        return false;
    speed = desiredSpeed();
    acceleration = acceleration_;
    braking = braking_;
    // A vehicle moving against its configured direction brakes to turn.
    backwards = hasVehicleFlag(Vehicle::backwards);
    return true;
}

// Two final speeds are kept apart: speed_ is the set one and currentFinalspeed_ the one now aimed
// at, which target planning may lower. Setting a speed makes both equal and so ends such a limit
// until the next plan.
void Vehicle::setSpeed(EventCtl* controller, double value) {
    if (controller && value != currentFinalspeed_) {
        // An event for reaching the old final speed has lost its meaning and must not fire for the
        // new one.
        if (const EventRecord* pending = pendingEvent();
            pending && pending->type == speedReachedEventType)
            cancelPendingEvent(*controller);
    }
    // The way driven so far belongs to the old speed, so the position is settled before the new
    // one is stored.
    if (controller)
        updatePosition(*controller, false);
    speed_ = currentFinalspeed_ = value;
    if (controller && element() && onTrack() && !hasFlag(userStopped) &&
        !(usesAcceleration() && hasFlag(stopped))) {
        if (speed_ == 0)
            setFlag(bmpd, false);
        restartMoving(*controller, true);
    }
    // The setter calls itself for each derivative that does not own the value, so the change runs
    // down the tree and stops at a vehicle with a speed of its own. The setters for direction,
    // acceleration and braking below do the same.
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->vflags_ & ownSpeed))
            derived->setSpeed(derived->getEventCtl(), value);
}

std::uint32_t Vehicle::setCurrentSpeedNow(double value) {
    EventCtl* controller = getEventCtl();
    const ProdElement* standing = element();
    // onTrack has to be tested before the carrier: it is what proves that standing is not null.
    if (!usesAcceleration() || !controller || !onTrack() ||
        (standing->hasCarrier() && standing->isInterrupted()))
        return cannotChangeSpeedMessage;
    if (const std::uint32_t refused = wagonRefusal(rowSpeed))
        return refused;
    // The tractor's current speed is its train's: every member takes it, from the head.
    updateTrainPositions(*controller);
    forEachMember([&](Vehicle& member) {
        if (&member == this || member.onTrack())
            member.takeCurrentSpeed(value, *controller);
    });
    return 0;
}

// Clears what held the vehicle, then sets speed, direction and acceleration in this order. The
// acceleration is chosen last, from the new speed and direction, and leads back towards the final
// speed.
void Vehicle::takeCurrentSpeed(double value, EventCtl& controller) {
    setFlag(bmpd, false);
    notifyObservers((MatToken::classNumber << 16) + MatToken::rowCollided);
    showStateIcon(MatCarrier::operationalIcon);
    setFlag(stopped, false);
    MatToken::forgetRememberedSpeed();
    changeSpeed(value, &controller, false, true);
    // Standing, the vehicle faces its configured direction; moving, the way it moves.
    const bool wanted = nearZero(value) ? hasVehicleFlag(backwards) : value < vehicleTolerance;
    if (wanted != movingBackwards())
        setDirection(controller, wanted);
    changeAcceleration(targetAcceleration(), &controller, true, true);
}

// A coupled vehicle passes the call to every member of its train. While trainPartsAlreadyHandled
// is set the train is already being gone through, and the vehicle deals with itself alone;
// otherwise each member would start the round again.
void Vehicle::forgetRememberedSpeed() {
    if (!isCoupled() || hasVehicleFlag(trainPartsAlreadyHandled)) {
        forgetOwnRememberedSpeed();
        return;
    }
    forEachMember([](Vehicle& member) { member.forgetOwnRememberedSpeed(); });
}

void Vehicle::forgetOwnRememberedSpeed() {
    // Only a vehicle on its own tells the units standing behind it.
    if (isCoupled())
        clearRestartSpeed();
    else
        MatToken::forgetRememberedSpeed();
    const Vehicle& aiming = targetDistanceOwner();
    const bool aims =
        aiming.targetDistance_ != noTarget || (&aiming == this && targetPosition_ != noTarget);
    // A plan that brakes for a target leaves the final speed at 0. A vehicle that stands short of
    // its target would then have no speed to go on with, so it gets its set speed back.
    if (aims && currentFinalspeed_ == 0 && nearZero(currentSpeed()))
        currentFinalspeed_ = speed_;
}

// Stores the configured direction; the vehicle may go on moving the other way for a while. That
// difference between movingBackwards and the flag is what marks a turn under way, here and in the
// target planning.
void Vehicle::setBackwards(bool on) {
    if (on == hasVehicleFlag(backwards))
        return;
    vflags_ = on ? vflags_ | backwards : vflags_ & ~backwards;
    EventCtl* controller = getEventCtl();
    if (controller && !isClass() && onTrack()) {
        // A vehicle already finished at one end is to drive away from it. Without this reset
        // isOperational would keep refusing, because the finished time and outHandled were still
        // set.
        if (hasFlag(outHandled)) {
            setFinishedTime(-1);
            setFlag(outHandled, false);
        }
        tryLeave(false);
        updatePosition(*controller, false);
        // A speed remembered at this very moment means that the vehicle was moving until now, so
        // it does not count as standing although its current speed is 0.
        const bool rememberedNow = rememberedSpeed() != noRememberedSpeed &&
                                   rememberedSpeedTime() == controller->absoluteTime();
        // Without acceleration, or standing, the vehicle turns at once; moving with
        // acceleration it brakes to a standstill first and turns then.
        if (!usesAcceleration() || (nearZero(currentSpeed()) && !rememberedNow)) {
            MatToken::forgetRememberedSpeed();
            setFlag(bmpd, false);
            showStateIcon(MatCarrier::operationalIcon);
            // The pending event was planned for the old direction and is of no use after the turn.
            if (!usesAcceleration())
                cancelPendingEvent(*controller);
            setDirection(*controller, on);
            noteSensorPositions();
        }
        // A train restarts once all its members have turned.
        if (!isCoupled())
            restartMoving(*controller, true);
    }
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->vflags_ & ownBackwards))
            derived->setBackwards(on);
}

// A train settles the stop as one through trainStopReached, unless its parts are already being
// handled. Off the tracks only the base class and the speed control act. On a track the control
// comes last, when the vehicle has turned and started again.
void Vehicle::onStopReached(EventCtl& controller) {
    if (onTrack() && isCoupled() && !hasVehicleFlag(trainPartsAlreadyHandled)) {
        trainStopReached(controller);
        return;
    }
    if (!onTrack()) {
        MatToken::onStopReached(controller);
        speedReached();
        return;
    }
    // Standing still, the vehicle turns to its configured direction and drives off.
    updatePosition(controller, false);
    setDirection(controller, hasVehicleFlag(backwards));
    noteSensorPositions();
    setFlag(bmpd, false);
    showStateIcon(MatCarrier::operationalIcon);
    restartMoving(controller, true);
    speedReached();
}

// The pictures have a rank: pause before failure, failure before waiting and operational. A
// request for a lower one is ignored while a higher state holds, so callers need not look at the
// other states themselves.
void Vehicle::showStateIcon(int code) {
    const bool paused = isPaused();
    if ((code == MatCarrier::operationalIcon || code == MatCarrier::waitingIcon) &&
        (paused || failures_.inFailure()))
        return;
    if (code == MatCarrier::failedIcon && paused)
        return;
    if (code == MatCarrier::operationalIcon && hasVehicleFlag(isTractor))
        code = vehicleTractorIcon;
    MatToken::showStateIcon(code);
}

// On an element that conveys its units the control is not called, but the observers are told of
// the speeds in either case.
void Vehicle::speedReached() {
    if (const ProdElement* standing = element(); standing && !standing->conveys())
        callControl(finalSpeedCtrl, speedControlText);
    notifyObservers((MatToken::classNumber << 16) + MatTokenMember::currentSpeed);
    notifyObservers((MatToken::classNumber << 16) + MatTokenMember::movingSpeed);
}

void Vehicle::setAccelerationEnabled(bool on) {
    if (on == hasVehicleFlag(accEnabled))
        return;
    vflags_ = on ? vflags_ | accEnabled : vflags_ & ~accEnabled;
    setUsesAcceleration(on);
    if (on)
        setAccelerationInUse(true);
    EventCtl* controller = getEventCtl();
    if (controller && !isClass() && element()) {
        updatePosition(*controller, false);
        changeSpeed(targetSpeed(controller), controller, !on, true);
        if (on)
            changeAcceleration(targetAcceleration(), controller, true, true);
        else
            changeAcceleration(0, controller, true, true);
    }
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->vflags_ & ownAccEnabled))
            derived->setAccelerationEnabled(on);
}

void Vehicle::setAutomaticRouting(bool on) {
    if (on == hasVehicleFlag(autoRouting))
        return;
    vflags_ = on ? vflags_ | autoRouting : vflags_ & ~autoRouting;
    // The old route goes whichever way the switch turns; a new one is searched only for an
    // instance that finds its route itself.
    clearRoute();
    if (on && routesItself() && !isClass())
        routeToDestination();
    notifyRow(rowHasRouteToDestination);
}

// Looks from the vehicle itself to the front and then to the rear, so a tractor finds itself. The
// result is null when no member is marked as tractor; members of other classes are passed over.
Vehicle* Vehicle::tractor() {
    for (MatToken* wagon = this; wagon; wagon = wagon->frontWagon())
        if (auto* vehicle = dynamic_cast<Vehicle*>(wagon);
            vehicle && vehicle->hasVehicleFlag(isTractor))
            return vehicle;
    for (MatToken* wagon = rearWagon(); wagon; wagon = wagon->rearWagon())
        if (auto* vehicle = dynamic_cast<Vehicle*>(wagon);
            vehicle && vehicle->hasVehicleFlag(isTractor))
            return vehicle;
    return nullptr;
}

// The value is kept without a sign and the direction is added when the motion is planned. A change
// takes effect at once only on an element and with acceleration enabled.
void Vehicle::setAcceleration(double value) {
    if (value == acceleration_)
        return;
    acceleration_ = value;
    if (EventCtl* controller = getEventCtl(); controller && hasVehicleFlag(accEnabled) && element())
        changeAcceleration(targetAcceleration(), controller, false, true);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->vflags_ & ownAcceleration))
            derived->setAcceleration(value);
}

void Vehicle::setBraking(double value) {
    if (value == braking_)
        return;
    braking_ = value;
    if (EventCtl* controller = getEventCtl(); controller && hasVehicleFlag(accEnabled) && element())
        changeAcceleration(targetAcceleration(), controller, false, true);
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
            derived && !(derived->vflags_ & ownBraking))
            derived->setBraking(value);
}

// The way is signed along increasing positions, so a negative one needs driving backwards. A
// target distance of 5 gives 5 forwards and -5 backwards. While the vehicle still moves backwards
// but is configured forwards the sign flips again and gives 5, since the distance is meant for the
// configured direction.
double Vehicle::wayToTarget(double distance) const {
    if (targetPosition_ != noTarget) {
        const PosSeg* leading = leadingSegment();
        return leading ? targetPosition_ - leading->pos : 0;
    }
    double way = movingBackwards() ? -distance : distance;
    if (movingBackwards() != hasVehicleFlag(backwards))
        way = -way;
    return way;
}

// The length left on the present element in the driving direction, without a sign. On a track of
// 10 with the leading end at 7 it is 3 towards the exit and 7 towards the entrance; differentDir
// turns the two round.
double Vehicle::wayToTrackEnd() const {
    const PosSeg* leading = leadingSegment();
    if (!leading || !leading->element)
        return 0;
    const bool towardsExit = movingBackwards() == leading->differentDir;
    return towardsExit ? leading->element->length() - leading->pos : leading->pos;
}

bool Vehicle::neverStops() const {
    // Its braking way is endless, standing or moving; standing, its peak speed towards a
    // target would be 0 and it would stand there for good.
    return usesAcceleration() && braking_ == 0;
}

bool Vehicle::hasTarget() const {
    return targetPosition_ != noTarget || targetDistance_ != noTarget;
}

bool Vehicle::strandsATargetTaking(const Vehicle& origin, bool takesBraking,
                                   bool takesAcceleration) const {
    // A value that is not to be taken keeps the vehicle's present one, so the test sees the
    // combination that would really result.
    return strandsATarget(takesBraking ? origin.braking_ : braking_,
                          takesAcceleration ? origin.hasVehicleFlag(accEnabled)
                                            : usesAcceleration());
}

// True when a vehicle with a target would end up accelerating with a braking of 0, from which it
// can never stop. The derived vehicles are asked too, each with the values it would really get,
// because a change here reaches them through the propagation.
bool Vehicle::strandsATarget(double braking, bool accelerating) const {
    if (accelerating && braking == 0 && hasTarget())
        return true;
    for (std::int32_t index = 0; index < derivativeCount(); ++index) {
        const auto* derived = dynamic_cast<const Vehicle*>(derivativeAt(index));
        if (!derived)
            continue;
        const double taken = (derived->vflags_ & ownBraking) ? derived->braking_ : braking;
        const bool takenOn =
            (derived->vflags_ & ownAccEnabled) ? derived->usesAcceleration() : accelerating;
        // One that keeps both values as they are is left as it stands.
        if ((taken != derived->braking_ || takenOn != derived->usesAcceleration()) &&
            derived->strandsATarget(taken, takenOn))
            return true;
    }
    return false;
}

// False means that the target was refused and the old state stays, apart from the position and
// order state brought up to now. The value noTarget passes the same way and takes a target back,
// so that the vehicle drives on at its set speed.
bool Vehicle::setTargetPosition(double x) {
    EventCtl* controller = getEventCtl();
    const PosSeg* leading = leadingSegment();
    if (!controller || !onTrack() || !leading || isCoupled() || targetDistance_ != noTarget)
        return false;
    // Front and rear on one track element: the unit lies on a single segment.
    if (firstSegment()->nextOfUnit)
        return false;
    // An infinite speed never plans a target.
    if (x != noTarget && !std::isfinite(speed_))
        return false;
    updatePosition(*controller, false);
    updateOrderState(*controller);
    if (x != noTarget) {
        // The leading end can stand anywhere between the extent and the track's end: a vehicle of
        // extent 2 on a track of 10 takes positions from 2 to 10.
        if (x < extent() - vehicleTolerance || !leading->element ||
            x > leading->element->length() + vehicleTolerance)
            return false;
        const double p = leading->pos;
        if (nearZero(x - p))
            return true;
        if (neverStops())
            return false;
        const double v = currentSpeed();
        if (usesAcceleration() && !nearZero(v)) {
            if (!std::isfinite(v))
                return false;
            // Braking takes the sign of the motion, so that v / b is a positive time. At a speed
            // of 4 and a braking of 2 it is 2, and the braking way d is 4 * 2 - 2 * 2 * 2 / 2 = 4;
            // backwards d is -4.
            const double b = movingBackwards() ? -braking_ : braking_;
            const double d = travelDistance(v / b, v, -b);
            const bool ahead = movingBackwards() ? x < p : x > p;
            // A target behind the vehicle is reached after braking and turning, so the braking way
            // has to fit on the track first. One ahead must lie at least the braking way off, or
            // the vehicle would run past it.
            if (!ahead && !movingBackwards() && p + d > leading->element->length())
                return false;
            if (!ahead && movingBackwards() && p + d < extent())
                return false;
            if (ahead && std::fabs(d) - std::fabs(x - p) >= vehicleTolerance)
                return false;
        }
    }
    if (targetPosition_ != noTarget)
        cancelPendingEvent(*controller);
    // Arriving at a target leaves the vehicle user-stopped and may leave its final speed at 0.
    // Both are undone here, or isOperational would refuse the new drive.
    setUserStopped(false);
    targetPosition_ = x;
    currentFinalspeed_ = speed_;
    if (usesAcceleration())
        changeAcceleration(targetAcceleration(), controller, false, true);
    notifyRow(rowTargetPosition);
    replan(controller);
    return true;
}

// A target distance and a target position exclude each other. The distance counts along the
// configured direction, so it is refused while the vehicle is turning, and likewise when it is
// shorter than the braking way from the present speed.
bool Vehicle::setTargetDistance(double x) {
    EventCtl* controller = getEventCtl();
    if (!controller || !onTrack() || targetPosition_ != noTarget)
        return false;
    if (x != noTarget) {
        if (!std::isfinite(speed_))
            return false;
        if (movingBackwards() != hasVehicleFlag(backwards) || neverStops())
            return false;
        const double v = currentSpeed();
        if (usesAcceleration() && !nearZero(v)) {
            if (!std::isfinite(v))
                return false;
            const double b = movingBackwards() ? -braking_ : braking_;
            if (std::fabs(travelDistance(v / b, v, -b)) - std::fabs(x) >= vehicleTolerance)
                return false;
        }
    }
    updateTrainPositions(*controller);
    const bool hadTarget = targetDistance_ != noTarget;
    targetDistance_ = x;
    // The tractor's target distance is its train's: every member drives for it, from the head.
    forEachMember([&](Vehicle& member) {
        if (&member != this && !member.onTrack())
            return;
        if (hadTarget)
            member.cancelPendingEvent(*controller);
        // The base class's version is called on purpose: the loop already goes through the train,
        // so each member is released by itself.
        member.MatToken::setUserStopped(false);
        member.currentFinalspeed_ = speed_;
        member.updateOrderState(*controller);
        member.replan(controller);
    });
    return true;
}

Vehicle& Vehicle::targetDistanceOwner() {
    return isCoupled() ? routingHead() : *this;
}

// Every member asks the owner, since its own targetDistance_ is not the train's.
double Vehicle::drivenTargetDistance(EventCtl& controller) {
    Vehicle& owner = targetDistanceOwner();
    // The tractor's distance counts down as it drives.
    if (&owner != this)
        owner.updatePosition(controller, false);
    return owner.targetDistance_;
}

// The amount counts without a sign, so driving backwards lengthens the travelled distance and
// shortens the target distance too. noTarget must be left alone, or the marker would turn into a
// distance.
void Vehicle::addDrivenDistance(double distance) {
    if (statistics_ && onTrack())
        statistics_->traveledDist += std::fabs(distance);
    if (targetDistance_ != noTarget)
        targetDistance_ -= std::fabs(distance);
}

// Adds the way since the last update without moving the vehicle, so a query changes nothing. An
// infinite last speed gives no usable way and is left out.
double Vehicle::traveledDistance() const {
    if (!statistics_)
        return 0;
    double distance = statistics_->traveledDist;
    EventCtl* controller = getEventCtl();
    if (controller && onTrack() && !hasFlag(stopped)) {
        const Clock now{controller->now(), controller->timeBase()};
        // A clock has a relative part and a base, and both differences are needed when the base
        // has moved: from 90 on base 0 to 5 on base 100 it is (5 - 90) + (100 - 0) = 15.
        const double dt = (now.relative - lastUpdate().relative) + (now.base - lastUpdate().base);
        if (dt > 0 && std::isfinite(lastSpeed()))
            distance += std::fabs(
                travelDistance(dt, lastSpeed(), usesAcceleration() ? currentAcceleration() : 0));
    }
    return distance;
}

// The planners pass one event along. Whoever puts another in its place frees it first, so exactly
// one, or null for no move, comes back to the caller. The battery event is not part of this; it
// goes into the controller's queue by itself.
EventRecord* Vehicle::requestNextMove() {
    EventRecord* next = planNextMove();
    if (EventCtl* controller = getEventCtl())
        next = planDistanceCrossing(*controller, next);
    planBatteryEvent();
    return next;
}

// Starts from the base class's event r and lets the target win when it comes first. Until it is
// queued, the time of r is a delay from now, which is why it can be held against T directly. On a
// conveying or interrupted element a target plays no part.
EventRecord* Vehicle::planNextMove() {
    EventRecord* r = MatToken::requestNextMove();
    EventCtl* controller = getEventCtl();
    const ProdElement* standing = element();
    if (!controller || !onTrack() || !standing || standing->conveys() ||
        (standing->hasCarrier() && standing->isInterrupted()))
        return r;
    const double distance = drivenTargetDistance(*controller);
    if (targetPosition_ == noTarget && distance == noTarget)
        return r;
    // The head plans the train's target distance; the members behind it follow its plan.
    if (targetPosition_ == noTarget && !isTrainHead())
        return followTrainTarget(*controller, r);
    updatePosition(*controller, false);
    const double H = wayToTarget(distance);
    const double I = desiredSpeed();
    const double v = currentSpeed();
    auto targetEvent = [&](double delay) {
        if (r)
            r->discardAndFree();
        r = (new EventRecord)->init(delay, targetEventType, *this, location());
        return r;
    };
    if (usesAcceleration())
        return planTargetWithAcceleration(*controller, r, H, I);
    const bool againstDirection = hasVehicleFlag(backwards) ? H > 0 : H < 0;
    // The vehicle is at its target but still moving, so the target event is due at once.
    if (nearZero(H) && !nearZero(v))
        return targetEvent(0);
    if (againstDirection && !nearZero(H))
        return turnTowardsTarget(*controller, r, H);
    if (!nearZero(v - I)) {
        // changeSpeed plans the new motion itself, which makes r outdated; the answer is a copy of
        // the event now pending.
        changeSpeed(I, controller, false, true);
        return pendingCopy(*controller, r);
    }
    if (nearZero(I))
        return r;
    const double T = timeToCover(v, 0, H);
    if (!r) {
        // A target beyond the end of this track gets no event yet: with 12 to go and 10 left on
        // the track the result is null.
        if (std::fabs(H) - wayToTrackEnd() >= vehicleTolerance)
            return nullptr;
        return targetEvent(T);
    }
    const double delay = r->time;
    // With 6 to go at a speed of 2 the target is due in 3 and replaces an event due in 5. At equal
    // times it replaces only a plain step event; any other keeps its turn.
    if (T >= 0 &&
        (delay - T >= vehicleTolerance || (nearZero(delay - T) && r->type == moveStepEventType)))
        return targetEvent(T);
    return r;
}

EventRecord* Vehicle::followTrainTarget(EventCtl& controller, EventRecord* r) {
    // A member drives after its head at the head's final speed, which the head's plan for the
    // target distance sets: it takes the acceleration that follows from it.
    if (!usesAcceleration())
        return r;
    updatePosition(controller, false);
    const double W = targetAcceleration();
    // The member already moves as the head's plan demands, so its own event still holds. Otherwise
    // it is replaced, because it was computed with the old acceleration.
    if (W == currentAcceleration())
        return r;
    changeAcceleration(W, &controller, false, true);
    if (r)
        r->discardAndFree();
    return MatToken::requestNextMove();
}

// The caller must hand back an event of its own, while the pending one stays with the queue. A
// queued record holds an absolute time and init wants a delay, hence the subtraction of now.
EventRecord* Vehicle::pendingCopy(EventCtl& controller, EventRecord* r) {
    if (r)
        r->discardAndFree();
    const EventRecord* pending = pendingEvent();
    if (!pending)
        return nullptr;
    OLObject* sender = pending->sender ? pending->sender->getOLObject() : nullptr;
    return (new EventRecord)->init(pending->time - controller.now(), pending->type, *this, sender);
}

// H is signed along increasing positions, so a negative one asks for backwards. The direction
// becomes the vehicle's own value, or the next propagation from the origin could turn it round on
// its way to the target.
EventRecord* Vehicle::turnTowardsTarget(EventCtl& controller, EventRecord* r, double H) {
    // The vehicle now drives towards the target's side: at once without acceleration, after
    // braking to a standstill with it.
    vflags_ |= ownBackwards;
    setBackwards(H < 0);
    return pendingCopy(controller, r);
}

// Drives in phases: reach the final speed, hold it up to the braking point, brake to a standstill
// at the target. Each call looks at the present motion and plans just the next step. All ways,
// speeds and accelerations carry the sign of the direction, so their quotients are positive times.
EventRecord* Vehicle::planTargetWithAcceleration(EventCtl& controller, EventRecord* r, double H,
                                                 double I) {
    const double v = currentSpeed();
    const bool back = movingBackwards();
    if (back != hasVehicleFlag(backwards)) {
        // A reversal under way stays while the target lies behind; otherwise it is withdrawn.
        if ((back ? H >= vehicleTolerance : H <= -vehicleTolerance) ||
            (nearZero(H) && r && r->type == stopEventType))
            return r;
        setBackwards(back);
        return pendingCopy(controller, r);
    }
    // The vehicle stands at its target, or its final event is already planned.
    if (nearZero(H) && nearZero(I) && (nearZero(v - I) || (r && r->type == speedReachedEventType)))
        return r;
    if (back ? H > 0 : H < 0)
        return turnTowardsTarget(controller, r, H);
    if (nearZero(I))
        return r;
    auto targetEvent = [&](double delay) {
        if (r)
            r->discardAndFree();
        return (new EventRecord)->init(delay, targetEventType, *this, location());
    };
    // The element's plan for the motion as it stands now, in place of r.
    auto freshPlan = [&] {
        if (r)
            r->discardAndFree();
        return MatToken::requestNextMove();
    };
    const double S = back ? -braking_ : braking_;
    const double U = I / S;
    // Not yet at the final speed: o is the way to reach it and m the way to brake from it. An
    // infinite speed makes both endless, so the peak speed is limited below in any case.
    if (!nearZero(v - I)) {
        const double A = back ? -acceleration_ : acceleration_;
        const double m =
            std::isfinite(I) ? travelDistance(U, I, -S) : std::numeric_limits<double>::infinity();
        const bool speedsUp = back ? I < v : I > v;
        const double o = !std::isfinite(I) ? std::numeric_limits<double>::infinity()
                         : speedsUp        ? travelDistance((I - v) / A, v, A)
                                           : travelDistance((v - I) / S, v, -S);
        bool marked = false;
        // Take a start from 0, a final speed of 4, an acceleration of 1, a braking of 2 and 9 to
        // go. Then o is 8 and m is 4, more than 9. The peak becomes sqrt(2 * 9 * 1 * 2 / 3) =
        // sqrt(12), about 3.46: 6 for speeding up and 3 for braking.
        if (std::fabs(o + m) - std::fabs(H) >= vehicleTolerance) {
            // The peak speed from which the vehicle can still stop at the target.
            currentFinalspeed_ = std::sqrt((2 * std::fabs(H) * acceleration_ + v * v) * braking_ /
                                           (acceleration_ + braking_));
            marked = true;
        }
        const double W = targetAcceleration();
        // The acceleration already fits, so r stands. After a new peak speed it does not, since
        // that speed is reached at another time with the same acceleration.
        if (W != 0 && W == currentAcceleration() && !marked)
            return r;
        changeAcceleration(W, &controller, false, true);
        return freshPlan();
    }
    // At the final speed now, l is the braking way from it. Braking has to begin once l is no
    // shorter than the way left. The brakingPoint flag also accepts equality within the tolerance;
    // without it rounding could plan the same braking point again and again.
    const double l = travelDistance(U, I, -S);
    if (std::fabs(l) >= std::fabs(H) ||
        (hasVehicleFlag(brakingPoint) && nearZero(std::fabs(l) - std::fabs(H)))) {
        currentFinalspeed_ = 0;
        changeAcceleration(targetAcceleration(), &controller, false, true);
        // Braking ends right at the target, so the element's own event for the reached speed is
        // enough and onSpeedReached settles the arrival. Otherwise the target is passed before the
        // standstill and needs an event of its own.
        if (nearZero(l - H))
            return freshPlan();
        const double T = timeToCover(v, currentAcceleration(), H);
        if (!r)
            return targetEvent(T);
        if (T >= 0 && r->time - T >= vehicleTolerance)
            return targetEvent(T);
        return r;
    }
    // The event belongs to the braking point, not to the target. With a speed of 4, a braking of 2
    // and 20 to go, l is 4 and the remaining 16 take 4.
    const double way = H - l;
    const double T = timeToCover(v, 0, way);
    if (!r) {
        if (std::fabs(way) - wayToTrackEnd() >= vehicleTolerance)
            return nullptr;
        return targetEvent(T);
    }
    if (T >= 0 && r->time - T >= vehicleTolerance)
        return targetEvent(T);
    return r;
}

// The standstill at the end of the braking is the normal arrival with acceleration. A speed other
// than 0, or a standstill with no target within the tolerance, ends after the base class and the
// speed control.
void Vehicle::onSpeedReached(EventCtl& controller) {
    if (onTrack() && isCoupled() && !hasVehicleFlag(trainPartsAlreadyHandled)) {
        trainSpeedReached(controller);
        return;
    }
    MatToken::onSpeedReached(controller);
    speedReached();
    if (!nearZero(currentSpeed()))
        return;
    const PosSeg* leading = leadingSegment();
    if (targetPosition_ != noTarget && leading && nearZero(leading->pos - targetPosition_)) {
        const double offset =
            leading->differentDir ? targetPosition_ - leading->pos : leading->pos - targetPosition_;
        // Removes the small remainder of the computation, so that the position equals the target
        // exactly.
        if (offset != 0)
            moveBy(-offset, controller);
        setUserStopped(true);
        targetPosition_ = noTarget;
        notifyRow(rowTargetPosition);
    } else if (targetDistance_ != noTarget && nearZero(targetDistance_)) {
        setUserStopped(true);
        targetDistance_ = noTarget;
    } else {
        return;
    }
    // The target is cleared before the control is called, so a control that asks finds none any
    // more.
    callControl(destCtrl, destinationControlText);
    halt(controller, true);
}

void Vehicle::trainSpeedReached(EventCtl& controller) {
    updateTrainPositions(controller);
    setFlag(bmpd, false);
    // Each member's own event of the same moment goes: the train settles once. A member off
    // the tracks, as in a station, goes on with its own work there.
    forEachMember([&](Vehicle& member) {
        if (!member.onTrack())
            return;
        member.cancelPendingEvent(controller);
        member.MatToken::onSpeedReached(controller);
        member.speedReached();
    });
    Vehicle* pulling = tractor();
    // The arrival is settled only when the tractor stands and its distance is used up within the
    // tolerance; a final speed reached on the way ends here.
    if (!pulling || pulling->targetDistance_ == noTarget || !nearZero(pulling->targetDistance_) ||
        !nearZero(pulling->currentSpeed()))
        return;
    // The train halts before it is stopped: a stopped member takes no new speed, and one still
    // moving would keep its motion.
    pulling->halt(controller, true);
    pulling->setUserStopped(true);
    pulling->targetDistance_ = noTarget;
    pulling->callControl(destCtrl, destinationControlText);
}

// An order stands above driving home, and the load matters only under an order. With neither of
// the two the vehicle is ready.
std::int32_t Vehicle::orderState() const {
    if (hasVehicleFlag(hasOrder)) {
        const MatCarrier* bay = MatCarrier::carrierOf(this);
        return bay && bay->unitCount() > 0 ? orderLoaded : orderEmpty;
    }
    return hasVehicleFlag(drivHome) ? orderHome : orderReady;
}

// Closes the interval of the old state and opens that of the new one. Called again in the same
// state it changes no interval, so it may be called freely before other work.
void Vehicle::updateOrderState(EventCtl& controller) {
    if (!statistics_)
        return;
    const double now = controller.absoluteTime();
    if (hasVehicleFlag(batteryUsed))
        bookCharge(now);
    const std::int32_t state = orderState();
    lastStat_ = now;
    if (state == drvOrderState_)
        return;
    // The states 1 to 4 count in the four driving intervals, in their order.
    if (drvOrderState_ >= orderLoaded)
        statistics_->end(static_cast<VehicleStatistics::Kind>(drvOrderState_ - 1), now);
    drvOrderState_ = state;
    statistics_->begin(static_cast<VehicleStatistics::Kind>(state - 1), now);
}

// Without an order the load does not affect the state, so there is nothing to update.
void Vehicle::unitTaken(EventCtl* controller, MatToken&) {
    if (controller && hasVehicleFlag(hasOrder))
        updateOrderState(*controller);
}

void Vehicle::unitLeft(EventCtl* controller, MatToken& unit) {
    unitTaken(controller, unit);
}

// The vehicle's own kinds of event are handled here and the rest goes on to the base class. A
// target event on a conveying element and a failure event its manager does not take go there as
// well.
void Vehicle::onEvent(EventRecord& record, EventCtl& controller) {
    // A control the event calls may delete the vehicle: it goes once the event is handled.
    const KeptInUse busy(*this);
    const ProdElement* standing = element();
    if (record.type == targetEventType && !(standing && standing->conveys())) {
        // The record is being handled and is pending no more. The slot is emptied first, so that
        // the planning in the handler does not take it for an event still to come.
        if (&record == pendingEvent())
            setPendingEvent(nullptr);
        setFlag(posUpdated, false);
        onTargetEvent(controller);
        return;
    }
    if (record.type == eventFailureBegins || record.type == eventFailureEnds) {
        updatePosition(controller, false);
        if (failures_.handleEvent(record, controller))
            return;
    }
    // A pause of the vehicle itself, as its loading bay's shift calendar makes one.
    if (record.type == eventPauseBegins) {
        carrierPauseBegins(&controller);
        return;
    }
    if (record.type == eventPauseEnds) {
        carrierPauseEnds(&controller);
        return;
    }
    if (record.type == distanceEventType) {
        onDistanceEvent(record, controller);
        return;
    }
    if (record.type == batteryEventType) {
        onBatteryEvent(record, controller);
        return;
    }
    if (record.type == startDelayEventType) {
        if (&record == pendingEvent())
            setPendingEvent(nullptr);
        updatePosition(controller, false);
        restartMoving(controller, true);
        return;
    }
    updateOrderState(controller);
    MatToken::onEvent(record, controller);
}

void Vehicle::onTargetEvent(EventCtl& controller) {
    if (targetPosition_ == noTarget && drivenTargetDistance(controller) == noTarget)
        return; // stale
    updateTrainPositions(controller);
    // One event type serves two moments. At constant speed with acceleration in use it is the
    // braking point, otherwise the target itself.
    if (usesAcceleration() && currentAcceleration() == 0) {
        // At the braking point the train starts braking as one, planned from its head.
        forEachMember([&](Vehicle& member) {
            if (&member != this && !member.onTrack())
                return;
            // The flag is set for this one plan only, where it lets braking begin although the
            // braking way may differ from the way left by a rounding error.
            member.vflags_ |= brakingPoint;
            member.replan(&controller);
            member.vflags_ &= ~brakingPoint;
        });
        return;
    }
    arriveAtTarget(controller);
}

void Vehicle::arriveAtTarget(EventCtl& controller) {
    Vehicle& owner = targetDistanceOwner();
    if (owner.targetDistance_ != noTarget && nearZero(owner.targetDistance_)) {
        owner.targetDistance_ = noTarget;
    } else {
        const PosSeg* leading = leadingSegment();
        if (targetPosition_ == noTarget || !leading || !nearZero(leading->pos - targetPosition_)) {
            // Neither the distance nor the position is met within the tolerance: the vehicle
            // stops, and neither is the target cleared nor the control called.
            halt(controller, true);
            setUserStopped(true);
            return;
        }
        const double offset =
            leading->differentDir ? targetPosition_ - leading->pos : leading->pos - targetPosition_;
        // Sets the leading end exactly on the target before the control can read the position.
        if (offset != 0)
            moveBy(-offset, controller);
        targetPosition_ = noTarget;
        notifyRow(rowTargetPosition);
    }
    owner.callControl(destCtrl, destinationControlText);
    halt(controller, true);
    setUserStopped(true);
}

void Vehicle::onUnitAheadMoved(PosSeg* aheadSegment, EventCtl* controller) {
    // The last value drawn is cleared with each reset: a constant delay is its generator's.
    const TimeGenerator* generator = startDelay_.getGenerator();
    const auto* constant = dynamic_cast<const ConstantGenerator*>(generator);
    // A constant generator that gives 0 counts as no delay, and the start goes the base class's
    // way without an event.
    const bool delays = generator && (!constant || constant->getValue() != 0);
    MatToken* ahead = aheadSegment ? aheadSegment->unit : nullptr;
    // A wagon moves off with the member it is coupled to, on its own: restarting its train would
    // restart that member again, which may wake it once more.
    if (ahead && ahead == drivenAfter()) {
        asTrainPart([&] { MatToken::onUnitAheadMoved(aheadSegment, controller); });
        return;
    }
    if (!controller || !delays) {
        MatToken::onUnitAheadMoved(aheadSegment, controller);
        return;
    }
    // The delay is already running; a further notice from the unit ahead must not draw a second
    // one or move the start.
    if (const EventRecord* pending = pendingEvent();
        pending && pending->type == startDelayEventType)
        return;
    if (hasFlag(bmpd) && onTrack() && ahead) {
        updatePosition(*controller, false);
        ahead->updatePosition(*controller, false);
        const bool aheadMoves =
            ahead->usesAcceleration() ? !ahead->hasFlag(stopped) : !nearZero(ahead->currentSpeed());
        const bool rememberedNow = rememberedSpeed() != noRememberedSpeed &&
                                   rememberedSpeedTime() == controller->absoluteTime();
        // The delay applies to a vehicle standing right behind a unit that now moves. If it is
        // moving itself or came to its stop at this very moment, the base class decides.
        if (nearZero(gapTo(*ahead)) && aheadMoves && !isMoving() && !rememberedNow) {
            MatToken::forgetRememberedSpeed();
            // The delay is drawn from the stream of the track's station.
            MatCarrier* station = element()->carrier();
            DrawContext context;
            const double delay =
                station ? startDelay_.draw(station->randomStream(), context, this) : 0;
            // onEvent restarts the vehicle when this event comes. The bmpd flag goes already now,
            // and with it this branch for later notices.
            scheduleEvent(controller, delay, startDelayEventType, this, false);
            setFlag(bmpd, false);
            showStateIcon(MatCarrier::operationalIcon);
            return;
        }
    }
    MatToken::onUnitAheadMoved(aheadSegment, controller);
}

void Vehicle::onCloseUp(EventCtl& controller) {
    // Blocked by another unit, the vehicle gives its target up with a message before the base
    // class stops it, so that no plan still aims for the target.
    if (targetPosition_ != noTarget || targetDistance_ != noTarget) {
        ResMessage::loadUtf8With1(collisionOnTargetMessage, MsgArg::fromString(getName()))
            .reportErrorUtf8();
        targetPosition_ = targetDistance_ = noTarget;
        notifyRow(rowTargetPosition);
    }
    MatToken::onCloseUp(controller);
    // The members behind it hear of its new motion from the train, not from its wake: each plans
    // anew against the member in front of it.
    if (isCoupled())
        for (Vehicle* member = nextInTrain(*this); member; member = nextInTrain(*member))
            if (member->onTrack()) {
                member->updatePosition(controller, false);
                member->replan(&controller);
            }
    // After the base class's handling bmpd tells whether the vehicle really ran up to the unit
    // ahead; without it there is no collision to report.
    if (!hasFlag(bmpd))
        return;
    // In a train the tractor's collision control answers for every member.
    Vehicle* pulling = tractor();
    (pulling ? *pulling : *this).callControl(bumpCtrl, collisionControlText, this);
}

// Distance control

MatToken* Vehicle::distanceObject() const {
    return distanceObject_ ? dynamic_cast<MatToken*>(distanceObject_->getOLObject()) : nullptr;
}

// The unit is held through its ObjLink and not by a pointer, so distanceObject reads null once the
// unit is gone. Each link taken is given back with forgetIt, including the last one from the
// destructor.
void Vehicle::setDistanceObject(MatToken* unit) {
    if (distanceObject_)
        distanceObject_->forgetIt();
    distanceObject_ = unit ? unit->getObjLink() : nullptr;
}

// Gives the time from now until the gap crosses the limit, 0 when it is due at once and -1 when it
// never comes. With a gap of 10, a limit of 4 and speeds of 3 behind and 1 ahead, the gap shrinks
// by 2 and the crossing comes after 3.
double Vehicle::timeToDistance(EventCtl& controller, const MatToken& ahead, double gap,
                               double limit) const {
    // Both as they move now: the gap at now and how it changes.
    const Clock now{controller.now(), controller.timeBase()};
    auto drivenSince = [&](const MatToken& unit) {
        const double dt =
            (now.relative - unit.lastUpdate().relative) + (now.base - unit.lastUpdate().base);
        if (dt <= 0 || !std::isfinite(unit.lastSpeed()) || unit.hasFlag(stopped))
            return 0.0;
        return std::fabs(unit.travelDistance(
            dt, unit.lastSpeed(), unit.usesAcceleration() ? unit.currentAcceleration() : 0));
    };
    // A unit driving the other way comes towards the vehicle.
    const double away = ahead.movingBackwards() == movingBackwards() ? 1 : -1;
    // The stored gap dates from the last updates of the two units, so the way each has driven
    // since is added or taken off.
    gap += away * drivenSince(ahead) - drivenSince(*this);
    // Both values are given along the unit's own driving direction: the speed without a sign, the
    // acceleration positive when it speeds up. A stopped unit counts with 0 for both.
    auto moving = [](const MatToken& unit, double& v, double& a) {
        v = unit.hasFlag(stopped) ? 0 : std::fabs(unit.currentSpeed());
        a = unit.usesAcceleration() && !unit.hasFlag(stopped) ? unit.currentAcceleration() : 0;
        if (unit.movingBackwards())
            a = -a;
    };
    double v1 = 0, a1 = 0, v2 = 0, a2 = 0;
    moving(*this, v1, a1);
    moving(ahead, v2, a2);
    if (!std::isfinite(v1) || !std::isfinite(v2))
        return -1;
    const bool below = hasVehicleFlag(distanceIsBelow);
    // The gap g(t) = gap + (v2 - v1) t + (a2 - a1) t^2 / 2 reaches the distance at the first
    // t >= 0 where it shrinks to it, or, while below, grows back beyond it.
    const double c0 = gap - limit;
    const double c1 = away * v2 - v1;
    const double c2 = (away * a2 - a1) / 2;
    double t = -1;
    // At the distance itself the crossing is due only when the gap moves across it.
    const bool growing = c1 > vehicleTolerance || (nearZero(c1) && c2 > 0);
    // The state lags behind the gap, or the gap stands at the limit and shrinks, so the crossing
    // is due now. With nothing moving at the limit it is no crossing, since the event would
    // otherwise repeat at the same moment.
    if (below ? c0 > vehicleTolerance : c0 < -vehicleTolerance || (nearZero(c0) && !growing)) {
        t = nearZero(c0) && nearZero(c1) && nearZero(c2) ? -1 : 0;
    } else if (nearZero(c2)) {
        if (!nearZero(c1) && (c1 < 0) != below)
            t = -c0 / c1;
    } else {
        // The first root not below 0 counts. From a standstill with 6 more than the limit and an
        // acceleration of 3, c2 is -1.5 and disc 36; the roots are 2 and -2, so t is 2. A negative
        // disc means that the limit is never reached.
        const double disc = c1 * c1 - 4 * c2 * c0;
        if (disc >= 0) {
            const double root = std::sqrt(disc);
            for (const double candidate : {(-c1 - root) / (2 * c2), (-c1 + root) / (2 * c2)})
                if (candidate >= 0 && (t < 0 || candidate < t))
                    t = candidate;
        }
    }
    return t;
}

// Lets the distance event take the place of r when it comes first. The keeper owns the distance
// and the control, while this vehicle measures the gap. As r is lost then, onDistanceEvent must
// plan the move again.
EventRecord* Vehicle::planDistanceCrossing(EventCtl& controller, EventRecord* r) {
    Vehicle* keeper = distanceKeeper();
    const PosSeg* leading = leadingSegment();
    if (!keeper || !keeper->hasDistanceControl() || !onTrack() || !leading)
        return r;
    const bool below = hasVehicleFlag(distanceIsBelow);
    MatToken* ahead = nullptr;
    double t = -1;
    if (segmentAhead(*leading)) {
        ahead = unitAheadOnSegment();
        if (!ahead || ahead->movingBackwards() != movingBackwards())
            return r;
        t = timeToDistance(controller, *ahead, gapTo(*ahead), keeper->distance_);
    } else {
        // First on its track: the units beyond its end.
        const AheadCrossing crossing = lookaheadCrossing(controller);
        ahead = crossing.unit;
        t = crossing.time;
    }
    // Another unit has come in front while the vehicle is below its distance, so the remembered
    // one follows, without a call of the control.
    if (below && ahead && distanceObject() != ahead) {
        setDistanceObject(ahead);
        notifyRow(rowDistanceIsBelowLimit);
    }
    // At equal times the move event wins and the crossing is planned again after it.
    if (t < 0 || (r && r->time - t < vehicleTolerance))
        return r;
    if (r)
        r->discardAndFree();
    return (new EventRecord)->init(t, distanceEventType, *this, ahead);
}

void Vehicle::replanDistance() {
    announceDistanceKept();
    EventCtl* controller = getEventCtl();
    // A tractor's distance is kept by the head of its train.
    Vehicle* head = trainHeadVehicle();
    if (!controller || !head->onTrack() || !head->leadingSegment())
        return;
    head->updatePosition(*controller, false);
    head->replan(controller);
}

void Vehicle::onDistanceEvent(EventRecord& record, EventCtl& controller) {
    if (&record == pendingEvent())
        setPendingEvent(nullptr);
    auto* ahead = dynamic_cast<MatToken*>(record.sender ? record.sender->getOLObject() : nullptr);
    updatePosition(controller, false);
    Vehicle* keeper = distanceKeeper();
    // The control or the unit ahead is gone: the below state is dropped without a call and the
    // vehicle plans on.
    if (!keeper || !keeper->hasDistanceControl() || !ahead) {
        vflags_ &= ~distanceIsBelow;
        setDistanceObject(nullptr);
        replan(&controller);
        return;
    }
    const bool below = hasVehicleFlag(distanceIsBelow);
    double gap = 0;
    // The gap is measured only on the way into the distance. On the way out it stays 0, so the
    // test below holds and the event itself is enough.
    if (!below) {
        ahead->updatePosition(controller, false);
        const PosSeg* leading = leadingSegment();
        // On the same element another unit may have come between since the planning; the value of
        // distance_ + 1 then makes the test fail and nothing flips.
        if (leading && !segmentAhead(*leading))
            gap = distanceAheadTo(*ahead);
        else
            gap = unitAheadOnSegment() == ahead ? std::fabs(gapTo(*ahead)) : keeper->distance_ + 1;
    }
    // A little looser than the planning's test, so that a crossing planned for now flips.
    if (gap - keeper->distance_ < 2 * vehicleTolerance) {
        vflags_ ^= distanceIsBelow;
        setDistanceObject(below ? nullptr : ahead);
        notifyRow(rowDistanceIsBelowLimit);
        // The call is queued and does not run at once as in callControl. A method with parameters
        // gets the new state, true when the vehicle has come below the distance. If the method is
        // not found, callControl reports it.
        if (MethodCore* core =
                keeper->controls_[distanceCtrl]->resolveMethod(keeper->location(), keeper)) {
            Interpreter::Arguments arguments;
            if (core->parameterCount() > 0) {
                TransientObject* state = TransientObject::allocate();
                state->setBoolean(!below);
                arguments.push_back(state);
            }
            Interpreter::queueCallWithArgs(*core, keeper, ahead, std::move(arguments));
        } else {
            keeper->callControl(distanceCtrl, distanceControlText);
        }
    }
    replan(&controller);
}

// Battery

bool Vehicle::drivesNow() const {
    if (usesAcceleration())
        return (!nearZero(currentSpeed()) || currentAcceleration() != 0) && !hasFlag(stopped);
    return !nearZero(currentSpeed());
}

// Brings the charge up to t with the present consumption and motion, so it must run before one of
// them changes. Driving for 2 with a basic consumption of 1 and a drive consumption of 3 takes a
// charge of 10 to 2.
void Vehicle::bookCharge(double t) {
    if (!hasVehicleFlag(batteryUsed))
        return;
    // A vehicle made during a run draws from its first booking on.
    if (!chargeBooked_) {
        chargeBooked_ = true;
        lastChargeUpdate_ = t;
    }
    const double a = lastChargeUpdate_;
    double current = hasVehicleFlag(loading) ? chargeCurrent_ : 0;
    current -= basicConsumption_;
    if (drivesNow())
        current -= driveConsumption_;
    if (hasVehicleFlag(loading))
        chargeTime_ += t - a;
    double g = charge_ + current * (t - a);
    // Values near 0, the reserve or the capacity are set exactly to them, because planBatteryEvent
    // and isOperational compare with ==.
    if (g < vehicleTolerance)
        g = 0;
    else if (nearZero(g - reserve_))
        g = reserve_;
    else if (g >= capacity_ - vehicleTolerance)
        g = capacity_;
    // A booking at the same moment keeps lastCharge_, so a threshold just reached can still be
    // told from one the charge has been standing at.
    if (t - a >= vehicleTolerance)
        lastCharge_ = charge_;
    charge_ = g;
    // A booked charge is the vehicle's own, or the next propagation would replace it by the
    // origin's.
    vflags_ |= ownCharge;
    lastChargeUpdate_ = t;
}

// Plans the next moment the charge reaches 0, the reserve or the capacity; c is the net draw and
// negative while charging. With a charge of 10, a reserve of 4 and a draw of 2 it comes after 3.
void Vehicle::planBatteryEvent() {
    EventCtl* controller = getEventCtl();
    if (!hasVehicleFlag(batteryUsed) || !controller || isClass())
        return;
    bookCharge(controller->absoluteTime());
    double c = basicConsumption_;
    if (drivesNow() && isOperational())
        c += driveConsumption_;
    if (hasVehicleFlag(loading))
        c -= chargeCurrent_;
    double f = -1;
    if (charge_ == 0) {
        if (lastCharge_ > 0)
            f = 0;
        else if (c < 0)
            f = capacity_ / -c;
    } else if (charge_ == reserve_) {
        // The reserve was just reached, so the event is due now. Once lastCharge_ equals the
        // charge, the next threshold counts: empty when drawing, or full when charging, where (4 -
        // 10) / -2 = 3.
        if (lastCharge_ - reserve_ >= vehicleTolerance)
            f = 0;
        else if (c > 0)
            f = charge_ / c;
        else if (c < 0)
            f = (charge_ - capacity_) / c;
    } else if (charge_ == capacity_) {
        if (capacity_ - lastCharge_ >= vehicleTolerance)
            f = 0;
        else if (c > 0)
            f = (charge_ - reserve_) / c;
    } else if (c < 0) {
        f = (capacity_ - charge_) / -c;
    } else if (c > 0) {
        f = charge_ - reserve_ >= vehicleTolerance ? (charge_ - reserve_) / c : charge_ / c;
    }
    if (f < 0) {
        cancelBatteryEvent();
        return;
    }
    // An event for the same moment is kept. This runs after every plan and change of motion, so
    // the queue is not stirred without need.
    if (batEvent_ && nearZero(batEvent_->time - (controller->now() + f)))
        return;
    cancelBatteryEvent();
    batEvent_ = (new EventRecord)->init(f, batteryEventType, *this, this);
    // The controller may refuse the record; then no battery event is pending.
    if (!controller->insertEvent(batEvent_))
        batEvent_ = nullptr;
}

void Vehicle::cancelBatteryEvent() {
    EventRecord* pending = batEvent_;
    // Cleared before the cancel, so that onEventRemoved finds nothing to match if it hears of the
    // record.
    batEvent_ = nullptr;
    if (EventCtl* controller = getEventCtl(); pending && controller)
        controller->cancelEvent(pending);
}

void Vehicle::followBatteryOf(const Vehicle& origin) {
    // The ownership is read once at the start: bookCharge below marks the charge as own, and with
    // the live flags a charge still to be inherited would no longer be taken over.
    const std::uint32_t own = vflags_;
    auto differs = [own](std::uint32_t flag, double mine, double theirs) {
        return !(own & flag) && mine != theirs;
    };
    const bool usedChanges = !(own & ownBatteryUsed) &&
                             hasVehicleFlag(batteryUsed) != origin.hasVehicleFlag(batteryUsed);
    // A changed charge or basic consumption restarts the motion of a vehicle on a track, since it
    // may now be able to drive or no longer be. The other values only move the next threshold.
    const bool restarts = differs(ownCharge, charge_, origin.charge_) ||
                          differs(ownBasicConsumption, basicConsumption_, origin.basicConsumption_);
    const bool replans = restarts || differs(ownReserve, reserve_, origin.reserve_) ||
                         differs(ownCapacity, capacity_, origin.capacity_) ||
                         differs(ownChargeCurrent, chargeCurrent_, origin.chargeCurrent_) ||
                         differs(ownDriveConsumption, driveConsumption_, origin.driveConsumption_);
    if (!usedChanges && !replans)
        return;
    // The charge so far is booked with the values it was drawn by; the new ones count from now.
    EventCtl* controller = valuesBeingRead_ ? nullptr : getEventCtl();
    if (controller) {
        updatePosition(*controller, false);
        bookCharge(controller->absoluteTime());
    }
    if (!(own & ownBatteryUsed))
        vflags_ = (vflags_ & ~batteryUsed) | (origin.vflags_ & batteryUsed);
    if (!(own & ownCharge))
        charge_ = origin.charge_;
    if (!(own & ownReserve))
        reserve_ = origin.reserve_;
    if (!(own & ownCapacity))
        capacity_ = origin.capacity_;
    if (!(own & ownChargeCurrent))
        chargeCurrent_ = origin.chargeCurrent_;
    if (!(own & ownBasicConsumption))
        basicConsumption_ = origin.basicConsumption_;
    if (!(own & ownDriveConsumption))
        driveConsumption_ = origin.driveConsumption_;
    // While values are read from a file they are just stored; neither event nor motion is started.
    if (valuesBeingRead_)
        return;
    if (usedChanges)
        applyBatteryUsed();
    else if (controller && restarts && onTrack() && !hasFlag(userStopped))
        restartMoving(*controller, true);
    else
        planBatteryEvent();
}

// Switched on with an empty battery, the vehicle halts unless the charging carries it. Switched
// off, the threshold event goes and a vehicle held back by the charge alone drives again.
void Vehicle::applyBatteryUsed() {
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    updatePosition(*controller, false);
    if (hasVehicleFlag(batteryUsed)) {
        // Switched on now, the battery draws from now.
        lastChargeUpdate_ = controller->absoluteTime();
        chargeBooked_ = true;
        planBatteryEvent();
        if (onTrack() && !isOperational())
            halt(*controller, true);
        return;
    }
    cancelBatteryEvent();
    if (onTrack() && isOperational())
        restartMoving(*controller, true);
}

// drivesNow looks at the present motion, so the time up to here must be booked before that motion
// changes.
void Vehicle::beforeMotionChange(EventCtl* controller) {
    if (controller && hasVehicleFlag(batteryUsed))
        bookCharge(controller->absoluteTime());
}

// Starting or stopping changes the draw and with it the time of the next threshold.
void Vehicle::afterMotionChange(EventCtl*) {
    planBatteryEvent();
}

void Vehicle::unitAheadMotionChanged(MatToken& ahead, EventCtl& controller) {
    const PosSeg* leading = leadingSegment();
    const Vehicle* keeper = distanceKeeper();
    if (!keeper || !keeper->hasDistanceControl() || !onTrack() || !leading)
        return;
    // On its element it keeps its distance to the unit directly ahead only.
    if (segmentAhead(*leading) && unitAheadOnSegment() != &ahead)
        return;
    // A re-plan that changes motion further up the line does not start another one.
    static bool replanningFollower = false;
    if (replanningFollower)
        return;
    // The guard is one for all vehicles, so no path may leave the method before it is reset, or no
    // follower would plan again.
    replanningFollower = true;
    updatePosition(controller, false);
    replan(&controller);
    replanningFollower = false;
}

bool Vehicle::hasDistanceControl() const {
    return controls_[distanceCtrl] && !controls_[distanceCtrl]->isVoid();
}

void Vehicle::getControlsState(std::uint64_t (&state)[2]) {
    struct ControlBit {
        Control control;
        int word;
        std::uint64_t bit;
    };
    static constexpr ControlBit controlBits[] = {
        {bumpCtrl, 0, 512},      {distanceCtrl, 0, 0x10000}, {destCtrl, 0, 0x4000},
        {driveCtrl, 0, 0x40000}, {chargeCtrl, 0, 2},         {finalSpeedCtrl, 1, 64},
        {routeCtrl, 1, 4},
    };
    MatToken::getControlsState(state);
    // The bits are added to those the base class has set; none is cleared here.
    for (const ControlBit& entry : controlBits)
        if (controlInUse(controls_[entry.control]))
            state[entry.word] |= entry.bit;
}

void Vehicle::announceDistanceKept() const {
    if (hasDistanceControl())
        MatToken::keepDistance(distance_);
}

void Vehicle::onBatteryEvent(EventRecord& record, EventCtl& controller) {
    if (&record == batEvent_)
        batEvent_ = nullptr;
    updatePosition(controller, false);
    bookCharge(controller.absoluteTime());
    // Marks the threshold as handled, or planBatteryEvent would see it as just reached and plan
    // the same event again at this moment.
    lastCharge_ = charge_;
    callControl(chargeCtrl, batteryControlText);
    // The charge is tested after the control, which may have changed it. A full battery ends the
    // charging; an empty one stops the vehicle, and the plan below is left out.
    if (charge_ == capacity_) {
        vflags_ &= ~loading;
        updateOrderState(controller);
    }
    if (charge_ == 0) {
        if (element())
            halt(controller, true);
        setUserStopped(true);
        return;
    }
    replan(&controller);
}

// Runs the control to its return before going on. It may move or delete the vehicle, which is why
// onEvent holds it with KeptInUse. Without another argument the vehicle itself is handed over, and
// a void control is skipped.
void Vehicle::callControl(Control which, std::uint32_t controlText, Vehicle* argument) {
    const PathVar* path = controls_[which];
    if (!path || path->isVoid())
        return;
    if (MethodCore* core = path->resolveMethod(location(), this)) {
        if (TransientObject* result = Interpreter::runUntilReturn(
                Interpreter::pushSynchronousCall(*core, this, argument ? argument : this)))
            TransientObject::recycle(result);
        return;
    }
    reportMissingControl(which, controlText);
}

void Vehicle::reportMissingControl(Control which, std::uint32_t controlText) {
    const std::string text = controls_[which]->getPath().value_or("");
    const std::string own = getPath().value_or("");
    ResMessage::loadUtf8With3(vehicleMissingMethodMessage,
                              MsgArg::fromString(ResMessage::load(controlText).formatUtf8()),
                              MsgArg::fromString(text.c_str()), MsgArg::fromString(own.c_str()))
        .reportErrorUtf8();
}

void Vehicle::notifyRow(std::int32_t row) {
    // The class number fills the upper 16 bits and the row the lower ones: class 3 and row 5 give
    // 196613.
    notifyObservers((classNumber << 16) + row);
}
