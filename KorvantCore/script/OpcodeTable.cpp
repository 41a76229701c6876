/*
 * Maps the low byte of an instruction cell to a handler and, where there is one, to a step. The
 * entries hold what runs now, while installed_ and fused_ remember what belongs there, so that a
 * variant can be switched in and the fused handlers recovered afterwards. Each change of an entry
 * is followed by a refresh of its step, or the dispatch loop would run a step that no longer
 * matches the handler.
 */
#include "KorvantCore/script/OpcodeTable.h"

#include "KorvantCore/script/BreakpointHandlers.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/PlainReturns.h"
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
    installBreakpointHandlers(table);
    return table;
}

} // namespace

const OpcodeTable::Handler* OpcodeTable::interpreterEntries_ = nullptr;
const OpcodeTable::Step* OpcodeTable::interpreterSteps_ = nullptr;

OpcodeTable& OpcodeTable::instance() {
    static OpcodeTable& table = []() -> OpcodeTable& {
        static OpcodeTable interpreters = makeInterpreterTable();
        interpreters.reportsVariants_ = true;
        // These pointers lead into the static table's own arrays, so they are taken once it stands
        // at its final address; until the first call of instance they are null.
        interpreterEntries_ = interpreters.entries();
        interpreterSteps_ = interpreters.steps();
        return interpreters;
    }();
    return table;
}

OpcodeTable::OpcodeTable() {
    entries_.fill(&unserved);
    installed_.fill(&unserved);
}

// Only records the pair; the set or setFused that follows compares the entry with it and publishes
// the step.
void OpcodeTable::serveByStep(std::uint8_t index, Handler handler, Step step) {
    servedByStep_[index] = handler;
    ownSteps_[index] = step;
}

void OpcodeTable::runAsCompiled(CallFrame& frame) {
    instance().entries()[ByteCode::opcodeOf(frame.pc()[-1])](frame);
}

DispatchStep OpcodeTable::stepAsCompiled(CallFrame& frame, ByteCode::Cell* pc) {
    frame.setPc(pc);
    runAsCompiled(frame);
    return DispatchStep::ofRunning();
}

void OpcodeTable::set(Opcode opcode, Handler handler) {
    auto index = static_cast<std::uint8_t>(opcode);
    entries_[index] = handler;
    if (isSwitchable(opcode))
        installed_[index] = handler;
    refreshStep(index);
}

void OpcodeTable::setFused(std::uint8_t number, Handler handler) {
    fused_[number] = handler;
    entries_[number] = switched_ == 0 ? handler : &runAsCompiled;
    refreshStep(number);
}

// With a variant on EndStatement alone the count is 1 and each fused entry that has a handler
// becomes runAsCompiled; once the installed handler is back the count is 0 and the entries return
// from fused_.
void OpcodeTable::refreshFused() {
    // Fused instructions run the plain statement ends and returns of their sequences.
    switched_ = 0;
    for (Opcode absorbed : {Opcode::EndStatement, Opcode::Return})
        if (auto i = static_cast<std::uint8_t>(absorbed); entries_[i] != installed_[i])
            ++switched_;
    for (int i = ByteCode::firstFusedOpcode; i < entryCount; ++i)
        if (fused_[i])
            entries_[i] = switched_ == 0 ? fused_[i] : &runAsCompiled;
    // runAsCompiled is not the handler recorded for a fused step, so those steps turn null and the
    // loop calls the entry instead.
    for (int i = 0; i < entryCount; ++i)
        refreshStep(static_cast<std::uint8_t>(i));
    if (reportsVariants_)
        PlainReturns::hold(PlainReturns::debuggerVariants, switched_ != 0);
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

// To take a variant out again, pass installedAt(opcode); refreshFused then finds the entry equal
// to the installed one.
bool OpcodeTable::switchEntry(Opcode opcode, Handler handler) {
    if (!isSwitchable(opcode))
        return false;
    entries_[static_cast<std::uint8_t>(opcode)] = handler;
    refreshFused();
    return true;
}
