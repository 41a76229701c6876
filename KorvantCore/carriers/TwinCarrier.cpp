/*
 * Runs a station of two lanes, A and B, that share one capacity, on top of what MatCarrier does
 * for a station. laneFor gives a unit its lane from the lane it comes from and the flip flags of
 * the connectors on its way, and the same choice decides which lane's list it waits in. startTime
 * leads to serveLanes, which compares how long the first entries of both lanes have waited and
 * lets the lanes pass units on. Failures, pauses and stops are handed to both lanes and to the
 * base class, and the order of these steps matters.
 */
#include "KorvantCore/carriers/TwinCarrier.h"

#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/FlowCtrl.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <limits>

XQHRuntimeClass TwinCarrier::myXQHRuntimeClass = {&MatCarrier::myXQHRuntimeClass, 0, 0,
                                                  "TwinCarrier", sizeof(TwinCarrier)};
std::int32_t TwinCarrier::classNumber = 0;

namespace {

// The new carrier has no template and is made in modeCopy, so it starts with lane B's default
// values and owns none of them. An owner that is null or no Node gives null, which also makes the
// cast below valid.
TolvaneObject* createTwinCarrier(NwObj* owner) {
    if (!owner || !owner->isKindOf(Node::Class()))
        return nullptr;
    return new TwinCarrier(static_cast<Node&>(*owner), nullptr, NwObj::modeCopy);
}

// A connector end at a frame interface or a flow control leads on to another connector.
bool endsAtGate(const BaseNode* node) {
    return node && (node->isKindOf(Interface::Class()) || node->isKindOf(FlowCtrl::Class()));
}

// Whether the way that leaves by start and comes in by end turns round; one connector is both.
bool flips(const NwArc& start, const NwArc& end) {
    // Only a difference counts: with both flags set the two turns cancel and the way goes straight
    // on, with just one set it turns round.
    return start.hasFlag(NwArc::flipPred) != end.hasFlag(NwArc::flipSucc);
}

// No unit waits.
constexpr double noWait = std::numeric_limits<double>::max();

// Since when the list's first entry waits: a sorter or a flow control waiting in its units'
// stead counts from its own block begin, as a unit does.
double firstWaitingSince(BlockingList* list) {
    if (!list || list->empty())
        return noWait;
    double* since = nullptr;
    // An entry that answers false, or leaves the pointer null, counts as not waiting. noWait is
    // the largest double, so std::min and the comparisons in serveLanes rank it behind every real
    // time.
    return list->at(0)->blockedByList(since) && since ? *since : noWait;
}

} // namespace

const CarrierFactory::Registration TwinCarrier::factory = {"twin_carr", createTwinCarrier};

TwinCarrier::TwinCarrier(Node& node, const TwinCarrier* templateCarrier, int mode)
    : MatCarrier(node, templateCarrier, mode) {
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        lanes_[i] = templateCarrier
                        ? std::make_unique<PE_PassiveLane>(*this, *templateCarrier->lanes_[i], mode)
                        : std::make_unique<PE_PassiveLane>(this, mode);
    if (!templateCarrier) {
        laneBFlags_ = entryBeginB | exitBeginB | (mode == NwObj::modeCopy ? 0 : laneBOwnBits);
        return;
    }
    // The values come from the template in every mode, but ownership does not: modeNewClass owns
    // all of lane B's settings, a higher mode owns just those the template owned, and a lower one
    // owns none.
    const std::uint32_t own = mode == NwObj::modeNewClass ? laneBOwnBits
                              : mode > NwObj::modeNewClass
                                  ? templateCarrier->laneBFlags_ & laneBOwnBits
                                  : 0;
    laneBFlags_ = (templateCarrier->laneBFlags_ & laneBValueBits) | own;
    laneBControls_ = templateCarrier->laneBControls_;
    // The bits stand in the order of laneBControls_, so entry i must name the owner bit of control
    // i. The pointers were taken from the template above; an owned one is replaced by a copy, as
    // the destructor frees owned controls and must not free the template's.
    constexpr LaneBOwnBit controlBits[] = {ownCtrlEntryB, ownCtrlExitB, ownCtrlPullB};
    for (int i = 0; i < laneBControlCount; ++i)
        if (laneBControls_[i] && ownsLaneB(controlBits[i]))
            laneBControls_[i] = PathVar::createCopy(*laneBControls_[i]);
}

