/*
 * Drives a belt that carries its units at a common speed, with or without acceleration. The belt's
 * speed, acceleration and direction hold for the time in lastT_, and advanceMotion carries them
 * forward on demand, so it must run before they are read or replaced. Each change goes on to the
 * units through setCurrentSpeed or setCurrentAcceleration, after which the belt's next own event
 * is worked out. A single pending record, nextEv_, stands for whichever comes first: target speed
 * reached, standstill before turning, or MU distance complete. Its handlers set new targets, and
 * so the cycle continues.
 */
#include "KorvantCore/elements/PE_ActiveLine.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <limits>
#include <string>

XQHRuntimeClass PE_ActiveLine::myXQHRuntimeClass = {&PE_Line::myXQHRuntimeClass, 0, 0,
                                                    "PE_ActiveLine", sizeof(PE_ActiveLine)};
std::int32_t PE_ActiveLine::classNumber = 0;

PE_ActiveLine::PE_ActiveLine(MatCarrier* carrier) : PE_Line(carrier) {
    setConveys(true);
}

PE_ActiveLine::PE_ActiveLine(MatCarrier* carrier, int mode) : PE_Line(carrier, mode) {
    setConveys(true);
    if (mode == NwObj::modeCopy)
        own_ = 0;
}

// The mode decides which values count as own: a copy keeps the template's set, a derived class
// owns all, any other mode inherits everything.
PE_ActiveLine::PE_ActiveLine(MatCarrier& carrier, const PE_ActiveLine& templateLine, int mode)
    : PE_Line(carrier, templateLine, mode), v_(templateLine.v_),
      movingBackwards_(templateLine.movingBackwards_), backwards_(templateLine.backwards_),
      accelerationEnabled_(templateLine.accelerationEnabled_),
      gapIsPitch_(templateLine.gapIsPitch_), minimumGap_(templateLine.minimumGap_),
      saveEnergy_(templateLine.saveEnergy_), acceleration_(templateLine.acceleration_),
      braking_(templateLine.braking_), lastV_(templateLine.lastV_), lastA_(templateLine.lastA_),
      gap_(templateLine.gap_) {
    setConveys(true);
    if (mode == NwObj::modeCopy)
        own_ = templateLine.own_;
    else if (mode == NwObj::modeDeriveClass)
        own_ = allOwnValues;
    else
        own_ = 0;
    // The pointer is shared with the template unless the control is an own value, in which case it
    // is copied. own_ must be set before this, because ownsValue decides here and again when the
    // control is freed.
    finalSpeedCtrl_ = templateLine.finalSpeedCtrl_;
    if (ownsValue(ownSpeedCtrl) && finalSpeedCtrl_)
        finalSpeedCtrl_ = PathVar::createCopy(*finalSpeedCtrl_);
}

PE_ActiveLine::~PE_ActiveLine() {
    freeOwnSpeedCtrl();
}

// An inherited control belongs to another line, so it is only forgotten here; destroying it would
// leave that line with a dangling pointer.
void PE_ActiveLine::freeOwnSpeedCtrl() {
    if (ownsValue(ownSpeedCtrl))
        PathVar::destroy(finalSpeedCtrl_);
    finalSpeedCtrl_ = nullptr;
}

const XQHRuntimeClass* PE_ActiveLine::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t PE_ActiveLine::memUsage() const {
    // Swaps the base object's size for this class's size, so that the base part is not counted
    // twice. A shared control is left out, since its owner counts it.
    std::size_t bytes = PE_Line::memUsage() - sizeof(PE_Line) + sizeof(PE_ActiveLine);
    if (ownsValue(ownSpeedCtrl) && finalSpeedCtrl_)
        bytes += sizeof(PathVar) + finalSpeedCtrl_->contentSize();
    return bytes;
}

std::unique_ptr<ProdElement> PE_ActiveLine::cloneElement(MatCarrier& carrier, int mode) const {
    // Positions are worked out lazily, so the units are brought up to date before the copy reads
    // them. This changes the units, hence the cast in a const method.
    const_cast<PE_ActiveLine*>(this)->updateUnitPositions();
    return std::make_unique<PE_ActiveLine>(carrier, *this, mode);
}

bool PE_ActiveLine::isDown() const {
    return isInterrupted() || isPaused();
}

// The belt's motion

void PE_ActiveLine::advanceMotion(EventCtl* controller) {
    if (!controller)
        return;
    // The clock is kept in two parts, subtracted separately so that a large time base costs no
    // precision. From relative 4 to 10 on an unchanged base, 6 have elapsed.
    const double elapsed =
        (controller->now() - lastT_.relative) + (controller->timeBase() - lastT_.base);
    if (elapsed <= 0)
        return;
    // The time is noted even without acceleration; otherwise a later acceleration would be applied
    // to a stretch already driven at constant speed. With speed 1 and acceleration 0.5, 6 time
    // units give speed 4.
    lastT_ = MatToken::Clock{controller->now(), controller->timeBase()};
    if (accelerationEnabled_ && std::isfinite(lastV_))
        lastV_ += elapsed * lastA_;
}

