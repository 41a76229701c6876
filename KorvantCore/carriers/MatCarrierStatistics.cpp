// The station's operating states and its statistics: what state it is in, the bookings of a
// change, the statistics start, and the statistics members evaluated from a copy of the record.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/PlainSingleEntry.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SourceDrainPass.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

namespace {

constexpr std::uint32_t statisticNotGatheredMessage = 8749;

// The families of five members (portion, count, time, mean, deviation) by their first id, and
// the groups of five columns of a statistics row by their first column.
struct Family {
    std::int32_t firstId;
    StationStatistics::Kind kind;
};
constexpr Family families[] = {
    {MatCarrierMember::statWaitingPortion, StationStatistics::wait},
    {MatCarrierMember::statWorkingPortion, StationStatistics::work},
    {MatCarrierMember::statBlockingPortion, StationStatistics::block},
    {MatCarrierMember::statFailPortion, StationStatistics::fault},
    {MatCarrierMember::statStoppedPortion, StationStatistics::stopped},
    {MatCarrierMember::statUnplannedPortion, StationStatistics::unplanned},
    {MatCarrierMember::statPausingPortion, StationStatistics::pause},
    {MatCarrierMember::statEmptyPortion, StationStatistics::empty},
    {MatCarrierMember::statSetupPortion, StationStatistics::setUp},
    {MatCarrierMember::statPoweringUpDownPortion, StationStatistics::power},
    {MatCarrierMember::statBlockingExpPortion, StationStatistics::blockExp},
    {MatCarrierMember::statWaitingExpPortion, StationStatistics::waitExp},
    {MatCarrierMember::statWaitingSetupExpPortion, StationStatistics::waitSetUpExp},
    {MatCarrierMember::statWaitingResPortion, StationStatistics::waitRes},
    {MatCarrierMember::statWaitingPartsPortion, StationStatistics::waitParts},
};

const Family* familyOf(std::int32_t id) {
    for (const Family& family : families)
        if (id >= family.firstId && id < family.firstId + 5)
            return &family;
    return nullptr;
}

bool isStatisticsMember(std::int32_t id) {
    using namespace MatCarrierMember;
    return familyOf(id) || (id >= statRelativeOccupation && id <= relativeOccupationIR) ||
           id == statRelativeEmptyPortion ||
           (id >= statWaitingSetupExpWaitingPortion && id <= statWaitingSetupExpBlockingPortion) ||
           (id >= statMaxNumMU && id <= statNumOut) || id == statisticsStartRes ||
           id == statPredeposition;
}

} // namespace

bool MatCarrier::isWaitingForUnits() const {
    const ProdElement* element = getElement();
    return element && element->isWaiting();
}

bool MatCarrier::isWorkingOnUnits() const {
    const ProdElement* element = getElement();
    return element && element->isWorking();
}

bool MatCarrier::isBlockedByUnits() const {
    const ProdElement* element = getElement();
    return element && element->isBlocked();
}

[[gnu::noinline]] int MatCarrier::interruptingState() const {
    if (isPoweringUpDown())
        return 8;
    if (shiftLink_.inPause())
        return 7;
    if (hasFlag(anyFailed))
        return 5;
    if (stopCount_ > 0)
        return 6;
    return StationStatistics::none;
}

int MatCarrier::unitsState() const {
    if (isWaitingForUnits())
        return StationStatistics::waiting;
    if (isWorkingOnUnits())
        return StationStatistics::working;
    if (isBlockedByUnits())
        return StationStatistics::blocked;
    return StationStatistics::none;
}

bool MatCarrier::isFull() const {
    const ProdElement* element = getElement();
    return element && element->isFull();
}

bool MatCarrier::hasFreePlace(EventCtl* controller) {
    ProdElement* element = getElement();
    return element && element->hasFreePlace(controller, false);
}

bool MatCarrier::hasRoomAtEntrance(EventCtl* controller) {
    ProdElement* element = getElement();
    return !element || element->hasRoomAtEntrance(controller);
}

