// How a finished unit leaves its place: the pass-on step, the transfer into the destination
// node, the wait at the exit registered at the stations waited for, the release of those
// registrations, and the explicit moves of the method language.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NW_Way.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwRoboter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Assembly.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// PlainSingleEntry::stationFor for a transfer, out of line: only the short way needs it inline,
// and inline here it cost every transfer a spill.
[[gnu::noinline]] SingleCarrier* plainStationOf(const MatToken& unit, const Node& destination,
                                                const ProdElement* place) {
    return PlainSingleEntry::stationFor(unit, destination, place);
}

// The destination that a move step's sender names: a node, or an element standing for its
// station's node.
Node* destinationNamedBy(OLObject* sender, ProdElement*& place) {
    if (!sender)
        return nullptr;
    if (sender->getClass()->isKindOf_(ProdElement::Class())) {
        place = static_cast<ProdElement*>(sender);
        return place->stationNode();
    }
    if (sender->getClass()->isKindOf_(Node::Class()))
        return static_cast<Node*>(sender);
    return nullptr;
}

// The carrier of the station a unit leaves by its exit element: the element's own while the
// station's node holds it, which spares asking the node's carrier for its class. A flow
// control's internal station is detached from its node between its passes.
MatCarrier* stationLeftBy(MatCarrier* own, const Node* source) {
    return own && source->getCarrier() == own ? own : MatCarrier::carrierOf(source);
}
MatCarrier* stationLeftBy(const ProdElement* exit, const Node* source) {
    return stationLeftBy(exit ? exit->carrier() : nullptr, source);
}

// The destination's carrier. A unit going back into the station it leaves has that station at
// hand in its departure.
MatCarrier* destinationStation(Node& destination, const MatToken::Departure& from) {
    assert(from.leaving == MatCarrier::carrierOf(from.source));
    return &destination == from.source ? from.leaving : MatCarrier::carrierOf(&destination);
}

// Whether the station has an Unblock Control to run: most have none, and their moves make no
// call for it.
bool hasPullControl(const MatCarrier* station) {
    const PathVar* control = station ? station->control(MatCarrier::Control::pull) : nullptr;
    return control && !control->isVoid();
}

// A connector to a frame interface whose rule chooses no successor for the unit now, all of
// them busy or the way held by another object: the interface registers the unit where its rule
// lets it wait, at the successors behind it or at itself; without `anyTarget`, as for a vehicle
// reversing off a lane, only at two-lane tracks and interfaces behind it.
bool registerBehindInterface(EventCtl* controller, MatToken& unit, Node& station, NwArc& exit,
                             bool anyTarget) {
    BaseNode* target = exit.succNode();
    return target && target->getClass() == Interface::Class() &&
           static_cast<Interface*>(target)->registerArrivingUnit(controller, unit, &station, &exit,
                                                                 anyTarget);
}

// Registers the unit at what lies behind the station's exit with the 1-based number; whether
// it waits there now.
bool registerBehindExit(EventCtl* controller, MatToken& unit, Node& station, std::int32_t number) {
    BaseNode* next = station.getSuccessor(number, &unit);
    NwArc& exit = *station.successors().at(number - 1);
    // A way held through an interface wakes the unit when it is released: the unit waits
    // there, not at the free node behind.
    if (!next || Interface::wayHeldAlong(exit, &unit))
        return registerBehindInterface(controller, unit, station, exit, true);
    if (!next->isKindOf(Node::Class()))
        return false;
    const std::uint32_t before = unit.blockers().count();
    unit.registerAtStation(controller, *static_cast<Node*>(next));
    return unit.blockers().count() > before;
}

// A rule that waits for its chosen successor wakes the unit only there: the station settles
// the unit's way through an interface ahead, as at any blocked exit that no unit holds, and
// the unit waits behind the chosen exit. Whether the rule had chosen one: a rule that ran out
// of candidates binds the unit to none.
bool registerBehindChosenExit(EventCtl* controller, MatToken& unit, Node& station,
                              MatCarrier& leaving, MatCarrierSelection& rule) {
    if (leaving.mayPreselectInterfaceExit() && !leaving.exitHolder())
        leaving.preselectInterfaceExit(unit);
    const std::int32_t chosen = station.indexOfSuccessorArc(rule.currentArc());
    if (chosen < 1)
        return false;
    registerBehindExit(controller, unit, station, chosen);
    return true;
}

