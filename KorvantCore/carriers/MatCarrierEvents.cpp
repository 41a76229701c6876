// The station's events, its reset and the start of a run, and the successor its exit strategy
// chooses for a leaving unit.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwRoboter.h"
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
    if (node_->isKindOf(NwRoboter::Class())) {
        // A robot neither sets up for the unit nor processes it: the recovery time that follows
        // the unit is drawn, a resting station powers up, and the robot takes the unit.
        drawFrom(relaxTime_, unit);
        powerUpForEntry();
        static_cast<NwRoboter*>(node_)->takeEnteredUnit(*unit, controller);
        return;
    }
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
    repairCrews_.setWaiting(false);
    waitingSetUpType_.reset();
    setUpAwaitsRelease_ = false;
    setStopCount(0);
    setRunFlag(stoppedByUser, false);
    setRunFlag(waitForAction, false);
    actPred_.reset();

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
    // A station whose units all go to one node chooses it without the walk of its rule, and
    // without resolving unless it is an interface.
    if (NwArc* sole = exitStrategy_->accepted() ? exitStrategy_->soleCyclicChoice() : nullptr) {
        BaseNode* target = sole->succNode();
        const XQHRuntimeClass* kind = target ? target->getClass() : nullptr;
        if (kind != Interface::Class()) {
            exitStrategy_->takeSoleCyclicChoice();
            MatCarrierSelection::routedUnit = nullptr;
            return kind && kind->isKindOf(Node::Class()) ? static_cast<Node*>(target) : nullptr;
        }
    }
    MatCarrierSelection::routedUnit = &unit;
    NwArc* arc = exitStrategy_->askSuccessor();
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
    BaseNode* next = nullptr;
    if (!exitStrategy_) {
        next = node_->assignedExitNode(unit);
    } else if (choosesExitAhead() && !exitStrategy_->accepted() && unit.movesForward()) {
        // Fixed is a choice that stands and did not depend on a free successor.
        NwArc* arc = exitStrategy_->currentArc();
        next = arc ? arc->succNode() : nullptr;
    }
    if (next && next->isKindOf(Interface::Class()))
        unit.chooseWayThrough(static_cast<Interface&>(*next));
}

void MatCarrier::noteTakeOverApart(const Node* successor, MatToken& unit, bool byTurn) {
    // A turn to a predecessor is no way an exit strategy or interface chose.
    if (byTurn) {
        actPred_.passOn(node_->predecessors().count());
        return;
    }
    // A worker-request strategy counts no exits.
    if (exitStrategy_)
        return;
    node_->noteTakeOverThroughInterfaces(successor, unit);
}
