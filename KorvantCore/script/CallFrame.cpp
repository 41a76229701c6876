#include "KorvantCore/script/CallFrame.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFramePlainEntry.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/CallFrameReturn.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/PlainNumbers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <utility>

namespace {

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
    triggerHolder_ = this;
    caller_ = callee_ = nullptr;
    depth_ = 0;
    kind_ = kindMethod;
    location_ = nullptr;
    pc_ = codeEnd_ = nullptr;
    paramCount_ = localCount_ = 0;
    countsChanged();
    form_ = form;
    mode_ = form == Form::constructor ? modeConstructor
            : form == Form::deletion  ? modeDeletion
                                      : modeOrdinary;
    if (deletionRoot)
        pendingDeletion_.add(*deletionRoot);
    method.raiseActiveCount();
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
        laidOutLayout_ = noLayout;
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
    // As a call from code takes it: attachCall sets none of these.
    form_ = Form::ordinary;
    kind_ = kindMethod;
    mode_ = modeOrdinary;
    // The links, the pointers into the code, the chain and the counts stay as they were: the
    // next attach sets them again.
    unlink(self_);
    unlink(trigger_);
    if (!arguments_.empty()) {
        for (TransientObject* argument : arguments_)
            TransientObject::recycle(argument);
        arguments_.clear();
    }
    if (failed_)
        clearError();
    parkedCell_ = -1;
    holdsMore_ = false;
    // Last: an object kept may own the core and the values the frame ran on, and its deletion
    // is finished once the frame has given them up.
    pendingDeletion_.finish();
}

bool CallFrame::createListFor(CallFrame& frame, ListVar& variable, TransientObject*& entry) {
    bool standsInEntry = entry->getKind() == TransientObject::kindVoid;
    if (!standsInEntry && entry->getPointer() != &variable)
        return false;
    TransientObject* failure = TransientObject::allocate();
    bool made = variable.create(nullptr, 0, *failure, &frame.method().owner());
    TransientObject::recycle(failure);
    if (!made)
        return false;
    List* list = variable.list();
    if (std::pair<std::int32_t, std::int32_t> cell = variable.pendingPosition(); cell.first >= 0)
        list->setCursor(cell.first, cell.second);
    if (standsInEntry) {
        TransientObject* value = TransientObject::allocate();
        value->setList(list);
        frame.temporaries().push(value);
        entry = value;
    }
    return true;
}

