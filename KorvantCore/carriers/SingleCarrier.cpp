/*
 * Answers a station's questions and events by passing them between the one production element that
 * holds its units and the MatCarrier base, in an order that differs from call to call. A unit is
 * first checked with canTakeUnit(), then moved with takeUnitIn(). Failures, stops and shift pauses
 * meet in haltService() and resumeService(), which are not repeated when these interruptions
 * overlap. A station may also be linked to a cycle, whose first station follows entry rules of its
 * own. The carrier can exist without an element until readFrom() or setElement() gives it one, so
 * methods test element_ before using it.
 */
#include "KorvantCore/carriers/SingleCarrier.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/PE_Source.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <cassert>

XQHRuntimeClass SingleCarrier::myXQHRuntimeClass = {&MatCarrier::myXQHRuntimeClass, 0, 0,
                                                    "SingleCarrier", sizeof(SingleCarrier)};
std::int32_t SingleCarrier::classNumber = 0;

namespace SingleCarrierMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(SingleCarrier::rowMU, "MU", english, dtObject).in(categorySimulation).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(SingleCarrier::rowMU, "BE", german, dtObject).in(categorySimulation).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(SingleCarrier::rowMUPart, "MUPart", english, dtObject).in(categorySimulation).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(SingleCarrier::rowMUPart, "BEStück", german, dtObject).in(categorySimulation).args({dtInteger}, -1).help("[Index:integer:=1]"),
    member(SingleCarrier::rowPE, "PE", both, dtObject).expert().in(categorySimulation).args({dtInteger}, 1).help("Index:integer"),
    // Outdated names.
    member(SingleCarrier::rowMUPart, "BEStueck", outdated, dtObject).in(categorySimulation).args({dtInteger}, -1).help("BEStück"),
    endOfRows(SingleCarrier::members),
};
// clang-format on
} // namespace SingleCarrierMember

// constinit has the table built before any dynamic initialisation, so static objects of other
// translation units can use it whatever the order in which they are constructed.
constinit MemberTable SingleCarrier::members("SingleCarrier", SingleCarrierMember::rows);

namespace {

// Gives null for a missing owner or one that is not a Node, which the cast below relies on. The
// new carrier has no template and therefore no element yet; readFrom() adds it.
TolvaneObject* createSingleCarrier(NwObj* owner) {
    if (!owner || !owner->isKindOf(Node::Class()))
        return nullptr;
    return new SingleCarrier(static_cast<Node&>(*owner), nullptr, NwObj::modeCopy);
}

} // namespace

// The keyword has to stay equal to the one with which writeTo() opens its block, as stored
// carriers are recognised by it.
const CarrierFactory::Registration SingleCarrier::factory = {"sing_carr", createSingleCarrier};

SingleCarrier::SingleCarrier(Node& node, const SingleCarrier* templateCarrier, int mode)
    : MatCarrier(node, templateCarrier, mode) {
    markAsSingle();
    if (templateCarrier && templateCarrier->element_) {
        element_ = templateCarrier->element_->cloneElement(*this, mode);
        // The count comes from the copied element, not from the template, so it matches the units
        // that the copy really holds in this mode.
        if (element_)
            setUnitCount(static_cast<std::uint32_t>(element_->ownUnitCount()));
        noteElementClass();
    }
}

SingleCarrier::~SingleCarrier() {
    // Set before the element goes: units that leave during its destruction come back through
    // releaseUnit(), which returns at once on this flag instead of calling into a half destroyed
    // element. canTakeUnit() refuses new units on it too.
    setRunFlag(beingDestroyed, true);
    element_.reset();
    setCycle(nullptr);
}

const XQHRuntimeClass* SingleCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t SingleCarrier::memUsage() const {
    // The base counts its own object size, which is replaced here by the size of this class so
    // that the base part is not counted twice. The element is a separate allocation and adds its
    // own figure.
    return MatCarrier::memUsage() - sizeof(MatCarrier) + sizeof(SingleCarrier) +
           (element_ ? element_->memUsage() : 0);
}

std::unique_ptr<Carrier> SingleCarrier::cloneCarrier(Node& node, int mode) const {
    return std::make_unique<SingleCarrier>(node, this, mode);
}

