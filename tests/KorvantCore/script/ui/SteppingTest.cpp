// Stepping through halted methods with the debugger's commands: Step Over halts at the next
// statement of the same method, Step Into at the next statement wherever it is, Step Out in the
// caller after the call; Return from Current Call Chain ends the halted chain and Restart
// Simulation runs the model again from its reset. The debugger's hooks sit in the handler table
// only while something may halt.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/IntpBufferList.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::string innerText = "print \"in 1\"\n"
                              "print \"in 2\"\n";
const std::string outerText = "print \"a\"\n"
                              "inner\n"
                              "print \"b\"\n"
                              "print \"c\"\n";

constexpr Opcode switchable[] = {
    Opcode::EndStatement,
    Opcode::EndStatementHalt,
    Opcode::EndStatementAtBreakpoint,
    Opcode::JumpEndStatement,
    Opcode::Return,
    Opcode::ReturnFromLoop,
    Opcode::EndOfCode,
    Opcode::ContinueWithPriorityOne,
    Opcode::ContinueWithPriority,
};

class SteppingTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        inner = methodInFrame("inner", innerText);
        outer = methodInFrame("outer", outerText);
    }

    // Where the debugger stands: the shown method and its marked line.
    static std::pair<std::u16string, std::int32_t> place() {
        if (!DebuggerDialogs::window() || Interpreter::halt() == Interpreter::Halt::none)
            return {u"", 0};
        return {DebuggerDialogs::window()->shownPath(), DebuggerDialogs::window()->markedLine()};
    }

    // The switchable entries that hold something else than their family's handler.
    static std::vector<Opcode> switchedEntries() {
        const OpcodeTable& table = OpcodeTable::instance();
        std::vector<Opcode> switched;
        for (Opcode opcode : switchable)
            if (table.at(opcode) != table.installedAt(opcode))
                switched.push_back(opcode);
        return switched;
    }

    // Answers the next question box with Yes, checking its text.
    void answerYes(const char* question) {
        CommandLineOptions::setNoMessageBox(false);
        whenBoxShows([question](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(), question);
            press(box, "Yes");
        });
    }

    // Pumps as the simulation pass does until the debugger halts a method or nothing is left.
    Lines pumpUntilHalted() {
        console.output.clear();
        for (int steps = 0; steps < 10000; ++steps) {
            if (executeNextCommand())
                continue;
            if (Interpreter::halt() != Interpreter::Halt::none)
                break;
            if (Interpreter::executionPending()) {
                Interpreter::runPending();
                continue;
            }
            if (!EventCtl::active())
                break;
            eventStep();
        }
        return console.lines();
    }

    TestMethod* inner = nullptr;
    TestMethod* outer = nullptr;
};

// The method and the line where the debugger halted.
using HaltedAt = std::pair<std::u16string, std::int32_t>;

TEST_F(SteppingTest, StepOverHaltsAtTheNextStatementOfTheSameMethod) {
    addBreakpoint(*outer, 2, false);
    EXPECT_EQ(runQueued({outer}), Lines{"a"});
    CDebuggerDlg* window = DebuggerDialogs::window();
    EXPECT_TRUE(commandEnabled(Debugger::commandStepOver));

    // The called method runs whole; the same window shows the next statement.
    EXPECT_EQ(command(Debugger::commandStepOver), (Lines{"in 1", "in 2"}));
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 3}));
    EXPECT_EQ(DebuggerDialogs::window(), window);
    EXPECT_EQ(rows(WatchPageKind::callStack), (Rows{{u".Model.outer  –  line 3"}}));
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{"b"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 4}));

    // After the last statement it halts at the method's end; over that the chain ends: nothing
    // halts and the plain handlers are back.
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{"c"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 5}));
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
    EXPECT_TRUE(OpcodeTable::instance().variantsOff());
    EXPECT_EQ(outer->core().activeCount(), 0);

    // Without a halted method there is nothing to step from.
    EXPECT_FALSE(commandEnabled(Debugger::commandStepOver));
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{});
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
}

TEST_F(SteppingTest, StepIntoHaltsInsideTheCalleeAndBackInTheCallerAfterIt) {
    addBreakpoint(*outer, 2, false);
    runQueued({outer});
    EXPECT_EQ(command(Debugger::commandStepInto), Lines{});
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 1}));
    EXPECT_EQ(rows(WatchPageKind::callStack),
              (Rows{{u".Model.inner"}, {u".Model.outer  –  line 2"}}));
    EXPECT_EQ(command(Debugger::commandStepInto), Lines{"in 1"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 2}));
    EXPECT_EQ(command(Debugger::commandStepInto), Lines{"in 2"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 3})) << "the method's end";
    EXPECT_EQ(command(Debugger::commandStepInto), Lines{});
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 3}));

    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"b", "c"}));
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
}

