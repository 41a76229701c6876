/*
 * Checks when a grid of places counts as waiting, working or blocked, and how its statistics,
 * failure timing, energy states and set-up follow from that. Most tests use a machine with four
 * places, fill them with units that are finished or still in process, and read the state after a
 * change. Tests on statistics switch them on and reset them before fetching the record, so that
 * the bookings start from a known point. The timed tests run the controller to chosen moments and
 * look at flags, pending events or the working state there.
 */
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Gives the tests a machine on its own and two ways to fill a place: finishedAt for a unit that is
// done, processedAt for one that still needs time.
class ArrayCarrierStateTest : public StationTest {
protected:
    void SetUp() override {
        // The base class goes first, because the steps below use its models and controller.
        StationTest::SetUp();
        machine = new Machine(nullptr, NwObj::modeDerive);
        machine->setName("Machine", 4);
        models->adopt(machine, false);
        // Its frame would hand it the controller.
        machine->setEventCtl(controller);
    }
    // The carrier is fetched from the machine at each use. The cast is unchecked and relies on a
    // machine's carrier being an ArrayCarrier.
    ArrayCarrier& carrier() const { return static_cast<ArrayCarrier&>(*machine->getCarrier()); }
    // A unit put on the place directly: it is finished at once and waits to leave.
    Piece* finishedAt(std::uint32_t index) {
        Piece* unit = unitOf(part);
        // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a
        // value. A refused unit is therefore reported and still returned.
        EXPECT_TRUE(carrier().takeUnitIn(*unit, carrier().placeAtIndex(index), -1,
                                         MatToken::transferByInsert));
        return unit;
    }
    // A unit that enters the place and is processed for the time.
    Piece* processedAt(std::uint32_t index, double time) {
        Piece* unit = unitOf(part);
        // Set before the unit enters, so that this time applies to it. The constant stays on the
        // carrier afterwards and also holds for later units.
        carrier().procTime().setConstant(time);
        // As a transfer hands it over: no longer waiting.
        unit->setWaiting(false);
        // Entering by a move starts the processing, while the insert used by finishedAt skips it.
        // The two checks below make sure of that: a finished time of -1 means not finished yet.
        EXPECT_TRUE(carrier().takeUnitIn(*unit, carrier().placeAtIndex(index), -1,
                                         MatToken::transferByMove));
        EXPECT_EQ(unit->finishedTime(), -1);
        EXPECT_FALSE(unit->hasFlag(MatToken::waiting));
        return unit;
    }
    // Waiting, working and blocked, in that order. At most one is true in these tests, and a
    // failed station has none.
    std::vector<bool> states() const {
        return {carrier().isWaitingForUnits(), carrier().isWorkingOnUnits(),
                carrier().isBlockedByUnits()};
    }

    Machine* machine = nullptr;
};

TEST_F(ArrayCarrierStateTest, OccupationCountsAShareOfTheTimePerPlace) {
    carrier().setStatistics(true, true);
    // The reset comes before the record is fetched and before the occupation is added, so the
    // record starts from nothing.
    carrier().resetStatistics(*controller);
    StationStatistics* record = carrier().statistics();
    ASSERT_NE(record, nullptr);
    // 8 s on one of four places add 8 / 4 = 2 to the occupation.
    carrier().addOccupation(8, nullptr);
    EXPECT_EQ(record->occupation(), 2) << "a quarter on four places";
    std::string error;
    // Without places the share would be a division by zero. The sum must stay finite and keep its
    // 2.
    ASSERT_TRUE(carrier().setDimensions(0, 0, error)) << error;
    ASSERT_EQ(carrier().capacity(), 0);
    carrier().addOccupation(8, nullptr);
    EXPECT_TRUE(std::isfinite(record->occupation()));
    EXPECT_EQ(record->occupation(), 2) << "a grid without places adds nothing";
}

TEST_F(ArrayCarrierStateTest, AMachineIsBlockedOnlyWhenEveryPlaceHoldsAFinishedUnit) {
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false})) << "empty: waiting";
    for (std::uint32_t index = 0; index < 3; ++index)
        finishedAt(index);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false})) << "a place is free";
    Piece* working = processedAt(3, 100);
    EXPECT_EQ(working->remainingProcessingTime(), 100);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}))
        << "one unit still in process: working, not blocked";
    // The unit in process has to go first: it holds place 3, which the fourth finished unit needs.
    working->destroyNow();
    finishedAt(3);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}))
        << "four finished units that cannot leave";
    // A failure takes precedence over what the units say: they are still finished and fill the
    // grid, yet the station no longer counts as blocked.
    carrier().setRunFlag(MatCarrier::anyFailed, true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false})) << "a failed station is neither";
}

