/*
 * Takes units onto a place, starts them, plans their next move and lets them go again. enter runs
 * the entrance control, takes the unit and then treats it as having reached its end; insertUnit
 * takes it without the control and starts its run over. Both ask after the taking whether the unit
 * is still here, because observers have been told of it by then. Whether the station is active
 * decides between a move step and waiting. The state questions combine the station's condition
 * with the unit at index 0, so a derived class sets the state by what its unitAt(0) returns.
 */
#include "KorvantCore/elements/PE_Spot.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <algorithm>

XQHRuntimeClass PE_Spot::myXQHRuntimeClass = {&ProdElement::myXQHRuntimeClass, 0, 0, "PE_Spot",
                                              sizeof(PE_Spot)};

const XQHRuntimeClass* PE_Spot::getClass() const {
    return &myXQHRuntimeClass;
}

bool PE_Spot::enter(MatToken& unit) {
    // Cleared before the entrance control runs, so a reservation which that control makes for a
    // later unit is not wiped out by this entry.
    setWaitingToken(nullptr);
    enterPlace(unit);
    return true;
}

void PE_Spot::enterPlace(MatToken& unit) {
    Node* node = stationNode();
    if (node && !node->hasFlag(NwObj::flagDeleted))
        runEntranceControl(unit);
    EventCtl* controller = eventController();
    takeEnteringUnit(unit, controller);
    // Told of the unit as it comes, an observer may have moved it on or deleted it: a drain
    // would delete it where it went.
    if (!holdsEntered(unit)) [[unlikely]]
        return;
    unitReachedEnd(unit, controller);
}

bool PE_Spot::holdsEntered(const MatToken& unit) const {
    // The unit's own link is compared instead of searching the place, so the cost does not grow
    // with the number of units held.
    return unit.element() == this && !unit.hasFlag(NwObj::flagDeleted);
}

void PE_Spot::takeEnteringUnit(MatToken& unit, EventCtl* controller) {
    takeUnit(unit, controller, false);
}

bool PE_Spot::needsMoveEvent(const MatToken&, double) const {
    return true;
}

void PE_Spot::removeHeldUnit(MatToken& unit) {
    EventCtl* controller = eventController();
    // The exit is booked while the unit is still held. A unit that belongs to another element is
    // not booked, but removeUnit is called for it all the same.
    if (unit.element() == this)
        bookExit(controller, unit);
    removeUnit(unit, controller, false);
}

MatToken* PE_Spot::copyOfUnit(MatToken& unit, int mode) {
    NwObj* copy = unit.cloneObject(mode);
    if (copy && copy->isKindOf(MatToken::Class()))
        return static_cast<MatToken*>(copy);
    // A copy of another kind has no holder yet, so it is destroyed here. Callers get null in this
    // case as well as when cloning gave nothing, and leave the unit out.
    if (copy)
        copy->destroyNow();
    return nullptr;
}

void PE_Spot::holdUnit(MatToken& unit) {
    unit.setElement(this);
    if (Node* node = stationNode())
        unit.setLocation(node);
}

void PE_Spot::settleUnit(MatToken& unit, EventCtl* controller, bool direct) {
    placeUnit(unit, controller, direct);
    MatCarrier* station = carrier();
    Node* node = stationNode();
    // The element is asked again after placeUnit, so that a unit which has gone elsewhere in the
    // meantime is not marked as waiting there.
    if (station && !station->active() && node && !node->isKindOf(MatToken::Class()) &&
        unit.element() == this)
        unit.setWaiting(true);
}

// The entrance control is not part of this. A caller that needs it runs it after a true result, as
// PE_Source::acceptAdmitted does.
bool PE_Spot::insertUnit(MatToken& unit) {
    ProdElement::accept(unit);
    takeUnit(unit, eventController(), true);
    // Told of the unit as it comes, an observer may have moved it on or deleted it: then it is
    // not started here, but what it carries starts its run all the same.
    if (!holdsEntered(unit)) [[unlikely]] {
        startContentsOfMovedOn(unit);
        return false;
    }
    startInsertedUnit(unit);
    return true;
}

