// The handlers that move the program counter and end statements, the pushes of constants,
// locals and void, and the code stubs of cores that are not ready to run.
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"

#include <string>

namespace {

using Cell = ByteCode::Cell;

constexpr std::uint32_t booleanExpected = 8165;
constexpr std::uint32_t syntaxErrors = 8858;
constexpr std::uint32_t plainError = 9221;

Cell* target(Cell cell) {
    return ByteCode::pointerOf<Cell>(cell);
}

void doNothing(CallFrame&) {}

void skipCell(CallFrame& frame) {
    frame.nextCell();
}

DispatchStep drop(CallFrame& frame, Cell* pc) {
    frame.values().pop();
    return {&frame, pc};
}

DispatchStep pushConstant(CallFrame& frame, Cell* pc) {
    frame.values().push(ByteCode::pointerOf<TransientObject>(pc[0]));
    return {&frame, pc + 1};
}

DispatchStep pushLocal(CallFrame& frame, Cell* pc) {
    frame.values().push(frame.slot(ByteCode::lowOf(pc[0])));
    return {&frame, pc + 1};
}

DispatchStep pushVoid(CallFrame& frame, Cell* pc) {
    frame.values().push(&MethodLanguageStatics::voidValue);
    return {&frame, pc};
}

// The values released may be the last hold on anything: the frame holds its counter meanwhile.
DispatchStep endStatement(CallFrame& frame, Cell* pc) {
    if (frame.temporaries().empty()) {
        frame.releaseTemporaries();
        return {&frame, pc};
    }
    frame.setPc(pc);
    frame.releaseTemporaries();
    return DispatchStep::ofRunning();
}

void jump(CallFrame& frame) {
    frame.setPc(target(*frame.pc()));
}

DispatchStep jumpIntoStatement(CallFrame& frame, Cell* pc) {
    Cell* landing = target(*pc);
    if (!CallFrame::isPlainStatementEnd(landing))
        return {&frame, landing};
    return endStatement(frame, landing + 1);
}

void jumpEndStatement(CallFrame& frame) {
    frame.releaseTemporaries();
    jump(frame);
}

// Pops the condition of a conditional jump and jumps when it equals the sense.
template <bool sense> void jumpIf(CallFrame& frame) {
    Cell cell = frame.nextCell();
    const TransientObject* condition = frame.values().pop();
    if (condition->getKind() != TransientObject::kindBoolean) {
        frame.raiseError(booleanExpected);
        return;
    }
    if (condition->getBoolean() == sense)
        frame.setPc(target(cell));
}

// Run by the dispatch loop alone; the debugger's checked return, which runs it after its check,
// holds plain returns back.
void returnFromMethod(CallFrame& frame) {
    frame.returnInDispatch();
}

void endOfCode(CallFrame& frame) {
    frame.finishCode();
}

// The code of a core not compiled yet: compiles it, then starts over at its first cell.
void compileAndEnter(CallFrame& frame) {
    MethodCore& core = frame.method();
    if (frame.kind() != CallFrame::kindFormula && !core.hasSyntaxError()) {
        if (!core.isCompiled())
            core.ensureCompiled();
        if (core.isCompiled() && !core.hasSyntaxError()) {
            if (frame.result() == &MethodLanguageStatics::voidValue)
                frame.resetResult();
            frame.addLocals();
            frame.setCode(core.code()->cells(), core.code()->cellsEnd());
            return;
        }
    }
    frame.setPc(frame.pc() - 1);
    frame.raiseError(syntaxErrors);
}

void codeUnavailable(CallFrame& frame) {
    frame.setPc(frame.pc() - 1);
    frame.raiseError(frame.method().hasSyntaxError() ? syntaxErrors : plainError);
}

// Ends the frame without running on: its error is dropped, its statement's values released.
void abandonFrame(CallFrame& frame) {
    frame.clearError();
    frame.releaseOperands();
    frame.finishCode();
}

// Pops the values and writes them, the first first and without separators, as one console line
// of at most 12000 bytes.
void print(CallFrame& frame) {
    constexpr std::size_t lineLimit = 12000;
    constexpr std::size_t stopRoom = 33;
    static std::string line;
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    ValueStack& values = frame.values();
    line.clear();
    for (std::uint32_t i = count; i > 0 && line.size() + stopRoom <= lineLimit; --i)
        values.fromTop(i - 1)->printOn(line);
    values.cutTo(values.count() - count);
    if (line.size() > lineLimit - 1)
        line.resize(lineLimit - 1);
    consoleWriteLine(line.c_str(), consolePrint);
}

} // namespace

void installControlHandlers(OpcodeTable& table) {
    table.set(Opcode::NoOperation, &doNothing);
    table.set(Opcode::NoOperation1, &doNothing);
    table.set(Opcode::NoOperation2, &doNothing);
    table.set(Opcode::SkipCell, &skipCell);
    table.setStep<&drop>(Opcode::Drop);
    table.setStep<&pushConstant>(Opcode::PushConstant);
    table.setStep<&pushLocal>(Opcode::PushLocal);
    table.setStep<&pushVoid>(Opcode::PushVoid);
    table.setStep<&endStatement>(Opcode::EndStatement);
    table.set(Opcode::JumpIfFalse, &jumpIf<false>);
    table.set(Opcode::JumpIfTrue, &jumpIf<true>);
    table.set(Opcode::Jump, &jump);
    table.set(Opcode::JumpEndStatement, &jumpEndStatement);
    table.set(Opcode::Return, &returnFromMethod);
    table.set(Opcode::EndOfCode, &endOfCode);
    table.set(Opcode::CompileAndEnter, &compileAndEnter);
    table.set(Opcode::CodeUnavailable, &codeUnavailable);
    table.set(Opcode::AbandonFrame, &abandonFrame);
    table.set(Opcode::Print, &print);
    table.setFusedStep<&jumpIntoStatement>(FusedInstructions::jump);
}
