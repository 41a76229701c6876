/*
 * Keeps a tank's level as an amount at a stamped moment together with an inflow and an outflow
 * rate, and computes the level in between instead of stepping it. Before a rate changes,
 * advanceLevel books the time passed at the old rates; replanLevelEvent then plans the one next
 * event, which is full, empty or a sensor. Handling that event stops or restarts flows, and this
 * reaches neighbouring tanks and can come back here, so bits in tankFlags_ end the recursion.
 * Volume and outflow rate follow the origin until they are set locally, and changes run down to
 * the derivatives that still follow.
 */
#include "KorvantCore/fluids/NwTank.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidConnectors.h"
#include "KorvantCore/fluids/FluidLevelDrawing.h"
#include "KorvantCore/fluids/FluidSensor.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/CommonMessages.h"

#include <algorithm>
#include <cmath>

XQHRuntimeClass NwTank::myXQHRuntimeClass = {&NwFluidObj::myXQHRuntimeClass, 0, 0, "NwTank",
                                             sizeof(NwTank)};
std::int32_t NwTank::classNumber = 0;
const ClassFactory::Registration NwTank::factory = {"NwTank", "NwTank", &NwTank::create};

NwObj* NwTank::create(int mode) {
    void* storage = Object::operator new(sizeof(NwTank));
    // The allocation may answer null, which is passed on to the caller as no object.
    if (!storage)
        return nullptr;
    // Global placement new frees nothing when the constructor throws, so the storage is given back
    // here by the delete that belongs to its allocation.
    try {
        return ::new (storage) NwTank(nullptr, mode);
    } catch (...) {
        Object::operator delete(storage);
        throw;
    }
}

// Without a template the settings count as local, as there is no origin to follow; modeCopy leaves
// even that undone. With a template the values are copied in every mode, and the mode decides
// whether they are local.
NwTank::NwTank(NwTank* templateObject, int mode) : NwFluidObj(templateObject, mode) {
    if (!templateObject) {
        if (mode != modeCopy) {
            tankFlags_ = volumeLocal | flowRateLocal;
            selectIconByNameId(iconNameId);
        }
        return;
    }
    sensors_.copyFrom(templateObject->sensors_, mode);
    volume_ = templateObject->volume_;
    flowRate_ = templateObject->flowRate_;
    // A new class owns its settings. A copy or duplicate takes over the two local bits but not the
    // recursion guards, which belong to a call under way in the template. In other modes no bit is
    // set, and the settings follow the origin.
    if (mode == modeNewClass)
        tankFlags_ = volumeLocal | flowRateLocal;
    else if (mode == modeCopy || mode == modeDuplicate)
        tankFlags_ = templateObject->tankFlags_ & (volumeLocal | flowRateLocal);
}

NwTank::~NwTank() = default;

const XQHRuntimeClass* NwTank::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwTank::cloneObject(int mode) {
    return new NwTank(this, mode);
}

std::size_t NwTank::memUsage() const {
    return NwFluidObj::memUsage() + sensors_.memUsage();
}

// The level

double NwTank::elapsed() const {
    return level_.elapsed(getEventCtl());
}

// Not limited to the range from 0 to the volume, unlike fillFraction. An amount of 20 with inflow
// 3 and outflow 1 is 30 after 5 time units.
double NwTank::currentAmount() const {
    if (!getEventCtl() || (inflowRate() == 0 && outflowRate() == 0))
        return level_.amount;
    return level_.amount + elapsed() * (inflowRate() - outflowRate());
}

// From 0 to 1, while the stored filllevel runs from 0 to 100. In a volume of 40, an amount of 20
// rising by 5 for 6 time units would be 50; it is limited to 40 and gives 1. A tank of volume 0
// with a flow counts as full.
double NwTank::fillFraction() const {
    if (!getEventCtl() || (inflowRate() == 0 && outflowRate() == 0))
        return level_.filllevel / 100;
    const double since = elapsed();
    if (since > 0 && volume_ != 0)
        return std::clamp(level_.amount + (inflowRate() - outflowRate()) * since, 0.0, volume_) /
               volume_;
    if (volume_ == 0)
        return 1;
    return level_.filllevel / 100;
}

bool NwTank::outOfOperation() const {
    // The record's intervals, not the flags: a stop sets its flag before the tank brings its
    // level up to the moment of the stop.
    const FluidStateStatistics* record = stateStatistics();
    // Without a record there are no intervals to ask, and the flags decide after all.
    if (!record)
        return isInterrupted() || shiftLink().inUnplanned();
    return !record->countsRelativeTime();
}

void NwTank::clampAmount() {
    level_.clamp(volume_);
}

void NwTank::stampNow() {
    level_.stamp(getEventCtl());
}

