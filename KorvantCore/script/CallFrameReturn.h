// The parts of CallFrame that every return from a plain call runs, the operand records that
// arithmetic takes and the integer answers added to the top, inline where they run: they need
// the pool, the records, the method's activation count and the plain-number arithmetic, which
// CallFrame.h leaves to its users.
#pragma once

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/DispatchStep.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/PlainReturns.h"
#include "KorvantCore/script/ReturnedValue.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

inline TransientObject* CallFrame::ownOperandInPlaceOfTop(const TransientObject* keep) {
    std::uint32_t position = values_.count() - 1;
    if (values_.count() == 0 || position < operandBase() || position >= recordCount_ ||
        &records_[position] == keep)
        return nullptr;
    TransientObject* record = &records_[position];
    record->setStorage(TransientObject::storageConstant);
    values_.top() = record;
    return record;
}

inline TransientObject& CallFrame::temporaryInPlaceOfTop() {
    TransientObject* result = TransientObject::allocate();
    temporaries_.push(result);
    values_.top() = result;
    return *result;
}

inline TransientObject* CallFrame::recentTemporaryOnTop() {
    TransientObject* top = values_.top();
    std::uint32_t count = temporaries_.count();
    if (count > 0 &&
        (temporaries_[count - 1] == top || (count > 1 && temporaries_[count - 2] == top)))
        return top;
    return nullptr;
}

inline TransientObject& CallFrame::numberRecordInPlaceOfTop(const TransientObject* keep) {
    if (TransientObject* top = recentTemporaryOnTop())
        return *top;
    if (TransientObject* own = ownOperandInPlaceOfTop(keep))
        return *own;
    return temporaryInPlaceOfTop();
}

[[gnu::always_inline]] inline bool CallFrame::addIntegerToTop(std::int32_t answer) {
    using T = TransientObject;
    if (static_cast<std::uint8_t>(*pc_) != static_cast<std::uint8_t>(Opcode::Add) ||
        values_.count() <= operandBase() || !T::isPlainNumberKind(values_.top()->getKind()))
        return false;
    ++pc_;
    const T& left = *values_.top();
    T* stored = static_cast<std::uint8_t>(*pc_) == static_cast<std::uint8_t>(Opcode::StoreLocal)
                    ? slot(ByteCode::lowOf(pc_[1]))
                    : nullptr;
    // An integer sum stored into an integer local, the common case, needs no record of its own.
    if (stored && stored->getKind() == T::kindInteger && left.getKind() == T::kindInteger) {
        stored->setInteger(PlainNumbers::wrappedSum(left.getInteger(), answer));
        values_.pop();
        jumpPastStatementEnd(pc_ + 2);
        return true;
    }
    PlainNumbers::addInteger(left, answer, numberRecordInPlaceOfTop(nullptr));
    if (stored && PlainNumbers::store(*stored, *values_.top())) {
        values_.pop();
        jumpPastStatementEnd(pc_ + 2);
    }
    return true;
}

[[gnu::always_inline]] inline MethodCore* CallFrame::releasePlainlyToPool() {
    // The records of plain slots own nothing: their kinds own nothing and every store keeps a
    // slot's kind, so that the release looks at none of them (a checking build does).
    assert(std::none_of(records_, records_ + plainSlots_,
                        [](const TransientObject& record) { return record.ownsValue(); }));
    values_.cutTo(0);
    calleesInUse_ = 0;
    MethodCore& method = *method_;
    method_ = nullptr;
    CallFramePool::give(this);
    return method.lowersLastKeepingCodes() ? &method : nullptr;
}

inline bool CallFrame::returnsInDispatch() {
    if (!caller_ || !temporaries_.empty() || !PlainReturns::allowed())
        return false;
    Interpreter::running_ = caller_;
    return true;
}

inline void CallFrame::returnInDispatch() {
    if (returnsInDispatch())
        ReturnedValue::returnTo(*caller_, *this);
    else
        returnFromCode();
}

inline DispatchStep CallFrame::returnFromStep(ByteCode::Cell* pc) {
    pc_ = pc;
    returnFromCode();
    return DispatchStep::ofRunning();
}

inline TransientObject* CallFrame::takeOwnOperandRecord() {
    std::uint32_t position = values_.count();
    // A stack without room refuses too: the value then goes onto it the general way, and a
    // return that hands it on here calls nothing.
    if (position < operandBase() || position >= recordCount_ || position == values_.capacity())
        return nullptr;
    TransientObject* record = &records_[position];
    values_.push(record);
    return record;
}

inline TransientObject* CallFrame::pushOwnOperandRecord() {
    TransientObject* record = takeOwnOperandRecord();
    if (record)
        record->setStorage(TransientObject::storageConstant);
    return record;
}

inline bool CallFrame::pushOwnOperand(const TransientObject& value) {
    TransientObject* record = takeOwnOperandRecord();
    if (!record)
        return false;
    // The frame's records own nothing outside the slots of a running call; the value owns
    // nothing either: a copy of its bytes is the value.
    std::memcpy(static_cast<void*>(record), &value, sizeof(TransientObject));
    record->setStorage(TransientObject::storageConstant);
    return true;
}
