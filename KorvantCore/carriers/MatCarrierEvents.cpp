// The station's events, its reset and the start of a run, and the successor its exit strategy
// chooses for a leaving unit.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwDismantle.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

namespace {

// A unit has left a node that routes its units itself for the successor, over one of the
// connectors (leaving it, or arriving at it on a two-lane track). Walked from the last, the first
// frame interface at a connector's far end whose exit strategy led the unit to the successor
// records it; a connector straight to the successor ends the walk. True when the walk ended.
bool interfaceRecordsTakeOver(const ArcList& connectors, bool leaving, const Node* successor,
                              MatToken& unit) {
    for (std::int32_t i = connectors.count(); i-- > 0;) {
        const NwArc& arc = *connectors.at(i);
        BaseNode* farEnd = leaving ? arc.succNode() : arc.predNode();
        if (farEnd == successor)
            return true;
        if (farEnd && farEnd->isKindOf(Interface::Class()) &&
            static_cast<Interface*>(farEnd)->exitStrategy().leadsTo(unit, successor))
            return true;
    }
    return false;
}

// The nodes without an exit strategy whose units find their way through the frame interfaces
// behind them let those interfaces record the exit; true for them, false for the others.
bool interfacesNoteTakeOver(Node& node, const Node* successor, MatToken& unit) {
    if (node.isKindOf(NwConverter::Class())) {
        const auto& converter = static_cast<const NwConverter&>(node);
        if (Node* next = converter.nodeAt(converter.currentExit());
            next && next->isKindOf(Interface::Class())) {
            auto& gate = static_cast<Interface&>(*next);
            gate.exitStrategy().unitLeftTo(unit, successor);
            gate.notePassage();
        }
        return true;
    }
    if (node.isKindOf(NwDismantle::Class())) {
        interfaceRecordsTakeOver(node.successors(), true, successor, unit);
        return true;
    }
    if (node.isKindOf(Nw2Way::Class())) {
        // Every connector of a two-lane track can be driven both ways.
        if (!interfaceRecordsTakeOver(node.successors(), true, successor, unit))
            interfaceRecordsTakeOver(node.predecessors(), false, successor, unit);
        return true;
    }
    return false;
}

} // namespace

void MatCarrier::onEvent(EventRecord& record, EventCtl& controller) {
    switch (record.type) {
    case MatToken::moveStepEventType:
        callExitControl(nullptr, nullptr);
        break;
    case unblockEventType:
        if (&record == nextUBEv_)
            nextUBEv_ = nullptr;
        startTime(controller, true, nullptr);
        break;
    case eventFailureBegins:
    case eventFailureEnds:
        failures_.handleEvent(record, controller);
        break;
    case entranceControlDoneEventType:
        entranceControlDone(record, controller);
        break;
    case energyEventType:
        if (energy_)
            energyEvent(record, controller);
        break;
    case setUpEndEventType:
        if (&record == nextPrepEndEv_)
            setSetUpEndEvent(nullptr);
        setUpDone(&controller, setUpUnit());
        notifySetUpMembers();
        break;
    default:
        break;
    }
}

void MatCarrier::onEventRemoved(EventRecord& record) {
    if (energy_ && &record == energy_->transitionEvent()) {
        energy_->transitionEvent() = nullptr;
    } else if (&record == nextUBEv_) {
        nextUBEv_ = nullptr;
    } else if (&record == nextPrepEndEv_) {
        setSetUpEndEvent(nullptr);
        setRunFlag(rememberedPrepEnd, false);
    } else {
        failures_.eventRemoved(record);
    }
}

void MatCarrier::entranceControlDone(EventRecord& record, EventCtl& controller) {
    OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    MatToken* unit = sender && sender->getClass()->isKindOf_(MatToken::Class())
                         ? static_cast<MatToken*>(sender)
                         : nullptr;
    ProdElement* element = unit ? unit->element() : nullptr;
    if (!element || element->carrier() != this) {
        // The unit is gone or has moved on: nothing is left to decide, and the entrance must
        // not stay shut for good.
        setRunFlag(waitForAction, false);
        startTime(controller, true, nullptr);
        return;
    }
    if (unit->hasRegistrations())
        return;
    unit->setWaiting(false);
    setRunFlag(waitForAction, false);
    afterEntry(&controller, *unit);
}

bool MatCarrier::changeShiftState(int kind, bool on, double delay) {
    shiftLink_.changeState(kind == 1, on, delay, true);
    return true;
}

