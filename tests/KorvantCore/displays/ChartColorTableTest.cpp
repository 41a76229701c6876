/*
 * Checks what a default colour table holds and what resize() does to it. Growing from three series
 * to five keeps the colours already set and gives the added series a fixed colour with line style
 * and marker 0, while cutting to one leaves the first series as it was.
 */
#include "KorvantCore/displays/ChartColorTable.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartColorTableTest, ANewTableHoldsThreeSeriesBehindTheFourSpecialColours) {
    const ChartColorTable table;
    ASSERT_EQ(table.seriesCount(), 3);
    EXPECT_EQ(table.special(0), 0xFF000000u);
    EXPECT_EQ(table.special(1), 0xFFFFFFFFu);
    EXPECT_EQ(table.special(3), 0xFF000000u);
    EXPECT_EQ(table.color(0), 0xFF0000FFu);
    EXPECT_EQ(table.color(2), 0xFFFF4628u);
    EXPECT_EQ(table.lineStyle(1), 5);
    EXPECT_EQ(table.marker(2), 7);
}

TEST(ChartColorTableTest, GrowingKeepsTheOldEntriesAndShrinkingDropsTheLast) {
    ChartColorTable table;
    table.setSpecial(2, 0xFF123456);
    table.resize(5);
    ASSERT_EQ(table.seriesCount(), 5);
    EXPECT_EQ(table.special(2), 0xFF123456u);
    EXPECT_EQ(table.color(1), 0xFF00EE00u);
    EXPECT_EQ(table.lineStyle(2), 5);
    EXPECT_EQ(table.marker(2), 7);
    EXPECT_EQ(table.color(3), ChartColorTable::addedSeriesColor);
    EXPECT_EQ(table.lineStyle(4), 0);
    EXPECT_EQ(table.marker(4), 0);
    table.resize(1);
    EXPECT_EQ(table.marker(0), 3);
    EXPECT_EQ(table.lineStyle(0), 5);
    EXPECT_NE(table, ChartColorTable());
    // A negative count is taken as zero, so resize(-2) leaves a table without series.
    table.resize(-2);
    EXPECT_EQ(table.seriesCount(), 0);
}

} // namespace
