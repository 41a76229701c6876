// A sorter between a source and a slow place: only the first unit of the sort order leaves, so
// the order decides which units the drain deletes when.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_Sorter.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/blocks/RecordingSorterPage.h"
#include "tests/KorvantCore/blocks/ShortWays.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Times = std::vector<double>;
using Numbers = std::vector<std::int32_t>;

class SorterModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        sorter = add<Sorter>("Sorter");
        auto* place = add<Place>("Place");
        auto* drain = add<Drain>("Drain");
        connect(source, sorter);
        connect(sorter, place);
        connect(place, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        std::uint32_t error = 0;
        ASSERT_TRUE(carrierOf(sorter).changeCapacity(5, true, error));
        carrierOf(place).procTime().setConstant(34);
    }

    static SingleCarrier& carrierOf(Node* node) {
        return static_cast<SingleCarrier&>(*node->getCarrier());
    }
    PE_Sorter& element() const { return static_cast<PE_Sorter&>(*carrierOf(sorter).getElement()); }

    // A second sorter without successors, fed a part every 10 s, the model run to 15 s: it holds
    // two units.
    Sorter* loneSorter() {
        auto* feed = add<NwSource>("Feed");
        auto* alone = add<Sorter>("Alone");
        connect(feed, alone);
        feed->path().assignObject(part);
        feed->setNumber(-1);
        feed->interval().setConstant(10);
        run(15);
        return alone;
    }

    // The units in the order they reached the place, which is the order the drain deletes them.
    std::function<void()> watchPlace() {
        // The place by name: a model read from its text has a new one.
        return [this] {
            ProdElement& held =
                *carrierOf(static_cast<Node*>(frame->findChild("Place"))).getElement();
            MatToken* unit = held.unitAt(0);
            if (unit && (intoPlace.empty() || intoPlace.back() != unit->number()))
                intoPlace.push_back(unit->number());
        };
    }

    // The units that were deleted by the end, in the order they were deleted.
    Numbers deletedUnits() const {
        return Numbers(intoPlace.begin(),
                       intoPlace.begin() + static_cast<std::ptrdiff_t>(deletionTimes.size()));
    }

    static inline const Times deletionTimes{34, 68, 102, 136, 170, 204};
    Sorter* sorter = nullptr;
    Numbers intoPlace;
};

TEST_F(SorterModelTest, FreshSorterHoldsFourUnitsAndReadsItsDefaults) {
    auto* fresh = add<Sorter>("Fresh");
    EXPECT_TRUE(carrierOf(fresh).getElement()->isKindOf(PE_Sorter::Class()));
    EXPECT_EQ(carrierOf(fresh).capacity(), 4);
    EXPECT_EQ(std::string(Request("Order").call(*fresh).getString()), "Ascending");
    EXPECT_EQ(std::string(Request("TimeOfSort").call(*fresh).getString()), "OnEntrance");
    EXPECT_EQ(std::string(Request("SortCriterion").call(*fresh).getString()), "EntryTime");
    EXPECT_EQ(std::string(Request("SortProperty").call(*fresh).getString()), "attrLength");
    EXPECT_EQ(Request("BlockingStarttime").call(*fresh).getNumber(), -1);
}

// The sorter's rows have kinds but no ids: what the ids of its members are is the node's.
TEST_F(SorterModelTest, TheSortersMembersHaveTheirKindsButNoIdsOfTheirOwn) {
    const ZYQ_TableString order("Order");
    const ZYQ_TableString sort("sort");
    EXPECT_EQ(sorter->memberId(order.getEntry()), 0);
    EXPECT_EQ(sorter->memberKind(order.getEntry()), memberValue);
    EXPECT_EQ(sorter->memberKind(sort.getEntry()), memberMethod);
}

// Each new unit comes first: the unit made last leaves first while the place is busy.
TEST_F(SorterModelTest, ByDefaultTheLatestUnitLeavesFirst) {
    run(205, watchPlace());
    ASSERT_GE(intoPlace.size(), deletionTimes.size());
    EXPECT_EQ(deletedUnits(), (Numbers{1, 4, 7, 8, 9, 10}));
    EXPECT_EQ(log.deleted, deletionTimes);
}