void PE_Spot::startContentsOfMovedOn(MatToken& unit) const {
    if (EventCtl* controller = eventController(); controller && !unit.hasFlag(NwObj::flagDeleted))
        unit.startRunOfContents(*controller);
}

void PE_Spot::admitInsertedUnit(MatToken& unit) {
    if (unit.hasFlag(MatToken::bmpd))
        unit.setFlag(MatToken::bmpd, false);
    ProdElement::accept(unit);
}

// True means that the unit was reset, not that it was initialized. With a controller not yet
// initialized, simInit is left to the start of the run, so restartInsertedUnit asks for that once
// more before it plans.
bool PE_Spot::resetInsertedUnit(MatToken& unit, EventCtl* controller) {
    if (!controller)
        return false;
    unit.simReset(*controller);
    if (controller->isInitialized())
        unit.simInit(*controller);
    return true;
}

void PE_Spot::restartInsertedUnit(MatToken& unit, EventCtl* controller) {
    if (resetInsertedUnit(unit, controller) && controller->isInitialized())
        replanUnit(unit);
}

void PE_Spot::replanUnit(MatToken& unit) const {
    unit.replan(eventController());
}

void PE_Spot::startInsertedUnit(MatToken& unit) {
    EventCtl* controller = eventController();
    if (resetInsertedUnit(unit, controller))
        startResetUnit(unit, *controller);
}

void PE_Spot::startMadeUnit(MatToken& unit, EventCtl& controller) {
    // resetJustMade takes the place of simReset for a new unit; the rest is the same as for an
    // inserted one.
    unit.resetJustMade(controller);
    if (controller.isInitialized())
        unit.simInit(controller);
    startResetUnit(unit, controller);
}

void PE_Spot::startResetUnit(MatToken& unit, EventCtl& controller) {
    MatCarrier* station = carrier();
    if (station && station->active()) {
        // Before the controller is initialized no step is booked, because simInit gives one to the
        // units held when the run starts.
        if (controller.isInitialized())
            unit.scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, false);
        // With a finished time the unit counts as done: until it leaves, the place is blocked, not
        // working.
        unit.setFinishedTime(controller.absoluteTime());
    } else {
        unit.setWaiting(true);
    }
}

// The run

void PE_Spot::simReset(EventCtl& controller) {
    ProdElement::simReset(controller);
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->simReset(controller);
}

void PE_Spot::resetStatistics(EventCtl& controller) {
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->resetStatistics(controller);
}

void PE_Spot::simInit(EventCtl& controller) {
    MatCarrier* station = carrier();
    for (int i = 0; i < unitCount(); ++i) {
        MatToken* unit = unitAt(i);
        unit->simInit(controller);
        // Unlike startResetUnit, this leaves the finished time alone.
        if (station && station->active())
            unit->scheduleEvent(&controller, 0, MatToken::moveStepEventType, this, false);
        else
            unit->setWaiting(true);
    }
}

EventRecord* PE_Spot::scheduleNextMove(MatToken& unit) {
    MatCarrier* station = carrier();
    if (!station || !station->active())
        return nullptr;
    const double delay = station->procTimeFor(unit);
    // Cleared before needsMoveEvent is asked, so it is reset even when no event is made.
    unit.setRemainingTime(-1);
    if (!needsMoveEvent(unit, delay))
        return nullptr;
    // A negative processing time would put the event in the past: a delay of -3 becomes 0, while
    // 12.5 stays 12.5.
    return (new EventRecord)->init(std::max(delay, 0.0), MatToken::moveStepEventType, unit, this);
}

// Statistics states

bool PE_Spot::countsState() const {
    // Asked at every booking of the state: one look at the station rather than four calls. A
    // held set-up does not run: the units tell the state meanwhile.
    MatCarrier* station = carrier();
    // A pending set-up end hides the units' state, unless rememberedPrepEnd is set: then the
    // set-up is held and the units count again. Without a station the units always count.
    return !station ||
           !(station->isPoweringUpDown() || station->shiftLink().inPause() ||
             station->hasFlag(MatCarrier::anyFailed) ||
             (station->setUpEndEvent() && !station->hasFlag(MatCarrier::rememberedPrepEnd)));
}

