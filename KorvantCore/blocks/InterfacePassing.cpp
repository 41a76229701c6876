// How what reaches a frame interface passes on: the real predecessor and successor behind it,
// the objects waiting for the way through it, the unblock event that wakes the first of them,
// and the objects outside that its outer connectors reach.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/PassThroughLookup.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/TwinCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

// Leads units and searches through an interface to the nodes behind it, and keeps those that
// cannot pass. Chains of interfaces are walked by recursion, with each connector marked while the
// walk is beyond it, so that a ring ends. Waiting objects stand in blkListFwd_, and one of them
// may hold the way through blockedNode_; admits tells whether a unit may pass it. When the holder
// is released or a unit has passed, notePassage schedules one unblock event, and onEvent then
// wakes the first in the list if nobody holds the way.
constexpr std::uint32_t externalObjectsMessage = 8598;

// Appends a line for each real object at the far ends of the connectors, entering interfaces
// there in the same direction; a connector already on the walk ends it.
void appendFarEnds(const ArcList& connectors, bool sources, const NwObj* holder,
                   std::string& lines) {
    for (NwArc* arc : connectors) {
        BaseNode* far = sources ? arc->predNode() : arc->succNode();
        if (!far || arc->visiting())
            continue;
        if (far->getClass() == Interface::Class()) {
            // The mark lasts only while the walk is beyond this connector. Another branch may
            // cross it again later, so an object reached by two ways gets two lines.
            arc->setVisiting(true);
            appendFarEnds(sources ? far->predecessors() : far->successors(), sources, holder,
                          lines);
            arc->setVisiting(false);
            continue;
        }
        lines += "\n - ";
        std::optional<std::string> path = far->relativePath(holder);
        // Where no path relative to the holder exists, the full path is used, and failing that the
        // bare name.
        lines += path ? *path : far->getPath().value_or(far->getName());
    }
}

// Compares the exact class and answers false for null, so callers may pass a missing node and cast
// to Interface after a true answer.
bool isInterface(const NwObj* node) {
    return node && node->getClass() == Interface::Class();
}

bool isTwoLaneTrackOrInterface(const NwObj* node) {
    return node && (isInterface(node) ||
                    ConnectionRules::isIn(node->getClass(), ConnectionRules::twoLaneTrack));
}

} // namespace

// Built anew for each search, so it works on the connector lists as they are at that moment.
PassThroughLookup Interface::lookup() {
    return PassThroughLookup(predecessors(), successors(), PassThroughLookup::Order::fromLast);
}

NwArc* Interface::findPredecessorArcFrom(BaseNode* node) {
    return lookup().predecessorArcFrom(node);
}

NwArc* Interface::findSuccessorArcTo(BaseNode* node) {
    return lookup().successorArcTo(node);
}

NwArc* Interface::findPredecessorArcOfCarrier(TolvaneObject* carrierOrElement) {
    return lookup().predecessorArcOfCarrier(carrierOrElement);
}

NwArc* Interface::findSuccessorArcOfCarrier(TolvaneObject* carrierOrElement) {
    return lookup().successorArcOfCarrier(carrierOrElement);
}

