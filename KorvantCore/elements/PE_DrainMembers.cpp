// The drain's statistics members: the figures of all units it deleted, read from the totals of
// its type statistics, and the switch "TypeStatOn".
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Drain.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/DrainTypeStatistics.h"

namespace PE_DrainMember {
using namespace MemberRows;

// The numbers are used in arithmetic, not just compared. accessOwnMember tests
// statThroughputPerMinute to statThroughputPerDay as one range and derives category and state from
// the distance to prodWaitingPortion, so the eighteen portions must stay contiguous, six to a
// category and in the same state order in each. A new id belongs outside these runs.
enum : std::int32_t {
    statDeleted = 1,
    statAvgLifeSpan,
    statAvgExitInterval,
    statThroughputPerMinute,
    statThroughputPerHour,
    statThroughputPerDay,
    // Six a category (production, transport, storage): waiting, working, failed, pausing,
    // setup, stopped.
    prodWaitingPortion,
    prodWorkingPortion,
    prodFailPortion,
    prodPausingPortion,
    prodSetupPortion,
    prodStoppedPortion,
    transpWaitingPortion,
    transpWorkingPortion,
    transpFailPortion,
    transpPausingPortion,
    transpSetupPortion,
    transpStoppedPortion,
    storeWaitingPortion,
    storeWorkingPortion,
    storeFailPortion,
    storePausingPortion,
    storeSetupPortion,
    storeStoppedPortion,
    // Set off from the portions, which end at 24. The numbers 25 to 31 have no row and
    // accessOwnMember answers them with false.
    typeStatOn = 32,
    typeStatistics,
    typeStatisticsCumulated,
};

// clang-format off
constinit const MemberRow rows[] = {
    member(statDeleted, "StatDeleted", english, dtInteger).in(categoryStatistics),
    member(statDeleted, "StatVernichtet", german, dtInteger).in(categoryStatistics),
    member(statAvgLifeSpan, "StatAvgLifeSpan", english, dtTime).in(categoryStatistics),
    member(statAvgLifeSpan, "StatMittDurchlaufzeit", german, dtTime).in(categoryStatistics),
    member(statAvgExitInterval, "StatAvgExitInterval", english, dtTime).in(categoryStatistics),
    member(statAvgExitInterval, "StatMittAustrittsAbstand", german, dtTime).in(categoryStatistics),
    member(statThroughputPerMinute, "StatThroughputPerMinute", english, dtReal).in(categoryStatistics),
    member(statThroughputPerMinute, "StatDurchsatzProMinute", german, dtReal).in(categoryStatistics),
    member(statThroughputPerHour, "StatThroughputPerHour", english, dtReal).in(categoryStatistics),
    member(statThroughputPerHour, "StatDurchsatzProStunde", german, dtReal).in(categoryStatistics),
    member(statThroughputPerDay, "StatThroughputPerDay", english, dtReal).in(categoryStatistics),
    member(statThroughputPerDay, "StatDurchsatzProTag", german, dtReal).in(categoryStatistics),
    member(prodWaitingPortion, "StatProdWaitingPortion", english, dtReal).in(categoryStatistics),
    member(prodWaitingPortion, "StatProdWarteAnteil", german, dtReal).in(categoryStatistics),
    member(prodWorkingPortion, "StatProdWorkingPortion", english, dtReal).in(categoryStatistics),
    member(prodWorkingPortion, "StatProdArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(prodFailPortion, "StatProdFailPortion", english, dtReal).in(categoryStatistics),
    member(prodFailPortion, "StatProdStörAnteil", german, dtReal).in(categoryStatistics),
    member(prodFailPortion, "StatProdGestoertAnteil", outdated, dtReal).in(categoryStatistics).help("StatProdStörAnteil"),
    member(prodFailPortion, "StatProdStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatProdStörAnteil"),
    member(prodPausingPortion, "StatProdPausingPortion", english, dtReal).in(categoryStatistics),
    member(prodPausingPortion, "StatProdPausenAnteil", german, dtReal).in(categoryStatistics),
    member(prodSetupPortion, "StatProdSetupPortion", english, dtReal).in(categoryStatistics),
    member(prodSetupPortion, "StatProdRüstAnteil", german, dtReal).in(categoryStatistics),
    member(prodSetupPortion, "StatProdRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatProdRüstAnteil"),
    member(prodStoppedPortion, "StatProdStoppedPortion", english, dtReal).in(categoryStatistics),
    member(prodStoppedPortion, "StatProdAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(transpWaitingPortion, "StatTranspWaitingPortion", english, dtReal).in(categoryStatistics),
    member(transpWaitingPortion, "StatTranspWarteAnteil", german, dtReal).in(categoryStatistics),
    member(transpWorkingPortion, "StatTranspWorkingPortion", english, dtReal).in(categoryStatistics),
    member(transpWorkingPortion, "StatTranspArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(transpFailPortion, "StatTranspFailPortion", english, dtReal).in(categoryStatistics),
    member(transpFailPortion, "StatTranspStörAnteil", german, dtReal).in(categoryStatistics),
    member(transpFailPortion, "StatTranspGestoertAnteil", outdated, dtReal).in(categoryStatistics).help("StatTranspStörAnteil"),
    member(transpFailPortion, "StatTranspStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatTranspStörAnteil"),
    member(transpPausingPortion, "StatTranspPausingPortion", english, dtReal).in(categoryStatistics),
    member(transpPausingPortion, "StatTranspPausenAnteil", german, dtReal).in(categoryStatistics),
    member(transpSetupPortion, "StatTranspSetupPortion", english, dtReal).in(categoryStatistics),
    member(transpSetupPortion, "StatTranspRüstAnteil", german, dtReal).in(categoryStatistics),
    member(transpSetupPortion, "StatTranspRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatTranspRüstAnteil"),
    member(transpStoppedPortion, "StatTranspStoppedPortion", english, dtReal).in(categoryStatistics),
    member(transpStoppedPortion, "StatTranspAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(storeWaitingPortion, "StatStoreWaitingPortion", english, dtReal).in(categoryStatistics),
    member(storeWaitingPortion, "StatLagerWarteAnteil", german, dtReal).in(categoryStatistics),
    member(storeWorkingPortion, "StatStoreWorkingPortion", english, dtReal).in(categoryStatistics),
    member(storeWorkingPortion, "StatLagerArbeitsAnteil", german, dtReal).in(categoryStatistics),
    member(storeFailPortion, "StatStoreFailPortion", english, dtReal).in(categoryStatistics),
    member(storeFailPortion, "StatLagerStörAnteil", german, dtReal).in(categoryStatistics),
    member(storeFailPortion, "StatLagerGestoertAnteil", outdated, dtReal).in(categoryStatistics).help("StatLagerStörAnteil"),
    member(storeFailPortion, "StatLagerStoerAnteil", outdated, dtReal).in(categoryStatistics).help("StatLagerStörAnteil"),
    member(storePausingPortion, "StatStorePausingPortion", english, dtReal).in(categoryStatistics),
    member(storePausingPortion, "StatLagerPausenAnteil", german, dtReal).in(categoryStatistics),
    member(storeSetupPortion, "StatStoreSetupPortion", english, dtReal).in(categoryStatistics),
    member(storeSetupPortion, "StatLagerRüstAnteil", german, dtReal).in(categoryStatistics),
    member(storeSetupPortion, "StatLagerRuestAnteil", outdated, dtReal).in(categoryStatistics).help("StatLagerRüstAnteil"),
    member(storeStoppedPortion, "StatStoreStoppedPortion", english, dtReal).in(categoryStatistics),
    member(storeStoppedPortion, "StatLagerAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(typeStatOn, "TypeStatOn", english, dtBoolean).writable().in(categoryStatistics),
    member(typeStatOn, "TypStatAn", german, dtBoolean).writable().in(categoryStatistics),
    member(typeStatistics, "typeStatistics", english, dtTable).method().in(categoryStatistics).args({dtTable}, -1).help("[TypeStatisticsTable:table]"),
    member(typeStatistics, "typStatistik", german, dtTable).method().in(categoryStatistics).args({dtTable}, -1).help("[TypStatistikTabelle:table]"),
    member(typeStatisticsCumulated, "typeStatisticsCumulated", english, dtTable).method().in(categoryStatistics).args({dtTable}, -1).help("[CumulatedTypeStatisticsTable:table]"),
    member(typeStatisticsCumulated, "typStatistikKumuliert", german, dtTable).method().in(categoryStatistics).args({dtTable}, -1).help("[CumulatedTypeStatisticsTable:table]"),
    endOfRows(PE_Drain::members),
};
// clang-format on
} // namespace PE_DrainMember

// constinit makes the compiler reject the table unless it is constant-initialized, so it is ready
// before the dynamic initialization of any source file could ask for it. The last row in turn
// refers back to this table.
constinit MemberTable PE_Drain::members("PE_Drain", PE_DrainMember::rows);

namespace {

// A state's mean over the units' statistics durations; the plain mean while those are 0.
double portion(const TypeStatistics& totals, int accumulator) {
    // Gives a fraction, not a percentage: with a mean covered time of 120 and a mean of 30 in the
    // state, the result is 0.25. writeStatistics does the same division but scales by 100, so the
    // members and the table differ by that factor.
    const double covered = totals.coverage().mean();
    const double mean = totals.of(accumulator).mean();
    return covered != 0 ? mean / covered : mean;
}

// Statistics kinds of the type-statistics tables, and the drain's columns of the
// product-statistics row ("Deleted", "avgLT", the portions from "%age_P_IP" on).
constexpr int cumulatedKind = 8;
// The portions start at column 84 and run upwards; eighteen of them end at 101, below the two
// columns named here. More states or categories would run into these columns.
constexpr std::int32_t productDeletedColumn = 103;
constexpr std::int32_t productAverageLifeTimeColumn = 104;
constexpr std::int32_t productPortionsColumn = 84;

// The order must match the six ids of a category in the enum above, since accessOwnMember takes
// the id's remainder as the index. It is independent of TypeStatistics::rowStates, which orders
// the table columns.
constexpr TypeStatistics::CategoryState portionStates[] = {
    TypeStatistics::wait,  TypeStatistics::work,  TypeStatistics::fail,
    TypeStatistics::pause, TypeStatistics::setUp, TypeStatistics::stopped,
};

} // namespace

// Passes the lookup two callbacks: the first answers the ids of the drain's own rows, the second
// leaves the request to the place. accessOwnMember gets the request by reference and writes the
// result straight into it.
bool PE_Drain::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return PE_Point::accessMember(request); });
}

std::unique_ptr<MemberList> PE_Drain::memberTable() {
    return members.collectVisibleMembers(PE_Point::memberTable());
}

bool PE_Drain::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return PE_Point::canAddUserAttribute(name); });
}

