/*
 * Exercises how a material unit schedules, holds, replaces and drops its one pending event while
 * stations halt, refuse it or let it in. The fixture builds an event controller, a class "Part", a
 * station "Source" and one unit standing on it; each test then sets station state by hand, queues
 * events and steps the controller to a chosen time. Results are read from the unit's pending
 * event, the controller's event list, the blocking lists of the stations and the entered list of
 * the test station. A held step is still the unit's pending event but is not in the controller's
 * list, so many tests check both places. The clock moves through handled events, so a test that
 * needs a certain time queues a tick before it runs.
 */
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/RandomTimeHolder.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/broker/BrokerTestNode.h"
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// An element of a station whose carrier says whether it is halted.
class StationElement : public TestElement {
public:
    // An element without a carrier counts as running, so the pointer is tested before the carrier
    // is asked.
    bool isInterrupted() const override { return carrier() && carrier()->isInterrupted(); }
};

// A station that takes units while it has room.
class TestStationNode : public Node {
public:
    // The carrier has to be installed before the element is linked, because carrier() dereferences
    // what setCarrier stored. The link is made in both directions: the element asks the carrier
    // whether it is halted, and the carrier knows the element it serves.
    explicit TestStationNode(const char* name) : Node(nullptr, modeDerive) {
        setName(name, 4);
        setCarrier(std::make_unique<TestStationCarrier>(*this, nullptr, modeNewClass));
        element.setCarrier(&carrier());
        carrier().element = &element;
    }

    NwObj* cloneObject(int) override { return nullptr; }
    // The unit, the place and the position play no part: a test opens or closes the station
    // through hasRoom alone.
    bool canAcceptUnit(MatToken&, ProdElement*, double) override { return hasRoom; }
    // Moves the unit by pointing it at this station's element and notes the arrival. It does not
    // look at hasRoom, so a caller that skips canAcceptUnit gets the unit in even when the station
    // is full.
    bool insertUnit(MatToken& unit, ProdElement*, double, int) override {
        unit.setElement(&element);
        entered.push_back(&unit);
        return true;
    }
    // The cast is unchecked and holds because the constructor installs a TestStationCarrier.
    // Giving a station another kind of carrier would break it.
    TestStationCarrier& carrier() const { return static_cast<TestStationCarrier&>(*getCarrier()); }

    bool hasRoom = true;
    StationElement element;
    // Arrivals in order, without ownership. Nothing is taken out when a unit leaves or is deleted,
    // so this is a history and not the present content.
    std::vector<MatToken*> entered;
};

// A unit that carries others on an element of its own.
class ContainerPiece : public Piece {
public:
    class Hold : public StationElement {
    public:
        int unitCount() const override { return static_cast<int>(carried.size()); }
        // There is no range check; the index must lie between 0 and unitCount() - 1.
        MatToken* unitAt(int index) const override { return carried[index]; }
        std::vector<MatToken*> carried;
    };

    // Makes the piece a station for other units: its own carrier and the hold point at each other,
    // as in TestStationNode. The carried list starts empty, and tests fill it by hand.
    ContainerPiece() : Piece(nullptr, modeDerive) {
        setCarrier(std::make_unique<TestStationCarrier>(*this, nullptr, modeNewClass));
        hold.setCarrier(static_cast<MatCarrier*>(getCarrier()));
        static_cast<TestStationCarrier*>(getCarrier())->element = &hold;
    }

    Hold hold;
};

class MatTokenMoveEventsTest : public UnitTest {
protected:
    // The base fixture runs first, since units, models and the class helpers used here come from
    // it. The unit ends up on the source's element with no event scheduled, and the end time of
    // 100000 lies far beyond the times used in the tests.
    void SetUp() override {
        UnitTest::SetUp();
        controller = new EventCtl(0);
        units->adopt(controller, false);
        controller->setEnd(100000);
        part = pieceClass("Part");
        source = new TestStationNode("Source");
        models->adopt(source, false);
        unit = unitOf(part);
        unit->setElement(&source->element);
    }

    // Handles events up to and including the time.
    void runUntil(double time) {
        while (EventRecord* next = controller->eventList().firstEvent()) {
            if (next->time > time)
                break;
            controller->step();
        }
    }
    // A tick at the time, so that the clock stands there once it is handled.
    void tickAt(double time) {
        auto* record = (new EventRecord)->init(time, 99, *source, nullptr);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(controller->insertEvent(record), nullptr);
    }
    // Lists the receivers in the order of the event list, so a test can check the place of an
    // event as well as its presence. Dead records may still sit in the list and are skipped. Held
    // events do not show up here.
    std::vector<const OLObject*> pendingReceivers() const {
        std::vector<const OLObject*> receivers;
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            if (!record.isDead())
                receivers.push_back(record.receiver->getOLObject());
        });
        return receivers;
    }
    // Counts by object identity; each comparison adds 0 or 1. A result of 0 next to a non-null
    // pendingEvent() is the mark of a held event.
    int pendingEventsOf(const MatToken* of) const {
        int count = 0;
        for (const OLObject* receiver : pendingReceivers())
            count += receiver == of;
        return count;
    }

    // Plain pointers filled by SetUp for each test.
    EventCtl* controller = nullptr;
    Piece* part = nullptr;
    TestStationNode* source = nullptr;
    Piece* unit = nullptr;
};

// The replacement rule

