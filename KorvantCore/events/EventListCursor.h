// Walks an event list in the order in which its records will be handled: each chain head, then
// the rest of its chain. The list must keep its shape during the walk.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventList;
class EventRecord;

class KORVANT_CORE_API EventListCursor {
public:
    explicit EventListCursor(const EventList& list);

    // The current record, and a step on; null after the last.
    EventRecord* next();

private:
    EventRecord* head_;
    EventRecord* current_;
};
