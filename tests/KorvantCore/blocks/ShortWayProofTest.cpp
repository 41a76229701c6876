// Small models whose figures are worked out by hand, each run with plain moves on their short
// ways and with every move on the general way: both give the same trace, statistics, states
// and icons, the figures come out as worked out, and the short ways were taken.
#include "KorvantBase/Object.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace short_way_proof_test {

class ShortWayProofTest;

struct Row {
    const char* label;
    void (ShortWayProofTest::*build)();
    double end;
    // What shows that the model did what it is for, after both runs.
    void (ShortWayProofTest::*figure)(const ShortWays& taken);
};

class ProofModelTest : public ModelTest {
public:
    MatCarrier& carrierOf(const char* station) {
        return *MatCarrier::carrierOf(frame->findChild(station));
    }
    // The member of the frame's object of the name, or of the frame itself without one.
    double number(const char* object, const char* member) {
        NwObj* of = object ? frame->findChild(object) : frame;
        return Request(member).call(*of).numericValue();
    }
    // A machine of the places, each of which works on a part for the seconds.
    Machine* machine(const char* name, std::int32_t places, double seconds) {
        auto* made = add<Machine>(name);
        auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(made));
        std::string error;
        EXPECT_TRUE(grid.setDimensions(places, 1, error)) << error;
        grid.procTime().setConstant(seconds);
        return made;
    }
    // Four parts fed at once hold on a machine of five places, its own successor, for 10 s at
    // a time: four entries at each whole ten seconds.
    Machine* holdModel() {
        Machine* station = machine("Station", 5, 10);
        connect(addSource("Source", 0, 4), station);
        connect(station, station);
        return station;
    }
    // The model's text with the station's carrier not active, as a file may give it.
    static void withInactiveStation(std::string& text, const char* station) {
        const std::size_t named = text.find("Name \"" + std::string(station) + "\"\n");
        ASSERT_NE(named, std::string::npos) << station;
        const std::size_t time = text.find("\nprocTime ", named);
        ASSERT_NE(time, std::string::npos) << station;
        text.insert(time + 1, "active False\n");
    }
    // Writes the model and reads it back with the station's carrier not active; the text read.
    std::string readInactive(const char* station) {
        std::string read;
        reload([&](std::string& text) {
            withInactiveStation(text, station);
            read = text;
        });
        EXPECT_FALSE(MatCarrier::carrierOf(frame->findChild(station))->active()) << station;
        return read;
    }
    // A second flow, a part each second from "Clock" into "Sink", keeps events coming.
    void clockIntoSink() { connect(addSource("Clock", 1), add<Drain>("Sink")); }
    void userAttribute(NwObj& object, const char* name) {
        NwObjRequest create("createAttr");
        create.text(name).text("integer");
        ASSERT_TRUE(create.call(object)) << name;
    }
    // The control runs the method of the text at the end of the station's exit.
    void exitControl(const char* station, const char* method, const char* text) {
        TestMethod* control = ModelTest::method(frame, method);
        control->core().setSource(text);
        MatCarrier& carrier = carrierOf(station);
        carrier.setFlagSetting(MatCarrier::FlagSetting::exitEndTrigger, true, true);
        PathVar path;
        path.assignObject(control);
        carrier.setControl(MatCarrier::Control::exit, &path, true);
    }

    // It outlives the model, which tells it when a unit it watches goes.
    RecordingObserver observer;
};