TEST_F(MatTokenMoveEventsTest, SameMoveStepOfferedTwiceKeepsTheFirstRecordAndItsPlace) {
    // A second unit's step is queued between the two offers for the first unit. If the repeated
    // offer made a new record, the first unit would fall behind the other one in the list.
    Piece* other = unitOf(part);
    other->setElement(&source->element);
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    EventRecord* first = unit->pendingEvent();
    other->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);

    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    EXPECT_EQ(unit->pendingEvent(), first);
    // The same step once more, now as a finished record passed to setNextEvent. Type, time and
    // sender match the pending one, so the pending record must win here too.
    auto* offered =
        (new EventRecord)->init(0, MatToken::moveStepEventType, *unit, &source->element);
    unit->setNextEvent(controller, offered);
    EXPECT_EQ(unit->pendingEvent(), first);
    EXPECT_EQ(pendingReceivers(), (std::vector<const OLObject*>{unit, other}));

    // Another sender replaces the step.
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, source, false);
    EXPECT_NE(unit->pendingEvent(), first);
    EXPECT_EQ(pendingEventsOf(unit), 1);
    // A replacement loses the old place: the order was unit, other and is now other, unit.
    EXPECT_EQ(pendingReceivers().back(), unit);
}

TEST_F(MatTokenMoveEventsTest, EventsDroppedByAResetAreNoLongerPending) {
    Piece* other = unitOf(part);
    other->setElement(&source->element);
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    // The reset is requested as a command, so the queue has to be worked off before its effect can
    // be checked.
    controller->requestReset();
    while (executeNextCommand()) {
    }
    // The dropped record must not stay reachable through the unit. A stale pointer could come to
    // mean a record that serves another unit later.
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    // The next run: a record made for another unit must stay the other unit's.
    other->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    // Scheduling for this unit replaces whatever it believes to be pending. With a stale pointer
    // to the other unit's record, that event would be lost and the first count below would be 0.
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, source, false);
    EXPECT_EQ(pendingEventsOf(other), 1);
    EXPECT_EQ(pendingEventsOf(unit), 1);
}

TEST_F(MatTokenMoveEventsTest, StepDueWhileTheStationIsStoppedIsHeldWithItsRemainingDelay) {
    // The step is due at 30. At 10 the station stops and 20 remain; the wait ends at 50, so the
    // step falls due at 50 + 20 = 70. Both ticks are queued at clock 0, which makes their delays
    // equal to the times at which they are handled.
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    tickAt(10);
    tickAt(50);
    runUntil(10);
    source->carrier().setStopCount(1);
    unit->beginWaiting(*controller, false);
    ASSERT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    // While held, the record's time is a remaining delay and no longer a point in time: 30 - 10 =
    // 20.
    EXPECT_EQ(unit->pendingEvent()->time, 20);
    EXPECT_EQ(pendingEventsOf(unit), 0);

    // Runs past 30, the time at which the step would have finished the unit had it stayed in the
    // list. A finished time of -1 means not finished.
    runUntil(50);
    EXPECT_EQ(unit->finishedTime(), -1) << "held over the stop";
    source->carrier().setStopCount(0);
    unit->endWaiting(*controller, false);
    EXPECT_FALSE(unit->hasFlag(MatToken::rememberedEv));
    EXPECT_EQ(unit->pendingEvent()->time, 70);
    runUntil(70);
    EXPECT_EQ(unit->finishedTime(), 70);
}

TEST_F(MatTokenMoveEventsTest, NewEventsAreHeldWhileTheStationIsHaltedExceptVehicleEvents) {
    // The halt comes from the power flag here; the stop count is still 0.
    source->carrier().setRunFlag(MatCarrier::poweringUpDown, true);
    unit->scheduleEvent(controller, 5, MatToken::moveStepEventType, &source->element, false);
    EXPECT_TRUE(unit->hasFlag(MatToken::rememberedEv)) << "powering up or down halts too";

    // The start takes the place of the held step and goes into the event list although the station
    // is still powering.
    unit->startMove(controller, &source->element, true);
    EXPECT_FALSE(unit->hasFlag(MatToken::rememberedEv)) << "but does not hold a start";
    EXPECT_EQ(pendingEventsOf(unit), 1);

    // The station is now halted in two ways, since the power flag was never cleared. The vehicle
    // event has to reach the event list all the same.
    source->carrier().setStopCount(1);
    unit->scheduleEvent(controller, 5, MatToken::vehicleUnheldEventType, nullptr, false);
    EXPECT_FALSE(unit->hasFlag(MatToken::rememberedEv));
    EXPECT_EQ(pendingEventsOf(unit), 1);
    unit->setNextEvent(controller, nullptr);
    EXPECT_EQ(pendingEventsOf(unit), 1) << "a pending type-59 event stays";
}

TEST_F(MatTokenMoveEventsTest, EndOfAPoweringOnlyWaitLeavesOneEvent) {
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    // The flag is set by hand, so the end of the wait meets a unit that was blocked and also has a
    // live step due at 30.
    unit->setFlag(MatToken::wasBlocked, true);
    unit->endWaiting(*controller, true);
    EXPECT_EQ(pendingEventsOf(unit), 1);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    // The step at 30 gives way to one that is due at once. Leaving both in the list would make the
    // count 2.
    EXPECT_EQ(unit->pendingEvent()->time, 0);
    EXPECT_FALSE(unit->hasFlag(MatToken::wasBlocked));
}

// A unit registered at a station it waits for goes on when that station wakes it, not when its
// own station works again: its held step stays held.
TEST_F(MatTokenMoveEventsTest, EndOfAWaitOfARegisteredUnitChangesNothing) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    source->carrier().setStopCount(1);
    unit->beginWaiting(*controller, false);
    ASSERT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    unit->registerAtStation(controller, *next);
    // A block begin of -1 stands for a unit that is not registered anywhere, so this confirms the
    // registration before the stop is lifted.
    ASSERT_NE(unit->blockBegin(), -1);
    source->carrier().setStopCount(0);
    unit->endWaiting(*controller, false);
    EXPECT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    EXPECT_EQ(pendingEventsOf(unit), 0);
    // The stop began at clock 0, so the whole delay of 30 is what was held.
    EXPECT_EQ(unit->pendingEvent()->time, 30) << "still the delay held";
}

