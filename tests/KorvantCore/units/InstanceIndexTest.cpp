#include "KorvantCore/units/InstanceIndex.h"

#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

class InstanceIndexTest : public UnitTest {
protected:
    // Units numbered 1 to count, each a numbered copy of a unit of a class: the copies keep
    // the numbers and no other index holds them.
    std::vector<Piece*> numberedUnits(int count) {
        Piece* part = pieceClass("Part");
        std::vector<Piece*> made;
        for (int i = 0; i < count; ++i) {
            auto* copy = new Piece(unitOf(part), MatToken::modeNumberedCopy);
            units->adopt(copy, false);
            made.push_back(copy);
        }
        return made;
    }
};

// The buckets keep up with the live units (far more than the first buckets hold), and every
// unit is found by its number, and leaves, wherever the doubling put its pair.
TEST_F(InstanceIndexTest, BucketsKeepUpWithTheLiveUnits) {
    const std::vector<Piece*> made = numberedUnits(1100);
    ASSERT_EQ(made.back()->number(), 1100);
    InstanceIndex index;
    for (std::size_t i = 0; i < made.size(); ++i) {
        index.add(*made[i]);
        ASSERT_LE(index.size(), InstanceIndex::unitsPerBucket * index.bucketCount()) << i + 1;
    }
    EXPECT_EQ(index.size(), made.size());
    std::size_t removed = 0;
    for (std::size_t i = 0; i < made.size(); i += 3, ++removed)
        index.remove(*made[i]);
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(index.find(static_cast<std::int32_t>(i + 1)), i % 3 == 0 ? nullptr : made[i])
            << i + 1;
    EXPECT_EQ(index.size(), made.size() - removed);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(2), nullptr);
}

// Past the largest number the numbering starts again at 1, as it does from a next number below
// 1 that a damaged file gives, and passes over the numbers live units still hold: every number
// handed out is positive and finds its own unit alone.
TEST_F(InstanceIndexTest, NumbersStartAgainAtOneAndPassOverTheLiveUnits) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* what;
        std::int32_t next;
        int live;
        std::vector<std::int32_t> taken;
    };
    const Case cases[] = {
        {"none live", largest, 0, {largest, 1, 2}},
        {"the largest alone", largest, 0, {largest}},
        {"two live", largest - 1, 2, {largest - 1, largest, 3, 4}},
        {"from a damaged file", -5, 1, {2, 3}},
        {"from a next number of 0", 0, 0, {1, 2}},
    };
    const std::vector<Piece*> made = numberedUnits(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstanceIndex index;
        for (int i = 0; i < c.live; ++i)
            index.add(*made[i]);
        index.markFilled();
        index.setNextNumber(c.next);
        std::vector<std::int32_t> taken;
        for (std::size_t i = 0; i < c.taken.size(); ++i)
            taken.push_back(index.takeNumber());
        EXPECT_EQ(taken, c.taken);
        EXPECT_GT(index.nextNumber(), 0);
    }
}

// Until its class fills it, an index holds no unit and only follows the highest number it
// handed out or was told of: a next number at or below that one is no longer known to be free.
// Filled, it holds each unit it is told of and lets go of each that goes.
TEST_F(InstanceIndexTest, AnIndexFollowsOnlyTheHighestNumberUntilItIsFilled) {
    const std::vector<Piece*> made = numberedUnits(3);
    InstanceIndex index;
    EXPECT_EQ(index.takeNumber(), 1);
    index.setNextNumber(1);
    EXPECT_FALSE(index.nextNumberIsFree()) << "a number handed out counts as held";
    index.setNextNumber(2);
    EXPECT_TRUE(index.nextNumberIsFree());
    index.noteUnit(*made[2]);
    EXPECT_FALSE(index.filled());
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(3), nullptr);
    EXPECT_FALSE(index.nextNumberIsFree()) << "2 lies below the highest number noted, 3";
    index.forgetUnit(*made[2]);
    EXPECT_FALSE(index.nextNumberIsFree()) << "a unit that goes leaves the highest number";

    index.add(*made[2]);
    index.markFilled();
    index.fileUnit(*made[0]);
    EXPECT_EQ(index.find(1), made[0]);
    EXPECT_EQ(index.find(3), made[2]);
    index.forgetUnit(*made[2]);
    EXPECT_EQ(index.find(3), nullptr);
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.takeNumber(), 2);
}

// Without a look an index hands out only a number beyond the highest and below the largest;
// otherwise it answers 0 and keeps its next number for the look.
TEST_F(InstanceIndexTest, ANumberWithoutALookLiesBeyondTheHighest) {
    struct Case {
        const char* what;
        std::int32_t highest;
        std::int32_t next;
        std::int32_t taken;
    };
    const Case cases[] = {
        {"beyond the highest", 3, 4, 4},
        {"a next number below 1 starts at 1", 0, -5, 1},
        {"at the highest", 3, 3, 0},
        {"below the highest", 3, 2, 0},
        {"the largest number", 3, std::numeric_limits<std::int32_t>::max(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstanceIndex index;
        for (std::int32_t i = 0; i < c.highest; ++i)
            index.takeNumber();
        index.setNextNumber(c.next);
        EXPECT_EQ(index.takeFreeNumber(), c.taken);
        EXPECT_EQ(index.nextNumber(), c.taken ? c.taken + 1 : c.next);
    }
}

} // namespace
