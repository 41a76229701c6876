// Syntax-controlled indentation in the editor window: Enter with the switch on and off, a
// statement completed in the old syntax, the Reformat command and statement templates.
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantUI/methodeditor/PrintQString.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends keystrokes and commands to a CMethodEditCtrl and compares the whole text, and where it
// matters the caret, the selection and the undo steps, with worked results. A test calls start
// first: it sets the syntax and the indent switch before loading the text, then puts the caret at
// the end, where type goes on. Tests that expect blanks instead of tabs call setKeepTabs(false)
// after start. TearDown resets the session settings through a static call, so they do not carry
// over into the next test.
class CMethodEditCtrlIndentTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        control = std::make_unique<CMethodEditCtrl>();
        control->Initialize(QFont(), 4, false);
    }

    void TearDown() override { CMethodEditCtrl::ResetSessionSettings(); }

    void start(const QString& text, bool newSyntax, bool smartIndent) {
        control->toggleSyntax(newSyntax);
        control->getAttributes().check(attrViewSmartIndent, smartIndent);
        control->SetText(text);
        QTextCursor caret = control->textCursor();
        caret.movePosition(QTextCursor::End);
        control->setTextCursor(caret);
    }

    // Typed: each row, Enter after all but the last.
    void type(const QStringList& rows) {
        // An empty last row ends the input with Enter: {"if a", "x", "end", ""} presses it three
        // times.
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (row > 0)
                QTest::keyClick(control.get(), Qt::Key_Return);
            QTest::keyClicks(control.get(), rows[row]);
        }
    }

    QString text() const { return control->toPlainText(); }
    int caret() const { return control->textCursor().position(); }

    std::unique_ptr<CMethodEditCtrl> control;
};

