#include "KorvantCore/script/Interpreter.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/DeletedMethod.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/ScratchCore.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/ArgumentBinding.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePlainEntry.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/ExecutionLevel.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/HaltedBelowRun.h"
#include "KorvantCore/script/HaltsAside.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/PlainReturns.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/script/ReturnedValue.h"
#include "KorvantCore/script/RunFlag.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/SleepTimers.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/WatchedValue.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

WatchedValue<bool> interpreterRunFlag{false};

// The level stack: the base level (idle) at 0, the running chain's level at `top`. Records above
// the top keep their arrays for reuse.
struct Interpreter::LevelStack {
    std::vector<ExecutionLevel> records = std::vector<ExecutionLevel>(4);
    std::size_t top = 0;

    ExecutionLevel& topLevel() { return records[top]; }
    // Where calls for after the running chain go.
    ExecutionLevel& belowRunningChain() { return records[top > 0 ? top - 1 : 0]; }
    void push(CallFrame* root) {
        if (++top == records.size())
            records.resize(records.size() * 2);
        records[top].root = root;
        chainsInterrupted_ = top > 1;
    }
    void pop() {
        records[top].root = nullptr;
        --top;
        chainsInterrupted_ = top > 1;
    }
};

bool Interpreter::chainsInterrupted_ = false;

namespace {

using LevelStack = Interpreter::LevelStack;

LevelStack& levels() {
    static LevelStack stack;
    return stack;
}

std::int32_t liveChainCount = 0;
std::int32_t chainLimit = 10000;
WatchedValue<bool> pendingWork{false};
// Set when a queued call interrupts the running chain: the loop chooses again after the running
// instruction.
bool interruptRequested = false;
// Set with it when the running method ends the run slice: the loop of runPending returns.
bool sliceEndRequested = false;

// Plain returns wait while the request stands: the loop has to see it.
void requestInterrupt(bool requested) {
    interruptRequested = requested;
    PlainReturns::hold(PlainReturns::interrupt, requested);
}
// Counts terminateAll: a nested run learns that everything ended while it ran.
std::uint32_t terminations = 0;
// Each synchronous run nests a loop on the native stack, which the call depth does not bound
// when a method raises it: a run nested deeper than this fails at once, as a call too deep.
std::int32_t synchronousNesting = 0;
constexpr std::int32_t synchronousNestingLimit = 1000;

constexpr std::uint32_t tooManyChains = 8572;

IntpBufferList sleeping;
IntpBufferList suspended;
std::int32_t parkedLimit = 5000;

// The frame ends at its next instruction.
void endAtNextInstruction(CallFrame& frame) {
    ByteCode::Cell* stop = ByteCode::sharedCode(ByteCode::Shared::stop);
    frame.setCode(stop, stop + 2);
}

// Makes every frame of the chain end at once, without running another statement.
void neutraliseChain(CallFrame* root) {
    for (CallFrame* frame = root; frame; frame = frame->callee()) {
        frame->clearError();
        endAtNextInstruction(*frame);
    }
}
std::string synchronousError;
WatchedValue<Interpreter::Halt> haltKind{Interpreter::Halt::none};

DebuggerSwitches switches;
bool sideEffectsForbidden = false;
bool computerAccessProhibited = false;
// The chain that closed its model runs on to its end with the computer access it had then, not
// with the one the preferences or the next model set.
struct AccessKeptThroughClose {
    const CallFrame* chain = nullptr;
    bool prohibited = false;
    // The library of the method that closed the model when it prohibits access, by name: the
    // library goes with the model, while the method's code runs on in the placeholder.
    std::optional<std::string> library;
} accessKeptThroughClose;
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

// A deletion control whose call keeps objects alive answered false: the deletion is refused.
// Its release then finishes what it kept.
void noteRefusal(CallFrame& frame, const TransientObject& result) {
    if (frame.mode() == CallFrame::modeDeletion && answeredFalse(result))
        frame.pendingDeletion().refuse();
}

// A call that has left its queue ends: a refused deletion is noted and the frame is freed.
void endCall(CallFrame* frame, const TransientObject& result) {
    if (!frame->pendingDeletion().empty())
        noteRefusal(*frame, result);
    if (!HaltPoints::idle())
        HaltPoints::forget(*frame);
    frame->release();
    CallFramePool::give(frame);
}

// A result handed to a native caller is its own; the shared void value stands for none.
TransientObject* takeResult(CallFrame& frame) {
    TransientObject* result = frame.takeResult();
    if (result == &MethodLanguageStatics::voidValue)
        return nullptr;
    result->setStorage(TransientObject::storageTemporary);
    return result;
}

void freeResult(CallFrame& frame) {
    if (!frame.values().empty())
        frame.dropResult();
}

CallFrame* queuedFrame(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger,
                       CallFrame::Form form, Interpreter::ArgumentView arguments,
                       TolvaneObject* deletionRoot) {
    CallFrame* frame = CallFramePool::take();
    frame->attach(method, self, trigger, form, deletionRoot);
    frame->queueArguments(arguments);
    pendingWork = true;
    return frame;
}

// The running chain stops after its running instruction so that the queued work runs first.
void interruptRunningChain() {
    if (Interpreter::currentFrame()) {
        requestInterrupt(true);
        interpreterRunFlag = false;
    }
}

// The chain chosen to go on is the one whose method stood halted when work interrupted it: it
// halts again where it stood.
bool haltsAgain() {
    std::optional<Interpreter::Halt> kind = HaltsAside::comeBack(Interpreter::currentFrame());
    if (!kind)
        return false;
    if (*kind == Interpreter::Halt::none) {
        // The user went on from its error while it stood aside: the chain ends, the error told
        // once.
        haltKind = Interpreter::Halt::byError;
        Interpreter::endHaltedExecution();
        return false;
    }
    haltKind = *kind;
    interpreterRunFlag = false;
    Debugger::haltInDebugger();
    return true;
}

// Counts the chain and, with the check, gives the frame the error of one chain too many.
CallFrame* counted(CallFrame* frame, bool checked) {
    if (++liveChainCount > chainLimit && checked)
        frame->raiseError(tooManyChains);
    return frame;
}

CallFrame* push(ExecutionLevel& level, CallFrame* frame) {
    level.queued.push_back(frame);
    return frame;
}

CallFrame* insertAt(ExecutionLevel& level, std::size_t position, CallFrame* frame) {
    level.queued.insert(level.queued.begin() + static_cast<std::ptrdiff_t>(position), frame);
    return frame;
}

// Above the run of deletion controls at the bottom.
std::size_t aboveDeletionControls(const ExecutionLevel& level) {
    std::size_t position = 0;
    while (position < level.queued.size() &&
           level.queued[position]->mode() == CallFrame::modeDeletion)
        ++position;
    return position;
}

// Directly above the highest entry that is no constructor control.
std::size_t belowConstructorControls(const ExecutionLevel& level) {
    std::size_t position = level.queued.size();
    while (position > 0 && level.queued[position - 1]->mode() == CallFrame::modeConstructor)
        --position;
    return position;
}

// Starts a queued frame that has been chosen: its code entered and its arguments bound. A
// frame that already failed keeps its error and runs nothing.
void startQueued(CallFrame& frame) {
    Interpreter::Arguments arguments = frame.takeArguments();
    frame.enterCode();
    if (frame.failed()) {
        for (TransientObject* argument : arguments)
            TransientObject::recycle(argument);
        frame.giveBackArgumentList(std::move(arguments));
        return;
    }
    if (arguments.empty())
        ArgumentBinding::bindDefaults(frame);
    else
        ArgumentBinding::bindArguments(frame, arguments.data(),
                                       static_cast<std::uint32_t>(arguments.size()));
    frame.giveBackArgumentList(std::move(arguments));
    frame.addLocals();
}

// The top value of a woken frame's stack tells its waituntil whether the frame was chosen from
// the priority queue.
void replaceTop(CallFrame& frame, TransientObject* value) {
    frame.values().pop();
    frame.values().push(value);
}

// Chooses the next work at the top level: a woken frame, the first of the priority queue (the
// others go back to re-check their conditions), a queued call; each gets a level of its own
// above the top. Without any, the level's own chain goes on. A synchronous loop serves only
// queued calls and its own chain.
void selectNext(bool synchronous) {
    LevelStack& stack = levels();
    ExecutionLevel& level = stack.topLevel();
    CallFrame* frame = nullptr;
    CallFrame* root = nullptr;
    if (!synchronous && level.wakeups.hasUnread()) {
        ResumeItem item = level.wakeups.take();
        frame = item.frame;
        root = item.root;
    } else if (!synchronous && level.priority.hasUnread()) {
        ResumeItem item = level.priority.take();
        level.priority.moveUnreadTo(level.wakeups);
        frame = item.frame;
        root = item.root;
        Interpreter::dropWaitState(*frame);
        replaceTop(*frame, &MethodLanguageStatics::falseValue);
    } else if (!level.queued.empty()) {
        frame = root = level.queued.back();
        level.queued.pop_back();
        startQueued(*frame);
    } else if (level.root) {
        // The chain goes on where it was interrupted.
        CallFrame* innermost = level.root->innermost();
        Interpreter::setCurrentFrame(innermost);
        interpreterRunFlag = innermost->runnable();
        return;
    } else {
        Interpreter::setCurrentFrame(nullptr);
        interpreterRunFlag = false;
        pendingWork = false;
        return;
    }
    stack.push(root);
    Interpreter::setCurrentFrame(frame);
    interpreterRunFlag = frame->runnable();
}

// A level that ends hands the woken frames it still holds to the level below.
void popHandingOnWakeups() {
    LevelStack& stack = levels();
    ExecutionLevel& ending = stack.topLevel();
    ExecutionLevel& below = stack.records[stack.top - 1];
    if (ending.wakeups.hasUnread() || ending.priority.hasUnread())
        pendingWork = true;
    ending.wakeups.moveUnreadTo(below.wakeups);
    while (ending.priority.hasUnread())
        below.priority.insertByPriority(ending.priority.take());
    ending.priority.clear();
    stack.pop();
}

// Drops the woken-frame items of the frame from every level; answers how many.
std::size_t removeResumeItems(const CallFrame* frame) {
    LevelStack& stack = levels();
    std::size_t removed = 0;
    for (std::size_t i = 0; i <= stack.top; ++i)
        removed += stack.records[i].wakeups.removeFrame(frame) +
                   stack.records[i].priority.removeFrame(frame);
    return removed;
}

} // namespace

