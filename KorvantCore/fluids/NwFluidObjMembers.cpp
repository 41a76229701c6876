/*
 * Publishes the members of a NwFluidObj to the script language and answers reads and assignments
 * of them. A name is looked up in this class's table first, then with the failure manager, then
 * with the shift manager and last in Node, and accessMember offers a request in the same order.
 * Requests for own members reach accessOwnMember as an id, which is either handled in its switch
 * or, for the statistics, passed to readStatistic. That method finds the state and the kind of
 * value through a second table indexed by id, so the ids and that table must stay in step. A
 * handler returns true once it has dealt with a request, even if the result is an error.
 */
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ControlInUse.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"

#include <string>

namespace NwFluidObjMember {
// The English and the German row of a member carry the same id, so one case in accessOwnMember
// serves both names. Ids that NwFluidObj itself defines are taken from there instead of being
// repeated as numbers. The range from firstStatistic to statisticsStart belongs to the statistics
// and is tested before the switch, so a new member of another kind needs an id outside it.
enum Id : std::int32_t {
    entranceLocked = NwFluidObj::entranceLockedMember,
    exitLocked = NwFluidObj::exitLockedMember,
    entranceCtrl = 3,
    exitCtrl = 4,
    setupTime = NwFluidObj::setupTimeMemberId,
    randomSeed = 6,
    inFlowRate = NwFluidObj::inFlowMember,
    outFlowRate = NwFluidObj::outFlowMember,
    contentsList = 9,
    stopped = NwFluidObj::stoppedMember,
    waiting = NwFluidObj::waitingMember,
    working = NwFluidObj::workingMember,
    blocked = NwFluidObj::blockedMember,
    setup = NwFluidObj::setupMember,
    setupAlias = NwFluidObj::setupAliasMember,
    firstStatistic = 16,
    statisticsStart = NwFluidObj::statisticsStartMember,
};
// The ids run on from 16 without a gap, because readStatistic subtracts firstStatistic and uses
// the rest as an index. Most states take five ids in the order portion, count, time, mu, delta;
// the empty and full states have their relative portion in front of these, at 51 and 57. An id put
// in between shifts those after it, and statisticRows must then change at the same place.
enum StatisticId : std::int32_t {
    statWaitingPortion = 16,
    statWaitingCount,
    statWaitingTime,
    statWaitingMu,
    statWaitingDelta,
    statWorkingPortion,
    statWorkingCount,
    statWorkingTime,
    statWorkingMu,
    statWorkingDelta,
    statBlockingPortion,
    statBlockingCount,
    statBlockingTime,
    statBlockingMu,
    statBlockingDelta,
    statFailPortion,
    statFailCount,
    statFailTime,
    statFailMu,
    statFailDelta,
    statStoppedPortion,
    statStoppedCount,
    statStoppedTime,
    statStoppedMu,
    statStoppedDelta,
    statUnplannedPortion,
    statUnplannedCount,
    statUnplannedTime,
    statUnplannedMu,
    statUnplannedDelta,
    statPausingPortion,
    statPausingCount,
    statPausingTime,
    statPausingMu,
    statPausingDelta,
    statRelativeEmptyPortion,
    statEmptyPortion,
    statEmptyCount,
    statEmptyTime,
    statEmptyMu,
    statEmptyDelta,
    statRelativeFullPortion,
    statFullPortion,
    statFullCount,
    statFullTime,
    statFullMu,
    statFullDelta,
    statSetupPortion,
    statSetupCount,
    statSetupTime,
    statSetupMu,
    statSetupDelta,
    statPoweringUpDownPortion,
    statPoweringUpDownCount,
    statPoweringUpDownTime,
    statPoweringUpDownMu,
    statPoweringUpDownDelta,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(entranceLocked, "EntranceLocked", english, dtBoolean).observable().writable().in(categorySimulation),
    member(entranceLocked, "EingangGesperrt", german, dtBoolean).observable().writable().in(categorySimulation),
    member(exitLocked, "ExitLocked", english, dtBoolean).observable().writable().in(categorySimulation),
    member(exitLocked, "AusgangGesperrt", german, dtBoolean).observable().writable().in(categorySimulation),
    member(entranceCtrl, "EntranceCtrl", english, dtMethod).writable().in(categoryControls).expert(),
    member(entranceCtrl, "EinSt", german, dtMethod).writable().in(categoryControls).expert(),
    member(exitCtrl, "ExitCtrl", english, dtMethod).writable().in(categoryControls).expert(),
    member(exitCtrl, "AusSt", german, dtMethod).writable().in(categoryControls).expert(),
    member(setupTime, "SetupTime", english, dtTime).writable().in(categorySimulation),
    member(setupTime, "Rüstzeit", german, dtTime).writable().in(categorySimulation),
    member(randomSeed, "RandomSeed", english, dtInteger).writable().expert(),
    member(randomSeed, "ZufallszahlenStartwert", german, dtInteger).writable().expert(),
    member(inFlowRate, "CurrentInFlowrate", english, dtReal).observable().in(categorySimulation),
    member(inFlowRate, "MomentaneZuflussrate", german, dtReal).observable().in(categorySimulation),
    member(outFlowRate, "CurrentOutFlowrate", english, dtReal).observable().in(categorySimulation),
    member(outFlowRate, "MomentaneAbflussrate", german, dtReal).observable().in(categorySimulation),
    member(contentsList, "contentsList", english, dtAny).method().args({dtTable}, -1).help("[Contents:table]").in(categorySimulation),
    member(contentsList, "inhaltsliste", german, dtAny).method().args({dtTable}, -1).help("[Inhalt:table]").in(categorySimulation),
    member(stopped, "Stopped", english, dtBoolean).observable().writable().in(categorySimulation),
    member(stopped, "Angehalten", german, dtBoolean).observable().writable().in(categorySimulation),
    member(waiting, "ResWaiting", english, dtBoolean).observable().in(categorySimulation).expert(),
    member(waiting, "ResWartend", german, dtBoolean).observable().in(categorySimulation).expert(),
    member(working, "ResWorking", english, dtBoolean).observable().in(categorySimulation).expert(),
    member(working, "ResArbeitend", german, dtBoolean).observable().in(categorySimulation).expert(),
    member(blocked, "ResBlocked", english, dtBoolean).observable().in(categorySimulation).expert(),
    member(blocked, "ResBlockiert", german, dtBoolean).observable().in(categorySimulation).expert(),
    member(setup, "ResSetup", english, dtBoolean).observable().in(categorySimulation).expert(),
    member(setup, "ResRüstend", german, dtBoolean).observable().in(categorySimulation).expert(),
    member(setupAlias, "Setup", outdated, dtBoolean).observable().help("ResSetup"),
    member(setupAlias, "Rüstet", outdated, dtBoolean).observable().help("ResRüstend"),
    member(statWaitingPortion, "StatWaitingPortion", english, dtReal).in(categoryStatistics),
    member(statWaitingPortion, "StatWarteAnteil", german, dtReal).in(categoryStatistics),
    member(statWaitingCount, "StatWaitingCount", english, dtInteger).in(categoryStatistics),
    member(statWaitingCount, "StatWarteAnzahl", german, dtInteger).in(categoryStatistics),
    member(statWaitingTime, "StatWaitingTime", english, dtTime).in(categoryStatistics),
    member(statWaitingTime, "StatWarteZeit", german, dtTime).in(categoryStatistics),
    member(statWaitingMu, "StatWaitingMu", english, dtTime).in(categoryStatistics),
    member(statWaitingMu, "StatWarteMu", german, dtTime).in(categoryStatistics),
    member(statWaitingDelta, "StatWaitingDelta", english, dtTime).in(categoryStatistics),
    member(statWaitingDelta, "StatWarteDelta", german, dtTime).in(categoryStatistics),
    member(statWorkingPortion, "StatWorkingPortion", english, dtReal).in(categoryStatistics),
    member(statWorkingPortion, "StatArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(statWorkingCount, "StatWorkingCount", english, dtInteger).in(categoryStatistics),
    member(statWorkingCount, "StatArbeitsAnzahl", german, dtInteger).in(categoryStatistics),
    member(statWorkingTime, "StatWorkingTime", english, dtTime).in(categoryStatistics),
    member(statWorkingTime, "StatArbeitsZeit", german, dtTime).in(categoryStatistics),
    member(statWorkingMu, "StatWorkingMu", english, dtTime).in(categoryStatistics),
    member(statWorkingMu, "StatArbeitsMu", german, dtTime).in(categoryStatistics),
    member(statWorkingDelta, "StatWorkingDelta", english, dtTime).in(categoryStatistics),
    member(statWorkingDelta, "StatArbeitsDelta", german, dtTime).in(categoryStatistics),
    member(statBlockingPortion, "StatBlockingPortion", english, dtReal).in(categoryStatistics),
    member(statBlockingPortion, "StatBlockiertAnteil", german, dtReal).in(categoryStatistics),
    member(statBlockingCount, "StatBlockingCount", english, dtInteger).in(categoryStatistics),
    member(statBlockingCount, "StatBlockiertAnzahl", german, dtInteger).in(categoryStatistics),
    member(statBlockingTime, "StatBlockingTime", english, dtTime).in(categoryStatistics),
    member(statBlockingTime, "StatBlockiertZeit", german, dtTime).in(categoryStatistics),
    member(statBlockingMu, "StatBlockingMu", english, dtTime).in(categoryStatistics),
    member(statBlockingMu, "StatBlockiertMu", german, dtTime).in(categoryStatistics),
    member(statBlockingDelta, "StatBlockingDelta", english, dtTime).in(categoryStatistics),
    member(statBlockingDelta, "StatBlockiertDelta", german, dtTime).in(categoryStatistics),
    member(statFailPortion, "StatFailPortion", english, dtReal).in(categoryStatistics),
    member(statFailPortion, "StatStörungsAnteil", german, dtReal).in(categoryStatistics),
    member(statFailCount, "StatFailCount", english, dtInteger).in(categoryStatistics),
    member(statFailCount, "StatStörungsAnzahl", german, dtInteger).in(categoryStatistics),
    member(statFailTime, "StatFailTime", english, dtTime).in(categoryStatistics),
    member(statFailTime, "StatStörungsZeit", german, dtTime).in(categoryStatistics),
    member(statFailMu, "StatFailMu", english, dtTime).in(categoryStatistics),
    member(statFailMu, "StatStörungsMu", german, dtTime).in(categoryStatistics),
    member(statFailDelta, "StatFailDelta", english, dtTime).in(categoryStatistics),
    member(statFailDelta, "StatStörungsDelta", german, dtTime).in(categoryStatistics),
    member(statStoppedPortion, "StatStoppedPortion", english, dtReal).in(categoryStatistics),
    member(statStoppedPortion, "StatAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(statStoppedCount, "StatStoppedCount", english, dtInteger).in(categoryStatistics),
    member(statStoppedCount, "StatAngehaltenAnzahl", german, dtInteger).in(categoryStatistics),
    member(statStoppedTime, "StatStoppedTime", english, dtTime).in(categoryStatistics),
    member(statStoppedTime, "StatAngehaltenZeit", german, dtTime).in(categoryStatistics),
    member(statStoppedMu, "StatStoppedMu", english, dtTime).in(categoryStatistics),
    member(statStoppedMu, "StatAngehaltenMu", german, dtTime).in(categoryStatistics),
    member(statStoppedDelta, "StatStoppedDelta", english, dtTime).in(categoryStatistics),
    member(statStoppedDelta, "StatAngehaltenDelta", german, dtTime).in(categoryStatistics),
    member(statUnplannedPortion, "StatUnplannedPortion", english, dtReal).in(categoryStatistics),
    member(statUnplannedPortion, "StatUngeplantAnteil", german, dtReal).in(categoryStatistics),
    member(statUnplannedCount, "StatUnplannedCount", english, dtInteger).in(categoryStatistics),
    member(statUnplannedCount, "StatUngeplantAnzahl", german, dtInteger).in(categoryStatistics),
    member(statUnplannedTime, "StatUnplannedTime", english, dtTime).in(categoryStatistics),
    member(statUnplannedTime, "StatUngeplantZeit", german, dtTime).in(categoryStatistics),
    member(statUnplannedMu, "StatUnplannedMu", english, dtTime).in(categoryStatistics),
    member(statUnplannedMu, "StatUngeplantMu", german, dtTime).in(categoryStatistics),
    member(statUnplannedDelta, "StatUnplannedDelta", english, dtTime).in(categoryStatistics),
    member(statUnplannedDelta, "StatUngeplantDelta", german, dtTime).in(categoryStatistics),
    member(statPausingPortion, "StatPausingPortion", english, dtReal).in(categoryStatistics),
    member(statPausingPortion, "StatPausenAnteil", german, dtReal).in(categoryStatistics),
    member(statPausingCount, "StatPausingCount", english, dtInteger).in(categoryStatistics),
    member(statPausingCount, "StatPausenAnzahl", german, dtInteger).in(categoryStatistics),
    member(statPausingTime, "StatPausingTime", english, dtTime).in(categoryStatistics),
    member(statPausingTime, "StatPausenZeit", german, dtTime).in(categoryStatistics),
    member(statPausingMu, "StatPausingMu", english, dtTime).in(categoryStatistics),
    member(statPausingMu, "StatPausenMu", german, dtTime).in(categoryStatistics),
    member(statPausingDelta, "StatPausingDelta", english, dtTime).in(categoryStatistics),
    member(statPausingDelta, "StatPausenDelta", german, dtTime).in(categoryStatistics),
    member(statRelativeEmptyPortion, "StatRelativeEmptyPortion", english, dtReal).in(categoryStatistics),
    member(statRelativeEmptyPortion, "StatRelativerLeerAnteil", german, dtReal).in(categoryStatistics),
    member(statEmptyPortion, "StatEmptyPortion", english, dtReal).in(categoryStatistics),
    member(statEmptyPortion, "StatLeerAnteil", german, dtReal).in(categoryStatistics),
    member(statEmptyCount, "StatEmptyCount", english, dtInteger).in(categoryStatistics),
    member(statEmptyCount, "StatLeerAnzahl", german, dtInteger).in(categoryStatistics),
    member(statEmptyTime, "StatEmptyTime", english, dtTime).in(categoryStatistics),
    member(statEmptyTime, "StatLeerZeit", german, dtTime).in(categoryStatistics),
    member(statEmptyMu, "StatEmptyMu", english, dtTime).in(categoryStatistics),
    member(statEmptyMu, "StatLeerMu", german, dtTime).in(categoryStatistics),
    member(statEmptyDelta, "StatEmptyDelta", english, dtTime).in(categoryStatistics),
    member(statEmptyDelta, "StatLeerDelta", german, dtTime).in(categoryStatistics),
    member(statRelativeFullPortion, "StatRelativeFullPortion", english, dtReal).in(categoryStatistics),
    member(statRelativeFullPortion, "StatRelativerVollAnteil", german, dtReal).in(categoryStatistics),
    member(statFullPortion, "StatFullPortion", english, dtReal).in(categoryStatistics),
    member(statFullPortion, "StatVollAnteil", german, dtReal).in(categoryStatistics),
    member(statFullCount, "StatFullCount", english, dtInteger).in(categoryStatistics),
    member(statFullCount, "StatVollAnzahl", german, dtInteger).in(categoryStatistics),
    member(statFullTime, "StatFullTime", english, dtTime).in(categoryStatistics),
    member(statFullTime, "StatVollZeit", german, dtTime).in(categoryStatistics),
    member(statFullMu, "StatFullMu", english, dtTime).in(categoryStatistics),
    member(statFullMu, "StatVollMu", german, dtTime).in(categoryStatistics),
    member(statFullDelta, "StatFullDelta", english, dtTime).in(categoryStatistics),
    member(statFullDelta, "StatVollDelta", german, dtTime).in(categoryStatistics),
    member(statSetupPortion, "StatSetupPortion", english, dtReal).in(categoryStatistics),
    member(statSetupPortion, "StatRüstAnteil", german, dtReal).in(categoryStatistics),
    member(statSetupCount, "StatSetupCount", english, dtInteger).in(categoryStatistics),
    member(statSetupCount, "StatRüstAnzahl", german, dtInteger).in(categoryStatistics),
    member(statSetupTime, "StatSetupTime", english, dtTime).in(categoryStatistics),
    member(statSetupTime, "StatRüstZeit", german, dtTime).in(categoryStatistics),
    member(statSetupMu, "StatSetupMu", english, dtTime).in(categoryStatistics),
    member(statSetupMu, "StatRüstMu", german, dtTime).in(categoryStatistics),
    member(statSetupDelta, "StatSetupDelta", english, dtTime).in(categoryStatistics),
    member(statSetupDelta, "StatRüstDelta", german, dtTime).in(categoryStatistics),
    member(statPoweringUpDownPortion, "StatPoweringUpDownPortion", english, dtReal).in(categoryStatistics),
    member(statPoweringUpDownPortion, "StatHochRunterfahrenAnteil", german, dtReal).in(categoryStatistics),
    member(statPoweringUpDownCount, "StatPoweringUpDownCount", english, dtInteger).in(categoryStatistics),
    member(statPoweringUpDownCount, "StatHochRunterfahrenAnzahl", german, dtInteger).in(categoryStatistics),
    member(statPoweringUpDownTime, "StatPoweringUpDownTime", english, dtTime).in(categoryStatistics),
    member(statPoweringUpDownTime, "StatHochRunterfahrenZeit", german, dtTime).in(categoryStatistics),
    member(statPoweringUpDownMu, "StatPoweringUpDownMu", english, dtTime).in(categoryStatistics),
    member(statPoweringUpDownMu, "StatHochRunterfahrenMu", german, dtTime).in(categoryStatistics),
    member(statPoweringUpDownDelta, "StatPoweringUpDownDelta", english, dtTime).in(categoryStatistics),
    member(statPoweringUpDownDelta, "StatHochRunterfahrenDelta", german, dtTime).in(categoryStatistics),
    member(statisticsStart, "StatisticsStartRes", english, dtTime).observable().in(categoryStatistics).expert(),
    member(statisticsStart, "StatistikStartRes", german, dtTime).observable().in(categoryStatistics).expert(),
    endOfRows(NwFluidObj::members),
};
// clang-format on

// The statistics members from id 16 on: the state each reads and its value; the relative
// portions of the empty and full states divide by the time not paused, failed or stopped.
struct StatisticRow {
    FluidStateStatistics::State state;
    // Holds a FluidStateStatistics::Value or relativePortion. It is an int because the latter is
    // not one of the enum's values, and readStatistic casts it back only after ruling that case
    // out.
    int value;
};
// Marks a share that readStatistic works out itself instead of asking the record for it.
constexpr int relativePortion = -1;

// One row for each statistic id, in the order of StatisticId. FIVE expands to the five values of
// one state. Seven states give rows 0 to 34, row 35 is the relative empty portion and rows 36 to
// 40 are the empty state, row 41 is the relative full portion and rows 42 to 46 are the full
// state, and setup and powering fill rows 47 to 56.
constexpr StatisticRow statisticRows[] = {
#define FIVE(state)                                                                                \
    {FluidStateStatistics::state, FluidStateStatistics::portion},                                  \
        {FluidStateStatistics::state, FluidStateStatistics::count},                                \
        {FluidStateStatistics::state, FluidStateStatistics::time},                                 \
        {FluidStateStatistics::state, FluidStateStatistics::mu}, {                                 \
        FluidStateStatistics::state, FluidStateStatistics::delta                                   \
    }
    FIVE(waiting),  FIVE(working),
    FIVE(blocked),  FIVE(failure),
    FIVE(stopped),  FIVE(unplanned),
    FIVE(pause),    {FluidStateStatistics::empty, relativePortion},
    FIVE(empty),    {FluidStateStatistics::full, relativePortion},
    FIVE(full),     FIVE(setUp),
    FIVE(powering),
#undef FIVE
};
// The 57 rows must fill the ids 16 to 72 exactly, which puts statisticsStart at 73. The check
// compares the number of rows only; that each row stands at the place of its id has to be kept by
// hand.
static_assert(std::size(statisticRows) == statisticsStart - firstStatistic);

} // namespace NwFluidObjMember

constinit MemberTable NwFluidObj::members("NwFluidObj", NwFluidObjMember::rows);

namespace {

// Lets a script assign a number where a truth value is wanted: 0 counts as false and any other
// integer, such as 2 or -1, as true.
bool fluidBoolean(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.getInteger() != 0;
}

} // namespace

void NwFluidObj::getControlsState(std::uint64_t (&state)[2]) {
    // Node reports its own controls first. The bits below are only added to the first word, so
    // what Node has put there is kept, and the second word is left as Node gives it.
    Node::getControlsState(state);
    if (controlInUse(entranceCtrl_))
        state[0] |= entranceControlInUse;
    if (controlInUse(exitCtrl_))
        state[0] |= exitControlInUse;
}

// Builds one list out of four sources by handing it from step to step: Node's members first, then
// those of this class, of the failure manager and of the shift manager. Each step takes over
// ownership of the list and returns it extended, so the list must not be used again after the
// move.
std::unique_ptr<MemberList> NwFluidObj::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers(Node::memberTable());
    list = FailureManager::members.collectVisibleMembers(std::move(list));
    return ShiftManager::members.collectVisibleMembers(std::move(list));
}

// Each lambda is the fallback for a name that the table before it does not know. The shift link
// has no such fallback of its own, so its memberNone is tested by hand before Node is asked. Keep
// the order the same as in memberId and accessMember, or a name could be described by one part and
// handled by another.
int NwFluidObj::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return FailureManager::members.memberKindOr(name, [&] {
            const int kind = shiftLink_.memberKind(name);
            return kind != memberNone ? kind : Node::memberKind(name);
        });
    });
}

