// The method debugger as the user meets it: breakpoints halt a running method, the debugger
// window shows it at its line with its call stack and variables, and the commands of the window
// go on, end the chains or switch breakpoints off. The watch window lists suspended methods.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodEdit.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/WatchEvaluation.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"
#include "tests/KorvantCore/methods/RecordingEditWindow.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordedSounds.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string counting = "var i: integer\n"
                             "i := 6\n"
                             "print i * 7\n"
                             "print \"end\"\n";

// Gives m the text of counting, its last line telling that it finished. Korscript strings go on
// across a line end behind a backslash.
const std::string editingM = "&m.Program := \"var i: integer\\\n"
                             "i := 6\\\nprint i * 7\\\n"
                             "print \\\"finished \\\", i\"\n";

TEST_F(DebuggerTest, AClassBreakpointHaltsTheMethodAndContinueRunsItToItsEnd) {
    TestMethod* m = methodInFrame("m", counting);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(addBreakpoint(*m, 3, false), 3);

    EXPECT_EQ(runQueued({m}), Lines{}) << "halted before line 3 runs";
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    CDebuggerDlg& window = *DebuggerDialogs::window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.shownPath(), u".Model.m");
    EXPECT_EQ(window.methodText(), wide(counting));
    EXPECT_EQ(window.markedLine(), 3);
    EXPECT_EQ(window.markKind(), CDebuggerDlg::markNext);
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
    EXPECT_EQ(rows(WatchPageKind::callStack), (Rows{{u".Model.m  –  line 3"}}));
    EXPECT_TRUE(commandEnabled(Debugger::commandContinue));
    // Nothing else runs while the method stands halted.
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), Lines{});

    // The window's own command, as the user chooses it.
    console.output.clear();
    window.trigger(Debugger::commandContinue);
    EXPECT_EQ(console.lines(), (Lines{"42", "end"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_FALSE(commandEnabled(Debugger::commandContinue));
    EXPECT_EQ(m->core().activeCount(), 0);

    // Continuing does not halt at the same marker again, but the next run halts there.
    EXPECT_EQ(runQueued({m}), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(command(Debugger::commandClose), (Lines{"42", "end"}));
}

TEST_F(DebuggerTest, AVariablesValueTooltipShowsItsValueInTheHaltedRun) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* other = methodInFrame("other", counting);
    RecordingWindow window;
    MethodEdit editor(&window, MethodEdit::flagNewSyntax);
    editor.setCore(&m->core());
    window.text = counting;
    // "i" in "print i * 7".
    const int onVariable = static_cast<int>(counting.find("print i") + 6);
    std::string text;
    EXPECT_FALSE(editor.valueTooltip(onVariable, text)) << "no run halted";
    EXPECT_TRUE(text.empty());

    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_TRUE(editor.valueTooltip(onVariable, text));
    EXPECT_EQ(text, "i = 6");
    EXPECT_FALSE(editor.valueTooltip(onVariable - 3, text)) << "print names no value";

    // Another method's editor has no value for its own variable of that name.
    editor.setCore(&other->core());
    EXPECT_FALSE(editor.valueTooltip(onVariable, text));
    editor.setCore(&m->core());
    EXPECT_EQ(command(Debugger::commandClose), (Lines{"42", "end"}));
}

TEST_F(DebuggerTest, AVariableOfATextAppliedWhileTheRunIsHaltedShowsNoValueTheRunLacks) {
    TestMethod* m = methodInFrame("m", counting);
    RecordingWindow window;
    MethodEdit editor(&window, MethodEdit::flagNewSyntax);
    editor.setCore(&m->core());
    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    // A text that does not compile leaves the halted run in the code it had, without slots for
    // the variables the text adds.
    const std::string grown = "var i: integer\nvar a, b, c, d, e, f, g, h: integer\n"
                              "i := 6\nprint h * 8 + a\nprint \"end\n";
    m->core().setSource(grown.c_str());
    ASSERT_TRUE(m->core().hasSyntaxError());
    window.text = grown;
    std::string text;
    const int onNew = static_cast<int>(grown.find("print h") + 6);
    EXPECT_FALSE(editor.valueTooltip(onNew, text));
    EXPECT_TRUE(text.empty()) << text;
    const int onOld = static_cast<int>(grown.find("i := 6"));
    EXPECT_TRUE(editor.valueTooltip(onOld, text));
    EXPECT_EQ(text, "i = 6");
    // The run ends in a text that compiles.
    m->core().setSource(counting.c_str());
    command(Debugger::commandClose);
}

TEST_F(DebuggerTest, TheHaltedMethodsBreakpointsShowInTheDebuggersEditor) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 3, false);
    addBreakpoint(*m, 4, true);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    const CMethodEditCtrl& text = DebuggerDialogs::window()->editCtrl();
    EXPECT_EQ(text.breakPointLines(false), std::vector<int>{2});
    EXPECT_EQ(text.breakPointLines(true), std::vector<int>{3});
    EXPECT_EQ(text.getSourceLine(), 2);
    EXPECT_TRUE(text.isReadOnly());
    m->core().clearAllBreakpoints();
    EXPECT_EQ(command(Debugger::commandClose), (Lines{"42", "end"}));
}

