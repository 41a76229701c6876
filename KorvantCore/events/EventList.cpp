#include "KorvantCore/events/EventList.h"

#include "KorvantBase/ObjLink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many records, in order from the earliest, the search for a record's place looks at: the
// events of the next moments, which are the ones cancelled most, at a small cost per cancel.
constexpr std::size_t placeSearchLimit = 64;

} // namespace

EventList::~EventList() {
    clearEventList();
}

EventRecord* EventList::firstEvent() const {
    settle();
    return heap_.empty() ? nullptr : heap_.top().record;
}

EventRecord* EventList::push(EventRecord* record, std::uint64_t rank) {
    if (record->alwaysFirst) {
        flagged_.push_back(record);
        *holdsFlagged_ = true;
    }
    record->rank = rank;
    const EventHeap::Entry entry(record->time, record);
    if (!topTaken_) {
        heap_.push(entry);
        return record;
    }
    topTaken_ = false;
    heap_.replaceTop(entry);
    __builtin_prefetch(heap_.top().record);
    return record;
}

void EventList::dropTakenEntry() const {
    topTaken_ = false;
    heap_.removeTop();
    // The next earliest record is fetched while the caller goes on.
    if (!heap_.empty())
        __builtin_prefetch(heap_.top().record);
}

void EventList::forget(const EventRecord* record) {
    if (flagged_.empty())
        return;
    auto found = std::find(flagged_.begin(), flagged_.end(), record);
    if (found == flagged_.end())
        return;
    *found = flagged_.back();
    flagged_.pop_back();
    *holdsFlagged_ = !flagged_.empty();
}

void EventList::placeAtHead(EventRecord* record) {
    const double time = record->time;
    // A record sent ahead of the rest mostly follows the one the step took, as a part woken up.
    if (flagged_.empty() && takesOnlyEntry(*record)) {
        replaceOnlyEntry(record, time, firstRank_--);
        return;
    }
    // Mostly no record is flagged: the test spares setting up the search.
    const auto sameTime = [time](const EventRecord* flagged) { return flagged->time == time; };
    const bool anyFlagged =
        !flagged_.empty() && std::any_of(flagged_.begin(), flagged_.end(), sameTime);
    if (anyFlagged)
        collectChain(time);
    if (!anyFlagged || chain_.empty() || !heap_.at(chain_.front()).record->alwaysFirst) {
        push(record, firstRank_--);
        return;
    }
    std::size_t last = 0;
    while (last + 1 < chain_.size() && heap_.at(chain_[last + 1]).record->alwaysFirst)
        ++last;
    push(record, rankBehind(last));
}

EventRecord* EventList::findOrInsertEventTime(EventRecord* record) {
    if (std::isnan(record->time))
        return nullptr;
    push(record, lastRank_++);
    collectChain(record->time);
    return heap_.at(chain_.front()).record;
}

void EventList::collectChain(double time) {
    settle();
    // The records of one time and all earlier ones form a subtree at the top of the heap.
    chain_.clear();
    pending_.clear();
    if (!heap_.empty())
        pending_.push_back(0);
    while (!pending_.empty()) {
        const std::size_t place = pending_.back();
        pending_.pop_back();
        const double at = heap_.at(place).time();
        if (time < at)
            continue;
        if (at == time)
            chain_.push_back(place);
        const std::size_t first = EventHeap::firstChild(place);
        for (std::size_t child = first; child < first + EventHeap::arity && child < heap_.size();
             ++child)
            pending_.push_back(child);
    }
    std::sort(chain_.begin(), chain_.end(), [this](std::size_t a, std::size_t b) {
        return heap_.at(a).rank() < heap_.at(b).rank();
    });
}

std::uint64_t EventList::rankBehind(std::size_t before) {
    if (before + 1 == chain_.size())
        return lastRank_++;
    std::uint64_t low = heap_.at(chain_[before]).rank();
    std::uint64_t high = heap_.at(chain_[before + 1]).rank();
    if (high - low < 2) {
        // No room left between the two.
        spreadChainRanks();
        low = heap_.at(chain_[before]).rank();
        high = heap_.at(chain_[before + 1]).rank();
    }
    return low + (high - low) / 2;
}

