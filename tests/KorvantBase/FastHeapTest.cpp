/*
 * Exercises the two families of fast-heap blocks. Blocks from FastMalloc and its relatives know
 * their size, which FastBlockSize reports, and may be resized or freed from another library. Fixed
 * blocks carry no size and go back through FastFreeFixed. Both throw std::bad_alloc when memory
 * runs out, so callers need no null check after allocating.
 */
#include "KorvantBase/FastHeap.h"

#include "KorvantBase/FastNewDelete.h"
#include "platform/memory/HeapUsage.h"
#include "tests/KorvantBase/HeapPeer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

using namespace BaseDLL;

TEST(FastHeap, ReallocHandlesNullAndZeroSizes) {
    void* fresh = FastRealloc(nullptr, 40);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(FastBlockSize(fresh), 40u);
    // Resizing to 0 releases the block and gives null, so fresh must not be freed again.
    EXPECT_EQ(FastRealloc(fresh, 0), nullptr);

    // Null with size 0 is different: it gives a real, empty block that has to be freed.
    void* empty = FastRealloc(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(FastBlockSize(empty), 0u);
    FastFree(empty);
    FastFree(nullptr);
}

TEST(FastHeap, ReallocKeepsContents) {
    auto* block = static_cast<char*>(FastMalloc(8));
    // Eight bytes take in the terminator, which the string comparison after growing relies on.
    std::memcpy(block, "abcdefg", 8);
    block = static_cast<char*>(FastRealloc(block, 4096));
    EXPECT_STREQ(block, "abcdefg");
    // Three bytes leave no room for a terminator, hence memcmp below.
    block = static_cast<char*>(FastRealloc1(block, 3));
    EXPECT_EQ(std::memcmp(block, "abc", 3), 0);
    FastFree(block);
}

TEST(FastHeap, ZeroFillingGrowthZeroesOnlyTheNewPart) {
    auto* block = static_cast<unsigned char*>(FastMalloc(16));
    // A non-zero pattern shows both mistakes: old bytes that were cleared and new ones that were
    // not.
    std::memset(block, 0xAB, 16);
    block = static_cast<unsigned char*>(FastCRealloc(block, 64));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(block[i], 0xAB) << i;
    for (int i = 16; i < 64; ++i)
        EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(FastCRealloc(block, 0), nullptr);

    auto* zeroed = static_cast<unsigned char*>(FastCRealloc(nullptr, 32));
    auto* calloced = static_cast<unsigned char*>(FastCalloc(32));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(zeroed[i], 0);
        EXPECT_EQ(calloced[i], 0);
    }
    FastFree(zeroed);
    FastFree(calloced);
}