TEST_F(ArrayCarrierStateTest, TheStateFollowsEveryChangeOfItsUnits) {
    Piece* first = finishedAt(0);
    finishedAt(1);
    finishedAt(2);
    Piece* working = processedAt(3, 100);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false})) << "a unit in process";
    // A unit that waits unfinished is neither in process nor finished. The station is then not
    // working, and not blocked either although it is full, which leaves waiting.
    working->setWaiting(true);
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}))
        << "full, with a unit that waits unfinished";
    working->setFinishedTime(controller->now());
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true})) << "every unit finished";
    // Both changes are needed to put a unit back in process: it must be unfinished, and it must
    // not wait.
    first->setFinishedTime(-1);
    first->setWaiting(false);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false})) << "in process again";
    // Frees place 0 while the three other units are finished. One free place is enough to turn
    // blocked into waiting.
    first->destroyNow();
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false})) << "a place has room";
    finishedAt(0);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true})) << "full again, all finished";
    working->destroyNow();
    processedAt(3, 100);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false})) << "a new unit in process";
    carrier().simReset(*controller);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}))
        << "reset: every unit in process again";
}

// A grid is full once every place holds a unit, and has room again when one leaves: its full
// period follows its places, not the element of a station of one.
TEST_F(ArrayCarrierStateTest, TheFullPeriodLastsWhileEveryPlaceHoldsAUnit) {
    carrier().setStatistics(true, true);
    carrier().resetStatistics(*controller);
    const StationStatistics* record = carrier().statistics();
    ASSERT_NE(record, nullptr);
    Piece* first = finishedAt(0);
    for (std::uint32_t index = 1; index < 3; ++index)
        finishedAt(index);
    EXPECT_FALSE(record->isOpen(StationStatistics::full)) << "a place is free";
    finishedAt(3);
    EXPECT_TRUE(record->isOpen(StationStatistics::full));
    // The period is counted when it opens, so the count is already 1 while it is still running.
    EXPECT_EQ(record->period(StationStatistics::full).count, 1);
    first->destroyNow();
    EXPECT_FALSE(record->isOpen(StationStatistics::full)) << "a place has room again";
}

TEST_F(ArrayCarrierStateTest, AContainerWaitsWhileItHasRoomAndIsBlockedWhenFull) {
    std::string error;
    auto* store = new TestNode("Store");
    models->adopt(store, false);
    // The node takes ownership of the carrier, so the grid has to be reached through the node from
    // here on.
    store->setCarrier(std::make_unique<ArrayCarrier>(*store, nullptr, NwObj::modeNewClass));
    auto& grid = static_cast<ArrayCarrier&>(*store->getCarrier());
    ASSERT_TRUE(grid.setDimensions(2, 1, error));
    // With no place named, the grid picks one itself. Two units fill the 2 × 1 grid.
    ASSERT_TRUE(grid.takeUnitIn(*unitOf(part), nullptr, -1, MatToken::transferByMove));
    EXPECT_FALSE(grid.isWorkingOnUnits()) << "only a machine works";
    EXPECT_TRUE(grid.isWaitingForUnits());
    ASSERT_TRUE(grid.takeUnitIn(*unitOf(part), nullptr, -1, MatToken::transferByInsert));
    EXPECT_FALSE(grid.isWaitingForUnits());
    // The first unit came by a move and the second by an insert. For a container only the number
    // of occupied places matters, not whether the units are finished.
    EXPECT_TRUE(grid.isBlockedByUnits()) << "full, whatever its units do";
}

// A change of one input of the state after a booking: the next booking follows it, although
// bookings with nothing changed return without computing the state.
class StateBookingTest;
// The change is a plain function pointer that takes the test as an argument, because the cases are
// built before a fixture exists. This is why StateBookingTest is declared ahead.
struct BookingCase {
    const char* change;
    void (*apply)(StateBookingTest& test, Piece& inProcess);
    int expected;
};

