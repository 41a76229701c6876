// Whether a repeating event a step after now comes later than now.
#pragma once

// False for a step of 0 or less, for NaN, and for one below the clock's resolution at this
// time (now + step == now): an event repeated by such a step would come at one instant for
// ever.
inline bool movesClockOn(double now, double step) noexcept {
    return now + step > now;
}