// The attribute rule's data when the station leaves its units by a unit attribute.
const MatCarrierSelection::MUAttributeData* attributeRule(const MatCarrier* station) {
    const MatCarrierSelection* rule = station ? station->exitStrategy() : nullptr;
    return rule && rule->kind() == MatCarrierSelection::muAttribute
               ? dynamic_cast<const MatCarrierSelection::MUAttributeData*>(rule->data())
               : nullptr;
}

// Whether the place of a grid that a unit leaves for the same grid may count the unit's
// work beginning again only as it lets the unit go: nothing reads the grid's counts before. The
// unit enters by the grid's entrance or goes to another place, which the grid's admission has found
// to take it: the entry releases the unit's place first. Nobody is told of the new work or of the
// exit, and neither a processing importer nor a set-up after a number of parts acts on the exit.
bool placeCountsAtRelease(const MatToken& unit, const ProdElement* place, const MatCarrier* grid) {
    const ProdElement* left = unit.element();
    if (!grid || !grid->isGrid() || !left || left->carrier() != grid)
        return false;
    // A place that holds one unit at most is full while it holds this one: the entrance takes
    // another.
    if (place ? place == left : static_cast<const ArrayCarrier*>(grid)->zDim() != 1)
        return false;
    return !unit.observers() && !grid->observers() && !left->observers() &&
           !(grid->node().importerSwitches() & Node::importerActive) &&
           grid->setUpAfterParts() == 0;
}

} // namespace

bool MatToken::step(ProdElement& element, EventCtl& controller, EventRecord& record,
                    bool finished) {
    steppingUnit_ = this;
    beingPulled_ = nullptr;
    // A unit that follows another one takes no step of its element: it is put where the unit it
    // follows is, past the controls, which could not move it on its own.
    ProdElement* followed = nullptr;
    double position = -1;
    if (followedPlace(controller, followed, position)) {
        Node* node = followed->stationNode();
        if (position < 0)
            return transferTo(&controller, node, followed, node, -1, false, transferByMove);
        if (!transferTo(&controller, node, followed, node, position, false, transferByInsert))
            return false;
        // Put down at the place, it drives on from standing.
        restartMoving(controller, true);
        return true;
    }
    bool unblock = false;
    ProdElement* place = nullptr;
    OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    Node* destination = sender != &element ? destinationNamedBy(sender, place) : nullptr;
    if (destination) {
        unblock = (flags_ & unblockWithTransfer) != 0;
        flags_ &= ~unblockWithTransfer;
        beingPulled_ = destination;
    }
    // The exit control decides where the unit goes. A unit that a station pulls passes without
    // it, unless it was finished already and the control runs for every try.
    MatCarrier* station = element.carrier();
    const bool controlFirst =
        !destination || (finished && station && !station->hasFlag(MatCarrier::exitControlOnce));
    // The element runs the exit control that is its own: the station's, or a lane's.
    if (controlFirst && station && element.callExitControl(*this, nullptr, false)) {
        // A drain's exit deletes the unit: nothing is left to stop.
        if (hasFlag(flagDeleted))
            return false;
        rememberSpeedForRestart(controller.now());
        stopAndHandOver(controller);
        return false;
    }
    if (!destination) {
        bool moved = false;
        if (chooseSuccessor(element, controller, moved, false))
            return moved;
    }
    return transferTo(&controller, destination, place, destination, -1, unblock, transferByMove);
}

bool MatToken::chooseSuccessor(ProdElement&, EventCtl&, bool&, bool) {
    return false;
}

void MatToken::rememberSpeedForRestart(double now) {
    const bool keepsSpeed = content_ && prod_ && (!prod_->conveys() || !prod_->accumulates()) &&
                            std::fabs(motion().currentSpeed) >= 1e-6;
    setMotionValue(&LineMotion::remV, keepsSpeed ? motion().currentSpeed : noRememberedSpeed);
    setRememberedSpeedTime(keepsSpeed ? now : -1);
}

