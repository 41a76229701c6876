#include "KorvantCore/script/RealJumpTable.h"

#include "KorvantCore/script/TransientObject.h"

#include <cstring>

namespace {

// The upper half of the key's bit pattern.
std::uint32_t bucketOf(double key) {
    std::uint64_t bits;
    std::memcpy(&bits, &key, sizeof bits);
    return static_cast<std::uint32_t>(bits >> 32) % RealJumpTable::bucketCount;
}

} // namespace

void RealJumpTable::add(double key, std::int32_t target) {
    buckets_[bucketOf(key)].push_back({key, target});
}

JumpTable* RealJumpTable::clone() const {
    return new RealJumpTable(*this);
}

std::int32_t RealJumpTable::lookup(const TransientObject& value) const {
    if (value.getKind() > TransientObject::kindMagnitude)
        return refuse("real");
    double key = value.numericValue();
    for (const Entry& entry : buckets_[bucketOf(key)])
        if (entry.key == key)
            return entry.target;
    return defaultTarget_;
}

std::size_t RealJumpTable::memUsage() const {
    return 288 + 16 * entryCount();
}
