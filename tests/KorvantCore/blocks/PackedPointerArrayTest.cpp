/*
 * Checks the pointer array's growth, removal and resizing, and the pointer sort that keeps equal
 * entries in order. The array tests share a fixture with five units and compare the array's whole
 * contents with a plain vector, so a wrong order shows as well as a wrong count. The sort tests
 * need no object model and order small local structs through a comparator.
 */
#include "KorvantCore/blocks/PackedPointerArray.h"

#include "KorvantCore/blocks/PointerSort.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

class PackedPointerArrayTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        for (auto& unit : units)
            unit.reset(new Piece(nullptr, NwObj::modeCopy));
    }
    void TearDown() override {
        // The unique_ptr gives up the unit before destroyNow() gets it; otherwise it would delete
        // the same unit again when the fixture goes.
        for (auto& unit : units)
            unit.release()->destroyNow();
        ObjectModelTest::TearDown();
    }

    std::vector<MatToken*> contents(const PackedPointerArray& array) const {
        return {array.begin(), array.end()};
    }
    MatToken* unit(int index) const { return units[index].get(); }

    std::array<std::unique_ptr<Piece>, 5> units;
};

TEST_F(PackedPointerArrayTest, AppendingDoublesAFullBlockAndKeepsTheOrder) {
    PackedPointerArray array;
    EXPECT_EQ(array.capacity(), 0u);
    EXPECT_EQ(array.memUsage(), 0u) << "an array that never held an entry has no block";
    // The first append makes a block of one. After that only a full block grows: the second append
    // takes 1 to 2, the third 2 to 4, the fourth still fits, and the fifth takes 4 to 8.
    const std::array<std::uint32_t, 5> capacities = {1, 2, 4, 4, 8};
    std::vector<MatToken*> appended;
    for (int i = 0; i < 5; ++i) {
        array.append(unit(i));
        appended.push_back(unit(i));
        EXPECT_EQ(array.capacity(), capacities[i]) << "after append " << i + 1;
        EXPECT_EQ(contents(array), appended);
    }
}

TEST_F(PackedPointerArrayTest, RemovingTakesTheFirstOccurrenceAndClearingKeepsTheBlock) {
    PackedPointerArray array;
    // Unit 0 goes in twice, so the removal shows which occurrence goes: 0, 1, 0, 2 becomes 1, 0,
    // 2.
    for (int i : {0, 1, 0, 2})
        array.append(unit(i));
    array.remove(unit(0));
    EXPECT_EQ(contents(array), (std::vector<MatToken*>{unit(1), unit(0), unit(2)}));
    array.remove(unit(4));
    EXPECT_EQ(array.count(), 3u) << "an absent unit changes nothing";
    EXPECT_TRUE(array.contains(unit(2)));
    array.clear();
    EXPECT_TRUE(array.empty());
    EXPECT_EQ(array.capacity(), 4u);
    EXPECT_FALSE(array.contains(unit(2)));
}

TEST_F(PackedPointerArrayTest, AReadBlockHoldsExactlyItsEntries) {
    PackedPointerArray array;
    array.append(unit(0));
    // Resizing drops the entry appended before and gives three null entries in a block of exactly
    // three, not rounded up to four.
    array.resize(3);
    EXPECT_EQ(array.count(), 3u);
    EXPECT_EQ(array.capacity(), 3u);
    EXPECT_EQ(contents(array), (std::vector<MatToken*>(3, nullptr)));
    array.set(2, unit(4));
    array.append(unit(1));
    // Doubling starts from the block's actual size, so the full block of three grows to six.
    EXPECT_EQ(array.capacity(), 6u);
    EXPECT_EQ(contents(array), (std::vector<MatToken*>{nullptr, nullptr, unit(4), unit(1)}));
}

// Sorting by block begin: equal times keep the order they had.
struct Waiting {
    double blockBegin;
    int name;
};

int byBlockBegin(const Waiting* a, const Waiting* b) {
    return a->blockBegin > b->blockBegin ? 1 : a->blockBegin == b->blockBegin ? 0 : -1;
}

// Sorts pointers to the caller's objects, which stay where they are; the names then tell the
// order, even between objects with equal times.
std::vector<int> sortedNames(std::vector<Waiting>& objects) {
    std::vector<Waiting*> pointers;
    for (Waiting& object : objects)
        pointers.push_back(&object);
    insertionSortPointers(pointers.data(), static_cast<std::uint32_t>(pointers.size()),
                          byBlockBegin);
    std::vector<int> names;
    for (const Waiting* object : pointers)
        names.push_back(object->name);
    return names;
}

TEST(PointerSortTest, SortsByTheComparatorAndKeepsEqualEntriesInOrder) {
    // Names 1 and 3 share the time 7 and must stay in that order behind 4 (time 1) and 2 (time 3).
    std::vector<Waiting> objects = {{7, 1}, {3, 2}, {7, 3}, {1, 4}};
    EXPECT_EQ(sortedNames(objects), (std::vector<int>{4, 2, 1, 3}));
    std::vector<Waiting> equal = {{5, 1}, {5, 2}, {5, 3}};
    EXPECT_EQ(sortedNames(equal), (std::vector<int>{1, 2, 3}));
    std::vector<Waiting> descending = {{4, 1}, {3, 2}, {2, 3}, {1, 4}};
    EXPECT_EQ(sortedNames(descending), (std::vector<int>{4, 3, 2, 1}));
    std::vector<Waiting> none;
    EXPECT_TRUE(sortedNames(none).empty());
}

} // namespace