bool MatToken::transferTo(EventCtl* controller, Node* destination, ProdElement* place,
                          Node* pulling, double position, bool unblock, int mode) {
    flags_ &= ~(controlInstalledFlag | wasBlocked);
    const bool forward = movesForward();
    const bool offSegments = !content_;
    // The unit leaves where its leading end is: its booking point may still lie on an element
    // behind, and going backwards that element's predecessor is the element the leading end
    // has reached.
    ProdElement* exit = content_ ? leadingSegment()->element : prod_;
    // The exit's station, asked once for its node and for the carrier left.
    MatCarrier* exitStation = exit ? exit->carrier() : nullptr;
    Node* source = exitStation ? &exitStation->node() : nullptr;
    // The processing time the unit still had at its station, which it will not work there.
    const double unworked = controller && offSegments ? remainingProcessingTime() : -1;
    if (controller)
        cancelPendingEvent(*controller);
    clearBlockingEntries();
    releaseBlocklistMarks();
    if (!destination && place)
        destination = place->stationNode();
    // Going backwards the unit takes the station's predecessors in turn, but where the station
    // has no exit strategy its node routes the unit either way: a lane's knows the lane's ways
    // out, a converter's the exit it chose for the unit.
    const bool byTurn = !destination && !forward &&
                        !(exit && (exit->isKindOf(PE_PassiveLane::Class()) ||
                                   exit->isKindOf(PE_ConverterLine::Class())));
    MatCarrier* leaving = stationLeftBy(exitStation, source);
    if (byTurn)
        destination = predecessorInTurn(leaving);
    else if (!destination && leaving)
        destination = leaving->selectSuccessor(*this);
    // Up to here the unit's time belongs to the station it leaves.
    if (controller)
        updateMotion(*controller);
    if (!destination) {
        if (controller)
            waitForDestination(*controller, leaving, forward);
        return false;
    }
    return enterKnownDestination(controller, *destination, place, pulling, position, unblock, mode,
                                 Departure{source, leaving, unworked, forward, byTurn});
}

bool MatToken::enterDestination(EventCtl* controller, Node& destination, ProdElement* place,
                                Node* pulling, double position, bool unblock, int mode,
                                const Departure& from) {
    return enterKnownDestination(controller, destination, place, pulling, position, unblock, mode,
                                 from);
}

// Inlined into transferTo, whose call would cost every move its arguments.
[[gnu::always_inline]] inline bool
MatToken::enterKnownDestination(EventCtl* controller, Node& destinationNode, ProdElement* place,
                                Node* pulling, double position, bool unblock, int mode,
                                const Departure& from) {
    Node* destination = &destinationNode;
    MatCarrier* leaving = from.leaving;
    const bool forward = from.forward;
    if (isCoupled()) {
        // A train only drives along tracks: a coupled member stops at the exit of any other way.
        if (!NW_Way::isTrack(destination)) {
            if (controller)
                stopAndHandOver(*controller);
            return false;
        }
        // Going forwards the first member is pulled in by the next track, past its Unblock
        // Control: the control could not move the members that follow it, and would split the
        // train. Uncoupled, a vehicle is asked.
        if (!movingBackwards_)
            beingPulled_ = destination;
    }
    if (pulling == destination)
        beingPulled_ = destination;
    TolvaneObject* waitFor = place ? static_cast<TolvaneObject*>(place) : destination;
    if (!beingPulled_ && !unblock && position < 0 && forward) {
        MatCarrier* station = destinationStation(*destination, from);
        if (hasPullControl(station) &&
            callUnblockControl(controller, *destination, station, place)) {
            // The destination's control chooses what it takes; the unit waits at the exit.
            if (!hasRegistrations()) {
                rememberSpeedForRestart(controller->now());
                exitHandling(*controller, waitFor, true);
            }
            return false;
        }
    }
    // A plain move by the entrance into a station of one element takes the short way in. A
    // unit going back into the station it leaves is a grid's.
    SingleCarrier* single = destination != from.source && EventCtl::plainMovesEnabled() &&
                                    controller && mode == transferByMove && position < 0
                                ? plainStationOf(*this, *destination, place)
                                : nullptr;
    // Only an insert puts the unit at the position; a move comes in by the entrance.
    if (single
            ? !single->SingleCarrier::canTakeUnit(*this, place, -1)
            : !destination->canAcceptUnit(*this, place, mode == transferByInsert ? position : -1)) {
        waitAtRefusingDestination(controller, *destination, place, position, mode, from.source);
        return false;
    }
    if (finishedTime_ != -1) {
        // Its work begins again. Nobody observes the unit when its place may count that as it
        // lets the unit go.
        if (destination == from.source && placeCountsAtRelease(*this, place, from.leaving))
            finishedTime_ = -1;
        else
            setFinishedTime(-1);
    }
    leaveWaitsForEntry();
    // What the entry tells others (an observer of the station entered) may delete the station
    // left, or its frame: that waits for the end of this unit's handling, which works on it.
    bool entered = false;
    {
        const Leaving left(*this, from.source);
        entered = single ? PlainSingleEntry::takeIn(*this, *single, place)
                         : destination->insertUnit(*this, place, position, mode);
    }
    beingPulled_ = nullptr;
    if (!entered)
        return false;
    const bool leftStays = !from.source || !from.source->hasFlag(flagDeleted);
    // A unit that went back into the station it left has left it all the same: the exit
    // strategy counts it and chooses anew for the next.
    if (leaving && leftStays && mode == transferByMove)
        leaving->noteTakeOver(destination, *this, from.byTurn);
    // A unit taken out before its time ends its station's work early.
    if (leaving && leftStays && from.unworked > 0)
        leaving->addOperatingTime(*controller, controller->now() + from.unworked, 0);
    noteMoveMade();
    forgetWayChosen();
    clearContentsBlocking();
    for (NwObj* container = from.source;
         container && container->isKindOf(MatToken::Class()) &&
         static_cast<MatToken*>(container)->hasFlag(clearBlocklistFlag);
         container = static_cast<MatToken*>(container)->containerNode())
        static_cast<MatToken*>(container)->releaseBlocklistMarks();
    return true;
}

