#include "KorvantCore/blocks/BlockingList.h"

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/BlockingTestObjects.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

class BlockingListTest : public testing::Test {
protected:
    void SetUp() override {
        startObjectModel();
        // The numbers registered here are the only ones the lists may find.
        ObjFileReader::savedObjects().release();
    }
    void TearDown() override { ObjFileReader::savedObjects().release(); }

    // The text as the body of a file, its reader left at the first keyword.
    ObjFileReader& readText(const std::string& text) {
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        return file.read();
    }
    // Registers the objects under 0x1f and 0x20 as a load does.
    void registerTwo() {
        ObjFileReader::registerSavedObject(&first, 0x1f);
        ObjFileReader::registerSavedObject(&second, 0x20);
    }

    KeywordTextFile file;
    TestBlocker first;
    TestBlocker second;
    ConsoleRecorder console;
};

std::vector<TolvaneObject*> entriesOf(const BlockingList& list) {
    std::vector<TolvaneObject*> entries;
    for (std::uint32_t i = 0; i < list.count(); ++i)
        entries.push_back(list.at(i));
    return entries;
}

std::vector<TolvaneObject*> entriesOf(const BlockedByList& list) {
    std::vector<TolvaneObject*> entries;
    for (std::uint32_t i = 0; i < list.count(); ++i)
        entries.push_back(list.at(i));
    return entries;
}

TEST_F(BlockingListTest, EmptyListsWriteNothing) {
    BlockingList blocking;
    TestWaiter waiter;
    const std::string text = file.write([&](ObjFileWriter& writer) {
        blocking.writeBlock(writer);
        blocking.writeExitList(writer, false);
        blocking.writeExitList(writer, true);
        waiter.blockers.writeTo(writer);
    });
    EXPECT_EQ(text.find("blk"), std::string::npos) << text;
}

TEST_F(BlockingListTest, RepeatedBlockerReadTwiceLeavesOneEntryAfterPhaseZero) {
    TestWaiter waiter;
    ObjFileReader::registerSavedObject(&first, 0x1a);
    ObjFileReader& reader = readText("\nblkListBy 2 1a 1a\n");
    ASSERT_TRUE(waiter.blockers.readFrom(reader));
    waiter.blockers.relinkAfterLoad();
    EXPECT_EQ(waiter.blockers.count(), 2u);
    waiter.blockers.checkAfterLoad(waiter, 0, 0);
    EXPECT_EQ(entriesOf(waiter.blockers), std::vector<TolvaneObject*>{&first});
}

TEST_F(BlockingListTest, OlderBlockedByFormsReadTheSameEntries) {
    registerTwo();
    struct Case {
        const char* text;
    };
    const std::array cases = {
        Case{"\nblkListBy 2 1f 20\n"},
        Case{"\nblkByList 4.5 2 1f 20\n"},
        Case{"\nblkListByOwner 7 2 1f 1.5 20 2.5\n"},
        // A first entry of 0 stands for the last.
        Case{"\nblkListBy 3 0 20 1f\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestWaiter waiter;
        ASSERT_TRUE(waiter.blockers.readFrom(readText(c.text)));
        waiter.blockers.relinkAfterLoad();
        std::vector<TolvaneObject*> entries = entriesOf(waiter.blockers);
        std::sort(entries.begin(), entries.end());
        std::vector<TolvaneObject*> expected{&first, &second};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries, expected);
    }
}

TEST_F(BlockingListTest, ForeignKeywordIsLeftForTheOwner) {
    TestWaiter waiter;
    ObjFileReader& reader = readText("\nblockBegin 3\n");
    EXPECT_FALSE(waiter.blockers.readFrom(reader));
    EXPECT_STREQ(reader.peekKeyword(), "blockBegin");
    EXPECT_EQ(BlockingList::readBlock(reader), nullptr);
    EXPECT_EQ(BlockingList::readExitList(reader, false), nullptr);
    EXPECT_STREQ(reader.peekKeyword(), "blockBegin");
}

