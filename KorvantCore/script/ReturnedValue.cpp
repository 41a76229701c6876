#include "KorvantCore/script/ReturnedValue.h"

#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

// A store into a local (one operand cell, the slot), then the statement end or the return the
// fused form runs.
bool storeIntoLocal(CallFrame& caller, Cell* pc, const T& value) {
    if (!PlainNumbers::store(*caller.slot(ByteCode::lowOf(pc[1])), value))
        return false;
    caller.setPc(pc + 2);
    caller.passStatementEnd();
    return true;
}

// The operand below is the temporary the caller's statement made last, or a value kept in the
// caller's own record: it takes the result.
template <ValueArithmetic::Operation operation>
bool combineWithOperand(CallFrame& caller, Cell* pc, const T& value) {
    ValueStack& values = caller.values();
    ValueStack& temporaries = caller.temporaries();
    if (values.count() <= caller.operandBase() ||
        ((temporaries.empty() || temporaries.top() != values.top()) &&
         !caller.ownsOperand(values.top())))
        return false;
    T& left = *values.top();
    if (left.getKind() == T::kindInteger && value.getKind() == T::kindInteger &&
        operation != ValueArithmetic::multiply) {
        // Integer sums and differences, the common case, wrap; the temporary owns nothing.
        left.setInteger(PlainNumbers::wrapped<operation == ValueArithmetic::subtract>(
            left.getInteger(), value.getInteger()));
    } else if (!PlainNumbers::apply(operation, left, value, left)) {
        return false;
    }
    caller.setPc(pc + 1);
    return true;
}

// The next instruction is a call: when the instruction after it combines the two values, this
// one waits in the caller's own record.
template <bool plusConstant>
bool keepForNextCall(CallFrame& caller, const Cell* pc, const T& value) {
    auto after =
        static_cast<std::uint8_t>(pc[1 + FusedInstructions::callOperandCells(plusConstant)]);
    return after >= static_cast<std::uint8_t>(Opcode::Add) &&
           after <= static_cast<std::uint8_t>(Opcode::Multiply) && caller.pushOwnOperand(value);
}

} // namespace

bool ReturnedValue::passToNextInstruction(CallFrame& caller, const TransientObject& value) {
    static const OpcodeTable& table = OpcodeTable::instance();
    if (!table.variantsOff() || !T::isPlainNumberKind(value.getKind()))
        return false;
    Cell* pc = caller.pc();
    switch (static_cast<std::uint8_t>(*pc)) {
    case static_cast<std::uint8_t>(Opcode::StoreLocal):
        return storeIntoLocal(caller, pc, value);
    case FusedInstructions::storeLocalReturn:
        // The return stays for the dispatch loop.
        if (!PlainNumbers::store(*caller.slot(ByteCode::lowOf(pc[1])), value))
            return false;
        caller.setPc(pc + 2);
        return true;
    case static_cast<std::uint8_t>(Opcode::Add):
        return combineWithOperand<ValueArithmetic::add>(caller, pc, value);
    case static_cast<std::uint8_t>(Opcode::Subtract):
        return combineWithOperand<ValueArithmetic::subtract>(caller, pc, value);
    case static_cast<std::uint8_t>(Opcode::Multiply):
        return combineWithOperand<ValueArithmetic::multiply>(caller, pc, value);
    case FusedInstructions::callWithLocal:
        return keepForNextCall<false>(caller, pc, value);
    case FusedInstructions::callWithLocalConstantSum:
        return keepForNextCall<true>(caller, pc, value);
    default:
        return false;
    }
}