TEST_F(SorterModelTest, DescendingOrderLetsTheEarliestUnitLeaveFirst) {
    ASSERT_EQ(Request("Order").text("Descending").assign(*sorter).getErrorNumber(), 0u);
    run(205, watchPlace());
    ASSERT_GE(intoPlace.size(), deletionTimes.size());
    EXPECT_EQ(deletedUnits(), (Numbers{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(log.deleted, deletionTimes);
}

// At 45 the sorter holds 5, 3, 2 in that order (unit 4 is in the place); the new order makes
// unit 2 first, and it gets its move step at once.
TEST_F(SorterModelTest, WritingTheOrderDuringTheRunResortsAtOnce) {
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    MatToken* formerFirst = element().unitAt(0);
    ASSERT_EQ(formerFirst->number(), 5);
    ASSERT_EQ(Request("Order").text("Descending").assign(*sorter).getErrorNumber(), 0u);
    MatToken* first = element().unitAt(0);
    EXPECT_EQ(first->number(), 2);
    ASSERT_NE(first->pendingEvent(), nullptr);
    EXPECT_EQ(first->pendingEvent()->time, controller->now());
    EXPECT_EQ(first->pendingEvent()->type, MatToken::moveStepEventType);
    EXPECT_EQ(formerFirst->pendingEvent(), nullptr);
    EXPECT_FALSE(formerFirst->hasRegistrations());
}

// Each insertion and each sort is a moment of work: by 205 twelve units entered the sorter (the
// seven that went on to the place at 0, 34, 68, 102, 136, 170 and 204 and the five it holds),
// and writing the order at 45 sorted it once, each booking a working period of no length.
TEST_F(SorterModelTest, EachInsertionAndSortCountsAsAMomentOfWork) {
    run(45);
    ASSERT_EQ(Request("Order").text("Descending").assign(*sorter).getErrorNumber(), 0u);
    runOn(205);
    Request count("StatWorkingCount");
    const TransientObject& counted = count.call(*sorter);
    EXPECT_EQ(counted.getErrorNumber(), 0u);
    EXPECT_EQ(counted.getInteger(), 13);
    Request time("StatWorkingTime");
    const TransientObject& worked = time.call(*sorter);
    EXPECT_EQ(worked.getErrorNumber(), 0u);
    EXPECT_EQ(worked.getNumber(), 0);
    EXPECT_EQ(element().unitCount(), 5);
    EXPECT_FALSE(Request("ResWorking").call(*sorter).getBoolean()) << "only while it sorts";
}

// The contents list counts the places from the exit: at 45 the sorter of capacity 5 holds units
// 5, 3 and 2 in this order, so the first unit is in row 5 and rows 1 and 2 are empty; asked
// without a table, the sorter answers a table of its own that holds the same.
TEST_F(SorterModelTest, TheContentsListPutsTheFirstUnitInTheLastPlace) {
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    const auto expectRows = [](const List& table) {
        EXPECT_EQ(table.lastUsedRow(), 5);
        const std::vector<std::int32_t> expected{0, 0, 2, 3, 5};
        for (std::int32_t row = 1; row <= 5; ++row) {
            TransientObject cell;
            table.getCell(1, row, cell);
            const auto* unit = dynamic_cast<MatToken*>(cell.getObjectInContext());
            EXPECT_EQ(unit ? unit->number() : 0, expected[static_cast<std::size_t>(row - 1)])
                << "row " << row;
        }
    };
    Table table(nullptr, List::copyMode);
    Request filled("contentsList");
    EXPECT_EQ(filled.list(&table).call(*sorter).getErrorNumber(), 0u);
    expectRows(table);
    Request asked("contentsList");
    const TransientObject& answer = asked.call(*sorter);
    ASSERT_EQ(answer.getKind(), TransientObject::kindList);
    expectRows(*answer.getList());
}

// Unit 2 comes first at 10 while unit 1 is in the place: the sorter waits for the place in its
// stead, from then until the place lets it go on at 34, and a reset ends the wait.
TEST_F(SorterModelTest, TheSorterWaitsForTheBusyPlaceInsteadOfItsFirstUnit) {
    run(15);
    MatToken* first = element().unitAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->hasRegistrations());
    EXPECT_EQ(first->pendingEvent(), nullptr);
    EXPECT_TRUE(sorter->waits());
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 10);
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    const BlockingList* waiting = place->getCarrier()->blockingList();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->contains(sorter));

    runOn(35);
    EXPECT_EQ(log.deleted, (Times{34}));
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 34) << "waits again";
    reset();
    EXPECT_FALSE(sorter->waits());
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), -1);
    EXPECT_FALSE(place->getCarrier()->blockingList()->contains(sorter));
}

