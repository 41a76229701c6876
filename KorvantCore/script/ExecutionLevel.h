// One level of the interpreter's level stack: the call chain that runs on it and the calls queued
// on it. A chain that starts independently (a queued call, a native caller that waits for a
// result) gets a level of its own above the running one; the level goes when its chain ends.
// Records above the top keep their arrays for the next use, so queuing allocates nothing once
// warm.
#pragma once

#include <vector>

class CallFrame;

struct ExecutionLevel {
    CallFrame* root = nullptr;
    // The queued calls, the bottom first: selection takes the last, so pushed calls run last
    // queued first and calls inserted at the bottom after all others, in insertion order.
    std::vector<CallFrame*> queued;

    bool hasQueuedWork() const { return !queued.empty(); }
};