void CallFrame::releaseToPool() {
    release();
    CallFramePool::give(this);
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

TransientObject* CallFrame::pushAnswer(TransientObject& answer) {
    if (answer.getKind() == TransientObject::kindVoid) {
        values_.push(&MethodLanguageStatics::voidValue);
        return &MethodLanguageStatics::voidValue;
    }
    // A text shared with its cell or member owns nothing either: pushed as a number is, it takes
    // no record of its own and leaves nothing to release.
    if ((TransientObject::isPlainNumberKind(answer.getKind()) ||
         (answer.getKind() == TransientObject::kindString && !answer.ownsValue())) &&
        pushOwnOperand(answer))
        return values_.top();
    TransientObject* value = TransientObject::allocate();
    value->takeOver(answer);
    pushTemporary(value);
    return value;
}

bool CallFrame::addAnswerToTop(const TransientObject& answer) {
    using T = TransientObject;
    if (answer.getKind() == T::kindInteger)
        return addIntegerToTop(answer.getInteger());
    if (static_cast<std::uint8_t>(*pc_) != static_cast<std::uint8_t>(Opcode::Add) ||
        values_.count() <= operandBase() || !PlainNumbers::arePlain(*values_.top(), answer))
        return false;
    ++pc_;
    T* stored = static_cast<std::uint8_t>(*pc_) == static_cast<std::uint8_t>(Opcode::StoreLocal)
                    ? slot(ByteCode::lowOf(pc_[1]))
                    : nullptr;
    const T& left = *values_.top();
    PlainNumbers::apply(ValueArithmetic::add, left, answer, numberRecordInPlaceOfTop(&answer));
    if (stored && PlainNumbers::store(*stored, *values_.top())) {
        values_.pop();
        jumpPastStatementEnd(pc_ + 2);
    }
    return true;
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
    return linked(triggerHolder_->trigger_);
}

void CallFrame::setLinks(TolvaneObject* self, TolvaneObject* trigger) {
    holdsMore_ = true;
    unlink(self_);
    plainSelf_ = nullptr;
    self_ = linkTo(self);
    unlink(trigger_);
    triggerHolder_ = this;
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
    laidOutLayout_ = noLayout;
    if (!ownsRecord(result))
        return result;
    TransientObject* record = TransientObject::allocate();
    record->takeOver(*result);
    return record;
}

void CallFrame::dropResult() {
    releaseSlotValue(values_[0]);
    values_[0] = &MethodLanguageStatics::voidValue;
    laidOutLayout_ = noLayout;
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

void CallFrame::growRecords(std::uint32_t slots) {
    // Nothing holds the records of a frame that enters code: they may move, and no entry of
    // the value stack points at them then.
    forgetLayout();
    delete[] records_;
    recordCount_ = std::max(slots + operandRecordCount, 2 * recordCount_);
    records_ = new TransientObject[recordCount_];
}

inline void CallFrame::startCode(std::uint32_t slots) {
    enterCodeOf(*method_);
    values_.cutTo(0);
    temporaries_.cutTo(0);
    byReference_.clear();
    plainSlots_ = 0;
    paramCount_ = localCount_ = 0;
    countsChanged();
    // The general set-up pushes whatever each slot needs.
    forgetLayout();
    reserveRecords(slots);
}

void CallFrame::enterCode() {
    startCode(1 + method_->parameters().count() + method_->locals().count());
    values_.push(freshResult());
}

void CallFrame::failTooDeep() {
    Interpreter::setCurrentFrame(this);
    raiseError(Interpreter::callDepthExceeded);
}

CallFrame* CallFrame::enterPlainCall(CallFrame& caller, MethodCore& method,
                                     TransientObject* const* arguments, std::uint32_t count) {
    return enterPlain<false>(caller, method, plainShape(caller, method, count), count,
                             [arguments, count](TransientObject* parameters) {
                                 for (std::uint32_t i = 0; i < count; ++i)
                                     if (!PlainNumbers::bind(parameters[i], *arguments[i]))
                                         return false;
                                 return true;
                             });
}

void CallFrame::callGenerally(CallFrame& caller, MethodCore& method, TransientObject* argument) {
    Interpreter::enterGeneralCall(caller, method, &argument, 1);
}

void CallFrame::callGenerallyWithSum(CallFrame& caller, MethodCore& method,
                                     const TransientObject& value, std::int32_t addend) {
    // The sum is the statement's value; the binding copies it into the parameter.
    TransientObject sum;
    PlainNumbers::addInteger(value, addend, sum);
    callGenerally(caller, method, &sum);
}

void CallFrame::addLocals() {
    const TypeSpecTable& locals = method_->locals();
    if (localCount_ >= locals.count())
        return;
    laidOutLayout_ = noLayout;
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
    countsChanged();
}

void CallFrame::finishCode() {
    Interpreter::codeFinished(*this);
}

void CallFrame::returnFromCode() {
    releaseTemporaries();
    Interpreter::codeFinished(*this);
}

void CallFrame::watch(TolvaneObject& object, ZYQ_TableStringEntry* attribute) {
    std::uint64_t registration = 0;
    // The object may hand the watch on, a station to its place: it is undone where it was made.
    if (TolvaneObject* subject = object.addObserver(registration, suspendedEntry_, attribute)) {
        watched_.push_back({linkTo(subject), registration});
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