void MatToken::waitAtRefusingDestination(EventCtl* controller, Node& destination,
                                         ProdElement* place, double position, int mode,
                                         Node* source) {
    if (controller && position >= 0 && (flags_ & outHandled) && content_) {
        // Arrived at its exit, with a place on the line in view: it only stops there.
        stopAndHandOver(*controller);
        blockBegin_ = controller->now();
        showStateIcon(MatCarrier::waitingIcon);
        return;
    }
    if (controller && content_ && place && place->isLine() && isRunningOnto(*place, position)) {
        // Its front is on the line already: it goes on running onto it instead of waiting.
        if (motion().currentSpeed != 0) {
            replan(controller);
        } else {
            leaveBlockedLists();
            restartMoving(*controller, true);
        }
        return;
    }
    if (finishedTime_ == -1 && controller)
        setFinishedTime(controller->now());
    if (position < 0) {
        // The units in the containers it waits in and for keep no registrations once those
        // containers move on.
        markContainerChain(source);
        markContainerChain(&destination);
    }
    if (controller)
        exitHandling(*controller, place ? static_cast<TolvaneObject*>(place) : &destination,
                     position < 0);
    if (mode == transferByTransfer)
        flags_ |= unblockWithTransfer;
}

void MatToken::waitForDestination(EventCtl& controller, MatCarrier* leaving, bool forward) {
    stopAndHandOver(controller);
    MatToken* holder = leaving ? leaving->exitHolder() : nullptr;
    if (holder && holder != this) {
        // Another unit holds the exit: this one waits in the station's exit list until that
        // unit has left.
        if (ProdElement* leading = content_ ? leadingSegment()->element : prod_)
            leading->addToExitBlockList(*this);
        blockBegin_ = controller.now();
    } else if (leaving && leaving->unitsWaitingForWorkers()) {
        requestWorker(controller, *leaving);
    } else {
        registerAtSuccessors(&controller, forward);
    }
}