// Replaces and destroys an element held before. The kind is noted in any case, so that setting
// null puts it back to other. The unit count is not touched here; after a load, afterLoadCarrier()
// sets it.
void SingleCarrier::setElement(std::unique_ptr<ProdElement> element) {
    element_ = std::move(element);
    if (element_)
        element_->setCarrier(this);
    noteElementClass();
}

// Compares the exact class, not the kind: an element of a class derived from one of these four
// counts as other and so does not get the plain entries and exits, which know only the four
// themselves.
void SingleCarrier::noteElementClass() {
    const XQHRuntimeClass* kind = element_ ? element_->getClass() : nullptr;
    elementKind_ = kind == PE_Point::Class()    ? ElementKind::point
                   : kind == PE_Buffer::Class() ? ElementKind::buffer
                   : kind == PE_Drain::Class()  ? ElementKind::drain
                   : kind == PE_Source::Class() ? ElementKind::source
                                                : ElementKind::other;
}

std::uint8_t SingleCarrier::findNodeRoles() const {
    const XQHRuntimeClass* kind = node().getClass();
    const bool place = kind == Place::Class() || kind == Buffer::Class();
    // The rolesFound bit makes the result nonzero even for a node with neither role, as
    // nodeRoles() takes 0 to mean not looked up yet. A place or buffer gives 1 + 2 + 4 = 7, a
    // source 3, a drain 5 and any other node 1.
    nodeRoles_ = rolesFound | (place || kind == NwSource::Class() ? leavesExits : 0) |
                 (place || kind == Drain::Class() ? leavesEntries : 0);
    return nodeRoles_;
}

// The run

void SingleCarrier::simReset(EventCtl& controller) {
    MatCarrier::simReset(controller);
    shiftLink().reset(controller);
    if (element_)
        element_->simReset(controller);
    if (NwCycle* linked = cycle(); linked && !linked->holdsStation(node()))
        setCycle(nullptr);
}

void SingleCarrier::resetStatistics(EventCtl& controller) {
    // Here the element comes before the station, the reverse of simReset() and simInit().
    if (element_)
        element_->resetStatistics(controller);
    MatCarrier::resetStatistics(controller);
}

void SingleCarrier::simInit(EventCtl& controller) {
    MatCarrier::simInit(controller);
    if (element_)
        element_->simInit(controller);
}

void SingleCarrier::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == ShiftManager::pauseBeginEventType ||
        record.type == ShiftManager::pauseEndEventType)
        shiftLink().onPauseEvent(record, controller);
    else
        MatCarrier::onEvent(record, controller);
}

// Waiting units

TolvaneObject* SingleCarrier::addBlocked(TolvaneObject* waiting) {
    // Most stations are in no cycle: their registration goes straight on to the element.
    if (cycle_) [[unlikely]]
        return addBlockedInCycle(waiting);
    return addBlockedToElement(waiting);
}

TolvaneObject* SingleCarrier::addBlockedInCycle(TolvaneObject* waiting) {
    if (isFirstOfCycle())
        nudgeCycle();
    return addBlockedToElement(waiting);
}

BlockingList* SingleCarrier::blockingList() {
    return element_ ? element_->blockingList() : nullptr;
}

void SingleCarrier::collectWaitingLists(std::vector<BlockingList*>& lists) {
    if (!element_)
        return;
    lists.push_back(element_->blockingList());
    lists.push_back(element_->backwardBlockingList());
}

void SingleCarrier::releaseBlocked(TolvaneObject* waiting) {
    if (element_)
        element_->releaseBlocked(waiting);
}

// A null place means the station's own element, and a negative position means the entrance. Checks
// run from the station's state to the element, so an element is not asked about a unit that the
// station refuses anyway.
bool SingleCarrier::canTakeUnit(MatToken& unit, ProdElement* place, double position) {
    ProdElement* element = place ? place : element_.get();
    if (!element || hasFlag(beingDestroyed) || !isEntranceOpen() || !mayMoveUnit(element))
        return false;
    // The cycle decides at its first station, which takes no second unit: refused here, the
    // unit waits registered at the station.
    if (isFirstOfCycle())
        return !element->unitAt(0) && !cycle()->isEntranceClosed();
    const bool admitted =
        position >= 0 ? fitsAtPosition(*element, unit, position) : element->canEnter(unit);
    // Asked last and only for an admitted unit, so that a unit the element refuses never reaches
    // the set-up. The first station of a cycle has returned above and does not ask it.
    return admitted && prepareEntry(unit);
}

