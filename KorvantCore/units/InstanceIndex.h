// A unit class's numbering: the next instance number to hand out, and the live units by number
// in 256 buckets, a unit in bucket number modulo 256, each a growable array of (number, unit)
// pairs. Every unit keeps the place of its pair, so that it leaves its bucket in one step
// however many units live: the bucket's last pair takes the place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class MatToken;

class KORVANT_CORE_API InstanceIndex {
public:
    static constexpr std::size_t bucketCount = 256;

    std::int32_t nextNumber() const { return nextNumber_; }
    void setNextNumber(std::int32_t number) { nextNumber_ = number; }
    std::int32_t takeNumber() { return nextNumber_++; }

    void add(std::int32_t number, MatToken& unit);
    // Nothing for a unit that is not in its number's bucket.
    void remove(std::int32_t number, MatToken& unit);
    // Every unit leaves; the next number stays.
    void clear();
    // Null when no live unit carries the number.
    MatToken* find(std::int32_t number) const;
    std::size_t memUsage() const;

private:
    using Bucket = std::vector<std::pair<std::int32_t, MatToken*>>;
    static std::size_t bucketOf(std::int32_t number) {
        return static_cast<std::uint32_t>(number) % bucketCount;
    }

    std::array<Bucket, bucketCount> buckets_;
    std::int32_t nextNumber_ = 1;
};