// Books the time since the last stamp at the present rates, so it must run before a rate, the
// volume or the amount changes. With volume 100, amount 20, inflow 4 and outflow 2, 10 time units
// add 20 to the throughput and 3 to the occupation, and the amount becomes 40.
void NwTank::advanceLevel() {
    if (!getEventCtl())
        return;
    const double since = elapsed();
    const double in = inflowRate();
    const double out = outflowRate();
    if (since <= 0) {
        // No time has passed, but a tank without volume is full as soon as something flows in.
        if (volume_ == 0 && in != 0)
            level_.filllevel = 100;
        return;
    }
    if (in != 0 || out != 0) {
        throughput_ += out * since;
        const double delta = (in - out) * since;
        // -1 stands for no sensor. A position at which no sensor is found any more is forgotten as
        // well.
        if (lastSensorPos_ != -1) {
            // The level moves off the sensor it last fired at: that sensor may fire again.
            const FluidSensor* fired = sensors_.findAtLevel(lastSensorPos_);
            if (!fired)
                lastSensorPos_ = -1;
            else if (delta > 0
                         ? lastSensorPos_ >= level_.amount && fired->hasFlag(FluidSensor::atEnd)
                         : lastSensorPos_ <= level_.amount &&
                               fired->hasFlag(FluidSensor::atExceeded))
                lastSensorPos_ = -1;
        }
        // The mean level of the stretch times its length, so it has to be taken before the amount
        // moves. Time out of operation is left out, in keeping with relativeOccupation, which
        // subtracts such states from the available time.
        if (!outOfOperation() && volume_ != 0)
            relOccu_ += (level_.amount + delta * 0.5) * since / volume_;
        level_.amount += delta;
        clampAmount();
    } else if (!outOfOperation() && volume_ != 0) {
        relOccu_ += since * level_.amount / volume_;
    }
    // Also without a flow, else the next call would count the same stretch of occupation again.
    stampNow();
}

double NwTank::throughput() const {
    const double since = elapsed();
    return getEventCtl() && outflowRate() != 0 && since > 0 ? throughput_ + outflowRate() * since
                                                            : throughput_;
}

double NwTank::relativeOccupation() const {
    const FluidStateStatistics* record = stateStatistics();
    if (!getEventCtl() || !record)
        return 0;
    // The open intervals are closed up to now in a copy, so that reading the value leaves the
    // tank's own record as it is.
    FluidStateStatistics upToDate = *record;
    const double at = now();
    upToDate.bringUpToDate(at);
    const double since = elapsed();
    double pending = 0;
    if (since > 0 && volume_ != 0 && !outOfOperation()) {
        const double difference = inflowRate() - outflowRate();
        // The same mean level as in advanceLevel, for the stretch not booked yet.
        pending = difference != 0 ? (difference * since * 0.5 + level_.amount) * since / volume_
                                  : since * level_.amount / volume_;
    }
    // The occupation is spread over the time in which the tank could work. Of 100 time units with
    // 20 in a pause, 80 remain, and a sum of 40 gives 0.5. With no time left the answer is 0.
    double available = at - upToDate.start();
    for (auto state : {FluidStateStatistics::unplanned, FluidStateStatistics::pause,
                       FluidStateStatistics::failure, FluidStateStatistics::stopped})
        available -= upToDate.timeOf(state);
    return available > 0 ? (pending + relOccu_) / available : 0;
}

// Level events

NwTank::LevelEvent NwTank::nextLevelEvent(double amount) const {
    // The two rates must differ, which both callers check first: equal rates would divide by zero
    // in the branch for a falling level.
    const double in = inflowRate();
    const double out = outflowRate();
    LevelEvent chosen;
    chosen.sender = const_cast<NwTank*>(this);
    if (in > out) {
        // Volume 100, amount 40, inflow 5 and outflow 2 reach the top after 20. This is the choice
        // unless a sensor comes no later.
        const double toFull = (volume_ - amount) / (in - out);
        chosen.type = fullEventType;
        chosen.delay = toFull;
        // The loop ends at the first sensor that can still fire, so it relies on the sensors
        // standing in order of rising level.
        for (std::int32_t i = 0; i < sensors_.count(); ++i) {
            FluidSensor* sensor = sensors_.at(i);
            if (!sensor->hasFlag(FluidSensor::atExceeded))
                continue;
            const double level = sensor->level();
            const bool ahead = level - amount >= tolerance;
            // A sensor within the tolerance of the level counts if it was not the last to fire;
            // otherwise it would be planned again at once with no delay.
            const bool here = std::fabs(level - amount) < tolerance &&
                              (amount <= level ? lastSensorPos_ != level
                                               : lastSensorPos_ == -1 || lastSensorPos_ < level);
            if (!ahead && !here)
                continue;
            const double delay = (level - amount) / (in - out);
            // On a tie the sensor wins: one at 100 in a tank of volume 100 has the delay of the
            // full event and replaces it. The full event can follow once the sensor has fired.
            if (delay - toFull < tolerance) {
                // Within the tolerance the level may lie slightly past the sensor, which makes the
                // delay negative; the event is then due now.
                chosen = {FluidSenslist::risingEventType, std::max(delay, 0.0), sensor};
            }
            break;
        }
        return chosen;
    }
    const double toEmpty = amount / (out - in);
    chosen.type = emptyEventType;
    chosen.delay = toEmpty;
    // Here the loop runs up to the level and keeps the last sensor passed, the nearest one below.
    // With sensors at 10, 25 and 40, amount 30 and a net outflow of 5, the candidate is 25 with a
    // delay of 1.
    FluidSensor* candidate = nullptr;
    for (std::int32_t i = 0; i < sensors_.count(); ++i) {
        FluidSensor* sensor = sensors_.at(i);
        if (!sensor->hasFlag(FluidSensor::atEnd))
            continue;
        const double level = sensor->level();
        const bool above = level - amount >= tolerance;
        // A sensor that has just fired at this level ends the search, which leaves the next lower
        // one as the candidate.
        const bool atLevelFired =
            std::fabs(level - amount) < tolerance &&
            (amount >= level ? lastSensorPos_ == level
                             : lastSensorPos_ != -1 && lastSensorPos_ <= level);
        if (above || atLevelFired)
            break;
        candidate = sensor;
    }
    if (candidate) {
        const double delay = (amount - candidate->level()) / (out - in);
        if (delay - toEmpty < tolerance)
            chosen = {FluidSenslist::fallingEventType, std::max(delay, 0.0), candidate};
    }
    return chosen;
}

