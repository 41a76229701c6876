#include "KorvantCore/script/IntpBufferListEntry.h"

#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/script/Interpreter.h"

namespace {

// Free entries, chained through their `next` links; under AddressSanitizer a free entry is
// poisoned whole.
IntpBufferListEntry* freeHead = nullptr;
std::size_t freeCount = 0;

} // namespace

IntpBufferListEntry* IntpBufferListEntry::take(CallFrame* root, CallFrame* frame) {
    IntpBufferListEntry* entry = freeHead;
    if (entry) {
        // Whole before the link is read: a member access checks the entry's dynamic type.
        BaseDLL::unpoisonPooled(entry, sizeof(IntpBufferListEntry));
        freeHead = entry->next;
        --freeCount;
    } else {
        entry = new IntpBufferListEntry;
    }
    entry->root = root;
    entry->frame = frame;
    entry->controller = nullptr;
    entry->timeout = nullptr;
    entry->timeoutTarget = nullptr;
    entry->next = entry->previous = nullptr;
    return entry;
}

void IntpBufferListEntry::give(IntpBufferListEntry* entry) {
    BaseDLL::checkNotPooled(entry, sizeof(IntpBufferListEntry), "wait entry pool");
    if (freeCount >= freeListLimit) {
        delete entry;
        return;
    }
    entry->root = entry->frame = nullptr;
    entry->previous = nullptr;
    entry->next = freeHead;
    freeHead = entry;
    ++freeCount;
    BaseDLL::poisonPooled(entry, sizeof(IntpBufferListEntry));
}

std::size_t IntpBufferListEntry::freeListSize() {
    return freeCount;
}

void IntpBufferListEntry::resumeFrame(EventRecord& record) {
    // A wake-up read from a file, held by a unit or a station, has no entry: the chain that
    // waited is not saved.
    auto* entry = static_cast<IntpBufferListEntry*>(record.parameter.pointer);
    if (!entry || !entry->frame || entry->timeout != &record)
        return; // an event of an entry no longer parked
    entry->timeout = nullptr;
    if (entry->frame->suspendedEntry() == entry)
        Interpreter::timeoutFired(entry);
    else
        Interpreter::resumeSleeping(entry);
}

void IntpBufferListEntry::NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) {
    if (frame)
        Interpreter::wakeSuspended(this);
}
