/*
 * Maps a table's link to its cache through 97 buckets, each a short unsorted vector searched from
 * the front. enter() takes a reference on the link and remove() gives it back, so the two calls
 * must be paired for each cache.
 */
#include "KorvantCore/events/DeviateCacheRegistry.h"

#include "KorvantBase/ObjLink.h"

#include <cstdint>

DeviateCacheRegistry& DeviateCacheRegistry::empirical() {
    // Created at the first call; the three functions have separate objects, so one table can have
    // a cache in each.
    static DeviateCacheRegistry registry;
    return registry;
}

DeviateCacheRegistry& DeviateCacheRegistry::discrete() {
    static DeviateCacheRegistry registry;
    return registry;
}

DeviateCacheRegistry& DeviateCacheRegistry::continuous() {
    static DeviateCacheRegistry registry;
    return registry;
}

std::size_t DeviateCacheRegistry::bucketOf(const ObjLink* table) {
    return reinterpret_cast<std::uintptr_t>(table) % bucketCount;
}

BasicDeviateCacheData* DeviateCacheRegistry::find(const ObjLink* table) const {
    if (!table)
        return nullptr;
    for (const Entry& entry : buckets_[bucketOf(table)])
        if (entry.table == table)
            return entry.cache;
    return nullptr;
}

void DeviateCacheRegistry::enter(ObjLink& table, BasicDeviateCacheData& cache) {
    std::vector<Entry>& bucket = buckets_[bucketOf(&table)];
    // Grows by a quarter plus 4 instead of the library's own step: capacities asked for run 0, 4,
    // 9, 15.
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
    table.newReference();
    bucket.push_back({&table, &cache});
}

// The table only selects the bucket and the cache decides the match, so the table must be the one
// it was entered under; otherwise nothing is removed.
void DeviateCacheRegistry::remove(const BasicDeviateCacheData& cache, const ObjLink& table) {
    std::vector<Entry>& bucket = buckets_[bucketOf(&table)];
    for (Entry& entry : bucket) {
        if (entry.cache != &cache)
            continue;
        // Kept aside because the last entry now overwrites this one; the order within a bucket
        // does not matter.
        ObjLink* link = entry.table;
        entry = bucket.back();
        bucket.pop_back();
        link->forgetIt();
        return;
    }
}

std::size_t DeviateCacheRegistry::size() const {
    std::size_t count = 0;
    for (const std::vector<Entry>& bucket : buckets_)
        count += bucket.size();
    return count;
}
