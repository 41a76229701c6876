#include "KorvantCore/registry/InitialNameQueue.h"

#include <cstdlib>
#include <new>

namespace {

InitialNameQueue::Pair* allocatePairs(InitialNameQueue::Pair* pairs, std::int32_t capacity) {
    auto* grown = static_cast<InitialNameQueue::Pair*>(
        std::realloc(pairs, sizeof(InitialNameQueue::Pair) * static_cast<std::size_t>(capacity)));
    if (!grown)
        throw std::bad_alloc();
    return grown;
}

} // namespace

InitialNameQueue::InitialNameQueue() : pairs_(allocatePairs(nullptr, capacity_)) {}

InitialNameQueue::~InitialNameQueue() {
    std::free(pairs_);
}

void InitialNameQueue::append(ZYQ_TableString* handle, const char* text) {
    if (last_ + 1 == capacity_) {
        pairs_ = allocatePairs(pairs_, capacity_ * 2);
        capacity_ *= 2;
    }
    pairs_[++last_] = {handle, text};
}
