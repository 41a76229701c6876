// The timers that drive the exchange of the process-simulation couplings: one repeating timer
// of the user interface's thread per update interval in use, serving every connected coupling
// of that interval from the last joined to the first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class NwSimbrookInterface;

class KORVANT_CORE_API SimbrookExchangeTimers {
public:
    // The shortest period of a timer; an interval of 0 runs at it.
    static constexpr std::int32_t shortestPeriod = 10;

    // Into the group of the interval, made with its timer when there is none.
    static void join(NwSimbrookInterface& coupling, std::int32_t interval);
    // Out of the group that holds it, whatever its interval is now; an emptied group goes
    // with its timer.
    static void leave(const NwSimbrookInterface& coupling);
    // The timer's work: every member of the group exchanges once.
    static void serve(std::int32_t timerId);

    // The timer of the group that holds the coupling; 0 for none.
    static std::int32_t timerOf(const NwSimbrookInterface& coupling);
    // The interval of the group with the timer; -1 for none.
    static std::int32_t intervalOf(std::int32_t timerId);
    static std::size_t groupCount();
};
