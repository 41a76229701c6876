/*
 * Drives an event controller through whole runs and through single commands and steps, and checks
 * its clock, its event list and what receivers are told. A request puts commands into a queue;
 * executeNextCommand takes one of them, eventStep delivers one event of the active controller, and
 * pumpSimulation does both until nothing is left to do. Recorder objects note the times they are
 * handed, and their whenHandled hook lets a test act in the middle of a step. The active
 * controller, the command queue, the pending method calls and the random streams are shared by the
 * whole program, so the fixtures put them back after each test.
 */
#include "KorvantCore/events/EventCtl.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtlWindows.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/events/EventListInvariants.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/FileText.h"
#include "tests/support/ScopedSetting.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

class EventCtlTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        // The random streams belong to the whole program and controllers change their variant, so
        // TearDown restarts them with the value noted here.
        variantAtStart = RandomStreamPool::globalVariant;
        model = new NwObjFolder("Model", false);
        controller = new EventCtl(0);
        controller->setClass(false); // an instance in a model, not a library class
        controller->setName("EventController", 4);
        model->appendChild(controller);
        station = new Recorder("Station");
        model->appendChild(station);
    }

    void TearDown() override {
        // Commands and pending calls still point into the model, so they go first. Destroying the
        // model must then also withdraw a controller that was still active, which the check after
        // it proves.
        clearCommandQueue();
        Interpreter::discardPending();
        model->destroyNow();
        EXPECT_EQ(EventCtl::active(), nullptr);
        RandomStreamPool::global().restart(variantAtStart);
        BoxesOff::TearDown();
    }

    void reset() {
        // Afterwards the clock stands at 0 and the list holds the start event and the times in
        // firstEvents. Events scheduled by hand have to be added after this call, since a reset
        // drops what is pending.
        controller->requestReset();
        pumpSimulation();
    }
    void run() {
        // The argument of requestStart asks for a run without animation, so false here is the
        // ordinary start. When run returns, the controller has stopped by itself, at its end, a
        // breakpoint or the last event.
        controller->requestStart(false);
        pumpSimulation();
    }
    // Absolute times of the pending events, dead ones left out.
    std::vector<double> pending() const {
        std::vector<double> times;
        // Times in the records count from the time base, which moves during long runs. Adding it
        // back makes lists comparable whatever the base is: 39564 with a base of 65536 is 105100.
        controller->eventList().forEachEvent([&](const EventRecord& record) {
            if (!record.isDead())
                times.push_back(controller->timeBase() + record.time);
        });
        return times;
    }

    // Sets a control of the object to a new method object of the model.
    void setControl(NwObj* object, int control, const char* methodName) {
        // The control refers to its method by name, so a method object of that name is put into
        // the model along with it.
        model->appendChild(new NamedMethod(methodName));
        object->ensureControls().setControl(control, methodName);
    }
    // The queued method calls as "method(self)".
    static std::vector<std::string> queuedCalls() {
        std::vector<std::string> calls;
        // Calls are listed in the order they were queued. For a method held as an attribute the
        // owner is the object that holds it, so such an entry reads
        // EventController(EventController).
        for (std::size_t i = 0; i < Interpreter::pendingCount(); ++i) {
            CallFrame* frame = Interpreter::pendingAt(i);
            calls.push_back(std::string(frame->method().owner().getName()) + "(" +
                            static_cast<NwObj*>(frame->self())->getName() + ")");
        }
        return calls;
    }

    NwObjFolder* model = nullptr;
    EventCtl* controller = nullptr;
    Recorder* station = nullptr;
    std::uint32_t variantAtStart = 1;
};

// The kernel alone has no windows: even with boxes on a controller's dialog does not open until
// windows are installed, and then it is theirs to open.
TEST_F(EventCtlTest, ADialogOpensOnlyThroughTheInstalledWindows) {
    class Windows final : public EventCtlWindows {
    public:
        bool openDialog(EventCtl& opened) override {
            asked.push_back(&opened);
            return true;
        }
        bool openEventDebugger(EventCtl&) override { return false; }
        void closeEventDebugger(EventCtl&) override {}
        bool hasEventDebugger(const EventCtl&) const override { return false; }
        std::vector<EventCtl*> asked;
    };
    ASSERT_EQ(EventCtlWindows::installed(), nullptr);
    CommandLineOptions::setNoMessageBox(false);
    // Boxes are allowed at this point, so the refusal comes from the missing windows alone.
    EXPECT_FALSE(controller->openDialog());
    Windows windows;
    EventCtlWindows::install(&windows);
    EXPECT_TRUE(controller->openDialog());
    // Withdrawn before the local object goes out of scope, as the installed pointer does not keep
    // it alive.
    EventCtlWindows::install(nullptr);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(windows.asked, std::vector<EventCtl*>{controller});
}

TEST_F(EventCtlTest, NewControllerHasNoEndAndAStoppedClock) {
    EXPECT_EQ(controller->end(), EventCtl::noEnd);
    EXPECT_EQ(controller->effectiveEnd(), EventCtl::noEnd);
    EXPECT_EQ(controller->startDate(), 31622400);
    EXPECT_EQ(controller->randomVariant(), 1);
    EXPECT_EQ(controller->callCounter(), 0u);
    EXPECT_EQ(controller->flags(), 0u);
    EXPECT_EQ(controller->absoluteTime(), 0);
    // A controller made for reading from a file starts its call counter at 1, a new one at 0.
    EventCtl loaded(3);
    EXPECT_EQ(loaded.callCounter(), 1u);
}

TEST_F(EventCtlTest, RunStopsAtItsEndAndTheNextStartGoesOn) {
    // The event lies beyond the end of 100. The first run stops with the clock at 100 and leaves
    // 150 in the list.
    station->firstEvents = {150};
    controller->setEnd(100);
    reset();
    run();
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(controller->absoluteTime(), 100);
    EXPECT_TRUE(controller->endProcessed());
    EXPECT_TRUE(station->handled.empty());
    EXPECT_EQ(pending(), std::vector<double>{150});
    EXPECT_EQ(station->initialized, std::vector<double>{0});

    // The end counts as processed now, so this run does not stop at 100 again and goes on to 150.
    // The model is not initialised a second time, as the last check shows.
    run();
    EXPECT_EQ(station->handled, std::vector<double>{150});
    EXPECT_FALSE(controller->isRunning());
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(station->initialized.size(), 1u);
}

// A run that has no event left before its end stops where its last event was: the clock does
// not jump to the end, which stays ahead, not reached.
TEST_F(EventCtlTest, ARunThatRunsDryLeavesTheClockAtItsLastEvent) {
    struct Case {
        const char* name;
        std::vector<double> events;
        double end; // 0: none
    };
    for (const Case& c :
         {Case{"before its end", {10, 40}, 100}, Case{"without an end", {10, 40}, 0},
          Case{"after the time base moved", {10, 200000}, 1e6}}) {
        SCOPED_TRACE(c.name);
        station->firstEvents = c.events;
        station->handled.clear();
        // An end of 0 in the table becomes noEnd here. The third case adds an end of 1e6 and an
        // event far enough out to move the time base, so the clock is also checked with a base
        // other than 0.
        controller->setEnd(c.end);
        reset();
        run();
        EXPECT_EQ(station->handled, c.events);
        EXPECT_FALSE(controller->isRunning());
        EXPECT_EQ(controller->absoluteTime(), c.events.back());
        EXPECT_FALSE(controller->endProcessed());
        // Running dry must not replace the end by the time reached: what the run still aims at is
        // the end that was set.
        EXPECT_EQ(controller->effectiveEnd(), controller->end());

        // Started again, it finds nothing and stops where it stood.
        run();
        EXPECT_FALSE(controller->isRunning());
        EXPECT_EQ(controller->absoluteTime(), c.events.back());
    }
}

TEST_F(EventCtlTest, EmptyRunEndsAtOnceAfterItsStart) {
    reset();
    controller->requestStart(false);
    // Commands and steps are taken one at a time so that the moment between the start event and
    // the end of the run can be seen.
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(EventCtl::active(), controller);
    EXPECT_EQ(eventStep(), 0); // the start event
    pumpSimulation();
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_EQ(station->initialized, std::vector<double>{0});
    EXPECT_FALSE(controller->isRunning());

    // A second start finds nothing: the finished command follows the end of events.
    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    EXPECT_EQ(eventStep(), 0);
    // The step that finds an empty list ends the run: the controller is no longer active, and the
    // command that reports the finish is queued behind it.
    EXPECT_EQ(EventCtl::active(), nullptr);
    EXPECT_EQ(lastQueuedCommand(), commandFinished);
}

// A controller whose frame no reset made ready, as a copied frame's, is reset before it starts;
// while it is deleted and a destructor method runs it says why it cannot start.
TEST_F(EventCtlTest, AControllerNeverResetIsResetBeforeItStarts) {
    station->firstEvents = {10};
    // No reset was asked for, yet the station is initialised at 0 and its event at 10 is handled,
    // so the start must have done the reset first.
    run();
    EXPECT_EQ(station->initialized, std::vector<double>{0});
    EXPECT_EQ(station->handled, std::vector<double>{10});
    EXPECT_FALSE(controller->isRunning());

    auto* doomed = new EventCtl(0);
    doomed->setName("Doomed", 4);
    model->appendChild(doomed);
    // The raised busy count together with the deleted flag imitates a controller whose destructor
    // method is still running.
    doomed->raiseBusyCount();
    // The cast is needed because the controller has a setFlag of its own for its run flags, which
    // hides the one of the base class.
    static_cast<NwObj*>(doomed)->setFlag(NwObj::flagDeleted, true);
    doomed->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    // The start was taken from the queue and put nothing new into it, neither a reset nor another
    // attempt.
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_FALSE(doomed->isRunning());
    EXPECT_NE(console.output.find("destructor method is not yet finished"), std::string::npos);
    // Undone so that the model can delete this controller like any other child in TearDown.
    static_cast<NwObj*>(doomed)->setFlag(NwObj::flagDeleted, false);
    doomed->lowerBusyCount();
}

