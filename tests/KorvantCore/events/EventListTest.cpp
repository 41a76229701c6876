/*
 * Drives an event list through scheduling, cancelling, taking out, shifting and clearing, and
 * checks what it hands out and what it releases. A typical test fills the fixture's list through
 * schedule, scheduleAtHead or append, acts on it, checks it with eventListIsSound and drains it
 * with runAll to compare the order. Records are compared by address, since a drained record has
 * already been released. A record belongs to the list from its insertion until it is taken, popped
 * or removed; after that the test must release it or put it back.
 */
#include "KorvantCore/events/EventList.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventRecord.h"
#include "tests/KorvantCore/events/EventListInvariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class EventListTest : public testing::Test {
protected:
    // The record holds a delay here, not a due time, and no list owns it yet: the caller must
    // insert it or free it.
    EventRecord* make(double delay, std::int32_t type = 6) {
        return (new EventRecord)->init(delay, type, receiver, nullptr);
    }

    // Due after the delay it holds, as the controller schedules it; the delays here are never
    // negative.
    void append(EventRecord* record, double now = 0) {
        // The due time is worked out while time still holds the delay; the list then stores the
        // due time in its place. A record with 10 left, appended at 40, ends with time 50 and
        // inserted 40.
        list.insertDueEvent(record, now + record->time, now);
    }

    EventRecord* schedule(double delay, double now = 0) {
        EventRecord* record = make(delay);
        append(record, now);
        return record;
    }

    // The time is absolute here and skips the arithmetic of append. placeAtHead is given no
    // current time, so inserted is set by hand. Among records of the same time the new one lands
    // behind the leading flagged ones and before the first unflagged one.
    EventRecord* scheduleAtHead(double time, bool alwaysFirst = false) {
        EventRecord* record = make(time);
        record->alwaysFirst = alwaysFirst;
        record->inserted = 0;
        list.placeAtHead(record);
        return record;
    }

    // Takes out every record as the event step does: dead ones are dropped unhandled, the
    // live ones are answered in order and released.
    std::vector<EventRecord*> runAll() {
        // The pointers collected here serve only as identities: their records are released before
        // the caller sees them, so they may be compared but not read through.
        std::vector<EventRecord*> handled;
        // A null record ends the loop, so the list is empty afterwards and a test with several
        // cases can start the next one on it.
        while (EventRecord* record = list.takeEarliestEvent()) {
            if (record->isDead()) {
                record->discardAndFree();
                continue;
            }
            handled.push_back(record);
            record->release();
        }
        return handled;
    }

    // Both objects are declared before the list and so destroyed after it: records that a test
    // leaves behind are released while the objects they link to still exist.
    OLObject receiver;
    OLObject other;
    EventList list;
};

using Records = std::vector<EventRecord*>;

// Appending goes to the back of a time and placing at the head goes to its front, so the three
// head records come out in reverse order of insertion and the three appended ones in order of it.
// The record at 4 leads although it was inserted last.
TEST_F(EventListTest, EqualTimesRunInChainOrder) {
    EventRecord* first = schedule(5);
    EventRecord* second = schedule(5);
    EventRecord* third = schedule(5);
    EventRecord* atHead = scheduleAtHead(5);
    EventRecord* laterAtHead = scheduleAtHead(5);
    EventRecord* lastAtHead = scheduleAtHead(5);
    EventRecord* earlier = schedule(4);
    EXPECT_TRUE(eventListIsSound(list));
    EXPECT_EQ(runAll(), (Records{earlier, lastAtHead, laterAtHead, atHead, first, second, third}));
}

TEST_F(EventListTest, AlwaysFirstRecordsKeepTheFront) {
    EventRecord* appended = schedule(5);
    EventRecord* appendedToo = schedule(5);
    EventRecord* firstFlagged = scheduleAtHead(5, true);
    // Finds firstFlagged at the front and goes behind it, so flagged records keep their order of
    // insertion, unlike plain head inserts. atHead then passes both and stops before appended.
    EventRecord* secondFlagged = scheduleAtHead(5, true);
    EventRecord* atHead = scheduleAtHead(5);
    EXPECT_TRUE(eventListIsSound(list));
    EXPECT_EQ(runAll(), (Records{firstFlagged, secondFlagged, atHead, appended, appendedToo}));
}