// Units do not move in the sorter: at 25 unit 3, first and waiting for the busy place, and
// unit 2 behind it, which never tried to leave, both wait, and both book their time in the
// sorter as waiting.
TEST_F(SorterModelTest, EveryUnitInTheSorterWaitsFromItsEntryOn) {
    run(25);
    ASSERT_EQ(element().unitCount(), 2);
    for (int i = 0; i < element().unitCount(); ++i) {
        MatToken& unit = *element().unitAt(i);
        EXPECT_TRUE(unit.hasFlag(MatToken::waiting)) << "unit " << unit.number();
        EXPECT_TRUE(Request("Waiting").call(unit).getBoolean()) << "unit " << unit.number();
    }
}

// At 15 the sorter waits for the busy place since 10 in the stead of its first unit. That
// unit's own wait ending leaves the sorter waiting since 10: only the place releases it.
TEST_F(SorterModelTest, AUnitsWaitEndingLeavesTheSorterWaitingForItsBlocker) {
    run(15);
    ASSERT_TRUE(sorter->waits());
    MatToken* first = element().unitAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(element().blocksDeparture(*first, nullptr));
    EXPECT_TRUE(sorter->waits());
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 10);
    runOn(35);
    EXPECT_EQ(log.deleted, (Times{34}));
}

// The sorter waits for the busy place since 10; its only unit, registered at the place too, is
// deleted at 15. The emptied sorter waits for nothing any more: the place no longer lists it,
// and the unit that comes first at 20 gets its move step and waits for the place itself.
TEST_F(SorterModelTest, ASorterEmptiedWhileItWaitsIsReleased) {
    run(15);
    ASSERT_TRUE(sorter->waits());
    ASSERT_EQ(element().unitCount(), 1);
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    MatToken* only = element().unitAt(0);
    only->registerAtStation(controller, *place);
    ASSERT_TRUE(only->hasRegistrations());
    only->deleteObject();
    ASSERT_EQ(element().unitCount(), 0);
    EXPECT_FALSE(sorter->waits());
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), -1);
    EXPECT_FALSE(place->getCarrier()->blockingList()->contains(sorter));
    runOn(21);
    EXPECT_TRUE(sorter->waits());
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 20);
}

// The place the sorter waits for is deleted at 15: the sorter waits for nothing any more, and
// its units stay with it, since it has no successor left.
TEST_F(SorterModelTest, DeletingThePlaceTheSorterWaitsForEndsTheWait) {
    run(15);
    ASSERT_TRUE(sorter->waits());
    static_cast<Node*>(frame->findChild("Place"))->deleteObject();
    EXPECT_FALSE(sorter->waits());
    runOn(60);
    EXPECT_EQ(element().unitCount(), 5);
    EXPECT_EQ(log.deleted, (Times{15})) << "the unit in the place went with it";
}

// At 25 the sorter holds units 3 and 2, unit 3 first and waiting for the busy place. Unit 2,
// asking to wait for another station, is kept too: the sorter waits there in its stead, and the
// unit registers nowhere, so it cannot be called out ahead of unit 3.
TEST_F(SorterModelTest, TheSorterWaitsInTheSteadOfEachOfItsUnits) {
    run(25);
    ASSERT_EQ(element().unitCount(), 2);
    MatToken* second = element().unitAt(1);
    ASSERT_EQ(second->number(), 2);
    auto* drain = static_cast<Node*>(frame->findChild("Drain"));
    ASSERT_FALSE(drain->getCarrier()->blockingList() &&
                 drain->getCarrier()->blockingList()->contains(sorter));
    EXPECT_TRUE(element().holdsUnit(*second, drain));
    EXPECT_TRUE(sorter->waits());
    EXPECT_FALSE(second->hasRegistrations());
    ASSERT_NE(drain->getCarrier()->blockingList(), nullptr);
    EXPECT_TRUE(drain->getCarrier()->blockingList()->contains(sorter));
}

