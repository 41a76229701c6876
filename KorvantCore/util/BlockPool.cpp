#include "KorvantCore/util/BlockPool.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/PooledLink.h"

#include <algorithm>
#include <cassert>
#include <new>

namespace {

constinit BlockPool* firstPool = nullptr;

// A line pool's slabs are about this large: few enough for a trim's search, small enough that
// a model of few units holds little unused.
constexpr std::size_t slabBytes = 64 * 1024;

// Never destroyed: blocks may be freed into it by the destructors of other statics.
BlockPool& block16Pool() {
    static BlockPool* const pool = new BlockPool(16);
    return *pool;
}

} // namespace

BlockPool::BlockPool(std::size_t blockSize, Blocks blocks, std::uint32_t limit) noexcept
    : blockSize_(blockSize), limit_(limit), pooledLimit_(limit), blocks_(blocks),
      nextPool_(firstPool) {
    assert(blockSize >= sizeof(FreeBlock));
    if (blocks == Blocks::lines) {
        slotSize_ = (blockSize + cacheLine - 1) & ~(cacheLine - 1);
        blocksPerSlab_ =
            static_cast<std::uint32_t>(std::max<std::size_t>(1, slabBytes / slotSize_));
    }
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
    if (blocks_ == Blocks::lines) {
        trimSlabs(keep);
        return;
    }
    while (pooled_ > keep) {
        BaseDLL::unpoisonPooled(first_, blockSize_);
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

void* BlockPool::allocateFromHeap() {
    switch (blocks_) {
    case Blocks::sized:
        return BaseDLL::FastMalloc(blockSize_);
    case Blocks::fixed:
        return BaseDLL::FastMallocFixed(blockSize_);
    case Blocks::lines:
        return cutLineBlock();
    }
    return nullptr;
}

void BlockPool::freeToHeap(void* block) const noexcept {
    if (blocks_ == Blocks::fixed)
        BaseDLL::FastFreeFixed(block);
    else
        BaseDLL::FastFree(block);
}

void BlockPool::releaseBeyondLimit(void* block) noexcept {
    if (blocks_ != Blocks::lines) {
        freeToHeap(block);
        return;
    }
    pool(block);
    trimSlabs(limit_);
    // A quarter of the limit's releases at least before the next search.
    pooledLimit_ = std::max(limit_, pooled_) + limit_ / 4;
}

void* BlockPool::cutLineBlock() {
    if (uncut_ == slabEnd_) {
        const std::size_t bytes = blocksPerSlab_ * slotSize_;
        slabs_.reserve(slabs_.size() + 1);
        auto* slab = static_cast<char*>(BaseDLL::FastMallocFixedAligned(bytes, cacheLine));
        slabs_.push_back(slab);
        // What is not cut yet, and each block's rounding, is no one's to read.
        BaseDLL::poisonPooled(slab, bytes);
        cutting_ = uncut_ = slab;
        slabEnd_ = slab + bytes;
    }
    char* block = uncut_;
    uncut_ += slotSize_;
    BaseDLL::unpoisonPooled(block, blockSize_);
    return block;
}

std::uint32_t BlockPool::blocksCutFrom(std::size_t slab) const {
    if (slabs_[slab] != cutting_)
        return blocksPerSlab_;
    return static_cast<std::uint32_t>((uncut_ - cutting_) / slotSize_);
}

void BlockPool::trimSlabs(std::uint32_t keep) noexcept {
    if (pooled_ <= keep)
        return;
    std::sort(slabs_.begin(), slabs_.end());
    std::vector<std::uint32_t> pooledIn;
    try {
        pooledIn.assign(slabs_.size(), 0);
    } catch (const std::bad_alloc&) {
        // Nothing is freed; the next trim tries again.
        return;
    }
    auto slabOf = [this](const void* block) {
        const auto after = std::upper_bound(slabs_.begin(), slabs_.end(), block,
                                            [](const void* b, const char* s) { return b < s; });
        return static_cast<std::size_t>(after - slabs_.begin()) - 1;
    };
    for (FreeBlock* block = first_; block; block = BaseDLL::readPooledLink(block->next))
        ++pooledIn[slabOf(block)];
    // A slab to free is marked by a count no slab can have.
    constexpr std::uint32_t freed = UINT32_MAX;
    std::uint32_t left = pooled_;
    for (std::size_t slab = 0; slab < slabs_.size() && left > keep; ++slab) {
        if (pooledIn[slab] == blocksCutFrom(slab)) {
            left -= pooledIn[slab];
            pooledIn[slab] = freed;
        }
    }
    if (left == pooled_)
        return;
    FreeBlock** link = &first_;
    while (FreeBlock* block = BaseDLL::readPooledLink(*link)) {
        if (pooledIn[slabOf(block)] == freed)
            BaseDLL::writePooledLink(*link, BaseDLL::readPooledLink(block->next));
        else
            link = &block->next;
    }
    pooled_ = left;
    std::size_t kept = 0;
    for (std::size_t slab = 0; slab < slabs_.size(); ++slab) {
        if (pooledIn[slab] != freed) {
            slabs_[kept++] = slabs_[slab];
            continue;
        }
        if (slabs_[slab] == cutting_)
            cutting_ = uncut_ = slabEnd_ = nullptr;
        BaseDLL::unpoisonPooled(slabs_[slab], blocksPerSlab_ * slotSize_);
        BaseDLL::FastFreeFixed(slabs_[slab]);
    }
    slabs_.resize(kept);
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
