/*
 * Checks a list of connector pointers that holds up to two entries inside itself and takes
 * separate storage from the third on. A capacity of 0 marks the inline state. Appending and
 * inserting reserve spare room, while assigning and setting the length take exactly the count and
 * can lead back inline. Positions passed in count from 0, but indexOf answers from 1, with 0 for
 * an absent entry.
 */
#include "KorvantCore/objects/ArcList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The list never looks at its entries: distinct addresses stand for connectors.
NwArc* arc(int number) {
    // Static, so that the same number gives the same address in each call. Numbers must stay
    // within 0 to 63.
    static char connectors[64];
    return reinterpret_cast<NwArc*>(&connectors[number]);
}

std::vector<NwArc*> entries(const ArcList& list) {
    return {list.begin(), list.end()};
}

struct Growth {
    int appended;
    std::uint32_t capacity;
};

class ArcListGrowthTest : public testing::TestWithParam<Growth> {};

TEST_P(ArcListGrowthTest, TwoInlineThenFourThenAQuarterPlusFour) {
    ArcList list;
    for (int i = 0; i < GetParam().appended; ++i)
        list.append(arc(i));
    EXPECT_EQ(list.capacity(), GetParam().capacity);
    ASSERT_EQ(list.count(), GetParam().appended);
    for (int i = 0; i < GetParam().appended; ++i)
        EXPECT_EQ(list.at(i), arc(i)) << "order kept at " << i;
}

// Each step is tested at its edges. A full list of 4 grows to 4 + 4 / 4 + 4 = 9, one of 9 to 9 + 9
// / 4 + 4 = 15, the quarter rounded down.
INSTANTIATE_TEST_SUITE_P(Appends, ArcListGrowthTest,
                         testing::Values(Growth{0, 0}, Growth{2, 0}, Growth{3, 4}, Growth{4, 4},
                                         Growth{5, 9}, Growth{9, 9}, Growth{10, 15}));

TEST(ArcListTest, RemovingTakesTheFirstMatchAndKeepsTheOrder) {
    ArcList list;
    for (int i : {1, 2, 3, 2})
        list.append(arc(i));
    EXPECT_FALSE(list.remove(arc(7)));
    EXPECT_EQ(entries(list), (std::vector<NwArc*>{arc(1), arc(2), arc(3), arc(2)}));
    EXPECT_TRUE(list.remove(arc(2)));
    EXPECT_EQ(entries(list), (std::vector<NwArc*>{arc(1), arc(3), arc(2)}));
    EXPECT_EQ(list.indexOf(arc(2)), 3);
    EXPECT_EQ(list.indexOf(arc(7)), 0);
}

TEST(ArcListTest, InsertingShiftsTheTailAndGrowsAsAppending) {
    ArcList list;
    list.append(arc(1));
    list.append(arc(2));
    // The third entry leaves the inline storage and brings the capacity to 4, so the fourth fits
    // without growing again.
    list.insert(0, arc(0));
    list.insert(99, arc(3)); // clamped to the end
    EXPECT_EQ(entries(list), (std::vector<NwArc*>{arc(0), arc(1), arc(2), arc(3)}));
    EXPECT_EQ(list.capacity(), 4u);
}

TEST(ArcListTest, AssigningTakesExactlyTheCountOrGoesBackInline) {
    ArcList source;
    for (int i = 0; i < 5; ++i)
        source.append(arc(i));
    ArcList copy;
    copy.assign(source);
    EXPECT_EQ(copy.capacity(), 5u) << "exactly the source's count";
    EXPECT_EQ(entries(copy), entries(source));

    ArcList small;
    small.append(arc(9));
    copy.assign(small);
    EXPECT_EQ(copy.capacity(), 0u) << "two or fewer entries live inline again";
    EXPECT_EQ(entries(copy), (std::vector<NwArc*>{arc(9)}));
}

TEST(ArcListTest, SettingTheLengthForReading) {
    ArcList list;
    list.setLength(3);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.capacity(), 3u);
    for (int i = 0; i < 3; ++i)
        list.set(i, arc(i));
    // Shortening to two keeps the leading entries and moves them back inline.
    list.setLength(2);
    EXPECT_EQ(list.capacity(), 0u);
    EXPECT_EQ(entries(list), (std::vector<NwArc*>{arc(0), arc(1)}));
    // A negative length counts as zero.
    list.setLength(-4);
    EXPECT_TRUE(list.empty());
}

} // namespace