// Inline in the booking, which books a held wait in nearly every cycle of a station shared by
// units that wait for it: the next unit entered at the instant the wait was held.
[[gnu::always_inline]] inline void MatCarrier::bookHeldWait(int state, double time) {
    if (state != StationStatistics::working || time != heldSince_ ||
        !statistics_->worksUninterrupted()) {
        bookHeldWaitApart(state, time);
        return;
    }
    heldState_ = StationStatistics::none;
    statistics_->workAgainAt(time);
    // The hold told of the wait; this tells of the work.
    stateChanged();
    PlainSingleEntry::countInstantTurnover();
}

// Inline: every booking asks.
[[gnu::always_inline]] inline int MatCarrier::currentState() const {
    if (const int interrupted = interruptionState(); interrupted != StationStatistics::none)
        return interrupted;
    // A station of one element asks it without the carrier's dispatch, and without asking
    // again about the service just asked about.
    const int state =
        isSingle_ ? static_cast<const SingleCarrier*>(this)->inServiceUnitsState() : unitsState();
    if (state != StationStatistics::none)
        return state;
    if (nextPrepEndEv_ && !hasFlag(rememberedPrepEnd))
        return StationStatistics::settingUp;
    return StationStatistics::none;
}

int MatCarrier::computeState(bool current) const {
    if (current)
        return currentState();
    if (const int interrupted = interruptionState(); interrupted != StationStatistics::none)
        return interrupted;
    settleHeldState();
    return statistics_ ? statistics_->openOperatingState() : StationStatistics::none;
}

void MatCarrier::bookState(double time) {
    // Cleared first: whatever this booking sets off marks its own changes.
    stateInputsChanged_ = !seesStateInputs_;
    int state = StationStatistics::none;
    if (!statistics_) {
        stateChanged();
    } else {
        state = currentState();
        // The record's open period is the booked state; only a different one is booked, and
        // the record's answer says whether it was.
        if (heldState_ != StationStatistics::none) [[unlikely]] {
            if (heldState_ == StationStatistics::waiting)
                bookHeldWait(state, time);
            else
                bookHeldState(state, time);
        } else if (state <= StationStatistics::working &&
                   statistics_->setOperatingState(state, time)) {
            stateChanged();
        }
        bookedPeriods_ = statistics_->openKinds() & StationStatistics::operatingBits;
    }
    // Most stations have neither an energy record nor failures to follow the state.
    if (energy_)
        energyFollowsState(state);
    if (!failures_.empty())
        followBelt();
}

[[gnu::always_inline]] inline bool MatCarrier::blockMayBeHeld() const {
    return heldState_ == StationStatistics::none && repeatedBookingIsIdle() && !nextPrepEndEv_ &&
           currentState() == StationStatistics::blocked;
}

void MatCarrier::bookFillingState(double time) {
    if (!blockMayBeHeld() || !statistics_->waitsUninterrupted()) {
        bookState(time);
        return;
    }
    // The exit's booking at the latest books the held block; the inputs stay marked till then.
    holdShownState(StationStatistics::blocked, time);
}

bool MatCarrier::holdWorkUntilExit(double now, const MatToken& unit) {
    // The drain's request holds for this entry alone.
    passesAtOnce_ = false;
    // The entry books working: the station is neither halted nor setting up, and its one unit
    // is in work. A set-up after a number of parts, which may begin as the unit leaves, books
    // into the record itself.
    if (!repeatedBookingIsIdle() || capacity_ != 1 || unitCount_ != 1 || isHalted() ||
        nextPrepEndEv_ || nPartsSetUp_ > 0 || unit.finishedTime() != -1 ||
        unit.hasFlag(MatToken::waiting) || !statistics_->waitsUninterrupted())
        return false;
    assert(computeState(true) == StationStatistics::working);
    heldState_ = StationStatistics::working;
    heldSince_ = now;
    // The inputs stay marked, so that the next booking, the exit's at the latest, books the
    // held work first.
    markStateInputs();
    return true;
}

