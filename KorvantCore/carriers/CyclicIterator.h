// The cyclic rule: every choice starts after the last one, wrapping to the first. Also walks
// the positions of a cyclic sequence.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class KORVANT_CORE_API CyclicIterator : public SelectionStrategy {
public:
    using SelectionStrategy::SelectionStrategy;

    std::unique_ptr<SelectionStrategy> clone() const override;
    std::int32_t next() override;
    std::size_t memUsage() const override { return sizeof(*this); }
};
