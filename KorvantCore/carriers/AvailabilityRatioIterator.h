// The ratio rule among the successors that can take the routed unit now: before each ranking,
// the successors that cannot are excluded and drop out of the totals, so the shares are
// measured among the others; an excluded successor keeps its count and competes with it again
// once it can take units.
#pragma once

#include "KorvantCore/carriers/RatioIterator.h"

class KORVANT_CORE_API AvailabilityRatioIterator : public RatioIterator {
public:
    using RatioIterator::RatioIterator;

    std::unique_ptr<SelectionStrategy> clone() const override;
    void reset() override;
    void onAcceptedAt(std::int32_t index) override;
    // The top of a ranking made afresh after the exclusions.
    std::int32_t next() override;
    // State without entries is taken only where the exit-strategy block ends.
    bool readFrom(ObjFileReader& reader) override;

    // Asks every successor that has an entry whether it takes the routed unit now.
    void updateExclusions();
};
