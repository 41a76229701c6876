// The ratio rule used when the unit does not wait for its successor: every try ranks afresh
// among the successors that can take the unit and offers the top one, so a choice gives the
// best-placed successor that accepts, or none when none does.
#pragma once

#include "KorvantCore/carriers/AvailabilityRatioIterator.h"

class KORVANT_CORE_API PreAvailabilityIterator : public AvailabilityRatioIterator {
public:
    using AvailabilityRatioIterator::AvailabilityRatioIterator;

    std::unique_ptr<SelectionStrategy> clone() const override;
    std::int32_t next() override;
};
