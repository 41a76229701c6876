#include "KorvantCore/util/BlockPool.h"

#include "KorvantBase/FastHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Takes `count` blocks and frees them all; answers them in the order they were taken.
std::vector<void*> takeAndFree(BlockPool& pool, std::size_t count) {
    std::vector<void*> blocks;
    for (std::size_t i = 0; i < count; ++i)
        blocks.push_back(pool.allocate());
    for (void* block : blocks)
        pool.release(block);
    return blocks;
}

} // namespace

TEST(BlockPool, FreedBlocksAreReused) {
    BlockPool pool(32);
    EXPECT_EQ(pool.getBlockSize(), 32u);
    void* block = pool.allocate();
    std::memset(block, 0x5A, 32);
    pool.release(block);
    EXPECT_EQ(pool.getPooledCount(), 1u);
    EXPECT_EQ(pool.allocate(), block);
    EXPECT_EQ(pool.getPooledCount(), 0u);
    pool.release(block);

    pool.release(nullptr);
    EXPECT_EQ(pool.getPooledCount(), 1u);
}

TEST(BlockPool, KeepsAtMostTenThousandBlocksOrItsOwnLimit) {
    for (const std::uint32_t limit : {BlockPool::maxPooled, 3 * BlockPool::maxPooled}) {
        SCOPED_TRACE(limit);
        BlockPool pool(16, BlockPool::Blocks::sized, limit);
        takeAndFree(pool, limit + 1);
        EXPECT_EQ(pool.getPooledCount(), limit);
        // All of them come from the pool, the next one from the heap.
        takeAndFree(pool, limit + 1);
        EXPECT_EQ(pool.getPooledCount(), limit);
    }
}

// The pooling that calls nothing takes a block while the pool is below its limit and leaves
// any other to release: a fixed pool gives that one to the heap, a line pool gives back the
// slab its blocks, all pooled now, were cut from.
TEST(BlockPool, PoolingBelowTheLimitLeavesTheRestToRelease) {
    constexpr std::uint32_t limit = 3;
    const struct {
        BlockPool::Blocks kind;
        std::uint32_t pooledAfterRelease;
    } cases[] = {{BlockPool::Blocks::fixed, limit}, {BlockPool::Blocks::lines, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind == BlockPool::Blocks::fixed ? "fixed" : "lines");
        BlockPool pool(64, c.kind, limit);
        std::vector<void*> blocks;
        for (std::uint32_t i = 0; i <= limit; ++i)
            blocks.push_back(pool.allocate());
        for (std::uint32_t i = 0; i < limit; ++i)
            EXPECT_TRUE(pool.poolBelowLimit(blocks[i]));
        EXPECT_EQ(pool.getPooledCount(), limit);
        EXPECT_FALSE(pool.poolBelowLimit(blocks[limit]));
        EXPECT_EQ(pool.getPooledCount(), limit);
        pool.release(blocks[limit]);
        EXPECT_EQ(pool.getPooledCount(), c.pooledAfterRelease);
        if (c.pooledAfterRelease != 0) {
            // The block pooled last comes back first.
            void* again = pool.allocate();
            EXPECT_EQ(again, blocks[limit - 1]);
            pool.release(again);
        }
    }
}

// Blocks go back to the heap beyond the limit and when the pool is trimmed, sized and fixed
// blocks alike; only sized ones are fast-heap blocks that know their size.
TEST(BlockPool, BothKindsOfBlocksGoBackToTheHeap) {
    for (const BlockPool::Blocks kind : {BlockPool::Blocks::sized, BlockPool::Blocks::fixed}) {
        SCOPED_TRACE(kind == BlockPool::Blocks::fixed ? "fixed" : "sized");
        BlockPool pool(48, kind);
        takeAndFree(pool, BlockPool::maxPooled + 1);
        EXPECT_EQ(pool.getPooledCount(), BlockPool::maxPooled);
        void* block = pool.allocate();
        std::memset(block, 0x5A, 48);
        if (kind == BlockPool::Blocks::sized) {
            EXPECT_EQ(BaseDLL::FastBlockSize(block), 48u);
        }
        pool.release(block);
        pool.trim(2);
        EXPECT_EQ(pool.getPooledCount(), 2u);
        pool.trim(0);
        EXPECT_EQ(pool.getPooledCount(), 0u);
    }
}

// A line block starts at a cache line whatever its size, cut from a slab as taken from the
// pool, and may be written whole.
TEST(BlockPool, LineBlocksStartAtACacheLine) {
    for (const std::size_t size : {std::size_t{8}, std::size_t{88}, std::size_t{360}}) {
        SCOPED_TRACE(size);
        BlockPool pool(size, BlockPool::Blocks::lines);
        std::vector<void*> blocks = takeAndFree(pool, pool.blocksPerSlab() + 1);
        for (void* block : blocks)
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::cacheLine, 0u);
        void* reused = pool.allocate();
        EXPECT_EQ(reused, blocks.back());
        std::memset(reused, 0x5A, size);
        pool.release(reused);
    }
}

