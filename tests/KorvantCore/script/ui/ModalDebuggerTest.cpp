// Halts met while native code waits for a method (a formula, an error handler, a method run at
// once): the debugger opens modally, its loop holds the run, and the method goes on in place when
// the user steps or continues; the native caller then gets its result. The user's clicks come
// from the modal loop itself, one script step each time a modal debugger shows.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/Formula.h"
#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/ErrorCountdown.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/script/WatchEvaluation.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordedSounds.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

// Where a modal debugger stood when it showed.
struct Stop {
    std::u16string path;
    std::int32_t line = 0;
    bool operator==(const Stop&) const = default;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << std::string(stop.path.begin(), stop.path.end()) << ":" << stop.line;
}

// Each time a modal debugger shows, the next step runs from its loop, as the user's click would;
// once the steps are used up, every further one is continued.
class ModalScript : public QObject {
public:
    using Step = std::function<void()>;

    explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        qApp->installEventFilter(this);
    }
    ~ModalScript() override { qApp->removeEventFilter(this); }

    const std::vector<Stop>& stops() const { return stops_; }
    bool usedUp() const { return next_ == steps_.size(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == DebuggerDialogs::window() &&
            Debugger::runsModally())
            QTimer::singleShot(0, this, [this] { act(); });
        return false;
    }

private:
    void act() {
        CDebuggerDlg* window = DebuggerDialogs::window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        EXPECT_TRUE(Interpreter::inProtectedExecution());
        stops_.push_back({window->shownPath(), window->markedLine()});
        if (next_ < steps_.size())
            steps_[next_++]();
        else
            window->trigger(Debugger::commandContinue);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::vector<Stop> stops_;
};

const std::string twice = "param x: integer -> integer\n"
                          "var y: integer\n"
                          "print \"f \", x\n"
                          "y := x * 2\n"
                          "print \"y \", y\n"
                          "return y + 1\n";

const std::string handled = "param byref text: string, path: string, line: integer\n"
                            "print \"handler\"\n"
                            "print \"handled \", line\n"
                            "text := \"\"\n";

class ModalDebuggerTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        f = methodInFrame("f", twice);
    }

    // The value of the formula's text evaluated in the frame; "none" when it gave none.
    std::string evaluated(const char* text) {
        Formula formula(text, T::kindInteger);
        T* value = Formula::evaluate(formula, frame, nullptr, nullptr);
        return value ? std::to_string(value->getInteger()) : "none";
    }

    static ModalScript::Step click(std::int32_t command) {
        return [command] { DebuggerDialogs::window()->trigger(command); };
    }

    // A method "m" failing in its second line, with an "ErrorHandler" attribute of the source.
    TestMethod* failingWithHandler() {
        TestMethod* m = methodInFrame("m", "print \"m\"\nprint nowhere\nprint \"not reached\"\n");
        std::unique_ptr<FreeAttr> attribute = m->newAttribute("ErrorHandler", FreeAttr::typeMethod);
        attribute->method()->setSource(handled.c_str());
        m->insertAttribute(std::move(attribute), -1);
        return m;
    }

    TestMethod* f = nullptr;
};

