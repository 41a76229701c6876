#include "KorvantCore/registry/InternedNameTable.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

class NameTableBucket : public testing::Test {
protected:
    void fill(std::initializer_list<int> which) {
        for (int i : which)
            table.add(&names[i], bucket);
    }
    void expectSlots(std::initializer_list<int> which) {
        ASSERT_EQ(table.size(bucket), static_cast<std::int32_t>(which.size()));
        std::int32_t slot = 0;
        for (int i : which)
            EXPECT_EQ(table.at(bucket, slot++), &names[i]) << "slot " << slot - 1;
    }

    static constexpr std::uint32_t bucket = 7;
    ZYQ_TableStringEntry names[9] = {{"alpha", 1}, {"beta", 1},    {"gamma", 1},
                                     {"delta", 1}, {"epsilon", 1}, {"zeta", 1},
                                     {"eta", 1},   {"theta", 1},   {"iota", 1}};
    InternedNameTable table;
};

TEST_F(NameTableBucket, ThreeSlotsInPlaceThenOverflowGrowingByFour) {
    fill({0, 1, 2});
    expectSlots({0, 1, 2});
    EXPECT_EQ(table.overflowCapacity(bucket), 0);
    fill({3});
    expectSlots({0, 1, 2, 3});
    EXPECT_EQ(table.overflowCapacity(bucket), 4);
    fill({4, 5, 6, 7});
    expectSlots({0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(table.overflowCapacity(bucket), 8);
    EXPECT_EQ(table.size(bucket + 1), 0);
}

TEST_F(NameTableBucket, FindComparesTextsWithoutRegardToCase) {
    fill({0, 1, 2, 3, 4});
    EXPECT_EQ(table.find("GAMMA", bucket), &names[2]);
    EXPECT_EQ(table.find("Epsilon", bucket), &names[4]);
    EXPECT_EQ(table.find("omega", bucket), nullptr);
    EXPECT_EQ(table.find("gamma", bucket + 1), nullptr);
}

TEST_F(NameTableBucket, RemovalMovesTheLastSlotIntoTheHole) {
    fill({0, 1, 2, 3, 4});
    table.remove(&names[1], bucket);
    expectSlots({0, 4, 2, 3});
    table.remove(&names[3], bucket);
    expectSlots({0, 4, 2});
    table.remove(&names[0], bucket);
    expectSlots({2, 4});
    table.remove(&names[4], bucket);
    expectSlots({2});
    table.remove(&names[8], bucket); // not there
    expectSlots({2});
    table.remove(&names[2], bucket);
    expectSlots({});
    fill({5, 6, 7, 8});
    expectSlots({5, 6, 7, 8});
}

TEST_F(NameTableBucket, OnlyEmptyOverflowArraysAreReleased) {
    fill({0, 1, 2, 3});
    table.add(&names[4], bucket + 1);
    table.add(&names[5], bucket + 1);
    table.add(&names[6], bucket + 1);
    table.add(&names[7], bucket + 1);
    table.remove(&names[3], bucket);
    table.releaseEmptyOverflow();
    EXPECT_EQ(table.overflowCapacity(bucket), 0);
    EXPECT_EQ(table.overflowCapacity(bucket + 1), 4);
    EXPECT_EQ(table.at(bucket + 1, 3), &names[7]);
    fill({3});
    expectSlots({0, 1, 2, 3});
}

} // namespace
