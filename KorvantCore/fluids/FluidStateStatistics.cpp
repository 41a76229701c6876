/*
 * Books the lengths of overlapping state intervals so that the time a higher state held is kept
 * out of the lower states its rule lists. An opened interval leaves its begin in the record;
 * closing it turns that begin into a length by the state's row of closeRules, and bringing up to
 * date does so for all states in closingOrder. The values are computed from the closed sums alone,
 * so time in open intervals stays invisible until then. closeRules and stateKeys are indexed by
 * State and must keep the enum's order.
 */
#include "KorvantCore/fluids/FluidStateStatistics.h"

#include "KorvantCore/fluids/FluidLevel.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

using State = FluidStateStatistics::State;

// How closing an interval of a state treats the others: the higher states that cut it (a pause
// ends it at the pause's begin, the others at the earlier of the two), whether an interval of no
// length is dropped, and the lower states whose open intervals it shifts.
struct CloseRule {
    // Pause, where listed, must come first: its begin replaces the end outright, while later
    // entries can only lower it. With pause begun at 40 and failure at 30 the end is 30; in
    // reverse order it would go back to 40.
    std::initializer_list<State> cutBy;
    // Where this is false, an interval of length 0 stays counted and adds 0 to the sums.
    bool emptyDropped;
    // Powering leaves out empty and full, whose intervals run on beneath it.
    std::initializer_list<State> shifts;
};

// Copying an initializer_list copies no elements, so the stopped row refers to this list's array,
// which lives as long as the program.
constexpr std::initializer_list<State> activityStates = {
    FluidStateStatistics::waiting, FluidStateStatistics::working, FluidStateStatistics::blocked,
    FluidStateStatistics::empty,   FluidStateStatistics::setUp,   FluidStateStatistics::full,
    FluidStateStatistics::powering};

// clang-format off
const CloseRule closeRules[FluidStateStatistics::stateCount] = {
    /* unplanned */ {{}, true, {FluidStateStatistics::failure, FluidStateStatistics::stopped,
                                FluidStateStatistics::waiting, FluidStateStatistics::working,
                                FluidStateStatistics::blocked, FluidStateStatistics::empty,
                                FluidStateStatistics::setUp, FluidStateStatistics::full,
                                FluidStateStatistics::powering}},
    /* pause */     {{FluidStateStatistics::unplanned}, true,
                     {FluidStateStatistics::failure, FluidStateStatistics::stopped,
                      FluidStateStatistics::waiting, FluidStateStatistics::working,
                      FluidStateStatistics::blocked, FluidStateStatistics::empty,
                      FluidStateStatistics::setUp, FluidStateStatistics::full,
                      FluidStateStatistics::powering}},
    /* failure */   {{FluidStateStatistics::pause}, false,
                     {FluidStateStatistics::stopped, FluidStateStatistics::waiting,
                      FluidStateStatistics::working, FluidStateStatistics::blocked,
                      FluidStateStatistics::empty, FluidStateStatistics::setUp,
                      FluidStateStatistics::full, FluidStateStatistics::powering}},
    /* stopped */   {{FluidStateStatistics::pause, FluidStateStatistics::failure}, false,
                     activityStates},
    /* waiting */   {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped, FluidStateStatistics::powering}, true, {}},
    /* working */   {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped}, false, {}},
    /* blocked */   {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped, FluidStateStatistics::powering}, true, {}},
    /* empty */     {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped}, true, {}},
    /* full */      {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped}, true, {}},
    /* setUp */     {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped}, false, {}},
    /* powering */  {{FluidStateStatistics::pause, FluidStateStatistics::failure,
                      FluidStateStatistics::stopped}, false,
                     {FluidStateStatistics::waiting, FluidStateStatistics::working,
                      FluidStateStatistics::blocked, FluidStateStatistics::setUp}},
};
// clang-format on

// Bringing a record up to date closes the intervals in this order.
constexpr State closingOrder[] = {
    FluidStateStatistics::powering, FluidStateStatistics::setUp,    FluidStateStatistics::waiting,
    FluidStateStatistics::working,  FluidStateStatistics::blocked,  FluidStateStatistics::empty,
    FluidStateStatistics::full,     FluidStateStatistics::failure,  FluidStateStatistics::stopped,
    FluidStateStatistics::pause,    FluidStateStatistics::unplanned};

