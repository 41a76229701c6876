/*
 * Checks the index that finds the row position of a column value, used on its own without a column
 * around it. Entries go in as pairs of key and position, and find answers with the lowest position
 * stored under an equal key, or -1. The small cases fix the order within a key, the comparison of
 * each key kind, the renumbering of positions and the growth of the node pool. The last case
 * drives a long mixed run against a standard map of sets.
 */
#include "KorvantCore/lists/ColumnValueIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

TEST(ColumnValueIndex, PositionsOfOneKeyChainInAscendingOrder) {
    ColumnValueIndex index(ColumnValueIndex::keyInteger);
    for (std::int32_t value : {10, 20, 30, 40})
        index.insert(value, value);
    // The positions arrive unordered as 5, 2, 9 but chain as 2, 5, 9, so find gives 2. With the
    // four single keys around them that makes 7 entries.
    for (std::int32_t position : {5, 2, 9})
        EXPECT_EQ(index.insert(7, position), 1);
    EXPECT_EQ(index.find(7), 2);
    EXPECT_FALSE(index.remove(7, 3)) << "a position that is not stored under the key";
    EXPECT_EQ(index.entryCount(), 7u);
    EXPECT_TRUE(index.remove(7, 2));
    EXPECT_EQ(index.find(7), 5) << "the next of the chain heads it";
    EXPECT_TRUE(index.remove(7, 9));
    EXPECT_EQ(index.find(7), 5);
    EXPECT_TRUE(index.remove(7, 5));
    EXPECT_EQ(index.find(7), -1);
    for (std::int32_t value : {10, 20, 30, 40})
        EXPECT_EQ(index.find(value), value);
}

TEST(ColumnValueIndex, TextKeysIgnoreLetterCase) {
    const char* upper = "Alpha";
    ColumnValueIndex index(ColumnValueIndex::keyText);
    index.insert(upper, 4);
    index.insert("beta", 1);
    EXPECT_EQ(index.find("ALPHA"), 4);
    EXPECT_EQ(index.find("alpha"), 4);
    EXPECT_EQ(index.find("gamma"), -1);
    EXPECT_TRUE(index.remove("aLPHA", 4));
    EXPECT_EQ(index.find("Alpha"), -1);
}

TEST(ColumnValueIndex, OwnTextKeysOutliveTheTextsTheyWereMadeFrom) {
    ColumnValueIndex index(ColumnValueIndex::keyText, true);
    char text[] = "First";
    index.insert(text, 3);
    std::strcpy(text, "Other");
    EXPECT_EQ(index.find("first"), 3);
    EXPECT_EQ(index.find("other"), -1);
    // Removal by position needs no key from the caller, who may no longer have the text.
    EXPECT_TRUE(index.removePosition(3));
    EXPECT_EQ(index.entryCount(), 0u);
}

TEST(ColumnValueIndex, IntegerExtremesOrderAsNumbers) {
    ColumnValueIndex index(ColumnValueIndex::keyInteger);
    const std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    index.insert(largest, 1);
    index.insert(0, 2);
    // The distance between the two extremes does not fit in 32 bits, so an order taken from a
    // plain difference would place these keys wrongly.
    index.insert(smallest, 3);
    EXPECT_EQ(index.find(largest), 1);
    EXPECT_EQ(index.find(smallest), 3);
    EXPECT_EQ(index.find(0), 2);
}

TEST(ColumnValueIndex, ANaNKeyIsStoredButNeverFound) {
    ColumnValueIndex index(ColumnValueIndex::keyDouble);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(index.insert(nan, 1), 1);
    index.insert(2.5, 2);
    EXPECT_EQ(index.entryCount(), 2u);
    EXPECT_EQ(index.find(nan), -1);
    EXPECT_EQ(index.find(2.5), 2);
    EXPECT_EQ(index.memUsage(), 80u + 2 * 40u);
}

TEST(ColumnValueIndex, ShiftsMovePositionsFromTheFirstOn) {
    ColumnValueIndex index(ColumnValueIndex::keyInteger);
    for (std::int32_t position = 0; position < 8; ++position)
        index.insert(100 + position, position);
    // Shifting renumbers and removes nothing: 104 moves from 4 to 3 and shares that position with
    // 103, which still has its entry.
    index.shiftRowsDown(4, 4);
    EXPECT_EQ(index.find(103), 3);
    EXPECT_EQ(index.find(104), 3) << "4 and above are one less";
    EXPECT_EQ(index.find(107), 6);
    // Key 102 sits at the first shifted position and goes from 2 to 3, while 101 at 1 stays.
    index.shiftRowsUp(2, 2);
    EXPECT_EQ(index.find(101), 1);
    EXPECT_EQ(index.find(102), 3);
}

TEST(ColumnValueIndex, NodesComeFromDoublingChunks) {
    ColumnValueIndex index(ColumnValueIndex::keyInteger);
    EXPECT_EQ(index.pooledNodes(), 16u);
    for (std::int32_t i = 0; i < 16; ++i)
        index.insert(i, i);
    EXPECT_EQ(index.pooledNodes(), 16u);
    index.insert(16, 16);
    EXPECT_EQ(index.pooledNodes(), 16u + 32u) << "the 17th node takes a second chunk of 32";
    index.remove(3, 3);
    index.insert(99, 99);
    EXPECT_EQ(index.pooledNodes(), 48u) << "a freed node is reused first";
}

// A reference multimap under random insertions and removals, with repeated keys.
TEST(ColumnValueIndex, RandomOperationsMatchAMultimap) {
    std::mt19937 random(3);
    ColumnValueIndex index(ColumnValueIndex::keyInteger);
    std::map<std::int32_t, std::set<std::int32_t>> model;
    for (int step = 0; step < 20000; ++step) {
        auto key = static_cast<std::int32_t>(random() % 300);
        auto position = static_cast<std::int32_t>(random() % 200);
        if (random() % 3) {
            // The index gets a pair only when the set did not hold it yet, so the same key and
            // position are never stored twice.
            if (model[key].insert(position).second)
                index.insert(key, position);
        } else {
            bool stored = model[key].erase(position) > 0;
            ASSERT_EQ(index.remove(key, position), stored);
        }
        // The full comparison runs at every 97th step. Keys whose set has become empty stay in the
        // model and must give -1.
        if (step % 97 == 0) {
            for (auto& [k, positions] : model)
                ASSERT_EQ(index.find(k), positions.empty() ? -1 : *positions.begin()) << k;
        }
    }
    std::size_t entries = 0;
    for (auto& [k, positions] : model)
        entries += positions.size();
    EXPECT_EQ(index.entryCount(), entries);
}

} // namespace
