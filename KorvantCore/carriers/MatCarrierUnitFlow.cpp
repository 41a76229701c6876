// The station's share of the unit flow that its elements call: the entry and exit bookkeeping,
// the start and end of a unit's processing, the time until the entrance opens after the
// recovery and cycle times, and the admission hook.
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/elements/EntryWatch.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SourceDrainPass.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/TraceRouteMethods.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double tolerance = 1e-6;

double nowOf(const EventCtl* controller) {
    return controller ? controller->absoluteTime() : 0;
}

// Whether the unit's processing ends now, for the recovery time: a unit that waits or has been
// handled at the exit already ended it before.
bool endsProcessing(const EventCtl* controller, const MatToken& unit) {
    return controller && !unit.hasFlag(MatToken::waiting) && !unit.hasFlag(MatToken::outHandled);
}

// The processing importer is given a unit ready to leave; true when it takes care of the exit
// and continues the station itself. Switched off, it still gives back the request it made for
// the unit while it was on. Out of line: most stations have none.
[[gnu::noinline]] bool processingImporterTakesExit(const MatCarrier& station, EventCtl* controller,
                                                   MatToken& unit) {
    const Node& node = station.node();
    ImpPlace* importer = node.importers() ? node.importers()->importerHoldingProcessing() : nullptr;
    if (!importer)
        return false;
    // Resources shared with a set-up after a number of parts that is due stay for it.
    const bool keptForSetUp =
        station.activeProcessingImporter() && importer->hasCommonResources() &&
        station.hasFlag(MatCarrier::autoSetUp) && station.hasFlag(MatCarrier::nPartsSetUpMode) &&
        station.setUpAfterParts() > 0 && station.partsSinceSetUp() >= station.setUpAfterParts();
    return !keptForSetUp && importer->finishJob(controller, &unit);
}

// The code's picture, else "operational", for a node that shows its state with icons. Out of
// line: most nodes show none, and their bookings keep to the test.
[[gnu::noinline]] void showStateCode(Node& node, int code) {
    if (node.icons().indexOfStateIcon(code) < 0)
        code = MatCarrier::operationalIcon;
    node.setIcon(code);
}

// Keeps the station while its unit is ready to leave: deleted meanwhile, it goes after the
// unit's handling (MatToken::releaseAfterHandling).
class StationKeptForUnit {
public:
    StationKeptForUnit(Node& station, MatToken& unit) : station_(station), unit_(unit) {
        station_.raiseBusyCount();
    }
    ~StationKeptForUnit() { unit_.releaseAfterHandling(station_); }
    StationKeptForUnit(const StationKeptForUnit&) = delete;
    StationKeptForUnit& operator=(const StationKeptForUnit&) = delete;

private:
    Node& station_;
    MatToken& unit_;
};

} // namespace

// The icon's updates at every entry and exit: the test is inline in each, as the bookings make
// several a step.
[[gnu::always_inline]] inline bool MatCarrier::showsStateIcons() const {
    // Icons change seldom during a run: the answer is kept until any of them changes.
    if (stateIconsCheckedAt_ != IconTable::changeCount()) [[unlikely]]
        return recheckStateIcons();
    return showsStateIcons_;
}

[[gnu::noinline]] bool MatCarrier::recheckStateIcons() const {
    // A node whose icons have no state picture keeps its icon whatever the state: only a
    // current icon of -1 would still be marked local by a state.
    const IconTable& icons = node_->icons();
    showsStateIcons_ =
        node_->showsStatusWithIcons() && (icons.stateIconMask() != 0 || icons.current() < 0);
    stateIconsCheckedAt_ = IconTable::changeCount();
    return showsStateIcons_;
}

[[gnu::always_inline]] inline void MatCarrier::updateIconInline() {
    // Most nodes show no state: their test alone runs at every entry, without the frame the
    // search needs.
    if (showsStateIcons())
        showStateIcon();
}

[[gnu::always_inline]] inline void MatCarrier::updateIconForExitInline() {
    if (showsStateIcons() && !hasFlag(beingDestroyed))
        showStateCode(*node_, isWorkingOnUnits() ? workingIcon : operationalIcon);
}

