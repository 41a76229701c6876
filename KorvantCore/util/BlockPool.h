// Free list of fixed-size blocks of the fast heap: freed blocks are kept for reuse, at most
// 10000 of them; beyond that they go back to the heap. Every pool is known to trimAll, which
// gives the surplus back when a model closes. Unlocked: user-interface thread only.
#pragma once

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <new>

class KORVANT_CORE_API BlockPool {
public:
    static constexpr std::uint32_t maxPooled = 10000;

    // Sized blocks are fast-heap blocks that their users may measure and resize. Fixed blocks
    // carry no size header: for records never resized nor measured, of which a model holds
    // millions.
    enum class Blocks : std::uint8_t { sized, fixed };

    // Blocks of at least one pointer: the free list runs through their first word.
    explicit BlockPool(std::size_t blockSize, Blocks blocks = Blocks::sized) noexcept;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Frees the pooled blocks.
    ~BlockPool();

    // Frees pooled blocks from the head of the list until at most `keep` remain.
    void trim(std::uint32_t keep) noexcept;
    // trim on every pool that exists.
    static void trimAll(std::uint32_t keep) noexcept;

    // A pooled block, else a new one from the fast heap. Inline: the interpreter takes and
    // gives records on every call.
    void* allocate() {
        if (!first_)
            return allocateFromHeap();
        FreeBlock* block = first_;
        first_ = block->next;
        --pooled_;
        BaseDLL::unpoisonPooled(block, blockSize_);
        return block;
    }
    // A null block is ignored. Under AddressSanitizer a block given back twice aborts the program,
    // and a pooled block is poisoned past its link.
    void release(void* block) noexcept {
        if (!block)
            return;
        BaseDLL::checkNotPooled(block, blockSize_, sizeof(FreeBlock), "block pool");
        if (pooled_ >= maxPooled) {
            freeToHeap(block);
            return;
        }
        first_ = ::new (block) FreeBlock{first_};
        BaseDLL::poisonPooled(block, blockSize_, sizeof(FreeBlock));
        ++pooled_;
    }

    std::size_t getBlockSize() const { return blockSize_; }
    std::uint32_t getPooledCount() const { return pooled_; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void* allocateFromHeap() const;
    void freeToHeap(void* block) const noexcept;

    std::size_t blockSize_;
    FreeBlock* first_ = nullptr;
    std::uint32_t pooled_ = 0;
    Blocks blocks_;
    // The chain of all pools, for trimAll.
    BlockPool* nextPool_ = nullptr;
};

// The pool of 16-byte blocks (path values, small vector headers).
KORVANT_CORE_API void* allocBlock16();
KORVANT_CORE_API void freeBlock16(void* block);
KORVANT_CORE_API const BlockPool& getBlock16Pool();