// The animation step goes too, since it is timed by the level event. Without a controller the
// pointers are merely forgotten.
void NwTank::cancelLevelEvent() {
    cancelAnimationStep();
    if (!nextEvent_)
        return;
    if (EventCtl* controller = getEventCtl())
        controller->cancelEvent(nextEvent_);
    nextEvent_ = nullptr;
}

void NwTank::cancelAnimationStep() {
    if (!nextAniEvent_)
        return;
    if (EventCtl* controller = getEventCtl())
        controller->cancelEvent(nextAniEvent_);
    nextAniEvent_ = nullptr;
}

void NwTank::updateDisplay(const DrawRecord& record) {
    NwFluidObj::updateDisplay(record);
    if (!FluidLevelDrawing::drawsLevels(*this, record))
        return;
    const double f = fillFraction();
    if (f < tolerance)
        return;
    const FluidLevelDrawing::Band band{f, materialColor()};
    FluidLevelDrawing::draw(*this, *record.dc, {&band, 1});
}

NwObj::Pair NwTank::connectorPoint(const NwArc& arc) const {
    return FluidConnectors::of(*this, arc, FluidConnectors::vessel)
        .value_or(NwFluidObj::connectorPoint(arc));
}

std::optional<NwObj::Pair> NwTank::endPosition(int end) const {
    return FluidConnectors::end(*this, end, FluidConnectors::vessel);
}

// Needs the level event in nextEvent_, so it is called after that one is inserted. One step is
// pending at a time, and each step plans its successor when it fires.
void NwTank::scheduleAnimationStep() {
    EventCtl* controller = getEventCtl();
    const double in = inflowRate();
    const double out = outflowRate();
    if (nextAniEvent_ || !Palete::iconAnimation() || !controller || !nextEvent_ ||
        isInterrupted() || std::fabs(in - out) < tolerance)
        return;
    AniObject::Point p0;
    AniObject::Point p1;
    if (!FluidLevelDrawing::firstTwoLines(*this, p0, p1))
        return;
    const std::int32_t pixels = std::min(std::abs(p0.x - p1.x), std::abs(p0.y - p1.y));
    // Lines that share a row or a column span no pixel to step by.
    if (pixels == 0)
        return;
    const double toEnd =
        in > out ? (volume_ - level_.amount) / (in - out) : level_.amount / (out - in);
    // The time in which the level moves by one pixel: 20 time units to the end over 40 pixels give
    // a step of 0.5.
    const double step = toEnd / pixels;
    // No step is planned that would not come before the level event, which changes the picture
    // itself.
    if (nextEvent_->time > controller->now() + step)
        nextAniEvent_ =
            controller->insertEvent((new EventRecord)->init(step, animationEventType, *this, this));
}

// Tells whether the level has reached its target at this very moment although the event has not
// fired yet. Callers that are about to cancel the event use this to carry out its effect first.
bool NwTank::levelEventDueNow() const {
    const EventCtl* controller = getEventCtl();
    return nextEvent_ && controller && std::fabs(nextEvent_->time - controller->now()) < tolerance;
}

// Plans afresh from the present level after a sensor event. Unlike replanLevelEvent it closes no
// state and does not keep a matching event.
void NwTank::scheduleLevelEvent() {
    EventCtl* controller = getEventCtl();
    if (!controller || !controller->isInitialized() ||
        std::fabs(inflowRate() - outflowRate()) < tolerance)
        return;
    const LevelEvent next = nextLevelEvent(fillFraction() * volume_);
    cancelLevelEvent();
    nextEvent_ =
        controller->insertEvent((new EventRecord)->init(next.delay, next.type, *this, next.sender));
    scheduleAnimationStep();
}

