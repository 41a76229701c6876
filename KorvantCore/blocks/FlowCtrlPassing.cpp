// How units pass through a flow control: the probe that asks whether a unit could pass now,
// the hand-over to the chosen successor, the registrations of waiting objects, and the
// release of one of them per unblock event.
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/PassThroughLookup.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <vector>

namespace {

Node* asNode(BaseNode* node) {
    return node && node->isKindOf(Node::Class()) ? static_cast<Node*>(node) : nullptr;
}

// The object at which a waiting object sits: a unit's station, any other object itself.
TolvaneObject* stationOf(TolvaneObject* waiting) {
    if (waiting && waiting->isKindOf(MatToken::Class()))
        return static_cast<MatToken*>(waiting)->containerNode();
    return waiting;
}

} // namespace

double FlowCtrl::now() const {
    EventCtl* controller = getEventCtl();
    return controller ? controller->now() : 0;
}

// The probe and the pass

bool FlowCtrl::trySuccessor(MatToken& unit, std::int32_t connector) {
    Node* target = acceptingTarget(unit, connector);
    if (!target)
        return false;
    exit_.chosenNumber = connector;
    exit_.chosenNode = target;
    return true;
}

Node* FlowCtrl::resolvedTarget(MatToken& unit, std::int32_t connector) {
    // The connector guards itself while it resolves through frame interfaces; the target is
    // asked with the guard clear, so that it finds its predecessors through this flow control.
    NwArc* arc = successors().at(connector - 1);
    NwArc* resolved = arc->visiting() ? nullptr : arc->resolveTarget(&unit);
    return resolved ? asNode(resolved->succNode()) : nullptr;
}

Node* FlowCtrl::acceptingTarget(MatToken& unit, std::int32_t connector) {
    Node* target = resolvedTarget(unit, connector);
    return target && target->canAcceptUnit(unit, nullptr, -1) ? target : nullptr;
}

bool FlowCtrl::allSuccessorsAccept(MatToken& unit) {
    for (std::int32_t connector = successors().count(); connector >= 1; --connector)
        if (!acceptingTarget(unit, connector))
            return false;
    return true;
}

void FlowCtrl::withInternalStation(const std::function<void(SingleCarrier&)>& step) {
    SingleCarrier& station = *internalStation_;
    setCarrier(std::move(internalStation_));
    step(station);
    internalStation_.reset(static_cast<SingleCarrier*>(releaseCarrier().release()));
}

bool FlowCtrl::passToAllSuccessors(MatToken& unit, double position, int mode) {
    // The copies are made of the unit as it arrived, before it enters successor 1.
    std::vector<MatToken*> copies;
    for (std::int32_t connector = 2; connector <= successors().count(); ++connector)
        copies.push_back(static_cast<MatToken*>(NwObj::cloneAndRepair(&unit, modeDuplicate)));
    Node* first = acceptingTarget(unit, 1);
    const bool passed = first && first->insertUnit(unit, nullptr, position, mode);
    withInternalStation([&](SingleCarrier& station) {
        for (std::size_t i = 0; i < copies.size(); ++i) {
            MatToken* copy = copies[i];
            // A copy that no successor takes at this moment goes at once: none is left behind.
            if (!passed || !station.takeUnitIn(*copy, nullptr, -1, MatToken::transferByInsert)) {
                copy->deleteObject();
                continue;
            }
            copy->runConstructorCtrl();
            // It moves on as the unit itself did; a successor that ends its way at once (a
            // drain) has deleted it on its return.
            Node* target = acceptingTarget(*copy, static_cast<std::int32_t>(i) + 2);
            if (!target || !target->insertUnit(*copy, nullptr, position, mode))
                copy->deleteObject();
        }
    });
    return passed;
}

bool FlowCtrl::probeMethodThenFirst(MatToken& unit) {
    Node* target = resolvedTarget(unit, 1);
    if (!target)
        return false;
    bool accepted = false;
    if (target->getClass() == Class()) {
        // A flow control behind may choose by what the method sets: it is asked with a copy
        // that the method has worked on in the internal station, which goes again at once.
        if (!exit_.method() || !exit_.method()->resolveMethod(location(), this))
            return false;
        auto* copy = static_cast<MatToken*>(NwObj::cloneAndRepair(&unit, modeDuplicate));
        withInternalStation([&](SingleCarrier& station) {
            station.takeUnitIn(*copy, nullptr, -1, MatToken::transferByInsert);
            if (TransientObject* result = runMethod(exit_.method(), copy, std::nullopt))
                TransientObject::recycle(result);
            accepted = target->canAcceptUnit(*copy, nullptr, -1);
            copy->deleteObject();
        });
    } else {
        accepted = target->canAcceptUnit(unit, nullptr, -1);
    }
    if (!accepted)
        return false;
    exit_.chosenNode = target;
    exit_.chosenNumber = 1;
    methodProbed_ = true;
    return true;
}

