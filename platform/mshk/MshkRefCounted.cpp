/*
 * Keeps an atomic count per object and one of live objects for the process. An object starts at 0,
 * so its first holder must call ref before anyone calls unref.
 */
#include "platform/mshk/MshkRefCounted.h"

namespace {
std::atomic<std::int64_t> live{0};
} // namespace

MshkRefCounted::MshkRefCounted() {
    live.fetch_add(1, std::memory_order_relaxed);
}

MshkRefCounted::~MshkRefCounted() {
    live.fetch_sub(1, std::memory_order_relaxed);
}

void MshkRefCounted::ref() const {
    count_.fetch_add(1, std::memory_order_relaxed);
}

void MshkRefCounted::unref() const {
    // fetch_sub returns the count before the subtraction, so 1 means the last reference is gone.
    // The acquire-release order makes other holders' writes visible before the delete.
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

std::int32_t MshkRefCounted::useCount() const {
    return count_.load(std::memory_order_acquire);
}

std::int64_t MshkRefCounted::liveObjects() {
    return live.load(std::memory_order_relaxed);
}
