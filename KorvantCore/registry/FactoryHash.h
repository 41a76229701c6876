// The bucket table behind the class, carrier, list and element factories: keyword-creator
// entries in buckets that keep their insertion order, the first matching entry winning.
#pragma once

#include <cstdint>
#include <vector>

template <class Creator> class FactoryHash {
public:
    struct Entry {
        const char* keyword;
        Creator creator;
    };
    using Hash = std::uint32_t (*)(const char* keyword);
    using Equal = bool (*)(const char* first, const char* second);

    FactoryHash(std::uint32_t bucketCount, Hash hash, Equal equal)
        : buckets_(bucketCount), hash_(hash), equal_(equal) {}

    // Appends the entry to its bucket, which grows by a quarter plus 4 when full; answers the
    // bucket's new count.
    std::uint32_t add(const char* keyword, Creator creator) {
        std::vector<Entry>& bucket = buckets_[bucketOf(keyword)];
        if (bucket.size() == bucket.capacity())
            bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
        bucket.push_back({keyword, creator});
        return static_cast<std::uint32_t>(bucket.size());
    }
    // Null when no entry has the keyword.
    Creator find(const char* keyword) const {
        for (const Entry& entry : buckets_[bucketOf(keyword)])
            if (equal_(entry.keyword, keyword))
                return entry.creator;
        return nullptr;
    }
    std::uint32_t bucketOf(const char* keyword) const {
        return hash_(keyword) % static_cast<std::uint32_t>(buckets_.size());
    }
    const std::vector<Entry>& bucket(std::uint32_t number) const { return buckets_[number]; }

private:
    std::vector<std::vector<Entry>> buckets_;
    Hash hash_;
    Equal equal_;
};
