#include "KorvantCore/events/EventListCursor.h"

#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"

EventListCursor::EventListCursor(const EventList& list)
    : head_(list.firstEvent()), current_(head_) {}

EventRecord* EventListCursor::next() {
    EventRecord* record = current_;
    if (!record)
        return nullptr;
    if (record->next) {
        current_ = record->next;
    } else {
        head_ = EventList::nextHead(head_);
        current_ = head_;
    }
    return record;
}
