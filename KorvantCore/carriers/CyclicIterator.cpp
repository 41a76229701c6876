#include "KorvantCore/carriers/CyclicIterator.h"

std::unique_ptr<SelectionStrategy> CyclicIterator::clone() const {
    return std::make_unique<CyclicIterator>(*this);
}

std::int32_t CyclicIterator::next() {
    // One look at the candidates: every unit that leaves asks. A pass begins with the first; a
    // current candidate beyond the last, as a pass state read before its candidates shrank
    // may leave, wraps to the first as the last does.
    const bool advances = !starting_ && current_ >= 0 && current_ < size() - 1;
    current_ = advances ? current_ + 1 : 0;
    starting_ = false;
    return current_;
}
