// Models in which a part moving from place to place of a grid meets something that a short way
// of the move could miss: a control at the entrance, a unit deleted by it, an entrance locked
// for a while, a failure that begins with the moves, a full grid, another grid as the successor, a
// model read from its file. Each runs alike with plain moves and the general way.
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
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

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace grid_move_ways_test {

class GridMoveWaysTest;

struct Case {
    const char* label;
    void (GridMoveWaysTest::*build)();
    double end;
    // A method-language expression printed after the runs, and the least number it must be:
    // what shows that the model does what it is for.
    const char* figure = nullptr;
    std::int32_t atLeast = 0;
};

class GridMoveWaysTest : public ModelTest, public testing::WithParamInterface<Case> {
public:
    // A machine of the places fed by a source of that many parts made at once.
    Machine* fedGrid(const char* name, std::int32_t places, std::int32_t parts) {
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(parts);
        source->interval().setConstant(0);
        Machine* machine = add<Machine>(name);
        connect(source, machine);
        grid(machine, places);
        return machine;
    }
    Machine* machine(const char* name, std::int32_t places) {
        Machine* made = add<Machine>(name);
        grid(made, places);
        return made;
    }
    static ArrayCarrier& grid(Machine* machine, std::int32_t places = 0) {
        auto& carrier = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(machine));
        std::string error;
        if (places > 0) {
            EXPECT_TRUE(carrier.setDimensions(places, 1, error)) << error;
        }
        return carrier;
    }
    static void drawTimes(Machine* machine, const char* bounds) {
        EXPECT_EQ(grid(machine).procTime().setKindAndParameters(2, bounds), 0);
    }
    // The parts count their entries in a user attribute of their class; the station's entrance
    // control runs the source given.
    void entranceControl(Machine* station, const char* source) {
        NwObjRequest createVisits("createAttr");
        createVisits.text("visits").text("integer");
        ASSERT_TRUE(createVisits.call(*part));
        TestMethod* entering = method(frame, "Entering");
        entering->core().setSource(source);
        PathVar control;
        control.assignObject(entering);
        grid(station).setControl(MatCarrier::Control::entry, &control, true);
    }

    // Twenty parts hold on a grid of 21 places that is its own successor; the entrance control
    // counts each part's visits.
    void entranceControlOnTheUnits() {
        Machine* station = fedGrid("Station", 21, 20);
        connect(station, station);
        drawTimes(station, "0, 40");
        entranceControl(station, "@.visits := @.visits + 1\n");
    }
    // As above, and the control deletes a part at its fourth visit, so the grid empties.
    void entranceControlDeletesTheUnit() {
        Machine* station = fedGrid("Station", 21, 20);
        connect(station, station);
        drawTimes(station, "0, 40");
        entranceControl(station,
                        "@.visits := @.visits + 1\nif @.visits >= 4 then @.deleteObject end\n");
    }
    // As above without the control, the entrance locked from 100 s to 200 s: a part that ends
    // its time meanwhile waits at the exit until the entrance opens again.
    void entranceLockedAWhile() {
        Machine* station = fedGrid("Station", 21, 20);
        connect(station, station);
        drawTimes(station, "0, 40");
        ArrayCarrier& carrier = grid(station);
        betweenEvents = [this, &carrier] {
            const bool locked = controller->now() >= 100 && controller->now() < 200;
            if (carrier.hasFlag(MatCarrier::entranceLocked) != locked) {
                ASSERT_TRUE(
                    carrier.setFlagSetting(MatCarrier::FlagSetting::entranceLocked, locked, true));
            }
        };
    }
    // Every part ends its 10 s at the whole ten seconds, when the grid's failure of every 10 s
    // of simulation time begins as well, for 3 s.
    void failureBeginsWithTheMoves() {
        Machine* station = fedGrid("Station", 21, 20);
        connect(station, station);
        ArrayCarrier& carrier = grid(station);
        carrier.procTime().setConstant(10);
        Failure& failure = carrier.failures().addDefaultFailure();
        failure.interval().setConstant(10);
        failure.duration().setConstant(3);
    }
    // Six parts on seven places: a part mostly finds the one free place, and a part that finds
    // none waits at the exit until one frees.
    void gridWithOneFreePlace() {
        Machine* station = fedGrid("Station", 7, 6);
        connect(station, station);
        drawTimes(station, "0, 10");
    }
    // A grid of six places, its own successor, that a source keeps full: every part's move
    // finds no free place and waits for one.
    void fullGrid() {
        auto* source = add<NwSource>("Source");
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(0);
        Machine* station = add<Machine>("Station");
        connect(source, station);
        connect(station, station);
        grid(station, 6);
        drawTimes(station, "0, 10");
    }
    // Two grids feed each other: every move goes into another grid.
    void twoGridsInTurn() {
        Machine* first = fedGrid("First", 5, 8);
        Machine* second = machine("Second", 5);
        connect(first, second);
        connect(second, first);
        drawTimes(first, "0, 20");
        drawTimes(second, "0, 30");
    }
    // The hold model written to its file and read back before it runs.
    void readFromItsFile() {
        Machine* station = fedGrid("Station", 21, 20);
        connect(station, station);
        drawTimes(station, "0, 40");
        reload();
    }

    // What a model does between two events besides the queued controls.
    std::function<void()> betweenEvents;
};

TEST_P(GridMoveWaysTest, RunsAlikeWithPlainMovesAndTheGeneralWay) {
    (this->*GetParam().build)();
    // As the batch host's pump: the queued controls run between the events.
    const std::vector<std::string> trace = runBothWays(GetParam().end, [this] {
        Interpreter::runPending();
        if (betweenEvents)
            betweenEvents();
    });
    // A model that stood still would agree with anything.
    EXPECT_GT(trace.size(), 20u);
    if (GetParam().figure) {
        const std::vector<std::string> printed =
            runText(std::string("print ") + GetParam().figure + "\n");
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_GE(std::stoi(printed.front()), GetParam().atLeast) << GetParam().figure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, GridMoveWaysTest,
    testing::Values(Case{"EntranceControlOnTheUnits", &GridMoveWaysTest::entranceControlOnTheUnits,
                         600, ".Model.Station.MU(1).visits", 3},
                    Case{"EntranceControlDeletesTheUnit",
                         &GridMoveWaysTest::entranceControlDeletesTheUnit, 600,
                         ".Model.Station.StatNumIn", 70},
                    Case{"EntranceLockedAWhile", &GridMoveWaysTest::entranceLockedAWhile, 600,
                         ".Model.Station.StatNumIn", 100},
                    Case{"FailureBeginsWithTheMoves", &GridMoveWaysTest::failureBeginsWithTheMoves,
                         300, ".Model.Station.StatNumIn", 200},
                    Case{"GridWithOneFreePlace", &GridMoveWaysTest::gridWithOneFreePlace, 300,
                         ".Model.Station.StatNumIn", 100},
                    Case{"FullGrid", &GridMoveWaysTest::fullGrid, 300, ".Model.Station.NumMU", 6},
                    Case{"TwoGridsInTurn", &GridMoveWaysTest::twoGridsInTurn, 600,
                         ".Model.Second.StatNumIn", 50},
                    Case{"ReadFromItsFile", &GridMoveWaysTest::readFromItsFile, 600,
                         ".Model.Station.StatNumIn", 200}),
    ParamName<&Case::label>());

} // namespace grid_move_ways_test