TEST_F(EventCtlTest, TimeBaseMovesInWholeStepsAndKeepsAbsoluteTimes) {
    struct Case {
        double gap;
        double shift;
    };
    // With the event at 100 + gap, the base moves by the whole multiples of 65536 in that time. A
    // gap of 100000 gives 100100, one step, and leaves now at 34564; a gap of 200000 gives 200100,
    // three steps or 196608, and leaves 3492. The first and third case leave exactly 100.
    for (const Case& c :
         {Case{65536, 65536}, Case{100000, 65536}, Case{131072, 131072}, Case{200000, 196608}}) {
        SCOPED_TRACE(c.gap);
        station->firstEvents = {100, 100 + c.gap, 100 + c.gap + 5000, 900000};
        double baseWhenHandled = -1;
        double nowWhenHandled = -1;
        double absoluteWhenHandled = -1;
        std::vector<double> pendingWhenHandled;
        station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            // The recorder has already noted the current event when the hook runs, so a size of 2
            // means the event at 100 + gap. The values are copied here because the list and the
            // clock move on afterwards.
            if (station->handled.size() == 2) {
                baseWhenHandled = ctl.timeBase();
                nowWhenHandled = ctl.now();
                absoluteWhenHandled = ctl.absoluteTime();
                pendingWhenHandled = pending();
                // Stopping from within a handler lets this event finish and keeps the two later
                // ones pending for the second run.
                ctl.stop();
            }
        };
        station->handled.clear();
        reset();
        EXPECT_EQ(controller->timeBase(), 0);
        EXPECT_EQ(controller->absoluteTime(), 0);
        run();
        EXPECT_EQ(station->handled, (std::vector<double>{100, 100 + c.gap}));
        EXPECT_EQ(baseWhenHandled, c.shift);
        EXPECT_EQ(nowWhenHandled, 100 + c.gap - c.shift);
        EXPECT_EQ(absoluteWhenHandled, 100 + c.gap);
        // The records that were still waiting when the base moved have to be shifted with it. A
        // mistake there would show as wrong absolute times.
        EXPECT_EQ(pendingWhenHandled, (std::vector<double>{100 + c.gap + 5000, 900000}));
        run();
        EXPECT_EQ(station->handled.back(), 900000);
        // Whatever number of moves the second run took, the base stays a multiple of the unit and
        // the time kept above it stays below two units.
        EXPECT_EQ(std::fmod(controller->timeBase(), EventCtl::timeBaseUnit), 0);
        EXPECT_LT(controller->now(), 2 * EventCtl::timeBaseUnit);
        EXPECT_EQ(controller->absoluteTime(), 900000);
    }
}

TEST_F(EventCtlTest, UnrealisticTimeStopsTheRunButHandlesTheEvent) {
    // At this size the run reports an error and stops, but the event it has reached is delivered
    // all the same.
    station->firstEvents = {9e13, 9e13 + 10};
    reset();
    run();
    EXPECT_EQ(station->handled, std::vector<double>{9e13});
    EXPECT_FALSE(controller->isRunning());
    // The base takes the whole time of the event here. 9e13 is not a multiple of 65536, as the
    // usual shifts are, and now is left at 0.
    EXPECT_EQ(controller->timeBase(), 9e13);
    EXPECT_EQ(controller->now(), 0);
    EXPECT_EQ(controller->absoluteTime(), 9e13);
    EXPECT_EQ(pending(), std::vector<double>{9e13 + 10});
    EXPECT_NE(console.output.find("unrealistically great"), std::string::npos);
}

TEST_F(EventCtlTest, RemovedEventKeepsItsRemainingDelay) {
    // Due at 35, taken out at 25 with 10 s left, put back at 40: due at 50.
    EventRecord* due35 = nullptr;
    EventRecord* taken = nullptr;
    station->firstEvents = {25, 40};
    // The lambda holds the two pointers by reference, so it sees due35 even though that is
    // assigned after the reset further down.
    station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
        if (ctl.absoluteTime() == 25) {
            // Taking a record out turns its time from a moment into a remaining delay: 35 - 25 =
            // 10. From here on the test holds the record until it puts it back.
            taken = ctl.removeFromList(due35);
            EXPECT_EQ(taken->time, 10);
        } else if (ctl.absoluteTime() == 40) {
            // Inserting reads the time as a delay again and makes a moment of it: 40 + 10 = 50.
            ASSERT_NE(ctl.insertEvent(taken), nullptr);
            EXPECT_EQ(taken->time, 50);
        }
    };
    reset();
    due35 = station->schedule(*controller, 35);
    run();
    EXPECT_EQ(station->handled, (std::vector<double>{25, 40, 50}));
    // Taking an event out is no loss for its receiver, so the receiver must not be told of a
    // removal.
    EXPECT_TRUE(station->removed.empty());
}

TEST_F(EventCtlTest, WhatAHandlerDoesWithTheListFindsItsEventGone) {
    // The step hands an event to its receiver while the list keeps the event's entry for the
    // next one scheduled: nothing the handler does with the list may meet the event again.
    auto* neighbour = new Recorder("Neighbour");
    model->appendChild(neighbour);
    struct Case {
        const char* name;
        std::function<void(EventCtl&)> atTen;
        std::vector<double> handled;
        std::vector<double> neighbourHandled;
        std::vector<std::int32_t> removed;
    };
    const std::vector<std::int32_t> none;
    // The variants follow from the event at 10: an event scheduled with a delay of 15 comes at 25,
    // between 20 and 30; one put at the head for now is handled at 10 before the station goes on;
    // after cancelling, nothing follows. The reset drops the events at 20 and 30, and both are
    // reported to the station.
    const Case cases[] = {
        {"nothing scheduled", [](EventCtl&) {}, {10, 20, 30}, {}, none},
        {"the pending events viewed",
         [&](EventCtl&) {
             EXPECT_EQ(pending(), (std::vector<double>{20, 30}));
         },
         {10, 20, 30},
         {},
         none},
        {"the first live event asked for",
         [&](EventCtl& ctl) { EXPECT_EQ(ctl.firstLiveEvent()->time, 20); },
         {10, 20, 30},
         {},
         none},
        {"the station's next event scheduled",
         [&](EventCtl& ctl) { station->schedule(ctl, 15); },
         {10, 20, 25, 30},
         {},
         none},
        {"another object's event put first at the same time",
         [&](EventCtl& ctl) {
             auto* record = (new EventRecord)->init(0, eventTimeEnds, *neighbour, neighbour);
             // The head insertion takes the time as a finished moment, not as a delay, so time and
             // time of insertion are filled in by hand.
             record->time = ctl.now();
             record->inserted = ctl.now();
             EXPECT_TRUE(ctl.insertEventAtHead(record));
         },
         {10, 20, 30},
         {10},
         none},
        {"the station's events cancelled",
         [&](EventCtl& ctl) { ctl.cancelEventsFor(station); },
         {10},
         {},
         none},
        {"a reset asked for",
         [](EventCtl& ctl) { ctl.requestReset(); },
         {10},
         {},
         {eventTimeEnds, eventTimeEnds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station->firstEvents = {10, 20, 30};
        // Taken off before the reset so that the hook of the last case, which refers to that case,
        // cannot be called in this one.
        station->whenHandled = nullptr;
        reset();
        // Cleared after the reset, not before it, since the reset may still report events left
        // over from the previous case.
        station->handled.clear();
        station->removed.clear();
        neighbour->handled.clear();
        station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            if (station->handled.size() == 1)
                c.atTen(ctl);
        };
        run();
        EXPECT_EQ(station->handled, c.handled);
        EXPECT_EQ(neighbour->handled, c.neighbourHandled);
        EXPECT_EQ(station->removed, c.removed);
    }
}

TEST_F(EventCtlTest, ANegativeDelayCountsAsNoDelay) {
    // Scheduled at 10 behind one without delay, an event 3 s in the past comes at 10 after it.
    std::vector<std::int64_t> order;
    station->firstEvents = {10, 20};
    station->whenHandled = [&](EventRecord& record, EventCtl& ctl) {
        // All three events at 10 look alike by time, so each carries a number to tell them apart.
        // The station's own events have 0.
        order.push_back(record.parameter.integer);
        // Acts on the first event alone; otherwise each of the new events would schedule further
        // ones.
        if (station->handled.size() != 1)
            return;
        station->schedule(ctl, 0)->parameter.integer = 1;
        // The delay of -3 would mean 7, behind the clock. It is raised to 0, so the record gets
        // the time 10, and among equal times the earlier scheduled one, number 1, comes first.
        EventRecord* negative = station->schedule(ctl, -3);
        negative->parameter.integer = 2;
        EXPECT_EQ(negative->time, ctl.now());
        EXPECT_EQ(negative->inserted, ctl.now());
    };
    reset();
    run();
    EXPECT_EQ(station->handled, (std::vector<double>{10, 10, 10, 20}));
    EXPECT_EQ(order, (std::vector<std::int64_t>{0, 1, 2, 0}));
}

TEST_F(EventCtlTest, TimesThatAreNoNumbersNeverEnterTheList) {
    struct Case {
        const char* name;
        double delay;
        const char* message;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{"not a number", std::nan(""), "not a number"},
                          Case{"infinite", infinity, "unrealistically great"}}) {
        SCOPED_TRACE(c.name);
        console.output.clear();
        station->firstEvents = {10, 20};
        station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            if (ctl.absoluteTime() == 10) {
                // The refused record is not in the list and null comes back, so a caller must not
                // use it further. The receiver still gets its notice of removal, as the check of
                // removed shows.
                EXPECT_EQ(station->schedule(ctl, c.delay), nullptr);
            }
        };
        reset();
        // In the second round the reset drops the event at 20 that the first run left behind, and
        // reports it. Clearing afterwards leaves just the refused event to be counted.
        station->removed.clear();
        run();
        // The run stops at the error; the receiver learns that its event will not come.
        EXPECT_EQ(station->handled.back(), 10);
        EXPECT_FALSE(controller->isRunning());
        EXPECT_EQ(station->removed, std::vector<std::int32_t>{eventTimeEnds});
        EXPECT_EQ(pending(), std::vector<double>{20});
        EXPECT_NE(console.output.find(c.message), std::string::npos) << console.output;
        station->handled.clear();
    }

    EventRecord* atHead = (new EventRecord)->init(0, eventTimeEnds, *station, nullptr);
    // Set directly in the record, because the head insertion works with the time as it finds it.
    // It has to turn such a time away as well, and the list stays as it was.
    atHead->time = std::nan("");
    EXPECT_FALSE(controller->insertEventAtHead(atHead));
    EXPECT_EQ(pending(), std::vector<double>{20});
}