TEST_F(DebuggerTest, IgnoredBreakpointsNeverHaltUntilSwitchedOnAgain) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 2, false);
    VantrixAPI::ToggleStopOnBreakpnt();
    EXPECT_FALSE(VantrixAPI::IsStopOnBreakpnt());
    EXPECT_EQ(runQueued({m}), (Lines{"42", "end"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());

    // The debugger's menu offers the switch checked as "Ignore Breakpoints".
    bool enabled = false;
    bool checked = false;
    VantrixAPI::Vantrix()->GetDebuggerCommandState(DebuggerSwitches::commandIgnoreBreakpoints,
                                                   enabled, checked);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(checked);

    VantrixAPI::ToggleStopOnBreakpnt();
    EXPECT_EQ(runQueued({m}), Lines{});
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    QAction* ignore = DebuggerDialogs::window()->action(DebuggerSwitches::commandIgnoreBreakpoints);
    ASSERT_NE(ignore, nullptr);
    EXPECT_FALSE(ignore->isChecked());
    ignore->trigger();
    EXPECT_TRUE(Interpreter::debuggerSwitches().ignoreBreakpoints);
    EXPECT_TRUE(ignore->isChecked());
}

TEST_F(DebuggerTest, AMethodSwitchesBreakpointsOffAndOnAgain) {
    TestMethod* m = methodInFrame("m", "ignoreBreakpoints(true)\n" + counting);
    addBreakpoint(*m, 4, false);
    EXPECT_EQ(runQueued({m}), (Lines{"42", "end"}));
    EXPECT_TRUE(Interpreter::debuggerSwitches().ignoreBreakpoints);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);

    // The breakpoint stays with the new text.
    m->core().setSource(("ignoriereHaltepunkte(false)\n" + counting).c_str());
    EXPECT_EQ(runQueued({m}), Lines{});
    EXPECT_FALSE(Interpreter::debuggerSwitches().ignoreBreakpoints);
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 4);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
}

TEST_F(DebuggerTest, ADebugStatementHaltsAfterItselfUnlessBreakpointsAreIgnored) {
    const std::string source = "var i: integer\ni := 6\ndebug\nprint i * 7\nprint \"end\"\n";
    TestMethod* m = methodInFrame("m", source);
    // With boxes off it only reports itself.
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_EQ(runQueued({m}), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 4);
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));

    Interpreter::debuggerSwitches().ignoreBreakpoints = true;
    EXPECT_EQ(runQueued({m}), (Lines{"42", "end"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    CommandLineOptions::setNoMessageBox(true);
}

// The frames of plain recursive calls halt like any: a debug statement in the innermost call
// shows the chain with each call's line and the innermost call's result, parameter and local, and
// each call goes on with its own values.
TEST_F(DebuggerTest, ARecursiveChainHaltedInItsInnermostCallShowsThatCallsValues) {
    methodInFrame("rec", "param n: integer -> integer\nvar k: integer\nk := n * 10\n"
                         "if n = 0 then\n\tdebug\n\treturn k\nend\nreturn rec(n - 1) + k\n");
    TestMethod* m = methodInFrame("m", "var a: integer := 3\nprint rec(a)\n");
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(rows(WatchPageKind::variables),
              (Rows{{u"result", u"0"}, {u"n", u"0"}, {u"k", u"0"}}));
    EXPECT_EQ(rows(WatchPageKind::callStack), (Rows{{u".Model.rec  –  line 6"},
                                                    {u".Model.rec  –  line 8"},
                                                    {u".Model.rec  –  line 8"},
                                                    {u".Model.rec  –  line 8"},
                                                    {u".Model.m  –  line 2"}}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"60"}));
    CommandLineOptions::setNoMessageBox(true);
}

TEST_F(DebuggerTest, AMethodClearsEveryBreakpointOfTheModel) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* other = methodInFrame("other", counting);
    addBreakpoint(*m, 3, false);
    addBreakpoint(*other, 2, true);
    addBreakpoint(*other, 4, false);
    TestMethod* clearing = methodInFrame("clearing", "clearAllBreakpoints\n");
    EXPECT_EQ(runQueued({clearing}), Lines{});
    for (TestMethod* method : {m, other}) {
        const std::vector<std::int32_t>* lines = method->core().classBreakpoints();
        EXPECT_TRUE(!lines || lines->empty());
        EXPECT_TRUE(method->core().instanceBreakpoints().empty());
    }
    EXPECT_EQ(runQueued({m, other}), (Lines{"42", "end", "42", "end"}));
}

TEST_F(DebuggerTest, AnInstanceBreakpointHaltsOnlyItsOwnMethod) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* other = methodInFrame("other", counting);
    EXPECT_EQ(addBreakpoint(*m, 4, true), 4);
    EXPECT_EQ(runQueued({other}), (Lines{"42", "end"}));
    EXPECT_EQ(runQueued({m}), Lines{"42"});
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 4);

    // The window's command deletes the shown method's breakpoints.
    command(Debugger::commandDeleteBreakpoints);
    EXPECT_TRUE(m->core().instanceBreakpoints().empty());
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"end"});
    EXPECT_EQ(runQueued({m}), (Lines{"42", "end"}));
}