// The changes are public static members so that their addresses can be taken in the case list.
// They receive a StateBookingTest and not its base, because protected members of the base may be
// reached only through the derived type.
class StateBookingTest : public ArrayCarrierStateTest,
                         public testing::WithParamInterface<BookingCase> {
public:
    static void finish(StateBookingTest& test, Piece& unit) {
        unit.setFinishedTime(test.controller->now());
    }
    // Places 1 to 3 are filled first and the unit on place 0 finishes last, so the station becomes
    // blocked with that final step.
    static void fillWithFinished(StateBookingTest& test, Piece& unit) {
        for (std::uint32_t index = 1; index < 4; ++index)
            test.finishedAt(index);
        finish(test, unit);
    }
    static void setUpOnceEmpty(StateBookingTest& test, Piece& unit) {
        unit.destroyNow();
        // Books the empty station before the set-up begins. The booking made by the test then
        // differs from this one by the set-up alone.
        test.carrier().updateState(test.controller->absoluteTime());
        test.carrier().beginSetUp(test.controller, nullptr, std::string("Part"), false);
    }
    // The unit finishes between the stop and the resume, so the station runs again when the next
    // booking is made and must not fall back to working.
    static void finishWhileStopped(StateBookingTest& test, Piece& unit) {
        test.carrier().stop(test.controller);
        finish(test, unit);
        test.carrier().resume(test.controller);
    }
};

TEST_P(StateBookingTest, TheNextBookingFollowsTheChangedInput) {
    carrier().setStatistics(true, true);
    carrier().resetStatistics(*controller);
    Piece* unit = processedAt(0, 100);
    // The first booking computes the state. The second finds nothing changed and takes the short
    // way, which is the situation the next change has to break.
    for (int booking = 0; booking < 2; ++booking)
        carrier().updateState(controller->absoluteTime());
    const StationStatistics* record = carrier().statistics();
    ASSERT_EQ(record->openOperatingState(), StationStatistics::working);
    GetParam().apply(*this, *unit);
    // The controller is not run between the bookings, so the new state has to come from the
    // changed input and not from a later time.
    carrier().updateState(controller->absoluteTime());
    EXPECT_EQ(record->openOperatingState(), GetParam().expected) << GetParam().change;
}

// One finished unit leaves three places free, so the station waits; only when all four units are
// finished is it blocked.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StateBookingTest,
    testing::Values(BookingCase{"the unit in process finishes", &StateBookingTest::finish,
                                StationStatistics::waiting},
                    BookingCase{"every place holds a finished unit",
                                &StateBookingTest::fillWithFinished, StationStatistics::blocked},
                    BookingCase{"a set-up begins at the empty station",
                                &StateBookingTest::setUpOnceEmpty, StationStatistics::settingUp},
                    BookingCase{"the unit finishes while the station is stopped",
                                &StateBookingTest::finishWhileStopped,
                                StationStatistics::waiting}));

// The time until failures counted by operating time fall due, with units working side by side.
struct OperatingCase {
    // Contains the 2 s and 4 s that the two units in process still need. The work already done is
    // workSum less 6, so 10 means that 4 s are done.
    double workSum;
    // Operating time between two failures. What is still needed is the interval less the work
    // already done: 10 - 4 = 6 in the first case.
    double interval;
    // Seconds from now, or -1 when the units in process end before the interval is used up: an
    // interval of 20 needs 16 s more, but only 6 s of work are left.
    double expected;
};

class OperatingTimeTest : public ArrayCarrierStateTest,
                          public testing::WithParamInterface<OperatingCase> {};