// The speed the belt would aim at if no unit blocked it. The MU distance holds it only while it
// moves forwards; saving energy holds it while it is empty or marked as stopped.
double PE_ActiveLine::ownTargetSpeed() {
    advanceMotion(eventController());
    if (isDown())
        return 0;
    if (!movingBackwards_ && isHeldByGap())
        return 0;
    if (saveEnergy_ && (!firstSegment() || stoppedBySaveEnergy_))
        return 0;
    return speed();
}

bool PE_ActiveLine::startsUnitsBackwards() const {
    // While a standstill event is pending the belt is still braking out of its old direction, so
    // units start the way it really moves; otherwise the direction set applies.
    return nextEv_ && nextEv_->type == standstillEventType ? movingBackwards_ : backwards_;
}

double PE_ActiveLine::targetSpeed() {
    // On a line that does not accumulate, one stopped unit holds the whole belt.
    if (!accumulates() && isHeldByStoppedUnit())
        return 0;
    return ownTargetSpeed();
}

// The amount is chosen first and signed last by the direction set. Forwards from speed 1 to target
// 2 gives acceleration_, from 3 to 2 gives -braking_. A belt still moving forwards but set to
// backwards also gets -braking_, which slows it towards the standstill where it turns.
double PE_ActiveLine::accelerationTowardTarget() {
    double a = 0;
    if (movingBackwards_ != backwards_) {
        a = braking_;
    } else {
        const double target = targetSpeed();
        if (std::fabs(target - lastV_) < tolerance)
            return 0;
        a = std::fabs(target) - std::fabs(lastV_) >= tolerance ? acceleration_ : -braking_;
    }
    return backwards_ ? -a : a;
}

void PE_ActiveLine::setCurrentSpeed(double speed, EventCtl* controller, bool applyToUnits,
                                    bool updateDirection) {
    advanceMotion(controller);
    // At an unchanged speed the units keep their plans. A running belt without acceleration still
    // looks for its line event again, since the MU distance may have changed meanwhile.
    if (speed == lastV_) {
        if (lastV_ != 0 && !accelerationEnabled_)
            rescheduleLineEvent(controller);
        return;
    }
    lastV_ = speed;
    bool turned = false;
    if (applyToUnits) {
        // Units must be placed with the speed they have had so far before they get the new one;
        // otherwise the elapsed stretch would be counted at the wrong speed.
        if (controller)
            forEachBeltUnit([&](MatToken& unit) { unit.updatePosition(*controller, false); });
        if (updateDirection) {
            const bool before = movingBackwards_;
            // The sign of the speed gives the direction: 2 is forwards, -2 backwards. Near zero
            // there is no usable sign, so the direction set is taken.
            movingBackwards_ = nearlyEqual(lastV_, 0) ? backwards_ : lastV_ < tolerance;
            turned = before != movingBackwards_ && controller;
            if (turned)
                turnBookedUnits(*controller);
        }
        forEachBeltUnit([&](MatToken& unit) {
            unit.changeSpeed(unit.targetSpeed(controller), controller, !unit.usesAcceleration(),
                             true);
        });
    }
    // Comes after the belt's units have turned and changed speed, so that those let go at the
    // border start against the new motion.
    if (turned)
        letGoUnitsHeldAtBorder(*controller);
    // With acceleration on, the line event also depends on lastA_, so it is left to
    // setCurrentAcceleration or to the caller.
    if (controller && !accelerationEnabled_) {
        if (MatCarrier* station = carrier())
            station->updateState(controller->absoluteTime());
        rescheduleLineEvent(controller);
    }
}

void PE_ActiveLine::setCurrentAcceleration(double acceleration, EventCtl* controller,
                                           bool applyToUnits) {
    const double old = lastA_;
    // Must come before lastA_ is replaced: the time gone by belongs to the old acceleration.
    advanceMotion(controller);
    lastA_ = acceleration;
    if (applyToUnits && controller) {
        forEachBeltUnit([&](MatToken& unit) { unit.updatePosition(*controller, false); });
        if (acceleration != old)
            updateUnitMovement(controller);
        // Units without acceleration of their own have nothing to change, but their planned events
        // rest on the belt's motion and are planned again.
        forEachBeltUnit([&](MatToken& unit) {
            if (unit.usesAcceleration())
                unit.changeAcceleration(unit.targetAcceleration(), controller, true, true);
            else
                unit.replan(controller);
        });
    }
    if (controller) {
        if (MatCarrier* station = carrier())
            station->updateState(controller->absoluteTime());
        rescheduleLineEvent(controller);
    }
}

