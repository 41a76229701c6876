// The handlers of the events that a length-oriented element plans for a unit lying on it: the
// close-up to the unit ahead, the booking point and the rear crossing element boundaries, the
// overhang at a line end flipping, sensors, reached speeds, the unit ahead changing its motion,
// and the unit taken off all its elements at once. Each brings the unit up to now, acts and
// replans.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>

void MatToken::setCollided(EventCtl&) {
    flags_ |= bmpd;
    notifyRow(rowCollided);
}

void MatToken::moveAlong(double distance, EventCtl& controller) {
    moveBy(movingBackwards_ ? -distance : distance, controller);
}

bool MatToken::runsAgainst(const PosSeg& segment) const {
    return segment.differentDir != movingBackwards_;
}

double MatToken::gapTo(const MatToken& ahead) const {
    PosSeg* leading = leadingSegment();
    PosSeg* next = leading ? segmentAhead(*leading) : nullptr;
    if (!next || next->unit != &ahead)
        return 0;
    if (headsToExit(*leading))
        return next->rearCoordinate() - leading->pos;
    return leading->rearCoordinate() - next->pos;
}

void MatToken::snapLeadingEnd(EventCtl& controller) {
    PosSeg* leading = leadingSegment();
    if (!leading || !leading->element)
        return;
    const double left = headsToExit(*leading) ? leading->element->length() - leading->pos
                                              : leading->rearCoordinate();
    if (left != 0 && std::fabs(left) < tolerance)
        moveAlong(left, controller);
}

void MatToken::onCloseUp(EventCtl& controller) {
    if (!content_) {
        // At the end of a buffer place: closed up behind the unit ahead, standing unless there
        // is room left.
        setCollided(controller);
        if (prod_ && prod_->isKindOf(PE_Buffer::Class()))
            static_cast<PE_Buffer*>(prod_)->closeUpBehind(*this);
        else if (prod_)
            prod_->unitReachedEnd(*this, &controller);
        // Once the last unit has closed up the units stand packed: the station waits, or is
        // blocked when full, from then on.
        if (MatCarrier* station = prod_ ? prod_->carrier() : nullptr)
            station->updateState(controller.absoluteTime());
        replan(&controller);
        return;
    }
    updatePosition(controller, false);
    MatToken* ahead = unitAheadOnSegment();
    if (!ahead) {
        // The unit next on the element reaches beyond its end here: the planned move meets it
        // all the same, and replanning would plan this close-up again, due now, for ever.
        PosSeg* next = leadingSegment() ? segmentAhead(*leadingSegment()) : nullptr;
        if (!next || !next->unit || next->unit == this) {
            replan(&controller);
            return;
        }
        ahead = next->unit;
    }
    ahead->updatePosition(controller, false);
    const double gap = gapTo(*ahead);
    if (gap >= tolerance) {
        // Not there yet: the planned move stands unless it is this close-up again, due now,
        // when only rounding kept the unit short of the unit ahead.
        EventRecord* next = requestNextMove();
        if (!next || next->type != closeUpEventType || next->time >= tolerance) {
            setNextEvent(&controller, next);
            return;
        }
        next->discardAndFree();
    }
    if (std::fabs(gap) >= tolerance)
        moveAlong(gap, controller);
    setCollided(controller);
    showStateIcon(MatCarrier::waitingIcon);
    if (prod_)
        prod_->unitClosedUp(*this, &controller);
    MatToken* keepsMoving = nullptr;
    if (useAcc_ && ahead->motion().currentSpeed == motion().currentSpeed) {
        PosSeg* segment = nullptr;
        MatToken* leader = leadingCollidedUnit(segment);
        if (leader && segment && matchesSegmentOrientation(*leadingSegment(), *segment) &&
            !leader->useAcc_)
            keepsMoving = leader;
    }
    if (keepsMoving)
        keepsMoving->flags_ |= keepMovingBehind;
    // Closed up, the unit moves on as the unit ahead lets it, on its own: restarting the train
    // of a vehicle would restart the members behind it that close up on it, and they it.
    MatToken::restartMoving(controller, true);
    if (keepsMoving)
        keepsMoving->flags_ &= ~keepMovingBehind;
    if (!isMoving())
        joinBlockedLists(true);
}

void MatToken::passBookingPoint(EventCtl* controller, PosSeg& next, bool treatEntry) {
    ProdElement* left = bookPos_->element;
    ProdElement* entered = next.element;
    if (left)
        left->bookingPointLeft(*this, controller);
    // The station left lets go of the unit while it is still its element.
    if (entered)
        entered->takeUnit(*this, controller, false);
    bookPos_ = &next;
    prod_ = entered;
    if (treatEntry && entered && controller)
        entered->unitEntered(*this, *controller);
}

