// The buffer element: units cross its places in its dwell time, close up behind a unit that
// stands at the exit or stand as a whole, and answer the members, contents and file of the
// station.
#include "KorvantCore/carriers/MatCarrChangeFunctor.h"
#include "KorvantCore/elements/PE_Buffer.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/elements/VirtualProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>
#include <vector>

namespace {

class BufferTest : public StationTest {
protected:
    // A buffer station of the capacity (-1 unlimited) and a constant dwell time.
    TestNode* buffer(std::int32_t capacity, double dwell, bool accumulating = true) {
        auto* node = new TestNode("Buffer");
        models->adopt(node, false);
        auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
        carrier->setElement(std::make_unique<PE_Buffer>(carrier.get()));
        std::uint32_t error = 0;
        EXPECT_TRUE(carrier->changeCapacity(capacity, true, error));
        carrier->procTime().setConstant(dwell);
        EXPECT_TRUE(
            carrier->setFlagSetting(MatCarrier::FlagSetting::accumulating, accumulating, true));
        node->setCarrier(std::move(carrier));
        return node;
    }
    static PE_Buffer& elementOf(TestNode* node) {
        return static_cast<PE_Buffer&>(*carrierOf(node).getElement());
    }
};

using Event = std::pair<std::int32_t, double>;
constexpr std::int32_t moveStep = MatToken::moveStepEventType;
constexpr std::int32_t closeUp = PE_Buffer::closeUpEventType;
constexpr std::int32_t entranceFree = PE_Buffer::entranceFreeEventType;

NwObj* cellObject(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getObjectIfObject();
}

// Entry and the units' events

TEST_F(BufferTest, UnitLeavesTheEntrancePlaceAfterOnePlaceLengthAndReachesTheExitAfterTheDwell) {
    TestNode* node = buffer(4, 40);
    PE_Buffer& element = elementOf(node);
    EXPECT_EQ(element.realCapacity(), 4);
    Piece* first = moveInAt(node, 0);
    EXPECT_FALSE(element.entranceFree());
    EXPECT_EQ(pendingEvent(first), (Event{entranceFree, 10}));
    EXPECT_FALSE(element.canEnter(*unitAt(station("Other", -1)))) << "the entrance is taken";

    ASSERT_TRUE(runUntil(10));
    EXPECT_TRUE(element.entranceFree());
    EXPECT_EQ(pendingEvent(first), (Event{moveStep, 40}));
    Piece* second = moveInAt(node, 10);
    EXPECT_DOUBLE_EQ(element.gapOf(*second), 10) << "one place length behind the first";
    EXPECT_EQ(pendingEvent(second), (Event{entranceFree, 20}));
    EXPECT_EQ(element.placeOf(*first), 2);
    EXPECT_EQ(element.placeOf(*second), 1);
}

TEST_F(BufferTest, FifthUnitWaitsUntilOneLeaves) {
    TestNode* node = buffer(4, 40);
    PE_Buffer& element = elementOf(node);
    std::vector<Piece*> units;
    for (double time : {0, 10, 20, 30})
        units.push_back(moveInAt(node, time));
    tickAt(45);
    ASSERT_TRUE(runUntil(45));
    Piece* fifth = unitAt(station("Waiting", -1));
    EXPECT_TRUE(element.isFull());
    EXPECT_FALSE(element.canEnter(*fifth));
    EXPECT_FALSE(element.canAccept(*fifth));

    // The front unit stands at the exit for want of a successor; it leaves by a move.
    EXPECT_EQ(units[0]->finishedTime(), 40);
    ASSERT_TRUE(units[0]->transferTo(controller, station("After"), nullptr, nullptr, -1, false,
                                     MatToken::transferByMove));
    EXPECT_EQ(element.unitCount(), 3);
    EXPECT_EQ(element.unitAt(0), units[1]);
    EXPECT_TRUE(element.canEnter(*fifth));
    // Closed up at 40 one place length behind the exit, it goes on now.
    EXPECT_EQ(pendingEvent(units[1]), (Event{moveStep, 55}));
}

TEST_F(BufferTest, UnitsKeepTheirOrderFromTheExitWhileTheFrontGoesRoundTheRing) {
    // One unit enters and the front one leaves at each step, so the front goes round the three
    // slots again and again.
    TestNode* node = buffer(3, 0);
    PE_Buffer& element = elementOf(node);
    std::deque<Piece*> held;
    for (int i = 0; i < 2; ++i)
        held.push_back(moveInAt(node, 0));
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        held.push_back(moveInAt(node, step));
        ASSERT_EQ(element.unitCount(), 3);
        EXPECT_EQ(element.realCapacity(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(element.unitAt(k), held[k]) << k;
            EXPECT_EQ(element.gapOf(*held[k]), 0) << "held " << k;
        }
        EXPECT_EQ(element.unitAt(3), nullptr);
        Piece* leaving = held.front();
        ASSERT_TRUE(leaving->transferTo(controller, station("After"), nullptr, nullptr, -1, false,
                                        MatToken::transferByMove));
        held.pop_front();
        EXPECT_EQ(element.gapOf(*leaving), -1) << "no longer held";
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(element.unitAt(k), held[k]) << k;
            EXPECT_EQ(element.gapOf(*held[k]), 0) << "held " << k;
        }
    }
}