[[gnu::always_inline]] inline void MatCarrier::setIconInline(int code) {
    if (showsStateIcons())
        showStateCode(*node_, code);
}

void MatCarrier::updateIcon() {
    updateIconInline();
}

void MatCarrier::updateIconForExit() {
    updateIconForExitInline();
}

void MatCarrier::setIcon(int code) {
    setIconInline(code);
}

double MatCarrier::timeUntilEntranceOpen(const EventCtl* controller) const {
    if (!controller)
        return 0;
    const double now = controller->absoluteTime();
    double left = 0;
    if (const double recovery = relaxTime_.getValue(); recovery != 0) {
        const double reference = relaxTimeMode_ == 1   ? lastIn_
                                 : relaxTimeMode_ == 2 ? lastProcEnd_
                                                       : lastExit_;
        // Measured from the proc end or the exit, the recovery follows the unit that entered
        // last only.
        const bool applies = reference >= 0 && (relaxTimeMode_ == 1 || reference >= lastIn_);
        if (applies) {
            left = reference + recovery - now;
            if (std::fabs(left) < tolerance)
                left = 0;
        }
    }
    const double cycle = cycleTime_.getValue();
    if (cycle == 0)
        return left;
    if (left > 0) {
        // A recovery that ends on a multiple of the cycle time opens the entrance right then.
        const double phase = std::fmod(now + left, cycle);
        return phase < tolerance ? left : left + (cycle - phase);
    }
    if (std::fmod(now * 1.00000000001, cycle) > now * 2e-11)
        return cycle - std::fmod(now, cycle);
    return left;
}

bool MatCarrier::mayPassOn(EventCtl* controller, ProdElement* element) {
    if (!entranceAdmits())
        return false;
    // Without a recovery or cycle time the entrance is open; nothing to time.
    if (!controller || entranceCheckOnlyAnswers())
        return true;
    const double left = timeUntilEntranceOpen(controller);
    if (left <= 0)
        return true;
    if (node_->delayInflow(left, *controller))
        return false;
    if (unitCount_ == 0)
        setIcon(noEntryIcon);
    if (element)
        element->scheduleEndOfTime(left, controller);
    else
        scheduleUnblock(left, controller);
    return false;
}

void MatCarrier::scheduleUnblock(double delay, EventCtl* controller) {
    if (!controller)
        return;
    controller->scheduleAtHeadUnlessEarlier(nextUBEv_, delay, unblockEventType, *this);
}

void MatCarrier::bookEntry(EventCtl* controller, MatToken& unit, bool direct) {
    const double now = nowOf(controller);
    bool stateBooked = false;
    tellUnitEntered(controller, now, unit, false);
    if (direct) {
        setIconInline(operationalIcon);
    } else {
        noteEntranceUsed(now);
        const PathVar* entrance = control(Control::entry);
        if (hasFlag(beforeAction) && entrance && !entrance->isVoid() && controller) {
            // The entrance control runs first; the event then decides for the unit.
            unit.setWaiting(true);
            setRunFlag(waitForAction, true);
            auto* record =
                (new EventRecord)
                    ->init(controller->now(), entranceControlDoneEventType, *this, &unit);
            record->alwaysFirst = true;
            record->inserted = controller->now();
            controller->insertEventAtHead(record);
        } else {
            stateBooked = afterEntry(controller, unit);
        }
    }
    countPartForSetUp(unit);
    if (controller && !(stateBooked && repeatedBookingIsIdle()))
        updateState(now);
}

// Inline in the entry and the exit bookings. The one element's own answer is the station's.
[[gnu::always_inline]] inline bool MatCarrier::isFullNow() const {
    return isSingle_ ? elementIsFull() : isFull();
}

[[gnu::always_inline]] inline bool MatCarrier::elementIsFull() const {
    const ProdElement* element = static_cast<const SingleCarrier*>(this)->getElement();
    return element && element->isFull();
}

// Inline in the entry bookings too. A unit that leaves at once opens no full period: a station
// of one element, as a drain is, does not ask its element then.
[[gnu::always_inline]] inline bool MatCarrier::entryFillsStation(bool leavesAtOnce) const {
    return isSingle_ ? !leavesAtOnce && elementIsFull() : isFull() && !leavesAtOnce;
}

