// Whether a called frame that ends its code may return to its caller at once, inside the
// dispatch loop, or must leave its return to the main loop. Each owner of a reason against it
// says when its reason starts and stops (the debugger's variants on the statement end or the
// return, the profiler, a queued call interrupting the running chain), so that a return asks one
// byte instead of each owner. A debugger switch that stays on (stop on control, formula, error
// handler or wake-up) holds its reason for as long: every return then goes through the main
// loop, slower, with the same results.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API PlainReturns {
public:
    enum Reason : std::uint8_t {
        // Halt requests and steps switch the returns, so this covers them too.
        debuggerVariants = 1,
        profiling = 2,
        interrupt = 4,
    };

    static bool allowed() { return reasons_ == 0; }
    static void hold(Reason reason, bool holds) {
        reasons_ = static_cast<std::uint8_t>(holds ? reasons_ | reason : reasons_ & ~reason);
    }

private:
    // Hidden within the library, which alone asks: every return from code reads it, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static inline std::uint8_t reasons_ = 0;
};
