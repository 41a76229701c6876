#include "KorvantCore/registry/TableStringEntryPool.h"

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

constexpr std::int32_t perBlock = EntryBlockList::entriesPerBlock;

class EntryPool : public testing::Test {
protected:
    // The pool never frees its blocks on its own; the test does once it is done.
    void TearDown() override {
        for (std::int32_t i = 0; i < pool.blocks().count(); ++i)
            std::free(pool.blocks().at(i));
        for (void* block : foreignBlocks)
            std::free(block);
    }

    std::vector<ZYQ_TableStringEntry*> take(int count) {
        std::vector<ZYQ_TableStringEntry*> taken;
        for (int i = 0; i < count; ++i)
            taken.push_back(pool.take());
        return taken;
    }

    ZYQ_TableStringEntry* zeroFilledBlock() {
        void* block = std::aligned_alloc(alignof(ZYQ_TableStringEntry), EntryBlockList::blockBytes);
        std::memset(block, 0, EntryBlockList::blockBytes);
        foreignBlocks.push_back(block);
        return static_cast<ZYQ_TableStringEntry*>(block);
    }

    TableStringEntryPool pool;
    std::vector<void*> foreignBlocks;
};

TEST_F(EntryPool, ANewBlockGivesItsLastEntryAndChainsTheOthers) {
    ZYQ_TableStringEntry* first = pool.take();
    ASSERT_EQ(pool.blocks().count(), 1);
    ZYQ_TableStringEntry* block = pool.blocks().at(0);
    EXPECT_EQ(first, block + perBlock - 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(first->getCount(), 0);
    EXPECT_EQ(first->getText(), nullptr);
    std::vector<ZYQ_TableStringEntry*> rest = take(perBlock - 1);
    for (int i = 0; i < perBlock - 1; ++i)
        EXPECT_EQ(rest[i], block + i);
    EXPECT_EQ(pool.blocks().count(), 1);
    pool.take();
    EXPECT_EQ(pool.blocks().count(), 2);
}

TEST_F(EntryPool, GivenEntriesAreTakenAgainFirst) {
    std::vector<ZYQ_TableStringEntry*> taken = take(3);
    pool.give(taken[1]);
    EXPECT_EQ(pool.take(), taken[1]);
}

TEST_F(EntryPool, CompactionKeepsTheBlockHoldingEveryFreeEntry) {
    std::vector<ZYQ_TableStringEntry*> taken = take(2 * perBlock);
    ZYQ_TableStringEntry* firstBlock = pool.blocks().at(0);
    for (ZYQ_TableStringEntry* entry : taken)
        pool.give(entry);
    pool.compact();
    ASSERT_EQ(pool.blocks().count(), 1);
    EXPECT_EQ(pool.blocks().at(0), firstBlock);
    take(perBlock);
    EXPECT_EQ(pool.blocks().count(), 1);
}

TEST_F(EntryPool, CompactionKeepsABlockAsLongAsOneEntryIsUsed) {
    std::vector<ZYQ_TableStringEntry*> taken = take(3 * perBlock);
    ZYQ_TableStringEntry* secondBlock = pool.blocks().at(1);
    ZYQ_TableStringEntry* used = secondBlock + 100;
    used->initPermanent("used");
    for (ZYQ_TableStringEntry* entry : taken)
        if (entry != used)
            pool.give(entry);
    pool.compact();
    // The last block goes, the second stays, and the first goes for the second's free entries.
    ASSERT_EQ(pool.blocks().count(), 1);
    EXPECT_EQ(pool.blocks().at(0), secondBlock);
    EXPECT_STREQ(used->getText(), "used");
    std::set<ZYQ_TableStringEntry*> retaken;
    for (ZYQ_TableStringEntry* entry : take(perBlock - 1))
        retaken.insert(entry);
    EXPECT_EQ(pool.blocks().count(), 1);
    EXPECT_EQ(retaken.size(), static_cast<std::size_t>(perBlock - 1));
    EXPECT_EQ(retaken.count(used), 0u);
}

TEST_F(EntryPool, TheBuildsUnusedEntriesJoinTheFreeList) {
    ZYQ_TableStringEntry* build = zeroFilledBlock();
    build[0].initPermanent("member");
    build[3].initPermanent("other");
    EntryBlockList buildBlocks;
    buildBlocks.append(build);
    pool.adoptUnused(buildBlocks);
    std::vector<ZYQ_TableStringEntry*> taken = take(perBlock - 2);
    EXPECT_EQ(pool.blocks().count(), 0);
    for (ZYQ_TableStringEntry* entry : taken) {
        EXPECT_TRUE(entry >= build + 1 && entry < build + perBlock);
        EXPECT_NE(entry, build + 3);
    }
    pool.take();
    EXPECT_EQ(pool.blocks().count(), 1);
    // The build's blocks are not the pool's: compaction never frees them.
    for (ZYQ_TableStringEntry* entry : taken)
        pool.give(entry);
    pool.compact();
    EXPECT_STREQ(build[0].getText(), "member");
}

#ifdef KORVANT_POOL_POISONING

// Only AddressSanitizer sees these: a free entry is poisoned whole, its link (the text) too.
// Compaction, which looks at every entry of a block, passes over the poisoned ones (the cases
// above).
TEST_F(EntryPool, AFreeEntryIsReportedWhenReadOrGivenAgain) {
    const auto givenEntry = [this] {
        ZYQ_TableStringEntry* entry = pool.take();
        pool.give(entry);
        return entry;
    };
    EXPECT_DEATH(std::printf("%d\n", givenEntry()->getCount()), "use-after-poison");
    EXPECT_DEATH(std::printf("%p\n", static_cast<const void*>(givenEntry()->getText())),
                 "use-after-poison");
    EXPECT_DEATH(pool.give(givenEntry()), "given back to the name entry pool twice");
}

#endif

TEST(EntryBlockList, RemovalMovesTheLastBlockIntoThePlace) {
    ZYQ_TableStringEntry entries[40];
    EntryBlockList list;
    for (ZYQ_TableStringEntry& entry : entries)
        list.append(&entry);
    ASSERT_EQ(list.count(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(list.at(i), &entries[i]);
    list.removeAt(5);
    EXPECT_EQ(list.at(5), &entries[39]);
    list.removeAt(38);
    EXPECT_EQ(list.count(), 38);
    EXPECT_EQ(list.at(37), &entries[37]);
}

} // namespace
