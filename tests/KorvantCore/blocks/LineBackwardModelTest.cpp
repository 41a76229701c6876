// Units travelling against a line's direction: a unit that waits to come onto the line at its
// exit end is listed apart from the units waiting at its entrance, and is let in when the exit
// end has room. A 10-m line of capacity 1 runs into a drain; a standing line before it holds
// the unit that waits.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/LineModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class LineBackwardModelTest : public LineModelTest {
protected:
    void SetUp() override {
        LineModelTest::SetUp();
        before = add<Line>("Before");
        line = add<Line>("Line");
        auto* drain = add<Drain>("Drain");
        setLength(before, 10);
        setLength(line, 10);
        connect(before, line);
        connect(line, drain);
        ASSERT_EQ(Request("Capacity").integer(1).assign(*line).getErrorNumber(), 0u);
        ASSERT_EQ(Request("Speed").number(0).assign(conveyorOf(before)).getErrorNumber(), 0u);
        reset();
    }
    MatToken* insert(Line* onto, double position) {
        auto* unit = static_cast<MatToken*>(part->cloneObject(NwObj::modeDerive));
        const char* error = nullptr;
        EXPECT_TRUE(
            unit->moveByMethod(MatToken::transferByInsert, onto, position, controller, error))
            << (error ? error : "");
        return unit;
    }
    static bool lists(BlockingList* list, const MatToken* unit) {
        return list && list->contains(unit);
    }

    Line* before = nullptr;
};

// Registered while it travels forward the unit waits at the entrance; turned round, it waits at
// the exit end.
TEST_F(LineBackwardModelTest, AUnitWaitsInTheListOfTheEndItTravelsTo) {
    MatToken* waiting = insert(before, 5);
    PE_ActiveLine& belt = conveyor();
    EXPECT_EQ(belt.addBlocked(waiting), &belt);
    EXPECT_TRUE(lists(belt.blockingList(), waiting));
    EXPECT_FALSE(lists(belt.backwardBlockingList(), waiting));
    belt.releaseBlocked(waiting);
    waiting->setDirection(*controller, true);
    EXPECT_EQ(belt.addBlocked(waiting), &belt);
    EXPECT_FALSE(lists(belt.blockingList(), waiting));
    EXPECT_TRUE(lists(belt.backwardBlockingList(), waiting));
    belt.releaseBlocked(waiting);
    EXPECT_FALSE(lists(belt.backwardBlockingList(), waiting));
}

// The line holds its one unit: the unit waiting at the exit end is not let in until that unit
// has left through the exit end, 5 s on.
TEST_F(LineBackwardModelTest, TheExitEndAdmitsOnlyWhenAUnitLeftThroughIt) {
    ASSERT_NE(insert(line, 5), nullptr);
    MatToken* waiting = insert(before, 5);
    waiting->setDirection(*controller, true);
    PE_ActiveLine& belt = conveyor();
    ASSERT_EQ(belt.addBlocked(waiting), &belt);
    belt.tryPassOn(controller, false);
    auto startedByLine = [&] {
        EventRecord* pending = waiting->pendingEvent();
        return pending && pending->sender && pending->sender->getOLObject() == &belt;
    };
    EXPECT_FALSE(startedByLine()) << "the line is full";
    double admittedAt = -1;
    double insideLeftAt = -1;
    runOn(6, [&] {
        if (insideLeftAt == -1 && belt.unitCount() == 0)
            insideLeftAt = now();
        if (admittedAt == -1 && startedByLine())
            admittedAt = now();
    });
    EXPECT_EQ(insideLeftAt, 5);
    EXPECT_EQ(admittedAt, 5);
}