bool FlowCtrl::probe(MatToken& unit) {
    methodProbed_ = false;
    if (successors().empty())
        return false;
    if (entry_.blocking() && !isAimedPredecessor(unit))
        return false;
    if (exit_.kind() == FlowStrategy::allSuccessors)
        return allSuccessorsAccept(unit);
    if (exit_.kind() == FlowStrategy::methodThenFirst)
        return probeMethodThenFirst(unit);
    prepareSelection(exitSide, &unit);
    const bool accepted = attemptLoop(
        exitSide, &unit, [&](std::int32_t connector) { return trySuccessor(unit, connector); });
    // A method chose: the pass that follows keeps its choice instead of asking it again.
    if (accepted &&
        (exit_.kind() == FlowStrategy::byMethod || entry_.kind() == FlowStrategy::byMethod))
        methodProbed_ = true;
    return accepted;
}

bool FlowCtrl::canAcceptUnit(MatToken& unit, ProdElement*, double) {
    return probe(unit);
}

bool FlowCtrl::insertUnit(MatToken& unit, ProdElement*, double position, int mode) {
    entry_.chosenNumber = 0;
    // The probe repeats the choice of the one before, so that the unit goes where it was found
    // to be taken; a choice that a method made stands.
    if (!methodProbed_ && !probe(unit))
        return false;
    methodProbed_ = false;
    if (exit_.kind() == FlowStrategy::allSuccessors)
        return passToAllSuccessors(unit, position, mode);
    if (exit_.kind() == FlowStrategy::methodThenFirst) {
        if (!exit_.method() || !exit_.method()->resolveMethod(location(), this))
            return false;
        if (TransientObject* result = runMethod(exit_.method(), &unit, std::nullopt))
            TransientObject::recycle(result);
    }
    const std::int32_t chosen = exit_.chosenNumber;
    Node* target = exit_.chosenNode;
    std::int32_t delivering = entry_.chosenNumber;
    if (delivering == 0)
        delivering = predecessorNumberOf(unit);
    if (!target || !target->insertUnit(unit, nullptr, position, mode))
        return false;
    exit_.bookExit(chosen);
    if (exit_.kind() == FlowStrategy::byDistribution)
        redrawDistribution(exitSide);
    if (entry_.kind() != FlowStrategy::firstFree && entry_.kind() != FlowStrategy::inWaitingOrder) {
        entry_.bookEntry(delivering);
        if (entry_.kind() == FlowStrategy::byDistribution && delivering != 0)
            redrawDistribution(entrySide);
    }
    EventCtl* controller = getEventCtl();
    if (!blockedBy_.empty()) {
        // Passed while waiting itself: it goes behind the others that wait at its blockers.
        for (std::uint32_t i = blockedBy_.count(); i-- > 0;)
            if (BlockingList* list = blockedBy_.at(i)->blockingList())
                list->moveToEnd(this);
        blockBegin_ = now();
    }
    if (controller && entry_.blocking() && !blocking_.empty() && !unblockPending_)
        scheduleUnblock(*controller, true);
    return true;
}

// Waiting

TolvaneObject* FlowCtrl::addBlocked(TolvaneObject* waiting) {
    if (!blocking_.contains(waiting))
        blocking_.append(waiting);
    if (blockBegin_ < 0)
        blockBegin_ = now();
    registerAtSuccessors(waiting->isKindOf(MatToken::Class()) ? static_cast<MatToken*>(waiting)
                                                              : nullptr);
    return this;
}

void FlowCtrl::releaseBlocked(TolvaneObject* waiting) {
    // One that no longer waits here changes nothing: flow controls waiting for each other, or
    // one waiting for itself as a damaged file may hold, would pass the release round for ever.
    if (!blocking_.remove(waiting))
        return;
    blockedBy_.dropInterfaceEntries(*this);
    if (!blocking_.empty())
        return;
    blockBegin_ = -1;
    blockedBy_.notifyAndClear(*this);
}

BlockedByList* FlowCtrl::blockedByList(double*& blockBegin) {
    blockBegin = &blockBegin_;
    return &blockedBy_;
}

void FlowCtrl::registerAtSuccessors(MatToken* unit) {
    for (NwArc* arc : successors()) {
        if (arc->visiting())
            continue;
        WalkMark mark(*arc);
        BaseNode* next = arc->succNode();
        if (next && next->getClass() == Interface::Class()) {
            static_cast<Interface*>(next)->registerWaitingBeyond(unit, *this);
            continue;
        }
        Node* target = asNode(next);
        if (!target)
            continue;
        if (target->getClass() == Class()) {
            auto* next = static_cast<FlowCtrl*>(target);
            if (!next->blocking_.contains(this)) {
                next->blocking_.append(this);
                blockedBy_.append(next);
                if (next->blockBegin_ < 0)
                    next->blockBegin_ = now();
            }
            next->registerAtSuccessors(nullptr);
            continue;
        }
        TolvaneObject* blocker = TwinCarrier::waitingPlaceOver(*arc, *target);
        if (!blocker)
            continue;
        BlockingList* list = blocker->blockingList();
        if (list && list->contains(this))
            continue;
        if (TolvaneObject* recorded = blocker->addBlocked(this);
            recorded && !blockedBy_.contains(recorded))
            blockedBy_.append(recorded);
    }
}

// Release

