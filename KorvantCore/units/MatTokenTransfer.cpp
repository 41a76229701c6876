// How a finished unit leaves its place: the pass-on step, the transfer into the destination
// node, the wait at the exit registered at the stations waited for, the release of those
// registrations, and the explicit moves of the method language.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/units/MatToken.h"

namespace {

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

} // namespace

// Whether the unit was finished before decides the exit control, which comes with the stations'
// flow, as does the choice of a successor when the step names none.
bool MatToken::step(ProdElement& element, EventCtl& controller, EventRecord& record,
                    bool /*finished*/) {
    steppingUnit_ = this;
    beingPulled_ = nullptr;
    bool unblock = false;
    ProdElement* place = nullptr;
    OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    Node* destination = sender != &element ? destinationNamedBy(sender, place) : nullptr;
    if (destination) {
        unblock = (flags_ & unblockWithTransfer) != 0;
        flags_ &= ~unblockWithTransfer;
        beingPulled_ = destination;
    }
    return transferTo(&controller, destination, place, destination, -1, unblock, transferByMove);
}

// The unblock flag passes by the destination's Unblock Control, which comes with the stations.
bool MatToken::transferTo(EventCtl* controller, Node* destination, ProdElement* place,
                          Node* pulling, double position, bool /*unblock*/, int mode) {
    flags_ &= ~(controlInstalledFlag | wasBlocked);
    if (controller)
        cancelPendingEvent(*controller);
    clearBlockingEntries();
    if (!destination && place)
        destination = place->stationNode();
    if (controller)
        updatePosition(*controller, false);
    if (!destination) {
        if (controller)
            stopAndHandOver(*controller);
        return false;
    }
    if (pulling == destination)
        beingPulled_ = destination;
    if (!destination->canAcceptUnit(*this, place)) {
        if (finishedTime_ == -1 && controller)
            setFinishedTime(controller->now());
        if (controller)
            exitHandling(*controller, place ? static_cast<TolvaneObject*>(place) : destination,
                         position < 0);
        if (mode == transferByTransfer)
            flags_ |= unblockWithTransfer;
        return false;
    }
    if (finishedTime_ != -1)
        setFinishedTime(-1);
    setWaiting(false);
    flags_ &= ~bmpd;
    leaveBlockedLists();
    const bool entered = destination->insertUnit(*this, place, position, mode);
    beingPulled_ = nullptr;
    if (!entered)
        return false;
    flags_ &= ~(movedWithoutOutEvent | outHandled);
    flags_ |= posUpdated;
    return true;
}

void MatToken::registerAtStation(EventCtl* controller, TolvaneObject* station) {
    const double now = controller ? controller->now() : 0;
    if (station) {
        if (station->getClass()->isKindOf_(Node::Class()))
            if (MatCarrier* carrier = MatCarrier::carrierOf(static_cast<Node*>(station)))
                station = carrier;
        registerWith(*station, now);
    }
    blockBegin_ = now;
}

void MatToken::clearBlockingEntries() {
    blockedBy_.notifyAndClear();
    blockBegin_ = -1;
}

bool MatToken::hasRegistrations() const {
    return !blockedBy_.empty();
}

bool MatToken::mayStart(ProdElement* destination) {
    ProdElement* leading = content_ ? leadingSegment()->element : prod_;
    const bool held = leading && leading->holdsUnit(*this, destination);
    clearBlockingEntries();
    return !held;
}

bool MatToken::tryLeave(bool inWaitingList) {
    if (blockBegin_ == -1)
        return false;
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

bool MatToken::containsUnit(const NwObj* object) const {
    for (const NwObj* at = object; at; at = at->location())
        if (at == this)
            return true;
    return false;
}

bool MatToken::moveByMethod(int mode, NwObj* destination, double position, EventCtl* controller,
                            const char*& error) {
    error = nullptr;
    if (position < 0 && position != -1) {
        error = negativeValueText;
        return false;
    }
    if (containsUnit(destination)) {
        error = ownContentText;
        return false;
    }
    ProdElement* place = nullptr;
    Node* node = destinationNamedBy(destination, place);
    if (!node) {
        error = notADestinationText;
        return false;
    }
    return transferTo(controller, node, place, nullptr, position, false, mode);
}
