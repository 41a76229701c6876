#include "KorvantCore/script/OpcodeTable.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

// The number of the instruction is in the cell before the program counter.
void unserved(CallFrame& frame) {
    std::int32_t opcode = ByteCode::lowOf(frame.pc()[-1]);
    frame.fail(ResMessage::loadUtf8With1(OpcodeTable::unservedMessage, MsgArg::fromInt(opcode))
                   .formatUtf8());
}

OpcodeTable makeInterpreterTable() {
    OpcodeTable table;
    installBuiltinHandlers(table);
    installControlHandlers(table);
    installIndexHandlers(table);
    installLoopHandlers(table);
    installNameHandlers(table);
    installOperatorHandlers(table);
    installWaitHandlers(table);
    installTextHandlers(table);
    return table;
}

} // namespace

OpcodeTable& OpcodeTable::instance() {
    static OpcodeTable table = makeInterpreterTable();
    return table;
}

OpcodeTable::OpcodeTable() {
    entries_.fill(&unserved);
}

void OpcodeTable::set(Opcode opcode, Handler handler) {
    entries_[static_cast<std::uint8_t>(opcode)] = handler;
}

bool OpcodeTable::isSwitchable(Opcode opcode) {
    switch (opcode) {
    case Opcode::EndStatement:
    case Opcode::EndStatementHalt:
    case Opcode::EndStatementAtBreakpoint:
    case Opcode::JumpEndStatement:
    case Opcode::Return:
    case Opcode::ReturnFromLoop:
    case Opcode::EndOfCode:
    case Opcode::ContinueWithPriorityOne:
    case Opcode::ContinueWithPriority:
        return true;
    default:
        return false;
    }
}

bool OpcodeTable::switchEntry(Opcode opcode, Handler handler) {
    if (!isSwitchable(opcode))
        return false;
    set(opcode, handler);
    return true;
}