// Turns only the units whose booking point lies on this belt; others merely reach onto it and take
// their direction from elsewhere. The booking segment then agrees with the unit's direction, so
// its mark is cleared.
void PE_ActiveLine::turnBookedUnits(EventCtl& controller) const {
    forEachUnit([&](MatToken& unit) {
        if (unit.elementUnderBookingPoint() != this)
            return;
        unit.setDirection(controller, movingBackwards_);
        if (PosSeg* location = unit.bookingSegment())
            location->differentDir = false;
    });
}

// Looks for units that reach onto this belt but are booked on a neighbouring conveying line. If
// that line now turns them its own way, they are placed, take over its direction and start again;
// otherwise they would go on waiting at the border although this belt has turned.
void PE_ActiveLine::letGoUnitsHeldAtBorder(EventCtl& controller) const {
    forEachUnit([&](MatToken& unit) {
        ProdElement* booked = unit.elementUnderBookingPoint();
        if (booked == this || booked != unit.element() || !booked->isLine() || !booked->conveys() ||
            !static_cast<const PE_Line*>(booked)->turnsUnitItsWay(unit))
            return;
        unit.updatePosition(controller, false);
        unit.updateDirectionFromElement();
        unit.noteSensorPositions();
        unit.restartMoving(controller, true);
    });
}

// With acceleration only the acceleration changes here, and the speed follows until the line
// event; without it the speed jumps at once.
void PE_ActiveLine::retime(EventCtl* controller) {
    if (accelerationEnabled_)
        setCurrentAcceleration(accelerationTowardTarget(), controller, true);
    else
        setCurrentSpeed(targetSpeed(), controller, true, false);
}

// Animation steps

MatToken* PE_ActiveLine::firstMovingUnit(EventCtl& controller) {
    // The test also updates the unit's position, which the animation step is then reckoned from.
    // An infinite speed does not count as moving.
    auto moves = [&](MatToken& unit) {
        unit.updatePosition(controller, false);
        const double speed = unit.currentSpeed();
        return std::isfinite(speed) && !nearlyEqual(speed, 0);
    };
    PosSeg* first = firstSegment();
    if (!first || moves(*first->unit))
        return first ? first->unit : nullptr;
    MatToken* visited = first->unit;
    for (PosSeg* segment = first->towardsEntrance(); segment;
         segment = segment->towardsEntrance()) {
        if (segment->unit->element() != this)
            continue;
        visited = segment->unit;
        if (moves(*visited))
            return visited;
    }
    // When no unit moves, the last one looked at is returned, so null means an empty belt and not
    // a standing one.
    return visited;
}

// Plans the next animation step from a single unit, which stands for the belt's motion. Fewer than
// two animation positions leave nothing to step through.
void PE_ActiveLine::updateUnitMovement(EventCtl* controller) {
    if (!controller || !needsAnimationRefresh(controller))
        return;
    const int positions = animationPositions();
    MatToken* unit = positions > 1 ? firstMovingUnit(*controller) : nullptr;
    if (!unit)
        return;
    const double b = std::fabs(unit->currentSpeed());
    const double c = std::fabs(unit->currentAcceleration());
    const double e = std::fabs(distanceToAnimationPosition(*unit));
    double delay = 0;
    if (c != 0) {
        // The smaller root of c/2 t² + b t = e.
        if (b < tolerance && unit->hasFlag(MatToken::userStopped))
            return;
        // With speed 1, acceleration 2 and distance 2 this is (sqrt(9) - 1) / 2 = 1.
        delay = (std::sqrt(2 * c * e + b * b) - b) / c;
    } else {
        // Positions that would pass faster than the time tolerance are not stepped through.
        if (!std::isfinite(b) || b < tolerance || length() / positions / b < tolerance)
            return;
        delay = e / b;
    }
    scheduleAnimationStep(*controller, delay);
}

// Line events

