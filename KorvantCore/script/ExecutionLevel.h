// One level of the interpreter's level stack: the call chain that runs on it. A chain that
// starts independently (a queued call, a native caller that waits for a result) gets a level of
// its own above the running one; the level goes when its chain ends.
#pragma once

class CallFrame;

struct ExecutionLevel {
    CallFrame* root = nullptr;
};