void MatToken::requestWorker(EventCtl& controller, MatCarrier& station) {
    std::vector<MatToken*>& waiting = station.unitsWaitingForWorkers()->waiting;
    if (std::find(waiting.begin(), waiting.end(), this) == waiting.end())
        waiting.push_back(this);
    const PathVar* target = station.unitsWaitingForWorkers()->target;
    if (!resolveDestination() && target && !target->isVoid()) {
        NwObj* bound = target->resolveObject(this);
        if (bound && (bound->isKindOf(NwWorkplace::Class()) ||
                      (bound->isKindOf(Node::Class()) && static_cast<Node*>(bound)->importers())))
            setDestination(bound);
        else
            ResMessage::loadUtf8With1(NwWorker::noCarryTargetMessage, MsgArg::fromString(getName()))
                .reportErrorUtf8();
    }
    ImporterCollection* importers = station.node().importers();
    if (ImpTransport* importer = importers ? importers->transportImporter() : nullptr)
        importer->requestServices(&controller, this, nullptr, importer->usageKind(), false);
}

bool MatToken::movesForward() const {
    return !content_ || leadingSegment()->differentDir == movingBackwards_;
}

void MatToken::chooseWayThrough(Interface& gate) {
    if (wayChosenThrough() == &gate || !gate.readyToChooseAhead())
        return;
    if (!gate.chooseExitConnector(this))
        return;
    forgetWayChosen();
    extras().wayChosen = gate.getObjLink();
}

Interface* MatToken::wayChosenThrough() const {
    const ObjLink* way = extrasOrNone().wayChosen;
    OLObject* gate = way ? way->getOLObject() : nullptr;
    return gate ? static_cast<Interface*>(gate) : nullptr;
}

void MatToken::dropWayChosen() {
    extras_->wayChosen->forgetIt();
    extras_->wayChosen = nullptr;
    dropEmptyExtras();
}

bool MatToken::isRunningOnto(const ProdElement& line, double position) const {
    if (position >= 0)
        return true;
    // The element's end the unit comes in by: its entrance for a unit going forwards.
    PosSeg* first = line.firstSegment();
    PosSeg* end = movingBackwards_ ? first : (first ? first->prevInElement : nullptr);
    if (!end || end->unit != this)
        return false;
    const bool whollyOn = movingBackwards_ ? end->frontOffset <= 0 && end->isFirstOfUnit()
                                           : end->rearOffset >= extent() && end->isLastOfUnit();
    return !whollyOn;
}

Node* MatToken::containerNode() const {
    return prod_ ? prod_->stationNode() : nullptr;
}

void MatToken::markContainerChain(NwObj* node) {
    for (NwObj* container = node; container && container->isKindOf(MatToken::Class());
         container = static_cast<MatToken*>(container)->containerNode())
        static_cast<MatToken*>(container)->flags_ |= clearBlocklistFlag;
}

void MatToken::clearContentsBlocking() {
    // Most units carry none.
    if (!(flags_ & carriesUnits))
        return;
    MatCarrier* own = MatCarrier::carrierOf(this);
    ProdElement* element = own ? own->getElement() : nullptr;
    if (!element)
        return;
    for (int i = 0; i < element->unitCount(); ++i)
        if (MatToken* carried = element->unitAt(i)) {
            carried->clearBlockingEntries();
            carried->clearContentsBlocking();
        }
}

void MatToken::releaseBlocklistMarks() {
    if (!(flags_ & clearBlocklistFlag))
        return;
    clearContentsBlocking();
    flags_ &= ~clearBlocklistFlag;
}

Node* MatToken::predecessorInTurn(const MatCarrier* station) {
    if (!station)
        return nullptr;
    Node& node = station->node();
    BaseNode* predecessor =
        node.getPredecessor(station->predecessorTurn().among(node.predecessors().count()));
    return predecessor && predecessor->isKindOf(Node::Class()) ? static_cast<Node*>(predecessor)
                                                               : nullptr;
}

bool MatToken::callUnblockControl(EventCtl* controller, Node& destination, MatCarrier* station,
                                  ProdElement* place) {
    const PathVar* control = station ? station->control(MatCarrier::Control::pull) : nullptr;
    if (!controller || !control || control->isVoid() ||
        controller->hasFlag(EventCtl::flagResetPhase) || destination.hasFlag(NwObj::flagDeleted) ||
        !destination.canAcceptUnit(*this, place, -1))
        return false;
    ProdElement* element = station->getElement();
    return element && element->queueControl(control, &destination, ProdElement::unblockControlKind);
}

