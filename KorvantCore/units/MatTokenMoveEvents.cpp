// The unit's move events: its single pending event, the rule by which a new one replaces it,
// the event held outside the list while the station is halted, the start of a move, the
// dispatch of the events, the arrival at the end of a move step, waiting at the exit and the
// end of a wait. Records come from the event pool: a move allocates nothing in steady state.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/PlainMove.h"
#include "KorvantCore/units/UnitStatistics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

OLObject* senderOf(const EventRecord& record) {
    return record.sender ? record.sender->getOLObject() : nullptr;
}

// Out of line, so that a new unit's own reset saves no registers.
[[gnu::cold, gnu::noinline]] void resetWhole(MatToken& unit, EventCtl& controller) {
    unit.simReset(controller);
}

} // namespace

void MatToken::notifyRow(MemberRow row) {
    notifyObservers((classNumber << 16) + row);
}

// Inline in the unit's every new event, as is holdsNewEvent; only this file asks them.
[[gnu::always_inline]] inline bool MatToken::stationHalted(bool countPowering) const {
    // The station's own flags, not the element's questions, which only pass them on.
    const MatCarrier* station = prod_ ? prod_->carrier() : nullptr;
    if (!station)
        return false;
    return countPowering ? station->isHalted() : station->isInterrupted();
}

[[gnu::always_inline]] inline bool MatToken::holdsNewEvent(std::int32_t type,
                                                           bool countPowering) const {
    return type != vehicleUnheldEventType && stationHalted(countPowering);
}

bool MatToken::keepsPendingEvent(EventCtl& controller, double delay, std::int32_t type,
                                 const OLObject* sender) {
    if (!nextEv_)
        return false;
    if (flags_ & rememberedEv) {
        cancelPendingEvent(controller);
        return false;
    }
    if (nextEv_->type == type && senderOf(*nextEv_) == sender &&
        nextEv_->time == controller.now() + delay)
        return true;
    cancelPendingEvent(controller);
    return false;
}

void MatToken::installEvent(EventCtl& controller, EventRecord* record, bool held, bool first) {
    if (held) {
        holdEvent(record);
        return;
    }
    if (!first) {
        // A refused time leaves the unit without an event rather than with a dead record.
        nextEv_ = controller.insertEvent(record) ? record : nullptr;
        flags_ &= ~rememberedEv;
        return;
    }
    const double now = controller.now();
    record->time = std::max(0.0, record->time) + now;
    record->inserted = now;
    nextEv_ = controller.insertEventAtHead(record) ? record : nullptr;
    flags_ &= ~rememberedEv;
}

void MatToken::scheduleEvent(EventCtl* controller, double delay, std::int32_t type,
                             OLObject* sender, bool first) {
    if (!controller)
        return;
    if (keepsPendingEvent(*controller, delay, type, sender))
        return;
    auto* record = (new EventRecord)->init(delay, type, *this, sender);
    installEvent(*controller, record, holdsNewEvent(type, true), first);
}

// Inline in the plan of every unit's next move.
[[gnu::always_inline]] inline void MatToken::installOffered(EventCtl& controller,
                                                            EventRecord* offered) {
    installEvent(controller, offered, holdsNewEvent(offered->type, true), false);
}

void MatToken::setNextEvent(EventCtl* controller, EventRecord* offered) {
    if (!controller) {
        if (offered)
            offered->discardAndFree();
        return;
    }
    EventRecord* pending = nextEv_;
    if (pending && pending->type == workerEventType) {
        if (offered)
            offered->discardAndFree();
        return;
    }
    if (pending && pending->type == moveStepEventType && (flags_ & movedWithoutOutEvent) &&
        (!bookPos_ || senderOf(*pending) != bookPos_->element)) {
        if (offered)
            offered->discardAndFree();
        return;
    }
    if (pending && !(flags_ & rememberedEv) &&
        (pending->type == speedReachedEventType || pending->type == stopEventType) &&
        (!offered || offered->type != pending->type) && driveTargetReached(*controller)) {
        // The pending speed event is moot: without an acceleration the unit takes it at once.
        if (offered)
            offered->discardAndFree();
        if (motion().lastA != 0)
            return;
        offered = (new EventRecord)->init(0, pending->type, *this, senderOf(*pending));
    }
    // A standing vehicle that replans keeps its pending type-58 event.
    if (pending && !offered && pending->type == vehicleReplanEventType &&
        std::fabs(motion().currentSpeed) < tolerance && !(flags_ & rememberedEv))
        return;
    const double now = controller->now();
    if (!offered) {
        if (!pending)
            return;
        if (flags_ & rememberedEv) {
            if (!holdsNewEvent(pending->type, true)) {
                // The station works again: the held event goes in with its delay kept.
                flags_ &= ~rememberedEv;
                nextEv_ = nullptr;
                installEvent(*controller, pending, false, false);
            }
            return;
        }
        const bool dueNow = pending->time - now < tolerance && pending->inserted < now;
        if (dueNow || pending->type == vehicleUnheldEventType)
            return;
        cancelPendingEvent(*controller);
        return;
    }
    if (keepsPendingEvent(*controller, offered->time, offered->type, senderOf(*offered))) {
        offered->discardAndFree();
        return;
    }
    installOffered(*controller, offered);
}

