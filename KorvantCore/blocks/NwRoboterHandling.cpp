// How the robot takes units from its stations and puts them down: a unit's request to enter,
// the loading and unloading times, the search for a unit at the station it points at, the
// choice of a destination, the turn there with the unit's new conveying direction, the
// delivery, and the return to the default angle.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Roboter.h"
#include "KorvantCore/elements/Sensor.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// Moves units through the robot: a unit asks to enter, the robot turns to its station and takes
// it, picks a destination, turns there, puts the unit down and looks for the next one.
// loadingUnit_ is set while a loading or unloading time runs and blocks both entering and
// delivery. The gripper's waiting token reserves the robot for one unit. targetElement_ has two
// meanings: without a delivery target it is the place a unit was loaded from, with one it is the
// place reserved for unloading. loadUnloadDone_ keeps a time that has run from being drawn again.
constexpr double handlingFullTurn = 2 * std::numbers::pi;
// 8583 "The % '%' specified in the object '%' does not exist.", with 8191 "destination
// control".
constexpr std::uint32_t missingMethodMessage = 8583;
constexpr std::uint32_t destinationControlText = 8191;

// The quarter turns a conveying direction gives a unit: by how much it turns (relative), or
// where it ends (absolute); direction 1 keeps it.
struct ConveyingTurn {
    bool absolute;
    std::uint8_t quarters;
};
constexpr std::array<ConveyingTurn, NwRoboter::lastConveyingDirection + 1> conveyingTurns = {{
    {false, 0}, // unused
    {false, 0},
    {false, 3},
    {false, 1},
    {false, 2},
    {true, 0},
    {true, 1},
    {true, 2},
    {true, 3},
}};

// The station a target object stands for: an element gives the node that holds it.
Node* stationOfTarget(OLObject* target, ProdElement*& via) {
    // via stays null unless the target is an element, so a caller can tell a whole station from
    // one particular element of it. A null result means there is no usable destination.
    via = nullptr;
    if (!target)
        return nullptr;
    if (target->getClass()->isKindOf_(ProdElement::Class())) {
        via = static_cast<ProdElement*>(target);
        return via->stationNode();
    }
    return target->getClass()->isKindOf_(Node::Class()) ? static_cast<Node*>(target) : nullptr;
}

} // namespace

// Entering

bool NwRoboter::canAcceptUnit(MatToken& unit, ProdElement* place, double position) {
    // This is more than a query: the first request reserves the gripper for the unit and starts
    // the turn, and is refused meanwhile. When the same unit asks again after the turn, the
    // reservation is found and the angle is not looked up a second time.
    PE_Roboter* gripper = element();
    if (!gripper || position != -1)
        return false;
    MatToken* reserved = gripper->waitingToken();
    if ((reserved && reserved != &unit) || isTurning() || loadingUnit())
        return false;
    NwObj* from = unit.stationNode();
    // While the robot waits at a station, it takes units from that station only.
    if (currentStation() && isWaiting_ && from != currentStation())
        return false;
    if (!reserved) {
        const std::int32_t index = angleIndex(from);
        if (index < 0)
            return false;
        // fmod brings the table's angle within one full turn and keeps its sign: 7.5 becomes about
        // 1.217, and -7.5 about -1.217.
        targetAngle_ = std::fmod(angleTable_->at(index).angle, handlingFullTurn);
        setLink(targetStation_, from);
        gripper->setWaitingToken(&unit);
    }
    // turnTo() returns true when there is a turn to make, so the unit has to ask again. A negative
    // turn time refuses it as well.
    if (turnTo(targetAngle_, targetStation()) || turnTime(currentStation(), targetStation()) < 0)
        return false;
    // The node's own check runs without the reservation. If it refuses, the reservation is put
    // back, so that no other unit takes the turn already made for this one.
    gripper->setWaitingToken(nullptr);
    if (!Node::canAcceptUnit(unit, place, position)) {
        gripper->setWaitingToken(&unit);
        return false;
    }
    return true;
}

