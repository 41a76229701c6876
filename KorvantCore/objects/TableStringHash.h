// A hash from interned names to pointers, keyed by the address of the name's entry: interned
// names are unique, so no text is hashed or compared. Frames and folders index their objects by
// name with it. Each item holds a reference of its name; the same name may be added several
// times; a lookup finds the one added last.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>

class NwObj;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API TableStringHash {
public:
    struct Item {
        ZYQ_TableStringEntry* name;
        void* value;
    };

    // One bucket.
    TableStringHash();
    explicit TableStringHash(std::uint32_t bucketCount);
    TableStringHash(const TableStringHash&) = delete;
    TableStringHash& operator=(const TableStringHash&) = delete;
    // Releases every name reference.
    ~TableStringHash();

    // Empties the hash and gives it the smallest power of two of buckets above the expected
    // number of entries, at least 2. The owner refills it.
    void resize(std::int32_t expected);
    void add(ZYQ_TableStringEntry* name, void* value);
    // Interns the name; the hash ends up holding one new reference.
    void add(const char* name, void* value);
    // Takes out the item of that name and value, the last added first; false when there is none.
    bool remove(const ZYQ_TableStringEntry* name, const void* value);

    // Empties the hash and adds the objects by name from the last to the first, so that of
    // several objects bearing one name the first is found.
    void refill(std::span<NwObj* const> objects);

    // The value added last under the name; null when there is none.
    void* find(const ZYQ_TableStringEntry* name) const;
    std::span<const Item> bucketOf(const ZYQ_TableStringEntry* name) const;
    std::uint64_t bucketCount() const;

private:
    struct Bucket {
        Item* items;
        std::int32_t count;
    };

    static Bucket* allocateBuckets(std::uint64_t count);
    void freeBuckets();
    Bucket& bucketFor(const ZYQ_TableStringEntry* name) const;
    // Takes over a reference the caller holds; drops it when the bucket cannot grow.
    void appendHoldingReference(ZYQ_TableStringEntry* name, void* value);

    Bucket* buckets_; // the bucket count lies in front of the array
    std::uint64_t mask_;
};