void NwTank::openState(FluidStateStatistics::State state) {
    // A state already open is left alone, so its interval goes on from its first start.
    if (FluidStateStatistics* record = stateStatistics(); record && !record->isOpen(state))
        record->open(state, now());
}

void NwTank::closeState(FluidStateStatistics::State state) {
    if (FluidStateStatistics* record = stateStatistics())
        record->close(state, now());
}

void NwTank::notifyLevel() {
    // The observed id holds the class number above the lower 16 bits and the member in them: class
    // 3 and member 5 give 196613.
    notifyObservers((classNumber << 16) + fullMember);
    notifyObservers((classNumber << 16) + emptyMember);
}

// Works from the stored amount, so advanceLevel must have brought it up to now.
void NwTank::replanLevelEvent() {
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    cancelAnimationStep();
    const double in = inflowRate();
    const double out = outflowRate();
    if (in == out) {
        // The rates became equal just as the level arrived. A full or empty event has its state
        // opened here before it is cancelled; a sensor event stays pending, because its handling
        // is still to come.
        if (levelEventDueNow()) {
            if (nextEvent_->type != fullEventType && nextEvent_->type != emptyEventType)
                return;
            openState(nextEvent_->type == fullEventType ? FluidStateStatistics::full
                                                        : FluidStateStatistics::empty);
            notifyLevel();
        }
        cancelLevelEvent();
        return;
    }
    const LevelEvent next = nextLevelEvent(level_.amount);
    if (nextEvent_) {
        const OLObject* sender = nextEvent_->sender ? nextEvent_->sender->getOLObject() : nullptr;
        // An event of the same kind, sender and time is kept, and the observers are not told
        // again.
        if (nextEvent_->type == next.type && sender == next.sender &&
            nextEvent_->time == controller->now() + next.delay) {
            scheduleAnimationStep();
            return;
        }
        cancelLevelEvent();
    }
    // A rising level can no longer be empty, and a falling one no longer full.
    closeState(in > out ? FluidStateStatistics::empty : FluidStateStatistics::full);
    notifyLevel();
    nextEvent_ =
        controller->insertEvent((new EventRecord)->init(next.delay, next.type, *this, next.sender));
    scheduleAnimationStep();
}

// Run

void NwTank::simReset(EventCtl& controller) {
    failures().simReset(controller);
    clearStops();
    shiftLink().reset(controller);
    // Withdrawn before the level is cleared below, because the withdrawal advances the level and
    // may plan an event.
    stopOutflow(0, this);
    NwFluidObj::simReset(controller);
    stampNow();
    cancelAnimationStep();
    cancelLevelEvent();
    // The base version is named on purpose: the tank's own keeps the material while fluid is
    // running or left in the tank.
    NwFluidObj::clearMaterial();
    level_.amount = 0;
    level_.filllevel = 0;
    lastSensorPos_ = -1;
}

void NwTank::simInit(EventCtl& controller) {
    NwFluidObj::simInit(controller);
    failures().scheduleInitialFailures(controller);
    setInflowRate(0);
    dropFlowTables();
}

void NwTank::resetStatistics(EventCtl& controller) {
    NwFluidObj::resetStatistics(controller);
    // The amount is brought up to now without booking throughput or occupation, since both start
    // again from 0 below.
    const double since = elapsed();
    if (since > 0) {
        if (inflowRate() != 0 || outflowRate() != 0) {
            level_.amount += (inflowRate() - outflowRate()) * since;
            clampAmount();
        }
        // The occupation of the time before the reset goes with it, also for a still tank.
        stampNow();
    } else if (volume_ == 0 && inflowRate() != 0) {
        level_.filllevel = 100;
    }
    relOccu_ = 0;
    throughput_ = 0;
    // The renewed record counts a full or empty tank from now on.
    if (isEmpty())
        openState(FluidStateStatistics::empty);
    if (isFull())
        openState(FluidStateStatistics::full);
    notifyLevel();
}

