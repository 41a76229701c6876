// The event list against a plain reference: a map from time to the chain of records of that
// time, with the ordering rules written out directly. Random operations drive both; every pop
// must hand out the record the reference expects, and a cancelled event must never come back
// as a live one. Half of the records are taken as the event step takes them, so that the
// operations after meet a list whose top entry is the record just handled.
#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventListCursor.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/events/EventListInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// What the reference expects of one record. The receiver is an index into receivers_, and the
// flags are kept here as well as in the record so that compareWholeList can check the one against
// the other.
struct Entry {
    EventRecord* record;
    std::size_t receiver;
    std::int32_t type;
    bool alwaysFirst;
    bool dead;
};

// Chains are never left empty: popFront and remove erase a chain with its last entry, so isEmpty
// can ask the map alone and begin() is the chain of the earliest time.
class ReferenceList {
public:
    void append(double time, const Entry& entry) { chains_[time].push_back(entry); }

    // First among its time, behind the leading run of records flagged alwaysFirst when the
    // chain starts with one.
    void insertAtHead(double time, const Entry& entry) {
        auto& chain = chains_[time];
        // With ! marking alwaysFirst, putting X into A! B C! gives A! X B C!, since only the
        // leading run counts. B C! becomes X B C!. A new record that is itself flagged goes behind
        // the run too.
        auto position = chain.begin();
        if (!chain.empty() && chain.front().alwaysFirst) {
            while (position != chain.end() && position->alwaysFirst)
                ++position;
        }
        chain.insert(position, entry);
    }

    // The reference must not be empty. The entry is copied out before pop_front destroys it.
    Entry popFront() {
        auto first = chains_.begin();
        Entry entry = first->second.front();
        first->second.pop_front();
        if (first->second.empty())
            chains_.erase(first);
        return entry;
    }

    void putBackFront(double time, const Entry& entry) { chains_[time].push_front(entry); }

    const std::deque<Entry>& chainOf(double time) const { return chains_.at(time); }

    // The time must match the chain's key exactly and the record must be in that chain, because
    // the search result is dereferenced unchecked. The returned reference is good until the entry
    // is removed, so callers can change the flags through it.
    Entry& find(double time, const EventRecord* record) {
        auto& chain = chains_.at(time);
        return *std::find_if(chain.begin(), chain.end(),
                             [record](const Entry& entry) { return entry.record == record; });
    }

    void remove(double time, const EventRecord* record) {
        auto chain = chains_.find(time);
        auto& records = chain->second;
        records.erase(std::find_if(records.begin(), records.end(), [record](const Entry& entry) {
            return entry.record == record;
        }));
        if (records.empty())
            chains_.erase(chain);
    }

    // Chains whose times rounding makes equal join in the order of their times.
    void shift(double delta) {
        // Map keys cannot be changed in place, so the chains move into a new map. The walk goes by
        // ascending old time, which puts the earlier chain in front when two sums come out equal.
        std::map<double, std::deque<Entry>> shifted;
        for (auto& [time, chain] : chains_) {
            std::deque<Entry>& joined = shifted[time + delta];
            joined.insert(joined.end(), chain.begin(), chain.end());
        }
        chains_ = std::move(shifted);
    }

    std::vector<Entry> inOrder() const {
        std::vector<Entry> entries;
        for (const auto& [time, chain] : chains_)
            entries.insert(entries.end(), chain.begin(), chain.end());
        return entries;
    }

    bool isEmpty() const { return chains_.empty(); }
    // Counts dead entries too, as they keep their place until popped.
    std::size_t size() const {
        std::size_t count = 0;
        for (const auto& [time, chain] : chains_)
            count += chain.size();
        return count;
    }

private:
    std::map<double, std::deque<Entry>> chains_;
};

// Compares addresses only and never reads through the given pointer, so it can be asked about a
// record that the list has already let go.
bool listHolds(const EventList& list, const EventRecord* record) {
    EventListCursor cursor(list);
    while (const EventRecord* current = cursor.next()) {
        if (current == record)
            return true;
    }
    return false;
}