double PE_ActiveLine::nextLineEvent(std::int32_t& type) {
    // Type 0 with delay -1 means that there is no event; every early return below hands back what
    // has been found so far.
    type = 0;
    double delay = -1;
    if (accelerationEnabled_ && std::fabs(lastA_) >= tolerance && std::isfinite(lastV_)) {
        // A belt that is turning must first come to rest: at speed 2 and acceleration -0.5 that
        // takes 4. Otherwise the target counts: from 0.5 to 2 at 0.5 takes 3. An infinite target
        // is never reached this way and gets no event.
        if (movingBackwards_ != backwards_) {
            type = standstillEventType;
            delay = -lastV_ / lastA_;
        } else if (const double target = ownTargetSpeed(); std::isfinite(target)) {
            type = speedReachedEventType;
            delay = (target - lastV_) / lastA_;
        }
    }
    // The MU distance is awaited only when moving forwards with a unit on the belt. The guard
    // keeps handleGapReached from booking again the event it is just handling.
    if (gap_ == -1 || movingBackwards_ || gapEventGuard_ || !firstSegment())
        return delay;
    EventCtl* controller = eventController();
    bool moving = v_ != 0;
    if (accelerationEnabled_) {
        advanceMotion(controller);
        moving = lastV_ != 0 || lastA_ != 0;
    }
    if (!accumulates()) {
        MatToken* front = exitUnitAt(0);
        if (front && (front->blockBegin() != -1 || front->hasFlag(MatToken::waiting)))
            return delay;
    }
    if (!moving || isDown())
        return delay;
    PosSeg* last = lastSegment();
    MatToken& unit = *last->unit;
    if (controller)
        unit.updatePosition(*controller, false);
    const double extent = unit.extent();
    // The distance counts from the rear of the last unit, so that unit must lie wholly on this
    // line in one segment. While part of it is still outside there is nothing to measure yet.
    if (last->differentDir) {
        if (unit.hasFlag(MatToken::frontBeyondLine) || !last->isFirstOfUnit() ||
            !last->isLastOfUnit())
            return delay;
    } else if (!(std::fabs(last->rearOffset - extent) < tolerance &&
                 !unit.hasFlag(MatToken::backBeyondLine) && last->isFirstOfUnit() &&
                 last->isLastOfUnit())) {
        return delay;
    }
    // What the rear still has to travel: 1.5 when 2 is required and the rear stands at 0.5. Values
    // near zero become exactly 0, so that a distance completed right now still gets its event,
    // while a negative one is already past.
    double f = requiredGap() - last->rearCoordinate();
    if (nearlyEqual(f, 0))
        f = 0;
    if (f < 0)
        return delay;
    const double h = std::fabs(unit.currentSpeed());
    const double g = unit.currentAcceleration();
    if (h == 0 && g == 0)
        return delay;
    double t = 0;
    double l = 0;
    if (accelerationEnabled_) {
        // The distance is just complete and the belt is already braking, so another event would
        // only repeat that stop.
        if (lastA_ < 0 && f == 0)
            return delay;
        const double m = std::fabs(targetSpeed());
        if (std::fabs(h - m) >= tolerance && g != 0) {
            // t and l are the time and the way until the unit has changed to the belt's target
            // speed.
            t = (m - h) / g;
            l = (g / 2 * t + h) * t;
            if (l > 0 && l > f) {
                // The distance is complete before the speed change ends, so the time is solved
                // from the way. With speed 1, acceleration 2 and 2 to go, the root is 3 and the
                // time (3 - 1) / 2 = 1. A negative value under the root means that the rear comes
                // to rest short of it.
                const double o = 2 * g * f + h * h;
                if (o < 0)
                    return delay;
                t = (std::sqrt(o) - h) / g;
                l = f;
            }
        }
    }
    if (f > l) {
        if (h == 0)
            return delay;
        t += (f - l) / h;
    }
    // Only one event is kept, the earlier; at equal times the speed event stays. Its handler sets
    // the acceleration anew, which looks for the MU distance again.
    if (type == 0 || t < delay) {
        type = gapReachedEventType;
        delay = t;
    }
    return delay;
}

// Replaces the belt's single pending event. Type 0, or a belt that is down, merely cancels the old
// one.
void PE_ActiveLine::scheduleLineEvent(EventCtl* controller, double delay, std::int32_t type,
                                      OLObject* sender) {
    if (!controller)
        return;
    // Rounding can put an event slightly into the past; it is then due now.
    if (delay < 0 && delay > -tolerance)
        delay = 0;
    if (nextEv_) {
        // An identical event is left in place, so that repeated planning does not change its turn
        // among events of the same time.
        const OLObject* pendingSender = nextEv_->sender ? nextEv_->sender->getOLObject() : nullptr;
        if (nextEv_->type == type && pendingSender == sender &&
            nextEv_->time == controller->now() + delay)
            return;
        EventRecord* pending = nextEv_;
        // The pointer is cleared before cancelling, so that nothing called back from there finds a
        // record about to go.
        nextEv_ = nullptr;
        controller->cancelEvent(pending);
    }
    if (type == 0 || isDown())
        return;
    auto* record = (new EventRecord)->init(delay, type, *this, sender);
    // The record is remembered only when the controller has accepted it.
    if (controller->insertEvent(record))
        nextEv_ = record;
}