void NwTank::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case animationEventType:
        // The fired record is forgotten first, otherwise scheduleAnimationStep would take it for a
        // pending step and plan nothing.
        if (&record == nextAniEvent_)
            nextAniEvent_ = nullptr;
        if (nextEvent_ && !levelEventDueNow())
            scheduleAnimationStep();
        return;
    case fullEventType:
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        cancelAnimationStep();
        openState(FluidStateStatistics::full);
        // The full tank passes on what it receives; its suppliers route around what it cannot.
        stopOutflow(0, this);
        startOutflow(0, this);
        stopOutflow(1, this);
        notifyLevel();
        return;
    case emptyEventType:
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        cancelAnimationStep();
        openState(FluidStateStatistics::empty);
        // With an inflow the suppliers are asked to withdraw; without one the tank's own outflow
        // is withdrawn. Unless the entrance is locked, the suppliers may then offer again.
        stopOutflow(inflowRate() > 0 ? 1 : 0, this);
        notifyLevel();
        if (!isEntranceLocked())
            startOutflow(1, this);
        return;
    case FluidSenslist::risingEventType:
    case FluidSenslist::fallingEventType: {
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        // The level has to stand at the sensor before the sensor is handled, and the next event is
        // planned afterwards because the handling may change the flows.
        advanceLevel();
        auto* sensor =
            dynamic_cast<FluidSensor*>(record.sender ? record.sender->getOLObject() : nullptr);
        // The sensor is handled if it still belongs to this tank's list; whatever the sender was,
        // the next event is planned.
        if (sensor && sensor->owner() == &sensors_)
            sensors_.handleSensorEvent(record.type, *sensor);
        scheduleLevelEvent();
        return;
    }
    default:
        NwFluidObj::onEvent(record, controller);
    }
}

void NwTank::onEventRemoved(EventRecord& record) {
    if (&record == nextAniEvent_)
        nextAniEvent_ = nullptr;
    else
        NwFluidObj::onEventRemoved(record);
}

// Flow

void NwTank::offerInflow(FluidSupplier& supplier, double rate, double& sum) {
    // The offer is taken whole or not at all. A rate of 0 needs no fitting material.
    double accepted = 0;
    const bool open = !isEntranceLocked() && !isInterrupted() && !isSettingUp();
    if (open && (rate == 0 || acceptsMaterial(supplier))) {
        if (!isFull() || isIdlePassThrough()) {
            // A full tank takes what its outflow still has to spare: with outflow 5 and inflow 2
            // an offer of 3 is accepted, and one of 4 is refused with a message.
            accepted = rate;
        } else if (!isExitLocked() && outflowRate() != 0 && (volume_ != 0 || inflowRate() == 0)) {
            // A tank of volume 0 whose supply was withdrawn at this moment still passes it on: a
            // supply offered again goes on through that outflow.
            if ((outflowRate() - inflowRate()) - rate > -tolerance)
                accepted = rate;
            else if (getEventCtl())
                reportFluidError(*this, fullTankMessage);
        }
    }
    // A refusal is entered too, with a rate of 0, so that the supplier's table has a row for this
    // tank.
    supplier.flowRateAtTarget().push_back({this, accepted});
    sum += accepted;
}

bool NwTank::cannotTake(double rate) const {
    // A sensor at the very top that has not fired yet keeps the tank from counting as full here,
    // so that its event can still come.
    return fillFraction() - 1 > -tolerance && rate > outflowRate() - inflowRate() &&
           !isIdlePassThrough() && !hasUnfiredSensorAtTop();
}

bool NwTank::hasUnfiredSensorAtTop() const {
    const FluidSensor* top = sensors_.findAtLevel(volume_);
    return top && lastSensorPos_ != top->level();
}

bool NwTank::isIdlePassThrough() const {
    // The elapsed time tells a tank at rest from one whose flow was withdrawn at this same moment,
    // when its rates are 0 as well.
    return volume_ == 0 && inflowRate() == 0 && outflowRate() == 0 && elapsed() > 0;
}

// Also called with the tank itself as the supplier, when its flows changed but its material did
// not, to have the next event replanned.
void NwTank::adoptMaterial(FluidSupplier& supplier) {
    NwFluidObj::adoptMaterial(supplier);
    notifyObservers((classNumber << 16) + materialMember);
    replanLevelEvent();
}

// Called when the inflow has ended or may have ended. While fluid still drains, the material stays
// and the event is replanned; an empty tank without outflow loses its material; a standing content
// keeps it but needs no level event.
void NwTank::clearMaterial() {
    if (inflowRate() > 0)
        return;
    if (level_.filllevel != 0 && outflowRate() > 0 && !isExitLocked()) {
        replanLevelEvent();
        return;
    }
    if (level_.filllevel == 0 && outflowRate() == 0) {
        NwFluidObj::clearMaterial();
        notifyObservers((classNumber << 16) + materialMember);
    }
    cancelAnimationStep();
    if (!levelEventDueNow()) {
        cancelLevelEvent();
        return;
    }
    notifyLevel();
    // A sensor event due at this moment is left to fire; a full or empty one has its state opened
    // here and is cancelled.
    if (nextEvent_->type != fullEventType && nextEvent_->type != emptyEventType)
        return;
    openState(nextEvent_->type == fullEventType ? FluidStateStatistics::full
                                                : FluidStateStatistics::empty);
    cancelLevelEvent();
}

void NwTank::changeInflow(FluidSupplier& supplier, double change) {
    // The time up to now ran at the old inflow. Changing the rate first would book that stretch at
    // the new one.
    advanceLevel();
    setInflowRate(inflowRate() + change);
    if (inflowRate() > 0)
        adoptMaterial(supplier);
    else
        clearMaterial();
}

