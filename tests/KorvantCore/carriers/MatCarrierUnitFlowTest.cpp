/*
 * Runs units through small station networks on a simulated clock and checks what the stations do
 * with them at exact times. The tests schedule move step events for units, let the controller run
 * to a given time, and compare the events left in its list and the state of stations, units and
 * icons with values worked out by hand. UnitFlowTest carries the shared helpers; RoutingTest and
 * EarlyChoiceTest add a router with successors joined by arcs. Delays count from the controller's
 * current time, so the order of scheduling and advancing decides the expected numbers.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/carriers/RandomIterator.h"
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/elements/ElementTestSupport.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class UnitFlowTest : public StationTest {
protected:
    // Gives the node in the folder "Models" a station of one unlimited place.
    template <typename NodeClass> NodeClass* equipped(NodeClass* node) {
        models->adopt(node, false);
        auto carrier = std::make_unique<SingleCarrier>(*node, nullptr, NwObj::modeNewClass);
        // The element keeps a plain pointer to its carrier. That pointer outlives the move below,
        // because moving a unique_ptr hands on the same object.
        carrier->setElement(std::make_unique<PE_Point>(carrier.get()));
        std::uint32_t error = 0;
        carrier->changeCapacity(-1, true, error);
        node->setCarrier(std::move(carrier));
        return node;
    }
    // The unit at "Before" moves into the node's station at the time.
    Piece* enterAt(TestNode* node, double time) {
        Piece* unit = unitAt(station("Before"));
        // The event takes a delay, so the absolute time is reduced by the present one: entering at
        // 20 with the clock at 10 schedules a delay of 10. The time must therefore not lie before
        // now.
        unit->scheduleEvent(controller, time - controller->now(), MatToken::moveStepEventType, node,
                            false);
        // EXPECT is used here because ASSERT returns without a value and cannot stand in a
        // function that returns the unit.
        EXPECT_TRUE(runUntil(time));
        EXPECT_EQ(unit->element(), carrierOf(node).getElement());
        return unit;
    }
    // Lets the clock reach the time.
    void advanceTo(double time) {
        tickAt(time);
        // A failed ASSERT leaves only this helper; the calling test carries on with the clock
        // wherever it stopped.
        ASSERT_TRUE(runUntil(time));
    }
    // Walks the whole event list and keeps the first live record whose receiver is the given
    // object. Dead records are passed over, as they may still stand in the list. The result is
    // null when the object has no live event, which several tests use as proof that nothing was
    // scheduled.
    EventRecord* firstEventOf(const OLObject* receiver) const {
        EventRecord* found = nullptr;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            // Receivers are compared by their OLObject address, so units and carriers can both be
            // looked up.
            if (!found && !record.isDead() && record.receiver->getOLObject() == receiver)
                found = const_cast<EventRecord*>(&record);
        });
        return found;
    }
};

// Entrance timing

struct EntranceCase {
    const char* name;
    // A cycle of 0 leaves the entrance to the recovery alone: exit at 100 and recovery 5 open it
    // at 105, which is 3 after 102.
    double cycle;
    double recovery;
    double exitAt; // -1: no unit has left yet
    double now;
    // The expected time from now until the entrance opens; 0 marks a case in which it is open
    // already.
    double wait;
};

class EntranceTimingTest : public UnitFlowTest, public testing::WithParamInterface<EntranceCase> {};

// The recovery is added to the exit first, then the result is rounded up to a multiple of the
// cycle time. With cycle 10, recovery 5 and an exit at 100, the recovery ends at 105, the next
// multiple is 110, and at 102 the wait is 8.
TEST_P(EntranceTimingTest, WaitsForTheRecoveryAndTheNextMultipleOfTheCycleTime) {
    const EntranceCase& c = GetParam();
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    carrier.cycleTime().setConstant(c.cycle);
    carrier.relaxTime().setConstant(c.recovery);
    // Mode 3 goes with the exit booked below. The tests of the processing end use mode 2 and a
    // recovery that counts from there.
    carrier.setRelaxTimeMode(3, true);
    if (c.exitAt >= 0) {
        advanceTo(c.exitAt);
        // The exit is booked directly, without a unit passing through the station, so the recovery
        // counts from exitAt. The clock has to stand at exitAt before this call.
        carrier.bookExitDone(controller, *unitOf(part));
    }
    advanceTo(c.now);
    // An open entrance may answer with a time already past, so any value up to 0 counts as open; a
    // wait is compared as a number.
    if (c.wait == 0)
        EXPECT_LE(carrier.timeUntilEntranceOpen(controller), 0) << "open";
    else
        EXPECT_NEAR(carrier.timeUntilEntranceOpen(controller), c.wait, 1e-9);
}

// Without a recovery the multiples alone decide: 20 is a multiple of 10 and open, while 21 waits 9
// until 30. In the last case the exit at 100 opens the entrance at 110, which is exactly now.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntranceTimingTest,
    testing::Values(EntranceCase{"onAMultiple", 10, 0, -1, 20, 0},
                    EntranceCase{"betweenMultiples", 10, 0, -1, 21, 9},
                    EntranceCase{"recoveryOnly", 0, 5, 100, 102, 3},
                    EntranceCase{"recoveryThenCycle", 10, 5, 100, 102, 8},
                    // The recovery ends on a multiple: no further cycle is added.
                    EntranceCase{"recoveryEndingOnAMultiple", 10, 10, 100, 102, 8},
                    EntranceCase{"recoveryOver", 10, 5, 100, 110, 0}),
    ParamName<&EntranceCase::name>());

// A station that shows its state with icons shows "working" while its unit is in work, and
// "operational" once the unit has left.
TEST_F(UnitFlowTest, TheIconShowsTheWorkAndOperationalOnceTheUnitLeft) {
    TestNode* node = station("Station");
    carrierOf(node).procTime().setConstant(5);
    // Both icons are there before the unit comes, since the station picks the icon for a state by
    // its name.
    for (const char* name : {"operational", "working"}) {
        IconTable::Icon icon;
        icon.name.assign(name);
        node->addIcon(icon);
    }
    ASSERT_TRUE(node->showsStatusWithIcons());
    // The unit enters at 1 and would be in work until 6. The clock does not move on after this, so
    // the unit is still in work when it is deleted below.
    Piece* unit = enterAt(node, 1);
    EXPECT_STREQ(node->icons().currentIcon().name.getText(), "working");
    // Deleting the unit counts as its leaving: the icon has to change at once, without a further
    // event.
    unit->deleteObject();
    EXPECT_STREQ(node->icons().currentIcon().name.getText(), "operational");
}

// A node that comes to show its state between two units shows it from the next booking on,
// whichever change made it: state icons added, to the node or to the origin whose list it shows,
// or the display of the state switched on, also for a node loaded from a file.
TEST_F(UnitFlowTest, TheIconFollowsTheStateFromTheBookingAfterTheNodeCameToShowIt) {
    const auto addStateIcons = [](TestNode& node) {
        for (const char* name : {"operational", "working"}) {
            IconTable::Icon icon;
            icon.name.assign(name);
            node.addIcon(icon);
        }
    };
    // The icons exist but the display of the state is off, so a later switch of the display is the
    // one change under test.
    const auto withStateHidden = [&](TestNode& node) {
        addStateIcons(node);
        node.setStatusWithIcons(false, true);
    };
    const auto showState = [](TestNode& node) { node.setStatusWithIcons(true, true); };
    TestNode* origin = nullptr;
    // Makes a node derived from a fresh origin and keeps the origin in the outer variable, so that
    // the change between the units can reach it. The case's change relies on this having run
    // first.
    const auto derived = [&] {
        origin = station("Origin");
        auto* node = new TestNode(origin, NwObj::modeDerive);
        node->setName("Station", 4);
        models->adopt(node, false);
        return node;
    };
    // Sends a station with hidden state through a file. The written node is deleted before the
    // other is read and adopted, so the rest of the case works on the node that came from the
    // file.
    const auto loaded = [&] {
        TestNode* written = station("Station");
        withStateHidden(*written);
        file.write([&](ObjFileWriter& writer) { EXPECT_TRUE(written->writeTo(writer)); });
        written->deleteObject();
        auto* read = static_cast<TestNode*>(file.readObjectGroup());
        models->adopt(read, false);
        return read;
    };
    struct Case {
        const char* name;
        std::function<TestNode*()> makeStation; // none: a new station of its own
        // May be empty, and is checked before the call. The change between the units is called
        // without a check, so each case has to give one.
        std::function<void(TestNode&)> beforeTheFirstUnit;
        std::function<void(TestNode&)> betweenTheUnits;
    };
    const Case cases[] = {
        {"state icons added", {}, {}, addStateIcons},
        {"state icons added to the origin",
         derived,
         {},
         [&](TestNode& node) {
             addStateIcons(*origin);
             EXPECT_TRUE(node.icons().sharesEntriesWith(origin->icons()));
         }},
        {"the display switched on", {}, withStateHidden, showState},
        {"the display switched on after loading", loaded, {}, showState},
    };
    for (const Case& c : cases) {
        // Names the case in the output of each failure inside this round of the loop.
        SCOPED_TRACE(c.name);
        // Both stations are made first: a new node's icons count as a change too.
        TestNode* node = c.makeStation ? c.makeStation() : station("Station");
        TestNode* before = station("Before", -1);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->getCarrier(), nullptr);
        // A loaded or derived node brings its carrier along instead of getting a new one from this
        // test, so its class is checked before it is used as a SingleCarrier.
        ASSERT_EQ(node->getCarrier()->getClass(), SingleCarrier::Class());
        carrierOf(node).procTime().setConstant(5);
        if (c.beforeTheFirstUnit)
            c.beforeTheFirstUnit(*node);
        // Brings a new unit in one second from now and returns it while it is at work, since the
        // processing time of 5 has only begun.
        const auto enter = [&] {
            Piece* unit = unitAt(before);
            // The target time is taken before the run, because now() moves on during it.
            const double at = controller->now() + 1;
            unit->scheduleEvent(controller, 1, MatToken::moveStepEventType, node, false);
            EXPECT_TRUE(runUntil(at));
            EXPECT_EQ(unit->element(), carrierOf(node).getElement());
            return unit;
        };
        // The first unit passes while the node does not show its state. Its entry and its leaving
        // must leave the current icon as it was, which also proves that the later icon comes from
        // the change.
        const std::int32_t shown = node->icons().current();
        enter()->deleteObject();
        EXPECT_EQ(node->icons().current(), shown);
        c.betweenTheUnits(*node);
        // The second unit stays in the station, so the icon is read while the state is still
        // "working".
        enter();
        EXPECT_STREQ(node->icons().currentIcon().name.getText(), "working");
    }
}

// A node without state icons whose current icon is a state code still takes its state: the
// stations' kept answers hear of a current icon turning from an index into a state code or
// back, also where a derived table follows its origin, but not of a change from one index to
// another, which the bookings make all the time.
TEST_F(UnitFlowTest, TheCountOfIconChangesMovesWhenACurrentIconTurnsIntoAStateCode) {
    IconTable origin(nullptr, 0);
    origin.appendCopy(IconTable::Icon{});
    // Derived from the first table, so that its current icon can be taken over from there later.
    IconTable turned(&origin, 0);
    turned.turn(1); // its own placement: the current icon alone follows the origin
    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether the change count must move: true when the current icon crosses between an index
        // and a state code, that is between zero or above and below zero.
        bool heard;
    };
    // The cases run in this order on the same two tables, each starting from what the one before
    // left. The origin goes from an index to -1, then to -3, 1 and 0; only the steps to -1 and to
    // 1 cross the border. The derived table crosses it once, when it takes over -1.
    const Case cases[] = {
        {"to a state code", [&] { origin.setCurrent(-1); }, true},
        {"followed by a derived table", [&] { turned.takeCurrentFrom(origin); }, true},
        {"to another state code", [&] { origin.setCurrent(-3); }, false},
        {"back to an index", [&] { origin.setCurrent(1); }, true},
        {"to another index", [&] { origin.setCurrent(0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count belongs to the class and not to one table, so it is read right before the
        // change and compared only for being different, not for how far it moved.
        const std::uint64_t before = IconTable::changeCount();
        c.change();
        EXPECT_EQ(IconTable::changeCount() != before, c.heard);
    }
    // The derived table took over the current icon once and kept it: the origin's later steps to
    // -3, 1 and 0 did not reach it.
    EXPECT_EQ(turned.current(), -1);
    EXPECT_FALSE(turned.sharesRecordWith(origin));
}

// The station holds at most one unblock event. A request for a later time is dropped, and a
// request for an earlier time replaces the event that stands.
TEST_F(UnitFlowTest, TheStationKeepsOneUnblockEventAtTheEarliestTime) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    advanceTo(30);
    // The first argument is a delay: at 30, a delay of 5 gives 35. The following request would
    // give 38, is later, and leaves the event at 35.
    carrier.scheduleUnblock(5, controller);
    carrier.scheduleUnblock(8, controller);
    ASSERT_NE(carrier.unblockEvent(), nullptr);
    EXPECT_EQ(carrier.unblockEvent()->time, 35);
    EXPECT_EQ(pendingEventsOf(&carrier), 1);

    // A delay of 2 gives 32, which is earlier than 35. One pending event afterwards shows that the
    // old one is gone and not merely joined by another.
    carrier.scheduleUnblock(2, controller);
    ASSERT_NE(carrier.unblockEvent(), nullptr);
    EXPECT_EQ(carrier.unblockEvent()->time, 32);
    EXPECT_EQ(pendingEventsOf(&carrier), 1);

    // Its event lets the waiting unit in.
    Piece* waiting = unitAt(station("Before"));
    // Registering makes the unit known to the station as waiting; it has no move event of its own
    // here, so its entry at 32 comes from the station's unblock event.
    waiting->registerAtStation(controller, node);
    ASSERT_TRUE(runUntil(32));
    // The pointer must be cleared once the event has run, or a later request would be compared
    // with a time already past.
    EXPECT_EQ(carrier.unblockEvent(), nullptr);
    EXPECT_EQ(placeOf(node).token(), waiting);
    EXPECT_EQ(waiting->entryTime(), 32);
}

// At 20 a set-up planned to end at 30 has 10 left. The factor 2 turns them into 20, so the new end
// is 20 + 20 = 40.
TEST_F(UnitFlowTest, ASetUpPlannedAnewKeepsItsTimeLeftTimesTheFactor) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    // The type is set first, because planning anew without another type sets up for the type the
    // station has.
    carrier.setSetUpType("A");
    carrier.scheduleSetUpEnd(30, controller);
    advanceTo(20);
    // The answer is false although a set-up runs again afterwards, so callers can't read the state
    // of the set-up from it; isSettingUp tells.
    EXPECT_FALSE(carrier.replanSetUp(controller, 2, std::nullopt, nullptr, false));
    EXPECT_EQ(carrier.remainingSetUpTime(), 20) << "10 s left, twice as long";
    ASSERT_TRUE(carrier.isSettingUp()) << "the set-up for the present type starts again";
    EXPECT_EQ(pendingEventsOf(&carrier), 1) << "its old end is gone";
    // Looks just before and exactly at the new end, which pins it to 40.
    advanceTo(39);
    EXPECT_TRUE(carrier.isSettingUp());
    advanceTo(40);
    EXPECT_FALSE(carrier.isSettingUp());
    EXPECT_EQ(*carrier.setUpType(), "A");
}

// Asked for a certain place, the check leaves the unblock event at that place; asked with null, it
// leaves it at the station. With a cycle time of 10 the entrance is shut at 21, and the event
// stands at 30 in both cases.
TEST_F(UnitFlowTest, WithoutAnElementTheEntranceCheckSchedulesTheStationsOwnEvent) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    carrier.cycleTime().setConstant(10);
    advanceTo(21);
    // The question has a side effect: a refusal because of time also plans the event that will
    // open the entrance.
    EXPECT_FALSE(carrier.mayPassOn(controller, nullptr));
    ASSERT_NE(carrier.unblockEvent(), nullptr);
    EXPECT_EQ(carrier.unblockEvent()->time, 30);
    EXPECT_EQ(placeOf(node).unblockEvent(), nullptr);
}

// Waking

TEST_F(UnitFlowTest, BlockedUnitsAreWokenLastFirstUnlessTheExitIsLocked) {
    SingleCarrier& carrier = carrierOf(station("Station"));
    Piece* first = unitAt(station("First"));
    Piece* second = unitAt(station("Second"));
    Piece* third = unitAt(station("Third"));
    // Added in the order first, second, third; the order in the list decides the order of waking
    // checked below.
    for (Piece* unit : {first, second, third})
        carrier.addBlockedUnit(unit);

    // While the exit is locked, waking does nothing at all: no event is scheduled and the three
    // units stay in the list, so they can still be woken later.
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    carrier.wakeBlockedUnits(*controller);
    EXPECT_TRUE(pendingReceivers().empty());
    EXPECT_EQ(carrier.exitBlockedUnits().size(), 3u);

    // Clears just the flag the station runs with, through another call than the one that set it.
    carrier.setRunFlag(MatCarrier::exitLocked, false);
    carrier.wakeBlockedUnits(*controller);
    // The list is worked off from its end, and woken units are taken out of it, so a second call
    // would not wake them again.
    EXPECT_EQ(pendingReceivers(), (std::vector<const OLObject*>{third, second, first}));
    EXPECT_TRUE(carrier.exitBlockedUnits().empty());
}

// Two reasons to refuse are tried one after the other, each alone: first the stop, then the cycle
// time. The stop count goes back to 0 before the second, as it would hide the other.
TEST_F(UnitFlowTest, AMoveInWaitsForTheStationsServiceAndEntrance) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    Piece* unit = unitOf(part);

    carrier.setStopCount(1);
    EXPECT_FALSE(carrier.mayMoveUnit(&placeOf(node)));
    EXPECT_FALSE(node->canAcceptUnit(*unit, nullptr, -1));

    carrier.setStopCount(0);
    carrier.cycleTime().setConstant(10);
    advanceTo(21);
    // At 21 the next multiple of 10 is 30. The refusal leaves the unblock event at the place that
    // was asked about, so a caller needs no polling.
    EXPECT_FALSE(carrier.mayMoveUnit(&placeOf(node)));
    ASSERT_NE(placeOf(node).unblockEvent(), nullptr);
    EXPECT_EQ(placeOf(node).unblockEvent()->time, 30);

    advanceTo(30);
    EXPECT_TRUE(node->canAcceptUnit(*unit, nullptr, -1));
}

TEST_F(UnitFlowTest, AStationThatSetsUpOnlyWhenEmptyLetsNoUnitInOnceASetUpIsDue) {
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    // The setting alone does not shut the entrance; the next check passes, and only a unit noted
    // for a set-up makes the difference.
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, true, true));
    EXPECT_TRUE(carrier.mayPassOn(controller, nullptr));
    Piece* due = unitOf(part);
    // A noted unit means that a set-up for it is due, even though none is running yet.
    carrier.setSetUpUnit(due);
    EXPECT_FALSE(carrier.mayPassOn(controller, nullptr));
    // The refusal also holds for a unit other than the one the set-up is for, since another entry
    // would keep the station from becoming empty.
    EXPECT_FALSE(node->canAcceptUnit(*unitOf(part), nullptr, -1));

    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpOnlyWhenEmpty, false, true));
    EXPECT_TRUE(carrier.mayPassOn(controller, nullptr)) << "a set-up with units inside";
}

// Processing

// A station node that does not process a unit as soon as it has entered.
class DeferringNode : public TestNode {
public:
    using TestNode::TestNode;
    // The answer false keeps the station from drawing a processing time and from scheduling the
    // unit's next step; the entry itself goes through as usual.
    bool processesEnteredUnitsAtOnce() const override { return false; }
};

// The time is drawn when the processing starts and used up at once by the event: entry at 10 and a
// time of 12 give a step at 22.
TEST_F(UnitFlowTest, AnEnteredUnitIsProcessedForItsDrawnTimeOnlyWhereTheNodeAsks) {
    TestNode* node = station("Station");
    carrierOf(node).procTime().setConstant(12);
    Piece* unit = enterAt(node, 10);
    EXPECT_FALSE(unit->hasFlag(MatToken::waiting));
    EventRecord* step = firstEventOf(unit);
    ASSERT_NE(step, nullptr);
    // The same event type brings a unit into a station and ends its processing there, so the type
    // alone does not tell which of the two is due.
    EXPECT_EQ(step->type, MatToken::moveStepEventType);
    EXPECT_EQ(step->time, 22);
    EXPECT_EQ(unit->rememberedSpeedTime(), -1) << "the drawn time is used up";

    TestNode* deferring = equipped(new DeferringNode("Deferring"));
    carrierOf(deferring).procTime().setConstant(12);
    // This entry is at 20, before the first unit's step at 22, so that step does not mix into the
    // check.
    Piece* held = enterAt(deferring, 20);
    EXPECT_EQ(firstEventOf(held), nullptr);
    EXPECT_EQ(held->rememberedSpeedTime(), -1) << "no time is drawn";
}

TEST_F(UnitFlowTest, AnObservedUnitIsSeenWaitingUntilItsProcessingStarts) {
    TestNode* node = station("Station");
    carrierOf(node).procTime().setConstant(12);
    Piece* unit = unitAt(station("Before"));
    // A local object, which the unit refers to while it is watched. It is therefore removed from
    // the unit before the test ends.
    RecordingObserver observer;
    ASSERT_NE(observer.watch(*unit, "Waiting"), nullptr);
    unit->scheduleEvent(controller, 10 - controller->now(), MatToken::moveStepEventType, node,
                        false);
    ASSERT_TRUE(runUntil(10));
    ASSERT_EQ(unit->element(), carrierOf(node).getElement());
    // Entry and start of processing happen at the same time, 10, so the flag is already off again.
    // The observer alone can show that the unit was waiting in between.
    EXPECT_FALSE(unit->hasFlag(MatToken::waiting));
    // It waits on entry and stops waiting as its processing starts.
    EXPECT_EQ(std::count(observer.told.begin(), observer.told.end(), "Waiting"), 2);
    unit->removeObserver(&observer, 0);
}

// Observers of "Operational" hear of a failure's begin and end, but not while the station is
// stopped, when it was not at work anyway.
TEST_F(UnitFlowTest, ObserversOfOperationalHearOfAFailureUnlessTheStationIsStopped) {
    TestNode* node = station("Station");
    RecordingObserver observer;
    // The returned subject is the object that the observer has to be removed from at the end, so
    // it is kept.
    TolvaneObject* subject = observer.watch(*node, "Operational");
    ASSERT_NE(subject, nullptr);
    const auto told = [&] {
        return std::count(observer.told.begin(), observer.told.end(), "Operational");
    };
    ASSERT_EQ(Request("startFailure").call(*node).getErrorNumber(), 0u);
    ASSERT_TRUE(carrierOf(node).hasFlag(MatCarrier::anyFailed));
    // Counted after each step: one message when the failure begins, a second when it ends.
    EXPECT_EQ(told(), 1);
    ASSERT_EQ(Request("endFailure").call(*node).getErrorNumber(), 0u);
    ASSERT_FALSE(carrierOf(node).hasFlag(MatCarrier::anyFailed));
    EXPECT_EQ(told(), 2);
    // The stop may itself tell the observer, so the count is taken after it, and the failure is
    // compared with that number instead of with a fixed one.
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*node).getErrorNumber(), 0u);
    const auto afterStop = told();
    ASSERT_EQ(Request("startFailure").call(*node).getErrorNumber(), 0u);
    ASSERT_EQ(Request("endFailure").call(*node).getErrorNumber(), 0u);
    // Beginning and end together must add nothing, because the station was not at work before,
    // during or after the failure.
    EXPECT_EQ(told(), afterStop);
    subject->removeObserver(&observer, 0);
}

// Observers of "Operational" hear of a shift pause's begin and end, but not while a stop or a
// failure already keeps the station from its work.
TEST_F(UnitFlowTest, ObserversOfOperationalHearOfAPauseUnlessAStopOrAFailureHoldsTheStation) {
    TestNode* node = station("Station");
    RecordingObserver observer;
    TolvaneObject* subject = observer.watch(*node, "Operational");
    ASSERT_NE(subject, nullptr);
    const auto told = [&] {
        return std::count(observer.told.begin(), observer.told.end(), "Operational");
    };
    // Runs a whole pause and checks at both ends that it really took place; otherwise an unchanged
    // count would prove nothing.
    const auto pauseAndEnd = [&] {
        ASSERT_EQ(Request("startPause").call(*node).getErrorNumber(), 0u);
        ASSERT_TRUE(carrierOf(node).shiftLink().inPause());
        ASSERT_EQ(Request("endPause").call(*node).getErrorNumber(), 0u);
        ASSERT_FALSE(carrierOf(node).shiftLink().inPause());
    };
    // With nothing else holding the station, both ends of the pause are told, which gives the
    // counts 1 and 2.
    ASSERT_EQ(Request("startPause").call(*node).getErrorNumber(), 0u);
    EXPECT_EQ(told(), 1);
    ASSERT_EQ(Request("endPause").call(*node).getErrorNumber(), 0u);
    EXPECT_EQ(told(), 2);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*node).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(false).assign(*node).getErrorNumber(), 0u);
    ASSERT_EQ(Request("startFailure").call(*node).getErrorNumber(), 0u);
    // Taken with the failure running, so that what the stop and the failure told before does not
    // count against the pause.
    const auto whileFailed = told();
    pauseAndEnd();
    EXPECT_EQ(told(), whileFailed);
    // The failure ends before the stop is set, so that in the second round the stop alone holds
    // the station.
    ASSERT_EQ(Request("endFailure").call(*node).getErrorNumber(), 0u);
    ASSERT_EQ(Request("Stopped").boolean(true).assign(*node).getErrorNumber(), 0u);
    const auto whileStopped = told();
    pauseAndEnd();
    EXPECT_EQ(told(), whileStopped);
    subject->removeObserver(&observer, 0);
}

struct SetUpCase {
    const char* name;
    // False means that one set-up serves units of any type; the type is then not compared.
    bool byType;
    const char* type; // "unit": the unit's own name; null: none yet
    // Whether the entering unit must become the one the running set-up is for.
    bool designated;
};

class RunningSetUpTest : public UnitFlowTest, public testing::WithParamInterface<SetUpCase> {};

TEST_P(RunningSetUpTest, AnEnteredUnitWaitsAndIsTheOneSetUpForWhenItsTypeFits) {
    const SetUpCase& c = GetParam();
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpForType, c.byType, true));
    Piece* unit = unitAt(station("Before"));
    // A null type leaves the station without one, which must not count as a match for the unit.
    if (c.type)
        carrier.setSetUpType(std::string(c.type) == "unit" ? unit->getName() : c.type);
    EventRecord running;
    // A bare record is enough to make the station count as setting up; it is not in the
    // controller's list, so the set-up does not end during the test. The station keeps a pointer
    // to this local object, which is why it is taken away again at the end.
    carrier.setSetUpEndEvent(&running);

    unit->scheduleEvent(controller, 10, MatToken::moveStepEventType, node, false);
    EXPECT_TRUE(runUntil(10));
    EXPECT_EQ(unit->element(), &placeOf(node));
    // The unit comes in although a set-up is running, but it waits: the step that would end its
    // processing may not exist yet.
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(firstEventOf(unit), nullptr) << "no processing during the set-up";
    EXPECT_EQ(carrier.setUpUnit(), c.designated ? unit : nullptr);
    carrier.setSetUpEndEvent(nullptr);
}

// Without regard to types the unit is designated at once. With types it must have the very type
// being set up for; another type, or none yet, leaves the set-up without a unit.
INSTANTIATE_TEST_SUITE_P(Cases, RunningSetUpTest,
                         testing::Values(SetUpCase{"anyType", false, nullptr, true},
                                         SetUpCase{"itsType", true, "unit", true},
                                         SetUpCase{"anotherType", true, "Other", false},
                                         SetUpCase{"noTypeYet", true, nullptr, false}),
                         ParamName<&SetUpCase::name>());

struct ProcessingEndCase {
    const char* name;
    bool waiting;
    bool settingUp;
    // The time expected as the last end of processing; -1 when none may be stamped.
    double stamped;
};

class ProcessingEndTest : public UnitFlowTest,
                          public testing::WithParamInterface<ProcessingEndCase> {};

// Long runs move the controller's time base: the stamp is absolute, as the recovery compares.
TEST_P(ProcessingEndTest, TheEndOfProcessingIsStampedForTheRecoveryInAbsoluteTime) {
    const ProcessingEndCase& c = GetParam();
    TestNode* node = station("Station");
    SingleCarrier& carrier = carrierOf(node);
    carrier.relaxTime().setConstant(5);
    // Mode 2 lets the recovery count from the end of processing, so the stamp shows in the
    // entrance time as well.
    carrier.setRelaxTimeMode(2, true);
    Piece* unit = unitAt(node);
    unit->setWaiting(c.waiting);
    EventRecord running;
    if (c.settingUp)
        carrier.setSetUpEndEvent(&running);
    // The unit is already in the station, and the event names its own place, so it stands for the
    // end of processing and not for an entry.
    unit->scheduleEvent(controller, 70000, MatToken::moveStepEventType, &placeOf(node), false);
    ASSERT_TRUE(runUntil(70000));
    // Checks that the time base has really moved. With a base of 0, absolute and relative time
    // would be equal, and a stamp in the wrong one would go unnoticed.
    ASSERT_GT(controller->timeBase(), 0);
    EXPECT_EQ(carrier.lastProcEnd(), c.stamped);
    // The stamp 70000 plus the recovery 5 is 70005, which is 5 from now. A stamp in relative time
    // would give another difference. Without a stamp the entrance is open.
    EXPECT_NEAR(carrier.timeUntilEntranceOpen(controller), c.stamped == -1 ? 0 : 5, 1e-9);
    carrier.setSetUpEndEvent(nullptr);
}

// A unit that still waits, or one whose station is setting up, was not being processed, so its
// step stamps no end.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessingEndTest,
                         testing::Values(ProcessingEndCase{"processed", false, false, 70000},
                                         ProcessingEndCase{"waiting", true, false, -1},
                                         ProcessingEndCase{"duringASetUp", false, true, -1}),
                         ParamName<&ProcessingEndCase::name>());

// The entrance control before the actions

class BeforeActionsTest : public UnitFlowTest {
protected:
    void SetUp() override {
        // The inherited set-up comes first, as it provides the folder and the controller used
        // below.
        UnitFlowTest::SetUp();
        node = station("Station");
        // The method is made before the control is set, so that the name "Entry" has something to
        // refer to.
        method(models, "Entry");
        PathVar entry;
        entry.assignText("Entry");
        carrierOf(node).setControl(MatCarrier::Control::entry, &entry, true);
        ASSERT_TRUE(carrierOf(node).setFlagSetting(MatCarrier::FlagSetting::beforeActionsTrigger,
                                                   true, true));
        coming = unitAt(station("Before"));
        waiting = unitAt(station("Behind"));
        // The move is due at 10. The clock is brought to 9 so that a single step then carries out
        // the entry alone; running to 10 would also carry out the control's event, which is due at
        // the same time, and the state in between could not be seen.
        coming->scheduleEvent(controller, 10, MatToken::moveStepEventType, node, false);
        tickAt(9);
        ASSERT_TRUE(runUntil(9));
        // The move step: the unit enters.
        controller->step();
        ASSERT_EQ(placeOf(node).token(), coming);
        // Registered only once the first unit holds the place, so that it really has to wait
        // behind it.
        waiting->registerAtStation(controller, node);
    }

    TestNode* node = nullptr;
    Piece* coming = nullptr;
    Piece* waiting = nullptr;
};

TEST_F(BeforeActionsTest, TheEnteredUnitWaitsForTheEventAndTheEntranceStaysShut) {
    SingleCarrier& carrier = carrierOf(node);
    EXPECT_TRUE(coming->hasFlag(MatToken::waiting));
    EXPECT_FALSE(carrier.isEntranceOpen());
    // The unit is counted on entry and not when the control is done; the same number after the
    // next step shows that it isn't counted again.
    EXPECT_EQ(carrier.partsSinceSetUp(), 1);
    EventRecord* next = controller->eventList().firstEvent();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->type, MatCarrier::entranceControlDoneEventType);
    EXPECT_EQ(next->receiver->getOLObject(), &carrier);
    // The mark puts the event ahead of others due at 10, so nothing else can happen at the shut
    // entrance first.
    EXPECT_TRUE(next->alwaysFirst);
    EXPECT_EQ(next->time, 10);

    // This step carries out the control's event: it opens the entrance, ends the waiting and
    // starts the processing.
    controller->step();
    EXPECT_TRUE(carrier.isEntranceOpen());
    EXPECT_FALSE(coming->hasFlag(MatToken::waiting));
    EXPECT_EQ(carrier.partsSinceSetUp(), 1) << "the unit is counted once";
    EventRecord* processing = firstEventOf(coming);
    ASSERT_NE(processing, nullptr) << "the station starts the unit's time";
    EXPECT_EQ(processing->type, MatToken::moveStepEventType);
}

TEST_F(BeforeActionsTest, AnEventWhoseUnitHasLeftOpensTheEntranceAgain) {
    SingleCarrier& carrier = carrierOf(node);
    // The unit is taken elsewhere before its event comes.
    ASSERT_TRUE(carrierOf(station("Elsewhere"))
                    .takeUnitIn(*coming, nullptr, -1, MatToken::transferByInsert));
    // Losing the unit does not open the entrance by itself; the pending event still has that task.
    EXPECT_FALSE(carrier.isEntranceOpen());

    // The event has to cope with a unit that is no longer there: it opens the entrance and starts
    // no processing.
    controller->step();
    EXPECT_TRUE(carrier.isEntranceOpen());
    // The waiting unit enters through a further event at the same time, so the clock has to run
    // through the rest of 10.
    ASSERT_TRUE(runUntil(10));
    EXPECT_EQ(placeOf(node).token(), waiting) << "the waiting unit is let in";
}

// Routing by the exit strategy

// A station node that chooses among its successors.
class RoutingNode : public TestNode {
public:
    using TestNode::TestNode;
    // With the answer true the node's carrier gets an exit strategy; a plain station's carrier has
    // none.
    bool usesExitStrategy() const override { return true; }
};

class RoutingTest : public UnitFlowTest {
protected:
    void SetUp() override {
        UnitFlowTest::SetUp();
        // The helper station() makes nodes of the plain class, so the router is built by hand and
        // given its station through equipped.
        router = equipped(new RoutingNode("Router"));
        for (const char* name : {"First", "Second", "Third"}) {
            TestNode* next = station(name);
            auto* arc = new NwArc(nullptr, NwObj::modeDerive);
            // The ends are set before the arc is attached, since attaching enters it at these two
            // nodes. The order of attaching gives the successors their numbers 1, 2 and 3.
            arc->setEnds(router, next);
            arc->attachToNodes();
            arcs.push_back(arc);
            successors.push_back(next);
        }
    }
    void TearDown() override {
        // The fixture owns the arcs. They go before the inherited clean-up, while the nodes they
        // are attached to still exist.
        for (NwArc* arc : arcs)
            delete arc;
        UnitFlowTest::TearDown();
    }
    // Follows the pointer without a check, so it may be used only with a station that has a
    // strategy, such as the router.
    MatCarrierSelection& strategy() { return *carrierOf(router).exitStrategy(); }
    // Units pass the router one after the other, each leaving a second after it came; the
    // 1-based number of the successor each reached, 0 when it stayed.
    std::vector<int> leave(int count) {
        std::vector<int> reached;
        for (int i = 0; i < count; ++i) {
            // A unit that stayed blocks the router, so the loop ends and the result is shorter
            // than count: when the first of four units can't leave, the answer is just {0}.
            if (placeOf(router).token())
                break;
            Piece* unit = unitAt(router);
            // The unit is put straight into the router, and the event at its own place a second
            // later is its leaving.
            unit->scheduleEvent(controller, 1, MatToken::moveStepEventType, &placeOf(router),
                                false);
            EXPECT_TRUE(runUntil(controller->now() + 1));
            // The place the unit now stands on tells which way it took; a unit still in the router
            // matches none.
            auto found = std::find_if(successors.begin(), successors.end(), [&](TestNode* node) {
                return unit->element() == &placeOf(node);
            });
            if (found == successors.end()) {
                reached.push_back(0);
                continue;
            }
            reached.push_back(static_cast<int>(found - successors.begin()) + 1);
            // The successor is free again for the next unit.
            EXPECT_TRUE(carrierOf(station("Away"))
                            .takeUnitIn(*unit, nullptr, -1, MatToken::transferByInsert));
        }
        return reached;
    }

    RoutingNode* router = nullptr;
    std::vector<TestNode*> successors;
    std::vector<NwArc*> arcs;
};

TEST_F(RoutingTest, AStationThatChoosesGetsCyclicBlockingSettings) {
    ASSERT_NE(carrierOf(router).exitStrategy(), nullptr);
    // These are the settings a new strategy starts with; the other tests change them from here.
    EXPECT_EQ(strategy().kind(), MatCarrierSelection::cyclic);
    EXPECT_TRUE(strategy().blocking());
    EXPECT_EQ(carrierOf(successors[0]).exitStrategy(), nullptr);
    // The member for the strategy's setting exists only in the table of a station that has a
    // strategy.
    EXPECT_NE(carrierOf(router).memberTable()->findByName("ExitStrategyBlocking"), nullptr);
    EXPECT_EQ(carrierOf(successors[0]).memberTable()->findByName("ExitStrategyBlocking"), nullptr);
}

TEST_F(RoutingTest, LeavingUnitsGoWhereTheStrategyChoosesAndStartAgainAfterAReset) {
    // The fourth unit starts the round again with the first successor.
    EXPECT_EQ(leave(4), (std::vector<int>{1, 2, 3, 1}));
    carrierOf(router).simReset(*controller);
    // The next in turn would have been 2, so starting with 1 shows that the reset forgot the
    // position.
    EXPECT_EQ(leave(2), (std::vector<int>{1, 2}));
}

TEST_F(RoutingTest, ResetStreamsStartFromTheirInitialState) {
    strategy().setKind(MatCarrierSelection::random);
    carrierOf(router).simReset(*controller);
    SingleCarrier& carrier = carrierOf(router);
    // The iterator belongs to the strategy and depends on its kind, which is why it is looked up
    // after the change to random. The cast gives null for any other kind.
    auto* draws = dynamic_cast<RandomIterator*>(strategy().iterator());
    ASSERT_NE(draws, nullptr);
    // A separate stream in its default state supplies the expected numbers, so none have to be
    // written down here.
    RandomStream initial;
    initial.setDefaultState();
    const double first = initial.nextUniform();
    const double second = initial.nextUniform();
    // This draw also moves the stream on, so the reset below has something to undo.
    ASSERT_NE(carrier.randomStream().nextUniform(), first) << "seeded for the run";

    carrier.resetRandomStreams();
    EXPECT_EQ(carrier.randomStream().nextUniform(), first);
    // Comparing two numbers shows that the stream goes on from the start and did not merely repeat
    // a value.
    EXPECT_EQ(carrier.randomStream().nextUniform(), second);
    EXPECT_EQ(draws->stream().nextUniform(), first);

    // A station placed in a folder anew starts its streams again.
    models->release(router);
    // By now the streams have moved on, so drawing the first number again proves a new start
    // caused by the adoption.
    ASSERT_TRUE(root->adopt(router, false));
    EXPECT_EQ(carrier.randomStream().nextUniform(), first);
    EXPECT_EQ(draws->stream().nextUniform(), first);
}

TEST_F(RoutingTest, UnitsWaitingForWorkersAreWokenFirstFirstAndDroppedWhenTheyLeave) {
    strategy().setKind(MatCarrierSelection::requestWorker);
    // The cast is valid only because the kind was just set to requestWorker; other kinds keep
    // other data.
    auto& waiting = static_cast<MatCarrierSelection::RequestWorkerData&>(*strategy().data());
    Piece* first = unitAt(router);
    Piece* second = unitAt(station("Elsewhere"));
    Piece* third = unitAt(station("Further"));
    waiting.waiting = {first, second, third};

    // Takes the first unit out of the list and schedules its move step, with the given successor
    // as sender.
    carrierOf(router).wakeFirstWaitingUnit(controller, successors[0]);
    EXPECT_EQ(waiting.waiting, (std::vector<MatToken*>{second, third}));
    EventRecord* step = firstEventOf(first);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->type, MatToken::moveStepEventType);
    EXPECT_EQ(step->sender->getOLObject(), successors[0]);
    // Without a controller the unit still leaves the list, but no event can be scheduled for it.
    carrierOf(router).wakeFirstWaitingUnit(nullptr, successors[0]);
    EXPECT_EQ(waiting.waiting, std::vector<MatToken*>{third});
    EXPECT_EQ(firstEventOf(second), nullptr) << "no controller, no step";

    // A waiting unit that leaves the station is no longer waiting there.
    waiting.waiting = {first, third};
    // Here nobody wakes the unit; leaving the station is enough to take it out of the list, which
    // otherwise would keep a unit that is elsewhere.
    ASSERT_TRUE(
        carrierOf(station("Away")).takeUnitIn(*first, nullptr, -1, MatToken::transferByInsert));
    EXPECT_EQ(waiting.waiting, std::vector<MatToken*>{third});
}

TEST_F(RoutingTest, WithoutBlockingAFullSuccessorIsSkipped) {
    strategy().setBlocking(false);
    // The second successor is full, so the cyclic turn passes over it: 1, 3 and again 1, 3.
    unitAt(successors[1]);
    EXPECT_EQ(leave(4), (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(RoutingTest, WithBlockingTheUnitWaitsForItsSuccessor) {
    // With the linear kind the first successor is the choice, and blocking makes the unit hold to
    // it although the second and third are free.
    strategy().setKind(MatCarrierSelection::linear);
    Piece* occupying = unitAt(successors[0]);
    EXPECT_EQ(leave(1), (std::vector<int>{0}));
    // The first successor frees its place: the waiting unit follows.
    occupying->scheduleEvent(controller, 1, MatToken::moveStepEventType, successors[2], false);
    // One second covers both moves: the occupying unit goes to the third successor, and the freed
    // place draws in the unit that waited.
    ASSERT_TRUE(runUntil(controller->now() + 1));
    // The helper does not hand out the unit, so it is recognised by exclusion: somebody stands
    // there, and it isn't the one who left.
    EXPECT_NE(placeOf(successors[0]).token(), nullptr);
    EXPECT_NE(placeOf(successors[0]).token(), occupying);
}

// The early choice of the way through a frame interface

struct EarlyChoiceCase {
    const char* name;
    // Changes the settings after the router's choice stands on the gate.
    void (*change)(MatCarrierSelection& router, MatCarrierSelection& gate);
    // Whether the unit must settle its exit ahead under these settings.
    bool chooses;
};

// The first case changes nothing and is the one that must choose. Each other case changes a single
// setting that has to prevent the early choice, so a failure points at that setting.
const EarlyChoiceCase earlyChoiceCases[] = {
    {"chosen", [](MatCarrierSelection&, MatCarrierSelection&) {}, true},
    {"routerSkipsRefusingSuccessors",
     [](MatCarrierSelection& router, MatCarrierSelection&) { router.setBlocking(false); }, false},
    {"routerHandsUnitsToWorkers",
     [](MatCarrierSelection& router, MatCarrierSelection&) {
         router.setKind(MatCarrierSelection::requestWorker);
     },
     false},
    {"routerChoosesByAttribute",
     [](MatCarrierSelection& router, MatCarrierSelection&) {
         router.setKind(MatCarrierSelection::muAttribute);
     },
     false},
    {"gateSkipsRefusingExits",
     [](MatCarrierSelection&, MatCarrierSelection& gate) { gate.setBlocking(false); }, false},
};

class EarlyChoiceTest : public UnitFlowTest, public testing::WithParamInterface<EarlyChoiceCase> {
protected:
    void SetUp() override {
        UnitFlowTest::SetUp();
        router = equipped(new RoutingNode("Router"));
        gate = new Interface(nullptr, NwObj::modeDerive);
        gate->setName("Gate", 4);
        models->adopt(gate, false);
        // The gate is joined before the side station and is therefore the router's first choice.
        // The side station gives the router something to choose between.
        join(router, gate);
        join(router, station("Side"));
        for (const char* name : {"X", "Y"})
            exits.push_back(join(gate, station(name)));
        passing = unitAt(station("Elsewhere"));
    }
    void TearDown() override {
        for (NwArc* arc : arcs)
            delete arc;
        UnitFlowTest::TearDown();
    }
    // Remembers each arc for the clean-up and returns it, so that the gate's exits can be kept
    // apart from the others.
    NwArc* join(Node* from, Node* to) {
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(from, to);
        arc->attachToNodes();
        arcs.push_back(arc);
        return arc;
    }
    MatCarrierSelection& routerStrategy() { return *carrierOf(router).exitStrategy(); }
    // The router's choice stands on the gate, which chose its first exit for a unit that
    // has since passed: the gate is free to choose again.
    void standOnFreeGate() {
        // The unit being routed is a static member shared by all strategies. It is set for this
        // one choice and cleared right after, so that later choices don't take it for theirs.
        MatCarrierSelection::routedUnit = passing;
        // The router's answer is already the arc behind the gate: choosing the gate includes the
        // gate's own choice among its exits.
        ASSERT_EQ(routerStrategy().chooseSuccessor(), exits[0]);
        MatCarrierSelection::routedUnit = nullptr;
        ASSERT_FALSE(routerStrategy().accepted());
        // Only the gate is told that the unit has passed. The router is not, so its choice still
        // stands on the gate while the gate itself is free.
        gate->exitStrategy().unitLeftTo(*passing, static_cast<Node*>(exits[0]->succNode()));
        ASSERT_TRUE(gate->readyToChooseAhead());
    }

    RoutingNode* router = nullptr;
    Interface* gate = nullptr;
    std::vector<NwArc*> exits;
    std::vector<NwArc*> arcs;
    Piece* passing = nullptr;
};

TEST_P(EarlyChoiceTest, AUnitSettlesItsExitThroughTheInterfaceItsStationStandsOn) {
    const EarlyChoiceCase& c = GetParam();
    Piece* unit = unitAt(router);
    standOnFreeGate();
    // The change must follow the router's choice; made before, it could alter the choice itself.
    c.change(routerStrategy(), gate->exitStrategy());

    carrierOf(router).preselectInterfaceExit(*unit);
    if (!c.chooses) {
        // accepted() is true while no choice is pending, so here the gate is as free as before the
        // call.
        EXPECT_TRUE(gate->exitStrategy().accepted()) << "the gate made no choice";
        EXPECT_EQ(unit->wayChosenThrough(), nullptr);
        return;
    }
    // The gate gave its first exit to the passing unit, so the cyclic turn brings the second one
    // for this unit.
    EXPECT_FALSE(gate->exitStrategy().accepted()) << "the gate's choice stands for the unit";
    EXPECT_EQ(gate->exitStrategy().currentArc(), exits[1]) << "the next exit in turn";
    EXPECT_EQ(unit->wayChosenThrough(), gate);

    // Once chosen, the unit does not move the gate's rule on again during its stay.
    gate->exitStrategy().unitLeftTo(*passing, static_cast<Node*>(exits[1]->succNode()));
    // The gate has been freed and could choose again, but the unit already carries its way. The
    // unchanged arc shows that the turn was not used up twice.
    carrierOf(router).preselectInterfaceExit(*unit);
    EXPECT_TRUE(gate->exitStrategy().accepted());
    EXPECT_EQ(gate->exitStrategy().currentArc(), exits[1]);

    // A new run forgets the choice.
    unit->simReset(*controller);
    EXPECT_EQ(unit->wayChosenThrough(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyChoiceTest, testing::ValuesIn(earlyChoiceCases),
                         ParamName<&EarlyChoiceCase::name>());

TEST_F(EarlyChoiceTest, AUnitThatBecomesReadyChoosesAndTakesThatExit) {
    Piece* unit = unitAt(router);
    unit->setWaiting(false);
    standOnFreeGate();
    // The exit the gate would choose later is full when the unit arrives at its exit; it
    // waits for the exit it chose when it became ready.
    TestNode* second = static_cast<TestNode*>(exits[1]->succNode());
    // Fills the exit that is next in turn, so the early choice has a visible price: the first exit
    // is free, yet the unit must wait.
    Piece* occupying = unitAt(second);
    unit->scheduleEvent(controller, 1, MatToken::moveStepEventType, &placeOf(router), false);
    // At 1 the unit becomes ready, settles its exit through the gate and finds it full.
    ASSERT_TRUE(runUntil(1));
    EXPECT_EQ(unit->wayChosenThrough(), gate);
    EXPECT_EQ(unit->element(), &placeOf(router)) << "it waits for its exit";
    EXPECT_FALSE(gate->exitStrategy().accepted());

    // The place is freed one second later, at 2, and the waiting unit moves in during the same
    // run.
    occupying->scheduleEvent(controller, 1, MatToken::moveStepEventType, station("Away"), false);
    ASSERT_TRUE(runUntil(2));
    EXPECT_EQ(unit->element(), &placeOf(second));
    EXPECT_EQ(unit->wayChosenThrough(), nullptr) << "the choice ends with the stay";
    EXPECT_TRUE(gate->exitStrategy().accepted()) << "the gate chooses anew for the next unit";
}

// The set-up after a number of parts

struct PartsSetUpCase {
    const char* name;
    bool partsMode;
    int parts;
    double setUpTime;
    bool settingUp;
    // The number of parts counted since the last set-up, as it must read at the end: 0 after a
    // set-up has started, otherwise the parts that passed.
    std::int32_t partsAfter;
};

class PartsSetUpTest : public RoutingTest, public testing::WithParamInterface<PartsSetUpCase> {};

TEST_P(PartsSetUpTest, TheSetUpStartsWithoutAUnitOnceTheCountedPartsAreReleased) {
    const PartsSetUpCase& c = GetParam();
    SingleCarrier& carrier = carrierOf(router);
    carrier.procTime().setConstant(1);
    carrier.prepTime().setConstant(c.setUpTime);
    ASSERT_TRUE(carrier.setFlagSetting(MatCarrier::FlagSetting::setUpForType, false, true));
    carrier.setSetUpAfterParts(3, true);
    // Set after the number of parts, so that the case decides on the mode and not the call before.
    carrier.setRunFlag(MatCarrier::nPartsSetUpMode, c.partsMode);
    ASSERT_TRUE(carrier.hasFlag(MatCarrier::autoSetUp));
    // Together with the unlimited successors below, this makes sure that no unit is held back in
    // the router; the count depends on each part leaving.
    strategy().setBlocking(false);
    std::uint32_t error = 0;
    for (TestNode* next : successors)
        ASSERT_TRUE(carrierOf(next).changeCapacity(-1, true, error));

    Piece* last = nullptr;
    for (int i = 0; i < c.parts; ++i) {
        // Parts enter at 10, 20 and 30 and leave one second later, when their processing time of 1
        // is over.
        last = enterAt(router, 10.0 * (i + 1));
        ASSERT_TRUE(runUntil(controller->now() + 1));
        ASSERT_NE(last->element(), &placeOf(router)) << "part " << i + 1 << " has left";
    }
    EXPECT_EQ(carrier.isSettingUp(), c.settingUp);
    EXPECT_EQ(carrier.partsSinceSetUp(), c.partsAfter);
    // The set-up is for the type of the part that left last, so the type does not change through
    // it.
    EXPECT_EQ(carrier.setUpType(), carrier.setUpTypeOf(*last)) << "set up for the same type";
    EXPECT_EQ(carrier.setUpUnit(), nullptr) << "a set-up after parts is for no unit";
    if (c.settingUp) {
        ASSERT_NE(carrier.setUpEndEvent(), nullptr);
        // With three parts the set-up starts at 31, as the last part leaves, and its end is due at
        // 41.
        EXPECT_EQ(carrier.setUpEndEvent()->time, controller->now() + c.setUpTime);
    }
}

// In the second case the set-up time is 0: no set-up is seen running, and the count stays at 3.
// Two parts do not reach the limit of 3 and leave the count at 2.
INSTANTIATE_TEST_SUITE_P(Cases, PartsSetUpTest,
                         testing::Values(PartsSetUpCase{"afterTheThirdPart", true, 3, 10, true, 0},
                                         PartsSetUpCase{"zeroTimeOnlyEndsIt", true, 3, 0, false, 3},
                                         PartsSetUpCase{"notInPartsMode", false, 3, 10, false, 3},
                                         PartsSetUpCase{"beforeTheThirdPart", true, 2, 10, false,
                                                        2}),
                         ParamName<&PartsSetUpCase::name>());

// Failures by operating time

TEST_F(RoutingTest, OperatingTimeFailuresCountOnlyTheTimeAUnitWasWorkedOn) {
    SingleCarrier& carrier = carrierOf(router);
    carrier.procTime().setConstant(60);
    FailureManager& failures = carrier.failures();
    failures.setModesRestricted(false);
    Failure& failure = failures.addDefaultFailure();
    failure.changeMode(Failure::modeOperatingTime);
    // The failure is due after 100 s of work, not after 100 s on the clock.
    failure.interval().setConstant(100);
    failure.duration().setConstant(10);
    failures.scheduleInitialFailures(*controller);
    EXPECT_EQ(failure.failEvent(), nullptr) << "the idle station's clock stands";

    // 60 s of work, then the station stands idle.
    enterAt(router, 10);
    // The whole 60 s are added when the unit starts, in advance of the work.
    EXPECT_DOUBLE_EQ(failure.workSum(), 60) << "the unit's working time counts as it starts";
    EXPECT_EQ(failure.failEvent(), nullptr) << "60 s of work do not reach the interval";
    advanceTo(75);
    ASSERT_NE(placeOf(successors[0]).token(), nullptr) << "the first unit has left at 70";
    EXPECT_EQ(failure.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(failure.workSum(), 60);

    // The next unit is taken out after 20 of its 60 s: the time it was not worked on does not
    // count, however early it left.
    Piece* early = enterAt(router, 80);
    // The unit started at 80, so at 100 it has been worked on for 20 s. Together with the first
    // unit's 60 s that makes 80.
    advanceTo(100);
    const char* error = nullptr;
    ASSERT_TRUE(
        early->moveByMethod(MatToken::transferByInsert, station("Away"), -1, controller, error));
    // With the unit gone the clock of work stands again, so no failure may stay planned.
    EXPECT_EQ(failure.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(failure.workSum(), 80);

    // The third unit's work brings the clock to the interval 20 s after it started.
    enterAt(router, 120);
    // From 80 there are 20 s left to the interval of 100, and the unit entered at 120, which gives
    // 140.
    ASSERT_NE(failure.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(failure.failEvent()->time, 140);
    // Stops just short of the failure, so that the single step is the failure's own event.
    ASSERT_TRUE(runUntil(139));
    controller->step();
    EXPECT_DOUBLE_EQ(controller->now(), 140);
    EXPECT_TRUE(carrier.hasFlag(MatCarrier::anyFailed));
}

TEST_F(RoutingTest, AStopHoldsTheWorkingTimeFailureWithTheTimeItHasLeft) {
    SingleCarrier& carrier = carrierOf(router);
    carrier.procTime().setConstant(100);
    FailureManager& failures = carrier.failures();
    failures.setModesRestricted(false);
    Failure& byWork = failures.addDefaultFailure();
    byWork.changeMode(Failure::modeOperatingTime);
    byWork.interval().setConstant(50);
    byWork.duration().setConstant(10);
    // Keeps the mode it was made with, which follows simulation time, as the contrast to the
    // failure by work.
    Failure& byClock = failures.addDefaultFailure();
    byClock.interval().setConstant(500);
    byClock.duration().setConstant(10);
    failures.scheduleInitialFailures(*controller);

    enterAt(router, 10);
    ASSERT_NE(byWork.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(byWork.failEvent()->time, 60) << "50 s into the unit's 100 s";
    advanceTo(30);
    carrier.stop(controller);
    EXPECT_EQ(byWork.failEvent(), nullptr);
    // The failure was due at 60 and the stop came at 30, so 30 s are kept as the time left.
    EXPECT_DOUBLE_EQ(byWork.failDelay(), 30);
    ASSERT_NE(byClock.failEvent(), nullptr) << "simulation time goes on";
    EXPECT_DOUBLE_EQ(byClock.failEvent()->time, 500);
    advanceTo(50);
    carrier.resume(controller);
    ASSERT_NE(byWork.failEvent(), nullptr);
    // Resumed at 50 with 30 s left: the failure is now due at 80.
    EXPECT_DOUBLE_EQ(byWork.failEvent()->time, 80);
    EXPECT_DOUBLE_EQ(byWork.workSum(), 100) << "the unit's time still lies ahead";
}

TEST_F(RoutingTest, APauseHoldsAFailureByAvailableTimeUntilThePauseEnds) {
    SingleCarrier& carrier = carrierOf(router);
    FailureManager& failures = carrier.failures();
    Failure& failure = failures.addDefaultFailure();
    failure.changeMode(Failure::modeAvailableTime);
    failure.interval().setConstant(50);
    failure.duration().setConstant(10);
    failures.scheduleInitialFailures(*controller);
    ASSERT_NE(failure.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(failure.failEvent()->time, 50);

    advanceTo(40);
    // The pause lasts 30 s, from 40 to 70, and ends by itself without a request.
    Request("startPause").number(30, TransientObject::kindTime).call(*router);
    EXPECT_EQ(failure.failEvent(), nullptr) << "no failure begins in the pause";
    // The failure was due at 50, which is 10 s after the pause began; this rest is kept while no
    // event stands.
    EXPECT_DOUBLE_EQ(failure.failDelay(), 10);
    // Running to 70 carries out the end of the pause, which plans the failure again from there
    // with the kept 10 s.
    ASSERT_TRUE(runUntil(70));
    EXPECT_FALSE(carrier.isPaused());
    ASSERT_NE(failure.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(failure.failEvent()->time, 80) << "10 s after the pause";
}

} // namespace
