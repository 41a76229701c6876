// The entries that interning draws on: blocks of 512 entries from the C run-time heap and a free
// list threaded through every free entry. Blocks are freed only by compaction; the entries of
// the member-hash build's blocks join the free list but their blocks are never freed. Under
// AddressSanitizer a free entry is poisoned whole, and one given back twice aborts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/EntryBlockList.h"

#include <cstdint>

class ZYQ_TableStringEntry;

class KORVANT_CORE_API TableStringEntryPool {
public:
    constexpr TableStringEntryPool() = default;
    TableStringEntryPool(const TableStringEntryPool&) = delete;
    TableStringEntryPool& operator=(const TableStringEntryPool&) = delete;

    // A free entry (count 0, text unset); a new block when none is free.
    ZYQ_TableStringEntry* take();
    // Puts an entry whose text is gone back on the free list.
    void give(ZYQ_TableStringEntry* entry);
    // Puts the entries of other blocks whose text is unset on the free list, from the last
    // block to the first.
    void adoptUnused(const EntryBlockList& blocks);
    // Frees, from the last block to the first, every block of 512 free entries, but keeps the
    // block that holds every free entry left.
    void compact();

    const EntryBlockList& blocks() const { return blocks_; }

private:
    bool holdsEveryFreeEntry(const ZYQ_TableStringEntry* block) const;
    void unlinkFreeEntries(const ZYQ_TableStringEntry* block);

    EntryBlockList blocks_;
    ZYQ_TableStringEntry* freeHead_ = nullptr;
};
