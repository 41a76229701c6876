// The statistics a station gathers in a running model: a source makes a part every minute, a
// first place works on it and hands it to a second place before a drain deletes it. What the
// first place books follows from the two processing times.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/carriers/StationStatistics.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/lists/Table.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace station_statistics_model_test {

SingleCarrier& carrierOf(Place* place) {
    return static_cast<SingleCarrier&>(*place->getCarrier());
}

class StationStatisticsModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        first = add<Place>("First");
        second = add<Place>("Second");
        auto* drain = add<Drain>("Drain");
        connect(source, first);
        connect(first, second);
        connect(second, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
    }

    void times(double firstTime, double secondTime) {
        carrierOf(first).procTime().setConstant(firstTime);
        carrierOf(second).procTime().setConstant(secondTime);
    }
    // A second source feeding a drain directly keeps events coming every minute, so that a run
    // reaches its end while the places stand still.
    void keepClockRunning() {
        auto* clock = add<NwSource>("Clock");
        auto* sink = add<Drain>("Sink");
        connect(clock, sink);
        clock->path().assignObject(part);
        clock->setNumber(-1);
    }
    double number(const char* member) { return Request(member).call(*first).getNumber(); }
    std::int32_t count(const char* member) { return Request(member).call(*first).getInteger(); }

    Place* first = nullptr;
    Place* second = nullptr;
};

TEST_F(StationStatisticsModelTest, AStationFasterThanItsSupplyWorksAndWaitsInTurn) {
    // Parts at 0, 60, ..., 540; each is worked on for 50 s; the run ends 40 s into the tenth.
    times(50, 30);
    run(580);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 490);
    EXPECT_EQ(count("StatWorkingCount"), 10);
    EXPECT_DOUBLE_EQ(number("StatWorkingMu"), 49);
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion"), 490.0 / 580);
    EXPECT_DOUBLE_EQ(number("StatWaitingTime"), 90) << "the wait before the first part is empty";
    EXPECT_EQ(count("StatWaitingCount"), 9);
    EXPECT_DOUBLE_EQ(number("StatBlockingTime"), 0);
    EXPECT_DOUBLE_EQ(number("StatEmptyTime"), 90);
    EXPECT_EQ(count("StatNumIn"), 10);
    EXPECT_EQ(count("StatNumOut"), 9);
    EXPECT_EQ(count("StatMaxNumMU"), 1);
    EXPECT_EQ(count("StatMinNumMU"), 0);
    EXPECT_EQ(count("StatPredeposition"), 0);
    EXPECT_DOUBLE_EQ(number("StatisticsStartRes"), 0);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 490) << "evaluating changes nothing";
}

TEST_F(StationStatisticsModelTest, TheStationWritesItsRowOfAStatisticsTable) {
    times(50, 30);
    run(580);
    Table table(nullptr, List::copyMode);
    table.formatStatisticsTable(3);
    carrierOf(first).fillStatisticsRow(&table, 1, 2);
    TransientObject value;
    table.getCell(1, 1, value);
    EXPECT_STREQ(value.getString(), "--First");
    table.getCell(2, 1, value);
    EXPECT_DOUBLE_EQ(value.getNumber(), 580);
    table.getCell(4, 1, value);
    EXPECT_EQ(value.getInteger(), 10) << "entries";
    table.getCell(12, 1, value);
    EXPECT_DOUBLE_EQ(value.getNumber(), 490.0 * 100 / 580) << "working in percent";
    table.getCell(13, 1, value);
    EXPECT_EQ(value.getInteger(), 10);
    table.getCell(27, 1, value);
    EXPECT_EQ(value.getKind(), TransientObject::kindTime);
    EXPECT_DOUBLE_EQ(value.getNumber(), 90) << "waiting time";
    table.getCell(22, 1, value);
    EXPECT_DOUBLE_EQ(value.getNumber(), -1);
}

TEST_F(StationStatisticsModelTest, AStationAheadOfASlowerOneIsBlockedUntilItTakesThePart) {
    // The second place takes a part every 100 s from 130 on: the first works 30 s of them and
    // is blocked for the rest.
    times(30, 100);
    run(530);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 180);
    EXPECT_EQ(count("StatWorkingCount"), 6);
    EXPECT_DOUBLE_EQ(number("StatBlockingTime"), 320);
    EXPECT_EQ(count("StatBlockingCount"), 5);
    EXPECT_DOUBLE_EQ(number("StatWaitingTime"), 30);
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion") + number("StatBlockingPortion") +
                         number("StatWaitingPortion"),
                     1)
        << "the three states fill the time of a station that never stops";
}

