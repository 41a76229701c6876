// Clicks in the list pages of the debugger and the watch window: a call-stack row shows that
// frame of the halted chain, a call-chains row the chain waiting to run, a suspended row the
// waiting method, which a condition wait gives up to stand halted where it waits.
#include "KorvantCore/script/ui/WatchListClicks.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string calledText = "var k: integer\n"
                               "k := 5\n"
                               "print \"in\"\n";
const std::string callingText = "var j: integer\n"
                                "j := 3\n"
                                "inner\n"
                                "print \"out\"\n";

class WatchListClicksTest : public DebuggerTest {
protected:
    using Place = std::pair<std::u16string, std::int32_t>;

    void SetUp() override {
        DebuggerTest::SetUp();
        std::unique_ptr<FreeAttr> made = frame->newAttribute("a", FreeAttr::typeInteger);
        a = made.get();
        frame->insertAttribute(std::move(made), -1);
    }

    // Sets the attribute the methods wait for, without telling those that watch it.
    void setQuietly(std::int32_t value) {
        TransientObject number;
        number.setInteger(value);
        ASSERT_TRUE(a->setValue(number));
    }

    // The user clicks the row as the page shows it.
    static void click(WatchPage& page, int row) { Q_EMIT page.cellClicked(row, 0); }
    static void click(WatchPageKind kind, int row) {
        click(*DebuggerDialogs::window()->sheet().page(kind), row);
    }

    static Place place() {
        if (!DebuggerDialogs::window())
            return {u"", 0};
        return {DebuggerDialogs::window()->shownPath(), DebuggerDialogs::window()->markedLine()};
    }

    static std::vector<int> selectedRows(WatchPageKind kind) {
        std::vector<int> selected;
        for (const QModelIndex& index :
             DebuggerDialogs::window()->sheet().page(kind)->selectionModel()->selectedRows())
            selected.push_back(index.row());
        return selected;
    }

    static std::u16string variable(int row) { return rows(WatchPageKind::variables)[row][0]; }

    FreeAttr* a = nullptr;

    // The suspended page of a watch window open for suspended methods only.
    static WatchPage& suspendedPage() {
        VantrixAPI::ShowSuspended();
        return *DebuggerDialogs::watchWindow()->sheet().page(WatchPageKind::suspended);
    }
};

TEST_F(WatchListClicksTest, ACallStackRowShowsThatFrameUntilTheExecutedOneIsShownAgain) {
    TestMethod* inner = methodInFrame("inner", calledText);
    TestMethod* outer = methodInFrame("outer", callingText);
    addBreakpoint(*inner, 3, false);
    runQueued({outer});
    EXPECT_EQ(place(), (Place{u".Model.inner", 3}));
    EXPECT_EQ(selectedRows(WatchPageKind::callStack), std::vector<int>{0});
    EXPECT_EQ(variable(0), u"k");

    click(WatchPageKind::callStack, 1);
    EXPECT_EQ(place(), (Place{u".Model.outer", 3}));
    EXPECT_EQ(DebuggerDialogs::window()->markKind(), CDebuggerDlg::markWaiting);
    EXPECT_EQ(selectedRows(WatchPageKind::callStack), std::vector<int>{1});
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"j", u"3"}}));
    // Steps go from the executed frame only; a row past the chain changes nothing.
    EXPECT_FALSE(commandEnabled(Debugger::commandStepOver));
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{});
    click(WatchPageKind::callStack, 2);
    EXPECT_EQ(place(), (Place{u".Model.outer", 3}));

    command(Debugger::commandSwitchToExecuted);
    EXPECT_EQ(place(), (Place{u".Model.inner", 3}));
    EXPECT_EQ(selectedRows(WatchPageKind::callStack), std::vector<int>{0});
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{"in"});
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"out"});
}