// Follows the same path as memberKind, but here 0 is the answer of the shift link for an unknown
// name. The class number handed over with each table belongs to the class that owns the table, so
// the failure manager's members go with its number and not with this one's.
std::int32_t NwFluidObj::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        return FailureManager::members.memberIdOr(name, FailureManager::classNumber, [&] {
            const std::int32_t id = shiftLink_.memberId(name);
            return id != 0 ? id : Node::memberId(name);
        });
    });
}

// A new attribute must not take the name of a built-in member. The failure and shift tables are
// asked here as well, because their members appear on this object although they are not in its own
// table; Node has the last word.
bool NwFluidObj::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return !FailureManager::members.find(name) && !ShiftManager::members.find(name) &&
               Node::canAddUserAttribute(name);
    });
}

// Reports by its result whether the value is a plain number. On false the caller's number is left
// untouched, so it must not be read without looking at the result.
bool NwFluidObj::assignedNumber(const TransientObject& value, double& number) {
    if (!TransientObject::isPlainNumberKind(value.getKind()))
        return false;
    number = value.numericValue();
    return true;
}

bool NwFluidObj::accessMember(MemberAccess& request) {
    // The first lambda serves the ids of this class, the second the names its table does not hold.
    // There the failure manager and the shift link are tried in turn, and the first to return true
    // ends the search, so Node sees only what both have declined.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] {
            if (failures_.accessMember(request) || shiftLink_.accessMember(request))
                return true;
            return Node::accessMember(request);
        });
}

