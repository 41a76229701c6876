// A model saved while its methods wait, read into an empty model and run on: the chains go on
// where they stood, and what a damaged "Interpreter" block cannot give is reported instead.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/SleepTimers.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/script/SavedRunFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

// The frame has an integer attribute `count`; `ticker` counts it up every 10 s, three times,
// and `watcher` waits until it has reached 2.
class InterpreterStateTest : public SavedRunTest {
protected:
    void SetUp() override {
        SavedRunTest::SetUp();
        frame->insertAttribute(frame->newAttribute("count", FreeAttr::typeInteger), -1);
        addMethods();
    }
    void addMethods() {
        ticker = methodInFrame("ticker", "for var i := 1 to 3\n"
                                         "  wait 10\n"
                                         "  print i\n"
                                         "  .Model.count := .Model.count + 1\n"
                                         "next\n");
        watcher = methodInFrame("watcher", "waituntil .Model.count >= 2 prio 1\n"
                                           "print \"watcher\"\n");
    }

    // A wake-up event of a wait as the controller writes it.
    static const std::regex& wakeUpEvent() {
        static const std::regex event("\nevent \\{\nptr [0-9a-f]+\ntime [^\n]*\ntype 45\n[^}]*\\}");
        return event;
    }

    TestMethod* ticker = nullptr;
    TestMethod* watcher = nullptr;
};

TEST_F(InterpreterStateTest, AModelSavedWhileMethodsWaitRunsOnAsIfUninterrupted) {
    const Lines uninterrupted = runWith(40, {ticker, watcher});
    ASSERT_EQ(uninterrupted, (Lines{"1 @10", "2 @20", "watcher @20", "3 @30"}));
    // A reset leaves the attribute as the run left it.
    TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));

    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    const std::string saved = save();
    const std::string state = block(saved, "Interpreter");
    ASSERT_FALSE(state.empty()) << saved;
    EXPECT_NE(state.find("\nSleeping {\nEctl "), std::string::npos) << state;
    EXPECT_NE(state.find("\nSuspended {\nCallChain {\nIntp {"), std::string::npos) << state;
    EXPECT_NE(state.find("\nContextStack {\nCallChain {\n}"), std::string::npos) << state;
    EXPECT_EQ(state.find("\nRunning"), std::string::npos) << state;
    EXPECT_NE(saved.find("\nwaitarg "), std::string::npos) << saved;

    EXPECT_EQ(open(whole(saved)), Lines{});
    EXPECT_EQ(Interpreter::sleepingCount(), 1u);
    EXPECT_EQ(Interpreter::suspendedCount(), 1u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    // Written again before it runs on, the model and its state read as they were saved.
    EXPECT_EQ(saveAgain(), saved) << state;

    const Lines after = runOnTo(40);
    EXPECT_EQ(after, Lines(uninterrupted.begin() + 1, uninterrupted.end()));
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A call queued when the model is saved has not started: it is saved with its arguments and
// runs once after reading, at the time it would have run without the save.
TEST_F(InterpreterStateTest, ACallQueuedWhenSavedRunsOnceAfterReading) {
    TestMethod* greeter = methodInFrame("greeter", "param n: integer\nprint n * 2\n");
    const auto queueGreeter = [&] {
        TransientObject* n = TransientObject::allocate();
        n->setInteger(21);
        Interpreter::queueCallWithArgs(greeter->core(), greeter, nullptr,
                                       Interpreter::ArgumentView(&n, 1));
    };
    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    queueGreeter();
    const Lines uninterrupted = runOnTo(40);
    ASSERT_EQ(uninterrupted, (Lines{"42 @15", "2 @20", "watcher @20", "3 @30"}));
    TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));

    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    queueGreeter();
    const std::string saved = save();
    const std::string state = block(saved, "Interpreter");
    EXPECT_NE(state.find("\nScheduled {\nIntp {"), std::string::npos) << state;

    EXPECT_EQ(open(whole(saved)), Lines{});
    EXPECT_EQ(Interpreter::liveChains(), 1);
    EXPECT_EQ(saveAgain(), saved);
    EXPECT_EQ(runOnTo(40), uninterrupted);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// What the block cannot give back is reported once the model is read, and no chain runs on.
TEST_F(InterpreterStateTest, WakeUpsThatDoNotMatchTheirChainsAreReported) {
    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    const std::string saved = save();
    const std::regex& wakeUp = wakeUpEvent();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(saved, found, wakeUp)) << saved;
    const std::string event = found.str();
    const std::string reported =
        "The model contains call chains which could not be loaded. Be aware that you cannot "
        "continue the simulation.";

    struct Case {
        const char* what;
        std::string body;
        const char* note;
    };
    std::string orphaned = saved;
    orphaned.insert(found.position() + found.length(),
                    std::regex_replace(event, std::regex("\nptr [0-9a-f]+"), "\nptr fffff0"));
    const std::size_t sleeping = saved.find("\nSleeping {");
    ASSERT_NE(sleeping, std::string::npos);
    const std::vector<Case> cases = {
        {"without the wake-up", std::regex_replace(saved, wakeUp, ""),
         "Missing MethWakeup event for wait-statement."},
        {"with a second wake-up", orphaned, "There are orphaned MethWakeup events."},
        {"cut short in the sleeping chain", saved.substr(0, sleeping + 40), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Lines read = open(whole(c.body));
        if (c.note) {
            EXPECT_NE(std::find(read.begin(), read.end(), c.note), read.end());
        }
        EXPECT_NE(std::find(read.begin(), read.end(), reported), read.end());
        EXPECT_EQ(Interpreter::suspendedCount(), 0u);
        // The controller refuses to go on until the model is reset.
        const Lines after = runOnTo(40);
        EXPECT_EQ(std::count(after.begin(), after.end(), "2 @20"), 0);
        EXPECT_EQ(controller->now(), 15);
    }
}

