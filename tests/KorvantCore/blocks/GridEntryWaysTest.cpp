// Models in which a part moves into a machine's grid from another station, a source, a place, a
// buffer or another grid, and meets what a short way of the entry could miss: a full grid, an
// entrance locked for a while, a control at the entrance, a failure of the grid, an Unblock
// Control. Each runs alike with plain moves and the general way, and the entries that may go
// the short way do.
#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace grid_entry_ways_test {

class GridEntryWaysTest;

struct Case {
    const char* label;
    void (GridEntryWaysTest::*build)();
    double end;
    // The entries into a grid that the run with plain moves must take the short way: at least
    // as many, or none at all where none may.
    std::uint64_t shortEntriesAtLeast;
    // A method-language expression printed after the runs, and the least number it must be:
    // what shows that the model does what it is for.
    const char* figure;
    std::int32_t atLeast;
};

class GridEntryWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // A machine of the places, each part held there for a time drawn from the bounds.
    Machine* grid(const char* name, std::int32_t places, const char* bounds) {
        auto* machine = add<Machine>(name);
        ArrayCarrier& carrier = gridOf(machine);
        std::string error;
        EXPECT_TRUE(carrier.setDimensions(places, 1, error)) << error;
        EXPECT_EQ(carrier.procTime().setKindAndParameters(2, bounds), 0);
        return machine;
    }
    static ArrayCarrier& gridOf(Machine* machine) {
        return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(machine));
    }
    // "Source", a part each `interval` seconds, into a machine "Station" of the places, and on
    // into "Drain".
    Machine* sourceIntoGrid(double interval, std::int32_t places, const char* bounds) {
        Machine* station = grid("Station", places, bounds);
        connect(addSource("Source", interval), station);
        connect(station, add<Drain>("Drain"));
        return station;
    }
    // A second flow, a part each second from "Clock" into "Sink", keeps events coming while the
    // grid's flow stands.
    void keepClockGoing() { connect(addSource("Clock", 1), add<Drain>("Sink")); }
    void frameAttribute(const char* name) {
        NwObjRequest create("createAttr");
        create.text(name).text("integer");
        ASSERT_TRUE(create.call(*frame)) << name;
    }
    // The control of the kind runs a method of the text.
    void control(Machine* station, MatCarrier::Control kind, const char* name, const char* text) {
        TestMethod* method = ModelTest::method(frame, name);
        method->core().setSource(text);
        PathVar path;
        path.assignObject(method);
        gridOf(station).setControl(kind, &path, true);
    }

    // Room for three parts that come each 2 s and stay up to 10 s: the grid fills now and
    // then, and a part made meanwhile waits at the source until a place frees.
    void fromASource() { sourceIntoGrid(2, 3, "0, 10"); }
    // A part each 2 s through a place of 1 s into the grid, which is full now and then.
    void fromAPlace() {
        Machine* station = grid("Station", 3, "0, 10");
        auto* place = add<Place>("Place");
        MatCarrier::carrierOf(place)->procTime().setConstant(1);
        connect(addSource("Source", 2), place);
        connect(place, station);
        connect(station, add<Drain>("Drain"));
    }
    // A part each second through a buffer of 1 s for each into the grid, which is mostly full.
    void fromABuffer() {
        Machine* station = grid("Station", 3, "0, 8");
        auto* buffer = add<Buffer>("Buffer");
        MatCarrier::carrierOf(buffer)->procTime().setConstant(1);
        connect(addSource("Source", 1), buffer);
        connect(buffer, station);
        connect(station, add<Drain>("Drain"));
    }
    // Two grids in a row: each part leaves the first grid for the second.
    void fromAnotherGrid() {
        Machine* first = grid("First", 4, "0, 8");
        Machine* second = grid("Station", 3, "0, 6");
        connect(addSource("Source", 2), first);
        connect(first, second);
        connect(second, add<Drain>("Drain"));
    }
    // A part each second into a grid of two places that holds each for 5 s: mostly full.
    void intoAFullGrid() { sourceIntoGrid(1, 2, "5, 5"); }
    // The entrance locked from 100 s to 200 s: the parts made meanwhile wait at the source.
    void entranceLockedAWhile() {
        ArrayCarrier& carrier = gridOf(sourceIntoGrid(2, 4, "0, 10"));
        keepClockGoing();
        betweenEvents = [this, &carrier] {
            const bool locked = controller->now() >= 100 && controller->now() < 200;
            if (carrier.hasFlag(MatCarrier::entranceLocked) != locked) {
                ASSERT_TRUE(
                    carrier.setFlagSetting(MatCarrier::FlagSetting::entranceLocked, locked, true));
            }
        };
    }
    // The entrance control counts the parts that entered in a user attribute of the frame: the
    // moves go the short way, the entries the general one.
    void entranceControl() {
        frameAttribute("entered");
        control(sourceIntoGrid(2, 4, "0, 10"), MatCarrier::Control::entry, "Entering",
                "root.entered := root.entered + 1\n");
    }
    // The grid fails every 20 s for 7 s, while the parts keep coming.
    void failureOfTheGrid() {
        ArrayCarrier& carrier = gridOf(sourceIntoGrid(2, 4, "0, 10"));
        Failure& failure = carrier.failures().addDefaultFailure();
        failure.interval().setConstant(20);
        failure.duration().setConstant(7);
    }
    // The grid's Unblock Control chooses what it takes, and here counts its calls and takes
    // none: every entry goes the general way, and the first part waits at the source.
    void unblockControl() {
        frameAttribute("pulls");
        control(sourceIntoGrid(2, 3, "0, 10"), MatCarrier::Control::pull, "Pulling",
                "root.pulls := root.pulls + 1\n");
        keepClockGoing();
    }

    // What a model does between two events besides the queued controls.
    std::function<void()> betweenEvents;
};

