// A unit class's live units by instance number: 256 buckets, a unit in bucket number modulo
// 256, each a growable array of (number, unit) pairs.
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

    void add(std::int32_t number, MatToken* unit);
    // The bucket's last pair takes the unit's place.
    void remove(std::int32_t number, const MatToken* unit);
    // Null when no live unit carries the number.
    MatToken* find(std::int32_t number) const;
    std::size_t memUsage() const;

private:
    using Bucket = std::vector<std::pair<std::int32_t, MatToken*>>;
    static std::size_t bucketOf(std::int32_t number) {
        return static_cast<std::uint32_t>(number) % bucketCount;
    }

    std::array<Bucket, bucketCount> buckets_;
};