TwinCarrier::~TwinCarrier() {
    // The flag has to be set before the lanes go. Resetting empties the slots one after the other,
    // so a call back into serveLanes, startTime, canTakeUnit or releaseUnit could otherwise reach
    // for a lane that is no longer there.
    setRunFlag(beingDestroyed, true);
    for (auto& lane : lanes_)
        lane.reset();
    freeOwnLaneBControls();
}

const XQHRuntimeClass* TwinCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t TwinCarrier::memUsage() const {
    // The base figure includes the size of a MatCarrier, which is exchanged for that of the whole
    // object so that the base part is not counted twice.
    std::size_t bytes = MatCarrier::memUsage() - sizeof(MatCarrier) + sizeof(TwinCarrier);
    forEachLane([&](const PE_PassiveLane& lane) { bytes += lane.memUsage(); });
    return bytes + laneBExitBlocked_.capacity() * sizeof(MatToken*);
}

std::unique_ptr<Carrier> TwinCarrier::cloneCarrier(Node& node, int mode) const {
    return std::make_unique<TwinCarrier>(node, this, mode);
}

ProdElement* TwinCarrier::getElement() const {
    return lanes_[0].get();
}

// The lanes lie side by side in one row: x 1 is lane A, x 2 is lane B and y has to be 1. placeOf
// is the inverse and must keep the same numbering.
ProdElement* TwinCarrier::elementAt(std::int32_t x, std::int32_t y) const {
    if (y != 1 || x < 1 || x > 2)
        return nullptr;
    return lanes_[x - 1].get();
}

bool TwinCarrier::placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const {
    for (std::size_t i = 0; i < lanes_.size(); ++i)
        if (&element == lanes_[i].get()) {
            x = static_cast<std::int32_t>(i) + 1;
            y = 1;
            return true;
        }
    return false;
}

MatToken* TwinCarrier::unitShownAt(std::int32_t point) const {
    if (point < 0)
        return nullptr;
    const int onLaneA = laneA().ownUnitCount();
    // Points run through lane A's units first and then go on with lane B's. With 3 units on lane
    // A, point 2 is its last one and point 3 becomes index 0 on lane B.
    return point < onLaneA ? laneA().exitUnitAt(point) : laneB().exitUnitAt(point - onLaneA);
}

bool TwinCarrier::readyToRelease() const {
    if (isOutOfService())
        return false;
    for (const auto& lane : lanes_) {
        const MatToken* first = lane->exitUnitAt(0);
        // Only the unit at the exit of each lane is asked, since one behind it cannot leave first;
        // a finished time of -1 means that it is not finished. One ready lane is enough.
        if (first && first->finishedTime() != -1)
            return true;
    }
    return false;
}

PE_PassiveLane* TwinCarrier::laneHolding(const MatToken& unit) const {
    for (const auto& lane : lanes_)
        if (unit.element() == lane.get())
            return lane.get();
    return nullptr;
}

// Both lanes draw on one capacity, so the capacity checks compare with this sum and not with the
// count of one lane.
std::int32_t TwinCarrier::segmentCount() const {
    return laneA().segmentCount() + laneB().segmentCount();
}

void TwinCarrier::countLaneBUnit(int change) {
    if (change < 0 && laneBUnits_ == 0)
        return;
    // The sum is formed in signed 64 bits, so that a change of -1 is subtracted and not first
    // converted to a huge unsigned number.
    laneBUnits_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(laneBUnits_) + change);
}

// The lane a unit enters