CallFrame* Interpreter::queueCall(MethodCore& method, TolvaneObject* self, TolvaneObject* trigger) {
    return queueCallWithArgs(method, self, trigger, {});
}

CallFrame* Interpreter::queueCallWithArgs(MethodCore& method, TolvaneObject* self,
                                          TolvaneObject* trigger, ArgumentView arguments) {
    CallFrame* frame =
        queuedFrame(method, self, trigger, CallFrame::Form::ordinary, arguments, nullptr);
    interruptRunningChain();
    return push(levels().topLevel(), counted(frame, true));
}

CallFrame* Interpreter::queueCallWithArgsFirst(MethodCore& method, TolvaneObject* self,
                                               TolvaneObject* trigger, ArgumentView arguments) {
    CallFrame* frame =
        queuedFrame(method, self, trigger, CallFrame::Form::first, arguments, nullptr);
    interruptRunningChain();
    return insertAt(levels().topLevel(), 0, counted(frame, true));
}

CallFrame* Interpreter::queueCallWithArgsAfterChain(MethodCore& method, TolvaneObject* self,
                                                    TolvaneObject* trigger,
                                                    ArgumentView arguments) {
    CallFrame* frame =
        queuedFrame(method, self, trigger, CallFrame::Form::ordinary, arguments, nullptr);
    return push(levels().belowRunningChain(), counted(frame, true));
}

CallFrame* Interpreter::queueCallLast(MethodCore& method, TolvaneObject* self,
                                      TolvaneObject* trigger) {
    return queueCallWithArgsLast(method, self, trigger, {});
}

CallFrame* Interpreter::queueCallWithArgsLast(MethodCore& method, TolvaneObject* self,
                                              TolvaneObject* trigger, Arguments arguments) {
    CallFrame* frame =
        queuedFrame(method, self, trigger, CallFrame::Form::first, std::move(arguments), nullptr);
    return insertAt(levels().belowRunningChain(), 0, counted(frame, true));
}

CallFrame* Interpreter::queueConstructorControl(MethodCore& method, TolvaneObject* object,
                                                Arguments arguments) {
    CallFrame* frame = queuedFrame(method, object, object, CallFrame::Form::constructor,
                                   std::move(arguments), nullptr);
    interruptRunningChain();
    return insertAt(levels().topLevel(), 0, counted(frame, false));
}

CallFrame* Interpreter::queueDeletionControl(MethodCore& method, TolvaneObject* object) {
    CallFrame* frame = queuedFrame(method, object, object, CallFrame::Form::deletion, {},
                                   TolvaneObject::deletionRoot());
    interruptRunningChain();
    ExecutionLevel& level = levels().topLevel();
    std::size_t position =
        object && object->isKindOf(NwArc::Class()) ? aboveDeletionControls(level) : 0;
    return insertAt(level, position, counted(frame, false));
}

CallFrame* Interpreter::queueConnectControl(MethodCore& method, TolvaneObject* object,
                                            TolvaneObject* other, Arguments arguments) {
    CallFrame* frame = queuedFrame(method, object, other, CallFrame::Form::connect,
                                   std::move(arguments), TolvaneObject::deletionRoot());
    interruptRunningChain();
    ExecutionLevel& level = levels().topLevel();
    return insertAt(level, belowConstructorControls(level), counted(frame, false));
}

CallFrame* Interpreter::queueControl(CallFrame::Form form, MethodCore& method, TolvaneObject* self,
                                     TolvaneObject* trigger, Arguments arguments) {
    switch (form) {
    case CallFrame::Form::first:
        return queueCallWithArgsFirst(method, self, trigger, std::move(arguments));
    case CallFrame::Form::constructor:
        return queueConstructorControl(method, self, std::move(arguments));
    case CallFrame::Form::deletion:
        for (TransientObject* argument : arguments)
            TransientObject::recycle(argument);
        return queueDeletionControl(method, self);
    case CallFrame::Form::connect:
        return queueConnectControl(method, self, trigger, std::move(arguments));
    case CallFrame::Form::ordinary:
        break;
    }
    return queueCallWithArgs(method, self, trigger, std::move(arguments));
}

std::int32_t Interpreter::liveChains() {
    return liveChainCount;
}

std::int32_t Interpreter::callChainLimit() {
    return chainLimit;
}

void Interpreter::setCallChainLimit(std::int32_t limit) {
    chainLimit = limit;
}

