// The buckets of the interned names: 32999 of them, each with three slots in place and an
// overflow array used once those are taken. A slot holds an entry and its text. A bucket never
// has gaps: its slots are filled from the first, and a removal moves the last slot into the
// hole.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ZYQ_TableStringEntry;

class KORVANT_CORE_API InternedNameTable {
public:
    static constexpr std::uint32_t bucketCount = 32999;
    static constexpr std::int32_t inlineSlots = 3;
    static constexpr std::int32_t overflowGrowth = 4;

    InternedNameTable();
    InternedNameTable(const InternedNameTable&) = delete;
    InternedNameTable& operator=(const InternedNameTable&) = delete;
    // Frees the overflow arrays and the buckets, never the entries.
    ~InternedNameTable();

    // The first entry of the bucket whose text equals the given one, letter case aside.
    ZYQ_TableStringEntry* find(const char* text, std::uint32_t bucket) const;
    // Appends an entry to the bucket; the overflow array grows by 4 slots when full.
    void add(ZYQ_TableStringEntry* entry, std::uint32_t bucket);
    // Takes an entry out of the bucket; nothing when it is not there.
    void remove(const ZYQ_TableStringEntry* entry, std::uint32_t bucket);
    // Frees the overflow arrays that have room but no slot in use.
    void releaseEmptyOverflow();

    // Slots in use; slot 0 to 2 lie in place, the others in the overflow array.
    std::int32_t size(std::uint32_t bucket) const;
    ZYQ_TableStringEntry* at(std::uint32_t bucket, std::int32_t index) const;
    std::int32_t overflowCapacity(std::uint32_t bucket) const;

private:
    struct Slot {
        const char* text;
        ZYQ_TableStringEntry* entry;
    };
    struct Bucket {
        Slot slots[inlineSlots];
        Slot* overflow;
        std::int32_t overflowCount;
        std::int32_t overflowCapacity;
    };

    static std::int32_t size(const Bucket& bucket);
    static Slot& slot(Bucket& bucket, std::int32_t index);

    Bucket* buckets_;
};
