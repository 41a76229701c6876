/*
 * Checks the growable array for plain values and its counterpart for pointers. Appending and
 * inserting grow the array in steps that leave room, while copying and resizing allocate just the
 * count needed. The tests watch count and capacity separately, since clearing or shrinking lowers
 * the count and keeps the capacity.
 */
#include "KorvantCore/util/ZYQ_ScalarVector.h"

#include "KorvantCore/util/ZYQ_PointerVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename T> std::vector<T> values(const ZYQ_ScalarVector<T>& items) {
    return std::vector<T>(items.begin(), items.end());
}

} // namespace

TEST(ZYQ_ScalarVector, GrowsByAQuarterPlusFour) {
    ZYQ_IntVector items;
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 22; ++i) {
        // The return value is the new count, not the index of the item.
        EXPECT_EQ(items.append(i), static_cast<std::uint32_t>(i + 1));
        if (capacities.empty() || capacities.back() != items.getCapacity())
            capacities.push_back(items.getCapacity());
    }
    // Each step adds a quarter, rounded down, plus four: 0 to 4, 4 + 1 + 4 = 9, 9 + 2 + 4 = 15, 15
    // + 3 + 4 = 22.
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{4, 9, 15, 22}));
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(items[i], i);
}

TEST(ZYQ_ScalarVector, CopyHasTheSourceCountAsCapacity) {
    ZYQ_DoubleVector source;
    for (double value : {1.5, 2.5, 3.5, 4.5, 5.5})
        source.append(value);
    ASSERT_EQ(source.getCapacity(), 9u);
    ZYQ_DoubleVector copy(source);
    EXPECT_EQ(copy.getCapacity(), 5u);
    EXPECT_EQ(values(copy), values(source));
    EXPECT_NE(copy.begin(), source.begin());

    ZYQ_DoubleVector empty;
    ZYQ_DoubleVector emptyCopy(empty);
    EXPECT_EQ(emptyCopy.getCapacity(), 0u);
    EXPECT_EQ(emptyCopy.begin(), nullptr);

    ZYQ_DoubleVector assigned;
    assigned = source;
    // Writing to the assigned vector must not reach the source, so the two can't share an array.
    assigned[0] = 9.0;
    EXPECT_EQ(source[0], 1.5);
    ZYQ_DoubleVector& alias = assigned;
    // Assigning a vector to itself has to keep its items, including the 9.0 written before.
    assigned = alias;
    EXPECT_EQ(values(assigned), (std::vector<double>{9.0, 2.5, 3.5, 4.5, 5.5}));
}

TEST(ZYQ_ScalarVector, InsertAtShiftsTheLaterItems) {
    ZYQ_IntVector items;
    // An index equal to the count appends. The list goes from 2 to 0, 2, then 0, 1, 2, and the
    // fifth item raises the capacity from 4 to 9.
    items.insertAt(2, 0);
    items.insertAt(0, 0);
    items.insertAt(1, 1);
    items.insertAt(3, 3);
    items.insertAt(4, 4); // grows
    EXPECT_EQ(values(items), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(items.getCapacity(), 9u);
    items.clear();
    EXPECT_EQ(items.getCount(), 0u);
    EXPECT_EQ(items.getCapacity(), 9u);
}

TEST(ZYQ_ScalarVector, ResizeRaisesTheCapacityToExactlyTheCount) {
    ZYQ_DoubleVector items;
    items.resize(3);
    EXPECT_EQ(items.getCapacity(), 3u);
    EXPECT_EQ(values(items), (std::vector<double>{0, 0, 0}));
    items[2] = 2.5;
    items.resize(1);
    EXPECT_EQ(items.getCapacity(), 3u);
    items.resize(5);
    EXPECT_EQ(items.getCapacity(), 5u);
    // Items that come back after a shrink start again from zero.
    EXPECT_EQ(values(items), (std::vector<double>{0, 0, 0, 0, 0}));
}

TEST(ZYQ_PointerVector, HoldsPointersWithoutOwningThem) {
    int first = 1;
    int second = 2;
    {
        // The pointers lead to local variables, so the vectors must not delete them at the end of
        // this block. A null pointer is an item like the others and counts.
        ZYQ_PointerVector<int> items;
        items.append(&first);
        items.append(&second);
        items.append(nullptr);
        ZYQ_PointerVector<int> moved(std::move(items));
        EXPECT_EQ(items.getCount(), 0u);
        EXPECT_EQ(moved.getCount(), 3u);
        EXPECT_EQ(*moved[1], 2);
        EXPECT_EQ(moved[2], nullptr);
    }
    EXPECT_EQ(first + second, 3);
}