bool Interpreter::executionPending() {
    return pendingWork;
}

std::size_t Interpreter::pendingCount() {
    LevelStack& stack = levels();
    std::size_t count = 0;
    for (std::size_t i = 0; i <= stack.top; ++i)
        count += stack.records[i].queued.size();
    return count;
}

CallFrame* Interpreter::pendingAt(std::size_t index) {
    LevelStack& stack = levels();
    for (std::size_t i = 0; i <= stack.top; ++i) {
        const std::vector<CallFrame*>& queued = stack.records[i].queued;
        if (index < queued.size())
            return queued[index];
        index -= queued.size();
    }
    return nullptr;
}

void Interpreter::finishCall(CallFrame* frame, const TransientObject& result) {
    LevelStack& stack = levels();
    for (std::size_t i = 0; i <= stack.top; ++i) {
        std::vector<CallFrame*>& queued = stack.records[i].queued;
        auto found = std::find(queued.begin(), queued.end(), frame);
        if (found != queued.end()) {
            queued.erase(found);
            --liveChainCount;
            break;
        }
    }
    endCall(frame, result);
}

void Interpreter::discardPending() {
    TransientObject none;
    LevelStack& stack = levels();
    std::vector<CallFrame*> frames;
    // A level's calls leave it together, the lowest level's first and each from the bottom, so
    // that no call waits for those before it to be taken out one by one. Calls queued while they
    // end are discarded in the next round.
    for (std::size_t i = 0; i <= stack.top;) {
        if (stack.records[i].queued.empty()) {
            ++i;
            continue;
        }
        frames.swap(stack.records[i].queued);
        for (CallFrame* frame : frames) {
            --liveChainCount;
            endCall(frame, none);
        }
        frames.clear();
        // The level keeps its room for the calls to come.
        if (stack.records[i].queued.empty())
            frames.swap(stack.records[i].queued);
        i = 0;
    }
    if (stack.top == 0)
        pendingWork = false;
}

namespace {

bool chainRuns(const CallFrame* root, const MethodCore& method) {
    for (const CallFrame* frame = root; frame; frame = frame->callee())
        if (&frame->method() == &method)
            return true;
    return false;
}

// The parked entries of the list whose chains run the method.
std::vector<IntpBufferListEntry*> entriesRunning(const IntpBufferList& list,
                                                 const MethodCore& method) {
    std::vector<IntpBufferListEntry*> found;
    for (IntpBufferListEntry* entry = list.head(); entry; entry = entry->next)
        if (chainRuns(entry->root, method))
            found.push_back(entry);
    return found;
}

} // namespace

void Interpreter::discardCallsOf(const MethodCore& method) {
    // The method's calls leave their queues in one pass each before they end.
    std::vector<CallFrame*> frames;
    LevelStack& stack = levels();
    for (std::size_t i = 0; i <= stack.top; ++i)
        std::erase_if(stack.records[i].queued, [&](CallFrame* frame) {
            if (&frame->method() != &method)
                return false;
            frames.push_back(frame);
            return true;
        });
    liveChainCount -= static_cast<std::int32_t>(frames.size());
    TransientObject none;
    for (CallFrame* frame : frames)
        endCall(frame, none);
    // Parked chains that run the method end too; their wake-ups are cancelled.
    for (IntpBufferListEntry* entry : entriesRunning(suspended, method)) {
        CallFrame* frame = entry->frame;
        liveChainCount -= static_cast<std::int32_t>(removeResumeItems(frame));
        dropWaitState(*frame);
        Interpreter::discardChain(frame);
    }
    for (IntpBufferListEntry* entry : entriesRunning(sleeping, method)) {
        if (entry->timeout)
            entry->controller->cancelEvent(entry->timeout);
        SleepTimers::cancel(*entry);
        sleeping.unlink(entry);
        CallFrame* first = entry->root;
        while (&first->method() != &method)
            first = first->callee();
        if (first->caller())
            returnWithoutMethod(*first, entry->frame);
        else
            Interpreter::discardChain(entry->frame);
        entry->frame = entry->root = nullptr;
        IntpBufferListEntry::give(entry);
    }
}

void Interpreter::returnWithoutMethod(CallFrame& first, CallFrame* innermost) {
    for (CallFrame* frame = innermost; frame != &first;) {
        CallFrame* caller = frame->caller();
        caller->unlinkCallee();
        freeResult(*frame);
        releaseFrame(frame);
        frame = caller;
    }
    for (CallFrame* frame = first.chainRoot(); frame; frame = frame->callee())
        frame->holdSelf();
    first.moveActivationTo(DeletedMethod::placeholder().core());
    first.setLocation(NwObjFolder::rootFolder());
    first.clearError();
    endAtNextInstruction(first);
    resumeChainLater(&first);
}

IntpBufferListEntry* Interpreter::parkForWakeup() {
    CallFrame* frame = running_;
    IntpBufferListEntry* entry = IntpBufferListEntry::take(frame->chainRoot(), frame);
    sleeping.linkAtHead(entry);
    levels().pop();
    --liveChainCount;
    running_ = nullptr;
    interpreterRunFlag = false;
    return entry;
}

void Interpreter::resumeSleeping(IntpBufferListEntry* entry) {
    if (!entry->frame)
        return;
    sleeping.unlink(entry);
    levels().push(entry->root);
    ++liveChainCount;
    pendingWork = true;
    entry->frame = entry->root = nullptr;
    IntpBufferListEntry::give(entry);
}

void Interpreter::discardSleeping(const EventCtl* controller) {
    for (IntpBufferListEntry* entry = sleeping.head(); entry;) {
        IntpBufferListEntry* next = entry->next;
        if (entry->controller == controller) {
            SleepTimers::cancel(*entry);
            sleeping.unlink(entry);
            Interpreter::discardChain(entry->frame);
            entry->frame = entry->root = nullptr;
            IntpBufferListEntry::give(entry);
        }
        entry = next;
    }
}

IntpBufferListEntry* Interpreter::parkForCondition() {
    CallFrame* frame = running_;
    IntpBufferListEntry* entry = frame->suspendedEntry();
    if (!entry) {
        entry = IntpBufferListEntry::take(frame->chainRoot(), frame);
        frame->setSuspendedEntry(entry);
        suspended.linkAtHead(entry);
    }
    levels().pop();
    --liveChainCount;
    running_ = nullptr;
    interpreterRunFlag = false;
    return entry;
}

void Interpreter::wakeSuspended(IntpBufferListEntry* entry) {
    entry->frame->unregisterObservers();
    resumeChainLater(entry->frame);
}

void Interpreter::resumeChainLater(CallFrame* frame) {
    levels().topLevel().wakeups.append(
        {frame->chainRoot(), frame, std::numeric_limits<std::int32_t>::min()});
    ++liveChainCount;
    pendingWork = true;
    interruptRunningChain();
}

void Interpreter::requeueWithPriority(std::int32_t priority) {
    CallFrame* frame = running_;
    LevelStack& stack = levels();
    stack.pop();
    stack.topLevel().priority.insertByPriority({frame->chainRoot(), frame, priority});
    running_ = nullptr;
    interpreterRunFlag = false;
}

void Interpreter::timeoutFired(IntpBufferListEntry* entry) {
    CallFrame* frame = entry->frame;
    CallFrame* root = entry->root;
    ByteCode::Cell* target = entry->timeoutTarget;
    entry->timeout = nullptr; // the event being handled
    liveChainCount -= static_cast<std::int32_t>(removeResumeItems(frame));
    dropWaitState(*frame);
    frame->slot(static_cast<std::int32_t>(frame->method().locals().extra()))->setBoolean(true);
    frame->values().pop();
    frame->setPc(target);
    levels().push(root);
    ++liveChainCount;
    pendingWork = true;
}

