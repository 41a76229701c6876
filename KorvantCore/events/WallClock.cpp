/*
 * Supplies the steady system clock and the switch that replaces it.
 */
#include "KorvantCore/events/WallClock.h"

#include <chrono>
#include <thread>

namespace {

class SteadyClock final : public WallClock {
public:
    double seconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void pause() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
};

SteadyClock steadyClock;
WallClock* clockInUse = &steadyClock;

} // namespace

WallClock& WallClock::current() {
    return *clockInUse;
}

// Stores just the pointer and takes no ownership, so the clock must live until another is set.
void WallClock::setCurrent(WallClock* clock) {
    clockInUse = clock ? clock : &steadyClock;
}
