#include "KorvantCore/script/Interpreter.h"

#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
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
    return enqueue(new CallFrame(method, self, trigger, CallFrame::Form::ordinary,
                                 std::move(arguments), nullptr));
}

CallFrame* Interpreter::queueCallWithArgsFirst(MethodCore& method, TolvaneObject* self,
                                               TolvaneObject* trigger, Arguments arguments) {
    return enqueue(new CallFrame(method, self, trigger, CallFrame::Form::first,
                                 std::move(arguments), nullptr));
}

CallFrame* Interpreter::queueDeletionCall(MethodCore& method, TolvaneObject* self,
                                          Arguments arguments) {
    return enqueue(new CallFrame(method, self, self, CallFrame::Form::deletion,
                                 std::move(arguments), TolvaneObject::deletionRoot()));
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
    delete frame;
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
    if (runningFrame && !computerAccessProhibited)
        return false;
    // Refused because no method runs: the setting is not the reason (code 2).
    request.result->setComputerAccessError(request.name ? request.name->getText() : "",
                                           computerAccessProhibited ? 0 : 2);
    return true;
}