TEST_F(DebuggerTest, BreakpointsAreMarkedAgainInTheNewCodeAfterACompile) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 3, false);
    m->core().setSource(("print \"first\"\n" + counting).c_str());
    EXPECT_EQ(runQueued({m}), Lines{"first"}) << "line 3 of the new text is i := 6";
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
}

// The halted method's source changes behind the halt: it goes on in the new code from where it
// stood, its variables as they were.
TEST_F(DebuggerTest, AHaltedMethodEditedGoesOnInItsNewCode) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    m->core().setSource("var i: integer\n"
                        "i := 6\n"
                        "print i * 7\n"
                        "print \"finished \", i\n");
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "finished 6"}));
    EXPECT_EQ(m->core().activeCount(), 0);
}

// The same edit made by a method run at once while the method stands halted: the halted frame
// stands between two statements as well, so it follows the edit as when the user makes it.
TEST_F(DebuggerTest, AHaltedMethodEditedByAChainRunAboveItGoesOnInItsNewCode) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* editor = methodInFrame("editor", editingM);
    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    TransientObject::recycle(Interpreter::executeSynchronously(editor->core(), editor));
    ASSERT_NE(std::string(m->core().source()).find("finished"), std::string::npos);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "finished 6"}));
    EXPECT_EQ(m->core().activeCount(), 0);
}

// The same edit made by a call queued on the halted method's level: the method stands aside
// between two statements while the call runs, follows the edit, and halts again at the same line
// of its new code.
TEST_F(DebuggerTest, AHaltedMethodEditedByACallThatSetsItAsideGoesOnInItsNewCode) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* editor = methodInFrame("editor", editingM);
    addBreakpoint(*m, 3, false);
    EXPECT_EQ(runQueued({m}), Lines{});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(runQueued({editor}), Lines{});
    ASSERT_NE(std::string(m->core().source()).find("finished"), std::string::npos);
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "finished 6"}));
    EXPECT_EQ(m->core().activeCount(), 0);
}

TEST_F(DebuggerTest, TheCallStackListsTheHaltedChainInnermostFirst) {
    TestMethod* inner = methodInFrame("inner", "print \"in\"\nprint \"out\"\n");
    TestMethod* outer = methodInFrame("outer", "print \"a\"\ninner\nprint \"b\"\n");
    addBreakpoint(*inner, 2, false);
    EXPECT_EQ(runQueued({outer}), (Lines{"a", "in"}));
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.inner");
    EXPECT_EQ(rows(WatchPageKind::callStack),
              (Rows{{u".Model.inner  –  line 2"}, {u".Model.outer  –  line 2"}}));
    EXPECT_EQ(rows(WatchPageKind::anonymous)[2],
              (std::vector<std::u16string>{u"current", u".Model"}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"out", "b"}));
}

TEST_F(DebuggerTest, TheCallChainsPageListsWhatWaitsToRunAboveTheHaltedChain) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* first = methodInFrame("first", "print \"first\"\n");
    TestMethod* second = methodInFrame("second", "print \"second\"\n");
    addBreakpoint(*m, 3, false);
    runQueued({m});
    // Queued while m stands halted: they interrupt its chain, the last queued first.
    Interpreter::queueCall(first->core(), first);
    Interpreter::queueCall(second->core(), second);
    Debugger::refreshPages();
    EXPECT_EQ(rows(WatchPageKind::scheduled), (Rows{{u".Model.second", u".Model.second"},
                                                    {u".Model.first", u".Model.first"},
                                                    {u".Model.m  –  line 3", u".Model.m"}}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"second", "first", "42", "end"}));
}