// Beyond the cut of 2999 frames, "  ..." stands for the next frame out and the last row for
// the root.
TEST_F(WatchListClicksTest, RowsBeyondTheCutShowTheNextFrameAndTheRoot) {
    TestMethod* rec = methodInFrame(
        "rec", "param n: integer\nif n > 0 then\n\trec(n - 1)\nelse\n\tprint \"deep\"\nend\n");
    TestMethod* top = methodInFrame("top", "rec(3004)\nprint \"top\"\n");
    addBreakpoint(*rec, 5, false);
    EXPECT_EQ(runQueued({top}), Lines{});
    WatchPage& page = *DebuggerDialogs::window()->sheet().page(WatchPageKind::callStack);
    ASSERT_EQ(page.rowCount(), 3001);

    click(page, 2999);
    EXPECT_EQ(place(), (Place{u".Model.rec", 3}));
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"n", u"2999"}}))
        << "2999 steps out from n = 0";
    EXPECT_EQ(selectedRows(WatchPageKind::callStack), std::vector<int>{2998})
        << "the last frame listed, which the shown one called";

    click(page, 3000);
    EXPECT_EQ(place(), (Place{u".Model.top", 1}));
    EXPECT_EQ(selectedRows(WatchPageKind::callStack), std::vector<int>{3000});
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"deep", "top"}));
}

TEST_F(WatchListClicksTest, ACallChainsRowShowsTheInnermostFrameOfThatChain) {
    TestMethod* inner = methodInFrame("inner", calledText);
    TestMethod* outer = methodInFrame("outer", callingText);
    TestMethod* queued = methodInFrame("queued", "var q: integer\nprint \"queued\"\n");
    addBreakpoint(*inner, 3, false);
    runQueued({outer});
    Interpreter::queueCall(queued->core(), queued);
    Debugger::refreshPages();
    ASSERT_EQ(rows(WatchPageKind::scheduled).size(), 2u);

    click(WatchPageKind::scheduled, 0);
    EXPECT_EQ(place().first, u".Model.queued");
    click(WatchPageKind::scheduled, 1);
    EXPECT_EQ(place(), (Place{u".Model.inner", 3})) << "the running chain's innermost frame";
    click(WatchPageKind::scheduled, 2);
    EXPECT_EQ(place(), (Place{u".Model.inner", 3}));
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"queued", "in", "out"}));

    // Without a halted method the lists do not stand still: nothing is shown.
    Interpreter::queueCall(queued->core(), queued);
    WatchListClicks::showScheduledRow(0);
    EXPECT_FALSE(Debugger::isDebuggerOpen());
    Interpreter::runPending();
}

// A method waiting for its condition stands halted where it waits when its row is clicked;
// going on checks the condition again, and it waits again while it does not hold.
TEST_F(WatchListClicksTest, ASuspendedRowHaltsTheMethodWhereItWaits) {
    TestMethod* w =
        methodInFrame("w", "var n: integer\nn := 2\nwaituntil .Model.a > 0 prio 3\nprint n\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\n");
    runQueued({w});
    ASSERT_EQ(Interpreter::suspendedCount(), 1u);
    EXPECT_EQ(Interpreter::liveChains(), 0);

    click(suspendedPage(), 0);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::halted);
    EXPECT_EQ(place(), (Place{u".Model.w", 3}));
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"n", u"2"}}));
    EXPECT_EQ(Interpreter::liveChains(), 1);
    EXPECT_TRUE(commandEnabled(Debugger::commandStepOver));

    // The condition does not hold: the method waits again, watching as before.
    EXPECT_EQ(command(Debugger::commandContinue), Lines{});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::suspendedCount(), 1u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(runQueued({setter}), Lines{"2"});
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);

    // Once it holds, stepping goes on behind the statement.
    setQuietly(0);
    runQueued({w});
    click(suspendedPage(), 0);
    setQuietly(5);
    EXPECT_EQ(command(Debugger::commandStepOver), Lines{});
    EXPECT_EQ(place(), (Place{u".Model.w", 4}));
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"2"});
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// Opened, the method has left its wait and is an ordinary halted chain: terminating ends it and
// leaves nothing of its wait behind.
TEST_F(WatchListClicksTest, TerminatingEndsAMethodOpenedFromTheSuspendedPage) {
    TestMethod* w = methodInFrame("w", "waituntil .Model.a > 0 prio 3\nprint \"w\"\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\n");
    runQueued({w});
    click(suspendedPage(), 0);
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    EXPECT_EQ(Interpreter::liveChains(), 1);

    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    command(Debugger::commandTerminate);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(w->core().activeCount(), 0);
    EXPECT_EQ(runQueued({setter}), Lines{}) << "nothing waits for the change any more";
}

