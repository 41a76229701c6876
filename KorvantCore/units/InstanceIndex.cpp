/*
 * Finds a free number when the quick path in the header gives none, and files units in buckets by
 * number. Adding, removing and doubling keep one rule: a unit's stored slot is its position in the
 * bucket its number selects.
 */
#include "KorvantCore/units/InstanceIndex.h"

#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <cassert>
#include <limits>

std::int32_t InstanceIndex::takeNumberAfterLook() {
    // Far fewer units live than there are numbers, so a free one comes soon. Until the count
    // starts again, every number beyond the highest indexed one is free without a look.
    assert(filled_ || nextNumberIsFree());
    // With next number 3, highest 7 and units 3, 4 and 7 live, two passes fail and 5 is returned,
    // leaving next at 6 and highest at 7.
    for (;;) {
        const std::int32_t number = nextNumber_ > 0 ? nextNumber_ : 1;
        nextNumber_ = number == std::numeric_limits<std::int32_t>::max() ? 1 : number + 1;
        if (number > highestNumber_ || !find(number)) {
            highestNumber_ = std::max(highestNumber_, number);
            return number;
        }
    }
}

void InstanceIndex::noteUnit(MatToken& unit) {
    if (filled_)
        add(unit);
    else
        highestNumber_ = std::max(highestNumber_, unit.number());
}

void InstanceIndex::add(MatToken& unit) {
    // With 16 buckets the 257th unit doubles them; the limit is an average, so one bucket may hold
    // more than 16.
    if (size_ >= unitsPerBucket * buckets_.size())
        doubleBuckets();
    append(unit);
    ++size_;
    highestNumber_ = std::max(highestNumber_, unit.number());
}

void InstanceIndex::append(MatToken& unit) {
    Bucket& bucket = buckets_[bucketOf(unit.number())];
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
    unit.setIndexSlot(static_cast<std::uint32_t>(bucket.size()));
    bucket.push_back(&unit);
}

void InstanceIndex::doubleBuckets() {
    std::vector<Bucket> old(buckets_.size() * 2);
    // The swap precedes refiling because append selects by the new count: number 20 goes from
    // bucket 4 of 16 to bucket 20 of 32.
    old.swap(buckets_);
    for (const Bucket& bucket : old)
        for (MatToken* unit : bucket)
            append(*unit);
}

void InstanceIndex::remove(MatToken& unit) {
    Bucket& bucket = buckets_[bucketOf(unit.number())];
    const std::uint32_t slot = unit.indexSlot();
    if (slot >= bucket.size() || bucket[slot] != &unit)
        return;
    bucket[slot] = bucket.back();
    bucket[slot]->setIndexSlot(slot);
    bucket.pop_back();
    --size_;
    // Cleared last, since a unit at the end of its bucket replaces itself and has just been given
    // its slot again.
    unit.setIndexSlot(MatToken::noIndexSlot);
}

void InstanceIndex::clear() {
    // The units keep their places: a place is checked against its unit before it is used.
    for (Bucket& bucket : buckets_)
        bucket.clear();
    size_ = 0;
    highestNumber_ = 0;
}

MatToken* InstanceIndex::find(std::int32_t number) const {
    for (MatToken* unit : buckets_[bucketOf(number)])
        if (unit->number() == number)
            return unit;
    return nullptr;
}

std::size_t InstanceIndex::memUsage() const {
    std::size_t bytes = sizeof(*this) + buckets_.capacity() * sizeof(Bucket);
    for (const Bucket& bucket : buckets_)
        bytes += bucket.capacity() * sizeof(Bucket::value_type);
    return bytes;
}
