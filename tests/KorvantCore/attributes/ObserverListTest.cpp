/*
 * Checks the list in which a subject keeps those who watch it: add returns a handle that comes
 * with each notice and can be used for removal, and notify walks the entries registered under one
 * key. A key is a number or the table entry of a name. Several tests change the list from inside a
 * callback, where slots must stay in place until the walk ends. Recorders write to one shared log,
 * so its order is the order of the calls. Handles and the pool of freed entries are common to all
 * lists.
 */
#include "KorvantCore/attributes/ObserverList.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/Observer.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Notice {
    std::string observer;
    std::uint64_t handle;
    int message;

    bool operator==(const Notice&) const = default;
};

// An observer that records what it is told and may act while it is told.
class Recorder : public Object {
public:
    // Only the address of the log is kept, so the log must outlive the recorder.
    Recorder(std::string name, std::vector<Notice>& log) : name_(std::move(name)), log_(&log) {}

    void NotifyObserver(std::uint64_t handle, SubjectMessage message,
                        const ZYQ_TableString*) override {
        // The notice is logged before the callback acts, so notices that the callback sets off
        // stand behind the one that caused them.
        log_->push_back({name_, handle, static_cast<int>(message)});
        if (onNotice)
            onNotice();
    }

    std::function<void()> onNotice;

private:
    std::string name_;
    std::vector<Notice>* log_;
};

class ObserverListTest : public testing::Test {
protected:
    // Names are interned by the core, which the model tests of this program start too.
    static void SetUpTestSuite() { startObjectModel(); }

    // The log is declared before the recorders that point to it, so it is constructed before them
    // and destroyed after them.
    std::vector<Notice> log;
    Recorder first{"first", log};
    Recorder second{"second", log};
};

// These are the numbers of valueChanged and subjectGone as the log stores them; the 2 in the
// expectations below is subjectChanged.
constexpr int changed = 1;
constexpr int gone = 0;

TEST_F(ObserverListTest, ObserversOfOneAttributeAreToldWithTheirHandles) {
    ObserverList list;
    std::uint64_t a = list.add(&first, 0x10004);
    std::uint64_t b = list.add(&second, 0x10005);
    // An attribute is watched by the table entry of its name, a member by a number; both kinds of
    // key live in the same list.
    FreeAttr colour;
    colour.rename("Colour");
    std::uint64_t c = list.add(&second, colour.name().getEntry());
    EXPECT_NE(a, b);
    list.notify(0x10004);
    list.notifyForObject(colour);
    // Nobody is registered under this number, so the call adds nothing to the log.
    list.notify(0x10006);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", a, changed}, {"second", c, changed}}));
    log.clear();
    // With no attribute given, the notice goes to all entries in the order of their registration,
    // whatever their key. The second observer is told twice because it has two entries.
    list.notifyUserAttribute(ObserverList::subjectChanged, nullptr);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", a, 2}, {"second", b, 2}, {"second", c, 2}}));
}

TEST_F(ObserverListTest, RemovalTakesTheObserversEntriesOrTheOneOfAHandle) {
    ObserverList list;
    list.add(&first, 1);
    std::uint64_t kept = list.add(&second, 1);
    std::uint64_t dropped = list.add(&second, 2);
    list.remove(&second, dropped);
    EXPECT_EQ(list.count(), 2u);
    // A handle of 0 names no single entry and takes out those of the observer; the call above took
    // only the entry of its handle.
    list.remove(&first, 0);
    list.notifyUserAttribute(ObserverList::subjectChanged, nullptr);
    EXPECT_EQ(log, (std::vector<Notice>{{"second", kept, 2}}));
}

TEST_F(ObserverListTest, AnObserverThatLeavesDuringItsNoticeIsOnlyMarkedUntilTheWalkEnds) {
    ObserverList list;
    std::uint64_t handle = list.add(&first, 1);
    std::uint64_t stays = list.add(&second, 1);
    first.onNotice = [&] {
        // The entry being told is removed while the walk stands on it. Taking its slot out at once
        // would move the second observer's entry under the walk.
        list.remove(&first, handle);
        EXPECT_EQ(list.count(), 2u) << "marked, not removed, while the walk goes on";
    };
    list.notify(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(list.count(), 1u);
    log.clear();
    // The callback is still set, but the first observer has no entry any more and is not called.
    list.notify(1);
    EXPECT_EQ(log, (std::vector<Notice>{{"second", stays, changed}}));
}

TEST_F(ObserverListTest, ASubjectDestroyedDuringANoticeLeavesItsListToTheWalk) {
    // The list is on the heap because releaseForDeadSubject gives it up for deletion. While a walk
    // is running, the deletion waits for the walk to end.
    auto* list = new ObserverList;
    list->add(&first, 1);
    list->add(&second, 1);
    // The callback stays in place while it runs: only its first call lets the subject die.
    int noticesToFirst = 0;
    first.onNotice = [&] {
        // The counter rises before the release, so the nested notice finds 1 instead of 0 and does
        // not release the list a second time.
        if (noticesToFirst++ == 0)
            ObserverList::releaseForDeadSubject(list); // the subject dies
    };
    list->notify(1);
    EXPECT_EQ(noticesToFirst, 2) << "the first observer's notice of the death came back to it";
    // The first observer was told of the change and then, as everyone, that the subject is gone;
    // the walk then went on without telling the second of the change again.
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].message, gone);
    EXPECT_EQ(log[2].message, gone);
    EXPECT_EQ(log[2].observer, "second");
    // The list is gone; the sanitizer reports it otherwise.
}

