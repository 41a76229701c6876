// The integer path of the fused sums and differences of locals stored into a local (x := a + b,
// x := a - b, x := a + k), inline: their own handlers run it, and so do the fused loop steps
// whose body starts with such a statement, which saves the body's dispatch in every pass.
#pragma once

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/PlainNumbers.h"

#include <cstdint>

class IntegerLocalStore {
public:
    using T = TransientObject;
    using Cell = ByteCode::Cell;

    // The sequence whose operand cells start at `operands` (the left local, the operation and
    // the local or constant, the store and its target), when the operands and the target hold
    // integers: the target takes the wrapped result and the program counter moves behind the
    // sequence. False, nothing done, for other kinds.
    template <bool subtract, bool constantOperand>
    static bool run(CallFrame& frame, const Cell* operands) noexcept {
        const T& left = *frame.slot(ByteCode::lowOf(operands[0]));
        T& target = *frame.slot(ByteCode::lowOf(operands[4]));
        const T* rightLocal = constantOperand ? nullptr : frame.slot(ByteCode::lowOf(operands[2]));
        if (left.getKind() != T::kindInteger || target.getKind() != T::kindInteger ||
            (!constantOperand && rightLocal->getKind() != T::kindInteger))
            return false;
        std::int32_t right =
            constantOperand ? ByteCode::lowOf(operands[2]) : rightLocal->getInteger();
        target.setInteger(subtract ? PlainNumbers::wrappedDifference(left.getInteger(), right)
                                   : PlainNumbers::wrappedSum(left.getInteger(), right));
        frame.setPc(const_cast<Cell*>(operands) + 5);
        return true;
    }

    // The statement at the program counter, when it is one of these fused stores on integers:
    // runs it and the plain statement end behind it. False, nothing done, otherwise (another
    // instruction, a breakpoint's statement end, other kinds).
    static bool runStatement(CallFrame& frame) noexcept {
        const Cell* pc = frame.pc();
        auto number = static_cast<std::uint8_t>(*pc);
        bool done = false;
        if (number == FusedInstructions::localSumStore)
            done = run<false, false>(frame, pc + 1);
        else if (number == FusedInstructions::localConstantSumStore)
            done = run<false, true>(frame, pc + 1);
        else if (number == FusedInstructions::localDifferenceStore)
            done = run<true, false>(frame, pc + 1);
        if (done)
            frame.passStatementEnd();
        return done;
    }
};
