#include "KorvantCore/events/EventRecord.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PoolPoisoning.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

TEST(EventRecord, InitPreparesAPendingEvent) {
    OLObject receiver;
    OLObject sender;
    auto* record = new EventRecord;
    record->inserted = 12.5;
    record->callStamp = 99;
    record->alwaysFirst = true;
    record->breakPoint = 2;
    ASSERT_EQ(record->init(-4, 13, receiver, &sender), record);

    EXPECT_EQ(record->time, -4);
    EXPECT_EQ(record->type, 13);
    EXPECT_EQ(record->receiver->getOLObject(), &receiver);
    EXPECT_EQ(record->sender->getOLObject(), &sender);
    EXPECT_FALSE(record->alwaysFirst);
    EXPECT_EQ(record->breakPoint, 0);
    EXPECT_EQ(record->parameter.pointer, nullptr);
    EXPECT_EQ(record->inserted, 12.5);
    EXPECT_EQ(record->callStamp, 99u);
    EXPECT_FALSE(record->isDead());
    record->release();
    EXPECT_FALSE(receiver.hasObjLinks());
    EXPECT_FALSE(sender.hasObjLinks());
}

TEST(EventRecord, EventWithoutSenderHoldsNoSenderLink) {
    OLObject receiver;
    EventRecord* record = (new EventRecord)->init(1, 6, receiver, nullptr);
    EXPECT_EQ(record->sender, nullptr);
    record->discardAndFree();
    EXPECT_FALSE(receiver.hasObjLinks());
}