PE_PassiveLane& TwinCarrier::laneFor(const MatToken* unit, const NwArc* connector,
                                     bool forward) const {
    // The lane it comes from: lane B counts as flipped.
    const PosSeg* leading = unit ? unit->leadingSegment() : nullptr;
    // The end of the unit that goes ahead decides: its leading segment when it travels forward,
    // its last one when it travels backward. The two may lie on different elements.
    const PosSeg* from = leading && !forward ? leading->lastOfUnit() : leading;
    const auto* fromLane = from ? dynamic_cast<const PE_PassiveLane*>(from->element) : nullptr;
    const bool second = fromLane && fromLane->isSecondLane();
    // A way that turns round leads to the other lane.
    const auto laneOf = [this, second](bool flipped) -> PE_PassiveLane& {
        // A unit from lane B starts out flipped, so a turn brings it back: from B a straight way
        // leads to B and a turning one to A, from A it is the other way round.
        return flipped != second ? laneB() : laneA();
    };
    if (connector && !endsAtGate(connector->predNode()) && !endsAtGate(connector->succNode()))
        return laneOf(flips(*connector, *connector));
    // Naming no connector, or one through a gate: the first connector that leads here from
    // the node the unit is on, in the direction it travels there.
    const ProdElement* under = from ? from->element : nullptr;
    // The element under the unit names the node it is on; a unit without one falls back on its
    // location. If neither gives a node, no connector can be searched and the unit keeps its side.
    Node* origin = under ? under->stationNode() : nullptr;
    if (!origin && unit)
        origin = dynamic_cast<Node*>(unit->location());
    if (!origin)
        return laneOf(false);
    // Selects the connectors at the end the unit is heading for. Forward on lane A this is true:
    // successors with flipPred clear are followed, and predecessors with flipSucc set. Forward on
    // lane B it is false and both tests reverse; travelling backward swaps the lanes' cases again.
    const bool leavesFlipped = forward != second;
    const ArcList& out = origin->successors();
    for (std::int32_t i = 0; i < out.count(); ++i) {
        NwArc* arc = out.at(i);
        if (arc->hasFlag(NwArc::flipPred) == leavesFlipped)
            continue;
        if (NwArc* end = arc->endTowards(&node()))
            return laneOf(flips(*arc, *end));
    }
    const ArcList& in = origin->predecessors();
    for (std::int32_t i = 0; i < in.count(); ++i) {
        NwArc* arc = in.at(i);
        if (arc->hasFlag(NwArc::flipSucc) != leavesFlipped)
            continue;
        // This connector is travelled against its direction, so the one at the target node is the
        // start and the one at the origin is the end. Successors are searched first, so this loop
        // decides only when none of them leads here.
        if (NwArc* start = arc->startFrom(&node()))
            return laneOf(flips(*start, *arc));
    }
    return laneOf(false);
}

TolvaneObject* TwinCarrier::waitingPlaceOver(const NwArc& connector, const Node& target) {
    TolvaneObject* carrier = target.getCarrier();
    if (!carrier || !carrier->isKindOf(Class()))
        return carrier;
    // Without a unit, the connector's flag at its successor end alone picks the lane. A carrier of
    // another class, or none, is handed back as it is.
    const auto& twin = static_cast<const TwinCarrier&>(*carrier);
    return connector.hasFlag(NwArc::flipSucc) ? &twin.laneB() : &twin.laneA();
}

TolvaneObject* TwinCarrier::waitingPlaceFor(const MatToken& unit, MatCarrier& station) {
    if (!station.isKindOf(Class()))
        return &station;
    return &static_cast<TwinCarrier&>(station).laneFor(&unit, nullptr, unit.movesForward());
}

TolvaneObject* TwinCarrier::waitingPlaceOf(TolvaneObject& waiting, MatCarrier& station) {
    const MatToken* unit = nullptr;
    if (waiting.isKindOf(MatToken::Class())) {
        unit = static_cast<const MatToken*>(&waiting);
    } else if (waiting.isKindOf(Sorter::Class())) {
        // In its present order: the keys are not evaluated again for asking.
        const PE_Sorter* element = static_cast<const Sorter&>(waiting).element();
        unit = element ? element->unitAt(0) : nullptr;
    }
    return unit ? waitingPlaceFor(*unit, station) : &station;
}

// Serving the lanes