// A worker's event on its way to the unit stays whatever the element offers next.
TEST_F(MatTokenMoveEventsTest, APendingWorkerEventSurvivesEveryReplan) {
    unit->scheduleEvent(controller, 5, MatToken::workerEventType, source, false);
    EventRecord* worker = unit->pendingEvent();
    ASSERT_NE(worker, nullptr);
    // The offer is due at 0, earlier than the worker's event at 5. Being earlier does not let it
    // take over.
    unit->setNextEvent(
        controller,
        (new EventRecord)->init(0, MatToken::moveStepEventType, *unit, &source->element));
    EXPECT_EQ(unit->pendingEvent(), worker) << "an offered step";
    unit->setNextEvent(controller, nullptr);
    EXPECT_EQ(unit->pendingEvent(), worker) << "nothing offered";
    EXPECT_EQ(pendingEventsOf(unit), 1);
    // The event was not moved to another time either: it is still due at 5, as scheduled.
    EXPECT_EQ(worker->time, 5);
}

TEST_F(MatTokenMoveEventsTest, FrozenStepBecomesTheRemainingTime) {
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    EXPECT_EQ(unit->exitTime(), 30);
    tickAt(10);
    runUntil(10);
    // At clock 10 the step due at 30 has 20 left. The factor 0.5 scales that, so 10 is stored as
    // the remaining time and the event goes away.
    unit->pauseRemainingTime(*controller, 0.5);
    EXPECT_EQ(unit->remainingTime(), 10);
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_EQ(pendingEventsOf(unit), 0);
    // With its step frozen the unit has no known exit, which exitTime() reports as the largest
    // double.
    EXPECT_EQ(unit->exitTime(), std::numeric_limits<double>::max());
}

TEST_F(MatTokenMoveEventsTest, HeldStepOfARunningStationIsNotFrozen) {
    // The stop holds the step as soon as it is scheduled. A held step must not be frozen on top of
    // that, or its delay would be kept in two places.
    source->carrier().setStopCount(1);
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    ASSERT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    unit->pauseRemainingTime(*controller, 1);
    EXPECT_EQ(unit->remainingTime(), -1) << "only a failed or paused station freezes it";
    EXPECT_NE(unit->pendingEvent(), nullptr);
}

TEST_F(MatTokenMoveEventsTest, HoldingToggleKeepsTheRemainingDelay) {
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    tickAt(10);
    runUntil(10);
    // The same call works both ways: it takes a live event out of the list and holds it, or puts a
    // held one back. Out at clock 10, the step due at 30 becomes a delay of 20; back in at clock
    // 10, it is due at 10 + 20 = 30 again.
    unit->reinsertRememberedEvent(*controller);
    ASSERT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    EXPECT_EQ(unit->pendingEvent()->time, 20);
    EXPECT_EQ(unit->exitTime(), 20) << "the delay of a held step";
    EXPECT_EQ(pendingEventsOf(unit), 0);
    unit->reinsertRememberedEvent(*controller);
    EXPECT_FALSE(unit->hasFlag(MatToken::rememberedEv));
    EXPECT_EQ(unit->pendingEvent()->time, 30);
    EXPECT_EQ(pendingEventsOf(unit), 1);
}

// Offers that the pending event outlives

TEST_F(MatTokenMoveEventsTest, MootSpeedEventBecomesImmediateWithoutAcceleration) {
    // The conveyor runs at 1 and the unit is at that speed already.
    unit->setMotion(1, 0, {});
    unit->scheduleEvent(controller, 5, MatToken::speedReachedEventType, &source->element, false);
    auto* offered = (new EventRecord)->init(3, MatToken::moveStepEventType, *unit, nullptr);
    unit->setNextEvent(controller, offered);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->type, MatToken::speedReachedEventType);
    // The pending event keeps its type and sender, but its time drops from 5 to 0, as the unit
    // already has the speed it was waiting for. The offered step at 3 is not taken.
    EXPECT_EQ(unit->pendingEvent()->time, 0);
    EXPECT_EQ(unit->pendingEvent()->sender->getOLObject(), &source->element);
    EXPECT_EQ(pendingEventsOf(unit), 1);

    // Still accelerating: the offer is dropped and the pending event stays.
    unit->setMotion(1, 0.5, {});
    // Read again at this point, since the previous offer may have left another record pending.
    EventRecord* pending = unit->pendingEvent();
    unit->setNextEvent(controller,
                       (new EventRecord)->init(3, MatToken::moveStepEventType, *unit, nullptr));
    EXPECT_EQ(unit->pendingEvent(), pending);
    EXPECT_EQ(pendingEventsOf(unit), 1);

    // A stop event is moot once the unit stands.
    unit->setMotion(0, 0, {});
    unit->scheduleEvent(controller, 5, MatToken::stopEventType, &source->element, false);
    // Offering nothing is enough to trigger the check: the stop event moves from 5 to 0 instead of
    // being removed.
    unit->setNextEvent(controller, nullptr);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->type, MatToken::stopEventType);
    EXPECT_EQ(unit->pendingEvent()->time, 0);
}

TEST_F(MatTokenMoveEventsTest, StandingVehicleKeepsItsReplanEvent) {
    // No motion has been set on the unit, so it stands. An empty offer then leaves the very same
    // record pending.
    unit->scheduleEvent(controller, 5, MatToken::vehicleReplanEventType, &source->element, false);
    EventRecord* pending = unit->pendingEvent();
    unit->setNextEvent(controller, nullptr);
    EXPECT_EQ(unit->pendingEvent(), pending);
    EXPECT_EQ(pendingEventsOf(unit), 1);

    // At speed 2 the same empty offer clears the event, so the unit's motion decides whether it is
    // kept.
    unit->setMotion(2, 0, {});
    unit->setNextEvent(controller, nullptr);
    EXPECT_EQ(unit->pendingEvent(), nullptr) << "a moving vehicle lets it go";
}