TEST_F(BufferTest, CapacityZeroRefusesEveryUnitAndCountsAsFullAndWaiting) {
    TestNode* node = buffer(0, 40);
    PE_Buffer& element = elementOf(node);
    Piece* unit = unitAt(station("Before", -1));
    EXPECT_FALSE(element.canEnter(*unit));
    EXPECT_FALSE(element.canAccept(*unit));
    EXPECT_TRUE(element.isFull());
    EXPECT_TRUE(element.isWaiting());
    EXPECT_FALSE(element.isWorking());
    EXPECT_FALSE(element.isBlocked());
}

TEST_F(BufferTest, UnlimitedBufferIsNeverFullAndGrowsItsSlotsByFifty) {
    TestNode* node = buffer(-1, 40);
    PE_Buffer& element = elementOf(node);
    std::vector<Piece*> units;
    for (int i = 0; i < 51; ++i) {
        units.push_back(unitAt(node));
        EXPECT_FALSE(element.isFull());
        if (i == 0) {
            EXPECT_EQ(element.realCapacity(), 50);
        }
    }
    EXPECT_EQ(element.realCapacity(), 100);
    EXPECT_EQ(element.unitCount(), 51);
    // Directly inserted units take place 1 behind each other; the first is still in front.
    EXPECT_EQ(element.unitAt(0), units.front());
    EXPECT_EQ(element.unitAt(50), units.back());
}

// The largest capacity a method or the dialog may give: slots come with the units, never all
// of them at once.
TEST_F(BufferTest, TheLargestCapacityTakesItsSlotsAsItsUnitsCome) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    TestNode* node = buffer(largest, 40);
    PE_Buffer& element = elementOf(node);
    EXPECT_EQ(element.realCapacity(), largest);
    EXPECT_LT(element.memUsage(), std::size_t{1} << 20) << "no slots before the units";
    std::vector<Piece*> units;
    for (int i = 0; i < 120; ++i)
        units.push_back(unitAt(node));
    EXPECT_EQ(element.unitCount(), 120);
    EXPECT_FALSE(element.isFull());
    EXPECT_EQ(element.realCapacity(), largest);
    for (int k : {0, 49, 50, 119})
        EXPECT_EQ(element.unitAt(k), units[static_cast<std::size_t>(k)]) << k;

    std::uint32_t error = 0;
    ASSERT_TRUE(carrierOf(node).changeCapacity(120, true, error)) << error;
    EXPECT_EQ(element.realCapacity(), 120);
    EXPECT_TRUE(element.isFull());
    for (int k : {0, 119})
        EXPECT_EQ(element.unitAt(k), units[static_cast<std::size_t>(k)]) << k;
}

TEST_F(BufferTest, DwellZeroPutsTheUnitAtTheExitAtOnce) {
    TestNode* node = buffer(4, 0);
    PE_Buffer& element = elementOf(node);
    Piece* unit = moveInAt(node, 5);
    EXPECT_TRUE(element.entranceFree()) << "nothing takes the entrance";
    EXPECT_EQ(pendingEvent(unit), (Event{moveStep, 5}));
    EXPECT_EQ(element.placeOf(*unit), 4);
}

TEST_F(BufferTest, CapacityBelowTheUnitsHeldAndAVariableDwellAreRefused) {
    TestNode* node = buffer(4, 40);
    moveInAt(node, 0);
    moveInAt(node, 10);
    SingleCarrier& carrier = carrierOf(node);
    std::uint32_t error = 0;
    EXPECT_FALSE(carrier.changeCapacity(1, true, error));
    EXPECT_EQ(error, PE_Buffer::capacityBelowUnitsMessage);
    EXPECT_EQ(carrier.capacity(), 4);
    EXPECT_TRUE(carrier.changeCapacity(2, true, error));
    EXPECT_EQ(elementOf(node).realCapacity(), 2);
    EXPECT_TRUE(carrier.changeCapacity(-1, true, error));

    DistributedTime uniform;
    ASSERT_NE(uniform.setKind(2), nullptr);
    error = 0;
    EXPECT_FALSE(MatCarrChangeFunctor::procTime.apply(carrier, uniform, true, error));
    EXPECT_EQ(error, PE_Buffer::notConstantMessage);
    EXPECT_EQ(carrier.procTime().getValue(), 40);
}

TEST_F(BufferTest, LongerDwellStretchesTheWayLeft) {
    TestNode* node = buffer(4, 40);
    Piece* first = moveInAt(node, 0);
    Piece* second = moveInAt(node, 10);
    tickAt(20);
    ASSERT_TRUE(runUntil(20));
    DistributedTime longer;
    longer.setConstant(80);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrierOf(node), longer, true, error));
    // At 20 the first had 20 left and the second 30: twice as much now.
    EXPECT_DOUBLE_EQ(elementOf(node).gapOf(*first), 40);
    EXPECT_DOUBLE_EQ(elementOf(node).gapOf(*second), 20);
}

// Standing at the exit

TEST_F(BufferTest, AccumulatingUnitsCloseUpBehindTheStandingFrontUnit) {
    TestNode* node = buffer(4, 40);
    PE_Buffer& element = elementOf(node);
    Piece* first = moveInAt(node, 0);
    Piece* second = moveInAt(node, 12);
    Piece* third = moveInAt(node, 24);
    // The first stands at 40; the second, 12 behind, closes up to 10 at 42.
    ASSERT_TRUE(runUntil(40));
    EXPECT_TRUE(first->hasFlag(MatToken::waiting));
    EXPECT_EQ(pendingEvent(second), (Event{closeUp, 42}));
    ASSERT_TRUE(runUntil(44));
    EXPECT_TRUE(second->hasFlag(MatToken::waiting));
    EXPECT_TRUE(third->hasFlag(MatToken::waiting));
    EXPECT_DOUBLE_EQ(element.gapOf(*second), 10);
    EXPECT_DOUBLE_EQ(element.gapOf(*third), 10);
    EXPECT_TRUE(element.isWaiting()) << "packed, with room";
    EXPECT_FALSE(element.isWorking());
}

