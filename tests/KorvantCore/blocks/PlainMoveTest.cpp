#include "KorvantCore/units/PlainMove.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef NDEBUG

namespace {

// The hold model: parts fed at once into a machine of one place more than parts, which is its
// own successor; each part works a uniformly drawn time and enters the machine again.
class PlainMoveTest : public ModelTest {
protected:
    static constexpr std::int32_t parts = 4;
    static constexpr double end = 200;

    void SetUp() override {
        ModelTest::SetUp();
        onEvent = {};
        source = add<NwSource>("Source");
        station = add<Machine>("Station");
        connect(source, station);
        connect(station, station);
        source->path().assignObject(part);
        source->setNumber(parts);
        source->interval().setConstant(0);
        std::string error;
        ASSERT_TRUE(grid().setDimensions(parts + 1, 1, error)) << error;
        ASSERT_EQ(grid().procTime().setKindAndParameters(2, "0, 20"), 0);
    }
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*station->getCarrier()); }
    Method* method(const char* name, const char* source) {
        auto* made = add<Method>(name);
        made->core().setSource(source);
        return made;
    }
    void setControl(MatCarrier::Control which, Method* control) {
        PathVar path;
        path.assignObject(control);
        grid().setControl(which, &path, true);
    }

    // Runs the model both ways, which must show the same (runBothWays); the moves the short
    // way made.
    std::uint64_t plainMovesOfBothWays() {
        const std::uint64_t before = PlainMove::madeMoves();
        const std::vector<std::string> trace = runBothWays(end, onEvent);
        EXPECT_FALSE(trace.empty());
        return PlainMove::madeMoves() - before;
    }

    NwSource* source = nullptr;
    Machine* station = nullptr;
    // What the model does to itself after each event, in both runs alike.
    std::function<void()> onEvent;
    // It outlives the model, which tells it when it goes.
    RecordingObserver observer;
};