TEST_F(ModalDebuggerTest, ABreakpointInAMethodAFormulaCallsHaltsModallyAndStepsGoOnInPlace) {
    addBreakpoint(*f, 4, false);
    Lines duringContinue{"unset"};
    std::uint32_t passes = 0;
    {
        ModalScript script({
            [] {
                EXPECT_EQ(rows(WatchPageKind::variables),
                          (Rows{{u"result", u"0"}, {u"x", u"3"}, {u"y", u"0"}}));
                DebuggerDialogs::window()->trigger(Debugger::commandStepOver);
            },
            [this, &duringContinue, &passes] {
                EXPECT_EQ(rows(WatchPageKind::variables),
                          (Rows{{u"result", u"0"}, {u"x", u"3"}, {u"y", u"6"}}));
                console.output.clear();
                DebuggerDialogs::window()->trigger(Debugger::commandContinue);
                // The run goes on when the modal loop has ended, not from inside the click, and no
                // simulation pass runs meanwhile.
                Interpreter::runPending();
                duringContinue = console.lines();
                passes = SimulationPump::passCount();
                EXPECT_FALSE(SimulationPump::pass());
                EXPECT_EQ(SimulationPump::passCount(), passes);
            },
        });
        console.output.clear();
        EXPECT_EQ(evaluated("f(3) + 100"), "107");
        EXPECT_TRUE(script.usedUp());
        EXPECT_EQ(script.stops(), (std::vector<Stop>{{u".Model.f", 4}, {u".Model.f", 5}}));
        EXPECT_EQ(duringContinue, Lines{});
        EXPECT_EQ(console.lines(), Lines{"y 6"});
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
        EXPECT_FALSE(Debugger::runsModally());
        EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
        EXPECT_EQ(f->core().activeCount(), 0);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }

    // A method run at once by native code halts the same way.
    ModalScript again({click(Debugger::commandContinue)});
    T* x = T::allocate();
    x->setInteger(20);
    T* result = Interpreter::executeSynchronously(f->core(), f, {x});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getInteger(), 41);
    T::recycle(result);
    EXPECT_EQ(again.stops(), (std::vector<Stop>{{u".Model.f", 4}}));
}