// With no time to wait, the unit simply enters. With a loading time, a unit on a conveyor stays
// there until the time is over and false is returned; any other unit enters at once and keeps its
// old place reserved.
bool NwRoboter::insertUnit(MatToken& unit, ProdElement* place, double position, int mode) {
    ProdElement* from = unit.element();
    EventCtl* controller = getEventCtl();
    // The entrance control before actions runs first; the loading follows it.
    const bool controlFirst = controller && !unit.firstSegment() && runsEntranceControlFirst();
    // The time counts as 0 in two cases: it has already run, when endLoadTimer() brings the unit
    // over, or the entrance control goes first and loadAfterEntranceControl() draws it later.
    const double loading = loadUnloadDone_ || controlFirst ? 0 : drawTime(loadingTime_, unit);
    if (loading > 0 && controller && unit.firstSegment()) {
        loadOffConveyor(unit, loading, mode, *controller);
        return false;
    }
    // The place left behind can be held only if no other unit has reserved it; otherwise the unit
    // does not enter now.
    const bool keepsStation = controlFirst || loading > 0;
    if (keepsStation && from && from->waitingToken() && from->waitingToken() != &unit)
        return false;
    if (!Node::insertUnit(unit, place, position, mode))
        return false;
    if (keepsStation && controller) {
        // The unit is on the robot at once; its station keeps its place until the loading ends.
        setLink(targetElement_, from);
        if (from)
            from->setWaitingToken(&unit);
    }
    if (loading > 0 && controller)
        startLoadTimer(loading, unit, *controller);
    return true;
}

bool NwRoboter::runsEntranceControlFirst() const {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    const PathVar* control = station ? station->control(MatCarrier::Control::entry) : nullptr;
    return station && station->hasFlag(MatCarrier::beforeAction) && control && !control->isVoid();
}

// Returns true if a loading time was started, and the caller must then wait for endLoadTimer(). It
// applies only while insertUnit() still holds the old place and the control no longer has to be
// waited for. With a time of 0 that place is released at once.
bool NwRoboter::loadAfterEntranceControl(MatToken& unit, EventCtl& controller) {
    const MatCarrier* station = MatCarrier::carrierOf(this);
    if (!targetElement() || loadingUnit() || deliveryTarget() ||
        (station && station->hasFlag(MatCarrier::waitForAction)))
        return false;
    if (const double loading = drawTime(loadingTime_, unit); loading > 0) {
        startLoadTimer(loading, unit, controller);
        return true;
    }
    releaseStationLoadedFrom(unit, controller);
    return false;
}

void NwRoboter::takeEnteredUnit(MatToken& unit, EventCtl& controller) {
    if (loadAfterEntranceControl(unit, controller))
        return;
    if (PE_Roboter* gripper = element(); gripper && gripper->isFull())
        chooseTarget(unit);
    else
        pickAtCurrentStation(controller);
}

// The reservation is cleared only if it is still this unit's, then the freed place may take its
// next one. False says that no place was held, which endLoadTimer() uses to recognise a unit still
// lying on its conveyor.
bool NwRoboter::releaseStationLoadedFrom(const MatToken& unit, EventCtl& controller) {
    ProdElement* from = takeTargetElement();
    if (!from)
        return false;
    if (from->waitingToken() == &unit)
        from->setWaitingToken(nullptr);
    from->tryPassOn(&controller, true);
    return true;
}

// The position is brought up to date before the halt, so that the way covered so far counts.
// endLoadTimer() later moves the unit over.
void NwRoboter::loadOffConveyor(MatToken& unit, double time, int mode, EventCtl& controller) {
    // The unit stays on its conveyor, stopped, and comes over when the loading is over;
    // meanwhile it waits at its exit as for any station that did not take it yet.
    Node* conveyor = unit.element() ? unit.element()->stationNode() : nullptr;
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
    startLoadTimer(time, unit, controller);
    unit.waitAtRefusingDestination(&controller, *this, nullptr, -1, mode, conveyor);
}

// A negative draw is reported and counts as 0, so callers need only test for more than 0.
double NwRoboter::drawTime(DistributedTime& time, MatToken& unit) {
    MatCarrier* station = MatCarrier::carrierOf(this);
    const double drawn = station ? station->drawFrom(time, &unit) : time.getValue();
    if (drawn >= 0)
        return drawn;
    ResMessage::load(negativeTimeMessage).reportError();
    return 0;
}

