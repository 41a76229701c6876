// The handlers of the breakpoint markers, which end a statement as the plain statement end does
// and then halt the method in the debugger: a class breakpoint's marker always, an instance
// breakpoint's marker when its place is one of the running core's instance breakpoints. A
// method that runs for native code waiting on it is not halted (that needs a modal debugger).
// The debugger (DebuggerHooks) puts the plain statement end in their place while
// breakpoints are ignored.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CallFrame;
class OpcodeTable;

namespace BreakpointHandlers {

KORVANT_CORE_API void halt(CallFrame& frame);
KORVANT_CORE_API void haltAtInstanceBreakpoint(CallFrame& frame);

} // namespace BreakpointHandlers

KORVANT_CORE_API void installBreakpointHandlers(OpcodeTable& table);
