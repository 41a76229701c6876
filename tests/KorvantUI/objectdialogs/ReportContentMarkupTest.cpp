// The markup edits of a report description's editor, each on a text with a selection (or a
// caret), and the same edits through the content page's toolbar and shortcut keys.
#include "KorvantUI/objectdialogs/pages/ReportContentMarkup.h"

#include "KorvantUI/objectdialogs/pages/CNwHtmlReportEXContent.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Edit = std::function<void(QPlainTextEdit&)>;

// The selection runs from selectionStart, where the anchor goes, to selectionEnd, where the caret
// goes; equal numbers give a bare caret. Offsets count UTF-16 units, and a line break takes one.
struct Case {
    const char* name;
    const char16_t* before;
    int selectionStart;
    int selectionEnd;
    Edit edit;
    const char16_t* after;
};

// With its non-breaking spaces, which the plain text turns into spaces.
QString textOf(const QPlainTextEdit& editor) {
    // The raw text separates lines with U+2029, so that is turned into a newline to compare with
    // ordinary literals.
    return editor.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

// start becomes the anchor and end the caret, so a start above end makes a backward selection.
// textCursor() returns a copy, hence the setTextCursor at the end; without it the editor's own
// selection would not move.
void select(QPlainTextEdit& editor, int start, int end) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// The level is captured by value because the returned edit runs after this function has returned.
Edit heading(int level) {
    return [level](QPlainTextEdit& e) { ReportContentMarkup::setHeadingLevel(e, level); };
}
// Only the pointer is captured, so the marker must outlive the edit; string literals do.
Edit enclose(const char* marker) {
    return
        [marker](QPlainTextEdit& e) { ReportContentMarkup::enclose(e, QString::fromUtf8(marker)); };
}
// The text is both what is added and what is looked for: a line that already starts with it loses
// it. As above, the pointer must stay valid until the edit runs.
Edit prefix(const char* text) {
    return [text](QPlainTextEdit& e) {
        ReportContentMarkup::toggleLinePrefix(e, QString::fromUtf8(text));
    };
}
const Edit indent = [](QPlainTextEdit& e) { ReportContentMarkup::indent(e); };
const Edit outdent = [](QPlainTextEdit& e) { ReportContentMarkup::outdent(e); };

TEST(ReportContentMarkupTest, EachEditChangesTheSelectionOrTheLinesItTouches) {
    // Offsets decide what is touched. In "a\nb\nc" the range 0 to 3 ends behind b, so c keeps its
    // text; in "a\nb" the range 0 to 2 ends in front of b, and b is still indented. Enclosing
    // works on the selection without its outer blanks: in "a  word b" the range 2 to 8 is " word
    // ", and the markers go round "word" with one space left on either side. Outdenting "  \tx"
    // takes the blanks together with the tab, while six spaces without a tab lose four and keep
    // two.
    const Case cases[] = {
        {"heading on the caret's line", u"one\ntwo", 5, 5, heading(2), u"one\n## two"},
        {"other level", u"# one\ntwo", 0, 0, heading(3), u"### one\ntwo"},
        {"same level removes", u"## one", 1, 1, heading(2), u"one"},
        {"level 0 removes", u"### one", 0, 0, heading(0), u"one"},
        {"every touched line", u"a\nb\nc", 0, 3, heading(1), u"# a\n# b\nc"},
        {"bold, a space more before a printable character", u"a word here", 2, 6, enclose("**"),
         u"a **word**  here"},
        {"bold at the line end", u"a word\nb", 2, 6, enclose("**"), u"a **word**\nb"},
        {"spaced from a word before", u"aword", 1, 5, enclose("**"), u"a **word**"},
        {"one outer space dropped", u"a  word b", 2, 8, enclose("*"), u"a *word* b"},
        {"italic at the caret", u"", 0, 0, enclose("*"), u"**"},
        {"bullet added", u"one\ntwo", 0, 5, prefix("* "), u"* one\n* two"},
        {"bullet removed", u"* one\ntwo", 2, 2, prefix("* "), u"one\ntwo"},
        {"number in an empty editor", u"", 0, 0, prefix("1. "), u"1. "},
        {"indent", u"a\nb", 0, 2, indent, u"\ta\n\tb"},
        {"indent an empty editor", u"", 0, 0, indent, u"\t"},
        {"outdent through the first tab", u"  \tx\n\ty", 0, 6, outdent, u"x\ny"},
        {"outdent four spaces at most", u"      x", 0, 0, outdent, u"  x"},
        {"outdent nothing", u"x", 0, 0, outdent, u"x"},
    };
    for (const Case& c : cases) {
        // A new editor for each case, so no selection or undo history carries over from the one
        // before.
        QPlainTextEdit editor;
        editor.setPlainText(QString::fromUtf16(c.before));
        select(editor, c.selectionStart, c.selectionEnd);
        c.edit(editor);
        EXPECT_EQ(editor.toPlainText(), QString::fromUtf16(c.after)) << c.name;
    }
}

// With nothing selected both markers go in at the caret. From position 2 the first "**" moves it
// to 4, and the second one follows it, so typing goes on inside the markers.
TEST(ReportContentMarkupTest, AnEmptyEncloseLeavesTheCaretBetweenTheMarkers) {
    QPlainTextEdit editor;
    editor.setPlainText(QStringLiteral("x "));
    select(editor, 2, 2);
    ReportContentMarkup::enclose(editor, QStringLiteral("**"));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("x ****"));
    EXPECT_EQ(editor.textCursor().position(), 4);
}