// Must be called only while type statistics are on, because typeStatistics_ is read without a
// test; accessOwnMember has refused the request before it gets here otherwise. On false the copy
// is left as it was passed in, so the caller must not use it.
bool PE_Drain::totalsNow(TypeStatistics& copy) const {
    const TypeStatistics* totals = typeStatistics_->totals();
    if (!totals || !eventController())
        return false;
    bringToNow(*totals, copy);
    return true;
}

// Works on a copy because a query must not move the live record on: its running hour and day stay
// open for the units still to come. The duration is measured from the start of the gathering, so
// with a start at 100 and an absolute time of 3700 the throughput is evaluated over 3600. With a
// controller present typeStatistics_ must not be null.
void PE_Drain::bringToNow(const TypeStatistics& record, TypeStatistics& copy) const {
    copy = record;
    // Times in which the station was paused or out of plan come with the station's statistics.
    if (const EventCtl* controller = eventController())
        copy.evaluateThroughput(controller->absoluteTime() - typeStatistics_->start, 0);
}

// Tolerates a drain without type statistics or without totals: the table and the row are then left
// untouched, so a caller can detect the missing rows by the unchanged row.
void PE_Drain::fillTypeStatisticsTable(List& table, std::int32_t& row, bool perType) const {
    const TypeStatistics* totals = typeStatistics_ ? typeStatistics_->totals() : nullptr;
    if (!totals)
        return;
    // Taken once from the totals and passed with every row, so the rows of the single types are
    // written against the count of all units and not against their own.
    const double units = totals->throughputTimes().counter;
    TypeStatistics copy;
    // The row of all units is written at the given position and the row is not advanced; a caller
    // that wants to write below it has to step on itself.
    if (!perType) {
        bringToNow(*totals, copy);
        table.setCellString(row, "");
        table.setCellTime(row, totals->lastDestructionTimes);
        copy.writeRow(table, row, units);
        return;
    }
    // One copy serves all entries, as bringToNow overwrites it completely each time. An entry
    // without a name is skipped before the row advances, so the written rows follow each other
    // without a gap.
    for (const auto& [name, record] : typeStatistics_->entries()) {
        if (name.empty())
            continue;
        bringToNow(*record, copy);
        table.setCellString(row, name.c_str());
        table.setCellTime(row, record->lastDestructionTimes);
        copy.writeRow(table, row, units);
        ++row;
    }
}

