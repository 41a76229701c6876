// The stopwatch of a swept-volume run's phases.
#pragma once

#include <chrono>

namespace Jt {

using SweepClock = std::chrono::steady_clock;

inline double secondsSince(SweepClock::time_point start) {
    return std::chrono::duration<double>(SweepClock::now() - start).count();
}

} // namespace Jt