TEST_F(ObserverListTest, TheSlotArrayHalvesWhenItIsMostlyEmpty) {
    ObserverList list;
    EXPECT_EQ(list.capacity(), ObserverList::initialCapacity);
    std::vector<std::uint64_t> handles;
    // 40 entries do not fit into 32 slots, so the doubling ends at 64.
    for (int i = 0; i < 40; ++i)
        handles.push_back(list.add(&first, i));
    EXPECT_EQ(list.capacity(), 64u);
    // The capacity goes from 64 to 32 when 16 entries are left and from 32 to 16 when 8 are left.
    // The last two removals, down to 6, change nothing more.
    for (int i = 0; i < 34; ++i)
        list.remove(&first, handles[i]);
    // 6 entries: the capacity halves while it is above 16 and at least four times the count.
    EXPECT_EQ(list.capacity(), 16u);
    std::size_t withSix = list.memUsage();
    // The seventh entry fits into the 16 slots, so the growth in memory is the size of one entry
    // alone.
    list.add(&first, 99);
    std::size_t entry = list.memUsage() - withSix;
    EXPECT_GT(entry, 0u);
    EXPECT_EQ(list.memUsage(), sizeof(ObserverList) + 16 * sizeof(void*) + 7 * entry);
}

TEST_F(ObserverListTest, EntriesMoveToAnotherListWithTheirHandles) {
    ObserverList from;
    ObserverList to;
    std::uint64_t handle = from.add(&first, 7);
    // The entry keeps its handle in the new list, so an observer that stored it need not learn of
    // the move.
    from.transferTo(to);
    EXPECT_EQ(from.count(), 0u);
    to.notify(7);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", handle, changed}}));
}

TEST_F(ObserverListTest, RegistrationIdsGrowAndAreNeverGivenTwice) {
    ObserverList list;
    std::uint64_t dropped = list.add(&first, 1);
    EXPECT_GE(dropped, 1u);
    list.remove(&first, dropped);
    // The freed entry serves the next registration under a new id.
    std::uint64_t next = list.add(&first, 1);
    ObserverList other;
    // The ids come from one counter for the lists together, so an entry of another list gets a
    // higher number too.
    std::uint64_t elsewhere = other.add(&second, 1);
    EXPECT_GT(next, dropped);
    EXPECT_GT(elsewhere, next);
    // The observer is the same and its entry may be the reused one; only the id tells the old
    // registration from the new.
    list.remove(&first, dropped);
    EXPECT_EQ(list.count(), 1u) << "a stale id removes nothing";
}

TEST_F(ObserverListTest, FreedEntriesWaitInAPoolOfAtMostTenThousand) {
    {
        ObserverList list;
        list.add(&first, 1);
        list.remove(&first, 0);
        // The pool may hold entries from earlier tests, so the count is read here and only the
        // difference of one is checked.
        std::size_t pooled = ObserverList::pooledEntries();
        EXPECT_GE(pooled, 1u);
        list.add(&first, 1);
        EXPECT_EQ(ObserverList::pooledEntries(), pooled - 1) << "taken from the pool";
    }
    {
        ObserverList many;
        // Destroying the list frees five entries more than the pool takes; those beyond the limit
        // do not stay in it.
        for (std::size_t i = 0; i < ObserverList::pooledEntryLimit + 5; ++i)
            many.add(&first, 1);
    }
    EXPECT_EQ(ObserverList::pooledEntries(), ObserverList::pooledEntryLimit);
}