TEST_F(BufferTest, BufferThatDoesNotAccumulateStandsAsAWhole) {
    TestNode* node = buffer(4, 40, false);
    PE_Buffer& element = elementOf(node);
    Piece* first = moveInAt(node, 0);
    Piece* second = moveInAt(node, 34);
    ASSERT_TRUE(runUntil(40));
    ASSERT_EQ(element.unitAt(0), first);
    // At 40 the second has gone 6 of its first 10 and stands with the first.
    tickAt(100);
    ASSERT_TRUE(runUntil(100));
    EXPECT_EQ(pendingEvent(second), (Event{0, -1}))
        << "the entrance is not cleared while it stands";
    EXPECT_FALSE(element.entranceFree());
    EXPECT_DOUBLE_EQ(element.gapOf(*second), 34);
    ASSERT_TRUE(first->transferTo(controller, station("After"), nullptr, nullptr, -1, false,
                                  MatToken::transferByMove));
    EXPECT_EQ(pendingEvent(second), (Event{entranceFree, 104}));
}

// Sums of gaps miss products of the place length by rounding: 100 / 9 six times over is not 6 ×
// 100 / 9. Every unit still closes up behind the one ahead.
TEST_F(BufferTest, UnitsCloseUpWhenSumsOfPlaceLengthsMissTheirProductByRounding) {
    TestNode* node = buffer(9, 100);
    PE_Buffer& element = elementOf(node);
    std::vector<Piece*> units;
    for (int i = 0; i < 8; ++i)
        units.push_back(moveInAt(node, 20.0 * i));
    ASSERT_TRUE(runUntil(1000));
    for (int i = 1; i < 8; ++i) {
        EXPECT_NEAR(element.gapOf(*units[static_cast<std::size_t>(i)]), 100.0 / 9, 1e-9)
            << "unit " << i;
        EXPECT_TRUE(units[static_cast<std::size_t>(i)]->hasFlag(MatToken::waiting)) << i;
    }
    EXPECT_TRUE(element.isWaiting()) << "packed";
}

// The units closing up behind the front one standing at the exit leave the buffer working
// until the last of them stands: the statistics book from then the state the buffer answers,
// waiting while it has room, blocked when full.
struct CloseUpStateCase {
    const char* name;
    std::int32_t capacity;
    std::int32_t state;
    StationStatistics::Kind period;
};

class BufferCloseUpStateTest : public BufferTest,
                               public testing::WithParamInterface<CloseUpStateCase> {};

TEST_P(BufferCloseUpStateTest, TheStateIsBookedWhenTheLastUnitHasClosedUp) {
    const CloseUpStateCase& given = GetParam();
    // Place lengths of 10, units 12 apart: the first stands at the exit at the dwell, the second
    // closes up 2 later, the third 4 later.
    TestNode* node = buffer(given.capacity, 10.0 * given.capacity);
    PE_Buffer& element = elementOf(node);
    for (int i = 0; i < 3; ++i)
        moveInAt(node, 12.0 * i);
    tickAt(100);
    ASSERT_TRUE(runUntil(100));
    ASSERT_EQ(element.unitsState(), given.state);
    const StationStatistics* record = carrierOf(node).statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openOperatingState(), given.state);
    EXPECT_EQ(record->period(given.period).begin, 10.0 * given.capacity + 4);
}

INSTANTIATE_TEST_SUITE_P(Fullness, BufferCloseUpStateTest,
                         testing::Values(CloseUpStateCase{"WithRoom", 4, StationStatistics::waiting,
                                                          StationStatistics::wait},
                                         CloseUpStateCase{"Full", 3, StationStatistics::blocked,
                                                          StationStatistics::block}),
                         ParamName<&CloseUpStateCase::name>());

// The state booked when the front unit reaches the exit: a buffer with a dwell time turns from
// working to waiting then; one without it stood packed from the entry on, and its waiting period
// goes on as begun.
struct ArrivalStateCase {
    const char* name;
    double dwell;
    std::int32_t workingPeriods;
};

class BufferArrivalStateTest : public BufferTest,
                               public testing::WithParamInterface<ArrivalStateCase> {};

TEST_P(BufferArrivalStateTest, TheWaitingPeriodBeginsWhenTheUnitStandsPackedAtTheExit) {
    const ArrivalStateCase& at = GetParam();
    TestNode* node = buffer(4, at.dwell);
    Piece* unit = moveInAt(node, 0);
    ASSERT_TRUE(runUntil(at.dwell));
    ASSERT_EQ(unit->finishedTime(), at.dwell) << "it stands at the exit for want of a successor";
    const StationStatistics* record = carrierOf(node).statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openOperatingState(), StationStatistics::waiting);
    EXPECT_EQ(record->period(StationStatistics::wait).begin, at.dwell);
    EXPECT_EQ(record->period(StationStatistics::wait).count, 1);
    EXPECT_EQ(record->period(StationStatistics::work).count, at.workingPeriods);
}

INSTANTIATE_TEST_SUITE_P(Dwells, BufferArrivalStateTest,
                         testing::Values(ArrivalStateCase{"NoDwell", 0, 0},
                                         ArrivalStateCase{"Dwell40", 40, 1}),
                         ParamName<&ArrivalStateCase::name>());