bool PE_Spot::isWaiting() const {
    if (!countsState())
        return false;
    const MatToken* top = unitAt(0);
    // The finished time is tested as well as the flag, so a finished unit that still has the
    // waiting flag makes the place blocked, not waiting.
    return !top || (top->finishedTime() == -1 && top->hasFlag(MatToken::waiting));
}

bool PE_Spot::isWorking() const {
    const MatToken* top = unitAt(0);
    return countsState() && top && top->finishedTime() == -1 && !top->hasFlag(MatToken::waiting);
}

bool PE_Spot::isBlocked() const {
    const MatToken* top = unitAt(0);
    // -1 stands for unfinished, so a unit finished at time 0 is finished and blocks the place.
    return countsState() && top && top->finishedTime() != -1;
}

int PE_Spot::unitsState() const {
    // The answer is none exactly when isWaiting, isWorking and isBlocked are all false.
    return countsState() ? topUnitState(unitAt(0)) : StationStatistics::none;
}

int PE_Spot::topUnitState(const MatToken* top) {
    if (!top)
        return StationStatistics::waiting;
    // Finished goes before waiting. This order must match the three questions above, or unitsState
    // would contradict them.
    if (top->finishedTime() != -1)
        return StationStatistics::blocked;
    return top->hasFlag(MatToken::waiting) ? StationStatistics::waiting
                                           : StationStatistics::working;
}

void PE_Spot::stopUnits(EventCtl& controller, bool) {
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->beginWaiting(controller, false);
}

void PE_Spot::continueUnits(EventCtl& controller, bool) {
    for (int i = 0; i < unitCount(); ++i)
        unitAt(i)->endWaiting(controller, false);
}

void PE_Spot::pauseBegins(EventCtl* controller) {
    if (!controller)
        return;
    // The time up to the pause goes by the state the unit was in; the station already counts
    // as paused.
    const double now = controller->absoluteTime();
    const int category = resourceType();
    for (int i = 0; i < unitCount(); ++i) {
        MatToken* unit = unitAt(i);
        UnitStatistics* statistics = unit->statistics();
        if (!statistics)
            continue;
        // The order sets which cause wins: a unit waiting at a failed station is booked as a
        // fault, not as a wait. Each unit gets one booking.
        if (isFailed())
            statistics->bookFault(now, category);
        else if (isStopped())
            statistics->bookStopped(now, category);
        else if (unit->hasFlag(MatToken::waiting) || !unit->blockers().empty())
            statistics->bookWait(now, category);
        else
            statistics->bookWork(now, category);
    }
}

// Books the pause itself, since pauseBegins has closed the time before it. For a pause from 100 to
// 130, the time up to 100 went to the earlier state and the 30 after it go to the pause.
void PE_Spot::pauseEnds(EventCtl* controller) {
    if (!controller)
        return;
    for (int i = 0; i < unitCount(); ++i)
        if (UnitStatistics* statistics = unitAt(i)->statistics())
            statistics->bookPause(controller->absoluteTime(), resourceType());
}

// Members

bool PE_Spot::refusesContentsAccess(MemberAccess& request, const MemberTable& table,
                                    std::int32_t contentsRow) {
    const ::MemberRow* row = table.find(request.name);
    // A plain read passes: without an assignment, and with null or zero arguments, the result is
    // false and the caller answers the member itself. True means the request is done, with the
    // error as its result.
    if (!row || row->id != contentsRow ||
        (request.mode != MemberAccess::assignment && !(request.arguments && request.argumentCount)))
        return false;
    request.result->setErrorIdName(unknownIdentifierMessage, request.name);
    return true;
}

void PE_Spot::accessReservation(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        result.setObject(waitingToken());
        return;
    }
    if (request.assigned->getKind() == TransientObject::kindVoid) {
        setWaitingToken(nullptr);
        return;
    }
    // Any other value, such as the integer 5, or a deleted unit ends in the error below and leaves
    // the present reservation as it was.
    if (NwObj* object = request.assigned->getObjectIfObject();
        object && object->isKindOf(MatToken::Class()) && !object->hasFlag(NwObj::flagDeleted)) {
        setWaitingToken(static_cast<MatToken*>(object));
        return;
    }
    result.setErrorId(noUnitMessage);
}
