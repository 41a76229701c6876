// The value a called method returns, handed straight to the caller's next instruction when that
// instruction stores it into a local or combines it with the value the caller's statement made
// just before the call: the value then never goes onto the caller's stack, and the callee's
// result record serves to the end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CallFrame;
class TransientObject;

class KORVANT_CORE_API ReturnedValue {
public:
    // Runs the caller's next instruction with the value when it is a plain number that the
    // instruction takes as it is: a store into a local that holds such numbers, or a sum,
    // difference or product with the operand below (a temporary of the statement, or a value
    // kept as below). When the next instruction is another call whose value the instruction
    // after it adds, subtracts or multiplies (f(a) + f(b)), the value waits for it in a record
    // of the caller's own (CallFrame::pushOwnOperand) instead of a pooled one. False, with
    // nothing done, otherwise. Only while the debugger's switches are off
    // (OpcodeTable::variantsOff): a statement end it runs would pass a switched one by.
    static bool passToNextInstruction(CallFrame& caller, const TransientObject& value);
};