// The place the sorter waits for lists the sorter's first unit among the units blocked at it:
// unit 2 at 15, and unit 3 once it came first at 20.
TEST_F(SorterModelTest, TheBusyPlaceListsTheSortersFirstUnitAsWaiting) {
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    const auto waitingAtPlace = [&] {
        std::vector<std::int32_t> numbers;
        Request waiting("fwBlockList");
        const TransientObject& units = waiting.call(*place);
        EXPECT_EQ(units.getErrorNumber(), 0u);
        EXPECT_EQ(units.getKind(), TransientObject::kindArray);
        const auto* elements = static_cast<const PathVar*>(units.elementBlock());
        for (std::int32_t i = 0; i < units.elementCount(); ++i)
            if (const auto* unit = dynamic_cast<const MatToken*>(elements[i].linkedObject()))
                numbers.push_back(unit->number());
        return numbers;
    };
    run(15);
    ASSERT_TRUE(sorter->waits());
    EXPECT_EQ(waitingAtPlace(), (Numbers{2}));
    runOn(25);
    EXPECT_EQ(waitingAtPlace(), (Numbers{3}));
}

// With the keys evaluated at every sort, the place that looks at what waits for it brings the
// sorter's order up to now first: the sort method turned round at 25 makes unit 3 first, and
// it gets no event from the look.
TEST_F(SorterModelTest, TheLookOfTheBusyPlaceEvaluatesTheKeysOfTheSorter) {
    auto* key = method(frame, "Key");
    key->core().setSource("-> integer\nreturn @.CreationTime");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    run(25);
    ASSERT_EQ(element().unitCount(), 2);
    ASSERT_EQ(element().unitAt(0)->number(), 2);
    key->core().setSource("-> integer\nreturn -@.CreationTime");
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    Table table(nullptr, List::copyMode);
    ASSERT_EQ(Request("fwBlockList").list(&table).call(*place).getErrorNumber(), 0u);
    TransientObject cell;
    table.getCell(1, 1, cell);
    const auto* listed = dynamic_cast<MatToken*>(cell.getObjectInContext());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->number(), 3);
    EXPECT_EQ(element().unitAt(0), listed);
    EXPECT_EQ(listed->pendingEvent(), nullptr);
}

// The dialog's order applied at 45 puts unit 2 first at once, as the member does.
TEST_F(SorterModelTest, TheOrderAppliedFromTheDialogDuringTheRunResortsAtOnce) {
    run(45);
    ASSERT_EQ(element().unitAt(0)->number(), 5);
    RecordingSorterPage page;
    sorter->onDialogEvent(ObjectDialogWindows::dialogFill, page);
    page.pick(SorterPage::Choice::order, Sorter::descending);
    sorter->onDialogEvent(ObjectDialogWindows::dialogApply, page);
    MatToken* first = element().unitAt(0);
    EXPECT_EQ(first->number(), 2);
    ASSERT_NE(first->pendingEvent(), nullptr);
    EXPECT_EQ(first->pendingEvent()->time, controller->now());
}

// The dialog's sort button evaluates the keys again: the method turned round makes the last
// unit first.
TEST_F(SorterModelTest, TheDialogsSortButtonEvaluatesTheKeysAgain) {
    auto* key = method(frame, "Key");
    key->core().setSource("-> integer\nreturn @.CreationTime");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    const std::int32_t last = element().unitAt(2)->number();
    key->core().setSource("-> integer\nreturn -@.CreationTime");
    RecordingSorterPage page;
    sorter->onDialogEvent(Sorter::dialogSort, page);
    EXPECT_EQ(element().unitAt(0)->number(), last);
}

// The sort method asks for a sort while the look of the busy place evaluates the keys: that
// sort runs as soon as the look's evaluation ends, and the first unit, which had no event, gets
// its move step now.
TEST_F(SorterModelTest, ASortAskedForDuringTheLookOfTheBusyPlaceRunsWhenTheLookEnds) {
    method(frame, "Key")->core().setSource("-> integer\n?.sort\nreturn @.CreationTime");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    run(25);
    ASSERT_EQ(element().unitCount(), 2);
    ASSERT_EQ(element().unitAt(0)->pendingEvent(), nullptr);
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    Table table(nullptr, List::copyMode);
    ASSERT_EQ(Request("fwBlockList").list(&table).call(*place).getErrorNumber(), 0u);
    const EventRecord* step = element().unitAt(0)->pendingEvent();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->time, controller->now());
    EXPECT_EQ(step->type, MatToken::moveStepEventType);
}

