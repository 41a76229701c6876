#include "platform/jt/JtRangeSuballocator.h"

#include <gtest/gtest.h>

namespace {

using Released = Jt::RangeSuballocator::Released;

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
    EXPECT_EQ(ranges.release(7, 10, 30), Released::Returned);
    // 25 fits the hole of 30 better than the tail of 50.
    const auto d = ranges.allocate(25);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, 10u);
    EXPECT_EQ(ranges.release(7, 10, 25), Released::Returned);
    // The hole and a's stretch join: 0-39 holds 40 again.
    EXPECT_EQ(ranges.release(7, 0, 10), Released::Returned);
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
    EXPECT_EQ(ranges.release(99, 0, 4), Released::Refused);
    EXPECT_EQ(ranges.release(second->arena, second->first, 0), Released::Refused);

    EXPECT_EQ(ranges.release(first->arena, first->first, 8), Released::ArenaWhole);
    EXPECT_FALSE(ranges.hasArena(first->arena));
    EXPECT_TRUE(ranges.hasArena(second->arena));
    // Only the other arena's four free records are left.
    EXPECT_FALSE(ranges.allocate(5).has_value());
    EXPECT_EQ(ranges.release(second->arena, second->first, 4), Released::ArenaWhole);
    EXPECT_FALSE(ranges.allocate(1).has_value());
}

TEST(JtRangeSuballocator, AStretchFreeAlreadyInPartOrWholeIsNotTakenBack) {
    Jt::RangeSuballocator ranges;
    ASSERT_TRUE(ranges.addArena(3, 30));
    const auto a = ranges.allocate(10);
    const auto b = ranges.allocate(10);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(ranges.release(3, a->first, 10), Released::Returned);
    struct Case {
        std::uint32_t first;
        std::uint32_t count;
    };
    // Twice, overlapping the free head, overlapping the free tail, and past the arena's end.
    for (const Case& bad : {Case{0, 10}, Case{5, 10}, Case{15, 10}, Case{25, 10}}) {
        SCOPED_TRACE(bad.first);
        EXPECT_EQ(ranges.release(3, bad.first, bad.count), Released::Refused);
    }
    // Nothing was handed out twice: b's records are its own until it gives them back.
    const auto c = ranges.allocate(10);
    const auto d = ranges.allocate(10);
    ASSERT_TRUE(c && d);
    EXPECT_NE(c->first, b->first);
    EXPECT_NE(d->first, b->first);
    EXPECT_FALSE(ranges.allocate(1).has_value());
    ASSERT_EQ(ranges.release(3, b->first, 10), Released::Returned);
    ASSERT_EQ(ranges.release(3, c->first, 10), Released::Returned);
    EXPECT_EQ(ranges.release(3, d->first, 10), Released::ArenaWhole);
}

} // namespace