class ShortWayProofTest : public ProofModelTest, public testing::WithParamInterface<Row> {
public:
    // One part moves from place to place of a machine of two places, 30 s on each, at a power
    // that the machine's formula gives as each stay of work begins: 1 kW and 1 kW more each
    // 100 s.
    void gridWithEnergy() {
        Machine* station = machine("Station", 2, 30);
        connect(addSource("Source", 0, 1), station);
        connect(station, station);
        ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*station).getErrorNumber(), 0u);
        ASSERT_EQ(Request("PowerInputWorking")
                      .text("1 + EventController.SimTime / 100")
                      .assign(*station)
                      .getErrorNumber(),
                  0u);
    }
    // The part worked all 990 s, in 33 stays: stay j from 30 j s on at 1 + 0.3 j kW. Between
    // two stays the machine was operational for no time.
    void energyAsWorkedOut(const ShortWays& taken) {
        EXPECT_EQ(taken.gridMoves, 32u);
        double working = 0;
        for (int j = 0; j < 33; ++j)
            working += 30 * (1 + 0.3 * j);
        const struct {
            const char* member;
            double value;
        } figures[] = {
            {"StatEnergyWorkingTime", 990},
            {"StatEnergyOperationalTime", 0},
            {"StatEnergyWorkingConsumption", working / 3600},
            {"StatEnergyOperationalConsumption", 0},
        };
        for (const auto& figure : figures)
            EXPECT_NEAR(number("Station", figure.member), figure.value, 1e-9) << figure.member;
    }

    // Four parts hold on a machine of five places for 10 s at a time, while a part each 7 s
    // passes a gate of 5 s, whose exit control counts it in the frame's attribute "Exits". The
    // frame's own observer of "Exits" adds the parts it sees on the machine to "Seen". The
    // frame's reset method clears both.
    void gridInAnObservedFrame() {
        holdModel();
        auto* gate = add<Place>("Gate");
        connect(addSource("Clock", 7), gate);
        connect(gate, add<Drain>("Drain"));
        carrierOf("Gate").procTime().setConstant(5);
        userAttribute(*frame, "Exits");
        userAttribute(*frame, "Seen");
        exitControl("Gate", "Count", ".Model.Exits := .Model.Exits + 1\n@.move(1)\n");
        ModelTest::method(frame, "Look")
            ->core()
            .setSource("param new: any\n.Model.Seen := .Model.Seen + .Model.Station.NumMU\n");
        ModelTest::method(frame, "reset")
            ->core()
            .setSource(".Model.Exits := 0\n.Model.Seen := 0\n");
        ASSERT_TRUE(runText(".Model.addObserver(\"Exits\", \".Model.Look\")").empty());
    }
    // A part each 10 s for a place of 5 s that a file gave as not active: it takes the first
    // part in and keeps it, unworked, so the source waits with the second.
    void inactivePlace() {
        addSourcePlaceDrain("Place", -1, 5);
        static_cast<NwSource*>(frame->findChild("Source"))->interval().setConstant(10);
        clockIntoSink();
        readInactive("Place");
    }
    void placeKeptItsPartUnworked(const ShortWays& taken) {
        EXPECT_GT(taken.singleEntries, 0u);
        EXPECT_EQ(number("Place", "StatNumIn"), 1);
        EXPECT_EQ(number("Place", "NumMU"), 1);
        EXPECT_EQ(number("Drain", "StatNumIn"), 0);
    }

    // One part moves from place to place of a machine of two places, 10 s on each; the machine
    // sets up for 2 s before the first part and after every third part it worked on.
    void gridSettingUpAfterEveryThirdPart() {
        Machine* station = machine("Station", 2, 10);
        connect(addSource("Source", 0, 1), station);
        connect(station, station);
        MatCarrier& grid = carrierOf("Station");
        grid.prepTime().setConstant(2);
        grid.setSetUpAfterParts(3, true);
        grid.setSetUpAfterPartsMode(true);
    }
    // Each 32 s: 2 s of set-up, then three parts of 10 s; the seventh set-up begins at 192 s,
    // and the part works from 194 s to the end at 200 s.
    void setUpAsWorkedOut(const ShortWays&) {
        EXPECT_DOUBLE_EQ(number("Station", "StatSetupTime"), 7 * 2);
        EXPECT_DOUBLE_EQ(number("Station", "StatWorkingTime"), 6 * 30 + 6);
        EXPECT_EQ(number("Station", "StatNumIn"), 6 * 3 + 1);
    }

    // A part of each of the types Part and B moves from place to place of a machine of three
    // places, 10 s on each; the machine sets up for 4 s for each change of type.
    void gridSettingUpForEachType() {
        Machine* station = machine("Station", 3, 10);
        connect(addSource("Source", 0, 1), station);
        auto* partB = new LoggedPart(log);
        ASSERT_TRUE(root->adopt(partB, false));
        partB->setName("B", 4);
        NwSource* sourceB = addSource("SourceB", 0, 1);
        sourceB->path().assignObject(partB);
        connect(sourceB, station);
        connect(station, station);
        MatCarrier& grid = carrierOf("Station");
        grid.prepTime().setConstant(4);
        ASSERT_TRUE(grid.setFlagSetting(MatCarrier::FlagSetting::automaticSetUp, true, true));
        ASSERT_TRUE(grid.setFlagSetting(MatCarrier::FlagSetting::setUpForType, true, true));
    }
    // Both parts enter at 0 s; the machine sets up for Part until 4 s and for B until 8 s, and
    // they work until 14 s and 18 s. From then on each part's move to another place sets the
    // machine up for its type, 4 s, before its 10 s of work: Part enters at 14 k s, B at 18 +
    // 14 k s, and each 14 s from 14 s on the machine sets up for 8 s (the set-up counts while
    // the other part works) and works 6 s; the last 13 s to 195 s set up 8 and work 5.
    void setUpForTypeAsWorkedOut(const ShortWays&) {
        EXPECT_DOUBLE_EQ(number("Station", "StatSetupTime"), 8 + 12 * 8 + 8);
        EXPECT_DOUBLE_EQ(number("Station", "StatWorkingTime"), 6 + 12 * 6 + 5);
        EXPECT_EQ(number("Station", "StatNumIn"), 14 + 14);
    }

    // Two parts fed at once for a place of 1 s that is its own only successor: the first goes
    // back into the place it is on each time its work ends, and the second waits at the source.
    void partGoingBackIntoItsPlace() {
        auto* station = add<Place>("Station");
        connect(addSource("Source", 0, 2), station);
        connect(station, station);
        carrierOf("Station").procTime().setConstant(1);
    }
    // The first part enters at 0 s and again at each whole second after: to 29.5 s 30 entries,
    // no exit, and the place holds it once; the second part is still on the source.
    void goingBackAsWorkedOut(const ShortWays& taken) {
        EXPECT_GT(taken.fromSingle, 0u);
        const struct {
            const char* station;
            const char* member;
            double value;
        } figures[] = {
            {"Station", "StatNumIn", 30},   {"Station", "StatNumOut", 0},
            {"Station", "StatMaxNumMU", 1}, {"Station", "NumMU", 1},
            {"Source", "NumMU", 1},
        };
        for (const auto& figure : figures)
            EXPECT_EQ(number(figure.station, figure.member), figure.value)
                << figure.station << "." << figure.member;
    }

    // The gate let out the parts made at 7 k s, k = 0 to 41, at 7 k + 5 s; each time the four
    // parts of the machine were on it, as a move takes one from place to place in one event.
    void frameObserverSawEveryPart(const ShortWays& taken) {
        EXPECT_GT(taken.gridMoves, 0u);
        EXPECT_EQ(number(nullptr, "Exits"), 42);
        EXPECT_EQ(number(nullptr, "Seen"), 4 * 42);
        EXPECT_EQ(number("Station", "StatNumIn"), 4 * 30);
    }
};