// The place's entrance locked from the start: the sorter waits for the place, and unlocking it
// at 25 lets the sorter's first unit, unit 3, in at once.
TEST_F(SorterModelTest, UnlockingThePlaceLetsTheSortersFirstUnitIn) {
    auto* place = static_cast<Node*>(frame->findChild("Place"));
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*place).getErrorNumber(), 0u);
    run(25);
    ASSERT_EQ(carrierOf(place).unitCount(), 0u);
    ASSERT_TRUE(sorter->waits());
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(*place).getErrorNumber(), 0u);
    runOn(26);
    ASSERT_EQ(carrierOf(place).unitCount(), 1u);
    EXPECT_EQ(carrierOf(place).getElement()->unitAt(0)->number(), 3);
}

// A sorter before a machine of four places: the machine keeps what waits for it in its own list,
// where the sorter waits in the stead of its first unit.
class SorterBeforeAMachineTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto* source = add<NwSource>("Source");
        sorter = add<Sorter>("Sorter");
        machine = add<Machine>("Machine");
        auto* drain = add<Drain>("Drain");
        connect(source, sorter);
        connect(sorter, machine);
        connect(machine, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        grid().procTime().setConstant(34);
    }

    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*machine->getCarrier()); }

    Sorter* sorter = nullptr;
    Machine* machine = nullptr;
};

// The entrance locked until 25: the unlock lets the three units the sorter holds in at once.
// Unit 4 takes the last place at 30; units 5 and 6 wait in the sorter until three places free
// at 59, and unit 7 comes at 60.
TEST_F(SorterBeforeAMachineTest, UnlockingTheMachineLetsTheSortersUnitsIn) {
    ASSERT_EQ(Request("EntranceLocked").boolean(true).assign(*machine).getErrorNumber(), 0u);
    run(25);
    ASSERT_EQ(grid().unitCount(), 0u);
    ASSERT_TRUE(sorter->waits());
    ASSERT_EQ(Request("EntranceLocked").boolean(false).assign(*machine).getErrorNumber(), 0u);
    runOn(26);
    EXPECT_EQ(grid().unitCount(), 3u);
    EXPECT_FALSE(sorter->waits());
    runOn(100);
    EXPECT_EQ(log.deleted, (Times{59, 59, 59, 64, 93, 93, 94}));
}

// Without a successor the first unit finds no destination and registers nowhere: the sorter,
// not the unit, keeps when the wait began, so the unit counts as not waiting for anything.
TEST_F(SorterModelTest, ASorterWithoutSuccessorsKeepsWhenItsFirstUnitBeganToWait) {
    Sorter* alone = loneSorter();
    ProdElement& held = *carrierOf(alone).getElement();
    ASSERT_EQ(held.unitCount(), 2);
    MatToken* first = held.unitAt(0);
    EXPECT_FALSE(first->hasRegistrations());
    EXPECT_EQ(first->blockBegin(), -1);
    EXPECT_EQ(Request("BlockingStarttime").call(*alone).getNumber(), 10);
    EXPECT_FALSE(alone->waits());
}

// The first unit of the sorter without successors began to wait for nothing at 10; when its
// wait ends, so does the sorter's.
TEST_F(SorterModelTest, TheWaitForNothingEndsWithTheWaitOfTheFirstUnit) {
    Sorter* alone = loneSorter();
    ProdElement& held = *carrierOf(alone).getElement();
    ASSERT_EQ(Request("BlockingStarttime").call(*alone).getNumber(), 10);
    EXPECT_FALSE(held.blocksDeparture(*held.unitAt(0), nullptr));
    EXPECT_EQ(Request("BlockingStarttime").call(*alone).getNumber(), -1);
}

TEST_F(SorterModelTest, AnUnknownOrderNameIsOutOfRange) {
    EXPECT_EQ(Request("Order").text("Sideways").assign(*sorter).getErrorNumber(), 8634u);
    EXPECT_EQ(std::string(Request("Order").call(*sorter).getString()), "Ascending");
}

TEST_F(SorterModelTest, APropertyNameSetsItsCodeAndTheCriterionAndSurvivesTheFile) {
    ASSERT_EQ(Request("SortProperty").text("Rel. Occu.").assign(*sorter).getErrorNumber(), 0u);
    EXPECT_EQ(sorter->sortProperty(), 308);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byProperty);
    const std::string first = reload();
    EXPECT_EQ(reload(), first);
    auto* read = static_cast<Sorter*>(frame->findChild("Sorter"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->sortProperty(), 308);
    EXPECT_EQ(read->sortCriterion(), Sorter::byProperty);
}

