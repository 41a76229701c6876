/*
 * Tests a temporary copy of a text whose memory block is kept for reuse when the text is short. A
 * short text takes a block from a global cache if one is there, and its destructor puts the block
 * back; a long text gets and frees its own. The fixture empties that cache around each test,
 * because the expected counts start from zero.
 */
#include "KorvantCore/util/ZYQ_TempString.h"

#include "KorvantBase/FastHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

BaseDLL::ZYQ_TempStringMinSizeBlocksStruct& cache() {
    return BaseDLL::ZYQ_TempStringMinSizeBlocks;
}

bool cached(const void* block) {
    // Only the first count entries are valid; pointers behind them may be left over from blocks
    // already taken out.
    return std::find(cache().blocks, cache().blocks + cache().count, block) !=
           cache().blocks + cache().count;
}

// Each test starts and ends with an empty cache.
class ZYQ_TempStringTest : public testing::Test {
protected:
    void SetUp() override { emptyCache(); }
    // The texts of a test body are destroyed before this runs, so the blocks they put back are
    // freed here too.
    void TearDown() override { emptyCache(); }

    static void emptyCache() {
        // The count goes down before it serves as index, since the last block lies at count - 1.
        while (cache().count > 0)
            std::free(cache().blocks[--cache().count]);
    }
};

} // namespace

TEST_F(ZYQ_TempStringTest, NullTextGivesNullData) {
    ZYQ_TempString text(nullptr);
    EXPECT_EQ(text.getText(), nullptr);
    EXPECT_FALSE(text.isFromCache());
}

TEST_F(ZYQ_TempStringTest, ShortTextsShareCacheBlocks) {
    std::string text255(255, 'a');
    const void* block;
    {
        ZYQ_TempString first(text255.c_str());
        // The cache is empty at this point, so the flag marks a block of the kind that goes to the
        // cache, not one that was found there.
        EXPECT_TRUE(first.isFromCache());
        EXPECT_EQ(first.getText(), text255);
        block = first.getText();
        EXPECT_EQ(cache().count, 0u);
    }
    ASSERT_EQ(cache().count, 1u);
    EXPECT_EQ(cache().blocks[0], block);

    // The next short text takes that block, whichever library released it.
    ZYQ_TempString second("Korvant");
    EXPECT_EQ(static_cast<const void*>(second.getText()), block);
    EXPECT_STREQ(second.getText(), "Korvant");
    EXPECT_EQ(cache().count, 0u);

    ZYQ_TempString empty("");
    EXPECT_TRUE(empty.isFromCache());
    EXPECT_STREQ(empty.getText(), "");
}

TEST_F(ZYQ_TempStringTest, LongTextsBypassTheCache) {
    // One character more than the longest cached text: 255 characters and the terminator fill 256
    // bytes, and this text needs 257.
    std::string text256(256, 'b');
    {
        ZYQ_TempString text(text256.c_str());
        EXPECT_FALSE(text.isFromCache());
        EXPECT_EQ(text.getText(), text256);
    }
    EXPECT_EQ(cache().count, 0u);
}

TEST_F(ZYQ_TempStringTest, CacheKeepsAtMostTwentyBlocks) {
    std::vector<std::unique_ptr<ZYQ_TempString>> texts;
    // All 21 texts live at the same time, so none can reuse the block of another. When they go, 20
    // blocks fill the cache and one finds no place.
    for (int i = 0; i < 21; ++i)
        texts.push_back(std::make_unique<ZYQ_TempString>(std::to_string(i).c_str()));
    const void* last = texts.back()->getText();
    texts.clear();
    EXPECT_EQ(cache().count, 20u);
    EXPECT_FALSE(cached(last));
}

TEST_F(ZYQ_TempStringTest, MoveTakesTheBlock) {
    ZYQ_TempString source("Buffer");
    const char* block = source.getText();
    ZYQ_TempString moved(std::move(source));
    EXPECT_EQ(source.getText(), nullptr);
    EXPECT_EQ(moved.getText(), block);
    EXPECT_TRUE(moved.isFromCache());

    ZYQ_TempString target(std::string(300, 'c').c_str());
    // The target gives up its own 300-character block and takes over the short one, which stays in
    // use and so isn't in the cache.
    target = std::move(moved);
    EXPECT_STREQ(target.getText(), "Buffer");
    EXPECT_EQ(cache().count, 0u); // the long block was freed, not cached
}
