// The cycle during a run: the entrance check of its first station and the synchronous step that
// the stations' carriers call.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>

// Walks the section forwards along successor 1 to question its stations, and backwards along
// predecessor 1 to shift units, so that a place is vacated before the next unit needs it. The step
// tests the units and the room first, then sends the last unit out, and only after that moves the
// others; a refusal at one of these stages ends it with false. What it leaves in the empty flag
// and readyTime_ decides later whether the entrance check lets a unit in between two steps.
Node* NwCycle::nextStation(const Node& station) const {
    if (&station == lastObject())
        return nullptr;
    BaseNode* next = const_cast<Node&>(station).getSuccessor(1, nullptr);
    return next && next != firstObject() && next->isKindOf(Node::Class()) ? static_cast<Node*>(next)
                                                                          : nullptr;
}
SingleCarrier* NwCycle::carrierOfStation(const Node* station) {
    TolvaneObject* carrier = station ? station->getCarrier() : nullptr;
    return carrier && carrier->isKindOf(SingleCarrier::Class())
               ? static_cast<SingleCarrier*>(carrier)
               : nullptr;
}

MatToken* NwCycle::unitOn(const Node* station) {
    SingleCarrier* carrier = carrierOfStation(station);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element ? element->unitAt(0) : nullptr;
}

Node* NwCycle::mainPredecessorOf(const Node& station) {
    BaseNode* predecessor = const_cast<Node&>(station).getPredecessor(1);
    return predecessor && predecessor->isKindOf(Node::Class()) ? static_cast<Node*>(predecessor)
                                                               : nullptr;
}

EventCtl* NwCycle::controller() const {
    Node* first = firstObject();
    return first ? EventCtl::controllerOf(*first) : EventCtl::controllerOf(*this);
}

// This question can change state: a refused section is reported, Active becomes own and the cycle
// goes off. With an end missing the answer is just false and the cycle stays active.
bool NwCycle::holdsStation(const Node& node) {
    // A section that has become invalid switches the cycle off.
    if (!isActive() || !checkSection(firstObject(), lastObject(), nullptr, false))
        return false;
    for (const Node* station = firstObject(); station; station = nextStation(*station))
        if (station == &node)
            return true;
    return false;
}

void NwCycle::updateEmpty() {
    bool holdsUnit = false;
    // Without a last station the section has no end to walk to and counts as empty.
    if (lastObject())
        for (Node* station = firstObject(); station && !holdsUnit; station = nextStation(*station))
            holdsUnit = unitOn(station) != nullptr;
    flags_ = holdsUnit ? flags_ & ~empty : flags_ | empty;
}

bool NwCycle::takesInStep(const Node& station, MatToken& unit) {
    SingleCarrier* carrier = carrierOfStation(&station);
    return carrier && carrier->takesInCycleStep(&unit);
}

bool NwCycle::keepsEntranceClosed(const Node& station, MatToken& unit) const {
    SingleCarrier* carrier = carrierOfStation(&station);
    if (!carrier || carrier->isInterrupted() || carrier->hasFlag(MatCarrier::exitLocked))
        return true;
    // A finishedTime of -1 marks an unfinished unit. It still passes when its own move event is
    // due within the tolerance: at now = 100 an event at 100 passes, one at 100.5 keeps the
    // entrance closed.
    if (unit.finishedTime() == -1) {
        const EventRecord* pending = unit.pendingEvent();
        const EventCtl* ctl = controller();
        if (!pending || unit.hasFlag(MatToken::rememberedEv) ||
            pending->type != MatToken::moveStepEventType || !ctl ||
            pending->time >= ctl->now() + timeTolerance)
            return true;
    }
    // Inside the section the next station is asked as if its own unit had moved on; from the last
    // station the unit needs a successor that accepts it now.
    if (&station != lastObject()) {
        Node* next = nextStation(station);
        return !next || !takesInStep(*next, unit);
    }
    Node* successor = carrier->selectSuccessor(unit);
    return !successor || !successor->canAcceptUnit(unit, nullptr, -1);
}

bool NwCycle::isEntranceClosed() const {
    if (isEmpty())
        return false;
    // With free entry the units further on do not matter, only whether the first place is taken.
    if (emptyCycleAllowed() && !entranceOnlyOnCycle())
        return unitOn(firstObject()) != nullptr;
    const EventCtl* ctl = controller();
    // A step opens the entrance for its own moment: after a step at 50 a unit may enter at 50,
    // while at 60 the stations are examined again.
    if (emptyCycleAllowed() && ctl && std::fabs(readyTime_ - ctl->absoluteTime()) < timeTolerance)
        return false;
    for (Node* station = firstObject(); station; station = nextStation(*station))
        if (MatToken* unit = unitOn(station); unit && keepsEntranceClosed(*station, *unit))
            return true;
    return false;
}