// Side 0 is the outflow to the successors, side 1 the inflow, for which the suppliers are asked to
// offer again.
void NwTank::startOutflow(int side, NwObj* origin) {
    if (side == 1) {
        NwFluidObj::updateFlows(true, false);
        return;
    }
    if (isExitLocked() || isInterrupted())
        return;
    // A tank that holds nothing to give and receives nothing has nothing to offer.
    if (inflowRate() == 0 && (isEmpty() || (volume_ == 0 && isFull())))
        return;
    double total = offerToSuccessors(flowRate_);
    // Without a stock the tank can pass on no more than it receives. With an inflow of 3,
    // successors that would take 5 have the whole offer dropped, while a total of 3 goes through.
    if (total > inflowRate() && (isEmpty() || (volume_ == 0 && isFull()))) {
        if (getEventCtl())
            reportFluidError(*this, emptyTankMessage);
        dropOffer();
        total = 0;
    }
    total = leaveOutFullTanks(flowRate_, total);
    if (total > 0) {
        // Booked before commitOutflow changes the outflow rate; the material call after it then
        // plans the event for the new rates.
        advanceLevel();
        commitOutflow(flowRate_, total);
        if (inflowRate() > 0)
            adoptMaterial(*this);
        else
            clearMaterial();
    }
    // The targets are told even when nothing flows if the tank itself began the restart.
    if (total > 0 || origin == this)
        tellTargetsOffered();
}

// With another object as origin, a tank that still holds fluid lets its outflow run on from its
// stock and just replans its event. An empty tank, or one that stops itself, withdraws the
// outflow.
void NwTank::stopOutflow(int side, NwObj* origin) {
    if (side == 1) {
        NwFluidObj::updateFlows(false, false);
        return;
    }
    if (flowRateAtTarget().empty() || (tankFlags_ & (inStopOutflow | inRestart)))
        return;
    tankFlags_ |= inStopOutflow;
    auto keepLevelPlanned = [this] {
        if (inflowRate() > 0)
            adoptMaterial(*this);
        else
            clearMaterial();
    };
    if (outflowRate() != 0) {
        advanceLevel();
        if (!isEmpty() && origin != this) {
            adoptMaterial(*this);
        } else {
            keepLevelPlanned();
            withdrawOutflow();
            // Repeated because the withdrawal changed the outflow rate, on which the next event
            // depends.
            keepLevelPlanned();
        }
    }
    // The withdraw passed on to the target tanks; a flow not running leaves its table too.
    if (isEmpty() || origin == this)
        flowRateAtTarget().clear();
    tankFlags_ &= ~inStopOutflow;
}

// Restarts the outflow of a plain tank; for a derived class it does nothing.
void NwTank::supplierOffered(NwObj* origin) {
    if (getClass() != Class() || (tankFlags_ & inRestart))
        return;
    // Must come before inRestart is set, since stopOutflow returns at once while that bit is on.
    // The bit then ends a round of offers that leads back to this tank.
    stopOutflow(0, this);
    tankFlags_ |= inRestart;
    startOutflow(0, origin);
    tankFlags_ &= ~inRestart;
}

void NwTank::supplierWithdrew(NwObj* origin) {
    if (getClass() == Class())
        stopOutflow(0, origin);
}

// With a locked entrance just the tank's own outflow is restarted. Otherwise inUpdateFlows stops a
// call that comes back through the neighbours.
void NwTank::updateFlows(bool restart, bool rebuild) {
    if (isEntranceLocked()) {
        restartOwnOutflow(restart, rebuild);
        return;
    }
    if (tankFlags_ & inUpdateFlows)
        return;
    if (restart && hasFlag(flagDeleted))
        return;
    tankFlags_ |= inUpdateFlows;
    if (restart) {
        if (fillFraction() > 0) {
            // The route counts are cleared between the withdrawal and the new offer, so that the
            // new distribution starts without them.
            stopOutflow(0, this);
            if (rebuild)
                sourceTransfers().clearRouteCounts();
            startOutflow(0, this);
        } else if (rebuild) {
            sourceTransfers().clearRouteCounts();
        }
        NwFluidObj::updateFlows(true, rebuild);
    } else {
        // An empty tank withdraws before its suppliers do. One with content withdraws afterwards
        // and offers again from its stock, unless the flows are being rebuilt or the tank is being
        // deleted.
        if (isEmpty())
            stopOutflow(0, this);
        NwFluidObj::updateFlows(false, rebuild);
        if (fillFraction() > 0) {
            stopOutflow(0, this);
            if (!rebuild && !hasFlag(flagDeleted))
                startOutflow(0, this);
        }
    }
    tankFlags_ &= ~inUpdateFlows;
}

