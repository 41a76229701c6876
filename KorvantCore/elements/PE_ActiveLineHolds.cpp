// How a conveyor belt reacts to its units standing and starting: a belt that does not
// accumulate stands as a whole while one of its units is held, an energy-saving belt stands
// while all its units wait, a restarting unit starts the belts its rear lies on, and the
// station stops and continues its belt. The station's state comes from the belt's motion.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>

namespace {

// Each restart of a chain of belts has its own number; a belt that carries the number of the
// running restart has been visited by it.
std::uint64_t restartPasses = 0;

} // namespace

// With acceleration enabled a belt at speed 0 counts as moving once lastA_ is set, so a belt just
// starting up is not taken for a standing one.
bool PE_ActiveLine::beltMoves() const {
    return lastV_ != 0 || (accelerationEnabled_ && lastA_ != 0);
}

bool PE_ActiveLine::heldByUnits() const {
    return userStoppedCount() > 0 || !blockedUnits().empty();
}

MatToken* PE_ActiveLine::frontUnit() const {
    // The front follows movingBackwards_, the direction the belt really has, and not the
    // backwards_ setting, which may still wait for the belt to brake.
    PosSeg* segment = movingBackwards_ ? lastSegment() : firstSegment();
    return segment ? segment->unit : nullptr;
}

bool PE_ActiveLine::isHeldByStoppedUnit() const {
    if (!firstSegment())
        return false;
    if (heldByUnits())
        return true;
    // With no unit on record as holding the belt, the front unit decides, and that just for a
    // standing belt whose set speed is 0.
    if (v_ != 0 || beltMoves())
        return false;
    MatToken* front = frontUnit();
    return front && front->hasFlag(MatToken::waiting);
}

// True for an empty belt as well, so unitResumed() does not start an energy-saving belt that
// carries nothing.
bool PE_ActiveLine::allUnitsWaiting() const {
    bool waiting = true;
    forEachBeltUnit([&](MatToken& unit) { waiting = waiting && unit.hasFlag(MatToken::waiting); });
    return waiting;
}

bool PE_ActiveLine::keepsLineStopped(MatToken& unit) {
    if (accumulates())
        return false;
    if (heldByUnits())
        return true;
    if (v_ != 0 || beltMoves() || !firstSegment())
        return false;
    // On a belt standing at set speed 0 the front unit is free to go on while the units behind it
    // stay held.
    return &unit != frontUnit();
}

bool PE_ActiveLine::isBlockedFor(MatToken& unit) {
    return keepsLineStopped(unit);
}

// A unit can lie on two belts at once. One with just its rear here is passed over, so that a halt
// or restart on this belt does not take it along.
template <class Visit> void PE_ActiveLine::forEachUnitLeadingHere(Visit visit) const {
    forEachBeltUnitInMotionOrder([&](MatToken& unit) {
        PosSeg* leading = unit.leadingSegment();
        if ((leading && leading->element == this) || unit.element() == this)
            visit(unit);
    });
}

void PE_ActiveLine::standBelt(EventCtl* controller) {
    setCurrentSpeed(0, controller, false, false);
    if (accelerationEnabled_)
        setCurrentAcceleration(0, controller, false);
}

void PE_ActiveLine::startBelt(EventCtl* controller, bool applyToUnits) {
    if (accelerationEnabled_)
        setCurrentAcceleration(accelerationTowardTarget(), controller, applyToUnits);
    else
        setCurrentSpeed(targetSpeed(), controller, applyToUnits, false);
}

// Energy saving comes first and ends the call: the units already wait, so the belt alone is
// brought to a stand. Otherwise a belt that does not accumulate halts the other units leading here
// and then itself.
void PE_ActiveLine::unitHalted(MatToken& unit, EventCtl* controller) {
    if (saveEnergy_ && beltMoves() && allUnitsWaiting()) {
        stoppedBySaveEnergy_ = true;
        standBelt(controller);
        return;
    }
    if (accumulates() || holdGuard_)
        return;
    PosSeg* leading = unit.leadingSegment();
    if (unit.element() != this && !(leading && leading->element == this))
        return;
    // While the guard is set, a nested unitHalted() or unitResumed() that gets past its
    // energy-saving branch returns before it touches the other units.
    holdGuard_ = true;
    // Read before the units are halted, so that the stop below goes by the motion the belt had on
    // entry.
    const bool moving = beltMoves();
    if (controller) {
        forEachUnitLeadingHere([&](MatToken& other) {
            if (&other == &unit)
                return;
            other.updatePosition(*controller, false);
            // A unit reaching onto the belts behind holds them too.
            if (PosSeg* front = other.leadingSegment(); front && front->element == this)
                other.joinBlockedLists(true);
            other.halt(*controller, true);
        });
    }
    if (moving) {
        setCurrentSpeed(0, controller, false, false);
        if (accelerationEnabled_) {
            advanceMotion(controller);
            // lastA_ is written directly, so the station's state and the line event are brought
            // into line by hand afterwards.
            lastA_ = 0;
            if (controller) {
                if (MatCarrier* station = carrier())
                    station->updateState(controller->absoluteTime());
                rescheduleLineEvent(controller);
            }
        }
    }
    holdGuard_ = false;
}