TEST_F(EventCtlTest, EventsDroppedAtResetTellTheirReceivers) {
    station->firstEvents = {150, 170};
    controller->setEnd(100);
    reset();
    run();
    // Stopping at the end keeps the later events for a further start, so nobody is told anything
    // yet. The notices come with the reset that really drops them.
    EXPECT_TRUE(station->removed.empty());
    reset();
    EXPECT_EQ(station->removed, (std::vector<std::int32_t>{eventTimeEnds, eventTimeEnds}));
    EXPECT_EQ(pending(), (std::vector<double>{0, 150, 170})); // the start event and the new ones
}

TEST_F(EventCtlTest, SetEndFollowsTheClock) {
    struct Case {
        double time;
        double end;
        bool processed;
    };
    station->firstEvents = {50};
    controller->setEnd(50);
    reset();
    run();
    ASSERT_EQ(controller->absoluteTime(), 50);
    // The clock stands at 50. An end behind it or exactly at it counts as processed straight away,
    // one ahead of it does not, and 0 takes the end away. The last row leaves an end of 80 for the
    // run below.
    for (const Case& c : {Case{0, EventCtl::noEnd, false}, Case{30, 30, true}, Case{50, 50, true},
                          Case{80, 80, false}}) {
        SCOPED_TRACE(c.time);
        controller->setEnd(c.time);
        EXPECT_EQ(controller->end(), c.end);
        EXPECT_EQ(controller->endProcessed(), c.processed);
    }
    // The end is set after the first end was reached: the run stops there once more.
    station->schedule(*controller, 50); // due at 100
    // The new event is due at 50 + 50 = 100. The run stops at 80 with that event still pending,
    // although an earlier end was already reached in this simulation.
    run();
    EXPECT_EQ(controller->absoluteTime(), 80);
    EXPECT_EQ(pending(), std::vector<double>{100});
}

TEST_F(EventCtlTest, EndMovedIntoThePastLetsTheRunGoOn) {
    station->firstEvents = {50, 120};
    controller->setEnd(100);
    reset();
    // At 50 the end moves from 100 to 40, behind the clock. It is processed at once and the old
    // one no longer counts, so the event at 120 is still reached.
    station->whenHandled = [](EventRecord&, EventCtl& ctl) { ctl.setEnd(40); };
    run();
    // The end was processed when it was set; the run goes on to the end of its events.
    EXPECT_EQ(station->handled, (std::vector<double>{50, 120}));
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(EventCtlTest, StatisticsAreResetAtStartStat) {
    station->firstEvents = {10, 60};
    controller->setStartStat(30);
    reset();
    // Emptied after the reset so that just the statistics resets made by the run are compared.
    station->statisticsReset.clear();
    run();
    EXPECT_EQ(station->statisticsReset, std::vector<double>{30});

    // A negative start is raised to 0, and with 0 the run makes no separate statistics reset at
    // all.
    controller->setStartStat(-5);
    EXPECT_EQ(controller->startStat(), 0);
    reset();
    station->statisticsReset.clear();
    run();
    EXPECT_TRUE(station->statisticsReset.empty());
}

TEST_F(EventCtlTest, StartStatMovedBeforeTheRunCancelsTheOldEvent) {
    controller->setStartStat(30);
    reset();
    // The reset has already put an event for 30 into the list. Moving the start has to replace it,
    // or the statistics would be reset at 30 and again at 40.
    controller->setStartStat(40);
    station->statisticsReset.clear();
    run();
    EXPECT_EQ(station->statisticsReset, std::vector<double>{40});
}

TEST_F(EventCtlTest, BreakpointStopsBeforeTheEventAndTheNextStartHandlesIt) {
    reset();
    EventRecord* marked = station->schedule(*controller, 20);
    // A value of 1 arms the record. When the run stops before it the value becomes 2, which lets
    // the next start deliver the event instead of stopping at the same place for good.
    marked->breakPoint = 1;
    station->schedule(*controller, 30);
    run();
    EXPECT_TRUE(station->handled.empty());
    EXPECT_EQ(marked->breakPoint, 2);
    // The marked event was not used up by the stop; it is still first in the list.
    EXPECT_EQ(pending(), (std::vector<double>{20, 30}));
    run();
    EXPECT_EQ(station->handled, (std::vector<double>{20, 30}));
}

TEST_F(EventCtlTest, DeadEventsAreDroppedBeforeTheRunEnds) {
    reset();
    // Not a child of the model, so the test can delete it directly while two of its events are
    // pending. They stay in the list as dead records.
    auto* gone = new Recorder("Gone");
    gone->schedule(*controller, 5);
    gone->schedule(*controller, 6);
    delete gone;
    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    EXPECT_EQ(eventStep(), 0); // the start event
    // The start event queues further commands for the initialisation; they have to be done before
    // the next step can be looked at on its own.
    while (executeNextCommand()) {
    }
    ASSERT_EQ(EventCtl::active(), controller);
    // One step clears away both dead records but does not treat the emptied list as the end of the
    // run. That is left to the following step.
    EXPECT_EQ(eventStep(), 0); // drops both, ends nothing
    EXPECT_TRUE(controller->eventList().isEmpty());
    EXPECT_TRUE(controller->isRunning());
    EXPECT_EQ(eventStep(), 0);
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(EventCtlTest, StartingAnotherControllerStopsTheRunningOne) {
    auto* second = new EventCtl(0);
    second->setName("Second", 4);
    model->appendChild(second);
    station->firstEvents = {10};
    // This request is worked off by the pump inside the reset of the first controller, so both are
    // ready to start.
    second->requestReset();
    reset();
    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(EventCtl::active(), controller);
    second->requestStart(false);
    // One controller is active at a time: starting the second stops the first within the same
    // command, without a stop being asked for.
    ASSERT_TRUE(executeNextCommand());
    EXPECT_EQ(EventCtl::active(), second);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_TRUE(second->isRunning());
    // Stopped by hand because its run was begun but never pumped to an end.
    second->stop();
}

TEST_F(EventCtlTest, ListNeedingAResetRefusesToStart) {
    reset();
    // The flag marks a list that must not be run before a reset. The start is refused when it is
    // asked for, so that not even a command is queued.
    controller->setFlag(EventCtl::flagNeedsReset, true);
    controller->requestStart(false);
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_NE(console.output.find("incompatible events"), std::string::npos);

    controller->requestReset();
    // Accepted although the reset is still waiting in the queue, since it will be done before the
    // start. The argument true leads to the command without animation.
    controller->requestStart(true);
    EXPECT_EQ(lastQueuedCommand(), commandStartWithoutAnimation);
    pumpSimulation();
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagNeedsReset));
}

TEST_F(EventCtlTest, CommandsOfADeletedControllerAreDropped) {
    auto* doomed = new EventCtl(0);
    doomed->setName("Doomed", 4);
    model->appendChild(doomed);
    doomed->requestReset();
    doomed->requestStart(false);
    doomed->destroyNow();
    // Deleting the controller leaves its commands in the queue. They are passed over when their
    // turn comes, so the queue must not reach for the deleted object.
    EXPECT_TRUE(hasQueuedCommands());
    pumpSimulation();
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_EQ(EventCtl::active(), nullptr);
}

TEST_F(EventCtlTest, ClearingTheQueueEndsPendingControls) {
    // The flag says that the second pass of controls is still to come. Once the queue is cleared
    // that pass never comes, and a flag left standing would make later resets be ignored.
    controller->setFlag(EventCtl::flagControlsPending, true);
    queueCommand(*controller, commandInit);
    clearCommandQueue();
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagControlsPending));
}

