// A reader/writer lock that spins instead of sleeping, for tables held for a few instructions at
// a time by the threads that render: the word's bit 31 is the writer, bits 0 to 30 count the
// readers. Not re-entrant: a holder must not take it again.
#pragma once

#include "platform/jt/JtExport.h"

#include <atomic>
#include <cstdint>

class JT_API JtRWSpinLock {
public:
    static constexpr std::uint32_t writerBit = 0x80000000u;

    JtRWSpinLock() = default;
    JtRWSpinLock(const JtRWSpinLock&) = delete;
    JtRWSpinLock& operator=(const JtRWSpinLock&) = delete;

    // One try each: false when a writer holds the lock (for the writer: anyone), or when another
    // thread changed the word in the same moment.
    bool tryLockRead();
    bool tryLockWrite();
    // Wait until the try succeeds.
    void lockRead();
    void lockWrite();
    void unlockRead() { word_.fetch_sub(1, std::memory_order_release); }
    void unlockWrite() { word_.store(0, std::memory_order_release); }

    std::uint32_t word() const { return word_.load(std::memory_order_acquire); }

private:
    std::atomic<std::uint32_t> word_{0};
};