TEST_F(ObserverListTest, ADeletedAttributesObserversAreToldAndLeaveTheList) {
    ObserverList list;
    FreeAttr colour;
    colour.rename("Colour");
    FreeAttr size;
    size.rename("Size");
    std::uint64_t watching = list.add(&first, colour.name().getEntry());
    std::uint64_t other = list.add(&second, size.name().getEntry());
    // Only the entry under the name "Colour" is told, and it leaves the list as part of the same
    // call.
    list.notifyUserAttribute(ObserverList::subjectGone, &colour);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", watching, gone}}));
    EXPECT_EQ(list.count(), 1u);
    log.clear();
    // The new attribute has the same name and so the same key. An entry left behind by the deleted
    // attribute would be told of this one.
    FreeAttr newColour;
    newColour.rename("Colour");
    EXPECT_FALSE(list.notifyForObject(newColour));
    EXPECT_TRUE(list.notifyForObject(size));
    EXPECT_EQ(log, (std::vector<Notice>{{"second", other, changed}}));
}

// Records the name that comes with a notice.
class NameRecorder : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage message,
                        const ZYQ_TableString* name) override {
        // A notice without a name is recorded with "-", so the text shows whether a name came
        // along.
        notices.push_back(std::to_string(static_cast<int>(message)) + " " +
                          (name ? name->getText() : "-"));
    }
    std::vector<std::string> notices;
};

TEST_F(ObserverListTest, ARenamedAttributesObserversFollowItsNewName) {
    ObserverList list;
    NameRecorder recorder;
    FreeAttr attribute;
    attribute.rename("Colour");
    // The old name is copied before the attribute changes, because the list is still keyed by it
    // and needs its entry to find the observers.
    ZYQ_TableString oldName = attribute.name();
    list.add(&recorder, oldName.getEntry());
    list.add(&recorder, 5);
    attribute.rename("Paint");
    // The observer gets message 2 with the new name, then message 1 without a name from the next
    // call. The entry under 5 gets neither.
    list.rename(oldName.getEntry(), attribute);
    EXPECT_TRUE(list.notifyForObject(attribute));
    EXPECT_TRUE(list.watches(attribute.name().getEntry()));
    EXPECT_FALSE(list.watches(oldName.getEntry()));
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"2 Paint", "1 -"}));
}

TEST_F(ObserverListTest, OnlyObserversMoveToTheObjectThatTakesOverAndWatchIt) {
    TolvaneObject taking;
    ObserverList from;
    ObserverList* target = nullptr;
    {
        Observer observer(nullptr);
        std::uint64_t id = from.add(&observer, 7);
        from.add(&first, 7);
        // The target list starts as null and is created by the call. Entries whose object is an
        // Observer move and are pointed at the new subject; a plain recorder stays.
        from.transferObservers(&taking, target);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->count(), 1u);
        EXPECT_EQ(from.count(), 1u) << "the plain observer stays";
        EXPECT_EQ(observer.watchedObject(), &taking);
        // The id given by the first list still names the entry in the target.
        target->remove(&observer, id);
    }
    from.notify(7);
    EXPECT_EQ(log.size(), 1u);
    delete target;
}

TEST_F(ObserverListTest, ObserversMovedAwayDuringANoticeLeaveTheWalkToTellTheRest) {
    TolvaneObject taking;
    ObserverList from;
    ObserverList* target = nullptr;
    Observer moving(nullptr);
    from.add(&moving, 7);
    from.add(&first, 7);
    std::uint64_t later = from.add(&second, 7);
    // The callback moves away an entry that stands before the walk's position. If its slot closed
    // at once, the second observer would slide into the place of the first and be passed over.
    first.onNotice = [&] { from.transferObservers(&taking, target); };
    from.notify(7);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], (Notice{"second", later, changed})) << "the walk skipped no one";
    EXPECT_EQ(from.count(), 2u) << "the moved entry's slot goes when the walk ends";
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->count(), 1u);
    delete target;
}

TEST_F(ObserverListTest, AnObserverRegisteredAfterAllMovedAwayDuringANoticeIsToldToo) {
    ObserverList from;
    ObserverList to;
    from.add(&first, 7);
    from.add(&first, 8);
    std::uint64_t moved = from.add(&first, 7);
    std::uint64_t fresh = 0;
    first.onNotice = [&] {
        // The callback runs again when the other list is notified at the end; without this guard
        // it would move and register once more.
        if (fresh != 0)
            return;
        // The walk is at its first entry when all three leave. It must not tell the moved third
        // entry, yet must reach the one registered next, so the log holds two notices.
        from.transferTo(to);
        fresh = from.add(&second, 7);
    };
    from.notify(7);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back(), (Notice{"second", fresh, changed}));
    EXPECT_EQ(from.count(), 1u);
    log.clear();
    // Both entries under 7 arrived with their handles; the one under 8 is not told.
    to.notify(7);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back().handle, moved);
}

} // namespace
