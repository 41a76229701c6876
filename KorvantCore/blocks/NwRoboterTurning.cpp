// How the robot turns in a run: the signed angle and the time of a turn, the event that ends
// it, pausing and resuming with the angle reached, the start and reset of a run, and the
// time it spends turning empty and loaded.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/RobotTurn.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"

#include <cmath>

namespace {

// Both parts of the clock count, because the controller may have moved its time base since. From
// base 1000, relative 50 to base 2000, relative 10 gives 1000 - 40 = 960.
double elapsedSince(const MatToken::Clock& clock, const EventCtl& controller) {
    return (controller.timeBase() - clock.base) + (controller.now() - clock.relative);
}

} // namespace

double NwRoboter::signedTurn(double target, double current) const {
    return RobotTurn::signedTurn(target, current, blockingAngle_);
}

// Equal stations, two null ones included, take no time. Without a table the result is -1, which
// turnTo takes as a refusal. The load is read from the units on the carrier at the time of asking.
double NwRoboter::turnTime(const NwObj* from, const NwObj* to) const {
    if (from == to)
        return 0;
    if (!timesTable_)
        return -1;
    const MatCarrier* station = MatCarrier::carrierOf(const_cast<NwRoboter*>(this));
    const bool loaded = station && station->unitCount() > 0;
    return timesTable_->turnTime({from, aliasOf(from)}, {to, aliasOf(to)}, loaded, timeFactor_,
                                 location());
}

// While a turn runs, currentAngle_ keeps the angle at lastAngleUpdate_. The angle in between is
// computed here and never stored.
double NwRoboter::angleNow() const {
    const EventCtl* controller = getEventCtl();
    // A robot stopped part of the way stands where it stopped.
    if (!controller || rotationDuration_ == 0 || !turnEndEvent_)
        return currentAngle_;
    return RobotTurn::angleAfter(currentAngle_, rotationAngle_, rotationDuration_,
                                 elapsedSince(lastAngleUpdate_, *controller));
}

// True means that a turn is set up, not that its end is scheduled: while the station holds turns,
// the duration and angle wait for resumeTurning or turnAfterPowering. False means that no time was
// found or the robot is already there.
bool NwRoboter::turnTo(double angle, NwObj* station) {
    targetAngle_ = angle;
    setLink(targetStation_, station);
    const double time = turnTime(currentStation(), targetStation());
    if (time < 0)
        return false;
    // Both conditions are needed: a station at the same angle with a time above 0 still gets its
    // turn, and so does another angle with time 0.
    if (std::fabs(currentAngle_ - targetAngle_) < angleTolerance && time == 0) {
        // No end event follows here, so the arrival that endTurn would record is stored at once.
        setLink(currentStation_, targetStation());
        currentAngle_ = targetAngle_;
        rotationDuration_ = rotationAngle_ = 0;
        return false;
    }
    rotationDuration_ = time;
    rotationAngle_ = signedTurn(targetAngle_, currentAngle_);
    if (EventCtl* controller = getEventCtl())
        scheduleTurnEnd(*controller);
    return true;
}

void NwRoboter::scheduleTurnEnd(EventCtl& controller) {
    MatCarrier* station = MatCarrier::carrierOf(this);
    if (!station || station->holdsTurns())
        return;
    // An end already due at the right moment stays. With duration 10, now 20 and the event at 30,
    // nothing is rescheduled.
    if (turnEndEvent_) {
        if (turnEndEvent_->type == turnEndEventType &&
            turnEndEvent_->time - controller.now() == rotationDuration_)
            return;
        // The pending end goes first, so that the interval this turn opens stays open.
        cancelTurn(&controller);
    }
    // The elapsed part of the turn is measured from here, so currentAngle_ must hold the angle at
    // this moment, also after a pause.
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
    const double now = controller.absoluteTime();
    // The load at the start decides which total the whole interval goes to. A begin of -1 means
    // that no interval is open.
    if (station->statisticsOn())
        (station->unitCount() > 0 ? occupiedRotationBegin_ : emptyRotationBegin_) = now;
    auto* record = (new EventRecord)->init(rotationDuration_, turnEndEventType, *this, this);
    // The record is kept only once the controller has taken it. onEvent later compares with this
    // pointer.
    if (controller.insertEvent(record))
        turnEndEvent_ = record;
    station->updateState(now);
}

