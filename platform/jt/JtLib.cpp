/*
 * Counts nested uses of the toolkit atomically.
 */
#include "platform/jt/JtLib.h"

#include <atomic>

namespace {
std::atomic<int> users{0};
} // namespace

void JtLib::init() {
    users.fetch_add(1);
}

void JtLib::fini() {
    int current = users.load();
    // A failed exchange reloads the count, so it never drops below zero.
    while (current > 0 && !users.compare_exchange_weak(current, current - 1)) {
    }
}

bool JtLib::isRunning() {
    return users.load() > 0;
}