void Interpreter::dropWaitState(CallFrame& frame) {
    if (frame.watches())
        frame.unregisterObservers();
    if (IntpBufferListEntry* entry = frame.suspendedEntry()) {
        if (entry->timeout)
            entry->controller->cancelEvent(entry->timeout);
        suspended.unlink(entry);
        frame.setSuspendedEntry(nullptr);
        IntpBufferListEntry::give(entry);
    }
}

void Interpreter::resumeHalted(IntpBufferListEntry& entry) {
    CallFrame* frame = entry.frame;
    levels().push(entry.root);
    dropWaitState(*frame);
    ++liveChainCount;
    running_ = frame;
    interpreterRunFlag = false;
    haltKind = Halt::halted;
}

void Interpreter::wakeHaltedFrame() {
    CallFrame* frame = running_;
    popHandingOnWakeups();
    --liveChainCount;
    running_ = nullptr;
    interpreterRunFlag = false;
    haltKind = Halt::none;
    resumeChainLater(frame);
}

void Interpreter::discardSuspended(const EventCtl* controller) {
    std::vector<CallFrame*> taken;
    for (IntpBufferListEntry* entry = suspended.head(); entry; entry = entry->next) {
        if (!controller || entry->controller == controller)
            taken.push_back(entry->frame);
    }
    for (CallFrame* frame : taken) {
        liveChainCount -= static_cast<std::int32_t>(removeResumeItems(frame));
        dropWaitState(*frame);
        Interpreter::discardChain(frame);
    }
}

void Interpreter::discardChain(CallFrame* innermost) {
    HaltsAside::forget(innermost);
    for (CallFrame* frame = innermost; frame;) {
        CallFrame* caller = frame->caller();
        if (caller)
            caller->unlinkCallee();
        freeResult(*frame);
        releaseFrame(frame);
        frame = caller;
    }
}

void Interpreter::adoptParked(IntpBufferListEntry* entry, bool suspendedList) {
    (suspendedList ? suspended : sleeping).linkAtHead(entry);
}

ExecutionLevel& Interpreter::topLevel() {
    return levels().topLevel();
}

void Interpreter::pushEmptyLevel() {
    levels().push(nullptr);
}

void Interpreter::countLiveChains(std::int32_t count) {
    liveChainCount += count;
}

void Interpreter::setExecutionPending() {
    pendingWork = true;
}

std::size_t Interpreter::suspendedCount() {
    return suspended.count();
}

std::size_t Interpreter::levelCount() {
    return levels().top + 1;
}

const ExecutionLevel& Interpreter::levelAt(std::size_t index) {
    return levels().records[index];
}

const IntpBufferList& Interpreter::suspendedList() {
    return suspended;
}

const IntpBufferList& Interpreter::sleepingList() {
    return sleeping;
}

std::size_t Interpreter::sleepingCount() {
    return sleeping.count();
}

std::int32_t Interpreter::suspendedLimit() {
    return parkedLimit;
}

void Interpreter::setSuspendedLimit(std::int32_t limit) {
    parkedLimit = limit;
}

DebuggerSwitches& Interpreter::debuggerSwitches() {
    return switches;
}

bool Interpreter::executeDebuggerCommand(std::int32_t command) {
    return Debugger::executeCommand(command);
}

bool Interpreter::inProtectedExecution() {
    const LevelStack& stack = levels();
    for (std::size_t i = 1; i <= stack.top; ++i) {
        const CallFrame* root = stack.records[i].root;
        if (root && root->mode() == CallFrame::modeSynchronous)
            return true;
    }
    return false;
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
    Debugger::closeDebugger();
    CallFrame* frame = running_;
    if (!frame)
        return;
    CallFrame* root = frame;
    while (root->caller())
        root = root->caller();
    // A native caller waits for this chain: it ends without running another statement and the
    // caller gets its result back.
    if (root->mode() == CallFrame::modeSynchronous) {
        neutraliseChain(root);
        interpreterRunFlag = true;
        return;
    }
    running_ = nullptr;
    LevelStack& stack = levels();
    if (stack.top == 0 || stack.topLevel().root != root) {
        finishCall(frame, TransientObject());
        return;
    }
    // A started chain: its frames go from the innermost out, then its level.
    while (frame != root) {
        CallFrame* caller = frame->caller();
        caller->unlinkCallee();
        freeResult(*frame);
        releaseFrame(frame);
        frame = caller;
    }
    popHandingOnWakeups();
    --liveChainCount;
    freeResult(*root);
    releaseFrame(root);
}

void Interpreter::raiseErrorId(std::uint32_t id) {
    if (running_ || comparison().depth > 0)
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
    if (running_)
        running_->fail(text ? text : "");
}

void Interpreter::raiseErrorText(const char* text) {
    if (running_)
        running_->fail(text);
    else if (EventCtl* running = EventCtl::active())
        running->stop();
}

CallFrame* Interpreter::beginComparison() {
    CallFrame* saved = running_;
    running_ = nullptr;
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
    running_ = saved;
}

const char* Interpreter::currentFunctionName() {
    return functionName ? functionName : "<?>";
}

void Interpreter::setCurrentFunctionName(const char* name) {
    functionName = name;
}

CallFrame* Interpreter::currentFrame() {
    return running_;
}