bool Interface::registerArrivingUnit(EventCtl* controller, MatToken& unit, NwObj* from,
                                     NwArc* connector, bool anyTarget) {
    // The target's own registration, with the connector marked against rings.
    auto askTarget = [&](NwArc* arc) {
        BaseNode* target = arc->succNode();
        // A connector already on the walk answers false, which ends a ring of interfaces; a target
        // that is not a Node has no registration to ask.
        if (!target || arc->visiting() || !target->isKindOf(Node::Class()))
            return false;
        WalkMark mark(*arc);
        return static_cast<Node*>(target)->registerArrivingUnit(controller, unit, from, arc,
                                                                anyTarget);
    };
    const ArcList& exits = successors();
    const std::uint8_t kind = exitStrategy_.kind();
    // A way held for another object keeps the unit here whatever the rule: the release wakes
    // those waiting here, not those waiting behind.
    if (!exitStrategy_.blocking() && !admits(&unit))
        return Node::registerArrivingUnit(controller, unit, from, connector, anyTarget);
    if (exitStrategy_.blocking()) {
        if (TolvaneObject* holder = blockedNode()) {
            // The holder and a unit already in the list are waiting here, so they count as
            // registered and are not entered a second time.
            if (holder == &unit || blkListFwd_.contains(&unit))
                return true;
            return Node::registerArrivingUnit(controller, unit, from, connector, anyTarget);
        }
        NwArc* chosen = exitStrategy_.currentArc();
        // Nothing chosen, or a choice that the caller does not want asked, leaves the unit
        // unregistered by this call.
        if (!chosen || (!anyTarget && !isTwoLaneTrackOrInterface(chosen->succNode())))
            return false;
        // A rule that may choose another successor later keeps the unit here too.
        if (mayChooseAnotherLater())
            Node::registerArrivingUnit(controller, unit, from, connector, anyTarget);
        return askTarget(chosen);
    }
    if (exits.empty())
        return false;
    // Only this rule ties exits to the single unit. For the others the pointer stays null and each
    // exit counts as possible.
    auto* byAttribute =
        kind == MatCarrierSelection::muAttribute
            ? dynamic_cast<MatCarrierSelection::MUAttributeData*>(exitStrategy_.data())
            : nullptr;
    bool registered = false;
    for (std::int32_t i = exits.count() - 1; i >= 0; --i) {
        NwArc* arc = exits.at(i);
        if (!anyTarget && !isTwoLaneTrackOrInterface(arc->succNode()))
            continue;
        if (byAttribute && !byAttribute->unitMatches(unit, i + 1))
            continue;
        // The target is asked first, so that the remaining exits are still asked after one has
        // taken the unit; with the operands swapped, the first success would skip them.
        registered = askTarget(arc) || registered;
    }
    // The default successor counts only when no matching exit has taken the unit. It is numbered
    // from 1: with three exits, 3 means at(2), while 0 or 4 means no default.
    if (!registered && byAttribute) {
        const std::int32_t fallback = byAttribute->defaultSuccessor;
        if (fallback >= 1 && fallback <= exits.count()) {
            NwArc* arc = exits.at(fallback - 1);
            if (anyTarget || isTwoLaneTrackOrInterface(arc->succNode()))
                registered = askTarget(arc);
        }
    }
    return registered;
}

// Looks only at the rule and the number of exits, as a single exit leaves nothing else to choose.
// Whether the rule blocks is for the callers to test first, and both do.
bool Interface::mayChooseAnotherLater() const {
    const std::uint8_t kind = exitStrategy_.kind();
    return kind != MatCarrierSelection::requestWorker && successors().count() != 1 &&
           (kind <= 16 || kind == MatCarrierSelection::minNumOut ||
            kind == MatCarrierSelection::maxNumOut);
}

void Interface::registerWaitingBeyond(MatToken* unit, TolvaneObject& waiting) {
    double* begin = nullptr;
    // An object without such a list cannot record what it waits for, so it is not registered
    // anywhere.
    BlockedByList* waitsFor = waiting.blockedByList(begin);
    if (!waitsFor)
        return;
    // Waiting is recorded on both sides: the object in this list, and this interface in the
    // object's own list of what blocks it.
    auto waitHere = [&] {
        blkListFwd_.append(&waiting);
        if (!waitsFor->contains(this))
            waitsFor->append(this);
    };
    // The way is taken: the flow control waits for it here, and nowhere beyond, whatever the
    // rule, as the release wakes those waiting here.
    if (TolvaneObject* holder = blockedNode();
        holder && (exitStrategy_.blocking() || holder != &waiting)) {
        // With a blocking rule the holder stops here as well, without a new entry. With any other
        // rule the holder does not come here and goes on to the exits.
        if (holder != &waiting && !blkListFwd_.contains(&waiting))
            waitHere();
        return;
    }
    // With a blocking rule nobody holds the way at this point, as a holder would have ended the
    // call above. The flow control can therefore take it at once.
    if (exitStrategy_.blocking() && mayChooseAnotherLater() && !blkListFwd_.contains(&waiting)) {
        waitHere();
        blockedNode_ = waiting.getObjLink();
    }
    const ArcList& exits = successors();
    for (std::int32_t i = exits.count() - 1; i >= 0; --i) {
        NwArc* arc = exits.at(i);
        BaseNode* target = arc->succNode();
        if (!target || arc->visiting())
            continue;
        if (isInterface(target)) {
            WalkMark mark(*arc);
            static_cast<Interface*>(target)->registerWaitingBeyond(unit, waiting);
            continue;
        }
        // A flow control is itself the place to wait. For other nodes the place depends on the
        // connector, and without one this exit is passed over.
        TolvaneObject* blocker = nullptr;
        if (target->getClass() == FlowCtrl::Class())
            blocker = target;
        else if (target->isKindOf(Node::Class()))
            blocker = TwinCarrier::waitingPlaceOver(*arc, *static_cast<Node*>(target));
        if (!blocker)
            continue;
        // Already waiting there, for instance reached over another exit: a second entry is
        // avoided.
        if (BlockingList* list = blocker->blockingList(); list && list->contains(&waiting))
            continue;
        // What is recorded is the object that addBlocked answers, which need not be the one that
        // was asked.
        if (TolvaneObject* recorded = blocker->addBlocked(&waiting);
            recorded && !waitsFor->contains(recorded))
            waitsFor->append(recorded);
    }
}

