#include "platform/jt/JtRefCounted.h"

namespace {
std::atomic<std::int64_t> live{0};
} // namespace

JtRefCounted::JtRefCounted() {
    live.fetch_add(1, std::memory_order_relaxed);
}

JtRefCounted::JtRefCounted(const JtRefCounted&) : useCount_(0) {
    live.fetch_add(1, std::memory_order_relaxed);
}

JtRefCounted::~JtRefCounted() {
    live.fetch_sub(1, std::memory_order_relaxed);
}

std::int64_t JtRefCounted::liveObjects() {
    return live.load(std::memory_order_relaxed);
}
void JtRefCounted::unref() const {
    // The last holder must see every write the others made before it deletes.
    if (useCount_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
