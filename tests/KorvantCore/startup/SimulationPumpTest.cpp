/*
 * Drives the simulation pump by hand, calling ExecuteSimulation until it answers false. The
 * fixture builds a model folder with an event controller and a recording station, and the tests
 * give the station event times, request a reset, let it run out, and then request a start. A clock
 * that advances on every reading turns elapsed time into a count of work, so slice lengths can be
 * checked exactly. Clock, command queue, method calls and animation switches are shared by the
 * process, and TearDown clears or resets them.
 */
#include "KorvantCore/startup/SimulationPump.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantBase/TickSource.h"
#include "KorvantCore/events/BreakpointList.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/MessageBox.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A clock that moves one millisecond each time it is read.
std::uint32_t ticks = 0;
// The count runs on from test to test, so only differences between two readings mean anything;
// unsigned subtraction keeps them right even across a wrap.
std::uint32_t nextTick() {
    return ++ticks;
}

// At file scope because the method calls below are lambdas without captures.
bool stopFlag = false;
int methodRuns = 0;

class SimulationPumpTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        BaseDLL::TickSource::install(nextTick);
        Palete::setAnimationSwitches(false, false);
        model = new NwObjFolder("Model", false);
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        model->appendChild(controller);
        station = new Recorder("Station");
        model->appendChild(station);
    }
    void TearDown() override {
        // Queued commands and pending interpreter work go before the model, so none is left that
        // could refer to the controller destroyed with it.
        clearCommandQueue();
        Interpreter::discardPending();
        model->destroyNow();
        BaseDLL::TickSource::install(nullptr);
        SimulationPump::setMethodCalls({});
        Palete::setAnimationSwitches(true, true);
        BoxesOff::TearDown();
    }

    // Passes until one answers false; the units of work of each, read off the clock.
    std::vector<std::uint32_t> passesToTheEnd() {
        std::vector<std::uint32_t> units;
        // The bound turns a pump that never rests into a failure instead of a hanging test.
        for (int pass = 0; pass < 100000; ++pass) {
            std::uint32_t before = ticks;
            bool more = ExecuteSimulation();
            // One reading in each pass is not a unit of work, hence the 1 taken off: a clock going
            // from 100 to 131 means 30 units. The last pass, which answers false, is listed too.
            units.push_back(ticks - before - 1);
            if (!more)
                return units;
        }
        ADD_FAILURE() << "the pump never comes to rest";
        return units;
    }

    NwObjFolder* model = nullptr;
    EventCtl* controller = nullptr;
    Recorder* station = nullptr;
};

TEST_F(SimulationPumpTest, AControllerRunsToItsEndInSlicesOfThirtyUnits) {
    for (int i = 1; i <= 100000; ++i)
        station->firstEvents.push_back(i);
    controller->requestReset();
    passesToTheEnd();
    controller->requestStart(false);
    std::vector<std::uint32_t> units = passesToTheEnd();
    // 100000 events in slices of thirty need over 3333 passes, so 3000 is a lower bound with some
    // room.
    ASSERT_GT(units.size(), 3000u);
    // Leaves out the last pass, which ends because the work runs out and is therefore shorter.
    // ASSERT stops at the first wrong pass rather than reporting thousands.
    for (std::size_t i = 0; i + 1 < units.size(); ++i)
        ASSERT_EQ(units[i], SimulationPump::fastSlice) << "pass " << i;
    EXPECT_LT(units.back(), SimulationPump::fastSlice);
    EXPECT_EQ(station->handled.size(), 100000u);
    EXPECT_EQ(EventCtl::active(), nullptr);
    EXPECT_FALSE(ExecuteSimulation());
}

TEST_F(SimulationPumpTest, NothingToDoIsIdle) {
    std::uint32_t before = SimulationPump::passCount();
    EXPECT_FALSE(ExecuteSimulation());
    // An idle pass is counted as well.
    EXPECT_EQ(SimulationPump::passCount(), before + 1);
}

