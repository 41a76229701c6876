// The hashed case tables: 17 buckets of {key, target} entries searched in insertion order, and a
// default target.
#pragma once

#include "KorvantCore/script/JumpTable.h"

#include <array>
#include <vector>

// Holds the entries and resolves their targets but picks no bucket for a key: that is left to
// derived classes, which reach the buckets directly.
template <typename Key> class HashedJumpTable : public JumpTable {
public:
    static constexpr std::uint32_t bucketCount = 17;

    struct Entry {
        Key key;
        std::int32_t target;
    };

    explicit HashedJumpTable(std::int32_t defaultTarget) : defaultTarget_(defaultTarget) {}

    // Overwrites the targets in place, the default included, so a second call would map targets
    // that are already mapped.
    void resolveTargets(const std::int32_t* map, std::int32_t operandIndex) override {
        for (std::vector<Entry>& bucket : buckets_)
            for (Entry& entry : bucket)
                entry.target = resolved(map, entry.target, operandIndex);
        defaultTarget_ = resolved(map, defaultTarget_, operandIndex);
    }

    // The default target is not counted.
    std::size_t entryCount() const {
        std::size_t count = 0;
        for (const std::vector<Entry>& bucket : buckets_)
            count += bucket.size();
        return count;
    }

protected:
    // Protected, so that a table is copied only through a derived class.
    HashedJumpTable(const HashedJumpTable& other) = default;

    std::array<std::vector<Entry>, bucketCount> buckets_;
    std::int32_t defaultTarget_;
};