// A call queued while the debugger holds the run, its breakpoints gone, runs as soon as the
// halted method ends its code, before its caller goes on: the loop that restarts after the halt
// has the run flag set with the interrupt still pending, so the return itself must leave the
// dispatch loop.
TEST_F(ModalDebuggerTest, ACallQueuedDuringAModalHaltRunsWhenTheHaltedMethodReturns) {
    TestMethod* later = methodInFrame("later", "print \"later\"\n");
    methodInFrame("g", "-> integer\nvar v: integer\nv := f(3)\nprint \"g \", v\nreturn v\n");
    addBreakpoint(*f, 4, false);
    ModalScript script({[this, later] {
        f->core().clearAllBreakpoints();
        Interpreter::queueCall(later->core(), later);
        DebuggerDialogs::window()->trigger(Debugger::commandContinue);
    }});
    console.output.clear();
    EXPECT_EQ(evaluated("g() + 100"), "107");
    EXPECT_TRUE(script.usedUp());
    EXPECT_EQ(console.lines(), (Lines{"f 3", "y 6", "later", "g 7"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(ModalDebuggerTest, ReturnFromChainEndsTheHaltedChainAndTheNativeCallerGoesOn) {
    addBreakpoint(*f, 4, false);
    CommandLineOptions::setNoMessageBox(false);
    ModalScript script({[] {
        whenBoxShows([](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(),
                      "Do you want to terminate the currently active call chain?");
            press(box, "Yes");
        });
        DebuggerDialogs::window()->trigger(Debugger::commandReturnFromChain);
    }});
    console.output.clear();
    std::string value = evaluated("f(3) + 100");
    EXPECT_TRUE(script.usedUp());
    EXPECT_EQ(script.stops(), (std::vector<Stop>{{u".Model.f", 4}}));
    EXPECT_EQ(console.lines(), Lines{"f 3"}) << "no further statement ran";
    EXPECT_EQ(value, "0");
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(f->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    // The next evaluation runs whole once the breakpoint is gone.
    f->core().clearAllBreakpoints();
    EXPECT_EQ(evaluated("f(3) + 100"), "107");
}

TEST_F(ModalDebuggerTest, AnErrorHandlerStepsModallyWhileTheSwitchIsOn) {
    TestMethod* m = failingWithHandler();
    VantrixAPI::ToggleStopOnErrorHandler();
    ModalScript script({click(Debugger::commandStepOver), click(Debugger::commandContinue)});
    EXPECT_EQ(runQueued({m}), (Lines{"m", "handler", "handled 2"}));
    EXPECT_TRUE(script.usedUp());
    ASSERT_EQ(script.stops().size(), 2u);
    EXPECT_EQ(script.stops()[0].line, 2) << "before its first statement";
    EXPECT_EQ(script.stops()[1].line, 3);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Which starts the switches halt at: a formula, an error handler, a method queued (a control),
// a method run at once by native code. Halts of waiting native callers are modal.
TEST_F(ModalDebuggerTest, EachStopSwitchHaltsTheStartsItNames) {
    TestMethod* m = failingWithHandler();
    TestMethod* plain = methodInFrame("plain", "print \"plain\"\n");
    struct Run {
        const char* name;
        std::function<void()> start;
    };
    const Run runs[] = {
        {"formula", [this] { evaluated("1 + 2"); }},
        {"error handler", [this, m] { runQueued({m}); }},
        {"queued", [this, plain] { runQueued({plain}); }},
        {"at once",
         [plain] { T::recycle(Interpreter::executeSynchronously(plain->core(), plain)); }},
    };
    struct Case {
        std::int32_t command;
        // Per run: the modal halts, and whether it halted without a native caller waiting.
        std::vector<std::size_t> modal;
        std::vector<bool> modeless;
    };
    const Case cases[] = {
        {DebuggerSwitches::commandStopOnFormula, {1, 0, 0, 0}, {false, false, false, false}},
        {DebuggerSwitches::commandStopOnErrorHandler, {0, 1, 0, 0}, {false, false, false, false}},
        // The method holding the handler is queued.
        {DebuggerSwitches::commandStopOnControl, {0, 0, 0, 1}, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Interpreter::executeDebuggerCommand(c.command);
        for (std::size_t i = 0; i < std::size(runs); ++i) {
            SCOPED_TRACE(runs[i].name);
            ModalScript script({});
            runs[i].start();
            EXPECT_EQ(script.stops().size(), c.modal[i]);
            bool halted = Interpreter::halt() != Interpreter::Halt::none;
            EXPECT_EQ(halted, c.modeless[i]);
            if (halted)
                command(Debugger::commandContinue);
            EXPECT_EQ(Interpreter::liveChains(), 0);
        }
        Interpreter::executeDebuggerCommand(c.command);
    }
}

// A formula evaluated while another method stands halted: that method stays halted, the
// formula's own breakpoint halts modally at its place, and afterwards the debugger shows the
// method halted below again.
TEST_F(ModalDebuggerTest, AMethodHaltedBelowStaysHaltedAndShownAfterAModalHalt) {
    TestMethod* m = methodInFrame("m", "print \"m1\"\nprint \"m2\"\n");
    addBreakpoint(*m, 2, false);
    EXPECT_EQ(runQueued({m}), Lines{"m1"});
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());

    ModalScript script({});
    EXPECT_EQ(evaluated("f(1)"), "3");
    EXPECT_EQ(script.stops(), std::vector<Stop>{}) << "the halt below is not the formula's";
    addBreakpoint(*f, 4, false);
    EXPECT_EQ(evaluated("f(1)"), "3");
    EXPECT_EQ(script.stops(), (std::vector<Stop>{{u".Model.f", 4}}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.m");
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"m2"});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A watch text runs in the halted frame without halting: a breakpoint it meets does not take
// the debugger from the halted method.
TEST_F(ModalDebuggerTest, AWatchTextDoesNotHaltAtTheBreakpointsItMeets) {
    TestMethod* m = methodInFrame("m", "var i := 4\nprint i\n");
    addBreakpoint(*m, 2, false);
    addBreakpoint(*f, 4, false);
    runQueued({m});
    ASSERT_NE(Debugger::shownFrame(), nullptr);
    ModalScript script({});
    console.output.clear();
    WatchEvaluation::Outcome outcome = WatchEvaluation::evaluate(*Debugger::shownFrame(), "f(i)");
    EXPECT_EQ(outcome.text, "9");
    EXPECT_EQ(script.stops(), std::vector<Stop>{});
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"4"});
}

// A text run at once from outside the simulation (as a socket's text is) opens a message box
// while other work waits: a method halted, a call queued. Neither a simulation pass from the
// box's loop (the pace timer ticks there) nor a run of the queued work (a click in a window)
// runs any of it, least of all the text waiting in the box, and the pass does not spin on it;
// the work waiting goes on once the text has ended.
TEST_F(ModalDebuggerTest, APassFromAMessageBoxOfATextRunAtOnceRunsNoMethod) {
    TestMethod* m = methodInFrame("m", "print \"m1\"\nprint \"m2\"\n");
    TestMethod* queued = methodInFrame("queued", "print \"queued\"\n");
    addBreakpoint(*m, 2, false);
    struct Case {
        const char* name;
        std::function<void()> wait;
        Lines afterwards;
    };
    const Case cases[] = {
        {"a method halted",
         [this, m] {
             ASSERT_EQ(runQueued({m}), Lines{"m1"});
             ASSERT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
         },
         {"m2"}},
        {"a call queued", [queued] { Interpreter::queueCall(queued->core(), queued); }, {"queued"}},
    };
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.wait();
        Lines duringBox{"unset"};
        bool passHadMore = true;
        whenBoxShows([this, &duringBox, &passHadMore](QMessageBox& box) {
            console.output.clear();
            passHadMore = SimulationPump::pass();
            Interpreter::runPending();
            duringBox = console.lines();
            press(box, "OK");
        });
        console.output.clear();
        T::recycle(Interpreter::executeText("print \"t1\"\nmessageBox(\"asked\")\nprint \"t2\"\n"));
        EXPECT_EQ(duringBox, Lines{});
        EXPECT_FALSE(passHadMore);
        EXPECT_EQ(console.lines(), Lines{"t2"});
        if (Interpreter::halt() != Interpreter::Halt::none)
            EXPECT_EQ(command(Debugger::commandContinue), c.afterwards);
        else
            EXPECT_EQ(runQueued({}), c.afterwards);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// While a text run at once waits in its message box above a method halted in the debugger, the
// halted method cannot go on at once; Continue, and closing the window, close the window at once
// and nothing runs from the box. Once the text has ended the method halts again where it stood,
// with its values, and goes on from there when continued. A method halted at its error ends its
// chain then, the error told once.
TEST_F(ModalDebuggerTest, WhileATextsMessageBoxWaitsAboveTheHaltedMethodGoingOnHaltsItAgainAfter) {
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed screen;
    struct Seen {
        bool continueEnabled = false;
        Lines lines{"unset"};
        bool open = true;
        std::vector<UiSound> sounds;
    };
    struct Case {
        const char* name;
        std::int32_t command;
        std::string source;
        // The line of the breakpoint the method halts at; 0 to halt at its error.
        std::int32_t breakpoint;
        // What the method prints when continued after halting again; empty when its chain ended.
        Lines afterHaltAgain;
    };
    const std::string counting = "var i := 6\nprint \"m1\"\nprint i\nprint \"m2\"\n";
    const Case cases[] = {
        {"Continue", Debugger::commandContinue, counting, 3, {"6", "m2"}},
        {"closing", Debugger::commandClose, counting, 3, {"6", "m2"}},
        {"Continue from an error",
         Debugger::commandContinue,
         "print nowhere\nprint \"m2\"\n",
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "m" + std::to_string(&c - cases);
        TestMethod* m = methodInFrame(name.c_str(), c.source);
        if (c.breakpoint)
            addBreakpoint(*m, c.breakpoint, false);
        runQueued({m});
        ASSERT_NE(Interpreter::halt(), Interpreter::Halt::none);
        Seen seen;
        whenBoxShows([this, &c, &seen](QMessageBox& box) {
            RecordedSounds heard;
            console.output.clear();
            seen.continueEnabled = commandEnabled(Debugger::commandContinue);
            DebuggerDialogs::window()->trigger(c.command);
            seen.lines = console.lines();
            seen.open = VantrixAPI::Vantrix()->IsDebuggerOpen();
            seen.sounds = heard.sounds;
            press(box, "OK");
        });
        console.output.clear();
        T::recycle(Interpreter::executeText("messageBox(\"asked\")\nprint \"t\"\n"));
        EXPECT_TRUE(seen.continueEnabled);
        EXPECT_EQ(seen.lines, Lines{});
        EXPECT_FALSE(seen.open);
        EXPECT_EQ(seen.sounds, std::vector<UiSound>{});
        EXPECT_EQ(console.lines(), Lines{"t"});
        if (c.breakpoint) {
            EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
            ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
            EXPECT_EQ(DebuggerDialogs::window()->shownPath(), wide(".Model." + name));
            EXPECT_EQ(DebuggerDialogs::window()->markedLine(), c.breakpoint);
            EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"i", u"6"}}));
            EXPECT_EQ(runQueued({}), Lines{}) << "the pass does not run the halted method on";
            EXPECT_EQ(command(Debugger::commandContinue), c.afterHaltAgain);
        } else {
            EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
            EXPECT_EQ(runQueued({}), Lines{});
        }
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
        EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// An error no handler takes, with a user to answer, halts at the failing statement: the
// debugger shows it marked as failed with the error in its status line; going on ends the failed
// chain, and what waits runs. A formula's error halts modally and the formula gives no value.
TEST_F(ModalDebuggerTest, AnErrorHaltsAtTheFailingStatementAndGoingOnEndsItsChain) {
    CommandLineOptions::setNoMessageBox(false);
    TestMethod* m = methodInFrame("m", "print \"m\"\nprint nowhere\nprint \"not reached\"\n");
    TestMethod* next = methodInFrame("next", "print \"next\"\n");
    EXPECT_EQ(runQueued({m}),
              (Lines{"m", "Error in method '.Model.m' in line 2: Unknown identifier nowhere"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.m");
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    EXPECT_EQ(DebuggerDialogs::window()->markKind(), CDebuggerDlg::markError);
    EXPECT_EQ(DebuggerDialogs::window()->statusText(), u"Unknown identifier nowhere");
    EXPECT_FALSE(commandEnabled(Debugger::commandStepOver));
    Interpreter::queueCallLast(next->core(), next);
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"next"});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(m->core().activeCount(), 0);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    methodInFrame("g", "param x: integer -> integer\nprint \"g\"\nreturn x div 0\n");
    CDebuggerDlg::MarkKind mark = CDebuggerDlg::markNext;
    std::u16string status;
    ModalScript script({[&mark, &status] {
        mark = DebuggerDialogs::window()->markKind();
        status = DebuggerDialogs::window()->statusText();
        DebuggerDialogs::window()->trigger(Debugger::commandContinue);
    }});
    console.output.clear();
    EXPECT_EQ(evaluated("g(3)"), "none");
    EXPECT_EQ(script.stops(), (std::vector<Stop>{{u".Model.g", 3}}));
    EXPECT_EQ(mark, CDebuggerDlg::markError);
    EXPECT_FALSE(status.empty());
    ASSERT_EQ(console.lines().size(), 2u);
    EXPECT_EQ(console.lines()[1].rfind("Error in formula called by '.Model.g': ", 0), 0u);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// When an error halts: only when the debugger stops on errors (and on errors in formulas, for a
// formula) and no handler of the model takes it; with boxes off no countdown asks then.
TEST_F(ModalDebuggerTest, AnErrorHaltsOnlyWhenTheSwitchesAndTheUserLetIt) {
    TestMethod* m = methodInFrame("m", "print nowhere\n");
    methodInFrame("h", "param text, path: string, line: integer\nprint \"handler\"\n");
    TestMethod* setter = methodInFrame("setter", "setErrorHandler(&h)\n");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool methodHalts;
        bool formulaHalts;
    };
    const Case cases[] = {
        {"defaults", [] {}, true, true},
        {"boxes off, not on errors",
         [] {
             CommandLineOptions::setNoMessageBox(true);
             Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStopOnError);
         },
         false, false},
        {"not on errors",
         [] { Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStopOnError); }, false,
         false},
        {"not on errors in formulas",
         [] { Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStopOnFormulaError); },
         true, false},
        {"a handler of the model", [this, setter] { runQueued({setter}); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLineOptions::setNoMessageBox(false);
        c.arrange();
        runQueued({m});
        EXPECT_EQ(Interpreter::halt() == Interpreter::Halt::byError, c.methodHalts);
        if (Interpreter::halt() != Interpreter::Halt::none)
            command(Debugger::commandContinue);
        ModalScript script({});
        EXPECT_EQ(evaluated("nowhere"), "none");
        EXPECT_EQ(script.stops().size(), c.formulaHalts ? 1u : 0u);
        EXPECT_EQ(Interpreter::liveChains(), 0);
        Interpreter::debuggerSwitches().reset();
        RuntimeErrorReport::setErrorHandler(nullptr);
    }
}

// With message boxes off an error that would halt first shows, with boxes on for it and the
// countdown running, whether the user wants the debugger: OK stops the countdown, turns boxes off
// again and halts as with boxes on, for a method and for a formula.
TEST_F(ModalDebuggerTest, WithoutBoxesOkToTheCountdownHaltsAtTheError) {
    ScreenPresumed user;
    TestMethod* m = methodInFrame("m", "print \"m\"\nprint nowhere\n");
    struct Seen {
        std::string text;
        bool boxesOn = false;
        bool counting = false;
    };
    std::vector<Seen> seen;
    auto answerOk = [&seen] {
        whenBoxShows([&seen](QMessageBox& box) {
            auto* timer = qApp->findChild<QTimer*>(ErrorCountdown::timerName);
            seen.push_back({box.text().toStdString(), !CommandLineOptions::noMessageBox(),
                            timer && timer->isActive()});
            press(box, "OK");
        });
    };
    const std::string question = "An error occurred in a method. The application will terminate "
                                 "in 5 seconds!\n\nClick OK to open the debugger instead.";
    CommandLineOptions::setNoMessageBox(true);
    answerOk();
    EXPECT_EQ(runQueued({m}),
              (Lines{"m", "Error in method '.Model.m' in line 2: Unknown identifier nowhere"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, question);
    EXPECT_TRUE(seen[0].boxesOn);
    EXPECT_TRUE(seen[0].counting);
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
    EXPECT_EQ(qApp->findChild<QTimer*>(ErrorCountdown::timerName), nullptr);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::byError);
    ASSERT_TRUE(VantrixAPI::Vantrix()->IsDebuggerOpen());
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), u".Model.m");
    EXPECT_EQ(DebuggerDialogs::window()->markedLine(), 2);
    command(Debugger::commandContinue);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    seen.clear();
    answerOk();
    ModalScript script({});
    EXPECT_EQ(evaluated("nowhere"), "none");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, question);
    EXPECT_EQ(script.stops().size(), 1u);
    EXPECT_TRUE(CommandLineOptions::noMessageBox());
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Without an answer before the countdown runs out the program ends with its own exit code; the
// test lets the countdown's timer run out at once.
TEST_F(ModalDebuggerTest, WithoutBoxesTheCountdownRunningOutEndsTheProgramWithExitCode4) {
    GTEST_FLAG_SET(death_test_style, "fast");
    TestMethod* m = methodInFrame("m", "print nowhere\n");
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EXIT(
        {
            ScreenPresumed user;
            whenBoxShows([](QMessageBox&) {
                if (auto* timer = qApp->findChild<QTimer*>(ErrorCountdown::timerName))
                    timer->start(0);
            });
            runQueued({m});
            std::exit(1);
        },
        testing::ExitedWithCode(ErrorCountdown::exitCode), "");
}

// Where no box reaches a screen nobody could answer the countdown: the error is reported with
// the method and its line and the program ends with its exit code at once, no box shown.
TEST_F(ModalDebuggerTest, WithoutBoxesOrScreenAnErrorEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");
    TestMethod* m = methodInFrame("m", "print \"m\"\nprint nowhere\n");
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EXIT(
        {
            whenBoxShows([](QMessageBox&) { std::_Exit(1); });
            runQueued({m});
            std::exit(2);
        },
        testing::ExitedWithCode(ErrorCountdown::exitCode), "");
}

} // namespace
