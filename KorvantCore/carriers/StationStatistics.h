// The figures a station gathers while its statistics are on: entries, exits and contents, the
// occupation integral, and sixteen kinds of periods (waiting, working, blocked, failed, paused
// and the others), each with its count, the begin of its open period, its summed duration and
// its summed squared duration. The carrier books into the record as things happen; values are
// evaluated from a copy whose open periods are closed at the evaluation time, so evaluating
// never changes the live record. All times are absolute simulation times.
//
// The periods form a hierarchy: unplanned above pause, pause above fault, fault above stopped,
// stopped above the rest, powering between stopped and the four operating periods. Time that a
// higher period takes is not counted in the periods below it: a lower period that ends is cut at
// the begin of an open higher one (or dropped when it began inside it), and a higher period that
// ends moves the begins of the open lower ones past itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API StationStatistics {
public:
    // In record order.
    enum Kind : int {
        unplanned,
        pause,
        fault,
        stopped,
        wait,
        waitExp,
        waitRes,
        waitParts,
        work,
        block,
        blockExp,
        empty,
        full,
        setUp,
        power,
        waitSetUpExp,
        kindCount,
    };
    // The operating states the carrier computes; each but `none` has a period of its own.
    enum OperatingState : int { none = 0, waiting = 1, blocked = 2, settingUp = 3, working = 4 };
    // Their periods as bits of `openKinds`: waiting, working, blocked and setting up.
    static constexpr std::uint32_t operatingBits =
        (1u << wait) | (1u << work) | (1u << block) | (1u << setUp);
    // The interruptions below unplanned time that cut the periods under them: paused, failed and
    // stopped.
    static constexpr std::uint32_t interruptionBits =
        (1u << pause) | (1u << fault) | (1u << stopped);

    struct Period {
        std::int32_t count = 0;
        // -1: no period open.
        double begin = -1;
        double time = 0;
        double squares = 0;
    };

    // What the statistics members report of one kind, evaluated over a span of time.
    struct Figures {
        double portion = 0;
        std::int32_t count = 0;
        double time = 0;
        double mean = 0;
        double deviation = 0;
    };

    // A new record is as reset with contents 0 at time 0.

    // The keys of the "statistics" block.
    static KeywordTable keywords;

    // Every field to its value at a statistics start with the given contents; "start" is now.
    void reset(double now, std::int32_t contents);

    // The exclusive operating periods: the open one of waiting, working, blocked and setting up
    // closes unless it is the state's, and the state's opens. Answers whether the record
    // changed: not when the state's period is the first one open, or none is open for none.
    // Inline: the carrier books a change of its state at nearly every event.
    [[gnu::always_inline]] bool setOperatingState(int state, double t) {
        const Kind target = operatingKind(state);
        const std::uint32_t operating = open_ & operatingBits;
        // Nearly always one operating period at most is open and nothing above it: it closes at
        // t as it is, and the state changes without a call.
        if ((open_ & (interruptionBits | (1u << power))) != 0 || (operating & (operating - 1)) != 0)
            return changeOperatingPeriods(target, t);
        if (operating != 0) {
            const auto kind = static_cast<Kind>(std::countr_zero(operating));
            if (kind == target)
                return false;
            close(kind, t, (droppedWhenBegunNow & (1u << kind)) != 0);
        } else if (target == kindCount) {
            return false;
        }
        openOperatingPeriod(target, t);
        return true;
    }
    // The first open one of waiting, working, blocked and setting up, else none: the state the
    // record holds booked. Asked at every booking of the state.
    int openOperatingState() const {
        // The bits run in the order of the states' precedence.
        const std::uint32_t open = open_ & operatingBits;
        if (open == 0)
            return none;
        switch (std::countr_zero(open)) {
        case wait:
            return waiting;
        case work:
            return working;
        case block:
            return blocked;
        default:
            return settingUp;
        }
    }
    // Whether the wait is the one operating period open and nothing that cuts it is.
    bool waitsUninterrupted() const {
        constexpr std::uint32_t waitAndAbove =
            operatingBits | (1u << pause) | (1u << fault) | (1u << stopped) | (1u << power);
        return (open_ & waitAndAbove) == (1u << wait);
    }
    // Whether the work is the one period open, apart from the empty and the full one.
    bool worksUninterrupted() const {
        return (open_ & ~((1u << empty) | (1u << full))) == (1u << work);
    }
    // The station's unit left at t and the next came in at t while it worked, as
    // worksUninterrupted says: the work closes and opens again. The same as booking waiting and
    // then working at t, as a wait of no length is dropped.
    void workAgainAt(double t) {
        close(work, t, false);
        openOperatingPeriod(work, t);
    }
    // A unit worked on for no time at t while the station waits, as waitsUninterrupted says:
    // the wait closes, a work period of no length counts, and the wait opens again. The same
    // as booking working and then waiting at t: the work's time and squares gain +0. Inline,
    // as the exit bookings that make it: a drain makes it for every unit.
    void workAtInstant(double t) {
        ++periods_[work].count;
        reopenWait(t);
    }
    // A unit came and went at t while the station waits, as waitsUninterrupted says, keeping
    // it blocked for no time: the wait closes and opens again. The same as booking blocked and
    // then waiting at t, as a blocked period of no length is dropped.
    void waitAgainAt(double t) { reopenWait(t); }
    // The one-step exit of a unit that passed at t while the station waits, as
    // waitsUninterrupted says: workAtInstant when it was worked on, else waitAgainAt for a unit
    // that came at t and filled the station, whose full period is dropped too. Inline in one
    // copy for both: a source and a drain make it for every part.
    [[gnu::always_inline]] void passAtInstant(double t, bool worked) {
        if (worked)
            ++periods_[work].count;
        else
            end(full, t);
        reopenWait(t);
    }
    // Opens the kind's period unless it is open.
    void begin(Kind kind, double t) {
        Period& period = periods_[kind];
        if (period.begin != -1)
            return;
        ++period.count;
        period.begin = t;
        open_ |= 1u << kind;
    }
    // Closes the kind's period by its rule; nothing when it is not open.
    void end(Kind kind, double t) {
        Period& period = periods_[kind];
        if (period.begin == -1)
            return;
        // A station that takes a unit in and lets it go at one time opens and ends its full
        // period then; such a period is dropped whatever is open above it, so no rule is read.
        if (period.begin == t && (droppedWhenBegunNow & (1u << kind)) != 0) {
            --period.count;
            period.begin = -1;
            open_ &= ~(1u << kind);
            return;
        }
        endByRule(kind, t);
    }
    void closeAll(double t);
    // Counts a period whose begin is not known (no controller): it is not open.
    void countWithoutBegin(Kind kind) { ++periods_[kind].count; }
    // Takes back one counted period of the kind, unless one or none is counted: a period that
    // ended and began again at one instant counts once.
    void uncountReopened(Kind kind) {
        if (periods_[kind].count > 1)
            --periods_[kind].count;
    }
    bool isOpen(Kind kind) const { return periods_[kind].begin != -1; }
    // A bit for each kind whose period is open, in record order.
    std::uint32_t openKinds() const { return open_; }
    const Period& period(Kind kind) const { return periods_[kind]; }

    // An entry: the contents rise, the empty period ends when they were 0, and the full period
    // opens when the station is full now. True when the maximum contents rose. Inline, as the
    // removal: every unit that enters or leaves a station counts.
    bool countEntry(bool countsAsEntry, std::uint32_t unitCount, bool stationFull, double t) {
        if (countsAsEntry)
            ++miIn_;
        if (curCont_++ == 0) {
            // Nearly always no interruption that cuts it is open: the empty period closes at t
            // as it is, without reading its rule.
            if ((open_ & interruptionBits) == 0 && isOpen(empty))
                close(empty, t, true);
            else
                end(empty, t);
        }
        bool rose = false;
        if (static_cast<std::int64_t>(unitCount) > maxCont_) {
            maxCont_ = static_cast<std::int32_t>(unitCount);
            rose = true;
        }
        if (stationFull)
            begin(full, t);
        return rose;
    }
    // The open full period ends as the contents fall below the room. Inline, as the entry: a
    // station that let its unit go as it came drops the period of no length, and otherwise
    // nearly always no interruption that cuts it is open, so that it closes at t as it is,
    // without reading its rule.
    void endFull(double t) {
        Period& period = periods_[full];
        if (period.begin == t) {
            --period.count;
            period.begin = -1;
            open_ &= ~(1u << full);
        } else if ((open_ & interruptionBits) == 0) [[likely]] {
            close(full, t, true);
        } else {
            endByRule(full, t);
        }
    }
    // A removal: the contents fall, and the empty period opens when they reach 0.
    void countRemoval(double t) {
        --curCont_;
        ++muOut_;
        minCont_ = std::min(minCont_, curCont_);
        if (curCont_ == 0)
            begin(empty, t);
    }
    void addToOccupation(double amount, bool interrupted);
    // The contents become the count the station holds, widening the minimum and maximum.
    void takeContents(std::int32_t contents);

    // A copy with every period closed at now, for evaluation.
    StationStatistics closedAt(double now) const;
    // On a closed copy: a kind's figures over the span since the start.
    Figures figures(Kind kind, double span) const;
    // Of a span, the part that the station was available: the unplanned, paused, failed and
    // stopped times are taken off.
    double availableSpan(double span) const;
    // The occupation outside interruptions over the available part of the span; 0 when
    // nothing of it was available.
    double netOccupation(double span) const;
    // The parts of the set-up resource waits spent waiting, working and blocked, and their
    // portions.
    double setUpWaitSplit(int state) const;
    double setUpWaitSplitPortion(int state, double span) const;

    std::int32_t currentContents() const { return curCont_; }
    std::int32_t minContents() const { return minCont_; }
    std::int32_t maxContents() const { return maxCont_; }
    std::int32_t entries() const { return miIn_; }
    std::int32_t exits() const { return muOut_; }
    double start() const { return start_; }
    double occupation() const { return relOccu_; }
    double occupationInterrupted() const { return relOccuIR_; }

    // The keys that differ from their reset values, inside the "statistics" block.
    void writeTo(ObjFileWriter& writer) const;
    // After the consumed "statistics" and "{": keys up to "}". Older set-up split keys are read
    // and dropped.
    void readFrom(ObjFileReader& reader);