// Adds the open interval to its total and marks it closed, so a second call adds nothing. Begun at
// 100 and closed at 104.5, it adds 4.5.
void NwRoboter::closeRotationInterval(EventCtl& controller) {
    const double now = controller.absoluteTime();
    if (emptyRotationBegin_ != -1) {
        emptyRotationTime_ += now - emptyRotationBegin_;
        emptyRotationBegin_ = -1;
    } else if (occupiedRotationBegin_ != -1) {
        occupiedRotationTime_ += now - occupiedRotationBegin_;
        occupiedRotationBegin_ = -1;
    }
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(now);
}

// The remaining angle and duration stay as they are, so the turn can be scheduled again. Each
// pointer is emptied before its event is cancelled, so onEventRemoved would find no match if it
// were told of the removal.
void NwRoboter::cancelTurn(EventCtl* controller) {
    if (!controller)
        controller = getEventCtl();
    if (!controller)
        return;
    if (animationStepEvent_)
        controller->cancelEvent(std::exchange(animationStepEvent_, nullptr));
    if (!turnEndEvent_)
        return;
    controller->cancelEvent(std::exchange(turnEndEvent_, nullptr));
    closeRotationInterval(*controller);
}

void NwRoboter::endTurn(EventCtl& controller) {
    // The event has just fired, so it is dropped without a cancel, and the interval is closed
    // directly below.
    turnEndEvent_ = nullptr;
    currentAngle_ = targetAngle_;
    // A duration left above 0 would make resumeTurning schedule this finished turn again.
    rotationDuration_ = rotationAngle_ = 0;
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
    if (animationStepEvent_)
        controller.cancelEvent(std::exchange(animationStepEvent_, nullptr));
    closeRotationInterval(controller);
    setLink(currentStation_, targetStation());
    PE_Roboter* gripper = element();
    MatToken* served = gripper ? gripper->waitingToken() : nullptr;
    if (!served) {
        pickAtCurrentStation(controller);
        return;
    }
    // A robot that is not full delivers too, once it has a delivery target. The finished time set
    // here is what sensorTriggered looks for when it tries a waiting delivery again.
    if (gripper->isFull() || deliveryTarget()) {
        // Delivery: the units on the robot are done here, and the first one leaves.
        for (int i = 0; i < gripper->unitCount(); ++i)
            gripper->unitAt(i)->setFinishedTime(controller.now());
        if (MatToken* first = gripper->unitAt(0))
            first->startMove(&controller, nullptr, false);
        return;
    }
    // Pick-up: the unit the robot turned for comes over.
    const BlockingList* waiting = gripper->blockingList();
    // The unit may have left the blocking list during the turn. Then the wait for it is dropped,
    // and the gripper is asked to pass on instead.
    if (waiting && waiting->contains(served)) {
        served->moveOn(&controller, gripper, true);
        return;
    }
    gripper->setWaitingToken(nullptr);
    gripper->tryPassOn(&controller, true);
}

// Freezes a running turn as a shorter one. With angle 90 and duration 6, a pause after 2 adds 2 /
// 6 * 90 = 30 to the current angle and leaves a duration of 4.
void NwRoboter::pauseTurning(EventCtl& controller) {
    if (!turnEndEvent_) {
        holdTimerOffTheRobot(true, controller);
        return;
    }
    const double elapsed = elapsedSince(lastAngleUpdate_, controller);
    if (elapsed > 0 && rotationDuration_ > 0) {
        currentAngle_ += elapsed / rotationDuration_ * rotationAngle_;
        lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
    }
    // The order matters: the remaining angle needs the angle just reached, and the remaining time
    // must be read before cancelTurn gives up the event.
    rotationAngle_ = signedTurn(targetAngle_, currentAngle_);
    rotationDuration_ = turnEndEvent_->time - controller.now();
    cancelTurn(&controller);
}

// A unit being loaded or unloaded comes first, and only its timer is released. Otherwise the rest
// of a turn is scheduled, or a waiting robot that has arrived picks up.
void NwRoboter::resumeTurning(EventCtl& controller) {
    if (loadingUnit()) {
        holdTimerOffTheRobot(false, controller);
        return;
    }
    if (std::fabs(targetAngle_ - currentAngle_) >= angleTolerance || rotationDuration_ > 0)
        scheduleTurnEnd(controller);
    else if (isWaiting_)
        pickAtCurrentStation(controller);
}