bool NwCycle::advance(EventRecord* event) {
    Node* first = firstObject();
    Node* last = lastObject();
    EventCtl* ctl = controller();
    if (!first || !last || !ctl)
        return false;
    // Every unit of the section has finished at a station in service with an open exit.
    for (Node* station = first; station; station = nextStation(*station)) {
        SingleCarrier* carrier = carrierOfStation(station);
        MatToken* unit = unitOn(station);
        // An empty station does not hold up the step; an unfinished unit on any station does.
        if (unit && (unit->finishedTime() == -1 || !carrier || carrier->isInterrupted() ||
                     carrier->hasFlag(MatCarrier::exitLocked)))
            return false;
    }
    // The unit that enters from in front of the first station.
    MatToken* entering = nullptr;
    // Without empty cycles the step waits for a finished unit in front, so a missing one stops the
    // whole section.
    if (!emptyCycleAllowed()) {
        Node* front = mainPredecessorOf(*first);
        MatCarrier* frontCarrier = MatCarrier::carrierOf(front);
        ProdElement* frontElement = frontCarrier ? frontCarrier->getElement() : nullptr;
        entering = frontElement ? frontElement->unitAt(0) : nullptr;
        if (!entering || entering->finishedTime() == -1 || frontCarrier->isInterrupted() ||
            frontCarrier->hasFlag(MatCarrier::exitLocked))
            return false;
    }
    // Room: each station takes its predecessor's unit, the first the entering one.
    for (Node* station = last; station != first;) {
        Node* predecessor = mainPredecessorOf(*station);
        if (!predecessor)
            break;
        MatToken* unit = unitOn(predecessor);
        if (unit && !takesInStep(*station, *unit))
            return false;
        station = predecessor;
    }
    // With entry tied to the step and empty cycles allowed, entering is still null, so the first
    // station is asked without a particular unit.
    if ((entering || entranceOnlyOnCycle()) && !carrierOfStation(first)->takesInCycleStep(entering))
        return false;
    // The first move: the last unit steps out.
    if (MatToken* leaving = unitOn(last)) {
        // The successor may delete the unit as it takes it in.
        const KeptInUse busy(*leaving);
        leaving->updatePosition(*ctl, false);
        EventRecord none{};
        none.type = MatToken::moveStepEventType;
        none.receiver = ObjLink::getTheEmptyObjLink();
        // The caller's event is passed on only if it belongs to the leaving unit; otherwise a
        // stand-alone move event with an empty receiver takes its place.
        const bool own = event && event->receiver->getOLObject() == leaving;
        if (!leaving->element()->stepUnit(*leaving, *ctl, own ? *event : none,
                                          leaving->hasFlag(MatToken::outHandled)))
            return false;
    }
    // Set before the transfers, so an entrance check made while they run finds the entrance open;
    // the final value follows below.
    flags_ |= empty;
    int moved = 0;
    MatToken* released = nullptr;
    // Back to front: with A, B and C on stations 1, 2 and 3, C is already out, B goes to 3, then A
    // to 2, which leaves 1 free.
    for (Node* station = last; station != first;) {
        Node* predecessor = mainPredecessorOf(*station);
        if (!predecessor)
            break;
        // Reached at the last pair of the walk, before the first station's unit moves on. A
        // section of one station never enters this loop and so releases no waiting unit.
        if (predecessor == first && entranceOnlyOnCycle()) {
            const BlockingList* waiting = carrierOfStation(first)->blockingList();
            TolvaneObject* front = waiting && !waiting->empty() ? waiting->at(0) : nullptr;
            if (front && front->isKindOf(MatToken::Class())) {
                released = static_cast<MatToken*>(front);
                released->startMove(ctl, carrierOfStation(first)->getElement(), true);
            }
        }
        if (MatToken* unit = unitOn(predecessor)) {
            unit->transferTo(ctl, station, nullptr, nullptr, -1, false, MatToken::transferByMove);
            ++moved;
        }
        station = predecessor;
    }
    if (entering) {
        entering->transferTo(ctl, first, nullptr, nullptr, -1, false, MatToken::transferByMove);
        ++moved;
    } else if (released) {
        ++moved;
        MatCarrier* holder = released->element() ? released->element()->carrier() : nullptr;
        // A released unit on a station of another active cycle comes over through that cycle's
        // step, together with its neighbours, not by a single transfer.
        if (NwCycle* chained = holder ? holder->cycle() : nullptr)
            chained->advance(nullptr);
        else
            released->transferTo(ctl, first, nullptr, nullptr, -1, false, MatToken::transferByMove);
    }
    // The unit that left is not counted: if only the last station was occupied and nothing enters,
    // moved is 0 and the section is empty, yet the step counts as made.
    flags_ = moved == 0 ? flags_ | empty : flags_ & ~empty;
    readyTime_ = ctl->absoluteTime();
    return true;
}