TEST_F(MatTokenMoveEventsTest, RemainingProcessingTime) {
    // Without a step there is no processing time to report, and the answer is -1 and not 0.
    EXPECT_EQ(unit->remainingProcessingTime(), -1);
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    tickAt(10);
    runUntil(10);
    EXPECT_EQ(unit->remainingProcessingTime(), 20);
    // Holding turns the due time 30 into a delay of 20. The answer must stay 20 although the
    // record now has to be read differently.
    unit->reinsertRememberedEvent(*controller);
    EXPECT_EQ(unit->remainingProcessingTime(), 20) << "held";
    // A finished unit has 0 left even though its held step is still there; being finished takes
    // precedence.
    unit->setFinishedTime(10);
    EXPECT_EQ(unit->remainingProcessingTime(), 0);
}

TEST_F(MatTokenMoveEventsTest, LeavingTheElementDropsRegistrationsAndTheEvent) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    unit->registerAtStation(controller, next);
    ASSERT_EQ(next->carrier().blockingList()->count(), 1u);
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    // Leaving must clean up on both sides: the other station's blocking list loses the unit, and
    // the unit loses its block begin and its event.
    unit->leaveElement();
    EXPECT_EQ(next->carrier().blockingList()->count(), 0u);
    EXPECT_EQ(unit->blockBegin(), -1);
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_EQ(pendingEventsOf(unit), 0);

    // The second round uses a held step. It is not in the event list, so it can only be dropped
    // through the unit, and its flag must go with it.
    source->carrier().setStopCount(1);
    unit->scheduleEvent(controller, 30, MatToken::moveStepEventType, &source->element, false);
    ASSERT_TRUE(unit->hasFlag(MatToken::rememberedEv));
    unit->leaveElement();
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_FALSE(unit->hasFlag(MatToken::rememberedEv));
}

TEST_F(MatTokenMoveEventsTest, StatisticsRestartWithTheRunAndTheStatisticsStart) {
    // The call is a toggle: made without this check, it would switch off statistics that are
    // already on.
    if (!unit->statistics())
        unit->toggleStatistics();
    ASSERT_NE(unit->statistics(), nullptr);
    tickAt(10);
    runUntil(10);
    // Gives the reset something to clear; a figure that was 0 beforehand would prove nothing.
    unit->statistics()->addWait(4, UnitStatistics::production);
    unit->simReset(*controller);
    EXPECT_EQ(unit->statistics()->start, 10);
    EXPECT_EQ(unit->statistics()->of(UnitStatistics::production).wait, 0);

    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    unit->registerAtStation(controller, next);
    // The clock stands at 10, so the tick is handled at 25. The unit has been registered since 10,
    // and the statistics reset moves the begin of its wait from 10 to 25.
    tickAt(15);
    runUntil(25);
    unit->resetStatistics(*controller);
    EXPECT_EQ(unit->blockBegin(), 25) << "waiting counts from the statistics start";
    EXPECT_EQ(unit->statistics()->start, 25);
}

// Hears whatever the unit tells the observers of its Finished attribute.
class FinishedListener : public Object {
public:
    // Counts each message, whatever its entry, kind or name. What the count means depends on the
    // member the listener was registered for.
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override {
        ++messages;
    }
    int messages = 0;
};

// What a reset clears, set on a unit beforehand, and what the reset leaves.
struct ResetCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    void (*prepare)(Piece& unit, FinishedListener& listener);
    bool (*cleared)(const Piece& unit, const FinishedListener& listener);
};

// Each case gets its own run of SetUp, so what one case prepares on the unit does not reach the
// next.
class MatTokenResetTest : public MatTokenMoveEventsTest,
                          public ::testing::WithParamInterface<ResetCase> {};

// Prepares, resets and checks in that order. The preparing functions return nothing, so a failed
// assertion in one ends that function only and the reset still runs.
TEST_P(MatTokenResetTest, AResetLeavesTheUnitAsAFreshOneAndTellsItsObservers) {
    FinishedListener listener;
    GetParam().prepare(*unit, listener);
    unit->simReset(*controller);
    EXPECT_TRUE(GetParam().cleared(*unit, listener));
    // The listener is a local of this test and the unit outlives it, so it is taken off before the
    // scope ends. This runs for the cases that never registered it as well.
    unit->removeObserver(&listener, 0);
}

