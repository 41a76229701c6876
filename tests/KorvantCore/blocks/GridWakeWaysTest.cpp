// Models in which parts move from place to place of a grid while a part waits at its
// predecessor although the grid has room (the grid failed, or its entrance is shut for a
// while), and a method reads the stations' figures between every two events. Each runs
// alike with plain moves and the general way, figures included, and the plain way does move parts.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/units/PlainMove.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace grid_wake_ways_test {

class GridWakeWaysTest;

struct Case {
    const char* label;
    void (GridWakeWaysTest::*build)();
    // A boolean member that a method sets at the first time and clears at the second; none
    // when null.
    const char* member = nullptr;
    double setAt = 0;
    double clearAt = 0;
};

// What a method reads of the model between two events.
constexpr const char* figures =
    "print .Model.Station.NumMU, \" \", .Model.Station.StatNumIn, \" \", "
    ".Model.Station.StatNumOut, \" \", .Model.Source.StatNumOut, \" \", "
    ".Model.Station.StatWorkingPortion, \" \", .Model.Station.StatWaitingPortion\n";

class GridWakeWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // Source (five parts, one every 9 s) -> a grid of six places that is its own successor: the
    // parts move from place to place and the grid never fills.
    ArrayCarrier& sourceGrid() {
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(5);
        source->interval().setConstant(9);
        auto* station = add<Machine>("Station");
        connect(source, station);
        connect(station, station);
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
        std::string error;
        EXPECT_TRUE(grid.setDimensions(6, 1, error)) << error;
        EXPECT_EQ(grid.procTime().setKindAndParameters(2, "1, 9"), 0);
        return grid;
    }
    // The grid fails every 15 s for 7 s: a part the source makes meanwhile waits for the
    // failure's end while the grid has room, and is taken in when it ends.
    void failingGrid() {
        Failure& failure = sourceGrid().failures().addDefaultFailure();
        failure.interval().setConstant(15);
        failure.duration().setConstant(7);
    }
    // The grid, and a source beside it that feeds a drain every second: its events let the
    // method that sets and clears the case's member look often, stalled grid or not.
    void gridBesideATicker() {
        sourceGrid();
        auto* ticker = add<NwSource>("Ticker");
        ticker->path().assignObject(part);
        ticker->setNumber(-1);
        ticker->interval().setConstant(1);
        connect(ticker, add<Drain>("Drain"));
    }
};

TEST_P(GridWakeWaysTest, RunsAndReadsAlikeWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    const Case& c = GetParam();
    const std::string set = c.member ? std::string(c.member) + " := true\n" : "";
    const std::string clear = c.member ? std::string(c.member) + " := false\n" : "";
    // The figures read after each event, for the general way [0] and the plain way [1].
    std::vector<std::string> read[2];
    const std::uint64_t plainBefore = PlainMove::madeMoves();
    const std::vector<std::string> trace = runBothWays(300, [&] {
        Interpreter::runPending();
        const double now = controller->now();
        if (c.member && now >= c.setAt)
            for (const std::string& line : runText(now < c.clearAt ? set : clear))
                read[EventCtl::plainMovesEnabled() ? 1 : 0].push_back(line);
        for (const std::string& line : runText(figures))
            read[EventCtl::plainMovesEnabled() ? 1 : 0].push_back(line);
    });
    EXPECT_GT(trace.size(), 100u);
    EXPECT_GT(PlainMove::madeMoves(), plainBefore) << "no move took the plain way";
    ASSERT_EQ(read[0].size(), read[1].size());
    for (std::size_t i = 0; i < read[0].size(); ++i) {
        ASSERT_EQ(read[0][i].find("error"), std::string::npos) << read[0][i];
        ASSERT_EQ(read[0][i], read[1][i]) << "read after event " << i;
    }
    // The parts kept moving on the grid.
    const std::vector<std::string> end = runText("print .Model.Station.StatNumIn > 30\n");
    EXPECT_EQ(end, std::vector<std::string>{"true"});
}

// Once the grid runs again, every waiting part gets its turn: all five parts are made and
// move on in the grid, on either way.
TEST_P(GridWakeWaysTest, TakesInEveryWaitingPartOnceTheGridRunsAgain) {
    (this->*GetParam().build)();
    const Case& c = GetParam();
    const std::string set = c.member ? std::string(c.member) + " := true\n" : "";
    const std::string clear = c.member ? std::string(c.member) + " := false\n" : "";
    constexpr const char* ending = "print .Model.Station.NumMU, \" \", .Model.Source.StatNumOut, "
                                   "\" \", .Model.Station.StatNumOut > 30\n";
    std::vector<std::string> last[2];
    runBothWays(300, [&] {
        Interpreter::runPending();
        const double now = controller->now();
        if (c.member && now >= c.setAt)
            runText(now < c.clearAt ? set : clear);
        last[EventCtl::plainMovesEnabled() ? 1 : 0] = runText(ending);
    });
    for (const std::vector<std::string>& way : last)
        EXPECT_EQ(way, std::vector<std::string>{"5 5 true"});
}

