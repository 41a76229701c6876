/*
 * Walks the candidates once from 0 to the last and then starts over, with starting_ telling that
 * the next call begins a pass.
 */
#include "KorvantCore/carriers/LinearIterator.h"

std::unique_ptr<SelectionStrategy> LinearIterator::clone() const {
    return std::make_unique<LinearIterator>(*this);
}

std::int32_t LinearIterator::next() {
    if (starting_) {
        // A single candidate keeps the iterator starting, so every call returns it.
        if (size() > 1)
            starting_ = false;
        current_ = 0;
        return currentElement();
    }
    ++current_;
    const std::int32_t result = currentElement();
    // The last candidate ends the pass: with three of them current_ runs 0, 1, 2 and then 0 again.
    if (current_ == size() - 1)
        starting_ = true;
    return result;
}

void LinearIterator::onAccepted() {
    starting_ = true;
    current_ = 0;
}

std::int32_t LinearIterator::availabilityTries() const {
    return starting_ ? size() : size() - current_;
}
