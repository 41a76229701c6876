/*
 * Judges an event list first by its own rule check and then by a walk over its records, so that a
 * failure names the first rule found broken.
 */
#include "tests/KorvantCore/events/EventListInvariants.h"

#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"

testing::AssertionResult eventListIsSound(const EventList& list) {
    if (const char* broken = list.brokenRule())
        return testing::AssertionFailure() << broken;
    // The structure's own rules do not prove the walk: it must rise in time from the first event.
    const std::vector<EventRecord*> records = recordsInOrder(list);
    // An empty walk must pair with a null first event, so a list that names a first event but
    // visits none fails here too.
    if (list.firstEvent() != (records.empty() ? nullptr : records.front()))
        return testing::AssertionFailure() << "a walk that does not start with the first event";
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (records[i]->time < records[i - 1]->time)
            return testing::AssertionFailure() << "records out of order at " << records[i]->time;
    }
    return testing::AssertionSuccess();
}

std::vector<EventRecord*> recordsInOrder(const EventList& list) {
    std::vector<EventRecord*> records;
    list.forEachEvent([&records](EventRecord& record) { records.push_back(&record); });
    return records;
}