// A block that fails after its queued calls were read leaves none of them to run: the run has
// to start afresh, as the report says.
TEST_F(InterpreterStateTest, ACallQueuedWhenSavedDoesNotRunAfterAFailedRead) {
    TestMethod* greeter = methodInFrame("greeter", "param n: integer\nprint n * 2\n");
    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    TransientObject* n = TransientObject::allocate();
    n->setInteger(21);
    Interpreter::queueCallWithArgs(greeter->core(), greeter, nullptr,
                                   Interpreter::ArgumentView(&n, 1));
    const std::string saved = save();
    ASSERT_NE(block(saved, "Interpreter").find("\nScheduled {\nIntp {"), std::string::npos);
    const std::string withoutWakeUp = std::regex_replace(saved, wakeUpEvent(), "");
    ASSERT_NE(withoutWakeUp, saved);

    const Lines read = open(whole(withoutWakeUp));
    EXPECT_NE(std::find(read.begin(), read.end(), "Missing MethWakeup event for wait-statement."),
              read.end());
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_FALSE(Interpreter::executionPending());
    console.output.clear();
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), Lines{});
}

TEST_F(InterpreterStateTest, ChainsOfAnotherFileVersionAreDropped) {
    EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
    const std::string saved = save();
    const Lines read = open(KeywordTextFile::header("17.0.300") + saved);
    EXPECT_NE(std::find_if(read.begin(), read.end(),
                           [](const std::string& line) {
                               return line.starts_with("The model was saved in a previous "
                                                       "version");
                           }),
              read.end());
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    const Lines after = runOnTo(40);
    EXPECT_EQ(std::count(after.begin(), after.end(), "2 @20"), 0);
}

// A condition that starts at an object a variable of the waiting method holds is watched again
// once the model is read, with its time limit, as if the run had not been interrupted.
TEST_F(InterpreterStateTest, AConditionOnAHeldObjectIsWatchedAgainAfterReading) {
    struct Case {
        const char* what;
        const char* source;
        Lines printed;
    };
    const Case cases[] = {
        {"without a time limit",
         "var o: object := .Model\nwaituntil o.count >= 2\nprint \"seen \", o.count\n",
         {"1 @10", "2 @20", "seen 2 @20", "3 @30"}},
        {"with a time limit",
         "var o: object := .Model\nwaituntil o.count >= 3 wait 25\nprint waitExpired\n",
         {"1 @10", "2 @20", "true @25", "3 @30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with fresh methods in the model the last one read.
        resetAll();
        for (const char* name : {"ticker", "watcher"})
            if (NwObj* left = frame->findChild(name))
                left->destroyNow();
        addMethods();
        watcher->core().setSource(c.source);
        const Lines uninterrupted = runWith(40, {ticker, watcher});
        ASSERT_EQ(uninterrupted, c.printed);
        TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));

        EXPECT_EQ(runWith(15, {ticker, watcher}), Lines{"1 @10"});
        ASSERT_EQ(Interpreter::suspendedCount(), 1u);
        const std::string saved = save();
        EXPECT_EQ(open(whole(saved)), Lines{});
        EXPECT_EQ(saveAgain(), saved);
        EXPECT_EQ(runOnTo(40), Lines(uninterrupted.begin() + 1, uninterrupted.end()));
        EXPECT_EQ(Interpreter::suspendedCount(), 0u);
        TransientObject::recycle(Interpreter::executeText(".Model.count := 0"));
    }
}

// A method that sleeps on the wall clock sleeps on after reading, the simulation clock as it was.
TEST_F(InterpreterStateTest, ASleepSavedWhilePendingWakesByItsTimerAfterReading) {
    // The timers run on the event loop of an application.
    static int argc = 1;
    static char name[] = "InterpreterStateTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    TestMethod* sleeper = methodInFrame("sleeper", "sleep(0.05, false)\nprint \"awake\"\n");
    EXPECT_EQ(runWith(15, {}), Lines{});
    Interpreter::queueCall(sleeper->core(), sleeper);
    Interpreter::runPending();
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    const std::string saved = save();
    const std::string state = block(saved, "Interpreter");
    EXPECT_NE(state.find("\nSleeping {\nCallChain {\nIntp {"), std::string::npos) << state;
    EXPECT_EQ(state.find("Ectl"), std::string::npos) << state;

    EXPECT_EQ(open(whole(saved)), Lines{});
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    EXPECT_EQ(SleepTimers::count(), 1u);
    const double now = controller->now();
    // The event loop runs until the method has printed, as the main loop would run it.
    for (int turn = 0; turn < 2000 && Interpreter::sleepingCount() > 0; ++turn) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    if (Interpreter::executionPending())
        Interpreter::runPending();
    EXPECT_EQ(console.lines(), Lines{"awake"});
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(SleepTimers::count(), 0u);
    EXPECT_EQ(controller->now(), now);
}

} // namespace