TEST_P(ShortWayProofTest, RunsAlikeBothWaysWithTheFiguresWorkedOut) {
    (this->*GetParam().build)();
    // As the batch host's pump: the queued controls run between the events.
    const ShortWays taken = proveShortWays(GetParam().end, [] { Interpreter::runPending(); });
    (this->*GetParam().figure)(taken);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShortWayProofTest,
    testing::Values(Row{"GridWithEnergy", &ShortWayProofTest::gridWithEnergy, 990,
                        &ShortWayProofTest::energyAsWorkedOut},
                    Row{"GridInAnObservedFrame", &ShortWayProofTest::gridInAnObservedFrame, 295,
                        &ShortWayProofTest::frameObserverSawEveryPart},
                    Row{"InactivePlace", &ShortWayProofTest::inactivePlace, 100,
                        &ShortWayProofTest::placeKeptItsPartUnworked},
                    Row{"GridSettingUpAfterEveryThirdPart",
                        &ShortWayProofTest::gridSettingUpAfterEveryThirdPart, 200,
                        &ShortWayProofTest::setUpAsWorkedOut},
                    Row{"GridSettingUpForEachType", &ShortWayProofTest::gridSettingUpForEachType,
                        195, &ShortWayProofTest::setUpForTypeAsWorkedOut},
                    Row{"PartGoingBackIntoItsPlace", &ShortWayProofTest::partGoingBackIntoItsPlace,
                        29.5, &ShortWayProofTest::goingBackAsWorkedOut}),
    ParamName<&Row::label>());