void PE_ActiveLine::rescheduleLineEvent(EventCtl* controller) {
    if (!controller)
        return;
    std::int32_t type = 0;
    const double delay = nextLineEvent(type);
    scheduleLineEvent(controller, delay, type, this);
}

void PE_ActiveLine::cancelLineEvent(EventCtl* controller) {
    if (!nextEv_)
        return;
    EventRecord* pending = nextEv_;
    nextEv_ = nullptr;
    if (controller)
        controller->cancelEvent(pending);
}

void PE_ActiveLine::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case speedReachedEventType:
        handleSpeedReached(controller);
        break;
    case standstillEventType:
        handleStandstill(controller);
        break;
    case gapReachedEventType:
        handleGapReached(controller);
        break;
    default:
        PE_Line::onEvent(record, controller);
        return;
    }
}

// Returns the event that is to stand for the unit: the one given, or a new one for the moment its
// booking point reaches the target here. When a new one is made, the given one is freed, so the
// caller must go on with the result alone.
EventRecord* PE_ActiveLine::elementEventFirst(EventRecord* lineEvent, MatToken& unit, double target,
                                              bool sameSense) {
    // The booking point's coordinate here, also while it still lies before the entrance.
    double position = 0;
    if (unit.elementUnderBookingPoint() == this)
        position = unit.bookingPosition();
    else if (unit.firstSegment() && unit.firstSegment()->element == this)
        position = unit.firstSegment()->pos - unit.bookingOffset();
    else
        return lineEvent;
    const double v = unit.currentSpeed();
    if (std::fabs(v) < tolerance)
        return lineEvent;
    // With the target at 5, the booking point at 2 and speed 1.5, the delay is 2. A negative delay
    // means that the target lies behind the unit's motion.
    double delay = (sameSense ? target - position : position - target) / v;
    if (delay <= -tolerance)
        return lineEvent;
    if (delay < tolerance)
        delay = 0;
    // The given event's time is compared as a delay, so it must not yet have been put into the
    // controller's queue. A mere move step gives way even when it is earlier.
    if (lineEvent && lineEvent->time <= delay && lineEvent->type != MatToken::moveStepEventType)
        return lineEvent;
    if (lineEvent)
        lineEvent->discardAndFree();
    return (new EventRecord)->init(delay, MatToken::elementEventType, unit, this);
}

void PE_ActiveLine::onEventRemoved(EventRecord& record) {
    // The controller is dropping the record; keeping the pointer would leave it dangling for the
    // next cancel.
    if (&record == nextEv_)
        nextEv_ = nullptr;
    PE_Line::onEventRemoved(record);
}

void PE_ActiveLine::handleSpeedReached(EventCtl& controller) {
    nextEv_ = nullptr;
    advanceMotion(&controller);
    // The speed is set to the exact target instead of the integrated value, so that rounding
    // leaves no remainder and accelerationTowardTarget then yields 0. With an MU distance or
    // energy saving, the target may be 0 instead of the full speed.
    if (gap_ == -1) {
        if (saveEnergy_)
            lastV_ = movingBackwards_ ? -v_ : targetSpeed();
        else
            lastV_ = movingBackwards_ ? -v_ : v_;
    } else {
        lastV_ = movingBackwards_ ? -v_ : ownTargetSpeed();
    }
    setCurrentAcceleration(accelerationTowardTarget(), &controller, true);
    runSpeedControl();
}

void PE_ActiveLine::handleStandstill(EventCtl& controller) {
    nextEv_ = nullptr;
    advanceMotion(&controller);
    // Exactly zero is set, free of rounding, and the direction turns here. Units and segments must
    // follow before the new acceleration is worked out, since that goes by the direction now
    // valid.
    lastV_ = 0;
    movingBackwards_ = backwards_;
    forEachUnit([&](MatToken& unit) {
        if (unit.elementUnderBookingPoint() == this)
            unit.setDirection(controller, movingBackwards_);
    });
    for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
        segment->differentDir = false;
    setCurrentAcceleration(accelerationTowardTarget(), &controller, true);
    letGoUnitsHeldAtBorder(controller);
    updateUnitMovement(&controller);
    runSpeedControl();
}

void PE_ActiveLine::runSpeedControl() {
    if (finalSpeedCtrl_ && !finalSpeedCtrl_->isVoid())
        queueControl(finalSpeedCtrl_, nullptr, speedControlKind);
}

