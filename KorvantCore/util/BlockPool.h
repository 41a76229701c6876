// Free list of fixed-size blocks of the fast heap: freed blocks are kept for reuse, at most
// 10000 of them; beyond that they go back to the heap. Every pool is known to trimAll, which
// gives the surplus back when a model closes. Unlocked: user-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API BlockPool {
public:
    static constexpr std::uint32_t maxPooled = 10000;

    // Blocks of at least one pointer: the free list runs through their first word.
    explicit BlockPool(std::size_t blockSize) noexcept;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Frees the pooled blocks.
    ~BlockPool();

    // Frees pooled blocks from the head of the list until at most `keep` remain.
    void trim(std::uint32_t keep) noexcept;
    // trim on every pool that exists.
    static void trimAll(std::uint32_t keep) noexcept;

    // A pooled block, else a new one from the fast heap.
    void* allocate();
    // A null block is ignored.
    void release(void* block) noexcept;

    std::size_t getBlockSize() const { return blockSize_; }
    std::uint32_t getPooledCount() const { return pooled_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    std::size_t blockSize_;
    FreeBlock* first_ = nullptr;
    std::uint32_t pooled_ = 0;
    // The chain of all pools, for trimAll.
    BlockPool* nextPool_ = nullptr;
};

// The pool of 16-byte blocks (path values, small vector headers).
KORVANT_CORE_API void* allocBlock16();
KORVANT_CORE_API void freeBlock16(void* block);
KORVANT_CORE_API const BlockPool& getBlock16Pool();
