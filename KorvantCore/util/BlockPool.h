// Free list of fixed-size blocks of the fast heap: freed blocks are kept for reuse, at most
// 10000 of them unless the pool keeps another number; beyond that they go back to the heap. Every
// pool is known to trimAll, the core's free-list trimming, which gives the surplus back.
// Unlocked: user-interface thread only.
#pragma once

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

class KORVANT_CORE_API BlockPool {
public:
    static constexpr std::uint32_t maxPooled = 10000;
    static constexpr std::size_t cacheLine = 64;

    // Sized blocks are fast-heap blocks that their users may measure and resize. Fixed blocks
    // carry no size header: for records never resized nor measured, of which a model holds
    // millions. Line blocks are fixed blocks that start at a cache line, each in a slot of whole
    // lines cut from a slab of the heap: an event then reads a record's fields in the fewest
    // lines, and the blocks cost only the rounding to whole lines. A slab goes back to the heap
    // once every block cut from it is pooled and the pool is trimmed.
    enum class Blocks : std::uint8_t { sized, fixed, lines };

    // Blocks of at least one pointer: the free list runs through their first word. `limit`: the
    // blocks kept at most.
    explicit BlockPool(std::size_t blockSize, Blocks blocks = Blocks::sized,
                       std::uint32_t limit = maxPooled) noexcept;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Frees the pooled blocks.
    ~BlockPool();

    // Frees pooled blocks from the head of the list until at most `keep` remain. A line pool
    // frees whole slabs whose blocks are all pooled while more than `keep` are.
    void trim(std::uint32_t keep) noexcept;
    // trim on every pool that exists.
    static void trimAll(std::uint32_t keep) noexcept;

    // A pooled block, else a new one from the fast heap. Inline: the interpreter takes and
    // gives records on every call.
    void* allocate() {
        if (!first_)
            return allocateFromHeap();
        FreeBlock* block = first_;
        BaseDLL::unpoisonPooled(block, blockSize_);
        first_ = block->next;
        --pooled_;
        return block;
    }
    // A null block is ignored. Under AddressSanitizer a block given back twice aborts the program,
    // and a pooled block is poisoned whole, its link too.
    void release(void* block) noexcept {
        if (!block)
            return;
        BaseDLL::checkNotPooled(block, blockSize_, "block pool");
        if (pooled_ >= pooledLimit_) {
            releaseBeyondLimit(block);
            return;
        }
        pool(block);
    }

    // release's pooled case alone, which calls nothing: a caller whose other cases go out of
    // line saves no registers on its way through. False when the block is not pooled, which
    // release then takes.
    bool poolBelowLimit(void* block) noexcept {
        BaseDLL::checkNotPooled(block, blockSize_, "block pool");
        if (pooled_ >= pooledLimit_) [[unlikely]]
            return false;
        pool(block);
        return true;
    }

    std::size_t getBlockSize() const { return blockSize_; }
    std::uint32_t getPooledCount() const { return pooled_; }
    // The blocks a line pool cuts from one slab; 0 for the other kinds.
    std::uint32_t blocksPerSlab() const { return blocksPerSlab_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void pool(void* block) noexcept {
        first_ = ::new (block) FreeBlock{first_};
        BaseDLL::poisonPooled(block, blockSize_);
        ++pooled_;
    }
    void* allocateFromHeap();
    void freeToHeap(void* block) const noexcept;
    // A line block stays pooled, and the slabs left wholly pooled go back to the heap.
    void releaseBeyondLimit(void* block) noexcept;
    void* cutLineBlock();
    void trimSlabs(std::uint32_t keep) noexcept;
    // The blocks cut so far from the slab at that index of slabs_.
    std::uint32_t blocksCutFrom(std::size_t slab) const;

    std::size_t blockSize_;
    FreeBlock* first_ = nullptr;
    std::uint32_t pooled_ = 0;
    std::uint32_t limit_;
    // A line pool that gave back what whole slabs it could moves its limit on, so that the
    // next search of its slabs comes only after many releases.
    std::uint32_t pooledLimit_;
    Blocks blocks_;
    // Line pools: the slot a block takes in its slab, the slabs, the one blocks are cut from
    // and the range of it not cut yet.
    std::uint32_t blocksPerSlab_ = 0;
    std::size_t slotSize_ = 0;
    std::vector<char*> slabs_;
    char* cutting_ = nullptr;
    char* uncut_ = nullptr;
    char* slabEnd_ = nullptr;
    // The chain of all pools, for trimAll.
    BlockPool* nextPool_ = nullptr;
};

// The pool of 16-byte blocks (path values, small vector headers).
KORVANT_CORE_API void* allocBlock16();
KORVANT_CORE_API void freeBlock16(void* block);
KORVANT_CORE_API const BlockPool& getBlock16Pool();