TEST_F(SteppingTest, StepOutHaltsInTheCallerAfterTheCall) {
    addBreakpoint(*inner, 1, false);
    EXPECT_EQ(runQueued({outer}), Lines{"a"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 1}));
    EXPECT_EQ(command(Debugger::commandStepOut), (Lines{"in 1", "in 2"}));
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 3}));
    EXPECT_EQ(inner->core().activeCount(), 0);

    // Out of the outermost method, with nothing to run after it, the chain runs to its end.
    EXPECT_EQ(command(Debugger::commandStepOut), (Lines{"b", "c"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
}

TEST_F(SteppingTest, ReturnFromChainEndsTheHaltedChainAndWhatWaitsGoesOn) {
    TestMethod* next = methodInFrame("next", "print \"next\"\n");
    addBreakpoint(*outer, 2, false);
    addBreakpoint(*inner, 2, false);
    runQueued({outer});
    // The step is overtaken by the breakpoint in the called method.
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{"in 1"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 2}));
    Interpreter::queueCallLast(next->core(), next);

    // The batch default answer is No: nothing ends.
    Lines asked = command(Debugger::commandReturnFromChain);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Do you want to terminate the currently active call chain?");
    EXPECT_EQ(place(), (HaltedAt{u".Model.inner", 2}));

    answerYes("Do you want to terminate the currently active call chain?");
    EXPECT_EQ(command(Debugger::commandReturnFromChain), Lines{"next"});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(outer->core().activeCount(), 0);
    EXPECT_EQ(inner->core().activeCount(), 0);
    // The ended caller's pending step went with it.
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});

    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(runQueued({outer}), Lines{"a"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 2}));
}

TEST_F(SteppingTest, RestartRunsTheModelAgainFromItsReset) {
    TestMethod* init = methodInFrame("init", "print \"init\"\nprint \"two\"\n");
    addBreakpoint(*init, 2, false);
    resetAll();
    controller->setEnd(100);
    controller->requestStart(false);
    EXPECT_EQ(pumpUntilHalted(), Lines{"init"});
    EXPECT_EQ(place(), (HaltedAt{u".Model.init", 2}));
    EXPECT_TRUE(commandEnabled(Debugger::commandRestart));

    answerYes("Do you want to reset and restart the simulation?");
    EXPECT_EQ(command(Debugger::commandRestart), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(pumpUntilHalted(), Lines{"init"}) << "the halted statement never ran";
    EXPECT_EQ(place(), (HaltedAt{u".Model.init", 2}));
    EXPECT_EQ(Interpreter::liveChains(), 1);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"two"});
}

TEST_F(SteppingTest, ControlStartsHaltAtTheirFirstStatementWhenTheSwitchIsOn) {
    VantrixAPI::ToggleStopOnControl();
    EXPECT_EQ(runQueued({outer}), Lines{});
    EXPECT_EQ(place(), (HaltedAt{u".Model.outer", 1}));
    // A method called by running code is no control start.
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"a", "in 1", "in 2", "b", "c"}));
    VantrixAPI::ToggleStopOnControl();
    EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
    EXPECT_EQ(runQueued({outer}), (Lines{"a", "in 1", "in 2", "b", "c"}));
}

TEST_F(SteppingTest, AWokenMethodHaltsWhenItGoesOnWhileTheSwitchIsOn) {
    frame->insertAttribute(frame->newAttribute("a", FreeAttr::typeInteger), -1);
    TestMethod* waiting =
        methodInFrame("waiting", "waituntil .Model.a > 0 prio 3\nprint \"woke\"\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\nprint \"set\"\n");
    VantrixAPI::ToggleStopOnWakeup();
    EXPECT_EQ(runQueued({waiting}), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(runQueued({setter}), Lines{});
    EXPECT_EQ(place(), (HaltedAt{u".Model.waiting", 2}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"woke", "set"}));
}