void TwinCarrier::serveLanes(EventCtl* controller) {
    if (hasFlag(beingDestroyed))
        return;
    // A lane's waiting time is the earlier one of its two directions, and a direction counts only
    // while the lane could take a unit from it. A long wait in front of a full lane therefore does
    // not hold back the other lane.
    auto waitingSince = [&](PE_PassiveLane& lane) {
        const double forward =
            lane.hasFreePlace(controller, false) ? firstWaitingSince(lane.blockingList()) : noWait;
        const double backward = lane.hasRoomAtEntrance(controller)
                                    ? firstWaitingSince(lane.backwardBlockingList())
                                    : noWait;
        return std::min(forward, backward);
    };
    const double tA = waitingSince(laneA());
    const double tB = waitingSince(laneB());
    // Also taken when neither lane has anyone waiting, so lane A is still asked to pass on.
    if (tB == noWait) {
        laneA().tryPassOn(controller, false);
        return;
    }
    if (tA == noWait) {
        laneB().tryPassOn(controller, false);
        return;
    }
    // Equal times favour lane A.
    PE_PassiveLane& earlier = tB >= tA ? laneA() : laneB();
    PE_PassiveLane& later = tB >= tA ? laneB() : laneA();
    // Capacity 5 with 4 segments on both lanes together leaves one place. A capacity of -1 is
    // excluded first, as it sets no limit to compare with.
    if (capacity() != -1 && capacity() == segmentCount() + 1) {
        // One place left: only the unit that has waited longer gets it.
        scheduleUnblock(0, controller);
        earlier.tryPassOn(controller, false);
        return;
    }
    later.tryPassOn(controller, false);
    earlier.tryPassOn(controller, false);
}

// The run

void TwinCarrier::simReset(EventCtl& controller) {
    MatCarrier::simReset(controller);
    forEachLane([&](PE_PassiveLane& lane) { lane.simReset(controller); });
    laneBExitBlocked_.clear();
    shiftLink().reset(controller);
}

void TwinCarrier::resetStatistics(EventCtl& controller) {
    forEachLane([&](PE_PassiveLane& lane) { lane.resetStatistics(controller); });
    MatCarrier::resetStatistics(controller);
}

void TwinCarrier::simInit(EventCtl& controller) {
    MatCarrier::simInit(controller);
    forEachLane([&](PE_PassiveLane& lane) { lane.simInit(controller); });
}

void TwinCarrier::startTime(EventCtl& controller, bool, ProdElement*) {
    if (isOutOfService() || hasFlag(beingDestroyed))
        return;
    // A capacity of -1 never equals the count, so such a station is served each time.
    if (segmentCount() != capacity())
        serveLanes(&controller);
}

void TwinCarrier::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == ShiftManager::pauseBeginEventType ||
        record.type == ShiftManager::pauseEndEventType)
        shiftLink().onPauseEvent(record, controller);
    else
        MatCarrier::onEvent(record, controller);
}

bool TwinCarrier::canTakeUnit(MatToken& unit, ProdElement* place, double position) {
    if (hasFlag(beingDestroyed))
        return false;
    if (isOutOfService() && unit.countsForStation(node()))
        return false;
    // takeUnitIn repeats this choice, and laneFor reads it from where the unit is now. The unit
    // must therefore not be moved between the question and the entry, or the two could name
    // different lanes.
    ProdElement* lane = place ? place : &laneFor(&unit, nullptr, unit.movesForward());
    return position >= 0 ? fitsAtPosition(*lane, unit, position) : lane->canEnter(unit);
}

bool TwinCarrier::takeUnitIn(MatToken& unit, ProdElement* place, double position, int mode) {
    ProdElement* lane = place ? place : &laneFor(&unit, nullptr, unit.movesForward());
    return moveOnto(*lane, unit, position, mode);
}

void TwinCarrier::releaseUnit(NwObj& object) {
    if (hasFlag(beingDestroyed) || !object.isKindOf(MatToken::Class()))
        return;
    auto& unit = static_cast<MatToken&>(object);
    if (PE_PassiveLane* lane = laneHolding(unit))
        lane->release(unit);
}

void TwinCarrier::deleteMovables() {
    forEachLane([](PE_PassiveLane& lane) { lane.deleteContained(); });
}