// The member answers the units waiting at the exit end in order, as an array or in a table it
// empties first, with the time each began to wait.
TEST_F(LineBackwardModelTest, TheBackwardBlockListIsAnsweredAsArrayOrTable) {
    PE_ActiveLine& belt = conveyor();
    Request none("bwBlockList");
    EXPECT_EQ(none.call(belt).elementCount(), 0) << "no unit has waited yet";
    MatToken* waiting = insert(before, 5);
    waiting->setDirection(*controller, true);
    MatToken* forward = insert(before, 8);
    ASSERT_EQ(belt.addBlocked(waiting), &belt);
    ASSERT_EQ(belt.addBlocked(forward), &belt);
    Request array("bwBlockList");
    const TransientObject& units = array.call(belt);
    ASSERT_EQ(units.getKind(), TransientObject::kindArray);
    ASSERT_EQ(units.elementCount(), 1) << "the unit travelling forward waits at the entrance";
    EXPECT_EQ(static_cast<const PathVar*>(units.elementBlock())[0].linkedObject(), waiting);

    Table table(nullptr, List::copyMode);
    TransientObject old;
    old.setString("old");
    table.setCell(3, 5, old, false);
    EXPECT_EQ(Request("rBlockierliste").list(&table).call(belt).getKind(),
              TransientObject::kindVoid);
    EXPECT_EQ(table.lastUsedRow(), 1);
    EXPECT_EQ(table.lastUsedColumn(), 2);
    TransientObject cell;
    table.getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
    EXPECT_EQ(cell.getPathVar()->linkedObject(), waiting);
    table.getCell(2, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindTime);
    belt.releaseBlocked(waiting);
    belt.releaseBlocked(forward);
}

struct ControlEndCase {
    const char* member;
    bool byDefault;
};

class BackwardControlEndTest : public LineBackwardModelTest,
                               public ::testing::WithParamInterface<ControlEndCase> {};

// A new line runs its backward controls at the rear of a unit, which leads when it travels
// backwards; each end is set on its own.
TEST_P(BackwardControlEndTest, ANewLineRunsItsBackwardControlsAtTheRear) {
    const ControlEndCase& c = GetParam();
    Request read(c.member);
    EXPECT_EQ(read.call(conveyor()).getBoolean(), c.byDefault);
    ASSERT_EQ(Request(c.member).boolean(!c.byDefault).assign(conveyor()).getErrorNumber(), 0u);
    Request again(c.member);
    EXPECT_EQ(again.call(conveyor()).getBoolean(), !c.byDefault);
    EXPECT_EQ(again.access().ownership, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, BackwardControlEndTest,
                         ::testing::Values(ControlEndCase{"BwEntranceCtrlFront", false},
                                           ControlEndCase{"BwEntranceCtrlRear", true},
                                           ControlEndCase{"RAusStBug", false},
                                           ControlEndCase{"RAusStHeck", true}));

// The line of capacity 1 with a unit of 1 m is full, its units occupying 1 m.
TEST_F(LineBackwardModelTest, AFullLineSaysSoAndWhatItsUnitsOccupy) {
    Request emptyFull("Full");
    EXPECT_FALSE(emptyFull.call(conveyor()).getBoolean());
    ASSERT_NE(insert(line, 5), nullptr);
    Request full("Full");
    EXPECT_TRUE(full.call(conveyor()).getBoolean());
    Request occupied("OccupiedLength");
    EXPECT_DOUBLE_EQ(occupied.call(conveyor()).getNumber(), 1);
}

// The units waiting at the exit end show in a read-only table named by the station's path and
// the member of the backward block list: the waiting unit and when it began to wait.
TEST_F(LineBackwardModelTest, TheBackwardBlockingTableShowsTheWaitingUnit) {
    MatToken* waiting = insert(before, 5);
    waiting->setDirection(*controller, true);
    PE_ActiveLine& belt = conveyor();
    List* empty = belt.newBackwardBlockingTable();
    EXPECT_EQ(std::string(empty->name()), ".Model.Line.bwBlockList");
    EXPECT_EQ(empty->editMode(), 0) << "read-only";
    EXPECT_EQ(empty->lastUsedRow(), 0);
    empty->releaseFrom(nullptr);
    ASSERT_EQ(belt.addBlocked(waiting), &belt);
    List* table = belt.newBackwardBlockingTable();
    ASSERT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    table->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
    EXPECT_EQ(cell.getPathVar()->linkedObject(), waiting);
    table->releaseFrom(nullptr);
    belt.releaseBlocked(waiting);
}

// Three units travel backwards on "Back" towards the two stations before it: "Going", a
// standing line held full, and "Other", a place of 30 s. The first waits at the exit end of
// "Going" alone, the others behind it. "Going" is deleted at 20 s: the units go to the place in
// turn.
TEST_F(LineBackwardModelTest, UnitsWaitingAtTheExitEndOfALineThatGoesTakeAnotherWay) {
    auto* back = add<Line>("Back");
    auto* going = add<Line>("Going");
    auto* other = add<Place>("Other");
    auto* sink = add<Drain>("Sink");
    setLength(back, 10);
    setLength(going, 10);
    ASSERT_EQ(Request("Capacity").integer(1).assign(*going).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Speed").number(0).assign(conveyorOf(going)).getErrorNumber(), 0u);
    static_cast<SingleCarrier*>(other->getCarrier())->procTime().setConstant(30);
    connect(going, back);
    connect(other, back);
    connect(other, sink);
    ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(back)).getErrorNumber(), 0u);
    ASSERT_NE(insert(going, 5), nullptr);
    for (double position : {6.0, 8.0, 10.0})
        ASSERT_NE(insert(back, position), nullptr);
    runOn(20);
    going->deleteObject();
    runOn(200);
    EXPECT_EQ(Request("StatNumIn").call(*sink->getCarrier()).getInteger(), 3);
}

