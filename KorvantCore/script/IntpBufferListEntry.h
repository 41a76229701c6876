// A method parked outside the level stack: the frame that waits, the root of its chain, and what
// wakes it. A `wait` parks on the sleeping list until its wake-up event comes; the entry is the
// event's parameter. A `waituntil` parks on the suspended list; the entry observes the attributes
// its condition reads, and a change of any of them wakes the frame to check it again. Entries
// come from a free list, so that parking allocates nothing once warm.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/script/ByteCode.h"

class CallFrame;
class EventCtl;
class EventRecord;

class KORVANT_CORE_API IntpBufferListEntry : public Object {
public:
    static constexpr std::size_t freeListLimit = 10000;

    static IntpBufferListEntry* take(CallFrame* root, CallFrame* frame);
    // Back to the free list, or freed beyond its limit. Under AddressSanitizer an entry given
    // twice aborts.
    static void give(IntpBufferListEntry* entry);
    static std::size_t freeListSize();

    // The wake-up event of the entry has come: the chain goes on from the parked frame.
    static void resumeFrame(EventRecord& record);

    void NotifyObserver(std::uint64_t token, SubjectMessage message,
                        const ZYQ_TableString* name) override;

    CallFrame* root = nullptr;
    CallFrame* frame = nullptr;
    // The controller holding the wake-up event, or serving the frame of a `waituntil`.
    EventCtl* controller = nullptr;
    // The wake-up event of a `wait`, or the one that ends a `waituntil` with a time limit, and
    // where the frame then goes on (behind the statement).
    EventRecord* timeout = nullptr;
    ByteCode::Cell* timeoutTarget = nullptr;
    IntpBufferListEntry* next = nullptr;
    IntpBufferListEntry* previous = nullptr;
};
