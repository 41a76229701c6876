// The pending events of one controller in the order in which they will be handled: by time,
// and among equal times in chain order. The records sit in a 4-ary heap keyed by (time, rank);
// the rank stands for the chain: appended records draw rising ranks, records put first draw
// falling ones below every rank there is, and a record put behind the leading always-first
// records gets a rank between its neighbours. Scheduling and taking the earliest event cost one
// climb or one descent in an array, which reads another record only where two times are equal.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/EventHeap.h"
#include "KorvantCore/events/EventListCursor.h"
#include "KorvantCore/events/EventRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class OLObject;

class KORVANT_CORE_API EventList {
public:
    EventList() = default;
    // The list keeps `holdsFlagged` true while it holds records flagged alwaysFirst, for an
    // owner that tests it together with other rare states.
    explicit EventList(bool& holdsFlagged) : holdsFlagged_(&holdsFlagged) {}
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;
    // Discards what is still pending.
    ~EventList();

    bool isEmpty() const { return heap_.empty() || (topTaken_ && heap_.size() == 1); }
    // The earliest record, or null when the list is empty.
    EventRecord* firstEvent() const;

    // Schedules a record behind the records of its due time (now + its delay, not below now),
    // which the caller has found to be a number; answers the record.
    EventRecord* insertDueEvent(EventRecord* record, double due, double now) {
        record->time = due;
        record->inserted = now;
        // Mostly the record the step took was the only one pending.
        if (takesOnlyEntry(*record)) {
            replaceOnlyEntry(record, due, lastRank_++);
            return record;
        }
        return push(record, lastRank_++);
    }
    // The record, whose `time` (found to be a number) and `inserted` the caller has set, goes
    // first among the records of its time, behind those flagged alwaysFirst. A record's
    // alwaysFirst flag is set before it is inserted. Where records of the time are flagged, the
    // chain is looked for among all records up to that time.
    void placeAtHead(EventRecord* record);
    // The record, whose `time` the caller has set, goes behind the records of its time. Answers
    // the first record of that time, the record itself when it is alone. A NaN time would break
    // the order of the list and the clock: then the answer is null, and the record stays with
    // the caller, unchanged.
    [[nodiscard]] EventRecord* findOrInsertEventTime(EventRecord* record);

    // Takes out the earliest record, which comes back alone; null when the list is empty.
    EventRecord* popEarliestEvent();
    // The same for the record the event step handles next; its entry goes once the list is
    // used again. Inline: the step takes one record per event.
    EventRecord* takeEarliestEvent() {
        EventRecord* first = takeEarliestUnflaggedEvent();
        if (first && *holdsFlagged_)
            forget(first);
        return first;
    }
    // takeEarliestEvent while the list holds no flagged record, as its mark tells: the step
    // that has seen the mark false spares the test.
    EventRecord* takeEarliestUnflaggedEvent() {
        settle();
        if (heap_.empty())
            return nullptr;
        EventRecord* first = heap_.top().record;
        topTaken_ = true;
        // Mostly none is dead: the test spares the decrement. The step asks whether the record
        // is dead anyway, so that question comes first.
        if (first->isDead() && deadRecords_ > 0)
            --deadRecords_;
        return first;
    }
    // Returns a record just taken by popEarliestEvent or takeEarliestEvent to the front.
    void putBackEvent(EventRecord* record);
    // Moves every record's `time` and `inserted` by delta (the time base moved); records keep
    // their order, also where rounding makes their times equal.
    void shiftEventTimes(double delta);
    // Discards and recycles every record.
    void clearEventList();

    // The event will not happen: its receiver link is released, then the record is unlinked
    // and recycled. Unlinking needs the record's place, and only the active list is at hand:
    // the record leaves when it is among the first 64 records of the active list. Otherwise it
    // stays in place as a dead event that is dropped when it comes due, or earlier: once the
    // records left dead in the active list outnumber its live ones, they all go at once.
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

    // The first broken rule of the structure, or null when it holds; for checks in tests.
    const char* brokenRule() const;

private:
    friend class EventRecord;
    friend class EventListCursor;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // The place of the record in the heap when it is among the first records; else npos.
    std::size_t placeOf(const EventRecord* record) const;
    // Takes the record out of the list without releasing anything; false when it must stay.
    static bool unlink(EventRecord* record, EventList* activeList);
    // A record was left dead, in the active list as far as is known; when most records there
    // are dead, the dead ones are dropped as the event step drops them, and the rest keep
    // their order.
    static void leftDead(EventList* activeList);
    void dropDeadRecords();
    // Fills `chain_` with the places of the records of the time, in chain order.
    void collectChain(double time);
    // The rank for a record put directly behind the record at the chain's position `before`.
    std::uint64_t rankBehind(std::size_t before);
    // Spreads the ranks of the records in `chain_` over the whole span between the counters,
    // in the chain's order: records of one time stay in order, and so does the heap.
    void spreadChainRanks();
    // Into the place of a taken entry when there is one, else added; answers the record.
    EventRecord* push(EventRecord* record, std::uint64_t rank);
    // Whether the record takes the entry of the record the step took, the only one pending:
    // then no heap is walked and no frame for push is set up.
    bool takesOnlyEntry(const EventRecord& record) const {
        return topTaken_ && heap_.size() == 1 && !record.alwaysFirst;
    }
    void replaceOnlyEntry(EventRecord* record, double time, std::uint64_t rank) {
        record->rank = rank;
        topTaken_ = false;
        heap_.replaceOnlyEntry(EventHeap::Entry(time, record));
    }
    // Takes out the entry of a taken record, for a use of the list that reads entries. Logically
    // const: the records pending stay the same.
    void settle() const {
        if (topTaken_)
            dropTakenEntry();
    }
    void dropTakenEntry() const;
    // The record left the heap; the mark falls once no flagged record is left.
    void forget(const EventRecord* record);
    template <typename Match> EventRecord* firstMatching(Match match) const;
    template <typename Match> void cancelMatching(Match match, EventList* activeList);

    mutable EventHeap heap_;
    // The top entry is the record the event step took.
    mutable bool topTaken_ = false;
    // Records left dead by cancels while this list was active and not yet dropped.
    std::size_t deadRecords_ = 0;
    // Appended records draw from `lastRank_` upwards, records put first from `firstRank_`
    // downwards; the span between them, never smaller than at the start, gives room for ranks
    // in between.
    std::uint64_t firstRank_ = std::uint64_t{1} << 62;
    std::uint64_t lastRank_ = (std::uint64_t{1} << 62) + (std::uint64_t{1} << 40);
    // The pending records flagged alwaysFirst when they were inserted: mostly none, so that a
    // record put first rarely needs to look for its chain.
    std::vector<const EventRecord*> flagged_;
    // Whether flagged_ holds records: the owner's mark, or the list's own.
    bool ownMark_ = false;
    bool* holdsFlagged_ = &ownMark_;
    // Scratch space of the searches, kept so that they allocate nothing once grown.
    mutable std::vector<std::size_t> pending_;
    std::vector<std::size_t> chain_;
};
