#include "KorvantCore/script/RuntimeErrorReport.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/ErrorCountdown.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <vector>

namespace {

using T = TransientObject;

ObjLink* modelHandler = nullptr;
const CallFrame* runningHandler = nullptr;
int silenceDepth = 0;
const CallFrame* namedFrame = nullptr;
const char* namedSource = nullptr;

// The file a failed frame's text came from, or null.
const char* sourceOf(const CallFrame& frame) {
    return &frame == namedFrame ? namedSource : nullptr;
}

// Marks the time a handler runs, and its frame.
class HandlerRun {
public:
    explicit HandlerRun(const CallFrame& frame) { runningHandler = &frame; }
    ~HandlerRun() { runningHandler = nullptr; }
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;
};

Method* linkedMethod(ObjLink* link) {
    Object* object = link ? link->getOLObject() : nullptr;
    return object ? static_cast<Method*>(object) : nullptr;
}

// Releases the frames from the innermost one of the chain up to and including `last`, with
// their results.
void unwindTo(CallFrame* first, const CallFrame* last) {
    for (CallFrame* frame = first; frame;) {
        CallFrame* caller = frame->caller();
        bool done = frame == last;
        frame->dropResult();
        Interpreter::releaseFrame(frame);
        if (caller && done)
            caller->unlinkCallee();
        if (done)
            return;
        frame = caller;
    }
}

// The handler of an "ErrorHandler" attribute of the object, or null.
MethodCore* attributeHandler(NwObj& object, NwObj* location) {
    auto* icon = dynamic_cast<NwIcon*>(&object);
    if (!icon)
        return nullptr;
    std::int32_t index =
        icon->userAttributes().lastIndexOf(MethodLanguageStatics::errorHandlerName.getEntry());
    if (index < 0)
        return nullptr;
    FreeAttr& attribute = icon->userAttributes().at(index);
    if (attribute.type() == FreeAttr::typeMethod)
        return attribute.method();
    if (attribute.type() != FreeAttr::typeObject)
        return nullptr;
    T path;
    attribute.getValue(path, location);
    NwObj* target = path.getKind() == T::kindPathVar && path.getPathVar()
                        ? path.getPathVar()->resolveObject(location)
                        : path.getObjectIfObject();
    return target && target->isKindOf(Method::Class()) ? &static_cast<Method*>(target)->core()
                                                       : nullptr;
}

// Text given to executeCode by a method that a handler does not serve fails alone, unless the
// debugger is to stop on every error: the calling method goes on.
bool endsQuietly(const CallFrame& frame) {
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    return frame.caller() && frame.mode() != CallFrame::modeSynchronous &&
           AnonymousMethod::owns(frame.method()) &&
           !(switches.stopOnError && switches.stopOnFormulaError);
}

struct FoundHandler {
    MethodCore* core = nullptr;
    NwObj* holder = nullptr; // the object whose attribute names the handler
};

// On the method's object, else, for a plain method directly in a frame, on that frame.
FoundHandler findHandler(CallFrame& frame) {
    NwObj& owner = frame.method().owner();
    if (MethodCore* core = attributeHandler(owner, frame.location()))
        return {core, &owner};
    NwObj* place = owner.location();
    if (owner.isKindOf(Method::Class()) && place && place->isKindOf(Network::Class()))
        if (MethodCore* core = attributeHandler(*place, frame.location()))
            return {core, place};
    return {};
}

// The handler runs at once with the error text (by reference when it takes it so), the place
// and the line.
T* callHandler(MethodCore& handler, TolvaneObject* self, T& errorText, const std::string& where,
               std::int32_t line) {
    bool byReference = handler.parameterCount() > 0 && handler.parameters()[0].byReference;
    T* text = byReference ? &errorText : errorText.clone();
    T* place = T::allocate();
    place->setString(where.c_str());
    T* lineValue = T::allocate();
    lineValue->setInteger(line);
    CallFrame* frame =
        Interpreter::pushSynchronousCall(handler, self, nullptr, {text, place, lineValue});
    HandlerRun running(*frame);
    return Interpreter::runUntilReturn(frame);
}

void writeReport(const std::string& text, const std::string& where, std::int32_t line,
                 bool synchronous, const char* source) {
    const char* message =
        source ? ResMessage::loadUtf8With3(RuntimeErrorReport::namedTextErrorMessage,
                                           MsgArg::fromString(source), MsgArg::fromInt(line),
                                           MsgArg::fromString(text.c_str()))
                     .formatUtf8()
        : synchronous
            ? ResMessage::loadUtf8With2(RuntimeErrorReport::formulaErrorMessage,
                                        MsgArg::fromString(where.c_str()),
                                        MsgArg::fromString(text.c_str()))
                  .formatUtf8()
            : ResMessage::loadUtf8With3(RuntimeErrorReport::methodErrorMessage,
                                        MsgArg::fromString(where.c_str()), MsgArg::fromInt(line),
                                        MsgArg::fromString(text.c_str()))
                  .formatUtf8();
    consoleWriteLine(message, consoleMessage);
}

// The model's handler takes errors no handler of the chain took, except its own and those met
// while a model loads.
Method* modelHandlerFor() {
    if (Palete::modelState() == Palete::modelLoading || runningHandler)
        return nullptr;
    return RuntimeErrorReport::errorHandler();
}

// An error no handler takes halts at the failing statement for the user to debug when the
// debugger stops on errors (on errors in formulas too, for a chain a native caller waits for).
bool haltsAtError(bool synchronous) {
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    return silenceDepth == 0 && Palete::modelState() != Palete::modelLoading &&
           !modelHandlerFor() && switches.stopOnError &&
           (!synchronous || switches.stopOnFormulaError);
}

// A method whose source the user may not see: abort, retry (the debugger, once the method is
// decrypted) or ignore.
int askAboutEncryptedError(const std::string& text, const std::string& where, std::int32_t line) {
    // With boxes off only a user who took the debugger on the countdown's question gets here:
    // the question is theirs to answer.
    bool boxesOff = CommandLineOptions::noMessageBox();
    CommandLineOptions::setNoMessageBox(false);
    int answer = ResMessage::loadUtf8With3(RuntimeErrorReport::encryptedErrorMessage,
                                           MsgArg::fromString(where.c_str()), MsgArg::fromInt(line),
                                           MsgArg::fromString(text.c_str()))
                     .showBoxUtf8(buttonsAbortRetryIgnore, iconError);
    CommandLineOptions::setNoMessageBox(boxesOff);
    return answer;
}

// No handler of the chain took the error: the console line, then the model's handler. True
// when that handler took it.
bool report(const std::string& text, const std::string& where, std::int32_t line, bool synchronous,
            const char* source) {
    writeReport(text, where, line, synchronous, source);
    Method* handler = modelHandlerFor();
    if (!handler)
        return false;
    T* errorText = T::allocate();
    errorText->setString(text.c_str());
    errorText->setStorage(T::storageVariable);
    T::recycle(callHandler(handler->core(), handler, *errorText, where, line));
    T::recycle(errorText);
    return true;
}

} // namespace