// Differs from canTakeUnit() in that a unit on the place does not refuse the entry, since it
// leaves in the same step. If the place holds A and B is to follow, B is taken when nothing is
// reserved or the reservation is for B, and refused when it is for C. On an empty place the
// element's ordinary entry check decides.
bool SingleCarrier::takesInCycleStep(MatToken* unit) {
    if (!element_ || hasFlag(beingDestroyed) || isOutOfService() || !isEntranceOpen() ||
        !mayPassOn(element_->eventController(), element_.get()))
        return false;
    if (!unit)
        return true;
    // The held unit moves on in the same step: only a reservation for another unit refuses.
    if (element_->unitAt(0))
        return !element_->waitingToken() || element_->waitingToken() == unit;
    return element_->canEnter(*unit);
}

bool SingleCarrier::takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) {
    ProdElement* element = place ? place : element_.get();
    if (!element)
        return false;
    const bool insert = mode == MatToken::transferByInsert;
    const bool first = isFirstOfCycle();
    // The same rule as in canTakeUnit(), tested again because a move can get here without that
    // check. An insert is exempt and may add to an occupied first station.
    if (!insert && first && element->unitAt(0))
        return false;
    if (!moveOnto(*element, unit, position, mode))
        return false;
    // The cycle is brought up to date only after the move has succeeded; a failed move leaves it
    // and the registrations of the last unit untouched. A plain entry at a later station of the
    // cycle needs neither step.
    if (NwCycle* linked = cycle()) {
        // The unit on the last station no longer waits for what it waited for: the cycle moves
        // it.
        if (MatToken* last = first && !insert ? NwCycle::unitOn(linked->lastObject()) : nullptr)
            if (last->hasRegistrations())
                last->clearBlockingEntries();
        if (first || insert)
            linked->updateEmpty();
    }
    return true;
}

void SingleCarrier::releaseUnit(NwObj& object) {
    if (!element_ || hasFlag(beingDestroyed) || !object.isKindOf(MatToken::Class()))
        return;
    auto& unit = static_cast<MatToken&>(object);
    // A unit that sits on another element is not this station's to free, even though its node
    // reports it here.
    if (unit.element() != element_.get())
        return;
    element_->release(unit);
    if (NwCycle* linked = cycle())
        linked->updateEmpty();
}

// The cycle link

NwCycle* SingleCarrier::cycle() const {
    // The link object can remain while it leads to no cycle any more; the station then counts as
    // being in none. The cast rests on setCycle() storing only links taken from an NwCycle.
    OLObject* linked = cycle_ ? cycle_->getOLObject() : nullptr;
    return linked ? static_cast<NwCycle*>(linked) : nullptr;
}

// Null unlinks the station. The old link is given up before the pointer is overwritten, as nothing
// else here would still know it. exitSettingsChanged() has to come last, because
// exitSettingsArePlain() depends on cycle() and must see the new link.
void SingleCarrier::setCycle(NwCycle* linked) {
    if (cycle_)
        cycle_->forgetIt();
    cycle_ = linked ? linked->getObjLink() : nullptr;
    exitSettingsChanged();
}

bool SingleCarrier::exitSettingsArePlain() const {
    return node().getCarrier() == this && nodeLeavesExits() && !cycle() &&
           !activeProcessingImporter() && exitRulesArePlain();
}

bool SingleCarrier::isFirstOfCycle() const {
    const NwCycle* linked = cycle();
    return linked && linked->firstObject() == &node();
}

