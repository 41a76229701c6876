// The instructions that park a method: for a span of simulated time (a wake-up event of its
// method's object, due after the span, takes it back), and until an attribute that its
// condition reads changes (it then checks the condition again, and one that holds goes on by
// its priority).
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/WatchList.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using T = TransientObject;

constexpr std::uint32_t cannotWatch = 8126;
constexpr std::uint32_t cannotWatchExpression = 8129;
constexpr std::uint32_t waitInSynchronousChain = 8134;
constexpr std::uint32_t illegalType = 8467;
constexpr std::uint32_t numberExpected = 8786;

// Spans a little below zero count as zero: the rounding of computed times.
constexpr double negativeTolerance = -1e-9;

// A native caller waits for a synchronous chain: it cannot park.
bool inSynchronousChain(const CallFrame& frame) {
    const CallFrame* root = &frame;
    while (root->caller())
        root = root->caller();
    return root->mode() == CallFrame::modeSynchronous;
}

// Who receives a wait's wake-up: the method's owner, or for a text, which belongs to no model,
// the location it runs in, so that the event is saved with the model.
NwObj& wakeUpReceiver(CallFrame& frame) {
    if (AnonymousMethod::owns(frame.method()) && frame.location())
        return *frame.location();
    return frame.method().owner();
}

void wait(CallFrame& frame) {
    const T& time = *frame.values().pop();
    if (inSynchronousChain(frame))
        return frame.raiseError(waitInSynchronousChain);
    if (Interpreter::sleepingCount() >= static_cast<std::size_t>(Interpreter::suspendedLimit()))
        return frame.raiseError(CommonMessages::tooManySuspendedMethods);
    if (!T::isNumberKind(time.getKind()))
        return frame.raiseError(numberExpected);
    double span = time.numericValue();
    if (span < negativeTolerance)
        return frame.raiseError(CommonMessages::negativeTimeValue);
    NwObj& owner = wakeUpReceiver(frame);
    EventCtl* controller = frame.location() ? frame.location()->getEventCtl() : nullptr;
    if (!controller)
        return frame.raiseError(CommonMessages::noController);
    frame.releaseTemporaries();
    IntpBufferListEntry* entry = Interpreter::parkForWakeup();
    entry->controller = controller;
    EventRecord* record = (new EventRecord)->init(span > 0 ? span : 0, eventWakeUp, owner, &owner);
    record->parameter.pointer = entry;
    // A time the controller refuses stops its run; the method goes on rather than sleep for ever.
    if (controller->insertEvent(record))
        entry->timeout = record;
    else
        Interpreter::resumeSleeping(entry);
}

void replaceTop(CallFrame& frame, T* value) {
    frame.values().pop();
    frame.values().push(value);
}

// The path that failed is named by the cell before the program counter, when it holds a name.
void raiseCannotWatch(CallFrame& frame) {
    ByteCode::Cell cell = frame.pc()[-1];
    if (cell < 10000)
        return frame.raiseError(cannotWatchExpression);
    const char* name = ByteCode::pointerOf<ZYQ_TableStringEntry>(cell)->getText();
    frame.fail(ResMessage::loadUtf8With1(cannotWatch, MsgArg::fromString(name)).formatUtf8());
}

void waitUntil(CallFrame& frame) {
    replaceTop(frame, &MethodLanguageStatics::trueValue);
    if (!frame.suspendedEntry() &&
        Interpreter::suspendedCount() >= static_cast<std::size_t>(Interpreter::suspendedLimit()))
        return frame.raiseError(CommonMessages::tooManySuspendedMethods);
    if (inSynchronousChain(frame))
        return frame.raiseError(waitInSynchronousChain);
    frame.releaseTemporaries();
    WatchList& watched = WatchList::shared();
    if (!watched.watchPaths(frame))
        return raiseCannotWatch(frame);
    if (watched.pairs().empty())
        return frame.raiseError(cannotWatchExpression);
    IntpBufferListEntry* entry = Interpreter::parkForCondition();
    if (!entry->controller && frame.location())
        entry->controller = frame.location()->getEventCtl();
    watched.observeBy(frame);
}

// The time limit of a waituntil: a double, or with the sign bit set the local slot holding it.
double timeLimit(CallFrame& frame, ByteCode::Cell cell) {
    if (!(cell >> 63)) {
        double seconds;
        std::memcpy(&seconds, &cell, sizeof seconds);
        return seconds;
    }
    const T& value = *frame.slot(ByteCode::lowOf(cell));
    return T::isNumberKind(value.getKind()) ? value.numericValue() : 0;
}

// Where a waituntil that timed out goes on: the statement's code follows the instruction with
// a jump back to the condition and then the jump behind the statement.
ByteCode::Cell* behindStatement(const CallFrame& frame) {
    return ByteCode::pointerOf<ByteCode::Cell>(frame.pc()[3]);
}

void waitUntilWithTimeout(CallFrame& frame) {
    ByteCode::Cell limit = frame.nextCell();
    if (frame.suspendedEntry())
        return waitUntil(frame); // checking again: the time limit set first stays
    double span = timeLimit(frame, limit);
    if (span < 0)
        return frame.raiseError(CommonMessages::negativeTimeValue);
    EventCtl* controller = frame.location() ? frame.location()->getEventCtl() : nullptr;
    if (!controller)
        return frame.raiseError(CommonMessages::noController);
    waitUntil(frame);
    IntpBufferListEntry* entry = frame.suspendedEntry();
    if (!entry || frame.failed())
        return;
    entry->timeoutTarget = behindStatement(frame);
    entry->controller = controller;
    NwObj& owner = wakeUpReceiver(frame);
    EventRecord* record = (new EventRecord)->init(span, eventWakeUp, owner, nullptr);
    record->parameter.pointer = entry;
    entry->timeout = controller->insertEvent(record) ? record : nullptr;
}

void continueWithPriority(CallFrame& frame) {
    const T& priority = *frame.values()[frame.values().count() - 1];
    std::uint8_t kind = priority.getKind();
    double value = T::isNumberKind(kind) ? priority.numericValue() : 0;
    if (!T::isNumberKind(kind) || !(value >= INT32_MIN && value <= INT32_MAX)) {
        frame.fail(
            ResMessage::loadUtf8With1(illegalType, MsgArg::fromString("integer")).formatUtf8());
        return;
    }
    replaceTop(frame, &MethodLanguageStatics::trueValue);
    Interpreter::requeueWithPriority(static_cast<std::int32_t>(value));
}

void continueWithPriorityOne(CallFrame& frame) {
    frame.values().push(&MethodLanguageStatics::trueValue);
    Interpreter::requeueWithPriority(1);
}

} // namespace

void installWaitHandlers(OpcodeTable& table) {
    table.set(Opcode::Wait, wait);
    table.set(Opcode::WaitUntil, waitUntil);
    table.set(Opcode::WaitUntilWithTimeout, waitUntilWithTimeout);
    table.set(Opcode::ContinueWithPriority, continueWithPriority);
    table.set(Opcode::ContinueWithPriorityOne, continueWithPriorityOne);
}
