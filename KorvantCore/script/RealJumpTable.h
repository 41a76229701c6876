// Labels of which one is no integer: every label compared as a double.
#pragma once

#include "KorvantCore/script/HashedJumpTable.h"

class KORVANT_CORE_API RealJumpTable : public HashedJumpTable<double> {
public:
    using HashedJumpTable::HashedJumpTable;

    void add(double key, std::int32_t target);

    JumpTable* clone() const override;
    std::int32_t lookup(const TransientObject& value) const override;
    // 288 + 16 per entry.
    std::size_t memUsage() const override;

private:
    RealJumpTable(const RealJumpTable& other) = default;
};
