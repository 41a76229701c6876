// Integer labels spread wide: hashed by the key as an unsigned number.
#pragma once

#include "KorvantCore/script/HashedJumpTable.h"

class KORVANT_CORE_API IntegerHashJumpTable : public HashedJumpTable<std::int32_t> {
public:
    using HashedJumpTable::HashedJumpTable;

    void add(std::int32_t key, std::int32_t target);

    JumpTable* clone() const override;
    std::int32_t lookup(const TransientObject& value) const override;
    // 288 + 8 per entry.
    std::size_t memUsage() const override;

private:
    IntegerHashJumpTable(const IntegerHashJumpTable& other) = default;
};