// Returns false for a request it does not handle, such as an assignment to a member that can only
// be read. An error like a wrong argument type is put into the result instead, and the return
// value is then still true, because the member was found and has answered.
bool NwFluidObj::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwFluidObjMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    // Both ends belong to the range: statisticsStart has no row in statisticRows, but
    // readStatistic answers it too. Statistics can only be read, so an assignment is declined
    // here.
    if (id >= M::firstStatistic && id <= M::statisticsStart)
        return write ? false : readStatistic(id, request);
    switch (id) {
    case M::entranceLocked:
    case M::exitLocked: {
        const bool entrance = id == M::entranceLocked;
        if (write) {
            const bool on = fluidBoolean(*request.assigned);
            // The setters return the id of an error message, or 0 if the lock was changed. The
            // assignment counts as handled in both cases.
            if (const std::uint32_t message = entrance ? setEntranceLock(on) : setExitLock(on))
                result.setErrorId(message);
            return true;
        }
        result.setBoolean(entrance ? isEntranceLocked() : isExitLocked());
        // Tells the caller whether the value shown is the object's own, 1, or comes from its
        // origin, 0.
        request.ownership = (localFlags_ & (entrance ? ownEntranceLock : ownExitLock)) ? 1 : 0;
        return true;
    }
    case M::entranceCtrl:
    case M::exitCtrl: {
        // Bound by reference, so that assignPath is given the member itself and not a local copy
        // of the pointer.
        PathVar*& control = id == M::entranceCtrl ? entranceCtrl_ : exitCtrl_;
        const std::uint32_t flag = id == M::entranceCtrl ? ownEntranceCtrl : ownExitCtrl;
        if (!write) {
            result.setObjectFromPath(control, location());
            request.ownership = (localFlags_ & flag) ? 1 : 0;
            return true;
        }
        bool ownPath = true;
        MemberAccess::assignPath(request, control, ownPath);
        // From now on the control counts as the object's own: it is saved with the object, and an
        // update from the origin passes over it. Derivatives without their own control then
        // receive the new one.
        localFlags_ |= flag;
        propagateToDerivatives();
        return true;
    }
    case M::setupTime: {
        // The setup time is handed a copy of the request without the member name, so the caller's
        // request keeps its name. The ownership below is for that reason set on the caller's
        // request and not on the copy.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = prepTime_.ownsGenerator() ? 1 : 0;
            return prepTime_.getFromLanguage(value, this, &randomStream_);
        }
        // Derivatives are updated only if the value was accepted and no error stands in the
        // result, so a rejected assignment does not spread. It still counts as handled.
        if (prepTime_.setFromLanguage(value, this) && result.getErrorNumber() == 0)
            propagateToDerivatives();
        return true;
    }
    case M::randomSeed:
        // givenOut turns the assigned number into a seed, and a 0 from it means that the number
        // cannot be used. The old seed then stays and the script gets the error. A seed of 0 would
        // not do in any case, since the loading code takes 0 to mean that none was given.
        if (!write)
            result.setInteger(static_cast<std::int32_t>(seedNumber_));
        else if (const std::uint32_t number =
                     ObjectSeed::givenOut(request.assigned->numericValue()))
            seedNumber_ = number;
        else
            result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        return true;
    case M::inFlowRate:
    case M::outFlowRate:
        // Both rates are results of the running flow, so a script can read them but not set them.
        if (write)
            return false;
        result.setNumber(TransientObject::kindReal,
                         id == M::inFlowRate ? curInFlowRate_ : curOutFlowRate_);
        return true;
    case M::contentsList: {
        // With a table as argument the material's name is written into its first cell and nothing
        // is returned; other cells are not touched here. An argument that is not a table gives a
        // type error before anything is written.
        if (request.argumentCount > 0) {
            List* table = request.arguments[0]->getList();
            if (!table) {
                result.setErrorId(typeMismatchMessage);
                return true;
            }
            TransientObject name;
            name.setString(curMaterial_.getText());
            table->setCell(1, 1, name, true);
            result.setVoid();
            return true;
        }
        // Without an argument the name comes back as an array. Its length is fixed at 1, so a
        // script gets one entry even if no material is held.
        const char* name = curMaterial_.getText();
        result.setStringArray(&name, 1);
        return true;
    }
    case M::stopped:
        // An assignment changes only the user's stop, while reading asks for the stopped state of
        // the object as a whole.
        if (write)
            setStoppedByUser(fluidBoolean(*request.assigned));
        else
            result.setBoolean(isStopped());
        return true;
    case M::waiting:
    case M::working:
    case M::blocked:
    case M::setup:
    case M::setupAlias:
        // These states follow from what the object is doing and cannot be assigned. The outdated
        // name Setup has its own id but falls through to the same answer as ResSetup.
        if (write)
            return false;
        result.setBoolean(id == M::waiting   ? isWaiting()
                          : id == M::working ? isWorking()
                          : id == M::blocked ? isBlocked()
                                             : isSettingUp());
        return true;
    default:
        return false;
    }
}

