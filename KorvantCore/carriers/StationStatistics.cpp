/*
 * Books how long and how often a station was in each kind of period, such as working, waiting,
 * failed or paused, and derives portions, means and deviations from that. Periods of several kinds
 * may be open at once; when one ends, a table of rules decides whether a higher kind cuts it short
 * and which lower kinds have their begins moved, so that interrupted time is not booked as theirs.
 * The mask of open kinds goes with the begins, where -1 means not open, and the two have to change
 * together. Evaluation works on a copy whose periods are closed, so the running statistics go on
 * undisturbed. The same data is saved as a keyword block that leaves out reset values and is read
 * back over a reset record.
 */
#include "KorvantCore/carriers/StationStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace StationStatisticsKey {
// The saved order: the contents, the fourteen kinds before the set-up resource wait, the older
// set-up split keys, the set-up resource wait with its split, powering, the occupation.
enum : std::int32_t {
    start = 1,
    curCont,
    minCont,
    maxCont,
    miIn,
    muOut,
    // Four keys a kind: count, begin, time, squares.
    firstKind,
    // With firstKind at 7 the fourteen kinds take the keys 7 to 62, so this is 63, waitSetUpExp
    // 66, split 70, power 73 and relOccu 77. The rows below spell most of these numbers out, so a
    // key inserted here has to be carried into them by hand.
    olderSplit = firstKind + 14 * 4,
    waitSetUpExp = olderSplit + 3,
    split = waitSetUpExp + 4,
    power = split + 3,
    relOccu = power + 4,
    relOccuIR,
};

// clang-format off
constinit const KeywordRow rows[] = {
    {start, "start"}, {curCont, "curCont"}, {minCont, "minCont"}, {maxCont, "maxCont"},
    {miIn, "miIn"}, {muOut, "muOut"},
    {7, "unplannedTimeCnt"}, {8, "unplannedTimeBegin"}, {9, "unplannedTime"}, {10, "sqrUnplannedTime"},
    {11, "pauseCnt"}, {12, "pauseBegin"}, {13, "pauseTime"}, {14, "sqrPauseTime"},
    {15, "faultCnt"}, {16, "faultBegin"}, {17, "faultTime"}, {18, "sqrFaultTime"},
    {19, "stoppedCnt"}, {20, "stoppedBegin"}, {21, "stoppedTime"}, {22, "sqrStoppedTime"},
    {23, "waitCnt"}, {24, "waitBegin"}, {25, "waitTime"}, {26, "sqrWaitTime"},
    {27, "waitExpCnt"}, {28, "waitExpBegin"}, {29, "waitExpTime"}, {30, "sqrWaitExpTime"},
    {31, "waitResCnt"}, {32, "waitResBegin"}, {33, "waitResTime"}, {34, "sqrWaitResTime"},
    {35, "waitPartsCnt"}, {36, "waitPartsBegin"}, {37, "waitPartsTime"}, {38, "sqrWaitPartsTime"},
    {39, "workCnt"}, {40, "workBegin"}, {41, "workTime"}, {42, "sqrWorkTime"},
    {43, "blockCnt"}, {44, "blockBegin"}, {45, "blockTime"}, {46, "sqrBlockTime"},
    {47, "blockExpCnt"}, {48, "blockExpBegin"}, {49, "blockExpTime"}, {50, "sqrBlockExpTime"},
    {51, "emptyCnt"}, {52, "emptyBegin"}, {53, "emptyTime"}, {54, "sqrEmptyTime"},
    {55, "fullCnt"}, {56, "fullBegin"}, {57, "fullTime"}, {58, "sqrFullTime"},
    {59, "setUpCnt"}, {60, "setUpBegin"}, {61, "setUpTime"}, {62, "sqrSetUpTime"},
    {63, "setUpWaitTime"}, {64, "setUpWorkTime"}, {65, "setUpBlockTime"},
    {66, "waitSetUpExpCnt"}, {67, "waitSetUpExpBegin"}, {68, "waitSetUpExpTime"},
    {69, "sqrWaitSetUpExpTime"},
    {70, "waitSetUpExpWaitTime"}, {71, "waitSetUpExpWorkTime"}, {72, "waitSetUpExpBlockTime"},
    {73, "powerCnt"}, {74, "powerBegin"}, {75, "powerTime"}, {76, "sqrPowerTime"},
    {relOccu, "relOccu"}, {relOccuIR, "relOccuIR"},
    {0, nullptr},
};
// clang-format on
} // namespace StationStatisticsKey