void MatToken::registerAtSuccessors(EventCtl* controller, bool forward) {
    if (!forward)
        return;
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    // A lane's ways out are not its track's successors: the lane registers the unit at them
    // when it is told of the refused departure.
    const bool waitsAtSuccessors = leading && !leading->isKindOf(PE_PassiveLane::Class());
    Node* station = waitsAtSuccessors ? leading->stationNode() : nullptr;
    MatCarrier* leaving = station ? stationLeftBy(leading, station) : nullptr;
    MatCarrierSelection* rule = leaving ? leaving->exitStrategy() : nullptr;
    // A unit that no choice binds waits at every successor the rule may send it to; the
    // attribute rule waits only where its rows send the unit, or else at its default successor.
    const bool bound = rule && rule->blocking() &&
                       registerBehindChosenExit(controller, *this, *station, *leaving, *rule);
    if (!bound && station) {
        const MatCarrierSelection::MUAttributeData* byAttribute = attributeRule(leaving);
        const std::int32_t exits = station->successors().count();
        bool registered = false;
        for (std::int32_t i = exits; i >= 1; --i)
            if (!byAttribute || byAttribute->unitMatches(*this, i))
                registered = registerBehindExit(controller, *this, *station, i) || registered;
        const std::int32_t fallback = byAttribute ? byAttribute->defaultSuccessor : -1;
        if (!registered && fallback >= 1 && fallback <= exits)
            registerBehindExit(controller, *this, *station, fallback);
    }
    if (!leading || !leading->onDepartureRefused(*this))
        blockBegin_ = controller ? controller->now() : 0;
}

namespace {

// A station node's units wait at its carrier; a node without one, or with a carrier of another
// kind, keeps them itself.
TolvaneObject& stationBlocker(Node& station) {
    return station.carrierHoldsUnits() ? *station.getCarrier() : station;
}

} // namespace

void MatToken::registerAtStation(EventCtl* controller, TolvaneObject* station) {
    const double now = controller ? controller->now() : 0;
    if (station)
        registerWith(station->getClass()->isKindOf_(Node::Class())
                         ? stationBlocker(*static_cast<Node*>(station))
                         : *station,
                     now);
    blockBegin_ = now;
}

void MatToken::registerAtStation(EventCtl* controller, Node& station) {
    const double now = controller ? controller->now() : 0;
    registerWith(stationBlocker(station), now);
    blockBegin_ = now;
}

void MatToken::clearBlockingEntries() {
    blockedBy_.notifyAndClear(*this);
    blockBegin_ = -1;
}

bool MatToken::mayStart(ProdElement* destination) {
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    const bool held = leading && leading->blocksDeparture(*this, destination);
    if (leading)
        leading->removeFromExitBlockList(*this);
    clearBlockingEntries();
    return !held;
}

bool MatToken::leaveRegistrations(bool inWaitingList) {
    if (inWaitingList && (flags_ & movedWithoutOutEvent))
        return false;
    mayStart(nullptr);
    return !isWorker();
}

void MatToken::stopAndHandOver(EventCtl& controller) {
    setWaiting(true);
    if (content_ && !(flags_ & userStopped))
        joinBlockedLists(false);
    halt(controller, true);
}

bool MatToken::moveStepDueNow(const EventCtl* controller) const {
    return controller && nextEv_ && nextEv_->type == moveStepEventType &&
           nextEv_->time == controller->now();
}