// Inline in the booking of a source's made part (bookMadeEntry), which shares the batch with this
// file; whole elsewhere. GCC warns that a function not declared inline might not be inlinable.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
[[gnu::always_inline]] bool MatCarrier::holdBlockUntilExit(double now, EventCtl& controller) {
    // The part's first move step follows at this instant, and no control of the station runs
    // before it; nothing but the record follows the state. The station waited with nothing
    // above, and its one place is taken now.
    const PathVar* entrance = control(Control::entry);
    if (!repeatedBookingIsIdle() || !active() || !controller.isInitialized() || capacity_ != 1 ||
        unitCount_ != 1 || interruptionState() != StationStatistics::none || nextPrepEndEv_ ||
        !statistics_->waitsUninterrupted() || (entrance && !entrance->isVoid()))
        return false;
    assert(computeState(true) == StationStatistics::blocked);
    // The exit's booking at the latest books the held state.
    holdShownState(StationStatistics::blocked, now);
    return true;
}
#pragma GCC diagnostic pop

bool MatCarrier::holdBlockOfDoneUnit(double now) {
    if (capacity_ != 1 || unitCount_ != 1 || !blockMayBeHeld() ||
        !statistics_->worksUninterrupted())
        return false;
    holdShownState(StationStatistics::blocked, now);
    return true;
}

void MatCarrier::bookHeldWaitApart(int state, double time) {
    // The hold told of the wait: only a state that changes the record again is told.
    bookHeldStateAtItsTime();
    if (state <= StationStatistics::working && statistics_->setOperatingState(state, time))
        stateChanged();
}

void MatCarrier::bookHeldStateAtItsTime() const {
    statistics_->setOperatingState(std::exchange(heldState_, StationStatistics::none), heldSince_);
}

void MatCarrier::bookHeldState(int state, double time) {
    const int held = std::exchange(heldState_, StationStatistics::none);
    // Each booking changes the record. The one step tells it once, as nobody observes the
    // station: the state stripe asks for its repaint once either way.
    stateChanged();
    if (state == StationStatistics::waiting && time == heldSince_ &&
        statistics_->waitsUninterrupted()) {
        if (held == StationStatistics::working) {
            statistics_->workAtInstant(time);
            PlainSingleEntry::countInstantPass();
        } else {
            // A blocked period of no length is dropped: only the wait ends and begins again.
            statistics_->waitAgainAt(time);
            // A source's place holds one part; a station of room for more was filled.
            if (capacity_ == 1)
                SourceDrainPass::countInstantExit();
            else
                PlainSingleEntry::countInstantFill();
        }
        return;
    }
    statistics_->setOperatingState(held, heldSince_);
    if (state <= StationStatistics::working && statistics_->setOperatingState(state, time))
        stateChanged();
}

void MatCarrier::tellStateChanged() {
    notifyRows(MatCarrierMember::resWaiting, MatCarrierMember::resWorking,
               MatCarrierMember::resBlocked);
    if (Palete::iconAnimation())
        node_->invalidateStatusStripe();
}

void MatCarrier::resetStatistics(EventCtl& controller) {
    if (!statistics_)
        return;
    const double now = controller.absoluteTime();
    StationStatistics& record = *statistics_;
    // The new record begins with the state as it is.
    heldState_ = StationStatistics::none;
    record.reset(now, static_cast<std::int32_t>(unitCount_));
    bool interruptedByShift = false;
    if (!controller.hasFlag(EventCtl::flagResetting)) {
        if (shiftLink_.inUnplanned()) {
            record.begin(StationStatistics::unplanned, now);
            interruptedByShift = true;
        }
        if (shiftLink_.inPause()) {
            record.begin(StationStatistics::pause, now);
            interruptedByShift = true;
        }
    }
    if (hasFlag(anyFailed))
        record.begin(StationStatistics::fault, now);
    else if (stopCount_ > 0)
        record.begin(StationStatistics::stopped, now);
    else if (isWaitingForUnits())
        record.begin(StationStatistics::wait, now);
    else if (isWorkingOnUnits())
        record.begin(StationStatistics::work, now);
    else if (isBlockedByUnits())
        record.begin(StationStatistics::block, now);
    else if (nextPrepEndEv_ && !hasFlag(rememberedPrepEnd))
        record.begin(StationStatistics::setUp, now);
    else if (isPoweringUpDown() && !interruptedByShift)
        record.begin(StationStatistics::power, now);
    if (unitCount_ == 0)
        record.begin(StationStatistics::empty, now);
    if (isFull())
        record.begin(StationStatistics::full, now);
    if (energy_)
        energy_->restartStatistics(now, energyState_, node_);
    stateChanged();
    notifyRows(MatCarrierMember::statisticsStartRes, MatCarrierMember::statNumIn,
               MatCarrierMember::statNumOut, MatCarrierMember::statMaxNumMU);
}