void NwTank::interrupt() {
    // When the end of a set-up could be held, that is all the interruption has to do;
    // releaseSetupEnd is its counterpart on resuming.
    if (holdSetupEnd())
        return;
    if (!isEntranceLocked())
        NwFluidObj::updateFlows(false, false);
    stopOutflow(0, this);
    // A tank without flows was not advanced by the stops above, so its occupation up to this
    // moment is booked here.
    advanceLevel();
}

void NwTank::resumeAfterInterruption(int kind) {
    if (releaseSetupEnd())
        return;
    // Lives to the end of the method and so covers the flows restarted below.
    const FailureManager::SwitchedOff clocksHeld(failures(), kind == afterFailure);
    if (isEntranceLocked()) {
        startOutflow(0, this);
    } else {
        if (level_.filllevel != 0)
            startOutflow(0, this);
        NwFluidObj::updateFlows(true, false);
    }
    advanceLevel();
}

// Settings

const NwTank* NwTank::tankHoldingMoreThan(double volume) const {
    // Looks through the derivatives that follow this volume, which are the ones applyVolume will
    // change too. For a new volume of 50, a following tank that holds 60 is the answer; one with a
    // volume of its own is passed over together with its derivatives.
    if (volume < currentAmount())
        return this;
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<const NwTank*>(derivativeAt(i));
            derived && !(derived->tankFlags_ & volumeLocal))
            if (const NwTank* holder = derived->tankHoldingMoreThan(volume))
                return holder;
    return nullptr;
}

std::uint32_t NwTank::setVolume(double volume, const NwTank** holding) {
    if (!std::isfinite(volume))
        return CommonMessages::outOfRange;
    tankFlags_ |= volumeLocal;
    // Setting the present value changes no flow, but the setting is local from now on.
    if (volume == volume_)
        return 0;
    // All tanks concerned are checked before one is changed. A negative volume names this tank as
    // the holder.
    const NwTank* holder = volume < 0 ? this : tankHoldingMoreThan(volume);
    if (holding)
        *holding = holder;
    if (holder)
        return volumeTooSmallMessage;
    applyVolume(volume);
    return 0;
}

void NwTank::applyVolume(double volume) {
    const bool running = inInitialisedRun();
    // The level up to now filled the old volume.
    if (running)
        advanceLevel();
    // Taken before the volume changes, as followLevelStates compares the states before and after.
    const bool wasFull = running && isFull();
    const bool wasEmpty = running && isEmpty();
    // The last fired position keeps its share of the volume: 40 of 100 becomes 80 of 200.
    if (lastSensorPos_ != -1 && volume_ != 0)
        lastSensorPos_ *= volume / volume_;
    volume_ = volume;
    if (running) {
        // The amount stays and its percentage changes: 30 in a new volume of 60 is 50. A tank
        // without volume counts as full.
        level_.filllevel = volume_ == 0 ? 100 : level_.amount / volume_ * 100;
        followLevelStates(wasFull, wasEmpty);
        // With a volume left the flows are offered again; at volume 0 they are stopped.
        updateFlows(volume_ != 0, false);
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTank*>(derivativeAt(i));
            derived && !(derived->tankFlags_ & volumeLocal))
            derived->applyVolume(volume_);
}

void NwTank::followLevelStates(bool wasFull, bool wasEmpty) {
    const bool full = isFull();
    const bool empty = isEmpty();
    if (full == wasFull && empty == wasEmpty)
        return;
    if (wasFull && !full)
        closeState(FluidStateStatistics::full);
    else if (full && !wasFull)
        openState(FluidStateStatistics::full);
    if (wasEmpty && !empty)
        closeState(FluidStateStatistics::empty);
    else if (empty && !wasEmpty)
        openState(FluidStateStatistics::empty);
    notifyLevel();
}

std::uint32_t NwTank::setOutflowRate(double rate) {
    if (!std::isfinite(rate) || rate < 0)
        return CommonMessages::outOfRange;
    tankFlags_ |= flowRateLocal;
    if (rate != flowRate_) {
        flowRate_ = rate;
        flowRateChanged();
    }
    return 0;
}

std::uint32_t NwTank::followOrigin(std::uint32_t settings, const NwTank** holding) {
    const auto* from = dynamic_cast<const NwTank*>(origin());
    if (!from)
        return 0;
    if (settings & flowRateLocal) {
        setOutflowRate(from->flowRate_);
        // The setters mark a setting as local, so the bit is cleared afterwards. If the volume is
        // refused, it stays local, while the outflow rate already follows.
        tankFlags_ &= ~flowRateLocal;
    }
    if (settings & volumeLocal) {
        if (const std::uint32_t refused = setVolume(from->volume_, holding))
            return refused;
        tankFlags_ &= ~volumeLocal;
    }
    return 0;
}