TEST_F(PlainMoveTest, EverySteadyMoveOfTheHoldModelTakesTheShortWay) {
    const std::uint64_t plainMoves = plainMovesOfBothWays();
    // Every entry of the short way's run after the source's is a move from a place of the grid
    // to another.
    const std::vector<std::string> entries = runText("print .Model.Station.StatNumIn - 4\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::to_string(plainMoves), entries.front());
    EXPECT_GT(plainMoves, 10u) << "the parts cycle";
}

TEST_F(PlainMoveTest, AMoveThatIsNotPlainTakesTheGeneralWayWithTheSameResults) {
    struct Case {
        const char* setting;
        std::function<void()> apply;
        bool shortWay; // some moves still take the short way
    };
    const Case cases[] = {
        {"a single part, whose end of work leaves the station waiting for no time",
         [&] {
             source->setNumber(1);
             std::string error;
             ASSERT_TRUE(grid().setDimensions(2, 1, error)) << error;
         },
         true},
        {"an exit control",
         [&] { setControl(MatCarrier::Control::exit, method("Leave", "@.move(1)\n")); }, false},
        {"an Unblock Control",
         [&] { setControl(MatCarrier::Control::pull, method("Pull", "print ?.name\n")); }, false},
        {"an entrance control",
         [&] { setControl(MatCarrier::Control::entry, method("Enter", "print @.name\n")); }, false},
        {"a pause of the station from 50 s to 100 s, outside which the moves are plain",
         [&] {
             onEvent = [this] {
                 const double now = controller->absoluteTime();
                 ShiftManager& shift = grid().shiftLink();
                 if (now >= 50 && now < 100 && !shift.inPause())
                     shift.beginPause(controller, -1);
                 else if (now >= 100 && shift.inPause())
                     shift.endPause(controller, true);
             };
         },
         true},
        {"an observer of the station's contents",
         [&] { ASSERT_NE(observer.watch(grid(), "NumMU"), nullptr); }, false},
        {"observers of every place's contents",
         [&] {
             for (std::int32_t x = 1; x <= parts + 1; ++x)
                 ASSERT_NE(observer.watch(*grid().placeAt(x, 1), "Cont"), nullptr) << x;
         },
         false},
        {"a random exit strategy",
         [&] { grid().exitStrategy()->setKind(MatCarrierSelection::random); }, false},
        {"a locked exit",
         [&] { grid().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true); }, false},
        {"no free place but the unit's own",
         [&] {
             std::string error;
             ASSERT_TRUE(grid().setDimensions(parts, 1, error)) << error;
         },
         false},
        {"a second successor, a drain, which the parts leave to",
         [&] { connect(station, add<Drain>("Drain")); }, false},
        {"a recovery time", [&] { grid().relaxTime().setConstant(1); }, false},
        {"parts with a carrier of their own, made from their class's",
         [&] {
             auto carrier = std::make_unique<ArrayCarrier>(*part, nullptr, NwObj::modeNewClass);
             carrier->setActive(false);
             part->setCarrier(std::move(carrier));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        c.apply();
        EXPECT_EQ(plainMovesOfBothWays() > 0, c.shortWay);
        TearDown();
        SetUp();
    }
}

// Who hears of a station's moves and states may change during a run: from the next move on,
// every booking reaches the newcomer, a move the newcomer would hear of takes the general way,
// and one that nobody hears of any more takes the short way again. The change is made at the
// first event from 50 s on, and taken back before each way's run.
TEST_F(PlainMoveTest, WhoComesOrGoesDuringARunHearsFromTheNextMoveOn) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<void()> takeBack;
        std::uint8_t follower; // the station's follower that comes or goes
        bool comes;
        bool shortWayAfter; // moves after the change still take the short way
    };
    const auto watchStation = [this] { ASSERT_NE(observer.watch(grid(), "NumMU"), nullptr); };
    const auto unwatchStation = [this] { grid().removeObserver(&observer, 0); };
    const Case cases[] = {
        {"an observer of the station", watchStation, unwatchStation, MatCarrier::observersFollow,
         true, false},
        {"the observer goes", unwatchStation, watchStation, MatCarrier::observersFollow, false,
         true},
        {"an energy record", [this] { grid().setEnergy(true, true); },
         [this] { grid().setEnergy(false, true); }, MatCarrier::energyFollows, true, true},
        {"a failure profile", [this] { grid().failures().insertFailure(0, "Jam"); },
         [this] {
             if (!grid().failures().empty())
                 grid().failures().removeFailure(0);
         },
         MatCarrier::failuresFollow, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        if (!c.comes)
            c.takeBack();
        bool applied = false;
        std::uint64_t movesAtChange = 0;
        onEvent = [&] {
            if (applied || controller->absoluteTime() < 50)
                return;
            applied = true;
            movesAtChange = PlainMove::madeMoves();
            c.apply();
        };
        const auto start = [&] {
            if (applied)
                c.takeBack();
            applied = false;
            reset();
        };
        EXPECT_FALSE(runBothWays(end, onEvent, start).empty());
        ASSERT_TRUE(applied);
        // The last run is the short way's.
        EXPECT_EQ(PlainMove::madeMoves() > movesAtChange, c.shortWayAfter);
        EXPECT_EQ((grid().stateFollowers() & c.follower) != 0, c.comes);
        TearDown();
        SetUp();
    }
}

// A stop or a pause from 50 s to 100 s interrupts the station from the next move on, and the
// moves after its end take the short way again; both ways give the same.
TEST_F(PlainMoveTest, AStopOrAPauseDuringARunHoldsTheStationUntilItEnds) {
    struct Case {
        const char* interruption;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"a stop", [this] { grid().stop(controller); }, [this] { grid().resume(controller); }},
        {"a pause", [this] { grid().shiftLink().beginPause(controller, -1); },
         [this] { grid().shiftLink().endPause(controller, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interruption);
        // Events go on while the station stands.
        connect(addSource("Ticker", 10), add<Drain>("Sink"));
        int phase = 0;
        std::uint64_t movesAtEnd = 0;
        onEvent = [&] {
            const double now = controller->absoluteTime();
            if (phase == 0 && now >= 50) {
                c.begin();
                EXPECT_TRUE(grid().isInterrupted());
                phase = 1;
            } else if (phase == 1 && now >= 100) {
                c.end();
                EXPECT_FALSE(grid().isInterrupted());
                movesAtEnd = PlainMove::madeMoves();
                phase = 2;
            }
        };
        const auto start = [&] {
            phase = 0;
            reset();
        };
        EXPECT_FALSE(runBothWays(end, onEvent, start).empty());
        ASSERT_EQ(phase, 2);
        EXPECT_GT(PlainMove::madeMoves(), movesAtEnd);
        TearDown();
        SetUp();
    }
}

// A station derived from one with failures gets copies of them as it is made, before its
// statistics are asked for: without a record of its own it still hears of them.
TEST_F(PlainMoveTest, ADerivedStationWithoutStatisticsFollowsTheFailuresItCopied) {
    grid().setStatistics(false, true);
    grid().failures().insertFailure(0, "Jam");
    auto* derived = new Machine(station, NwObj::modeDerive);
    place(derived, "Derived");
    const auto& carrier = static_cast<const MatCarrier&>(*derived->getCarrier());
    ASSERT_EQ(carrier.failures().count(), 1);
    ASSERT_FALSE(carrier.statisticsOn());
    EXPECT_EQ(carrier.stateFollowers(), MatCarrier::failuresFollow);
}

// A store keeps its parts on a grid too, but takes each in through its own insert (it serves
// the assembly stations that ordered the part): read from a file whose store carrier is
// active and its own successor, its moves take the general way.
TEST_F(ModelTest, AStoreOnAnActiveGridTakesItsPartsInThroughItsOwnInsert) {
    auto* source = add<NwSource>("Source");
    auto* store = add<NW_Store>("Store");
    connect(source, store);
    connect(store, store);
    source->path().assignObject(part);
    source->setNumber(4);
    source->interval().setConstant(0);
    auto& grid = static_cast<ArrayCarrier&>(*store->getCarrier());
    std::string error;
    ASSERT_TRUE(grid.setDimensions(5, 1, error)) << error;
    ASSERT_EQ(grid.procTime().setKindAndParameters(2, "0, 20"), 0);
    grid.setActive(true);
    const std::uint64_t before = PlainMove::madeMoves();
    EXPECT_FALSE(runBothWays(200).empty());
    EXPECT_EQ(PlainMove::madeMoves(), before);
    const std::vector<std::string> entries = runText("print .Model.Store.StatNumIn > 8\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front(), "true") << "the parts cycle through the store";
}

} // namespace

#endif