void PE_ActiveLine::handleGapReached(EventCtl& controller) {
    nextEv_ = nullptr;
    // The units may have moved differently from what was planned. With 1.5 free and 2 required the
    // distance is still short, so the event is booked anew instead of stopping the belt.
    if (freeLengthAtEntrance() - requiredGap() <= -tolerance ||
        (!std::isfinite(lastV_) && std::fabs(requiredGap() - length()) < tolerance)) {
        rescheduleLineEvent(&controller);
        return;
    }
    // As a minimum the distance does not stop the belt; it just lets the next unit in from now on.
    if (minimumGap_) {
        if (accelerationEnabled_) {
            gapEventGuard_ = true;
            rescheduleLineEvent(&controller);
            gapEventGuard_ = false;
        }
        tryPassOn(&controller, true);
        return;
    }
    // The mark must be set before the belt is stopped: exactly at the distance, isHeldByGap holds
    // the belt only because of it. The guard spans the stop, which would otherwise book this same
    // event again at once.
    stoppedByMUDist_ = true;
    gapEventGuard_ = true;
    if (accelerationEnabled_) {
        advanceMotion(&controller);
        setCurrentAcceleration(backwards_ ? braking_ : -braking_, &controller, true);
    } else {
        setCurrentSpeed(0, &controller, true, false);
    }
    gapEventGuard_ = false;
    tryPassOn(&controller, true);
    checkGapDeadlock();
}

void PE_ActiveLine::checkGapDeadlock() {
    // Full, with the belt waiting for a unit that the capacity keeps out, and the front unit
    // standing short of the exit: nothing will ever move again.
    const MatCarrier* station = carrier();
    // Capacity -1 stands for unlimited, and such a station cannot be full.
    if (!station || station->capacity() == -1 ||
        static_cast<std::uint32_t>(station->capacity()) != station->unitCount())
        return;
    // A front unit that is finished, or that has a genuine event pending, may still move, so no
    // deadlock is reported.
    const MatToken* front = unitAt(0);
    if (!front || front->finishedTime() != -1 ||
        (front->pendingEvent() && !front->hasFlag(MatToken::rememberedEv)))
        return;
    const std::string path = getPath().value_or(std::string{});
    if (!ResMessage::loadUtf8With1(gapDeadlockMessage, MsgArg::fromString(path.c_str()))
             .reportErrorUtf8())
        return;
    // Stopped by the user: the station is shown in its frame.
    Node* node = stationNode();
    if (!node)
        return;
    if (NwObj* frame = node->getLocation(); frame && frame->isKindOf(Network::Class()))
        static_cast<Network*>(frame)->openDialog(false);
    Palete::selectObjectAlone(*node);
}

// The MU distance

double PE_ActiveLine::freeLengthAtEntrance() {
    PosSeg* last = lastSegment();
    if (!last)
        return length();
    MatToken& unit = *last->unit;
    if (EventCtl* controller = eventController())
        unit.updatePosition(*controller, false);
    const double r = last->rearCoordinate();
    const bool wholly = std::fabs(last->rearOffset - unit.extent()) < tolerance &&
                        !unit.hasFlag(MatToken::backBeyondLine) && last->isFirstOfUnit() &&
                        last->isLastOfUnit();
    // A rear at 0 is ambiguous: the unit has just come in completely, or it still sticks out of
    // the entrance. The latter gives -1.
    if (nearlyEqual(r, 0) && !wholly)
        return -1;
    // At infinite speed units jump, so the way up to the unit ahead or the end of the element is
    // counted as well. It is capped at the required distance: 0.5 free plus 4 ahead with 2
    // required gives 2, which never looks like too much.
    if (std::isfinite(v_))
        return r;
    double toEnd = 0;
    if (PosSeg* ahead = unit.segmentAhead(*last); ahead && ahead->unit)
        toEnd = std::fabs(ahead->rearCoordinate() - last->pos);
    else if (distanceToElementEnd(unit, toEnd))
        toEnd = std::fabs(toEnd);
    return std::min(requiredGap(), r + toEnd);
}

double PE_ActiveLine::requiredGap() {
    PosSeg* last = lastSegment();
    if (!gapIsPitch_ || !last)
        return gap_;
    // A pitch runs from unit to unit, so the last unit's own extent is taken off: pitch 2 with
    // extent 0.5 leaves a distance of 1.5.
    const double required = gap_ - last->unit->extent();
    if (required < 0) {
        // Kept as it is: the belt runs with the negative distance.
        const std::string path = getPath().value_or(std::string{});
        ResMessage::loadUtf8With1(longerThanPitchMessage, MsgArg::fromString(path.c_str()))
            .reportErrorUtf8();
    }
    return required;
}

bool PE_ActiveLine::isHeldByGap() {
    if (gap_ == -1 || minimumGap_)
        return false;
    const double diff = freeLengthAtEntrance() - requiredGap();
    // With 2 required, 2.3 free holds the belt in any case, but 2 free only after the event has
    // stopped it. Without the mark a belt that is just reaching the distance would count as held
    // before its event had run.
    return diff >= tolerance || (std::fabs(diff) < tolerance && stoppedByMUDist_);
}

