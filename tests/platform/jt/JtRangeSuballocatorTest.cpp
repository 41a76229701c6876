#include "platform/jt/JtRangeSuballocator.h"

#include <gtest/gtest.h>

namespace {

TEST(JtRangeSuballocator, TakesTheSmallestFreeStretchThatHolds) {
    Jt::RangeSuballocator ranges;
    EXPECT_FALSE(ranges.allocate(1).has_value());
    ASSERT_TRUE(ranges.addArena(7, 110));
    EXPECT_FALSE(ranges.addArena(7, 100));
    EXPECT_FALSE(ranges.addArena(8, 0));

    const auto a = ranges.allocate(10);
    const auto b = ranges.allocate(30);
    const auto c = ranges.allocate(20);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->arena, 7u);
    EXPECT_EQ(a->first, 0u);
    EXPECT_EQ(b->first, 10u);
    EXPECT_EQ(c->first, 40u);
    EXPECT_FALSE(ranges.allocate(0).has_value());
    EXPECT_FALSE(ranges.allocate(51).has_value());

    // Free now: the tail 60-109 (50), and 10-39 once b is back.
    EXPECT_FALSE(ranges.release(7, 10, 30));
    // 25 fits the hole of 30 better than the tail of 50.
    const auto d = ranges.allocate(25);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, 10u);
    EXPECT_FALSE(ranges.release(7, 10, 25));
    // The hole and a's stretch join: 0-39 holds 40 again.
    EXPECT_FALSE(ranges.release(7, 0, 10));
    const auto e = ranges.allocate(40);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->first, 0u);
}

TEST(JtRangeSuballocator, AnArenaWholeAgainLeaves) {
    Jt::RangeSuballocator ranges;
    ASSERT_TRUE(ranges.addArena(1, 8));
    ASSERT_TRUE(ranges.addArena(2, 8));
    const auto first = ranges.allocate(8);
    const auto second = ranges.allocate(4);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->arena, second->arena);
    EXPECT_FALSE(ranges.release(99, 0, 4));
    EXPECT_FALSE(ranges.release(second->arena, second->first, 0));

    EXPECT_TRUE(ranges.release(first->arena, first->first, 8));
    EXPECT_FALSE(ranges.hasArena(first->arena));
    EXPECT_TRUE(ranges.hasArena(second->arena));
    // Only the other arena's four free records are left.
    EXPECT_FALSE(ranges.allocate(5).has_value());
    EXPECT_TRUE(ranges.release(second->arena, second->first, 4));
    EXPECT_FALSE(ranges.allocate(1).has_value());
}

} // namespace
