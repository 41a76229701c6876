#include "KorvantCore/events/EventRecord.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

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

TolvaneObject* EventRecord::receiverObject() const {
    OLObject* object = receiver->getOLObject();
    // By the parent records: valid before the classes are numbered, too.
    if (object && object->getClass()->isKindOf_(TolvaneObject::Class()))
        return static_cast<TolvaneObject*>(object);
    return nullptr;
}

void EventRecord::discard() {
    if (TolvaneObject* object = receiverObject())
        object->onEventRemoved(*this);
    receiver->forgetIt();
    if (sender)
        sender->forgetIt();
    if (breakPoint == 1)
        reportDeletedBreakpoint();
}

void EventRecord::reportDeletedBreakpoint() {
    breakPoint = 0;
    EventCtl* running = EventCtl::active();
    if (!running)
        return;
    ResMessage deleted = ResMessage::loadUtf8With2(
        deletedBreakpointMessage, MsgArg::fromTime(PhysTime(time + running->timeBase())),
        MsgArg::fromString(typeName()));
    if (ResMessage::loadUtf8(stopQuestionMessage)
            .addMessageUtf8(deleted)
            .showBoxUtf8(buttonsYesNo, iconWarning) == answerYes)
        running->stop();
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

const char* EventRecord::typeName() const {
    return eventTypeNameUtf8(type);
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