TEST_F(EventListTest, RecordGoesToTheTailWhenTheWholeChainIsFlagged) {
    EventRecord* firstFlagged = scheduleAtHead(5, true);
    EventRecord* secondFlagged = scheduleAtHead(5, true);
    // With no unflagged record at this time there is nothing to go before, so the head insert ends
    // up as the tail. The append further down must find that new tail and queue behind it.
    EventRecord* atHead = scheduleAtHead(5);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(recordsInOrder(list).back(), atHead);
    EventRecord* appended = schedule(5);
    EXPECT_EQ(runAll(), (Records{firstFlagged, secondFlagged, atHead, appended}));
}

TEST_F(EventListTest, TheFlagOfTheInsertedRecordPlaysNoPart) {
    // A flagged record put before a plain head leads; a plain one then queues behind it.
    EventRecord* plain = schedule(5);
    EventRecord* flagged = scheduleAtHead(5, true);
    EventRecord* atHead = scheduleAtHead(5);
    EXPECT_EQ(runAll(), (Records{flagged, atHead, plain}));
}

// NaN compares false with every number, itself included, so such a time has no place in the order.
// The empty list is a case of its own because there is no other time to compare with.
TEST_F(EventListTest, NaNTimesNeverEnterTheList) {
    struct Case {
        const char* name;
        bool populated;
    };
    for (const Case& c : {Case{"empty list", false}, Case{"populated list", true}}) {
        SCOPED_TRACE(c.name);
        if (c.populated) {
            schedule(3);
            schedule(3);
            schedule(9);
        }
        const Records before = recordsInOrder(list);

        EventRecord* found = make(nan);
        // Null means refused; for a time already present the same call answers the first record of
        // that time.
        EXPECT_EQ(list.findOrInsertEventTime(found), nullptr);

        EXPECT_EQ(recordsInOrder(list), before);
        EXPECT_TRUE(eventListIsSound(list));
        // The refused record stays with the caller as it was.
        EXPECT_TRUE(std::isnan(found->time));
        found->discardAndFree();
        runAll();
    }
}

TEST_F(EventListTest, CancellingUnlinksOnlyInTheActiveList) {
    // Head, inside and tail of a chain of one time, and a record alone at its time.
    EventList otherList;
    struct Case {
        const char* name;
        EventList* active;
        bool staysDead;
    };
    for (const Case& c :
         {Case{"no active list", nullptr, true}, Case{"another list active", &otherList, true},
          Case{"this list active", &list, false}}) {
        // Records 0 to 2 are the head, inside and tail of the chain at 3, and record 3 stands
        // alone at 8. Each round fills the list anew, because runAll empties it at the end.
        for (std::size_t cancelled = 0; cancelled < 4; ++cancelled) {
            SCOPED_TRACE(testing::Message() << c.name << ", record " << cancelled);
            const Records records{schedule(3), schedule(3), schedule(3), schedule(8)};
            EventRecord* record = records[cancelled];
            EventList::cancelEvent(record, c.active);
            ASSERT_TRUE(eventListIsSound(list));
            const Records pending = recordsInOrder(list);
            EXPECT_EQ(pending.size(), c.staysDead ? 4u : 3u);
            // Only a record that stayed may be looked at; one that the cancel unlinked is no
            // longer the test's to read.
            if (c.staysDead) {
                EXPECT_TRUE(record->isDead());
            }
            Records handled = records;
            handled.erase(handled.begin() + static_cast<std::ptrdiff_t>(cancelled));
            // Both outcomes run alike: a dead record left in place is dropped by runAll, so the
            // same three are handled.
            EXPECT_EQ(runAll(), handled);
        }
    }
}

TEST_F(EventListTest, RecordFarBehindTheFirstStaysDead) {
    // Cancelling looks only near the front: a record behind many earlier ones stays in place,
    // dead, and is never handled; one near the front leaves.
    Records records;
    for (int i = 0; i < 1000; ++i)
        records.push_back(schedule(i));
    EventRecord* far = records[900];
    EventRecord* near = records[1];
    EventList::cancelEvent(far, &list);
    EventList::cancelEvent(near, &list);
    ASSERT_TRUE(eventListIsSound(list));
    const Records pending = recordsInOrder(list);
    EXPECT_EQ(pending.size(), 999u);
    // near has left from index 1, so everything behind it moved up by one and far stands at 899
    // instead of 900.
    EXPECT_EQ(pending[899], far);
    EXPECT_TRUE(far->isDead());
    // The higher index goes first: erasing index 1 before it would move far to 899, and the wrong
    // record would be dropped from the expected order.
    records.erase(records.begin() + 900);
    records.erase(records.begin() + 1);
    EXPECT_EQ(runAll(), records);
}

