/*
 * Covers an array of shared strings: how it grows, and which references its items hold. Storing a
 * ZYQ_String raises the count of its text block instead of copying the text, so the tests read
 * getRefCount to see whether an item was taken or let go. Clearing, removing and assigning must
 * drop the references of items that go, even when the array itself stays. Null items are kept
 * apart from empty ones throughout.
 */
#include "KorvantCore/util/ZYQ_StringVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> texts(const ZYQ_StringVector& items) {
    std::vector<std::string> result;
    // Both kinds read as "" through getText, so a null item gets a mark of its own to make the
    // comparison tell them apart.
    for (int i = 0; i < items.getCount(); ++i)
        result.push_back(items[i].isNull() ? "<null>" : items[i].getText());
    return result;
}

} // namespace

TEST(ZYQ_StringVector, GrowsByAnEighthPlusFour) {
    ZYQ_StringVector items;
    std::vector<int> capacities;
    for (int i = 0; i < 24; ++i) {
        // The return value is the index of the new item, unlike that of ZYQ_ScalarVector, which is
        // the new count.
        EXPECT_EQ(items.append(std::to_string(i).c_str()), i);
        if (capacities.empty() || capacities.back() != items.getCapacity())
            capacities.push_back(items.getCapacity());
    }
    // Each step adds an eighth, rounded down, plus four: 4 + 0 + 4 = 8, 8 + 1 + 4 = 13, 13 + 1 + 4
    // = 18, 18 + 2 + 4 = 24.
    EXPECT_EQ(capacities, (std::vector<int>{4, 8, 13, 18, 24}));
    EXPECT_EQ(items.getCount(), 24);
    EXPECT_STREQ(items[23].getText(), "23");
}

TEST(ZYQ_StringVector, AppendedStringsAreShared) {
    ZYQ_String name("Machine");
    {
        ZYQ_StringVector items;
        items.append(name);
        items.append(name);
        // One reference belongs to name and one to each of the two items. When the vector goes at
        // the end of the block, both must be given back.
        EXPECT_EQ(name.getRefCount(), 3);
        EXPECT_EQ(items[0].getText(), name.getText());
        EXPECT_EQ(items.append(static_cast<const char*>(nullptr)), 2);
        EXPECT_TRUE(items[2].isNull());
    }
    EXPECT_EQ(name.getRefCount(), 1);
}

TEST(ZYQ_StringVector, AppendingItsOwnItemWhileFull) {
    ZYQ_StringVector items;
    for (const char* text : {"a", "b", "c", "d"})
        items.append(text);
    ASSERT_EQ(items.getCount(), items.getCapacity());
    // Four items fill the first capacity, so this call moves the array while its argument still
    // refers to an item in the old one.
    items.append(items[0]);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"a", "b", "c", "d", "a"}));
    EXPECT_EQ(items[0].getRefCount(), 2);
}

TEST(ZYQ_StringVector, CopyConstructionSharesEveryItem) {
    ZYQ_StringVector source;
    source.append("one");
    source.append(static_cast<const char*>(nullptr));
    source.append("three");
    ZYQ_StringVector copy(source);
    EXPECT_EQ(copy.getCount(), 3);
    // The copy gets room for its three items only, although the source has a capacity of 4.
    EXPECT_EQ(copy.getCapacity(), 3);
    EXPECT_EQ(copy[0].getText(), source[0].getText());
    EXPECT_EQ(source[0].getRefCount(), 2);
    EXPECT_TRUE(copy[1].isNull());

    ZYQ_StringVector empty;
    ZYQ_StringVector emptyCopy(empty);
    EXPECT_EQ(emptyCopy.getCapacity(), 0);
    EXPECT_EQ(emptyCopy.getCount(), 0);
}

