// The linear rule: candidates in order from the first; a unit that has left sends the next
// choice back to the first. Also walks the positions of a linear sequence.
#pragma once

#include "KorvantCore/carriers/SelectionStrategy.h"

class KORVANT_CORE_API LinearIterator : public SelectionStrategy {
public:
    using SelectionStrategy::SelectionStrategy;

    std::unique_ptr<SelectionStrategy> clone() const override;
    std::int32_t next() override;
    void onAccepted() override;
    void onAcceptedAt(std::int32_t) override { onAccepted(); }
    // Only the candidates from the current one on.
    std::int32_t availabilityTries() const override;
    std::size_t memUsage() const override { return sizeof(*this); }
};
