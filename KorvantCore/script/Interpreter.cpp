#include "KorvantCore/script/Interpreter.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ArgumentBinding.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/ExecutionLevel.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace {

// The frames of the current execution level, in the order they run.
std::deque<CallFrame*>& pending() {
    static std::deque<CallFrame*> frames;
    return frames;
}

CallFrame* runningFrame = nullptr;
bool runFlag = false;
std::int32_t depthLimit = 5000;

// The levels of the chains that run now, the innermost last; the records keep their room.
std::vector<ExecutionLevel>& levels() {
    static std::vector<ExecutionLevel> stack = [] {
        std::vector<ExecutionLevel> records;
        records.reserve(4);
        return records;
    }();
    return stack;
}

// Makes every frame of the chain end at once, without running another statement.
void neutraliseChain(CallFrame* root) {
    ByteCode::Cell* stop = ByteCode::sharedCode(ByteCode::Shared::stop);
    for (CallFrame* frame = root; frame; frame = frame->callee()) {
        frame->clearError();
        frame->setCode(stop, stop + 2);
    }
}
std::string synchronousError;
Interpreter::Halt haltKind = Interpreter::Halt::none;
bool sideEffectsForbidden = false;
bool computerAccessProhibited = false;
const char* functionName = nullptr;

// Errors raised while a comparison runs for code outside the interpreter.
struct ComparisonState {
    int depth = 0;
    bool errorPending = false;
    std::string error;
};

ComparisonState& comparison() {
    static ComparisonState state;
    return state;
}

bool answeredFalse(const TransientObject& result) {
    return result.getKind() == TransientObject::kindBoolean && result.getInteger() == 0;
}

// A deletion call has ended: the root is no longer busy with it.
void endDeletionCall(const CallFrame& frame, bool refused) {
    TolvaneObject* root = frame.deletionRoot();
    if (!root)
        return;
    if (refused && root->isKindOf(NwObj::Class()))
        static_cast<NwObj*>(root)->refuseDeletion();
    if (root->lowerBusyCount() == 0)
        root->finishDelete();
}

constexpr std::uint32_t callDepthExceeded = 8578;

// A result handed to a native caller is its own; the shared void value stands for none.
TransientObject* takeResult(CallFrame& frame) {
    TransientObject* result = frame.result();
    if (result == &MethodLanguageStatics::voidValue)
        return nullptr;
    result->setStorage(TransientObject::storageTemporary);
    return result;
}

void freeResult(CallFrame& frame) {
    if (!frame.values().empty() && frame.result() != &MethodLanguageStatics::voidValue)
        TransientObject::recycle(frame.result());
}

CallFrame* queuedFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger,
                       CallFrame::Form form, Interpreter::Arguments arguments,
                       TolvaneObject* deletionRoot) {
    CallFrame* frame = CallFramePool::take();
    frame->attach(method, self, trigger, form, deletionRoot);
    frame->queueArguments(std::move(arguments));
    return frame;
}

} // namespace

CallFrame* Interpreter::enqueue(CallFrame* frame) {
    std::deque<CallFrame*>& frames = pending();
    switch (frame->form()) {
    case CallFrame::Form::ordinary:
        frames.push_back(frame);
        break;
    case CallFrame::Form::first:
        frames.push_front(frame);
        break;
    case CallFrame::Form::deletion:
        frames.insert(std::find_if(frames.begin(), frames.end(),
                                   [](const CallFrame* queued) {
                                       return queued->form() != CallFrame::Form::deletion;
                                   }),
                      frame);
        break;
    }
    return frame;
}

CallFrame* Interpreter::queueCall(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger) {
    return queueCallWithArgs(method, self, trigger, {});
}

CallFrame* Interpreter::queueCallWithArgs(MethodCore& method, TolvaneObject* self,
                                          TolvaneObject* trigger, Arguments arguments) {
    return enqueue(queuedFrame(method, self, trigger, CallFrame::Form::ordinary,
                               std::move(arguments), nullptr));
}

CallFrame* Interpreter::queueCallWithArgsFirst(MethodCore& method, TolvaneObject* self,
                                               TolvaneObject* trigger, Arguments arguments) {
    return enqueue(
        queuedFrame(method, self, trigger, CallFrame::Form::first, std::move(arguments), nullptr));
}

CallFrame* Interpreter::queueDeletionCall(MethodCore& method, TolvaneObject* self,
                                          Arguments arguments) {
    return enqueue(queuedFrame(method, self, self, CallFrame::Form::deletion, std::move(arguments),
                               TolvaneObject::deletionRoot()));
}

std::size_t Interpreter::pendingCount() {
    return pending().size();
}

CallFrame* Interpreter::pendingAt(std::size_t index) {
    return pending().at(index);
}

