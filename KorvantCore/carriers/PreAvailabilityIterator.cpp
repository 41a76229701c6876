/*
 * Repeats the base rule's choice, at most once per ratio entry, and returns the first position
 * whose successor accepts.
 */
#include "KorvantCore/carriers/PreAvailabilityIterator.h"

#include "KorvantCore/carriers/MatCarrierSelection.h"

std::unique_ptr<SelectionStrategy> PreAvailabilityIterator::clone() const {
    return std::make_unique<PreAvailabilityIterator>(*this);
}

std::int32_t PreAvailabilityIterator::next() {
    const auto tries = static_cast<std::int32_t>(ratioInfos_.size());
    for (std::int32_t i = 0; i < tries; ++i) {
        const std::int32_t position = AvailabilityRatioIterator::next();
        // The range check comes first, so arcAt is never asked for the end position.
        if (position < end() && MatCarrierSelection::successorAccepts(container_.arcAt(position)))
            return position;
    }
    return end();
}