bool MatToken::driveTargetReached(EventCtl& controller) {
    if (nextEv_->type == stopEventType)
        return std::fabs(motion().currentSpeed) < tolerance;
    return std::fabs(targetSpeed(&controller) - motion().currentSpeed) < tolerance;
}

EventRecord* MatToken::requestNextMove() {
    if (!prod_)
        return nullptr;
    EventRecord* next = prod_->scheduleNextMove(*this);
    if (next && next->type == moveStepEventType && dropsMoveStep()) {
        next->discardAndFree();
        return nullptr;
    }
    return next;
}

void MatToken::replanMoveStep(EventCtl& controller, double delay, OLObject* sender) {
    if (dropsMoveStep()) {
        setNextEvent(&controller, nullptr);
        return;
    }
    auto* record = (new EventRecord)->init(delay, moveStepEventType, *this, sender);
    // With no event pending, setNextEvent would only put the new one in.
    if (!nextEv_)
        installOffered(controller, record);
    else
        setNextEvent(&controller, record);
}

void MatToken::startPlainProcessing(EventCtl& controller) {
    setWaiting(false);
    EventRecord* next = MatToken::requestNextMove();
    // The entered place cancelled the pending event, or found none. Only an observer's method
    // run by the entry's bookings plans one meanwhile: the whole rule then decides.
    if (nextEv_)
        setNextEvent(&controller, next);
    else if (next)
        installOffered(controller, next);
}

void MatToken::startMove(EventCtl* controller, ProdElement* sender, bool first) {
    if (controller)
        updatePosition(Clock{controller->now(), controller->timeBase()}, false);
    if (!mayStart(sender))
        return;
    flags_ &= ~outHandled;
    if (!controller)
        return;
    if (!sender)
        sender = content_ ? leadingSegment()->element : prod_;
    if (keepsPendingEvent(*controller, 0, moveStepEventType, sender))
        return;
    auto* record = (new EventRecord)->init(0, moveStepEventType, *this, sender);
    // Powering up or down does not hold a start.
    const bool held = prod_ && holdsNewEvent(moveStepEventType, false);
    if (!held)
        leaveBlockedLists();
    installEvent(*controller, record, held, first);
    showStateIcon(MatCarrier::operationalIcon);
}

void MatToken::moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) {
    ProdElement* sender = releaser && releaser->isKindOf(ProdElement::Class())
                              ? static_cast<ProdElement*>(releaser)
                              : nullptr;
    startMove(controller, sender, fromEvent);
}

void MatToken::onEventRemoved(EventRecord& record) {
    if (&record == nextEv_) {
        nextEv_ = nullptr;
        flags_ &= ~rememberedEv;
    }
    Node::onEventRemoved(record);
}

void MatToken::onEvent(EventRecord& record, EventCtl& controller) {
    const KeptInUse busy(*this);
    if (&record == nextEv_) [[likely]] {
        nextEv_ = nullptr;
        flags_ &= ~rememberedEv;
    }
    // Most events are plain move steps: the rest are handled out of line, so that the plain
    // step saves no registers for them.
    if (record.type == moveStepEventType && EventCtl::plainMovesEnabled() &&
        PlainMove::tryRun(*this, record, controller))
        return;
    handleEvent(record, controller);
}

