// A chained hash table of the VRML 1.0 reader: integer keys (an atom serves by its identity)
// to pointers it does not own, in a fixed number of buckets.
#pragma once

#include <cstdint>
#include <vector>

namespace meshvert {

template <typename Value> class QvHashTable {
public:
    explicit QvHashTable(std::uint32_t bucketCount) : buckets_(bucketCount) {}

    // True when a new entry was made, false when an existing entry's value was replaced.
    bool insert(std::uintptr_t key, Value* value) {
        auto& chain = bucketOf(key);
        for (Entry& entry : chain) {
            if (entry.key == key) {
                entry.value = value;
                return false;
            }
        }
        chain.push_back({key, value});
        return true;
    }

    // The value of the key, or null.
    Value* find(std::uintptr_t key) const {
        for (const Entry& entry : bucketOf(key)) {
            if (entry.key == key)
                return entry.value;
        }
        return nullptr;
    }

    void clear() {
        for (auto& chain : buckets_)
            chain.clear();
    }

private:
    struct Entry {
        std::uintptr_t key;
        Value* value;
    };

    std::vector<Entry>& bucketOf(std::uintptr_t key) {
        return buckets_[static_cast<std::uint32_t>(key) % buckets_.size()];
    }
    const std::vector<Entry>& bucketOf(std::uintptr_t key) const {
        return buckets_[static_cast<std::uint32_t>(key) % buckets_.size()];
    }

    std::vector<std::vector<Entry>> buckets_;
};

} // namespace meshvert
