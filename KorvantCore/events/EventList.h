// The pending events of one controller in the order in which they will be handled: a splay tree
// of chain heads keyed by time, each head followed by the chain of records of exactly its time.
// Recently used times stay near the root, bursts of equal times cost one search, and taking the
// earliest event or cancelling one never rebalances more than it must.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/EventListCursor.h"
#include "KorvantCore/events/EventRecord.h"

#include <cstdint>

class OLObject;

class KORVANT_CORE_API EventList {
public:
    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;
    // Discards what is still pending.
    ~EventList();

    bool isEmpty() const { return root_ == nullptr; }
    EventRecord* root() const { return root_; }
    // The earliest chain head, or null when the list is empty.
    EventRecord* firstEvent() const;
    // The chain head of the next later time, or null.
    static EventRecord* nextHead(const EventRecord* head);

    // Insertion refuses a record whose time is NaN: it would break the order of the list and
    // the clock. The record then stays with the caller, unchanged, and nothing is inserted.

    // Schedules a record whose `time` holds its delay: it becomes due at now + the delay (a
    // negative delay counts as 0) behind the records of that time. Answers the chain head of
    // its time, or null when the time is refused.
    [[nodiscard]] EventRecord* insertEvent(EventRecord* record, double now);
    // The record, whose `time` and `inserted` the caller has set, goes first among the records
    // of its time, behind those flagged alwaysFirst. False when the time is refused.
    [[nodiscard]] bool insertEventAtHead(EventRecord* record);
    // The chain head of the record's time; when there is none, the record becomes the root and
    // is answered. Null when the time is refused.
    [[nodiscard]] EventRecord* findOrInsertEventTime(EventRecord* record);

    // Takes out the earliest record, which comes back alone; null when the list is empty.
    EventRecord* popEarliestEvent();
    // Returns a record just taken by popEarliestEvent to the front.
    void putBackEvent(EventRecord* record);
    // Moves every record's `time` and `inserted` by delta (the time base moved).
    void shiftEventTimes(double delta);
    // Discards and recycles every record.
    void clearEventList();

    // The event will not happen: its receiver link is released, then the record is unlinked
    // and recycled. Unlinking never rebalances: a record that would need more work (the fifth
    // or later of its chain when it is the tail, a root that is not of the active list, a root
    // whose two children both have inner grandchildren) stays in place as a dead event that is
    // dropped when it comes due.
    static void cancelEvent(EventRecord* record, EventList* activeList);

    // Searches in order that skip dead events.
    void cancelEventsFor(const OLObject* receiver, EventList* activeList);
    void cancelEventsOfType(const OLObject* receiver, std::int32_t type, EventList* activeList);
    // Cancels the first record of the type whose parameter is the pointer.
    void cancelFirstWithParameter(std::int32_t type, const void* pointer, EventList* activeList);
    EventRecord* findEvent(const OLObject* receiver, std::int32_t type) const;
    // Also true for an empty list.
    bool onlyEventsOfType(std::int32_t type) const;

    // A flow control lets the earliest station event wait behind its own pending events of the
    // same time: when the earliest chain head is addressed to the station, its parameter
    // becomes the flow control and it moves behind the last record of its chain with that
    // parameter.
    void deferFlowCtrlEvent(void* flowControl, const OLObject* station);

    // Calls the function for every record in order; it may change fields, not the shape.
    template <typename Function> void forEachEvent(Function&& function) const {
        EventListCursor cursor(*this);
        while (EventRecord* record = cursor.next())
            function(*record);
    }

private:
    friend class EventRecord;

    // Takes the record out of the list without releasing anything; false when it must stay.
    static bool unlink(EventRecord* record, EventList* activeList);
    template <typename Match> void cancelMatching(Match match, bool onlyFirst, EventList* active);

    EventRecord* root_ = nullptr;
};
