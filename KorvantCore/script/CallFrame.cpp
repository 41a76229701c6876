#include "KorvantCore/script/CallFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ChildIndexStamp.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/CallShape.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Records a frame keeps above its slots for operands of its own (pushOwnOperand).
constexpr std::uint32_t operandRecordCount = 4;

static_assert(CallFrame::recordBytes == sizeof(TransientObject));

ObjLink* linkTo(TolvaneObject* object) {
    return object ? object->getObjLink() : nullptr;
}

TolvaneObject* linked(ObjLink* link) {
    // Frames link model objects only.
    return link ? static_cast<TolvaneObject*>(link->getOLObject()) : nullptr;
}

void unlink(ObjLink*& link) {
    if (link)
        link->forgetIt();
    link = nullptr;
}

// Shared values (void, the booleans, the code's constants) belong to no frame.
void releaseOwned(TransientObject* value) {
    if (value && value->storage() != TransientObject::storageConstant)
        TransientObject::recycle(value);
}

} // namespace

CallFrame::CallFrame() = default;

CallFrame::CallFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
                     std::vector<TransientObject*> arguments, TolvaneObject* deletionRoot) {
    attach(method, self, trigger, form, deletionRoot);
    queueArguments(std::move(arguments));
}

CallFrame::~CallFrame() {
    release();
    for (TransientObject* callee : callees_)
        TransientObject::recycle(callee);
    delete[] records_;
}

void CallFrame::addCalleeRecord() {
    TransientObject* record = TransientObject::allocate();
    // The frame's own: no statement's end or release recycles it.
    record->setStorage(TransientObject::storageConstant);
    callees_.push_back(record);
}

void CallFrame::attach(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger, Form form,
                       TolvaneObject* deletionRoot) {
    // A free frame keeps what its last call left in the fields every attach sets.
    method_ = &method;
    holdsMore_ = true;
    self_ = linkTo(self);
    plainSelf_ = nullptr;
    trigger_ = linkTo(trigger);
    triggerHolder_ = nullptr;
    caller_ = callee_ = nullptr;
    depth_ = 0;
    kind_ = kindMethod;
    location_ = nullptr;
    pc_ = codeEnd_ = nullptr;
    paramCount_ = localCount_ = 0;
    form_ = form;
    mode_ = form == Form::constructor ? modeConstructor
            : form == Form::deletion  ? modeDeletion
                                      : modeOrdinary;
    if (deletionRoot)
        pendingDeletion_.add(*deletionRoot);
    method.raiseActiveCount();
}

void CallFrame::attachCall(MethodCore& method, CallFrame& caller) {
    method_ = &method;
    plainSelf_ = &caller.method_->owner();
    triggerHolder_ = caller.triggerHolder_ ? caller.triggerHolder_ : &caller;
    form_ = Form::ordinary;
    kind_ = kindMethod;
    mode_ = modeOrdinary;
    callee_ = nullptr;
    method.raiseActiveCount();
    linkCaller(&caller);
}

void CallFrame::release() {
    if (!method_)
        return;
    if (watches() || suspendedEntry_)
        Interpreter::dropWaitState(*this);
    releaseOperands();
    if (plainSlots_ > 0) {
        // Locals a compile added after the entry lie above the plain slots.
        while (values_.count() > plainSlots_)
            releaseSlotValue(values_.pop());
        for (std::uint32_t slot = 0; slot < plainSlots_; ++slot)
            records_[slot].releaseIfOwned();
        plainSlots_ = 0;
    } else {
        while (values_.count() > paramCount_ + 1)
            releaseSlotValue(values_.pop());
        releaseParameters();
        // A result nobody took or dropped is released with its record.
        if (!values_.empty() && ownsRecord(values_[0]))
            values_[0]->releaseIfOwned();
    }
    values_.cutTo(0);
    method_->lowerActiveCount();
    method_ = nullptr;
    // The links, the pointers into the code, the chain and the counts stay as they were: the
    // next attach sets them again.
    unlink(self_);
    unlink(trigger_);
    // A frame that ends without its caller finishing the deletion gives the uses up here.
    if (!pendingDeletion_.empty())
        pendingDeletion_.finish(false);
    if (!arguments_.empty()) {
        for (TransientObject* argument : arguments_)
            TransientObject::recycle(argument);
        arguments_.clear();
    }
    if (failed_)
        clearError();
    holdsMore_ = false;
}