private:
    // The kinds whose period of no length is dropped and which move no other period's begin.
    static constexpr std::uint32_t droppedWhenBegunNow =
        (1u << wait) | (1u << waitExp) | (1u << waitRes) | (1u << waitParts) | (1u << block) |
        (1u << blockExp) | (1u << empty) | (1u << full);

    // The period of an operating state; kindCount, no period, for none and a state beyond them.
    // Packed into one constant, a byte a state: a table of the exported class would be read
    // through the global offset table at each booking.
    static constexpr Kind operatingKind(int state) {
        constexpr std::uint64_t kinds = std::uint64_t{kindCount} | std::uint64_t{wait} << 8 |
                                        std::uint64_t{block} << 16 | std::uint64_t{setUp} << 24 |
                                        std::uint64_t{work} << 32;
        return static_cast<unsigned>(state) <= working
                   ? static_cast<Kind>((kinds >> (8 * state)) & 0xff)
                   : kindCount;
    }

    // The open wait closes at t and opens again, in one pass: it counts once more and gains its
    // length, unless it has none and is dropped. Its bit stays set.
    [[gnu::always_inline]] void reopenWait(double t) {
        static_assert((droppedWhenBegunNow & (1u << wait)) != 0);
        Period& period = periods_[wait];
        const double duration = t - period.begin;
        period.begin = t;
        if (duration <= 0)
            return;
        ++period.count;
        period.time += duration;
        period.squares += duration * duration;
    }
    // setOperatingState with more than one operating period open or one above them.
    [[gnu::noinline]] bool changeOperatingPeriods(Kind target, double t);
    // The state's period opens; nothing for none (kindCount).
    void openOperatingPeriod(Kind target, double t) {
        if (target == kindCount)
            return;
        Period& opened = periods_[target];
        ++opened.count;
        opened.begin = t;
        open_ |= 1u << target;
    }
    // Ends an open period: cut at the begin of an open higher one, or dropped inside it.
    void endByRule(Kind kind, double t);
    // endByRule for a period that an open one cuts, or that moves others (or the set-up
    // resource wait): out of line, so that the common close stays short.
    [[gnu::noinline]] void endCutOrShifting(Kind kind, double t);
    // Closes an open period at `end`, adding its duration unless `dropEmpty` and it is not
    // positive (then its count is taken back). Inline even where the station's bookings have
    // used up the compiler's room for inlining: the state booking closes one at nearly every
    // event.
    [[gnu::always_inline]] void close(Kind kind, double end, bool dropEmpty) {
        Period& period = periods_[kind];
        const double duration = end - period.begin;
        period.begin = -1;
        open_ &= ~(1u << kind);
        if (duration <= 0 && dropEmpty) {
            --period.count;
            return;
        }
        const double added = std::max(duration, 0.0);
        period.time += added;
        period.squares += added * added;
    }
    void shiftLower(Kind higher, double higherBegin, double end);

    std::int32_t curCont_ = 0;
    std::int32_t minCont_ = 0;
    std::int32_t maxCont_ = 0;
    std::int32_t miIn_ = 0;
    std::int32_t muOut_ = 0;
    double start_ = 0;
    std::array<Period, kindCount> periods_{};
    // By operating state: waiting, working, blocked.
    double setUpWaitSplit_[3] = {};
    double relOccu_ = 0;
    double relOccuIR_ = 0;
    // A bit for each kind whose period is open (begin not -1): the carrier changes its state at
    // nearly every event, and ending a period looks only at the open periods above it.
    std::uint32_t open_ = 0;
};