TEST_F(SimulationPumpTest, AStopRequestWhileMethodsRunEndsThePassAsIdle) {
    SimulationPump::setMethodCalls(
        {[] { return true; }, [] { return stopFlag; }, [] { ++methodRuns; }});
    methodRuns = 0;
    stopFlag = true;
    EXPECT_FALSE(ExecuteSimulation());
    EXPECT_EQ(methodRuns, 0);
    stopFlag = false;
    EXPECT_TRUE(ExecuteSimulation());
    // The first call always answers true, so work never runs out and the slice alone ends the
    // pass. That is why this test makes single passes: passesToTheEnd would run into its bound.
    EXPECT_EQ(methodRuns, static_cast<int>(SimulationPump::fastSlice));
}

// The status bar's time, as the main program shows it.
class StatusBar : public ConsoleRecorder {
public:
    void SetStatusTimeText(const char16_t* text) override {
        // Converted into a string of its own, so the entry does not depend on the caller's buffer.
        times.emplace_back(BaseDLL::ConvertToUtf8(text));
    }
    std::vector<std::string> times;
};

TEST_F(SimulationPumpTest, ABoxDuringARunShowsTheRunsTimeFirst) {
    station->firstEvents = {100, 200};
    controller->requestReset();
    passesToTheEnd();
    controller->requestStart(false);
    // Carries out the start command alone, without a pass of the pump, so the controller is active
    // while its events still wait.
    ASSERT_TRUE(executeNextCommand());
    ASSERT_EQ(EventCtl::active(), controller);
    CommandLineOptions::setNoMessageBox(false);
    StatusBar statusBar;
    // Must be set up before showMessage, which does not return until the box has been answered.
    whenBoxShows([](QMessageBox& box) { press(box, "OK"); });
    EXPECT_EQ(showMessage(u"Stop?", buttonsOk, iconQuestion), answerOk);
    EXPECT_EQ(statusBar.times.size(), 1u);
}

// The run's progress, as the main program's bar shows it.
class ProgressBar : public ConsoleRecorder {
public:
    void SetSimulationProgress(int position) override { positions.push_back(position); }
    std::vector<int> positions;
};

// The bar shows the share of the end that a run has reached, in 256ths; an end that lies before
// the run's start (a negative one the user typed) leaves no share to show.
TEST_F(SimulationPumpTest, TheProgressBarShowsOnlyTheShareOfAnEndAhead) {
    struct Case {
        const char* how;
        double end;
        // Expected positions are time / end * 256: with the end at 4e7, the events at 1e7, 2e7 and
        // 3e7 give 64, 128 and 192.
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"an end ahead", 4e7, {64, 128, 192}},
        {"a negative end", -1, {}},
    };
    station->whenHandled = [](EventRecord&, EventCtl& running) { running.showProgress(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        station->firstEvents = {1e7, 2e7, 3e7};
        station->handled.clear();
        controller->requestReset();
        passesToTheEnd();
        controller->setEnd(c.end);
        // Created after the reset has run out, so it collects positions from the run alone.
        ProgressBar bar;
        controller->requestStart(false);
        passesToTheEnd();
        // Holds for both rows: the negative end takes away the progress shown, not the events.
        EXPECT_EQ(station->handled.size(), 3u);
        EXPECT_EQ(bar.positions, c.positions);
    }
}

// The pump passes by the status bar once the controller has stopped: the stop shows its time.
TEST_F(SimulationPumpTest, TheStatusBarShowsTheControllersTimeOnceTheRunHalts) {
    struct Case {
        const char* how;
        // A time of 150 lets the event at 100 through and halts before the one at 200, so one is
        // handled. A negative time means no breakpoint, and all three are.
        double breakpointFrom;
        std::size_t eventsHandled;
    };
    const Case cases[] = {
        {"halted by a breakpoint", 150, 1},
        {"run to its end", -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        station->firstEvents = {100, 200, 300};
        station->handled.clear();
        controller->breakpointList().line(1)->startTime = c.breakpointFrom;
        // The line keeps its start time from row to row, so the switch has to be set each time,
        // off for the negative one.
        controller->setBreakpointsActive(c.breakpointFrom >= 0);
        controller->requestReset();
        passesToTheEnd();
        StatusBar statusBar;
        controller->requestStart(false);
        passesToTheEnd();
        ASSERT_EQ(station->handled.size(), c.eventsHandled);
        ASSERT_FALSE(statusBar.times.empty());
        // Only the last time shown counts; how often the bar was updated before is left open.
        EXPECT_EQ(statusBar.times.back(), controller->currentTimeText());
    }
}

} // namespace