namespace {

constexpr const char* rotatingStationText = "Moving a part from a rotating station is not allowed.";
constexpr const char* sameBufferText = "Cannot move MU from a buffer to the same buffer.";
constexpr const char* mediatedWorkerText = "Moving a part to a mediated worker is not allowed.";
constexpr const char* unfinishedOnConverterText =
    "If the MU is not 'finished,' i.e. is not located at the exit of the object, you cannot move "
    "it with the method 'move.' You can only move the MU as a whole with the method 'insert.'";
// "When you select the Assembly mode, Delete MUs in '%', you cannot move the mounting parts via
// Korscript."
constexpr std::uint32_t deletedPartsMessage = 9931;

// Turntables, turnplates and robots carry their unit round while they turn.
bool turnsNow(const ProdElement& element, const Node& station) {
    if (element.isKindOf(PE_TurnplateLine::Class()))
        return static_cast<const PE_TurnplateLine&>(element).isRotating();
    if (station.isKindOf(NwTurnTable::Class()))
        return static_cast<const NwTurnTable&>(station).isRotating();
    return station.isKindOf(NwRoboter::Class()) &&
           static_cast<const NwRoboter&>(station).isTurning();
}

// The sender of the event when it is of that kind; none otherwise.
template <class Kind> Kind* senderOfKind(const EventRecord* record) {
    OLObject* sender = record && record->sender ? record->sender->getOLObject() : nullptr;
    return sender && sender->getClass()->isKindOf_(Kind::Class()) ? static_cast<Kind*>(sender)
                                                                  : nullptr;
}

// A robot moves the unit it loads or puts down until that time ends, also once the unit lies on
// the belt it is put down on; the robot's timer is the unit's pending event.
bool handledByRobotNow(const MatToken& unit) {
    const NwRoboter* robot = senderOfKind<NwRoboter>(unit.pendingEvent());
    return robot && robot->loadingUnit() == &unit;
}

// A worker that the broker gave to a station's processing, set-up or repair works there: only
// the transport it was given to loads parts onto it.
bool worksForAStation(const Node& destination) {
    if (!destination.isKindOf(NwWorker::Class()))
        return false;
    const BrokerExporter* record = static_cast<const NwWorker&>(destination).exporter().record();
    return record && record->hasGrants() &&
           record->grants().front().request->importer().kind() != ResImporter::transportKind;
}

// Why the unit may not leave its station by the method's mode, wherever it is to go; none when
// it may.
const char* refusalToLeave(const MatToken& unit, const ProdElement* leading, int mode) {
    if (mode != MatToken::transferByMove)
        return nullptr;
    const Node* from = leading ? leading->stationNode() : nullptr;
    // Only insert takes a unit as a whole, wherever it stands on the turning station or while a
    // robot still moves it.
    if ((from && turnsNow(*leading, *from)) || handledByRobotNow(unit))
        return rotatingStationText;
    // A converter's unit is finished once it has arrived at its exit: before, it travels to the
    // converting point, turns there or travels on.
    if (leading && leading->isKindOf(PE_ConverterLine::Class()) && !unit.isFinished())
        return unfinishedOnConverterText;
    return nullptr;
}

// Why the unit may not go from its station to the destination by the method's mode; none when
// it may.
const char* refusalOfMethodMove(const MatToken& unit, const ProdElement* leading,
                                const Node& destination, int mode) {
    if (const char* refusal = refusalToLeave(unit, leading, mode))
        return refusal;
    const Node* from = leading ? leading->stationNode() : nullptr;
    if (from == &destination && from->isKindOf(Buffer::Class()))
        return sameBufferText;
    if (worksForAStation(destination))
        return mediatedWorkerText;
    return nullptr;
}

// The message with the station's path; its text lies in the message ring.
const char* messageAbout(std::uint32_t message, const NwObj& station) {
    const std::string path = station.getPath().value_or("");
    return ResMessage::loadUtf8With1(message, MsgArg::fromString(path.c_str())).formatUtf8();
}

// The assembly station that deletes the unit as one of its mounting parts; none for any other
// unit.
const NwAssembler* deletingAssemblyOf(const MatToken& unit) {
    const ProdElement* element = unit.element();
    if (!element || !element->isKindOf(PE_Assembly::Class()) ||
        static_cast<const PE_Assembly*>(element)->mainUnit() == &unit)
        return nullptr;
    const Node* station = element->stationNode();
    if (!station || !station->isKindOf(NwAssembler::Class()))
        return nullptr;
    const auto* assembly = static_cast<const NwAssembler*>(station);
    return assembly->assemblyMode() == NwAssembler::deleteParts ? assembly : nullptr;
}

// An assembly station that counts its parts by their predecessor takes a unit only over a
// connector: one from a station that is none of its predecessors has no place in its table.
bool entersOnlyOverConnector(const MatToken& unit, const Node& destination) {
    if (!destination.isKindOf(NwAssembler::Class()))
        return false;
    const auto& assembly = static_cast<const NwAssembler&>(destination);
    return assembly.partListMode() <= NwAssembler::byPredecessor &&
           assembly.predecessorPositionOf(unit) == 0;
}

} // namespace

