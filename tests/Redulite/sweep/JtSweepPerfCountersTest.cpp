/*
 * Checks the sums, the copying, the clearing and the merging of a set of sweep counters. The tests
 * start from filled(), where each slot holds a value that grows with its index, so a sum shows
 * which slots went into it.
 */
#include "Redulite/sweep/JtSweepPerfCounters.h"

#include <gtest/gtest.h>

// Named, so that its helpers stay apart from those of the tests compiled with it.
namespace perfcounters {
namespace {

JtSweepPerfCounters filled() {
    JtSweepPerfCounters c;
    for (int i = 0; i < JtSweepPerfCounters::numPhases; ++i) {
        c.phaseTimes[i] = i + 1;
        c.peakMemory[i] = 100 * (i + 1);
    }
    for (int i = 0; i < JtSweepPerfCounters::numDefects; ++i)
        c.defects[i] = static_cast<std::uint32_t>(i + 1);
    c.gridPopulations = 3;
    c.renderWidth = 512;
    return c;
}

TEST(JtSweepPerfCountersTest, TotalsLeaveOutTheCleanUpAndTheRepairsToTheLimits) {
    const JtSweepPerfCounters c = filled();
    // Phases 1 to 9 of ten.
    EXPECT_DOUBLE_EQ(c.totalTime(), 45);
    EXPECT_EQ(c.totalDefects(), 45u);
    // The sum is 30, out of 45 for all defects: indices 0, 5 and 7, which hold 1, 6 and 8, are
    // left out.
    EXPECT_EQ(c.totalNon0Defects(), 2u + 3 + 4 + 5 + 7 + 9);
}

TEST(JtSweepPerfCountersTest, CopiesTakeEveryFieldAndClearingZeroesThem) {
    JtSweepPerfCounters copy(filled());
    EXPECT_EQ(copy.defects[8], 9u);
    EXPECT_EQ(copy.peakMemory[9], 1000);
    EXPECT_EQ(copy.gridPopulations, 3u);
    EXPECT_EQ(copy.renderWidth, 512);
    copy.clear();
    EXPECT_EQ(copy.totalDefects(), 0u);
    EXPECT_DOUBLE_EQ(copy.totalTime(), 0);
    EXPECT_EQ(copy.renderWidth, 0);
}

TEST(JtSweepPerfCountersTest, TheMaximumMemoryTakesTheLargerPeakOfEachPhase) {
    JtSweepPerfCounters mine = filled();
    JtSweepPerfCounters other;
    other.peakMemory[0] = 50;
    other.peakMemory[4] = 5000;
    // Phase 4 rises from 500 to 5000, while phase 0 keeps its 100 against 50, so the larger value
    // must win whichever side holds it.
    mine.maxMemory(other);
    EXPECT_EQ(mine.peakMemory[0], 100);
    EXPECT_EQ(mine.peakMemory[4], 5000);
    EXPECT_EQ(mine.peakMemory[9], 1000);
    EXPECT_EQ(mine.gridPopulations, 3u);
}

} // namespace
} // namespace perfcounters