void EventList::spreadChainRanks() {
    const std::uint64_t step = (lastRank_ - firstRank_) / (chain_.size() + 1);
    for (std::size_t i = 0; i < chain_.size(); ++i)
        heap_.setRank(chain_[i], firstRank_ + (i + 1) * step);
}

EventRecord* EventList::popEarliestEvent() {
    EventRecord* first = takeEarliestEvent();
    settle();
    return first;
}

void EventList::putBackEvent(EventRecord* record) {
    push(record, firstRank_--);
}

void EventList::shiftEventTimes(double delta) {
    settle();
    // Sorted, the records that rounding makes meet at one time stand side by side, in the order
    // their times gave them; they take ranks in that order.
    heap_.sort();
    for (std::size_t first = 0; first < heap_.size();) {
        const double time = heap_.at(first).time();
        std::size_t end = first + 1;
        bool met = false;
        for (; end < heap_.size() && heap_.at(end).time() + delta == time + delta; ++end)
            met = met || heap_.at(end).time() != time;
        if (met) {
            chain_.clear();
            for (std::size_t place = first; place < end; ++place)
                chain_.push_back(place);
            spreadChainRanks();
        }
        first = end;
    }
    heap_.shift(delta);
    for (std::size_t place = 0; place < heap_.size(); ++place) {
        EventRecord* record = heap_.at(place).record;
        record->time += delta;
        record->inserted += delta;
    }
}

void EventList::clearEventList() {
    settle();
    // Receivers told of their dropped events see an empty list.
    EventHeap pending;
    pending.swap(heap_);
    flagged_.clear();
    *holdsFlagged_ = false;
    deadRecords_ = 0;
    for (std::size_t place = 0; place < pending.size(); ++place)
        pending.at(place).record->discardAndFree();
    pending.clear();
    if (heap_.empty())
        heap_.swap(pending);
}

std::size_t EventList::placeOf(const EventRecord* record) const {
    settle();
    // Visits the places in the order of their records, as the cursor does, for a few steps.
    const auto later = [this](std::size_t a, std::size_t b) { return heap_.at(b) < heap_.at(a); };
    pending_.clear();
    if (!heap_.empty())
        pending_.push_back(0);
    for (std::size_t looked = 0; !pending_.empty() && looked < placeSearchLimit; ++looked) {
        std::pop_heap(pending_.begin(), pending_.end(), later);
        const std::size_t place = pending_.back();
        pending_.pop_back();
        const EventHeap::Entry& entry = heap_.at(place);
        if (entry.record == record)
            return place;
        if (record->time < entry.time())
            return npos;
        const std::size_t first = EventHeap::firstChild(place);
        for (std::size_t child = first; child < first + EventHeap::arity && child < heap_.size();
             ++child) {
            pending_.push_back(child);
            std::push_heap(pending_.begin(), pending_.end(), later);
        }
    }
    return npos;
}

bool EventList::unlink(EventRecord* record, EventList* activeList) {
    const std::size_t place = activeList ? activeList->placeOf(record) : npos;
    if (place == npos)
        return false;
    activeList->heap_.removeAt(place);
    activeList->forget(record);
    return true;
}

void EventList::cancelEvent(EventRecord* record, EventList* activeList) {
    record->receiver->forgetIt();
    if (record->breakPoint == 1)
        record->reportDeletedBreakpoint();
    if (unlink(record, activeList)) {
        if (record->sender)
            record->sender->forgetIt();
        delete record;
    } else {
        record->receiver = ObjLink::getTheEmptyObjLink();
        leftDead(activeList);
    }
}

void EventList::leftDead(EventList* activeList) {
    if (!activeList)
        return;
    ++activeList->deadRecords_;
    if (2 * activeList->deadRecords_ > activeList->heap_.size())
        activeList->dropDeadRecords();
}

void EventList::dropDeadRecords() {
    // One with an armed breakpoint stays: its report belongs to the moment it comes due.
    std::size_t kept = 0;
    heap_.removeIf([this, &kept](const EventHeap::Entry& entry) {
        EventRecord* record = entry.record;
        if (!record->isDead())
            return false;
        if (record->breakPoint == 1) {
            ++kept;
            return false;
        }
        forget(record);
        record->discardAndFree();
        return true;
    });
    deadRecords_ = kept;
}