bool PE_ActiveLine::isEntranceGapShort() const {
    // Reading the free length updates the last unit's position, hence the cast.
    auto* self = const_cast<PE_ActiveLine*>(this);
    return gap_ != -1 && firstSegment() &&
           self->freeLengthAtEntrance() - self->requiredGap() <= -tolerance;
}

void PE_ActiveLine::rescheduleSpeedEvent(EventCtl& controller) {
    rescheduleLineEvent(&controller);
}

// What the units ask

double PE_ActiveLine::unitSpeedAt(MatToken&) {
    // Units ask for the speed at the current moment, so an accelerating belt must be brought up to
    // now first.
    advanceMotion(eventController());
    if (isDown())
        return 0;
    if (!movingBackwards_ && isHeldByGap())
        return 0;
    if (saveEnergy_ && (!firstSegment() || stoppedBySaveEnergy_))
        return 0;
    const double d = std::fabs(lastV_);
    // A standing belt without acceleration offers its speed to a unit that starts it.
    if (d < tolerance && !accelerationEnabled_ && (!accumulates() || saveEnergy_))
        return speed();
    return movingBackwards_ ? -d : d;
}

// How far a unit may jump at infinite speed: up to the unit ahead, or else to the end of the
// element. Overlap through rounding is cut off at 0, so no unit is sent back.
double PE_ActiveLine::instantMoveDistance(MatToken& unit) {
    double toEnd = 0;
    PosSeg* leading = unit.leadingSegment();
    if (leading)
        if (PosSeg* ahead = unit.segmentAhead(*leading); ahead && ahead->unit)
            return std::max(0.0, unit.movingBackwards() == leading->differentDir
                                     ? ahead->rearCoordinate() - leading->pos
                                     : leading->rearCoordinate() - ahead->pos);
    return distanceToElementEnd(unit, toEnd) ? std::fabs(toEnd) : 0;
}

// Entry, passing on and exit

bool PE_ActiveLine::canEnter(MatToken& unit) {
    if (!PE_Line::canEnter(unit))
        return false;
    // While the belt runs forwards, the next unit must wait until the last one has cleared the
    // distance; an empty belt has nobody to keep it from.
    return !(gap_ != -1 && firstSegment() && !movingBackwards_ &&
             freeLengthAtEntrance() - requiredGap() <= -tolerance);
}

bool PE_ActiveLine::enter(MatToken& unit) {
    EventCtl* controller = eventController();
    // A belt braking or standing for its MU distance stops changing speed before the unit comes
    // in, so that the unit does not take over that braking; retime picks the right acceleration
    // afterwards.
    if (accelerationEnabled_ && gap_ != -1 && !minimumGap_ && lastA_ * lastV_ <= 0)
        setCurrentAcceleration(0, controller, true);
    if (!PE_Line::enter(unit))
        return false;
    // A distance event due at this very moment was meant to let in the unit that is now here; left
    // pending, it would act on the wrong last unit.
    if (gap_ != -1 && nextEv_ && nextEv_->type == gapReachedEventType && controller &&
        std::fabs(nextEv_->time - controller->now()) < tolerance)
        cancelLineEvent(controller);
    if ((gap_ == -1 || minimumGap_) && (!saveEnergy_ || lastV_ != 0 || lastA_ != 0))
        return true;
    // The new unit ends both kinds of hold. The marks must go before retime, which would otherwise
    // find a target speed of 0 and leave the belt standing.
    stoppedByMUDist_ = false;
    stoppedBySaveEnergy_ = false;
    unit.setWaiting(false);
    retime(controller);
    return true;
}

bool PE_ActiveLine::waitsAtExitEnd(const MatToken& unit) const {
    if (isOnVehicle() && !movingBackwards_)
        return false;
    const PosSeg* leading = unit.leadingSegment();
    if (!leading)
        return false;
    if (const ProdElement* on = leading->element;
        on && on->isLine() && static_cast<const PE_Line*>(on)->isOnVehicle())
        return movingBackwards_;
    return PE_Line::waitsAtExitEnd(unit);
}

void PE_ActiveLine::tryPassOn(EventCtl* controller, bool retry) {
    // With the distance still short no unit could enter anyway; the distance event calls this
    // again when it is complete.
    if (gap_ != -1 && !movingBackwards_ && firstSegment() &&
        freeLengthAtEntrance() - requiredGap() <= -tolerance)
        return;
    PE_Line::tryPassOn(controller, retry);
}

