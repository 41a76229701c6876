// The exit of a machine that chooses among its successors ahead: one finished unit at a time
// holds it, the others wait at the exit until that unit has left.
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/elements/PE_Stack.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The machine has two stations it could lead to but no arcs yet. A test calls connectTo first,
// because the number of successors helps decide whether the exit is reserved at all.
class ArrayCarrierExitTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        machine = new Machine(nullptr, NwObj::modeDerive);
        machine->setName("Machine", 4);
        models->adopt(machine, false);
        machine->setEventCtl(controller);
        for (const char* name : {"First", "Second"})
            successors.push_back(station(name));
    }
    // The arcs are not adopted by the model, so the fixture owns them. They are deleted before the
    // base teardown, while the nodes at both their ends still exist.
    void TearDown() override {
        for (NwArc* arc : arcs)
            delete arc;
        StationTest::TearDown();
    }
    // Counts from the first station and adds arcs without removing earlier ones; count may be 2 at
    // most, the size of successors. connectTo(1) followed by connectTo(2) leaves three arcs, two
    // of them to "First".
    void connectTo(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            auto* arc = new NwArc(nullptr, NwObj::modeDerive);
            arc->setEnds(machine, successors[i]);
            arc->attachToNodes();
            arcs.push_back(arc);
        }
        // The strategy walks over the arcs, so its iterator is rebuilt after the last of them is
        // attached.
        grid().exitStrategy()->rebuildIterator();
    }
    // The cast is unchecked: it holds as long as a Machine's carrier is an ArrayCarrier.
    ArrayCarrier& grid() const { return static_cast<ArrayCarrier&>(*machine->getCarrier()); }
    // A unit put on the place directly: finished at once, it waits to leave.
    Piece* finishedAt(std::uint32_t index) {
        // Places are counted from 0 here, so the tests put one unit on index 0 and one on index 1.
        Piece* unit = unitOf(part);
        EXPECT_TRUE(
            grid().takeUnitIn(*unit, grid().placeAtIndex(index), -1, MatToken::transferByInsert));
        return unit;
    }

    Machine* machine = nullptr;
    std::vector<TestNode*> successors;
    std::vector<NwArc*> arcs;
};

TEST_F(ArrayCarrierExitTest, TheUnitReadyLastHoldsTheExitUntilItHasLeft) {
    connectTo(2);
    ASSERT_TRUE(grid().reservesExit()) << "blocking, cyclic, two successors";
    Piece* first = finishedAt(0);
    Piece* second = finishedAt(1);
    // The later call takes the exit over from the earlier one: after both, the holder is second,
    // and first is refused a successor although it was preselected too.
    grid().preselectInterfaceExit(*first);
    grid().preselectInterfaceExit(*second);
    EXPECT_EQ(grid().exitHolder(), second);
    EXPECT_EQ(grid().selectSuccessor(*first), nullptr) << "the exit is another unit's";
    EXPECT_NE(grid().selectSuccessor(*second), nullptr);

    // The state of a unit stopped at the exit is set up by hand: it stands in the blocked list and
    // carries outHandled. Both must be undone when it is woken, or it would still count as
    // stopped.
    grid().addBlockedUnit(first);
    first->setFlag(MatToken::outHandled, true);
    // The booking is called directly, without moving second, so what follows is the effect of the
    // booking alone: the reservation ends and the waiting unit gets an event.
    grid().bookExitDone(controller, *second);
    EXPECT_EQ(grid().exitHolder(), nullptr);
    EXPECT_TRUE(grid().exitBlockedUnits().empty());
    EXPECT_FALSE(first->hasFlag(MatToken::outHandled));
    // Fatal, as the event is dereferenced next. It is scheduled for the present time and has not
    // run yet, so first has been woken but not moved.
    ASSERT_NE(first->pendingEvent(), nullptr) << "the unit stopped first moves on";
    EXPECT_EQ(first->pendingEvent()->type, MatToken::moveStepEventType);
    EXPECT_EQ(first->pendingEvent()->time, controller->now());
}

TEST_F(ArrayCarrierExitTest, AStoppedStationLetsNoUnitOnAfterAnExit) {
    connectTo(2);
    Piece* first = finishedAt(0);
    Piece* second = finishedAt(1);
    grid().preselectInterfaceExit(*second);
    grid().addBlockedUnit(first);
    // The same steps as in the test before, but with a stop count of 1 when the exit is booked.
    // The holder is let go, yet first gets no event and stays in the list, where a later wake can
    // find it.
    grid().setStopCount(1);
    grid().bookExitDone(controller, *second);
    EXPECT_EQ(grid().exitHolder(), nullptr) << "the reservation ends all the same";
    EXPECT_EQ(grid().exitBlockedUnits().size(), 1u);
    EXPECT_EQ(first->pendingEvent(), nullptr);
}