void Interpreter::finishCall(CallFrame* frame, const TransientObject& result) {
    std::deque<CallFrame*>& frames = pending();
    auto queued = std::find(frames.begin(), frames.end(), frame);
    if (queued != frames.end())
        frames.erase(queued);
    if (frame->form() == CallFrame::Form::deletion)
        endDeletionCall(*frame, answeredFalse(result));
    frame->release();
    CallFramePool::give(frame);
}

void Interpreter::discardPending() {
    TransientObject none;
    while (!pending().empty())
        finishCall(pending().front(), none);
}

void Interpreter::discardCallsOf(const MethodCore& method) {
    std::vector<CallFrame*> frames;
    for (CallFrame* frame : pending())
        if (&frame->method() == &method)
            frames.push_back(frame);
    TransientObject none;
    for (CallFrame* frame : frames)
        finishCall(frame, none);
}

Interpreter::Halt Interpreter::halt() {
    return haltKind;
}

void Interpreter::haltExecution(Halt kind) {
    haltKind = kind;
}

void Interpreter::endHaltedExecution() {
    if (haltKind == Halt::none)
        return;
    haltKind = Halt::none;
    if (CallFrame* frame = runningFrame) {
        runningFrame = nullptr;
        finishCall(frame, TransientObject());
    }
}

void Interpreter::raiseErrorId(std::uint32_t id) {
    if (runningFrame || comparison().depth > 0)
        raiseMessage(loadResourceStringUtf8(id));
}

void Interpreter::raiseMessage(const char* text) {
    ComparisonState& state = comparison();
    if (state.depth > 0) {
        if (!state.errorPending)
            state.error = text ? text : "";
        state.errorPending = true;
        return;
    }
    if (runningFrame)
        runningFrame->fail(text ? text : "");
}

void Interpreter::raiseErrorText(const char* text) {
    if (runningFrame)
        runningFrame->fail(text);
    else if (EventCtl* running = EventCtl::active())
        running->stop();
}

CallFrame* Interpreter::beginComparison() {
    CallFrame* saved = runningFrame;
    runningFrame = nullptr;
    ++comparison().depth;
    return saved;
}

bool Interpreter::comparisonErrorPending() {
    return comparison().errorPending;
}

void Interpreter::restoreCurrentFrame(CallFrame* saved) {
    ComparisonState& state = comparison();
    if (--state.depth <= 0) {
        state.depth = 0;
        state.errorPending = false;
        state.error.clear();
    }
    runningFrame = saved;
}

const char* Interpreter::currentFunctionName() {
    return functionName ? functionName : "<?>";
}

void Interpreter::setCurrentFunctionName(const char* name) {
    functionName = name;
}

CallFrame* Interpreter::currentFrame() {
    return runningFrame;
}

void Interpreter::setCurrentFrame(CallFrame* frame) {
    runningFrame = frame;
}

bool Interpreter::statementsForbidden() {
    return sideEffectsForbidden;
}

void Interpreter::setStatementsForbidden(bool forbidden) {
    sideEffectsForbidden = forbidden;
}

void Interpreter::setComputerAccessProhibited(bool prohibited) {
    computerAccessProhibited = prohibited;
}

bool Interpreter::isComputerAccessProhibited() {
    return computerAccessProhibited;
}

bool Interpreter::refuseComputerAccess(MemberAccess& request) {
    using Refusal = TransientObject::AccessRefusal;
    Refusal reason = computerAccessProhibited ? Refusal::prohibited : Refusal::noMethod;
    const char* library = nullptr;
    if (runningFrame && !computerAccessProhibited) {
        MethodCore::AccessRestriction restriction =
            runningFrame->method().computerAccessRestriction();
        if (restriction.kind == MethodCore::AccessRestriction::Kind::none)
            return false;
        reason = Refusal::library;
        library = restriction.library->name().c_str();
    }
    request.result->setComputerAccessError(request.name ? request.name->getText() : "", reason,
                                           library);
    return true;
}

// Running code

void Interpreter::stopDispatch() {
    runFlag = false;
}

bool Interpreter::dispatching() {
    return runFlag;
}

void Interpreter::dispatch() {
    const OpcodeTable::Handler* handlers = OpcodeTable::instance().entries();
    // A handler that makes another frame current clears the run flag, so the frame is read
    // once per burst.
    CallFrame& frame = *runningFrame;
    while (runFlag)
        handlers[static_cast<std::uint8_t>(frame.nextCell())](frame);
}

CallFrame* Interpreter::newCallFrame(MethodCore& method, TolvaneObject* self,
                                     TolvaneObject* trigger, Arguments arguments) {
    CallFrame* frame = CallFramePool::take();
    frame->attach(method, self, trigger, CallFrame::Form::ordinary, nullptr);
    frame->enterCode();
    if (arguments.empty())
        ArgumentBinding::bindDefaults(*frame);
    else
        ArgumentBinding::bindArguments(*frame, arguments.data(),
                                       static_cast<std::uint32_t>(arguments.size()));
    frame->addLocals();
    return frame;
}