// The trace with the units' numbers left out: a reset keeps the count of a unit class, so the
// units of the run after it carry other numbers than those of a fresh run.
std::vector<std::string> withoutUnitNumbers(const std::vector<std::string>& trace) {
    static const std::regex number(R"(\.Part:[0-9]+)");
    std::vector<std::string> lines;
    for (const std::string& line : trace)
        lines.push_back(std::regex_replace(line, number, ".Part:#"));
    return lines;
}

// A reset after the first of the moves at 60 s, in the midst of them, by the controller or by a
// method of the model, and a start at once: the run after it repeats the fresh run, event for
// event, and both ways alike.
TEST_F(ProofModelTest, AResetDuringTheRunStartsItAfreshBothWays) {
    holdModel();
    ModelTest::method(frame, "Restart")
        ->core()
        .setSource("EventController.reset\nEventController.start\n");
    const std::vector<std::string> fresh = withoutUnitNumbers(runBothWays(195));
    const struct {
        const char* by;
        std::function<void()> reset;
    } cases[] = {
        {"the controller",
         [this] {
             controller->requestReset();
             controller->requestStart(false);
         }},
        {"a method", [this] { EXPECT_TRUE(runText(".Model.Restart").empty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        // Once in each way's run.
        std::map<bool, bool> reset;
        const ShortWays before = ShortWays::taken();
        const std::vector<std::string> trace = runBothWays(195, [&] {
            if (controller->absoluteTime() >= 55 && !reset[EventCtl::plainMovesEnabled()]) {
                reset[EventCtl::plainMovesEnabled()] = true;
                c.reset();
            }
        });
        EXPECT_EQ(reset.size(), 2u);
        EXPECT_GT(ShortWays::taken().since(before).gridMoves, 0u);
        // The trace file holds the run from the reset on: the entries at 0, 10, ... 190 s.
        EXPECT_EQ(withoutUnitNumbers(trace), fresh);
        EXPECT_EQ(number("Station", "StatNumIn"), 4 * 20);
    }
}

// The hold model written at 35 s, while its parts work on their fourth places, and read with
// the machine not active: at 40 s each part moves to a free place, where it stays unworked, as
// a station that is not active takes no unit into work. Each way runs on from the text read.
TEST_F(ProofModelTest, PartsMovingOnAnInactiveGridStayUnworkedBothWays) {
    holdModel();
    clockIntoSink();
    run(35);
    const std::string text = readInactive("Station");
    const ShortWays taken =
        proveShortWays(100, {}, [&] { reload([&](std::string& read) { read = text; }); });
    EXPECT_EQ(taken.gridMoves, 0u);
    EXPECT_GT(taken.fromSingle, 0u);
    // Four entries at 0, 10, 20, 30 and 40 s.
    EXPECT_EQ(number("Station", "StatNumIn"), 4 * 5);
    EXPECT_EQ(number("Station", "NumMU"), 4);
    EXPECT_EQ(number("Station", "ResWorking"), 0);
}

// The part that first lies on the machine's first place is watched from then on, so its moves
// take the general way, and it is told the same both ways whenever its work ends or begins.
TEST_F(ProofModelTest, AnObservedPartOnTheGridIsToldTheSameBothWays) {
    auto& grid = static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(holdModel()));
    std::map<bool, MatToken*> observed;
    // What the observer is told in each way's run from its first event on: before it, the
    // reset deletes the part watched in the run before.
    std::map<bool, std::vector<std::string>> told;
    std::map<bool, bool> begun;
    const ShortWays taken = proveShortWays(95, [&] {
        const bool way = EventCtl::plainMovesEnabled();
        if (begun[way])
            told[way].insert(told[way].end(), observer.told.begin(), observer.told.end());
        begun[way] = true;
        observer.told.clear();
        if (!observed[way]) {
            observed[way] = grid.placeAt(1, 1)->topUnit();
            if (observed[way]) {
                ASSERT_NE(observer.watch(*observed[way], "Finished"), nullptr);
            }
        }
    });
    // Each part moves at 10, 20, ... 90 s; the watched one's nine moves take the general way,
    // and it is told of the nine ends of its work and the nine beginnings after them.
    EXPECT_EQ(taken.gridMoves, 3u * 9);
    EXPECT_EQ(told[false], told[true]);
    EXPECT_EQ(told[false].size(), 2u * 9);
}

// The hold model, whose machine gets an Unblock Control at 15 s that counts its calls in the
// frame's attribute "Calls". Four parts enter at 0 s and move to free places at 10 s; at 20 s
// each part's move back into the machine calls the control instead (the machine has one), which
// moves none, so the four parts stay finished where they are.
TEST_F(ProofModelTest, AnUnblockControlSetDuringTheRunHoldsThePartsOnTheGridBothWays) {
    holdModel();
    clockIntoSink();
    userAttribute(*frame, "Calls");
    ModelTest::method(frame, "reset")->core().setSource(".Model.Calls := 0\n");
    TestMethod* control = ModelTest::method(frame, "Pull");
    control->core().setSource(".Model.Calls := .Model.Calls + 1\n");
    PathVar pull;
    pull.assignObject(control);
    MatCarrier& grid = carrierOf("Station");
    const ShortWays taken = proveShortWays(
        100,
        [&] {
            if (controller->absoluteTime() >= 15 && !grid.control(MatCarrier::Control::pull))
                grid.setControl(MatCarrier::Control::pull, &pull, true);
            Interpreter::runPending();
        },
        [&] {
            PathVar none;
            grid.setControl(MatCarrier::Control::pull, &none, true);
            reset();
        });
    EXPECT_EQ(taken.gridMoves, 4u);
    EXPECT_EQ(number("Station", "StatNumIn"), 4 * 2);
    EXPECT_EQ(number(nullptr, "Calls"), 4);
    int finished = 0;
    for (std::int32_t x = 1; x <= 5; ++x)
        if (const MatToken* held = static_cast<ArrayCarrier&>(grid).placeAt(x, 1)->topUnit())
            finished += held->finishedTime() != -1;
    EXPECT_EQ(finished, 4);
}

// Told of a member of what it watches, it runs its reaction at once, within the notice.
class ReactingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        if (react)
            react();
    }
    std::function<void()> react;
};