// Schedules only a turn that is still open and has no end event. Unlike resumeTurning, it neither
// touches the load timer nor starts a pick-up.
void NwRoboter::turnAfterPowering(EventCtl& controller) {
    if (!turnEndEvent_ &&
        (std::fabs(targetAngle_ - currentAngle_) >= angleTolerance || rotationDuration_ > 0))
        scheduleTurnEnd(controller);
}

void NwRoboter::holdTimerOffTheRobot(bool hold, EventCtl& controller) {
    // A unit on the robot holds its event itself while the robot waits; one that lies on a
    // conveyor does not wait with the robot.
    MatToken* unit = loadingUnit();
    // The flag tells whether the event is already held. The same call below serves both
    // directions, so a repeated pause or resume must stop here.
    if (!unit || unit->element() == element() || !unit->pendingEvent() ||
        unit->hasFlag(MatToken::rememberedEv) == hold)
        return;
    unit->reinsertRememberedEvent(controller);
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(controller.absoluteTime());
}

// The run

void NwRoboter::simReset(EventCtl& controller) {
    Node::simReset(controller);
    turnEndEvent_ = animationStepEvent_ = nullptr;
    // The emptied event list took a running time with it, but not one the unit held while the
    // robot stood: that one would come back at the start and leave the unit where it is.
    cancelLoadTimer(controller);
    setLink(targetElement_, nullptr);
    isWaiting_ = loadUnloadDone_ = false;
    setLink(currentStation_, nullptr);
    setLink(targetStation_, nullptr);
    targetAngle_ = currentAngle_ = 0;
    lastAngleUpdate_ = MatToken::Clock{controller.now(), controller.timeBase()};
    rotationDuration_ = rotationAngle_ = 0;
    releaseSensor();
    for (ObjLink** link : {&targetNode_, &waitingTarget_})
        setLink(*link, nullptr);
}

void NwRoboter::simInit(EventCtl& controller) {
    Node::simInit(controller);
    // Equal angles, with the duration cleared by simReset, leave no turn open at the start.
    targetAngle_ = currentAngle_ = defaultAngle_;
}

void NwRoboter::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    emptyRotationTime_ = occupiedRotationTime_ = 0;
    emptyRotationBegin_ = occupiedRotationBegin_ = -1;
    // A turn running across the reset opens a new interval now, with the load asked again. For a
    // turn from 100 to 110 and a reset at 104, only 6 is counted.
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (station && station->statisticsOn() && turnEndEvent_)
        (station->unitCount() > 0 ? occupiedRotationBegin_ : emptyRotationBegin_) =
            controller.absoluteTime();
}

void NwRoboter::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case turnEndEventType:
        // A record other than the one held belongs to a turn that no longer counts, and is
        // ignored.
        if (&record == turnEndEvent_)
            endTurn(controller);
        return;
    case animationStepEventType:
        if (&record == animationStepEvent_)
            animationStepEvent_ = nullptr;
        return;
    case loadTimerEventType:
        endLoadTimer(controller);
        return;
    default:
        Node::onEvent(record, controller);
    }
}

// Forgets a removed record, so no later cancel or comparison uses a stale pointer.
void NwRoboter::onEventRemoved(EventRecord& record) {
    if (&record == turnEndEvent_)
        turnEndEvent_ = nullptr;
    if (&record == animationStepEvent_)
        animationStepEvent_ = nullptr;
    Node::onEventRemoved(record);
}

// A running turn counts up to now without being closed. With 12 booked, a turn begun at 90, now
// 100 and statistics since 0, the time is 22 and the portion 0.22. The flag gathered tells a real
// 0 from statistics that are off.
double NwRoboter::rotationStatistic(bool loaded, bool portion, bool& gathered) const {
    const MatCarrier* station = MatCarrier::carrierOf(const_cast<NwRoboter*>(this));
    gathered = station && station->statisticsOn();
    if (!gathered)
        return 0;
    const EventCtl* controller = getEventCtl();
    const double now = controller ? controller->absoluteTime() : 0;
    const double begin = loaded ? occupiedRotationBegin_ : emptyRotationBegin_;
    double time = loaded ? occupiedRotationTime_ : emptyRotationTime_;
    if (controller && begin != -1)
        time += now - begin;
    if (!portion)
        return time;
    const double period = controller ? now - station->statistics()->start() : 0;
    return period > 0 ? time / period : 0;
}
