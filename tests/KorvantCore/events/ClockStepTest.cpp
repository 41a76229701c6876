/*
 * Runs movesClockOn over a table of clock times and steps. It must be true when adding the step
 * gives a later time, and false when the sum rounds back to the same time, when the step is zero
 * or negative, and when it is NaN.
 */
#include "KorvantCore/events/ClockStep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Limits = std::numeric_limits<double>;

TEST(ClockStep, MovesTheClockOnOnlyForAStepThatChangesItsTime) {
    const double inf = Limits::infinity();
    const double nan = Limits::quiet_NaN();
    const double denormal = Limits::denorm_min();
    const double huge = Limits::max();
    // Beyond 2^53 seconds the clock's resolution is 2 seconds; at about 31 years it is some
    // hundred nanoseconds.
    const double late = std::ldexp(1.0, 53);
    const double years = 1e9;
    struct Case {
        const char* what;
        double now;
        double step;
        bool moves;
    };
    // Half of epsilon added to 1 lies midway between two doubles and rounds to the even one, 1
    // itself; 2^53 + 1 falls back to 2^53 in the same way. The largest double doubled overflows to
    // infinity, which still counts as later, while infinity plus infinity is no change.
    const Case cases[] = {
        {"a step of 0", 0, 0, false},
        {"a step of 0 at a late time", years, 0, false},
        {"a negative step", 10, -1, false},
        {"a negative zero", 10, -0.0, false},
        {"a step of one second", 10, 1, true},
        {"a denormal step at the start", 0, denormal, true},
        {"a denormal step after the start", 1, denormal, false},
        {"half the resolution at one second", 1, Limits::epsilon() / 2, false},
        {"the resolution at one second", 1, Limits::epsilon(), true},
        {"a step below the resolution at a late time", late, 1, false},
        {"the resolution at a late time", late, 2, true},
        {"ten nanoseconds after some 31 years", years, 1e-8, false},
        {"a microsecond after some 31 years", years, 1e-6, true},
        {"a huge step", 0, huge, true},
        {"a huge step at the largest time", huge, huge, true},
        {"an infinite step", years, inf, true},
        {"an infinite step at an infinite time", inf, inf, false},
        {"a step of minus infinity", years, -inf, false},
        {"a NaN step", 0, nan, false},
        {"a NaN step at a late time", late, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(movesClockOn(c.now, c.step), c.moves);
    }
}

} // namespace