TEST_F(EventListTest, DeadRecordsGoOnceTheyOutnumberTheLiveOnes) {
    // Records far behind the first are left dead by cancels and by taking them out; the list
    // never holds more dead records than live ones (and one), and the live ones run in order.
    struct Case {
        const char* name;
        std::function<void(EventList& list, EventRecord* record)> leaveDead;
    };
    // removeFromList also answers a record that the caller owns, either the same one or a new one
    // carrying the event, so the second way releases it at once. Without that release each round
    // would leak a record.
    const Case cases[] = {
        {"cancelled",
         [](EventList& list, EventRecord* record) { EventList::cancelEvent(record, &list); }},
        {"taken out",
         [](EventList& list, EventRecord* record) { record->removeFromList(0, &list)->release(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records records;
        for (int i = 0; i < 1000; ++i)
            records.push_back(schedule(i));
        Records live = records;
        for (std::size_t i = 100; i < 900; ++i) {
            c.leaveDead(list, records[i]);
            live.erase(std::find(live.begin(), live.end(), records[i]));
            const Records pending = recordsInOrder(list);
            // With nothing dropped the list would stay at 1000 records. After the 501st removal,
            // at i = 600, 499 are live and the limit is 999, so from there on the check fails
            // unless dead records have really gone.
            ASSERT_LE(pending.size(), 2 * live.size() + 1) << "after " << i;
        }
        ASSERT_TRUE(eventListIsSound(list));
        EXPECT_EQ(runAll(), live);
    }
}

TEST_F(EventListTest, ADeadRecordWithAnArmedBreakpointStaysUntilItIsDue) {
    // Its report belongs to its time; the other dead records go when they outnumber the live.
    auto* dying = new OLObject;
    EventRecord* armed = (new EventRecord)->init(500, 6, *dying, nullptr);
    armed->breakPoint = 1;
    append(armed);
    Records records;
    for (int i = 0; i < 300; ++i)
        records.push_back(schedule(i));
    // This record dies through its receiver and not through a cancel, and it keeps its armed
    // breakpoint.
    delete dying;
    // Cancels 200 of the 300, which leaves 100 live records against up to 201 dead ones, the armed
    // one among them.
    for (std::size_t i = 100; i < 300; ++i)
        EventList::cancelEvent(records[i], &list);
    const Records pending = recordsInOrder(list);
    // Had nothing been dropped, 301 records would still be pending.
    EXPECT_LT(pending.size(), 201u) << "dead records dropped";
    EXPECT_EQ(pending.back(), armed);
    EXPECT_EQ(armed->breakPoint, 1);
    // The first 100 were never cancelled. The armed record is missing from the expected order
    // because it is dead and runAll drops it when its turn comes.
    records.resize(100);
    EXPECT_EQ(runAll(), records);
}

TEST_F(EventListTest, ManyHeadInsertsBehindTheFlaggedRecordsKeepTheirOrder) {
    // Each one takes a rank halfway between its neighbours; when no room is left, the ranks of
    // the time are spread out again.
    EventRecord* flagged = scheduleAtHead(5, true);
    EventRecord* appended = schedule(5);
    Records atHead;
    // Each insert falls between flagged and the head insert before it, so all 200 press into the
    // same shrinking gap. Checking inside the loop shows at which insert the order broke, which a
    // single check at the end could not.
    for (int i = 0; i < 200; ++i) {
        atHead.push_back(scheduleAtHead(5));
        ASSERT_TRUE(eventListIsSound(list));
    }
    EventRecord* later = schedule(5);
    Records expected{flagged};
    // Reversed, because each head insert goes before the previous one; flagged still leads them
    // all.
    expected.insert(expected.end(), atHead.rbegin(), atHead.rend());
    expected.push_back(appended);
    expected.push_back(later);
    EXPECT_EQ(recordsInOrder(list), expected);
    EXPECT_EQ(runAll(), expected);
}

TEST_F(EventListTest, RemovedEventKeepsItsRemainingDelay) {
    // Due at 35, taken out at 25: 10 s remain; put back at 40 it is due at 50. Where the
    // record cannot leave the list it stays behind dead and a new record carries the event.
    EventList otherList;
    struct Case {
        const char* name;
        EventList* active;
        bool staysBehind;
    };
    for (const Case& c : {Case{"active list", &list, false}, Case{"no active list", nullptr, true},
                          Case{"another list active", &otherList, true}}) {
        SCOPED_TRACE(c.name);
        // The fields that must travel with the event are filled with telling values, so that one
        // lost on the way to a new record shows up in the checks below.
        EventRecord* event = (new EventRecord)->init(35, 7, receiver, &other);
        event->alwaysFirst = true;
        event->breakPoint = 1;
        event->parameter.integer = 42;
        event->callStamp = 17;
        append(event);

        EventRecord* taken = event->removeFromList(25, c.active);
        ASSERT_TRUE(eventListIsSound(list));
        EXPECT_EQ(taken->time, 10);
        EXPECT_EQ(taken->type, 7);
        EXPECT_EQ(taken->receiver->getOLObject(), &receiver);
        EXPECT_EQ(taken->sender->getOLObject(), &other);
        EXPECT_TRUE(taken->alwaysFirst);
        EXPECT_EQ(taken->breakPoint, 1);
        EXPECT_EQ(taken->parameter.integer, 42);
        EXPECT_EQ(taken->inserted, 0);
        EXPECT_EQ(taken->callStamp, 17u);
        // The record left behind keeps its time, since its place in the order rests on it, but
        // gives up sender, flag, breakpoint and parameter. A breakpoint still armed would hold the
        // dead record in the list until it is due.
        if (c.staysBehind) {
            EXPECT_NE(taken, event);
            EXPECT_EQ(recordsInOrder(list), Records{event});
            EXPECT_TRUE(event->isDead());
            EXPECT_EQ(event->time, 35);
            EXPECT_EQ(event->sender, nullptr);
            EXPECT_FALSE(event->alwaysFirst);
            EXPECT_EQ(event->breakPoint, 0);
            EXPECT_EQ(event->parameter.pointer, nullptr);
        } else {
            EXPECT_EQ(taken, event);
            EXPECT_TRUE(list.isEmpty());
        }

        // time holds the 10 that remain, so this append gives 40 + 10 = 50. Where a dead record is
        // still waiting at 35, runAll meets that one first and drops it.
        append(taken, 40);
        EXPECT_EQ(taken->time, 50);
        EXPECT_EQ(taken->inserted, 40);
        EXPECT_EQ(runAll(), Records{taken});
        // A link left on either object would mean that some record still refers to it, be it the
        // one taken or the one left behind.
        EXPECT_FALSE(receiver.hasObjLinks());
        EXPECT_FALSE(other.hasObjLinks());
    }
}

TEST_F(EventListTest, RecordLeftBehindKeepsItsExactTime) {
    // 0.3 - 0.1 + 0.1 is not 0.3: the dead record must keep the time it is sorted by.
    EventRecord* event = schedule(0.3);
    // With no active list the record has to stay, so the due time is checked on the dead one and
    // the remaining delay on its replacement.
    EventRecord* taken = event->removeFromList(0.1, nullptr);
    EXPECT_EQ(event->time, 0.3);
    EXPECT_EQ(taken->time, 0.3 - 0.1);
    EXPECT_TRUE(eventListIsSound(list));
    // The replacement never enters a list, so the test itself must release it; the dead one goes
    // with the fixture's list.
    taken->release();
}

TEST_F(EventListTest, ShiftMovesEveryTimeAndKeepsTheOrder) {
    // Scheduled at 100, these fall due at 70100, 65636, 200100, 70100 and 131172.5, and the
    // flagged record joins the two at 70100. Doubles hold all of these exactly, so the shift
    // rounds nothing and the results can be compared for equality.
    Records scheduled;
    for (double delay : {70000.0, 65536.0, 200000.0, 70000.0, 131072.5})
        scheduled.push_back(schedule(delay, 100));
    scheduled.push_back(scheduleAtHead(70100, true));
    const Records before = recordsInOrder(list);
    std::vector<double> times;
    for (EventRecord* record : before)
        times.push_back(record->time);

    list.shiftEventTimes(-65536);
    ASSERT_TRUE(eventListIsSound(list));
    const Records after = recordsInOrder(list);
    ASSERT_EQ(after, before);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->time, times[i] - 65536);
        // Insertion times move along with due times. The flagged record came through
        // scheduleAtHead with inserted 0 and ends at -65536; the others went in at 100 and end at
        // -65436.
        EXPECT_EQ(after[i]->inserted, (after[i]->alwaysFirst ? 0 : 100) - 65536.0);
    }
    runAll();
}

TEST_F(EventListTest, TimesBelowZeroComeFirstAndBothZerosAreOneTime) {
    // A record put in first at -0 and one put in later at +0 share a time: the later one leads.
    EventRecord* minusZero = scheduleAtHead(-0.0);
    EventRecord* plusZero = scheduleAtHead(0.0);
    EventRecord* late = scheduleAtHead(2);
    EventRecord* below = scheduleAtHead(-0.25);
    EventRecord* farBelow = scheduleAtHead(-70000.5);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(runAll(), (Records{farBelow, below, plusZero, minusZero, late}));
}

TEST_F(EventListTest, ShiftKeepsTheOrderOfTimesThatRoundingMakesEqual) {
    // 0.1 + 0.2 lies just above 0.3; moved by 65536 both are the same time.
    EventRecord* justLater = schedule(0.2, 0.1);
    EventRecord* first = schedule(0.3);
    EventRecord* second = schedule(0.3);
    ASSERT_LT(first->time, justLater->time);
    // Doubles just above 65536 lie about 1.5e-11 apart, far more than the gap of about 5.6e-17
    // between the two times, so the gap vanishes in the sum. If it did not, the test would prove
    // nothing about equal times.
    ASSERT_EQ(first->time + 65536, justLater->time + 65536);

    list.shiftEventTimes(65536);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(runAll(), (Records{first, second, justLater}));
}

TEST_F(EventListTest, PutBackReturnsThePoppedRecordToTheFront) {
    EventRecord* lone = schedule(1);
    EventRecord* chainHead = schedule(2);
    EventRecord* chained = schedule(2);
    EventRecord* later = schedule(3);
    // The first round uses a record alone at its time, the second the head of a chain: chainHead
    // must return in front of chained, not behind it as an append would put it. The second pop of
    // each round takes the record out for good.
    for (EventRecord* expected : {lone, chainHead}) {
        EventRecord* popped = list.popEarliestEvent();
        ASSERT_EQ(popped, expected);
        list.putBackEvent(popped);
        ASSERT_TRUE(eventListIsSound(list));
        EXPECT_EQ(list.firstEvent(), expected);
        list.popEarliestEvent()->release();
    }
    EXPECT_EQ(runAll(), (Records{chained, later}));

    // Into an empty list.
    EventRecord* only = schedule(4);
    EventRecord* popped = list.popEarliestEvent();
    list.putBackEvent(popped);
    EXPECT_EQ(list.firstEvent(), only);
    EXPECT_EQ(runAll(), Records{only});
}

TEST_F(EventListTest, EmptyListAnswersNothing) {
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.firstEvent(), nullptr);
    EXPECT_EQ(list.popEarliestEvent(), nullptr);
    // True for want of a counterexample: no live record has another type.
    EXPECT_TRUE(list.onlyEventsOfType(9));
}

