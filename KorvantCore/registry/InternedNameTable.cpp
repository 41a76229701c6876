#include "KorvantCore/registry/InternedNameTable.h"

#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstdlib>
#include <new>

InternedNameTable::InternedNameTable()
    : buckets_(static_cast<Bucket*>(std::calloc(bucketCount, sizeof(Bucket)))) {
    if (!buckets_)
        throw std::bad_alloc();
}

InternedNameTable::~InternedNameTable() {
    for (std::uint32_t b = 0; b < bucketCount; ++b)
        std::free(buckets_[b].overflow);
    std::free(buckets_);
}

std::int32_t InternedNameTable::size(const Bucket& bucket) {
    if (bucket.overflowCount > 0)
        return inlineSlots + bucket.overflowCount;
    std::int32_t used = 0;
    while (used < inlineSlots && bucket.slots[used].entry)
        ++used;
    return used;
}

InternedNameTable::Slot& InternedNameTable::slot(Bucket& bucket, std::int32_t index) {
    return index < inlineSlots ? bucket.slots[index] : bucket.overflow[index - inlineSlots];
}

ZYQ_TableStringEntry* InternedNameTable::find(const char* text, std::uint32_t bucket) const {
    Bucket& where = buckets_[bucket];
    for (std::int32_t i = 0, used = size(where); i < used; ++i) {
        Slot& candidate = slot(where, i);
        if (compareNamesNoCase(text, candidate.text) == 0)
            return candidate.entry;
    }
    return nullptr;
}

void InternedNameTable::add(ZYQ_TableStringEntry* entry, std::uint32_t bucket) {
    Bucket& where = buckets_[bucket];
    std::int32_t used = size(where);
    if (used < inlineSlots) {
        where.slots[used] = {entry->getText(), entry};
        return;
    }
    if (where.overflowCount == where.overflowCapacity) {
        std::int32_t capacity = where.overflowCapacity + overflowGrowth;
        auto* grown = static_cast<Slot*>(
            std::realloc(where.overflow, sizeof(Slot) * static_cast<std::size_t>(capacity)));
        if (!grown)
            throw std::bad_alloc();
        where.overflow = grown;
        where.overflowCapacity = capacity;
    }
    where.overflow[where.overflowCount++] = {entry->getText(), entry};
}

void InternedNameTable::remove(const ZYQ_TableStringEntry* entry, std::uint32_t bucket) {
    Bucket& where = buckets_[bucket];
    std::int32_t used = size(where);
    std::int32_t hole = -1;
    for (std::int32_t i = 0; i < inlineSlots && i < used && hole < 0; ++i)
        if (where.slots[i].entry == entry)
            hole = i;
    for (std::int32_t i = used - 1; i >= inlineSlots && hole < 0; --i)
        if (where.overflow[i - inlineSlots].entry == entry)
            hole = i;
    if (hole < 0)
        return;
    Slot& last = slot(where, used - 1);
    slot(where, hole) = last;
    last = {nullptr, nullptr};
    if (used > inlineSlots)
        --where.overflowCount;
}

void InternedNameTable::releaseEmptyOverflow() {
    for (std::uint32_t b = 0; b < bucketCount; ++b) {
        Bucket& bucket = buckets_[b];
        if (bucket.overflowCapacity > 0 && bucket.overflowCount == 0) {
            std::free(bucket.overflow);
            bucket.overflow = nullptr;
            bucket.overflowCapacity = 0;
        }
    }
}

std::int32_t InternedNameTable::size(std::uint32_t bucket) const {
    return size(buckets_[bucket]);
}

ZYQ_TableStringEntry* InternedNameTable::at(std::uint32_t bucket, std::int32_t index) const {
    return slot(buckets_[bucket], index).entry;
}

std::int32_t InternedNameTable::overflowCapacity(std::uint32_t bucket) const {
    return buckets_[bucket].overflowCapacity;
}