CallFrame* Interpreter::pushSynchronousCall(MethodCore& method, TolvaneObject* self,
                                            TolvaneObject* trigger) {
    CallFrame* frame = newCallFrame(method, self, trigger, {});
    frame->setMode(CallFrame::modeSynchronous);
    return frame;
}

TransientObject* Interpreter::runChain(CallFrame* root) {
    CallFrame* interrupted = runningFrame;
    bool interruptedRunning = runFlag;
    CallFrame* frame = root;
    while (frame->callee())
        frame = frame->callee();
    runningFrame = frame;
    levels().push_back({root});
    TransientObject* result = nullptr;
    for (;;) {
        runFlag = !frame->failed();
        dispatch();
        frame = runningFrame;
        if (frame->failed()) {
            std::string text = frame->errorText();
            if (RuntimeErrorReport::handle(*frame, result) == RuntimeErrorReport::Outcome::goOn) {
                frame = runningFrame;
                continue;
            }
            synchronousError = result ? "" : text;
            break;
        }
        if (frame->returned()) {
            if (frame->caller()) {
                returnToCaller(frame);
                frame = runningFrame;
                continue;
            }
            synchronousError.clear();
            result = takeResult(*frame);
            releaseFrame(frame);
            break;
        }
    }
    levels().pop_back();
    runningFrame = interrupted;
    runFlag = interruptedRunning;
    return result;
}

void Interpreter::terminateAll() {
    for (const ExecutionLevel& level : levels())
        neutraliseChain(level.root);
    discardPending();
    runFlag = false;
}

void Interpreter::exitApplication() {
    terminateAll();
    Palete::setModelState(Palete::modelEmpty);
    if (IFrameWindowViewers* viewers = IFrameWindowViewers::installed())
        viewers->RequestClose();
}

TransientObject* Interpreter::runUntilReturn(CallFrame* root) {
    return runChain(root);
}

void Interpreter::runPending() {
    while (!pending().empty() && halt() == Halt::none) {
        CallFrame* frame = pending().front();
        pending().pop_front();
        Arguments arguments = frame->takeArguments();
        frame->enterCode();
        if (arguments.empty())
            ArgumentBinding::bindDefaults(*frame);
        else
            ArgumentBinding::bindArguments(*frame, arguments.data(),
                                           static_cast<std::uint32_t>(arguments.size()));
        frame->addLocals();
        TransientObject::recycle(runChain(frame));
    }
}

TransientObject* Interpreter::executeSynchronously(MethodCore& method, TolvaneObject* self,
                                                   Arguments arguments) {
    CallFrame* frame = newCallFrame(method, self, nullptr, std::move(arguments));
    frame->setMode(CallFrame::modeSynchronous);
    return runUntilReturn(frame);
}

const std::string& Interpreter::lastSynchronousError() {
    return synchronousError;
}

void Interpreter::releaseFrame(CallFrame* frame) {
    if (frame->form() == CallFrame::Form::deletion && !frame->caller())
        endDeletionCall(*frame, !frame->values().empty() && answeredFalse(*frame->result()));
    frame->release();
    CallFramePool::give(frame);
}

CallFrame* Interpreter::enterCall(CallFrame& caller, MethodCore& method,
                                  TransientObject* const* arguments, std::uint32_t count) {
    CallFrame* frame = CallFramePool::take();
    if (caller.kind() == CallFrame::kindFormula) {
        frame->attach(method, caller.self(), caller.trigger(), CallFrame::Form::ordinary, nullptr);
    } else {
        frame->attach(method, nullptr, caller.trigger(), CallFrame::Form::ordinary, nullptr);
        frame->setPlainSelf(&caller.method().owner());
    }
    frame->linkCaller(&caller);
    frame->enterCode();
    if (!ArgumentBinding::bindCall(caller, *frame, arguments, count)) {
        freeResult(*frame);
        releaseFrame(frame);
        caller.unlinkCallee();
        return nullptr;
    }
    frame->addLocals();
    if (frame->depth() >= depthLimit)
        frame->fail(loadResourceStringUtf8(callDepthExceeded));
    runningFrame = frame;
    runFlag = false;
    return frame;
}

void Interpreter::returnToCaller(CallFrame* frame) {
    CallFrame& caller = *frame->caller();
    TransientObject* result = frame->result();
    caller.unlinkCallee();
    releaseFrame(frame);
    runningFrame = &caller;
    if (result == &MethodLanguageStatics::voidValue) {
        caller.values().push(result);
        return;
    }
    result->setStorage(TransientObject::storageTemporary);
    caller.pushTemporary(result);
}

std::int32_t Interpreter::callDepthLimit() {
    return depthLimit;
}

void Interpreter::setCallDepthLimit(std::int32_t limit) {
    depthLimit = limit;
}