TEST_F(EventListTest, ClearingReleasesEveryRecord) {
    for (double delay : {5.0, 5.0, 1.0, 9.0, 3.0}) {
        EventRecord* record = (new EventRecord)->init(delay, 6, receiver, &other);
        append(record);
    }
    EventList::cancelEvent(list.firstEvent(), nullptr); // a dead event is cleared as well
    list.clearEventList();
    EXPECT_TRUE(list.isEmpty());
    // The records cannot be read once the list is cleared, so the links of the objects they
    // referred to tell whether they were released.
    EXPECT_FALSE(receiver.hasObjLinks());
    EXPECT_FALSE(other.hasObjLinks());
}

TEST_F(EventListTest, DestroyedListReleasesItsRecords) {
    {
        EventList scoped;
        for (double delay : {2.0, 2.0, 1.0}) {
            EventRecord* record = make(delay);
            scoped.insertDueEvent(record, delay, 0);
        }
    }
    // receiver outlives the inner block, so its links show whether the list's destructor let the
    // records go.
    EXPECT_FALSE(receiver.hasObjLinks());
}

TEST_F(EventListTest, ReceiverThatDiesLeavesADeadEvent) {
    auto* dying = new OLObject;
    EventRecord* record = (new EventRecord)->init(4, 6, *dying, nullptr);
    append(record);
    EventRecord* survivor = schedule(6);
    EXPECT_FALSE(record->isDead());
    // Deleting the receiver is enough to make the record dead, with no call on the record or the
    // list. runAll must then pass over it and handle only the survivor.
    delete dying;
    EXPECT_TRUE(record->isDead());
    EXPECT_EQ(runAll(), Records{survivor});
}