// The receiver answered as a model object: a model object however init was given it, nothing
// for a plain linked object, also where the record held a model object before, and nothing
// once the receiver is gone.
TEST(EventRecord, ReceiverObjectIsTheReceiverOnlyWhileItIsALiveModelObject) {
    struct Case {
        const char* what;
        bool model;
        // Handed to init as a plain linked object.
        bool passedAsPlain;
        // The record was made for a model object first.
        bool reused;
        bool gone;
    };
    const Case cases[] = {
        {"model object", true, false, false, false},
        {"model object passed as a linked object", true, true, false, false},
        {"plain object", false, true, false, false},
        {"plain object in a record of a model object", false, true, true, false},
        {"model object gone", true, false, false, true},
        {"model object passed as a linked object, gone", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OLObject* receiver = c.model ? new TolvaneObject : new OLObject;
        auto* record = new EventRecord;
        TolvaneObject before;
        if (c.reused) {
            record->init(0, 6, before, nullptr);
            record->receiver->forgetIt();
        }
        if (c.model && !c.passedAsPlain)
            record->init(0, 6, *static_cast<TolvaneObject*>(receiver), nullptr);
        else
            record->init(0, 6, *receiver, nullptr);
        if (c.gone)
            delete receiver;
        const OLObject* expected = c.model && !c.gone ? receiver : nullptr;
        EXPECT_EQ(record->receiverObject(), expected);
        record->release();
        if (!c.gone)
            delete receiver;
    }
}

// Whether the receiver and the sender have a link before the record is made: each gets its
// one link with one user more, and the release gives it back.
TEST(EventRecord, InitLinksItsObjectsWhetherOrNotTheyHaveLinks) {
    struct Case {
        const char* what;
        bool receiverLinked;
        bool hasSender;
        bool senderLinked;
    };
    const Case cases[] = {
        {"both linked", true, true, true},
        {"receiver linked, sender new", true, true, false},
        {"receiver new, sender linked", false, true, true},
        {"both new", false, true, false},
        {"linked receiver, no sender", true, false, false},
        {"new receiver, no sender", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OLObject receiver;
        OLObject sender;
        ObjLink* heldReceiver = c.receiverLinked ? receiver.getObjLink() : nullptr;
        ObjLink* heldSender = c.senderLinked ? sender.getObjLink() : nullptr;
        EventRecord* record =
            (new EventRecord)->init(3, 6, receiver, c.hasSender ? &sender : nullptr);

        ASSERT_EQ(record->receiver, receiver.getAlreadyCreatedObjLink());
        EXPECT_EQ(record->receiver->getOLObject(), &receiver);
        // The object's share, the record's and the one held here.
        EXPECT_EQ(record->receiver->getNumUsers(), c.receiverLinked ? 3 : 2);
        if (c.hasSender) {
            ASSERT_EQ(record->sender, sender.getAlreadyCreatedObjLink());
            EXPECT_EQ(record->sender->getOLObject(), &sender);
            EXPECT_EQ(record->sender->getNumUsers(), c.senderLinked ? 3 : 2);
        } else {
            EXPECT_EQ(record->sender, nullptr);
        }
        record->release();
        if (heldReceiver) {
            EXPECT_EQ(heldReceiver->getNumUsers(), 2);
            heldReceiver->forgetIt();
        }
        if (heldSender) {
            EXPECT_EQ(heldSender->getNumUsers(), 2);
            heldSender->forgetIt();
        }
        EXPECT_FALSE(receiver.hasObjLinks());
        EXPECT_FALSE(sender.hasObjLinks());
    }
}

TEST(EventRecord, ReleasedRecordIsReused) {
    auto* record = new EventRecord;
    delete record;
    auto* again = new EventRecord;
    EXPECT_EQ(again, record);
    delete again;
}

TEST(EventRecord, FreeListKeepsAtMostItsLimit) {
    constexpr std::size_t count = EventRecord::freeListLimit + 50;
    std::vector<EventRecord*> records;
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(new EventRecord);
    EXPECT_EQ(EventRecord::freeListSize(), 0u);
    for (EventRecord* record : records)
        delete record;
    // The last 50 went back to the heap; the sanitizer sees them freed.
    EXPECT_EQ(EventRecord::freeListSize(), EventRecord::freeListLimit);
}

// The event step reads a record in one line: every record starts at one, also those made when
// the free list has none left.
TEST(EventRecord, RecordsStartAtACacheLine) {
    std::vector<EventRecord*> records;
    for (std::size_t i = 0; i < EventRecord::freeListLimit + 100; ++i)
        records.push_back(new EventRecord);
    std::size_t offLine = 0;
    for (const EventRecord* record : records)
        offLine += reinterpret_cast<std::uintptr_t>(record) % 64 != 0;
    EXPECT_EQ(offLine, 0u);
    for (EventRecord* record : records)
        delete record;
}

TEST(EventRecord, SteadyRunAllocatesNoRecords) {
    // Each handled event is released before the next is made: the same few records circulate.
    OLObject receiver;
    EventList list;
    double now = 0;
    for (int i = 0; i < 100; ++i)
        list.insertDueEvent((new EventRecord)->init(i % 7, 6, receiver, nullptr), now + i % 7, now);
    std::set<EventRecord*> circulating;
    list.forEachEvent([&circulating](EventRecord& record) { circulating.insert(&record); });
    for (int i = 0; i < 10000; ++i) {
        EventRecord* record = list.popEarliestEvent();
        now = record->time;
        record->release();
        EventRecord* fresh = (new EventRecord)->init(i % 13, 6, receiver, nullptr);
        ASSERT_TRUE(circulating.count(fresh)) << i;
        list.insertDueEvent(fresh, now + i % 13, now);
    }
}

#ifdef KORVANT_POOL_POISONING

// Only AddressSanitizer sees these: a record on the free list is poisoned whole, its link too.
TEST(EventRecordDeathTest, AFreedRecordIsReportedWhenReadOrDeletedAgain) {
    const auto freedRecord = [] {
        // Kept where the compiler cannot follow it past the delete, which it would warn of.
        EventRecord* volatile record = new EventRecord;
        record->type = 6;
        delete record;
        return static_cast<EventRecord*>(record);
    };
    EXPECT_DEATH(std::printf("%d\n", freedRecord()->type), "use-after-poison");
    EXPECT_DEATH(std::printf("%p\n", *reinterpret_cast<void* volatile*>(freedRecord())),
                 "use-after-poison");
    EXPECT_DEATH(delete freedRecord(), "given back to the event record pool twice");
}

#endif