TEST_F(CMethodEditCtrlIndentTest, EnterIndentsByTheStatementOnlyWhileTheSwitchIsOn) {
    // The caret ends behind the text: the rows take 5 + 3 + 4 = 12 characters with the tab before
    // x, and 11 without it.
    const struct {
        bool smartIndent;
        const char* typed;
        int caret;
    } cases[] = {
        {true, "if a\n\tx\nend\n", 12},
        {false, "if a\nx\nend\n", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smartIndent ? "on" : "off");
        start({}, true, c.smartIndent);
        type({"if a", "x", "end", ""});
        EXPECT_EQ(text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(caret(), c.caret);
    }
}

TEST_F(CMethodEditCtrlIndentTest, TheRowIndentedOnEnterAndTheLineBreakAreOneUndoStep) {
    start({}, true, true);
    control->setKeepTabs(false);
    type({"while a", "x", "end"});
    // Here "end" still has the four blanks of the block's body; only the Enter pressed next moves
    // it back under "while".
    EXPECT_EQ(text(), "while a\n    x\n    end");
    QTest::keyClick(control.get(), Qt::Key_Return);
    EXPECT_EQ(text(), "while a\n    x\nend\n");
    control->undo();
    EXPECT_EQ(text(), "while a\n    x\n    end");
}

TEST_F(CMethodEditCtrlIndentTest, AfterEnterTheCaretStandsOnTheRowsFirstCharacter) {
    // In the first case the new row starts at 5, gets a tab there and keeps its two blanks at 6
    // and 7, so the caret lands on x at 8. In the second the row has its indentation already:
    // nothing is added, and the caret stays at the row's start, 6, not on x at 10.
    const struct {
        const char* name;
        const char* text;
        int from;
        const char* result;
        int caret;
    } cases[] = {
        {"before blanks", "if a  x", 4, "if a\n\t  x", 8},
        {"at a row's start, after a row left empty", "if a\n    x", 5, "if a\n\n    x", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(QString::fromUtf8(c.text), true, true);
        QTextCursor at = control->textCursor();
        at.setPosition(c.from);
        control->setTextCursor(at);
        QTest::keyClick(control.get(), Qt::Key_Return);
        EXPECT_EQ(text(), QString::fromUtf8(c.result));
        EXPECT_EQ(caret(), c.caret);
    }
}

TEST_F(CMethodEditCtrlIndentTest, AnOldStatementLinesUpWithItsBlockWhenItsSemicolonIsTyped) {
    start({}, false, true);
    control->setKeepTabs(false);
    type({"if a then", "x;", "end"});
    // Typing the word "end" alone does not move the row; the semicolon typed next does, without an
    // Enter.
    EXPECT_EQ(text(), "if a then\n    x;\n    end");
    QTest::keyClicks(control.get(), ";");
    EXPECT_EQ(text(), "if a then\n    x;\nend;");
    control->undo();
    EXPECT_EQ(text(), "if a then\n    x;\n    end") << "the semicolon and the indent together";
}

TEST_F(CMethodEditCtrlIndentTest, ReformatIndentsTheSelectedLinesAndKeepsThemSelected) {
    // The switch is off here, so the indentation below comes from the command alone.
    start("if a\nx := 1\nwhile b\ny := 2\nend\nend\n", true, false);
    control->setKeepTabs(false);
    control->selectAll();
    control->handleCommand(34249);
    const QString reformatted = "if a\n    x := 1\n    while b\n        y := 2\n    end\nend\n";
    EXPECT_EQ(text(), reformatted);
    EXPECT_EQ(control->textCursor().selectionStart(), 0);
    // The selection grows with the text: 35 characters plus 4 + 4 + 8 + 4 added blanks make 55.
    EXPECT_EQ(control->textCursor().selectionEnd(), reformatted.size());
    control->undo();
    EXPECT_EQ(text(), "if a\nx := 1\nwhile b\ny := 2\nend\nend\n") << "one undo step";
}

TEST_F(CMethodEditCtrlIndentTest, ASelectionEndingAtARowsStartLeavesThatRowAlone) {
    start("if a\nx\ny\nz\nend\n", true, false);
    control->setKeepTabs(false);
    QTextCursor selection = control->textCursor();
    // The rows of x, y and z start at 5, 7 and 9, so the selection covers two whole rows and
    // touches z only at its start.
    selection.setPosition(5);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    control->setTextCursor(selection);
    control->handleCommand(34249);
    EXPECT_EQ(text(), "if a\n    x\n    y\nz\nend\n");
    EXPECT_EQ(control->textCursor().selectionStart(), 5);
    // The old end, 9, moves by four blanks in each of the two rows. The start stays at 5, so the
    // blanks added before x are selected too.
    EXPECT_EQ(control->textCursor().selectionEnd(), 17) << "the end moved with the change";
}

TEST_F(CMethodEditCtrlIndentTest, ADisabledEditorIsNotReformatted) {
    const QString unformatted = "if a\nx\nend\n";
    start(unformatted, true, true);
    control->selectAll();
    // Text is selected and the switch is on, so only the disabled state can be what stops the
    // command.
    control->setDisabled(true);
    control->handleCommand(34249);
    EXPECT_EQ(text(), unformatted);
}

TEST_F(CMethodEditCtrlIndentTest, AStatementTemplateTakesTheIndentationOfItsPlace) {
    // With the switch on, the template's rows and the statement behind them are indented by their
    // blocks. With it off, the row's two blanks stay in front of "while", and the rows after it,
    // "x := 1" included, start at column 0.
    const struct {
        bool smartIndent;
        const char* result;
    } cases[] = {
        {true, "if a\n    while \u00ABloop_condition\u00BB\n        \u00ABloop_statements\u00BB\n"
               "    end\n    x := 1\nend\n"},
        {false, "if a\n  while \u00ABloop_condition\u00BB\n\u00ABloop_statements\u00BB\nend\n"
                "x := 1\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smartIndent ? "on" : "off");
        start("if a\n  x := 1\nend\n", true, c.smartIndent);
        control->setKeepTabs(false);
        QTextCursor at = control->textCursor();
        // The row starts at 5 and x is at 7, so 8 lies just behind x; the template still goes in
        // front of the statement instead of splitting it.
        at.setPosition(8);
        control->setTextCursor(at);
        control->handleCommand(34338);
        const QString result = QString::fromUtf8(c.result);
        EXPECT_EQ(text(), result);
        // The added 1 steps over the opening mark, so the caret stands at the first letter of the
        // placeholder's name.
        EXPECT_EQ(caret(), result.indexOf(u'\u00AB') + 1) << "on the first placeholder";
        control->undo();
        EXPECT_EQ(text(), "if a\n  x := 1\nend\n") << "one undo step";
    }
}

} // namespace
