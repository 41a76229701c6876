#include "KorvantCore/script/DebuggerHooks.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/RuntimeErrorReport.h"

#include <array>
#include <atomic>

namespace {

using Handler = OpcodeTable::Handler;

// What each switchable entry does before its checks: the family's handler, or, for the
// breakpoint markers while breakpoints are ignored, the plain statement end.
std::array<Handler, OpcodeTable::entryCount> variantWork{};

template <Opcode opcode> void runWork(CallFrame& frame) {
    variantWork[static_cast<std::uint8_t>(opcode)](frame);
}

// Whether the switches stop the frame at its start: an error handler's, another method's
// started from outside (a control), a formula's.
bool stopsAtStart(const CallFrame& frame) {
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    switch (frame.kind()) {
    case CallFrame::kindMethod:
        return &frame == RuntimeErrorReport::handlerFrame() ? switches.stopOnErrorHandler
                                                            : switches.stopOnControl;
    case CallFrame::kindFormula:
        return switches.stopOnFormula;
    default:
        return false;
    }
}

// A method started from outside, or a formula, halts before its first statement when the
// switch for it is on. The statement end that opens every code is its first cell.
void startCheck(const CallFrame& frame) {
    if (frame.caller() || !stopsAtStart(frame))
        return;
    const ByteCode* code = frame.method().code();
    if (code && frame.pc() - 1 == code->cells())
        HaltPoints::haltNow();
}

template <Opcode opcode> void checkedEnd(CallFrame& frame) {
    runWork<opcode>(frame);
    startCheck(frame);
    HaltPoints::reached(frame, false);
}

// While a step is pending: a class breakpoint's marker halts by its own work, the others check
// the start; every statement end, and the jump that ends a loop's body, may end the step.
template <Opcode opcode> void steppingEnd(CallFrame& frame) {
    runWork<opcode>(frame);
    if constexpr (opcode != Opcode::EndStatementHalt && opcode != Opcode::JumpEndStatement)
        startCheck(frame);
    if (HaltPoints::stepHaltsAt(frame))
        HaltPoints::haltNow();
}

// The frame ends with the instruction's work (a called one returns to its caller at once), so it
// hands its request on first.
template <Opcode opcode> void checkedReturn(CallFrame& frame) {
    HaltPoints::reached(frame, true);
    runWork<opcode>(frame);
}

// A frame whose condition came true halts at its next statement when it goes on.
template <Opcode opcode> void wakeHalting(CallFrame& frame) {
    HaltPoints::add(frame);
    runWork<opcode>(frame);
}

// Set from any thread; taken by the check on the user interface's thread.
std::atomic<bool> breakRequest{false};
// Whether the statement ends hold the break check (user interface's thread only).
bool breakArmed = false;
// What each statement end held before the break check went on it.
std::array<Handler, OpcodeTable::entryCount> beforeBreak{};

// The method halts after the statement end's own work, which may have halted it already. A
// break withdrawn meanwhile only takes the check away.
template <Opcode opcode> void breakingEnd(CallFrame& frame) {
    beforeBreak[static_cast<std::uint8_t>(opcode)](frame);
    if (breakRequest.exchange(false, std::memory_order_relaxed) &&
        Interpreter::halt() == Interpreter::Halt::none)
        HaltPoints::haltNow();
    DebuggerHooks::install();
}

template <Opcode opcode> void armAt(OpcodeTable& table) {
    beforeBreak[static_cast<std::uint8_t>(opcode)] = table.at(opcode);
    table.switchEntry(opcode, &breakingEnd<opcode>);
}

void armBreak(OpcodeTable& table) {
    breakArmed = true;
    armAt<Opcode::EndStatement>(table);
    armAt<Opcode::EndStatementHalt>(table);
    armAt<Opcode::EndStatementAtBreakpoint>(table);
    armAt<Opcode::JumpEndStatement>(table);
}

constexpr Opcode switchableOpcodes[] = {
    Opcode::EndStatement,
    Opcode::EndStatementHalt,
    Opcode::EndStatementAtBreakpoint,
    Opcode::JumpEndStatement,
    Opcode::Return,
    Opcode::ReturnFromLoop,
    Opcode::EndOfCode,
    Opcode::ContinueWithPriorityOne,
    Opcode::ContinueWithPriority,
};

// The entries for the switches, the halt list and the step.
void chooseEntries(OpcodeTable& table) {
    using O = Opcode;
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    for (Opcode opcode : switchableOpcodes)
        variantWork[static_cast<std::uint8_t>(opcode)] = table.installedAt(opcode);
    if (switches.ignoreBreakpoints)
        for (Opcode marker : {O::EndStatementHalt, O::EndStatementAtBreakpoint})
            variantWork[static_cast<std::uint8_t>(marker)] = table.installedAt(O::EndStatement);
    auto plain = [](Opcode opcode) { return variantWork[static_cast<std::uint8_t>(opcode)]; };

    bool requests = !HaltPoints::listEmpty();
    bool atReturns = requests || switches.stopOnWakeup || HaltPoints::stepping();
    table.switchEntry(O::Return, atReturns ? &checkedReturn<O::Return> : plain(O::Return));
    table.switchEntry(O::ReturnFromLoop,
                      atReturns ? &checkedReturn<O::ReturnFromLoop> : plain(O::ReturnFromLoop));
    table.switchEntry(O::EndOfCode, atReturns ? &checkedReturn<O::EndOfCode> : plain(O::EndOfCode));
    table.switchEntry(O::ContinueWithPriorityOne, switches.stopOnWakeup
                                                      ? &wakeHalting<O::ContinueWithPriorityOne>
                                                      : plain(O::ContinueWithPriorityOne));
    table.switchEntry(O::ContinueWithPriority, switches.stopOnWakeup
                                                   ? &wakeHalting<O::ContinueWithPriority>
                                                   : plain(O::ContinueWithPriority));
    if (HaltPoints::stepping()) {
        table.switchEntry(O::EndStatement, &steppingEnd<O::EndStatement>);
        table.switchEntry(O::EndStatementHalt, &steppingEnd<O::EndStatementHalt>);
        table.switchEntry(O::EndStatementAtBreakpoint, &steppingEnd<O::EndStatementAtBreakpoint>);
        table.switchEntry(O::JumpEndStatement, &steppingEnd<O::JumpEndStatement>);
        return;
    }
    // Ignored breakpoint markers end statements as the plain statement end does, checks and all.
    bool watching = requests || switches.stopOnControl || switches.stopOnFormula ||
                    switches.stopOnErrorHandler || switches.stopOnWakeup;
    table.switchEntry(O::EndStatement,
                      watching ? &checkedEnd<O::EndStatement> : plain(O::EndStatement));
    table.switchEntry(O::EndStatementHalt, watching && switches.ignoreBreakpoints
                                               ? &checkedEnd<O::EndStatementHalt>
                                               : plain(O::EndStatementHalt));
    table.switchEntry(O::EndStatementAtBreakpoint, watching
                                                       ? &checkedEnd<O::EndStatementAtBreakpoint>
                                                       : plain(O::EndStatementAtBreakpoint));
    table.switchEntry(O::JumpEndStatement, plain(O::JumpEndStatement));
}

} // namespace

void DebuggerHooks::install() {
    OpcodeTable& table = OpcodeTable::instance();
    chooseEntries(table);
    breakArmed = false;
    if (breakRequest.load(std::memory_order_relaxed))
        armBreak(table);
}

void DebuggerHooks::requestBreak() {
    breakRequest.store(true, std::memory_order_relaxed);
    Interpreter::stopDispatch();
}

bool DebuggerHooks::breakRequested() {
    return breakRequest.load(std::memory_order_relaxed);
}

void DebuggerHooks::withdrawBreak() {
    breakRequest.store(false, std::memory_order_relaxed);
}

void DebuggerHooks::armRequestedBreak() {
    if (!breakArmed && breakRequest.load(std::memory_order_relaxed))
        install();
}