// Having no totals is not a failure: the result is still true and the row's cells stay as they
// are.
bool PE_Drain::writeStatistics(List& table, std::int32_t row) {
    const TypeStatistics* totals = typeStatistics_ ? typeStatistics_->totals() : nullptr;
    if (!totals)
        return true;
    // Turns a mean time in a state into a percentage of the mean covered time: with 200 covered
    // the factor is 0.5, so a mean of 50 is written as 25. While nothing is covered the factor is
    // 100, which avoids the division by zero.
    const double covered = totals->coverage().mean();
    const double factor = covered != 0 ? 100 / covered : 100;
    table.setCellInteger(row, productDeletedColumn,
                         static_cast<std::int32_t>(totals->throughputTimes().counter));
    table.setCellTime(row, productAverageLifeTimeColumn, totals->throughputTimes().mean());
    // The column runs on through both loops and is not reset between categories, so the order of
    // rowStates alone decides which state lands in which column.
    std::int32_t column = productPortionsColumn;
    for (int category = 1; category <= 3; ++category)
        for (TypeStatistics::CategoryState state : TypeStatistics::rowStates)
            table.setCellReal(
                row, column++,
                totals->of(TypeStatistics::categoryAccumulator(category, state)).mean() * factor);
    return true;
}

// Both table members end here and differ only in the kind of table and in perType. Whatever the
// caller passed that is not a list is ignored and treated like a missing argument.
void PE_Drain::fillTableMember(MemberAccess& request, bool perType) const {
    TransientObject& result = *request.result;
    const int kind = perType ? perTypeStatisticsKind : cumulatedKind;
    List* given =
        request.argumentCount > 0 && request.arguments[0]->getKind() == TransientObject::kindList
            ? static_cast<List*>(request.arguments[0]->getPointer())
            : nullptr;
    // The pointer to go on with is the one prepareStatisticsTable returns, not the one passed to
    // it.
    List* table =
        List::prepareStatisticsTable(given ? given : new Table(nullptr, List::copyMode), kind);
    // Starts below the last used row, so whatever the prepared table already holds is kept and the
    // new rows are appended.
    std::int32_t row = table->lastUsedRow() + 1;
    fillTypeStatisticsTable(*table, row, perType);
    // A given table belongs to the caller and has been filled in place, so the result only carries
    // a boolean. A new table has no other owner and is handed to the result.
    if (given)
        result.setBoolean(false);
    else
        result.setOwnedObject(TransientObject::kindList, table, true);
}