// The share of each operation, as upper bounds out of 1000 in the order in which `operate`
// tries them (the rest shifts the times), and how delays and cancelled records are chosen.
struct Mix {
    // Cumulative, so they must ascend. In spreadMix rolls 0 to 239 insert (24%), 700 to 989 pop
    // (29%), and only roll 999 shifts.
    std::array<std::uint64_t, 10> bounds;
    // 0: spread delays; else delays of this many whole seconds, so that chains grow long.
    std::uint64_t wholeDelays;
    // Cancels and removals pick the head or the tail of a chain half of the time.
    bool chainEnds;
};

constexpr Mix spreadMix{{240, 340, 420, 540, 620, 700, 990, 994, 997, 999}, 0, false};
// Delays are 0, 1, 2 or 3 whole seconds. Insertions of all kinds take 52% of the rolls against 47%
// for cancels, removals and pops, so the list tends to grow towards the limit in operate.
constexpr Mix equalTimesMix{{200, 330, 440, 600, 680, 760, 990, 994, 997, 999}, 4, true};

// Drives the list and the reference through the same operations. A live record in the list is in
// pending_, a record taken out for later is in held_, and a dead one still in the list is known
// only to the reference.
class Differential {
public:
    explicit Differential(const Mix& mix) : mix_(mix) {
        for (auto& receiver : receivers_)
            receiver = std::make_unique<OLObject>();
    }

    void run(int operations) {
        for (int step = 0; step < operations; ++step) {
            operate();
            // A whole comparison walks every entry, so it runs at steps 0, 16, 32 and so on; the
            // pops in between still check their own record.
            if (step % 16 == 0)
                compareWholeList();
            // A failed ASSERT only leaves the helper it stands in, so the loop has to ask for
            // itself, or it would go on with two lists that no longer agree.
            if (testing::Test::HasFatalFailure())
                return;
        }
        compareWholeList();
        // Without putting back, each pop takes one entry away, so the loop ends.
        while (!reference_.isEmpty() && !testing::Test::HasFatalFailure())
            pop(false);
        EXPECT_TRUE(list_.isEmpty());
        // Held records are in no list, so draining did not reach them, and they must go before
        // receiversUnreferenced is asked.
        for (const Held& held : held_)
            held.record->release();
        held_.clear();
    }

    bool receiversUnreferenced() const {
        return std::none_of(receivers_.begin(), receivers_.end(),
                            [](const auto& receiver) { return receiver->hasObjLinks(); });
    }

    int deadLeftByCancel = 0;
    int deadLeftByRemove = 0;
    int unlinked = 0;

private:
    struct Held {
        EventRecord* record;
        Entry entry;
    };

    // The bound must not be 0, so callers test for empty containers first. The standard fixes the
    // engine's output but not that of its distributions, so the plain remainder gives the same run
    // with every library.
    std::uint64_t draw(std::uint64_t bound) { return random_() % bound; }

    // Multiples of 1/1024 keep every sum and every shift by 65536 exact, so two distinct times
    // never merge in the list or in the reference.
    double drawDelay() {
        if (mix_.wholeDelays > 0)
            return static_cast<double>(draw(mix_.wholeDelays));
        switch (draw(4)) {
        case 0:
            return static_cast<double>(draw(8)) * 0.5; // a few times: long chains
        case 1:
            return static_cast<double>(draw(2000)) * 0.125;
        case 2:
            return -static_cast<double>(draw(5)); // counts as no delay
        default:
            return static_cast<double>(draw(500 * 1024)) / 1024;
        }
    }

    // The active list can be the real one, one that nothing is ever inserted into, or none. The
    // reference need not know which: the callers look at what happened to the record afterwards.
    EventList* drawActiveList() {
        switch (draw(3)) {
        case 0:
            return &list_;
        case 1:
            return &otherList_;
        default:
            return nullptr;
        }
    }