void CallFrame::releasePlainRecords() {
    for (std::uint32_t slot = 0; slot < plainSlots_; ++slot)
        records_[slot].releaseIfOwned();
}

void CallFrame::releaseParameters() {
    // By-reference parameters are the caller's variables, unless the binding gave the slot a
    // value of the frame's own (a temporary or one of the frame's records). The marks were taken
    // at binding: the method's declarations may have changed since.
    while (values_.count() > 1) {
        TransientObject* parameter = values_.pop();
        std::size_t index = values_.count() - 1;
        if (ownsRecord(parameter))
            parameter->releaseIfOwned();
        else if (index >= byReference_.size() || !byReference_[index] ||
                 parameter->storage() == TransientObject::storageTemporary)
            releaseOwned(parameter);
    }
    byReference_.clear();
}

TransientObject* CallFrame::nextOwnRecord() {
    std::uint32_t slot = values_.count();
    return slot < recordCount_ ? &records_[slot] : nullptr;
}

void CallFrame::releaseSlotValue(TransientObject* value) {
    if (ownsRecord(value))
        value->releaseIfOwned();
    else
        releaseOwned(value);
}

void CallFrame::releaseOperandsAbove(std::uint32_t count) {
    // Above the locals only loop counters and bounds are the frame's own: other operands are
    // temporaries, variables or shared values. The operands are looked at before the
    // temporaries go back to their pool, where a released record's first bytes are no longer
    // its own and could pass for a loop counter's.
    while (values_.count() > count) {
        TransientObject* operand = values_.pop();
        if (operand->storage() == TransientObject::storageLoop)
            TransientObject::recycle(operand);
    }
    releaseTemporaries();
}

TolvaneObject* CallFrame::self() const {
    return plainSelf_ ? plainSelf_ : linked(self_);
}

TolvaneObject* CallFrame::trigger() const {
    return linked(triggerHolder_ ? triggerHolder_->trigger_ : trigger_);
}

void CallFrame::setLinks(TolvaneObject* self, TolvaneObject* trigger) {
    holdsMore_ = true;
    unlink(self_);
    plainSelf_ = nullptr;
    self_ = linkTo(self);
    unlink(trigger_);
    triggerHolder_ = nullptr;
    trigger_ = linkTo(trigger);
}

void CallFrame::holdSelf() {
    if (!plainSelf_)
        return;
    self_ = linkTo(plainSelf_);
    plainSelf_ = nullptr;
    holdsMore_ = true;
}

void CallFrame::moveActivationTo(MethodCore& core) {
    method_->lowerActiveCount();
    method_ = &core;
    core.raiseActiveCount();
}

void CallFrame::fail(const char* text) {
    Interpreter::dropWaitState(*this);
    failed_ = true;
    holdsMore_ = true;
    errorText_ = text ? text : "";
    if (Interpreter::currentFrame() == this)
        Interpreter::stopDispatch();
}

void CallFrame::raiseError(std::uint32_t id) {
    fail(loadResourceStringUtf8(id));
}

void CallFrame::clearError() {
    failed_ = false;
    errorText_.clear();
}

bool CallFrame::reportControlError(int controlIndex) const {
    return ResMessage::loadUtf8With2(controlErrorMessage,
                                     MsgArg::fromString(loadResourceStringAsUtf8(
                                         IntActList::controlNameMessage(controlIndex))),
                                     MsgArg::fromString(errorText_.c_str()))
        .reportErrorUtf8();
}

TransientObject* CallFrame::freshResult() {
    const TypeSpec* type = method_->resultType();
    if (!type)
        return &MethodLanguageStatics::voidValue;
    TransientObject* record = ::new (&records_[0]) TransientObject;
    record->resetFromDecl(type->asDeclaration());
    return record;
}

void CallFrame::resetResult() {
    dropResult();
    values_[0] = freshResult();
}

TransientObject* CallFrame::takeResult() {
    TransientObject* result = values_[0];
    values_[0] = &MethodLanguageStatics::voidValue;
    if (!ownsRecord(result))
        return result;
    TransientObject* record = TransientObject::allocate();
    record->takeOver(*result);
    return record;
}