// The state a booking reads answers as the three state questions do: waiting while empty or
// packed with room, working while a unit is under way, blocked while packed and full. A buffer
// without a dwell time stands packed from each entry on.
struct UnitsStateCase {
    const char* name;
    std::int32_t capacity;
    double dwell;
    std::vector<double> entries;
    double askedAt;
    int state;
};

class BufferUnitsStateTest : public BufferTest,
                             public testing::WithParamInterface<UnitsStateCase> {};

TEST_P(BufferUnitsStateTest, TheBookedStateAgreesWithTheStateQuestions) {
    const UnitsStateCase& given = GetParam();
    TestNode* node = buffer(given.capacity, given.dwell);
    PE_Buffer& element = elementOf(node);
    for (double time : given.entries)
        moveInAt(node, time);
    tickAt(given.askedAt);
    ASSERT_TRUE(runUntil(given.askedAt));
    EXPECT_EQ(element.unitsState(), given.state);
    EXPECT_EQ(element.isWaiting(), given.state == StationStatistics::waiting);
    EXPECT_EQ(element.isWorking(), given.state == StationStatistics::working);
    EXPECT_EQ(element.isBlocked(), given.state == StationStatistics::blocked);
}

TEST_P(BufferUnitsStateTest, TheStationInServiceBooksTheBuffersState) {
    const UnitsStateCase& given = GetParam();
    TestNode* node = buffer(given.capacity, given.dwell);
    for (double time : given.entries)
        moveInAt(node, time);
    tickAt(given.askedAt);
    ASSERT_TRUE(runUntil(given.askedAt));
    EXPECT_EQ(carrierOf(node).computeState(true), given.state);
}

INSTANTIATE_TEST_SUITE_P(
    States, BufferUnitsStateTest,
    testing::Values(
        UnitsStateCase{"Empty", 4, 40, {}, 10, StationStatistics::waiting},
        UnitsStateCase{"UnderWay", 4, 40, {0}, 20, StationStatistics::working},
        UnitsStateCase{"ClosingUp", 4, 40, {0, 12}, 41, StationStatistics::working},
        UnitsStateCase{"PackedWithRoom", 4, 40, {0, 12}, 100, StationStatistics::waiting},
        UnitsStateCase{"PackedAndFull", 2, 40, {0, 20}, 100, StationStatistics::blocked},
        UnitsStateCase{"NoDwellWithRoom", 4, 0, {0, 0}, 10, StationStatistics::waiting},
        UnitsStateCase{"NoDwellFull", 2, 0, {0, 0}, 10, StationStatistics::blocked},
        UnitsStateCase{"UnlimitedNoDwell", -1, 0, {0, 0}, 10, StationStatistics::waiting},
        UnitsStateCase{"UnlimitedUnderWay", -1, 40, {0}, 20, StationStatistics::working}),
    ParamName<&UnitsStateCase::name>());

// A halted buffer counts none of its own states, and the station books the interruption: a
// shift pause (7), a failure (5) or a stop (6); then the buffer's state again.
struct HaltedBufferCase {
    const char* name;
    void (*set)(SingleCarrier& carrier, bool on);
    int state;
};

class BufferHaltedStateTest : public BufferTest,
                              public testing::WithParamInterface<HaltedBufferCase> {};

TEST_P(BufferHaltedStateTest, TheInterruptionIsBookedInsteadOfTheBuffersState) {
    TestNode* node = buffer(4, 40);
    SingleCarrier& carrier = carrierOf(node);
    moveInAt(node, 0);
    ASSERT_EQ(carrier.computeState(true), StationStatistics::working);

    GetParam().set(carrier, true);
    EXPECT_EQ(elementOf(node).unitsState(), StationStatistics::none);
    EXPECT_EQ(carrier.computeState(true), GetParam().state);
    GetParam().set(carrier, false);
    EXPECT_EQ(carrier.computeState(true), StationStatistics::working);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, BufferHaltedStateTest,
                         testing::Values(HaltedBufferCase{"ShiftPause",
                                                          [](SingleCarrier& carrier, bool on) {
                                                              carrier.shiftLink().setPause(on);
                                                          },
                                                          7},
                                         HaltedBufferCase{"Failed",
                                                          [](SingleCarrier& carrier, bool on) {
                                                              carrier.setRunFlag(
                                                                  MatCarrier::anyFailed, on);
                                                          },
                                                          5},
                                         HaltedBufferCase{"Stopped",
                                                          [](SingleCarrier& carrier, bool on) {
                                                              carrier.setStopCount(on ? 1 : 0);
                                                          },
                                                          6}),
                         ParamName<&HaltedBufferCase::name>());

// A buffer that had no dwell time brings no display account up to now while its units stand
// packed; once it gets one, a new unit works its way to the others, and the buffer waits again
// when the unit is one place length behind them.
TEST_F(BufferTest, DwellGivenLaterMakesTheNextUnitWorkUntilItClosesUp) {
    TestNode* node = buffer(4, 0);
    PE_Buffer& element = elementOf(node);
    moveInAt(node, 0);
    moveInAt(node, 0);
    tickAt(10);
    ASSERT_TRUE(runUntil(10));
    EXPECT_TRUE(element.isWaiting()) << "packed at the exit";
    DistributedTime dwell;
    dwell.setConstant(40);
    std::uint32_t error = 0;
    ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrierOf(node), dwell, true, error));
    Piece* third = moveInAt(node, 10);
    tickAt(25);
    ASSERT_TRUE(runUntil(25));
    EXPECT_TRUE(element.isWorking()) << "the third unit is under way";
    const StationStatistics* record = carrierOf(node).statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openOperatingState(), StationStatistics::working);
    EXPECT_EQ(record->period(StationStatistics::work).begin, 10);
    tickAt(100);
    ASSERT_TRUE(runUntil(100));
    EXPECT_DOUBLE_EQ(element.gapOf(*third), 10) << "one place length behind";
    EXPECT_TRUE(element.isWaiting()) << "packed again";
}