// A call queued on the level of a method halted in the debugger interrupts it as it would a
// running one: the next simulation pass runs the call, and the method halts again where it stood,
// its values as they were. A call that halts itself is shown first; going on from it ends it, and
// the method below is shown halted again.
TEST_F(DebuggerTest, ACallQueuedOnAHaltedChainRunsAtTheNextPassAndTheMethodHaltsAgain) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* plain = methodInFrame("plain", "print \"plain\"\n");
    TestMethod* halting = methodInFrame("halting", "print \"h1\"\nprint \"h2\"\n");
    addBreakpoint(*m, 3, false);
    addBreakpoint(*halting, 2, false);
    ASSERT_EQ(runQueued({m}), Lines{});
    struct Case {
        const char* name;
        TestMethod* queued;
        Lines atPass;
        // Each Continue until m is shown halted again.
        std::vector<Lines> continues;
    };
    const Case cases[] = {
        {"a plain call", plain, {"plain"}, {}},
        {"a call that halts", halting, {"h1"}, {{"h2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Interpreter::queueCall(c.queued->core(), c.queued);
        console.output.clear();
        SimulationPump::pass();
        EXPECT_EQ(console.lines(), c.atPass);
        for (const Lines& lines : c.continues)
            EXPECT_EQ(command(Debugger::commandContinue), lines);
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
        ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
        EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.m");
        EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
        EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
        EXPECT_FALSE(SimulationPump::pass()) << "the halt holds the run again";
    }
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Calls halted in turn, each queued on the level of the one halted before it: the top one goes
// on first, and each below halts again where it stood, down to the first method, when going on
// from the one above has ended it.
TEST_F(DebuggerTest, CallsHaltedOneAboveTheOtherEachHaltAgainWhenTheCallAboveEnds) {
    TestMethod* m = methodInFrame("m", counting);
    TestMethod* plain = methodInFrame("plain", "print \"plain\"\n");
    TestMethod* first = methodInFrame("first", "print \"first\"\nprint \"first again\"\n");
    TestMethod* second = methodInFrame("second", "print \"second\"\nprint \"second again\"\n");
    addBreakpoint(*m, 3, false);
    addBreakpoint(*first, 2, false);
    addBreakpoint(*second, 2, false);
    struct Halting {
        TestMethod* method;
        const char* name;
        std::u16string path;
    };
    const Halting firstHalting{first, "first", u".Model.first"};
    const Halting secondHalting{second, "second", u".Model.second"};
    const auto shownHaltedAt = [](const std::u16string& path, int line) {
        if (Interpreter::halt() != Interpreter::Halt::halted ||
            !VantrixAPI::Vantrix()->IsDebuggerOpen())
            return testing::AssertionFailure() << "no method stands halted in the debugger";
        const CDebuggerDlg& window = *DebuggerDialogs::window();
        if (window.shownPath() != path || window.markedLine() != line)
            return testing::AssertionFailure()
                   << "shown: " << std::string(window.shownPath().begin(), window.shownPath().end())
                   << " at line " << window.markedLine();
        return testing::AssertionSuccess();
    };
    struct Case {
        const char* name;
        // Each queued on the level of the one halted before it, the first above m.
        std::vector<Halting> halting;
    };
    const Case cases[] = {
        {"one call halted above", {firstHalting}},
        {"two calls halted above", {firstHalting, secondHalting}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runQueued({m}), Lines{});
        for (const Halting& h : c.halting) {
            Interpreter::queueCall(h.method->core(), h.method);
            console.output.clear();
            SimulationPump::pass();
            EXPECT_EQ(console.lines(), Lines{h.name});
            ASSERT_TRUE(shownHaltedAt(h.path, 2));
        }
        // A call that does not halt, queued on the top halted one, sets it aside once more.
        Interpreter::queueCall(plain->core(), plain);
        console.output.clear();
        SimulationPump::pass();
        EXPECT_EQ(console.lines(), Lines{"plain"});
        ASSERT_TRUE(shownHaltedAt(c.halting.back().path, 2));
        for (auto h = c.halting.rbegin(); h != c.halting.rend(); ++h) {
            EXPECT_EQ(command(Debugger::commandContinue), Lines{std::string(h->name) + " again"});
            const bool lowest = std::next(h) == c.halting.rend();
            ASSERT_TRUE(shownHaltedAt(lowest ? u".Model.m" : std::next(h)->path, lowest ? 3 : 2));
        }
        EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
        EXPECT_FALSE(SimulationPump::pass()) << "the halt holds the run again";
        EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// While a method halted in the debugger stands aside for a call queued on its level, Continue,
// and closing the window, close the window and let the call run on: at once, or, when it waits
// inside its statement (in its message box), after that. Once the call has ended the method halts
// again where it stood, with its values; one halted at its error ends its chain then, the error
// told once. Stepping needs the halted method to run next: it stays off.
TEST_F(DebuggerTest, ContinuingAMethodSetAsideRunsTheCallAboveAndTheMethodHaltsAgainAfterIt) {
    const std::string failing = "print \"f1\"\n"
                                "print nowhere\n"
                                "print \"f2\"\n";
    struct Case {
        const char* name;
        std::int32_t command;
        const std::string& halted;
        // The call's statement after its first line: it ends the run slice, or shows a box.
        const char* pause;
        Lines byCommand;
        Lines afterBox;
        // Whether the window shows the method halted again once the command has returned.
        bool openAfterCommand;
        bool haltsAgain;
    };
    const Case cases[] = {
        {"Continue after a run slice",
         Debugger::commandContinue,
         counting,
         "updateGUI",
         {"b2"},
         {},
         true,
         true},
        {"closing after a run slice",
         Debugger::commandClose,
         counting,
         "updateGUI",
         {"b2"},
         {},
         true,
         true},
        {"Continue in a message box",
         Debugger::commandContinue,
         counting,
         "messageBox(\"asked\")",
         {},
         {"b2"},
         false,
         true},
        {"closing in a message box",
         Debugger::commandClose,
         counting,
         "messageBox(\"asked\")",
         {},
         {"b2"},
         false,
         true},
        {"Continue from an error after a run slice",
         Debugger::commandContinue,
         failing,
         "updateGUI",
         {"b2"},
         {},
         false,
         false},
    };
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tag = std::to_string(&c - cases);
        TestMethod* m = methodInFrame(("m" + tag).c_str(), c.halted);
        TestMethod* call = methodInFrame(("call" + tag).c_str(), std::string("print \"b1\"\n") +
                                                                     c.pause + "\nprint \"b2\"\n");
        addBreakpoint(*m, 3, false);
        runQueued({m});
        ASSERT_NE(Interpreter::halt(), Interpreter::Halt::none);
        Interpreter::queueCall(call->core(), call);
        struct Seen {
            bool continueEnabled = false;
            bool stepEnabled = true;
            Lines lines{"unset"};
            bool open = true;
            std::vector<UiSound> sounds;
        };
        Seen seen;
        const auto give = [&] {
            RecordedSounds heard;
            seen.continueEnabled = commandEnabled(Debugger::commandContinue);
            seen.stepEnabled = commandEnabled(Debugger::commandStepOver);
            seen.lines = command(c.command);
            seen.open = VantrixAPI::Vantrix()->IsDebuggerOpen();
            seen.sounds = heard.sounds;
        };
        const bool inBox = !c.afterBox.empty();
        if (inBox)
            whenBoxShows([&](QMessageBox& box) {
                give();
                press(box, "OK");
            });
        console.output.clear();
        Interpreter::runPending();
        if (inBox)
            EXPECT_EQ(console.lines(), c.afterBox);
        else
            give();
        EXPECT_TRUE(seen.continueEnabled);
        EXPECT_FALSE(seen.stepEnabled);
        EXPECT_EQ(seen.lines, c.byCommand);
        EXPECT_EQ(seen.open, c.openAfterCommand);
        EXPECT_EQ(seen.sounds, std::vector<UiSound>{});
        if (c.haltsAgain) {
            EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
            ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
            EXPECT_EQ(DebuggerDialogs::window()->shownPath(), wide(".Model.m" + tag));
            EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 3);
            EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
            EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "end"}));
        }
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
        EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// A reset of the controller ends a halted execution: the whole chain goes with its level, and
// the next method runs on a clean stack.
TEST_F(DebuggerTest, EndingAHaltedExecutionFreesItsWholeChain) {
    TestMethod* inner = methodInFrame("inner", "print \"in\"\nprint \"out\"\n");
    TestMethod* outer = methodInFrame("outer", "inner\nprint \"b\"\n");
    addBreakpoint(*inner, 2, false);
    EXPECT_EQ(runQueued({outer}), Lines{"in"});
    EXPECT_EQ(Interpreter::liveChains(), 1);
    Interpreter::endHaltedExecution();
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(Interpreter::currentFrame(), nullptr);
    EXPECT_EQ(inner->core().activeCount(), 0);
    EXPECT_EQ(outer->core().activeCount(), 0);
    TestMethod* next = methodInFrame("next", "print \"next\"\n");
    EXPECT_EQ(runQueued({next}), Lines{"next"});
}

TEST_F(DebuggerTest, TerminatingEndsTheHaltedChainAfterTheUserAgrees) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 3, false);
    runQueued({m});
    // The default answer of a batch run is No: nothing ends.
    Lines asked = command(Debugger::commandTerminate);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "Do you want to terminate all call chains?");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);

    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    console.output.clear();
    DebuggerDialogs::window()->trigger(Debugger::commandTerminate);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(console.output.find("42"), std::string::npos);
}

