#include "KorvantCore/units/PlainMove.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/PlainGridEntry.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/units/LineMotion.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/units/PlainWait.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"

#include <cassert>

namespace {

bool runsNoControl(const PathVar* control) {
    return !control || control->isVoid();
}

// The unit's end of work at its exit, as its arrival books it: its finished time, and the
// station's state.
void bookEndOfWork(MatToken& unit, const ProdElement& place, MatCarrier& station,
                   const EventCtl& controller) {
    unit.setFinishedTime(controller.now());
    if (place.finishingChangesState() || !station.onlyRecordFollowsState())
        station.updateState(controller.absoluteTime());
}

// Whether a plain move's end of work may go unbooked: the transfer takes the finished time
// back at the same instant and the removal books the state again, so that what the end of
// work booked would last no time, which the record drops. Only observers, an energy record or
// failures that follow the state would see the booking, and the record the state it ends
// (endOfWorkShowsInRecord).
bool endOfWorkGoesUnseen(const MatToken& unit, const MatCarrier& station) {
    return !unit.observers() && station.onlyRecordMayFollow();
}

// Whether a part's end of work shows in the station's record although it lasts no time: an
// element whose states follow its finished units and that holds others too (a buffer whose
// parts behind still move up) books another state for the instant and goes back to the one it
// was in as the part leaves, which the record counts as a period more. A station of room for
// one holds no other.
bool endOfWorkShowsInRecord(const ProdElement& place, const MatCarrier& station) {
    return station.capacity() != 1 && place.unitCount() > 1 && place.finishingChangesState();
}

// The grid of a place whose carrier is a grid (as tryRun found): only a grid gives a place a
// grid as its carrier, and it makes the place its own, so the place's own test is not asked.
// No grid's class overrides the grid's choice of the successor or its exit booking: the short
// way calls them without the virtual call.
ArrayCarrier& gridOf(const PE_Stack& place) {
    assert(place.gridCarrier() == place.carrier());
    return static_cast<ArrayCarrier&>(*place.carrier());
}

} // namespace

// Inline in both short ways' tests, which every plain move step makes.
[[gnu::always_inline]] inline bool PlainMove::departsPlainly(const MatToken& unit,
                                                             const ProdElement& place) {
    constexpr std::uint32_t unplainFlags =
        // Stopped by the user or handled at the exit already.
        MatToken::userStopped | MatToken::outHandled |
        // A held event or one that moved without its exit: the pending event is another.
        MatToken::rememberedEv | MatToken::movedWithoutOutEvent |
        // Marks that a transfer or a container's move must clear.
        MatToken::unblockWithTransfer | MatToken::clearBlocklistFlag |
        // A carrier of its own: units it carries move with it.
        MatToken::carriesUnits;
    return
        // Off the lines: nothing to move along a line. (A part is in no train: only vehicles
        // couple.)
        !unit.content_ &&
        // The step is its only event.
        !unit.nextEv_ && !(unit.flags_ & unplainFlags) &&
        // Registered at no station, with no way chosen ahead.
        unit.blockBegin_ == -1 && unit.blockedBy_.empty() && !unit.extras_ &&
        // No method runs at the exit or for the destination's entry by pull, the exit is open
        // and reserved for nobody, and the successor is chosen by the order of the arcs alone;
        // a station of one element is its node's own, in no cycle (which moves its units on
        // together) and with no processing importer active (which may hold the exit for its
        // release control as the unit becomes ready to leave).
        place.carrier()->leavesPlainly();
}

[[gnu::always_inline]] inline bool PlainMove::leavesPlainly(const MatToken& unit,
                                                            const EventRecord& record,
                                                            const ProdElement& place) {
    return
        // Sent by its own place: no other object names the destination.
        record.sender && record.sender->getOLObject() == &place &&
        // Not waiting: a unit just ready.
        !(unit.flags_ & MatToken::waiting) && departsPlainly(unit, place);
}