void CallFrame::dropResult() {
    releaseSlotValue(values_[0]);
    values_[0] = &MethodLanguageStatics::voidValue;
}

void CallFrame::locateOwner(NwObj& owner, std::uint64_t stamp) {
    ownerLocation_ = owner.getFrameOrFolder();
    // Only a frame or folder, or what lies right in one, moves with a change of children. A unit
    // is carried from place to place (and a deleted one's address taken by a new unit) with no
    // such change: its location is looked up at every call.
    NwObj* holder = owner.location();
    bool settled = ownerLocation_ == &owner || (holder && holder == ownerLocation_);
    locatedOwner_ = settled ? &owner : nullptr;
    locatedStamp_ = stamp;
}

inline void CallFrame::reserveRecords(std::uint32_t slots) {
    if (slots + operandRecordCount > recordCount_)
        growRecords(slots);
}

void CallFrame::growRecords(std::uint32_t slots) {
    // Nothing holds the records of a frame that enters code: they may move, and no entry of
    // the value stack points at them then.
    laidOutSlots_ = 0;
    delete[] records_;
    recordCount_ = std::max(slots + operandRecordCount, 2 * recordCount_);
    records_ = new TransientObject[recordCount_];
}

[[gnu::always_inline]] inline void CallFrame::enterCodeOf(MethodCore& method) {
    // A frame mostly runs the core it ran last, whose location stays until a frame or folder
    // changes its children.
    NwObj* owner = &method.owner();
    std::uint64_t stamp = ChildIndexStamp::current();
    if (owner != locatedOwner_ || stamp != locatedStamp_)
        locateOwner(*owner, stamp);
    location_ = ownerLocation_;
    const ByteCode* code = method.code();
    setCode(code->cells(), code->cellsEnd());
}

inline void CallFrame::startCode(std::uint32_t slots) {
    enterCodeOf(*method_);
    values_.cutTo(0);
    temporaries_.cutTo(0);
    byReference_.clear();
    plainSlots_ = 0;
    paramCount_ = localCount_ = 0;
    reserveRecords(slots);
}

void CallFrame::enterCode() {
    startCode(1 + method_->parameters().count() + method_->locals().count());
    // The general set-up pushes whatever each slot needs.
    laidOutSlots_ = 0;
    values_.push(freshResult());
}

inline void CallFrame::startPlainRecords(const CallShape& shape) {
    std::uint32_t slots = shape.slotCount();
    reserveRecords(slots);
    // The records own nothing between calls, and nothing the shape holds is owned. A few
    // slots: a copy of one record's fixed size is inlined, where one of the whole run would be
    // a call of memcpy.
    TransientObject* records = records_;
    const TransientObject* first = shape.slots();
    for (std::uint32_t slot = 0; slot < slots; ++slot)
        std::memcpy(static_cast<void*>(&records[slot]), &first[slot], sizeof(TransientObject));
}

inline void CallFrame::layOutPlainSlots(const CallShape& shape) {
    std::uint32_t slots = shape.slotCount();
    // A stack grown can only be for more slots than were laid out.
    values_.cutTo(0);
    values_.reserve(slots);
    values_.cutTo(slots);
    TransientObject** entries = &values_[0];
    entries[0] = shape.hasResult() ? &records_[0] : &MethodLanguageStatics::voidValue;
    if (slots > laidOutSlots_)
        for (std::uint32_t slot = 1; slot < slots; ++slot)
            entries[slot] = &records_[slot];
    // The running code's operands overwrite the entries above its slots.
    laidOutSlots_ = slots;
    paramCount_ = shape.parameterCount();
    localCount_ = shape.localCount();
    plainSlots_ = slots;
}

void CallFrame::failTooDeep() {
    Interpreter::setCurrentFrame(this);
    raiseError(Interpreter::callDepthExceeded);
}