TEST_F(DebuggerTest, OpenDebuggerBringsOnlyAnOpenDebuggerForward) {
    VantrixAPI::OpenDebugger();
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 2, false);
    runQueued({m});
    VantrixAPI::OpenDebugger();
    EXPECT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    // The user's close of the window goes on with the method.
    console.output.clear();
    DebuggerDialogs::window()->reject();
    EXPECT_EQ(console.lines(), (Lines{"42", "end"}));
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
}

class SuspendedWindowTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        frame->insertAttribute(frame->newAttribute("a", FreeAttr::typeInteger), -1);
    }
};

TEST_F(SuspendedWindowTest, ShowSuspendedListsEachWaitingMethodWithItsStatement) {
    TestMethod* w = methodInFrame("w", "print \"x\"\nwaituntil   .Model.a  >\t0 prio 3\n");
    runQueued({w});
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    VantrixAPI::ShowSuspended();
    CWatchWindowDialog* window = DebuggerDialogs::watchWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->suspendedOnly());
    EXPECT_EQ(window->sheet().count(), 1) << "suspended-only has exactly one tab";
    EXPECT_EQ(window->sheet().tabText(0).toStdString(), "Suspended");
    WatchPage* page = window->sheet().page(WatchPageKind::suspended);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rowCount(), 1);
    EXPECT_EQ(page->text(0, 0), u".Model.w");
    EXPECT_EQ(page->text(0, 1), u".Model.w");
    EXPECT_EQ(page->text(0, 2), u"waituntil .Model.a > 0 prio 3");
    EXPECT_EQ(Debugger::watchMode(), Debugger::watchSuspendedOnly);

    // The user's close: the window goes and stays closed.
    window->reject();
    EXPECT_EQ(DebuggerDialogs::watchWindow(), nullptr);
    EXPECT_EQ(Debugger::watchMode(), Debugger::watchClosedByUser);
}

