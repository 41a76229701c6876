// Moves a halted method frame to another statement of its method: the debugger's "Set Next
// Statement". A counting loop keeps its counter and bound on the value stack, so the frame may
// leave loops it stands in but never enter one from outside; the stack then keeps the values of
// the loops around the new statement only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CallFrame;

class KORVANT_CORE_API StatementMove {
public:
    // Moves the frame to the statement of the line (from 1) of its method. A move into a
    // counting loop that the frame does not stand in is refused with a message; false then, and
    // nothing changed. False too when the method has no compiled statement to move to.
    static bool moveToLine(CallFrame& frame, std::int32_t line);
};