template <typename Bind>
inline CallFrame* CallFrame::enterPlain(CallFrame& caller, MethodCore& method, std::uint32_t count,
                                        Bind bind) {
    const CallShape* shape = method.code()->shape();
    if (!shape || caller.kind_ == kindFormula || Profiler::isActive() ||
        !shape->fits(method.parameters(), method.locals()) || count > shape->parameterCount() ||
        count < shape->requiredCount())
        return nullptr;
    CallFrame* frame = CallFramePool::take();
    frame->startPlainRecords(*shape);
    if (!bind(frame->records_ + 1)) {
        // Records own nothing between calls: the frame goes back as it came.
        CallFramePool::give(frame);
        return nullptr;
    }
    // A released frame has an empty value stack, no temporaries, no by-reference marks, no
    // callee record in use and no error: only what differs from call to call is set here.
    frame->attachCall(method, caller);
    frame->enterCodeOf(method);
    frame->layOutPlainSlots(*shape);
    if (frame->depth_ >= Interpreter::callDepthLimit()) {
        frame->failTooDeep();
        return frame;
    }
    // A frame that has just entered its code has no statement values to release yet.
    if (frame->atPlainStatementEnd())
        ++frame->pc_;
    Interpreter::setCurrentFrame(frame);
    return frame;
}

CallFrame* CallFrame::enterPlainCall(CallFrame& caller, MethodCore& method,
                                     TransientObject* const* arguments, std::uint32_t count) {
    return enterPlain(caller, method, count, [arguments, count](TransientObject* parameters) {
        for (std::uint32_t i = 0; i < count; ++i)
            if (!PlainNumbers::bind(parameters[i], *arguments[i]))
                return false;
        return true;
    });
}

namespace {

[[gnu::cold]] [[gnu::noinline]] void callGenerally(CallFrame& caller, MethodCore& method,
                                                   TransientObject* argument) {
    Interpreter::enterCall(caller, method, &argument, 1);
}

[[gnu::cold]] [[gnu::noinline]] void callGenerallyWithSum(CallFrame& caller, MethodCore& method,
                                                          const TransientObject& value,
                                                          std::int32_t addend) {
    // The sum is the statement's value; the binding copies it into the parameter.
    TransientObject sum;
    PlainNumbers::addInteger(value, addend, sum);
    callGenerally(caller, method, &sum);
}

} // namespace

void CallFrame::callWithArgument(CallFrame& caller, MethodCore& method, TransientObject& argument) {
    if (!enterPlain(caller, method, 1, [&argument](TransientObject* parameters) {
            return PlainNumbers::bind(parameters[0], argument);
        }))
        callGenerally(caller, method, &argument);
}

void CallFrame::callWithSum(CallFrame& caller, MethodCore& method, const TransientObject& value,
                            std::int32_t addend) {
    if (!enterPlain(caller, method, 1, [&value, addend](TransientObject* parameters) {
            return PlainNumbers::bindSum(parameters[0], value, addend);
        }))
        callGenerallyWithSum(caller, method, value, addend);
}

void CallFrame::addLocals() {
    const TypeSpecTable& locals = method_->locals();
    if (localCount_ >= locals.count())
        return;
    values_.reserve(locals.count() - std::min(localCount_, locals.count()));
    for (; localCount_ < locals.count(); ++localCount_) {
        const TransientObject& declaration = locals[localCount_].asDeclaration();
        TransientObject* record = nextOwnRecord();
        if (record)
            record->initLocalFromDecl(declaration);
        else
            record = TransientObject::newLocalFromDecl(declaration);
        values_.push(record);
    }
}

void CallFrame::finishCode() {
    pc_ = codeEnd_;
    Interpreter::codeFinished(*this);
}

void CallFrame::linkCaller(CallFrame* caller) {
    caller_ = caller;
    caller->callee_ = this;
    depth_ = caller->depth_ + 1;
}

void CallFrame::watch(TolvaneObject& object, ZYQ_TableStringEntry* attribute) {
    std::uint64_t registration = 0;
    if (object.addObserver(registration, suspendedEntry_, attribute)) {
        watched_.push_back({linkTo(&object), registration});
        holdsMore_ = true;
    }
}

void CallFrame::unregisterObservers() {
    for (Watched& watched : watched_) {
        if (TolvaneObject* object = linked(watched.object))
            object->removeObserver(suspendedEntry_, watched.registration);
        unlink(watched.object);
    }
    watched_.clear();
}
