/*
 * Maps a case value to its jump target by direct index, the key's distance from the smallest key.
 * Slots start out with the default target, so setTarget is needed just for keys with a branch of
 * their own, and its key must lie in the table's range.
 */
#include "KorvantCore/script/IntegerVectorJumpTable.h"

#include "KorvantCore/script/IntegerKey.h"

IntegerVectorJumpTable::IntegerVectorJumpTable(std::int32_t smallestKey, std::int32_t entryCount,
                                               std::int32_t defaultTarget)
    : smallestKey_(smallestKey), defaultTarget_(defaultTarget),
      targets_(static_cast<std::size_t>(entryCount), defaultTarget) {}

void IntegerVectorJumpTable::setTarget(std::int32_t key, std::int32_t target) {
    targets_[static_cast<std::uint32_t>(key - smallestKey_)] = target;
}

JumpTable* IntegerVectorJumpTable::clone() const {
    return new IntegerVectorJumpTable(*this);
}

std::int32_t IntegerVectorJumpTable::lookup(const TransientObject& value) const {
    IntegerKey key = IntegerKey::of(value);
    if (key.refused)
        return refuse("integer");
    if (!key.valid)
        return defaultTarget_;
    // Unsigned subtraction lets one comparison test both ends: with smallest key 5, key 3 gives
    // 4294967294, past the end, hence the default.
    std::uint32_t index =
        static_cast<std::uint32_t>(key.key) - static_cast<std::uint32_t>(smallestKey_);
    return index < targets_.size() ? targets_[index] : defaultTarget_;
}

void IntegerVectorJumpTable::resolveTargets(const std::int32_t* map, std::int32_t operandIndex) {
    for (std::int32_t& target : targets_)
        target = resolved(map, target, operandIndex);
    // lookup answers with this copy for keys outside the table, so it is mapped along with the
    // slots.
    defaultTarget_ = resolved(map, defaultTarget_, operandIndex);
}

std::size_t IntegerVectorJumpTable::memUsage() const {
    return 24 + 4 * (targets_.size() - 1);
}