// The table's name is also the name of the block that writeTo begins.
constinit KeywordTable StationStatistics::keywords("statistics", StationStatisticsKey::rows);

namespace {

using Kind = StationStatistics::Kind;

// The kinds whose first key the saved order gives them, the fourteen of the common run first.
constexpr Kind savedKinds[] = {
    StationStatistics::unplanned, StationStatistics::pause,     StationStatistics::fault,
    StationStatistics::stopped,   StationStatistics::wait,      StationStatistics::waitExp,
    StationStatistics::waitRes,   StationStatistics::waitParts, StationStatistics::work,
    StationStatistics::block,     StationStatistics::blockExp,  StationStatistics::empty,
    StationStatistics::full,      StationStatistics::setUp,
};

// Writing finds the key from the number of the kind, while reading goes through savedKinds. The
// first fourteen kinds must therefore be numbered in the order of that array, or a value would
// come back under another kind. The set-up resource wait and power stand apart, because the split
// keys lie between them and the common run.
std::int32_t firstKeyOf(Kind kind) {
    if (kind == StationStatistics::waitSetUpExp)
        return StationStatisticsKey::waitSetUpExp;
    if (kind == StationStatistics::power)
        return StationStatisticsKey::power;
    return StationStatisticsKey::firstKind + 4 * static_cast<std::int32_t>(kind);
}

// How a kind's period ends: the higher kinds that cut it (tested in record order, which is the
// order of the rules), whether a period of no length is dropped, and the lower kinds whose
// begins it moves. Kinds as bits of a mask.
struct EndRule {
    std::uint32_t cutBy;
    bool dropEmpty;
    std::uint32_t shifts;
};

// The number of a kind is its bit here and its index in periods_ and endRules, so a loop that
// takes the lowest bit first visits the kinds in the order of their numbers.
constexpr std::uint32_t bit(Kind kind) {
    return 1u << kind;
}

constexpr std::uint32_t belowStopped =
    StationStatistics::operatingBits | bit(StationStatistics::waitExp) |
    bit(StationStatistics::waitRes) | bit(StationStatistics::waitParts) |
    bit(StationStatistics::blockExp) | bit(StationStatistics::empty) |
    bit(StationStatistics::full) | bit(StationStatistics::power) |
    bit(StationStatistics::waitSetUpExp);
// Each of these masks adds one interruption to the one before: a fault also moves the begin of a
// stop, and a pause that of a fault.
constexpr std::uint32_t belowFault = belowStopped | bit(StationStatistics::stopped);
constexpr std::uint32_t belowPause = belowFault | bit(StationStatistics::fault);
constexpr std::uint32_t interruptions = StationStatistics::interruptionBits;

// Where dropEmpty is false, as for work or a fault, a period that begins and ends at the same time
// stays in the count.
constexpr EndRule ruleOf(Kind kind) {
    switch (kind) {
    case StationStatistics::unplanned:
        return {0, true, belowPause};
    case StationStatistics::pause:
        return {bit(StationStatistics::unplanned), true, belowPause};
    case StationStatistics::fault:
        return {bit(StationStatistics::pause), false, belowFault};
    case StationStatistics::stopped:
        return {bit(StationStatistics::pause) | bit(StationStatistics::fault), false, belowStopped};
    case StationStatistics::power:
        return {interruptions, false, StationStatistics::operatingBits};
    case StationStatistics::work:
    case StationStatistics::setUp:
        return {interruptions, false, 0};
    case StationStatistics::empty:
    case StationStatistics::full:
    case StationStatistics::waitSetUpExp:
        return {interruptions, true, 0};
    default:
        return {interruptions | bit(StationStatistics::power), true, 0};
    }
}

// The rules as data: a period ends at nearly every event.
constexpr auto endRules = [] {
    std::array<EndRule, StationStatistics::kindCount> rules{};
    for (int kind = 0; kind < StationStatistics::kindCount; ++kind)
        rules[kind] = ruleOf(static_cast<Kind>(kind));
    return rules;
}();

} // namespace