// Needs a linked cycle, which the caller has made sure of with isFirstOfCycle(). A finishedTime()
// of -1 marks a unit still in processing, and a single such unit ends the walk without an event.
// With an empty first station, a unit finished at 50 on the second and one finished at 40 on the
// third, the second station's unit gets the event: the order of the stations counts, not the
// finishing times.
void SingleCarrier::nudgeCycle() {
    const NwCycle& linked = *cycle();
    MatToken* finished = nullptr;
    for (Node* station = linked.firstObject(); station; station = linked.nextStation(*station)) {
        MatToken* unit = NwCycle::unitOn(station);
        if (unit && unit->finishedTime() == -1)
            return;
        if (unit && !finished)
            finished = unit;
    }
    if (finished)
        finished->scheduleEvent(EventCtl::controllerOf(node()), 0, MatToken::moveStepEventType,
                                nullptr, false);
}

bool SingleCarrier::canChangeCapacity(std::int32_t value, std::uint32_t& error) {
    if (element_ && !element_->canSetCapacity(value, error))
        return false;
    return MatCarrier::canChangeCapacity(value, error);
}

void SingleCarrier::capacityChanged(std::int32_t value, std::int32_t old) {
    if (element_)
        element_->capacityChanged();
    MatCarrier::capacityChanged(value, old);
}

bool SingleCarrier::mayChangeAccumulating() const {
    return element_ && element_->offersAccumulating();
}

void SingleCarrier::accumulatingChanged() {
    if (element_)
        element_->accumulatingChanged();
    MatCarrier::accumulatingChanged();
}

void SingleCarrier::inheritFrom(const MatCarrier& origin) {
    // The exact class is what allows the cast below. An origin with another kind of carrier passes
    // on only the station's settings, whereas originChanged() asks through getElement() and so
    // works with any origin that has an element.
    if (origin.getClass() == Class() && element_)
        if (const ProdElement* theirs = static_cast<const SingleCarrier&>(origin).element_.get())
            element_->copySettingsFrom(*theirs);
    MatCarrier::inheritFrom(origin);
}

void SingleCarrier::originChanged(const MatCarrier& origin, bool changed) {
    MatCarrier::originChanged(origin, changed);
    if (const ProdElement* theirs = origin.getElement(); theirs && element_)
        element_->inheritSettings(*theirs, changed);
}

void SingleCarrier::stealObjLinksFrom(OLObject* other) {
    if (other->isKindOf(Class()))
        if (ProdElement* theirs = static_cast<SingleCarrier*>(other)->element_.get();
            theirs && element_ && theirs->getClass() == element_->getClass())
            element_->stealObjLinksFrom(theirs);
    MatCarrier::stealObjLinksFrom(other);
}

bool SingleCarrier::checkProcTime(const DistributedTime& time, std::uint32_t& error) {
    return MatCarrier::checkProcTime(time, error) &&
           (!element_ || element_->offersProcTime(time, error));
}

// For the set-up, recovery and cycle times the element only says yes or no, so its refusal leaves
// the error number as the station's check left it. Only offersProcTime() is handed the error to
// fill in.
bool SingleCarrier::checkPrepTime(const DistributedTime& time, std::uint32_t& error) {
    return MatCarrier::checkPrepTime(time, error) && (!element_ || element_->offersSetupTime());
}

bool SingleCarrier::checkRelaxTime(const DistributedTime& time, std::uint32_t& error) {
    return MatCarrier::checkRelaxTime(time, error) && (!element_ || element_->offersRecoveryTime());
}

bool SingleCarrier::checkCycleTime(const DistributedTime& time, std::uint32_t& error) {
    return MatCarrier::checkCycleTime(time, error) && (!element_ || element_->offersCycleTime());
}

void SingleCarrier::procTimeChanged(DistributedTime& holder, double oldValue) {
    if (element_)
        element_->procTimeChanged(holder.getValue(), oldValue);
}

void SingleCarrier::deleteMovables() {
    if (element_)
        element_->deleteContained();
}

void SingleCarrier::prepareDelete(TolvaneObject* root) {
    // The cycle lets go of the station before the element's units are prepared, so that it does
    // not go on counting a station that is being deleted.
    if (NwCycle* linked = cycle())
        linked->forgetStation(node());
    if (element_)
        element_->prepareDelete(root);
}

void SingleCarrier::serveWaitingUnits(EventCtl& controller) {
    if (NwCycle* linked = cycle())
        linked->advance(nullptr);
    admitWaitingUnits(controller, true, nullptr);
}