TEST_F(SorterModelTest, ACustomAttributeSwitchesToProperty600) {
    ASSERT_EQ(Request("CustSortAttr").text("Weight").assign(*sorter).getErrorNumber(), 0u);
    EXPECT_EQ(sorter->sortProperty(), Sorter::userAttributeProperty);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byProperty);
    EXPECT_EQ(std::string(Request("CustSortAttr").call(*sorter).getString()), "Weight");
}

// Keys from a property of the unit: the parts carry no units, so the codes of a unit's own
// carrier find none and report the part unsortable, as the vehicle codes do; the statistics
// shares of a part that entered as it was made count 1 each.
struct PropertyKeyCase {
    const char* property;
    bool valid;
    double key;
};

class SorterPropertyKeyTest : public SorterModelTest,
                              public testing::WithParamInterface<PropertyKeyCase> {};

TEST_P(SorterPropertyKeyTest, GivesTheKeyOrReportsTheUnit) {
    const PropertyKeyCase& test = GetParam();
    ASSERT_EQ(Request("SortProperty").text(test.property).assign(*sorter).getErrorNumber(), 0u);
    console.output.clear();
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    for (int i = 0; i < element().unitCount(); ++i) {
        EXPECT_EQ(element().keyValidAt(i), test.valid);
        if (test.valid) {
            EXPECT_EQ(element().keyAt(i), test.key);
        }
    }
    const bool reported = console.output.find("cannot sort the MU") != std::string::npos;
    EXPECT_EQ(reported, !test.valid) << console.output;
}

INSTANTIATE_TEST_SUITE_P(Properties, SorterPropertyKeyTest,
                         testing::Values(PropertyKeyCase{"attrBookPoint", true, 0},
                                         PropertyKeyCase{"attrSpeed", true, 0},
                                         PropertyKeyCase{"attrCapacity", false, 0},
                                         PropertyKeyCase{"attrContents", false, 0},
                                         PropertyKeyCase{"attrEntries", false, 0},
                                         PropertyKeyCase{"attrRelOccu", false, 0},
                                         PropertyKeyCase{"attrProd", true, 1},
                                         PropertyKeyCase{"attrSetUp", true, 1},
                                         PropertyKeyCase{"attrOcc", false, 0},
                                         PropertyKeyCase{"attrBatDrvCons", false, 0}),
                         ParamName<&PropertyKeyCase::property>());

// Keys from the units' user-defined attribute: a number or a date sorts by its value, an
// attribute of another type gives 0; only a unit without the attribute cannot be sorted.
struct AttributeKeyCase {
    const char* name;
    std::uint32_t type;
    std::function<void(TransientObject&)> value;
    bool valid;
    double key;
};

class SorterAttributeKeyTest : public SorterModelTest,
                               public testing::WithParamInterface<AttributeKeyCase> {};

TEST_P(SorterAttributeKeyTest, GivesTheKeyOrReportsTheUnit) {
    const AttributeKeyCase& test = GetParam();
    if (test.type != FreeAttr::typeNone) {
        std::unique_ptr<FreeAttr> attribute = part->newAttribute("Weight", test.type);
        TransientObject value;
        test.value(value);
        ASSERT_TRUE(attribute->setValue(value));
        part->insertAttribute(std::move(attribute), -1);
    }
    ASSERT_EQ(Request("CustSortAttr").text("Weight").assign(*sorter).getErrorNumber(), 0u);
    console.output.clear();
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    for (int i = 0; i < element().unitCount(); ++i) {
        EXPECT_EQ(element().keyValidAt(i), test.valid);
        if (test.valid) {
            EXPECT_EQ(element().keyAt(i), test.key);
        }
    }
    const bool reported = console.output.find("cannot sort the MU") != std::string::npos;
    EXPECT_EQ(reported, !test.valid) << console.output;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, SorterAttributeKeyTest,
    testing::Values(AttributeKeyCase{"Missing", FreeAttr::typeNone, nullptr, false, 0},
                    AttributeKeyCase{"Integer", FreeAttr::typeInteger,
                                     [](TransientObject& value) { value.setInteger(7); }, true, 7},
                    AttributeKeyCase{"Time", FreeAttr::typeTime,
                                     [](TransientObject& value) {
                                         value.setNumber(TransientObject::kindTime, 90);
                                     },
                                     true, 90},
                    AttributeKeyCase{"Date", FreeAttr::typeDate,
                                     [](TransientObject& value) { value.setDate(86400.0 * 3); },
                                     true, 86400.0 * 3},
                    AttributeKeyCase{"String", FreeAttr::typeString,
                                     [](TransientObject& value) { value.setString("heavy"); }, true,
                                     0},
                    AttributeKeyCase{"Boolean", FreeAttr::typeBoolean,
                                     [](TransientObject& value) { value.setBoolean(true); }, true,
                                     0}),
    ParamName<&AttributeKeyCase::name>());