TEST_F(BlockingListTest, BlockAndExitFormsReadTheSameList) {
    registerTwo();
    struct Case {
        const char* text;
        bool block;
        bool second;
    };
    const std::array cases = {
        Case{"\nblkListFwd {\nobj 1f\nobj 20\nobj 1f\n}", true, false},
        Case{"\nblkList {\nobj 1f\nobj 20\n}", true, false},
        Case{"\nblkList {\nobj 1f\nobj 20\n}", false, false},
        Case{"\nblkListExit 2 1f 3.5 20 0\n", false, false},
        Case{"\nblkListEx 1f 20 20\n", false, false},
        Case{"\nblkListExB 1f 20\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ObjFileReader& reader = readText(c.text);
        std::unique_ptr<BlockingList> list(c.block ? BlockingList::readBlock(reader)
                                                   : BlockingList::readExitList(reader, c.second));
        ASSERT_NE(list, nullptr);
        list->relinkAfterLoad();
        EXPECT_EQ(entriesOf(*list), (std::vector<TolvaneObject*>{&first, &second}));
    }
}

TEST_F(BlockingListTest, WrittenFormsReadBack) {
    registerTwo();
    BlockingList list;
    list.append(&first);
    list.append(&second);
    const std::string text = file.write([&](ObjFileWriter& writer) {
        writer.objectNumber(&first);
        writer.objectNumber(&second);
        list.writeBlock(writer);
        list.writeExitList(writer, false);
        writer.writeKeyword("bwBlkLst");
        list.writeCounted(writer);
    });
    EXPECT_EQ(text, "\nblkListFwd {\nobj 1\nobj 2\n}\nblkListEx 1 2\nbwBlkLst 2 1 2\n");
}

TEST_F(BlockingListTest, UnknownNumbersAreDroppedWithAConsoleLine) {
    ObjFileReader::registerSavedObject(&first, 0x1f);
    TestWaiter waiter;
    ASSERT_TRUE(waiter.blockers.readFrom(readText("\nblkListBy 3 2a 1f 2b\n")));
    waiter.blockers.relinkAfterLoad();
    EXPECT_EQ(entriesOf(waiter.blockers), std::vector<TolvaneObject*>{&first});
    std::unique_ptr<BlockingList> list(BlockingList::readBlock(readText("\nblkListFwd {\nobj "
                                                                        "2c\nobj 1f\n}")));
    list->relinkAfterLoad();
    EXPECT_EQ(entriesOf(*list), std::vector<TolvaneObject*>{&first});
    EXPECT_EQ(console.lines(), (std::vector<std::string>{
                                   "Internal error: Could not find new pointer for 43",
                                   "Internal error: Could not find new pointer for 42",
                                   "Internal error: Could not find new pointer for 44",
                               }));
}

// Nothing of a unit blocks: the unit, its carrier or an element of the carrier that a damaged
// file names as a blocker is dropped with the line, since reading may delete the unit, and all
// that it holds, before the list is checked.
TEST_F(BlockingListTest, AUnitItsCarrierOrItsElementNamedAsABlockerIsDroppedWithAConsoleLine) {
    ObjFileReader::registerSavedObject(&first, 0x1f);
    ObjFileReader& reader = readText("\nfhm {\nPtr 21\nsing_carr {\nPtr 22\npe_activeline {\n"
                                     "length 1\nPtr 23\n}\n}\n}\n");
    MatToken* unit = reader.readUnit();
    ASSERT_NE(unit, nullptr);
    for (const auto& [number, what] : {std::pair{"21", "the unit"}, std::pair{"22", "its carrier"},
                                       std::pair{"23", "its carrier's element"}}) {
        console.output.clear();
        TestWaiter waiter;
        ASSERT_TRUE(
            waiter.blockers.readFrom(readText("\nblkListBy 2 " + std::string(number) + " 1f\n")));
        waiter.blockers.relinkAfterLoad();
        EXPECT_EQ(entriesOf(waiter.blockers), std::vector<TolvaneObject*>{&first}) << what;
        EXPECT_EQ(console.lines(),
                  std::vector<std::string>{"Internal error: Could not find new pointer for " +
                                           std::to_string(std::stoi(number, nullptr, 16))})
            << what;
    }
    unit->destroyNow();
}

TEST_F(BlockingListTest, ACountOfZeroYieldsAnEmptyList) {
    std::unique_ptr<BlockingList> counted(BlockingList::readCounted(readText(" 0\n")));
    EXPECT_TRUE(counted->empty());
    TestWaiter waiter;
    ASSERT_TRUE(waiter.blockers.readFrom(readText("\nblkListBy 0\n")));
    waiter.blockers.relinkAfterLoad();
    EXPECT_TRUE(waiter.blockers.empty());
}

TEST_F(BlockingListTest, DeletedBlockerLeavesEveryWaiterItBlocked) {
    std::array<TestWaiter, 3> waiters;
    auto blocker = std::make_unique<TestBlocker>();
    for (TestWaiter& waiter : waiters)
        waiter.waitFor(*blocker, 5);
    waiters[0].waitFor(second, 6);
    blocker.reset();
    EXPECT_EQ(entriesOf(waiters[0].blockers), std::vector<TolvaneObject*>{&second});
    EXPECT_EQ(waiters[0].blockBegin, 6);
    for (const TestWaiter* waiter : {&waiters[1], &waiters[2]}) {
        EXPECT_TRUE(waiter->blockers.empty());
        EXPECT_EQ(waiter->blockBegin, -1);
    }
}

// A list read names its waiters; one whose own list does not name the blocker records it
// after the check, so that either going first tells the other; an entry that cannot wait
// leaves the list, and one already recording the wait is left as it is.
TEST_F(BlockingListTest, ReadWaitersThatDoNotRecordTheirWaitAreMadeTo) {
    auto blocker = std::make_unique<TestBlocker>();
    TestWaiter recorded;
    recorded.waitFor(*blocker, 3);
    TestWaiter unrecorded;
    TestBlocker cannotWait;
    blocker->list.append(&unrecorded);
    blocker->list.append(&cannotWait);
    blocker->list.checkAfterLoad(*blocker);
    EXPECT_EQ(entriesOf(blocker->list), (std::vector<TolvaneObject*>{&recorded, &unrecorded}));
    EXPECT_EQ(entriesOf(recorded.blockers), std::vector<TolvaneObject*>{blocker.get()});
    EXPECT_EQ(entriesOf(unrecorded.blockers), std::vector<TolvaneObject*>{blocker.get()});
    blocker.reset();
    EXPECT_TRUE(unrecorded.blockers.empty()) << "told by the blocker that went";
    EXPECT_TRUE(recorded.blockers.empty());
}

// Reading may delete a unit after a list took it by its number, before the unit could record
// its wait (a unit left without a place): the check drops it without asking the object gone.
TEST_F(BlockingListTest, AWaiterThatReadingDeletedAfterTheRelinkLeavesTheListUnasked) {
    TestBlocker blocker;
    auto gone = std::make_unique<TestWaiter>();
    TestWaiter kept;
    ObjFileReader::registerSavedObject(gone.get(), 0x1f);
    ObjFileReader::registerSavedObject(&kept, 0x20);
    std::unique_ptr<BlockingList> list(BlockingList::readCounted(readText(" 2 1f 20\n")));
    list->relinkAfterLoad();
    ASSERT_EQ(entriesOf(*list), (std::vector<TolvaneObject*>{gone.get(), &kept}));
    ObjFileReader::forgetSavedObject(gone.get());
    gone.reset();
    list->checkAfterLoad(blocker);
    EXPECT_EQ(entriesOf(*list), std::vector<TolvaneObject*>{&kept});
    EXPECT_EQ(entriesOf(kept.blockers), std::vector<TolvaneObject*>{&blocker});
    EXPECT_EQ(ObjFileReader::lookupSavedObject(0x1f, true), nullptr);
}

TEST_F(BlockingListTest, WaiterThatMovesOnReleasesItsBlockersInOrder) {
    TestWaiter waiter;
    std::vector<TestBlocker*> order;
    first.log = second.log = &order;
    waiter.waitFor(second, 1);
    waiter.waitFor(first, 1);
    waiter.blockers.notifyAndClear(waiter);
    EXPECT_TRUE(waiter.blockers.empty());
    // The entries' record goes back with the last entry.
    EXPECT_EQ(waiter.blockers.memUsage(), 0U);
    EXPECT_TRUE(first.list.empty());
    EXPECT_TRUE(second.list.empty());
    EXPECT_EQ(order, (std::vector<TestBlocker*>{&second, &first}));
}

TEST_F(BlockingListTest, BlockedByListKeepsItsFirstEntriesInPlaceAndGrowsInOrder) {
    std::array<TestBlocker, 9> blockers;
    TestWaiter owner;
    BlockedByList list;
    // A list that has never held an entry holds no record.
    EXPECT_EQ(list.memUsage(), 0U);
    std::vector<TolvaneObject*> appended;
    std::size_t recordUsage = 0;
    for (TestBlocker& blocker : blockers) {
        list.append(&blocker);
        appended.push_back(&blocker);
        // One blocker needs no record; the second makes it.
        if (appended.size() == 1) {
            EXPECT_EQ(list.memUsage(), 0U);
        } else if (appended.size() == 2) {
            recordUsage = list.memUsage();
            EXPECT_GT(recordUsage, 0U);
        }
        // The first four need no block beyond the record.
        if (appended.size() > 1) {
            EXPECT_EQ(list.memUsage() == recordUsage, appended.size() <= 4) << appended.size();
        }
        EXPECT_EQ(entriesOf(list), appended);
        EXPECT_TRUE(list.contains(&blocker));
    }
    EXPECT_TRUE(list.contains(&blockers[8]));
    // A repeated entry read from a file keeps its last place in phase 0, the rest their order.
    list.append(&blockers[3]);
    list.checkAfterLoad(owner, 0, 0);
    appended.erase(appended.begin() + 3);
    appended.push_back(&blockers[3]);
    EXPECT_EQ(entriesOf(list), appended);
}

// A waiter of one blocker is written, searched, withdrawn from and read as one of many.
TEST_F(BlockingListTest, ASingleBlockerIsListedLikeAnyEntry) {
    registerTwo();
    TestWaiter waiter;
    waiter.waitFor(first, 2);
    EXPECT_TRUE(waiter.blockers.contains(&first));
    EXPECT_FALSE(waiter.blockers.contains(&second));
    const std::string text = file.write([&](ObjFileWriter& writer) {
        writer.objectNumber(&first);
        waiter.blockers.writeTo(writer);
    });
    EXPECT_EQ(text, "\nblkListBy 1 1\n");
    // Withdrawing tells the single blocker; a second entry then grows the list in order.
    waiter.blockers.notifyAndClear(waiter);
    EXPECT_EQ(first.released, std::vector<TolvaneObject*>{&waiter});
    EXPECT_TRUE(first.list.empty());
    EXPECT_TRUE(waiter.blockers.empty());
    waiter.waitFor(second, 4);
    waiter.waitFor(first, 4);
    EXPECT_EQ(entriesOf(waiter.blockers), (std::vector<TolvaneObject*>{&second, &first}));
    waiter.blockers.notifyAndClear(waiter);
    EXPECT_TRUE(second.list.empty());
    // Numbers read replace the blocker listed when they are relinked.
    TestWaiter loaded;
    loaded.blockers.append(&first);
    ASSERT_TRUE(loaded.blockers.readFrom(readText("\nblkListBy 1 20\n")));
    loaded.blockers.relinkAfterLoad();
    EXPECT_EQ(entriesOf(loaded.blockers), std::vector<TolvaneObject*>{&second});
    loaded.blockers.removeEntryOf(&second.list);
    EXPECT_TRUE(loaded.blockers.empty());
}

TEST_F(BlockingListTest, MoveToEndTakesTheLastOccurrence) {
    TestWaiter a, b, c;
    BlockingList list;
    for (TolvaneObject* object : std::array<TolvaneObject*, 4>{&a, &b, &c, &b})
        list.append(object);
    list.moveToEnd(&a);
    EXPECT_EQ(entriesOf(list), (std::vector<TolvaneObject*>{&b, &c, &b, &a}));
    list.moveToEnd(&c);
    EXPECT_EQ(entriesOf(list), (std::vector<TolvaneObject*>{&b, &b, &a, &c}));
    TestWaiter absent;
    list.moveToEnd(&absent);
    EXPECT_EQ(list.count(), 4u);
}

// A short list, searched without its index: the first occurrence leaves, wherever it stands,
// and the others keep their order; an entry not listed changes nothing.
TEST_F(BlockingListTest, AShortListLosesTheFirstOccurrenceOfTheEntryRemoved) {
    struct Case {
        const char* name;
        std::vector<int> listed;
        std::vector<int> removed;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"the first", {0, 1, 2}, {0}, {1, 2}},
        {"one in the middle", {0, 1, 2}, {1}, {0, 2}},
        {"the last", {0, 1, 2}, {2}, {0, 1}},
        {"a repeated first", {0, 1, 0}, {0}, {1, 0}},
        {"a repeated later one", {1, 0, 2, 0}, {0}, {1, 2, 0}},
        {"one not listed", {0, 1}, {3}, {0, 1}},
        {"the first ones in turn, and again from the emptied list", {0, 1}, {0, 1, 1, 0}, {}},
    };
    std::array<TestWaiter, 4> waiters;
    for (const Case& row : cases) {
        BlockingList list;
        for (int index : row.listed)
            list.append(&waiters[index]);
        for (int index : row.removed)
            list.remove(&waiters[index]);
        std::vector<TolvaneObject*> left;
        for (int index : row.left)
            left.push_back(&waiters[index]);
        EXPECT_EQ(entriesOf(list), left) << row.name;
        list.append(&waiters[3]);
        left.push_back(&waiters[3]);
        EXPECT_EQ(entriesOf(list), left) << row.name << ", then one more";
    }
}