TEST_P(OperatingTimeTest, UnitsInProcessShareTheTimeStillNeeded) {
    processedAt(0, 2);
    processedAt(1, 4);
    // A finished unit adds no operating time. It is here to show that only the two units in
    // process are counted.
    finishedAt(2);
    EXPECT_DOUBLE_EQ(carrier().operatingTimeUntil(0, GetParam().workSum, GetParam().interval),
                     GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sums, OperatingTimeTest,
                         testing::Values(
                             // rest 4, need 6: both units work 2 s (4), then one works 2 s more.
                             OperatingCase{10, 10, 4}, OperatingCase{10, 20, -1},
                             // rest 8, need 0: due now.
                             OperatingCase{14, 8, 0},
                             // rest 6, need 2: both units together cover it in 1 s.
                             OperatingCase{12, 8, 1},
                             // rest 4, need 5: 4 s shared, then the second unit alone 1 s more.
                             OperatingCase{10, 9, 3}));

// A machine in standby powers up for 2 s when a part comes: the parts that enter its places
// meanwhile hold their processing, and all of them go on once it is up.
TEST_F(ArrayCarrierStateTest, ThePartsOfEveryPlaceGoOnOnceTheMachineHasPoweredUp) {
    std::string error;
    ASSERT_TRUE(carrier().setDimensions(3, 1, error)) << error;
    carrier().setEnergy(true, true);
    carrier().energy()->setSetting(StationEnergy::standbyToOperational, 2);
    ASSERT_EQ(Request("EnergyCurrentState").text("Standby").assign(*machine).getErrorNumber(), 0u);
    std::vector<Piece*> parts;
    // The first part wakes the machine from standby; the other two enter while it is still
    // powering up.
    for (std::uint32_t place = 0; place < 3; ++place)
        parts.push_back(processedAt(place, 5));
    ASSERT_TRUE(carrier().isPoweringUpDown());
    for (Piece* held : parts)
        EXPECT_TRUE(held->hasFlag(MatToken::rememberedEv)) << "held while powering up";

    ASSERT_TRUE(runUntil(2));
    ASSERT_EQ(carrier().energyState(), StationEnergy::working);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(parts[i]->hasFlag(MatToken::rememberedEv)) << "place " << i;
        // Processing starts in full once the machine is up: 2 + 5 = 7 for all three parts, not the
        // 5 that would follow from their arrival at 0.
        EXPECT_EQ(pendingEvent(parts[i]).second, 7) << "place " << i;
    }
}

// The grid's set-up, held by a stop from 4 s with 6 s left, stays held when the stop ends at 8 s
// in standby, and goes on once the grid is operational at 10 s.
TEST_F(ArrayCarrierStateTest, ASetUpHeldInStandbyGoesOnOnceTheMachineIsOperational) {
    carrier().setEnergy(true, true);
    // The set-up of 10 s starts when the unit enters at 0, so the stop at 4 s leaves 6 s of it.
    carrier().prepTime().setConstant(10);
    Piece* unit = unitOf(part);
    unit->setWaiting(false);
    ASSERT_TRUE(
        carrier().takeUnitIn(*unit, carrier().placeAtIndex(0), -1, MatToken::transferByMove));
    ASSERT_TRUE(carrier().isSettingUp());
    const auto runTo = [&](double time) {
        tickAt(time);
        return runUntil(time);
    };
    ASSERT_TRUE(runTo(4));
    // Standby comes before the stop, so two reasons hold the set-up. Ending the stop takes away
    // only one of them.
    ASSERT_EQ(Request("EnergyCurrentState").text("Standby").assign(*machine).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*machine).getErrorNumber(), 0u);
    ASSERT_TRUE(runTo(8));
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*machine).getErrorNumber(), 0u);
    EXPECT_TRUE(carrier().hasFlag(MatCarrier::rememberedPrepEnd)) << "still held in standby";

    ASSERT_TRUE(runTo(10));
    ASSERT_EQ(Request("EnergyCurrentState").text("Operational").assign(*machine).getErrorNumber(),
              0u);
    EXPECT_FALSE(carrier().hasFlag(MatCarrier::rememberedPrepEnd));
    ASSERT_NE(carrier().setUpEndEvent(), nullptr);
    // The 6 s left are counted from the moment the grid is operational: 10 + 6 = 16. Going on when
    // the stop ended would give 14, and forgetting the hold would give 10.
    EXPECT_EQ(carrier().setUpEndEvent()->time, 16);
}

// The grid works only while a part is in process, not while its part waits for the set-up.
TEST_F(ArrayCarrierStateTest, TheMachineWorksOnlyWhileAPartIsInProcess) {
    // The set-up runs from 0 to 10 s and the processing from 10 to 15 s, so the checks at 10 and
    // 15 meet the start and the end of the work.
    carrier().prepTime().setConstant(10);
    carrier().procTime().setConstant(5);
    Piece* unit = unitOf(part);
    unit->setWaiting(false);
    ASSERT_TRUE(
        carrier().takeUnitIn(*unit, carrier().placeAtIndex(0), -1, MatToken::transferByMove));
    ASSERT_TRUE(carrier().isSettingUp());
    EXPECT_FALSE(carrier().isWorking()) << "the part waits for the set-up";
    ASSERT_TRUE(runUntil(10));
    EXPECT_TRUE(carrier().isWorking());
    ASSERT_TRUE(runUntil(15));
    EXPECT_FALSE(carrier().isWorking());
}

} // namespace