TEST_F(ArrayCarrierExitTest, NoUnitHoldsTheExitWhereNothingIsChosenAhead) {
    connectTo(1);
    EXPECT_FALSE(grid().reservesExit()) << "a single successor";
    Piece* first = finishedAt(0);
    Piece* second = finishedAt(1);
    // With one successor the preselection leaves no holder, so first still finds its successor
    // although second was preselected.
    grid().preselectInterfaceExit(*second);
    EXPECT_EQ(grid().exitHolder(), nullptr);
    EXPECT_NE(grid().selectSuccessor(*first), nullptr);

    // With more than one arc the number of successors no longer rules the reservation out, so the
    // next check depends on the blocking setting.
    connectTo(2);
    grid().exitStrategy()->setBlocking(false);
    EXPECT_FALSE(grid().reservesExit()) << "a strategy that skips refusing successors";
}

TEST_F(ArrayCarrierExitTest, TheReservationEndsWithItsUnitAndAtAReset) {
    connectTo(2);
    Piece* unit = finishedAt(0);
    grid().preselectInterfaceExit(*unit);
    grid().simReset(*controller);
    EXPECT_EQ(grid().exitHolder(), nullptr);
    // The reset has ended the first reservation, so the deletion needs a unit and a reservation of
    // its own.
    Piece* other = finishedAt(1);
    grid().preselectInterfaceExit(*other);
    // The pointer is dead after this call, so a holder still kept by the carrier would dangle; the
    // test compares with null and does not touch the unit again.
    other->destroyNow();
    EXPECT_EQ(grid().exitHolder(), nullptr) << "a deleted unit holds nothing";
}

TEST_F(ArrayCarrierExitTest, TheExitHolderAndTheUnitsWaitingForTheStationAreSaved) {
    connectTo(2);
    Piece* holder = finishedAt(1);
    grid().preselectInterfaceExit(*holder);
    // This unit stands on a successor and registers at the machine, so it lies outside the carrier
    // being saved and appears in its text by number.
    Piece* waiting = unitAt(successors[0]);
    waiting->registerAtStation(controller, machine);
    // The call is qualified so that it reaches MatCarrier's list, which is a different one from
    // exitBlockedUnits().
    ASSERT_EQ(grid().MatCarrier::blockingList()->count(), 1u);
    int classNumber = 0;
    int waitingNumber = 0;
    // Object numbers belong to the writer, so those of the unit class and the waiting unit are
    // fetched while it is at hand; the reader needs both.
    const std::string text = file.write([&](ObjFileWriter& writer) {
        EXPECT_TRUE(grid().writeTo(writer));
        classNumber = writer.objectNumber(part);
        waitingNumber = writer.objectNumber(waiting);
    });
    EXPECT_NE(text.find("blkListFwd"), std::string::npos);
    EXPECT_NE(text.find("blockedMU"), std::string::npos);

    file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
    // The table is emptied before anything is registered, so that no number from earlier reading
    // resolves, and both objects are entered before the carrier is read, since its block refers to
    // them.
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(part, classNumber);
    ObjFileReader::registerSavedObject(waiting, waitingNumber);
    auto* copy = new Machine(nullptr, NwObj::modeDerive);
    models->adopt(copy, false);
    TolvaneObject* carrier = ReaderRegistries::readCarrier(file.read(), copy);
    ASSERT_NE(carrier, nullptr);
    // readCarrier hands over a raw pointer, and from here on the copy owns the carrier.
    copy->setCarrier(std::unique_ptr<TolvaneObject>(carrier));
    auto& read = static_cast<ArrayCarrier&>(*copy->getCarrier());
    // The holder and the list are looked at only after the relocation.
    read.relocateCarrier();
    ASSERT_NE(read.unitOnPlace(1), nullptr);
    // The holder is saved inside the block, so the copy must name its own new unit on place 1, not
    // the original. The waiting unit was registered from outside, so the list below names the very
    // same object.
    EXPECT_EQ(read.exitHolder(), read.unitOnPlace(1));
    ASSERT_EQ(read.MatCarrier::blockingList()->count(), 1u);
    EXPECT_EQ(read.MatCarrier::blockingList()->at(0), waiting);
    // The waiting unit now stands in the lists of two machines; the copy's list is dropped by hand
    // before the teardown.
    read.MatCarrier::blockingList()->destroy();
}

