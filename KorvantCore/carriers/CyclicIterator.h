// The cyclic rule: every choice starts after the last one, wrapping to the first. Also walks
// the positions of a cyclic sequence.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class KORVANT_CORE_API CyclicIterator : public SelectionStrategy {
public:
    explicit CyclicIterator(SelectionContainer container) : SelectionStrategy(container) {
        cyclic_ = true;
    }

    std::unique_ptr<SelectionStrategy> clone() const override;
    std::int32_t next() override;
    // next() among a single candidate, which every pass begins and ends with.
    std::int32_t nextOfOne() {
        current_ = 0;
        starting_ = false;
        return current_;
    }
    std::size_t memUsage() const override { return sizeof(*this); }
};