void MatCarrier::simReset(EventCtl& controller) {
    stream_.seedFromVariant(controller, seed_);
    drawFrom(cycleTime_, nullptr);

    prepTokenType_.reset();
    nPrepParts_ = 0;
    remainingPrepTime_ = -1;
    setSetUpUnit(nullptr);
    if (hasFlag(rememberedPrepEnd) && nextPrepEndEv_)
        nextPrepEndEv_->discardAndFree();
    setRunFlag(rememberedPrepEnd, false);
    // The reset emptied the event list.
    setSetUpEndEvent(nullptr);
    nextUBEv_ = nullptr;

    failures_.simReset(controller);
    setRunFlag(anyFailed, false);
    repairWaiting_ = false;
    waitingSetUpType_.reset();
    setUpAwaitsRelease_ = false;
    setStopCount(0);
    setRunFlag(stoppedByUser, false);
    setRunFlag(waitForAction, false);
    actPred_ = 1;

    if (exitStrategy_)
        exitStrategy_->simReset(controller);

    lastIn_ = lastProcEnd_ = lastExit_ = -1;
    exitBlocked_.clear();
    exitHeldForRelease_ = false;
    exitSettingsChanged();

    setRunFlag(poweringUpDown, false);
    energyState_ = isWorking() ? StationEnergy::working : StationEnergy::operational;
    if (energy_) {
        // The reset emptied the event list.
        energy_->transitionEvent() = nullptr;
        energy_->setLastStableState(StationEnergy::operational);
        energy_->setTargetState(energyState_);
    }
}

void MatCarrier::simInit(EventCtl& controller) {
    failures_.scheduleInitialFailures(controller);
}

void MatCarrier::resetRandomStreams() {
    stream_.setDefaultState();
    failures_.resetStreams();
    if (exitStrategy_)
        exitStrategy_->resetStream();
}

// The successor

void MatCarrier::ensureExitStrategy() {
    if (!exitStrategy_ && node_->usesExitStrategy()) {
        exitStrategy_ = std::make_unique<MatCarrierSelection>(*node_, nullptr, NwObj::modeNewClass);
        exitSettingsChanged();
    }
}

Node* MatCarrier::selectSuccessor(MatToken& unit) {
    if (!exitStrategy_)
        return node_->routedSuccessor(unit);
    MatCarrierSelection::routedUnit = &unit;
    NwArc* arc = exitStrategy_->accepted() ? exitStrategy_->chooseSuccessor()
                                           : exitStrategy_->currentSuccessor();
    MatCarrierSelection::routedUnit = nullptr;
    BaseNode* successor = arc ? arc->succNode() : nullptr;
    return successor && successor->isKindOf(Node::Class()) ? static_cast<Node*>(successor)
                                                           : nullptr;
}

bool MatCarrier::findExitPlainness() const {
    const bool plain = exitSettingsArePlain();
    exitPlainness_ = plain ? plainExit : generalExit;
    return plain;
}

bool MatCarrier::exitSettingsArePlain() const {
    return isGrid_ && exitRulesArePlain();
}

bool MatCarrier::exitRulesArePlain() const {
    const auto runsNoControl = [this](Control which) {
        const PathVar* path = control(which);
        return !path || path->isVoid();
    };
    const MatCarrierSelection* strategy = exitStrategy_.get();
    return runsNoControl(Control::exit) && runsNoControl(Control::pull) && !exitClosed() &&
           !choosesExitAhead() && strategy &&
           (strategy->kind() == MatCarrierSelection::cyclic ||
            strategy->kind() == MatCarrierSelection::linear);
}

void MatCarrier::preselectInterfaceExit(MatToken& unit) {
    // Nodes without an exit strategy that route by an interface of their own (dismantling
    // stations, converters) do not exist here; every other node chooses nothing ahead. Fixed
    // is a choice that stands and did not depend on a free successor.
    if (!choosesExitAhead() || exitStrategy_->accepted() || !unit.movesForward())
        return;
    NwArc* arc = exitStrategy_->currentArc();
    BaseNode* next = arc ? arc->succNode() : nullptr;
    if (next && next->isKindOf(Interface::Class()))
        unit.chooseWayThrough(static_cast<Interface&>(*next));
}

void MatCarrier::noteTakeOver(const Node* successor, MatToken& unit, bool byTurn) {
    // A turn to a predecessor is no way an exit strategy or interface chose.
    if (byTurn) {
        if (++actPred_ > node_->predecessors().count())
            actPred_ = 1;
        return;
    }
    if (!exitStrategy_ && interfacesNoteTakeOver(*node_, successor, unit))
        return;
    if (exitStrategy_ && exitStrategy_->kind() != MatCarrierSelection::requestWorker)
        exitStrategy_->unitLeftTo(unit, successor);
}
