#include "KorvantCore/attributes/ObserverList.h"

#include "KorvantBase/Object.h"
#include "KorvantCore/registry/EntryBlockList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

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
    Recorder(std::string name, std::vector<Notice>& log) : name_(std::move(name)), log_(&log) {}

    void NotifyObserver(std::uint64_t handle, SubjectMessage message,
                        const ZYQ_TableString*) override {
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
    void SetUp() override {
        if (ZYQ_TableStringEntry::phase() != NameTablePhase::loading)
            return;
        ZYQ_TableStringEntry::openTable();
        EntryBlockList noBuildBlocks;
        ZYQ_TableString::internQueued(noBuildBlocks);
    }

    std::vector<Notice> log;
    Recorder first{"first", log};
    Recorder second{"second", log};
};

constexpr int changed = 1;
constexpr int gone = 0;

TEST_F(ObserverListTest, ObserversOfOneAttributeAreToldWithTheirHandles) {
    ObserverList list;
    std::uint64_t a = list.add(&first, 0x10004);
    std::uint64_t b = list.add(&second, 0x10005);
    ZYQ_TableString colour("Colour");
    std::uint64_t c = list.add(&second, colour.getEntry());
    EXPECT_NE(a, b);
    list.notify(0x10004);
    list.notify(colour.getEntry());
    list.notify(0x10006);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", a, changed}, {"second", c, changed}}));
    log.clear();
    list.notifyAll(ObserverList::subjectChanged);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", a, 2}, {"second", b, 2}, {"second", c, 2}}));
}

TEST_F(ObserverListTest, RemovalTakesTheObserversEntriesOrTheOneOfAHandle) {
    ObserverList list;
    list.add(&first, 1);
    std::uint64_t kept = list.add(&second, 1);
    std::uint64_t dropped = list.add(&second, 2);
    list.remove(&second, dropped);
    EXPECT_EQ(list.count(), 2u);
    list.remove(&first, 0);
    list.notifyAll(ObserverList::subjectChanged);
    EXPECT_EQ(log, (std::vector<Notice>{{"second", kept, 2}}));
}

TEST_F(ObserverListTest, AnObserverThatLeavesDuringItsNoticeIsOnlyMarkedUntilTheWalkEnds) {
    ObserverList list;
    std::uint64_t handle = list.add(&first, 1);
    std::uint64_t stays = list.add(&second, 1);
    first.onNotice = [&] {
        list.remove(&first, handle);
        EXPECT_EQ(list.count(), 2u) << "marked, not removed, while the walk goes on";
    };
    list.notify(1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(list.count(), 1u);
    log.clear();
    list.notify(1);
    EXPECT_EQ(log, (std::vector<Notice>{{"second", stays, changed}}));
}

TEST_F(ObserverListTest, ASubjectDestroyedDuringANoticeLeavesItsListToTheWalk) {
    auto* list = new ObserverList;
    list->add(&first, 1);
    list->add(&second, 1);
    first.onNotice = [&] {
        first.onNotice = nullptr;
        ObserverList::releaseForDeadSubject(list); // the subject dies
    };
    list->notify(1);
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
    for (int i = 0; i < 40; ++i)
        handles.push_back(list.add(&first, i));
    EXPECT_EQ(list.capacity(), 64u);
    for (int i = 0; i < 34; ++i)
        list.remove(&first, handles[i]);
    // 6 entries: the capacity halves while it is above 16 and at least four times the count.
    EXPECT_EQ(list.capacity(), 16u);
    std::size_t withSix = list.memUsage();
    list.add(&first, 99);
    std::size_t entry = list.memUsage() - withSix;
    EXPECT_GT(entry, 0u);
    EXPECT_EQ(list.memUsage(), sizeof(ObserverList) + 16 * sizeof(void*) + 7 * entry);
}

TEST_F(ObserverListTest, EntriesMoveToAnotherListWithTheirHandles) {
    ObserverList from;
    ObserverList to;
    std::uint64_t handle = from.add(&first, 7);
    from.transferTo(to);
    EXPECT_EQ(from.count(), 0u);
    to.notify(7);
    EXPECT_EQ(log, (std::vector<Notice>{{"first", handle, changed}}));
}

} // namespace
