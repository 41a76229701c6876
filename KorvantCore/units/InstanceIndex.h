// A unit class's numbering: the next instance number to hand out, and the live units by number
// in buckets, a unit in bucket number modulo the bucket count, each a growable array of units,
// whose numbers the units hold. The buckets double as the live units outgrow them, so that
// finding a number looks at a few units however many live. Every unit keeps its place in its
// bucket, so that it leaves in one step: the bucket's last unit takes the place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class MatToken;

class KORVANT_CORE_API InstanceIndex {
public:
    // The live units per bucket beyond which the buckets double.
    static constexpr std::size_t unitsPerBucket = 16;

    std::int32_t nextNumber() const { return nextNumber_; }
    void setNextNumber(std::int32_t number) { nextNumber_ = number; }
    // The next number that no live unit holds. Past the largest number the count starts again
    // at 1, as it does from a next number below 1, which only a damaged file gives.
    std::int32_t takeNumber();

    // Under the unit's number, which stays while the unit is indexed.
    void add(MatToken& unit);
    // Nothing for a unit that is not in its number's bucket.
    void remove(MatToken& unit);
    // Every unit leaves; the next number stays.
    void clear();
    // Null when no live unit carries the number.
    MatToken* find(std::int32_t number) const;
    std::size_t memUsage() const;
    std::size_t size() const { return size_; }
    std::size_t bucketCount() const { return buckets_.size(); }

private:
    using Bucket = std::vector<MatToken*>;
    static constexpr std::size_t firstBucketCount = 16;

    // The bucket count is a power of two.
    std::size_t bucketOf(std::int32_t number) const {
        return static_cast<std::uint32_t>(number) & (buckets_.size() - 1);
    }
    void append(MatToken& unit);
    void doubleBuckets();

    std::vector<Bucket> buckets_ = std::vector<Bucket>(firstBucketCount);
    std::size_t size_ = 0;
    std::int32_t nextNumber_ = 1;
    // No unit indexed since the last clear has a higher number.
    std::int32_t highestNumber_ = 0;
};
