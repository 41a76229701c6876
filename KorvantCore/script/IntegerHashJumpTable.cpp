/*
 * Finds the jump target of an integer case label by hashing the key to a bucket and scanning that
 * bucket's entries. Values that are no number are refused; other misses take the default target.
 */
#include "KorvantCore/script/IntegerHashJumpTable.h"

#include "KorvantCore/script/IntegerKey.h"

namespace {

std::uint32_t bucketOf(std::int32_t key) {
    // The cast keeps the index from going negative: -1 is hashed as 4294967295.
    return static_cast<std::uint32_t>(key) % IntegerHashJumpTable::bucketCount;
}

} // namespace

void IntegerHashJumpTable::add(std::int32_t key, std::int32_t target) {
    buckets_[bucketOf(key)].push_back({key, target});
}

JumpTable* IntegerHashJumpTable::clone() const {
    return new IntegerHashJumpTable(*this);
}

std::int32_t IntegerHashJumpTable::lookup(const TransientObject& value) const {
    IntegerKey key = IntegerKey::of(value);
    if (key.refused)
        return refuse("integer");
    if (key.valid)
        for (const Entry& entry : buckets_[bucketOf(key.key)])
            if (entry.key == key.key)
                return entry.target;
    return defaultTarget_;
}

std::size_t IntegerHashJumpTable::memUsage() const {
    return 288 + 8 * entryCount();
}