// The controller's single step into methods: the method the next event wakes halts at its next
// statement, as would any method that starts. Switching the profiler on drops such a step.
TEST_F(SteppingTest, AStepIntoMethodsHaltsTheMethodTheNextEventWakes) {
    TestMethod* sleeper =
        methodInFrame("sleeper", "print \"a\"\nwait 5\nprint \"b\"\nprint \"c\"\n");
    // The step's trace line.
    const std::string woken = "5.0000:  Wake-up, .Model.sleeper, .Model.sleeper";
    struct Case {
        const char* name;
        bool intoMethods;
        bool profiler;
        Lines run;
        HaltedAt halted;
    };
    const Case cases[] = {
        {"into methods", true, false, {woken}, {u".Model.sleeper", 3}},
        {"over methods", false, false, {woken, "b", "c"}, {u"", 0}},
        {"into methods, then the profiler on", true, true, {woken, "b", "c"}, {u"", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sleeper waits at time 0 in a stopped run.
        resetAll();
        controller->setEnd(100);
        controller->requestStart(false);
        bool queued = false;
        pumpAll([&] {
            if (queued)
                return;
            queued = true;
            Interpreter::queueCall(sleeper->core(), sleeper);
            queueCommand(*controller, commandStop);
        });
        ASSERT_EQ(Interpreter::sleepingCount(), 1u);
        CallFrame& sleeping = *Interpreter::sleepingList().head()->frame;

        controller->singleStep(c.intoMethods);
        EXPECT_EQ(HaltPoints::stepping(), c.intoMethods);
        EXPECT_EQ(HaltPoints::contains(sleeping), c.intoMethods);
        if (c.profiler)
            VantrixAPI::activateProfiler(true);
        EXPECT_EQ(pumpUntilHalted(), c.run);
        EXPECT_EQ(place(), c.halted);
        if (Interpreter::halt() != Interpreter::Halt::none) {
            EXPECT_EQ(command(Debugger::commandContinue), (Lines{"b", "c"}));
        }
        VantrixAPI::activateProfiler(false);
        EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
    }
}

// Which entries hold variants: none unless something may halt; the breakpoint markers hold the
// plain statement end while breakpoints are ignored.
TEST_F(SteppingTest, TheHooksHoldVariantsOnlyWhileSomethingMayHalt) {
    using O = Opcode;
    CallFrame requested;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<Opcode> switched;
    };
    const auto toggle = [](std::int32_t command) {
        return [command] { Interpreter::executeDebuggerCommand(command); };
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"breakpoints ignored",
         toggle(DebuggerSwitches::commandIgnoreBreakpoints),
         {O::EndStatementHalt, O::EndStatementAtBreakpoint}},
        {"stop on controls",
         toggle(DebuggerSwitches::commandStopOnControl),
         {O::EndStatement, O::EndStatementAtBreakpoint}},
        {"stop on formulas",
         toggle(DebuggerSwitches::commandStopOnFormula),
         {O::EndStatement, O::EndStatementAtBreakpoint}},
        {"stop on error handlers",
         toggle(DebuggerSwitches::commandStopOnErrorHandler),
         {O::EndStatement, O::EndStatementAtBreakpoint}},
        {"stop on controls, breakpoints ignored",
         [&] {
             toggle(DebuggerSwitches::commandStopOnControl)();
             toggle(DebuggerSwitches::commandIgnoreBreakpoints)();
         },
         {O::EndStatement, O::EndStatementHalt, O::EndStatementAtBreakpoint}},
        {"a halt request",
         [&] { HaltPoints::add(requested); },
         {O::EndStatement, O::EndStatementAtBreakpoint, O::Return, O::ReturnFromLoop,
          O::EndOfCode}},
        {"stop on wake-up",
         toggle(DebuggerSwitches::commandStopOnWakeup),
         {O::EndStatement, O::EndStatementAtBreakpoint, O::Return, O::ReturnFromLoop, O::EndOfCode,
          O::ContinueWithPriorityOne, O::ContinueWithPriority}},
        {"a step",
         [&] { HaltPoints::stepInto(requested); },
         {O::EndStatement, O::EndStatementHalt, O::EndStatementAtBreakpoint, O::JumpEndStatement,
          O::Return, O::ReturnFromLoop, O::EndOfCode}},
    };
    const OpcodeTable& table = OpcodeTable::instance();
    toggle(DebuggerSwitches::commandIgnoreBreakpoints)();
    EXPECT_EQ(table.at(O::EndStatementHalt), table.installedAt(O::EndStatement));
    EXPECT_EQ(table.at(O::EndStatementAtBreakpoint), table.installedAt(O::EndStatement));
    toggle(DebuggerSwitches::commandIgnoreBreakpoints)();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        EXPECT_EQ(switchedEntries(), c.switched);
        Interpreter::debuggerSwitches().reset();
        HaltPoints::clear();
        EXPECT_EQ(switchedEntries(), std::vector<Opcode>{});
    }
}

} // namespace