TEST_F(DebuggerTest, WatchExpressionsAreKeptGloballyOrPerMethodAndDeletedOnYes) {
    TestMethod* m = methodInFrame("m", counting);
    addBreakpoint(*m, 3, false);
    runQueued({m});
    showPage(WatchPageKind::expressions);
    VantrixAPI& api = *VantrixAPI::Vantrix();
    // The last row is for a new expression.
    api.EditWatchExpression(0, u"i * 2", false);
    api.EditWatchExpression(1, u"root", true);
    EXPECT_EQ(WatchExpressions::global(), std::vector<std::string>{"root"});
    ASSERT_NE(WatchExpressions::forMethod(*m), nullptr);
    EXPECT_EQ(*WatchExpressions::forMethod(*m), std::vector<std::string>{"i * 2"});
    WatchPage* page = DebuggerDialogs::window()->sheet().page(WatchPageKind::expressions);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rowCount(), 3);
    EXPECT_EQ(page->text(0, 0), u"root");
    EXPECT_TRUE(page->isChecked(0));
    EXPECT_EQ(page->text(1, 0), u"i * 2");
    EXPECT_FALSE(page->isChecked(1));
    EXPECT_EQ(page->text(2, 0), u"");

    // Checked, the method's expression moves to the global list; its method list goes.
    api.EditWatchExpression(1, u"i * 2", true);
    EXPECT_EQ(WatchExpressions::global(), (std::vector<std::string>{"root", "i * 2"}));
    EXPECT_EQ(WatchExpressions::forMethod(*m), nullptr);
    // An empty text deletes the row.
    api.EditWatchExpression(0, u"", true);
    EXPECT_EQ(WatchExpressions::global(), std::vector<std::string>{"i * 2"});

    VantrixAPI::DelDebugExpressions();
    EXPECT_EQ(WatchExpressions::global().size(), 1u) << "the batch default answer is No";
    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(),
                  "Do you want to delete all debug expressions in each and every method?");
        press(box, "Yes");
    });
    VantrixAPI::DelDebugExpressions();
    EXPECT_TRUE(WatchExpressions::global().empty());
    EXPECT_EQ(page->rowCount(), 1);
}

TEST_F(DebuggerTest, AMethodDeletesEveryWatchExpressionWhenTheUserAgrees) {
    TestMethod* m = methodInFrame("m", counting);
    WatchExpressions::add("root", nullptr);
    WatchExpressions::add("i * 2", m);
    TestMethod* deleting = methodInFrame("deleting", "deleteAllDebugExpressions\n");
    runQueued({deleting});
    EXPECT_EQ(WatchExpressions::global(), std::vector<std::string>{"root"})
        << "the batch default answer is No";
    EXPECT_NE(WatchExpressions::forMethod(*m), nullptr);

    CommandLineOptions::setNoMessageBox(false);
    bool asked = false;
    whenBoxShows([&asked](QMessageBox& box) {
        asked = box.text().toStdString() ==
                "Do you want to delete all debug expressions in each and every method?";
        press(box, "Yes");
    });
    runQueued({deleting});
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(WatchExpressions::global().empty());
    EXPECT_EQ(WatchExpressions::forMethod(*m), nullptr);
}

// A parameter, a local, and a breakpoint before the line that reads both.
const std::string scaling = "param p: integer\n"
                            "var i: integer\n"
                            "i := 6\n"
                            "print i * p\n"
                            "print i\n";

class WatchEvaluationTest : public DebuggerTest {
protected:
    // m(7) halted before its line 4.
    TestMethod* haltScaling() {
        TestMethod* m = methodInFrame("m", scaling);
        addBreakpoint(*m, 4, false);
        TransientObject* p = TransientObject::allocate();
        p->setInteger(7);
        Interpreter::queueCallWithArgs(m->core(), m, nullptr, Interpreter::ArgumentView(&p, 1));
        Interpreter::runPending();
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
        return m;
    }

    static WatchPage& page(WatchPageKind kind) {
        return *DebuggerDialogs::window()->sheet().page(kind);
    }
};