// A slab goes back to the heap only once every block cut from it is pooled, and a trim stops
// once no more than it keeps are pooled; the blocks in use stay usable.
TEST(BlockPool, ALinePoolFreesOnlyWholeSlabs) {
    BlockPool pool(360, BlockPool::Blocks::lines);
    const std::uint32_t perSlab = pool.blocksPerSlab();
    ASSERT_GT(perSlab, 1u);
    std::vector<void*> blocks;
    for (std::uint32_t i = 0; i < 3 * perSlab; ++i)
        blocks.push_back(pool.allocate());
    void* const kept = blocks.front();
    for (void* block : blocks)
        if (block != kept)
            pool.release(block);
    pool.trim(0);
    EXPECT_EQ(pool.getPooledCount(), perSlab - 1);
    std::memset(kept, 0x5A, 360);

    pool.release(kept);
    for (std::uint32_t i = 0; i < 3 * perSlab; ++i)
        blocks[i] = pool.allocate();
    for (void* block : blocks)
        pool.release(block);
    pool.trim(perSlab);
    EXPECT_EQ(pool.getPooledCount(), perSlab);
    pool.trim(0);
    EXPECT_EQ(pool.getPooledCount(), 0u);
}

// Beyond the limit a line pool gives back the slabs that are wholly pooled, and goes on
// handing out blocks after it.
TEST(BlockPool, ALinePoolBeyondTheLimitGivesBackWholeSlabs) {
    BlockPool pool(16, BlockPool::Blocks::lines);
    takeAndFree(pool, BlockPool::maxPooled + 1);
    EXPECT_LE(pool.getPooledCount(), BlockPool::maxPooled);
    EXPECT_GE(pool.getPooledCount(), BlockPool::maxPooled + 1 - pool.blocksPerSlab());
    for (void* block : takeAndFree(pool, BlockPool::maxPooled + 1))
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % BlockPool::cacheLine, 0u);
    pool.trim(0);
    EXPECT_EQ(pool.getPooledCount(), 0u);
}

TEST(BlockPool, SixteenByteBlocks) {
    const BlockPool& pool = getBlock16Pool();
    EXPECT_EQ(pool.getBlockSize(), 16u);

    void* block = allocBlock16();
    std::memset(block, 0, 16);
    freeBlock16(block);
    std::uint32_t pooled = pool.getPooledCount();
    EXPECT_GE(pooled, 1u);
    EXPECT_EQ(allocBlock16(), block);
    EXPECT_EQ(pool.getPooledCount(), pooled - 1);
    freeBlock16(block);

    // The 10001st freed block goes back to the heap.
    std::vector<void*> blocks;
    for (std::uint32_t i = 0; i <= BlockPool::maxPooled; ++i)
        blocks.push_back(allocBlock16());
    for (void* each : blocks)
        freeBlock16(each);
    EXPECT_EQ(pool.getPooledCount(), BlockPool::maxPooled);
}

#ifdef KORVANT_POOL_POISONING

// A block's bytes past its free-list link are poisoned once it is back in the pool.
TEST(BlockPoolDeathTest, ReadingAReleasedBlockIsReported) {
    EXPECT_DEATH(
        {
            BlockPool pool(32);
            auto* block = static_cast<volatile char*>(pool.allocate());
            pool.release(const_cast<char*>(block));
            std::printf("%d\n", block[8]);
        },
        "use-after-poison");
}

// The free-list link in a pooled block's first word is poisoned too: reading a freed record's
// first field (its kind, say) is reported like reading any other byte of it, whether the block
// heads the list, lies behind it, or stays pooled after a trim walked the list.
TEST(BlockPoolDeathTest, ReadingTheFirstWordOfAReleasedBlockIsReported) {
    enum class Read { head, behindHead, afterTrim };
    for (const BlockPool::Blocks kind :
         {BlockPool::Blocks::sized, BlockPool::Blocks::fixed, BlockPool::Blocks::lines}) {
        for (const Read read : {Read::head, Read::behindHead, Read::afterTrim}) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", read "
                                            << static_cast<int>(read));
            EXPECT_DEATH(
                {
                    BlockPool pool(32, kind);
                    void* behind = pool.allocate();
                    void* head = pool.allocate();
                    // Keeps a line pool's slab from going back to the heap on the trim.
                    void* kept = pool.allocate();
                    pool.release(behind);
                    pool.release(head);
                    if (read == Read::afterTrim)
                        pool.trim(1);
                    void* block = read == Read::head ? head : behind;
                    std::printf("%p %p\n", *static_cast<void* volatile*>(block), kept);
                },
                "use-after-(poison|free)");
        }
    }
}

TEST(BlockPoolDeathTest, ABlockGivenBackTwiceAborts) {
    EXPECT_DEATH(
        {
            BlockPool pool(16);
            void* block = pool.allocate();
            pool.release(block);
            pool.release(block);
        },
        "given back to the block pool twice");
    EXPECT_DEATH(
        {
            BlockPool pool(16);
            void* block = pool.allocate();
            pool.release(block);
            pool.poolBelowLimit(block);
        },
        "given back to the block pool twice");
}

// A line block's slot is rounded up to whole lines; the rounding, like the part of a slab not
// cut yet, is no block's and reading it is reported, as is reading a line block given back.
TEST(BlockPoolDeathTest, ReadingPastALineBlockIsReported) {
    EXPECT_DEATH(
        {
            BlockPool pool(40, BlockPool::Blocks::lines);
            auto* block = static_cast<volatile char*>(pool.allocate());
            std::printf("%d\n", block[40]);
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            BlockPool pool(40, BlockPool::Blocks::lines);
            auto* block = static_cast<volatile char*>(pool.allocate());
            pool.release(const_cast<char*>(block));
            std::printf("%d\n", block[8]);
        },
        "use-after-poison");
}

TEST(BlockPool, ATakenBlockCanBeWrittenWhole) {
    BlockPool pool(24);
    void* block = pool.allocate();
    pool.release(block);
    ASSERT_EQ(pool.allocate(), block);
    std::memset(block, 0x33, 24);
    EXPECT_EQ(static_cast<unsigned char*>(block)[23], 0x33);
    pool.release(block);
}

#endif