void TwinCarrier::prepareDelete(TolvaneObject* root) {
    forEachLane([&](PE_PassiveLane& lane) { lane.prepareDelete(root); });
}

TolvaneObject* TwinCarrier::addBlocked(TolvaneObject* waiting) {
    // A unit waits with the lane it is to come onto, which wakes it once it has room.
    if (waiting && waiting->isKindOf(MatToken::Class())) {
        const auto& unit = static_cast<const MatToken&>(*waiting);
        return laneFor(&unit, nullptr, unit.movesForward()).addBlocked(waiting);
    }
    // Anything that is not a unit has no lane of its own here and joins lane A's list.
    return laneA().addBlocked(waiting);
}

BlockingList* TwinCarrier::blockingList() {
    return laneA().blockingList();
}

void TwinCarrier::collectWaitingLists(std::vector<BlockingList*>& lists) {
    forEachLane([&](PE_PassiveLane& lane) {
        lists.push_back(lane.blockingList());
        lists.push_back(lane.backwardBlockingList());
    });
}

void TwinCarrier::releaseBlocked(TolvaneObject* waiting) {
    // Both lanes are told, because the lane chosen when the object began to wait is not kept here.
    forEachLane([&](PE_PassiveLane& lane) { lane.releaseBlocked(waiting); });
}

bool TwinCarrier::mayPassOn(EventCtl* controller, ProdElement* element) {
    // Lane B has its own entry shut flag; any other element, null included, follows the base
    // class's rule.
    if (element == lanes_[1].get())
        return !laneBFlag(entryShutB);
    return MatCarrier::mayPassOn(controller, element);
}

// The station's state over both lanes

bool TwinCarrier::isWaitingForUnits() const {
    if (isPaused() || hasFlag(anyFailed))
        return false;
    if (laneA().holdsUnitAtWork() || laneB().holdsUnitAtWork())
        return false;
    // One lane with room is enough to wait for units, provided that neither lane holds a unit at
    // work.
    return !(laneA().isFull() && laneB().isFull());
}

bool TwinCarrier::isWorkingOnUnits() const {
    return laneA().isWorking() || laneB().isWorking();
}

bool TwinCarrier::isBlockedByUnits() const {
    // Blocked needs both lanes, while one working lane already makes the station work.
    return laneA().isBlocked() && laneB().isBlocked();
}

bool TwinCarrier::isFull() const {
    return laneA().isFull() && laneB().isFull();
}

void TwinCarrier::visitHeldUnits(const std::function<void(MatToken&)>& visit) const {
    forEachLane([&](const PE_PassiveLane& lane) {
        for (int i = 0; i < lane.unitCount(); ++i)
            if (MatToken* unit = lane.unitAt(i))
                visit(*unit);
    });
}

bool TwinCarrier::canChangeCapacity(std::int32_t value, std::uint32_t& error) {
    // With 3 segments on lane A and 2 on lane B a capacity of 4 is refused, while 5 goes on to the
    // base class's own check.
    if (value != -1 && value < segmentCount()) {
        error = PE_Line::capacityBelowUnitsMessage;
        return false;
    }
    return MatCarrier::canChangeCapacity(value, error);
}

void TwinCarrier::capacityChanged(std::int32_t value, std::int32_t old) {
    forEachLane([](PE_PassiveLane& lane) { lane.capacityChanged(); });
    if (EventCtl* controller = node().getEventCtl()) {
        laneB().tryPassOn(controller, false);
        laneA().tryPassOn(controller, false);
    }
    MatCarrier::capacityChanged(value, old);
}

void TwinCarrier::laneStatesChanged() {
    forEachLane([](PE_PassiveLane& lane) { lane.notifyStateMembers(); });
}

// Used for failures and pauses as well. The callers leave it out while stopCount is not 0, and
// resumeAfterStop is held to the same condition, so that ending a failure or a pause does not set
// a stopped station going.
void TwinCarrier::haltForStop(EventCtl& controller) {
    forEachLane([&](PE_PassiveLane& lane) { lane.stopUnits(controller, false); });
    holdSetUp(&controller);
}