// Inline in its one caller, as are the next two: every plain move of a grid makes them.
[[gnu::always_inline]] inline PE_Stack* PlainMove::plainPlace(const MatToken& unit,
                                                              const EventRecord& record) {
    // Vehicles, workers and goods follow, choose and carry by rules of their own.
    if (unit.getClass() != Piece::Class())
        return nullptr;
    // A place of a grid (as tryRun found) that is a plain stack: a worker's point takes its
    // units its own way.
    ProdElement* element = unit.prod_;
    if (!static_cast<const ArrayCarrier*>(element->carrier())->placesAreStacks())
        return nullptr;
    auto* place = static_cast<PE_Stack*>(element);
    const ArrayCarrier& grid = gridOf(*place);
    // The grid is its node's carrier: the node takes the unit in through it. Other nodes on a
    // grid (a store) take units in by rules of their own.
    if (grid.node().getCarrier() != &grid || grid.node().getClass() != Machine::Class())
        return nullptr;
    const bool plain =
        // Its work has just ended.
        unit.finishedTime_ == -1 && leavesPlainly(unit, record, *place) &&
        // The entrance check only answers: no recovery or cycle time to schedule, no set-up
        // to start for an empty station. The short way may then ask it before the general
        // way asks again.
        grid.entranceCheckOnlyAnswers() && !grid.hasFlag(MatCarrier::emptySetUp);
    return plain ? place : nullptr;
}

// Inline in its one caller, which every plain move of a grid makes.
[[gnu::always_inline]] inline bool PlainMove::entersPlainly(const MatToken& unit,
                                                            const PE_Stack& entry,
                                                            const PE_Stack& left,
                                                            const ArrayCarrier& grid) {
    // A place of the grid the unit leaves, whose places are stacks (plainPlace).
    assert(entry.getClass() == PE_Stack::Class() && entry.carrier() == &grid);
    // Decided before the unit leaves its place: nobody may be told of the exit either.
    return !left.observers() && PlainGridEntry::entersPlainly(unit, entry, grid);
}

[[gnu::always_inline]] inline PE_Stack* PlainMove::plainEntryPlace(MatToken& unit,
                                                                   ArrayCarrier& grid,
                                                                   const Node* destination,
                                                                   const PE_Stack& left) {
    if (destination != &grid.node())
        return nullptr;
    PE_Stack* entry = grid.entryPlaceFor(unit);
    // A stack with room left takes the unit back through the general way.
    return entry && entry != &left && entersPlainly(unit, *entry, left, grid) ? entry : nullptr;
}

MatToken* PlainMove::arriveAtExit(MatToken& unit, MatCarrier& station, EventCtl& controller) {
    // The move step: the unit is ready to leave.
    unit.flags_ &= ~MatToken::posUpdated;
    station.unitReadyToLeave(&controller, unit);
    MatToken* const arriving = MatToken::arrivingUnit_;
    MatToken::arrivingUnit_ = &unit;
    // The arrival at the exit.
    unit.updatePosition(MatToken::Clock{controller.now(), controller.timeBase()}, false);
    return arriving;
}

void PlainMove::bookStatisticsAfterArrival(MatToken& unit, const EventCtl& controller) {
    if (unit.booksStatisticsAt(controller.absoluteTime()))
        unit.bookRecordUpTo(controller);
}

// Inline in its one caller, which every move step out of a station of one element makes.
[[gnu::always_inline]] inline void
PlainMove::bookStatisticsLeavingSingle(MatToken& unit, const EventCtl& controller) {
    const double now = controller.absoluteTime();
    if (!unit.booksStatisticsAt(now))
        return;
    // Such a part mostly leaves at the instant of another booking of its own (woken from its
    // wait, or refused as it came): bookUpTo would then set only its spans, set here without
    // the calls.
    if (UnitStatistics* record = unit.madeRecord(); record && record->isBookedTo(now))
        record->setSpansTo(now, unit.creationTime());
    else
        unit.bookRecordUpTo(controller);
}

