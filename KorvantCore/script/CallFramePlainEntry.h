// The plain call's set-up, inline where a call instruction starts one: the instruction and
// the set-up are one function, with only the refusals and the pool's growth out of line.
#pragma once

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallAnswer.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/TransientObject.h"

#include <cassert>
#include <cstdint>
#include <cstring>

inline void CallFrame::linkCaller(CallFrame* caller) {
    linkCallerAt(caller, caller->depth_ + 1);
}

inline void CallFrame::linkCallerAt(CallFrame* caller, std::int32_t depth) {
    caller_ = caller;
    caller->callee_ = this;
    depth_ = depth;
}

inline void CallFrame::attachCall(MethodCore& method, CallFrame& caller) {
    attachCallAt(method, caller, caller.depth_ + 1);
}

inline void CallFrame::attachCallAt(MethodCore& method, CallFrame& caller, std::int32_t depth) {
    method_ = &method;
    plainSelf_ = &caller.method_->owner();
    triggerHolder_ = caller.triggerHolder_;
    // A free frame is an ordinary method call already (see release).
    callee_ = nullptr;
    method.raiseActiveCount();
    linkCallerAt(&caller, depth);
}

inline void CallFrame::reserveRecords(std::uint32_t slots) {
    if (slots + operandRecordCount > recordCount_)
        growRecords(slots);
}

inline void CallFrame::enterLocatedCode(MethodCore& method) {
    location_ = ownerLocation_;
    const ByteCode* code = method.code();
    setCode(code->cells(), code->cellsEnd());
}

[[gnu::always_inline]] inline void CallFrame::enterCodeOf(MethodCore& method) {
    // A frame mostly runs the core it ran last, whose location stays until a frame or folder
    // changes its children.
    NwObj* owner = &method.owner();
    std::uint64_t stamp = ChildIndexStamp::current();
    if (owner != locatedOwner_ || stamp != locatedStamp_)
        locateOwner(*owner, stamp);
    enterLocatedCode(method);
}

[[gnu::always_inline]] inline TransientObject* CallFrame::copyPlainRecords(const CallShape& shape,
                                                                           std::uint32_t known) {
    std::uint32_t slots = shape.slotCount();
    // The records own nothing between calls, and nothing the shape holds is owned. A few
    // slots: a copy of one record's fixed size is inlined, where one of the whole run would be
    // a call of memcpy. The known slots (a constant count where the instruction fixes it) are
    // copied with no test between them.
    TransientObject* records = records_;
    const TransientObject* first = shape.slots();
    std::uint32_t slot = 0;
    for (; slot < known; ++slot)
        std::memcpy(static_cast<void*>(&records[slot]), &first[slot], sizeof(TransientObject));
    for (; slot < slots; ++slot)
        std::memcpy(static_cast<void*>(&records[slot]), &first[slot], sizeof(TransientObject));
    return records;
}

inline TransientObject* CallFrame::startPlainRecords(const CallShape& shape, std::uint32_t known) {
    reserveRecords(shape.slotCount());
    return copyPlainRecords(shape, known);
}

inline void CallFrame::layOutPlainSlots(const CallShape& shape) {
    // A stack grown can only be for more slots than were laid out.
    values_.cutTo(0);
    values_.reserve(shape.slotCount());
    layOutPlainSlotsInPlace(shape);
}

[[gnu::always_inline]] inline void CallFrame::layOutPlainSlotsInPlace(const CallShape& shape) {
    std::uint32_t slots = shape.slotCount();
    values_.cutTo(slots);
    TransientObject** entries = &values_[0];
    entries[0] = shape.hasResult() ? &records_[0] : &MethodLanguageStatics::voidValue;
    // A frame is mostly taken again by a core of the same slot count: nothing to store then.
    if (slots != laidOutSlots_) {
        if (slots > laidOutSlots_)
            for (std::uint32_t slot = 1; slot < slots; ++slot)
                entries[slot] = &records_[slot];
        // The running code's operands overwrite the entries above its slots.
        laidOutSlots_ = slots;
    }
    paramCount_ = shape.parameterCount();
    localCount_ = shape.localCount();
    operandBase_ = slots;
    plainSlots_ = slots;
    laidOutLayout_ = shape.layout();
}