void MatCarrier::beginResourceWait(EventCtl* controller) {
    const double now = controller ? controller->absoluteTime() : 0;
    updateState(now);
    if (!statistics_)
        return;
    statistics_->begin(StationStatistics::waitRes, now);
    if (isBlockedByUnits()) {
        statistics_->begin(StationStatistics::blockExp, now);
        return;
    }
    statistics_->begin(StationStatistics::waitExp, now);
    statistics_->end(StationStatistics::work, now);
}

void MatCarrier::endResourceWait(EventCtl* controller) {
    if (!statistics_)
        return;
    settleHeldState();
    const double now = controller ? controller->absoluteTime() : 0;
    statistics_->end(StationStatistics::wait, now);
    statistics_->end(StationStatistics::waitRes, now);
    statistics_->end(statistics_->isOpen(StationStatistics::blockExp) ? StationStatistics::blockExp
                                                                      : StationStatistics::waitExp,
                     now);
}

void MatCarrier::resourceWaitAfterSetUp(EventCtl* controller) {
    const double now = controller ? controller->absoluteTime() : 0;
    updateState(now);
    if (statistics_)
        statistics_->begin(StationStatistics::waitRes, now);
}

void MatCarrier::addOccupation(double amount, StationStatistics* record) {
    StationStatistics* target = record ? record : statistics_.get();
    if (!target)
        return;
    const bool interrupted = target->isOpen(StationStatistics::pause) ||
                             target->isOpen(StationStatistics::unplanned) || hasFlag(anyFailed) ||
                             stopCount_ > 0;
    target->addToOccupation(amount, interrupted);
}

void MatCarrier::beginShiftPause(EventCtl* controller, double duration, bool byUnplanned) {
    if (controller)
        suspendFailureEvents(*controller);
    // Unplanned time plans the energy itself.
    if (!byUnplanned)
        beginPauseEnergy(duration, false);
    bookPauseBegin(controller, StationStatistics::pause);
}

void MatCarrier::beginUnplannedTime(EventCtl* controller, double duration) {
    bookPauseBegin(controller, StationStatistics::unplanned);
    beginPauseEnergy(duration, true);
}

void MatCarrier::bookPauseBegin(EventCtl* controller, StationStatistics::Kind kind) {
    if (!statistics_)
        return;
    // A pause's end moves the begins of the periods open below it: the held state first.
    settleHeldState();
    if (controller)
        statistics_->begin(kind, controller->absoluteTime());
    else
        statistics_->countWithoutBegin(kind);
}

void MatCarrier::bookPauseEnd(EventCtl* controller) {
    if (!statistics_ || !controller)
        return;
    const double now = controller->absoluteTime();
    statistics_->end(StationStatistics::pause, now);
    if (shiftLink_.inUnplanned())
        statistics_->end(StationStatistics::unplanned, now);
    statistics_->takeContents(static_cast<std::int32_t>(unitCount_));
    notifyRows(MatCarrierMember::statNumIn, MatCarrierMember::statNumOut,
               MatCarrierMember::statMaxNumMU);
}

void MatCarrier::pauseChangesReadiness() {
    if (!hasFlag(anyFailed) && stopCount_ == 0)
        notifyObservers(memberIdOf(MatCarrierMember::operational));
}