void PlainMove::beginStep(MatToken& unit) {
    unit.flags_ |= MatToken::outHandled;
    // The step, with no exit control to run, and the transfer up to its destination.
    MatToken::steppingUnit_ = &unit;
    unit.beingPulled_ = nullptr;
    unit.flags_ &= ~(MatToken::controlInstalledFlag | MatToken::wasBlocked);
}

void PlainMove::goOnGeneralWay(MatToken& unit, Node* destination, ProdElement* place,
                               MatCarrier& station, EventCtl& controller) {
    if (!destination) {
        unit.waitForDestination(controller, &station, true);
        return;
    }
    // Finished, the unit has no processing time left at the station it leaves. A named place
    // pulls the unit in.
    unit.enterDestination(&controller, *destination, place, place ? destination : nullptr, -1,
                          false, MatToken::transferByMove,
                          MatToken::Departure{&station.node(), &station, 0, true, false});
}

void PlainMove::endStep(MatToken& unit, MatToken* arriving, MatCarrier& station,
                        EventCtl& controller) {
    MatToken::arrivingUnit_ = arriving;
    station.workingTimeAfterStep(controller, unit);
}

[[gnu::always_inline]] inline void PlainMove::removeFromPlace(MatToken& unit, PE_Stack& place,
                                                              ArrayCarrier& grid,
                                                              EventCtl& controller) {
    // The place is a PE_Stack itself and holds the unit: its release books the exit and
    // PE_Stack::removeUnit, and these are their calls, in their order, without the virtual walk.
    // ProdElement::bookExit: the removal from the place's station, which is the grid.
    grid.ArrayCarrier::bookRemoval(&controller, unit);
    place.notifyContentsChanged();
    place.takeOffStack(unit);
    // ProdElement::removeUnit's bookings. Left out as no-ops: the animation positions and the
    // registrations (the unit keeps no extras, carries nothing and is registered nowhere, as
    // the plain tests found and nothing since changed) and the wake after the unit left
    // (below) and the node's unitLeft (a Machine's does nothing); the exit is noted with the unit.
    assert(!unit.extras_ && !unit.getCarrier() && unit.blockBegin_ == -1);
    place.countMovement();
    grid.ArrayCarrier::bookExitDone(&controller, unit);
    // PE_Stack does not override afterUnitLeft, which wakes a unit waiting for room when the
    // grid was full. A plain move found a free place other than the unit's own before it
    // left, so the grid was not full.
    assert(grid.unitCount() + 1 < static_cast<std::uint32_t>(grid.capacity()));
    // The place's exit block list is its grid's (only passive lanes keep their own).
    grid.removeBlockedUnit(&unit);
    place.notifyContentsChanged();
    place.notifyObservers((PE_Stack::classNumber << 16) + PE_Stack::rowCont);
    unit.leftNode(grid.node());
}

bool PlainMove::tryRunOnGrid(MatToken& unit, const EventRecord& record, EventCtl& controller) {
    PE_Stack* place = plainPlace(unit, record);
    if (!place)
        return false;
    ArrayCarrier& grid = gridOf(*place);
    MatToken* const arriving = arriveAtExit(unit, grid, controller);
    // The station's work on the unit is done.
    const bool endOfWorkBooked = !endOfWorkGoesUnseen(unit, grid);
    if (endOfWorkBooked)
        bookEndOfWork(unit, *place, grid, controller);
    beginStep(unit);
    Node* destination = grid.ArrayCarrier::selectSuccessor(unit);
    bookStatisticsAfterArrival(unit, controller);
    PE_Stack* entry = plainEntryPlace(unit, grid, destination, *place);
    ArrayCarrier* next =
        !entry && destination ? plainEntryGrid(unit, *destination, nullptr, grid) : nullptr;
    // The general way, or the entry into another grid, goes on from here with the unit finished.
    if (!entry && !endOfWorkBooked)
        bookEndOfWork(unit, *place, grid, controller);
    if (entry) {
        if (endOfWorkBooked)
            unit.setFinishedTime(-1);
        unit.leaveWaitsForEntry();
        removeFromPlace(unit, *place, grid, controller);
        // The entry without its layers: there is no entrance control to run, the station
        // takes the unit into work at once, and a stack has nothing to do once the unit has
        // reached its end. The grid's places share its controller, which runs this event.
        entry->setWaitingToken(nullptr);
        entry->takePlainUnit(unit, controller);
        unit.beingPulled_ = nullptr;
        // Back in the grid it left, the unit has left it for its exit strategy, which is a
        // cyclic or linear one (departsPlainly), so the grid's note goes to it straight.
        grid.exitStrategy()->unitLeftTo(unit, &grid.node());
        unit.noteMoveMade();
        madeMoves_.add();
    } else if (!next) {
        goOnGeneralWay(unit, destination, nullptr, grid, controller);
    } else if (next->entryPlaceFor(unit)) {
        enterGrid(unit, *next, *destination, grid);
    } else {
        unit.waitAtRefusingDestination(&controller, *destination, nullptr, -1,
                                       MatToken::transferByMove, &grid.node());
    }
    endStep(unit, arriving, grid, controller);
    return true;
}