// Callers start this only with a time above 0. The event belongs to the unit, with the robot as
// its destination.
void NwRoboter::startLoadTimer(double time, MatToken& unit, EventCtl& controller) {
    setLink(loadingUnit_, &unit);
    unit.scheduleEvent(&controller, time, loadTimerEventType, this, false);
    // The class number fills the upper part and the row the lower 16 bits: class 5 and row 3 would
    // give 5 * 65536 + 3 = 327683.
    notifyObservers((classNumber << 16) + rowIsLoading);
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(controller.absoluteTime());
}

// The unit's pending event may be of another type, which must survive, so the type is checked
// first. The link is cleared in either case.
void NwRoboter::cancelLoadTimer(EventCtl& controller) {
    MatToken* unit = loadingUnit();
    if (const EventRecord* pending = unit ? unit->pendingEvent() : nullptr;
        pending && pending->type == loadTimerEventType)
        unit->cancelPendingEvent(controller);
    setLink(loadingUnit_, nullptr);
}

void NwRoboter::forgetLoadingUnit(EventCtl& controller) {
    setLink(loadingUnit_, nullptr);
    notifyObservers((classNumber << 16) + rowIsLoading);
    if (MatCarrier* station = MatCarrier::carrierOf(this))
        station->updateState(controller.absoluteTime());
}

// The same timer ends loading and unloading; whether there is a delivery target tells which. The
// unit is fetched before forgetLoadingUnit(), which clears the link.
void NwRoboter::endLoadTimer(EventCtl& controller) {
    MatToken* unit = loadingUnit();
    forgetLoadingUnit(controller);
    PE_Roboter* gripper = element();
    if (!unit || !gripper)
        return;
    if (!deliveryTarget()) {
        // Loaded: the station it came from is free again, and a unit loaded off a conveyor
        // comes over.
        if (!releaseStationLoadedFrom(*unit, controller) && unit->element() != gripper) {
            // Set around the transfer so that insertUnit() does not draw the loading time a second
            // time for this unit.
            loadUnloadDone_ = true;
            unit->transferTo(&controller, this, nullptr, nullptr, -1, false,
                             MatToken::transferByMove);
        }
        loadUnloadDone_ = false;
        // A gripper with room left first looks for another unit and chooses a destination only
        // when it is full.
        if (gripper->isFull())
            chooseTarget(*unit);
        else
            pickAtCurrentStation(controller);
        return;
    }
    // A delivery target without a reserved element means that putDownHeld() has already laid the
    // unit on its destination, where it now only has to be let go.
    if (!targetElement()) {
        releaseHeldUnit(*unit, controller);
        return;
    }
    // Unloaded: the unit moves into the element reserved for it.
    loadUnloadDone_ = true;
    // With the flag set, deliver() goes straight to the transfer and does not draw the unloading
    // time again. unitLeft() clears the flag.
    unit->scheduleEvent(&controller, 0, MatToken::moveStepEventType, targetElement(), false);
}

void NwRoboter::waitingUnitWithdrew(const TolvaneObject& waiting) {
    // A unit loaded where it lies waits for the robot until its loading event comes; one that
    // stops waiting without that event, as it is deleted, never comes over.
    MatToken* unit = loadingUnit();
    // Also returns when no unit is loading, as a null pointer never equals the address. A unit
    // already on the robot, or one whose event is still pending, has not withdrawn.
    if (unit != &waiting || unit->element() == element() || unit->pendingEvent())
        return;
    EventCtl* controller = getEventCtl();
    if (!controller) {
        setLink(loadingUnit_, nullptr);
        return;
    }
    forgetLoadingUnit(*controller);
    if (!hasFlag(flagDeleted) && !controller->hasFlag(EventCtl::flagResetPhase))
        pickAtCurrentStation(*controller);
}

// Picking

void NwRoboter::pickAtCurrentStation(EventCtl& controller) {
    // Prefers a finished unit at the station the robot already points at, which saves a turn. Only
    // if there is none may units waiting elsewhere be asked.
    PE_Roboter* gripper = element();
    if (!gripper)
        return;
    if (!currentStation()) {
        gripper->tryPassOn(&controller, false);
        return;
    }
    const BlockingList* waiting = gripper->blockingList();
    if (!waiting || waiting->empty())
        return;
    MatCarrier* station = currentStation()->isKindOf(Node::Class())
                              ? MatCarrier::carrierOf(static_cast<Node*>(currentStation()))
                              : nullptr;
    ProdElement* places = station ? station->getElement() : nullptr;
    for (int i = 0; places && i < places->unitCount(); ++i) {
        MatToken* unit = places->unitAt(i);
        // A finished time of -1 means the unit is not done yet. It must also be in the blocking
        // list, that is, have asked for the robot before.
        if (unit && unit->finishedTime() != -1 && waiting->contains(unit)) {
            gripper->setWaitingToken(unit);
            unit->moveOn(&controller, gripper, true);
            return;
        }
    }
    // A robot set to wait stays with this station and calls no unit from elsewhere.
    if (!isWaiting_)
        gripper->tryPassOn(&controller, false);
}