void MatCarrier::fillStatisticsRow(List* table, std::int32_t row, int level) {
    if (!statistics_ || !table)
        return;
    EventCtl* controller = eventController();
    const double now = controller ? controller->absoluteTime() : 0;
    std::string name(static_cast<std::size_t>(std::clamp(level, 0, 255)), '-');
    name += node_->getName();
    table->setCellString(row, name.c_str());
    table->setCellTime(row, now);
    settleHeldStateBefore(now);
    const StationStatistics copy = statistics_->closedAt(now);
    const double span = controller ? now - copy.start() : 0;
    const auto held = static_cast<std::int32_t>(unitCount_);
    table->setCellTime(row, 3, copy.start());
    table->setCellInteger(row, 4, copy.entries());
    table->setCellInteger(row, 5, copy.exits());
    table->setCellInteger(row, 6, held);
    table->setCellInteger(row, 7, held + copy.exits() - copy.entries());
    table->setCellInteger(row, 8, copy.minContents());
    table->setCellInteger(row, 9, copy.maxContents());
    table->setCellReal(row, 10, span > 0 ? copy.netOccupation(span) * 100 : 0);
    table->setCellReal(row, 11, span > 0 ? copy.occupation() * 100 / span : 0);
    // Five columns a kind: portion in percent, count, time, mean, deviation.
    constexpr Family columns[] = {
        {12, StationStatistics::work},         {17, StationStatistics::setUp},
        {25, StationStatistics::wait},         {30, StationStatistics::block},
        {35, StationStatistics::stopped},      {40, StationStatistics::fault},
        {45, StationStatistics::pause},        {50, StationStatistics::empty},
        {55, StationStatistics::waitSetUpExp}, {63, StationStatistics::waitExp},
        {68, StationStatistics::blockExp},     {73, StationStatistics::waitRes},
        {78, StationStatistics::waitParts},
    };
    for (const Family& group : columns) {
        const StationStatistics::Figures figures = copy.figures(group.kind, span);
        table->setCellReal(row, group.firstId, figures.portion * 100);
        table->setCellInteger(row, group.firstId + 1, figures.count);
        table->setCellTime(row, group.firstId + 2, figures.time);
        table->setCellTime(row, group.firstId + 3, figures.mean);
        table->setCellTime(row, group.firstId + 4, figures.deviation);
    }
    for (std::int32_t column = 22; column <= 24; ++column)
        table->setCellTime(row, column, -1);
    table->setCellTime(row, 60, copy.setUpWaitSplit(StationStatistics::waiting));
    table->setCellTime(row, 61, copy.setUpWaitSplit(StationStatistics::working));
    table->setCellTime(row, 62, copy.setUpWaitSplit(StationStatistics::blocked));
}

double MatCarrier::relativeOccupationNet(EventCtl& controller) const {
    if (!statistics_)
        return 0;
    const double now = controller.absoluteTime();
    settleHeldStateBefore(now);
    const StationStatistics copy = statistics_->closedAt(now);
    return copy.netOccupation(now - copy.start());
}

double MatCarrier::relativeFullPortion() {
    if (!statistics_)
        return -1;
    EventCtl* controller = eventController();
    if (!controller)
        return 0;
    const double now = controller->absoluteTime();
    settleHeldStateBefore(now);
    const StationStatistics copy = statistics_->closedAt(now);
    const double span = now - copy.start();
    const double available = copy.availableSpan(span);
    if (span <= 0 || available <= 0)
        return 0;
    return copy.period(StationStatistics::full).time / available;
}

