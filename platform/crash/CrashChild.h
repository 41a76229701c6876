// Work that must not run inside a signal handler of a failing process (it allocates, takes
// locks, writes files through libraries) runs in a copy of the process instead: the copy has the
// failing thread's memory as it stands, and when its heap or a lock is broken only the copy
// freezes. The failing process waits for it at most the time limit, then ends it. Everything
// here may be called from a signal handler.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>

class KORVANT_PLATFORM_API CrashChild {
public:
    enum class Outcome {
        finished,   // the work returned in the copy within the time limit
        ended,      // the copy failed or ran out of time and was ended
        notStarted, // no copy could be made
    };

    // Runs the work in a copy of the process, whose fatal signals act as they would without a
    // handler; waits for its end or the time limit.
    static Outcome run(void (*work)(), std::uint32_t timeLimitMilliseconds);
};