// Choosing where a unit goes

void NwRoboter::runTargetControl(MatToken& unit) {
    // Both callers make sure that a control is set. The method gets the unit as its argument; its
    // return value is only recycled, so it does not name a destination.
    if (MethodCore* core = targetCtrl_->resolveMethod(location(), this)) {
        if (TransientObject* result =
                Interpreter::runUntilReturn(Interpreter::pushSynchronousCall(*core, this, &unit)))
            TransientObject::recycle(result);
        return;
    }
    // Both strings live in locals because the message arguments point into them through c_str().
    const std::string path = targetCtrl_->getPath().value_or("");
    const std::string own = getPath().value_or("");
    ResMessage::loadUtf8With3(
        missingMethodMessage,
        MsgArg::fromString(ResMessage::load(destinationControlText).formatUtf8()),
        MsgArg::fromString(path.c_str()), MsgArg::fromString(own.c_str()))
        .reportErrorUtf8();
}

// The destination comes from one of three sources: the target sensor, unless the selection is
// toSuccessor, then the user's control, then the station's own choice of a successor. A set
// targetElement() means that a loading or unloading is still open, so nothing is chosen yet.
void NwRoboter::chooseTarget(MatToken& unit) {
    PE_Roboter* gripper = element();
    MatCarrier* station = MatCarrier::carrierOf(this);
    // While the entrance control before actions is still to run, the unit is not yet the
    // robot's to send on.
    if (!gripper || !gripper->isFull() ||
        (station && station->hasFlag(MatCarrier::waitForAction)) || targetElement() ||
        loadUnloadDone_)
        return;
    // Reserving the gripper for a unit already on board makes canAcceptUnit() refuse others until
    // afterDelivery() lifts it.
    gripper->setWaitingToken(&unit);
    isWaiting_ = false;
    EventCtl* controller = getEventCtl();
    if (targetSelection_ != toSuccessor) {
        // If the sensor is missing or cannot be reserved, the unit is registered to wait and the
        // robot does not turn.
        Sensor* sensor = findSensor();
        if (!sensor || !sensor->reserveFor(*this)) {
            unit.registerAtStation(controller, nullptr);
            return;
        }
        turnToDestination(sensor->stationNode(), nullptr);
        return;
    }
    if (targetCtrl_ && !targetCtrl_->isVoid()) {
        runTargetControl(unit);
        return;
    }
    Node* successor = station ? station->selectSuccessor(unit) : nullptr;
    if (!successor) {
        // No successor could be chosen, so the unit queues at each one that getSuccessor() yields.
        // Successors count from 1; with three of them the order is 3, 2, 1.
        for (std::int32_t i = successors().count(); i >= 1; --i)
            if (BaseNode* next = getSuccessor(i, &unit))
                unit.registerAtStation(controller, next);
        return;
    }
    turnToDestination(successor, nullptr);
}

// Directions up to 1 and those past the table leave the unit as it is. Direction 2 adds three
// quarters, so orientation 3 becomes (3 + 3) % 4 = 2; direction 6 is absolute and ends at 1 from
// any orientation.
void NwRoboter::applyConveyingDirection(MatToken& unit) const {
    if (conveyingDirection_ <= 1 || conveyingDirection_ > lastConveyingDirection)
        return;
    const ConveyingTurn turn = conveyingTurns[static_cast<std::size_t>(conveyingDirection_)];
    const auto quarters = static_cast<std::uint8_t>(
        turn.absolute ? turn.quarters : (unit.orientation() + turn.quarters) % 4);
    unit.turnTo(quarters, getEventCtl());
}

