/*
 * Keeps which frames must halt and where a pending step ends, in file-level variables that the
 * functions here change together. Requests come in through add and the step functions, are used up
 * in reached, stepHaltsAt or haltedAt, and are dropped in forget and clear. A change to this state
 * is followed by changed, which sets the idle flag and has the debugger hooks installed to match.
 */
#include "KorvantCore/script/HaltPoints.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/ExecutionLevel.h"
#include "KorvantCore/script/Interpreter.h"

#include <algorithm>
#include <vector>

namespace {

// Plain pointers, not owned: a frame has to pass through forget before it is reused, or a later
// frame at the same address would inherit its request.
std::vector<CallFrame*> haltList;
// The chain of a Step Into; `anyChain` once that chain has ended while others were to run.
const CallFrame* stepRoot = nullptr;
bool anyChain = false;

bool removeFromList(const CallFrame& frame) {
    auto found = std::find(haltList.begin(), haltList.end(), &frame);
    if (found == haltList.end())
        return false;
    haltList.erase(found);
    return true;
}

// The step's chain ends: the step goes on in any chain when work is left to run on its level or
// an interrupted chain waits below; with nothing left it is over.
void recomputeStepTarget() {
    stepRoot = nullptr;
    anyChain = false;
    // With three levels this asks for queued work on 2, 1 and 0, but for roots only on 1 and 0:
    // the top level's own root does not count as work left.
    for (std::size_t i = Interpreter::levelCount(); i-- > 0;) {
        if (Interpreter::levelAt(i).hasQueuedWork() ||
            (i > 0 && Interpreter::levelAt(i - 1).root)) {
            anyChain = true;
            return;
        }
    }
}

} // namespace

bool HaltPoints::listEmpty() {
    return haltList.empty();
}

bool HaltPoints::contains(const CallFrame& frame) {
    return std::find(haltList.begin(), haltList.end(), &frame) != haltList.end();
}

void HaltPoints::add(CallFrame& frame) {
    if (contains(frame))
        return;
    haltList.push_back(&frame);
    changed();
}

void HaltPoints::passToNext(const CallFrame& frame) {
    if (CallFrame* caller = frame.caller()) {
        add(*caller);
        return;
    }
    // From the level below the running chain's downwards.
    for (std::size_t i = Interpreter::levelCount() - 1; i-- > 0;) {
        const ExecutionLevel& level = Interpreter::levelAt(i);
        if (level.root) {
            add(*level.root);
            return;
        }
        if (!level.queued.empty()) {
            add(*level.queued.back());
            return;
        }
    }
}

// A frame can be both the step root and on the list, so the step is settled first and the list
// looked at afterwards.
void HaltPoints::reached(CallFrame& frame, bool returning) {
    if (returning && &frame == stepRoot) {
        recomputeStepTarget();
        changed();
    }
    if (!removeFromList(frame))
        return;
    changed();
    if (returning)
        passToNext(frame);
    else
        haltNow();
}

void HaltPoints::stepInto(const CallFrame& root) {
    stepRoot = &root;
    anyChain = false;
    changed();
}

void HaltPoints::stepIntoAnyChain() {
    stepRoot = nullptr;
    anyChain = true;
    changed();
}

bool HaltPoints::stepping() {
    return stepRoot != nullptr || anyChain;
}

// While this answers false the step stays pending. With anyChain set, stepRoot is null and the
// chain test drops out.
bool HaltPoints::stepHaltsAt(const CallFrame& frame) {
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    if (!stepping() || (frame.kind() == CallFrame::kindFormula && !switches.stepIntoFormulas) ||
        (stepRoot && frame.chainRoot() != stepRoot && !switches.stepIntoOtherChains) ||
        holdOffDepth_ > 0)
        return false;
    stepRoot = nullptr;
    anyChain = false;
    changed();
    return true;
}

void HaltPoints::haltedAt(const CallFrame& frame) {
    removeFromList(frame);
    stepRoot = nullptr;
    anyChain = false;
    changed();
}

void HaltPoints::forget(const CallFrame& frame) {
    bool wasTarget = &frame == stepRoot;
    if (wasTarget)
        stepRoot = nullptr;
    // removeFromList stands first so that it runs even for the step target; the other way round,
    // short-circuiting would leave the pointer on the list.
    if (removeFromList(frame) || wasTarget)
        changed();
}

void HaltPoints::clear() {
    DebuggerHooks::withdrawBreak();
    haltList.clear();
    stepRoot = nullptr;
    anyChain = false;
    changed();
}

void HaltPoints::haltNow() {
    if (holdOffDepth_ > 0)
        return;
    Interpreter::haltExecution(Interpreter::Halt::halted);
    Interpreter::stopDispatch();
}

void HaltPoints::changed() {
    idle_ = haltList.empty() && !stepping();
    DebuggerHooks::install();
}