// An unlimited buffer with a dwell time numbers its units from the exit whatever their gaps,
// but a method reading its contents or a stop, which number them, leaves its display account
// moving them on: it works until its last unit stands at the exit, and books its waiting from
// then.
TEST_F(BufferTest, UnlimitedBufferReadByAMethodWorksUntilItsLastUnitStandsAtTheExit) {
    TestNode* node = buffer(-1, 5);
    PE_Buffer& element = elementOf(node);
    SingleCarrier& carrier = carrierOf(node);
    Piece* first = moveInAt(node, 0);
    Piece* second = moveInAt(node, 1);
    // Stopped from 3 s to 4 s, the units reach the exit 1 s late: at 6 s and 7 s.
    constexpr int stopped = 6;
    const struct {
        double time;
        int state;
    } steps[] = {{2, StationStatistics::working}, {3, stopped},
                 {4, StationStatistics::working}, {5, StationStatistics::working},
                 {6, StationStatistics::working}, {7, StationStatistics::waiting},
                 {8, StationStatistics::waiting}, {10, StationStatistics::waiting}};
    for (const auto& step : steps) {
        tickAt(step.time);
        ASSERT_TRUE(runUntil(step.time));
        if (step.time == 3)
            carrier.stop(controller);
        else if (step.time == 4)
            carrier.resume(controller);
        // The method asks for the unit at the exit and the units' places first.
        EXPECT_EQ(Request("Cont").call(element).getObjectIfObject(), first) << step.time;
        EXPECT_EQ(element.placeOf(*first), 2) << step.time;
        EXPECT_EQ(element.placeOf(*second), 1) << step.time;
        EXPECT_EQ(carrier.computeState(true), step.state) << step.time;
        carrier.updateState(controller->absoluteTime());
    }
    EXPECT_EQ(first->finishedTime(), 6);
    const StationStatistics* record = carrier.statistics();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->openOperatingState(), StationStatistics::waiting);
    EXPECT_EQ(record->period(StationStatistics::wait).begin, 7);
}

// Without a dwell time only the front unit has an event, its move, and the units behind it
// stand packed without one: when the front unit leaves, the next gets its move at once. Once a
// dwell is taken away, a rear unit that still takes the entrance place gets its event for the
// entrance, which then opens; one that has left the entrance place gets none.
struct NoDwellCase {
    const char* name;
    double dwell;
    std::vector<double> entries;
    // When the dwell becomes 0 (-1: never) and the front unit leaves.
    double dwellEnds;
    double frontLeaves;
    // The pending events of the units left, from the front.
    std::vector<Event> events;
    // When the entrance is free again.
    double entranceOpen;
};

class BufferNoDwellTest : public BufferTest, public testing::WithParamInterface<NoDwellCase> {};

TEST_P(BufferNoDwellTest, OnlyTheFrontUnitAndARearUnitInTheEntranceHaveEvents) {
    const NoDwellCase& given = GetParam();
    TestNode* node = buffer(4, given.dwell);
    PE_Buffer& element = elementOf(node);
    std::deque<Piece*> units;
    for (double time : given.entries)
        units.push_back(moveInAt(node, time));
    if (given.dwellEnds >= 0) {
        tickAt(given.dwellEnds);
        ASSERT_TRUE(runUntil(given.dwellEnds));
        DistributedTime none;
        none.setConstant(0);
        std::uint32_t error = 0;
        ASSERT_TRUE(MatCarrChangeFunctor::procTime.apply(carrierOf(node), none, true, error));
    }
    tickAt(given.frontLeaves);
    ASSERT_TRUE(runUntil(given.frontLeaves));
    ASSERT_TRUE(units.front()->transferTo(controller, station("After"), nullptr, nullptr, -1, false,
                                          MatToken::transferByMove));
    units.pop_front();
    ASSERT_EQ(units.size(), given.events.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        EXPECT_EQ(element.unitAt(static_cast<int>(k)), units[k]) << k;
        EXPECT_EQ(pendingEvent(units[k]), given.events[k]) << k;
    }
    tickAt(given.entranceOpen);
    ASSERT_TRUE(runUntil(given.entranceOpen));
    EXPECT_TRUE(element.entranceFree());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BufferNoDwellTest,
    testing::Values(
        NoDwellCase{"PackedFromTheStart", 0, {5, 5, 5}, -1, 5, {{moveStep, 5}, {0, -1}}, 5},
        NoDwellCase{"TakenAwayWhileTheRearTakesTheEntrance",
                    40,
                    {0, 10, 20},
                    25,
                    25,
                    {{moveStep, 25}, {entranceFree, 25}},
                    25},
        NoDwellCase{"TakenAwayOnceTheEntranceIsFree",
                    40,
                    {0, 10, 20},
                    35,
                    35,
                    {{moveStep, 35}, {0, -1}},
                    35}),
    ParamName<&NoDwellCase::name>());

// Members and contents