void NwRoboter::turnToDestination(NwObj* destination, ProdElement* via) {
    PE_Roboter* gripper = element();
    // The unit loaded last is the one turned to the conveying direction and reserved; delivery
    // starts with the first.
    MatToken* unit =
        gripper && gripper->unitCount() > 0 ? gripper->unitAt(gripper->unitCount() - 1) : nullptr;
    if (!unit) {
        setLink(targetNode_, nullptr);
        return;
    }
    if (!gripper->waitingToken()) {
        unit->clearBlockingEntries();
    } else if (deliveryTarget()) {
        // A new destination replaces the old one only while the angle still to go equals that of
        // the whole turn, so before it has moved. With a turn of 1.5 and 1.5 left it is cancelled;
        // with 0.9 left the call returns and the old destination stays.
        if (std::fabs(rotationAngle_ - signedTurn(targetAngle_, currentAngle_)) >= angleTolerance)
            return;
        cancelTurn(nullptr);
    }
    gripper->setWaitingToken(unit);
    applyConveyingDirection(*unit);
    // Cleared before the lookup, so that a destination without an entry in the angle table leaves
    // no delivery target behind.
    setLink(targetNode_, nullptr);
    const std::int32_t index = angleIndex(destination);
    if (index < 0)
        return;
    // The element is stored if one was given; stationOfTarget() finds its node again in deliver().
    setLink(targetNode_, via ? static_cast<OLObject*>(via) : destination);
    if (turnTo(std::fmod(angleTable_->at(index).angle, handlingFullTurn), destination))
        return;
    if (turnTime(currentStation(), destination) < 0)
        return;
    // Already there: the units leave, the first one first.
    if (EventCtl* controller = getEventCtl()) {
        // All units are marked finished now, though only the first starts; the others follow as it
        // leaves.
        for (int i = 0; i < gripper->unitCount(); ++i)
            gripper->unitAt(i)->setFinishedTime(controller->now());
        gripper->unitAt(0)->startMove(controller, nullptr, false);
    }
}

// Delivery

bool NwRoboter::deliver(MatToken& unit, EventCtl& controller) {
    // Called for a unit that wants to leave the robot. On each refusal here the unit is stopped
    // and stays on board.
    PE_Roboter* gripper = element();
    if (isTurning() || loadingUnit() || !gripper) {
        unit.stopAndHandOver(controller);
        return false;
    }
    ProdElement* via = nullptr;
    Node* station = stationOfTarget(deliveryTarget(), via);
    // Without a destination the unit is treated as one that has just entered: a loading time still
    // due is started, otherwise the next step is chosen.
    if (!station) {
        unit.stopAndHandOver(controller);
        takeEnteredUnit(unit, controller);
        return false;
    }
    // The destination has to be the station last turned to, and the robot has to have arrived
    // there.
    if (station != targetStation() || targetStation() != currentStation()) {
        unit.stopAndHandOver(controller);
        return false;
    }
    if (!loadUnloadDone_) {
        const double unloading = drawTime(unloadingTime_, unit);
        MatCarrier* target = MatCarrier::carrierOf(station);
        ProdElement* into = via ? via : target ? target->getElement() : nullptr;
        if (unloading > 0 && into && into->isLine())
            return putDownHeld(unit, *station, via, unloading, controller);
        // A line takes the unit at once and holds it there for the time. For other elements it
        // stays on the robot with the place reserved. If the place is reserved for another unit,
        // no time runs and the transfer below decides.
        if (unloading > 0 && into && (!into->waitingToken() || into->waitingToken() == &unit)) {
            setLink(targetElement_, into);
            into->setWaitingToken(&unit);
            unit.stopAndHandOver(controller);
            startLoadTimer(unloading, unit, controller);
            return false;
        }
    }
    return transferToStation(unit, *station, via, controller);
}

bool NwRoboter::transferToStation(MatToken& unit, Node& station, ProdElement* via,
                                  EventCtl& controller) {
    // At a target sensor the unit is put down at the sensor's position.
    if (const Sensor* sensor = sensorOfTarget(&station))
        return unit.transferTo(&controller, &station, via, nullptr, sensor->absolutePosition(),
                               false, MatToken::transferByInsert);
    return unit.transferTo(&controller, &station, via, nullptr, -1, false,
                           MatToken::transferByMove);
}

