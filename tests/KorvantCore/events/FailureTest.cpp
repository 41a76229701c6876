/*
 * Exercises the failure profiles of a model object in simulation runs and through member requests.
 * The fixture builds a model of a folder, a controller and a FailingNode; a test gives the node
 * profiles, advances the clock with runTo or with setEnd, requestStart and pumpSimulation, and
 * compares the times recorded in failedAt and recoveredAt. A start without a reset goes on from
 * the time reached, which lets a test change values in the middle of a run. Other tests need no
 * clock and look at derivation, names, random streams, repair time arithmetic and error numbers.
 */
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/ErlangScale.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/FailureAccess.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/NegExpGenerator.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/events/FailingNode.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/methods/DeclaredParameters.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

class FailureTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        model = new NwObjFolder("Model", false);
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        model->appendChild(controller);
        node = new FailingNode("Machine");
        node->controller = controller;
        model->appendChild(node);
    }

    void TearDown() override {
        // The command queue and the pending method calls live outside the fixture. They are
        // emptied before the model is destroyed, so that nothing queued by one test, perhaps for
        // an object about to go, reaches the next.
        clearCommandQueue();
        Interpreter::discardPending();
        model->destroyNow();
        BoxesOff::TearDown();
    }

    // Reset, then a run to the end time.
    void runTo(double end) {
        controller->setEnd(end);
        // The reset is pumped to its end before the start is requested, so the run begins from the
        // reset state and with the new end time.
        controller->requestReset();
        pumpSimulation();
        controller->requestStart(false);
        pumpSimulation();
    }

    NwObjFolder* model = nullptr;
    EventCtl* controller = nullptr;
    FailingNode* node = nullptr;
};