inline const CallShape* CallFrame::plainShape(const CallFrame& caller, MethodCore& method,
                                              std::uint32_t count) {
    const CallShape* shape = method.code()->shape();
    if (!shape || caller.kind_ == kindFormula || Profiler::isActive() ||
        !shape->fits(method.parameters(), method.locals(), method.resultType()) ||
        !shape->accepts(count))
        return nullptr;
    return shape;
}

inline const CallShape* CallFrame::plainShapeAt(CallAnswer& answer, const CallFrame& caller,
                                                MethodCore& method, std::uint32_t count) {
    const CallShape* shape = plainShape(caller, method, count);
    answer.shape = shape;
    // A site whose call is not plain finds out again: the profiler goes off, a formula ends.
    answer.shapeStamp = shape ? CallShape::fitStamp() : 0;
    return shape;
}

[[gnu::always_inline]] inline const CallShape*
CallFrame::rememberedShape(const CallAnswer& answer, const CallFrame& caller,
                           [[maybe_unused]] MethodCore& method,
                           [[maybe_unused]] std::uint32_t count) {
    // The profiler, which plain calls do not serve, advances the stamp when it goes on.
    if (answer.shapeStamp != CallShape::fitStamp() || caller.kind_ == kindFormula)
        return nullptr;
    assert(answer.shape && answer.shape == plainShape(caller, method, count));
    // A stamp is kept with a shape only (plainShapeAt): the entry need not test for none.
    if (!answer.shape)
        __builtin_unreachable();
    return answer.shape;
}

inline bool CallFrame::hasRoomFor(const CallShape& shape) const {
    // A free frame's value stack is empty: room for the slots is its capacity.
    std::uint32_t slots = shape.slotCount();
    return slots + operandRecordCount <= recordCount_ && slots <= values_.capacity();
}

inline bool CallFrame::isLocatedFor(const MethodCore& method) const {
    return &method.owner() == locatedOwner_ && ChildIndexStamp::current() == locatedStamp_;
}

inline bool CallFrame::holdsLayoutOf(const CallShape& shape) const {
    if (laidOutLayout_ != shape.layout())
        return false;
    // Records and stack never shrink, and whatever replaces an entry of a slot forgets the
    // layout.
    assert(hasRoomFor(shape) && paramCount_ == shape.parameterCount() &&
           localCount_ == shape.localCount() && plainSlots_ == shape.slotCount() &&
           laidOutSlots_ == shape.slotCount());
    assert(values_[0] == (shape.hasResult() ? &records_[0] : &MethodLanguageStatics::voidValue));
    for (std::uint32_t slot = 1; slot < shape.slotCount(); ++slot)
        assert(values_[slot] == &records_[slot]);
    return true;
}

inline void CallFrame::startPlainRun() {
    // A frame that has just entered its code has no statement values to release yet.
    if (atPlainStatementEnd())
        ++pc_;
    Interpreter::running_ = this;
}

