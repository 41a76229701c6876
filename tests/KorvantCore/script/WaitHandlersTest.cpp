// Methods that wait for simulated time, in a model whose controller runs as a batch host pumps
// it: commands first, then the queued methods, then the next event.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

using WaitTest = TimedRunTest;

TEST_F(WaitTest, AWaitingMethodGoesOnWhenItsTimeHasCome) {
    TestMethod* m = methodInFrame("m", "print \"start\"\nwait 10\nprint \"after\"\n");
    EXPECT_EQ(runWith(100, {m}), (Lines{"start @0", "after @10"}));
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(m->core().activeCount(), 0);

    // A method called from the waiting one waits with its whole chain.
    TestMethod* inner = methodInFrame("inner", "wait 2.5\nprint \"inner\"\n");
    TestMethod* outer = methodInFrame("outer", "inner\nprint \"outer\"\n");
    EXPECT_EQ(runWith(100, {outer}), (Lines{"inner @2.5", "outer @2.5"}));
    EXPECT_EQ(inner->core().activeCount(), 0);
    EXPECT_EQ(outer->core().activeCount(), 0);
}

TEST_F(WaitTest, WaitZeroGoesOnAfterTheEventsAlreadyDue) {
    // b runs first (queued last) and so waits first; at 5 it waits 0 once more and comes back
    // behind a, whose wake-up was already due.
    TestMethod* a = methodInFrame("a", "wait 5\nprint \"a\"\n");
    TestMethod* b = methodInFrame("b", "wait 5\nprint \"b1\"\nwait 0\nprint \"b2\"\n");
    TestMethod* c = methodInFrame("c", "wait -1e-10\nprint \"c\"\n");
    EXPECT_EQ(runWith(100, {a, b, c}), (Lines{"c @0", "b1 @5", "a @5", "b2 @5"}));
}

TEST_F(WaitTest, WaitsThatCannotParkStopTheMethod) {
    const std::string prefix = "Error in method '.Model.m' in line 1: ";
    TestMethod* m = methodInFrame("m", "wait -0.5\nprint \"not reached\"\n");
    EXPECT_EQ(runWith(100, {m}), Lines{prefix + "Time values must not be negative. @0"});

    // A synchronous chain has a native caller waiting for it.
    console.output.clear();
    TestMethod* synchronous = methodInFrame("s", "wait 1\n");
    EXPECT_EQ(Interpreter::executeSynchronously(synchronous->core(), synchronous), nullptr);
    EXPECT_EQ(Interpreter::lastSynchronousError(),
              "The statements 'wait', 'waituntil' and 'stopuntil' are not allowed in formulas.");

    // Outside the frame no controller takes the wake-up.
    TestMethod* outside = method(root, "outside");
    outside->core().setSource("wait 1\n");
    console.output.clear();
    Interpreter::queueCall(outside->core(), outside);
    Interpreter::runPending();
    EXPECT_EQ(console.lines(),
              Lines{"Error in method '.outside' in line 1: There is no event controller into "
                    "which to insert the event."});
}

// A time the controller refuses stops the run; the method goes on instead of sleeping for ever.
TEST_F(WaitTest, AWaitWhoseTimeIsRefusedGoesOnAtOnce) {
    TestMethod* m = methodInFrame("m", "var t: real\nt := 1e308\nt := t * 10\nwait t\n"
                                       "print \"after\"\n");
    Lines lines = runWith(100, {m});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "The simulation was stopped, because the simulation time became "
                             "unrealistically great. @0");
    EXPECT_EQ(lines.back(), "after @0");
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(m->core().activeCount(), 0);
}