void StationStatistics::reset(double now, std::int32_t contents) {
    *this = StationStatistics{};
    // The extremes start from the present contents, not from 0; otherwise a station reset while
    // holding 3 units would report a minimum of 0 it never had.
    curCont_ = minCont_ = maxCont_ = contents;
    start_ = now;
}

// Closes the open operating periods and opens the target's; kindCount as the target stands for no
// kind. Answers whether anything changed.
bool StationStatistics::changeOperatingPeriods(Kind target, double t) {
    // With nothing above the operating periods open none of them is cut or moves another: each
    // closes at t as it is.
    const bool nothingAbove = (open_ & (interruptions | bit(power))) == 0;
    bool closed = false;
    // Waiting, working, blocked and setting up, in this order, which is the order of their bits.
    for (std::uint32_t kinds = open_ & operatingBits; kinds != 0; kinds &= kinds - 1) {
        // The loop runs over a copy of the mask, so closing a period does not disturb it. The
        // lowest set bit gives the kind, and kinds & (kinds - 1) then clears that bit.
        const auto kind = static_cast<Kind>(std::countr_zero(kinds));
        // The target is open already and runs on with its begin untouched; only periods closed
        // before it count as a change.
        if (kind == target)
            return closed;
        if (nothingAbove)
            close(kind, t, ruleOf(kind).dropEmpty);
        else
            end(kind, t);
        closed = true;
    }
    openOperatingPeriod(target, t);
    // Reaching this point with a real target means that it was not open before, which is a change
    // even when nothing was closed.
    return closed || target != kindCount;
}

void StationStatistics::endByRule(Kind kind, double t) {
    // Ties the constant to the rule table at compile time: it must hold exactly the kinds that
    // drop an empty period and move no other, without the set-up resource wait. Changing dropEmpty
    // or shifts of a rule stops the build until the constant agrees.
    static_assert(droppedWhenBegunNow == [] {
        std::uint32_t kinds = 0;
        for (int kind = 0; kind < kindCount; ++kind)
            if (endRules[kind].dropEmpty && endRules[kind].shifts == 0 && kind != waitSetUpExp)
                kinds |= bit(static_cast<Kind>(kind));
        return kinds;
    }());
    const EndRule& rule = endRules[kind];
    // Mostly nothing that cuts the period is open, and it moves no other: it closes at t as it
    // is. The set-up resource wait splits its time as well.
    if ((rule.cutBy & open_) == 0 && (rule.shifts & open_) == 0 && kind != waitSetUpExp)
        [[likely]] {
        close(kind, t, rule.dropEmpty);
        return;
    }
    endCutOrShifting(kind, t);
}

// Handles a period that a higher one cuts or that itself moves lower ones. Work begun at 10 with a
// fault open since 20 and ended at 30 closes at 20 and books 10; begun at 25 it lay within the
// fault and is not booked.
void StationStatistics::endCutOrShifting(Kind kind, double t) {
    Period& period = periods_[kind];
    const EndRule& rule = endRules[kind];
    // Kept before the period is closed, since the split and the shifting below still need the old
    // begin.
    const double begun = period.begin;
    double until = t;
    // Only the open kinds of the rule, in ascending order.
    for (std::uint32_t kinds = rule.cutBy & open_; kinds != 0; kinds &= kinds - 1) {
        const double higherBegin = periods_[std::countr_zero(kinds)].begin;
        if (begun >= higherBegin) {
            // It lay inside the higher period entirely.
            --period.count;
            period.begin = -1;
            open_ &= ~bit(kind);
            return;
        }
        // With several higher periods open the one that began first sets the end.
        until = std::min(until, higherBegin);
    }
    close(kind, until, rule.dropEmpty);
    if (kind == waitSetUpExp) {
        // Each of the three states still open gets the time it shared with the wait. For a wait
        // from 10 to 20 and work begun at 14, slot 1 grows by 20 - max(10, 14) = 6. The slots
        // stand for waiting, working and blocked, in the order of the split keys.
        for (int state : {waiting, working, blocked}) {
            const Period& during = periods_[operatingKind(state)];
            if (during.begin != -1)
                setUpWaitSplit_[state == waiting   ? 0
                                : state == working ? 1
                                                   : 2] += t - std::max(begun, during.begin);
        }
    }
    // The end after cutting is passed on, not t: the rest belongs to the higher period that is
    // still open, which moves the lower begins itself when it ends.
    shiftLower(kind, begun, until);
}

