// The progress of a swept-volume run through its ten fixed phases. Each phase begins with four
// totals and counts up to them; the percentage reported runs from the phase's start to the next
// phase's start in proportion to the counts, and reaches the callback whenever it has risen by
// a whole percent, or is 100. A callback that answers false stops the run.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtFixedVec.h"

#include <chrono>

namespace Jt {

class REDULITE_API SweepProgress {
public:
    using Callback = bool (*)(int phase, int percentage, double seconds, double zero,
                              const char* name, int code, void* data);
    using Counts = JtFixedVec<int, 4>;

    static constexpr int cProgPhases = 10;
    static const char* phaseName(int phase);

    // Only while no phase runs.
    bool setCallback(Callback callback, void* data);
    int currentPhase() const { return phase_; }
    const Counts& totals() const { return totals_; }
    const Counts& counts() const { return counts_; }

    // Makes the phase current with nothing to count, so that the next one may begin.
    void resumeAfter(int phase);
    // The next phase in order; phase -1 resets.
    bool begin(int phase, const Counts& totals);
    // A phase at or after the current one, without checking that the current one is complete.
    bool skipTo(int phase, const Counts& totals);
    // False, with "Simplifier aborted" reported, when the callback asks to stop.
    bool tally(int phase, const Counts& increments);

private:
    bool enter(int phase, const Counts& totals);
    static bool refuse(const char* function, const char* condition, int code);
    // A broken bookkeeping rule that does not stop the run: kept for a caller that keeps
    // errors, else let pass.
    static void warn(const char* function, const char* condition);

    Callback callback_ = nullptr;
    void* data_ = nullptr;
    int phase_ = -1;
    Counts totals_{0, 0, 0, 0};
    Counts counts_{0, 0, 0, 0};
    float lastReported_ = -1.0f;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

} // namespace Jt