const ResetCase resetCases[] = {
    {"SensorPositionsOfAMotionRecord",
     [](Piece& unit, FinishedListener&) {
         unit.setLastSensorFrontPos(5);
         unit.setLastSensorRearPos(4);
     },
     [](const Piece& unit, const FinishedListener&) {
         return unit.lastSensorFrontPos() == -1 && unit.lastSensorRearPos() == -1;
     }},
    {"RememberedSpeedTimeWithoutAMotionRecord",
     [](Piece& unit, FinishedListener&) { unit.setRememberedSpeedTime(3); },
     [](const Piece& unit, const FinishedListener&) { return unit.rememberedSpeedTime() == -1; }},
    {"FinishedTime", [](Piece& unit, FinishedListener&) { unit.setFinishedTime(7); },
     [](const Piece& unit, const FinishedListener&) { return unit.finishedTime() == -1; }},
    {"ItsAttributesDrawAnew",
     [](Piece& unit, FinishedListener&) {
         NwObjRequest create("createAttr");
         create.text("t").text("randtime");
         ASSERT_TRUE(create.call(unit));
         NwObjRequest exponential("t");
         ASSERT_TRUE(exponential.rest("setParam").text("Exponential").real(10).call(unit));
         NwObjRequest roll("t");
         ASSERT_TRUE(roll.rest("rollDice").call(unit));
         // The check after the reset looks for 0. A draw of 0 would let the case pass without any
         // reset, so it is ruled out first.
         ASSERT_NE(roll.result().getNumber(), 0);
     },
     [](const Piece& unit, const FinishedListener&) {
         // The attribute itself must survive the reset; only its drawn value goes back to 0.
         const FreeAttr* attribute = unit.findAttribute(ZYQ_TableString("t").getEntry());
         return attribute && attribute->randomTime()->value() == 0;
     }},
    {"TheStationOfAUnitThatCarriesUnits",
     [](Piece& unit, FinishedListener&) {
         // Gives the unit a carrier of its own with a stop count of 1, so the reset has to reach
         // beyond the unit's own fields.
         unit.setCarrier(std::make_unique<TestStationCarrier>(unit, nullptr, NwObj::modeNewClass));
         static_cast<MatCarrier*>(unit.getCarrier())->setStopCount(1);
     },
     [](const Piece& unit, const FinishedListener&) {
         return static_cast<const MatCarrier*>(unit.getCarrier())->stopCount() == 0;
     }},
    {"UnfinishedUnitsObserversAreTold",
     [](Piece& unit, FinishedListener& listener) {
         ZYQ_TableString finished("Finished");
         std::uint64_t entry = 0;
         // The unit is never finished in this case, so its finished time is -1 before and after.
         // The observers must hear of the reset although the value does not change.
         unit.addObserver(entry, &listener, finished.getEntry());
     },
     [](const Piece& unit, const FinishedListener& listener) {
         return unit.finishedTime() == -1 && listener.messages > 0;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, MatTokenResetTest, ::testing::ValuesIn(resetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Finishing tells the observers of each of the two members that follow it.
TEST_F(MatTokenMoveEventsTest, AFinishedTimeTellsTheObserversOfFinishedAndOfFinishedTime) {
    // Raised before each use, so the passes set 2 and then 3. The second pass therefore sets a new
    // value and not the one already there.
    double time = 1;
    for (const char* member : {"Finished", "FinishedTime"}) {
        SCOPED_TRACE(member);
        // A new listener for each member, so the expected count of 1 belongs to this member's
        // registration alone.
        FinishedListener listener;
        std::uint64_t entry = 0;
        ZYQ_TableString name(member);
        unit->addObserver(entry, &listener, name.getEntry());
        unit->setFinishedTime(++time);
        EXPECT_EQ(listener.messages, 1);
        unit->removeObserver(&listener, 0);
    }
}

TEST_F(MatTokenMoveEventsTest, AResetWithdrawsTheRequestOfTheUnitsImporter) {
    auto* brokerNode = new BrokerTestNode("Broker");
    models->adopt(brokerNode, false);
    unit->createImporters();
    ImpPlace& importer = *unit->importers()->processingImporter();
    ResImporter::Alternatives services;
    services.emplace_back().addService("Worker", 1);
    importer.setServiceSets(std::move(services), true);
    importer.setBrokerPath(brokerNode->getPath().value().c_str(), true);
    // Confirms that the path led to the broker of the test node. Otherwise an empty request list
    // at the end would say nothing.
    ASSERT_EQ(importer.broker(), &brokerNode->broker);
    ASSERT_TRUE(importer.requestServices(nullptr, nullptr, nullptr, 2, false));
    // No worker has been offered to the broker, so the request stays open and the reset has
    // something to withdraw.
    ASSERT_EQ(brokerNode->broker.openRequests().size(), 1u);
    unit->simReset(*controller);
    EXPECT_TRUE(brokerNode->broker.openRequests().empty());
}

TEST_F(MatTokenMoveEventsTest, InitStatRestartsTheStatisticsAndWithResetTheCreationTimes) {
    Piece* other = unitOf(part);
    for (Piece* each : {unit, other}) {
        if (!each->statistics())
            each->toggleStatistics();
        // A creation time of 3 differs from all clock times used below, so a restart cannot be
        // mistaken for the old value.
        each->setCreationTime(3);
    }
    tickAt(10);
    runUntil(10);
    NwObjRequest plain("initStat");
    // Without an argument only the statistics start moves to 10; the creation time stays 3.
    ASSERT_TRUE(plain.call(*unit));
    EXPECT_EQ(unit->statistics()->start, 10);
    EXPECT_EQ(unit->creationTime(), 3);

    // Ten more from clock 10, handled at 20.
    tickAt(10);
    runUntil(20);
    NwObjRequest withReset("initStat");
    withReset.boolean(true);
    // Called on the class and not on a unit, with true as its argument: both units take 20 as
    // creation time.
    ASSERT_TRUE(withReset.call(*part));
    EXPECT_EQ(unit->creationTime(), 20) << "the class's units restart too";
    EXPECT_EQ(other->creationTime(), 20);
    EXPECT_EQ(other->statistics()->start, 20);
    EXPECT_FALSE(MatToken::resetCreationTimes()) << "only for that call";

    tickAt(10);
    runUntil(30);
    // A plain statistics reset at 30 must leave the creation time at 20. It would become 30 if the
    // setting of the earlier call were still in force.
    unit->resetStatistics(*controller);
    EXPECT_EQ(unit->creationTime(), 20);
}

// Transfer

TEST_F(MatTokenMoveEventsTest, UnitWaitsRegisteredAtItsSuccessorUntilItFrees) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    // The station is closed before the step runs, so the transfer is refused and the unit has to
    // register.
    next->hasRoom = false;
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, next, true);
    runUntil(0);
    EXPECT_TRUE(next->entered.empty());
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->blockBegin(), 0);
    ASSERT_EQ(next->carrier().blockingList()->count(), 1u);
    EXPECT_EQ(next->carrier().blockingList()->at(0), unit);

    tickAt(8);
    runUntil(8);
    // Room alone does not bring the unit in: the station has to wake its first waiting unit. The
    // run that follows handles what the wake queued for time 8.
    next->hasRoom = true;
    next->carrier().wakeFirstWaiting(*controller);
    runUntil(8);
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{unit}));
    EXPECT_EQ(unit->element(), &next->element);
    EXPECT_FALSE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->blockBegin(), -1);
    EXPECT_EQ(next->carrier().blockingList()->count(), 0u);
    // Passing on clears the finished time, so the unit counts as unfinished in its new place.
    EXPECT_EQ(unit->finishedTime(), -1);
}