// The sort method is called for every unit; a method that answers no number leaves the unit
// without a key, behind the units with keys.
TEST_F(SorterModelTest, TheSortMethodGivesTheKeys) {
    method(frame, "Key")
        ->core()
        .setSource("-> integer\nif @.Name = \"Part\" then return 2 end\nreturn 1");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    EXPECT_EQ(sorter->sortCriterion(), Sorter::byMethod);
    run(45);
    ASSERT_EQ(element().unitCount(), 3);
    for (int i = 0; i < element().unitCount(); ++i) {
        EXPECT_TRUE(element().keyValidAt(i));
        EXPECT_EQ(element().keyAt(i), 2);
    }
}

// The method asks the sorter to sort while the sorter evaluates its keys at every sort: the
// sort it asks for comes after the running one, never inside it, and the run goes on.
TEST_F(SorterModelTest, ASortAskedForByTheSortMethodWaitsForTheRunningSort) {
    method(frame, "Key")->core().setSource("-> integer\n?.sort\nreturn 1");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    run(205);
    EXPECT_EQ(log.deleted, deletionTimes);
}

// The method moves the unit out of the sorter while the keys are evaluated at every sort: the
// running sort skips the unit it no longer holds, and the units left keep their keys.
TEST_F(SorterModelTest, AUnitMovedOutByTheSortMethodIsSkippedByTheRunningSort) {
    auto* aside = add<Place>("Aside");
    carrierOf(aside).procTime().setConstant(1000);
    method(frame, "Key")
        ->core()
        .setSource("-> integer\nif Aside.Empty then @.move(Aside) end\nreturn 1");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    run(45);
    MatToken* movedOut = carrierOf(aside).getElement()->unitAt(0);
    ASSERT_NE(movedOut, nullptr);
    ASSERT_GT(element().unitCount(), 0);
    for (int i = 0; i < element().unitCount(); ++i) {
        EXPECT_NE(element().unitAt(i), movedOut);
        EXPECT_TRUE(element().keyValidAt(i));
    }
}

// Written at 100 with units held, read into an empty model, the run goes on to the same
// deletions as the run that was never interrupted.
TEST_F(SorterModelTest, ModelSavedDuringItsRunGoesOnWithTheSameDeletions) {
    run(100, watchPlace());
    const std::string during = reload();
    EXPECT_NE(during.find("pe_sorter"), std::string::npos) << during;
    EXPECT_NE(during.find("blkListBy"), std::string::npos) << "the sorter waits for the place";
    EXPECT_EQ(reload(), during) << "read and written again";
    runOn(205, watchPlace());
    ASSERT_GE(intoPlace.size(), deletionTimes.size());
    EXPECT_EQ(deletedUnits(), (Numbers{1, 4, 7, 8, 9, 10}));
}

// Saved at 15 while the sorter waits for the busy place since 10: the model read back still
// waits since 10, writes the same text again and deletes the same units as an unbroken run.
TEST_F(SorterModelTest, ASorterSavedWhileItWaitsKeepsWhenItBeganToWait) {
    run(15, watchPlace());
    ASSERT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 10);
    const std::string during = reload();
    EXPECT_EQ(reload(), during) << "read and written again";
    const auto blockers = during.find("blkListBy");
    ASSERT_NE(blockers, std::string::npos) << during;
    EXPECT_EQ(during.find("blkListBy", blockers + 1), std::string::npos) << "written once";
    EXPECT_NE(during.find("blockBegin 10"), std::string::npos) << during;
    auto* read = static_cast<Sorter*>(frame->findChild("Sorter"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Request("BlockingStarttime").call(*read).getNumber(), 10) << during;
    EXPECT_TRUE(read->waits());
    runOn(205, watchPlace());
    ASSERT_GE(intoPlace.size(), deletionTimes.size());
    EXPECT_EQ(deletedUnits(), (Numbers{1, 4, 7, 8, 9, 10}));
}

// A sorter takes its units in and lets them out its own way: of the moves between stations of one
// element only the place's six into the drain (at 34, 68, ..., 204) take the short way, and the
// run is the same both ways.
TEST_F(SorterModelTest, OnlyThePlacesMovesIntoTheDrainTakeTheShortWay) {
    const ShortWays taken = proveShortWays(205);
    EXPECT_EQ(taken.fromSingle, 6u);
}