void PE_ActiveLine::unitResumed(MatToken& unit, EventCtl* controller) {
    const bool standing = lastV_ == 0 && (!accelerationEnabled_ || lastA_ == 0);
    if (saveEnergy_ && standing && !allUnitsWaiting()) {
        stoppedBySaveEnergy_ = false;
        startBelt(controller, true);
        return;
    }
    if (accumulates() || keepsLineStopped(unit) || holdGuard_ || !controller)
        return;
    PosSeg* leading = unit.leadingSegment();
    if (unit.element() != this && !(leading && leading->element == this))
        return;
    holdGuard_ = true;
    forEachUnitLeadingHere([&](MatToken& other) {
        if (&other == &unit)
            return;
        other.updatePosition(*controller, false);
        // Taken off the lists before the restart, because heldByUnits() counts a belt with a
        // listed unit as held.
        other.leaveBlockedLists();
        other.restartMoving(*controller, true);
    });
    // Tested again because restarting the units may have set the belt going. The start is not
    // applied to the units, which were restarted in the loop.
    if (lastV_ == 0 && (!accelerationEnabled_ || lastA_ == 0))
        startBelt(controller, false);
    holdGuard_ = false;
}

// Starts this belt at speed x and then goes upstream belt by belt, through the unit that reaches
// back onto the belt before. A belt already in motion keeps its speed but still passes the restart
// on.
void PE_ActiveLine::restartChain(EventCtl* controller, double x) {
    const std::uint64_t pass = ++restartPasses;
    // A ring of belts, each unit reaching back onto the belt before, leads back here: each belt
    // takes part once.
    for (PE_ActiveLine* belt = this; belt && belt->restartPass_ != pass;) {
        belt->restartPass_ = pass;
        if (belt->lastA_ == 0 && std::fabs(belt->lastV_) < tolerance) {
            double speed = x;
            // Takes out rounding: with v_ at 0.5, an x larger by less than the tolerance becomes
            // exactly 0.5, and its negative counterpart exactly -0.5.
            if (belt->v_ < std::fabs(speed) && std::fabs(speed) - belt->v_ < tolerance)
                speed = speed < 0 ? -belt->v_ : belt->v_;
            belt->setCurrentSpeed(speed, controller, false, false);
            belt->setCurrentAcceleration(belt->accelerationTowardTarget(), controller, false);
        }
        MatToken* last = belt->movingBackwards_
                             ? belt->frontUnit()
                             : (belt->lastSegment() ? belt->lastSegment()->unit : nullptr);
        PosSeg* here = nullptr;
        for (PosSeg* segment = last ? last->firstSegment() : nullptr; segment && !here;
             segment = segment->nextOfUnit)
            if (segment->element == belt)
                here = segment;
        PosSeg* behind = !here                     ? nullptr
                         : last->movingBackwards() ? here->prevOfUnit
                                                   : here->nextOfUnit;
        ProdElement* upstream = behind ? behind->element : nullptr;
        if (!upstream || !upstream->isActiveLine() || upstream->isInterrupted() ||
            upstream->isPaused())
            return;
        auto* next = static_cast<PE_ActiveLine*>(upstream);
        // An accumulating belt without energy saving does not stand for its units, so the chain
        // ends there.
        if (!next->saveEnergy_ && next->accumulates())
            return;
        last->leaveBlockedLists();
        belt = next;
    }
}

// The motion is advanced before lastA_ and lastV_ are cleared, as the stretch since the last
// update depends on them.
void PE_ActiveLine::stopUnits(EventCtl& controller, bool flag) {
    cancelLineEvent(&controller);
    if (accelerationEnabled_) {
        advanceMotion(&controller);
        lastA_ = 0;
    }
    lastV_ = 0;
    PE_Line::stopUnits(controller, flag);
    if (saveEnergy_ || !accumulates())
        forEachUnit([&](MatToken& unit) {
            if (unit.element() == this)
                unit.forgetRememberedSpeed();
        });
    if (MatCarrier* station = carrier())
        station->updateState(controller.absoluteTime());
}

void PE_ActiveLine::continueUnits(EventCtl& controller, bool flag) {
    if (flag) {
        PE_Line::continueUnits(controller, flag);
        return;
    }
    // The front unit leaves the list first, because the heldByUnits() test below would otherwise
    // still count it.
    if (MatToken* front = frontUnit())
        removeBlockedUnit(front);
    if (saveEnergy_ &&
        (accumulates() ? firstSegment() != nullptr : !heldByUnits() && !stoppedByMUDist_))
        stoppedBySaveEnergy_ = false;
    // Brings the belt's clock up to now while the old motion still holds. Done after lastV_ is
    // set, the time spent standing would count as travel.
    advanceMotion(&controller);
    lastV_ = targetSpeed();
    if (accelerationEnabled_)
        lastA_ = accelerationTowardTarget();
    PE_Line::continueUnits(controller, false);
    if (MatCarrier* station = carrier())
        station->updateState(controller.absoluteTime());
    rescheduleLineEvent(&controller);
}

void PE_ActiveLine::accumulatingChanged() {
    EventCtl* controller = eventController();
    if (firstSegment() && controller && controller->isInitialized())
        retime(controller);
}

// The station's state: a belt held by its units, or stopped to save energy, is blocked; a
// queue on a running belt counts as the line's.

bool PE_ActiveLine::isHeldStill() const {
    // An empty belt is not held still, even with stoppedBySaveEnergy_ set. For a held belt that is
    // not down, isBlocked() is true and isWaiting() and isWorking() are false.
    return firstSegment() && (stoppedBySaveEnergy_ || (!accumulates() && heldByUnits()));
}

bool PE_ActiveLine::isWaiting() const {
    return !isDown() && !isHeldStill() && PE_Line::isWaiting();
}

bool PE_ActiveLine::isWorking() const {
    return !isDown() && !isHeldStill() && PE_Line::isWorking();
}

bool PE_ActiveLine::isBlocked() const {
    return !isDown() && (isHeldStill() || PE_Line::isBlocked());
}