// The keywords of each state's counter, begin, time and squares, in the order of the states.
constexpr PeriodKeys stateKeys[FluidStateStatistics::stateCount] = {
    {"unplannedTimeCnt", "unplannedTimeBegin", "unplannedTime", "sqrUnplannedTime"},
    {"pauseCnt", "pauseBegin", "pauseTime", "sqrPauseTime"},
    {"faultCnt", "faultBegin", "faultTime", "sqrFaultTime"},
    {"stoppedCnt", "stoppedBegin", "stoppedTime", "sqrStoppedTime"},
    {"waitCnt", "waitBegin", "waitTime", "sqrWaitTime"},
    {"workCnt", "workBegin", "workTime", "sqrWorkTime"},
    {"blockCnt", "blockBegin", "blockTime", "sqrBlockTime"},
    {"emptyCnt", "emptyBegin", "emptyTime", "sqrEmptyTime"},
    {"fullCnt", "fullBegin", "fullTime", "sqrFullTime"},
    {"setUpCnt", "setUpBegin", "setUpTime", "sqrSetUpTime"},
    {"powerCnt", "powerBegin", "powerTime", "sqrPowerTime"},
};

} // namespace

void FluidStateStatistics::renew(double start) {
    record_.renew();
    start_ = start;
}

// Close a running interval of the same state first: its begin is overwritten here, and its time
// would be lost although it stays counted.
void FluidStateStatistics::open(State state, double at) {
    ++record_.count[state];
    record_.begin[state] = at;
}

void FluidStateStatistics::close(State state, double at) {
    const double begin = record_.begin[state];
    // -1 marks a state without an open interval, which lets bringUpToDate call this for every
    // state.
    if (begin == -1)
        return;
    const CloseRule& rule = closeRules[state];
    double end = at;
    for (State higher : rule.cutBy) {
        if (!isOpen(higher))
            continue;
        // Equal begins count as inside too. Nothing is shifted on this way out, since the higher
        // state moves the lower begins when it closes itself.
        if (begin >= record_.begin[higher]) {
            // Wholly inside the higher state: it never counted.
            --record_.count[state];
            record_.begin[state] = -1;
            return;
        }
        // Working begun at 10 and closed at 50 with a failure open since 30 ends at 30: length 20,
        // squares 400.
        end = higher == pause ? record_.begin[higher] : std::min(end, record_.begin[higher]);
    }
    const double length = end - begin;
    if (rule.emptyDropped && !(length > 0)) {
        // Takes back the count that open added, so that the mean is not lowered by intervals
        // without length.
        --record_.count[state];
    } else {
        record_.time[state] += length;
        record_.squares[state] += length * length;
    }
    for (State lower : rule.shifts) {
        if (!isOpen(lower))
            continue;
        // A failure from 30 to 50 moves a working begin of 10 to 30, so closing working at 60
        // gives 30, the 20 before and the 10 after. Working begun at 35, inside the failure,
        // starts at 50 instead.
        if (begin > record_.begin[lower])
            record_.begin[lower] += length;
        else
            record_.begin[lower] = end;
    }
    record_.begin[state] = -1;
}

// Powering has to close before working and setUp: their rules are not cut by it, so only its shift
// keeps its time out of theirs. Failure, stopped and pause close after the activities, so that an
// activity begun inside one of them is still found there and uncounted.
void FluidStateStatistics::bringUpToDate(double at) {
    for (State state : closingOrder)
        close(state, at);
}

double FluidStateStatistics::value(State state, Value which, double elapsed) const {
    const double sum = record_.time[state];
    const std::int32_t n = record_.count[state];
    switch (which) {
    case portion:
        return elapsed > 0 ? sum / elapsed : 0;
    case count:
        return n;
    case time:
        return sum;
    case mu:
        // An open interval is already in the count but not in the sum: one closed interval of 20
        // and one open give 10, not 20.
        return n != 0 ? sum / n : 0;
    case delta:
        return record_.deviation(state);
    }
    return 0;
}

void FluidStateStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("statistics");
    // A start of 0 is left out, and reading a block without the keyword leaves the start as it
    // was.
    if (start_ != 0) {
        writer.writeKeyword("start");
        writer.writeSpacedDouble(start_);
    }
    for (int i = 0; i < stateCount; ++i) {
        record_.writeCount(writer, stateKeys[i], i);
        record_.writeTimes(writer, stateKeys[i], i);
    }
    writer.endBlock();
}

void FluidStateStatistics::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view key) {
        if (key == "start") {
            reader.consumeKeyword();
            // A damaged start is that of the run.
            start_ = FluidLevel::readSetting(reader, 0);
            return true;
        }
        // Other keywords go to the record with the same key table that writing uses, so a renamed
        // key no longer matches files written before.
        return record_.read(reader, key, stateKeys);
    });
}
