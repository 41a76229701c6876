// One level of the interpreter's level stack: the call chain that runs on it, the calls queued
// on it and the woken frames that wait to go on. A chain that starts independently (a queued call,
// a native caller that waits for a result) gets a level of its own above the running one; the level
// goes when its chain ends. Records above the top keep their arrays for the next use, so queuing
// allocates nothing once warm.
#pragma once

#include "KorvantCore/script/ResumeQueue.h"

#include <vector>

class CallFrame;

struct ExecutionLevel {
    CallFrame* root = nullptr;
    // The queued calls, the bottom first: selection takes the last, so pushed calls run last
    // queued first and calls inserted at the bottom after all others, in insertion order.
    std::vector<CallFrame*> queued;
    // Woken frames, in the order they were woken; they run before everything else.
    ResumeQueue wakeups;
    // Woken frames whose condition held, the highest priority first.
    ResumeQueue priority;

    bool hasQueuedWork() const {
        return !queued.empty() || wakeups.hasUnread() || priority.hasUnread();
    }
};
