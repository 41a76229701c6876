// Set Next Statement in the debugger: the halted method goes on at the statement of the line
// selected in the window. It may go back or forward and leave the loops it stands in, whose
// counters leave the value stack; it never enters a counting loop from outside.
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string straightText = "print \"a\"\n"
                                 "print \"b\"\n"
                                 "print \"c\"\n";

// The counter on the stack (for var) or in a local; a loop after the first one.
const std::string loopsText = "var j: integer\n"
                              "print \"before\"\n"
                              "for var i := 1 to 2 loop\n"
                              "\tprint i\n"
                              "next\n"
                              "for j := 5 to 6 loop\n"
                              "\tprint j\n"
                              "next\n"
                              "print \"after\"\n"
                              "print \"end\"\n";

class StatementMoveTest : public DebuggerTest {
protected:
    // The user selects the line in the debugger's text and sets the next statement there.
    Lines setNextStatementAt(std::int32_t line) {
        auto* text = DebuggerDialogs::window()->findChild<QPlainTextEdit*>();
        text->setTextCursor(QTextCursor(text->document()->findBlockByNumber(line - 1)));
        return command(Debugger::commandSetNextStatement);
    }

    static std::int32_t haltedLine() {
        if (!DebuggerDialogs::window() || Interpreter::halt() == Interpreter::Halt::none)
            return 0;
        return DebuggerDialogs::window()->markedLine();
    }

    // The values on the halted frame's stack above its result, parameters and locals.
    static std::uint32_t loopValues() {
        CallFrame& frame = *Interpreter::currentFrame();
        return frame.values().count() - frame.operandBase();
    }

    // Sets the next statement to a line where the move is refused: the message is told.
    bool refused(std::int32_t line) {
        bool told = false;
        CommandLineOptions::setNoMessageBox(false);
        whenBoxShows([&told](QMessageBox& box) {
            EXPECT_EQ(box.text().toStdString(),
                      "Cannot transfer the position of the execution into a for-loop.");
            told = true;
            press(box, "OK");
        });
        EXPECT_EQ(setNextStatementAt(line), Lines{});
        CommandLineOptions::setNoMessageBox(true);
        return told;
    }
};

TEST_F(StatementMoveTest, MovingBackRunsAStatementAgainAndMovingForwardSkipsOne) {
    TestMethod* m = methodInFrame("m", straightText);
    addBreakpoint(*m, 2, false);
    EXPECT_EQ(runQueued({m}), Lines{"a"});
    EXPECT_TRUE(commandEnabled(Debugger::commandSetNextStatement));
    EXPECT_EQ(setNextStatementAt(1), (Lines{"a"}));
    EXPECT_EQ(haltedLine(), 2) << "the breakpoint halts again";
    EXPECT_EQ(setNextStatementAt(3), (Lines{"c"}));
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    EXPECT_EQ(m->core().activeCount(), 0);

    // Without a halted method there is nothing to move.
    EXPECT_FALSE(commandEnabled(Debugger::commandSetNextStatement));
    EXPECT_EQ(command(Debugger::commandSetNextStatement), Lines{});
}

TEST_F(StatementMoveTest, ACtrlDoubleClickInTheTextSetsTheNextStatementToThatLine) {
    TestMethod* m = methodInFrame("m", straightText);
    addBreakpoint(*m, 2, false);
    runQueued({m});
    auto* text = DebuggerDialogs::window()->findChild<QPlainTextEdit*>();
    QPoint third = text->cursorRect(QTextCursor(text->document()->findBlockByNumber(2))).center();
    auto doubleClick = [&](Qt::KeyboardModifiers keys) {
        console.output.clear();
        QMouseEvent click(QEvent::MouseButtonDblClick, third, text->viewport()->mapToGlobal(third),
                          Qt::LeftButton, Qt::LeftButton, keys);
        QApplication::sendEvent(text->viewport(), &click);
        return console.lines();
    };
    // With Shift too, or without Ctrl, the click only selects.
    EXPECT_EQ(doubleClick(Qt::ControlModifier | Qt::ShiftModifier), Lines{});
    EXPECT_EQ(doubleClick(Qt::NoModifier), Lines{});
    EXPECT_EQ(haltedLine(), 2);
    EXPECT_EQ(doubleClick(Qt::ControlModifier), Lines{"c"});
    EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
}

TEST_F(StatementMoveTest, LeavingLoopsDropsTheirValuesFromTheStack) {
    struct Case {
        std::int32_t halt;    // a line inside a loop
        std::uint32_t values; // its loop's values on the stack
        std::int32_t target;
        Lines printed; // until the halt at the last line
    };
    const Case cases[] = {
        {4, 2, 9, {"after"}},
        {7, 1, 9, {"after"}},
        {4, 2, 6, {"5", "6", "after"}},
        {4, 2, 3, {"1", "2", "5", "6", "after"}}, // the loop starts anew
        {7, 1, 2, {"before", "1", "2", "5", "6", "after"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.halt * 10 + each.target);
        TestMethod* m = methodInFrame("m", loopsText);
        addBreakpoint(*m, each.halt, false);
        runQueued({m});
        ASSERT_EQ(haltedLine(), each.halt);
        EXPECT_EQ(loopValues(), each.values);
        m->core().clearAllBreakpoints();
        addBreakpoint(*m, 10, false);
        EXPECT_EQ(setNextStatementAt(each.target), each.printed);
        ASSERT_EQ(haltedLine(), 10);
        EXPECT_EQ(loopValues(), 0u);
        EXPECT_EQ(command(Debugger::commandContinue), Lines{"end"});
        EXPECT_EQ(m->core().activeCount(), 0);
    }
}

TEST_F(StatementMoveTest, WithinItsLoopTheCounterGoesOn) {
    TestMethod* m = methodInFrame("m", loopsText);
    addBreakpoint(*m, 4, false);
    EXPECT_EQ(runQueued({m}), Lines{"before"});
    m->core().clearAllBreakpoints();
    // The step of the loop: the counter goes from 1 to 2 without printing 1.
    EXPECT_EQ(setNextStatementAt(5), (Lines{"2", "5", "6", "after", "end"}));
    EXPECT_EQ(m->core().activeCount(), 0);
}

TEST_F(StatementMoveTest, AMoveIntoALoopFromOutsideIsRefusedAndNothingMoves) {
    TestMethod* m = methodInFrame("m", loopsText);
    // From before the loops, and from one loop into the next.
    for (std::int32_t halt : {2, 4}) {
        SCOPED_TRACE(halt);
        addBreakpoint(*m, halt, false);
        runQueued({m});
        ASSERT_EQ(haltedLine(), halt);
        std::uint32_t values = loopValues();
        EXPECT_TRUE(refused(7));
        EXPECT_EQ(haltedLine(), halt);
        EXPECT_EQ(loopValues(), values);
        m->core().clearAllBreakpoints();
        EXPECT_EQ(command(Debugger::commandContinue).back(), "end");
    }
}

} // namespace
