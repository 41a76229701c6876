#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "tests/KorvantCore/blocks/BlockingTestObjects.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using MatTokenDeletionTest = UnitTest;

TEST_F(MatTokenDeletionTest, DeletedUnitReleasesEverythingItWaitsFor) {
    Piece* unit = unitOf(pieceClass("Part"));
    TestBlocker first;
    TestBlocker second;
    unit->registerWith(first, 3);
    unit->registerWith(second, 4);
    EXPECT_EQ(unit->blockBegin(), 4);
    unit->deleteObject();
    EXPECT_TRUE(first.list.empty());
    EXPECT_TRUE(second.list.empty());
    EXPECT_EQ(first.released.size(), 1u);
    EXPECT_EQ(second.released.size(), 1u);
}

TEST_F(MatTokenDeletionTest, AUnitDeletedInUseGoesAtTheEndOfItsLastUse) {
    Piece* unit = unitOf(pieceClass("Part"));
    const ObjLink& link = *unit->getObjLink();
    const std::int64_t live = MatToken::liveCount();
    {
        const KeptInUse outer(*unit);
        {
            const KeptInUse inner(*unit);
            unit->deleteObject();
            EXPECT_TRUE(unit->hasFlag(NwObj::flagDeleted));
        }
        EXPECT_EQ(MatToken::liveCount(), live);
        EXPECT_EQ(link.getOLObject(), unit);
    }
    EXPECT_EQ(MatToken::liveCount(), live - 1);
}

// The units made from a deleted unit go on without it.
TEST_F(MatTokenDeletionTest, UnitsDerivedFromADeletedUnitStay) {
    Piece* unit = unitOf(pieceClass("Part"));
    auto* derived = new Piece(unit, NwObj::modeDerive);
    ASSERT_EQ(unit->derivativeCount(), 1);
    unit->deleteObject();
    EXPECT_FALSE(derived->hasFlag(NwObj::flagDeleted));
    EXPECT_EQ(derived->origin(), nullptr);
    derived->deleteObject();
}

// Deleted while a deletion is being prepared, a unit is only marked: the deletion's root frees
// it.
TEST_F(MatTokenDeletionTest, AUnitDeletedWithinAnotherDeletionWaitsForItsRoot) {
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    Piece* root = unitOf(part);
    const std::int64_t live = MatToken::liveCount();
    TolvaneObject::setDeletionRoot(root);
    unit->deleteObject();
    TolvaneObject::setDeletionRoot(nullptr);
    EXPECT_TRUE(unit->hasFlag(NwObj::flagDeleted));
    EXPECT_EQ(MatToken::liveCount(), live);
    unit->finishDelete();
    EXPECT_EQ(MatToken::liveCount(), live - 1);
}

TEST_F(MatTokenDeletionTest, ADeletedUnitLeavesItsMemoryToTheNextUnitMade) {
    Piece* part = pieceClass("Part");
    Piece* first = unitOf(part);
    const void* object = first;
    const void* record = first->statistics();
    ASSERT_NE(record, nullptr);
    first->destroyNow();
    Piece* next = unitOf(part);
    EXPECT_EQ(static_cast<const void*>(next), object);
    EXPECT_EQ(static_cast<const void*>(next->statistics()), record);
}

// A move reads a unit's first line and its own fields: from a line's start they take the
// fewest lines, for new units and for those made in the place of deleted ones.
TEST_F(MatTokenDeletionTest, UnitsStartAtACacheLine) {
    Piece* part = pieceClass("Part");
    std::array<Piece*, 4> units{};
    for (Piece*& unit : units)
        unit = unitOf(part);
    units[1]->destroyNow();
    units[1] = unitOf(part);
    for (const Piece* unit : units)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(unit) % 64, 0u);
}

// Every event of a unit reads its first link, which lies right behind the unit in the unit's
// block; a unit that dies while others hold the link leaves its block to them until the last
// lets go, and the next unit is made in it only then.
TEST_F(MatTokenDeletionTest, AUnitsLinkLiesBehindItAndKeepsItsBlockWhileHeld) {
    Piece* part = pieceClass("Part");
    Piece* unit = unitOf(part);
    const void* block = unit;
    ObjLink* link = unit->getObjLink();
    EXPECT_EQ(reinterpret_cast<const char*>(link),
              reinterpret_cast<const char*>(unit) + sizeof(Piece));
    unit->destroyNow();
    EXPECT_EQ(link->getOLObject(), nullptr);
    Piece* meanwhile = unitOf(part);
    EXPECT_NE(static_cast<const void*>(meanwhile), block);
    link->forgetIt();
    Piece* next = unitOf(part);
    EXPECT_EQ(static_cast<const void*>(next), block);
}

TEST_F(MatTokenDeletionTest, DeletedBlockerLeavesTheUnitsWaitingForIt) {
    Piece* part = pieceClass("Part");
    std::array<Piece*, 3> waiting{unitOf(part), unitOf(part), unitOf(part)};
    auto blocker = std::make_unique<TestBlocker>();
    TestBlocker other;
    for (Piece* unit : waiting)
        unit->registerWith(*blocker, 8);
    waiting[2]->registerWith(other, 9);
    blocker.reset();
    EXPECT_TRUE(waiting[0]->blockers().empty());
    EXPECT_EQ(waiting[0]->blockBegin(), -1);
    EXPECT_EQ(waiting[2]->blockers().count(), 1u);
    EXPECT_EQ(waiting[2]->blockBegin(), 9);
    KeywordTextFile file;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { waiting[0]->writeTo(writer); });
    EXPECT_EQ(text.find("blockBegin"), std::string::npos) << text;
    EXPECT_EQ(text.find("blkListBy"), std::string::npos) << text;
}

// A unit whose worker's event is pending: held outside the event list, on a conveyor line or
// at a place.
struct WorkerCase {
    bool onLine;
    bool held;
};

class WorkerEventTest : public UnitTest, public testing::WithParamInterface<WorkerCase> {};

TEST_P(WorkerEventTest, DeletedUnitTellsTheWorkerOnlyOffALine) {
    const WorkerCase c = GetParam();
    auto* controller = new EventCtl(0);
    units->adopt(controller, false);
    auto* worker = new TestWorker;
    units->adopt(worker, false);
    Piece* unit = unitOf(pieceClass("Part"));
    TestElement element;
    element.line = c.onLine;
    unit->setElement(&element);
    EventRecord* record = (new EventRecord)->init(2, MatToken::workerEventType, *unit, worker);
    if (c.held) {
        unit->holdEvent(record);
    } else {
        controller->insertEvent(record);
        unit->setPendingEvent(record);
    }
    unit->deleteObject();
    const std::vector<MatToken*> told =
        c.onLine ? std::vector<MatToken*>{} : std::vector<MatToken*>{unit};
    EXPECT_EQ(worker->letGo, told);
}

INSTANTIATE_TEST_SUITE_P(LineAndPlace, WorkerEventTest,
                         testing::Values(WorkerCase{true, true}, WorkerCase{true, false},
                                         WorkerCase{false, true}, WorkerCase{false, false}),
                         [](const testing::TestParamInfo<WorkerCase>& info) {
                             return std::string(info.param.held ? "Held" : "Listed") +
                                    (info.param.onLine ? "OnLine" : "AtPlace");
                         });

} // namespace
