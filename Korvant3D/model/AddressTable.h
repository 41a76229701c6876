// An engine-wide table of values kept for objects by their address: 17 buckets (the low 32 bits
// of the address modulo 17) of small arrays that grow by a quarter plus 4 and lose an entry by
// moving their last one into its place.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

template <class Value> class AddressTable {
public:
    static constexpr std::uint32_t bucketCount = 17;

    // Null when nothing is kept for the object.
    const Value* find(const void* object) const {
        const Bucket& bucket = bucketOf(object);
        for (const Entry& entry : bucket)
            if (entry.first == object)
                return &entry.second;
        return nullptr;
    }
    void set(const void* object, const Value& value) {
        Bucket& bucket = bucketOf(object);
        for (Entry& entry : bucket)
            if (entry.first == object) {
                entry.second = value;
                return;
            }
        if (bucket.size() == bucket.capacity())
            bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
        bucket.emplace_back(object, value);
    }
    void remove(const void* object) {
        Bucket& bucket = bucketOf(object);
        for (Entry& entry : bucket)
            if (entry.first == object) {
                entry = std::move(bucket.back());
                bucket.pop_back();
                return;
            }
    }
    void clear() {
        for (Bucket& bucket : buckets_)
            bucket.clear();
    }
    // Every entry that keeps the value goes.
    void removeValue(const Value& value) {
        for (Bucket& bucket : buckets_)
            std::erase_if(bucket, [&value](const Entry& entry) { return entry.second == value; });
    }

private:
    using Entry = std::pair<const void*, Value>;
    using Bucket = std::vector<Entry>;

    static std::uint32_t indexOf(const void* object) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object)) % bucketCount;
    }
    Bucket& bucketOf(const void* object) { return buckets_[indexOf(object)]; }
    const Bucket& bucketOf(const void* object) const { return buckets_[indexOf(object)]; }

    Bucket buckets_[bucketCount];
};