TEST_F(EventCtlTest, ResetTakesTheNextRandomVariantWhenAsked) {
    controller->setFlag(EventCtl::flagIncrementVariant, true);
    // The variant starts at 1 and each reset adds one: 2 after the first, 3 after the second.
    reset();
    reset();
    EXPECT_EQ(controller->randomVariant(), 3);
    auto* copy = static_cast<EventCtl*>(controller->cloneObject(NwObj::modeCopy));
    EXPECT_TRUE(copy->hasFlag(EventCtl::flagIncrementVariant));
    // The copy takes over the wish to increment but not the count, so it begins at 1 again.
    EXPECT_EQ(copy->randomVariant(), 1);
    // The copy was never put into the model, so nothing else would delete it.
    copy->destroyNow();
}

// While the setting is on, the status bar says that a reset runs until it ends; not while the
// main window is hidden, and not with the setting off.
TEST_F(EventCtlTest, AResetShowsItsStatusTextWhileTheSettingIsOn) {
    class StatusBar final : public IFrameWindowViewers {
    public:
        void SetStatusText(const char16_t* text) override { texts.emplace_back(text); }
        std::vector<std::u16string> texts;
    };
    StatusBar status;
    IFrameWindowViewers::install(&status);
    reset();
    // One reset gives two texts, the message and then an empty one that clears the bar. The resets
    // that follow must add nothing, so this same list is compared three times.
    const std::vector<std::u16string> shown{loadResourceStringW(9116), u""};
    EXPECT_EQ(status.texts, shown);
    MainWindowState::hide(true, false);
    reset();
    MainWindowState::hide(false, false);
    EXPECT_EQ(status.texts, shown) << "hidden main window";
    EventCtl::showResetText(false);
    reset();
    // The setting is shared by all controllers and is switched on again for the tests after this
    // one. The viewer is a local object and is taken out before it goes.
    EventCtl::showResetText(true);
    IFrameWindowViewers::install(nullptr);
    EXPECT_EQ(status.texts, shown) << "setting off";
}

TEST_F(EventCtlTest, SteadyRunRecyclesItsRecords) {
    // Each event schedules the next one: the records circulate through the free list.
    station->firstEvents = {1, 2, 3};
    int left = 30000;
    std::size_t freeAfterWarmUp = 0;
    // Each handled event schedules one successor while left stays above 0. That makes 29999 new
    // events besides the first three, or 30002 in all.
    station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
        if (--left > 0)
            station->schedule(ctl, 3);
        // After 1000 events the free list has found its size. From then on it must not change, as
        // each step gives back one record and takes one; near the end, when nothing is scheduled
        // any more, it grows and is not compared.
        if (left == 29000)
            freeAfterWarmUp = EventRecord::freeListSize();
        if (left < 29000 && left > 0) {
            ASSERT_EQ(EventRecord::freeListSize(), freeAfterWarmUp);
        }
    };
    reset();
    run();
    EXPECT_EQ(station->handled.size(), 30002u);
}

TEST_F(EventCtlTest, StartStopControlRunsBeforeStartAndStop) {
    setControl(controller, IntActList::startStopControl, "startStop");
    reset();
    controller->requestStart(false);
    // The start command is taken twice. The first time it calls the control and queues itself
    // again behind that call; the second time the waiting flag tells it that the control has been
    // called, and the run begins.
    ASSERT_TRUE(executeNextCommand());
    // The control was called; the start waits for its command to come round again.
    EXPECT_FALSE(controller->isRunning());
    EXPECT_TRUE(controller->hasFlag(EventCtl::flagWaitingForControl));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"startStop(EventController)"});
    EXPECT_EQ(lastQueuedCommand(), commandStart);
    ASSERT_TRUE(executeNextCommand());
    EXPECT_TRUE(controller->isRunning());
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagWaitingForControl));

    // A stop takes the same detour: the run goes on until the queued stop command comes round. The
    // first call is still pending, since no test step executes methods, so two are counted.
    controller->stop();
    EXPECT_TRUE(controller->isRunning());
    EXPECT_EQ(queuedCalls().size(), 2u);
    EXPECT_EQ(lastQueuedCommand(), commandStop);
    while (executeNextCommand()) {
    }
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(EventCtl::active(), nullptr);
}

TEST_F(EventCtlTest, InitAndResetControlsRunBeforeTheirSecondPass) {
    setControl(station, IntActList::initControl, "initStation");
    setControl(controller, IntActList::initControl, "initController");
    setControl(controller, IntActList::resetControl, "resetController");
    station->firstEvents = {5};
    controller->requestReset();
    // The first pass calls just the reset controls and leaves the rest of the reset to a second
    // one, so that the control methods can run in between.
    ASSERT_TRUE(executeNextCommand()); // the reset methods' first pass
    EXPECT_TRUE(controller->hasFlag(EventCtl::flagControlsPending));
    EXPECT_EQ(queuedCalls(), std::vector<std::string>{"resetController(EventController)"});
    // A second reset asked for meanwhile is ignored.
    controller->requestReset();
    pumpSimulation();
    EXPECT_FALSE(controller->hasFlag(EventCtl::flagControlsPending));
    // The event at 5 is there once. Had the second request been carried out as well, it would have
    // shown in the list or in the queued calls.
    EXPECT_EQ(pending(), (std::vector<double>{0, 5}));
    // The call of the reset control is removed so that the init calls can be compared on their
    // own.
    Interpreter::discardPending();

    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    EXPECT_EQ(eventStep(), 0); // the start event: the first pass of init
    // Controls are called for the station before the controller, and neither object counts as
    // initialised yet. That follows in the second pass, queued behind these calls.
    EXPECT_EQ(queuedCalls(), (std::vector<std::string>{"initStation(Station)",
                                                       "initController(EventController)"}));
    EXPECT_FALSE(controller->isInitialized());
    EXPECT_TRUE(station->initialized.empty());
    pumpSimulation();
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_EQ(station->initialized, std::vector<double>{0});
    EXPECT_EQ(station->handled, std::vector<double>{5});
}

TEST_F(EventCtlTest, DeletingAnArmedBreakpointAsksOnlyDuringARun) {
    const std::string question = "which had a breakpoint, was deleted.\nDo you want to stop";
    reset();
    EventRecord* quiet = station->schedule(*controller, 20);
    quiet->breakPoint = 1;
    // The controller is not running here, so the armed event goes without a question.
    controller->cancelEvent(quiet);
    EXPECT_EQ(console.output.find("breakpoint"), std::string::npos);

    EventRecord* marked = station->schedule(*controller, 20);
    marked->breakPoint = 1;
    station->firstEvents = {};
    station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
        // The handler at 10 deletes the armed event at 20 while the run is on. That brings the
        // question, and with the event gone there is nothing left to stop at.
        if (ctl.absoluteTime() == 10)
            ctl.cancelEvent(marked);
    };
    station->schedule(*controller, 10);
    run();
    EXPECT_NE(console.output.find(question), std::string::npos) << console.output;
    // Without message boxes the answer is no: the run went on.
    EXPECT_EQ(station->handled, std::vector<double>{10});
    EXPECT_FALSE(controller->isRunning());
}

