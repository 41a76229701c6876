/*
 * Hands out name entries cut from heap blocks and keeps the free ones on a last-in, first-out
 * list. take pops the list or adds a block, give pushes an entry, and compact unlinks a wholly
 * free block's entries before the block itself is freed. Free entries may be poisoned, so code
 * walking the list reads links through readPooledLink.
 */
#include "KorvantCore/registry/TableStringEntryPool.h"

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantBase/PooledLink.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::int32_t perBlock = EntryBlockList::entriesPerBlock;

// Compares addresses as integers, since ordering pointers into different blocks with < has no
// defined result.
bool lies(const ZYQ_TableStringEntry* entry, const ZYQ_TableStringEntry* block) {
    auto address = reinterpret_cast<std::uintptr_t>(entry);
    auto start = reinterpret_cast<std::uintptr_t>(block);
    return address >= start && address < start + EntryBlockList::blockBytes;
}

bool pooled(const ZYQ_TableStringEntry* entry) {
    return BaseDLL::isPooled(entry, sizeof(ZYQ_TableStringEntry));
}

// A pooled entry's count is 0 but poisoned under AddressSanitizer: it is not read.
bool allFree(const ZYQ_TableStringEntry* block) {
    for (std::int32_t i = 0; i < perBlock; ++i)
        if (!pooled(block + i) && block[i].getCount() != 0)
            return false;
    return true;
}

} // namespace

ZYQ_TableStringEntry* TableStringEntryPool::take() {
    if (ZYQ_TableStringEntry* entry = freeHead_) {
        // Unpoisoned first, as the next line reads the link inside the entry.
        BaseDLL::unpoisonPooled(entry, sizeof(ZYQ_TableStringEntry));
        freeHead_ = entry->link_.nextFree;
        // text shares its place with nextFree and would otherwise still hold the list link.
        entry->link_.text = nullptr;
        return entry;
    }
    void* memory = std::aligned_alloc(alignof(ZYQ_TableStringEntry), EntryBlockList::blockBytes);
    if (!memory)
        throw std::bad_alloc();
    auto* block = static_cast<ZYQ_TableStringEntry*>(memory);
    // Until append succeeds nothing else knows the block, so a failure frees it here.
    try {
        blocks_.append(block);
    } catch (...) {
        std::free(memory);
        throw;
    }
    // Pushing from high to low leaves entry 0 at the head: the caller gets entry 511, later calls
    // 0, 1, 2 and so on.
    for (std::int32_t i = perBlock - 1; i >= 0; --i) {
        ZYQ_TableStringEntry* entry = new (block + i) ZYQ_TableStringEntry(nullptr, 0);
        if (i < perBlock - 1)
            give(entry);
    }
    return block + perBlock - 1;
}

void TableStringEntryPool::give(ZYQ_TableStringEntry* entry) {
    BaseDLL::checkNotPooled(entry, sizeof(ZYQ_TableStringEntry), "name entry pool");
    // This overwrites the text pointer, so the caller must already have freed the text or kept its
    // own pointer to it.
    entry->link_.nextFree = freeHead_;
    entry->count_ = 0;
    freeHead_ = entry;
    BaseDLL::poisonPooled(entry, sizeof(ZYQ_TableStringEntry));
}

void TableStringEntryPool::adoptUnused(const EntryBlockList& blocks) {
    for (std::int32_t b = blocks.count() - 1; b >= 0; --b) {
        ZYQ_TableStringEntry* block = blocks.at(b);
        for (std::int32_t i = perBlock - 1; i >= 0; --i)
            if (!block[i].link_.text)
                give(block + i);
    }
}

void TableStringEntryPool::compact() {
    for (std::int32_t b = blocks_.count() - 1; b >= 0; --b) {
        ZYQ_TableStringEntry* block = blocks_.at(b);
        if (!allFree(block))
            continue;
        // Any other wholly free block would have entries on the list too, so none is left to free
        // and the walk ends. With two free blocks and no other free entries, the last goes and the
        // first stays.
        if (holdsEveryFreeEntry(block))
            return;
        unlinkFreeEntries(block);
        // The block moved into this place comes from the end, which has been looked at.
        blocks_.removeAt(b);
        std::free(block);
    }
}

bool TableStringEntryPool::holdsEveryFreeEntry(const ZYQ_TableStringEntry* block) const {
    for (const ZYQ_TableStringEntry* entry = freeHead_; entry;
         entry = BaseDLL::readPooledLink(entry->link_.nextFree))
        if (!lies(entry, block))
            return false;
    return true;
}

void TableStringEntryPool::unlinkFreeEntries(const ZYQ_TableStringEntry* block) {
    ZYQ_TableStringEntry** link = &freeHead_;
    const auto entry = [&link] { return BaseDLL::readPooledLink(*link); };
    while (entry()) {
        // After a removal link stays put, because the entry that moved up may lie in the block as
        // well.
        if (lies(entry(), block))
            BaseDLL::writePooledLink(*link, BaseDLL::readPooledLink(entry()->link_.nextFree));
        else
            link = &entry()->link_.nextFree;
    }
}