// Inline in its one caller, which every move step out of a station of one element makes.
[[gnu::always_inline]] inline bool PlainMove::leavesSinglePlainly(const MatToken& unit,
                                                                  const EventRecord& record,
                                                                  const ProdElement& place,
                                                                  ProdElement*& pulledTo,
                                                                  Node*& pullingNode) {
    // Vehicles, workers and goods follow, choose and carry by rules of their own.
    if (unit.getClass() != Piece::Class())
        return false;
    // A step sent by nobody or by the unit's own place leaves the choice to the exit strategy;
    // one sent by another element pulls the unit into that element's station.
    pulledTo = nullptr;
    pullingNode = nullptr;
    if (const OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
        sender && sender != &place) {
        if (!sender->getClass()->isKindOf_(ProdElement::Class()))
            return false;
        pulledTo = const_cast<ProdElement*>(static_cast<const ProdElement*>(sender));
        pullingNode = pulledTo->stationNode();
        if (!pullingNode)
            return false;
    }
    return departsPlainly(unit, place);
}

// Inline in its one caller, which every move step out of a station of one element makes.
[[gnu::always_inline]] inline SingleCarrier* PlainMove::plainEntryStation(const MatToken& unit,
                                                                          const Node& destination,
                                                                          const ProdElement* place,
                                                                          const MatCarrier& left) {
    // A unit going back into the station it leaves enters the general way.
    if (&destination == &left.node())
        return nullptr;
    SingleCarrier* station = PlainSingleEntry::stationFor(unit, destination, place);
    // Unless the station pulls the unit, its Unblock Control would choose what it takes.
    return station &&
                   (unit.beingPulled_ || runsNoControl(station->control(MatCarrier::Control::pull)))
               ? station
               : nullptr;
}

ArrayCarrier* PlainMove::plainEntryGrid(const MatToken& unit, const Node& destination,
                                        const ProdElement* place, const MatCarrier& left) {
    // A unit going back into the grid it leaves takes the grid's own short way or the general
    // one.
    if (&destination == &left.node())
        return nullptr;
    ArrayCarrier* grid = PlainGridEntry::gridFor(unit, destination, place);
    // Unless the grid pulls the unit, its Unblock Control would choose what it takes.
    return grid && (unit.beingPulled_ || runsNoControl(grid->control(MatCarrier::Control::pull)))
               ? grid
               : nullptr;
}

// Inline in both entries, one of which every plain move from a station of one element makes.
[[gnu::always_inline]] inline void PlainMove::noteEntered(MatToken& unit, Node& destination,
                                                          MatCarrier& left) {
    if (!left.node().hasFlag(NwObj::flagDeleted)) [[likely]]
        left.noteTakeOver(&destination, unit, false);
    unit.noteMoveMade();
    // The entry may have chosen the unit's way ahead; most units keep no extras to look in.
    if (unit.extras_)
        unit.forgetWayChosen();
}

