// While the Suspended page is shown, in the debugger or in the watch window, a timer refreshes
// it: first every 500 ms. A refresh that ends later than the period after its tick makes the
// period twice that delay, so that a slow refresh does not take the thread over; the period
// never shrinks again. The page keeps its rows while the lists stay the same.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <chrono>
#include <functional>

class KORVANT_CORE_API SuspendedPageTimer {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    static constexpr std::chrono::milliseconds startPeriod{500};

    // A Suspended page came to the front: the timer runs from now on unless it runs already.
    static void pageShown();
    // The timer's tick: the Suspended pages shown are refilled; with none shown it stops.
    static void tick();
    static bool running();
    static std::chrono::milliseconds period();

    // The clock the refreshes are measured with; a steady clock unless set.
    static void setClock(Clock clock);
    // Stopped, at the first period, on the steady clock.
    static void reset();
};
