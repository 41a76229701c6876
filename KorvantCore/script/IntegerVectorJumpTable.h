// Integer labels close together: one target per key from the smallest to the largest; keys
// without a branch hold the default target.
#pragma once

#include "KorvantCore/script/JumpTable.h"

#include <vector>

class KORVANT_CORE_API IntegerVectorJumpTable : public JumpTable {
public:
    IntegerVectorJumpTable(std::int32_t smallestKey, std::int32_t entryCount,
                           std::int32_t defaultTarget);

    void setTarget(std::int32_t key, std::int32_t target);
    std::int32_t entryCount() const { return static_cast<std::int32_t>(targets_.size()); }

    JumpTable* clone() const override;
    std::int32_t lookup(const TransientObject& value) const override;
    void resolveTargets(const std::int32_t* map, std::int32_t operandIndex) override;
    // 24 + 4 * (entry count - 1).
    std::size_t memUsage() const override;

private:
    IntegerVectorJumpTable(const IntegerVectorJumpTable& other) = default;

    std::int32_t smallestKey_;
    std::int32_t defaultTarget_;
    std::vector<std::int32_t> targets_;
};
