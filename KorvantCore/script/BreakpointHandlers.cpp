/*
 * Adds a halt to the plain statement end: both handlers run the saved plain handler first and then
 * turn to HaltPoints. installBreakpointHandlers() saves that handler from the table, so
 * EndStatement must already be installed when it is called.
 */
#include "KorvantCore/script/BreakpointHandlers.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/OpcodeTable.h"

namespace {

OpcodeTable::Handler plainEnd = nullptr;

} // namespace

void BreakpointHandlers::halt(CallFrame& frame) {
    plainEnd(frame);
    HaltPoints::haltNow();
}

void BreakpointHandlers::haltAtInstanceBreakpoint(CallFrame& frame) {
    plainEnd(frame);
    const ByteCode* code = frame.method().code();
    // The index is taken after plainEnd has run, and a breakpoint's cell has to match it as it
    // stands then.
    auto place = static_cast<std::int32_t>(frame.pc() - code->cells());
    for (const MethodCore::InstanceBreakpoint& breakpoint : frame.method().instanceBreakpoints())
        if (breakpoint.cell == place) {
            HaltPoints::haltNow();
            return;
        }
}

void installBreakpointHandlers(OpcodeTable& table) {
    plainEnd = table.at(Opcode::EndStatement);
    table.set(Opcode::EndStatementHalt, &BreakpointHandlers::halt);
    table.set(Opcode::EndStatementAtBreakpoint, &BreakpointHandlers::haltAtInstanceBreakpoint);
}