void Interpreter::setCurrentFrame(CallFrame* frame) {
    running_ = frame;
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

namespace {

bool detachedFromModel(const CallFrame& root) {
    return root.kind() == CallFrame::kindText &&
           &root.method() == &DeletedMethod::placeholder().core();
}

const AccessKeptThroughClose* accessKeptFor(const CallFrame* running) {
    if (running && running->chainRoot() == accessKeptThroughClose.chain &&
        detachedFromModel(*accessKeptThroughClose.chain))
        return &accessKeptThroughClose;
    return nullptr;
}

bool computerAccessProhibitedFor(const CallFrame* running) {
    const AccessKeptThroughClose* kept = accessKeptFor(running);
    return kept ? kept->prohibited : computerAccessProhibited;
}

// The name of the library that keeps the frame's method from the computer; null when none does.
const char* restrictingLibrary(const CallFrame& running) {
    if (const AccessKeptThroughClose* kept = accessKeptFor(&running);
        kept && kept->chain == &running)
        return kept->library ? kept->library->c_str() : nullptr;
    MethodCore::AccessRestriction restriction = running.method().computerAccessRestriction();
    if (restriction.kind == MethodCore::AccessRestriction::Kind::none)
        return nullptr;
    return restriction.library->name().c_str();
}

// The refusal, written into the result under the name, or false when the access is allowed.
bool refuseComputerAccessAs(const char* name, TransientObject& result, CallFrame* running) {
    const bool prohibited = computerAccessProhibitedFor(running);
    using Refusal = TransientObject::AccessRefusal;
    Refusal reason = prohibited ? Refusal::prohibited : Refusal::noMethod;
    const char* library = nullptr;
    if (running && !prohibited) {
        library = restrictingLibrary(*running);
        if (!library)
            return false;
        reason = Refusal::library;
    }
    result.setComputerAccessError(name, reason, library);
    return true;
}

} // namespace

bool Interpreter::refuseComputerAccess(MemberAccess& request) {
    return refuseComputerAccessAs(request.name ? request.name->getText() : "", *request.result,
                                  running_);
}

bool Interpreter::refuseComputerAccessForBuiltin(TransientObject& result) {
    return refuseComputerAccessAs(currentFunctionName(), result, running_);
}

// Running code

void Interpreter::stopDispatch() {
    interpreterRunFlag = false;
}

bool Interpreter::dispatching() {
    return interpreterRunFlag;
}

void Interpreter::dispatch() {
    // Read once a run, so that the tables stay in registers through the steps' calls.
    const OpcodeTable& table = OpcodeTable::instance();
    const OpcodeTable::Step* const steps = table.steps();
    const OpcodeTable::Handler* const handlers = table.entries();
    // The frame and its program counter stay in registers from step to step; calls and returns
    // hand on another frame. An instruction without a step of its own runs through the frame.
    DispatchStep next{running_, running_->pc()};
    while (interpreterRunFlag) {
        auto number = static_cast<std::uint8_t>(*next.pc);
        if (OpcodeTable::Step step = steps[number]) {
            next = step(*next.frame, next.pc + 1);
        } else {
            next.frame->setPc(next.pc + 1);
            handlers[number](*next.frame);
            next = DispatchStep::ofRunning();
        }
    }
    // Whoever looks at the frame once the loop has left sees where it stands.
    if (next.frame)
        next.frame->setPc(next.pc);
}

void Interpreter::dispatchProfiled() {
    CallFrame& frame = *running_;
    std::uint64_t start = Profiler::now();
    dispatch();
    std::uint64_t end = Profiler::now();
    Profiler::bookRun(frame, end - start);
    Profiler::addOverhead(Profiler::now() - end);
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
                                            TolvaneObject* trigger, Arguments arguments) {
    CallFrame* frame = newCallFrame(method, self, trigger, std::move(arguments));
    frame->setMode(CallFrame::modeSynchronous);
    return frame;
}

namespace {

// The outermost run of the loop adds its time to the profiler's total elapsed time.
class ProfiledRun {
public:
    ProfiledRun() : start_(++depth == 1 && Profiler::isActive() ? Profiler::now() : 0) {}
    ProfiledRun(const ProfiledRun&) = delete;
    ProfiledRun& operator=(const ProfiledRun&) = delete;
    ~ProfiledRun() {
        if (--depth == 0 && start_)
            Profiler::addElapsed(Profiler::now() - start_);
    }

private:
    static inline int depth = 0;
    std::uint64_t start_;
};

// The loop found a halt: the debugger shows it. False when the run stops here for the user
// interface; true when a native caller waits below: the debugger then holds the run until the
// user goes on, and the method goes on in place.
bool showHalt() {
    if (!Interpreter::inProtectedExecution()) {
        Debugger::haltInDebugger();
        return false;
    }
    Debugger::haltInDebuggerModal();
    haltKind = Interpreter::Halt::none;
    return true;
}

// The frame's end once a deletion it started has been dealt with: the debugger forgets it, its
// values go and it is free again.
inline void releaseToPool(CallFrame* frame) {
    if (!HaltPoints::idle())
        HaltPoints::forget(*frame);
    frame->releaseToPool();
}

// Ends a called frame that the main loop ends, in one piece with the end of its code (a called
// frame started no deletion of its own): the caller becomes current and gets the result as a
// plain return gives it (ReturnedValue). While the debugger's variants are on (as they are
// whenever it keeps requests), the result goes onto the caller's stack for them and the debugger
// forgets the frame.
inline void returnCalled(CallFrame* frame) {
    static const OpcodeTable& table = OpcodeTable::instance();
    CallFrame& caller = *frame->caller();
    Interpreter::setCurrentFrame(&caller);
    if (table.variantsOff()) {
        ReturnedValue::returnTo(caller, *frame);
        return;
    }
    ReturnedValue::pushResult(caller, frame->takeResult());
    caller.unlinkCallee();
    releaseToPool(frame);
}

} // namespace

TransientObject* Interpreter::runLoop(CallFrame* synchronousRoot) {
    ProfiledRun run;
    for (;;) {
        if (!running_) {
            selectNext(synchronousRoot != nullptr);
            if (!running_ || haltsAgain())
                return nullptr;
        }
        if (interpreterRunFlag) {
            DebuggerHooks::armRequestedBreak();
            if (Profiler::isActive())
                dispatchProfiled();
            else
                dispatch();
            // A breakpoint halted the method: the debugger shows it, the frame stays current.
            if (haltKind != Halt::none && running_ && !running_->failed()) {
                if (!showHalt())
                    return nullptr;
                interpreterRunFlag = running_ && running_->runnable();
                continue;
            }
        }
        if (interruptRequested) {
            requestInterrupt(false);
            running_ = nullptr;
            if (std::exchange(sliceEndRequested, false) && !synchronousRoot) {
                pendingWork = true;
                return nullptr;
            }
            continue;
        }
        CallFrame* frame = running_;
        if (!frame)
            continue; // the chain parked
        if (frame->failed()) {
            CallFrame* root = frame;
            while (root->caller())
                root = root->caller();
            std::string text = frame->errorText();
            TransientObject* result = nullptr;
            RuntimeErrorReport::Outcome outcome = RuntimeErrorReport::handle(*frame, result);
            if (outcome == RuntimeErrorReport::Outcome::goOn) {
                interpreterRunFlag = running_ && running_->runnable();
                continue;
            }
            if (outcome == RuntimeErrorReport::Outcome::halted) {
                if (!showHalt())
                    return nullptr;
                // A chain the user ended goes as any other; otherwise it ends with its error.
                if (!running_ || !running_->failed()) {
                    interpreterRunFlag = running_ && running_->runnable();
                    continue;
                }
                RuntimeErrorReport::endChain();
            }
            // The report released the chain.
            popHandingOnWakeups();
            --liveChainCount;
            running_ = nullptr;
            if (root == synchronousRoot) {
                synchronousError = result ? "" : text;
                return result;
            }
            TransientObject::recycle(result);
            if (halt() != Halt::none)
                return nullptr;
            continue;
        }
        if (frame->returned()) {
            if (Profiler::isActive())
                Profiler::bookCall(*frame);
            if (frame->caller()) {
                returnCalled(frame);
                interpreterRunFlag = true;
                continue;
            }
            popHandingOnWakeups();
            --liveChainCount;
            running_ = nullptr;
            if (frame == synchronousRoot) {
                synchronousError.clear();
                TransientObject* result = takeResult(*frame);
                releaseFrame(frame);
                return result;
            }
            freeResult(*frame);
            releaseFrame(frame);
            if (halt() != Halt::none)
                return nullptr;
            continue;
        }
        interpreterRunFlag = true;
    }
}

void Interpreter::voidReferencesInInterruptedChains(const TolvaneObject* object) {
    LevelStack& stack = levels();
    for (std::size_t i = 1; i < stack.top; ++i) {
        for (CallFrame* frame = stack.records[i].root; frame; frame = frame->callee()) {
            ValueStack& values = frame->values();
            for (std::uint32_t slot = frame->operandBase(); slot < values.count(); ++slot) {
                TransientObject* value = values[slot];
                if (value->getKind() == TransientObject::kindObject &&
                    value->getPointer() == object &&
                    value->storage() != TransientObject::storageVariable)
                    value->setVoid();
            }
        }
    }
}

namespace {

// The frames of the chain from the first that runs the core inwards end at their next
// instruction, in the placeholder; "?" held plainly by any of them becomes a counted link, as
// the objects may go with the method.
void detachChain(CallFrame* root, const MethodCore& core, MethodCore& placeholder) {
    bool detaching = false;
    for (CallFrame* frame = root; frame; frame = frame->callee()) {
        frame->holdSelf();
        if (&frame->method() == &core) {
            detaching = true;
            frame->moveActivationTo(placeholder);
            frame->setLocation(NwObjFolder::rootFolder());
        }
        if (detaching) {
            frame->clearError();
            endAtNextInstruction(*frame);
        }
    }
}

} // namespace

void Interpreter::detachDeletedCore(MethodCore& core) {
    MethodCore& placeholder = DeletedMethod::placeholder().core();
    LevelStack& stack = levels();
    for (std::size_t i = 0; i <= stack.top; ++i) {
        ExecutionLevel& level = stack.records[i];
        if (level.root)
            detachChain(level.root, core, placeholder);
        for (const ResumeQueue* queue : {&level.wakeups, &level.priority})
            for (const ResumeItem& item : queue->unread())
                detachChain(item.root, core, placeholder);
    }
    core.handRunningCodeTo(placeholder);
}

std::vector<CallFrame*> Interpreter::liveFrames() {
    std::vector<CallFrame*> frames;
    const auto addChain = [&](CallFrame* root) {
        for (CallFrame* frame = root; frame; frame = frame->callee())
            frames.push_back(frame);
    };
    LevelStack& stack = levels();
    for (std::size_t i = 0; i <= stack.top; ++i) {
        ExecutionLevel& level = stack.records[i];
        addChain(level.root);
        for (const ResumeQueue* queue : {&level.wakeups, &level.priority})
            for (const ResumeItem& item : queue->unread())
                addChain(item.root);
    }
    for (const IntpBufferList* list : {&suspended, &sleeping})
        for (IntpBufferListEntry* entry = list->head(); entry; entry = entry->next)
            addChain(entry->root);
    // A woken frame of a waituntil stays on the suspended list too.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

std::vector<CallFrame*> Interpreter::framesInFlight() {
    // The innermost frames of the chains on the levels may stand inside an instruction (the
    // running one, and those below it that wait for a chain run at once), which reads on in
    // the former code; only a halted frame stands between instructions, also below a chain or
    // set aside for a call queued on its level.
    LevelStack& stack = levels();
    std::vector<CallFrame*> inFlight;
    for (std::size_t i = 1; i <= stack.top; ++i) {
        CallFrame* root = stack.records[i].root;
        if (!root)
            continue;
        CallFrame* innermost = root->innermost();
        if (innermost != running_ && !HaltedBelowRun::holds(innermost) &&
            !HaltsAside::holds(*innermost))
            inFlight.push_back(innermost);
    }
    if (running_ && interpreterRunFlag)
        inFlight.push_back(running_);
    return inFlight;
}

Interpreter::CodeFollowed Interpreter::relocateFrames(const ByteCode& former,
                                                      const ByteCode& edited,
                                                      const ByteCode* lastGood) {
    return followCode(liveFrames(), former, edited, lastGood);
}

namespace {

// The replaced methods by a key of theirs (the old object or its core), sorted for lookup.
class ReplacedIndex {
public:
    template <typename Key>
    ReplacedIndex(std::span<const Interpreter::ReplacedMethod> replaced, Key key) {
        entries_.reserve(replaced.size());
        for (std::size_t i = 0; i < replaced.size(); ++i)
            entries_.emplace_back(key(replaced[i]), i);
        std::sort(entries_.begin(), entries_.end());
    }
    // The index into the replaced methods; -1 for none.
    std::ptrdiff_t find(const void* key) const {
        return find(key, [](std::size_t) { return true; });
    }
    // The same of the first of the key's replaced methods that `fits` (index -> bool).
    template <typename Fits> std::ptrdiff_t find(const void* key, Fits fits) const {
        for (auto at = std::lower_bound(entries_.begin(), entries_.end(),
                                        std::pair<const void*, std::size_t>{key, 0});
             at != entries_.end() && at->first == key; ++at)
            if (fits(at->second))
                return static_cast<std::ptrdiff_t>(at->second);
        return -1;
    }

private:
    std::vector<std::pair<const void*, std::size_t>> entries_;
};

} // namespace

void Interpreter::replaceMethodObjects(std::span<const ReplacedMethod> replaced) {
    const ReplacedIndex byObject(replaced, [](const ReplacedMethod& r) -> const void* {
        return static_cast<const TolvaneObject*>(r.old);
    });
    const ReplacedIndex byCore(
        replaced, [](const ReplacedMethod& r) -> const void* { return &r.old->core(); });
    // The cores that inherit an old method's code now inherit its replacement's: their frames
    // follow as after an edit. A shared code's cells never go away. Old methods that inherited
    // one code from a class outside have a key in common: a frame follows the replacement whose
    // code its core now inherits.
    const ReplacedIndex byFormerCode(replaced, [](const ReplacedMethod& r) -> const void* {
        const ByteCode* code = r.old->core().code();
        return code && !code->isShared() ? code->cellsEnd() : nullptr;
    });
    const auto replacementOf = [&](TolvaneObject* object) -> TolvaneObject* {
        const std::ptrdiff_t i = byObject.find(object);
        return i < 0 ? object : replaced[static_cast<std::size_t>(i)].replacement;
    };
    // Each frame in flight by its depth: the outer levels come first.
    std::vector<std::pair<CallFrame*, std::size_t>> inFlight;
    for (CallFrame* frame : framesInFlight())
        inFlight.emplace_back(frame, inFlight.size());
    std::sort(inFlight.begin(), inFlight.end());
    std::vector<std::vector<CallFrame*>> moved(replaced.size());
    // A frame that inherited an old code and runs an instruction in it reads on in that code to
    // the end of its run, as a frame running an instruction does after an edit. The core of the
    // outermost frame in flight on that code, the last to end, keeps it, which the old method
    // would take along when it goes.
    struct Keeper {
        MethodCore* core = nullptr;
        std::size_t depth = 0;
        bool inherited = false;
    };
    std::vector<Keeper> keepers(replaced.size());
    for (CallFrame* frame : liveFrames()) {
        TolvaneObject* self = frame->self();
        TolvaneObject* at = frame->trigger();
        if (TolvaneObject* newSelf = replacementOf(self), *newAt = replacementOf(at);
            newSelf != self || newAt != at)
            frame->setLinks(newSelf, newAt);
        std::ptrdiff_t i = byCore.find(&frame->method());
        const bool ownFrame = i >= 0;
        if (!ownFrame && frame->codeEnd())
            i = byFormerCode.find(frame->codeEnd(), [&](std::size_t k) {
                return replaced[k].replacement->core().code() == frame->method().code();
            });
        if (i < 0)
            continue;
        if (auto flight = std::lower_bound(inFlight.begin(), inFlight.end(),
                                           std::pair<CallFrame*, std::size_t>{frame, 0});
            flight != inFlight.end() && flight->first == frame) {
            Keeper& keeper = keepers[static_cast<std::size_t>(i)];
            if (!keeper.core || flight->second < keeper.depth)
                keeper = {&frame->method(), flight->second, keeper.inherited};
            keeper.inherited = keeper.inherited || !ownFrame;
            continue;
        }
        const ReplacedMethod& r = replaced[static_cast<std::size_t>(i)];
        if (ownFrame && frame->location() == r.old->location())
            frame->setLocation(r.replacement->location());
        moved[static_cast<std::size_t>(i)].push_back(frame);
    }
    // The wake-ups of the waits go to the new objects: the old ones go with their class.
    for (const IntpBufferList* list : {&suspended, &sleeping})
        for (IntpBufferListEntry* entry = list->head(); entry; entry = entry->next) {
            EventRecord* wakeUp = entry->timeout;
            const std::ptrdiff_t i = wakeUp ? byObject.find(wakeUp->receiver->getOLObject()) : -1;
            if (i < 0 || moved[static_cast<std::size_t>(i)].empty())
                continue;
            Method& replacement = *replaced[static_cast<std::size_t>(i)].replacement;
            wakeUp->receiver->forgetIt();
            wakeUp->receiver = replacement.getObjLink();
            if (wakeUp->sender) {
                wakeUp->sender->forgetIt();
                wakeUp->sender = replacement.getObjLink();
            }
        }
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        if (moved[i].empty())
            continue;
        MethodCore& from = replaced[i].old->core();
        MethodCore& to = replaced[i].replacement->core();
        to.compileIfUncompiled();
        for (CallFrame* frame : moved[i])
            if (&frame->method() == &from)
                frame->moveActivationTo(to);
        if (!followCode(moved[i], *from.code(), *to.code(), nullptr).endedChains)
            continue;
        // A chain that ended may have held frames of the methods still to come.
        std::vector<CallFrame*> live = liveFrames();
        for (std::size_t k = i + 1; k < replaced.size(); ++k)
            std::erase_if(moved[k], [&](CallFrame* frame) {
                return !std::binary_search(live.begin(), live.end(), frame);
            });
    }
    // Once the frames that moved have left the old codes.
    for (std::size_t i = 0; i < replaced.size(); ++i)
        if (keepers[i].inherited)
            replaced[i].old->core().handCodeInUseTo(*keepers[i].core);
}

Interpreter::CodeFollowed Interpreter::followCode(const std::vector<CallFrame*>& frames,
                                                  const ByteCode& former, const ByteCode& edited,
                                                  const ByteCode* lastGood) {
    const std::vector<CallFrame*> inFlight = framesInFlight();
    CodeFollowed followed;
    std::vector<CallFrame*> kept;
    std::vector<CallFrame*> ended;
    // The core of the outermost frame in flight on the former code keeps it: that frame's
    // instruction ends last.
    std::size_t keeperDepth = inFlight.size();
    for (CallFrame* frame : frames) {
        if (auto at = std::find(inFlight.begin(), inFlight.end(), frame); at != inFlight.end()) {
            const auto depth = static_cast<std::size_t>(at - inFlight.begin());
            // The cells of a shared code never go away.
            if (frame->followsEdit(edited) && frame->codeEnd() == former.cellsEnd() &&
                !former.isShared() && depth < keeperDepth) {
                followed.keepsFormer = &frame->method();
                keeperDepth = depth;
            }
            continue;
        }
        switch (frame->relocate(former, edited, lastGood)) {
        case CallFrame::Relocation::parked:
            followed.parked = true;
            break;
        case CallFrame::Relocation::kept:
            kept.push_back(frame);
            break;
        case CallFrame::Relocation::ended:
            ended.push_back(frame);
            break;
        default:
            break;
        }
    }
    struct Copy {
        MethodCore* core;
        const ByteCode* source;
        ByteCode* code;
    };
    std::vector<Copy> copies;
    for (CallFrame* frame : kept) {
        MethodCore* core = &frame->method();
        // A parked frame ran the last code that compiled, which goes once the edit compiles.
        const ByteCode* source = frame->parkedCell() >= 0 ? lastGood : &former;
        if (core == followed.keepsFormer && source == &former)
            continue;
        auto copy = std::find_if(copies.begin(), copies.end(), [&](const Copy& made) {
            return made.core == core && made.source == source;
        });
        if (copy == copies.end()) {
            auto* code = new ByteCode;
            code->copyFrom(*source);
            core->keepRetiredCode(code);
            copy = copies.insert(copies.end(), {core, source, code});
        }
        frame->moveToCopy(*source, *copy->code);
    }
    for (CallFrame* frame : ended) {
        liveChainCount -= static_cast<std::int32_t>(removeResumeItems(frame));
        dropWaitState(*frame);
        discardChain(frame);
    }
    followed.endedChains = !ended.empty();
    return followed;
}

namespace {

// Every chain but the one `spared` starts ends at its next instruction.
void terminateChains(const CallFrame* spared) {
    Interpreter::discardSuspended(nullptr);
    LevelStack& stack = levels();
    for (std::size_t i = 1; i <= stack.top; ++i)
        if (stack.records[i].root != spared)
            neutraliseChain(stack.records[i].root);
    Interpreter::discardPending();
    interpreterRunFlag = false;
    // The methods halted aside end with the others instead of halting again.
    HaltsAside::clear();
    ++terminations;
}

} // namespace

void Interpreter::terminateAll() {
    terminateChains(nullptr);
}

void Interpreter::terminateModelChains() {
    terminateChains(isDetachedChainRunning() ? running_->chainRoot() : nullptr);
}

bool Interpreter::detachRunningForModelClose() {
    if (!running_)
        return true;
    // Detached once already, the chain keeps the access of the first model it closed.
    if (isDetachedChainRunning())
        return running_->detachForModelClose(DeletedMethod::placeholder().core());
    // Asked before the frame leaves its method for the placeholder, which has no library.
    std::optional<std::string> library;
    if (const char* name = restrictingLibrary(*running_))
        library = name;
    if (!running_->detachForModelClose(DeletedMethod::placeholder().core()))
        return false;
    accessKeptThroughClose = {running_->chainRoot(), computerAccessProhibited, std::move(library)};
    return true;
}

bool Interpreter::runningDetachableForModelClose() {
    return !running_ || running_->detachableForModelClose(DeletedMethod::placeholder().core());
}

bool Interpreter::isDetachedChainRunning() {
    return running_ && detachedFromModel(*running_->chainRoot());
}

void Interpreter::clearExecutionPending() {
    pendingWork = false;
}

void Interpreter::exitApplication() {
    ModelClose::runOnCloseModelInLibraries(true);
    terminateAll();
    for (EventCtl* controller : {EventCtl::active(), EventCtl::suspended()})
        if (controller)
            controller->stop();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
    if (IFrameWindowViewers* viewers = IFrameWindowViewers::installed())
        viewers->RequestClose();
}

TransientObject* Interpreter::runUntilReturn(CallFrame* root) {
    CallFrame* interrupted = running_;
    bool interruptedRunning = interpreterRunFlag;
    bool wasInterrupted = interruptRequested;
    bool wasPending = pendingWork;
    // A method halted below stays halted while this chain runs; its own halts are its own.
    Halt haltedBelow = haltKind;
    HaltedBelowRun haltedFrame(haltedBelow != Halt::none ? interrupted : nullptr);
    bool shownBelow = haltedBelow != Halt::none && Debugger::isDebuggerOpen();
    std::uint32_t terminationsBefore = terminations;
    haltKind = Halt::none;
    requestInterrupt(false);
    ++liveChainCount;
    levels().push(root);
    if (synchronousNesting >= synchronousNestingLimit)
        root->innermost()->fail(loadResourceStringUtf8(callDepthExceeded));
    running_ = root->innermost();
    interpreterRunFlag = running_->runnable();
    ++synchronousNesting;
    TransientObject* result = runLoop(root);
    --synchronousNesting;
    running_ = interrupted;
    interpreterRunFlag = interruptedRunning && interrupted && interrupted->runnable();
    requestInterrupt(wasInterrupted);
    if (terminations != terminationsBefore) {
        // Everything was ended while the chain ran: nothing below stays halted, and the loop
        // still has to end the chains below at their next instruction.
        haltKind = Halt::none;
        pendingWork = true;
    } else {
        pendingWork = pendingWork || wasPending;
        haltKind = haltedBelow;
        if (haltedFrame.wentOn() && interrupted->failed()) {
            // The user went on from the error halt below while the chain ran: its chain ends.
            endHaltedExecution();
        } else if ((shownBelow || haltedFrame.wentOn()) && !Debugger::isDebuggerOpen()) {
            // The method below is still halted where it stood: the debugger, closed by the user
            // going on or taken by a halt of this chain, shows it again.
            Debugger::haltInDebugger();
        }
    }
    // Calls the chain queued for after it interrupt the chain below, which waits for them.
    if (levels().topLevel().hasQueuedWork())
        interruptRunningChain();
    return result;
}

void Interpreter::endRunSlice() {
    if (!running_)
        return;
    sliceEndRequested = true;
    interruptRunningChain();
}

void Interpreter::runPending() {
    // While native code waits for a chain run at once (in a message box the chain opened, under
    // a modal debugger), that chain stands in the middle of an instruction: whoever calls from a
    // nested event loop, the queued work waits until the run has ended. It waits as well for a
    // halted method it does not interrupt.
    if (queuedWorkWaits())
        return;
    if (halt() != Halt::none) {
        HaltsAside::setAside(running_, halt());
        haltKind = Halt::none;
        requestInterrupt(false);
        running_ = nullptr;
        interpreterRunFlag = false;
    }
    runLoop(nullptr);
}

bool Interpreter::queuedWorkWaits() {
    return (halt() != Halt::none && !(running_ && levels().topLevel().hasQueuedWork())) ||
           inProtectedExecution();
}

TransientObject* Interpreter::executeSynchronously(MethodCore& method, TolvaneObject* self,
                                                   Arguments arguments) {
    return runUntilReturn(pushSynchronousCall(method, self, nullptr, std::move(arguments)));
}

CallFrame* Interpreter::newTextFrame(MethodCore& core) {
    CallFrame* frame = newCallFrame(core, nullptr, nullptr, {});
    frame->setKind(CallFrame::kindText);
    frame->setMode(CallFrame::modeSynchronous);
    frame->setLocation(NwObjFolder::rootFolder());
    return frame;
}

TransientObject* Interpreter::executeText(const char* text) {
    return runText(text, nullptr).result;
}

Interpreter::TextRun Interpreter::runText(const char* text, const char* source) {
    ScratchCore& scratch = AnonymousMethod::scratchCore();
    MethodCore& core = scratch.push(text);
    TextRun run;
    if (core.hasSyntaxError()) {
        synchronousError = compileFailureText();
        const char* message =
            source ? ResMessage::loadUtf8With2(RuntimeErrorReport::namedTextCompileMessage,
                                               MsgArg::fromString(source),
                                               MsgArg::fromString(synchronousError.c_str()))
                         .formatUtf8()
                   : synchronousError.c_str();
        consoleWriteLine(message, consoleMessage);
    } else {
        run.compiled = true;
        CallFrame* frame = newTextFrame(core);
        std::optional<RuntimeErrorReport::NamedText> named;
        if (source)
            named.emplace(*frame, source);
        run.result = runUntilReturn(frame);
        run.failed = !synchronousError.empty();
    }
    scratch.pop();
    return run;
}

void Interpreter::startAnonymousChain() {
    LevelStack& stack = levels();
    MethodCore& anonymous = AnonymousMethod::method().core();
    if (stack.top > 0 && stack.topLevel().root && &stack.topLevel().root->method() == &anonymous)
        return;
    CallFrame* frame = CallFramePool::take();
    frame->attach(anonymous, nullptr, nullptr, CallFrame::Form::ordinary, nullptr);
    frame->enterCode();
    frame->setKind(CallFrame::kindText);
    frame->setLocation(NwObjFolder::rootFolder());
    endAtNextInstruction(*frame);
    interruptRunningChain();
    stack.push(frame);
    ++liveChainCount;
    pendingWork = true;
}

const std::string& Interpreter::lastSynchronousError() {
    return synchronousError;
}

void Interpreter::releaseFrame(CallFrame* frame) {
    if (!frame->pendingDeletion().empty() && !frame->caller() && !frame->values().empty())
        noteRefusal(*frame, *frame->result());
    releaseToPool(frame);
}

namespace {

// The general set-up of a called frame: code entered, arguments bound, locals made. False when
// the binding refused the call.
bool enterBound(CallFrame& caller, CallFrame& frame, TransientObject* const* arguments,
                std::uint32_t count) {
    frame.enterCode();
    if (!ArgumentBinding::bindCall(caller, frame, arguments, count))
        return false;
    frame.addLocals();
    return true;
}

} // namespace

CallFrame* Interpreter::enterCall(CallFrame& caller, MethodCore& method,
                                  TransientObject* const* arguments, std::uint32_t count) {
    static const OpcodeTable& table = OpcodeTable::instance();
    // The debugger's switches see the frames of the general set-up.
    if (table.variantsOff())
        if (CallFrame* frame = CallFrame::enterPlainCall(caller, method, arguments, count))
            return frame;
    return enterGeneralCall(caller, method, arguments, count);
}

CallFrame* Interpreter::enterGeneralCall(CallFrame& caller, MethodCore& method,
                                         TransientObject* const* arguments, std::uint32_t count) {
    static const OpcodeTable& table = OpcodeTable::instance();
    CallFrame* frame = CallFramePool::take();
    if (caller.kind() == CallFrame::kindFormula) {
        frame->attach(method, caller.self(), caller.trigger(), CallFrame::Form::ordinary, nullptr);
        frame->linkCaller(&caller);
    } else {
        frame->attachCall(method, caller);
    }
    if (!enterBound(caller, *frame, arguments, count)) {
        freeResult(*frame);
        releaseFrame(frame);
        caller.unlinkCallee();
        return nullptr;
    }
    if (frame->depth() >= depthLimit_)
        frame->fail(loadResourceStringUtf8(callDepthExceeded));
    else if (table.variantsOff())
        frame->passStatementEnd();
    running_ = frame;
    if (frame->failed() || Profiler::isActive())
        interpreterRunFlag = false;
    return frame;
}

void Interpreter::codeFinished(CallFrame& frame) {
    // A plain return: the caller becomes current and its next instruction gets the value; the
    // frame goes back to the pool, where its program counter means nothing.
    if (CallFrame* caller = frame.caller();
        caller && interpreterRunFlag && &frame == running_ && PlainReturns::allowed()) {
        running_ = caller;
        ReturnedValue::returnTo(*caller, frame);
    } else {
        // The main loop ends the frame: its program counter at the end tells that it returned.
        frame.setPc(frame.codeEnd());
        interpreterRunFlag = false;
    }
}

std::int32_t Interpreter::depthLimit_ = 5000;
CallFrame* Interpreter::running_ = nullptr;

std::int32_t Interpreter::callDepthLimit() {
    return depthLimit_;
}

void Interpreter::setCallDepthLimit(std::int32_t limit) {
    depthLimit_ = limit;
}
