/*
 * Asks the wrapped rule for one successor after another and returns the first that accepts the
 * routed unit, or end() when the tries or the rule's candidates run out.
 */
#include "KorvantCore/carriers/AvailabilityIterator.h"

#include "KorvantCore/carriers/MatCarrierSelection.h"

// The base is initialised before rule_, so the container is read while the pointer still holds the
// rule.
AvailabilityIterator::AvailabilityIterator(std::unique_ptr<SelectionStrategy> rule)
    : SelectionStrategy(rule->container()), rule_(std::move(rule)) {}

// The rule is cloned, so each wrapper advances its own pass state.
AvailabilityIterator::AvailabilityIterator(const AvailabilityIterator& other)
    : SelectionStrategy(other), rule_(other.rule_->clone()) {}

std::unique_ptr<SelectionStrategy> AvailabilityIterator::clone() const {
    return std::make_unique<AvailabilityIterator>(*this);
}

std::int32_t AvailabilityIterator::next() {
    const std::int32_t tries = rule_->availabilityTries();
    for (std::int32_t i = 0; i < tries; ++i) {
        const std::int32_t position = rule_->next();
        if (position >= rule_->end())
            break;
        if (MatCarrierSelection::successorAccepts(container_.arcAt(position)))
            return position;
    }
    return end();
}

std::size_t AvailabilityIterator::memUsage() const {
    return sizeof(*this) + rule_->memUsage();
}

void AvailabilityIterator::takePassStateFrom(const SelectionStrategy& read) {
    // State read from another wrapper is unwrapped first, so the inner rule is handed a rule's
    // state and not a wrapper's.
    const auto* wrapper = dynamic_cast<const AvailabilityIterator*>(&read);
    rule_->takePassStateFrom(wrapper ? *wrapper->rule_ : read);
}
