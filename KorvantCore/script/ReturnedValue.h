// The value a called method returns, handed straight to the caller's next instruction when that
// instruction stores it into a local or combines it with the value the caller's statement made
// just before the call: the value then never goes onto the caller's stack, and the callee's
// result record serves to the end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/DispatchStep.h"

#include <array>
#include <cstdint>

class TransientObject;

class KORVANT_CORE_API ReturnedValue {
public:
    using End = void (*)(CallFrame& caller, ByteCode::Cell* pc, CallFrame& frame);
    using NumberEnd = DispatchStep (*)(CallFrame& caller, ByteCode::Cell* pc, CallFrame& frame,
                                       const TransientObject& result);
    // Ends the called frame, its caller current already, while the debugger's switches are off
    // (OpcodeTable::variantsOff: a statement end run here would pass a switched one by) and it
    // keeps no halt requests. The caller's next instruction runs with the value when it is a
    // plain number that the instruction takes as it is: a store into a local that holds such
    // numbers, or a sum, difference or product with the operand below (a temporary of the
    // statement, or a value kept as below). When the next instruction is another call whose
    // value the instruction after it adds, subtracts or multiplies (f(a) + f(b)), the value
    // waits for it in a record of the caller's own (CallFrame::pushOwnOperand) instead of a
    // pooled one. Otherwise the value goes onto the caller's stack (pushResult). Only then is
    // the frame unlinked from its caller and released: until the caller has the value the frame
    // is its callee, which a release that deletes the core the frame runs must find through the
    // link to detach it. The takers here release nothing; a statement end with values to release
    // is left to the dispatch loop, which runs it after the release. One jump by the number of
    // the caller's next instruction.
    static void returnTo(CallFrame& caller, CallFrame& frame) {
        ByteCode::Cell* pc = caller.pc();
        ends_[static_cast<std::uint8_t>(*pc)](caller, pc, frame);
    }
    // returnTo for a frame whose statement left no values and whose result record holds the plain
    // number it returns (a fused return stored it there), neither asked again: the end to call
    // with the caller, its counter, the frame and the result. It answers the caller and where it
    // goes on, for the dispatch loop: the caller's counter in the frame is left behind.
    static NumberEnd numberEndOf(const CallFrame& caller) {
        return numberEnds_[static_cast<std::uint8_t>(*caller.pc())];
    }
    // A called frame's result on its caller's stack: a temporary of its running statement
    // unless it is the shared void value.
    static void pushResult(CallFrame& caller, TransientObject* result);

private:
    // Hidden within the library, which alone asks: every return from code reads them.
    [[gnu::visibility("hidden")]] static const std::array<End, 256> ends_;
    [[gnu::visibility("hidden")]] static const std::array<NumberEnd, 256> numberEnds_;
};
