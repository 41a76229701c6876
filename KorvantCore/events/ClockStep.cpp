/*
 * Compares the rounded sum: at 1e17 a step of 1 vanishes.
 */
#include "KorvantCore/events/ClockStep.h"

bool movesClockOn(double now, double step) noexcept {
    return now + step > now;
}
