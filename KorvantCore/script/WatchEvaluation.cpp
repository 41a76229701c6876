#include "KorvantCore/script/WatchEvaluation.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/ResMessage.h"

#include <vector>

namespace {

using T = TransientObject;
using Kind = WatchEvaluation::Outcome::Kind;

constexpr std::uint32_t plainError = 9221;

// The frame of the text: "?", "@" and "current" of the halted frame; its result slot a copy of
// the halted frame's result; then the halted frame's parameters and locals themselves, marked
// as the caller's so that the frame's end leaves them; then the value slot; then what the text
// declares, its own.
CallFrame* evaluationFrame(CallFrame& halted, ByteCode& code, const TypeSpecTable& locals,
                           std::uint32_t valueSlot) {
    CallFrame* frame = CallFramePool::take();
    frame->attach(halted.method(), halted.self(), halted.trigger(), CallFrame::Form::ordinary,
                  nullptr);
    frame->enterCode();
    frame->setCode(code.cells(), code.cellsEnd());
    frame->setKind(halted.kind());
    frame->setMode(CallFrame::modeSynchronous);
    frame->setLocation(halted.location());
    if (halted.result() != &MethodLanguageStatics::voidValue &&
        frame->result() != &MethodLanguageStatics::voidValue)
        frame->result()->assign(*halted.result());
    for (std::uint32_t slot = 1; slot < valueSlot; ++slot)
        frame->pushParameter(halted.slot(static_cast<std::int32_t>(slot)), true);
    std::uint32_t first = valueSlot - 1 - halted.method().parameters().count();
    frame->pushParameter(T::newLocalFromDecl(locals[first].asDeclaration()), true);
    for (std::uint32_t i = first + 1; i < locals.count(); ++i)
        frame->pushParameter(T::newLocalFromDecl(locals[i].asDeclaration()), false);
    frame->setParamCount(frame->values().count() - 1);
    return frame;
}

} // namespace

WatchEvaluation::Outcome WatchEvaluation::evaluate(CallFrame& halted, const std::string& text) {
    ByteCode code;
    TypeSpecTable locals;
    std::int32_t valueSlot =
        CompileEntry::compileWatchText(halted.method(), text.c_str(), code, locals);
    if (valueSlot < 0)
        return {Kind::error, CompileEntry::quietErrorText()};
    // The text was compiled for the method's declarations: a frame made for others (the method
    // changed since it started) has other slots.
    if (halted.operandBase() != static_cast<std::uint32_t>(valueSlot) ||
        halted.values().count() < halted.operandBase())
        return {Kind::error, loadResourceStringUtf8(plainError)};

    // A parameter the binding gave a value of the frame's own stays the halted frame's.
    std::vector<T*> ownParameters;
    for (std::uint32_t slot = 1; slot < halted.operandBase(); ++slot) {
        T* value = halted.slot(static_cast<std::int32_t>(slot));
        if (value->storage() == T::storageTemporary) {
            value->setStorage(T::storageVariable);
            ownParameters.push_back(value);
        }
    }
    CallFrame* frame = evaluationFrame(halted, code, locals, static_cast<std::uint32_t>(valueSlot));
    T* value = frame->slot(valueSlot);
    T* result = nullptr;
    {
        // A breakpoint the text meets does not take the debugger from the halted method.
        HaltPoints::HoldOff holdOff;
        RuntimeErrorReport::Silence silence;
        result = Interpreter::runUntilReturn(frame);
    }
    for (T* parameter : ownParameters)
        parameter->setStorage(T::storageTemporary);

    Outcome outcome;
    if (!result && !Interpreter::lastSynchronousError().empty()) {
        outcome = {Kind::error, Interpreter::lastSynchronousError()};
    } else if (value->getKind() == T::kindVoid) {
        outcome = {Kind::noResult, loadResourceStringUtf8(noResultMessage)};
        // A text of statements may have set the result.
        if (result && halted.result() != &MethodLanguageStatics::voidValue)
            halted.result()->assign(*result);
    } else {
        value->printOn(outcome.text);
        outcome.kind = Kind::value;
        outcome.object = value->getObjectIfObject();
    }
    T::recycle(result);
    T::recycle(value);
    return outcome;
}

bool WatchEvaluation::assign(CallFrame& halted, const std::string& name, const std::string& text) {
    return evaluate(halted, name + " := " + text).kind != Outcome::Kind::error;
}