// Inline in the general and the plain entry booking, which every entry makes.
[[gnu::always_inline]] inline bool MatCarrier::countUnitEntered(double now, bool leavesAtOnce,
                                                                bool fillsPlace) {
    countUnitIn();
    // Asked after the station's own answer: a station that is not full pays nothing for it.
    return statistics_ &&
           statistics_->countEntry(countsEntries(), unitCount_,
                                   fillsPlace || entryFillsStation(leavesAtOnce), now);
}

void MatCarrier::countPartForSetUp(const MatToken& unit) {
    if ((!realPrepToken_ || (nPrepParts_ == 0 && setUpUnit() == &unit)) && countsEntries())
        ++nPrepParts_;
}

// Inline in both entry bookings too.
[[gnu::always_inline]] inline void MatCarrier::tellUnitEntered(EventCtl* controller, double now,
                                                               MatToken& unit, bool leavesAtOnce,
                                                               bool fillsPlace) {
    const bool maximumRose = countUnitEntered(now, leavesAtOnce, fillsPlace);
    // Observers first: most stations have none, and the count's writes to the record would
    // have the record asked for again.
    if (observers() && statistics_) [[unlikely]] {
        if (maximumRose)
            notifyObservers(memberIdOf(MatCarrierMember::statMaxNumMU));
        notifyObservers(memberIdOf(MatCarrierMember::statNumIn));
    }
    contentsChanged();
    unit.setEntryTime(now);
    if (TraceRouteMethods::any()) [[unlikely]]
        node_->traceUnitEntered(controller, unit);
}

// Inline in both entry bookings too.
[[gnu::always_inline]] inline void MatCarrier::noteEntranceUsed(double now) {
    if (unitCount_ == 1)
        setIconInline(resourcesMissingIcon);
    lastIn_ = now;
}

void MatCarrier::bookMadeEntry(EventCtl& controller, MatToken& part) {
    const double now = controller.absoluteTime();
    // bookEntry's steps for a unit inserted. The source's one place holds the part now
    // (PE_Point::takeMadeUnit), so the station is full without asking its place.
    assert(isSingle_ && elementIsFull());
    tellUnitEntered(&controller, now, part, false, true);
    setIconInline(operationalIcon);
    countPartForSetUp(part);
    if (!holdBlockUntilExit(now, controller))
        updateState(now);
}

void MatCarrier::bookPlainEntry(EventCtl& controller, MatToken& unit) {
    const double now = controller.absoluteTime();
    // The drain's request, which it makes just before this entry: nothing in between sets it.
    const bool leavesAtOnce = passesAtOnce_;
    tellUnitEntered(&controller, now, unit, leavesAtOnce);
    noteEntranceUsed(now);
    // The recovery time that follows this unit, then the unit's own time.
    drawFrom(relaxTime_, &unit);
    if (energy_) [[unlikely]]
        powerUpForEntry();
    drawProcessingTime(unit);
    // A plain entry is into a place, a buffer, a drain or a machine, whose nodes start the
    // work the common way, of a unit that is no vehicle.
    if (!leavesAtOnce || !startWorkLeftAtOnce(controller, unit))
        unit.startPlainProcessing(controller);
    if (leavesAtOnce && holdWorkUntilExit(now, unit)) {
        updateIconInline();
        advanceOperatingTimeFailures(controller, unit);
    } else {
        noteProcessingStarted(&controller, unit, true);
    }
    countPartForSetUp(unit);
    if (!repeatedBookingIsIdle())
        updateState(now);
}

// The steps of startPlainProcessing and PE_Spot's scheduleNextMove for a unit that
// PE_Drain::needsMoveEvent plans no move step for. Out of line: inline, it cost the plain entry
// of every other unit a few instructions.
[[gnu::noinline]] bool MatCarrier::startWorkLeftAtOnce(EventCtl& controller, MatToken& unit) {
    double work = unit.remainingTime();
    const bool remembered = work < 0;
    if (remembered) {
        work = unit.rememberedSpeedTime();
        if (!(work >= 0))
            return false;
    }
    if (unit.pendingEvent() || !unit.element() || !active())
        return false;
    const double delay = work / processingEfficiencyFactor();
    if (!std::isfinite(std::max(delay, 0.0) + controller.now()))
        return false;
    unit.setWaiting(false);
    if (remembered)
        unit.setRememberedSpeedTime(-1);
    unit.setRemainingTime(-1);
    return true;
}

