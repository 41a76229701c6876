/*
 * Feeds a FluidStateStatistics record explicit times and checks the counts, durations and derived
 * figures it gives back. Each test builds its own record and passes every time by hand, so no
 * model or clock takes part. Intervals of different states overlap on purpose, and the expected
 * numbers show which state gives up the shared time.
 */
#include "KorvantCore/fluids/FluidStateStatistics.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Stats = FluidStateStatistics;

TEST(FluidStateStatisticsTest, APauseInsideAFailureIsCutOutOfIt) {
    Stats record;
    record.open(Stats::failure, 0);
    record.open(Stats::pause, 20);
    record.close(Stats::pause, 50);
    record.close(Stats::failure, 100);
    // The pause from 20 to 50 takes 30 off the failure's 100; the failure stays one interval
    // instead of splitting in two.
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::failure), 70);
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::pause), 30);
    EXPECT_EQ(record.countOf(Stats::failure), 1);
    EXPECT_EQ(record.countOf(Stats::pause), 1);
}

TEST(FluidStateStatisticsTest, AFailureWhollyInsideAPauseIsNotCounted) {
    Stats record;
    record.open(Stats::pause, 10);
    record.open(Stats::failure, 20);
    record.close(Stats::failure, 30);
    record.close(Stats::pause, 40);
    // Here the pause opens first and still keeps its full 30, so the order of opening does not
    // decide which state yields.
    EXPECT_EQ(record.countOf(Stats::failure), 0);
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::failure), 0);
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::pause), 30);
}

TEST(FluidStateStatisticsTest, AnEmptyWaitIsDroppedAndAnEmptyWorkingIntervalCounts) {
    Stats record;
    record.open(Stats::waiting, 5);
    record.close(Stats::waiting, 5);
    record.open(Stats::working, 5);
    record.close(Stats::working, 5);
    EXPECT_EQ(record.countOf(Stats::waiting), 0);
    EXPECT_EQ(record.countOf(Stats::working), 1);
}

TEST(FluidStateStatisticsTest, AStopShiftsTheOpenWaitPastItself) {
    Stats record;
    record.open(Stats::waiting, 0);
    record.open(Stats::stopped, 10);
    record.close(Stats::stopped, 15);
    record.close(Stats::waiting, 30);
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::stopped), 5);
    // The wait spans 30 and loses the stop's 5.
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::waiting), 25);
}

TEST(FluidStateStatisticsTest, MeanAndDeviationFollowTheIntervals) {
    Stats record;
    EXPECT_DOUBLE_EQ(record.value(Stats::waiting, Stats::mu, 10), 0);
    record.open(Stats::waiting, 0);
    record.close(Stats::waiting, 4);
    EXPECT_DOUBLE_EQ(record.value(Stats::waiting, Stats::delta, 10), 0) << "one interval";
    record.open(Stats::waiting, 10);
    record.close(Stats::waiting, 18);
    EXPECT_DOUBLE_EQ(record.value(Stats::waiting, Stats::mu, 20), 6);
    // The waits last 4 and 8, mean 6; the squared deviations 4 + 4 are divided by n - 1 = 1,
    // giving the root of 8.
    EXPECT_NEAR(record.value(Stats::waiting, Stats::delta, 20), 2.8284271247, 1e-9);
    // 12 of the 20 elapsed were spent waiting.
    EXPECT_DOUBLE_EQ(record.value(Stats::waiting, Stats::portion, 20), 0.6);
    EXPECT_DOUBLE_EQ(record.value(Stats::waiting, Stats::portion, 0), 0) << "no time passed";
}

TEST(FluidStateStatisticsTest, BringingUpToDateClosesEveryInterval) {
    Stats record(5);
    record.open(Stats::working, 5);
    record.open(Stats::unplanned, 8);
    record.bringUpToDate(10);
    EXPECT_FALSE(record.isOpen(Stats::working));
    EXPECT_FALSE(record.isOpen(Stats::unplanned));
    // Working keeps all of 5 to 10: unlike a pause inside a failure, the unplanned time from 8 is
    // not cut out.
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::working), 5);
    EXPECT_DOUBLE_EQ(record.timeOf(Stats::unplanned), 2);
    EXPECT_DOUBLE_EQ(record.start(), 5);
}

TEST(FluidStateStatisticsTest, OnlyTheFourStatesOutOfOperationStopTheRelativeTime) {
    struct Case {
        Stats::State state;
        double begin;
        bool counts;
    };
    // The rows beginning at 0 or NaN pin down that a restarted state is open whatever its begin,
    // so a begin of 0 must not read as closed.
    const Case cases[] = {
        {Stats::waiting, 3, true},
        {Stats::working, 3, true},
        {Stats::blocked, 3, true},
        {Stats::unplanned, 3, false},
        {Stats::pause, 3, false},
        {Stats::failure, 3, false},
        {Stats::stopped, 3, false},
        {Stats::unplanned, 0, false},
        {Stats::stopped, 0, false},
        {Stats::failure, std::numeric_limits<double>::quiet_NaN(), false},
    };
    EXPECT_TRUE(Stats().countsRelativeTime()) << "a record just reset";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " from " << c.begin);
        Stats record;
        record.restartAt(c.state, c.begin);
        EXPECT_EQ(record.countsRelativeTime(), c.counts);
        record.close(c.state, 10);
        EXPECT_TRUE(record.countsRelativeTime()) << "closed again";
    }
}

} // namespace
