// How a conveyor belt holds and restarts with its units: a belt that does not accumulate stops
// as a whole when one of its units halts and runs again when it resumes; with the automatic
// stop a belt stands while it has nothing to carry. Units 1 m long with their booking point at
// the front; the times are worked out by hand.
#include "KorvantCore/elements/ShiftManager.h"
#include "tests/KorvantCore/blocks/EntryLog.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using Times = std::vector<double>;

class LineHoldsModelTest : public LineModelTest {
protected:
    void setAccumulating(bool on) {
        ASSERT_EQ(Request("Accumulating").boolean(on).assign(*line).getErrorNumber(), 0u);
    }
    // The first time each unit's front stood at the exit, by the unit's number.
    void noteArrivals() {
        for (int i = 0; i < conveyor().unitCount(); ++i) {
            MatToken* unit = conveyor().unitAt(i);
            if (PE_Line::nearlyEqual(front(*unit), conveyor().length()))
                arrivals.try_emplace(unit->number(), now());
        }
    }
    // The instants the belt's speed fell to 0 and rose from it.
    void noteBeltSpeed() {
        const double speed = conveyor().currentSpeed();
        if ((speed == 0) != (beltSpeed == 0))
            (speed == 0 ? stops : starts).push_back(now());
        beltSpeed = speed;
    }
    Times arrivalsOf(std::initializer_list<std::int32_t> numbers) const {
        Times times;
        for (std::int32_t number : numbers) {
            auto found = arrivals.find(number);
            times.push_back(found == arrivals.end() ? -1 : found->second);
        }
        return times;
    }

    std::map<std::int32_t, double> arrivals;
    double beltSpeed = 0;
    Times stops;
    Times starts;
};

struct HoldCase {
    bool accumulating;
    // When the third, fourth and fifth unit reach the exit.
    Times arrivals;
    Times beltStops;
};

class BeltHoldTest : public LineHoldsModelTest, public ::testing::WithParamInterface<HoldCase> {};

// The second unit halts at the exit at 12 while the place works until 15. On a belt that does
// not accumulate the units behind stand where they are until it goes on, so each of them has
// two metres left when the belt runs again; on an accumulating belt they close up meanwhile.
TEST_P(BeltHoldTest, AHaltingUnitHoldsTheBeltUnlessItAccumulates) {
    build(2, 10, true);
    setAccumulating(GetParam().accumulating);
    EntryLog intoPlace(*place);
    run(28, [&] {
        intoPlace.look();
        noteArrivals();
        noteBeltSpeed();
    });
    EXPECT_EQ(intoPlace.times(), (Times{10, 15, 20, 25}));
    EXPECT_EQ(arrivalsOf({3, 4, 5}), GetParam().arrivals);
    EXPECT_EQ(stops, GetParam().beltStops);
}

INSTANTIATE_TEST_SUITE_P(Accumulating, BeltHoldTest,
                         ::testing::Values(HoldCase{false, {17, 22, 27}, {12, 17, 22, 27}},
                                           HoldCase{true, {16, 21, 26}, {}}));