std::uint8_t MatCarrier::findStationWord() const {
    return (statistics_ ? recordFollows : 0) | (observers_ ? observersFollow : 0) |
           (energy_ ? energyFollows : 0) | (failures_.empty() ? 0 : failuresFollow) |
           (((flags_ & anyFailed) | stopCount_) != 0 || shiftLink_.inPause() ? interruptedBit : 0);
}

void MatCarrier::setStatisticsRecord(std::unique_ptr<StationStatistics> record) {
    statistics_ = std::move(record);
    renewStationWord();
}

void MatCarrier::setEnergyRecord(std::unique_ptr<StationEnergy> record) {
    energy_ = std::move(record);
    renewStationWord();
}

void MatCarrier::contentsChanged() {
    notifyRows(MatCarrierMember::numMU, MatCarrierMember::numMUParts, MatCarrierMember::empty,
               MatCarrierMember::occupied, MatCarrierMember::full);
}

bool MatCarrier::afterEntry(EventCtl* controller, MatToken& unit) {
    // The recovery time that follows this unit.
    drawFrom(relaxTime_, &unit);
    if (energy_) [[unlikely]]
        powerUpForEntry();
    if (nextPrepEndEv_) {
        // The unit waits for the running set-up; one of the type being set up for is the unit
        // it is for, unless another is already.
        unit.setWaiting(true);
        waitForSetUp(unit);
        if (!setUpUnit() && isSetUpFor(unit)) {
            setSetUpUnit(&unit);
            tellSetUpWait(controller, &unit, true);
        }
        return false;
    }
    // Stations without a set-up time ask no importer.
    if (!hasZeroSetUpTime())
        if (ServiceRequestList* request = waitingSetUpRequest()) {
            waitWithSetUpRequest(unit, *request);
            return false;
        }
    if (needsSetUp(&unit, 0)) {
        unit.setWaiting(true);
        startAutoSetUp(controller, &unit);
        return false;
    }
    return active() && node_->processesEnteredUnitsAtOnce() && acceptUnit(controller, unit);
}

bool MatCarrier::acceptUnit(EventCtl* controller, MatToken& unit, bool force) {
    // Most stations have their processing importer switched off: the switch is asked first.
    ImporterCollection* importers =
        force || (node_->importerSwitches() & Node::importerActive) ? node_->importers() : nullptr;
    ImpPlace* importer = importers ? importers->processingImporter() : nullptr;
    const bool viaImporter = importer != nullptr;
    // The unit waits until its processing starts. One that starts it below without an importer
    // and that nobody observes is never seen waiting: it need not wait and stop again.
    if (viaImporter || unit.observers())
        unit.setWaiting(true);
    const double drawn = drawProcessingTime(unit);
    if (viaImporter) {
        if (std::fabs(drawn) >= tolerance) {
            // A unit that needs time waits while the importer asks for its resources.
            if (importer->requestServices(controller, &unit, nullptr, ImpPlace::processingMode,
                                          false)) {
                if (checkImportedResources())
                    beginResourceWait(controller);
                return false;
            }
            // Resources still held for a unit that has left serve this one, and go back with
            // it.
            if (ServiceRequestList* held = importer->request(); held && !holdsUnit(held->unit()))
                held->setUnit(&unit);
        } else if (drawn == 0 && importer->hasCommonResources()) {
            // No time to work: the resources shared with the set-up go back, unless they are
            // held for this unit.
            ServiceRequestList* request = importer->request();
            if (request && request->unit() != &unit)
                importer->releaseExporters();
        }
    }
    return beginProcessing(controller, unit);
}

bool MatCarrier::holdsUnit(const MatToken* unit) const {
    return unit && unit->element() && unit->element()->carrier() == this;
}

double MatCarrier::drawProcessingTime(MatToken& unit) {
    if (unit.remainingTime() != -1 || unit.rememberedSpeedTime() != -1)
        return -1;
    const double drawn = drawFrom(procTime_, &unit);
    unit.setRememberedSpeedTime(drawn);
    return drawn;
}

