// The frame that stood halted in the debugger when a chain was run at once above it, for as long
// as that run lasts. Runs nest, each on the native stack, the innermost first in the list. The
// user may go on from the halt while the run waits (in a message box of its own): the method
// then halts again where it stood once the run has ended, or, from a halt at its error, ends its
// chain.
#pragma once

class CallFrame;

class HaltedBelowRun {
public:
    explicit HaltedBelowRun(const CallFrame* halted) : frame_(halted), outer_(innermost) {
        innermost = this;
    }
    HaltedBelowRun(const HaltedBelowRun&) = delete;
    HaltedBelowRun& operator=(const HaltedBelowRun&) = delete;
    ~HaltedBelowRun() { innermost = outer_; }

    // A halted frame stands between two statements, also while a chain runs above it.
    static bool holds(const CallFrame* frame) {
        for (const HaltedBelowRun* run = innermost; run; run = run->outer_)
            if (run->frame_ == frame)
                return true;
        return false;
    }
    // The innermost run that a halted method waits below; null when none does.
    static HaltedBelowRun* nearest() {
        for (HaltedBelowRun* run = innermost; run; run = run->outer_)
            if (run->frame_)
                return run;
        return nullptr;
    }

    void goOn() { wentOn_ = true; }
    bool wentOn() const { return wentOn_; }

private:
    static inline HaltedBelowRun* innermost = nullptr;
    const CallFrame* frame_;
    HaltedBelowRun* outer_;
    bool wentOn_ = false;
};
