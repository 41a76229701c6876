// The integer paths of the statements that store into a local without a record of their own:
// the fused sums and differences of locals stored into a local (x := a + b, x := a - b,
// x := a + k), the fused compound assignments of a local to a local (x += a, x -= a) and the
// increment of an integer local by a constant. Their own handlers run them, and so do the fused
// loop steps and comparisons with a jump whose next statement is one of them, which saves that
// statement's dispatch.
#pragma once

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/DispatchStep.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/PlainNumbers.h"

#include <array>
#include <cstdint>

class IntegerLocalStore {
public:
    using T = TransientObject;
    using Cell = ByteCode::Cell;

    // The sequence whose operand cells start at `operands` (the left local, the operation and
    // the local or constant, the store and its target), when the operands and the target hold
    // integers: the target takes the wrapped result; answers the cell behind the sequence, where
    // the caller moves the program counter. Null, nothing done, for other kinds.
    template <bool subtract, bool constantOperand>
    static Cell* run(CallFrame& frame, Cell* operands) noexcept {
        const T& left = *frame.slot(ByteCode::lowOf(operands[0]));
        T& target = *frame.slot(ByteCode::lowOf(operands[4]));
        const T* rightLocal = constantOperand ? nullptr : frame.slot(ByteCode::lowOf(operands[2]));
        std::uint8_t rightKind =
            constantOperand ? std::uint8_t{T::kindInteger} : rightLocal->getKind();
        if (!allIntegers(left.getKind() | target.getKind() | rightKind))
            return nullptr;
        std::int32_t right =
            constantOperand ? ByteCode::lowOf(operands[2]) : rightLocal->getInteger();
        target.replaceInteger(PlainNumbers::wrapped<subtract>(left.getInteger(), right));
        return operands + 5;
    }

    // The compound assignment whose operand cells start at `operands` (the operand's local, then
    // the target's), when the target is an integer variable and the operand an integer: the
    // target takes the wrapped result; answers the cell behind the sequence. Null, nothing done,
    // otherwise.
    template <bool subtract> static Cell* combine(CallFrame& frame, Cell* operands) noexcept {
        const T& operand = *frame.slot(ByteCode::lowOf(operands[0]));
        T& target = *frame.slot(ByteCode::lowOf(operands[2]));
        if (!allIntegers(operand.getKind() | target.getKind()) || !target.isVariable())
            return nullptr;
        target.replaceInteger(
            PlainNumbers::wrapped<subtract>(target.getInteger(), operand.getInteger()));
        return operands + 4;
    }

    // The increment whose operand cells start at `operands` (the slot of an integer local, the
    // constant), when the local holds an integer; it wraps as integer sums do. Answers the cell
    // behind it; null, nothing done, for another kind.
    static Cell* increment(CallFrame& frame, Cell* operands) noexcept {
        T& local = *frame.slot(ByteCode::lowOf(operands[0]));
        if (local.getKind() != T::kindInteger)
            return nullptr;
        local.replaceInteger(
            PlainNumbers::wrappedSum(local.getInteger(), ByteCode::lowOf(operands[1])));
        return operands + 2;
    }

    using Runner = Cell* (*)(CallFrame&, Cell* statement) noexcept;
    // Where a jump to `target` lands past a plain statement end there
    // (CallFrame::landingPastStatementEnd), the run of the statement it lands on when that is
    // one of these on integers, with its own plain statement end; null for any other
    // instruction. Most statements behind a jump are none of these: one look-up by the
    // instruction number tells, inline. A landing on the target itself (a breakpoint's
    // statement end, one with values to release) runs nothing.
    static Runner runnerBehindJump(const Cell* target, const Cell* landing) noexcept {
        return landing != target ? runners[static_cast<std::uint8_t>(*landing)] : nullptr;
    }
    // The statement at the cell run by its runner, as a dispatch step: the program counter goes
    // behind it, or stays at the statement when its kinds are others. Out of line, so that a
    // jump's step that lands before any other statement saves no registers for it.
    [[gnu::noinline]] static DispatchStep runStep(CallFrame& frame, Cell* statement,
                                                  Runner runner) noexcept {
        Cell* next = runner(frame, statement);
        return {&frame, next ? next : statement};
    }
    // The statement at the cell, when it is one of these on integers: answers the cell behind it
    // and its plain statement end, where the caller moves the program counter. Null, nothing
    // done, otherwise.
    static Cell* runStatement(CallFrame& frame, Cell* statement) noexcept {
        Runner runner = runners[static_cast<std::uint8_t>(*statement)];
        return runner ? runner(frame, statement) : nullptr;
    }

private:
    // The kinds or-ed together: integers all when no bit is set, one test for all of them.
    static_assert(T::kindInteger == 0);
    static bool allIntegers(unsigned orOfKinds) { return orOfKinds == T::kindInteger; }

    using Store = Cell* (*)(CallFrame&, Cell*) noexcept;

    // Run behind a passed statement end, which left nothing to release; the store leaves
    // nothing either, so a plain statement end behind it is passed by the program counter alone.
    template <Store store> static Cell* runWithEnd(CallFrame& frame, Cell* statement) noexcept {
        Cell* next = store(frame, statement + 1);
        return next && CallFrame::isPlainStatementEnd(next) ? next + 1 : next;
    }

    // By instruction number: the run of that statement, null for the other instructions.
    static constexpr std::array<Runner, 256> runners = [] {
        std::array<Runner, 256> table{};
        table[FusedInstructions::localSumStore] = &runWithEnd<&run<false, false>>;
        table[FusedInstructions::localDifferenceStore] = &runWithEnd<&run<true, false>>;
        table[FusedInstructions::localConstantSumStore] = &runWithEnd<&run<false, true>>;
        table[FusedInstructions::localAddAssign] = &runWithEnd<&combine<false>>;
        table[FusedInstructions::localSubtractAssign] = &runWithEnd<&combine<true>>;
        table[static_cast<std::uint8_t>(Opcode::IncrementLocal)] = &runWithEnd<&increment>;
        return table;
    }();
};
