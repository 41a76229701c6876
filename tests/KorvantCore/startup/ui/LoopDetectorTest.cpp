// The endless-loop detector looks on from its thread while a method runs on this one: a method
// that keeps the pump from running past the time-out is reported with a notice, whose
// "Debugger" choice halts it; with message boxes off the notice says that the run ends, and it
// ends. Nothing is reported while the pump runs.
#include "KorvantCore/startup/LoopDetector.h"

#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "tests/KorvantCore/startup/ui/WatcherFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace {

std::atomic<int> noticesShown{0};
std::atomic<int> noticesHidden{0};
std::atomic<int> endedWith{0};
// Written on the detector's thread before the count rises.
std::string noticeShown;

void chooseDebugger(const std::string& text) {
    noticeShown = text;
    ++noticesShown;
    LoopDetector::debuggerChosen();
}

void hideNotice() {
    ++noticesHidden;
}

void recordEnd(int exitCode) {
    endedWith = exitCode;
}

class LoopDetectorTest : public WatcherTest {
protected:
    void SetUp() override {
        WatcherTest::SetUp();
        noticesShown = 0;
        noticesHidden = 0;
        endedWith = 0;
        noticeShown.clear();
        LoopDetector::setNotice({&chooseDebugger, &hideNotice, &recordEnd});
    }
    void TearDown() override {
        WatcherTest::TearDown();
        LoopDetector::setNotice({});
    }
};

TEST_F(LoopDetectorTest, TheTimeOutLeavesOutTheDetectorsOwnDelays) {
    struct Case {
        std::int32_t seconds;
        std::uint32_t stored;
        std::int32_t answeredNext;
    };
    const Case cases[] = {
        {10, 7000, 10},
        {2, 1, 3},
        {4, 1000, 4},
        {0, 0, 0},
        {-5, 0, 0},
        // Too long for 32 bits: the longest time-out, still on.
        {2147483647, 2147483647, 2147486},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        LoopDetector::setLoopTimeout(c.seconds);
        EXPECT_EQ(LoopDetector::storedTimeout(), c.stored);
        if (c.stored) {
            EXPECT_TRUE(LoopDetector::running());
        }
        EXPECT_EQ(LoopDetector::setLoopTimeout(c.seconds), c.answeredNext);
    }
}

TEST_F(LoopDetectorTest, MethodsSetTheTimeOutAndReadThePreviousOne) {
    TestMethod* m = methodInFrame("m", "print setInfiniteLoopDetectionTimeout(10)\n"
                                       "print setInfiniteLoopDetectionTimeout(2)\n"
                                       "print setInfiniteLoopDetectionTimeout(0)\n"
                                       "print setInfiniteLoopDetectionTimeout(0)\n");
    EXPECT_EQ(runQueued({m}), (Lines{"0", "10", "3", "0"}));
}

// With boxes on the notice offers the key combination and stays until the pump runs; with boxes
// off nobody could press it: the notice says the run ends, and the run ends with its own code.
TEST_F(LoopDetectorTest, AMethodThatHoldsThePumpIsReportedAndWithoutBoxesEndsTheRun) {
    struct Case {
        const char* name;
        bool boxesOff;
        const char* notice;
        int hidden;
        int ended;
    };
    for (Case c : {Case{"boxes on", false,
                        "A method is running for more than 10 seconds.\nYou can press "
                        "<Shift>+<Alt>+<Right Ctrl> to open the debugger.",
                        1, 0},
                   Case{"boxes off", true,
                        "A method is running for more than 10 seconds.\nWithout message boxes "
                        "nobody can open the debugger: the program ends.",
                        0, LoopDetector::endlessLoopExit}}) {
        SCOPED_TRACE(c.name);
        noticesShown = 0;
        noticesHidden = 0;
        endedWith = 0;
        CommandLineOptions::setNoMessageBox(c.boxesOff);
        setNaps(Naps::instant);
        // Enough naps for many looks; then the test's own break ends the method.
        breakAtNap(naps() + 2000);
        TestMethod* spin = spinner();
        LoopDetector::setLoopTimeout(10);
        passWith(*spin);
        stopWatcher(&LoopDetector::stop);

        EXPECT_EQ(noticesShown, 1);
        EXPECT_EQ(noticeShown, c.notice);
        EXPECT_EQ(noticesHidden, c.hidden);
        EXPECT_EQ(endedWith, c.ended);
        std::int32_t line = haltedLine(u".Model.spin");
        EXPECT_TRUE(line == 2 || line == 3) << line;
        Interpreter::endHaltedExecution();
        Debugger::reset();
    }
}

// A text run at once, as the start method text is, holds the pump too; the headless run that
// loops in it ends after the notice with the detector's own exit code.
TEST_F(LoopDetectorTest, AStartMethodTextThatLoopsForeverEndsAHeadlessRun) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            LoopDetector::setNotice({});
            CommandLineOptions::setNoMessageBox(true);
            setNaps(Naps::instant);
            LoopDetector::setLoopTimeout(10);
            Interpreter::runText("var n: integer\nwhile true loop\n\tn := 1\nend\n", "loop.txt");
            std::exit(1);
        },
        testing::ExitedWithCode(LoopDetector::endlessLoopExit),
        "A method is running for more than 10 seconds.\nWithout message boxes nobody can open "
        "the debugger: the program ends.");
}

TEST_F(LoopDetectorTest, NothingIsReportedWhileThePumpRuns) {
    // Every nap lasts until the pump has made a pass; each pass runs a method that takes a while.
    TestMethod* m = methodInFrame("m", "var i, n: integer\n"
                                       "for i := 1 to 1000 loop\n"
                                       "\tn := i\n"
                                       "next\n");
    LoopDetector::setLoopTimeout(4);
    for (int pass = 0; pass < 100000 && naps() < 40; ++pass)
        passWith(*m);
    stopWatcher(&LoopDetector::stop);
    EXPECT_GE(naps(), 40);
    EXPECT_EQ(noticesShown, 0);
    EXPECT_FALSE(DebuggerHooks::breakRequested());
}

} // namespace