void NwTank::flowRateChanged() {
    if (inInitialisedRun()) {
        // The withdraw takes back the rate that runs, the new offer uses the new one.
        const double next = flowRate_;
        flowRate_ = outflowRate();
        stopOutflow(0, this);
        flowRate_ = next;
        startOutflow(0, this);
    }
    // A derivative that already has the rate is passed over, which spares its flows a restart.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTank*>(derivativeAt(i));
            derived && !(derived->tankFlags_ & flowRateLocal) && derived->flowRate_ != flowRate_) {
            derived->flowRate_ = flowRate_;
            derived->flowRateChanged();
        }
}

// Answers 0 when done, 1 for an amount outside the tank, 2 for a material that is unknown, absent
// or different from the one held, and 3 when a material is named without a usable table. These
// checks come before any change.
std::int32_t NwTank::setCurrentContent(double amount, const char* material, const PathVar* table) {
    if (amount < 0 || amount > volume_)
        return 1;
    Table* materials = nullptr;
    std::int32_t row = 0;
    if (material) {
        materials = table ? MaterialsTable::resolve(*this, table) : nullptr;
        if (!materials)
            return 3;
        row = MaterialsTable::findRow(*materials, material);
        if (row == 0)
            return 2;
    }
    const bool holds = !isNoMaterial(currentMaterial());
    if (amount > 0 && ((!holds && !material) ||
                       (holds && material && currentMaterial() != ZYQ_TableString(material))))
        return 2;
    auto takeMaterial = [&] {
        MaterialsTable::Material found;
        if (material && MaterialsTable::rowMaterial(*materials, row, found)) {
            setMaterial(ZYQ_TableString(material), found.color, found.density);
            notifyObservers((classNumber << 16) + materialMember);
        }
    };
    if (getEventCtl()) {
        if (isEmpty())
            closeState(FluidStateStatistics::empty);
        else if (isFull())
            closeState(FluidStateStatistics::full);
        // The time up to now is booked at the old amount and rates, as advanceLevel does, before
        // the new amount replaces the level.
        const double since = elapsed();
        const bool flowing = inflowRate() != 0 || outflowRate() != 0;
        if (since > 0) {
            if (flowing) {
                throughput_ += outflowRate() * since;
                if (!outOfOperation() && volume_ != 0)
                    relOccu_ += (level_.amount + (inflowRate() - outflowRate()) * since * 0.5) *
                                since / volume_;
            } else if (!outOfOperation() && volume_ != 0) {
                relOccu_ += since * level_.amount / volume_;
            }
        }
        level_.amount = amount;
        clampAmount();
        stampNow();
        // With a flow the material stays and the next event is replanned. A still tank has its
        // material and its full or empty state set directly, and its suppliers may then offer.
        if (flowing) {
            if (inflowRate() > 0)
                adoptMaterial(*this);
            else
                clearMaterial();
        } else {
            if (amount != 0) {
                takeMaterial();
                if (isFull()) {
                    openState(FluidStateStatistics::full);
                    notifyObservers((classNumber << 16) + fullMember);
                }
            } else {
                if (!isNoMaterial(currentMaterial())) {
                    NwFluidObj::clearMaterial();
                    notifyObservers((classNumber << 16) + materialMember);
                }
                notifyObservers((classNumber << 16) + emptyMember);
                openState(FluidStateStatistics::empty);
            }
            startOutflow(1, this);
        }
    } else {
        // Outside a run there are no times, states or flows to keep up, so the content is just
        // stored.
        level_.amount = amount;
        clampAmount();
        if (amount > 0)
            takeMaterial();
    }
    setPreparedMaterial(material ? ZYQ_TableString(material) : ZYQ_TableString());
    return 0;
}

void NwTank::takeInheritedFrom(const NwTank& origin) {
    // The values are compared first, so that an unchanged setting does not restart the flows.
    if (!(tankFlags_ & volumeLocal) && volume_ != origin.volume_)
        applyVolume(origin.volume_);
    if (!(tankFlags_ & flowRateLocal) && flowRate_ != origin.flowRate_) {
        flowRate_ = origin.flowRate_;
        flowRateChanged();
    }
    sensors_.inheritFrom(origin.sensors_);
    sensors_.changed();
}

void NwTank::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwTank*>(derivativeAt(i)))
            derived->takeInheritedFrom(*this);
    NwFluidObj::propagateToDerivatives();
}

void NwTank::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    NwFluidObj::copyMemberValuesFrom(source, list, fromSource);
    if (source)
        sensors_.copySettingsFrom(*source, fromSource);
}

void NwTank::inheritFrom(NwObj* newOrigin, bool takeValues) {
    NwFluidObj::inheritFrom(newOrigin, takeValues);
    auto* origin = dynamic_cast<NwTank*>(newOrigin);
    if (!origin)
        return;
    // The sensors are linked to those of the new origin before they take over its values. If the
    // new origin is no tank, they stay as they are.
    sensors_.relinkToOrigin(*origin, true);
    sensors_.inheritFrom(origin->sensors());
    sensors_.changed();
}
