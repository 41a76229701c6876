// String labels, compared byte for byte; the table owns its key texts.
#pragma once

#include "KorvantCore/script/HashedJumpTable.h"

class KORVANT_CORE_API StringJumpTable : public HashedJumpTable<char*> {
public:
    using HashedJumpTable::HashedJumpTable;
    ~StringJumpTable() override;

    // Takes over the text (a block of the fast heap).
    void add(char* key, std::int32_t target);

    JumpTable* clone() const override;
    std::int32_t lookup(const TransientObject& value) const override;
    // 288 + 16 per entry.
    std::size_t memUsage() const override;
};