// With admit false no unit is let in and no event is scheduled. While the entrance stays shut, an
// event is asked for only if somebody waits: with 12 seconds left and one unit in the list the
// element schedules the end of those 12 seconds, with an empty list nothing happens.
void SingleCarrier::admitWaitingUnits(EventCtl& controller, bool admit, ProdElement*) {
    if (!element_ || isOutOfService() || hasFlag(beingDestroyed))
        return;
    const double left = timeUntilEntranceOpen(&controller);
    if (left > 0) {
        const BlockingList* waiting = element_->blockingList();
        if (admit && waiting && !waiting->empty())
            element_->scheduleEndOfTime(left, &controller);
        return;
    }
    if (admit)
        element_->tryPassOn(&controller, false);
}

void SingleCarrier::haltService(EventCtl& controller) {
    // Tried before this station's units are stopped. When the halted station is itself the last
    // one, its unit is among those stopped below and is not sent off.
    if (NwCycle* linked = cycle(); linked && linked->lastObject() != &node())
        if (MatToken* last = NwCycle::unitOn(linked->lastObject()))
            last->tryLeave(false);
    if (element_)
        element_->stopUnits(controller, false);
    holdSetUp(&controller);
    node().stationHalts();
}

void SingleCarrier::resumeService(EventCtl& controller) {
    // The element goes on fully also when the station goes on resting and powers up first: a
    // belt restarts only here, the end of the powering up lets its units go on but starts no
    // belt.
    if (element_)
        element_->continueUnits(controller, false);
    // Restarting the station's time serves the units waiting in front of it.
    const bool keepSetUpHeld = keepsSetUpHeld();
    // The answer was fetched before this call, which may change what keepsSetUpHeld() says; both
    // calls have to go by the same one.
    resumeSetUp(&controller, keepSetUpHeld);
    node().stationResumes(!keepSetUpHeld);
}

void SingleCarrier::haltForStop(EventCtl& controller) {
    haltService(controller);
}

void SingleCarrier::resumeAfterStop(EventCtl& controller) {
    resumeService(controller);
}

// Ends the set-up first, since isSetUpFor() and the steps after it judge the station's new state.
// A station that sets up when empty then only serves its waiting units, and needs a controller for
// that.
void SingleCarrier::setupEnded(EventCtl* controller, MatToken* unit) {
    endSetUp(controller, unit);
    if (hasFlag(emptySetUp)) {
        if (controller)
            serveWaitingUnits(*controller);
        return;
    }
    MatToken* held = element_ ? element_->unitAt(0) : nullptr;
    // Decides whether the ended set-up concerns the unit on the place. With a unit named, it must
    // be the held one: a set-up that ended for B while A is on the place does nothing more here.
    // With none named, the held unit counts only if it is unprocessed and still marked as waiting.
    const bool forHeld =
        unit ? unit == held
             : held && held->finishedTime() == -1 && held->hasFlag(MatToken::waiting);
    if (!held || !forHeld)
        return;
    if (isSetUpFor(*held)) {
        // Accepting the unit again goes through the entry, which needs both the station and the
        // element open. If either is shut, the unit is on the place already and its work is
        // started directly.
        if (isEntranceOpen() && element_->isEntranceOpen())
            acceptUnit(controller, *held);
        else
            element_->startWork(controller);
        return;
    }
    // The set-up that ended was for something else, so another is started for the held unit. A
    // deleted unit, or any deletion under way, rules that out, as the set-up would outlive its
    // unit.
    if (hasFlag(autoSetUp) && held->checkNotDeleted(false) && !TolvaneObject::deletionRoot())
        startSetUp(controller, held, std::nullopt, false);
}

bool SingleCarrier::importersReady() const {
    return MatCarrier::importersReady() && (!element_ || element_->isReadyToWork());
}

void SingleCarrier::partsChanged(EventCtl* controller) {
    if (element_)
        element_->partsChanged(controller);
}

void SingleCarrier::restartUnit(EventCtl* controller, double factor, MatToken* unit, bool force) {
    // Has to come before the base call, which accepts the unit again: by then the time left must
    // be recorded, or the unit would start over with its full time. It concerns the held unit,
    // whatever unit is passed in, and is left out without a controller.
    if (MatToken* held = element_ ? element_->unitAt(0) : nullptr; held && controller)
        held->pauseRemainingTime(*controller, factor);
    MatCarrier::restartUnit(controller, factor, unit, force);
}