void FlowCtrl::scheduleUnblock(EventCtl& controller, bool atHead) {
    unblockPending_ = true;
    // At the head of its time the record carries that time; at the tail the delay from now.
    const double now = controller.now();
    auto* record = (new EventRecord)->init(atHead ? now : 0, unblockEventType, *this, this);
    record->inserted = now;
    const bool inserted =
        atHead ? controller.insertEventAtHead(record) : controller.insertEvent(record) != nullptr;
    if (!inserted)
        unblockPending_ = false;
}

void FlowCtrl::moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) {
    unblock(controller, releaser, fromEvent);
}

bool FlowCtrl::unblock(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) {
    TolvaneObject* found = findReleasable();
    if (found) {
        const bool moreWait = blocking_.count() > 1;
        if (fromEvent) {
            if (moreWait && !unblockPending_ && controller)
                scheduleUnblock(*controller, true);
            found->moveOn(controller, this, true);
            // Units released at one time move in the order of their release.
            if (controller)
                controller->moveBehindReleasedEvents(this, found);
        } else {
            found->moveOn(controller, this, false);
            if (moreWait && !unblockPending_ && controller)
                scheduleUnblock(*controller, false);
        }
        return true;
    }
    if (releaser && blockedBy_.contains(releaser)) {
        // Nothing can go on through the blocker that called: the flow control stops waiting
        // for it. A copying exit waits at all its successors again first.
        if (exit_.kind() == FlowStrategy::allSuccessors)
            registerAtSuccessors(nullptr);
        releaser->releaseBlocked(this);
        if (BlockingList* list = releaser->blockingList())
            blockedBy_.removeEntryOf(list);
        blockedBy_.dropInterfaceEntries(*this);
        return false;
    }
    if (!releaser && !blocking_.empty())
        registerAtSuccessors(nullptr);
    return false;
}

TolvaneObject* FlowCtrl::findReleasable() {
    methodProbed_ = false;
    if (blocking_.empty() || successors().empty())
        return nullptr;
    if (blocking_.count() == 1 && !entry_.blocking())
        return tryForward(blocking_.at(0));
    if (entry_.kind() == FlowStrategy::inWaitingOrder) {
        for (std::uint32_t i = 0; i < blocking_.count(); ++i)
            if (TolvaneObject* found = tryForward(blocking_.at(i)))
                return found;
        return nullptr;
    }
    prepareSelection(entrySide, nullptr);
    TolvaneObject* found = nullptr;
    std::vector<BaseNode*> sources;
    attemptLoop(entrySide, nullptr, [&](std::int32_t connector) {
        sources.clear();
        collectRealPredecessors(connector, sources);
        for (std::uint32_t i = 0; i < blocking_.count() && !found; ++i) {
            TolvaneObject* waiting = blocking_.at(i);
            if (std::find(sources.begin(), sources.end(), stationOf(waiting)) != sources.end())
                found = tryForward(waiting);
        }
        return found != nullptr;
    });
    return found;
}

TolvaneObject* FlowCtrl::tryForward(TolvaneObject* waiting) {
    if (waiting->getClass() == Class())
        return static_cast<FlowCtrl*>(waiting)->findReleasable();
    if (!waiting->isKindOf(MatToken::Class()))
        return nullptr;
    auto& unit = *static_cast<MatToken*>(waiting);
    if (exit_.kind() == FlowStrategy::allSuccessors)
        return allSuccessorsAccept(unit) ? waiting : nullptr;
    if (exit_.kind() == FlowStrategy::methodThenFirst)
        return probeMethodThenFirst(unit) ? waiting : nullptr;
    // The look-up leaves the exit where it stood: the unit's own probe chooses again.
    const std::int32_t cursor = exit_.cursor();
    prepareSelection(exitSide, &unit);
    const bool accepted = attemptLoop(
        exitSide, &unit, [&](std::int32_t connector) { return trySuccessor(unit, connector); });
    exit_.setCursor(cursor);
    return accepted ? waiting : nullptr;
}

void FlowCtrl::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != unblockEventType) {
        Node::onEvent(record, controller);
        return;
    }
    unblockPending_ = false;
    unblock(&controller, nullptr, true);
}

void FlowCtrl::onEventRemoved(EventRecord& record) {
    if (record.type == unblockEventType)
        unblockPending_ = false;
    Node::onEventRemoved(record);
}

// Look-ups through the flow control

PassThroughLookup FlowCtrl::lookup() {
    return PassThroughLookup(predecessors(), successors(), PassThroughLookup::Order::fromFirst);
}

NwArc* FlowCtrl::findPredecessorArcFrom(BaseNode* node) {
    return lookup().predecessorArcFrom(node);
}

NwArc* FlowCtrl::findSuccessorArcTo(BaseNode* node) {
    return lookup().successorArcTo(node);
}

NwArc* FlowCtrl::findPredecessorArcOfCarrier(TolvaneObject* carrierOrElement) {
    return lookup().predecessorArcOfCarrier(carrierOrElement);
}

NwArc* FlowCtrl::findSuccessorArcOfCarrier(TolvaneObject* carrierOrElement) {
    return lookup().successorArcOfCarrier(carrierOrElement);
}