TEST_F(EventCtlTest, MembersAnswerInBothLanguagesBeforeTheIconMembers) {
    struct Case {
        const char* name;
        int kind;
        std::int32_t rowId; // of the controller's table; 0 for a name it does not hold
    };
    // A deque keeps its elements in place as it grows, so the entries taken from earlier strings
    // stay usable. A vector could move them.
    std::deque<ZYQ_TableString> names;
    auto entry = [&names](const char* text) {
        names.emplace_back(text);
        return names.back().getEntry();
    };
    for (const Case& c :
         {Case{"End", memberValue, 1}, Case{"Ende", memberValue, 1},
          Case{"SimTime", memberObservable, 4}, Case{"Zeit", memberObservable, 4},
          Case{"IsRunning", memberObservable, 22}, Case{"rücksetzen", memberMethod, 18},
          Case{"ruecksetzen", memberMethod, 18}, Case{"EventlistVisible", memberValue, 25},
          Case{"setBreakpointType", memberValue, 31}, Case{"NoSuchMember", memberNone, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(controller->memberKind(entry(c.name)), c.kind);
        if (c.rowId) {
            // A member's number holds the class number above the lower 16 bits and the row of its
            // table in them. Both names of a member, as End and Ende, therefore give the same
            // number.
            EXPECT_EQ(controller->memberId(entry(c.name)), (EventCtl::classNumber << 16) + c.rowId);
            // A name the table holds is taken, so no user-defined attribute may be added under it.
            EXPECT_FALSE(controller->canAddUserAttribute(entry(c.name)));
        } else {
            EXPECT_EQ(controller->memberId(entry(c.name)), 0);
        }
    }

    // The member table is a selection: EventlistVisible and ruecksetzen are answered by name above
    // but do not appear in it.
    std::unique_ptr<MemberList> list = controller->memberTable();
    EXPECT_NE(list->findByName("StartStopCtrl"), nullptr);
    EXPECT_NE(list->findByName("Location"), nullptr); // a member of the base classes
    for (const char* hidden :
         {"CloseCtrl", "createAttr", "PauseCtrl", "EventlistVisible", "ruecksetzen"})
        EXPECT_EQ(list->findByName(hidden), nullptr) << hidden;
}

TEST_F(EventCtlTest, StopWritesTheRunSummaryWhenDebugOutputIsOn) {
    station->firstEvents = {1, 2};
    reset();
    run();
    EXPECT_EQ(console.output.find("Events processed"), std::string::npos);

    // The bit is added to the filter so that the kinds of output already switched on stay on.
    // Without it the first run wrote no summary.
    setConsoleFilter(getConsoleFilter() | consoleDebug);
    reset();
    run();
    // The start event and the station's two.
    EXPECT_NE(console.output.find(": Events processed = 3"), std::string::npos) << console.output;
    EXPECT_GE(controller->cpuSeconds(), 0);
    reset();
    // The processor time belongs to one simulation run and starts at zero again with the reset.
    EXPECT_EQ(controller->cpuSeconds(), 0);
}

TEST_F(EventCtlTest, RecordsOutsideTheTimeListFollowEveryEvent) {
    // A sampler is handed its record after each handled event, the last added first.
    auto* sampler = new Recorder("Sampler");
    model->appendChild(sampler);
    auto* second = new Recorder("Second");
    model->appendChild(second);
    station->firstEvents = {10, 20};
    reset();
    // These records have no place in time. They are kept in a list of their own and handed out
    // again and again instead of being used up.
    controller->addToRecList((new EventRecord)->init(0, eventDisplayRefresh, *sampler, nullptr));
    controller->addToRecList((new EventRecord)->init(0, eventDisplayRefresh, *second, nullptr));
    std::vector<std::string> order;
    sampler->whenHandled = [&](EventRecord&, EventCtl&) { order.push_back("sampler"); };
    second->whenHandled = [&](EventRecord&, EventCtl&) { order.push_back("second"); };
    run();
    // The start event and the two of the station.
    EXPECT_EQ(sampler->handled, (std::vector<double>{0, 10, 20}));
    // Three events with two records each make six deliveries; in each pair the record added last
    // comes first.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "second");
    EXPECT_EQ(order[1], "sampler");
    // Being delivered does not remove a record: both are still there when the run is over.
    EXPECT_EQ(controller->recListSize(), 2u);

    // A reset drops the records; their receivers are told.
    reset();
    EXPECT_EQ(controller->recListSize(), 0u);
    EXPECT_EQ(sampler->removed, std::vector<std::int32_t>{eventDisplayRefresh});
}

// An observer that calls back whenever it is told.
class CallingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override { told(); }
    std::function<void()> told;
};

TEST_F(EventCtlTest, WhatIsSwitchedOnDuringARunTakesHoldAsSoonAsEver) {
    // The step spares a plain event the questions about traces, breakpoints, samplers and
    // flagged records: each one switched on during a run must still be seen from where it
    // counts.
    TempFolder folder;
    WorkingFolder beside(folder.path());
    auto* sampler = new Recorder("Sampler");
    model->appendChild(sampler);
    auto* neighbour = new Recorder("Neighbour");
    model->appendChild(neighbour);
    struct Case {
        const char* name;
        // Called as the event at 10 is handled.
        std::function<void(EventCtl&)> atTen;
        // Called as the clock moves, before the event of the new time is handled; an observer
        // of the clock stays with the controller, so that this row comes last.
        std::function<void(EventCtl&)> asTheClockMoves;
        std::vector<double> handled;
        // Absolute times of the events in the trace file.
        std::vector<double> traced;
        std::vector<double> sampled;
        std::vector<double> neighbourHandled;
    };
    // Used both by a handler and by the observer of the clock. The two moments differ in whether
    // the event at the current time still gets into the trace.
    const auto traceOn = [](EventCtl& ctl) {
        ctl.setTraceFile("trace.txt");
        ctl.setTraceActive(true);
    };
    // What is switched on in the handler at 10 counts from different places: a trace starts with
    // 20, a breakpoint stops the run before 20, but a sampler is already served after the event at
    // 10 itself, because samplers come after delivery.
    const Case cases[] = {
        {"nothing", {}, {}, {10, 20, 30}, {}, {}, {}},
        {"tracing by a handler", traceOn, {}, {10, 20, 30}, {20, 30}, {}, {}},
        {"a breakpoint on the station by a handler",
         [&](EventCtl& ctl) {
             // The breakpoint line outlives its case. It does no harm to the later ones because
             // breakpoints are switched off at the top of each round.
             ctl.breakpointList().line(1)->receiver.assignObject(station);
             ctl.setBreakpointsActive(true);
         },
         {},
         {10},
         {},
         {},
         {}},
        {"a sampler by a handler",
         [&](EventCtl& ctl) {
             ctl.addToRecList((new EventRecord)->init(0, eventDisplayRefresh, *sampler, nullptr));
         },
         {},
         {10, 20, 30},
         {},
         {10, 20, 30},
         {}},
        // Taken by a later step, the flagged record leaves the list's record of them.
        {"a flagged record put first by a handler",
         [&](EventCtl& ctl) {
             auto* record = (new EventRecord)->init(0, eventTimeEnds, *neighbour, neighbour);
             // Placed at 15 so that it is delivered by a step of its own between 10 and 20. The
             // list is examined for soundness while the neighbour handles it.
             record->time = ctl.now() + 5;
             record->inserted = ctl.now();
             record->alwaysFirst = true;
             EXPECT_TRUE(ctl.insertEventAtHead(record));
         },
         {},
         {10, 20, 30},
         {},
         {},
         {15}},
        // The clock is told before the event of its new time: that event is traced already.
        {"tracing as the clock reaches 20",
         {},
         [&](EventCtl& ctl) {
             // The move to 20 is told before that event is processed, so 20 is in the trace; with
             // the handler at 20 it would have been too late.
             if (ctl.absoluteTime() == 20)
                 traceOn(ctl);
         },
         {10, 20, 30},
         {20, 30},
         {},
         {}},
    };
    CallingObserver clockObserver;
    std::uint64_t observerEntry = 0;
    const auto tracedTimes = [&] {
        std::vector<double> times;
        // A case that never traces creates no file, which counts as no traced times.
        if (!std::filesystem::exists(folder / "trace.txt"))
            return times;
        std::istringstream lines(fileText(folder / "trace.txt"));
        for (std::string line; std::getline(lines, line);)
            for (double time : {10.0, 20.0, 30.0}) {
                char text[32];
                PhysTime(time).printTime(text, sizeof text);
                // The printed time is looked for with a blank on either side, so that it cannot
                // match inside a longer number or a name.
                if (line.find(std::string(" ") + text + " ") != std::string::npos)
                    times.push_back(time);
            }
        return times;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switching the trace off closes its file, which has to happen before the file is removed.
        controller->setTraceActive(false);
        controller->setBreakpointsActive(false);
        std::filesystem::remove(folder / "trace.txt");
        station->firstEvents = {10, 20, 30};
        station->whenHandled = nullptr;
        // Also drops the sampler records that an earlier case added, so that they do not take part
        // in this one.
        reset();
        station->handled.clear();
        sampler->handled.clear();
        neighbour->handled.clear();
        station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            if (station->handled.size() == 1 && c.atTen)
                c.atTen(ctl);
        };
        neighbour->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            EXPECT_TRUE(eventListIsSound(ctl.eventList()));
        };
        if (c.asTheClockMoves) {
            // Set before the observer is registered, since the first notice may come as soon as
            // the clock moves.
            clockObserver.told = [&] { c.asTheClockMoves(*controller); };
            ASSERT_NE(
                controller->addObserverFor(observerEntry, &clockObserver,
                                           (EventCtl::classNumber << 16) + EventCtl::simTimeMember),
                nullptr);
        }
        run();
        if (c.asTheClockMoves)
            controller->removeObserver(&clockObserver, observerEntry);
        EXPECT_EQ(station->handled, c.handled);
        EXPECT_EQ(sampler->handled, c.sampled);
        EXPECT_EQ(neighbour->handled, c.neighbourHandled);
        EXPECT_TRUE(eventListIsSound(controller->eventList()));
        controller->setTraceActive(false); // closes the file
        EXPECT_EQ(tracedTimes(), c.traced);
    }
}

TEST_F(EventCtlTest, DeletingTheRunningControllerEndsTheRun) {
    auto* doomed = new EventCtl(0);
    doomed->setName("Doomed", 4);
    doomed->setClass(false);
    model->appendChild(doomed);
    doomed->requestReset();
    pumpSimulation();
    doomed->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(EventCtl::active(), doomed);
    // The controller is in the middle of a run and nobody has stopped it. Its destruction has to
    // clear the active pointer, so that the step below finds no controller and does nothing.
    doomed->destroyNow();
    EXPECT_EQ(EventCtl::active(), nullptr);
    EXPECT_EQ(eventStep(), 0);
}