void SingleCarrier::onFailureBegin(EventCtl* controller) {
    const bool paused = shiftLink().inPause();
    if (element_ && !paused) {
        // The element tracks one interruption at a time, so a running stop is closed before the
        // failure begins. The station was halted by that stop already, which is why haltService()
        // is skipped below while stopCount() is above 0.
        if (stopCount() > 0)
            element_->stopPeriodEnds(controller);
        element_->failureBegins(controller);
    }
    MatCarrier::onFailureBegin(controller);
    if (controller && !paused && stopCount() == 0)
        haltService(*controller);
}

void SingleCarrier::onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) {
    const bool paused = shiftLink().inPause();
    if (element_ && !paused)
        element_->failurePeriodEnds(controller);
    MatCarrier::onFailureEnd(controller, profile, byOwnEvent);
    // During a pause or a stop the station stays halted although the failure is over. If the
    // failure ends at 150 within a pause from 100 to 200, nothing resumes here and pauseEnds()
    // does it at 200.
    if (controller && !paused && stopCount() == 0)
        resumeService(*controller);
}

// The shift link's owner side

void SingleCarrier::pauseBegins(EventCtl* controller, double duration, bool byUnplanned) {
    beginShiftPause(controller, duration, byUnplanned);
    if (element_) {
        // The pause takes over from a running failure or stop.
        if (hasFlag(anyFailed))
            element_->failurePeriodEnds(controller);
        else if (stopCount() > 0)
            element_->stopPeriodEnds(controller);
        element_->pauseBegins(controller);
    }
    // A failed or stopped station is halted already, and halting it again would stop its units a
    // second time.
    if (controller && !hasFlag(anyFailed) && stopCount() == 0)
        haltService(*controller);
    pauseChangesReadiness();
}

void SingleCarrier::pauseEnds(EventCtl* controller, bool) {
    bookPauseEnd(controller);
    if (element_)
        element_->pauseEnds(controller);
    endPauseEnergy();
    // With a failure from 100 to 250 and a pause from 150 to 200, the station stays halted at 200
    // and onFailureEnd() resumes it at 250. The state is updated after the resumption, so that it
    // reflects units that are working again.
    if (controller && !hasFlag(anyFailed) && stopCount() == 0) {
        resumeService(*controller);
        updateState(controller->absoluteTime());
        resumeFailureEventsAfterPause(*controller);
    }
    pauseChangesReadiness();
}

// Members

std::unique_ptr<MemberList> SingleCarrier::memberTable() {
    std::unique_ptr<MemberList> rest = element_ ? element_->memberTable() : nullptr;
    std::unique_ptr<MemberList> station = MatCarrier::memberTable();
    // Merging uses up the station's list; without an element that list takes the place of the
    // element's.
    if (rest)
        rest->mergeAndFree(station);
    else
        rest = std::move(station);
    return members.collectVisibleMembers(std::move(rest));
}

bool SingleCarrier::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            // Element, shift link, base: memberKind() and memberId() ask in the same order. The
            // three must stay alike, or a name known to two of them would get the kind or id of
            // one member and the value of another.
            if (element_ && element_->accessMember(request))
                return true;
            if (shiftLink().accessMember(request))
                return true;
            return MatCarrier::accessMember(request);
        });
}

bool SingleCarrier::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    // Indices count from 1 in the method language and from 0 in the element. A missing argument
    // means 1, so MU without an index asks for exitUnitAt(0) and MUPart for unitAt(0).
    const std::int32_t index =
        request.argumentCount > 0 ? truncatedInt32(request.arguments[0]->numericValue()) : 1;
    if (id == rowPE) {
        // Only PE reports an index below 1 as an error; MU and MUPart answer it with no object,
        // just as they do for a station without an element.
        if (index < 1) {
            result.setErrorId(notPositiveMessage);
            return true;
        }
        // Only the elements of several places answer a place view.
        if (VirtualProdElement* view = element_ ? element_->placeEnumerator(index) : nullptr)
            result.setAccessObject(view);
        return true;
    }
    MatToken* unit = nullptr;
    if (element_ && index >= 1)
        unit = id == rowMU ? element_->exitUnitAt(index - 1) : element_->unitAt(index - 1);
    result.setObject(unit);
    return true;
}