class ReactingPlaceObserverTest;

// One part moves between the two places of a machine, 10 s on each: it lies on place (1, 1)
// from 0 s, (2, 1) from 10 s, (1, 1) from 20 s and so on. An observer of one place's contents
// reacts once, at the first notice from 45 s on that finds the place empty (it was left) or
// occupied (it was entered): the part's move at 50 s from (1, 1) to (2, 1).
struct Reaction {
    const char* label;
    std::int32_t watchedColumn;
    bool whenOccupied;
    void (ReactingPlaceObserverTest::*react)();
    void (ReactingPlaceObserverTest::*figure)();
};

class ReactingPlaceObserverTest : public ProofModelTest,
                                  public testing::WithParamInterface<Reaction> {
public:
    ArrayCarrier& grid() { return static_cast<ArrayCarrier&>(carrierOf("Station")); }
    MatToken* partOn(std::int32_t column) { return grid().placeAt(column, 1)->topUnit(); }

    void makeInactive() { grid().setActive(false); }
    void deletePart() {
        ASSERT_NE(moving, nullptr);
        moving->deleteObject();
    }
    void lockEntrance() {
        ASSERT_TRUE(grid().setFlagSetting(MatCarrier::FlagSetting::entranceLocked, true, true));
    }

    // Not active from the moment place (1, 1) is left, the machine takes the part into (2, 1)
    // unworked, and it stays there: entries at 0, 10, ... 50 s.
    void leftUnworkedOnTheSecondPlace() {
        EXPECT_EQ(number("Station", "StatNumIn"), 6);
        ASSERT_NE(partOn(2), nullptr);
        EXPECT_TRUE(partOn(2)->hasFlag(MatToken::waiting));
        EXPECT_EQ(number("Station", "ResWorking"), 0);
    }
    // Made not active while the part enters (2, 1), after its work there began: its work ends
    // at 60 s all the same, and it moves onto (1, 1), where it stays unworked.
    void leftUnworkedOnTheFirstPlace() {
        EXPECT_EQ(number("Station", "StatNumIn"), 7);
        ASSERT_NE(partOn(1), nullptr);
        EXPECT_TRUE(partOn(1)->hasFlag(MatToken::waiting));
        EXPECT_EQ(number("Station", "ResWorking"), 0);
    }
    // Deleted on its way, the part still entered (2, 1) at 50 s, and the machine is empty.
    void goneAfterItsSixthEntry() {
        EXPECT_EQ(number("Station", "StatNumIn"), 6);
        EXPECT_EQ(number("Station", "NumMU"), 0);
        // In each way's run the sink deleted the clock's parts, and the observer the one part.
        EXPECT_EQ(log.deletedBefore(100).size(), 2 * (number("Sink", "StatNumIn") + 1));
    }
    // The part already admitted enters (2, 1) at 50 s; at 60 s its move back onto (1, 1) finds
    // the entrance locked, and it waits finished on (2, 1).
    void blockedOnTheSecondPlace() {
        EXPECT_EQ(number("Station", "StatNumIn"), 6);
        ASSERT_NE(partOn(2), nullptr);
        EXPECT_NE(partOn(2)->finishedTime(), -1);
    }

    // Reacts once the run is on: the reset's deletions tell the observer too.
    void watch(PE_Stack& place) {
        watched = &place;
        reacting.react = [this] {
            if (MatToken* lying = watched->topUnit())
                moving = lying;
            if (!armed || (watched->topUnit() != nullptr) != GetParam().whenOccupied ||
                controller->absoluteTime() < 45)
                return;
            armed = false;
            (this->*GetParam().react)();
        };
        ZYQ_TableString occupied("Occupied");
        ASSERT_EQ(place.addObserver(entry, &reacting, occupied.getEntry()), &place);
    }
    void TearDown() override {
        if (watched)
            watched->removeObserver(&reacting, entry);
        ProofModelTest::TearDown();
    }

    PE_Stack* watched = nullptr;
    std::uint64_t entry = 0;
    bool armed = false;
    // The part that was on the watched place when its notice came, as the one to delete.
    MatToken* moving = nullptr;
    ReactingObserver reacting;
};