TEST(FastHeap, StrDupCopiesWithTerminator) {
    // The casts choose between the narrow and the wide overload, which a bare nullptr could not. A
    // null string gives null, not an empty copy.
    EXPECT_EQ(FastStrDup(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(FastStrDup(static_cast<const char16_t*>(nullptr)), nullptr);

    char* empty = FastStrDup("");
    EXPECT_EQ(FastBlockSize(empty), 1u);
    EXPECT_EQ(empty[0], '\0');
    FastFree(empty);

    char* narrow = FastStrDup1("Station");
    EXPECT_STREQ(narrow, "Station");
    FastFree(narrow);

    char16_t* wide = FastStrDup(u"Pufferplatz");
    EXPECT_EQ(std::u16string(wide), u"Pufferplatz");
    // Block sizes are in bytes: eleven characters and the terminator at two bytes each make 24.
    EXPECT_EQ(FastBlockSize(wide), sizeof(u"Pufferplatz"));
    FastFree(wide);
}

TEST(FastHeap, ExhaustionThrowsInsteadOfReturningNull) {
    EXPECT_THROW(FastMalloc(SIZE_MAX / 2), std::bad_alloc);
    // So close to the top that adding more than four bytes of bookkeeping would wrap round to a
    // tiny request, which would then succeed.
    EXPECT_THROW(FastMalloc(SIZE_MAX - 4), std::bad_alloc);
    void* block = FastMalloc(16);
    EXPECT_THROW(FastRealloc(block, SIZE_MAX / 2), std::bad_alloc);
    // A failed resize leaves the old block alive and still owned by the caller.
    FastFree(block);
}

TEST(FastHeap, BlocksCrossLibraryBoundaries) {
    auto* fromPeer = static_cast<char*>(heapPeerAllocate(32, 'x'));
    fromPeer = static_cast<char*>(FastRealloc(fromPeer, 64));
    // Byte 31 is the last one the peer filled, so the whole old content has moved along.
    EXPECT_EQ(fromPeer[31], 'x');
    FastFree(fromPeer);

    auto* ours = static_cast<char*>(FastMalloc(10));
    std::memcpy(ours, "123456789", 10);
    ours = static_cast<char*>(heapPeerResize(ours, 100));
    EXPECT_STREQ(ours, "123456789");
    heapPeerFree(ours);
}

TEST(FastHeap, MixInAllocatesFromTheFastHeap) {
    struct Record : FastNewDelete {
        double values[3];
    };
    // FastBlockSize has meaning for fast-heap blocks alone, so the check below needs the mix-in's
    // operator new to have been chosen.
    auto* record = new Record{};
    EXPECT_GE(FastBlockSize(record), sizeof(Record));
    delete record;
}

// A model holds millions of units and records: their blocks take no more of the heap than the
// C allocator's own share, a pointer beside each block.
TEST(FastHeap, FixedBlocksCarryNoSizeHeader) {
    constexpr std::size_t count = 1000;
    constexpr std::size_t size = 24;
    std::vector<void*> blocks;
    // Reserved before the first measurement, otherwise the vector's own growth would be counted.
    blocks.reserve(count);
    const std::size_t before = HeapUsage::bytesInUse();
    for (std::size_t i = 0; i < count; ++i) {
        blocks.push_back(FastMallocFixed(size));
        std::memset(blocks.back(), 0x5A, size);
    }
    // Measured while all blocks are still held.
    const std::size_t grown = HeapUsage::bytesInUse() - before;
    for (void* block : blocks)
        FastFreeFixed(block);
    // The lower bound, 992 x 24 = 23808 bytes, shows that the measurement sees the blocks at all.
    // The upper one allows 24 + 8 = 32 bytes per block on a 64-bit platform, or 32000; a further
    // eight-byte header would need at least 40000.
    EXPECT_GE(grown, (count - 8) * size);
    EXPECT_LE(grown, count * (size + sizeof(void*)));
    EXPECT_THROW(FastMallocFixed(SIZE_MAX / 2), std::bad_alloc);
}

// Aligned fixed blocks of any size, a multiple of the alignment or not, start at it and are
// freed as fixed blocks.
TEST(FastHeap, AlignedFixedBlocksStartAtTheirAlignment) {
    for (const std::size_t alignment : {std::size_t{16}, std::size_t{64}, std::size_t{4096}}) {
        // 360 is a multiple of none of the alignments, 64 of the first two, and 1 is smaller than
        // all of them.
        for (const std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{360}}) {
            SCOPED_TRACE(testing::Message() << size << " bytes at " << alignment);
            void* block = FastMallocFixedAligned(size, alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
            std::memset(block, 0x5A, size);
            FastFreeFixed(block);
        }
    }
    EXPECT_THROW(FastMallocFixedAligned(SIZE_MAX / 2, 64), std::bad_alloc);
}

TEST(FastHeap, TempStringCacheStartsEmpty) {
    // The cache is process-wide, so this holds as long as nothing has put a block into it earlier
    // in the same process.
    EXPECT_EQ(ZYQ_TempStringMinSizeBlocks.count, 0u);
    for (void* block : ZYQ_TempStringMinSizeBlocks.blocks)
        EXPECT_EQ(block, nullptr);
}