// An accelerating belt that does not accumulate stands while the second unit waits at the
// exit from 12. The units coming on at 12 and 14 stand with it: woken as the units ahead halt,
// they would set off, close up on the standing unit ahead and set off again, for ever, at one
// instant. Each time the place takes a unit, at 15.5, 20.5 and 25.5, the belt speeds up at
// 1 m/s² for 1 s over 0.5 m and covers the 1.5 m left to the exit in 1.5 s more.
TEST_F(LineHoldsModelTest, UnitsComingOntoAHeldAcceleratingBeltStandWithIt) {
    build(2, 10, true);
    setAccumulating(false);
    ASSERT_EQ(Request("AccelerationEnabled").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    EntryLog intoPlace(*place);
    double instant = -1;
    int eventsThen = 0;
    run(29, [&] {
        intoPlace.look();
        noteArrivals();
        noteBeltSpeed();
        eventsThen = now() == instant ? eventsThen + 1 : 0;
        instant = now();
        if (eventsThen == 1000) {
            ADD_FAILURE() << "the run stands at " << instant;
            controller->stop();
        }
    });
    EXPECT_EQ(intoPlace.times(), (Times{10.5, 15.5, 20.5, 25.5}));
    EXPECT_EQ(arrivalsOf({3, 4, 5}), (Times{18, 23, 28}));
    EXPECT_EQ(stops, (Times{12, 18, 23, 28}));
}

// With the automatic stop, three units for a place busy 5 s: the third closes up behind the
// second at 13, when every unit on the belt waits, and the belt stops; the second going on
// into the place at 15 lets the third move again, which starts the belt, until it too waits at
// the exit at 16.
TEST_F(LineHoldsModelTest, AnEnergySavingBeltStopsWhileAllItsUnitsWait) {
    build(2, 10, true);
    source->setNumber(3);
    ASSERT_EQ(Request("AutomaticStop").boolean(true).assign(conveyor()).getErrorNumber(), 0u);
    run(14, [&] { noteBeltSpeed(); });
    EXPECT_TRUE(conveyor().stoppedBySaveEnergy());
    EXPECT_TRUE(conveyor().isBlocked());
    EXPECT_FALSE(conveyor().isWaiting());
    EXPECT_FALSE(conveyor().isWorking());
    runOn(30, [&] { noteBeltSpeed(); });
    EXPECT_EQ(starts, (Times{0, 15}));
    EXPECT_EQ(stops, (Times{13, 16}));
    EXPECT_EQ(log.deleted, (Times{15, 20, 25}));
}

// In a pause of its shift from 5 to 10 the line is neither waiting, working nor blocked,
// whether its belt accumulates or not; after the pause its units go on, five seconds later.
TEST_F(LineHoldsModelTest, APausedLineReportsNoneOfTheThreeStates) {
    for (bool accumulating : {true, false}) {
        SCOPED_TRACE(accumulating);
        build(2, 10, false);
        setAccumulating(accumulating);
        // A clock of its own marks every second.
        auto* clock = add<NwSource>("Clock");
        auto* sink = add<Drain>("Sink");
        clock->path().assignObject(part);
        clock->setNumber(-1);
        clock->interval().setConstant(1);
        connect(clock, sink);
        ShiftManager& shift = MatCarrier::carrierOf(line)->shiftLink();
        ProdElement& deleting =
            *MatCarrier::carrierOf(static_cast<Node*>(frame->findChild("Drain")))->getElement();
        std::vector<bool> states;
        Times deleted;
        run(20, [&] {
            if (now() == 5) {
                shift.beginPause(controller, -1);
            } else if (now() == 7 && states.empty()) {
                states = {conveyor().isWaiting(), conveyor().isWorking(), conveyor().isBlocked()};
            } else if (now() == 10) {
                shift.endPause(controller, true);
            }
            while (static_cast<std::size_t>(Request("StatDeleted").call(deleting).getInteger()) >
                   deleted.size())
                deleted.push_back(now());
        });
        EXPECT_EQ(states, (std::vector<bool>{false, false, false}));
        EXPECT_EQ(deleted, (Times{15, 17, 19}));
        for (const char* name : {"Source", "Line", "Drain", "Clock", "Sink"})
            frame->findChild(name)->deleteNow();
    }
}

// Three standing belts that do not accumulate joined in a ring, each holding a unit whose rear
// lies on the belt before: a unit restarting on one at 1 m/s starts each belt once.
TEST_F(LineHoldsModelTest, ARestartRunsOnceRoundARingOfBelts) {
    std::vector<Line*> ring;
    for (const char* name : {"First", "Second", "Third"}) {
        ring.push_back(add<Line>(name));
        setLength(ring.back(), 10);
        ASSERT_EQ(Request("Accumulating").boolean(false).assign(*ring.back()).getErrorNumber(), 0u);
        ASSERT_EQ(Request("Speed").number(0).assign(conveyorOf(ring.back())).getErrorNumber(), 0u);
    }
    for (std::size_t i = 0; i < ring.size(); ++i)
        connect(ring[i], ring[(i + 1) % ring.size()]);
    reset();
    for (Line* belt : ring) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const char* error = nullptr;
        ASSERT_TRUE(unit->moveByMethod(MatToken::transferByInsert, belt, 0.5, controller, error));
        ASSERT_NE(unit->firstSegment()->nextOfUnit, nullptr) << "its rear lies on the belt before";
    }
    for (Line* belt : ring)
        ASSERT_EQ(conveyorOf(belt).currentSpeed(), 0) << "a belt of speed 0 stands";
    conveyorOf(ring[0]).restartChain(controller, 1);
    for (Line* belt : ring)
        EXPECT_EQ(conveyorOf(belt).currentSpeed(), 1) << belt->getName();
}

} // namespace