    void operate() {
        // Keeps the linear searches and walks short by forcing a pop above 1000 entries, dead ones
        // included.
        if (reference_.size() > 1000) {
            pop(true);
            return;
        }
        const std::uint64_t roll = draw(1000);
        const auto& bounds = mix_.bounds;
        if (roll < bounds[0])
            insert();
        else if (roll < bounds[1])
            insertAtHead(false);
        else if (roll < bounds[2])
            insertAtHead(true);
        else if (roll < bounds[3])
            cancel();
        else if (roll < bounds[4])
            removeFromList();
        else if (roll < bounds[5])
            reinsert();
        else if (roll < bounds[6])
            pop(true);
        else if (roll < bounds[7])
            cancelEventsOf(false);
        else if (roll < bounds[8])
            cancelEventsOf(true);
        else if (roll < bounds[9])
            receiverDies();
        else
            shift();
    }

    EventRecord* newRecord(Entry& entry, double delay) {
        entry.receiver = draw(receivers_.size());
        entry.type = static_cast<std::int32_t>(draw(3));
        entry.dead = false;
        EventRecord* record =
            (new EventRecord)->init(delay, entry.type, *receivers_[entry.receiver], nullptr);
        entry.record = record;
        return record;
    }

    void track(EventRecord* record) {
        slots_[record] = pending_.size();
        pending_.push_back(record);
        lastInserted_ = record;
    }

    // Fills the gap with the last record, so the cost does not depend on the length: removing A
    // from A B C leaves C B, with C now in slot 0. When the record is itself the last, its slot is
    // written once more, which is why the erase comes after that.
    void untrack(EventRecord* record) {
        auto slot = slots_.find(record);
        EventRecord* moved = pending_.back();
        pending_[slot->second] = moved;
        slots_[moved] = slot->second;
        pending_.pop_back();
        slots_.erase(slot);
        // Otherwise pickPending could hand out a record that has left the list.
        if (lastInserted_ == record)
            lastInserted_ = nullptr;
    }

    void insert() {
        Entry entry{};
        const double delay = drawDelay();
        EventRecord* record = newRecord(entry, delay);
        // A negative delay counts as 0: -3 at time 10 is due at 10.
        const double due = std::max(delay, 0.0) + now_;
        list_.insertDueEvent(record, due, now_);
        ASSERT_EQ(record->time, due);
        ASSERT_EQ(record->inserted, now_);
        reference_.append(due, entry);
        track(record);
    }

    void insertAtHead(bool alwaysFirst) {
        Entry entry{};
        const double due = std::max(drawDelay(), 0.0) + now_;
        // placeAtHead is given no due time, so the record is created with the due time where
        // insert passes a delay.
        EventRecord* record = newRecord(entry, due);
        record->alwaysFirst = alwaysFirst;
        record->inserted = now_;
        entry.alwaysFirst = alwaysFirst;
        list_.placeAtHead(record);
        reference_.insertAtHead(due, entry);
        track(record);
    }

    // The latest record is often the root or the tail of a long chain: the shapes that stay
    // behind as dead events.
    EventRecord* pickPending() {
        // pending_ must not be empty here, since draw would divide by 0.
        if (lastInserted_ && draw(3) == 0)
            return lastInserted_;
        EventRecord* record = pending_[draw(pending_.size())];
        if (!mix_.chainEnds || draw(2) == 0)
            return record;
        const std::deque<Entry>& chain = reference_.chainOf(record->time);
        const Entry& end = draw(2) == 0 ? chain.front() : chain.back();
        // A dead end is no longer in pending_ and cannot be cancelled again, so the record drawn
        // first is used.
        return end.dead ? record : end.record;
    }

    void cancel() {
        if (pending_.empty())
            return;
        EventRecord* record = pickPending();
        // Read before the cancel, because afterwards the record is touched only if the list still
        // holds it.
        const double due = record->time;
        untrack(record);
        EventList::cancelEvent(record, drawActiveList());
        settleCancelled(due, record);
    }

