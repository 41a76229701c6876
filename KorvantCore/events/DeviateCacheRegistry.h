// The caches of one empirical kind, one per table at most, found by the table's link. Each
// entry holds a user of the link, so that no other table takes its address while the entry
// lives. Process-wide, on the user-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <vector>

class BasicDeviateCacheData;
class ObjLink;

class KORVANT_CORE_API DeviateCacheRegistry {
public:
    static constexpr std::size_t bucketCount = 97;

    DeviateCacheRegistry() = default;
    DeviateCacheRegistry(const DeviateCacheRegistry&) = delete;
    DeviateCacheRegistry& operator=(const DeviateCacheRegistry&) = delete;

    // The registries of the empirical, the discrete and the continuous kind.
    static DeviateCacheRegistry& empirical();
    static DeviateCacheRegistry& discrete();
    static DeviateCacheRegistry& continuous();

    // The cache of the table, or null; a null link finds none.
    BasicDeviateCacheData* find(const ObjLink* table) const;
    // Enters the cache under the table, which has none yet.
    void enter(ObjLink& table, BasicDeviateCacheData& cache);
    // Takes the entry of the cache out (the cache is the caller's to delete).
    void remove(const BasicDeviateCacheData& cache, const ObjLink& table);
    std::size_t size() const;

private:
    struct Entry {
        ObjLink* table;
        BasicDeviateCacheData* cache;
    };
    static std::size_t bucketOf(const ObjLink* table);

    std::array<std::vector<Entry>, bucketCount> buckets_;
};