void MatToken::onBookingPointPassed(EventCtl& controller, bool normal) {
    updatePosition(controller, false);
    if (!bookPos_)
        return;
    // The next segment in the direction of travel: towards the front of the chain going
    // forwards, towards its rear going backwards.
    PosSeg* next = movingBackwards_ ? bookPos_->nextOfUnit
                                    : (bookPos_ == content_ ? nullptr : bookPos_->prevOfUnit);
    if (!next)
        return;
    if (normal) {
        double offset = bookingOffset();
        if (bookPos_->differentDir != movingBackwards_)
            offset = extent() - offset;
        const double boundary = movingBackwards_ ? next->frontOffset : next->rearOffset;
        const double shortBy = movingBackwards_ ? boundary - offset : offset - boundary;
        if (shortBy > 0 && shortBy < tolerance)
            moveAlong(shortBy, controller);
    }
    passBookingPoint(&controller, *next, normal);
}

void MatToken::onSegmentEndPassed(EventCtl& controller, bool variant, bool keepRear,
                                  bool exitControl) {
    if (!content_) {
        // Off segments only a buffer's rear unit has this event: it left the entrance place.
        if (variant && prod_) {
            prod_->unitReachedEnd(*this, &controller);
            replan(&controller);
        }
        return;
    }
    updatePosition(controller, false);
    if (!variant && (flags_ & (backBeyondLine | frontBeyondLine)) && !content_->nextOfUnit) {
        // Alone on its element and overhanging: the overhang changes ends.
        PosSeg& only = *content_;
        const bool toFront = (flags_ & backBeyondLine) != 0;
        const double offset = toFront ? extent() : 0;
        only.frontOffset = only.rearOffset = only.curFrontOffset = only.curRearOffset = offset;
        flags_ &= ~(backBeyondLine | frontBeyondLine);
        flags_ |= toFront ? frontBeyondLine : backBeyondLine;
        replan(&controller);
        return;
    }
    ProdElement* left = nullptr;
    bool leftAgainst = false;
    if (!variant) {
        PosSeg* trailing = trailingSegment();
        left = trailing->element;
        leftAgainst = runsAgainst(*trailing);
        if (left)
            left->unitLeft(*this, &controller, leftAgainst);
    }
    ProdElement* rearIn = nullptr;
    bool rearAgainst = false;
    if (!keepRear)
        if (PosSeg* trailing = trailingSegment(); trailing && trailing->element) {
            rearIn = trailing->element;
            rearAgainst = runsAgainst(*trailing);
            rearIn->rearEntered(*this, &controller, rearAgainst);
        }
    snapToElementEnd(controller);
    setLastSensorRearPos(-1);
    replan(&controller);
    if (content_)
        wakeUnitBehind(&controller);
    if (rearIn)
        rearIn->callEntranceControlRear(*this);
    if (exitControl && left)
        left->callExitControlRear(*this, leftAgainst);
    if (rearIn)
        if (Node* node = rearIn->stationNode())
            node->unitEntryNotice(*this);
}

void MatToken::onSensorPassed(EventRecord& record, EventCtl& controller) {
    updatePosition(controller, false);
    PosSeg* end = record.type == frontSensorEventType ? leadingSegment() : trailingSegment();
    ProdElement* element = end ? end->element : prod_;
    if (element)
        element->sensorPassed(*this, record.type,
                              record.sender ? record.sender->getOLObject() : nullptr);
    replan(&controller);
    if (PosSeg* leading = leadingSegment())
        if (PosSeg* ahead = segmentAhead(*leading); ahead && ahead->unit && ahead->unit != this &&
                                                    matchesSegmentOrientation(*leading, *ahead)) {
            ahead->unit->updatePosition(controller, true);
            ahead->unit->replan(&controller);
        }
    // The unit following planned no event for a sensor this unit's end had not passed yet; the
    // end has passed it now.
    if (PosSeg* trailing = trailingSegment())
        if (PosSeg* behind = segmentBehind(*trailing);
            behind && behind->unit && behind->unit != this &&
            matchesSegmentOrientation(*trailing, *behind)) {
            behind->unit->updatePosition(controller, false);
            behind->unit->replan(&controller);
        }
}

void MatToken::onSpeedReached(EventCtl& controller) {
    updatePosition(controller, false);
    if (prod_ && prod_->isActiveLine()) {
        flags_ &= ~bmpd;
    } else {
        double speed = 0;
        bool backwards = false;
        driveValues(speed, backwards);
        // A change of speed too short for the clock to tell from now is over now: the unit,
        // which the update could not advance, would else plan it again at this moment for ever.
        const double a = motion().lastA;
        const double now = controller.now();
        const bool tooShortToTell =
            a != 0 && now + std::fabs((speed - motion().currentSpeed) / a) == now;
        if (std::fabs(speed - motion().currentSpeed) < tolerance || tooShortToTell) {
            ownMotion().lastV = ownMotion().currentSpeed = speed;
            flags_ &= ~bmpd;
        }
    }
    settleAcceleration(controller);
}

void MatToken::onStopReached(EventCtl& controller) {
    if (prod_)
        setDirection(controller, prod_->movesBackwards());
    flags_ &= ~bmpd;
    settleAcceleration(controller);
}