// Inline in the general and the plain acceptance, as above.
[[gnu::always_inline]] inline bool
MatCarrier::noteProcessingStarted(EventCtl* controller, MatToken& unit, bool plainEntry) {
    updateIconInline();
    if (!controller)
        return false;
    const double now = controller->absoluteTime();
    if (plainEntry)
        updateStateAfterEntry(now);
    else
        updateState(now);
    advanceOperatingTimeFailures(*controller, unit);
    return true;
}

// Inline in the general acceptance.
[[gnu::always_inline]] inline bool MatCarrier::beginProcessing(EventCtl* controller,
                                                               MatToken& unit) {
    node_->startProcessing(controller, unit);
    return noteProcessingStarted(controller, unit, false);
}

// Out of line in this file too: taken into bookRemoval, it cost the state booking beside it the
// inlining of its notice.
[[gnu::noinline]] void MatCarrier::unitReadyToLeave(EventCtl* controller, MatToken& unit) {
    // Most stations have their processing importer switched off: the switch is asked inline,
    // and the importer's steps are out of line.
    if (node_->exitHandsUnitToImporter()) {
        readyToLeaveWithImporter(controller, unit);
        return;
    }
    if (nextPrepEndEv_)
        return;
    if (endsProcessing(controller, unit))
        lastProcEnd_ = nowOf(controller);
    releaseForExit(controller, unit);
}

[[gnu::noinline]] void MatCarrier::readyToLeaveWithImporter(EventCtl* controller, MatToken& unit) {
    // Told that the finished job gave its resources back, an observer may delete the station,
    // and the unit on it, which the callers still handle.
    const StationKeptForUnit kept(*node_, unit);
    passProcessingRequestOn(unit);
    if (nextPrepEndEv_)
        return;
    if (endsProcessing(controller, unit))
        lastProcEnd_ = nowOf(controller);
    const bool taken = processingImporterTakesExit(*this, controller, unit);
    if (!(node_->importerSwitches() & Node::importerActive))
        node_->recheckRequestOutlivingSwitch();
    if (!taken)
        releaseForExit(controller, unit);
}

void MatCarrier::releaseForExit(EventCtl* controller, MatToken& unit) {
    // The processing importer's request went back to the broker with its exporters when the
    // unit was ready to leave.
    startSetUpAfterParts(controller, unit);
}

bool MatCarrier::mayMoveUnit(ProdElement* element) {
    if (isInterrupted())
        return false;
    return mayPassOn(eventController(), element);
}

void MatCarrier::startTime(EventCtl& controller, bool, ProdElement*) {
    serveWaitingUnits(controller);
}

void MatCarrier::bookRemoval(EventCtl* controller, MatToken& unit) {
    countUnitRemoved(nowOf(controller));
    // Observers first, as for the entry.
    if (observers() && statistics_) [[unlikely]]
        notifyObservers(memberIdOf(MatCarrierMember::statNumOut));
    contentsChanged();
    if (MatCarrierSelection::RequestWorkerData* waiting = unitsWaitingForWorkers())
        waiting->removeWaitingUnit(&unit);
    unitReadyToLeave(controller, unit);
}

void MatCarrier::countUnitRemoved(double now) {
    if (unitCount_ > 0)
        countUnitOut();
    if (statistics_)
        statistics_->countRemoval(now);
}

// Inline in the exit booking, which every exit makes.
[[gnu::always_inline]] inline void MatCarrier::bookExitTime(double now) {
    lastExit_ = now;
    if (statistics_ && statistics_->isOpen(StationStatistics::full) && !isFullNow())
        statistics_->endFull(now);
}