TEST_F(MatTokenMoveEventsTest, UnitStoppedAtALockedExitGoesOnOnceTheExitOpens) {
    TestStationCarrier& station = source->carrier();
    ASSERT_TRUE(station.setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    // The step is due at once and finds the exit locked. The unit then waits on the carrier's list
    // with no event of its own, so nothing but a wake or a new start can move it.
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    runUntil(0);
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->pendingEvent(), nullptr);
    EXPECT_EQ(station.exitBlockedUnits(), (std::vector<MatToken*>{unit}));

    ASSERT_TRUE(station.setFlagSetting(MatCarrier::FlagSetting::exitLocked, false, true));
    station.wakeBlockedUnits(*controller);
    EXPECT_TRUE(station.exitBlockedUnits().empty());
    ASSERT_NE(unit->pendingEvent(), nullptr) << "the unlock starts it again";
    EXPECT_EQ(unit->pendingEvent()->type, MatToken::moveStepEventType);

    // A unit that starts otherwise leaves the list too.
    ASSERT_TRUE(station.setFlagSetting(MatCarrier::FlagSetting::exitLocked, true, true));
    // The step queued by the wake has not been handled yet. It now meets the lock again and puts
    // the unit back on the list.
    runUntil(0);
    ASSERT_EQ(station.exitBlockedUnits(), (std::vector<MatToken*>{unit}));
    // The exit is still locked here. Starting the unit takes it off the list, so a later unlock
    // does not start it a second time.
    unit->startMove(controller, &source->element, false);
    EXPECT_TRUE(station.exitBlockedUnits().empty());
}

TEST_F(MatTokenMoveEventsTest, RefusedTransferIsRememberedForTheNextPassOn) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    next->hasRoom = false;
    const char* error = nullptr;
    EXPECT_FALSE(unit->moveByMethod(MatToken::transferByTransfer, next, -1, controller, error));
    // A full station is a refusal and not an error, so the text pointer stays null.
    EXPECT_EQ(error, nullptr);
    EXPECT_TRUE(unit->hasFlag(MatToken::unblockWithTransfer));
    // A second refusal, by another kind of move, must not register the unit twice for entry: after
    // the wake it is in the list of entered units once.
    EXPECT_FALSE(unit->moveByMethod(MatToken::transferByMove, next, -1, controller, error));

    next->hasRoom = true;
    next->carrier().wakeFirstWaiting(*controller);
    runUntil(0);
    EXPECT_FALSE(unit->hasFlag(MatToken::unblockWithTransfer));
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{unit}));
}

TEST_F(MatTokenMoveEventsTest, ExplicitMovesCheckTheirDestination) {
    Piece* carried = unitOf(part);
    carried->setLocation(unit);
    struct Case {
        NwObj* destination;
        double position;
        const char* message;
    };
    // A position of -1 passes as no position given, so those rows fail on the destination: the
    // unit itself, a unit located in it, and an object that is no place. The row with -2 has a
    // proper station and fails on the position.
    const Case cases[] = {
        {unit, -1, MatToken::ownContentText},
        {carried, -1, MatToken::ownContentText},
        {source, -2, MatToken::negativeValueText},
        {controller, -1, MatToken::notADestinationText},
    };
    for (const Case& c : cases) {
        const char* error = nullptr;
        EXPECT_FALSE(unit->moveByMethod(MatToken::transferByInsert, c.destination, c.position,
                                        controller, error));
        EXPECT_STREQ(error, c.message);
    }
    // A rejected call must not leave a step behind that would move the unit later.
    EXPECT_EQ(unit->pendingEvent(), nullptr);
}

TEST_F(MatTokenMoveEventsTest, ExitControlDecidesInsteadOfTheStep) {
    method(models, "Leave");
    PathVar exit;
    exit.assignText("Leave");
    source->carrier().setControl(MatCarrier::Control::exit, &exit, true);
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    runUntil(0);
    // The control is queued as a call and not run on the spot. Until it is answered the unit stays
    // on the source and waits.
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Leave(Source)"});
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->element(), &source->element);
    EXPECT_EQ(unit->rememberedSpeedTime(), -1);
    EXPECT_EQ(unit->rememberedSpeed(), MatToken::noRememberedSpeed);

    // A station that pulls the finished unit passes it on when the control runs once only.
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    // Answers the queued call so that the queue is empty; a call found there later must then come
    // from the second step.
    answerQueuedCalls(true);
    ASSERT_TRUE(
        source->carrier().setFlagSetting(MatCarrier::FlagSetting::exitControlOnce, true, true));
    // The step now names the next station as its sender. With the control set to run once, no
    // further call is queued and the unit goes in.
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, next, false);
    runUntil(0);
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{unit}));
}

TEST_F(MatTokenMoveEventsTest, UnitWithoutDestinationWaitsForEverySuccessor) {
    auto* first = new TestStationNode("First");
    auto* second = new TestStationNode("Second");
    models->adopt(first, false);
    models->adopt(second, false);
    for (TestStationNode* next : {first, second}) {
        // Successors are found through arcs, so each station needs one from the source, attached
        // at both ends.
        auto* arc = new NwArc(nullptr, NwObj::modeDerive);
        arc->setEnds(source, next);
        arc->attachToNodes();
        models->adopt(arc, false);
    }
    // Moves the clock off zero, so that a block begin of 4 must come from the clock.
    tickAt(4);
    runUntil(4);
    unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, &source->element, false);
    runUntil(4);
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    EXPECT_EQ(unit->blockBegin(), 4);
    EXPECT_EQ(second->carrier().blockingList()->count(), 1u);
    EXPECT_EQ(first->carrier().blockingList()->count(), 1u);
    // The registrations are kept on both sides: one entry in each station's list and two on the
    // unit.
    EXPECT_EQ(unit->blockers().count(), 2u);

    first->carrier().wakeFirstWaiting(*controller);
    runUntil(4);
    EXPECT_EQ(first->entered, (std::vector<MatToken*>{unit}));
    // The second station still lists no unit after the first took it; a leftover entry would let
    // it wake a unit that has already gone.
    EXPECT_EQ(second->carrier().blockingList()->count(), 0u) << "every registration ends";
}