// A long list against a plain vector doing the same: entries, order and membership agree after
// every step, with repeated entries, the first ones leaving and entries moved to either end.
TEST_F(BlockingListTest, ALongListKeepsOrderAndMembershipAsAPlainList) {
    std::vector<TestWaiter> waiters(120);
    BlockingList list;
    std::vector<TolvaneObject*> plain;
    auto agree = [&](const char* step) {
        ASSERT_EQ(entriesOf(list), plain) << step;
        for (TestWaiter& waiter : waiters)
            ASSERT_EQ(list.contains(&waiter),
                      std::find(plain.begin(), plain.end(), &waiter) != plain.end())
                << step;
    };
    auto append = [&](TolvaneObject* object) {
        list.append(object);
        plain.push_back(object);
    };
    auto remove = [&](TolvaneObject* object) {
        list.remove(object);
        if (auto found = std::find(plain.begin(), plain.end(), object); found != plain.end())
            plain.erase(found);
    };
    for (std::size_t i = 0; i < 100; ++i)
        append(&waiters[i]);
    append(&waiters[5]);
    append(&waiters[7]);
    agree("filled, two entries twice");
    for (std::size_t i = 0; i < 60; ++i)
        remove(&waiters[i]);
    agree("the first sixty left; the second entry of 5 stays");
    remove(&waiters[80]);
    remove(&waiters[5]);
    remove(&waiters[110]);
    agree("one from the middle, the repeated one, one never listed");
    list.moveToFront(&waiters[99]);
    const auto front = std::find(plain.begin(), plain.end(), &waiters[99]);
    std::rotate(plain.begin(), front, front + 1);
    list.moveToEnd(&waiters[60]);
    const auto end = std::prev(std::find(plain.rbegin(), plain.rend(), &waiters[60]).base());
    std::rotate(end, end + 1, plain.end());
    agree("moved to either end");
    for (std::size_t i = 100; i < 120; ++i)
        append(&waiters[i]);
    for (std::size_t i = 61; i < 100; ++i)
        remove(&waiters[i]);
    agree("more came and the older ones left");
    KeywordTextFile written;
    const std::string text = written.write([&](ObjFileWriter& writer) { list.writeBlock(writer); });
    std::size_t lines = 0;
    for (std::size_t at = text.find("obj"); at != std::string::npos; at = text.find("obj", at + 1))
        ++lines;
    EXPECT_EQ(lines, plain.size()) << "only the entries that stay are written";
    list.destroy();
    plain.clear();
    agree("destroyed");
}

