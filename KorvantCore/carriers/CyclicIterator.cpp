#include "KorvantCore/carriers/CyclicIterator.h"

std::unique_ptr<SelectionStrategy> CyclicIterator::clone() const {
    return std::make_unique<CyclicIterator>(*this);
}

std::int32_t CyclicIterator::next() {
    if (starting_) {
        starting_ = false;
        rewind();
        return currentElement();
    }
    ++current_;
    const std::int32_t result = currentElement();
    if (result != end())
        return result;
    rewind();
    return currentElement();
}