// Takes the higher period out of the open lower ones by moving their begins. For a fault from 20
// to 30, work begun at 10 moves to 20; ending at 50 it books 30, the 10 before the fault and the
// 20 after it. Work begun at 25 moves to 30, as all of its time so far lay within the fault. A
// moved begin is thus no longer the time at which the period really started.
void StationStatistics::shiftLower(Kind higher, double higherBegin, double end) {
    const double duration = end - higherBegin;
    for (std::uint32_t kinds = endRules[higher].shifts & open_; kinds != 0; kinds &= kinds - 1) {
        double& begun = periods_[std::countr_zero(kinds)].begin;
        begun = higherBegin > begun ? begun + duration : end;
    }
}

void StationStatistics::closeAll(double t) {
    // The order matters. Power goes first, so that it moves the operating periods instead of
    // cutting them. The set-up resource wait goes before waiting, working and blocked, whose
    // begins its split reads. The interruptions go last, so that the kinds below still find them
    // open and are cut by them.
    for (Kind kind : {power, setUp, waitSetUpExp, wait, waitExp, waitRes, waitParts, work, block,
                      blockExp, empty, full, fault, stopped, pause, unplanned})
        end(kind, t);
}

void StationStatistics::takeContents(std::int32_t contents) {
    curCont_ = contents;
    minCont_ = std::min(minCont_, contents);
    maxCont_ = std::max(maxCont_, contents);
}

void StationStatistics::addToOccupation(double amount, bool interrupted) {
    // The interrupted amount goes into both sums, which is why netOccupation can subtract one from
    // the other.
    relOccu_ += amount;
    if (interrupted)
        relOccuIR_ += amount;
}

// Evaluation

StationStatistics StationStatistics::closedAt(double now) const {
    StationStatistics copy = *this;
    copy.closeAll(now);
    return copy;
}

// Uses only what has been booked: the time of a period still open is not in it, so the figures up
// to now come from the copy closedAt returns.
StationStatistics::Figures StationStatistics::figures(Kind kind, double span) const {
    const Period& period = periods_[kind];
    Figures result;
    result.portion = span > 0 ? period.time / span : 0;
    result.count = period.count;
    result.time = period.time;
    if (period.count > 0)
        result.mean = period.time / period.count;
    if (period.count >= 2) {
        // The sample variance, from the sums alone: periods of 2 and 4 give time 6 and squares 20,
        // so (20 - 36 / 2) / 1 = 2 and a deviation of about 1.41. It needs two periods because of
        // the division by n - 1.
        const double n = period.count;
        const double variance = (period.squares - period.time * period.time / n) / (n - 1);
        // Rounding can push the variance of equal periods slightly below 0, and the root of that
        // would be no number.
        if (variance > 0)
            result.deviation = std::sqrt(variance);
    }
    return result;
}

double StationStatistics::availableSpan(double span) const {
    return span - (periods_[unplanned].time + periods_[pause].time + periods_[fault].time +
                   periods_[stopped].time);
}

double StationStatistics::netOccupation(double span) const {
    const double available = availableSpan(span);
    // With 10 of occupation, 2 of it interrupted, and 80 of the span available, the result is 8 /
    // 80 = 0.1. A span used up by interruptions gives 0 instead of a division by zero or a
    // negative share.
    return available > 0 ? (relOccu_ - relOccuIR_) / available : 0;
}

double StationStatistics::setUpWaitSplit(int state) const {
    // Any state other than waiting and working reads the slot of blocked.
    return setUpWaitSplit_[state == waiting ? 0 : state == working ? 1 : 2];
}

double StationStatistics::setUpWaitSplitPortion(int state, double span) const {
    return span > 0 ? setUpWaitSplit(state) / span : 0;
}

// Keyword text