template <typename Match> EventRecord* EventList::firstMatching(Match match) const {
    settle();
    const EventHeap::Entry* found = nullptr;
    for (std::size_t place = 0; place < heap_.size(); ++place) {
        const EventHeap::Entry& entry = heap_.at(place);
        if ((!found || entry < *found) && !entry.record->isDead() && match(*entry.record))
            found = &entry;
    }
    return found ? found->record : nullptr;
}

template <typename Match> void EventList::cancelMatching(Match match, EventList* activeList) {
    // Found first, then cancelled in order: cancelling moves records in the heap.
    std::vector<EventRecord*> found;
    forEachEvent([&found, &match](EventRecord& record) {
        if (!record.isDead() && match(record))
            found.push_back(&record);
    });
    for (EventRecord* record : found)
        cancelEvent(record, activeList);
}

void EventList::cancelEventsFor(const OLObject* receiver, EventList* activeList) {
    cancelMatching(
        [receiver](const EventRecord& record) {
            return record.receiver->getOLObject() == receiver;
        },
        activeList);
}

void EventList::cancelEventsOfType(const OLObject* receiver, std::int32_t type,
                                   EventList* activeList) {
    cancelMatching(
        [receiver, type](const EventRecord& record) {
            return record.type == type && record.receiver->getOLObject() == receiver;
        },
        activeList);
}

void EventList::cancelFirstWithParameter(std::int32_t type, const void* pointer,
                                         EventList* activeList) {
    if (EventRecord* record = firstMatching([type, pointer](const EventRecord& candidate) {
            return candidate.type == type && candidate.parameter.pointer == pointer;
        }))
        cancelEvent(record, activeList);
}

EventRecord* EventList::findEvent(const OLObject* receiver, std::int32_t type) const {
    return firstMatching([receiver, type](const EventRecord& record) {
        return record.type == type && record.receiver->getOLObject() == receiver;
    });
}

bool EventList::onlyEventsOfType(std::int32_t type) const {
    return !firstMatching([type](const EventRecord& record) { return record.type != type; });
}

void EventList::deferFlowCtrlEvent(void* flowControl, const OLObject* station) {
    settle();
    if (heap_.empty())
        return;
    EventRecord* first = heap_.top().record;
    if (first->isDead() || first->receiver->getOLObject() != station)
        return;
    first->parameter.pointer = flowControl;
    collectChain(first->time);
    std::size_t last = 0;
    for (std::size_t i = 1; i < chain_.size(); ++i) {
        if (heap_.at(chain_[i]).record->parameter.pointer == flowControl)
            last = i;
    }
    if (last == 0)
        return;
    // The earliest record is first of its chain, at the top of the heap.
    heap_.moveLater(0, rankBehind(last));
}

const char* EventList::brokenRule() const {
    settle();
    std::vector<const EventRecord*> records;
    for (std::size_t place = 0; place < heap_.size(); ++place) {
        const EventHeap::Entry& entry = heap_.at(place);
        if (place > 0 && entry < heap_.at(EventHeap::parent(place)))
            return "an entry earlier than its parent in the heap";
        if (std::isnan(entry.time()))
            return "a NaN time";
        if (!(entry.record->time == entry.time()))
            return "a record whose time differs from its entry";
        if (!(firstRank_ < entry.rank() && entry.rank() < lastRank_))
            return "a rank outside the span of the counters";
        if (entry.record->alwaysFirst &&
            std::find(flagged_.begin(), flagged_.end(), entry.record) == flagged_.end())
            return "a record flagged alwaysFirst that the list does not know of";
        records.push_back(entry.record);
    }
    std::sort(records.begin(), records.end());
    if (std::adjacent_find(records.begin(), records.end()) != records.end())
        return "a record twice in the list";
    for (const EventRecord* flagged : flagged_)
        if (!std::binary_search(records.begin(), records.end(), flagged))
            return "a flagged record that is no longer pending";
    if (*holdsFlagged_ == flagged_.empty())
        return "a mark of flagged records that the list does not bear out";
    return nullptr;
}
