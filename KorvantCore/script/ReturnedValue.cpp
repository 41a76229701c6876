#include "KorvantCore/script/ReturnedValue.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"

#include <array>
#include <cstdint>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

// The value stored into the local of the instruction's operand cell (the slot) as the local
// takes it. A local that owns something (no number) is left to the instruction: the store frees
// nothing here.
bool storeIntoOperandLocal(CallFrame& caller, const Cell* pc, const T& value) {
    T& local = *caller.slot(ByteCode::lowOf(pc[1]));
    return !local.ownsValue() && PlainNumbers::store(local, value);
}

// A store into a local, then the statement end when the statement left no values (the dispatch
// loop runs it otherwise, after the release, as for a value pushed): the return calls nothing.
// Like every taker below, it answers where the caller goes on, null when it refuses the value.
Cell* storeIntoLocal(CallFrame& caller, Cell* pc, const T& value) {
    if (!storeIntoOperandLocal(caller, pc, value))
        return nullptr;
    return caller.landingPastStatementEnd(pc + 2);
}

// The same for the fused store and return: the return stays for the dispatch loop.
Cell* storeIntoLocalBeforeReturn(CallFrame& caller, Cell* pc, const T& value) {
    return storeIntoOperandLocal(caller, pc, value) ? pc + 2 : nullptr;
}

// The operand below when it is a value kept in the caller's own record (asked first: f(a) + f(b)
// keeps one) or the temporary the caller's statement made last, and owns nothing (a temporary or
// kept value that owns something is no number); null otherwise.
[[gnu::always_inline]] inline T* combinedOperand(CallFrame& caller) {
    ValueStack& values = caller.values();
    ValueStack& temporaries = caller.temporaries();
    if (values.count() <= caller.operandBase() ||
        (!caller.ownsOperand(values.top()) &&
         (temporaries.empty() || temporaries.top() != values.top())))
        return nullptr;
    T* left = values.top();
    return left->ownsValue() ? nullptr : left;
}

// The operand below takes the result, plain numbers of any kinds.
template <ValueArithmetic::Operation operation>
Cell* combineWithOperand(CallFrame& caller, Cell* pc, const T& value) {
    T* left = combinedOperand(caller);
    if (!left || !PlainNumbers::apply(operation, *left, value, *left))
        return nullptr;
    return pc + 1;
}

// The same for integer sums and differences, the common case, which wrap and call nothing:
// other kinds are left to combineWithOperand.
template <ValueArithmetic::Operation operation>
Cell* combineIntegers(CallFrame& caller, Cell* pc, const T& value) {
    static_assert(operation != ValueArithmetic::multiply);
    T* left = combinedOperand(caller);
    if (!left || left->getKind() != T::kindInteger || value.getKind() != T::kindInteger)
        return nullptr;
    left->setInteger(PlainNumbers::wrapped<operation == ValueArithmetic::subtract>(
        left->getInteger(), value.getInteger()));
    return pc + 1;
}

// The next instruction is a call: when the instruction after it combines the two values, this
// one waits in the caller's own record.
template <bool plusConstant> Cell* keepForNextCall(CallFrame& caller, Cell* pc, const T& value) {
    auto after =
        static_cast<std::uint8_t>(pc[1 + FusedInstructions::callOperandCells(plusConstant)]);
    bool kept = after >= static_cast<std::uint8_t>(Opcode::Add) &&
                after <= static_cast<std::uint8_t>(Opcode::Multiply) &&
                caller.pushOwnOperand(value);
    return kept ? pc : nullptr;
}

// The general release, out of line, so that the takers save no registers for it. The caller goes
// on from where it stands once the release is done: what a deletion finished there does to the
// caller's code shows.
[[gnu::noinline]] DispatchStep releaseThenGoOn(CallFrame& caller, Cell* next, CallFrame& frame) {
    caller.setPc(next);
    frame.releaseToPool();
    return {&caller, caller.pc()};
}

// A plain release ended the method's last activation, and the codes it kept go: out of line,
// like the general release.
[[gnu::noinline]] DispatchStep freeCodesThenGoOn(MethodCore& method, CallFrame& caller,
                                                 Cell* next) {
    method.freeRetiredCodes();
    return {&caller, next};
}

// The value onto the caller's stack, for the next instruction to take from there.
[[gnu::noinline]] void pushThenEnd(CallFrame& caller, Cell* /*pc*/, CallFrame& frame) {
    ReturnedValue::pushResult(caller, frame.takeResult());
    caller.unlinkCallee();
    if (!frame.releasesPlainly())
        frame.releaseToPool();
    else if (MethodCore* freeing = frame.releasePlainlyToPool())
        freeing->freeRetiredCodes();
}

// Out of line, so that a taker's refusal is a jump to it.
[[gnu::noinline]] DispatchStep pushNumberThenEnd(CallFrame& caller, Cell* pc, CallFrame& frame,
                                                 const T& /*result*/) {
    pushThenEnd(caller, pc, frame);
    return {&caller, caller.pc()};
}

// The caller's next instruction run with the value, a plain number, when it takes it as it is.
using Taker = Cell* (*)(CallFrame& caller, Cell* pc, const T& value);