TEST_F(EventListTest, SearchesCancelInOrderAndSkipDeadEvents) {
    EventRecord* mineOfType = make(2, 9);
    EventRecord* mine = make(3, 6);
    EventRecord* others = (new EventRecord)->init(3, 6, other, nullptr);
    EventRecord* othersOfType = (new EventRecord)->init(4, 9, other, nullptr);
    for (EventRecord* record : {mineOfType, mine, others, othersOfType})
        append(record);

    EXPECT_EQ(list.findEvent(&receiver, 9), mineOfType);
    // Receiver and type must both match: others is due earlier, at 3, but has type 6, so the
    // search goes on to the record at 4.
    EXPECT_EQ(list.findEvent(&other, 9), othersOfType);
    EXPECT_EQ(list.findEvent(&other, 7), nullptr);
    EXPECT_FALSE(list.onlyEventsOfType(9));

    // Takes away mineOfType alone, as mine has the same receiver but type 6. cancelEventsFor then
    // goes by the receiver only and takes both records of other.
    list.cancelEventsOfType(&receiver, 9, &list);
    EXPECT_EQ(list.findEvent(&receiver, 9), nullptr);
    list.cancelEventsFor(&other, &list);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(recordsInOrder(list), Records{mine});
    EXPECT_EQ(runAll(), Records{mine});
}