[[gnu::noinline]] void MatToken::handleEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case moveStepEventType: {
        MatCarrier* carrier = prod_ ? prod_->carrier() : nullptr;
        flags_ &= ~posUpdated;
        if (carrier) {
            // A unit that was neither waiting nor handled at the exit has just become ready.
            const bool becomesReady = !(flags_ & (waiting | outHandled));
            carrier->unitReadyToLeave(&controller, *this);
            if (becomesReady && prod_ && prod_->carrier() == carrier &&
                carrier->mayPreselectInterfaceExit())
                carrier->preselectInterfaceExit(*this);
        }
        const bool offSegments = !content_ && prod_;
        MatToken* previous = arrivingUnit_;
        arrivingUnit_ = this;
        arrive(controller, record);
        arrivingUnit_ = previous;
        // The station's clock of failures by operating time follows its work.
        if (offSegments && carrier)
            carrier->workingTimeAfterStep(controller, *this);
        break;
    }
    case closeUpEventType:
        flags_ &= ~posUpdated;
        onCloseUp(controller);
        break;
    case bookingPointEventType:
        flags_ &= ~posUpdated;
        onBookingPointPassed(controller, true);
        break;
    case segmentEndEventType:
    case segmentEndVariantEventType:
        flags_ &= ~posUpdated;
        onSegmentEndPassed(controller, record.type == segmentEndVariantEventType, false, true);
        break;
    case frontSensorEventType:
    case rearSensorEventType:
        flags_ &= ~posUpdated;
        onSensorPassed(record, controller);
        break;
    case speedReachedEventType:
        flags_ &= ~posUpdated;
        onSpeedReached(controller);
        break;
    case stopEventType:
        flags_ &= ~posUpdated;
        onStopReached(controller);
        break;
    case elementEventType:
        flags_ &= ~posUpdated;
        if (prod_)
            prod_->onEvent(record, controller);
        break;
    case workerEventType:
        flags_ &= ~posUpdated;
        if (OLObject* sender = senderOf(record);
            sender && sender->getClass()->isKindOf_(TolvaneObject::Class()))
            static_cast<TolvaneObject*>(sender)->onEvent(record, controller);
        break;
    default:
        Node::onEvent(record, controller);
    }
}

void MatToken::assignFinishedTime(double time) {
    if (time == finishedTime_)
        return;
    finishedTime_ = time;
    progressChanged();
}

void MatToken::stackProgressChanged() {
    static_cast<PE_Stack*>(prod_)->unitProgressChanged();
}

void MatToken::setFinishedTime(double time) {
    assignFinishedTime(time);
    // Nearly no unit has observers: one test stands for both rows.
    if (observers()) [[unlikely]] {
        notifyRow(rowFinished);
        notifyRow(rowFinishedTime);
    }
}

void MatToken::changeWaiting(bool on) {
    setFlag(waiting, on);
    notifyRow(rowWaiting);
}

void MatToken::arrive(EventCtl& controller, EventRecord& record) {
    updatePosition(Clock{controller.now(), controller.timeBase()}, false);
    const bool wasFinished = finishedTime_ != -1;
    MatCarrier* carrier = prod_ ? prod_->carrier() : nullptr;
    if (!wasFinished) {
        setFinishedTime(controller.now());
        // The station's work on the unit is done. An element whose states do not follow its
        // finished units has nothing new to book, unless more than the record follows them.
        if (carrier && (prod_->finishingChangesState() || !carrier->onlyRecordFollowsState()))
            carrier->updateStateAtEndOfWork(controller.absoluteTime());
    }
    flags_ |= outHandled;
    if (content_ && !record.sender)
        remainingTime_ = -1;
    // In a cycle the units move on together: the unit waits unless its arrival completes the
    // cycle's step.
    if (NwCycle* cycle = carrier ? carrier->cycle() : nullptr) {
        if (!cycle->advance(&record))
            exitHandling(controller, nullptr, true);
        return;
    }
    snapToElementEnd(controller);
    if (carrier && carrier->exitClosed()) {
        exitHandling(controller, nullptr, true);
        return;
    }
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    if (!leading)
        return;
    const bool stepped = leading->stepUnit(*this, controller, record, wasFinished);
    if (!stepped && steppingUnit_ == this && !wasFinished && record.sender &&
        senderOf(record) != leading && content_)
        assignFinishedTime(-1);
}

void MatToken::exitHandling(EventCtl& controller, TolvaneObject* destination, bool) {
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    const bool stays = leading && leading->holdsUnit(*this, destination);
    if (leading) {
        // Stopped by the station's exit lock, the unit waits in its list for the unlock.
        if (destination) {
            leading->removeFromExitBlockList(*this);
        } else if (leading->isExitLocked()) {
            clearBlockingEntries();
            leading->addToExitBlockList(*this);
        }
    }
    if (!stays && destination)
        registerAtStation(&controller, destination);
    setWaiting(true);
    joinBlockedLists(false);
    // In a train the unit behind is the next member, unless this is the last.
    halt(controller, isLastOfTrain());
    flags_ &= ~bmpd;
    if (MatCarrier* station = leading ? leading->carrier() : nullptr) {
        // Blocked at an exit nobody holds: the unit may settle its way through an interface.
        if (station->mayPreselectInterfaceExit() && !station->exitHolder())
            station->preselectInterfaceExit(*this);
        station->updateIcon();
    }
    if (nextEv_ && nextEv_->type != workerEventType)
        cancelPendingEvent(controller);
}