TEST_F(WaitTest, TheMethodBeyondTheLimitIsStoppedAndAResetEndsTheOthers) {
    ASSERT_EQ(Interpreter::suspendedLimit(), 5000);
    TestMethod* m = methodInFrame("m", "wait 10\nprint \"woke\"\n");
    // The run ends at 5, before the wake-ups are due.
    EXPECT_EQ(runWith(5, std::vector<TestMethod*>(5001, m)),
              Lines{"Error in method '.Model.m' in line 1: The maximum number of suspended "
                    "methods has been exceeded. @0"});
    EXPECT_EQ(Interpreter::sleepingCount(), 5000u);
    EXPECT_EQ(m->core().activeCount(), 5000);

    resetAll();
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Without the interpreter's state, which holds the waiting chain, a wake-up event read back
// would find no method to resume: it is not taken into the list and the run ends without it.
TEST_F(WaitTest, AWakeUpIsNotReadWithoutItsChain) {
    TestMethod* m = methodInFrame("m", "wait 10\nprint \"after\"\n");
    EXPECT_EQ(runWith(5, {m}), Lines{});
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    const std::string text = reload();
    ASSERT_NE(text.find("\ntype 45\n"), std::string::npos) << text;
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    std::vector<std::int32_t> types;
    controller->eventList().forEachEvent(
        [&](const EventRecord& record) { types.push_back(record.type); });
    EXPECT_EQ(std::count(types.begin(), types.end(), eventWakeUp), 0);
    console.output.clear();
    controller->setEnd(100);
    controller->requestStart(false);
    EXPECT_EQ(pumpAll(), Lines{});
    EXPECT_EQ(controller->now(), 5) << "the run ends with its events, nothing comes at 10";
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A unit or a station reads the event it holds as the file has it: in a damaged file that may
// be a wake-up for a method, without a waiting chain behind it. When it comes due it passes.
TEST_F(WaitTest, AWakeUpReadAsAHeldEventPassesWithoutEffect) {
    TestMethod* m = methodInFrame("m", "print \"not run\"\n");
    EXPECT_EQ(runWith(5, {}), Lines{});
    KeywordTextFile file;
    file.writeText(KeywordTextFile::header("17.0.300") +
                   "\nevent {\nptr 5\ntime 10\ntype 45\nrecv 7\n}\n");
    ObjFileReader::savedObjects().release();
    ObjFileReader::registerSavedObject(m, 7);
    EventRecord* record = EventRecord::readNew(file.read());
    ASSERT_NE(record, nullptr);
    record->resolveLoadedLinks();
    ObjFileReader::savedObjects().release();
    ASSERT_EQ(record->receiverObject(), m);
    ASSERT_TRUE(controller->insertEvent(record));
    controller->setEnd(100);
    controller->requestStart(false);
    EXPECT_EQ(pumpAll(), Lines{});
    EXPECT_EQ(controller->now(), 10) << "the event was handled";
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Methods waiting until the frame's attribute "a" is positive, with priorities.
class WaitUntilTest : public WaitTest {
protected:
    void SetUp() override {
        WaitTest::SetUp();
        frame->insertAttribute(frame->newAttribute("a", FreeAttr::typeInteger), -1);
    }
    void TearDown() override {
        Interpreter::discardSuspended(nullptr);
        WaitTest::TearDown();
    }

    // A method that waits with the priority and then prints its name and runs the rest.
    TestMethod* waiter(const char* name, int priority, const std::string& rest = "") {
        return methodInFrame(name, "waituntil .Model.a > 0 prio " + std::to_string(priority) +
                                       "\nprint \"" + name + "\"\n" + rest);
    }

    Lines runQueued(const std::vector<TestMethod*>& methods) {
        console.output.clear();
        for (TestMethod* m : methods)
            Interpreter::queueCall(m->core(), m);
        Interpreter::runPending();
        return console.lines();
    }
};

TEST_F(WaitUntilTest, FramesWhoseConditionHoldsGoOnByPriorityTheOthersCheckAgain) {
    // Queued last first: w5b waits first, then w5a, then w1.
    TestMethod* w1 = waiter("w1", 1);
    TestMethod* w5a = waiter("w5a", 5);
    TestMethod* w5b = waiter("w5b", 5);
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\nprint \"set\"\n");
    EXPECT_EQ(runQueued({w1, w5a, w5b}), Lines{});
    EXPECT_EQ(Interpreter::suspendedCount(), 3u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    // The change wakes them before the setter goes on; the two of priority 5 run in the order
    // they found the condition true, then the one of priority 1.
    EXPECT_EQ(runQueued({setter}), (Lines{"w5b", "w5a", "w1", "set"}));
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    // The first to run sets the attribute back: the others check again and wait on.
    TestMethod* reset = waiter("reset", 5, ".Model.a := 0\n");
    TestMethod* v1 = waiter("v1", 1);
    TestMethod* v5 = waiter("v5", 5);
    setter->core().setSource(".Model.a := 0\n");
    runQueued({setter});
    EXPECT_EQ(runQueued({v5, v1, reset}), Lines{});
    setter->core().setSource(".Model.a := 2\n");
    EXPECT_EQ(runQueued({setter}), Lines{"reset"});
    EXPECT_EQ(Interpreter::suspendedCount(), 2u);
    EXPECT_EQ(runQueued({setter}), (Lines{"v5", "v1"}));
    EXPECT_EQ(v1->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(WaitUntilTest, ATimeLimitEndsTheWaitUnlessTheConditionHoldsFirst) {
    TestMethod* m =
        methodInFrame("m", "waituntil .Model.a > 0 wait 10\nprint \"expired \", waitExpired\n");
    EXPECT_EQ(runWith(100, {m}), Lines{"expired true @10"});
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);

    // The condition holds at 5: the time limit is cancelled, so no event comes at 10.
    TestMethod* setter = methodInFrame("setter", "wait 5\n.Model.a := 1\n");
    std::vector<double> eventTimes;
    resetAll();
    console.output.clear();
    controller->setEnd(100);
    controller->requestStart(false);
    bool queued = false;
    Lines lines = pumpAll([&] {
        eventTimes.push_back(controller->now());
        if (!queued)
            for (TestMethod* started : {setter, m})
                Interpreter::queueCall(started->core(), started);
        queued = true;
    });
    EXPECT_EQ(lines, Lines{"expired false @5"});
    EXPECT_EQ(eventTimes.back(), 5);
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(WaitUntilTest, ParkedChainsEndWhenTheirMethodGoes) {
    TestMethod* sleeper = methodInFrame("sleeper", "wait 30\nprint \"woke\"\n");
    TestMethod* w = waiter("w", 1);
    TestMethod* setter = methodInFrame("setter", "wait 20\n.Model.a := 1\n");
    resetAll();
    console.output.clear();
    controller->setEnd(100);
    controller->requestStart(false);
    bool queued = false;
    Lines lines = pumpAll([&] {
        if (!queued) {
            for (TestMethod* started : {sleeper, w, setter})
                Interpreter::queueCall(started->core(), started);
            queued = true;
            EXPECT_EQ(Interpreter::sleepingCount(), 0u); // they run once the step is done
        } else if (controller->now() == 20 && sleeper) {
            // The setter has woken up; its change comes after the others are gone, and the
            // sleeper's wake-up at 30 is cancelled.
            sleeper->destroyNow();
            w->destroyNow();
            sleeper = nullptr;
            EXPECT_EQ(Interpreter::sleepingCount(), 0u);
            EXPECT_EQ(Interpreter::suspendedCount(), 0u);
        }
    });
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(WaitUntilTest, WaitsThatCannotParkStopTheMethod) {
    TestMethod* w = waiter("w", 1);
    std::vector<TestMethod*> many(5001, w);
    EXPECT_EQ(runQueued(many),
              Lines{"Error in method '.Model.w' in line 1: The maximum number of suspended "
                    "methods has been exceeded."});
    EXPECT_EQ(Interpreter::suspendedCount(), 5000u);
    Interpreter::discardSuspended(nullptr);
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(w->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    TestMethod* synchronous = waiter("s", 1);
    EXPECT_EQ(Interpreter::executeSynchronously(synchronous->core(), synchronous), nullptr);
    EXPECT_EQ(Interpreter::lastSynchronousError(),
              "The statements 'wait', 'waituntil' and 'stopuntil' are not allowed in formulas.");
}

// The built-in ends the methods waiting for a condition; those waiting for their time stay.
TEST_F(WaitUntilTest, DeleteSuspendedMethodsEndsTheConditionalWaitsOnly) {
    TestMethod* sleeper = methodInFrame("sleeper", "wait 10\nprint \"woke\"\n");
    TestMethod* w = waiter("w", 1);
    TestMethod* ender = methodInFrame("ender", "deleteSuspendedMethods\nprint \"ended\"\n");
    resetAll();
    controller->setEnd(100);
    controller->requestStart(false);
    int steps = 0;
    Lines lines = pumpAll([&] {
        if (++steps == 1) {
            Interpreter::queueCall(sleeper->core(), sleeper);
            Interpreter::queueCall(w->core(), w);
        } else if (steps == 2) {
            EXPECT_EQ(Interpreter::suspendedCount(), 1u);
            Interpreter::queueCall(ender->core(), ender);
        }
    });
    EXPECT_EQ(lines, (Lines{"ended @10", "woke @10"}));
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(w->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A frame whose waiting was taken away is no longer woken by the change it waited for; resumed,
// its chain checks the condition again and goes on, before the work queued meanwhile.
TEST_F(WaitUntilTest, AChainWhoseWaitingWasTakenAwayGoesOnWhenResumed) {
    TestMethod* w = waiter("w", 1);
    EXPECT_EQ(runQueued({w}), Lines{});
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    CallFrame* frame = Interpreter::suspendedList().head()->frame;
    Interpreter::dropWaitState(*frame);
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\nprint \"set\"\n");
    EXPECT_EQ(runQueued({setter}), Lines{"set"});
    EXPECT_EQ(Interpreter::liveChains(), 0);

    TestMethod* later = methodInFrame("later", "print \"later\"\n");
    Interpreter::queueCall(later->core(), later);
    Interpreter::resumeChainLater(frame);
    EXPECT_EQ(Interpreter::liveChains(), 2);
    EXPECT_EQ(runQueued({}), (Lines{"w", "later"}));
    EXPECT_EQ(w->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A method called from code that waited on its way ends with its wait: it is on no list, its
// chain is gone, and its frame serves the next call unchanged; however the caller takes the value,
// as compiled or through the fused instruction it stands at.
TEST_F(WaitUntilTest, ACalledMethodThatWaitedLeavesNothingWhenItReturns) {
    TestMethod* w = methodInFrame("w", "param x: integer -> integer\n"
                                       "waituntil .Model.a > 0 prio 3\nreturn x\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\n");
    TestMethod* resetter = methodInFrame("resetter", ".Model.a := 0\n");
    TestMethod* mid = methodInFrame("mid", "");
    TestMethod* m = methodInFrame("m", "");
    using F = FusedInstructions;
    struct Case {
        const char* caller;
        const char* between; // mid's source, when the caller calls w through mid
        Lines printed;
        // The fused instructions of the code that takes w's value, in their order (the sum
        // inside a fused call is one of its own, for the compiled sequence).
        std::vector<int> fused;
    };
    const Case cases[] = {
        {"print w(2)\nprint w(3)\n", "", {"2", "3"}, {}},
        {"var r: integer\nr := w(2)\nprint r\n", "", {"2"}, {}},
        {"print w(2) + w(3) * 10\n", "", {"32"}, {}},
        {"var r: integer := 1\nr := r + w(4)\nprint r\n", "", {"5"}, {}},
        // The value waits in the caller's record for the next call's.
        {"var k: integer := 2\nprint w(k) + w(k)\n",
         "",
         {"4"},
         {F::callWithLocal, F::callWithLocal}},
        {"var k: integer := 2\nprint w(k) + w(k + 1)\n",
         "",
         {"5"},
         {F::callWithLocal, F::callWithLocalConstantSum, F::localConstantSum}},
        // In a plain-called method: stored into its result just before its return, or into a
        // local.
        {"print mid(2)\n",
         "param k: integer -> integer\nreturn w(k)\n",
         {"2"},
         {F::callWithLocal, F::storeLocalReturn}},
        {"print mid(3)\n",
         "param k: integer -> integer\nvar r: integer\nr := w(k)\nreturn r\n",
         {"3"},
         {F::callWithLocal, F::copyLocalReturn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        mid->core().setSource(c.between);
        m->core().setSource(c.caller);
        EXPECT_EQ(fusedNumbers(*c.between ? *mid : *m), c.fused);
        EXPECT_EQ(runQueued({m}), Lines{});
        EXPECT_EQ(Interpreter::suspendedCount(), 1u);
        EXPECT_EQ(runQueued({setter}), c.printed);
        EXPECT_EQ(Interpreter::suspendedCount(), 0u);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        for (TestMethod* method : {w, mid, m})
            EXPECT_EQ(method->core().activeCount(), 0) << method->getName();
        runQueued({resetter});
    }
}

// A condition on a station's contents is watched at the station's place. Once the method goes on
// no watch of it is left there, to wake the method, or the frame that serves another, again.
TEST_F(WaitTest, AWaitOnAStationsContentsLeavesNoWatchOnceItGoesOn) {
    Place* station = addSourcePlaceDrain("Station", 3, 5);
    TestMethod* w = methodInFrame("w", "waituntil .Model.Station.numMU > 0\nprint \"in\"\n"
                                       "waituntil .Model.Station.Empty\nprint \"out\"\n");
    EXPECT_EQ(runWith(100, {w}), (Lines{"in @0", "out @5"}));
    const ObserverList* watches = MatCarrier::carrierOf(station)->getElement()->observers();
    EXPECT_EQ(watches ? watches->count() : 0u, 0u);
}

} // namespace
