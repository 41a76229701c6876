// Walks an event list in the order in which its records will be handled. The list must keep its
// shape during the walk.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <vector>

class EventList;
class EventRecord;

class KORVANT_CORE_API EventListCursor {
public:
    explicit EventListCursor(const EventList& list);

    // The current record, and a step on; null after the last.
    EventRecord* next();

private:
    const EventList& list_;
    // Places in the list's heap whose parents were visited, earliest first.
    std::vector<std::size_t> frontier_;
};
