// A growable list of blocks of 512 interned-name entries. The list owns its array, never the
// blocks: those stay for as long as their entries may be used.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class ZYQ_TableStringEntry;

class KORVANT_CORE_API EntryBlockList {
public:
    static constexpr std::int32_t entriesPerBlock = 512;
    static constexpr std::size_t blockBytes = 8192;

    constexpr EntryBlockList() = default;
    EntryBlockList(const EntryBlockList&) = delete;
    EntryBlockList& operator=(const EntryBlockList&) = delete;
    ~EntryBlockList();

    // Grows the array by a quarter of its capacity plus 4 when full.
    void append(ZYQ_TableStringEntry* block);
    // Moves the last block into the place of the one removed.
    void removeAt(std::int32_t index);

    std::int32_t count() const { return count_; }
    ZYQ_TableStringEntry* at(std::int32_t index) const { return blocks_[index]; }

private:
    ZYQ_TableStringEntry** blocks_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t capacity_ = 0;
};