// Inline in the exit booking before an entry.
[[gnu::always_inline]] inline bool MatCarrier::holdWaitUntilEntry(double now) {
    // Neither a set-up nor an interruption begins or is open; the record's work is open alone,
    // and the station, of room for one, is empty now. A set-up after a number of parts books
    // into the record itself as the unit leaves. A block held since now (holdBlockOfDoneUnit)
    // lasts no time, which the record drops: the wait takes its place.
    if (!repeatedBookingIsIdle() || capacity_ != 1 || unitCount_ != 0 ||
        (heldState_ != StationStatistics::none &&
         (heldState_ != StationStatistics::blocked || heldSince_ != now)) ||
        interruptionState() != StationStatistics::none || nextPrepEndEv_ || nPartsSetUp_ > 0 ||
        !statistics_->worksUninterrupted())
        return false;
    // A place or a buffer (the elements of a plain exit that work) waits once empty.
    assert(computeState(true) == StationStatistics::waiting);
    // The entry's booking mostly books the held wait.
    holdShownState(StationStatistics::waiting, now);
    return true;
}

// Inline in both exit bookings.
[[gnu::always_inline]] inline void MatCarrier::bookExitDoneHolding(EventCtl* controller,
                                                                   bool entryMayFollow) {
    updateIconForExitInline();
    notifyRows(MatCarrierMember::numMUParts, MatCarrierMember::empty, MatCarrierMember::occupied,
               MatCarrierMember::full);
    if (!controller)
        return;
    const double now = nowOf(controller);
    bookExitTime(now);
    if (statistics_ && isInterrupted()) {
        settleHeldState();
        // The station stays interrupted: it waits for units once it runs again.
        if (!statistics_->isOpen(StationStatistics::wait)) {
            for (StationStatistics::Kind busy :
                 {StationStatistics::work, StationStatistics::block, StationStatistics::setUp})
                statistics_->end(busy, now);
            statistics_->begin(StationStatistics::wait, now);
        }
        stateChanged();
        return;
    }
    if (!(entryMayFollow && holdWaitUntilEntry(now)))
        updateState(now);
}

void MatCarrier::bookExitDone(EventCtl* controller, MatToken&) {
    bookExitDoneHolding(controller, false);
}

void MatCarrier::bookExitDoneBeforeEntry(EventCtl* controller) {
    bookExitDoneHolding(controller, true);
}

void MatCarrier::admitWaitingUnits(EventCtl&, bool, ProdElement*) {}

void MatCarrier::serveWaitingUnits(EventCtl& controller) {
    admitWaitingUnits(controller, true, nullptr);
}

bool MatCarrier::admitsThroughCarrier() const {
    return false;
}

bool MatCarrier::hasOwnBlockedUnits() const {
    return false;
}

bool MatCarrier::fitsAtPosition(ProdElement& element, MatToken& unit, double position) {
    // A unit of the run put at a position keeps its run; a new unit starts it there.
    return unit.element() ? element.canEnterAt(unit, position)
                          : element.canAcceptAt(unit, position);
}

bool MatCarrier::moveOnto(ProdElement& element, MatToken& unit, double position, int mode) {
    const bool insert = mode == MatToken::transferByInsert;
    const bool putAt = insert && position >= 0 && unit.element();
    if (insert && !(position >= 0 ? fitsAtPosition(element, unit, position)
                                  : element.canAcceptAt(unit, position)))
        return false;
    // A unit running from one line onto the next keeps its place on the first until its
    // trailing end has left it.
    const bool crossesLines = unit.firstSegment() && element.isLine();
    ProdElement* former = unit.element();
    // A buffer keeps its units in a row: one going back in leaves its place in the row first.
    const bool backIntoRow = former == &element && element.getClass() == PE_Buffer::Class();
    if (former && (former != &element || backIntoRow) && !crossesLines) {
        EntryWatch watch(element);
        former->release(unit);
        if (!watch.stillThere(unit))
            return false;
    } else if (former == &element && !insert) {
        // A unit going back onto the place it is on stays in the count once: its entry counts
        // it again, and a count grown past the contents would keep the station full for ever.
        if (MatCarrier* station = element.carrier(); station && station->unitCount_ > 0)
            station->countUnitOut();
    }
    return putAt    ? element.enterAt(unit, position)
           : insert ? element.acceptAt(unit, position)
                    : element.enter(unit);
}