TEST(ZYQ_StringVector, AssignGrowsToExactlyTheSourceCount) {
    ZYQ_StringVector source;
    for (const char* text : {"a", "b", "c", "d", "e", "f"})
        source.append(text);
    ZYQ_StringVector target;
    target.append("old");
    ZYQ_String old = target[0];
    target.assign(source);
    // The variable and the item shared the block of "old"; a count of 1 shows that the assignment
    // let the item go.
    EXPECT_EQ(old.getRefCount(), 1);
    // The capacity goes from 4 straight to the six items needed, while growth by appending would
    // give 8.
    EXPECT_EQ(target.getCapacity(), 6);
    EXPECT_EQ(texts(target), texts(source));
    EXPECT_EQ(source[5].getRefCount(), 2);

    // A larger array stays.
    ZYQ_StringVector small;
    small.append("z");
    target.assign(small);
    EXPECT_EQ(target.getCapacity(), 6);
    EXPECT_EQ(texts(target), (std::vector<std::string>{"z"}));
    // Only the first place is in use now. The five behind it must drop their strings too, though
    // the array keeps its size.
    EXPECT_EQ(source[5].getRefCount(), 1);

    ZYQ_StringVector& alias = target;
    target = alias;
    EXPECT_EQ(texts(target), (std::vector<std::string>{"z"}));
    // The holders are small and target. Assigning target to itself must neither add a reference
    // nor lose one.
    EXPECT_EQ(small[0].getRefCount(), 2);
}

TEST(ZYQ_StringVector, InsertAndRemove) {
    ZYQ_StringVector items;
    items.insertAt("b", 0);
    items.insertAt("a", 0);
    // An index equal to the count appends "d"; "c" then goes in before it at the same index.
    items.insertAt("d", 2);
    items.insertAt("c", 2);
    items.insertAt("x", 4); // grows: the fifth item
    EXPECT_EQ(texts(items), (std::vector<std::string>{"a", "b", "c", "d", "x"}));

    ZYQ_String kept = items[2];
    items.removeAt(2);
    // Removing "c" leaves kept as its only holder. The list is then "a", "b", "d", "x", and taking
    // index 3 before index 0 means the second index needs no adjusting.
    EXPECT_EQ(kept.getRefCount(), 1);
    items.removeAt(3);
    items.removeAt(0);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"b", "d"}));
}

TEST(ZYQ_StringVector, ClearKeepsTheArray) {
    ZYQ_StringVector items;
    ZYQ_String name("Drain");
    for (int i = 0; i < 5; ++i)
        items.append(name);
    int capacity = items.getCapacity();
    items.clear();
    EXPECT_EQ(items.getCount(), 0);
    EXPECT_EQ(items.getCapacity(), capacity);
    // All five items have released the text, although the array that held them remains for reuse.
    EXPECT_EQ(name.getRefCount(), 1);
}

TEST(ZYQ_StringVector, IndexOfFindsANullItemOnlyForANullText) {
    ZYQ_StringVector items;
    items.append("Source");
    items.append(static_cast<const char*>(nullptr));
    items.append("");
    items.append("Source");
    EXPECT_EQ(items.indexOf("Source"), 0);
    EXPECT_EQ(items.indexOf(nullptr), 1);
    EXPECT_EQ(items.indexOf(""), 2);
    // The search distinguishes letter case and returns the first of several equal items. Null and
    // "" don't match each other in either direction.
    EXPECT_EQ(items.indexOf("source"), -1);

    ZYQ_StringVector withoutNull;
    withoutNull.append("");
    EXPECT_EQ(withoutNull.indexOf(nullptr), -1);
}

TEST(ZYQ_StringVector, MoveTakesTheArray) {
    ZYQ_StringVector items;
    items.append("a");
    ZYQ_StringVector moved(std::move(items));
    EXPECT_EQ(items.getCount(), 0);
    EXPECT_EQ(texts(moved), (std::vector<std::string>{"a"}));
    // A vector that was moved from can be assigned to and used again.
    items = std::move(moved);
    EXPECT_EQ(texts(items), (std::vector<std::string>{"a"}));
}