std::int32_t RuntimeErrorReport::lineOf(const CallFrame& frame) {
    const ByteCode* code = frame.method().code();
    if (!code || frame.pc() < code->cells() || frame.pc() > code->cellsEnd())
        return 0;
    // The instruction that failed is the one before the program counter; a frame that failed
    // before its first instruction stands at its first line.
    return code->lineOfCell(std::max<std::int64_t>(frame.pc() - 1 - code->cells(), 0));
}

RuntimeErrorReport::Outcome RuntimeErrorReport::handle(CallFrame& failed, T*& result) {
    result = nullptr;
    bool synchronous = failed.chainRoot()->mode() == CallFrame::modeSynchronous;
    T* errorText = T::allocate();
    errorText->setString(failed.errorText().c_str());
    errorText->setStorage(T::storageVariable);
    std::string where = failed.method().getPathName();
    std::int32_t line = lineOf(failed);
    const char* source = sourceOf(failed);
    CallFrame* frame = &failed;
    while (frame && !runningHandler && silenceDepth == 0) {
        FoundHandler handler;
        if (frame->kind() != CallFrame::kindFormula)
            handler = findHandler(*frame);
        if (!handler.core && endsQuietly(*frame)) {
            // The caller gets the empty value of the text's result type.
            CallFrame* caller = frame->caller();
            const MethodCore& text = frame->method();
            T* value =
                text.hasSyntaxError() ? &MethodLanguageStatics::voidValue : text.newResultValue();
            unwindTo(frame->innermost(), frame);
            Interpreter::setCurrentFrame(caller);
            if (value == &MethodLanguageStatics::voidValue)
                caller->values().push(value);
            else
                caller->pushTemporary(value);
            T::recycle(errorText);
            return Outcome::goOn;
        }
        if (!handler.core) {
            frame = frame->caller();
            continue;
        }
        T* handlerResult = callHandler(*handler.core, handler.holder, *errorText, where, line);
        CallFrame* caller = frame->caller();
        unwindTo(frame->innermost(), frame);
        Interpreter::setCurrentFrame(caller);
        if (*errorText->getString()) {
            // The error goes on in the caller, with the text as the handler left it.
            T::recycle(handlerResult);
            if (!caller)
                break;
            caller->fail(errorText->getString());
            where = caller->method().getPathName();
            line = lineOf(*caller);
            source = sourceOf(*caller);
            frame = caller;
            continue;
        }
        T::recycle(errorText);
        if (!caller) {
            result = handlerResult;
            return Outcome::chainEnded;
        }
        if (handlerResult)
            caller->pushTemporary(handlerResult);
        else
            caller->values().push(&MethodLanguageStatics::voidValue);
        caller->clearError();
        return Outcome::goOn;
    }
    std::string text = errorText->getString();
    T::recycle(errorText);
    CallFrame* current = Interpreter::currentFrame();
    if (current && haltsAtError(synchronous)) {
        writeReport(text, where, line, synchronous, source);
        // With message boxes off nobody may be there: the program ends unless the user takes
        // the debugger in time.
        if (CommandLineOptions::noMessageBox())
            ErrorCountdown::offerDebugger();
        if (MethodCore& method = current->method(); method.isEncrypted()) {
            int answer = askAboutEncryptedError(text, where, line);
            if (answer == answerAbort) {
                // Every chain, this one too, ends at its next instruction (the loop that runs
                // it ends them), and the simulation stops.
                Debugger::terminateAll(false);
                return Outcome::goOn;
            }
            if (answer != answerRetry) {
                endChain();
                return Outcome::chainEnded;
            }
            Debugger::decryptWhenShown(method);
        }
        Interpreter::haltExecution(Interpreter::Halt::byError);
        return Outcome::halted;
    }
    endChain();
    if (silenceDepth == 0)
        report(text, where, line, synchronous, source);
    return Outcome::chainEnded;
}

void RuntimeErrorReport::endChain() {
    if (CallFrame* current = Interpreter::currentFrame())
        unwindTo(current->innermost(), current->chainRoot());
    Interpreter::setCurrentFrame(nullptr);
}

Method* RuntimeErrorReport::setErrorHandler(NwObj* method) {
    Method* previous = errorHandler();
    if (modelHandler)
        modelHandler->forgetIt();
    modelHandler = method && method->isKindOf(Method::Class()) ? method->getObjLink() : nullptr;
    return previous;
}

Method* RuntimeErrorReport::errorHandler() {
    return linkedMethod(modelHandler);
}

bool RuntimeErrorReport::handlerRunning() {
    return runningHandler != nullptr;
}

const CallFrame* RuntimeErrorReport::handlerFrame() {
    return runningHandler;
}

RuntimeErrorReport::NamedText::NamedText(const CallFrame& frame, const char* source) {
    namedFrame = &frame;
    namedSource = source;
}

RuntimeErrorReport::NamedText::~NamedText() {
    namedFrame = nullptr;
    namedSource = nullptr;
}

RuntimeErrorReport::Silence::Silence() {
    ++silenceDepth;
}

RuntimeErrorReport::Silence::~Silence() {
    --silenceDepth;
}