TEST_F(EventListTest, OnlyEventsOfTypeIgnoresDeadEvents) {
    EventRecord* refresh = make(1, 9);
    append(refresh);
    // This local record hides the fixture's object of the same name for the rest of the test.
    EventRecord* other = make(2, 6);
    append(other);
    EXPECT_FALSE(list.onlyEventsOfType(9));
    // With no active list the record stays where it is, dead, so the next answer changes only
    // because dead records do not count.
    EventList::cancelEvent(other, nullptr);
    ASSERT_TRUE(other->isDead());
    EXPECT_TRUE(list.onlyEventsOfType(9));
    runAll();
}

TEST_F(EventListTest, CancelFirstWithParameterStopsAtTheFirstLiveMatch) {
    int entry = 0;
    int otherEntry = 0;
    Records wakeUps;
    // The index runs against time: wakeUps[0] is due at 4 and wakeUps[3] at 1. Only the one due at
    // 2 carries otherEntry.
    for (double delay : {4.0, 3.0, 2.0, 1.0}) {
        EventRecord* record = make(delay, 45);
        record->parameter.pointer = delay == 2.0 ? &otherEntry : &entry;
        append(record);
        wakeUps.push_back(record);
    }
    // The earliest, cancelled outside the active list, stays dead, parameter and all, and the
    // search must pass over it.
    EventList::cancelEvent(wakeUps[3], nullptr);
    ASSERT_TRUE(wakeUps[3]->isDead());
    // Passes the dead record at 1 and the one with the other parameter at 2, cancels the match at
    // 3 and leaves the match at 4 to run.
    list.cancelFirstWithParameter(45, &entry, &list);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(runAll(), (Records{wakeUps[2], wakeUps[0]}));
}