TEST_F(EventCtlTest, ThePlainStepLeavesForeignReceiversAndArmedRecordsToTheGeneralOne) {
    // Between the station's events at 10 and 30, a record at 20 that the plain step must not
    // deliver itself.
    OLObject plainObject;
    struct Case {
        const char* name;
        std::function<EventRecord*()> recordAtTwenty;
        std::vector<double> handled;
    };
    // The third event tells the cases apart: the armed record leaves 20 and 30 undelivered, the
    // second case delivers all three times, and in the third the record at 20 disappears unheard
    // while the run goes on to 30.
    const Case cases[] = {
        {"an armed breakpoint stops the run before its event",
         [&] {
             EventRecord* record = (new EventRecord)->init(20, eventTimeEnds, *station, nullptr);
             record->breakPoint = 1;
             return record;
         },
         {10}},
        {"a model object given as a linked object is still delivered",
         [&] {
             // The cast hides that the station is a model object, so the record is made in the
             // same way as the one for the plain object below. What the receiver really is has to
             // be found out at delivery.
             return (new EventRecord)
                 ->init(20, eventTimeEnds, static_cast<OLObject&>(*station), nullptr);
         },
         {10, 20, 30}},
        {"a linked object that is no model object hears of nothing",
         [&] { return (new EventRecord)->init(20, eventTimeEnds, plainObject, nullptr); },
         {10, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station->firstEvents = {10, 30};
        reset();
        station->handled.clear();
        // The record is made and inserted after the reset, which would drop it. Scheduled at clock
        // 0, its delay of 20 is also its time.
        ASSERT_NE(controller->insertEvent(c.recordAtTwenty()), nullptr);
        run();
        EXPECT_EQ(station->handled, c.handled);
        EXPECT_TRUE(eventListIsSound(controller->eventList()));
    }
}

TEST_F(EventCtlTest, RecordsOutsideTheTimeListFollowEveryEventWhileOneReceiverIsLeft) {
    // The records whose receivers are gone hand nothing on; while any receiver is left, or
    // once a record comes in again, every event is followed by the living ones.
    struct Case {
        const char* name;
        // Called as the event at 10 is handled.
        std::function<void(EventCtl&, Recorder*& first, Recorder*& second, Recorder& later)> atTen;
        std::vector<double> firstSampled;
        std::vector<double> secondSampled;
        std::vector<double> laterSampled;
    };
    const auto addRecord = [](EventCtl& ctl, Recorder& receiver) {
        ctl.addToRecList((new EventRecord)->init(0, eventDisplayRefresh, receiver, nullptr));
    };
    // Takes the pointer by reference and sets it to null, so that the delete at the end of the
    // round has no effect on a receiver that is already gone.
    const auto drop = [](Recorder*& receiver) {
        delete receiver;
        receiver = nullptr;
    };
    // The 0 at the head of the lists is the start event. A receiver deleted in the handler at 10
    // misses even that event, because samplers are served after the handler; for the same reason
    // the new one already gets 10.
    const Case cases[] = {
        {"nothing", {}, {0, 10, 20, 30}, {0, 10, 20, 30}, {}},
        {"one receiver goes",
         [&](EventCtl&, Recorder*& first, Recorder*&, Recorder&) { drop(first); },
         {0},
         {0, 10, 20, 30},
         {}},
        {"the other receiver goes",
         [&](EventCtl&, Recorder*&, Recorder*& second, Recorder&) { drop(second); },
         {0, 10, 20, 30},
         {0},
         {}},
        {"both go and a new record comes",
         [&](EventCtl& ctl, Recorder*& first, Recorder*& second, Recorder& later) {
             drop(first);
             drop(second);
             addRecord(ctl, later);
         },
         {0},
         {0},
         {10, 20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* first = new Recorder("First");
        auto* second = new Recorder("Second");
        // Lives on the stack of one round. The reset at the end of the round drops the record that
        // names it before it goes out of scope.
        Recorder later("Later");
        station->firstEvents = {10, 20, 30};
        station->whenHandled = nullptr;
        reset();
        station->handled.clear();
        addRecord(*controller, *first);
        addRecord(*controller, *second);
        // The samples are kept outside the recorders, because a recorder's own list is gone once
        // it has been deleted.
        std::vector<double> firstSampled;
        std::vector<double> secondSampled;
        first->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            firstSampled.push_back(ctl.absoluteTime());
        };
        second->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            secondSampled.push_back(ctl.absoluteTime());
        };
        station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
            if (station->handled.size() == 1 && c.atTen)
                c.atTen(ctl, first, second, later);
        };
        run();
        EXPECT_EQ(station->handled, (std::vector<double>{10, 20, 30}));
        EXPECT_EQ(firstSampled, c.firstSampled);
        EXPECT_EQ(secondSampled, c.secondSampled);
        EXPECT_EQ(later.handled, c.laterSampled);
        // The records stay until the reset, which drops them.
        reset();
        EXPECT_EQ(controller->recListSize(), 0u);
        delete first;
        delete second;
    }
}

TEST_F(EventCtlTest, AnObserverOfTheClockAddedDuringARunHearsOfEachMoveFromThen) {
    // The controller's first observer comes while the run goes: from then on every move of
    // the clock is told, before the event of the new time.
    CallingObserver clockObserver;
    std::uint64_t observerEntry = 0;
    std::vector<std::string> heard;
    // Clock and events write into one list, so the order of notice and delivery can be compared
    // and not merely their number.
    clockObserver.told = [&] { heard.push_back("clock " + std::to_string(controller->now())); };
    station->firstEvents = {10, 20, 30};
    reset();
    station->handled.clear();
    station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
        heard.push_back("event " + std::to_string(ctl.now()));
        // Registers once, in the handler at 10. The move to 10 is already past, so the first
        // notice to appear is the one for 20.
        if (station->handled.size() == 1) {
            ASSERT_NE(ctl.addObserverFor(observerEntry, &clockObserver,
                                         (EventCtl::classNumber << 16) + EventCtl::simTimeMember),
                      nullptr);
        }
    };
    run();
    controller->removeObserver(&clockObserver, observerEntry);
    // Goes through a double so that the text has the same decimals as the entries written from
    // now, as in 10.000000.
    const auto at = [](const char* what, int time) {
        return std::string(what) + " " + std::to_string(static_cast<double>(time));
    };
    EXPECT_EQ(heard, (std::vector<std::string>{at("event", 10), at("clock", 20), at("event", 20),
                                               at("clock", 30), at("event", 30)}));
}

} // namespace

// --- Icons, user commands, parking, method calls and the named methods ---

namespace {

// The icons "stop" and "running", names compared as interned (letter case aside), "stop" shown.
void expectDefaultIcons(const EventCtl& controller) {
    // A fatal check, so that the icons at 0 and 1 are not read from a shorter list.
    ASSERT_EQ(controller.icons().count(), 2);
    EXPECT_EQ(controller.icons().at(0).name, EventCtl::stopIconName);
    EXPECT_EQ(controller.icons().at(1).name, EventCtl::runningIconName);
    EXPECT_EQ(controller.icons().current(), 0);
}

} // namespace

TEST_F(EventCtlTest, ControllerShowsStopAndRunningIcons) {
    expectDefaultIcons(*controller);

    // The icon is looked at from inside the run, because it is back at the first one by the time
    // run returns.
    station->whenHandled = [&](EventRecord&, EventCtl& ctl) {
        EXPECT_EQ(ctl.icons().currentIcon().name, EventCtl::runningIconName);
    };
    station->firstEvents = {5};
    reset();
    run();
    EXPECT_EQ(station->handled.size(), 1u);
    EXPECT_EQ(controller->icons().current(), 0);

    // Read from a file: the icons come from there; a file without any gives the default ones.
    EventCtl loaded(3);
    EXPECT_EQ(loaded.icons().count(), 0);
    // Loading is completed in two passes. No icons were read, so after both the default pair is
    // there, with the stop icon shown.
    loaded.afterLoad(0);
    loaded.afterLoad(1);
    expectDefaultIcons(loaded);
}

TEST_F(EventCtlTest, ReaderKeywordsAndNamesAreRegistered) {
    const std::pair<const char*, std::int32_t> controllerKeys[] = {
        {"date2", 1},       {"events", 10},        {"ExpMan", 17},
        {"needsReset", 21}, {"graphStepMode", 24}, {"breakPointList", 25}};
    for (const auto& [keyword, id] : controllerKeys)
        EXPECT_EQ(EventCtl::keywords.find(keyword), id) << keyword;
    // The number of rows equals the highest number in the list above, 25 here and 15 for the event
    // records below. A keyword added or lost changes it.
    EXPECT_EQ(EventCtl::keywords.rowCount(), 25);
    const std::pair<const char*, std::int32_t> eventKeys[] = {
        {"ptr", 1}, {"methargs", 7}, {"waitarg", 8}, {"breakPoint", 11}, {"timeIntervall", 15}};
    for (const auto& [keyword, id] : eventKeys)
        EXPECT_EQ(EventRecord::keywords.find(keyword), id) << keyword;
    EXPECT_EQ(EventRecord::keywords.rowCount(), 15);

    const std::pair<const ZYQ_TableString*, const char*> names[] = {
        {&EventCtl::initMethodName, "init"},
        {&EventCtl::resetMethodName, "reset"},
        {&EventCtl::endSimMethodName, "endsim"},
        {&EventCtl::stopIconName.interned(), "stop"},
        {&EventCtl::runningIconName.interned(), "running"}};
    for (const auto& [handle, text] : names)
        EXPECT_EQ(*handle, ZYQ_TableString(text)) << text;
}

// Halting the interpreter and switching animation affect the whole program, so both are put back
// before the base class takes the model down.
class UserCommandTest : public EventCtlTest {
protected:
    void TearDown() override {
        Interpreter::haltExecution(Interpreter::Halt::none);
        Palete::setAnimationSwitches(true, true);
        EventCtlTest::TearDown();
    }
};