// Out of line: the exits from a drain and a source make it, and the shared exit bookings keep
// their shape.
[[gnu::noinline]] bool MatCarrier::bookInstantPassExit(EventCtl& controller) {
    const double now = controller.absoluteTime();
    const int held = heldState_;
    // Empty again, neither interrupted nor setting up, the station waits. A full period is open
    // only as a part made now left it (a drain opens none for a unit that leaves at once).
    if ((held != StationStatistics::working && held != StationStatistics::blocked) ||
        heldSince_ != now || !repeatedBookingIsIdle() || unitCount_ != 0 || nextPrepEndEv_ ||
        interruptionState() != StationStatistics::none || !statistics_->waitsUninterrupted() ||
        (statistics_->isOpen(StationStatistics::full) &&
         (held != StationStatistics::blocked ||
          statistics_->period(StationStatistics::full).begin != now)))
        return false;
    bookHeldPassExit(now, held);
    return true;
}

// Inline in both one-step exits.
[[gnu::always_inline]] inline void MatCarrier::bookHeldPassExit(double now, int held) {
    // bookExitDone's steps; nobody observes the station's rows.
    updateIconForExitInline();
    lastExit_ = now;
    // bookState's, and bookHeldState's for the state held.
    assert(computeState(true) == StationStatistics::waiting);
    stateInputsChanged_ = !seesStateInputs_;
    heldState_ = StationStatistics::none;
    stateChanged();
    statistics_->passAtInstant(now, held == StationStatistics::working);
    if (held == StationStatistics::working)
        PlainSingleEntry::countInstantPass();
    else
        SourceDrainPass::countInstantExit();
    bookedPeriods_ = statistics_->openKinds() & StationStatistics::operatingBits;
}

// Inline in both one-step exits with removal.
[[gnu::always_inline]] inline void MatCarrier::bookPassOut(EventCtl& controller, double now,
                                                           int held, const MatToken& unit,
                                                           MatToken*& placeHold) {
    // bookRemoval's steps that book anything here, unitReadyToLeave's among them.
    countUnitOut();
    statistics_->countRemoval(now);
    if (endsProcessing(&controller, unit))
        lastProcEnd_ = now;
    // The place lets the unit go; what the element books of it next books nothing here.
    placeHold = nullptr;
    bookHeldPassExit(now, held);
    if (held == StationStatistics::working)
        PlainSingleEntry::countRemovalInPass();
    else
        SourceDrainPass::countRemovalInExit();
}

[[gnu::always_inline]] inline bool MatCarrier::passesOutAtInstant(double now, int held) const {
    // The work or the block held since now, as bookInstantPassExit takes it, of the one unit;
    // and bookRemoval books the count and the record alone: nobody observes the station, no
    // importer is active, no unit waits for a worker, no set-up runs or follows a number of
    // parts.
    return (held == StationStatistics::working || held == StationStatistics::blocked) &&
           heldSince_ == now && repeatedBookingIsIdle() && unitCount_ == 1 &&
           !(node_->importerSwitches() & Node::importerActive) && !unitsWaitingForWorkers() &&
           !nextPrepEndEv_ && nPartsSetUp_ <= 0 && interruptionState() == StationStatistics::none &&
           statistics_->waitsUninterrupted() &&
           (!statistics_->isOpen(StationStatistics::full) ||
            (held == StationStatistics::blocked &&
             statistics_->period(StationStatistics::full).begin == now));
}

bool MatCarrier::bookInstantPassOut(EventCtl& controller, const MatToken& unit,
                                    MatToken*& placeHold) {
    const double now = controller.absoluteTime();
    const int held = heldState_;
    if (!passesOutAtInstant(now, held))
        return false;
    bookPassOut(controller, now, held, unit, placeHold);
    return true;
}

bool MatCarrier::bookPassOutOfHeldEntry(EventCtl& controller, const MatToken& unit,
                                        MatToken*& placeHold) {
    const double now = controller.absoluteTime();
    // The rest the entry's hold (holdWorkUntilExit) asked at this instant, and nobody has heard
    // of anything since that could change it.
    if (heldState_ != StationStatistics::working || heldSince_ != now ||
        (node_->importerSwitches() & Node::importerActive) || unitsWaitingForWorkers() ||
        statistics_->isOpen(StationStatistics::full))
        return false;
    assert(passesOutAtInstant(now, StationStatistics::working));
    bookPassOut(controller, now, StationStatistics::working, unit, placeHold);
    return true;
}
