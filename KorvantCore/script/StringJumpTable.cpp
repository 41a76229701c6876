#include "KorvantCore/script/StringJumpTable.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstring>

namespace {

std::uint32_t bucketOf(const char* key) {
    std::uint32_t hash = 0;
    for (const unsigned char* at = reinterpret_cast<const unsigned char*>(key); *at; ++at)
        hash = (hash * 64 + *at) % StringJumpTable::bucketCount;
    return hash;
}

} // namespace

StringJumpTable::~StringJumpTable() {
    for (std::vector<Entry>& bucket : buckets_)
        for (Entry& entry : bucket)
            BaseDLL::FastFree(entry.key);
}

void StringJumpTable::add(char* key, std::int32_t target) {
    buckets_[bucketOf(key)].push_back({key, target});
}

JumpTable* StringJumpTable::clone() const {
    auto* copy = new StringJumpTable(defaultTarget_);
    for (const std::vector<Entry>& bucket : buckets_)
        for (const Entry& entry : bucket)
            copy->add(BaseDLL::FastStrDup1(entry.key), entry.target);
    return copy;
}

std::int32_t StringJumpTable::lookup(const TransientObject& value) const {
    if (value.getKind() != TransientObject::kindString)
        return refuse("string");
    const char* key = value.getString();
    for (const Entry& entry : buckets_[bucketOf(key)])
        if (std::strcmp(entry.key, key) == 0)
            return entry.target;
    return defaultTarget_;
}

std::size_t StringJumpTable::memUsage() const {
    return 288 + 16 * entryCount();
}
