// The instruction that parks a method for a span of simulated time: the frame leaves the level
// stack and a wake-up event of its method's object, due after the span, takes it back.
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

using T = TransientObject;

constexpr std::uint32_t notInFormulas = 8134;
constexpr std::uint32_t tooManySuspended = 8579;
constexpr std::uint32_t noController = 8590;
constexpr std::uint32_t negativeTime = 8620;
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

void wait(CallFrame& frame) {
    const T& time = *frame.values().pop();
    if (inSynchronousChain(frame))
        return frame.raiseError(notInFormulas);
    if (Interpreter::sleepingCount() >= static_cast<std::size_t>(Interpreter::suspendedLimit()))
        return frame.raiseError(tooManySuspended);
    if (!T::isNumberKind(time.getKind()))
        return frame.raiseError(numberExpected);
    double span = time.numericValue();
    if (span < negativeTolerance)
        return frame.raiseError(negativeTime);
    NwObj& owner = frame.method().owner();
    EventCtl* controller = frame.location() ? frame.location()->getEventCtl() : nullptr;
    if (!controller)
        return frame.raiseError(noController);
    frame.releaseTemporaries();
    IntpBufferListEntry* entry = Interpreter::parkForWakeup();
    entry->controller = controller;
    EventRecord* record = (new EventRecord)->init(span > 0 ? span : 0, eventWakeUp, owner, &owner);
    record->parameter.pointer = entry;
    // A time the controller refuses stops its run; the method goes on rather than sleep for ever.
    if (!controller->insertEvent(record))
        Interpreter::resumeSleeping(entry);
}

} // namespace

void installWaitHandlers(OpcodeTable& table) {
    table.set(Opcode::Wait, wait);
}