// Units 3 and 4 come first at 20 and 30 while the sorter waits for the busy place since 10:
// they wait with it, without a move step of their own, so the sorter still waits since 10.
TEST_F(SorterModelTest, AUnitThatComesFirstWhileTheSorterWaitsWaitsWithIt) {
    std::vector<double> stepsWhileWaiting;
    run(33, [&] {
        MatToken* first = element().unitAt(0);
        if (sorter->waits() && first && first->pendingEvent())
            stepsWhileWaiting.push_back(controller->now());
    });
    ASSERT_EQ(element().unitAt(0)->number(), 4);
    EXPECT_TRUE(sorter->waits());
    EXPECT_EQ(stepsWhileWaiting, Times{});
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 10);
}

// The place lets the sorter go on at 34: its first unit's step is sent by the place's element,
// which takes the unit in as it would a unit that waited for it.
TEST_F(SorterModelTest, ThePlaceThatReleasesTheSorterSendsTheFirstUnitsStep) {
    run(15);
    ASSERT_TRUE(sorter->waits());
    const OLObject* placeElement =
        carrierOf(static_cast<Node*>(frame->findChild("Place"))).getElement();
    std::vector<const OLObject*> senders;
    runOn(35, [&] {
        MatToken* first = element().unitAt(0);
        const EventRecord* step = first ? first->pendingEvent() : nullptr;
        if (controller->now() == 34 && step && step->sender)
            senders.push_back(step->sender->getOLObject());
    });
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.front(), placeElement);
    EXPECT_EQ(log.deleted, (Times{34}));
}

// Released at 34, the sorter sorts again while it still waits, and only then stops waiting:
// the keys evaluated in that sort see the wait that began at 10.
TEST_F(SorterModelTest, TheSortAtTheReleaseSeesTheWaitItEnds) {
    method(frame, "Key")
        ->core()
        .setSource("-> integer\nprint EventController.SimTime, \" \", ?.BlockingStarttime\n"
                   "return 1");
    ASSERT_EQ(Request("SortMethod").text("Key").assign(*sorter).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TimeOfSort").text("OnSort").assign(*sorter).getErrorNumber(), 0u);
    ConsoleRecorder console;
    run(35);
    const std::string released = "\n34.0000 ";
    const std::size_t first = console.output.find(released);
    ASSERT_NE(first, std::string::npos) << console.output;
    EXPECT_EQ(console.output.substr(first, released.size() + 7), released + "10.0000")
        << console.output;
    EXPECT_EQ(log.deleted, (Times{34}));
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 34) << "waits again";
}

// A sort asked for starts the new first unit ahead of the other events due now: writing the
// order at 45 puts unit 2's step before the step already due for the unit in the place.
TEST_F(SorterModelTest, ASortAskedForStartsTheFirstUnitAheadOfWhatElseIsDue) {
    run(45);
    MatToken* inPlace =
        carrierOf(static_cast<Node*>(frame->findChild("Place"))).getElement()->unitAt(0);
    ASSERT_NE(inPlace, nullptr);
    inPlace->scheduleEvent(controller, 0, MatToken::moveStepEventType, nullptr, false);
    ASSERT_EQ(Request("Order").text("Descending").assign(*sorter).getErrorNumber(), 0u);
    MatToken* first = element().unitAt(0);
    ASSERT_EQ(first->number(), 2);
    ASSERT_NE(first->pendingEvent(), nullptr);
    EXPECT_EQ(controller->firstLiveEvent(), first->pendingEvent());
}

// A statistics reset at 15 counts the wait of the sorter that waits for the busy place from
// then on; the sorter without successors waits for nothing, so its wait is not counted.
TEST_F(SorterModelTest, AStatisticsResetRestartsTheWaitOfASorterThatWaits) {
    Sorter* alone = loneSorter();
    ASSERT_TRUE(sorter->waits());
    ASSERT_EQ(Request("BlockingStarttime").call(*alone).getNumber(), 10);
    sorter->resetStatistics(*controller);
    alone->resetStatistics(*controller);
    EXPECT_EQ(Request("BlockingStarttime").call(*sorter).getNumber(), 15);
    EXPECT_EQ(Request("BlockingStarttime").call(*alone).getNumber(), -1);
}

} // namespace