void MatToken::beginWaiting(EventCtl& controller, bool poweringOnly) {
    updatePosition(controller, false);
    if (!poweringOnly)
        setFlag(wasBlocked, tryLeave(true));
    setWaiting(true);
    const bool pendingInList = nextEv_ && !(flags_ & rememberedEv);
    if (content_) {
        const bool keepsStep = pendingInList && nextEv_->type == moveStepEventType &&
                               (flags_ & movedWithoutOutEvent) &&
                               (!bookPos_ || senderOf(*nextEv_) != bookPos_->element);
        if (keepsStep)
            holdEvent(controller.removeFromList(nextEv_));
        else
            halt(controller, true);
    } else if (pendingInList) {
        holdEvent(controller.removeFromList(nextEv_));
    }
    notifyRow(rowFinished);
}

void MatToken::endWaiting(EventCtl& controller, bool poweringOnly) {
    updatePosition(controller, false);
    if (blockBegin_ != -1) {
        notifyRow(rowFinished);
        return;
    }
    ProdElement* under = elementUnderBookingPoint();
    if (poweringOnly && (flags_ & wasBlocked)) {
        flags_ &= ~outHandled;
        // A unit never has two pending events: what it had goes first.
        cancelPendingEvent(controller);
        auto* record = (new EventRecord)->init(0, moveStepEventType, *this, under);
        installEvent(controller, record, false, false);
        setWaiting(false);
    } else if (content_) {
        if (flags_ & wasBlocked)
            flags_ &= ~outHandled;
        if ((flags_ & rememberedEv) && nextEv_->type != workerEventType) {
            releaseHeldEvent(controller);
        } else if (flags_ & outHandled) {
            if (remainingTime_ != -1)
                scheduleEvent(&controller, 0, moveStepEventType, nullptr, false);
        } else {
            if (!(flags_ & userStopped))
                setWaiting(false);
            leaveBlockedLists();
            restartMoving(controller, true);
        }
    } else {
        setWaiting(false);
        if (flags_ & rememberedEv) {
            releaseHeldEvent(controller);
        } else if (flags_ & wasBlocked) {
            flags_ &= ~outHandled;
            scheduleEvent(&controller, 0, moveStepEventType, prod_, false);
        }
    }
    flags_ &= ~wasBlocked;
    notifyRow(rowFinished);
}

void MatToken::releaseHeldEvent(EventCtl& controller) {
    EventRecord* held = nextEv_;
    nextEv_ = nullptr;
    flags_ &= ~rememberedEv;
    installEvent(controller, held, false, false);
}

void MatToken::resumeAfterStop(EventCtl* controller) {
    if (controller)
        updatePosition(*controller, true);
    setWaiting(false);
    if (!controller)
        return;
    if (content_) {
        if (ProdElement* leading = leadingSegment()->element;
            leading && leading->isBlockedFor(*this)) {
            joinBlockedLists(true);
            halt(*controller, true);
            return;
        }
        if (motion().currentSpeed != 0) {
            replan(controller);
            return;
        }
        leaveBlockedLists();
        restartMoving(*controller, true);
        return;
    }
    if (flags_ & rememberedEv)
        releaseHeldEvent(*controller);
    else
        replan(controller);
}

void MatToken::simReset(EventCtl& controller) {
    // A source resets every part it makes: most have nothing of the node's to reset.
    if (!resetsNothing())
        Node::simReset(controller);
    clearBlockingEntries();
    // Creation and statistics times are absolute: the controller's time base moves on during
    // a run, and the statistics compare them with the absolute time.
    if (statisticsOn())
        deferStatistics(std::max(controller.absoluteTime(), 0.0));
    setClocks({controller.now(), controller.timeBase()});
    entryTime_ = controller.now();
    creationTime_ = controller.absoluteTime();
    // Every unit a source makes is reset as it is inserted: one without a motion record keeps
    // the resting speed and sensor positions, and an unfinished one that nobody observes has
    // nothing to tell.
    if (hasLineMotion()) {
        clearRestartSpeed();
        clearSensorPositions();
    } else {
        setRememberedSpeedTime(-1);
    }
    if (finishedTime_ != -1 || observers())
        setFinishedTime(-1);
    flags_ &= ~(stopped | userStopped | outHandled | unblockWithTransfer | movedWithoutOutEvent);
    beingPulled_ = nullptr;
    forgetWayChosen();
    if (!useAcc_)
        updateDirectionFromElement();
    setWaiting(false);
}

