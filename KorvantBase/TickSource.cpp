/*
 * Passes each reading of the clock through one replaceable function pointer, shared by all
 * callers.
 */
#include "KorvantBase/TickSource.h"

#include <chrono>

namespace BaseDLL {
namespace {

std::uint32_t monotonicMilliseconds() {
    using namespace std::chrono;
    // The cast drops the high bits: 4294967296 milliseconds read as 0.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TickSource::Function installed = &monotonicMilliseconds;

} // namespace

std::uint32_t TickSource::now() {
    return installed();
}

void TickSource::install(Function source) {
    installed = source ? source : &monotonicMilliseconds;
}

} // namespace BaseDLL