TEST_F(BlockingListTest, AnObjectIsAppendedOnceWhateverTheListsLength) {
    struct Case {
        const char* name;
        std::size_t length;
        bool listed;
    };
    // 31 entries become indexed with the one appended; 40 are indexed already.
    const std::array<Case, 6> cases{{
        {"empty", 0, false},
        {"short, new", 3, false},
        {"short, listed", 3, true},
        {"about to be indexed, new", 31, false},
        {"indexed, new", 40, false},
        {"indexed, listed", 40, true},
    }};
    for (const Case& c : cases) {
        std::vector<TestWaiter> waiters(c.length + 1);
        BlockingList list;
        for (std::size_t i = 0; i < c.length; ++i)
            list.append(&waiters[i]);
        TolvaneObject* object = c.listed ? &waiters[c.length / 2] : &waiters[c.length];
        std::vector<TolvaneObject*> expected = entriesOf(list);
        if (!c.listed)
            expected.push_back(object);
        EXPECT_EQ(list.appendUnlessListed(object), !c.listed) << c.name;
        EXPECT_EQ(entriesOf(list), expected) << c.name;
        EXPECT_TRUE(list.contains(object)) << c.name;
        list.remove(object);
        EXPECT_FALSE(list.contains(object)) << c.name << ": one removal takes it";
        EXPECT_EQ(list.count(), expected.size() - 1) << c.name;
    }
}

