/*
 * Keeps one end time for the process and compares it with a replaceable clock. A start at 1000
 * ends the pause at 6000, and passed() is true from 6000 on.
 */
#include "KorvantUI/methodeditor/CompletionPause.h"

#include <chrono>

namespace {

std::int64_t steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CompletionPause::Clock pauseClock = steadyMilliseconds;
// Zero lies behind any clock that counts upwards from zero.
std::int64_t pauseEnd = 0;

} // namespace

void CompletionPause::start() {
    pauseEnd = pauseClock() + milliseconds;
}

void CompletionPause::reset() {
    pauseEnd = 0;
}

bool CompletionPause::passed() {
    return pauseClock() >= pauseEnd;
}

void CompletionPause::setClock(Clock clock) {
    pauseClock = clock ? clock : steadyMilliseconds;
}