void PE_ActiveLine::afterUnitLeft(EventCtl* controller, MatToken& unit, bool throughEntrance) {
    if (gap_ == -1) {
        PE_Line::afterUnitLeft(controller, unit, throughEntrance);
        return;
    }
    const MatCarrier* station = carrier();
    // With an MU distance it is normally that event which lets units in. Only a station that was
    // full until now, say capacity 5 with 4 units left, may have refused one for lack of room, so
    // it is asked again here.
    if (station && station->capacity() != -1 && station->capacity() == ownUnitCount() + 1 &&
        (!isEntranceGapShort() || movingBackwards_))
        tryPassOn(controller, false);
}

void PE_ActiveLine::afterUnitReachedEnd(EventCtl* controller, MatToken& unit) {
    // The pending or coming distance event passes units on itself, so doing it here would be too
    // early.
    if (gap_ != -1 && ((isEntranceGapShort() && !movingBackwards_) ||
                       (nextEv_ && nextEv_->type == gapReachedEventType)))
        return;
    PE_Line::afterUnitReachedEnd(controller, unit);
}

void PE_ActiveLine::unitReachedEnd(MatToken& unit, EventCtl* controller) {
    PE_Line::unitReachedEnd(unit, controller);
    // A unit standing at the end can block a belt that does not accumulate, so the distance event
    // is worked out again.
    if (gap_ != -1)
        rescheduleLineEvent(controller);
}

void PE_ActiveLine::takeUnit(MatToken& unit, EventCtl* controller, bool direct) {
    // The belt's speed must be current before the base class takes the unit in.
    if (accelerationEnabled_)
        advanceMotion(controller);
    PE_Line::takeUnit(unit, controller, direct);
}

void PE_ActiveLine::unitRemoved(MatToken& unit, EventCtl* controller, bool throughEntrance,
                                bool wasLast) {
    // The last unit leaving before its MU distance was complete leaves the belt free to stop
    // for the next one at once.
    const bool gapEventNow =
        gap_ != -1 && wasLast && !movingBackwards_ && controller && isEntranceGapShort();
    // A unit gone from the belt holds it no longer.
    removeBlockedUnit(&unit);
    // With at most one segment left, no other unit needs the belt, so it stops to save energy. The
    // leaving unit is not touched, because applyToUnits is false.
    if (saveEnergy_ && segmentCount() < 2) {
        setCurrentSpeed(0, controller, false, false);
        if (accelerationEnabled_)
            setCurrentAcceleration(0, controller, false);
    }
    PE_Line::unitRemoved(unit, controller, throughEntrance, wasLast);
    // The front unit gone, the units that waited behind it can move: a belt stopped to save
    // energy would hold them for ever.
    if (stoppedBySaveEnergy_ && !throughEntrance && firstSegment()) {
        stoppedBySaveEnergy_ = false;
        startBelt(controller, true);
    }
    // Booked with delay 0 after the base class has finished the removal, so that the handler sees
    // the belt without the unit.
    if (gapEventNow)
        scheduleLineEvent(controller, 0, gapReachedEventType, this);
}

// The run

void PE_ActiveLine::simReset(EventCtl& controller) {
    PE_Line::simReset(controller);
    lastA_ = 0;
    lastT_ = MatToken::Clock{controller.now(), controller.timeBase()};
    lastV_ = 0;
    // The pointer is only forgotten; nothing is cancelled here.
    nextEv_ = nullptr;
    // Units left on the belt keep the marks and counts that hold them; only an empty belt starts
    // afresh.
    if (!firstSegment()) {
        stoppedByMUDist_ = false;
        stoppedBySaveEnergy_ = false;
        countUserStopped(-userStoppedCount());
        clearBlockedUnits();
    }
    // A distance longer than the line is reported on the console but stays in force.
    if (gap_ > length()) {
        ResMessage message = ResMessage::loadUtf8(gapOutOfRangeMessage);
        std::string line = getPath().value_or(std::string{}) + ": " + std::to_string(gap_) + " > " +
                           std::to_string(length()) + ". " + message.formatUtf8();
        consoleWriteLine(line.c_str(), consoleMessage);
    }
}

void PE_ActiveLine::simInit(EventCtl& controller) {
    PE_Line::simInit(controller);
    if (accelerationEnabled_) {
        // With acceleration the belt starts from rest and speeds up; without it the target speed
        // applies at once.
        setCurrentSpeed(0, &controller, true, false);
        const double a = accelerationTowardTarget();
        if (a != lastA_)
            setCurrentAcceleration(a, &controller, true);
    } else if (const double t = targetSpeed(); t != lastV_) {
        setCurrentSpeed(t, &controller, true, false);
    }
    // Needed even when speed and acceleration stayed as they were, since the calls above are then
    // skipped and a waiting MU distance would have no event.
    rescheduleLineEvent(&controller);
}

void PE_ActiveLine::reportRefusedSpeed() {
    ResMessage::loadUtf8(CommonMessages::negativeSpeed).reportErrorUtf8();
}