TEST_P(GridEntryWaysTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    // As the batch host's pump: the queued controls run between the events.
    const ShortWays taken = proveShortWays(GetParam().end, [this] {
        Interpreter::runPending();
        if (betweenEvents)
            betweenEvents();
    });
    if (GetParam().shortEntriesAtLeast > 0) {
        EXPECT_GE(taken.intoGrid, GetParam().shortEntriesAtLeast);
    } else {
        EXPECT_EQ(taken.intoGrid, 0u);
    }
    const std::vector<std::string> printed =
        runText(std::string("print ") + GetParam().figure + "\n");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_GE(std::stoi(printed.front()), GetParam().atLeast) << GetParam().figure;
}

INSTANTIATE_TEST_SUITE_P(
    Models, GridEntryWaysTest,
    testing::Values(Case{"FromASource", &GridEntryWaysTest::fromASource, 600, 100,
                         ".Model.Station.StatNumIn", 250},
                    Case{"FromAPlace", &GridEntryWaysTest::fromAPlace, 600, 100,
                         ".Model.Station.StatNumIn", 250},
                    Case{"FromABuffer", &GridEntryWaysTest::fromABuffer, 600, 20,
                         ".Model.Station.StatNumIn", 300},
                    Case{"FromAnotherGrid", &GridEntryWaysTest::fromAnotherGrid, 600, 100,
                         ".Model.Station.StatNumIn", 250},
                    Case{"IntoAFullGrid", &GridEntryWaysTest::intoAFullGrid, 300, 1,
                         ".Model.Station.StatNumIn", 100},
                    Case{"EntranceLockedAWhile", &GridEntryWaysTest::entranceLockedAWhile, 600, 100,
                         ".Model.Station.StatNumIn", 200},
                    Case{"EntranceControl", &GridEntryWaysTest::entranceControl, 600, 100,
                         ".Model.entered", 250},
                    Case{"FailureOfTheGrid", &GridEntryWaysTest::failureOfTheGrid, 600, 100,
                         ".Model.Station.StatNumIn", 200},
                    Case{"UnblockControl", &GridEntryWaysTest::unblockControl, 600, 0,
                         ".Model.pulls", 1}),
    ParamName<&Case::label>());

} // namespace grid_entry_ways_test
