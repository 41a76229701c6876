#include "KorvantCore/units/InstanceIndex.h"

void InstanceIndex::add(std::int32_t number, MatToken* unit) {
    Bucket& bucket = buckets_[bucketOf(number)];
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
    bucket.emplace_back(number, unit);
}

void InstanceIndex::remove(std::int32_t number, const MatToken* unit) {
    Bucket& bucket = buckets_[bucketOf(number)];
    for (auto& pair : bucket)
        if (pair.second == unit) {
            pair = bucket.back();
            bucket.pop_back();
            return;
        }
}

MatToken* InstanceIndex::find(std::int32_t number) const {
    for (const auto& [held, unit] : buckets_[bucketOf(number)])
        if (held == number)
            return unit;
    return nullptr;
}

std::size_t InstanceIndex::memUsage() const {
    std::size_t bytes = sizeof(*this);
    for (const Bucket& bucket : buckets_)
        bytes += bucket.capacity() * sizeof(Bucket::value_type);
    return bytes;
}
