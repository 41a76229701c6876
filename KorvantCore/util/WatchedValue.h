// A value that the user interface's thread keeps and other threads look at, or set at most (the
// watchers of a hanging method read the pump's pass counter and the interpreter's flags, and
// stop the dispatch loop). Loads and stores are
// relaxed: they compile to the plain ones, so a hot loop pays nothing for being watched, and a
// watcher sees each change soon, in no particular order with other values.
#pragma once

#include <atomic>

template <typename T> class WatchedValue {
public:
    constexpr WatchedValue(T value) : value_(value) {}
    WatchedValue(const WatchedValue&) = delete;
    WatchedValue& operator=(const WatchedValue&) = delete;

    operator T() const { return value_.load(std::memory_order_relaxed); }
    WatchedValue& operator=(T value) {
        value_.store(value, std::memory_order_relaxed);
        return *this;
    }
    // Only the keeping thread counts, so no read-modify-write is needed.
    T operator++() {
        T next = static_cast<T>(value_.load(std::memory_order_relaxed) + 1);
        value_.store(next, std::memory_order_relaxed);
        return next;
    }

private:
    std::atomic<T> value_;
};
