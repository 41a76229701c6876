// A break asked for from another thread (the watchers of a hanging method) halts the running
// method in the debugger at its next statement end; asked for while nothing runs, it halts the
// next method at its first. The check sits on the statement ends only while the break waits.
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

const std::string spinText = "var n: integer\n"
                             "while n >= 0 loop\n"
                             "\tn := 1\n"
                             "end\n"
                             "print \"never\"\n";

class BreakRequestTest : public DebuggerTest {
protected:
    void TearDown() override {
        DebuggerHooks::withdrawBreak();
        DebuggerTest::TearDown();
    }

    static std::int32_t haltedLine(const char16_t* path) {
        if (Interpreter::halt() != Interpreter::Halt::halted || !DebuggerDialogs::window())
            return 0;
        EXPECT_EQ(DebuggerDialogs::window()->shownPath(), path);
        return DebuggerDialogs::window()->markedLine();
    }
};

TEST_F(BreakRequestTest, ABreakFromAnotherThreadHaltsAMethodThatLoopsForever) {
    TestMethod* spin = methodInFrame("spin", spinText);
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());
    std::thread watcher([] {
        while (!Interpreter::dispatching())
            std::this_thread::yield();
        DebuggerHooks::requestBreak();
    });
    Lines printed = runQueued({spin});
    watcher.join();

    EXPECT_EQ(printed, Lines{});
    std::int32_t line = haltedLine(u".Model.spin");
    EXPECT_TRUE(line == 2 || line == 3) << line;
    // The break is used up and the plain handlers are back.
    EXPECT_FALSE(DebuggerHooks::breakRequested());
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());
}

// A loop whose body is one integer store runs its passes within its own step: the break still
// ends them long before the last.
TEST_F(BreakRequestTest, ABreakFromAnotherThreadHaltsALoopOfIntegerStores) {
    TestMethod* spin = methodInFrame("spin", "var s: integer\n"
                                             "for var i := 1 to 2147483647 loop\n"
                                             "\ts := s + i\n"
                                             "next\n"
                                             "print \"never\"\n");
    std::thread watcher([] {
        while (!Interpreter::dispatching())
            std::this_thread::yield();
        DebuggerHooks::requestBreak();
    });
    Lines printed = runQueued({spin});
    watcher.join();

    EXPECT_EQ(printed, Lines{});
    std::int32_t line = haltedLine(u".Model.spin");
    EXPECT_TRUE(line >= 1 && line <= 3) << line;
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());
}

TEST_F(BreakRequestTest, ABreakAskedForWhileNothingRunsHaltsTheNextMethodAtItsStart) {
    TestMethod* m = methodInFrame("m", "print \"a\"\nprint \"b\"\n");
    DebuggerHooks::requestBreak();
    EXPECT_EQ(runQueued({m}), Lines{});
    EXPECT_EQ(haltedLine(u".Model.m"), 1);
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());

    // Going on halts no more.
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"a", "b"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
}

TEST_F(BreakRequestTest, AWithdrawnBreakHaltsNothing) {
    TestMethod* m = methodInFrame("m", "print \"a\"\nprint \"b\"\n");
    DebuggerHooks::requestBreak();
    HaltPoints::clear();
    EXPECT_EQ(runQueued({m}), (Lines{"a", "b"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
}

TEST_F(BreakRequestTest, ABreakWithdrawnAfterItsCheckWentOnTakesTheCheckAway) {
    TestMethod* m = methodInFrame("m", "print \"a\"\nprint \"b\"\n");
    DebuggerHooks::requestBreak();
    DebuggerHooks::armRequestedBreak();
    EXPECT_FALSE(OpcodeTable::instance().variantsOff());
    DebuggerHooks::withdrawBreak();
    EXPECT_EQ(runQueued({m}), (Lines{"a", "b"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());
}

} // namespace