// Three lines running backwards lead to the exit end of "Line", which holds one unit at a time
// and is full with a unit that leaves it forwards through that end at 5 s. The units made on
// them wait at the exit end from 1, 2 and 3 s. The first of them comes onto the line at 5 s;
// the other two keep waiting, in their order.
TEST_F(LineBackwardModelTest, TheUnitThatWaitedFirstAtTheExitEndComesInFirst) {
    std::vector<MatToken*> waiting;
    for (const char* name : {"BackA", "BackB", "BackC"}) {
        auto* back = add<Line>(name);
        setLength(back, 10);
        connect(line, back);
        ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(back)).getErrorNumber(), 0u);
        waiting.push_back(insert(back, 2.0 + static_cast<double>(waiting.size())));
    }
    MatToken* leaving = insert(line, 5);
    std::vector<MatToken*> entered{leaving};
    runOn(10, [&] {
        for (int i = 0; i < conveyor().unitCount(); ++i)
            if (MatToken* unit = conveyor().unitAt(i);
                std::find(entered.begin(), entered.end(), unit) == entered.end())
                entered.push_back(unit);
    });
    EXPECT_EQ(entered, (std::vector<MatToken*>{leaving, waiting[0]}));
    const BlockingList* backward = conveyor().backwardBlockingList();
    ASSERT_NE(backward, nullptr);
    ASSERT_EQ(backward->count(), 2u);
    EXPECT_EQ(backward->at(0), waiting[1]);
    EXPECT_EQ(backward->at(1), waiting[2]);
}

// Two lines running backwards lead to the exit end of "Line", full until its unit leaves at 5 s;
// a unit on each waits there. The exit control of "BackA" moves its unit on while "Line" is full
// and deletes it once "Line" has room, when it is let in first: the unit from "BackB", waiting
// only at the exit end, then comes in at 5 s all the same.
TEST_F(LineBackwardModelTest, AUnitWaitingAtTheExitEndComesInWhenTheOneLetInFirstIsDeleted) {
    std::vector<MatToken*> waiting;
    std::vector<Line*> backs;
    for (const char* name : {"BackA", "BackB"}) {
        auto* back = add<Line>(name);
        setLength(back, 10);
        connect(line, back);
        ASSERT_EQ(Request("Backwards").boolean(true).assign(conveyorOf(back)).getErrorNumber(), 0u);
        backs.push_back(back);
    }
    TestMethod* control = method(frame, "DeleteOnceFree");
    control->core().setSource("if Line.Full then @.move else @.deleteObject end\n");
    PathVar path;
    path.assignObject(control);
    MatCarrier::carrierOf(backs[0])->setControl(MatCarrier::Control::exit, &path, true);
    for (Line* back : backs)
        waiting.push_back(insert(back, 2.0 + static_cast<double>(waiting.size())));
    MatToken* leaving = insert(line, 5);
    std::vector<MatToken*> entered{leaving};
    double secondEnteredAt = -1;
    runOn(10, [&] {
        Interpreter::runPending();
        for (int i = 0; i < conveyor().unitCount(); ++i)
            if (MatToken* unit = conveyor().unitAt(i);
                std::find(entered.begin(), entered.end(), unit) == entered.end()) {
                entered.push_back(unit);
                secondEnteredAt = now();
            }
    });
    EXPECT_EQ(entered, (std::vector<MatToken*>{leaving, waiting[1]}));
    EXPECT_EQ(secondEnteredAt, 5);
}

} // namespace
