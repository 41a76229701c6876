#include "KorvantCore/methods/Formula.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TypeSpec.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <cstring>
#include <string>
#include <utility>

XQHRuntimeClass Formula::myXQHRuntimeClass = {&Object::myXQHRuntimeClass, 0, 0, "Formula",
                                              sizeof(Formula)};

namespace {

using T = TransientObject;

constexpr const char* deletedWhileEvaluatedText =
    "The formula was deleted while it was being evaluated.";

std::string& evaluationError() {
    static std::string text;
    return text;
}

char* duplicate(const char* text) {
    return text && *text ? BaseDLL::FastStrDup1(text) : nullptr;
}

// The result declaration of the core: the declared kind, or any value without one.
TypeSpec* resultDeclaration(std::uint8_t kind) {
    auto* record = static_cast<TypeSpec*>(BaseDLL::FastMalloc(sizeof(TypeSpec)));
    *record = {};
    record->kind = kind == T::kindNone ? static_cast<std::uint8_t>(T::kindAny) : kind;
    return record;
}

// Statements with side effects are refused while a formula runs, also in what it calls.
class StatementsForbidden {
public:
    StatementsForbidden() : previous_(Interpreter::statementsForbidden()) {
        Interpreter::setStatementsForbidden(true);
    }
    StatementsForbidden(const StatementsForbidden&) = delete;
    StatementsForbidden& operator=(const StatementsForbidden&) = delete;
    ~StatementsForbidden() { Interpreter::setStatementsForbidden(previous_); }

private:
    bool previous_;
};

} // namespace

const XQHRuntimeClass* Formula::getClass() const {
    return &myXQHRuntimeClass;
}

Formula::Formula(std::uint8_t resultKind) : resultKind_(resultKind) {}

Formula::Formula(const char* text, std::uint8_t resultKind)
    : changed_(text && *text), resultKind_(resultKind), text_(duplicate(text)) {}

Formula::Formula(const Formula& other)
    : Object(other), changed_(other.text_ != nullptr), resultKind_(other.resultKind_),
      text_(duplicate(other.text_)) {}

Formula::~Formula() {
    if (deletionFlag_)
        *deletionFlag_ = true;
    delete core_;
    BaseDLL::FastFree(text_);
}

Formula::DeletionWatch::~DeletionWatch() {
    if (!gone_)
        formula_.deletionFlag_ = outer_;
    else if (outer_)
        *outer_ = true;
}

Formula* Formula::copy() const {
    return new Formula(*this);
}

Formula* Formula::clone() const {
    return new Formula(text_, resultKind_);
}

std::size_t Formula::memUsage() const {
    std::size_t code =
        core_ && core_->code() ? core_->code()->cellCount() * sizeof(ByteCode::Cell) : 0;
    return Object::memUsage() + sizeof(TypeSpec) + code + (text_ ? std::strlen(text_) + 1 : 0);
}

void Formula::setText(const char* text) {
    BaseDLL::FastFree(text_);
    text_ = duplicate(text);
    invalidate();
}

void Formula::readText(ObjFileReader& reader) {
    setText(reader.readString());
}

void Formula::setResultKind(std::uint8_t kind) {
    if (kind == resultKind_)
        return;
    resultKind_ = kind;
    result_.setVoid();
    invalidate();
}

MethodCore& Formula::core() {
    if (!core_)
        core_ = new MethodCore(AnonymousMethod::method());
    return *core_;
}

void Formula::invalidate() {
    if (core_)
        core_->code()->clear();
    changed_ = text_ != nullptr;
}

bool Formula::isCompiled() const {
    return core_ && core_->isCompiled();
}

void Formula::compile() {
    changed_ = false;
    core().setResultType(resultDeclaration(resultKind_));
    if (!text_) {
        core_->code()->clear();
        return;
    }
    std::string source = resultPrefix;
    source += text_;
    std::string oldSource = "is do " + source + " end;";
    CompileRequest request;
    request.parameters = &core_->parameters();
    request.locals = &core_->locals();
    request.result = const_cast<TypeSpec*>(core_->resultType());
    request.formula = true;
    request.keepDeclarations = true;
    // The second attempt in the old syntax; quiet, so that a formula of either syntax reports
    // nothing, and one of neither reports the default syntax's error.
    request.quiet = true;
    request.source = source.c_str();
    if (!CompileEntry::compile(request, *core_->code()))
        return;
    request.source = oldSource.c_str();
    request.oldSyntax = true;
    if (!CompileEntry::compile(request, *core_->code()))
        return;
    request.source = source.c_str();
    request.oldSyntax = false;
    request.quiet = false;
    CompileEntry::compile(request, *core_->code());
}

TransientObject* Formula::evaluate(Formula& formula, NwObj* location, TolvaneObject* callerObject,
                                   TolvaneObject* atObject) {
    // Asked for itself while it runs (a cell reading its own cell): the last result.
    if (formula.evaluating_)
        return &formula.result_;
    DeletionWatch watch(formula);
    formula.evaluating_ = true;
    T* result = formula.run(location, callerObject, atObject);
    if (!watch.gone())
        formula.evaluating_ = false;
    return result;
}

TransientObject* Formula::run(NwObj* location, TolvaneObject* callerObject, TolvaneObject* atObject,
                              std::vector<TransientObject*> arguments) {
    if (changed_ || !core_)
        compile();
    CallFrame* frame =
        Interpreter::newCallFrame(*core_, callerObject, atObject, std::move(arguments));
    frame->setKind(CallFrame::kindFormula);
    frame->setMode(CallFrame::modeSynchronous);
    frame->setLocation(location);
    T* value = nullptr;
    DeletionWatch watch(*this);
    {
        StatementsForbidden forbidden;
        value = Interpreter::runUntilReturn(frame);
    }
    if (watch.gone()) {
        if (value)
            T::recycle(value);
        evaluationError() = deletedWhileEvaluatedText;
        return nullptr;
    }
    if (!value) {
        evaluationError() = Interpreter::lastSynchronousError();
        return nullptr;
    }
    evaluationError().clear();
    result_.moveFrom(*value);
    T::recycle(value);
    return &result_;
}

TransientObject* Formula::evaluateForList(Formula& formula, List& list) {
    if (formula.evaluating_)
        return &formula.result_;
    DeletionWatch watch(formula);
    formula.evaluating_ = true;
    T* result = formula.runForList(list);
    if (!watch.gone())
        formula.evaluating_ = false;
    return result;
}

TransientObject* Formula::runForList(List& list) {
    NwObj* owner = list.owner();
    return run(owner ? owner->location() : nullptr, owner, &list);
}

void Formula::fetchResult(Formula& formula, TransientObject& target) {
    const T& result = formula.result_;
    switch (result.getKind()) {
    case T::kindInteger:
    case T::kindReal:
    case T::kindLength:
    case T::kindWeight:
    case T::kindSpeed:
    case T::kindTime:
    case T::kindAcceleration:
    case T::kindMagnitude:
    case T::kindDate:
    case T::kindDateTime:
    case T::kindBoolean:
    case T::kindString:
    case T::kindObject:
    case T::kindPathVar:
    case T::kindList:
    case T::kindDetachedListVar:
        target.assign(result); // borrowed: the formula keeps what it owns
        return;
    default:
        target.setVoid();
        return;
    }
}

void Formula::setEvaluationError(TransientObject& target) {
    target.setError(evaluationError().c_str());
}

const std::string& Formula::lastEvaluationError() {
    return evaluationError();
}