    // Does not predict whether a cancelled record is unlinked or stays as a dead entry. It takes
    // over what the list did, and later pops and comparisons then hold the list to it.
    void settleCancelled(double due, EventRecord* record) {
        if (listHolds(list_, record)) {
            EXPECT_TRUE(record->isDead());
            reference_.find(due, record).dead = true;
            ++deadLeftByCancel;
        } else {
            reference_.remove(due, record);
            ++unlinked;
        }
    }

    void removeFromList() {
        if (pending_.empty())
            return;
        EventRecord* record = pickPending();
        const double due = record->time;
        untrack(record);
        Entry& entry = reference_.find(due, record);
        // Copied before the entry is changed or erased below, so the held event keeps its original
        // alwaysFirst flag.
        Held held{nullptr, entry};
        EventRecord* taken = record->removeFromList(now_, drawActiveList());
        // A record taken out carries its remaining delay: due at 12 and removed at 10, it holds 2.
        ASSERT_EQ(taken->time, due - now_);
        EXPECT_EQ(taken->alwaysFirst, entry.alwaysFirst);
        EXPECT_EQ(taken->receiver->getOLObject(), receivers_[entry.receiver].get());
        // Either the record itself comes out, or another one carries the event on and the old one
        // stays in place, dead and stripped of its flag and sender.
        if (taken == record) {
            reference_.remove(due, record);
            ++unlinked;
        } else {
            EXPECT_TRUE(record->isDead());
            EXPECT_EQ(record->time, due);
            EXPECT_FALSE(record->alwaysFirst);
            EXPECT_EQ(record->sender, nullptr);
            entry.dead = true;
            // The flag decides where the leading run ends in insertAtHead, so the reference has to
            // drop it too.
            entry.alwaysFirst = false;
            ++deadLeftByRemove;
        }
        held.record = taken;
        held.entry.record = taken;
        held_.push_back(held);
    }

    void reinsert() {
        if (held_.empty())
            return;
        const std::size_t index = draw(held_.size());
        Held held = held_[index];
        held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
        // The remaining delay starts afresh: a held delay of 2 put back at time 15 is due at 17.
        const double due = std::max(held.record->time, 0.0) + now_;
        list_.insertDueEvent(held.record, due, now_);
        ASSERT_EQ(held.record->time, due);
        reference_.append(due, held.entry);
        track(held.record);
    }

    void pop(bool mayPutBack) {
        if (reference_.isEmpty()) {
            ASSERT_EQ(list_.popEarliestEvent(), nullptr);
            return;
        }
        // Both ways of taking the earliest record must hand out the same one.
        EventRecord* record = draw(2) == 0 ? list_.takeEarliestEvent() : list_.popEarliestEvent();
        const Entry expected = reference_.popFront();
        ASSERT_EQ(record, expected.record);
        ASSERT_EQ(record->isDead(), expected.dead);
        // Dead entries do come out of the list, marked as such. They were untracked when they
        // died, and they do not move the clock.
        if (expected.dead) {
            record->discardAndFree();
            return;
        }
        ASSERT_GE(record->time, now_);
        // One live record in 20 goes back to the front of its chain. It stays tracked and the
        // clock stands still, as if it had not been taken.
        if (mayPutBack && draw(20) == 0) {
            list_.putBackEvent(record);
            reference_.putBackFront(record->time, expected);
            return;
        }
        // The time is read before the release, which may free the record.
        now_ = record->time;
        untrack(record);
        record->release();
    }