TEST_F(WatchEvaluationTest, EachExpressionShowsItsValueItsErrorOrThatItHasNone) {
    haltScaling();
    showPage(WatchPageKind::expressions);
    struct Case {
        const char16_t* text;
        const char16_t* shown;
        std::optional<std::uint32_t> color;
    };
    constexpr std::uint32_t purple = 0x960090;
    constexpr std::uint32_t grey = 0x666666;
    const Case cases[] = {
        {u"i * p", u"42", std::nullopt},
        {u"p - i > 0", u"true", std::nullopt},
        {u"\"n = \" + \"six\"", u"n = six", std::nullopt},
        {u"i div (p - 7)", u"Division by zero.", purple},
        {u"i +", u"", purple},
        {u"nowhere * 2", u"", purple},
        {u"i := i", u"The expression has no result.", grey},
        {u"i * 2\n\"six\"", u"six", std::nullopt},
    };
    VantrixAPI& api = *VantrixAPI::Vantrix();
    int row = 0;
    for (const Case& c : cases)
        api.EditWatchExpression(row++, c.text, false);
    console.output.clear();
    Debugger::refreshPages();
    EXPECT_EQ(console.output, "") << "errors of watches are shown, not reported";
    WatchPage& expressions = page(WatchPageKind::expressions);
    ASSERT_EQ(expressions.rowCount(), row + 1);
    for (int r = 0; r < row; ++r) {
        const Case& c = cases[r];
        EXPECT_EQ(expressions.text(r, 0), c.text);
        if (*c.shown)
            EXPECT_EQ(expressions.text(r, 1), c.shown) << r;
        else
            EXPECT_FALSE(expressions.text(r, 1).empty()) << r << ": the compiler's message";
        EXPECT_EQ(expressions.textColor(r, 1), c.color) << r;
    }
    EXPECT_EQ(expressions.text(row, 1), u"");

    // Still halted where it was: the method goes on with its own values.
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"42", "6"}));
}

TEST_F(WatchEvaluationTest, AnEditedVariableIsWhatTheMethodSeesWhenItGoesOn) {
    TestMethod* m = haltScaling();
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"p", u"7"}, {u"i", u"6"}}));
    // The user types into the value cell of the local's row.
    WatchPage& variables = page(WatchPageKind::variables);
    variables.item(1, 1)->setText(QStringLiteral("i + p - 3"));
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"p", u"7"}, {u"i", u"10"}}));

    // A parameter through the facade; a text that cannot be assigned changes nothing.
    VantrixAPI& api = *VantrixAPI::Vantrix();
    RecordedSounds heard;
    api.EditWatchVariable(u"p", u"2");
    api.EditWatchVariable(u"i", u"\"text\"");
    api.EditWatchVariable(u"i", u"i +");
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"p", u"2"}, {u"i", u"10"}}));
    EXPECT_EQ(heard.sounds, (std::vector<UiSound>{UiSound::standard, UiSound::standard}))
        << "each refused text beeps";
    showPage(WatchPageKind::expressions);
    api.EditWatchExpression(0, u"i * p", true);
    EXPECT_EQ(page(WatchPageKind::expressions).text(0, 1), u"20");

    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"20", "10"}));
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    // The next run starts from its own values again.
    TransientObject* p = TransientObject::allocate();
    p->setInteger(7);
    m->core().clearAllBreakpoints();
    Interpreter::queueCallWithArgs(m->core(), m, nullptr, Interpreter::ArgumentView(&p, 1));
    console.output.clear();
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), (Lines{"42", "6"}));
}

TEST_F(WatchEvaluationTest, TheResultIsReadAndSetLikeAVariable) {
    TestMethod* m = methodInFrame("m", "-> integer\nresult := 5\nprint result\n");
    addBreakpoint(*m, 3, false);
    runQueued({m});
    ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"result", u"5"}}));
    VantrixAPI& api = *VantrixAPI::Vantrix();
    api.EditWatchVariable(u"result", u"result + 4");
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"result", u"9"}}));
    // An expression reads it and leaves it.
    showPage(WatchPageKind::expressions);
    api.EditWatchExpression(0, u"result * 2", false);
    EXPECT_EQ(page(WatchPageKind::expressions).text(0, 1), u"18");
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"result", u"9"}}));
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"9"});
}

TEST_F(WatchEvaluationTest, ExpressionsRunOnlyWhileTheirPageIsShown) {
    haltScaling();
    showPage(WatchPageKind::expressions);
    VantrixAPI& api = *VantrixAPI::Vantrix();
    api.EditWatchExpression(0, u"i := i + 1", false);
    EXPECT_EQ(rows(WatchPageKind::variables)[1], (std::vector<std::u16string>{u"i", u"7"}));
    showPage(WatchPageKind::variables);
    Debugger::refreshPages();
    Debugger::refreshPages();
    EXPECT_EQ(rows(WatchPageKind::variables)[1], (std::vector<std::u16string>{u"i", u"7"}));
    showPage(WatchPageKind::expressions);
    EXPECT_EQ(rows(WatchPageKind::variables)[1], (std::vector<std::u16string>{u"i", u"8"}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"56", "8"}));
}

TEST_F(WatchEvaluationTest, AGlobalExpressionIsEvaluatedInEachMethodShown) {
    haltScaling();
    showPage(WatchPageKind::expressions);
    VantrixAPI& api = *VantrixAPI::Vantrix();
    api.EditWatchExpression(0, u"i * 2", false);
    api.EditWatchExpression(1, u"p", false);
    // Its check box moves the first to the global list.
    api.EditWatchExpression(0, u"i * 2", true);
    command(Debugger::commandContinue);

    TestMethod* other = methodInFrame("other", "var i: integer\ni := 3\nprint i\n");
    addBreakpoint(*other, 3, false);
    runQueued({other});
    WatchPage& expressions = showPage(WatchPageKind::expressions);
    EXPECT_EQ(rows(WatchPageKind::expressions), (Rows{{u"i * 2", u"6", u""}, {u"", u"", u""}}))
        << "the method expression stays with its method";
    EXPECT_TRUE(expressions.isChecked(0));
}