TEST_F(BufferTest, ContReportsTheFrontUnitOrTheUnitAtThePlaceAsked) {
    startCoreWithTestList();
    TestNode* node = buffer(4, 40, false);
    PE_Buffer& element = elementOf(node);
    Piece* atExit = unitAt(station("One", -1));
    Piece* atTwo = unitAt(station("Two", -1));
    element.setPlaceHint(4);
    ASSERT_TRUE(carrierOf(node).takeUnitIn(*atExit, nullptr, -1, MatToken::transferByInsert));
    element.setPlaceHint(2);
    ASSERT_TRUE(carrierOf(node).takeUnitIn(*atTwo, nullptr, -1, MatToken::transferByInsert));
    EXPECT_EQ(element.placeOf(*atExit), 4);
    EXPECT_EQ(element.placeOf(*atTwo), 2);

    EXPECT_EQ(Request("Cont").call(element).getObjectIfObject(), atExit);
    EXPECT_FALSE(Request("Empty").call(element).getBoolean());
    const struct {
        int place;
        MatToken* unit;
    } places[] = {{1, nullptr}, {2, atTwo}, {3, nullptr}, {4, atExit}};
    for (const auto& at : places) {
        std::unique_ptr<VirtualProdElement> view(element.placeEnumerator(at.place));
        EXPECT_EQ(Request("Cont").call(*view).getObjectIfObject(), at.unit) << at.place;
        EXPECT_EQ(Request("Occupied").call(*view).getBoolean(), at.unit != nullptr) << at.place;
        EXPECT_EQ(Request("Empty").call(*view).getBoolean(), at.unit == nullptr) << at.place;
    }

    TestList table(nullptr, List::copyMode);
    element.fillContentsList(table, 1, 1);
    EXPECT_EQ(table.rowExtent(), 4);
    EXPECT_EQ(table.cellFormatType(1, 1), ldtObject);
    EXPECT_EQ(cellObject(table, 1, 1), nullptr);
    EXPECT_EQ(cellObject(table, 1, 2), atTwo);
    EXPECT_EQ(cellObject(table, 1, 3), nullptr);
    EXPECT_EQ(cellObject(table, 1, 4), atExit);
}

TEST_F(BufferTest, MemberListShowsEmptyAndOccupiedOnceAndContCannotBeWritten) {
    TestNode* node = buffer(4, 40);
    PE_Buffer& element = elementOf(node);
    std::unique_ptr<MemberList> list = element.memberTable();
    EXPECT_NE(list->findByName("Cont"), nullptr);
    EXPECT_NE(list->findByName("NumMU"), nullptr);
    EXPECT_EQ(list->findByName("Empty"), nullptr);
    EXPECT_EQ(list->findByName("Occupied"), nullptr);
    EXPECT_TRUE(Request("Empty").call(element).getBoolean());
    EXPECT_FALSE(Request("Occupied").call(element).getBoolean());
    EXPECT_EQ(Request("Cont").object(node).assign(element).getErrorNumber(),
              PE_Buffer::unknownIdentifierMessage);
    EXPECT_EQ(Request("Cont").integer(1).call(element).getErrorNumber(),
              PE_Buffer::unknownIdentifierMessage);
    EXPECT_EQ(Request("StatRelativeFullPortion").call(element).getNumber(), 0)
        << "gathered, without a controller no time has passed";
    carrierOf(node).setStatistics(false, true);
    EXPECT_EQ(Request("StatRelativeFullPortion").call(element).getErrorNumber(),
              PE_Buffer::statisticNotGatheredMessage);
}

// The elements that hold several units register observers as every element does: of its
// count and state, told when the contents change, but not of the unit a place holds.
struct ObservedElement {
    const char* label;
    std::unique_ptr<ProdElement> (*make)(MatCarrier* carrier);
};

class BufferObserverTest : public BufferTest,
                           public testing::WithParamInterface<ObservedElement> {};

TEST_P(BufferObserverTest, ContIsNotObservedAndEmptyIsToldWhenAUnitEnters) {
    startCoreWithTestList();
    auto* node = new TestNode(GetParam().label);
    models->adopt(node, false);
    auto made = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
    made->setElement(GetParam().make(made.get()));
    std::uint32_t error = 0;
    ASSERT_TRUE(made->changeCapacity(4, true, error)) << error;
    ProdElement& element = *made->getElement();
    node->setCarrier(std::move(made));
    RecordingObserver observer;
    EXPECT_EQ(observer.watch(element, "Cont"), nullptr);
    EXPECT_EQ(observer.watch(element, "Inhalt"), nullptr);
    ASSERT_EQ(observer.watch(element, "Empty"), &element);
    ASSERT_EQ(observer.watch(element, "Belegt"), &element);

    unitAt(node);
    ASSERT_GE(observer.told.size(), 2u);
    EXPECT_EQ(observer.told[0], "Empty");
    EXPECT_EQ(observer.told[1], "Belegt");
    element.removeObserver(&observer, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, BufferObserverTest,
    testing::Values(ObservedElement{"Buffer",
                                    [](MatCarrier* carrier) -> std::unique_ptr<ProdElement> {
                                        return std::make_unique<PE_Buffer>(carrier);
                                    }},
                    ObservedElement{"Sorter",
                                    [](MatCarrier* carrier) -> std::unique_ptr<ProdElement> {
                                        return std::make_unique<PE_Sorter>(carrier);
                                    }},
                    ObservedElement{"IOBuffer",
                                    [](MatCarrier* carrier) -> std::unique_ptr<ProdElement> {
                                        return std::make_unique<PE_IOBuffer>(carrier,
                                                                             NwObj::modeNewClass);
                                    }}),
    ParamName<&ObservedElement::label>());

// Reads what a method reads of the buffer while a notice of the element's count is told.
class ContentsReader : public Object {
public:
    explicit ContentsReader(ProdElement& element) : element_(element) {
        ZYQ_TableString name("NumMU");
        EXPECT_EQ(element.addObserver(entry_, this, name.getEntry()), &element);
    }
    ~ContentsReader() override { element_.removeObserver(this, entry_); }
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        read.push_back({Request("Cont").call(element_).getObjectIfObject(),
                        Request("Empty").call(element_).getBoolean(),
                        Request("Occupied").call(element_).getBoolean()});
    }

    struct Read {
        NwObj* cont;
        bool empty;
        bool occupied;
    };
    std::vector<Read> read;

private:
    ProdElement& element_;
    std::uint64_t entry_ = 0;
};