void SingleCarrier::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    if (element_)
        element_->copyMemberValuesFrom(source, members, fromSource);
    MatCarrier::copyMemberValuesFrom(source, members, fromSource);
}

void SingleCarrier::fillContentsTable(List& table) {
    prepareUnitTable(table);
    if (element_)
        element_->fillContentsList(table, 1, 1);
}

void SingleCarrier::contentsAsValue(TransientObject& result) {
    if (element_)
        element_->unitsAsValue(result);
}

void SingleCarrier::fillForwardBlockTable(List& table) {
    prepareUnitTable(table);
    fillUnitTimeTable(table, {});
    if (element_)
        element_->fillBlockedUnitsTable(table);
}

void SingleCarrier::fillStatisticsRow(List* table, std::int32_t row, int level) {
    // Without a table the element is not asked, and the base call alone deals with the request.
    if (table && element_ && !element_->writeStatistics(*table, row))
        return;
    MatCarrier::fillStatisticsRow(table, row, level);
}

void SingleCarrier::collectBlockedUnits(std::vector<MatToken*>& units) const {
    if (element_)
        element_->collectBlockedUnits(units);
}

int SingleCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        if (element_)
            if (int kind = element_->memberKind(name); kind != memberNone)
                return kind;
        if (int kind = shiftLink().memberKind(name); kind != memberNone)
            return kind;
        return MatCarrier::memberKind(name);
    });
}

std::int32_t SingleCarrier::memberId(const ZYQ_TableStringEntry* name) {
    // An id of 0 means that the one asked does not know the name, and the next in line is tried.
    return members.memberIdOr(name, classNumber, [&] {
        if (element_)
            if (std::int32_t id = element_->memberId(name); id != 0)
                return id;
        if (std::int32_t id = shiftLink().memberId(name); id != 0)
            return id;
        return MatCarrier::memberId(name);
    });
}

TolvaneObject* SingleCarrier::addObserver(std::uint64_t& entry, Object* observer,
                                          ZYQ_TableStringEntry* attribute) {
    // Only the element's own knowledge of the name decides. Names of this carrier's rows and of
    // the shift link go to the base, unless the element has a member of the same name.
    if (element_ && element_->memberKind(attribute) != memberNone)
        return element_->addObserver(entry, observer, attribute);
    return MatCarrier::addObserver(entry, observer, attribute);
}

// Persistence

bool SingleCarrier::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("sing_carr");
    writeKeys(writer);
    if (element_ && !element_->writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int SingleCarrier::readFrom(ObjFileReader& reader) {
    while (reader.nextBlockKeyword()) {
        if (readKey(reader))
            continue;
        // Only the first production element is taken; with one set, later element blocks are
        // passed over like unknown keywords. An object of another class has no owner yet and is
        // deleted here. In both cases its block has been read, so the loop goes on without
        // skipKeyword().
        if (!element_) {
            if (TolvaneObject* read = ReaderRegistries::readElement(reader)) {
                if (read->isKindOf(ProdElement::Class()))
                    setElement(std::unique_ptr<ProdElement>(static_cast<ProdElement*>(read)));
                else
                    delete read;
                continue;
            }
        }
        reader.skipKeyword();
    }
    // Gives 0 when the text ended, 1 when reading stopped at the end of the block with text still
    // to come.
    return reader.textEnded() ? 0 : 1;
}

void SingleCarrier::relocateCarrier() {
    MatCarrier::relocateCarrier();
    if (!element_)
        return;
    element_->relocate();
}

void SingleCarrier::afterLoadCarrier(int phase) {
    MatCarrier::afterLoadCarrier(phase);
    if (!element_)
        return;
    element_->afterLoad(phase);
    // Counted once the element's first after-load call has checked the units' segment chains,
    // which the count walks.
    if (phase == 0)
        setUnitCount(static_cast<std::uint32_t>(element_->ownUnitCount()));
    // Comes after the element's own phase 1 call, so the check sees what that call has restored.
    if (phase == 1)
        element_->checkBlockingAfterLoad();
}