// A value kept for the next call goes on into that call's step at once, without the dispatch
// loop in between: the call's own return comes back to the combination behind it, which takes
// no further step, so that the steps nest no deeper than one call.
template <Taker take>
constexpr bool leadsIntoCall = take == &keepForNextCall<false> || take == &keepForNextCall<true>;

// A value `take` refuses goes to `others` when there is one (a taker of the cases `take` leaves,
// out of line, so that a taker of the common case that calls nothing saves no registers for
// the calls of the others), else onto the caller's stack.
template <Taker take, bool numberInResult, Taker others = nullptr>
DispatchStep handOnNumberThenEnd(CallFrame& caller, Cell* pc, CallFrame& frame, const T& result);

template <Taker take, bool numberInResult>
[[gnu::noinline]] DispatchStep handOnNumberOutOfLine(CallFrame& caller, Cell* pc, CallFrame& frame,
                                                     const T& result) {
    return handOnNumberThenEnd<take, numberInResult>(caller, pc, frame, result);
}

template <Taker take, bool numberInResult, Taker others>
DispatchStep handOnNumberThenEnd(CallFrame& caller, Cell* pc, CallFrame& frame, const T& result) {
    Cell* next = take(caller, pc, result);
    if (!next) {
        if constexpr (others != nullptr)
            return handOnNumberOutOfLine<others, numberInResult>(caller, pc, frame, result);
        else
            return pushNumberThenEnd(caller, pc, frame, result);
    }
    // The frame's end once the caller has the value: unlinked, then released, plainly when a
    // plain entry set it up and it got nothing more (with `numberInResult` a fused return asked
    // for the temporaries already). Each call here is a jump: none stands behind an inlined
    // function's return.
    caller.unlinkCallee();
    if (!(numberInResult ? frame.keepsOnlyPlainSlots() : frame.releasesPlainly()))
        return releaseThenGoOn(caller, next, frame);
    if (MethodCore* freeing = frame.releasePlainlyToPool())
        return freeCodesThenGoOn(*freeing, caller, next);
    // Only a fused return's end hands a step on: handOnThenEnd takes the counter alone from it.
    if constexpr (numberInResult && leadsIntoCall<take>) {
        // Fused steps are there while plain returns are allowed: the debugger's variants hold
        // both back.
        if (OpcodeTable::Step step =
                OpcodeTable::interpreterSteps()[static_cast<std::uint8_t>(*next)])
            return step(caller, next + 1);
    }
    return {&caller, next};
}

template <Taker take, Taker others = nullptr>
void handOnThenEnd(CallFrame& caller, Cell* pc, CallFrame& frame) {
    const T& result = *frame.result();
    if (!T::isPlainNumberKind(result.getKind())) {
        pushThenEnd(caller, pc, frame);
        return;
    }
    caller.setPc(handOnNumberThenEnd<take, false, others>(caller, pc, frame, result).pc);
}

// By the caller's next instruction, the takers' ends as `hand` makes them, the push elsewhere.
template <typename End, typename Hand> constexpr std::array<End, 256> endsBy(End push, Hand hand) {
    std::array<End, 256> table{};
    table.fill(push);
    table[static_cast<std::uint8_t>(Opcode::StoreLocal)] =
        hand.template operator()<&storeIntoLocal>();
    table[FusedInstructions::storeLocalReturn] =
        hand.template operator()<&storeIntoLocalBeforeReturn>();
    table[static_cast<std::uint8_t>(Opcode::Add)] =
        hand.template operator()<&combineIntegers<ValueArithmetic::add>,
                                 &combineWithOperand<ValueArithmetic::add>>();
    table[static_cast<std::uint8_t>(Opcode::Subtract)] =
        hand.template operator()<&combineIntegers<ValueArithmetic::subtract>,
                                 &combineWithOperand<ValueArithmetic::subtract>>();
    table[static_cast<std::uint8_t>(Opcode::Multiply)] =
        hand.template operator()<&combineWithOperand<ValueArithmetic::multiply>>();
    table[FusedInstructions::callWithLocal] = hand.template operator()<&keepForNextCall<false>>();
    table[FusedInstructions::callWithLocalConstantSum] =
        hand.template operator()<&keepForNextCall<true>>();
    return table;
}

} // namespace

// By the caller's next instruction: one small function for each instruction that takes the
// value, so that the choice is one indirect jump.
constinit const std::array<ReturnedValue::End, 256> ReturnedValue::ends_ = endsBy<End>(
    &pushThenEnd,
    []<Taker take, Taker others = nullptr>() { return &handOnThenEnd<take, others>; });

constinit const std::array<ReturnedValue::NumberEnd, 256> ReturnedValue::numberEnds_ =
    endsBy<NumberEnd>(
        &pushNumberThenEnd, []<Taker take, Taker others = nullptr>() {
            return &handOnNumberThenEnd<take, true, others>;
        });

void ReturnedValue::pushResult(CallFrame& caller, TransientObject* result) {
    if (result == &MethodLanguageStatics::voidValue) {
        caller.values().push(result);
        return;
    }
    result->setStorage(TransientObject::storageTemporary);
    caller.pushTemporary(result);
}