// While a unit enters, through the entrance or inserted, a method told of it reads the buffer
// as it holds the unit: occupied, its unit the front one, whichever place the entry took.
struct EntryReadCase {
    const char* name;
    double dwell;
    bool inserted;
    bool behindAnother;
};

class BufferEntryReadTest : public BufferTest, public testing::WithParamInterface<EntryReadCase> {};

TEST_P(BufferEntryReadTest, TheBufferReadsOccupiedWithItsFrontUnit) {
    const EntryReadCase& given = GetParam();
    startCoreWithTestList();
    TestNode* node = buffer(4, given.dwell);
    PE_Buffer& element = elementOf(node);
    const auto enter = [&](double time) {
        return given.inserted ? unitAt(node) : moveInAt(node, time);
    };
    Piece* ahead = given.behindAnother ? enter(0) : nullptr;
    ContentsReader reader(element);
    Piece* entered = enter(given.dwell / 4);
    ASSERT_EQ(element.unitCount(), given.behindAnother ? 2 : 1);
    ASSERT_FALSE(reader.read.empty()) << "no notice of the entry";
    for (const ContentsReader::Read& read : reader.read) {
        EXPECT_EQ(read.cont, ahead ? ahead : entered);
        EXPECT_FALSE(read.empty);
        EXPECT_TRUE(read.occupied);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BufferEntryReadTest,
    testing::Values(EntryReadCase{"ThroughTheEntranceWithoutDwell", 0, false, false},
                    EntryReadCase{"ThroughTheEntranceWithoutDwellBehindAnother", 0, false, true},
                    EntryReadCase{"ThroughTheEntranceBehindAnother", 40, false, true},
                    EntryReadCase{"InsertedWithoutDwell", 0, true, false},
                    EntryReadCase{"InsertedBehindAnother", 40, true, true}),
    ParamName<&EntryReadCase::name>());

// The keyword block

using BufferFileTest = BufferTest;

TEST_F(BufferFileTest, BufferWritesReadsAndWritesAgainItsUnitsAndGaps) {
    TestNode* node = buffer(4, 40);
    moveInAt(node, 0);
    moveInAt(node, 12);
    tickAt(20);
    ASSERT_TRUE(runUntil(20));
    int classNumber = 0;
    const std::string first = write(node, classNumber);
    for (const char* key :
         {"pe_buffer", "realCapacity 4", "lastPosUpdTime", "actSumDist", "size 2", "endIn"})
        EXPECT_NE(first.find(key), std::string::npos) << key << "\n" << first;
    EXPECT_LT(first.find("realCapacity"), first.find("size")) << "the slots come first";

    TestNode* copy = read(first, classNumber);
    PE_Buffer& element = elementOf(copy);
    ASSERT_EQ(element.unitCount(), 2);
    EXPECT_EQ(element.unitAt(0)->element(), &element);
    EXPECT_EQ(element.unitAt(0)->location(), copy);
    EXPECT_DOUBLE_EQ(element.gapOf(*element.unitAt(0)), 28) << "the gaps as of the last advance";
    EXPECT_DOUBLE_EQ(element.gapOf(*element.unitAt(1)), 12);
    EXPECT_EQ(carrierOf(copy).unitCount(), 2u);
    int copyClassNumber = 0;
    const std::string second = write(copy, copyClassNumber);
    int againClassNumber = 0;
    EXPECT_EQ(write(read(second, copyClassNumber), againClassNumber), second);
}

// A file may give a buffer no dwell time while its units are under way and the rear one takes
// the entrance place: a change of the dwell in a run would have scaled their gaps to 0, a file
// keeps them. The state questions then still bring the display account up to now, and the
// buffer waits once its units stand packed.
struct NoDwellReadCase {
    const char* name;
    double askedAt;
    bool working;
};

class BufferNoDwellReadTest : public BufferFileTest,
                              public testing::WithParamInterface<NoDwellReadCase> {};

TEST_P(BufferNoDwellReadTest, TheStateFollowsTheGapsRead) {
    const NoDwellReadCase& given = GetParam();
    TestNode* node = buffer(4, 40);
    moveInAt(node, 0);
    moveInAt(node, 12);
    tickAt(20);
    ASSERT_TRUE(runUntil(20));
    ASSERT_FALSE(elementOf(node).entranceFree());
    const auto dwellText = [&](double value) {
        DistributedTime dwell;
        dwell.setConstant(value);
        std::string text =
            file.write([&](ObjFileWriter& writer) { dwell.writeTo(writer, "procTime"); });
        text.erase(0, text.find_first_not_of(" \t\r\n"));
        text.erase(text.find_last_not_of(" \t\r\n") + 1);
        return text;
    };
    const std::string forty = dwellText(40);
    const std::string none = dwellText(0);
    int classNumber = 0;
    const std::string text = writeReplacing(node, classNumber, forty.c_str(), none.c_str());
    ASSERT_FALSE(text.empty()) << "no " << forty;

    TestNode* copy = read(text, classNumber);
    PE_Buffer& element = elementOf(copy);
    ASSERT_EQ(carrierOf(copy).procTime().getValue(), 0);
    ASSERT_FALSE(element.entranceFree());
    ASSERT_DOUBLE_EQ(element.gapOf(*element.unitAt(0)), 28);
    tickAt(given.askedAt);
    ASSERT_TRUE(runUntil(given.askedAt));
    EXPECT_EQ(element.isWorking(), given.working);
    EXPECT_EQ(element.isWaiting(), !given.working);
    EXPECT_EQ(element.unitsState(),
              given.working ? StationStatistics::working : StationStatistics::waiting);
}

// The gaps count from 12, the time of the last advance: the front unit reaches the exit at 40,
// the one behind it has closed up at 52.
INSTANTIATE_TEST_SUITE_P(Times, BufferNoDwellReadTest,
                         testing::Values(NoDwellReadCase{"ClosingUp", 46, true},
                                         NoDwellReadCase{"Packed", 60, false}),
                         ParamName<&NoDwellReadCase::name>());

// Counts in the file size the slots and index them: a damaged one fails the element's read,
// never the memory around the slots.
struct DamagedCase {
    const char* name;
    const char* from;
    const char* to;
};

class DamagedBufferFileTest : public BufferFileTest,
                              public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedBufferFileTest, DamagedCountFailsTheElementRead) {
    TestNode* node = buffer(4, 40);
    moveInAt(node, 0);
    moveInAt(node, 12);
    int classNumber = 0;
    const std::string text = writeReplacing(node, classNumber, GetParam().from, GetParam().to);
    ASSERT_FALSE(text.empty()) << "the block does not hold " << GetParam().from;
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(part, classNumber);
    auto* copy = new TestNode("Copy");
    models->adopt(copy, false);
    std::unique_ptr<TolvaneObject> carrier(ReaderRegistries::readCarrier(file.read(), copy));
    ASSERT_NE(carrier, nullptr);
    auto* element = static_cast<SingleCarrier&>(*carrier).getElement();
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->isKindOf(PE_Buffer::Class()));
    auto& read = static_cast<PE_Buffer&>(*element);
    EXPECT_EQ(read.unitCount(), 0) << "nothing is read past the damaged count";
    EXPECT_LE(read.realCapacity(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, DamagedBufferFileTest,
    testing::Values(DamagedCase{"NegativeSlots", "realCapacity 4", "realCapacity -3"},
                    DamagedCase{"SizeAboveSlots", "realCapacity 4", "realCapacity 1"},
                    DamagedCase{"NegativeSize", "size 2", "size -2"}),
    ParamName<&DamagedCase::name>());

TEST_F(BufferFileTest, TheLargestSlotCountIsReadWithoutTakingItsSlots) {
    TestNode* node = buffer(4, 40);
    moveInAt(node, 0);
    moveInAt(node, 12);
    int classNumber = 0;
    const std::string text =
        writeReplacing(node, classNumber, "realCapacity 4", "realCapacity 2147483647");
    ASSERT_FALSE(text.empty());
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(part, classNumber);
    auto* copy = new TestNode("Copy");
    models->adopt(copy, false);
    std::unique_ptr<TolvaneObject> carrier(ReaderRegistries::readCarrier(file.read(), copy));
    ASSERT_NE(carrier, nullptr);
    auto* element = static_cast<SingleCarrier&>(*carrier).getElement();
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->isKindOf(PE_Buffer::Class()));
    auto& read = static_cast<PE_Buffer&>(*element);
    EXPECT_EQ(read.unitCount(), 2);
    EXPECT_EQ(read.realCapacity(), std::numeric_limits<std::int32_t>::max());
    EXPECT_DOUBLE_EQ(read.gapOf(*read.unitAt(1)), 12);
}