bool Interface::registerAtRealPredecessor(EventCtl* controller, MatToken& unit) {
    if (predecessors().empty())
        return false;
    // Only the first predecessor connector is followed, here and at each further interface on the
    // way back.
    NwArc* arc = predecessors().at(0);
    BaseNode* source = arc->predNode();
    if (!source || arc->visiting())
        return false;
    if (isInterface(source)) {
        WalkMark mark(*arc);
        return static_cast<Interface*>(source)->registerAtRealPredecessor(controller, unit);
    }
    // A two-lane track takes the unit on the lane it would come onto; any other node only a
    // unit going backwards.
    if (source->isKindOf(Nw2Way::Class()))
        return static_cast<Nw2Way*>(source)->registerArrivingUnit(controller, unit, this, arc,
                                                                  true);
    if (!unit.movingBackwards() || !source->isKindOf(Node::Class()))
        return false;
    // The qualified call goes to the registration of Node itself, even where the source's class
    // overrides it.
    return static_cast<Node*>(source)->Node::registerArrivingUnit(controller, unit, this, arc,
                                                                  true);
}

bool Interface::wayHeldAlong(NwArc& arc, const NwObj* unit) {
    BaseNode* target = arc.succNode();
    if (!isInterface(target) || arc.visiting())
        return false;
    auto& gate = static_cast<Interface&>(*target);
    if (!gate.admits(unit))
        return true;
    // Ends the walk where several exits leave the way open, and also where there is none, so that
    // a first connector exists below.
    if (gate.successors().count() != 1)
        return false;
    WalkMark mark(arc);
    return wayHeldAlong(*gate.successors().at(0), unit);
}

BaseNode* Interface::getPredecessor(std::int32_t index) {
    return Node::getPredecessor(index == 0 ? 1 : index);
}

BaseNode* Interface::getSuccessor(std::int32_t index, NwObj* unit) {
    const ArcList& exits = successors();
    // With a single exit there is nothing to choose, so the exit strategy is not asked.
    if (index == 0 && exits.count() == 1)
        return exits.at(0)->getRealSuccessor(unit);
    // With an explicit number the unit is not handed on.
    if (index >= 1)
        return Node::getSuccessor(index, nullptr);
    // Reached for position 0 with no exit or several. The chosen connector is already resolved
    // past further interfaces, so its successor is the real one.
    NwArc* chosen = chooseExitConnector(unit);
    return chosen ? chosen->succNode() : nullptr;
}

// The holder is looked up through its link each time; a link that no longer leads to an object
// counts as nobody holding the way.
TolvaneObject* Interface::blockedNode() const {
    return blockedNode_ ? static_cast<TolvaneObject*>(blockedNode_->getOLObject()) : nullptr;
}

void Interface::releaseBlockedNode() {
    if (blockedNode_)
        blockedNode_->forgetIt();
    blockedNode_ = nullptr;
}

// The first to arrive takes the way and later ones only line up. If A and then B are added, A
// holds it; releasing A leaves B in the list and schedules the event that wakes B.
TolvaneObject* Interface::addBlocked(TolvaneObject* waiting) {
    blkListFwd_.append(waiting);
    if (!blockedNode())
        blockedNode_ = waiting->getObjLink();
    return this;
}

