#include "KorvantCore/script/IntpBufferListEntry.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/script/Interpreter.h"

namespace {

// Free entries, chained through their `next` links.
IntpBufferListEntry* freeHead = nullptr;
std::size_t freeCount = 0;

} // namespace

IntpBufferListEntry* IntpBufferListEntry::take(CallFrame* root, CallFrame* frame) {
    IntpBufferListEntry* entry = freeHead;
    if (entry) {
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
    if (freeCount >= freeListLimit) {
        delete entry;
        return;
    }
    entry->root = entry->frame = nullptr;
    entry->previous = nullptr;
    entry->next = freeHead;
    freeHead = entry;
    ++freeCount;
}

std::size_t IntpBufferListEntry::freeListSize() {
    return freeCount;
}

void IntpBufferListEntry::resumeFrame(EventRecord& record) {
    auto* entry = static_cast<IntpBufferListEntry*>(record.parameter.pointer);
    if (!entry->frame || entry->timeout != &record)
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