bool MatCarrier::statisticsValue(std::int32_t id, TransientObject& result) {
    using namespace MatCarrierMember;
    if (!isStatisticsMember(id))
        return false;
    if (!statistics_) {
        const std::string station = node_->getPath().value_or("");
        result.setErrorIdArgs2(statisticNotGatheredMessage, MsgArg::fromString(station.c_str()),
                               MsgArg::fromString(members.nameById(id, memberEnglish)));
        return true;
    }
    EventCtl* controller = eventController();
    const double now = controller ? controller->absoluteTime() : 0;
    settleHeldStateBefore(now);
    const StationStatistics copy = statistics_->closedAt(now);
    const double span = controller ? now - copy.start() : 0;
    if (const Family* family = familyOf(id)) {
        const StationStatistics::Figures figures = copy.figures(family->kind, span);
        switch (id - family->firstId) {
        case 0:
            result.setNumber(TransientObject::kindReal, figures.portion);
            break;
        case 1:
            result.setInteger(figures.count);
            break;
        case 2:
            result.setTime(figures.time);
            break;
        case 3:
            result.setTime(figures.mean);
            break;
        default:
            result.setTime(figures.deviation);
            break;
        }
        return true;
    }
    switch (id) {
    case statRelativeOccupation:
    case relativeOccupation:
        result.setNumber(TransientObject::kindReal, span > 0 ? copy.occupation() / span : 0);
        break;
    case statRelativeOccupationIR:
    case relativeOccupationIR:
        result.setNumber(TransientObject::kindReal,
                         span > 0 ? copy.occupationInterrupted() / span : 0);
        break;
    case statRelativeEmptyPortion: {
        const double available = copy.availableSpan(span);
        result.setNumber(
            TransientObject::kindReal,
            span > 0 && available > 0 ? copy.period(StationStatistics::empty).time / available : 0);
        break;
    }
    case statWaitingSetupExpWaitingPortion:
        result.setNumber(TransientObject::kindReal,
                         copy.setUpWaitSplitPortion(StationStatistics::waiting, span));
        break;
    case statWaitingSetupExpWorkingPortion:
        result.setNumber(TransientObject::kindReal,
                         copy.setUpWaitSplitPortion(StationStatistics::working, span));
        break;
    case statWaitingSetupExpBlockingPortion:
        result.setNumber(TransientObject::kindReal,
                         copy.setUpWaitSplitPortion(StationStatistics::blocked, span));
        break;
    case statMaxNumMU:
        result.setInteger(copy.maxContents());
        break;
    case statMinNumMU:
        result.setInteger(copy.minContents());
        break;
    case statNumIn:
        result.setInteger(copy.entries());
        break;
    case statNumOut:
        result.setInteger(copy.exits());
        break;
    case statPredeposition:
        result.setInteger(copy.exits() + static_cast<std::int32_t>(unitCount_) - copy.entries());
        break;
    default:
        result.setTime(copy.start());
        break;
    }
    return true;
}

bool MatCarrier::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            if (id == MatCarrierMember::resStatOn) {
                if (request.mode == MemberAccess::assignment) {
                    setStatistics(request.assigned->getBoolean(), true);
                    return true;
                }
                request.result->setBoolean(statisticsOn());
                request.ownership = owns(ownStatistics) ? 1 : 0;
                return true;
            }
            if (id == MatCarrierMember::contentsList || id == MatCarrierMember::fwBlockList ||
                id == MatCarrierMember::exitBlockList) {
                accessUnitList(id, request);
                return true;
            }
            return accessSetting(id, request) || accessState(id, request) ||
                   accessEnergySwitch(id, request) || statisticsValue(id, *request.result) ||
                   TolvaneObject::accessMember(request);
        },
        // The failure members, the failure list behind "Failures" and the exit strategy's
        // settings are the station's too.
        [&] {
            return accessEnergyMember(request) || failures_.accessMember(request) ||
                   (exitStrategy_ && exitStrategy_->accessMember(request)) ||
                   TolvaneObject::accessMember(request);
        });
}

bool MatCarrier::takesMemberPath(const ZYQ_TableStringEntry* member) const {
    return FailureManager::namesFailureList(member);
}

int MatCarrier::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return FailureManager::members.memberKindOr(name, [&] {
            int kind = exitStrategy_ ? MatCarrierSelection::members.memberKind(name)
                                     : std::uint8_t{memberNone};
            return kind != memberNone ? kind : TolvaneObject::memberKind(name);
        });
    });
}

std::int32_t MatCarrier::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        return FailureManager::members.memberIdOr(name, FailureManager::classNumber,
                                                  [&] { return TolvaneObject::memberId(name); });
    });
}