// True means that the request is dealt with, also when it was refused or answered with 0; false is
// left for ids that none of the branches knows.
bool PE_Drain::accessOwnMember(std::int32_t id, MemberAccess& request) {
    using namespace PE_DrainMember;
    TransientObject& result = *request.result;
    // Handled ahead of the test for missing statistics below, since the switch has to be readable
    // and writable exactly while nothing is gathered.
    if (id == typeStatOn) {
        if (request.mode != MemberAccess::assignment) {
            result.setBoolean(typeStatistics_ != nullptr);
            // Reports whether the value is the drain's own (1) or follows its origin (0).
            request.ownership = (flags_ & gatherTypeStatisticsChanged) ? 1 : 0;
            return true;
        }
        // Assigning marks the switch as set here even if the value does not change. The toggle
        // only runs on a difference: a drain that gathers and is assigned true keeps its figures,
        // while toggling without the comparison would turn it off.
        flags_ |= gatherTypeStatisticsChanged;
        if (request.assigned->getBoolean() != (typeStatistics_ != nullptr))
            toggleTypeStatistics();
        return true;
    }
    // From here on typeStatistics_ is not null, which totalsNow and fillTableMember rely on.
    if (!typeStatistics_) {
        refuseUngatheredStatistic(result, request.name ? request.name->getText() : "");
        return true;
    }
    // The qualification is needed: inside a member function the plain name typeStatistics finds
    // the class's accessor of that name before the enumerator.
    if (id == PE_DrainMember::typeStatistics || id == typeStatisticsCumulated) {
        fillTableMember(request, id == PE_DrainMember::typeStatistics);
        return true;
    }
    // May be null although the statistics are on; the members below then answer 0.
    const TypeStatistics* totals = typeStatistics_->totals();
    // The three throughputs need the figures brought up to the present, so they share one
    // evaluated copy, whereas the members in the switch below read the live totals directly.
    if (id >= statThroughputPerMinute && id <= statThroughputPerDay) {
        TypeStatistics copy;
        if (!totalsNow(copy)) {
            result.setNumber(TransientObject::kindReal, 0);
            return true;
        }
        // The minute value is derived from the hour value, 120 an hour giving 2 a minute. The day
        // value is asked of the record itself and is not the hour value times 24.
        const double perHour = copy.throughputPerHour();
        result.setNumber(TransientObject::kindReal, id == statThroughputPerMinute ? perHour / 60
                                                    : id == statThroughputPerHour
                                                        ? perHour
                                                        : copy.throughputPerDay());
        return true;
    }
    switch (id) {
    case statDeleted:
        result.setInteger(totals ? static_cast<std::int32_t>(totals->throughputTimes().counter)
                                 : 0);
        return true;
    case statAvgLifeSpan:
        result.setTime(totals ? totals->throughputTimes().mean() : 0);
        return true;
    case statAvgExitInterval:
        result.setTime(totals ? totals->of(TypeStatistics::cycleTimes).mean() : 0);
        return true;
    default:
        break;
    }
    // Keeps ids outside the portions from the arithmetic below, which would turn them into a wrong
    // category or a negative index.
    if (id < prodWaitingPortion || id > storeStoppedPortion)
        return false;
    // Category counts from 1. For transpFailPortion, id 15, the distance is 8: 8 / 6 + 1 gives
    // category 2, transport, and 8 % 6 gives index 2, the failed state.
    const int category = (id - prodWaitingPortion) / 6 + 1;
    const TypeStatistics::CategoryState state = portionStates[(id - prodWaitingPortion) % 6];
    result.setNumber(TransientObject::kindReal,
                     totals ? portion(*totals, TypeStatistics::categoryAccumulator(category, state))
                            : 0);
    return true;
}