// Loading resizes the slots to the station's capacity; a capacity below the units read keeps
// every unit in its slot and names the station on the console.
TEST_F(BufferFileTest, CapacityBelowTheUnitsReadKeepsEverySlotAndNamesTheStation) {
    TestNode* node = buffer(4, 40);
    std::vector<Piece*> units;
    for (double time : {0, 12, 24})
        units.push_back(moveInAt(node, time));
    int classNumber = 0;
    const std::string text = write(node, classNumber);
    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(part, classNumber);
    auto* copy = new TestNode("Copy");
    models->adopt(copy, false);
    TolvaneObject* carrier = ReaderRegistries::readCarrier(file.read(), copy);
    ASSERT_NE(carrier, nullptr);
    copy->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
    SingleCarrier& station = carrierOf(copy);
    station.relocateCarrier();
    station.setCapacity(1);
    ConsoleRecorder console;
    station.afterLoadCarrier(0);
    station.afterLoadCarrier(1);

    PE_Buffer& element = elementOf(copy);
    ASSERT_EQ(element.unitCount(), 3);
    EXPECT_GE(element.realCapacity(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(element.unitAt(k)->element(), &element);
        EXPECT_DOUBLE_EQ(element.gapOf(*element.unitAt(k)),
                         elementOf(node).gapOf(*units[static_cast<std::size_t>(k)]));
    }
    EXPECT_NE(console.output.find("Capacity of '"), std::string::npos) << console.output;
    EXPECT_NE(console.output.find("Copy"), std::string::npos) << console.output;
}

} // namespace