void StationStatistics::writeTo(ObjFileWriter& writer) const {
    auto key = [&](std::int32_t id) { writer.writeKeyword(keywords.byId(id).keyword); };
    auto writeCount = [&](std::int32_t id, std::int32_t value) {
        if (value != 0) {
            key(id);
            writer.writeSpacedInt(value);
        }
    };
    auto writeReal = [&](std::int32_t id, double value, double resetValue) {
        // The comparison is exact on purpose: only the reset value itself is left out, and
        // readFrom restores it by resetting first. For a begin that value is -1, so a period begun
        // at time 0 is still written.
        if (value != resetValue) {
            key(id);
            writer.writeSpacedDouble(value);
        }
    };
    auto writeKind = [&](Kind kind) {
        const Period& period = periods_[kind];
        const std::int32_t first = firstKeyOf(kind);
        writeCount(first, period.count);
        writeReal(first + 1, period.begin, -1);
        writeReal(first + 2, period.time, 0);
        writeReal(first + 3, period.squares, 0);
    };
    writer.beginBlock(keywords.getName());
    writeReal(StationStatisticsKey::start, start_, 0);
    writeCount(StationStatisticsKey::curCont, curCont_);
    writeCount(StationStatisticsKey::minCont, minCont_);
    writeCount(StationStatisticsKey::maxCont, maxCont_);
    writeCount(StationStatisticsKey::miIn, miIn_);
    writeCount(StationStatisticsKey::muOut, muOut_);
    for (Kind kind : savedKinds)
        writeKind(kind);
    writeKind(waitSetUpExp);
    for (int i = 0; i < 3; ++i)
        writeReal(StationStatisticsKey::split + i, setUpWaitSplit_[i], 0);
    writeKind(power);
    writeReal(StationStatisticsKey::relOccu, relOccu_, 0);
    writeReal(StationStatisticsKey::relOccuIR, relOccuIR_, 0);
    writer.endBlock();
}

void StationStatistics::readFrom(ObjFileReader& reader) {
    // Keys missing from the block keep these reset values.
    reset(0, 0);
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        // No key has the number 0, which marks the end of the rows, so it can stand for an unknown
        // keyword. That keyword is not consumed yet when skipUnknown gets the reader.
        if (key == 0) {
            KeywordTable::skipUnknown(reader);
            continue;
        }
        reader.consumeKeyword();
        std::int32_t* count = nullptr;
        double* real = nullptr;
        switch (key) {
        case StationStatisticsKey::start:
            real = &start_;
            break;
        case StationStatisticsKey::curCont:
            count = &curCont_;
            break;
        case StationStatisticsKey::minCont:
            count = &minCont_;
            break;
        case StationStatisticsKey::maxCont:
            count = &maxCont_;
            break;
        case StationStatisticsKey::miIn:
            count = &miIn_;
            break;
        case StationStatisticsKey::muOut:
            count = &muOut_;
            break;
        case StationStatisticsKey::relOccu:
            real = &relOccu_;
            break;
        case StationStatisticsKey::relOccuIR:
            real = &relOccuIR_;
            break;
        default:
            break;
        }
        if (!count && !real) {
            if (key >= StationStatisticsKey::split && key < StationStatisticsKey::power) {
                real = &setUpWaitSplit_[key - StationStatisticsKey::split];
            } else if (key >= StationStatisticsKey::olderSplit &&
                       key < StationStatisticsKey::waitSetUpExp) {
                // Older data split the set-up time otherwise: its values do not fit.
                reader.readDouble();
                continue;
            } else {
                // What is left belongs to a kind, four keys each. Key 17 gives (17 - 7) / 4 = 2,
                // the fault, with offset 2, its time; key 68 is offset 2 of the set-up resource
                // wait, and from 73 on the starting values for power hold.
                Kind kind = power;
                std::int32_t offset = key - StationStatisticsKey::power;
                if (key < StationStatisticsKey::olderSplit) {
                    kind = savedKinds[(key - StationStatisticsKey::firstKind) / 4];
                    offset = (key - StationStatisticsKey::firstKind) % 4;
                } else if (key < StationStatisticsKey::split) {
                    kind = waitSetUpExp;
                    offset = key - StationStatisticsKey::waitSetUpExp;
                }
                Period& period = periods_[kind];
                if (offset == 0)
                    count = &period.count;
                else
                    real = offset == 1   ? &period.begin
                           : offset == 2 ? &period.time
                                         : &period.squares;
            }
        }
        // Exactly one of the two pointers is set by now.
        if (count)
            *count = reader.readInt();
        else
            *real = reader.readDouble();
    }
    // The mask of open kinds is not saved but rebuilt from the begins. Without this a period open
    // when saved would never be found open again and its time would be lost.
    for (int kind = 0; kind < kindCount; ++kind)
        if (periods_[kind].begin != -1)
            open_ |= bit(static_cast<Kind>(kind));
}