void TwinCarrier::resumeAfterStop(EventCtl& controller) {
    forEachLane([&](PE_PassiveLane& lane) { lane.continueUnits(controller, false); });
    // Restarting the station's time serves both lanes and wakes the units at lane A's exit.
    resumeSetUp(&controller, keepsSetUpHeld());
    releaseLaneBExitBlockList(controller);
}

void TwinCarrier::onFailureBegin(EventCtl* controller) {
    // Read once before anything is booked, so that the lanes' part and the halt below go by the
    // same answer. During a pause the lanes are not told of the failure and the station is not
    // halted a second time.
    const bool paused = shiftLink().inPause();
    if (!paused)
        forEachLane([&](PE_PassiveLane& lane) { lane.failureBegins(controller); });
    MatCarrier::onFailureBegin(controller);
    if (controller && !paused && stopCount() == 0)
        haltForStop(*controller);
    laneStatesChanged();
}

void TwinCarrier::onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) {
    const bool paused = shiftLink().inPause();
    if (!paused)
        forEachLane([&](PE_PassiveLane& lane) { lane.failurePeriodEnds(controller); });
    MatCarrier::onFailureEnd(controller, profile, byOwnEvent);
    // When a failure and a pause overlap, whichever ends last resumes the station: a failure that
    // ends inside the pause skips this, and pauseEnds then does it; a pause that ends first finds
    // anyFailed set and leaves it to this call.
    if (controller && !paused && stopCount() == 0)
        resumeAfterStop(*controller);
    laneStatesChanged();
}

void TwinCarrier::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    forEachLane(
        [&](PE_PassiveLane& lane) { lane.copyMemberValuesFrom(source, members, fromSource); });
    MatCarrier::copyMemberValuesFrom(source, members, fromSource);
}

void TwinCarrier::stealObjLinksFrom(OLObject* other) {
    if (other->isKindOf(Class()))
        for (std::size_t i = 0; i < lanes_.size(); ++i)
            lanes_[i]->stealObjLinksFrom(static_cast<TwinCarrier*>(other)->lanes_[i].get());
    MatCarrier::stealObjLinksFrom(other);
}

void TwinCarrier::inheritFrom(const MatCarrier& origin) {
    // The class must match exactly here, not just by descent. From any other origin only the
    // MatCarrier part is taken and the lanes keep their settings.
    if (origin.getClass() == Class()) {
        const auto& theirs = static_cast<const TwinCarrier&>(origin);
        for (std::size_t i = 0; i < lanes_.size(); ++i)
            lanes_[i]->copySettingsFrom(*theirs.lanes_[i]);
        takeLaneBSettingsFrom(theirs);
    }
    MatCarrier::inheritFrom(origin);
}

// The shift link's owner side

void TwinCarrier::pauseBegins(EventCtl* controller, double duration, bool byUnplanned) {
    // Pause ranks above failure: on a failed station the lanes' failure periods end here instead
    // of a pause beginning on them. The units are halted only when no failure has done so already.
    const bool failed = hasFlag(anyFailed);
    forEachLane([&](PE_PassiveLane& lane) {
        if (failed)
            lane.failurePeriodEnds(controller);
        else
            lane.pauseBegins(controller);
    });
    beginShiftPause(controller, duration, byUnplanned);
    if (controller && !failed && stopCount() == 0)
        haltForStop(*controller);
    pauseChangesReadiness();
    laneStatesChanged();
}

void TwinCarrier::pauseEnds(EventCtl* controller, bool) {
    forEachLane([&](PE_PassiveLane& lane) { lane.pauseEnds(controller); });
    // The end of the pause is booked before the units go on, and the state is updated after that,
    // so that it reflects the lanes as they run again. While a failure lasts, its events and the
    // units stay held.
    bookPauseEnd(controller);
    endPauseEnergy();
    if (controller && !hasFlag(anyFailed) && stopCount() == 0) {
        resumeAfterStop(*controller);
        updateState(controller->absoluteTime());
        resumeFailureEventsAfterPause(*controller);
    }
    pauseChangesReadiness();
    laneStatesChanged();
}