template <bool straight, typename Bind>
[[gnu::always_inline]] inline CallFrame*
CallFrame::enterPlain(CallFrame& caller, MethodCore& method, const CallShape* shape,
                      std::uint32_t count, Bind bind) {
    // Read once: the stores below may alias the caller for the compiler.
    std::int32_t depth = caller.depth_ + 1;
    if (!shape || (straight && depth >= Interpreter::depthLimit_))
        return nullptr;
    // The result's slot and the parameters that get an argument are there: plainShape checked
    // the count.
    std::uint32_t known = 1 + count;
    if constexpr (straight) {
        // The frame is taken only once it is sure to run the call: a refusal leaves the pool as
        // it was, with nothing to keep for putting it back.
        CallFrame* frame = CallFramePool::peekFree();
        if (!frame)
            return nullptr;
        // A frame mostly serves calls of one layout at its depth: it has the room and the entries
        // for it already.
        if (frame->holdsLayoutOf(*shape))
            return frame->enterStraight<true>(caller, method, *shape, depth, known, bind);
        return frame->enterStraight<false>(caller, method, *shape, depth, known, bind);
    }
    CallFrame* frame = CallFramePool::take();
    if (!bind(frame->startPlainRecords(*shape, known) + 1)) {
        // Records own nothing between calls: the frame goes back as it came.
        CallFramePool::give(frame);
        return nullptr;
    }
    // A released frame has an empty value stack, no temporaries, no by-reference marks, no
    // callee record in use and no error: only what differs from call to call is set here.
    frame->attachCallAt(method, caller, depth);
    frame->enterCodeOf(method);
    frame->layOutPlainSlots(*shape);
    if (frame->depth_ >= Interpreter::depthLimit_) {
        frame->failTooDeep();
        return frame;
    }
    frame->startPlainRun();
    return frame;
}

template <bool laidOut, typename Bind>
[[gnu::always_inline]] inline CallFrame*
CallFrame::enterStraight(CallFrame& caller, MethodCore& method, const CallShape& shape,
                         std::int32_t depth, std::uint32_t known, Bind bind) {
    // Records own nothing between calls: those of a free frame may be written.
    if (!(laidOut || hasRoomFor(shape)) || !isLocatedFor(method) ||
        !bind(copyPlainRecords(shape, known) + 1)) {
        CallFramePool::leavePeeked(this);
        return nullptr;
    }
    CallFramePool::takePeeked(this);
    attachCallAt(method, caller, depth);
    enterLocatedCode(method);
    if (laidOut)
        values_.cutTo(shape.slotCount());
    else
        layOutPlainSlotsInPlace(shape);
    startPlainRun();
    return this;
}

[[gnu::always_inline]] inline void CallFrame::callWithArgument(CallAnswer& answer,
                                                               CallFrame& caller,
                                                               MethodCore& method,
                                                               TransientObject& argument) {
    if (!enterPlain<false>(caller, method, plainShapeAt(answer, caller, method, 1), 1,
                           [&argument](TransientObject* parameters) {
                               return PlainNumbers::bind(parameters[0], argument);
                           }))
        callGenerally(caller, method, &argument);
}

[[gnu::always_inline]] inline CallFrame*
CallFrame::callStraightWithArgument(const CallAnswer& answer, CallFrame& caller, MethodCore& method,
                                    const TransientObject& argument) {
    return enterPlain<true>(caller, method, rememberedShape(answer, caller, method, 1), 1,
                            [&argument](TransientObject* parameters) {
                                return PlainNumbers::bindInteger(parameters[0], argument) ||
                                       PlainNumbers::bind(parameters[0], argument);
                            });
}

[[gnu::always_inline]] inline CallFrame*
CallFrame::callStraightWithSum(const CallAnswer& answer, CallFrame& caller, MethodCore& method,
                               const TransientObject& value, const ByteCode::Cell& addend) {
    // The cell is read only when the sum is bound: no register holds it through the tests.
    return enterPlain<true>(caller, method, rememberedShape(answer, caller, method, 1), 1,
                            [&value, &addend](TransientObject* parameters) {
                                return PlainNumbers::bindIntegerSum(parameters[0], value,
                                                                    ByteCode::lowOf(addend));
                            });
}

[[gnu::always_inline]] inline void CallFrame::callWithSum(CallAnswer& answer, CallFrame& caller,
                                                          MethodCore& method,
                                                          const TransientObject& value,
                                                          std::int32_t addend) {
    if (!enterPlain<false>(caller, method, plainShapeAt(answer, caller, method, 1), 1,
                           [&value, addend](TransientObject* parameters) {
                               return PlainNumbers::bindSum(parameters[0], value, addend);
                           }))
        callGenerallyWithSum(caller, method, value, addend);
}