// Answers one statistics member as of the current time. The caller has already made sure that the
// id lies between firstStatistic and statisticsStart; the index into statisticRows is not checked
// again here.
bool NwFluidObj::readStatistic(std::int32_t id, MemberAccess& request) {
    namespace M = NwFluidObjMember;
    TransientObject& result = *request.result;
    // Statistics are optional. Without them the script gets an error naming the object and the
    // member in the model's language, with an empty text for a path or name that cannot be had.
    // That is a complete answer, hence true, and no other part is asked.
    if (!statistics_) {
        const std::string path = getPath().value_or("");
        const char* name = members.nameInModelLanguage(id);
        result.setErrorIdArgs2(noStatisticsMessage, MsgArg::fromString(path.c_str()),
                               MsgArg::fromString(name ? name : ""));
        return true;
    }
    // Works on a copy, so that bringing the figures up to the present does not alter the stored
    // record. Reading a statistic thus leaves no trace in the object, however often a script does
    // it.
    FluidStateStatistics record = *statistics_;
    EventCtl* controller = getEventCtl();
    const double at = now();
    record.bringUpToDate(at);
    // Without an event controller no time counts as elapsed. The relative portions then have
    // nothing to divide by and come out as 0.
    const double elapsed = controller ? at - record.start() : 0;
    // Has to return before the table is used: 73 - 16 is 57, one past the last row.
    if (id == M::statisticsStart) {
        result.setTime(record.start());
        return true;
    }
    // For example, id 53 gives row 37, the count of the empty state.
    const M::StatisticRow& row = M::statisticRows[id - M::firstStatistic];
    double value = 0;
    if (row.value == M::relativePortion) {
        // The time in which the object could have worked. With 100 seconds elapsed, of which 10
        // paused, 20 failed and 10 stopped, 60 remain; 30 seconds empty then give 0.5, where a
        // share of the whole time would be 0.3.
        const double available = elapsed - record.timeOf(FluidStateStatistics::pause) -
                                 record.timeOf(FluidStateStatistics::unplanned) -
                                 record.timeOf(FluidStateStatistics::failure) -
                                 record.timeOf(FluidStateStatistics::stopped);
        // If the object was paused, failed or stopped for the whole time, nothing is left to
        // divide by and the share is 0.
        value = available > 0 ? record.timeOf(row.state) / available : 0;
    } else {
        value =
            record.value(row.state, static_cast<FluidStateStatistics::Value>(row.value), elapsed);
    }
    // The kind of result must agree with the data type in the member's row: counts are integers,
    // portions are real numbers, and time, mu and delta are times. The record hands out counts as
    // double too, so they are cast back here.
    if (row.value == FluidStateStatistics::count)
        result.setInteger(static_cast<std::int32_t>(value));
    else if (row.value == FluidStateStatistics::portion || row.value == M::relativePortion)
        result.setNumber(TransientObject::kindReal, value);
    else
        result.setTime(value);
    return true;
}
