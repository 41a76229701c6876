// A unit class's numbering: the next instance number to hand out, and the live units by number
// in buckets, a unit in bucket number modulo the bucket count, each a growable array of units,
// whose numbers the units hold. The buckets double as the live units outgrow them, so that
// finding a number looks at a few units however many live. Every unit keeps its place in its
// bucket, so that it leaves in one step: the bucket's last unit takes the place.
//
// A class fills its index only when it is first asked for a unit by number: most models never
// ask, and a unit made and deleted would otherwise be filed and taken out for nothing. Until
// then the index follows only the highest number it was told of, beyond which every number is
// free without a look.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class MatToken;

class KORVANT_CORE_API InstanceIndex {
public:
    // The live units per bucket beyond which the buckets double.
    static constexpr std::size_t unitsPerBucket = 16;

    std::int32_t nextNumber() const { return nextNumber_; }
    void setNextNumber(std::int32_t number) { nextNumber_ = number; }
    // The next number that no live unit holds; it counts as held until the next clear. Past
    // the largest number the count starts again at 1, as it does from a next number below 1,
    // which only a damaged file gives. An index not filled knows only the numbers beyond the
    // highest: it hands out one while `nextNumberIsFree`.
    std::int32_t takeNumber() {
        if (const std::int32_t number = takeFreeNumber()) [[likely]]
            return number;
        return takeNumberAfterLook();
    }
    // `takeNumber` without a look: the next number while it lies beyond the highest one and
    // below the largest, else 0, which no unit holds. In line, as every unit made takes one.
    std::int32_t takeFreeNumber() {
        const std::int32_t number = std::max(nextNumber_, 1);
        if (number <= highestNumber_ || number == std::numeric_limits<std::int32_t>::max())
            [[unlikely]]
            return 0;
        nextNumber_ = number + 1;
        highestNumber_ = number;
        return number;
    }

    // Whether the next number to hand out lies beyond every number a live unit may hold.
    bool nextNumberIsFree() const { return std::max(nextNumber_, 1) > highestNumber_; }

    // Whether the index holds the live units: from `markFilled` on, once its class has added
    // every one of them.
    bool filled() const { return filled_; }
    void markFilled() { filled_ = true; }
    // A unit numbered by `takeNumber`: added to a filled index, whose highest number the
    // number taken already follows.
    void fileUnit(MatToken& unit) {
        if (filled_)
            add(unit);
    }
    // A unit read with its number: added to a filled index, else only its number followed.
    void noteUnit(MatToken& unit);
    // A unit that goes: out of a filled index.
    void forgetUnit(MatToken& unit) {
        if (filled_)
            remove(unit);
    }

    // Under the unit's number, which stays while the unit is indexed.
    void add(MatToken& unit);
    // Nothing for a unit that is not in its number's bucket.
    void remove(MatToken& unit);
    // Every unit leaves; the next number and whether the index is filled stay.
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
    // The next number that no live unit holds, looked for among the live units.
    std::int32_t takeNumberAfterLook();
    void append(MatToken& unit);
    void doubleBuckets();

    std::vector<Bucket> buckets_ = std::vector<Bucket>(firstBucketCount);
    std::size_t size_ = 0;
    std::int32_t nextNumber_ = 1;
    // No number handed out nor unit indexed or noted since the last clear is higher.
    std::int32_t highestNumber_ = 0;
    bool filled_ = false;
};
