// What a step of the dispatch loop hands to the next one: the frame that runs now and its
// program counter, which the loop keeps in registers instead of the frame. While the loop runs,
// the counter a frame holds may be behind; the loop writes it back whenever it leaves.
#pragma once

#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"

struct DispatchStep {
    CallFrame* frame;
    ByteCode::Cell* pc;

    // The frame on the run and the counter it holds, after work that went through the frame
    // (null when the chain parked).
    static DispatchStep ofRunning() {
        CallFrame* running = Interpreter::running_;
        return {running, running ? running->pc() : nullptr};
    }
};