TEST_F(StationStatisticsModelTest, APauseIsCountedOnItsOwnAndTheWorkItInterruptedGoesOn) {
    keepClockRunning();
    times(50, 30);
    run(100);
    ShiftManager& shift = carrierOf(first).shiftLink();
    shift.beginPause(controller, -1);
    runOn(200);
    shift.endPause(controller, true);
    runOn(300);
    EXPECT_DOUBLE_EQ(number("StatPausingTime"), 100);
    EXPECT_EQ(count("StatPausingCount"), 1);
    // The part in work at 100 has 10 s left after the pause: its period counts 50 s once.
    // Parts then enter at 210 and 260; the run ends 40 s into the last.
    EXPECT_EQ(count("StatWorkingCount"), 4);
    EXPECT_EQ(count("StatNumIn"), 4);
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 50 + 50 + 50 + 40);
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion") + number("StatWaitingPortion") +
                         number("StatBlockingPortion") + number("StatPausingPortion"),
                     1);
}

TEST_F(StationStatisticsModelTest, AFailureIsCountedOnItsOwn) {
    keepClockRunning();
    times(50, 30);
    run(100);
    carrierOf(first).onFailureBegin(controller);
    runOn(130);
    carrierOf(first).onFailureEnd(controller, nullptr, false);
    EXPECT_DOUBLE_EQ(number("StatFailTime"), 30);
    EXPECT_EQ(count("StatFailCount"), 1);
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion") + number("StatWaitingPortion") +
                         number("StatBlockingPortion") + number("StatFailPortion"),
                     1);
}

struct ResourceWaitCase {
    const char* name;
    double first;
    double second;
    double at;
    const char* waitMember;
    const char* lostMember;
};

class ResourceWaitTest : public StationStatisticsModelTest,
                         public testing::WithParamInterface<ResourceWaitCase> {};

TEST_P(ResourceWaitTest, BooksTheWaitForExportersAsTheStationStands) {
    const ResourceWaitCase& c = GetParam();
    times(c.first, c.second);
    run(c.at);
    const double before = number(c.lostMember);
    carrierOf(first).beginResourceWait(controller);
    runOn(c.at + 10);
    carrierOf(first).endResourceWait(controller);
    EXPECT_DOUBLE_EQ(number("StatWaitingResTime"), 10);
    EXPECT_EQ(count("StatWaitingResCount"), 1);
    EXPECT_DOUBLE_EQ(number(c.waitMember), 10);
    EXPECT_DOUBLE_EQ(number(c.lostMember), before) << "the wait is not counted as that state";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceWaitTest,
    testing::Values(
        // Working on the first part from 0 to 50.
        ResourceWaitCase{"working", 50, 30, 25, "StatWaitingExpTime", "StatWorkingTime"},
        // Blocked from 90 to 130 behind the slower second place.
        ResourceWaitCase{"blocked", 30, 100, 100, "StatBlockingExpTime", "StatWaitingExpTime"}),
    ParamName<&ResourceWaitCase::name>());

TEST_F(StationStatisticsModelTest, AStationWithoutStatisticsRefusesTheirMembers) {
    times(50, 30);
    EXPECT_TRUE(Request("ResStatOn").call(*first).getBoolean());
    Request("ResStatOn").boolean(false).assign(*first);
    run(100);
    EXPECT_EQ(carrierOf(first).statistics(), nullptr);
    Request refused("StatWorkingPortion");
    EXPECT_EQ(refused.call(*first).getErrorNumber(), 8749u);
    EXPECT_EQ(carrierOf(first).relativeFullPortion(), -1);
    Request("ResStatOn").boolean(true).assign(*first);
    ASSERT_NE(carrierOf(first).statistics(), nullptr);
    EXPECT_DOUBLE_EQ(carrierOf(first).statistics()->start(), 100)
        << "switched on, the record starts at once";
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion"), 0);
}

TEST_F(StationStatisticsModelTest, TheStatisticsStartOfTheControllerBeginsTheRecordAnew) {
    times(50, 30);
    controller->setStartStat(300);
    run(580);
    EXPECT_DOUBLE_EQ(number("StatisticsStartRes"), 300);
    // From 300: parts at 300, 360, ..., 540.
    EXPECT_DOUBLE_EQ(number("StatWorkingTime"), 240);
    EXPECT_EQ(count("StatNumIn"), 5);
    EXPECT_DOUBLE_EQ(number("StatWorkingPortion"), 240.0 / 280);
}

} // namespace station_statistics_model_test
