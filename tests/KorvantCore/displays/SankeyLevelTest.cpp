/*
 * Checks how SankeyLevel gathers stretches into bands that carry a count. Stretches go in through
 * addStretch, are filed in a bucket by their class, and are cut where they overlap; those given to
 * addSloped are kept in a separate list. The tests compare whole bands, sorted first so that the
 * order inside a bucket doesn't matter.
 */
#include "KorvantCore/displays/SankeyLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Works on its own copy. Bands on a vertical line share their x, so y has to decide there.
std::vector<SankeySegment> sorted(std::vector<SankeySegment> bands) {
    std::sort(bands.begin(), bands.end(), [](const SankeySegment& a, const SankeySegment& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return bands;
}

} // namespace

TEST(SankeyLevelTest, TheLineKeyIsTheInterceptOfTheAxisAcrossTheClass) {
    // Flat classes meet the y axis, steep ones the x axis; the division truncates.
    EXPECT_EQ(SankeyLevel::lineKey(0, 10, 7, 20, 0), 7);
    EXPECT_EQ(SankeyLevel::lineKey(128, 10, 7, 0, 30), 10);
    // The quotient is truncated before the subtraction: 100 / 30 gives 3, hence 4. Truncating the
    // final 3.67 would give 3.
    EXPECT_EQ(SankeyLevel::lineKey(32, 10, 7, 30, 10), 4); // 7 - 10 * 10 / 30
    EXPECT_EQ(SankeyLevel::lineKey(100, 10, 7, 3, 20), 9); // 10 - 7 * 3 / 20
}

TEST(SankeyLevelTest, OverlappingStretchesOnOneLineAreCutSoThatEachPartCountsItsWalkers) {
    SankeyLevel level(0);
    level.addStretch(0, 0, 0, 100, 0, 1, 4);
    // Covers 50 to 150 and so overlaps the first stretch from 50 to 100, where the counts add up
    // to 1 + 2 = 3.
    level.addStretch(0, 50, 0, 100, 0, 2, 4);
    EXPECT_EQ(sorted(level.bucket(0)),
              (std::vector<SankeySegment>{
                  {0, 0, 0, 50, 0, 1}, {0, 50, 0, 50, 0, 3}, {0, 100, 0, 50, 0, 2}}));
    EXPECT_EQ(level.maxCount(), 3u);
}

TEST(SankeyLevelTest, AStretchJoinsABandOnlyWithinTheMergeDistance) {
    struct Case {
        std::int32_t offset;
        std::size_t bands;
    };
    // The distance is 4 and counts as within, on either side; 5 is the first offset that leaves
    // two bands.
    for (const Case test : {Case{4, 1}, Case{-4, 1}, Case{5, 2}}) {
        SankeyLevel level(0);
        level.addStretch(0, 0, 0, 100, 0, 1, 4);
        level.addStretch(0, 0, test.offset, 100, 0, 1, 4);
        EXPECT_EQ(level.bucket(0).size(), test.bands) << test.offset;
    }
}

TEST(SankeyLevelTest, AStretchInsideABandSplitsItInThree) {
    SankeyLevel level(0);
    level.addStretch(128, 0, 0, 0, 90, 1, 0);
    // Covers 30 to 60 of a band from 0 to 90, so the parts before and after keep count 1 and the
    // middle gets 2.
    level.addStretch(128, 0, 30, 0, 30, 1, 0);
    EXPECT_EQ(sorted(level.bucket(128)),
              (std::vector<SankeySegment>{
                  {0, 0, 0, 0, 30, 1}, {0, 0, 30, 0, 30, 2}, {0, 0, 60, 0, 30, 1}}));
}

TEST(SankeyLevelTest, StretchesBetweenHeightsAddUpWhenTheirEndsAgree) {
    SankeyLevel level(0);
    level.addSloped({0, 0, 10, 0, 0, 3, 1});
    level.addSloped({0, 0, 10, 0, 0, 3, 2});
    // Differs from the others in the sixth number only, which is enough for an entry of its own.
    level.addSloped({0, 0, 10, 0, 0, 6, 1});
    // Stops the test on a wrong size, before the list is indexed.
    ASSERT_EQ(level.sloped().size(), 2u);
    EXPECT_EQ(level.sloped()[0].count, 3u);
    level.clear();
    EXPECT_TRUE(level.empty());
}