void MatToken::resetJustMade(EventCtl& controller) {
    if (!resetsNothing()) [[unlikely]] {
        resetWhole(*this, controller);
        return;
    }
    // A source's place conveys nothing: the unit keeps its direction.
    assert(blockedBy_.empty() && blockBegin_ == -1 && !hasLineMotion() &&
           rememberedSpeedTime_ == -1 && finishedTime_ == -1 && !observers() &&
           !(extras_ && extras_->wayChosen) && !useAcc_ && !(prod_ && prod_->conveys()));
    beginLife(controller);
    flags_ &= ~(stopped | userStopped | outHandled | unblockWithTransfer | movedWithoutOutEvent);
    beingPulled_ = nullptr;
    setWaiting(false);
}

void MatToken::startRunOfContents(EventCtl& controller) {
    if (resetsNothing())
        return;
    Node::simReset(controller);
    if (controller.isInitialized())
        Node::simInit(controller);
}

void MatToken::beginLife(const EventCtl& controller) {
    assert(!hasLineMotion());
    if (statisticsOn())
        deferStatistics(std::max(controller.absoluteTime(), 0.0));
    lastT_ = {controller.now(), controller.timeBase()};
    entryTime_ = controller.now();
    creationTime_ = controller.absoluteTime();
}

void MatToken::pauseRemainingTime(EventCtl& controller, double factor) {
    if (!nextEv_)
        return;
    if (flags_ & rememberedEv) {
        const bool failedOrPaused = prod_ && (prod_->isFailed() || prod_->isPaused());
        if (remainingTime_ == -1 && failedOrPaused) {
            remainingTime_ = factor * nextEv_->time;
            cancelPendingEvent(controller);
        }
        return;
    }
    const double remaining = nextEv_->time - controller.now();
    if (remaining > 0) {
        remainingTime_ = remaining * factor;
        cancelPendingEvent(controller);
    }
}

void MatToken::reinsertRememberedEvent(EventCtl& controller) {
    updatePosition(controller, false);
    if (nextEv_ && (flags_ & rememberedEv))
        releaseHeldEvent(controller);
    else if (nextEv_)
        holdEvent(controller.removeFromList(nextEv_));
    notifyRow(rowFinished);
}

double MatToken::exitTime() const {
    if (finishedTime_ >= 0)
        return finishedTime_;
    if (nextEv_ && nextEv_->type == moveStepEventType)
        return nextEv_->time;
    return std::numeric_limits<double>::max();
}

void MatToken::resetStatistics(EventCtl& controller) {
    updateMotion(controller);
    Node::resetStatistics(controller);
    const bool waitsAtElement =
        prod_ && prod_->blockingList() && prod_->blockingList()->contains(this);
    blockBegin_ = hasRegistrations() || waitsAtElement ? controller.now() : -1;
    if (resetCreationTimes_)
        creationTime_ = controller.absoluteTime();
    if (statisticsOn())
        deferStatistics(std::max(controller.absoluteTime(), 0.0));
}

double MatToken::remainingProcessingTime() const {
    if (finishedTime_ != -1)
        return 0;
    if (!nextEv_)
        return -1;
    if (nextEv_->type != moveStepEventType)
        return -1;
    if (flags_ & rememberedEv)
        return nextEv_->time;
    const EventCtl* controller = eventController();
    return controller ? nextEv_->time - controller->now() : -1;
}

void MatToken::leaveElement() {
    EventCtl* controller = eventController();
    if (controller)
        updatePosition(*controller, false);
    tryLeave(false);
    if (content_) {
        if (flags_ & userStopped)
            setUserStopped(false);
        leaveBlockedLists();
    }
    if (!nextEv_)
        return;
    if (flags_ & rememberedEv) {
        flags_ &= ~rememberedEv;
        EventRecord* held = nextEv_;
        nextEv_ = nullptr;
        held->discardAndFree();
    } else if (controller) {
        cancelPendingEvent(*controller);
    }
}
