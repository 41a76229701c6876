/*
 * Feeds an ExporterStatistics record with mediations, releases, capacity changes, freezes and
 * resets at times given as plain numbers, then compares its counters and extremes with values
 * worked out by hand. The record comes from idle(), which starts it at time 0 with its whole
 * capacity waiting. From there the calls of a test follow at times that do not go back, because a
 * counter's area is its value times the time that passes between changes. impWait holds the free
 * units, muWait those that are mediated and still wait for their job.
 */
#include "KorvantCore/broker/ExporterStatistics.h"

#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exporter_statistics_test {

using Capacity = ExporterStatistics::Capacity;

// A plain exporter of the capacity, reset at 0 with nothing granted and available.
ExporterStatistics idle(std::int32_t capacity) {
    ExporterStatistics record(false);
    record.reset(0, true, capacity, false, true);
    return record;
}

struct FreeCapacityCase {
    const char* name;
    // The free capacity at each mediation.
    std::vector<std::int32_t> free;
    // -1 if no free capacity has been seen.
    std::int32_t smallest;
};

class SmallestFreeCapacityTest : public testing::TestWithParam<FreeCapacityCase> {};

TEST_P(SmallestFreeCapacityTest, TheSmallestFreeCapacitySeenAtMediationsIsKept) {
    const FreeCapacityCase& c = GetParam();
    ExporterStatistics record = idle(3);
    // The booking time is raised before use, so the first mediation is at 1 and the second at 2.
    double x = 0;
    for (std::int32_t free : c.free)
        record.bookMediation(++x, 1, Capacity{1, free});
    EXPECT_EQ(record.minFree(), c.smallest);
}

// Zero is a true reading and stays the smallest, while -1 is the mark for nothing seen, so {-1, 2}
// gives 2 and not -1.
INSTANTIATE_TEST_SUITE_P(Cases, SmallestFreeCapacityTest,
                         testing::Values(FreeCapacityCase{"NoneSeenYet", {}, -1},
                                         FreeCapacityCase{"TheFirstIsTaken", {2}, 2},
                                         FreeCapacityCase{"ASmallerOneLowersIt", {2, 1}, 1},
                                         FreeCapacityCase{"ALargerOneKeepsIt", {1, 2}, 1},
                                         FreeCapacityCase{
                                             "NoFreeCapacityStaysTheSmallest", {0, 2}, 0},
                                         FreeCapacityCase{"ANegativeOneIsPassedOver", {-1, 2}, 2}),
                         ParamName<&FreeCapacityCase::name>());

TEST(ExporterStatisticsTest, ACapacityRaisedWhileIdleWaitsWithTheNewCapacityFromNow) {
    ExporterStatistics record = idle(3);
    record.capacityChanged(4, 5, 3, Capacity{0, 5});
    const ExporterStatistics::UsageCounter& waiting = record.counter(ExporterStatistics::impWait);
    EXPECT_EQ(waiting.value, 5);
    EXPECT_EQ(waiting.since, 4);
    // Three units waiting from 0 to 4 give 12; the five units count from 4 on.
    EXPECT_DOUBLE_EQ(waiting.area, 12);
    EXPECT_EQ(record.maxFree(), 5);
}

// Unavailable from 5 s to 8 s, the exporter's free units do not accrue; a capacity raise in
// that time changes their count by the raise only, and they stay frozen until it is back.
TEST(ExporterStatisticsTest, ACapacityChangedWhileFrozenCountsTheChangeOnceAndStaysFrozen) {
    ExporterStatistics record = idle(3);
    record.freezeImpWait(5);
    record.capacityChanged(6, 5, 3, Capacity{0, 5});
    const ExporterStatistics::UsageCounter& waiting = record.counter(ExporterStatistics::impWait);
    EXPECT_EQ(waiting.value, 5);
    EXPECT_FALSE(waiting.accrues());
    // Three units up to the freeze at 5 give 15; the raise at 6 adds no area.
    EXPECT_DOUBLE_EQ(waiting.area, 15);
    record.resumeImpWait(8);
    record.bringUpToDate(10);
    // The 15 from before the freeze plus five units from 8 to 10.
    EXPECT_DOUBLE_EQ(record.counter(ExporterStatistics::impWait).area, 25);
    EXPECT_DOUBLE_EQ(record.completeArea(), 25);
}

TEST(ExporterStatisticsTest, AWaitThatEndsAsItBeginsIsNoWait) {
    ExporterStatistics record = idle(1);
    record.bookMediation(0, 1, Capacity{1, 0});
    EXPECT_EQ(record.counter(ExporterStatistics::impWait).changes, 0);
    // Released and mediated again at 10, the unit has waited no time, so impWait records no
    // change. The gap from 20 to 25 further down is a real wait and counts as one.
    record.bookRelease(10, 1, Capacity{0, 1}, true);
    record.bookMediation(10, 1, Capacity{1, 0});
    EXPECT_EQ(record.counter(ExporterStatistics::muWait).changes, 1);
    EXPECT_EQ(record.counter(ExporterStatistics::impWait).changes, 0);
    record.bookRelease(20, 1, Capacity{0, 1}, true);
    record.bookMediation(25, 1, Capacity{1, 0});
    EXPECT_EQ(record.counter(ExporterStatistics::impWait).changes, 1);
}

// Reset while two units wait for their job, the record keeps them accruing from the reset.
TEST(ExporterStatisticsTest, AResetInTheRunKeepsTheUnitsThatAreMediated) {
    ExporterStatistics record = idle(3);
    record.bookMediation(2, 2, Capacity{2, 1});
    record.reset(50, false, 3, true, true);
    const ExporterStatistics::UsageCounter& mediated = record.counter(ExporterStatistics::muWait);
    EXPECT_EQ(mediated.value, 2);
    EXPECT_EQ(mediated.since, 50);
    // The two units mediated from 2 to 50 would have made 96; the reset drops that stretch but
    // keeps the units.
    EXPECT_EQ(mediated.area, 0);
    EXPECT_EQ(mediated.changes, 1);
    EXPECT_EQ(record.requests(), 0);
    EXPECT_EQ(record.minFree(), -1);
    EXPECT_EQ(record.start(), 50);
}

} // namespace exporter_statistics_test