TEST_F(EventListTest, FlowControlLetsTheStationEventWaitBehindItsOwn) {
    OLObject station;
    int flowControl = 0;
    auto addAt5 = [&](OLObject& to, void* parameter) {
        EventRecord* record = (new EventRecord)->init(5, 6, to, nullptr);
        record->parameter.pointer = parameter;
        append(record);
        return record;
    };
    EventRecord* stationEvent = addAt5(station, nullptr);
    EventRecord* own = addAt5(receiver, &flowControl);
    EventRecord* unrelated = addAt5(other, nullptr);
    EventRecord* ownLast = addAt5(receiver, &flowControl);

    list.deferFlowCtrlEvent(&flowControl, &receiver); // not the station's event: no change
    EXPECT_EQ(recordsInOrder(list), (Records{stationEvent, own, unrelated, ownLast}));

    // The first event now belongs to the receiver named, so it is given the flow control as its
    // parameter and moves behind the last record of its time that carries the same one, here
    // ownLast.
    list.deferFlowCtrlEvent(&flowControl, &station);
    ASSERT_TRUE(eventListIsSound(list));
    EXPECT_EQ(stationEvent->parameter.pointer, &flowControl);
    EXPECT_EQ(recordsInOrder(list), (Records{own, unrelated, ownLast, stationEvent}));
    // The moved record became the tail: appending goes behind it.
    EventRecord* appended = addAt5(other, nullptr);
    EXPECT_EQ(runAll(), (Records{own, unrelated, ownLast, stationEvent, appended}));
}

TEST_F(EventListTest, FlowControlWithoutOwnEventsLeavesTheOrder) {
    OLObject station;
    int flowControl = 0;
    EventRecord* stationEvent = (new EventRecord)->init(5, 6, station, nullptr);
    append(stationEvent);
    EventRecord* next = schedule(5);
    list.deferFlowCtrlEvent(&flowControl, &station);
    // The parameter is set even when no other record carries the flow control; only the move is
    // left out, so next still runs second.
    EXPECT_EQ(stationEvent->parameter.pointer, &flowControl);
    EXPECT_EQ(runAll(), (Records{stationEvent, next}));
}