TEST_F(ArrayCarrierExitTest, AnotherUnitWaitsInTheExitListUntilTheUnitReadyLastHasLeft) {
    connectTo(2);
    // The first successor is full from the start, so the unit that chooses it has to wait there
    // even once the exit is open.
    Piece* occupying = unitAt(successors[0]);
    ASSERT_TRUE(grid().setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    Piece* first = finishedAt(0);
    Piece* second = finishedAt(1);
    // Units put in directly wait to leave at once. Here their own events are to bring them to the
    // exit, so the flag is taken back first.
    for (Piece* unit : {first, second})
        unit->setWaiting(false);
    // The delays 1 and 2 settle the order: first is ready at 1, second at 2, so second takes over
    // the exit.
    first->scheduleEvent(controller, 1, MatToken::moveStepEventType, grid().placeAtIndex(0), false);
    second->scheduleEvent(controller, 2, MatToken::moveStepEventType, grid().placeAtIndex(1),
                          false);
    ASSERT_TRUE(runUntil(2));
    EXPECT_EQ(grid().exitHolder(), second) << "the unit ready last holds the exit";
    ASSERT_EQ(grid().exitBlockedUnits().size(), 2u) << "both stopped at the locked exit";

    // The opened exit wakes both, the holder first: it waits for its full successor, and the
    // other unit may not leave before it.
    ASSERT_TRUE(grid().setFlagSetting(MatCarrier::FlagSetting::exitLocked, false, true));
    // Opening the exit is followed by an explicit wake. Running until 2 again lets no time pass
    // and handles just the events due now.
    grid().wakeBlockedUnits(*controller);
    ASSERT_TRUE(runUntil(2));
    // The holder is no longer in this list although it has not left: it now waits for its
    // successor, while first is stopped at the exit behind it.
    EXPECT_EQ(grid().exitBlockedUnits(), std::vector<MatToken*>{first});
    EXPECT_EQ(first->element(), grid().placeAtIndex(0));
    EXPECT_EQ(second->element(), grid().placeAtIndex(1));

    // The successor frees its place for the holder; once the holder has left, the other unit
    // goes on to the next successor in turn.
    occupying->scheduleEvent(controller, 1, MatToken::moveStepEventType, station("Away"), false);
    // The delay of 1 counts from time 2, so everything happens at 3: the occupying unit leaves,
    // second takes its place, and the exit set free lets first go on to the other station.
    ASSERT_TRUE(runUntil(3));
    EXPECT_EQ(second->element(), &placeOf(successors[0]));
    EXPECT_EQ(first->element(), &placeOf(successors[1]));
    EXPECT_EQ(grid().exitHolder(), nullptr);
    EXPECT_TRUE(grid().exitBlockedUnits().empty());
}

// A station's choice of its successor, by its own way and by the rule's walk as the station
// asked it before it knew a short answer for a single successor, on twin stations.
class SuccessorChoiceTest : public StationTest {
protected:
    // Besides the successor it holds the state the choice left in the strategy, so a short answer
    // that names the right station but leaves the rule elsewhere is still noticed. The twins share
    // their successors, so comparing pointers is enough.
    struct Choice {
        const Node* successor;
        bool accepted;
        bool starting;
        std::int32_t current;
        bool operator==(const Choice&) const = default;
        // GoogleTest finds this through argument-dependent lookup and prints a failed comparison
        // by station name.
        friend void PrintTo(const Choice& choice, std::ostream* out) {
            *out << (choice.successor ? choice.successor->getName() : "none")
                 << (choice.accepted ? ", accepted" : ", chosen")
                 << (choice.starting ? ", starting at " : ", at ") << choice.current;
        }
    };

    void SetUp() override {
        StationTest::SetUp();
        for (const char* name : {"Asked", "Walked"}) {
            auto* node = new Machine(nullptr, NwObj::modeDerive);
            node->setName(name, 4);
            models->adopt(node, false);
            node->setEventCtl(controller);
            twins.push_back(node);
        }
        unit = unitOf(part);
    }
    // The test below calls TearDown and SetUp between its cases on one and the same fixture.
    // Without clearing, the next case would index the old twins and delete the old arcs a second
    // time.
    void TearDown() override {
        for (NwArc* arc : arcs)
            delete arc;
        arcs.clear();
        twins.clear();
        StationTest::TearDown();
    }
    void connect(Node* from, Node* to) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        arcs.push_back(arc);
    }
    // Both twins lead to the same successors.
    void connectTwins(const std::vector<Node*>& successors) {
        // A twin's rule is rebuilt after all its arcs are attached; a kind or blocking setting
        // made before this call is therefore in force when the rule is built.
        for (Machine* twin : twins) {
            for (Node* successor : successors)
                connect(twin, successor);
            strategy(twin).rebuildIterator();
        }
    }
    static MatCarrier& carrier(Machine* node) {
        return static_cast<MatCarrier&>(*node->getCarrier());
    }
    static MatCarrierSelection& strategy(Machine* node) { return *carrier(node).exitStrategy(); }
    // A strategy may have no rule; then starting is false and -1 takes the place of the kept
    // position.
    Choice stateOf(Machine* node, const Node* successor) const {
        const MatCarrierSelection& settings = strategy(node);
        const SelectionStrategy* rule = settings.iterator();
        return {successor, settings.accepted(), rule && rule->starting(),
                rule ? rule->keptCurrent() : -1};
    }
    // The choice is made while the argument is evaluated, so stateOf reads the strategy as the
    // choice left it.
    Choice asked() { return stateOf(twins[0], carrier(twins[0]).selectSuccessor(*unit)); }
    Choice walked() {
        MatCarrierSelection& settings = strategy(twins[1]);
        // routedUnit is static and shared by all strategies, so it is set for the walk alone and
        // cleared before the other twin is asked.
        MatCarrierSelection::routedUnit = unit;
        // An accepted choice is used up and a new one is made; one not yet accepted stands and is
        // given again.
        NwArc* arc = settings.accepted() ? settings.chooseSuccessor() : settings.currentSuccessor();
        MatCarrierSelection::routedUnit = nullptr;
        BaseNode* successor = arc ? arc->succNode() : nullptr;
        return stateOf(twins[1], successor && successor->isKindOf(Node::Class())
                                     ? static_cast<Node*>(successor)
                                     : nullptr);
    }
    // The unit leaves each twin for the successor chosen last.
    void leave(const Choice& choice) {
        // Both twins hear of the same departure, or their states would drift apart and later steps
        // could not be compared.
        for (Machine* twin : twins)
            strategy(twin).unitLeftTo(*unit, choice.successor);
    }

    std::vector<Machine*> twins;
    std::vector<NwArc*> arcs;
    Piece* unit = nullptr;
};