// The transfer makes the unit leave the robot, and unitLeft() would then finish the delivery
// before the time is over; the flag prevents that. It is reset before the result is checked, so a
// failed transfer does not leave it set. No element is reserved, which later leads endLoadTimer()
// to releaseHeldUnit().
bool NwRoboter::putDownHeld(MatToken& unit, Node& station, ProdElement* via, double time,
                            EventCtl& controller) {
    puttingDownHeld_ = true;
    const bool moved = transferToStation(unit, station, via, controller);
    puttingDownHeld_ = false;
    if (!moved)
        return false;
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
    startLoadTimer(time, unit, controller);
    return true;
}

// Does the work that unitLeft() skipped during putDownHeld(). The user stop has to be lifted
// before the unit can be set moving again.
void NwRoboter::releaseHeldUnit(MatToken& unit, EventCtl& controller) {
    unit.updatePosition(controller, false);
    unit.setUserStopped(false);
    unit.restartMoving(controller, true);
    PE_Roboter* gripper = element();
    if (!gripper)
        return;
    if (gripper->unitCount() == 0) {
        afterDelivery(unit);
        gripper->tryPassOn(&controller, true);
    } else if (arrivedAtDeliveryTarget()) {
        // The next unit was held back by the unloading time; it follows now.
        gripper->unitAt(0)->startMove(&controller, nullptr, false);
    }
}

bool NwRoboter::arrivedAtDeliveryTarget() const {
    ProdElement* via = nullptr;
    const Node* station = stationOfTarget(deliveryTarget(), via);
    return station && station == targetStation() && targetStation() == currentStation() &&
           !isTurning();
}

// Ends a delivery, but also handles a unit that goes some other way. A timer running for a
// different unit leaves everything as it is.
void NwRoboter::unitLeft(MatToken& unit) {
    if (puttingDownHeld_)
        return;
    PE_Roboter* gripper = element();
    if (MatToken* loading = loadingUnit()) {
        if (loading != &unit)
            return;
        setLink(loadingUnit_, nullptr);
        notifyObservers((classNumber << 16) + rowIsLoading);
    }
    EventCtl* controller = getEventCtl();
    // Asked before the links are changed below, since it decides whether this was a delivery.
    const bool arrived = arrivedAtDeliveryTarget();
    if (ProdElement* reserved = takeTargetElement()) {
        if (reserved->waitingToken() == &unit)
            reserved->setWaitingToken(nullptr);
        loadUnloadDone_ = false;
        // The unit did not leave at its destination, so the place kept for it is offered to the
        // next one waiting there.
        if (!arrived) {
            reserved->tryPassOn(controller, true);
            return;
        }
    }
    loadUnloadDone_ = false;
    // While units remain on board, the reservation and the destination stay for them.
    if (!gripper || gripper->unitCount() > 0)
        return;
    if (!arrived) {
        setLink(targetNode_, nullptr);
        return;
    }
    afterDelivery(unit);
    gripper->tryPassOn(controller, true);
}

// The robot is freed before the control runs, so that the method finds it without reservation or
// target. With return to default off, the control runs here again, after its call on choosing the
// destination; during a reset it does not.
void NwRoboter::afterDelivery(MatToken& unit) {
    PE_Roboter* gripper = element();
    if (gripper)
        gripper->setWaitingToken(nullptr);
    setLink(targetNode_, nullptr);
    const EventCtl* controller = getEventCtl();
    if (targetCtrl_ && !targetCtrl_->isVoid() && !returnToDefault_ && controller &&
        !controller->hasFlag(EventCtl::flagResetPhase)) {
        runTargetControl(unit);
        return;
    }
    const BlockingList* waiting = gripper ? gripper->blockingList() : nullptr;
    // The robot stays where it is if it stands at no station, is set to wait, or is not to return.
    // With onlyForEmptyBlockingList_ it also stays while units are waiting for it.
    if (!currentStation() || isWaiting_ || !returnToDefault_ ||
        (onlyForEmptyBlockingList_ && waiting && !waiting->empty()))
        return;
    // No turn is needed if it already stands at the default angle. It then counts as pointing at
    // no station, so the link is cleared here.
    if (!turnTo(defaultAngle_, nullptr) && turnTime(currentStation(), nullptr) >= 0)
        setLink(currentStation_, nullptr);
}