TEST_F(EventListTest, TheRecordTakenForTheStepIsGoneForEveryUseOfTheList) {
    // The step takes the earliest record and handles it while its entry still stands at the
    // top: whatever the handler does with the list must find the record gone, and the first
    // record scheduled then takes its place.
    int flowControl = 0;
    // At time 1 the order is taken, flagged, marked; later follows at 2 and last at 3. taken,
    // flagged and later belong to receiver, marked and last to other, so an act aimed at one
    // receiver shows which records it reached.
    struct Pending {
        EventRecord* taken;
        // Appended at the taken one's time and flagged, as a file read can leave one.
        EventRecord* flagged;
        // Also at that time, the other receiver's, with the flow control as its parameter.
        EventRecord* marked;
        EventRecord* later;
        EventRecord* last;
    };
    struct Case {
        const char* name;
        // Acts while the taken record is handled; answers the order then expected.
        std::function<Records(const Pending&)> act;
    };
    const Case cases[] = {
        {"the first event",
         [&](const Pending& p) {
             EXPECT_EQ(list.firstEvent(), p.flagged);
             return Records{p.flagged, p.marked, p.later, p.last};
         }},
        {"a walk in order",
         [&](const Pending& p) {
             EXPECT_EQ(recordsInOrder(list), (Records{p.flagged, p.marked, p.later, p.last}));
             return Records{p.flagged, p.marked, p.later, p.last};
         }},
        {"a search by receiver and type",
         [&](const Pending& p) {
             EXPECT_EQ(list.findEvent(&receiver, 6), p.flagged);
             return Records{p.flagged, p.marked, p.later, p.last};
         }},
        {"the next event scheduled soon",
         [&](const Pending& p) {
             // Due at 1 + 0.5 = 1.5, so it belongs behind the records at 1 and before later at 2,
             // not at the top where the taken record stood.
             EventRecord* next = schedule(0.5, 1);
             return Records{p.flagged, p.marked, next, p.later, p.last};
         }},
        {"the next event scheduled last",
         [&](const Pending& p) {
             EventRecord* next = schedule(9, 1);
             return Records{p.flagged, p.marked, p.later, p.last, next};
         }},
        {"a record put first at the taken one's time goes behind the flagged one",
         [&](const Pending& p) {
             EventRecord* atHead = scheduleAtHead(1);
             return Records{p.flagged, atHead, p.marked, p.later, p.last};
         }},
        {"a record read from a file at the taken one's time",
         [&](const Pending& p) {
             EventRecord* read = make(1);
             // The time is already present, so the answer is its first record, and the one read is
             // linked in behind marked by this same call.
             EXPECT_EQ(list.findOrInsertEventTime(read), p.flagged);
             return Records{p.flagged, p.marked, read, p.later, p.last};
         }},
        {"another record cancelled",
         [&](const Pending& p) {
             EventList::cancelEvent(p.later, &list);
             return Records{p.flagged, p.marked, p.last};
         }},
        {"the taken record cancelled while it is handled",
         [&](const Pending& p) {
             // The cancel marks the record dead but neither frees it nor disturbs the list; the
             // test still holds it and releases it at the end.
             EventList::cancelEvent(p.taken, &list);
             EXPECT_TRUE(p.taken->isDead());
             return Records{p.flagged, p.marked, p.later, p.last};
         }},
        {"the events of the taken one's receiver cancelled",
         [&](const Pending& p) {
             // Reaches flagged and later, which share the receiver, but not the taken record,
             // which must stay alive while it is handled.
             list.cancelEventsFor(&receiver, &list);
             EXPECT_FALSE(p.taken->isDead());
             return Records{p.marked, p.last};
         }},
        {"the times shifted",
         [&](const Pending& p) {
             list.shiftEventTimes(65536);
             // The shift moves only what the list holds, so the taken record keeps its old time.
             EXPECT_EQ(p.taken->time, 1);
             EXPECT_EQ(p.flagged->time, 65537);
             return Records{p.flagged, p.marked, p.later, p.last};
         }},
        {"the list cleared",
         [&](const Pending& p) {
             list.clearEventList();
             EXPECT_TRUE(list.isEmpty());
             EXPECT_FALSE(p.taken->isDead());
             return Records{};
         }},
        {"the earliest event deferred behind its receiver's own",
         [&](const Pending& p) {
             // flagged counts as the earliest event now, so it is the one that moves behind
             // marked, in spite of its flag. The taken record has the same receiver, and its
             // untouched parameter shows that it was not mistaken for the first.
             list.deferFlowCtrlEvent(&flowControl, &receiver);
             EXPECT_EQ(p.taken->parameter.pointer, nullptr);
             return Records{p.marked, p.flagged, p.later, p.last};
         }},
        {"the next record taken with nothing scheduled",
         [&](const Pending& p) {
             EventRecord* next = list.takeEarliestEvent();
             EXPECT_EQ(next, p.flagged);
             next->release();
             return Records{p.marked, p.later, p.last};
         }},
        {"the taken record put back",
         [&](const Pending& p) {
             // Hands the record back to the list, which makes this the one case where runAll
             // releases it.
             list.putBackEvent(p.taken);
             return Records{p.taken, p.flagged, p.marked, p.later, p.last};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pending p{};
        p.taken = schedule(1);
        p.flagged = make(1);
        // append pays no heed to the flag, so this record stands behind the taken one instead of
        // ahead of it.
        p.flagged->alwaysFirst = true;
        append(p.flagged);
        p.marked = (new EventRecord)->init(1, 6, other, nullptr);
        p.marked->parameter.pointer = &flowControl;
        append(p.marked);
        p.later = schedule(2);
        p.last = (new EventRecord)->init(3, 6, other, nullptr);
        append(p.last);
        ASSERT_EQ(list.takeEarliestEvent(), p.taken);
        const Records expected = c.act(p);
        ASSERT_TRUE(eventListIsSound(list));
        EXPECT_EQ(runAll(), expected);
        // When the expected order names the taken record, runAll has already released it and a
        // second release here would be one too many. In the other cases the test still holds it
        // and must let it go before the links are checked.
        if (std::find(expected.begin(), expected.end(), p.taken) == expected.end())
            p.taken->release();
        EXPECT_FALSE(receiver.hasObjLinks());
        EXPECT_FALSE(other.hasObjLinks());
    }
}

TEST_F(EventListTest, AListHoldingOnlyTheTakenRecordIsEmpty) {
    EventRecord* only = scheduleAtHead(1, true);
    ASSERT_EQ(list.takeEarliestEvent(), only);
    EXPECT_TRUE(list.isEmpty());
    // Nor does the check of the structure count it, flag and all.
    EXPECT_TRUE(eventListIsSound(list));
    EXPECT_EQ(list.firstEvent(), nullptr);
    EXPECT_EQ(list.takeEarliestEvent(), nullptr);
    // The record scheduled while it is handled is the only one then.
    EventRecord* next = schedule(2, 1);
    EXPECT_FALSE(list.isEmpty());
    EXPECT_EQ(recordsInOrder(list), Records{next});
    only->release();
    EXPECT_EQ(runAll(), Records{next});
}

} // namespace
