#include "platform/jt/JtRWSpinLock.h"

#include <thread>

namespace {
// Spins this often before it gives the processor to another thread: a holder that was
// descheduled would otherwise keep every waiter burning its time slice.
constexpr int spinsBeforeYield = 64;

template <class Try> void spinUntil(Try tryOnce) {
    for (int spins = 0; !tryOnce(); ++spins) {
        if (spins >= spinsBeforeYield) {
            std::this_thread::yield();
            spins = 0;
        }
    }
}
} // namespace

bool JtRWSpinLock::tryLockRead() {
    std::uint32_t readers = word_.load(std::memory_order_relaxed) & ~writerBit;
    return word_.compare_exchange_strong(readers, readers + 1, std::memory_order_acquire,
                                         std::memory_order_relaxed);
}

bool JtRWSpinLock::tryLockWrite() {
    std::uint32_t free = 0;
    return word_.compare_exchange_strong(free, writerBit, std::memory_order_acquire,
                                         std::memory_order_relaxed);
}

void JtRWSpinLock::lockRead() {
    spinUntil([this] { return tryLockRead(); });
}

void JtRWSpinLock::lockWrite() {
    spinUntil([this] { return tryLockWrite(); });
}