void MatToken::settleAcceleration(EventCtl& controller) {
    if (useAcc_) {
        changeAcceleration(targetAcceleration(), &controller, true, true);
        return;
    }
    flags_ |= keepMovingBehind;
    changeAcceleration(0, &controller, true, true);
    flags_ &= ~keepMovingBehind;
}

double MatToken::leadingEndCoordinate() const {
    PosSeg* leading = leadingSegment();
    if (!leading)
        return 0;
    return headsToExit(*leading) ? leading->pos : leading->rearCoordinate();
}

void MatToken::onUnitAheadMoved(PosSeg* aheadSegment, EventCtl* controller) {
    if (!controller)
        return;
    const bool activeLine = prod_ && prod_->isActiveLine();
    // A unit of infinite speed on a single segment moves at once when it is brought up to now:
    // how far tells whether the units behind keep moving.
    bool noted = false;
    double front = 0;
    if ((activeLine && !std::isfinite(prod_->conveyorSpeed())) ||
        !std::isfinite(motion().currentSpeed)) {
        if (!(flags_ & (frontBeyondLine | backBeyondLine)) && content_ && !content_->nextOfUnit) {
            flags_ &= ~posUpdated;
            front = leadingEndCoordinate();
            noted = true;
        } else {
            flags_ &= ~bmpd;
        }
    }
    updatePosition(*controller, false);
    if (activeLine && prod_->isHeld()) {
        flags_ &= ~bmpd;
        return;
    }
    // A belt that its stopped units hold keeps the unit standing: started, it would run into
    // the standing unit ahead and close up on it again at once, for ever.
    if (activeLine && prod_->isBlockedFor(*this))
        return;
    if (hasRegistrations())
        return;
    if (activeLine && !prod_->accumulates()) {
        const MatToken* ahead = aheadSegment ? aheadSegment->unit : nullptr;
        if (!ahead || (ahead->prod_ != prod_ && !(ahead->flags_ & waiting)))
            setWaiting(false);
    }
    if (noted && std::fabs(leadingEndCoordinate() - front) >= tolerance)
        flags_ |= keepMovingBehind;
    restartMoving(*controller, true);
    flags_ &= ~keepMovingBehind;
    if (activeLine && !isMoving())
        joinBlockedLists(true);
}

PosSeg* MatToken::towardsLeading(const PosSeg& segment) const {
    if (&segment == leadingSegment())
        return nullptr;
    return movingBackwards_ ? segment.nextOfUnit : segment.prevOfUnit;
}

void MatToken::detachFromElements() {
    EventCtl* controller = eventController();
    EventRecord* pendingAtStart = nextEv_;
    if (controller)
        updatePosition(*controller, false);
    if (!content_) {
        if (prod_) {
            prod_->bookingPointLeft(*this, controller);
            prod_->unitLeft(*this, controller, false);
            prod_->callExitControlRear(*this, false);
        }
    } else {
        setUserStopped(false);
        for (PosSeg* segment = trailingSegment(); segment; segment = towardsLeading(*segment)) {
            if (segment->element)
                segment->element->callExitControlRear(*this, runsAgainst(*segment));
            if (PosSeg* ahead = towardsLeading(*segment); ahead && ahead->element)
                ahead->element->callEntranceControlRear(*this);
        }
        // A rear that overhangs the start of its element never completed its entry there.
        PosSeg* trailing = trailingSegment();
        if ((flags_ & (movingBackwards_ ? frontBeyondLine : backBeyondLine)) && trailing->element) {
            trailing->element->callEntranceControlRear(*this);
            trailing->element->rearEntered(*this, controller, runsAgainst(*trailing));
        }
        while (PosSeg* segment = trailingSegment()) {
            PosSeg* ahead = towardsLeading(*segment);
            if (ahead && bookPos_ == segment)
                passBookingPoint(controller, *ahead, true);
            if (segment->element)
                segment->element->unitLeft(*this, controller, runsAgainst(*segment));
            if (trailingSegment() == segment)
                PosSeg::release(segment); // an element that kept it
            if (ahead && trailingSegment() == ahead && ahead->element)
                ahead->element->rearEntered(*this, controller, runsAgainst(*ahead));
        }
    }
    clearSensorPositions();
    if (nextEv_ && nextEv_ != pendingAtStart) {
        if (controller) {
            cancelPendingEvent(*controller);
        } else if (flags_ & rememberedEv) {
            EventRecord* held = nextEv_;
            nextEv_ = nullptr;
            flags_ &= ~rememberedEv;
            held->discardAndFree();
        }
    }
}

ProdElement* MatToken::elementAtDistance(double distance) const {
    if (!content_)
        return prod_;
    double left = distance;
    if (flags_ & frontBeyondLine) {
        left -= content_->frontOffset;
        if (left < 0)
            return nullptr;
    }
    for (PosSeg* segment = content_; segment; segment = segment->nextOfUnit) {
        if (left <= segment->stretch())
            return segment->element;
        left -= segment->stretch();
    }
    return (flags_ & backBeyondLine) ? content_->lastOfUnit()->element : nullptr;
}