void Interface::releaseBlocked(TolvaneObject* waiting) {
    // Removed before notePassage looks at the list, so that releasing the last waiting object
    // schedules no event.
    blkListFwd_.remove(waiting);
    // An object that does not hold the way just leaves the list. The null test matters because
    // blockedNode is null too when nobody holds the way.
    if (waiting && waiting == blockedNode()) {
        releaseBlockedNode();
        notePassage();
    }
}

bool Interface::recordTakeOverAlong(const ArcList& connectors, bool leaving, const Node* successor,
                                    MatToken& unit) {
    for (std::int32_t i = connectors.count(); i-- > 0;) {
        const NwArc& arc = *connectors.at(i);
        BaseNode* farEnd = leaving ? arc.succNode() : arc.predNode();
        if (farEnd == successor)
            return true;
        // leadsTo is test and record in one, so the walk must stop at the first true answer; going
        // on could record the same unit at a second interface.
        if (farEnd && farEnd->isKindOf(Interface::Class()) &&
            static_cast<Interface*>(farEnd)->exitStrategy().leadsTo(unit, successor))
            return true;
    }
    return false;
}

void Interface::recordPassageBackAlong(const ArcList& entries, const Node* reached,
                                       MatToken& unit) {
    for (std::int32_t i = entries.count(); i-- > 0;) {
        NwArc& arc = *entries.at(i);
        BaseNode* start = arc.predNode();
        if (start == reached)
            return;
        // The interface counts only if its connector leads back to the node the unit has reached;
        // others are passed over and the walk goes on.
        if (!start || !start->isKindOf(Interface::Class()) || arc.getRealPredecessor() != reached)
            continue;
        auto& gate = static_cast<Interface&>(*start);
        gate.exitStrategy().unitLeftTo(unit, reached);
        gate.notePassage();
        return;
    }
}

void Interface::notePassage() {
    if (nextUnblock_ || blkListFwd_.empty())
        return;
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    const double now = controller->now();
    // Those waiting are woken by an event instead of a direct call, so the step that let the way
    // go can finish first.
    auto* record = (new EventRecord)->init(now, unblockEventType, *this, this);
    record->inserted = now;
    // If the controller does not take the record, nothing is noted as pending and the next passage
    // can try again.
    nextUnblock_ = controller->insertEventAtHead(record) ? record : nullptr;
}

void Interface::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != unblockEventType) {
        Node::onEvent(record, controller);
        return;
    }
    // Cleared before the object is woken, so that a passage caused by waking it can schedule the
    // next event.
    if (&record == nextUnblock_)
        nextUnblock_ = nullptr;
    // Between scheduling and this event another object may have taken the way, or the list may
    // have become empty.
    if (blockedNode() || blkListFwd_.empty())
        return;
    // The object is not taken out of the list here; that happens when it is released through
    // releaseBlocked.
    blkListFwd_.at(0)->moveOn(&controller, this, true);
}

// A record that goes without having run must not stay noted as pending, or notePassage would never
// schedule another.
void Interface::onEventRemoved(EventRecord& record) {
    if (&record == nextUnblock_)
        nextUnblock_ = nullptr;
    Node::onEventRemoved(record);
}

bool Interface::admits(const NwObj* unit) const {
    TolvaneObject* waiting = blockedNode();
    // Without a unit the question is answered with true even while the way is held.
    if (!waiting || !unit || waiting == unit)
        return true;
    // A flow control holding the way lets through the objects that wait for it.
    if (waiting->getClass() != FlowCtrl::Class())
        return false;
    BlockingList* list = waiting->blockingList();
    return list && list->contains(unit);
}

std::optional<std::string> Interface::externalConnectionsText() {
    NwObj* frame = location();
    NwObj* holder = frame ? frame->location() : nullptr;
    // The paths are given relative to the object that holds the frame; without it there is no
    // outside to describe.
    if (!holder || outerConnectionCount() == 0)
        return std::nullopt;
    std::string lines;
    // An entrance is walked back towards the sources and an exit forward to the targets; the
    // direction stays the same through nested interfaces.
    appendFarEnds(kind_ == entrance ? predecessors() : successors(), kind_ == entrance, holder,
                  lines);
    return ResMessage::loadUtf8With1(externalObjectsMessage, MsgArg::fromString(lines.c_str()))
        .formatUtf8();
}
