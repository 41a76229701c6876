// The handlers of counting loops, leaving loops and case dispatch. A loop keeps its counter and
// bound as integer records on the evaluation stack for the whole loop, or the counter in a local
// slot and only the bound on the stack; those records are not temporaries of a statement, and
// the loop gives them back when it ends or is left.
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/IntegerLocalStore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/JumpTable.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/RunFlag.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

constexpr std::uint32_t incompatibleAssignment = 8048;
constexpr std::uint32_t numberExpected = 8786;

bool isPlainNumber(std::uint8_t kind) {
    return kind >= T::kindReal && kind <= T::kindTime;
}

bool inIntegerRange(double value) {
    return value >= -2147483648.0 && value < 2147483648.0;
}

// Takes a temporary out of the statement's list, so that the statement end leaves it alone.
void detachTemporary(CallFrame& frame, T* value) {
    ValueStack& temporaries = frame.temporaries();
    for (std::uint32_t i = temporaries.count(); i > 0; --i)
        if (temporaries[i - 1] == value) {
            for (std::uint32_t j = i; j < temporaries.count(); ++j)
                temporaries[j - 1] = temporaries[j];
            temporaries.cutTo(temporaries.count() - 1);
            return;
        }
}

T* newLoopInteger(std::int32_t value) {
    T* record = T::allocate();
    record->setInteger(value);
    record->setStorage(T::storageLoop);
    return record;
}

// Loop values the loop made itself (counters, bounds it took over or converted) go back to the
// pool; constants and variables that served as bounds stay.
void giveBack(T* value) {
    if (value->storage() == T::storageTemporary || value->storage() == T::storageLoop)
        T::recycle(value);
}

void startCounter(CallFrame& frame) {
    std::int32_t offset = ByteCode::lowOf(frame.nextCell());
    T*& top = frame.values().top();
    if (top->getKind() == T::kindInteger && top->storage() == T::storageTemporary &&
        frame.temporaries().removeIfLast(top)) {
        top->setInteger(PlainNumbers::wrappedSum(top->getInteger(), offset));
        top->setStorage(T::storageLoop);
        return;
    }
    if (top->getKind() == T::kindInteger) {
        top = newLoopInteger(PlainNumbers::wrappedSum(top->getInteger(), offset));
        return;
    }
    if (isPlainNumber(top->getKind()) && inIntegerRange(top->getNumber())) {
        top = newLoopInteger(PlainNumbers::wrappedSum(
            static_cast<std::int32_t>(std::trunc(top->getNumber())), offset));
        return;
    }
    frame.raiseError(incompatibleAssignment);
}

void pushLocalBound(CallFrame& frame) {
    const T& local = *frame.slot(ByteCode::lowOf(frame.nextCell()));
    std::int32_t offset = ByteCode::lowOf(frame.nextCell());
    if (local.getKind() == T::kindInteger) {
        frame.values().push(newLoopInteger(PlainNumbers::wrappedSum(local.getInteger(), offset)));
        return;
    }
    if (local.getKind() <= T::kindMagnitude && inIntegerRange(local.getNumber())) {
        frame.values().push(newLoopInteger(PlainNumbers::wrappedSum(
            static_cast<std::int32_t>(std::trunc(local.getNumber())), offset)));
        return;
    }
    frame.raiseError(incompatibleAssignment);
}

void pushIntegerBound(CallFrame& frame) {
    frame.values().push(newLoopInteger(ByteCode::lowOf(frame.nextCell())));
}

void toCounterAndJump(CallFrame& frame) {
    Cell target = frame.nextCell();
    T*& top = frame.values().top();
    if (top->getKind() == T::kindInteger) {
        if (top->storage() == T::storageTemporary) {
            detachTemporary(frame, top);
            top->setStorage(T::storageLoop);
        }
    } else if (isPlainNumber(top->getKind()) && inIntegerRange(top->getNumber())) {
        top = newLoopInteger(static_cast<std::int32_t>(std::trunc(top->getNumber())));
    } else {
        frame.raiseError(numberExpected);
        return;
    }
    frame.setPc(ByteCode::pointerOf<Cell>(target));
}

// A counter that holds no integer any more ends its loop with the error of a start that is no
// number, raised at the loop step with the loop's values left on the stack. The step asks the
// record's kind, as replaceInteger keeps it: a counter is an integer variable, and every store into
// one converts to an integer or fails, but a wrong kind would otherwise be written over unseen.
[[gnu::noinline]] bool counterLost(CallFrame& frame) {
    frame.raiseError(numberExpected);
    return false;
}

// Counter and bound on the stack, bound on top. While the loop goes on, the counter steps and
// `body` takes the body's start; false, nothing done, once it ends (endOnStack).
template <bool upwards> bool stepOnStack(CallFrame& frame, const Cell* operands, Cell*& body) {
    ValueStack& values = frame.values();
    T* counter = values.fromTop(1);
    if (counter->getKind() != T::kindInteger)
        return counterLost(frame);
    std::int32_t count = counter->getInteger();
    std::int32_t bound = values.top()->getInteger();
    if (!(upwards ? count < bound : bound < count))
        return false;
    counter->replaceInteger(upwards ? count + 1 : count - 1);
    body = ByteCode::pointerOf<Cell>(operands[0]);
    return true;
}

