#include "KorvantCore/util/BlockPool.h"

#include <gtest/gtest.h>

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

TEST(BlockPool, KeepsAtMostTenThousandBlocks) {
    BlockPool pool(16);
    takeAndFree(pool, BlockPool::maxPooled + 1);
    EXPECT_EQ(pool.getPooledCount(), BlockPool::maxPooled);
    // All 10000 come from the pool, the next one from the heap.
    takeAndFree(pool, BlockPool::maxPooled + 1);
    EXPECT_EQ(pool.getPooledCount(), BlockPool::maxPooled);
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
