/*
 * Sorts containers with ZYQ_Qsort and compares the results with std::sort or with written-out
 * orders. The sorter is a template over container, item type and comparison, and its sort call
 * takes the first and the last index, both included. Double vectors are sorted in descending
 * order, pointers to elements by position. A range-checked container stands in for the real vector
 * where reads outside the range have to show up.
 */
#include "KorvantCore/util/ZYQ_Qsort.h"

#include "KorvantCore/util/ZYQ_PointerVector.h"
#include "KorvantCore/util/ZYQ_ScalarVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// Time values come before smaller ones: the order is descending.
struct LargerFirst {
    // Strict, so neither of two equal values comes before the other. It gives the same order as
    // std::greater<>, which the reference sorts use.
    bool operator()(double a, double b) const { return a > b; }
};

using DescendingSort = ZYQ_Qsort<ZYQ_DoubleVector, double, LargerFirst>;

// A container whose every access is range-checked, so a scan past the range fails the test.
struct CheckedDoubles {
    std::vector<double> items;
    // A negative index turns into a huge std::size_t, so at() throws below the range as well as
    // above it.
    double& operator[](int index) { return items.at(static_cast<std::size_t>(index)); }
};

ZYQ_DoubleVector toVector(const std::vector<double>& values) {
    ZYQ_DoubleVector result;
    for (double value : values)
        result.append(value);
    return result;
}

// A dialog element ordered by its row, then by its column.
struct Element {
    std::int16_t y;
    std::int16_t x;
};

// The column decides only within one row: {10, 2} comes before {10, 30}, while {5, 99} leads in
// spite of its large x.
struct PositionCompare {
    bool operator()(const Element* a, const Element* b) const {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    }
};

} // namespace

TEST(ZYQ_Qsort, SortsTimeValuesFromTheLargest) {
    const std::vector<std::vector<double>> inputs = {
        {},
        {7},
        {2, 2, 2, 2},
        {1, 2, 3, 4, 5, 6},
        {6, 5, 4, 3, 2, 1},
        {1, 2, 3, 9},
        {9, 1, 2, 3},
        {3, 1, 3, 2, 1, 3, 2},
        {0.5, -1, 1e300, -1e300, 0, 0.25},
    };
    for (const std::vector<double>& input : inputs) {
        CheckedDoubles checked{input};
        ZYQ_Qsort<CheckedDoubles, double, LargerFirst> sorter;
        // The last index is included, hence the minus one. Empty input gives the range 0 to -1,
        // which must leave the container untouched.
        sorter.sort(checked, 0, static_cast<int>(input.size()) - 1);
        std::vector<double> expected = input;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        EXPECT_EQ(checked.items, expected);
    }
}

TEST(ZYQ_Qsort, MatchesAReferenceSortOnRandomData) {
    std::mt19937 random(17);
    // With only 51 different values, the larger sizes are bound to hold many duplicates. The fixed
    // seed repeats the data from run to run with the same standard library.
    std::uniform_int_distribution<int> value(0, 50);
    for (int size : {2, 3, 10, 100, 1000}) {
        std::vector<double> input;
        for (int i = 0; i < size; ++i)
            input.push_back(value(random));
        ZYQ_DoubleVector items = toVector(input);
        DescendingSort sorter;
        sorter.sort(items, 0, size - 1);
        std::sort(input.begin(), input.end(), std::greater<>());
        EXPECT_EQ(std::vector<double>(items.begin(), items.end()), input) << size;
    }
}

TEST(ZYQ_Qsort, SortsOnlyTheGivenRange) {
    ZYQ_DoubleVector items = toVector({1, 2, 3, 4, 5, 6});
    DescendingSort sorter;
    // Indexes 1 to 4 hold 2, 3, 4, 5 and are turned round; the 1 before and the 6 behind them must
    // stay.
    sorter.sort(items, 1, 4);
    EXPECT_EQ(std::vector<double>(items.begin(), items.end()),
              (std::vector<double>{1, 5, 4, 3, 2, 6}));
}

TEST(ZYQ_Qsort, LongPresortedInput) {
    std::vector<double> input;
    // Ascending input is the exact reverse of the wanted order. A quicksort that took its pivot
    // from an end would split off one item at a time here.
    for (int i = 0; i < 5000; ++i)
        input.push_back(i);
    ZYQ_DoubleVector items = toVector(input);
    DescendingSort sorter;
    sorter.sort(items, 0, 4999);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), std::greater<>()));
}

TEST(ZYQ_Qsort, PointerVectorThroughTheBaseClasses) {
    std::vector<Element> elements = {{20, 5}, {10, 30}, {20, 1}, {10, 2}, {5, 99}};
    ZYQ_PointerVector<Element> items;
    // The vector holds addresses into elements, so elements must not grow while items is in use.
    for (Element& element : elements)
        items.append(&element);

    using Sorter = ZYQ_Qsort<ZYQ_PointerVector<Element>, Element*, PositionCompare>;
    std::unique_ptr<ZYQ_SortObject> owner = std::make_unique<Sorter>();
    // A cast to a reference throws std::bad_cast if the sorter doesn't derive from this template,
    // and the test then fails.
    auto& sorter = dynamic_cast<
        ZYQ_SortObjectTemplate<ZYQ_PointerVector<Element>, Element*, PositionCompare>&>(*owner);
    sorter.sort(items, 0, static_cast<int>(items.getCount()) - 1);

    std::vector<std::pair<int, int>> order;
    for (const Element* element : items)
        order.emplace_back(element->y, element->x);
    EXPECT_EQ(order,
              (std::vector<std::pair<int, int>>{{5, 99}, {10, 2}, {10, 30}, {20, 1}, {20, 5}}));
}
