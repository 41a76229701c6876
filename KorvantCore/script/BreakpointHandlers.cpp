#include "KorvantCore/script/BreakpointHandlers.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/OpcodeTable.h"

namespace {

OpcodeTable::Handler plainEnd = nullptr;

void haltHere() {
    if (Interpreter::inProtectedExecution())
        return;
    Interpreter::haltExecution(Interpreter::Halt::halted);
    Interpreter::stopDispatch();
}

} // namespace

void BreakpointHandlers::halt(CallFrame& frame) {
    plainEnd(frame);
    haltHere();
}

void BreakpointHandlers::haltAtInstanceBreakpoint(CallFrame& frame) {
    plainEnd(frame);
    const ByteCode* code = frame.method().code();
    auto place = static_cast<std::int32_t>(frame.pc() - code->cells());
    for (const MethodCore::InstanceBreakpoint& breakpoint : frame.method().instanceBreakpoints())
        if (breakpoint.cell == place) {
            haltHere();
            return;
        }
}

void installBreakpointHandlers(OpcodeTable& table) {
    plainEnd = table.at(Opcode::EndStatement);
    table.set(Opcode::EndStatementHalt, &BreakpointHandlers::halt);
    table.set(Opcode::EndStatementAtBreakpoint, &BreakpointHandlers::haltAtInstanceBreakpoint);
}