TEST_F(UserCommandTest, StartStopDecidesByRunAndAnimation) {
    reset();
    struct Case {
        const char* situation;
        std::function<void()> prepare;
        int code;
        int expected;
    };
    // The flags of the two starts have opposite senses: start(true) runs with animation, while
    // requestStart(true) would queue a start without it. Asking for the mode the run is already in
    // stops it; asking for the other one switches over and queues a start. A start still in the
    // queue counts as running animated.
    const Case cases[] = {
        {"stopped, start", [] {}, EventCtl::userStartStop, commandStart},
        {"stopped, start without animation", [] {}, EventCtl::userStartStopWithoutAnimation,
         commandStartWithoutAnimation},
        {"start queued, stop", [&] { controller->requestStart(false); }, EventCtl::userStartStop,
         commandStop},
        {"start queued with animation on, switch to without",
         [&] { controller->requestStart(false); }, EventCtl::userStartStopWithoutAnimation,
         commandStartWithoutAnimation},
        {"running animated, stop", [&] { controller->start(true); }, EventCtl::userStartStop,
         commandStop},
        {"running without animation, switch to animated", [&] { controller->start(false); },
         EventCtl::userStartStop, commandStart},
        {"running without animation, stop", [&] { controller->start(false); },
         EventCtl::userStartStopWithoutAnimation, commandStop},
    };
    for (const Case& c : cases) {
        c.prepare();
        controller->userCommand(c.code);
        EXPECT_EQ(lastQueuedCommand(), c.expected) << c.situation;
        // The queued command is thrown away and the run ended, so that each situation is built up
        // from a stopped controller.
        clearCommandQueue();
        controller->stop();
        // A run without animation must give the animation back when it stops, whichever situation
        // it was started for.
        EXPECT_TRUE(Palete::anyAnimation()) << c.situation;
    }
}

TEST_F(UserCommandTest, RunWithoutAnimationSwitchesAnimationOffUntilItStops) {
    reset();
    // The two switches are set differently, so that restoring what was there before can be told
    // from switching both on.
    Palete::setAnimationSwitches(true, false);
    controller->start(false);
    EXPECT_FALSE(Palete::anyAnimation());
    // Without animation the speed slider puts no delay between the events.
    EXPECT_EQ(controller->speedDelay(), 0);
    controller->stop();
    EXPECT_TRUE(Palete::unitAnimation());
    EXPECT_FALSE(Palete::iconAnimation());
}

TEST_F(UserCommandTest, ResetEndsAHaltedMethodAndQueuesTheResetCommands) {
    setControl(station, IntActList::initControl, "halted");
    // Calling the control is the shortest way to a real pending frame. It is then made the current
    // one and the interpreter halted, as if the method had stopped within it.
    station->controls()->callInitControl(station);
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    Interpreter::setCurrentFrame(Interpreter::pendingAt(0));
    Interpreter::haltExecution(Interpreter::Halt::halted);

    controller->userCommand(EventCtl::userReset);
    // The reset gives up the halted method altogether: the halt is lifted, its call removed and no
    // current frame left. The reset commands are then queued in the ordinary way.
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(Interpreter::currentFrame(), nullptr);
    EXPECT_TRUE(isCommandQueued(*controller, commandResetMethods));
    EXPECT_TRUE(isCommandQueued(*controller, commandResetController));
    EXPECT_EQ(lastQueuedCommand(), commandResetFinished);
}

TEST_F(UserCommandTest, HaltedMethodHoldsBackStartsAndSteps) {
    reset();
    // After an error a start is refused outright, and nothing is queued.
    Interpreter::haltExecution(Interpreter::Halt::byError);
    controller->userCommand(EventCtl::userStartStop);
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_NE(console.output.find("halted because of an error"), std::string::npos);

    Interpreter::haltExecution(Interpreter::Halt::halted);
    // A plain halt is milder. A single step is still refused, because an event cannot be processed
    // in the middle of a method, but a start is queued and waits for the method to finish.
    controller->userCommand(EventCtl::userStep);
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_NE(console.output.find("cannot process an event"), std::string::npos);

    controller->userCommand(EventCtl::userStartStop);
    EXPECT_EQ(lastQueuedCommand(), commandStart);
    EXPECT_NE(console.output.find("will be started after method execution"), std::string::npos);

    // The start queued just before makes this second command a stop, which waits for the method as
    // well.
    controller->userCommand(EventCtl::userStartStop);
    EXPECT_EQ(lastQueuedCommand(), commandStop);
    EXPECT_NE(console.output.find("will be stopped after method execution"), std::string::npos);
}

TEST_F(UserCommandTest, LinkedExperimentManagerTakesTheCommands) {
    auto* manager = new Recorder("Experiments");
    model->appendChild(manager);
    controller->setExperimentManager(manager);
    // While a manager is linked, the user's commands end in a message and no command is queued,
    // neither for a start nor for a reset.
    controller->userCommand(EventCtl::userStartStop);
    controller->userCommand(EventCtl::userReset);
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_NE(console.output.find("An experiment is running"), std::string::npos);

    // A manager that is gone no longer holds the controller.
    manager->destroyNow();
    // The link gives null once the manager is destroyed, so a deleted manager neither blocks the
    // controller nor leaves a dangling pointer behind.
    EXPECT_EQ(controller->experimentManager(), nullptr);
    controller->userCommand(EventCtl::userStartStop);
    EXPECT_EQ(lastQueuedCommand(), commandStart);
}

TEST_F(UserCommandTest, RealtimeTogglesAndDerivedModelsWarnAtStart) {
    controller->userCommand(EventCtl::userRealtime);
    EXPECT_TRUE(controller->realtime());
    controller->userCommand(EventCtl::userRealtime);
    EXPECT_FALSE(controller->realtime());

    auto* derived = static_cast<EventCtl*>(controller->cloneObject(NwObj::modeDerive));
    // A derived controller does not count with its origin until it is registered there, and the
    // warning depends on that count.
    derived->registerWithOrigin();
    ASSERT_EQ(controller->derivativeCount(), 1);
    controller->userCommand(EventCtl::userStartStop);
    EXPECT_NE(console.output.find("has derived models"), std::string::npos);
    // The message is a warning and no refusal: the start is queued regardless.
    EXPECT_EQ(lastQueuedCommand(), commandStart);
}

TEST_F(EventCtlTest, ResetIsRefusedWhileTheControllersDestructorRuns) {
    controller->raiseBusyCount();
    static_cast<NwObj*>(controller)->setFlag(NwObj::flagDeleted, true);
    controller->requestReset();
    // The request is turned down at once, before any of the reset commands reach the queue.
    EXPECT_FALSE(hasQueuedCommands());
    EXPECT_NE(console.output.find("destructor method is not yet finished"), std::string::npos);
    static_cast<NwObj*>(controller)->setFlag(NwObj::flagDeleted, false);
    controller->lowerBusyCount();
    // With the imitated deletion undone, the same call is accepted, which shows that nothing
    // lasting was left by the refusal.
    controller->requestReset();
    EXPECT_TRUE(hasQueuedCommands());
}

TEST_F(EventCtlTest, InteractiveEditingParksTheRunningController) {
    station->firstEvents = {1, 2};
    reset();
    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(EventCtl::active(), controller);

    {
        // The last argument is the value put back when the block ends, so editing counts as
        // finished from there on.
        ScopedSetting editing(EventCtl::setInteractiveEditing, true,
                              EventCtl::interactiveEditing());
        // The same function parks and brings back, depending on the editing setting. Here it moves
        // the controller from active to suspended, and a step finds nothing to run.
        EventCtl::suspendActiveController();
        EXPECT_EQ(EventCtl::active(), nullptr);
        EXPECT_EQ(EventCtl::suspended(), controller);
        EXPECT_EQ(eventStep(), 0);
        EXPECT_TRUE(station->handled.empty());
    }
    // Editing is over, so this call makes the parked controller active again, with its run and its
    // events untouched.
    EventCtl::suspendActiveController();
    EXPECT_EQ(EventCtl::active(), controller);
    EXPECT_EQ(EventCtl::suspended(), nullptr);
    pumpSimulation();
    EXPECT_EQ(station->handled, (std::vector<double>{1, 2}));

    // A start during an edit parks the controller at once.
    station->firstEvents = {3};
    reset();
    {
        ScopedSetting editing(EventCtl::setInteractiveEditing, true,
                              EventCtl::interactiveEditing());
        controller->requestStart(false);
        ASSERT_TRUE(executeNextCommand());
        // Running and active are two things: the run has begun and will go on, but no step serves
        // it until the controller is brought back.
        EXPECT_TRUE(controller->isRunning());
        EXPECT_EQ(EventCtl::active(), nullptr);
        EXPECT_EQ(EventCtl::suspended(), controller);
    }
    EventCtl::suspendActiveController();
    pumpSimulation();
    EXPECT_EQ(station->handled.back(), 3);
}

class MethodCallEventTest : public EventCtlTest {
protected:
    // A method call of the method after the delay, with the arguments (owned by the record).
    EventRecord* scheduleCall(Method& method, double delay,
                              std::vector<TransientObject*> arguments = {}) {
        // The method is the receiver and there is no sender. The stamp has to be taken for each
        // call, since cancelling goes by it.
        EventRecord* record = (new EventRecord)->init(delay, eventMethodCall, method, nullptr);
        record->callStamp = controller->nextCallStamp();
        // A call without arguments gets no argument list at all, so its parameter text stays empty
        // instead of showing empty brackets.
        if (!arguments.empty())
            record->setMethodArguments(new EventRecord::MethodArguments(std::move(arguments)));
        return controller->insertEvent(record) ? record : nullptr;
    }