TEST_F(WatchEvaluationTest, ValuesChangedSinceTheLastHaltAreMarkedRed) {
    TestMethod* m = methodInFrame("m", "var i: integer\nvar j: integer\ni := 1\nj := 5\n"
                                       "i := 2\nprint i\nprint j\n");
    addBreakpoint(*m, 5, false);
    addBreakpoint(*m, 6, false);
    runQueued({m});
    auto marks = [] {
        std::vector<bool> changed;
        WatchPage& variables = page(WatchPageKind::variables);
        for (int r = 0; r < variables.rowCount(); ++r) {
            std::optional<std::uint32_t> color = variables.textColor(r, 1);
            changed.push_back(color && (*color >> 16) == 250);
        }
        return changed;
    };
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"1"}, {u"j", u"5"}}));
    EXPECT_EQ(marks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(command(Debugger::commandContinue), Lines{});
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"2"}, {u"j", u"5"}}));
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));
    // Filled again at the same halt, the marks stay; an edit is a change of its own.
    Debugger::refreshPages();
    EXPECT_EQ(marks(), (std::vector<bool>{true, false}));
    VantrixAPI::Vantrix()->EditWatchVariable(u"j", u"7");
    EXPECT_EQ(marks(), (std::vector<bool>{false, true}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"2", "7"}));
}

// The debugger halts a plain call like any other. What the pages write into its slots keeps
// their kinds (a text into an integer is refused), so the frame still holds only what a plain
// entry laid out and is released plainly; a frame that failed never is, even once its error was
// dropped. Either way the method goes on with its values and the next call starts afresh.
// Guards fail setting holdsMore_, which clearError leaves set. The breakpoints are cleared
// before the return: while any is set, every return goes through the main loop, never plainly.
TEST_F(WatchEvaluationTest, AHaltedPlainCallStaysPlainThroughEditsButNotThroughAnError) {
    TestMethod* f = methodInFrame("f", "param x: integer -> integer\nvar k: integer\nk := x * 2\n"
                                       "return k\n");
    TestMethod* m = methodInFrame("m", "print f(3)\nprint f(4)\n");
    VantrixAPI& api = *VantrixAPI::Vantrix();
    struct Case {
        const char* what;
        std::function<void(CallFrame&)> act;
        bool plain;
        Lines printed;
    };
    const Case cases[] = {
        {"texts refused",
         [&api](CallFrame&) {
             api.EditWatchVariable(u"k", u"\"text\"");
             api.EditWatchVariable(u"result", u"\"text\"");
             api.EditWatchVariable(u"x", u"\"text\"");
         },
         true,
         {"6", "8"}},
        {"numbers written",
         [&api](CallFrame&) { api.EditWatchVariable(u"k", u"k + x * 3.4"); },
         true,
         {"16", "8"}},
        {"failed and the error dropped",
         [](CallFrame& frame) {
             frame.fail("dropped");
             frame.clearError();
         },
         false,
         {"6", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addBreakpoint(*f, 4, false);
        EXPECT_EQ(runQueued({m}), Lines{});
        ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
        CallFrame& frame = *Interpreter::currentFrame();
        ASSERT_EQ(&frame.method(), &f->core());
        ASSERT_TRUE(frame.releasesPlainly()) << "a plain call";
        c.act(frame);
        EXPECT_EQ(frame.releasesPlainly(), c.plain);
        f->core().clearAllBreakpoints();
        EXPECT_EQ(command(Debugger::commandContinue), c.printed);
        for (TestMethod* method : {f, m})
            EXPECT_EQ(method->core().activeCount(), 0) << method->getName();
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

} // namespace

// A by-reference integer parameter is its caller's variable: a watch text in the caller's frame
// may give an `any` variable there a value of another kind, and the parameter's count up by a
// constant then adds as `+=` does for that kind.
TEST_F(WatchEvaluationTest, AParameterWhoseCallersVariableTheWatchChangedCountsUpByItsNewKind) {
    struct Case {
        const char* value;
        Lines printed;
    };
    const Case cases[] = {
        {"\"text\"", {"text1", "text1"}},
        {"2.5", {"3.5", "3.5"}},
        {"7", {"8", "8"}},
    };
    TestMethod* inner =
        methodInFrame("inner", "param byref x: integer\nprint x\nx := x + 1\nprint x\n");
    TestMethod* outer = methodInFrame("outer", "var a: any\na := 5\ninner(a)\nprint a\n");
    addBreakpoint(*inner, 3, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(runQueued({outer}), Lines{"5"});
        VantrixAPI::Vantrix()->OnWatchListClick(WatchPageKind::callStack, 1);
        ASSERT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.outer");
        CallFrame& caller = *Debugger::shownFrame();
        WatchEvaluation::evaluate(caller, "forget a");
        WatchEvaluation::evaluate(caller, std::string("a := ") + c.value);
        EXPECT_EQ(command(Debugger::commandContinue), c.printed);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}