// The next interval counts from the end of a failure: with Interval 100 and Duration 10 the begins
// are 100, 210 and 320, while 430 lies behind the end at 400. A Start of 500 takes the place of
// the first interval, and the next begin is 510 + 100 = 610. A Stop of 250 shortens the failure
// begun at 230, which would have lasted to 260.
TEST_F(FailureTest, ProfilesFailOnTheirDrawnTimesInSimulationTime) {
    const struct {
        const char* name;
        double start, stop, interval, duration, end;
        std::vector<double> begins, ends;
    } cases[] = {
        {"every interval after the end", 0, 0, 100, 10, 400, {100, 210, 320}, {110, 220, 330}},
        {"first at its start", 500, 0, 100, 10, 700, {500, 610}, {510, 620}},
        {"none after stop, cut at stop", 0, 250, 100, 30, 1000, {100, 230}, {130, 250}},
        {"no duration, no failures", 0, 0, 100, 0, 1000, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->failedAt.clear();
        node->recoveredAt.clear();
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        Failure& profile = node->failures.addDefaultFailure();
        profile.start().setConstant(c.start);
        profile.stop().setConstant(c.stop);
        profile.interval().setConstant(c.interval);
        profile.duration().setConstant(c.duration);
        runTo(c.end);
        EXPECT_EQ(node->failedAt, c.begins);
        EXPECT_EQ(node->recoveredAt, c.ends);
    }
}

// A profile whose interval and duration are both 0 would hold the clock at 10 s without end. The
// run is expected to stop after Failure::beginsAtOneInstantLimit begins and to name the failure
// and its object in the console. A value above 0 in either distribution moves the clock on, so the
// other cases must reach 1000 s without the message, also the last one, where two zeros can meet
// by chance.
TEST_F(FailureTest, AFailureThatBeginsAgainAtTheInstantItEndedForEverStopsTheRun) {
    // Interval and Duration as distributions, each as kind and parameters; the first failure
    // begins at 10 s, the run is to end at 1000 s.
    const struct {
        const char* name;
        int intervalKind;
        const char* interval;
        int durationKind;
        const char* duration;
        bool endless;
    } cases[] = {
        {"both always 0", 2, "0,0", 2, "0,0", true},
        {"no interval, a duration", 2, "0,0", 2, "5,5", false},
        {"an interval, no duration", 2, "5,5", 2, "0,0", false},
        {"both 0 only some of the time", 15, "0.5", 15, "0.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console.output.clear();
        node->failedAt.clear();
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        Failure& profile = node->failures.addDefaultFailure();
        profile.start().setConstant(10);
        ASSERT_EQ(profile.interval().setKindAndParameters(c.intervalKind, c.interval), 0);
        ASSERT_EQ(profile.duration().setKindAndParameters(c.durationKind, c.duration), 0);
        runTo(1000);
        const bool stopped = controller->absoluteTime() < 1000;
        EXPECT_EQ(stopped, c.endless) << "at " << controller->absoluteTime();
        const bool told =
            console.output.find("The failure 'Failure' of '.Model.Machine' began "
                                "again at the same time it ended") != std::string::npos;
        EXPECT_EQ(told, c.endless) << console.output;
        if (!c.endless)
            continue;
        EXPECT_DOUBLE_EQ(controller->absoluteTime(), 10);
        EXPECT_EQ(node->failedAt.size(), std::size_t{Failure::beginsAtOneInstantLimit});
        EXPECT_FALSE(node->failures.inFailure());
        EXPECT_EQ(profile.failEvent(), nullptr) << "no further failure of the profile";
    }
}

// Begins come every 110 s from 100 s on, so there are 454 up to 50000 s, the last at 100 + 453 *
// 110 = 49930. The second start goes on from 1000 s, and failedAt counts both runs. The free list
// is measured after the first run, when the circulating records already exist, and must have the
// same size after hundreds of further failures.
TEST_F(FailureTest, FailuresOneAfterTheOtherTakeTheirEventRecordsFromTheFreeList) {
    // A record made anew for each begin and end, and given back, would lengthen the list.
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    runTo(1000);
    const std::size_t kept = EventRecord::freeListSize();
    controller->setEnd(50000);
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(node->failedAt.size(), 454u);
    EXPECT_EQ(EventRecord::freeListSize(), kept);
}

// First fails from 100 to 150 and Second from 120 to 220. The object is failed while at least one
// profile is, so it records one begin at 100 and one end at 220. The control with two parameters
// gets four calls instead, in the order of the times 100, 120, 150 and 220.
TEST_F(FailureTest, OverlappingProfilesFailTheObjectOnceAndCallItsControlPerProfile) {
    // The control with one parameter hears the object; with two it hears each profile too.
    const struct {
        std::vector<std::uint8_t> parameters;
        std::vector<std::string> calls;
    } cases[] = {
        {{TransientObject::kindBoolean}, {"true", "false"}},
        {{TransientObject::kindBoolean, TransientObject::kindString},
         {"true First", "true Second", "false First", "false Second"}},
    };
    for (const auto& c : cases) {
        Interpreter::discardPending();
        node->failedAt.clear();
        node->recoveredAt.clear();
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        auto* method = new NamedMethod("OnFailure");
        declareParameters(method->core(), c.parameters);
        model->appendChild(method);
        node->ensureControls().setControl(IntActList::failureControl, "OnFailure");

        Failure& first = node->failures.insertFailure(0, "First");
        first.interval().setConstant(100);
        first.duration().setConstant(50);
        Failure& second = node->failures.insertFailure(1, "Second");
        second.start().setConstant(120);
        second.interval().setConstant(1000);
        second.duration().setConstant(100);
        runTo(230);

        EXPECT_EQ(node->failedAt, std::vector<double>{100});
        EXPECT_EQ(node->recoveredAt, std::vector<double>{220});
        std::vector<std::string> calls;
        // The run leaves the control's calls waiting in the interpreter, where their arguments are
        // read without carrying them out. The discard at the top of the loop keeps the calls of
        // the case before out of the list.
        for (std::size_t i = 0; i < Interpreter::pendingCount(); ++i) {
            const auto& arguments = Interpreter::pendingAt(i)->arguments();
            std::string call = arguments.at(0)->getInteger() ? "true" : "false";
            if (arguments.size() > 1)
                call = call + " " + arguments[1]->getString();
            calls.push_back(call);
        }
        EXPECT_EQ(calls, c.calls);
        method->destroyNow();
    }
}

TEST_F(FailureTest, SwitchingAProfileOffKeepsTheRemainingDelay) {
    // Events of another object keep the clock going while the profile is off.
    auto* clock = new Recorder("Clock");
    clock->firstEvents = {70, 300};
    model->appendChild(clock);
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    runTo(40);
    profile.changeActive(false);
    EXPECT_DOUBLE_EQ(profile.remPrTime(), 60);
    EXPECT_EQ(profile.failEvent(), nullptr);
    controller->setEnd(70);
    controller->requestStart(false);
    pumpSimulation();
    profile.changeActive(true);
    controller->setEnd(200);
    controller->requestStart(false);
    pumpSimulation();
    // 60 s were left at 40 s; switched on again at 70 s, the failure begins at 130 s.
    EXPECT_EQ(node->failedAt, std::vector<double>{130});
}

// With a Start of 0 the begin pending at 50 s is the one at 100 s. A new Interval of 200 leaves it
// alone and first counts from its end, 110 + 200 = 310. A Start of 300 moves it, and the next is
// 310 + 100 = 410. A Start changed from 500 to 20 is already past, so the waiting begin comes at
// once. With a Start of 30 the first failure is over, and the next begin, 40 + 100 = 140, stays
// when Start becomes 20.
TEST_F(FailureTest, ValuesChangedDuringARunMoveThePendingBegin) {
    // Interval 100 and Duration 10 after the Start (after the Interval for a Start of 0); at
    // 50 s one member is assigned.
    const struct {
        const char* name;
        double start;
        const char* member;
        double value;
        std::vector<double> begins;
    } cases[] = {
        {"a new interval waits for the pending begin", 0, "Interval", 200, {100, 310}},
        {"no duration drops the pending begin", 0, "Duration", 0, {}},
        {"full availability drops the pending begin", 0, "Availability", 100, {}},
        {"a later start moves the begin to it", 0, "Start", 300, {300, 410}},
        {"a start already past makes the waiting begin due now",
         500,
         "Start",
         20,
         {50, 160, 270, 380}},
        {"a start past before and after keeps the begin", 30, "Start", 20, {30, 140, 250, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->failedAt.clear();
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        Failure& profile = node->failures.addDefaultFailure();
        profile.start().setConstant(c.start);
        profile.interval().setConstant(100);
        profile.duration().setConstant(10);
        runTo(50);
        EXPECT_EQ(Request(c.member).number(c.value).assign(*profile.access()).getErrorNumber(), 0u);
        controller->setEnd(450);
        controller->requestStart(false);
        pumpSimulation();
        EXPECT_EQ(node->failedAt, c.begins);
    }
}

// The same rules hold when a distribution is changed by its own members, one level below the
// profile. Type gives Interval an exponential generator, kind 5, and leaves the begin pending;
// setTypeAndAttr gives Duration a constant 0, which means no failures and so withdraws the begin.
// The run to 400 s then records nothing.
TEST_F(FailureTest, DistributionsChangedThroughTheirMembersMoveThePendingBeginToo) {
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    runTo(50);
    FailureAccess& access = *profile.access();
    EXPECT_EQ(Request("Interval", "Type").text("Exponential").assign(access).getErrorNumber(), 0u);
    EXPECT_EQ(profile.interval().getGenerator()->kindNumber(), 5);
    EXPECT_FALSE(profile.availabilityParamsActive());
    ASSERT_NE(profile.failEvent(), nullptr) << "a new interval waits for the pending begin";
    EXPECT_TRUE(
        Request("Duration", "setTypeAndAttr").text("Constant").text("0").call(access).getInteger());
    EXPECT_TRUE(profile.hasNoFailures());
    EXPECT_EQ(profile.failEvent(), nullptr);
    controller->setEnd(400);
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_TRUE(node->failedAt.empty());
}

// Follower shares the Start of its origin, so the assignment at 50 s moves its pending begin to
// 300 s as well. Own has assigned Start itself, and its 0 stays in force: it goes on with 100, 210
// and 320. Switching the origin off and on again must neither lose nor double a follower's begin,
// hence the single entry at 300.
TEST_F(FailureTest, DerivedProfilesFollowChangedValuesTheyDoNotSetThemselves) {
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    auto* follower = new FailingNode("Follower", node);
    auto* own = new FailingNode("Own", node);
    for (FailingNode* derived : {follower, own}) {
        derived->controller = controller;
        model->appendChild(derived);
    }
    FailureAccess& ownAccess = *own->failures.at(0).access();
    EXPECT_EQ(Request("Start").number(0).assign(ownAccess).getErrorNumber(), 0u);
    runTo(50);
    EXPECT_EQ(Request("Start").number(300).assign(*profile.access()).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Active").boolean(false).assign(*profile.access()).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Active").boolean(true).assign(*profile.access()).getErrorNumber(), 0u);
    controller->setEnd(350);
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(node->failedAt, std::vector<double>{300});
    EXPECT_EQ(follower->failedAt, std::vector<double>{300});
    EXPECT_EQ(own->failedAt, (std::vector<double>{100, 210, 320}));
    EXPECT_FALSE(follower->failures.at(0).start().ownsGenerator());
    EXPECT_DOUBLE_EQ(follower->failures.at(0).start().getValue(), 300);
}

// Counted from 40 s, the kept 60 s would end at 100 s. A Stop of 80 lies before that, so the delay
// is dropped and remPrTime gives -1; with a Stop of 500 it still fits and stays.
TEST_F(FailureTest, AStopChangedWhileSwitchedOffDropsOnlyADelayThatEndsBehindIt) {
    // Switched off at 40 s with 60 s left; a Stop of 0 is none.
    const struct {
        double stop;
        double kept;
    } cases[] = {{0, 60}, {500, 60}, {80, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        Failure& profile = node->failures.addDefaultFailure();
        profile.stop().setConstant(1000);
        profile.interval().setConstant(100);
        profile.duration().setConstant(10);
        runTo(40);
        FailureAccess& access = *profile.access();
        EXPECT_EQ(Request("Active").boolean(false).assign(access).getErrorNumber(), 0u);
        EXPECT_EQ(Request("Stop").number(c.stop).assign(access).getErrorNumber(), 0u);
        EXPECT_DOUBLE_EQ(profile.remPrTime(), c.kept);
    }
}

// Switching the profile or the object's failures off and on, or creating a profile, must leave
// failEvent() null here. The created profile has Interval 100 and Duration 10 like the first, so
// both fail together, and the object records one begin and one end for the pair: 100 to 110 and
// 210 to 220.
TEST_F(FailureTest, NothingIsScheduledBetweenAResetAndTheStartOfTheRun) {
    // The run's start schedules the first begin; one scheduled before would come twice.
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    controller->setEnd(250);
    controller->requestReset();
    pumpSimulation();
    FailureAccess& access = *profile.access();
    EXPECT_EQ(Request("Active").boolean(false).assign(access).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Active").boolean(true).assign(access).getErrorNumber(), 0u);
    EXPECT_EQ(Request("FailureActive").boolean(false).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(Request("FailureActive").boolean(true).assign(*node).getErrorNumber(), 0u);
    EXPECT_EQ(profile.failEvent(), nullptr);
    EXPECT_EQ(Request("Failures", "createFailure")
                  .text("Extra")
                  .number(100, TransientObject::kindTime)
                  .number(10, TransientObject::kindTime)
                  .call(*node)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(node->failures.at(1).failEvent(), nullptr);
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(node->failedAt, (std::vector<double>{100, 210}));
    EXPECT_EQ(node->recoveredAt, (std::vector<double>{110, 220}));
}

// A model saved after a reset holds what a fresh one holds, not the interval the last run
// counted: the start of the next run draws it.
TEST_F(FailureTest, AResetLeavesNoIntervalOfTheLastRun) {
    Failure& profile = node->failures.addDefaultFailure();
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    runTo(150);
    ASSERT_EQ(profile.lastFailDist(), 100);
    controller->requestReset();
    pumpSimulation();
    EXPECT_EQ(profile.lastFailDist(), 0);
    node->failedAt.clear();
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(node->failedAt, std::vector<double>{100});
}

// In this mode no begin is pending after the start until the owner calls resumeOperatingTime, here
// at 30 s, which would put the begin at 130 s. The suspension at 60 s withdraws it and keeps the
// remaining 70 s, and the resumption at 100 s puts it at 170 s. The clock's events lie on the ends
// of the first three runs, so there is something to advance to while no begin is pending.
TEST_F(FailureTest, OperatingTimeCountsOnlyWhileTheClockRuns) {
    auto* clock = new Recorder("Clock");
    clock->firstEvents = {30, 60, 100};
    model->appendChild(clock);
    node->failures.setModesRestricted(false);
    Failure& profile = node->failures.addDefaultFailure();
    profile.changeMode(Failure::modeOperatingTime);
    profile.interval().setConstant(100);
    profile.duration().setConstant(10);
    runTo(30);
    EXPECT_EQ(profile.failEvent(), nullptr) << "the owner starts the operating time";
    node->failures.resumeOperatingTime(*controller);
    controller->setEnd(60);
    controller->requestStart(false);
    pumpSimulation();
    // 30 s worked, 70 s left: the clock stands from 60 s to 100 s.
    node->failures.suspendOperatingTime(*controller);
    EXPECT_EQ(profile.failEvent(), nullptr);
    EXPECT_DOUBLE_EQ(profile.failDelay(), 70);
    EXPECT_DOUBLE_EQ(profile.workSum(), 30);
    controller->setEnd(100);
    controller->requestStart(false);
    pumpSimulation();
    node->failures.resumeFailures(*controller);
    controller->setEnd(200);
    controller->requestStart(false);
    pumpSimulation();
    EXPECT_EQ(node->failedAt, std::vector<double>{170});
}

// Assigning an availability replaces both distributions. Duration becomes an Erlang distribution
// whose mean is the mean time to repair, 60 here without being set, with a sigma of 60 / sqrt(2) =
// 42.43. Interval becomes exponential with the mean that yields the availability, 60 * 95 / 5 =
// 1140. Reading it back gives 1140 / (1140 + 60), which is 95 %.
TEST_F(FailureTest, AvailabilityAndMeanTimeToRepairBecomeErlangAndExponential) {
    Failure& profile = node->failures.addDefaultFailure();
    FailureAccess& access = *profile.access();
    EXPECT_EQ(Request("Availability").number(95).assign(access).getErrorNumber(), 0u);
    const auto* duration = static_cast<const ErlangGenerator*>(profile.duration().getGenerator());
    // The generator is cast without a check, so a wrong kind has to end the test here, before
    // getMu and getSigma read it.
    ASSERT_EQ(duration->kindNumber(), 8);
    EXPECT_DOUBLE_EQ(duration->getMu(), 60);
    EXPECT_NEAR(duration->getSigma(), 42.43, 0.005);
    const auto* interval = static_cast<const NegExpGenerator*>(profile.interval().getGenerator());
    ASSERT_EQ(interval->kindNumber(), 5);
    EXPECT_NEAR(interval->getBeta(), 1140, 1e-9);
    EXPECT_NEAR(Request("Availability").call(access).getNumber(), 95, 1e-9);
    EXPECT_NEAR(Request("MTTR").call(access).getNumber(), 60, 1e-9);

    // An availability of 100 % would need an infinite interval. It stands for a profile without
    // failures instead, and Interval then holds a generator of kind 1 in place of the exponential
    // one.
    EXPECT_EQ(Request("Availability").number(100).assign(access).getErrorNumber(), 0u);
    EXPECT_TRUE(profile.hasNoFailures());
    EXPECT_EQ(profile.interval().getGenerator()->kindNumber(), 1);
    EXPECT_EQ(Request("Availability").call(access).getNumber(), 100);

    for (double refused : {0.0, 101.0}) {
        EXPECT_EQ(Request("Availability").number(refused).assign(access).getErrorNumber(), 8475u);
        EXPECT_TRUE(profile.hasNoFailures());
    }
    profile.changeAvailabilityParamsActive(false);
    EXPECT_EQ(Request("MTTR").call(access).getErrorNumber(), 8055u);
}

// Repair and interval times beyond what a run can count with are refused and leave the profile
// as it was; those within it read back as set.
TEST_F(FailureTest, AvailabilityAndMeanTimeToRepairStayWithinCountableTimes) {
    // The starting point is 95 % and 60 s, where the interval is 19 times the repair time. A
    // repair time of 1e308 would make it overflow a double, while 1e300 still fits. An
    // availability of 1e-20 % makes the interval about 6e-21, which is refused like the repair
    // time of 1e-20.
    const struct {
        const char* name;
        const char* member;
        double value;
        std::uint32_t message;
        double availability, mttr;
    } cases[] = {
        {"an endless interval", "MTTR", 1e308, 8634, 95, 60},
        {"a repair time shown as 0", "MTTR", 1e-20, 8634, 95, 60},
        {"an interval shown as 0", "Availability", 1e-20, 8634, 95, 60},
        {"a long repair", "MTTR", 1e300, 0, 95, 1e300},
        {"a short repair", "MTTR", 1e-15, 0, 95, 1e-15},
        {"a rare failure", "Availability", 99.9999, 0, 99.9999, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Failure& profile = node->failures.addDefaultFailure();
        // This call takes the availability as a fraction, while availability() and the member use
        // percent.
        ASSERT_EQ(profile.setAvailabilityForm(0.95, 60, 0, 0), 0);
        FailureAccess& access = *profile.access();
        EXPECT_EQ(Request(c.member).number(c.value).assign(access).getErrorNumber(), c.message);
        // Ratios are compared, because the values run from 1e-15 to 1e300 and no single absolute
        // tolerance fits them.
        EXPECT_NEAR(profile.availability() / c.availability, 1, 1e-9);
        EXPECT_NEAR(profile.meanTimeToRepair() / c.mttr, 1, 1e-9);
    }
    EXPECT_EQ(Request("Failures", "createFailure")
                  .text("Endless")
                  .number(50)
                  .number(1e308)
                  .call(*node)
                  .getErrorNumber(),
              8634u);
}

// On a bounded range the mean of the cut distribution is not its mu, so the scale theta is solved
// to give the cut distribution the requested mean. For [30, 120] that mean approaches 30 as theta
// shrinks and 84 as it grows; 60 is therefore reachable, 100 and 20 are not.
TEST_F(FailureTest, BoundedRepairTimesAreSolvedOverEveryScale) {
    double theta = 0;
    ASSERT_TRUE(solveErlangScale(30, 120, 60, theta));
    EXPECT_NEAR(theta, 25.09, 0.005);
    EXPECT_NEAR(truncatedErlangMean(theta, 30, 120), 60, 1e-9);
    EXPECT_NEAR(truncatedErlangMean(theta, 120, 30), 60, 1e-9);
    // A lower bound of 0 is solvable; the restricted mean on [30, 120] stays below 84.
    ASSERT_TRUE(solveErlangScale(0, 120, 60, theta));
    EXPECT_NEAR(truncatedErlangMean(theta, 0, 120), 60, 1e-9);
    EXPECT_FALSE(solveErlangScale(30, 120, 100, theta));
    EXPECT_LT(truncatedErlangMean(1e6, 30, 120), 84);
    EXPECT_FALSE(solveErlangScale(30, 120, 20, theta));

    Failure& profile = node->failures.addDefaultFailure();
    ASSERT_EQ(profile.setAvailability(95), 0);
    ASSERT_EQ(profile.setBounds(30, 120), 0);
    const auto* duration = static_cast<const ErlangGenerator*>(profile.duration().getGenerator());
    // mu is twice the scale. It lies below the requested 60 because the cut at 30 raises the mean
    // more than the cut at 120 lowers it.
    EXPECT_NEAR(duration->getMu(), 50.19, 0.005);
    EXPECT_NEAR(profile.meanTimeToRepair(), 60, 1e-9);
    EXPECT_NEAR(profile.availability(), 95, 1e-9);
    EXPECT_EQ(profile.setMeanTimeToRepair(100), FailureManager::mttrUnreachableMessage);
    // On [0, 120] the mean can approach 80, so the 60 that the refused 100 left in place stays
    // reachable, with another scale.
    EXPECT_EQ(profile.setBounds(0, 120), 0);
    EXPECT_NEAR(profile.meanTimeToRepair(), 60, 1e-9);
}

// Near the upper end the distance of the mean from 84 is about 594 / theta. A mean 0.001 below it
// needs a scale near 594000, and one 0.0001 below it ten times that, so a solver with a narrow
// search range would miss these cases.
TEST_F(FailureTest, BoundedRepairTimesAreSolvedCloseToBothEndsOfTheirRange) {
    // On [30, 120] the scale is small against the bounds near 30 and huge near 84, the mean of
    // the density x there. The scales were computed with 100 digits.
    struct Case {
        double mttr;
        double theta;
    };
    for (const Case& c : {Case{30.5, 0.492059488779782}, Case{31.0, 0.969641111386798},
                          Case{83.999, 594004.908894610}, Case{83.9999, 5940004.90887438}}) {
        SCOPED_TRACE(c.mttr);
        double theta = 0;
        ASSERT_TRUE(solveErlangScale(30, 120, c.mttr, theta));
        EXPECT_NEAR(theta / c.theta, 1, 1e-6);
    }

    Failure& profile = node->failures.addDefaultFailure();
    ASSERT_EQ(profile.setAvailability(95), 0);
    ASSERT_EQ(profile.setBounds(30, 120), 0);
    EXPECT_EQ(profile.setMeanTimeToRepair(30.5), 0);
    EXPECT_NEAR(profile.meanTimeToRepair(), 30.5, 1e-9);
}

// New names get the first free number. Count is taken from the start, because the list itself has
// a member of that name, so the profile becomes Count1. The derived object takes over the four
// profiles and adds Own as its fifth; an insertion at index 1 of the origin appears at 1 there too
// and pushes Own to index 5.
TEST_F(FailureTest, NamesStayUniqueAndInsertionsReachDerivedObjects) {
    FailureManager& list = node->failures;
    for (int i = 0; i < 3; ++i)
        list.addDefaultFailure();
    EXPECT_STREQ(list.at(0).name(), "Failure");
    EXPECT_STREQ(list.at(1).name(), "Failure1");
    EXPECT_STREQ(list.at(2).name(), "Failure2");
    EXPECT_STREQ(list.addNamedFailure("Count").name(), "Count1");

    FailingNode derived("Derived", node);
    EXPECT_EQ(derived.failures.count(), 4);
    derived.failures.addNamedFailure("Own");
    list.insertFailure(1, "Inserted");
    ASSERT_EQ(derived.failures.count(), 6);
    EXPECT_STREQ(derived.failures.at(1).name(), "Inserted");
    EXPECT_FALSE(derived.failures.at(1).isDefinedHere());
    EXPECT_STREQ(derived.failures.at(5).name(), "Own");
    // A name defined in a derived object is taken for its origin too.
    EXPECT_STREQ(list.addNamedFailure("Own").name(), "Own1");
    derived.failures.removeFailure(5);
}

// Before the change the derived node has Drive and Belt from First and its own Motor and Mine.
// Drive goes with the old origin, the own Motor is matched by name and becomes an inherited one,
// and Mine, unknown to Second, stays its own and comes last. The Interval of 77 is read through
// the origin's generator.
TEST_F(FailureTest, ANewOriginBringsItsProfilesInItsOrderBeforeTheOwnOnes) {
    FailingNode first("First");
    FailingNode second("Second");
    for (const char* name : {"Drive", "Belt"})
        first.failures.addNamedFailure(name);
    for (const char* name : {"Belt", "Motor", "Sensor"})
        second.failures.addNamedFailure(name);
    second.failures.at(0).interval().setConstant(77);
    FailingNode derived("Derived", &first);
    derived.failures.addNamedFailure("Motor");
    derived.failures.addNamedFailure("Mine");

    derived.deriveFrom(second);
    const FailureManager& list = derived.failures;
    std::vector<std::string> names;
    std::vector<bool> defined;
    for (std::int32_t i = 0; i < list.count(); ++i) {
        names.emplace_back(list.at(i).name());
        defined.push_back(list.at(i).isDefinedHere());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Belt", "Motor", "Sensor", "Mine"}));
    EXPECT_EQ(defined, (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(list.at(0).interval().ownsGenerator());
    EXPECT_DOUBLE_EQ(list.at(0).interval().getValue(), 77);
}

// With true as its second argument, inheritFrom gives the target the source's values as its own.
// Belt is matched by name and has its Interval of 100 replaced by 50, together with the active
// flag and the mode; New is missing in the target and is added.
TEST_F(FailureTest, TakingOverAnotherObjectsValuesSetsThemHere) {
    FailingNode source("Source");
    FailingNode target("Target");
    Failure& belt = source.failures.addNamedFailure("Belt");
    belt.interval().setConstant(50);
    belt.changeActive(false);
    belt.changeMode(Failure::modeAvailableTime);
    source.failures.addNamedFailure("New").duration().setConstant(5);
    target.failures.addNamedFailure("Belt").interval().setConstant(100);

    target.failures.inheritFrom(source.failures, true);
    ASSERT_EQ(target.failures.count(), 2);
    const Failure& taken = target.failures.at(0);
    EXPECT_DOUBLE_EQ(taken.interval().getValue(), 50);
    EXPECT_TRUE(taken.interval().ownsGenerator());
    EXPECT_FALSE(taken.isActive());
    EXPECT_EQ(taken.mode(), Failure::modeAvailableTime);
    EXPECT_EQ(taken.ownFlags() & (Failure::ownActive | Failure::ownMode),
              Failure::ownActive | Failure::ownMode);
    EXPECT_STREQ(target.failures.at(1).name(), "New");
    EXPECT_DOUBLE_EQ(target.failures.at(1).duration().getValue(), 5);
}

// Bottom and Follower both derive from Middle, which derives from Top. Bottom sees Start 5 from
// Top, and Interval 7 and the mode from Middle. With false, inheritFrom takes no new values but
// turns those seen at that moment into Bottom's own. The later Start of 9 at Top runs down through
// Middle to Follower and passes Bottom by.
TEST_F(FailureTest, DetachingFromAncestorsKeepsWhatTheySetAsOwnValues) {
    FailingNode top("Top");
    top.failures.addNamedFailure("Belt").start().setConstant(5);
    FailingNode middle("Middle", &top);
    middle.failures.at(0).interval().setConstant(7);
    middle.failures.at(0).changeMode(Failure::modeAvailableTime);
    FailingNode bottom("Bottom", &middle);
    FailingNode follower("Follower", &middle);
    Failure& detached = bottom.failures.at(0);
    EXPECT_FALSE(detached.start().ownsGenerator());

    bottom.failures.inheritFrom(top.failures, false);
    EXPECT_TRUE(detached.start().ownsGenerator());
    EXPECT_TRUE(detached.interval().ownsGenerator());
    EXPECT_DOUBLE_EQ(detached.interval().getValue(), 7);
    EXPECT_EQ(detached.ownFlags() & Failure::ownMode, Failure::ownMode);
    // The top's new Start reaches the profiles that still share it, not the detached one.
    EXPECT_EQ(Request("Start").number(9).assign(*top.failures.at(0).access()).getErrorNumber(), 0u);
    EXPECT_DOUBLE_EQ(follower.failures.at(0).start().getValue(), 9);
    EXPECT_DOUBLE_EQ(detached.start().getValue(), 5);
}

// seedStreams hands its two numbers to the streams with the profile's index k between them.
// Streams of one object therefore differ, yet the same numbers give the same sequence again.
TEST_F(FailureTest, ProfileStreamsAreSeededFromTheObjectsNumbers) {
    FailingNode outside("Outside");
    for (int i = 0; i < 3; ++i)
        outside.failures.addDefaultFailure();
    RandomStream unseeded;
    unseeded.setDefaultState();
    // Outside any run a new profile's stream is in the default state, never all zero.
    EXPECT_EQ(outside.failures.at(2).stream().packed(), unseeded.packed());
    outside.failures.seedStreams(40, 3);
    for (std::int32_t k = 0; k < 3; ++k) {
        RandomStream expected;
        expected.seedFromNumbers(40, k, 3);
        EXPECT_EQ(outside.failures.at(k).stream().packed(), expected.packed());
    }
    EXPECT_NE(outside.failures.at(0).stream().packed(), outside.failures.at(1).stream().packed());
    outside.failures.resetStreams();
    for (std::int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(outside.failures.at(k).stream().packed(), unseeded.packed());
}

// Three refusals are told apart: 8333 for text that is no identifier, such as one with a leading
// digit, a hyphen or nothing in it; 8282 for a word of the script language; 8823 for a name in
// use, be it another profile's or the list member Count. A refused creation must leave no profile
// behind, and a refused renaming must leave the old name.
TEST_F(FailureTest, ProfileNamesMustBeIdentifiersFreeForTheObject) {
    node->failures.insertFailure(0, "Drive");
    FailureAccess& drive = *node->failures.at(0).access();
    struct Case {
        const char* name;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{"1abc", 8333}, Case{"a-b", 8333}, Case{"", 8333},
                          Case{"while", 8282}, Case{"Count", 8823}, Case{"Drive", 8823}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Request("Failures", "createFailure").text(c.name).call(*node).getErrorNumber(),
                  c.expected);
    }
    EXPECT_EQ(node->failures.count(), 1);
    EXPECT_EQ(Request("Name").text("a-b").assign(drive).getErrorNumber(), 8333u);
    EXPECT_EQ(Request("Name").text("while").assign(drive).getErrorNumber(), 8282u);
    EXPECT_STREQ(node->failures.at(0).name(), "Drive");
    EXPECT_EQ(Request("Name").text("Belt_2").assign(drive).getErrorNumber(), 0u);
    EXPECT_STREQ(node->failures.at(0).name(), "Belt_2");
}

TEST_F(FailureTest, AccessObjectsKeepTheirProfileUntilItIsGone) {
    for (const char* name : {"Drive", "Belt", "Motor", "Sensor", "Valve"})
        node->failures.insertFailure(node->failures.count(), name);
    TransientObject first;
    // getFailure counts positions from 1, unlike at(), so with five profiles both 0 and 6 are out
    // of range.
    for (int position = 1; position <= 5; ++position) {
        Request request("Failures", "getFailure");
        const TransientObject& result = request.integer(position).call(*node);
        ASSERT_EQ(result.getKind(), TransientObject::kindAccess);
        if (position == 1)
            first.setAccessObject(static_cast<FailureAccess*>(result.getPointer()));
    }
    auto* access = static_cast<FailureAccess*>(first.getPointer());
    EXPECT_EQ(Request("Name").call(*access).getString(), std::string("Drive"));
    EXPECT_EQ(Request("Failures", "getFailure").integer(0).call(*node).getErrorNumber(), 8478u);
    EXPECT_EQ(Request("Failures", "getFailure").integer(6).call(*node).getErrorNumber(), 8478u);
    EXPECT_EQ(Request("Failures", "Count").call(*node).getInteger(), 5);

    // The access object has to outlive its profile: a script may still hold it after the deletion,
    // and it must then answer with error 8046 instead of reaching for the profile.
    EXPECT_EQ(Request("Failures", "deleteFailure").text("Drive").call(*node).getErrorNumber(), 0u);
    EXPECT_EQ(Request("Name").call(*access).getErrorNumber(), 8046u);
    EXPECT_EQ(access->getPath(), std::string("<DELETED>"));
}

// The part after Failures is resolved step by step, as a profile, its member and a member of its
// distribution. The error names the first part that is unknown: NoSuch.Name complains about
// NoSuch, not about Name.
TEST_F(FailureTest, AnUnknownFailureOrFailureMemberAfterFailuresIsAnError) {
    node->failures.insertFailure(0, "Drive");
    const struct {
        const char* rest;
        std::uint32_t error;
        const char* text;
    } cases[] = {
        {"Drive.Name", 0, "Drive"},
        {"NoSuch", 9174, "Unknown identifier NoSuch"},
        {"NoSuch.Name", 9174, "Unknown identifier NoSuch"},
        {"Drive.Bogus", 9174, "Unknown identifier Bogus"},
        {"Drive.Interval.Type", 0, "Constant"},
        {"Drive.Interval.Bogus", 9174, "Unknown identifier Bogus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        Request request("Failures", c.rest);
        const TransientObject& result = request.call(*node);
        EXPECT_EQ(result.getErrorNumber(), c.error);
        EXPECT_STREQ(c.error != 0 ? result.getErrorText() : result.getString(), c.text);
    }
    // getFailure still answers an unknown name with no value.
    EXPECT_EQ(Request("Failures", "getFailure").text("NoSuch").call(*node).getKind(),
              TransientObject::kindVoid);
}

// After the name, a plain number is the availability in percent, and the text holds the mean time
// to repair with its lower and upper bound. A mean of 100 lies between 30 and 120 but above 84,
// the limit for this range, so Jam gives 8686. Its profile exists all the same, and a second
// creation under that name fails with 8823.
TEST_F(FailureTest, CreateFailureTakesAvailabilityAndReportsUnreachableRepairTimes) {
    EXPECT_EQ(Request("Failures", "createFailure")
                  .text("Wear")
                  .number(90)
                  .text("60,30,120")
                  .call(*node)
                  .getErrorNumber(),
              0u);
    EXPECT_EQ(Request("Failures", "createFailure")
                  .text("Jam")
                  .number(90)
                  .text("100,30,120")
                  .call(*node)
                  .getErrorNumber(),
              8686u);
    // The profile stays with the values set so far.
    ASSERT_EQ(node->failures.count(), 2);
    EXPECT_STREQ(node->failures.at(1).name(), "Jam");
    EXPECT_EQ(Request("Failures", "createFailure").text("Jam").call(*node).getErrorNumber(), 8823u);
    EXPECT_NEAR(node->failures.at(0).meanTimeToRepair(), 60, 1e-9);
}

} // namespace

namespace {

// The row counts are fixed here, so adding or removing a registered member needs a change in this
// test too.
TEST_F(FailureTest, RegistrationsOfFailures) {
    EXPECT_EQ(FailureManager::members.rowCount(), 42u);
    EXPECT_EQ(FailureManager::listMembers.rowCount(), 12u);
    EXPECT_EQ(FailureAccess::members.rowCount(), 18u);
    EXPECT_EQ(FailureManager::keywords.rowCount(), 19);
    EXPECT_NE(FailureManager::classNumber, 0);
    // The access object answers members it does not list: its table is probed for access only.
    Failure& profile = node->failures.addDefaultFailure();
    ZYQ_TableString mode("Mode");
    EXPECT_EQ(profile.access()->memberKind(mode.getEntry()), memberNone);
    EXPECT_EQ(Request("Mode").call(*profile.access()).getString(),
              std::string(Failure::modeName(Failure::modeSimulationTime)));
}

// A profile with Interval 100 s and Duration 10 s waits for its begin at 100 s when, at 50 s,
// a failure is begun another way. The profile keeps one begin pending, not one beside the other,
// and a failure lasts its Duration.
TEST_F(FailureTest, AFailureBegunAnotherWayKeepsOneBeginPending) {
    // Failed by hand at 50 s, the profile recovers at 60 and begins again at 60 + 100 = 160; the
    // begin announced for 100 is gone. After the object's methods that begin remains, and the next
    // is 110 + 100 = 210. The held profile recovers at 60 too, since its Duration goes on, but its
    // new interval does not count while the object is paused, so no further begin follows.
    const struct {
        const char* name;
        const char* member;
        // The object's method's time; none for the profile's Failed.
        double objectsTime;
        // Counting available time, the profile's clock stands from 50 s: the object is paused.
        bool held;
        std::vector<double> begins, ends;
    } cases[] = {
        // The failure takes the place of the announced one; its end draws the next begin.
        {"the profile failed by hand",
         "Failed",
         -1,
         false,
         {50, 160, 270, 380},
         {60, 170, 280, 390}},
        {"the held profile failed by hand", "Failed", -1, true, {50}, {60}},
        // The announced begin still comes, and the clock goes on from its failure.
        {"the object failed for 10 s",
         "startFailure",
         10,
         false,
         {50, 100, 210, 320, 430},
         {60, 110, 220, 330, 440}},
        {"a begin asked for in 5 s",
         "startFailureIn",
         5,
         false,
         {55, 100, 210, 320, 430},
         {65, 110, 220, 330, 440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->failedAt.clear();
        node->recoveredAt.clear();
        while (node->failures.count() > 0)
            node->failures.removeFailure(0);
        node->paused = false;
        Failure& profile = node->failures.addDefaultFailure();
        profile.changeMode(c.held ? Failure::modeAvailableTime : Failure::modeSimulationTime);
        profile.interval().setConstant(100);
        profile.duration().setConstant(10);
        runTo(50);
        if (c.held) {
            // Nothing in FailingNode ties these two together: the flag is what isPaused() answers,
            // and the call tells the manager to halt the profile's clock.
            node->paused = true;
            node->failures.suspendFailures(*controller);
        }
        if (c.objectsTime < 0)
            EXPECT_EQ(Request(c.member).boolean(true).assign(*profile.access()).getErrorNumber(),
                      0u);
        else
            EXPECT_EQ(Request(c.member)
                          .number(c.objectsTime, TransientObject::kindTime)
                          .call(*node)
                          .getErrorNumber(),
                      0u);
        controller->setEnd(450);
        controller->requestStart(false);
        pumpSimulation();
        EXPECT_EQ(node->failedAt, c.begins);
        EXPECT_EQ(node->recoveredAt, c.ends);
    }
}

} // namespace
