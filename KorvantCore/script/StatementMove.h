// Moves a halted method frame to another statement of its method: the debugger's "Set Next
// Statement". A counting loop keeps its counter and bound on the value stack, so the frame may
// leave loops it stands in but never enter one from outside; the stack then keeps the values of
// the loops around the new statement only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>

class ByteCode;
class CallFrame;

class KORVANT_CORE_API StatementMove {
public:
    // Moves the frame to the statement of the line (from 1) of its method. A move into a
    // counting loop that the frame does not stand in is refused with a message; false then, and
    // nothing changed. False too when the method has no compiled statement to move to.
    static bool moveToLine(CallFrame& frame, std::int32_t line);
    // The counting loops around an instruction of the code, one bit each under a leading 1, the
    // outermost the lowest: 1 for a `for var` loop, 0 for a loop over a declared local. 1 for
    // none; two positions share it when they stand in the same kinds of loop.
    static std::uint64_t loopSignature(const ByteCode& code, std::size_t cell);
    // How many values the loops around the instruction keep on the value stack.
    static std::uint32_t loopValueCount(const ByteCode& code, std::size_t cell);
};