// Inline in its one caller, which every plain entry into a station of one element makes.
[[gnu::always_inline]] inline void PlainMove::enterSingle(MatToken& unit, SingleCarrier& entered,
                                                          Node& destination, ProdElement* place,
                                                          MatCarrier& left) {
    // Nobody observes the part (PlainSingleEntry::isPlain): a part whose end of work went
    // unbooked has nothing to take back.
    if (unit.finishedTime_ != -1)
        unit.setFinishedTime(-1);
    unit.leaveWaitsForEntry();
    bool taken = false;
    {
        // What the entry tells others may delete the station left: see MatToken::Leaving.
        const MatToken::Leaving leaving(unit, &left.node());
        taken = PlainSingleEntry::takeInPart(unit, entered, place);
    }
    unit.beingPulled_ = nullptr;
    if (!taken)
        return;
    noteEntered(unit, destination, left);
    singleMoves_.add();
}

void PlainMove::enterGrid(MatToken& unit, ArrayCarrier& entered, Node& destination,
                          MatCarrier& left) {
    // Nobody observes the part (PlainGridEntry::gridFor), as for a station of one element.
    if (unit.finishedTime_ != -1)
        unit.setFinishedTime(-1);
    unit.leaveWaitsForEntry();
    bool taken = false;
    {
        const MatToken::Leaving leaving(unit, &left.node());
        taken = PlainGridEntry::takeIn(unit, entered);
    }
    unit.beingPulled_ = nullptr;
    if (!taken)
        return;
    noteEntered(unit, destination, left);
    gridEntries_.add();
}

bool PlainMove::tryRunFromSingle(MatToken& unit, const EventRecord& record, EventCtl& controller) {
    ProdElement& place = *unit.prod_;
    ProdElement* pulledTo = nullptr;
    Node* pullingNode = nullptr;
    // A part made on a source's place that does not leave by the short way at once has kept
    // its station blocked since it came (MatCarrier::holdBlockUntilExit).
    if (!leavesSinglePlainly(unit, record, place, pulledTo, pullingNode)) {
        place.carrier()->settleHeldState();
        return false;
    }
    MatCarrier& station = *place.carrier();
    MatToken* const arriving = arriveAtExit(unit, station, controller);
    const bool endsWork = unit.finishedTime_ == -1;
    const bool endOfWorkBooked =
        endsWork && (!endOfWorkGoesUnseen(unit, station) || endOfWorkShowsInRecord(place, station));
    if (endOfWorkBooked)
        bookEndOfWork(unit, place, station, controller);
    beginStep(unit);
    // Only a grid overrides the choice of the successor, and tryRun found the station is none.
    Node* destination = pulledTo ? pullingNode : station.MatCarrier::selectSuccessor(unit);
    if (pulledTo)
        unit.beingPulled_ = destination;
    bookStatisticsLeavingSingle(unit, controller);
    SingleCarrier* entered =
        destination ? plainEntryStation(unit, *destination, pulledTo, station) : nullptr;
    ArrayCarrier* grid =
        destination && !entered ? plainEntryGrid(unit, *destination, pulledTo, station) : nullptr;
    const bool taken =
        entered ? entered->admitsByEntrance(unit, pulledTo) : grid && grid->entryPlaceFor(unit);
    // The part stays, or the general way goes on with it finished.
    if (endsWork && !endOfWorkBooked && !taken)
        bookEndOfWork(unit, place, station, controller);
    if (!entered && !grid) {
        station.settleHeldState();
        goOnGeneralWay(unit, destination, pulledTo, station, controller);
    } else if (!taken) {
        station.settleHeldState();
        // A part pulled in waits for the element that pulls it.
        if (!entered || pulledTo ||
            !PlainWait::tryWait(unit, *entered, *destination, station, controller))
            unit.waitAtRefusingDestination(&controller, *destination, pulledTo, -1,
                                           MatToken::transferByMove, &station.node());
    } else if (entered) {
        enterSingle(unit, *entered, *destination, pulledTo, station);
    } else {
        enterGrid(unit, *grid, *destination, station);
    }
    endStep(unit, arriving, station, controller);
    return true;
}
