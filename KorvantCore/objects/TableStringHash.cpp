/*
 * Stores the items in one growing array per bucket. The bucket follows from the address of the
 * name's entry and mask_, which is the bucket count less one, so the mask reaches all buckets only
 * when the count is a power of two. Every item owns one reference of its name, given back by
 * remove, resize or the destructor. Because resize carries no items over, refill sizes the hash
 * first and then adds the objects.
 */
#include "KorvantCore/objects/TableStringHash.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

#include <bit>

namespace {

// The bucket count in front of the buckets.
constexpr std::size_t headerBytes = sizeof(std::uint64_t);

} // namespace

TableStringHash::TableStringHash() : TableStringHash(1) {}

TableStringHash::TableStringHash(std::uint32_t bucketCount)
    : buckets_(allocateBuckets(bucketCount)), mask_(bucketCount - 1) {}

TableStringHash::~TableStringHash() {
    freeBuckets();
}

TableStringHash::Bucket* TableStringHash::allocateBuckets(std::uint64_t count) {
    // The buckets must start zeroed: a null items pointer and a count of 0 are what the first
    // FastRealloc and freeBuckets work from.
    auto* memory =
        static_cast<unsigned char*>(BaseDLL::FastCalloc(headerBytes + count * sizeof(Bucket)));
    *reinterpret_cast<std::uint64_t*>(memory) = count;
    return reinterpret_cast<Bucket*>(memory + headerBytes);
}

std::uint64_t TableStringHash::bucketCount() const {
    return *reinterpret_cast<const std::uint64_t*>(
        reinterpret_cast<const unsigned char*>(buckets_) - headerBytes);
}

void TableStringHash::freeBuckets() {
    for (std::uint64_t b = 0, count = bucketCount(); b < count; ++b) {
        Bucket& bucket = buckets_[b];
        for (std::int32_t i = 0; i < bucket.count; ++i)
            bucket.items[i].name->release();
        BaseDLL::FastFree(bucket.items);
    }
    // The allocated block starts at the count, so the pointer steps back over it before it is
    // freed.
    BaseDLL::FastFree(reinterpret_cast<unsigned char*>(buckets_) - headerBytes);
}

void TableStringHash::resize(std::int32_t expected) {
    // Expected 3 gives 4 buckets and expected 4 gives 8; 0 and 1 give 2.
    std::uint64_t count =
        expected < 2 ? 2 : std::bit_ceil(static_cast<std::uint64_t>(expected) + 1);
    // Allocated before the old buckets go, so that an exception here leaves the hash as it was.
    Bucket* buckets = allocateBuckets(count);
    freeBuckets();
    buckets_ = buckets;
    mask_ = count - 1;
}

TableStringHash::Bucket& TableStringHash::bucketFor(const ZYQ_TableStringEntry* name) const {
    // The shift is done before the mask: address 0x1230 with mask 7 becomes 0x123 and lands in
    // bucket 3.
    return buckets_[reinterpret_cast<std::uintptr_t>(name) >> 4 & mask_];
}

void TableStringHash::appendHoldingReference(ZYQ_TableStringEntry* name, void* value) {
    Bucket& bucket = bucketFor(name);
    try {
        // The array grows by one item for each add and may move, so a span from bucketOf must not
        // be used after an add.
        bucket.items = static_cast<Item*>(BaseDLL::FastRealloc(
            bucket.items, sizeof(Item) * (static_cast<std::size_t>(bucket.count) + 1)));
    } catch (...) {
        name->release();
        throw;
    }
    bucket.items[bucket.count++] = {name, value};
}

void TableStringHash::add(ZYQ_TableStringEntry* name, void* value) {
    name->addReference();
    appendHoldingReference(name, value);
}

void TableStringHash::add(const char* name, void* value) {
    appendHoldingReference(ZYQ_TableStringEntry::intern(name), value);
}

bool TableStringHash::remove(const ZYQ_TableStringEntry* name, const void* value) {
    Bucket& bucket = bucketFor(name);
    for (std::int32_t i = bucket.count - 1; i >= 0; --i) {
        Item& item = bucket.items[i];
        if (item.name != name || item.value != value)
            continue;
        // The reference is released before the bucket's last item overwrites the slot. If the item
        // is itself the last, it is copied onto itself and only the count drops.
        item.name->release();
        item = bucket.items[--bucket.count];
        return true;
    }
    return false;
}

void TableStringHash::refill(std::span<NwObj* const> objects) {
    resize(static_cast<std::int32_t>(objects.size()));
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        add((*object)->getName(), *object);
}

void* TableStringHash::find(const ZYQ_TableStringEntry* name) const {
    std::span<const Item> bucket = bucketOf(name);
    for (auto item = bucket.rbegin(); item != bucket.rend(); ++item)
        if (item->name == name)
            return item->value;
    return nullptr;
}

// The span covers the whole bucket, including other names that fell into it, so the caller has to
// compare names as find does.
std::span<const TableStringHash::Item>
TableStringHash::bucketOf(const ZYQ_TableStringEntry* name) const {
    const Bucket& bucket = bucketFor(name);
    return {bucket.items, static_cast<std::size_t>(bucket.count)};
}