TEST_F(MatTokenMoveEventsTest, UnblockControlOfTheDestinationChoosesInstead) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    method(models, "Pull");
    PathVar pull;
    pull.assignText("Pull");
    next->carrier().setControl(MatCarrier::Control::pull, &pull, true);

    const char* error = nullptr;
    EXPECT_FALSE(unit->moveByMethod(MatToken::transferByMove, next, -1, controller, error));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"Pull(Next)"});
    // The station has room, so it is the control and not a lack of space that keeps the unit out.
    EXPECT_TRUE(next->entered.empty());
    EXPECT_TRUE(unit->hasFlag(MatToken::waiting));
    ASSERT_EQ(next->carrier().blockingList()->count(), 1u) << "it waits for the control's choice";
    answerQueuedCalls(true);

    // Pulled by the station, or released after a refused transfer, the unit goes in.
    EXPECT_TRUE(unit->transferTo(controller, next, nullptr, nullptr, -1, true,
                                 MatToken::transferByTransfer));
    // The control must not be asked again for a unit it has let through, or the unit would be sent
    // back to waiting.
    EXPECT_TRUE(queuedCalls().empty());
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{unit}));
}

// The moves of the method language

TEST_F(MatTokenMoveEventsTest, MoveMembersAnswerWhetherTheUnitMoved) {
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    next->hasRoom = false;

    NwObjRequest refused("umsetzen");
    refused.object(next);
    // The call answers true when the member was found and handled, also for a refused move.
    // Whether the unit moved is in the result, and errors are read from the request.
    ASSERT_TRUE(refused.call(*unit));
    EXPECT_EQ(refused.result().getKind(), TransientObject::kindBoolean);
    EXPECT_FALSE(refused.result().getBoolean());
    EXPECT_TRUE(unit->hasFlag(MatToken::unblockWithTransfer)) << "a refused transfer";

    NwObjRequest onto("insert");
    onto.object(unit);
    ASSERT_TRUE(onto.call(*unit));
    EXPECT_EQ(onto.errorText(), MatToken::ownContentText);

    NwObjRequest negative("move");
    // In the method language -1 is a negative position and an error, whereas moveByMethod accepts
    // -1 as no position.
    negative.object(next).real(-1);
    ASSERT_TRUE(negative.call(*unit));
    EXPECT_EQ(negative.errorText(), MatToken::negativeValueText);

    Interpreter::setStatementsForbidden(true);
    NwObjRequest inFormula("move");
    inFormula.object(next);
    ASSERT_TRUE(inFormula.call(*unit));
    // The switch is static and outlives the request. It is turned off before the last move, which
    // would otherwise be rejected as well.
    Interpreter::setStatementsForbidden(false);
    EXPECT_EQ(inFormula.error(), 8518u);

    next->hasRoom = true;
    NwObjRequest moved("move");
    moved.object(next);
    ASSERT_TRUE(moved.call(*unit));
    EXPECT_TRUE(moved.result().getBoolean());
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{unit}));
}

// A station that keeps the units put into it in a folder, or refuses to take them in.
class KeepingStation : public TestStationNode {
public:
    // Holds a reference to the folder, which therefore has to outlive the station.
    KeepingStation(const char* name, NwObjFolder& keep) : TestStationNode(name), keep(keep) {}
    bool insertUnit(MatToken& unit, ProdElement* place, double position, int mode) override {
        // Refuses before the unit is adopted or recorded, so a refused unit leaves no trace here.
        // This comes after canAcceptUnit has agreed, which makes it a second way for an entry to
        // fail.
        if (refusesInsert)
            return false;
        // The folder takes in the new unit before the base class places it, so a unit made by a
        // create call has a location.
        keep.adopt(&unit, false);
        return TestStationNode::insertUnit(unit, place, position, mode);
    }

    NwObjFolder& keep;
    bool refusesInsert = false;
};

TEST_F(MatTokenMoveEventsTest, CreateMakesAUnitInTheDestinationOrNone) {
    auto* next = new KeepingStation("Next", *units);
    models->adopt(next, false);
    // Taken once the station exists, so later differences come from the units that the create
    // calls make or delete.
    const std::int64_t objects = NwObj::liveCount();
    struct Case {
        const char* name;
        bool hasRoom;
        bool refusesInsert;
    };
    // The first case fails before entry, the second when the unit is already being put in. Both
    // must answer with no value and leave the number of objects unchanged.
    for (const Case& refused :
         {Case{"no room", false, false}, Case{"insert refused", true, true}}) {
        SCOPED_TRACE(refused.name);
        next->hasRoom = refused.hasRoom;
        next->refusesInsert = refused.refusesInsert;
        NwObjRequest create("create");
        create.object(next);
        ASSERT_TRUE(create.call(*unit));
        EXPECT_EQ(create.result().getKind(), TransientObject::kindVoid);
        EXPECT_EQ(NwObj::liveCount(), objects) << "no unit left behind";
    }
    next->hasRoom = true;
    next->refusesInsert = false;

    NwObjRequest notAStation("erzeugen");
    notAStation.object(units);
    ASSERT_TRUE(notAStation.call(*unit));
    EXPECT_EQ(notAStation.errorText(), MatToken::notAPlaceText);

    NwObjRequest fromClass("create");
    fromClass.object(next);
    ASSERT_TRUE(fromClass.call(*part));
    ASSERT_EQ(fromClass.result().getKind(), TransientObject::kindObject);
    auto* made = static_cast<MatToken*>(fromClass.result().getObjectIfObject());
    EXPECT_FALSE(made->isClass());
    EXPECT_EQ(made->origin(), part);
    EXPECT_EQ(next->entered, (std::vector<MatToken*>{made}));

    NwObjRequest classRecord("create");
    classRecord.object(next).real(-1).boolean(true);
    ASSERT_TRUE(classRecord.call(*part));
    // Asking for the record fails on a class. The unit had already entered by then, which is why
    // the history holds 2 while the object count has grown by 1. The second entry no longer points
    // at a live unit, so only the size is checked.
    EXPECT_EQ(classRecord.error(), 8523u);
    EXPECT_EQ(next->entered.size(), 2u);
    EXPECT_EQ(NwObj::liveCount(), objects + 1) << "the second unit is deleted again";

    // A copy of a unit with its record takes the unit's creation time and figures up to now.
    unit->setCreationTime(-20);
    // The clock stands at 0, so a start and last time of -20 give 20 time units that are not yet
    // accounted for. The copy is brought up to date and shows 20; the original must keep 0.
    unit->statistics()->start = unit->statistics()->last = -20;
    unit->setFlag(MatToken::waiting, true);
    NwObjRequest withRecord("create");
    withRecord.object(next).real(-1).boolean(true);
    ASSERT_TRUE(withRecord.call(*unit));
    ASSERT_EQ(withRecord.result().getKind(), TransientObject::kindObject);
    auto* copy = static_cast<MatToken*>(withRecord.result().getObjectIfObject());
    ASSERT_NE(copy, unit);
    EXPECT_EQ(copy->creationTime(), -20);
    ASSERT_NE(copy->statistics(), nullptr);
    EXPECT_EQ(copy->statistics()->start, -20);
    EXPECT_EQ(copy->statistics()->coverage, 20);
    EXPECT_EQ(unit->statistics()->coverage, 0) << "the unit's own record stays";
}