TEST_F(SuccessorChoiceTest, EveryRuleChoosesAsItsWalkDoes) {
    // The set-up is a function and not data, because twins and stations are made anew for each
    // case; the lambdas reach them through the fixture when they are called.
    struct Case {
        const char* setting;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"a cyclic rule that waits for its single successor",
         [&] { connectTwins({station("Next")}); }},
        {"a cyclic rule with two successors",
         [&] {
             connectTwins({station("Next"), station("Other")});
         }},
        {"a linear rule, which keeps starting with a single successor",
         [&] {
             for (Machine* twin : twins)
                 strategy(twin).setKind(MatCarrierSelection::linear);
             connectTwins({station("Next")});
         }},
        {"a cyclic rule that skips a refusing successor",
         [&] {
             for (Machine* twin : twins)
                 strategy(twin).setBlocking(false);
             connectTwins({station("Next")});
         }},
        {"a kind without a rule",
         [&] {
             for (Machine* twin : twins)
                 strategy(twin).setKind(MatCarrierSelection::relRatio);
             connectTwins({station("Next")});
             // A fatal failure here leaves just the lambda, not the test, so the steps of this
             // case would still run.
             ASSERT_EQ(strategy(twins[0]).iterator(), nullptr);
         }},
        {"an interface as the single successor, which chooses the station behind it",
         [&] {
             // The interface gets its way to "Behind" before the twins are connected to it. The
             // station is then the expected choice, although the twins' arcs end at the interface.
             auto* gate = new Interface(nullptr, NwObj::modeNewClass);
             models->adopt(gate, false);
             connect(gate, station("Behind"));
             connectTwins({gate});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        c.apply();
        // New choices, the standing choice, a choice after the unit left, and after a reset
        // of the rule.
        for (int step = 0; step < 6; ++step) {
            // Steps 0, 2 and 4 make new choices, 1 and 3 repeat the standing one before the unit
            // leaves, and 5 follows the reset made at the end of step 4.
            SCOPED_TRACE(step);
            const Choice expected = walked();
            EXPECT_EQ(asked(), expected);
            if (step == 1 || step == 3)
                leave(expected);
            if (step == 4) {
                for (Machine* twin : twins) {
                    if (SelectionStrategy* rule = strategy(twin).iterator())
                        rule->reset();
                }
            }
        }
        // Each case starts on new twins. The SetUp after the last case leaves a complete fixture
        // for the TearDown that GoogleTest itself calls.
        TearDown();
        SetUp();
    }
}

} // namespace
