/*
 * Follows a run through its numbered phases and turns four counters per phase into a percentage
 * for the callback. begin() and skipTo() enter a phase through enter(), which resets the counters;
 * tally() then adds to them and must name the phase entered last. Calls out of order are reported
 * and return false, and so does a callback that answers false, while counts that don't match their
 * totals only give a warning.
 */
#include "Redulite/sweep/SweepProgress.h"

#include "platform/jt/JtErrorState.h"

namespace Jt {
namespace {

// A phase covers the percentages from its start to the start of the next entry, so the table's
// order is the phase number and the starts must not decrease.
struct Phase {
    const char* name;
    float start;
    int code;
};
constexpr Phase phases[SweepProgress::cProgPhases] = {
    {"Simplifying Model", 0, 0},           {"Setting up and Tessellating Sweep Paths", 10, 2},
    {"Populate Workspace Grid", 15, 5},    {"Postprocessing Workspace Grid", 77, 6},
    {"Classifying Workspace Grid", 78, 7}, {"Triangulating Workspace Grid", 79, 8},
    {"Simplifying Final Model", 80, 9},    {"Simplifier Cleanup", 99, 10},
    {"Simplification Complete", 100, 11},  {"Simplification Terminated", 100, 12},
};

} // namespace

const char* SweepProgress::phaseName(int phase) {
    return phase >= 0 && phase < cProgPhases ? phases[phase].name : "";
}

bool SweepProgress::refuse(const char* function, const char* condition, int code) {
    JtErrorState::throwStdError("SweptVolumeSimplifier", function, condition, code);
    return false;
}

void SweepProgress::warn(const char* function, const char* condition) {
    if (JtErrorState::keepsErrors())
        JtErrorState::throwStdError("SweptVolumeSimplifier", function, condition, 5);
}

// Accepted only while no phase is current; begin(-1) or skipTo(-1) brings that state back.
bool SweepProgress::setCallback(Callback callback, void* data) {
    if (phase_ != -1)
        return refuse("setProgressCB", "_iCurPhase == -1", 5);
    callback_ = callback;
    data_ = data;
    return true;
}

// Equal totals and counts make the phase look complete, so begin(phase + 1) follows without a
// warning.
void SweepProgress::resumeAfter(int phase) {
    phase_ = phase;
    totals_ = counts_ = {0, 0, 0, 0};
}

bool SweepProgress::enter(int phase, const Counts& totals) {
    totals_ = totals;
    // The tally below adds one to each counter, bringing them to 0, so entering a phase reports
    // its start percentage by the usual route.
    counts_ = {-1, -1, -1, -1};
    phase_ = phase;
    // Phases entered later leave the clock alone, so the seconds reported run from phase 0.
    if (phase == 0)
        started_ = std::chrono::steady_clock::now();
    return tally(phase, {1, 1, 1, 1});
}

bool SweepProgress::begin(int phase, const Counts& totals) {
    if (phase == -1) {
        phase_ = -1;
        totals_ = counts_ = {0, 0, 0, 0};
        // One below 0, so that phase 0 already meets the one-percent step of tally() at 0 percent.
        lastReported_ = -1.0f;
        return true;
    }
    if (!(phase >= 0 && phase < cProgPhases))
        return refuse("_beginNewProgressPhase", "iPhase >= 0 && iPhase < cProgPhases", 1);
    if (phase != phase_ + 1)
        return refuse("_beginNewProgressPhase", "iPhase == _iCurPhase + 1", 5);
    if (!(counts_ == totals_)) {
        // The previous phase counted less than it announced: a caller that keeps errors
        // learns of it, the phase goes on.
        warn("_beginNewProgressPhase", "_viCountCurPhase == _vnCountCurPhase");
    }
    return enter(phase, totals);
}

// Unlike begin(), accepts the current phase or any later one and does not compare the old counts
// with their totals.
bool SweepProgress::skipTo(int phase, const Counts& totals) {
    if (phase == -1) {
        phase_ = -1;
        totals_ = counts_ = {0, 0, 0, 0};
        return true;
    }
    if (!(phase >= 0 && phase < cProgPhases))
        return refuse("_skipToProgressPhase", "iPhase >= 0 && iPhase < cProgPhases", 1);
    if (phase < phase_)
        return refuse("_skipToProgressPhase", "iPhase >= _iCurPhase", 5);
    return enter(phase, totals);
}

bool SweepProgress::tally(int phase, const Counts& increments) {
    if (phase_ < 0)
        return refuse("_tallyProgress", "_iCurPhase >= 0", 5);
    if (phase_ != phase)
        return refuse("_tallyProgress", "_iCurPhase == iPhase", 5);
    bool over = false;
    for (int i = 0; i < 4; ++i) {
        counts_[i] += increments[i];
        if (counts_[i] > totals_[i]) {
            over = true;
            counts_[i] = totals_[i];
        }
    }
    if (over)
        warn("_tallyProgress", "_viCountCurPhase[0] <= _vnCountCurPhase[0] && "
                               "_viCountCurPhase[1] <= _vnCountCurPhase[1] && "
                               "_viCountCurPhase[2] <= _vnCountCurPhase[2] && "
                               "_viCountCurPhase[3] <= _vnCountCurPhase[3]");
    if (!callback_)
        return true;
    const float start = phases[phase_].start;
    const float next = phase_ + 1 < cProgPhases ? phases[phase_ + 1].start : start;
    const int total = totals_[0] + totals_[1] + totals_[2] + totals_[3];
    const int count = counts_[0] + counts_[1] + counts_[2] + counts_[3];
    // Phase 2 runs from 15 to 77: 100 of 400 counted gives 15 + 62 * 0.25 = 30.5, passed on as 30.
    // A phase with no totals stays at its start.
    const float percentage =
        total > 0 ? start + (next - start) * static_cast<float>(count) / static_cast<float>(total)
                  : start;
    if (!(percentage - lastReported_ >= 1.0f || percentage == 100.0f))
        return true;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    const int truncated = static_cast<int>(percentage);
    if (!callback_(phase_, truncated, seconds, 0.0, phases[phase_].name, phases[phase_].code,
                   data_))
        return refuse("_tallyProgress", "Simplifier aborted", 8);
    // Keeping the truncated value makes the next report due at 31, not 31.5.
    lastReported_ = static_cast<float>(truncated);
    return true;
}

} // namespace Jt