INSTANTIATE_TEST_SUITE_P(Models, GridWakeWaysTest,
                         testing::Values(Case{"FailingGrid", &GridWakeWaysTest::failingGrid},
                                         Case{"EntranceShutAWhile",
                                              &GridWakeWaysTest::gridBesideATicker,
                                              ".Model.Station.EntranceLocked", 13, 41}),
                         ParamName<&Case::label>());

// Models in which a method locks a station's entrance or exit at the start and opens it again
// at 30 s while two parts wait for it, and a ticker beside them gives the method its looks.
class LockWakeWaysTest;

struct LockCase {
    const char* label;
    void (LockWakeWaysTest::*build)();
    const char* member;
    // What the user reads at the end: parts in "Before" and "Station", parts the source made,
    // parts the drain took.
    const char* ending;
};

class LockWakeWaysTest : public ModelTest, public testing::WithParamInterface<LockCase> {
public:
    // Source (two parts, one every 2 s) -> "Before" (a place, 1 s) -> "Station" (a place,
    // 5 s) -> "Drain". With the station's entrance shut, the first part waits at the exit of
    // "Before" and the second at the source.
    void placeBehindAPlace() {
        auto* source = addSource("Source", 2, 2);
        auto* before = add<Place>("Before");
        auto* station = add<Place>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, before);
        connect(before, station);
        connect(station, drain);
        static_cast<SingleCarrier*>(before->getCarrier())->procTime().setConstant(1);
        static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(5);
        addTicker();
    }
    // Source (two parts, one every 2 s) -> "Before" (a place, 1 s) -> "Station" (a grid of
    // two places, 3 s) -> "Drain". With the station's exit shut, both parts end their work
    // and wait at its exit.
    void gridBehindAPlace() {
        auto* source = addSource("Source", 2, 2);
        auto* before = add<Place>("Before");
        auto* station = add<Machine>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, before);
        connect(before, station);
        connect(station, drain);
        static_cast<SingleCarrier*>(before->getCarrier())->procTime().setConstant(1);
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station));
        std::string error;
        EXPECT_TRUE(grid.setDimensions(2, 1, error)) << error;
        grid.procTime().setConstant(3);
        addTicker();
    }

private:
    // A source that feeds a bin every second, so that a method looks while the station
    // stands.
    void addTicker() { connect(addSource("Ticker", 1), add<Drain>("Bin")); }
};

// When the lock opens, both waiting parts move on: none is left behind at a station's exit or
// at the source.
TEST_P(LockWakeWaysTest, MovesBothWaitingPartsOnceTheLockOpens) {
    (this->*GetParam().build)();
    const LockCase& c = GetParam();
    const std::string set = std::string(c.member) + " := true\n";
    const std::string clear = std::string(c.member) + " := false\n";
    constexpr const char* ending = "print .Model.Before.NumMU, \" \", .Model.Station.NumMU, \" \", "
                                   ".Model.Source.StatNumOut, \" \", .Model.Drain.StatNumIn\n";
    std::vector<std::string> last[2];
    runBothWays(300, [&] {
        Interpreter::runPending();
        runText(controller->now() < 30 ? set : clear);
        last[EventCtl::plainMovesEnabled() ? 1 : 0] = runText(ending);
    });
    for (const std::vector<std::string>& way : last)
        EXPECT_EQ(way, std::vector<std::string>{c.ending});
}

// By hand, both rows: the lock opens at 30 s; the first part enters "Station" then, the
// second follows through "Before" (1 s) and, for the single place, after the first part's
// 5 s; by 300 s both have reached the drain, so both stations are empty, the source made two
// parts and the drain took two: "0 0 2 2".
INSTANTIATE_TEST_SUITE_P(
    Models, LockWakeWaysTest,
    testing::Values(LockCase{"PlaceEntranceShutAWhile", &LockWakeWaysTest::placeBehindAPlace,
                             ".Model.Station.EntranceLocked", "0 0 2 2"},
                    LockCase{"GridExitShutAWhile", &LockWakeWaysTest::gridBehindAPlace,
                             ".Model.Station.ExitLocked", "0 0 2 2"}),
    ParamName<&LockCase::label>());

} // namespace grid_wake_ways_test