TEST(ReportContentMarkupTest, AnEditIsUndoneInOneStep) {
    QPlainTextEdit editor;
    // setPlainText clears the undo history, so the undo below can take back nothing but the
    // indent.
    editor.setPlainText(QStringLiteral("a\nb"));
    select(editor, 0, 3);
    // Two lines get a tab each. If these were separate undo steps, a single undo would leave one
    // of the tabs in place.
    ReportContentMarkup::indent(editor);
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("a\nb"));
}

// Shows a real content page with the focus in its editor, so that a test can send keys to the
// editor or trigger the toolbar's actions. Each test gets a page of its own.
class ContentPageTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running on a page that was not created.
        ASSERT_TRUE(page.createPage());
        page.resize(500, 300);
        page.show();
        page.editor.setFocus();
    }
    // The actions are told apart by the command number in their data, not by text or position. An
    // action without data reads as 0, and the result is null when no action carries the number.
    QAction* toolbarAction(int command) {
        for (QAction* action : page.toolbar.actions())
            if (action->data().toInt() == command)
                return action;
        return nullptr;
    }

    CNwHtmlReportEXContent page;
};

TEST_F(ContentPageTest, TheShortcutKeysInsertTheMarkup) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        const char16_t* after;
    };
    // The first four keys keep the word and put markup at it; the others replace the selected word
    // by the characters shown. Ctrl+Minus gives a soft hyphen and Ctrl+Shift+Minus a non-breaking
    // one, so the modifiers held must be told apart exactly.
    const Key keys[] = {
        {Qt::Key_2, Qt::ControlModifier, u"## word"},
        {Qt::Key_B, Qt::ControlModifier, u"**word**"},
        {Qt::Key_I, Qt::ControlModifier, u"*word*"},
        {Qt::Key_M, Qt::ControlModifier, u"\tword"},
        {Qt::Key_E, Qt::ControlModifier, u"><"},
        {Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier, u"\u00A0"},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, u"\u21A1"},
        {Qt::Key_Minus, Qt::ControlModifier, u"\u00AD"},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier, u"\u2011"},
    };
    for (const Key& k : keys) {
        // Each key starts from the plain word again, since the key before has changed the text.
        page.editor.setPlainText(QStringLiteral("word"));
        select(page.editor, 0, 4);
        QTest::keyClick(&page.editor, k.key, k.held);
        // toPlainText() would turn the U+00A0 of Ctrl+Shift+Space into an ordinary space, so the
        // comparison goes through textOf.
        EXPECT_EQ(textOf(page.editor), QString::fromUtf16(k.after)) << k.key;
    }
}

TEST_F(ContentPageTest, CtrlShiftHomeSelectsFromTheStartToTheEndOfTheSelection) {
    page.editor.setPlainText(QStringLiteral("one two three"));
    // Anchor at 8, caret at 4: "two " is selected backwards. The key then has to give the range 0
    // to 8, which is "one two ".
    select(page.editor, 8, 4);
    QTest::keyClick(&page.editor, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page.editor.textCursor().selectedText(), QStringLiteral("one two "));
}

TEST_F(ContentPageTest, TheToolbarRunsTheEditsAndTellsThemInItsTips) {
    QAction* bulleted = toolbarAction(CNwHtmlReportEXContent::bulletedListCommand);
    ASSERT_NE(bulleted, nullptr);
    EXPECT_EQ(bulleted->toolTip(), QStringLiteral("Insert a bulleted list item."));
    // This leaves the caret at the start of the line with nothing selected; the bullet needs no
    // selection.
    page.editor.setPlainText(QStringLiteral("item"));
    bulleted->trigger();
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("* item"));
    toolbarAction(CNwHtmlReportEXContent::undoCommand)->trigger();
    EXPECT_EQ(page.editor.toPlainText(), QStringLiteral("item"));
    // Undo has brought the text back to "item", yet the page still counts as changed.
    EXPECT_TRUE(page.contentChanged());
    EXPECT_FALSE(page.inherit.GetCheck()) << "own after an edit";
}

// Filling the page from outside must not look like an edit by the user. With false as second
// argument the inherit box ends up checked, the opposite of the state after an edit.
TEST_F(ContentPageTest, ShowingAContentIsNoChange) {
    page.showContent(QStringLiteral("text"), false);
    EXPECT_FALSE(page.contentChanged());
    EXPECT_TRUE(page.inherit.GetCheck());
}

TEST_F(ContentPageTest, TypingStopsAtTheLimit) {
    // One character short of the limit, so of "abc" only the a still fits; b and c are refused.
    page.editor.setPlainText(QString(CNwHtmlReportEXContent::maxCharacters - 1, u'x'));
    // setPlainText leaves the caret at the start, and the letters are to go in behind the last x.
    page.editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&page.editor, QStringLiteral("abc"));
    EXPECT_EQ(page.editor.toPlainText().size(), CNwHtmlReportEXContent::maxCharacters);
    EXPECT_TRUE(page.editor.toPlainText().endsWith(QStringLiteral("xa")));
}

} // namespace
