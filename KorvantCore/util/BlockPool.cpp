#include "KorvantCore/util/BlockPool.h"

#include "KorvantBase/FastHeap.h"

#include <cassert>
#include <new>

namespace {

constinit BlockPool* firstPool = nullptr;

// Never destroyed: blocks may be freed into it by the destructors of other statics.
BlockPool& block16Pool() {
    static BlockPool* const pool = new BlockPool(16);
    return *pool;
}

} // namespace

BlockPool::BlockPool(std::size_t blockSize, Blocks blocks) noexcept
    : blockSize_(blockSize), blocks_(blocks), nextPool_(firstPool) {
    assert(blockSize >= sizeof(FreeBlock));
    firstPool = this;
}

BlockPool::~BlockPool() {
    trim(0);
    for (BlockPool** link = &firstPool; *link; link = &(*link)->nextPool_) {
        if (*link == this) {
            *link = nextPool_;
            break;
        }
    }
}

void BlockPool::trim(std::uint32_t keep) noexcept {
    while (pooled_ > keep) {
        FreeBlock* next = first_->next;
        freeToHeap(first_);
        first_ = next;
        --pooled_;
    }
}

void BlockPool::trimAll(std::uint32_t keep) noexcept {
    for (BlockPool* pool = firstPool; pool; pool = pool->nextPool_)
        pool->trim(keep);
}

void* BlockPool::allocateFromHeap() const {
    return blocks_ == Blocks::fixed ? BaseDLL::FastMallocFixed(blockSize_)
                                    : BaseDLL::FastMalloc(blockSize_);
}

void BlockPool::freeToHeap(void* block) const noexcept {
    if (blocks_ == Blocks::fixed)
        BaseDLL::FastFreeFixed(block);
    else
        BaseDLL::FastFree(block);
}

void* allocBlock16() {
    return block16Pool().allocate();
}

void freeBlock16(void* block) {
    block16Pool().release(block);
}

const BlockPool& getBlock16Pool() {
    return block16Pool();
}
