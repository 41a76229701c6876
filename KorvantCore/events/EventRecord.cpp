#include "KorvantCore/events/EventRecord.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventList.h"

#include <new>

namespace {

// A released record waiting on the free list.
struct FreeRecord {
    FreeRecord* next;
};

FreeRecord* freeRecords = nullptr;
std::size_t freeRecordCount = 0;

} // namespace

void* EventRecord::operator new(std::size_t size) {
    if (FreeRecord* record = freeRecords) {
        freeRecords = record->next;
        --freeRecordCount;
        return record;
    }
    return BaseDLL::FastMalloc(size);
}

void EventRecord::operator delete(void* block) {
    if (!block)
        return;
    if (freeRecordCount >= freeListLimit) {
        BaseDLL::FastFree(block);
        return;
    }
    freeRecords = new (block) FreeRecord{freeRecords};
    ++freeRecordCount;
}

std::size_t EventRecord::freeListSize() {
    return freeRecordCount;
}

EventRecord* EventRecord::init(double delay, std::int32_t eventType, OLObject& receiverObject,
                               OLObject* senderObject) {
    clearLinks();
    time = delay;
    alwaysFirst = false;
    breakPoint = 0;
    type = eventType;
    receiver = receiverObject.getObjLink();
    sender = senderObject ? senderObject->getObjLink() : nullptr;
    parameter.pointer = nullptr;
    return this;
}

void EventRecord::discard() {
    receiver->forgetIt();
    if (sender)
        sender->forgetIt();
}

void EventRecord::discardAndFree() {
    discard();
    delete this;
}

void EventRecord::release() {
    receiver->forgetIt();
    if (sender)
        sender->forgetIt();
    delete this;
}

bool EventRecord::isDead() const {
    return receiver->getOLObject() == nullptr;
}

EventRecord* EventRecord::removeFromList(double now, EventList* activeList) {
    const double due = time;
    time = due - now;
    if (EventList::unlink(this, activeList)) {
        clearLinks();
        return this;
    }
    auto* carrier = new EventRecord(*this);
    carrier->clearLinks();
    // The saved value, not time + now: rounding must not move a record inside the tree.
    time = due;
    receiver = ObjLink::getTheEmptyObjLink();
    sender = nullptr;
    parameter.pointer = nullptr;
    alwaysFirst = false;
    breakPoint = 0;
    return carrier;
}

void EventRecord::clearLinks() {
    left = nullptr;
    right = nullptr;
    up = nullptr;
    next = nullptr;
    tail = this;
}