TEST_P(ReactingPlaceObserverTest, RunsAlikeBothWaysWithTheFiguresWorkedOut) {
    Machine* station = machine("Station", 2, 10);
    connect(addSource("Source", 0, 1), station);
    connect(station, station);
    clockIntoSink();
    watch(*grid().placeAt(GetParam().watchedColumn, 1));
    proveShortWays(100, {}, [&] {
        armed = false;
        grid().setActive(true);
        ASSERT_TRUE(grid().setFlagSetting(MatCarrier::FlagSetting::entranceLocked, false, true));
        reset();
        moving = nullptr;
        armed = true;
    });
    EXPECT_FALSE(armed) << "it reacted";
    (this->*GetParam().figure)();
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactingPlaceObserverTest,
    testing::Values(Reaction{"LeftPlaceMakesTheMachineInactive", 1, false,
                             &ReactingPlaceObserverTest::makeInactive,
                             &ReactingPlaceObserverTest::leftUnworkedOnTheSecondPlace},
                    Reaction{"EntryPlaceMakesTheMachineInactive", 2, true,
                             &ReactingPlaceObserverTest::makeInactive,
                             &ReactingPlaceObserverTest::leftUnworkedOnTheFirstPlace},
                    Reaction{"LeftPlaceDeletesThePart", 1, false,
                             &ReactingPlaceObserverTest::deletePart,
                             &ReactingPlaceObserverTest::goneAfterItsSixthEntry},
                    Reaction{"LeftPlaceLocksTheEntrance", 1, false,
                             &ReactingPlaceObserverTest::lockEntrance,
                             &ReactingPlaceObserverTest::blockedOnTheSecondPlace}),
    ParamName<&Reaction::label>());

} // namespace short_way_proof_test