void endOnStack(CallFrame& frame) {
    frame.setPc(frame.pc() + 1);
    ValueStack& values = frame.values();
    giveBack(values.pop());
    T::recycle(values.pop());
}

// The counter in a local slot, the bound on the stack; the local is an integer one.
template <bool upwards> bool stepInLocal(CallFrame& frame, const Cell* operands, Cell*& body) {
    T& counter = *frame.slot(ByteCode::lowOf(operands[0]));
    if (counter.getKind() != T::kindInteger)
        return counterLost(frame);
    std::int32_t count = counter.getInteger();
    std::int32_t bound = frame.values().top()->getInteger();
    if (!(upwards ? count < bound : bound < count))
        return false;
    counter.replaceInteger(upwards ? count + 1 : count - 1);
    body = ByteCode::pointerOf<Cell>(operands[1]);
    return true;
}

void endInLocal(CallFrame& frame) {
    frame.setPc(frame.pc() + 2);
    giveBack(frame.values().pop());
}

// The step reads its operands from the cells given, which the caller holds.
using Step = bool (*)(CallFrame&, const Cell* operands, Cell*& body);
using End = void (*)(CallFrame&);

template <Step step, End end> void loop(CallFrame& frame) {
    Cell* body = nullptr;
    if (step(frame, frame.pc(), body))
        frame.setPc(body);
    else if (!frame.failed())
        end(frame);
}

// The loop's end with the statement end it lands on. Out of line, so that a pass of the loop
// keeps a small frame.
template <End end> [[gnu::noinline]] void endIntoStatement(CallFrame& frame) {
    if (frame.failed())
        return;
    end(frame);
    frame.passStatementEnd();
}

// The same, running the statement end it lands on and, where the loop goes on, a body that
// starts with an integer store of locals: such a body costs no dispatch of its own. A body that
// is nothing but that store ends at this step again, and the next pass goes on here with the
// program counter in a register, as long as the dispatch would go on: a stop from the watchers
// of a hanging method ends the run between two passes.
template <Step step, End end> DispatchStep loopIntoStatement(CallFrame& frame, Cell* operands) {
    for (;;) {
        Cell* body = nullptr;
        if (!step(frame, operands, body)) {
            frame.setPc(operands);
            endIntoStatement<end>(frame);
            return DispatchStep::ofRunning();
        }
        Cell* landing = frame.landingPastStatementEnd(body);
        if (landing == body)
            return {&frame, body};
        Cell* next = IntegerLocalStore::runStatement(frame, landing);
        if (next != operands - 1 || !interpreterRunFlag)
            return {&frame, next ? next : landing};
    }
}

void exitLoops(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    Cell target = frame.nextCell();
    for (std::uint32_t i = 0; i < count; ++i)
        giveBack(frame.values().pop());
    frame.setPc(ByteCode::pointerOf<Cell>(target));
}

void returnFromLoop(CallFrame& frame) {
    frame.releaseTemporaries();
    ValueStack& values = frame.values();
    while (values.count() > frame.operandBase())
        giveBack(values.pop());
    frame.finishCode();
}

// The case table answers the branch's offset in bytes from its own cell.
void switchOnValue(CallFrame& frame) {
    Cell* tableCell = frame.pc();
    const JumpTable& table = *ByteCode::pointerOf<const JumpTable>(frame.nextCell());
    std::int32_t offset = table.lookup(*frame.values().pop());
    if (frame.failed())
        return;
    frame.setPc(tableCell + offset / static_cast<std::int32_t>(sizeof(Cell)));
}

} // namespace

void installLoopHandlers(OpcodeTable& table) {
    table.set(Opcode::StartCounter, &startCounter);
    table.set(Opcode::PushLocalBound, &pushLocalBound);
    table.set(Opcode::PushIntegerBound, &pushIntegerBound);
    table.set(Opcode::ToCounterAndJump, &toCounterAndJump);
    table.set(Opcode::LoopUp, &loop<&stepOnStack<true>, &endOnStack>);
    table.set(Opcode::LoopDown, &loop<&stepOnStack<false>, &endOnStack>);
    table.set(Opcode::LoopUpLocal, &loop<&stepInLocal<true>, &endInLocal>);
    table.set(Opcode::LoopDownLocal, &loop<&stepInLocal<false>, &endInLocal>);
    table.set(Opcode::ExitLoops, &exitLoops);
    table.set(Opcode::ReturnFromLoop, &returnFromLoop);
    table.set(Opcode::Switch, &switchOnValue);
    table.setFusedStep<&loopIntoStatement<&stepOnStack<true>, &endOnStack>>(
        FusedInstructions::loopUp);
    table.setFusedStep<&loopIntoStatement<&stepOnStack<false>, &endOnStack>>(
        FusedInstructions::loopDown);
    table.setFusedStep<&loopIntoStatement<&stepInLocal<true>, &endInLocal>>(
        FusedInstructions::loopUpLocal);
    table.setFusedStep<&loopIntoStatement<&stepInLocal<false>, &endInLocal>>(
        FusedInstructions::loopDownLocal);
}