// A blocker that reading deleted after the list was relinked, as a connector without its ends,
// is dropped with the line in files of every format, and no older one registers the owner there.
TEST_F(BlockingListTest, ABlockerThatReadingDeletedAfterRelinkingIsDropped) {
    for (const std::int64_t fileFormat : {14000000, 15000000}) {
        TestWaiter waiter;
        ObjFileReader::registerSavedObject(&first, 0x1f);
        ASSERT_TRUE(waiter.blockers.readFrom(readText("\nblkListBy 1 1f\n")));
        waiter.blockers.relinkAfterLoad();
        ObjFileReader::forgetSavedObject(&first);
        waiter.blockers.checkAfterLoad(waiter, 1, fileFormat);
        EXPECT_TRUE(waiter.blockers.empty()) << fileFormat;
        EXPECT_FALSE(first.list.contains(&waiter)) << fileFormat;
    }
    EXPECT_EQ(console.lines(),
              std::vector<std::string>(2, "Invalid entry in the BlockedByList of  was deleted."));
}

TEST_F(BlockingListTest, BackReferencesAreCheckedOrRepairedByFileFormat) {
    TestWaiter waiter;
    waiter.blockers.append(&first);
    waiter.blockers.append(&second);
    second.list.append(&waiter);
    waiter.blockers.checkAfterLoad(waiter, 1, 15000000);
    EXPECT_EQ(entriesOf(waiter.blockers), std::vector<TolvaneObject*>{&second});
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"Invalid entry in the BlockedByList of  was deleted."});

    TestWaiter older;
    older.blockers.append(&first);
    older.blockers.checkAfterLoad(older, 1, 14000000);
    EXPECT_EQ(entriesOf(older.blockers), std::vector<TolvaneObject*>{&first});
    EXPECT_TRUE(first.list.contains(&older));
}

// An older file names as a blocker an object that blocks nothing, which would never tell the
// owner that it goes: the entry is dropped with the line instead of being registered there.
TEST_F(BlockingListTest, AnOlderFilesBlockerThatBlocksNothingIsDropped) {
    TolvaneObject blocksNothing;
    TestWaiter older;
    older.blockers.append(&first);
    older.blockers.append(&blocksNothing);
    older.blockers.checkAfterLoad(older, 1, 14000000);
    EXPECT_EQ(entriesOf(older.blockers), std::vector<TolvaneObject*>{&first});
    EXPECT_TRUE(first.list.contains(&older));
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{"Invalid entry in the BlockedByList of  was deleted."});
}

} // namespace