const char* MatToken::refusalOfUnitMove(int mode, EventCtl* controller) const {
    // A method moves a train only by its first member at its exit; the others follow that one.
    if (isCoupled() &&
        !(mode == transferByMove && isTrainHead() && (isFinished() || moveStepDueNow(controller))))
        return trainMoveText;
    if (const NwAssembler* assembly = deletingAssemblyOf(*this))
        return messageAbout(deletedPartsMessage, *assembly);
    return nullptr;
}

bool MatToken::moveByMethod(int mode, TolvaneObject* destination, double position,
                            EventCtl* controller, const char*& error) {
    error = refusalOfUnitMove(mode, controller);
    if (error)
        return false;
    return moveByMethodTo(mode, destination,
                          position == -1 ? std::nullopt : std::optional<double>(position),
                          controller, error);
}

bool MatToken::moveByMethodTo(int mode, TolvaneObject* destination, std::optional<double> position,
                              EventCtl* controller, const char*& error) {
    error = nullptr;
    ProdElement* place = nullptr;
    Node* node = destinationNamedBy(destination, place);
    if (node && entersOnlyOverConnector(*this, *node)) {
        error = messageAbout(PE_Assembly::viaConnectorMessage, *node);
        return false;
    }
    if (position && *position < 0) {
        error = negativeValueText;
        return false;
    }
    if (node && node->isOrLiesIn(*this)) {
        error = ownContentText;
        return false;
    }
    if (!node) {
        error = notADestinationText;
        return false;
    }
    error = refusalOfMethodMove(*this, content_ ? leadingSegment()->element : prod_, *node, mode);
    if (error)
        return false;
    return transferTo(controller, node, place, nullptr, position.value_or(-1), false, mode);
}

bool MatToken::stopForMethodMove(int mode, std::optional<double> position, EventCtl* controller,
                                 const char*& error) {
    error = refusalToLeave(*this, content_ ? leadingSegment()->element : prod_, mode);
    if (error)
        return false;
    if (position && *position < 0) {
        error = negativeValueText;
        return false;
    }
    if (!controller)
        return false;
    cancelPendingEvent(*controller);
    clearBlockingEntries();
    releaseBlocklistMarks();
    updateMotion(*controller);
    stopAndHandOver(*controller);
    return true;
}

void MatToken::waitAtInterface(EventCtl& controller, Node& station, NwArc& connector) {
    // Over a connector that comes to the station the unit goes back through the interface at
    // its start, to what lies before that.
    BaseNode* before = connector.predNode();
    if (before != &station && before && before->getClass() == Interface::Class())
        static_cast<Interface*>(before)->registerAtRealPredecessor(&controller, *this);
    else
        registerBehindInterface(&controller, *this, station, connector, movesForward());
    blockBegin_ = controller.now();
}

bool MatToken::moveWithoutDestination(int mode, EventCtl& controller, const char*& error) {
    error = nullptr;
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    MatCarrier* station = leading ? leading->carrier() : nullptr;
    if (!station)
        return false;
    if (station->unitsWaitingForWorkers())
        return requestWorkerByMethod(controller);
    error = refusalToLeave(*this, leading, mode);
    return !error && transferTo(&controller, nullptr, nullptr, nullptr, -1, false, mode);
}

bool MatToken::requestWorkerByMethod(EventCtl& controller) {
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    MatCarrier* station = leading ? leading->carrier() : nullptr;
    if (!station || !station->unitsWaitingForWorkers())
        return false;
    // A unit still busy at its station leaves with the worker's step.
    const bool atRest = !nextEv_ || (flags_ & rememberedEv);
    station->unitReadyToLeave(&controller, *this);
    requestWorker(controller, *station);
    // A worker granted at once has woken the unit to fetch it.
    NwWorker* worker = atRest && moveStepDueNow(&controller) && !(flags_ & rememberedEv)
                           ? senderOfKind<NwWorker>(nextEv_)
                           : nullptr;
    return worker && transferTo(&controller, worker, nullptr, worker, -1, false, transferByMove);
}