    // This and the next function make values for an argument list. The record takes them over, so
    // tests do not free them.
    static TransientObject* integer(std::int32_t value) {
        TransientObject* v = TransientObject::allocate();
        v->setInteger(value);
        return v;
    }
    static TransientObject* text(const char* value) {
        TransientObject* v = TransientObject::allocate();
        v->setString(value);
        return v;
    }
};

TEST_F(MethodCallEventTest, CallIsQueuedWithItsArgumentsBeforeTheNextEvent) {
    auto* method = new NamedMethod("delayed");
    model->appendChild(method);
    station->firstEvents = {20};
    std::vector<std::size_t> pendingAtStation;
    // Counts the calls already queued when the station's event at 20 comes. Both, due at 10 and
    // 15, must be there by then.
    station->whenHandled = [&](EventRecord&, EventCtl&) {
        pendingAtStation.push_back(Interpreter::pendingCount());
    };
    reset();
    scheduleCall(*method, 10, {integer(7), text("x")});
    scheduleCall(*method, 15);
    run();
    // Handling such an event just queues the call. Nothing in the test executes methods, so the
    // frames can be examined after the run.
    ASSERT_EQ(Interpreter::pendingCount(), 2u);
    CallFrame* withArguments = Interpreter::pendingAt(0);
    EXPECT_EQ(withArguments->self(), method);
    ASSERT_EQ(withArguments->arguments().size(), 2u);
    EXPECT_EQ(withArguments->arguments()[0]->getInteger(), 7);
    EXPECT_STREQ(withArguments->arguments()[1]->getString(), "x");
    EXPECT_TRUE(Interpreter::pendingAt(1)->arguments().empty());
    EXPECT_EQ(pendingAtStation, std::vector<std::size_t>{2});
}

TEST_F(MethodCallEventTest, CancelledCallsAreDroppedAndLaterOnesRun) {
    auto* method = new NamedMethod("delayed");
    model->appendChild(method);
    reset();
    scheduleCall(*method, 10, {integer(1)});
    scheduleCall(*method, 20);
    // Cancels by stamp, not by time: the calls for 10 and 20 were stamped up to this counter value
    // and are dropped, while the one for 30 is stamped later and runs.
    method->core().cancelPendingCalls(controller->callCounter());
    scheduleCall(*method, 30, {integer(3)});
    run();
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    ASSERT_EQ(Interpreter::pendingAt(0)->arguments().size(), 1u);
    EXPECT_EQ(Interpreter::pendingAt(0)->arguments()[0]->getInteger(), 3);
    Interpreter::discardPending();

    // A reset starts the stamps anew; the cancellation of the last run no longer applies.
    reset();
    scheduleCall(*method, 5);
    run();
    EXPECT_EQ(Interpreter::pendingCount(), 1u);
}

TEST_F(MethodCallEventTest, OnlyStaleCallsLeftEmptyTheListWithoutEndingTheRun) {
    auto* method = new NamedMethod("delayed");
    model->appendChild(method);
    reset();
    controller->requestStart(false);
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(eventStep(), 0); // the start event
    while (executeNextCommand()) {
    }
    scheduleCall(*method, 10, {text("dropped")});
    method->core().cancelPendingCalls(controller->callCounter());
    // A cancelled call is dropped without being queued, and the step does not end the run. The
    // next step, which finds the list empty, does.
    EXPECT_EQ(eventStep(), 0);
    EXPECT_TRUE(controller->isRunning());
    EXPECT_TRUE(controller->eventList().isEmpty());
    EXPECT_EQ(eventStep(), 0);
    EXPECT_FALSE(controller->isRunning());
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
}

TEST_F(MethodCallEventTest, ParameterTextListsTheArguments) {
    auto* method = new NamedMethod("delayed");
    model->appendChild(method);
    reset();
    TransientObject* real = TransientObject::allocate();
    real->setNumber(TransientObject::kindReal, 2.5);
    TransientObject* flag = TransientObject::allocate();
    flag->setBoolean(true);
    TransientObject* object = TransientObject::allocate();
    object->setObject(station);
    // Longer than a text argument is shown: 300 letters are cut to 255 in the parameter text.
    const std::string longText(300, 'a');
    EventRecord* record =
        scheduleCall(*method, 1, {integer(-4), real, flag, text(longText.c_str()), object});
    ASSERT_NE(record, nullptr);
    const std::string stationPath = *station->getPath();

    std::string text;
    record->parameterText(nullptr, text);
    // Each argument is written in its own form: a number with its sign, a truth value as a word, a
    // text without quotes and an object by its full path.
    EXPECT_EQ(text, "(-4, 2.5, true, " + std::string(255, 'a') + ", " + stationPath + ")");

    // With a prefix given, objects inside it are shown relative to it. The comparison takes the
    // last ten characters, the length of the shortened name with its comma, blank and bracket.
    const std::string prefix = *model->getPath();
    text.clear();
    record->parameterText(prefix.c_str(), text);
    EXPECT_EQ(text.substr(text.size() - 10), ", Station)");

    EventRecord* bare = scheduleCall(*method, 2);
    text.clear();
    bare->parameterText(nullptr, text);
    EXPECT_TRUE(text.empty());
    // The reset discards both records and their arguments.
}

TEST_F(EventCtlTest, NamedMethodsOfTheModelRunAtInitResetAndEnd) {
    for (const char* name : {"init", "reset", "endsim"}) {
        model->appendChild(new NamedMethod(name));
        // Method-typed user-defined attributes of the name run for the object holding them.
        controller->insertAttribute(controller->newAttribute(name, FreeAttr::typeMethod), -1);
    }
    // An attribute of method type with another name; it appears in none of the lists below, so the
    // type alone does not make it run.
    controller->insertAttribute(controller->newAttribute("other", FreeAttr::typeMethod), -1);
    reset();
    // For each occasion the method object of the model comes first and the controller's own
    // attribute second.
    EXPECT_EQ(queuedCalls(),
              (std::vector<std::string>{"reset(reset)", "EventController(EventController)"}));
    Interpreter::discardPending();
    // One run brings two occasions: init at its start event, and endsim when the events have run
    // out.
    run();
    EXPECT_EQ(queuedCalls(),
              (std::vector<std::string>{"init(init)", "EventController(EventController)",
                                        "endsim(endsim)", "EventController(EventController)"}));
    Interpreter::discardPending();

    // A controller in the class library runs none of them.
    controller->setClass(true);
    reset();
    run();
    EXPECT_TRUE(queuedCalls().empty());
}

// A 3D engine that keeps the controllers registered with it, in their order.
class ControllerRegistry : public Vantrix3dAPI {
public:
    // Installs itself when made and leaves on destruction, so declaring one is enough to have an
    // engine until the end of the scope.
    ControllerRegistry() { Vantrix3dAPI::install(this); }
    ~ControllerRegistry() override { Vantrix3dAPI::install(nullptr); }

    void registerEventController(EventCtl* controller) override {
        // Appended without looking for an earlier entry, so that a controller registered twice
        // would show up twice.
        registered.push_back(controller);
    }
    void unregisterEventController(EventCtl* controller) override {
        std::erase(registered, controller);
    }
    bool isEventControllerRegistered(const EventCtl* controller) override {
        return std::find(registered.begin(), registered.end(), controller) != registered.end();
    }

    std::vector<const EventCtl*> registered;
};

TEST_F(EventCtlTest, DerivedControllersAreRegisteredWithThe3DEngineOnceAndNotWhenMade) {
    auto* libraryClass = new EventCtl(0);
    libraryClass->setName("LibraryController", 4);
    model->appendChild(libraryClass);
    // Without an engine nothing is asked.
    libraryClass->registerDerivedWith3D();

    ControllerRegistry engine;
    // The tree is the class with first, second and doomed below it, and one further controller
    // below each of the last two.
    auto* first = new EventCtl(libraryClass, NwObj::modeDerive);
    auto* second = new EventCtl(libraryClass, NwObj::modeDerive);
    auto* fromSecond = new EventCtl(second, NwObj::modeDerive);
    auto* doomed = new EventCtl(libraryClass, NwObj::modeDerive);
    auto* fromDoomed = new EventCtl(doomed, NwObj::modeDerive);
    EXPECT_TRUE(engine.registered.empty()) << "registered as it was made";

    static_cast<NwObj*>(doomed)->setFlag(NwObj::flagDeleted, true);
    // Entered by hand ahead of the call, so the walk meets one controller that is already
    // registered and must leave it at its single entry.
    engine.registered.push_back(first);
    libraryClass->registerDerivedWith3D();
    // Last first, depth first; the one being deleted is passed over with its own.
    const std::vector<const EventCtl*> expected{first, second, fromSecond};
    EXPECT_EQ(engine.registered, expected);
    // Taken back so that the destruction below treats this controller like the others. Its own
    // derived controller was never entered, as it lies behind the one passed over.
    static_cast<NwObj*>(doomed)->setFlag(NwObj::flagDeleted, false);
    EXPECT_FALSE(engine.isEventControllerRegistered(fromDoomed));

    // A controller that goes leaves the engine.
    libraryClass->destroyNow();
    EXPECT_TRUE(engine.registered.empty());
}