    // The searches cancel in list order, so the reference learns which records stayed
    // behind only afterwards.
    void cancelEventsOf(bool ofOneType) {
        const std::size_t receiver = draw(receivers_.size());
        const auto type = static_cast<std::int32_t>(draw(3));
        // Gathered before the call, with the times, since a cancelled record may be gone
        // afterwards and its time is the key to its chain.
        std::vector<std::pair<double, EventRecord*>> matching;
        for (const Entry& entry : reference_.inOrder()) {
            if (!entry.dead && entry.receiver == receiver && (!ofOneType || entry.type == type))
                matching.emplace_back(entry.record->time, entry.record);
        }
        EventList* active = drawActiveList();
        if (ofOneType)
            list_.cancelEventsOfType(receivers_[receiver].get(), type, active);
        else
            list_.cancelEventsFor(receivers_[receiver].get(), active);
        for (auto [due, record] : matching) {
            untrack(record);
            settleCancelled(due, record);
        }
    }

    // Expects every live event of the receiver to stay in its place as a dead entry, with none
    // unlinked.
    void receiverDies() {
        const std::size_t receiver = draw(receivers_.size());
        // inOrder returns a copy, so marking entries in the reference does not disturb the loop.
        for (const Entry& entry : reference_.inOrder()) {
            if (!entry.dead && entry.receiver == receiver) {
                reference_.find(entry.record->time, entry.record).dead = true;
                untrack(entry.record);
            }
        }
        // Its held events go with it, as an object drops what it keeps when it dies.
        auto [first, last] = std::ranges::remove_if(held_, [&](const Held& held) {
            if (held.entry.receiver != receiver)
                return false;
            held.record->discardAndFree();
            return true;
        });
        held_.erase(first, last);
        // The assignment destroys the old object. The new one takes over its index, which dead
        // entries still carry, so searches by receiver have to skip the dead.
        receivers_[receiver] = std::make_unique<OLObject>();
    }

    void shift() {
        // Goes back down once the clock has reached 65536, so it never turns negative: 100 becomes
        // 65636, and 70000 becomes 4464. Held records store delays and need no shift.
        const double delta = now_ >= 65536 ? -65536.0 : 65536.0;
        list_.shiftEventTimes(delta);
        reference_.shift(delta);
        now_ += delta;
    }

    void compareWholeList() {
        ASSERT_TRUE(eventListIsSound(list_));
        const std::vector<EventRecord*> actual = recordsInOrder(list_);
        const std::vector<Entry> expected = reference_.inOrder();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ASSERT_EQ(actual[i], expected[i].record) << "position " << i;
            ASSERT_EQ(actual[i]->isDead(), expected[i].dead) << "position " << i;
            ASSERT_EQ(actual[i]->alwaysFirst, expected[i].alwaysFirst) << "position " << i;
        }
    }

    // Kept by reference, so the mix must outlive this object; the two constants above do.
    const Mix& mix_;
    std::mt19937_64 random_{20240917};
    EventList list_;
    EventList otherList_;
    // Six null pointers, which the constructor fills.
    std::vector<std::unique_ptr<OLObject>> receivers_{6};
    ReferenceList reference_;
    std::vector<EventRecord*> pending_;
    std::unordered_map<EventRecord*, std::size_t> slots_;
    EventRecord* lastInserted_ = nullptr;
    std::vector<Held> held_;
    double now_ = 0;
};

} // namespace

void runDifferential(const Mix& mix) {
    // Taken before the first record exists, so that any use of the empty link not given back
    // during the run shows as a difference at the end.
    const std::int32_t emptyLinkUsers = ObjLink::theEmptyObjLink.getNumUsers();
    Differential differential(mix);
    differential.run(100000);
    EXPECT_TRUE(differential.receiversUnreferenced());
    EXPECT_EQ(ObjLink::theEmptyObjLink.getNumUsers(), emptyLinkUsers);
    // The run must have reached each way a record leaves the list.
    EXPECT_GT(differential.unlinked, 0);
    EXPECT_GT(differential.deadLeftByCancel, 0);
    EXPECT_GT(differential.deadLeftByRemove, 0);
}

TEST(EventListDifferential, HandsOutExactlyTheReferenceOrderAndNoDeadEvent) {
    runDifferential(spreadMix);
}

TEST(EventListDifferential, HoldsTheChainOrderWithManyEqualTimesAndCancelledChainEnds) {
    runDifferential(equalTimesMix);
}