TEST_F(MatTokenMoveEventsTest, OutInMovesTheStepOfAUnitInProcessAndSendsAFinishedOneOut) {
    unit->scheduleEvent(controller, 10, MatToken::moveStepEventType, nullptr, false);
    NwObjRequest quiet("outIn");
    // For a unit still in process a negative time is accepted and changes nothing.
    quiet.real(-1);
    ASSERT_TRUE(quiet.call(*unit));
    EXPECT_NE(quiet.result().getKind(), TransientObject::kindError);
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->time, 10) << "a negative time leaves the step as it was";

    NwObjRequest sooner("austrittIn");
    sooner.real(4);
    ASSERT_TRUE(sooner.call(*unit));
    ASSERT_NE(unit->pendingEvent(), nullptr);
    EXPECT_EQ(unit->pendingEvent()->type, MatToken::moveStepEventType);
    // At clock 0 the step moves from 10 to 4. It stays a normal step, and no remaining time is
    // stored.
    EXPECT_EQ(unit->pendingEvent()->time, 4);
    EXPECT_EQ(unit->remainingTime(), -1);

    runUntil(4);
    ASSERT_TRUE(unit->isFinished());
    NwObjRequest negative("outIn");
    // Once the unit is finished the same argument is an error: there is no running step to leave
    // alone.
    negative.real(-1);
    ASSERT_TRUE(negative.call(*unit));
    EXPECT_EQ(negative.error(), 8523u);

    NwObjRequest again("outIn");
    again.real(3);
    ASSERT_TRUE(again.call(*unit));
    ASSERT_NE(unit->pendingEvent(), nullptr);
    // Counted from the clock, which stands at 4 after the run: 4 + 3 = 7.
    EXPECT_EQ(unit->pendingEvent()->time, 7);
}

TEST_F(MatTokenMoveEventsTest, AttributeComparisonReadsTheUnitsMember) {
    // The comparison is tried on an attribute added by the user and, further down, on the built-in
    // Location, so both kinds of member are covered.
    unit->insertAttribute(unit->newAttribute("Colour", FreeAttr::typeString), -1);
    TransientObject red;
    red.setString("red");
    ZYQ_TableString colour("Colour");
    ASSERT_TRUE(unit->findAttribute(colour.getEntry())->setValue(red));
    EXPECT_TRUE(unit->attributeEquals(colour.getEntry(), red));
    TransientObject blue;
    blue.setString("blue");
    EXPECT_FALSE(unit->attributeEquals(colour.getEntry(), blue));

    ZYQ_TableString location("Location");
    TransientObject folder;
    folder.setObject(units);
    EXPECT_TRUE(unit->attributeEquals(location.getEntry(), folder));
    folder.setObject(models);
    EXPECT_FALSE(unit->attributeEquals(location.getEntry(), folder));

    ZYQ_TableString missing("NoSuchMember");
    // An unknown name compares as unequal; it is not treated as an error.
    EXPECT_FALSE(unit->attributeEquals(missing.getEntry(), red));
}

// Containers

TEST_F(MatTokenMoveEventsTest, CarriedUnitsDropTheirRegistrationsWhenTheirContainerMovesOn) {
    auto* container = new ContainerPiece;
    units->adopt(container, false);
    container->setElement(&source->element);
    auto* full = new TestStationNode("Full");
    models->adopt(full, false);
    full->hasRoom = false;
    // A unit in the container waits for the full station.
    unit->setElement(&container->hold);
    container->hold.carried.push_back(unit);
    const char* error = nullptr;
    EXPECT_FALSE(unit->moveByMethod(MatToken::transferByMove, full, -1, controller, error));
    // The carried unit's registration marks the container, which tells it on leaving that there
    // are registrations inside to clear.
    EXPECT_TRUE(container->hasFlag(MatToken::clearBlocklistFlag));
    EXPECT_EQ(full->carrier().blockingList()->count(), 1u);

    // The container moves on: what it carries waits no longer.
    auto* next = new TestStationNode("Next");
    models->adopt(next, false);
    // Only the container is moved. The carried unit gets no call of its own, yet it must vanish
    // from the full station's list and lose its block begin.
    EXPECT_TRUE(container->moveByMethod(MatToken::transferByMove, next, -1, controller, error));
    EXPECT_FALSE(container->hasFlag(MatToken::clearBlocklistFlag));
    EXPECT_EQ(full->carrier().blockingList()->count(), 0u);
    EXPECT_EQ(unit->blockBegin(), -1);
}

} // namespace