TEST_F(WatchListClicksTest, OpeningAnotherSuspendedMethodLetsTheFirstCheckItsConditionFirst) {
    TestMethod* w1 = methodInFrame("w1", "waituntil .Model.a > 0 prio 3\nprint \"w1\"\n");
    TestMethod* w2 = methodInFrame("w2", "waituntil .Model.a > 1 prio 3\nprint \"w2\"\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 2\n");
    runQueued({w1});
    runQueued({w2});
    WatchPage& page = suspendedPage();
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.text(1, 0), u".Model.w1") << "the newest first";

    click(page, 1);
    EXPECT_EQ(place().first, u".Model.w1");
    setQuietly(1);
    click(page, 0);
    EXPECT_EQ(place().first, u".Model.w2");
    EXPECT_EQ(Interpreter::liveChains(), 2);
    // w2 checks first, as the one halted; then w1, whose condition now holds.
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"w1"});
    EXPECT_EQ(Interpreter::suspendedCount(), 1u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(runQueued({setter}), Lines{"w2"});
}

TEST_F(WatchListClicksTest, AWokenOrSleepingMethodIsNotTakenOutOfItsWait) {
    TestMethod* w1 = methodInFrame("w1", "waituntil .Model.a > 0 prio 3\nprint \"w1\"\n");
    TestMethod* w2 = methodInFrame("w2", "waituntil .Model.a > 0 prio 1\nprint \"w2\"\n");
    TestMethod* setter = methodInFrame("setter", ".Model.a := 1\n");
    TestMethod* sleeper = methodInFrame("sleeper", "var s: integer\ns := 4\nwait 10\nprint s\n");
    runQueued({w1});
    runQueued({w2});
    runQueued({sleeper});
    ASSERT_EQ(Interpreter::sleepingCount(), 1u);
    addBreakpoint(*w1, 2, false);
    // Both check their conditions at once; w1 goes on first and halts, w2 is woken and waits
    // for its turn.
    EXPECT_EQ(runQueued({setter}), Lines{});
    EXPECT_EQ(place(), (Place{u".Model.w1", 2}));
    WatchPage& page = suspendedPage();
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.text(0, 0), u".Model.w2");

    bool told = false;
    CommandLineOptions::setNoMessageBox(false);
    whenBoxShows([&told](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(),
                  "Methods whose conditions are met cannot be displayed in the debugger.");
        told = true;
        press(box, "OK");
    });
    click(page, 0);
    EXPECT_TRUE(told);
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(place(), (Place{u".Model.w1", 2}));

    // The sleeping method is shown as it waits; it is not halted.
    click(page, 1);
    EXPECT_EQ(place(), (Place{u".Model.sleeper", 4})) << "at the next statement";
    EXPECT_EQ(rows(WatchPageKind::variables), (Rows{{u"s", u"4"}}));
    EXPECT_EQ(Interpreter::sleepingCount(), 1u);
    EXPECT_EQ(command(Debugger::commandContinue), (Lines{"w1", "w2"}));
    EXPECT_EQ(Interpreter::sleepingCount(), 1u);
}

} // namespace
