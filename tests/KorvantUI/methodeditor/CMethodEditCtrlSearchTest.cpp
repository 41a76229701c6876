// Searching the method editor's text: the regular-expression search within a range and round
// the end, find, replace, replace all and mark all with their selections, bookmarks and undo
// steps, incremental search by keys, and an invalid pattern reported instead of searched.
#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"
#include "KorvantUI/methodeditor/MethodTextSearch.h"
#include "KorvantUI/tooldialogs/CFind_Dialog.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/RecordingFacade.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct RangeCase {
    const char16_t* text;
    const char16_t* pattern;
    bool matchCase;
    bool forward;
    bool wrap;
    int start;
    int limit;
    int foundStart; // -1: nothing
    int foundEnd;
    bool wrapped;
};

TEST(MethodTextSearch, FindsTheFirstOrLastMatchWithinTheRangeAndRoundTheEnd) {
    const RangeCase cases[] = {
        // \<do\> is a whole word, searched as \bdo\b.
        {u"undo do", u"\\<do\\>", true, true, false, 0, -1, 5, 7, false},
        {u"ab ab ab", u"ab", true, false, false, 7, -1, 3, 5, false},
        {u"ab ab ab", u"ab", true, true, false, 1, -1, 3, 5, false},
        // Backward from the text's start the range is empty; with wrap the last match is next.
        {u"ab ab", u"ab", true, false, false, 0, -1, -1, -1, false},
        {u"ab ab", u"ab", true, false, true, 0, -1, 3, 5, true},
        {u"ab xx", u"ab", true, true, true, 5, -1, 0, 2, true},
        // Nothing after the caret: round the end to the first match.
        {u"ab xx", u"ab", true, true, true, 2, -1, 0, 2, true},
        {u"ab xx", u"ab", true, true, false, 2, -1, -1, -1, false},
        // Nothing before the caret: round to the last match behind it.
        {u"xx ab ab", u"ab", true, false, true, 2, -1, 6, 8, true},
        // A limit ends the range; one outside the text or before the start does not count.
        {u"aXa", u"a", true, true, false, 1, 2, -1, -1, false},
        {u"aXa", u"a", true, true, false, 1, 99, 2, 3, false},
        {u"aXa", u"a", true, true, false, 1, 0, 2, 3, false},
        {u"xx ab ab", u"ab", true, false, false, 3, 8, 6, 8, false},
        {u"Do", u"do", false, true, false, 0, -1, 0, 2, false},
        {u"Do", u"do", true, true, false, 0, -1, -1, -1, false},
    };
    for (const RangeCase& c : cases) {
        MethodTextSearch::Hit hit;
        bool wrapped = false;
        const MethodTextSearch::Result result = MethodTextSearch::find(
            c.text, c.pattern, c.matchCase, c.forward, c.wrap, c.start, c.limit, hit, wrapped);
        const std::string what = toQString(c.text).toStdString() + " / " +
                                 toQString(c.pattern).toStdString() + " from " +
                                 std::to_string(c.start);
        EXPECT_EQ(result, c.foundStart < 0 ? MethodTextSearch::Result::notFound
                                           : MethodTextSearch::Result::found)
            << what;
        EXPECT_EQ(hit.start, c.foundStart) << what;
        EXPECT_EQ(hit.end, c.foundEnd) << what;
        EXPECT_EQ(wrapped, c.wrapped) << what;
    }
}

TEST(MethodTextSearch, WholeWordHoldsThePatternBetweenBoundariesOnce) {
    EXPECT_EQ(MethodTextSearch::ecmaScript(u"bat", true), u"\\bbat\\b");
    EXPECT_EQ(MethodTextSearch::ecmaScript(u"\\bbat\\b", true), u"\\bbat\\b");
    EXPECT_EQ(MethodTextSearch::ecmaScript(u"\\<bat\\>", false), u"\\bbat\\b");
    EXPECT_EQ(MethodTextSearch::ecmaScript(u"bat", false), u"bat");
}

class CMethodEditCtrlSearchTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
        control = std::make_unique<CMethodEditCtrl>();
        control->Initialize(QFont(), 4, false);
    }
    void TearDown() override {
        CFind_Dialog::destroy();
        CMethodEditCtrl::ResetSessionSettings();
        BoxesOff::TearDown();
    }

    void select(int from, int to) {
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        control->setTextCursor(cursor);
    }
    void caretAt(int position) {
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(position);
        control->setTextCursor(cursor);
    }
    QString text() const { return control->toPlainText(); }
    QString selected() const { return control->textCursor().selectedText(); }
    int selectionStart() const { return control->textCursor().selectionStart(); }

    RecordingFacade facade;
    std::unique_ptr<CMethodEditCtrl> control;
};

TEST_F(CMethodEditCtrlSearchTest, FindSelectsTheMatchWithTheCaretOnItsStartAndMovesOn) {
    control->SetText(QStringLiteral("x1 y22 x333"));
    for (bool regularExpression : {true, false}) {
        caretAt(0);
        const char16_t* pattern = regularExpression ? u"x\\d+" : u"x";
        ASSERT_TRUE(control->FindTextW(pattern, true, true, false, regularExpression, false));
        EXPECT_EQ(selectionStart(), 0);
        EXPECT_EQ(control->textCursor().position(), 0) << "the caret on the hit's start";
        ASSERT_TRUE(control->FindTextW(pattern, true, true, false, regularExpression, false));
        EXPECT_EQ(selectionStart(), 7);
        EXPECT_EQ(selected(), regularExpression ? QStringLiteral("x333") : QStringLiteral("x"));
        EXPECT_FALSE(control->FindTextW(pattern, true, true, false, regularExpression, false));
        ASSERT_TRUE(control->FindTextW(pattern, true, true, false, regularExpression, true))
            << "round the end";
        EXPECT_EQ(selectionStart(), 0);
        ASSERT_TRUE(control->FindTextW(pattern, false, true, false, regularExpression, true))
            << "backward round the start";
        EXPECT_EQ(selectionStart(), 7);
        ASSERT_TRUE(control->FindTextW(pattern, false, true, false, regularExpression, false));
        EXPECT_EQ(selectionStart(), 0) << "backward leaves the selected hit behind";
    }
}

TEST_F(CMethodEditCtrlSearchTest, AOneCharacterHitFoundBackwardGivesWayToTheOneBeforeIt) {
    control->SetText(QStringLiteral("a-a-a"));
    caretAt(5);
    ASSERT_TRUE(control->FindTextW(u"a", false, true, false, true, false));
    EXPECT_EQ(selectionStart(), 4);
    ASSERT_TRUE(control->FindTextW(u"a", false, true, false, true, false));
    EXPECT_EQ(selectionStart(), 2);
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceWithoutAMatchSelectedOnlyFindsTheNext) {
    control->SetText(QStringLiteral("cat dog cat"));
    caretAt(1);
    ASSERT_TRUE(control->ReplaceTextW(u"c.t", u"cow", true, true, false, true, false));
    EXPECT_EQ(text(), QStringLiteral("cat dog cat"));
    EXPECT_EQ(selectionStart(), 8);
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceChangesTheSelectedMatchAndFindsTheNextBeyondIt) {
    for (bool regularExpression : {true, false}) {
        control->SetText(QStringLiteral("aXaXa"));
        select(0, 1);
        const char16_t* pattern = regularExpression ? u"[a]" : u"a";
        ASSERT_TRUE(
            control->ReplaceTextW(pattern, u"aa", true, true, false, regularExpression, false));
        EXPECT_EQ(text(), QStringLiteral("aaXaXa"));
        EXPECT_EQ(selectionStart(), 3) << "not the a inside the replacement";
        ASSERT_TRUE(
            control->ReplaceTextW(pattern, u"aa", true, true, false, regularExpression, false));
        EXPECT_EQ(text(), QStringLiteral("aaXaaXa"));
        EXPECT_EQ(selectionStart(), 6);
    }
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceLeavesTextThatMayNotChangeAlone) {
    control->SetText(QStringLiteral("aXa"));
    select(0, 1);
    control->setDisabled(true);
    EXPECT_FALSE(control->ReplaceTextW(u"a", u"b", true, true, false, true, false));
    EXPECT_EQ(control->ReplaceAll(u"a", u"b", true, true, false, true), 0);
    EXPECT_EQ(text(), QStringLiteral("aXa"));
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceAllSelectsTheLastReplacementAndUndoesStepByStep) {
    control->SetText(QStringLiteral("aXa"));
    EXPECT_EQ(control->ReplaceAll(u"a", u"bb", true, true, false, true), 2);
    EXPECT_EQ(text(), QStringLiteral("bbXbb"));
    EXPECT_EQ(selectionStart(), 3);
    EXPECT_EQ(selected(), QStringLiteral("bb"));
    control->undo();
    EXPECT_EQ(text(), QStringLiteral("aXbb")) << "each replacement is its own step";
    control->undo();
    EXPECT_EQ(text(), QStringLiteral("aXa"));
}

// With both blocks collapsed, the matches inside the second open it, the first stays folded;
// the last replacement is selected and each replacement is undone on its own.
TEST_F(CMethodEditCtrlSearchTest, ReplaceAllOpensTheCollapsedBlocksItsMatchesLieIn) {
    const QString source =
        QStringLiteral("if d then\n  print 1\nend\nif c then\n  print c\nend\nc := 2\n");
    control->SetText(source);
    control->handleCommand(34584); // collapse all
    ASSERT_EQ(control->foldStateAt(0), -1);
    ASSERT_EQ(control->foldStateAt(3), -1);
    EXPECT_EQ(control->ReplaceAll(u"c", u"ee", true, true, true, false), 3);
    EXPECT_EQ(text(),
              QStringLiteral("if d then\n  print 1\nend\nif ee then\n  print ee\nend\nee := 2\n"));
    EXPECT_EQ(control->foldStateAt(0), -1);
    EXPECT_FALSE(control->document()->findBlockByNumber(1).isVisible());
    EXPECT_EQ(control->foldStateAt(3), 1);
    EXPECT_TRUE(control->document()->findBlockByNumber(4).isVisible());
    EXPECT_EQ(selectionStart(), text().lastIndexOf(u"ee"));
    EXPECT_EQ(selected(), QStringLiteral("ee"));
    for (int step = 0; step < 3; ++step) {
        EXPECT_NE(text(), source) << step;
        control->undo();
    }
    EXPECT_EQ(text(), source);
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceAllOfPlainTextTakesItLiterallyAndByWholeWords) {
    control->SetText(QStringLiteral("a.b ab a.b\na.bc"));
    EXPECT_EQ(control->ReplaceAll(u"A.B", u"x", true, false, true, false), 2);
    EXPECT_EQ(text(), QStringLiteral("x ab x\na.bc"));
    EXPECT_EQ(control->ReplaceAll(u"zz", u"x", true, false, false, false), 0);
    EXPECT_FALSE(control->textCursor().hasSelection());
}

TEST_F(CMethodEditCtrlSearchTest, ReplaceAllOfAWholeWordVisitsThePlacesFindNextVisits) {
    struct Case {
        const char16_t* pattern;
        QString original;
        QString replaced;
    };
    // Words that begin or end with a character that is no word character.
    const Case cases[] = {
        {u".x", QStringLiteral("a.x .x b.xy .x"), QStringLiteral("a.x R b.xy R")},
        {u"a(", QStringLiteral("a( ba( a(b xa("), QStringLiteral("R ba( a(b xa(")},
    };
    for (const Case& c : cases) {
        const std::string what = c.original.toStdString();
        control->SetText(c.original);
        caretAt(0);
        std::vector<int> visited;
        while (control->FindTextW(c.pattern, true, true, true, false, false))
            visited.push_back(selectionStart());
        QString expected = c.original;
        for (auto start = visited.rbegin(); start != visited.rend(); ++start)
            expected.replace(*start, static_cast<int>(std::u16string_view(c.pattern).size()),
                             QStringLiteral("R"));
        EXPECT_EQ(expected, c.replaced) << what;
        EXPECT_EQ(control->ReplaceAll(c.pattern, u"R", true, true, true, false),
                  static_cast<int>(visited.size()))
            << what;
        EXPECT_EQ(text(), expected) << what;
    }
}

TEST_F(CMethodEditCtrlSearchTest, DeleteLeavesTheIncrementalTextAloneAndATabIsSearchedFor) {
    control->SetText(QStringLiteral("bat ban\tba\tx"));
    caretAt(0);
    control->OnCommand(34252);
    QTest::keyClicks(control.get(), QStringLiteral("ba"));
    QTest::keyClick(control.get(), Qt::Key_Delete);
    EXPECT_EQ(control->incrementalText(), u"ba");
    QTest::keyClick(control.get(), Qt::Key_Tab);
    EXPECT_EQ(control->incrementalText(), u"ba\t");
    EXPECT_EQ(selected(), QStringLiteral("ba\t"));
    QTest::keyClick(control.get(), Qt::Key_Backspace);
    EXPECT_EQ(control->incrementalText(), u"ba");
    EXPECT_TRUE(control->attributes().isChecked(attrEditIncrementalSearch));
    EXPECT_EQ(text(), QStringLiteral("bat ban\tba\tx")) << "the keys do not edit";
    QTest::keyClick(control.get(), Qt::Key_N);
    EXPECT_EQ(selected(), QStringLiteral("ban"));
}

TEST_F(CMethodEditCtrlSearchTest, CtrlIEndsARunningIncrementalSearch) {
    // The window sends the command for Ctrl+I that the control leaves to it.
    class Window : public QWidget {
    public:
        CMethodEditCtrl* control = nullptr;

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_I && event->modifiers() == Qt::ControlModifier)
                control->OnCommand(34252);
        }
    };
    Window window;
    control->setParent(&window);
    window.control = control.get();
    // The fixture owns the control: the window must not delete it.
    const std::unique_ptr<CMethodEditCtrl, void (*)(CMethodEditCtrl*)> detach(
        control.get(), [](CMethodEditCtrl* child) { child->setParent(nullptr); });
    control->SetText(QStringLiteral("bat ban"));
    caretAt(0);
    QTest::keyClick(control.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(control->attributes().isChecked(attrEditIncrementalSearch));
    QTest::keyClicks(control.get(), QStringLiteral("ban"));
    QTest::keyClick(control.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(control->attributes().isChecked(attrEditIncrementalSearch));
    EXPECT_TRUE(control->incrementalText().empty());
    EXPECT_EQ(text(), QStringLiteral("bat ban"));
}

TEST_F(CMethodEditCtrlSearchTest, MarkAllBookmarksTheLinesOfWholeWordMatches) {
    control->SetText(QStringLiteral("bat here\ncombat\nbat and bat\nBAT"));
    for (const char16_t* pattern : {u"bat", u"\\bbat\\b"}) {
        control->clearMarks();
        EXPECT_EQ(control->MarkAll(pattern, true, true, true, false), 3) << "two on one line";
        EXPECT_TRUE(control->hasMark(0));
        EXPECT_FALSE(control->hasMark(1)) << "combat is not the word";
        EXPECT_TRUE(control->hasMark(2));
        EXPECT_FALSE(control->hasMark(3));
    }
    control->clearMarks();
    EXPECT_EQ(control->MarkAll(u"bat", true, false, false, false), 5);
    EXPECT_TRUE(control->hasMark(1));
    EXPECT_TRUE(control->hasMark(3));
}

// Mark All reads its pattern as an expression whatever the option says, "\<" and "\>" as word
// bounds; the matches in a collapsed block open it, a block without one stays folded.
TEST_F(CMethodEditCtrlSearchTest, MarkAllSearchesAnExpressionAndOpensTheBlocksOfItsMatches) {
    control->SetText(QStringLiteral("if a then\n  bit 1\nend\nif b then\n  x := 1\nend\nbat bot"));
    control->handleCommand(34584); // collapse all
    ASSERT_EQ(control->foldStateAt(0), -1);
    ASSERT_EQ(control->foldStateAt(3), -1);
    EXPECT_EQ(control->MarkAll(u"\\<b.t\\>", true, false, false, false), 3);
    EXPECT_TRUE(control->hasMark(1));
    EXPECT_TRUE(control->hasMark(6));
    EXPECT_FALSE(control->hasMark(4));
    EXPECT_EQ(control->foldStateAt(0), 1);
    EXPECT_TRUE(control->document()->findBlockByNumber(1).isVisible());
    EXPECT_EQ(control->foldStateAt(3), -1);
    EXPECT_FALSE(control->document()->findBlockByNumber(4).isVisible());
}

TEST_F(CMethodEditCtrlSearchTest, MarkedLinesShowTheBookmarkInTheMargin) {
    control->SetText(QStringLiteral("one\nbat\nthree\nbat"));
    control->SetOutlineMargin(true, CMethodEditCtrl::outlineMargin);
    control->resize(300, 200);
    control->show();
    ASSERT_TRUE(control->outliningShown());
    ASSERT_EQ(control->MarkAll(u"bat", true, true, false, false), 2);
    QImage image(control->size(), QImage::Format_ARGB32);
    control->render(&image);
    const QColor bookmark(90, 130, 200);
    auto lineHasMark = [&](int number) {
        for (const CMethodEditCtrl::VisibleLine& line : control->visibleLines()) {
            if (line.number != number)
                continue;
            const QPoint origin = control->viewport()->mapTo(control.get(), QPoint(0, line.top));
            for (int y = origin.y(); y < origin.y() + line.height; ++y)
                for (int x = 0; x < control->marginWidth() + 4; ++x)
                    if (image.pixelColor(x, y) == bookmark)
                        return true;
        }
        return false;
    };
    EXPECT_FALSE(lineHasMark(0));
    EXPECT_TRUE(lineHasMark(1));
    EXPECT_FALSE(lineHasMark(2));
    EXPECT_TRUE(lineHasMark(3));
}

TEST_F(CMethodEditCtrlSearchTest, ABookmarkPastTheEndOfTheTextIsRefused) {
    control->SetText(QStringLiteral("one\ntwo"));
    EXPECT_FALSE(control->addMark(2));
    EXPECT_FALSE(control->hasMark(2));
    EXPECT_TRUE(control->addMark(1));
}

TEST_F(CMethodEditCtrlSearchTest, AnInvalidPatternIsReportedOnceAndChangesNothing) {
    control->SetText(QStringLiteral("a(b a(b"));
    select(0, 3);
    const std::string expected =
        "Invalid regular expression: The expression contained an unmatched '(' or ')'.";
    struct Operation {
        const char* name;
        std::function<int()> run;
        int result;
    } operations[] = {
        {"find", [&] { return int(control->FindTextW(u"a(", true, true, false, true, true)); }, 0},
        {"replace",
         [&] { return int(control->ReplaceTextW(u"a(", u"x", true, true, false, true, true)); }, 0},
        {"replace all", [&] { return control->ReplaceAll(u"a(", u"x", true, true, false, true); },
         -1},
        {"mark all", [&] { return control->MarkAll(u"a(", true, true, false, true); }, -1},
    };
    for (const Operation& operation : operations) {
        console.output.clear();
        EXPECT_EQ(operation.run(), operation.result) << operation.name;
        EXPECT_EQ(console.lines(), std::vector<std::string>{expected}) << operation.name;
        EXPECT_EQ(text(), QStringLiteral("a(b a(b")) << operation.name;
        EXPECT_FALSE(control->hasMark(0)) << operation.name;
    }
}

TEST_F(CMethodEditCtrlSearchTest, EachKindOfInvalidPatternIsReportedWithItsOwnReason) {
    control->SetText(QStringLiteral("a(b"));
    const struct {
        const char16_t* pattern;
        const char* reason;
    } cases[] = {
        {u"a\\", "The expression contained an invalid escape sequence."},
        {u"[a", "The expression contained an unmatched '[' or ']'."},
        {u"a)", "The expression contained an unmatched '(' or ')'."},
        {u"a{3,1}", "The expression contained an invalid count in a { } expression."},
        {u"[z-a]", "The expression contained an invalid character range specifier."},
        {u"*a", "A repeat expression (one of '*', '?', '+', '{' in most contexts) was not "
                "preceded by an expression."},
    };
    for (const auto& one : cases) {
        console.output.clear();
        EXPECT_EQ(control->MarkAll(one.pattern, true, true, false, true), -1);
        EXPECT_EQ(
            console.lines(),
            std::vector<std::string>{std::string("Invalid regular expression: ") + one.reason})
            << one.reason;
    }
}

TEST_F(CMethodEditCtrlSearchTest, TheFindDialogsButtonsSearchWithItsTextAndOptions) {
    control->SetText(QStringLiteral("Alpha beta alpha"));
    CMethodEditCtrl::setSearchString(u"alpha", true, false, false, true);
    caretAt(0);
    control->OnCommand(CMethodEditCtrl::findNextCommand);
    EXPECT_EQ(selectionStart(), 11) << "matching the case";
    EXPECT_EQ(control->lastSearchString(), u"alpha");
    CMethodEditCtrl::setSearchString(u"a\\w+a", false, false, true, true);
    control->OnCommand(CMethodEditCtrl::markAllCommand);
    EXPECT_TRUE(control->hasMark(0));
    CFind_Dialog::destroy();
    // The model-wide search hands over a text and the options for replacing.
    CMethodEditCtrl::setSearchString(u"b", false, false, false, true);
    CFind_Dialog* dialog = CFind_Dialog::instance();
    ASSERT_NE(dialog, nullptr);
    std::u16string find, replaceBy;
    bool matchCase = true, wholeWord = true, regularExpression = true, down = false;
    dialog->GetValues(find, replaceBy, matchCase, wholeWord, regularExpression, down);
    EXPECT_EQ(find, u"b");
    EXPECT_FALSE(matchCase);
    EXPECT_TRUE(down);
}

TEST_F(CMethodEditCtrlSearchTest, IncrementalSearchGrowsWithTheTypedTextAndEndsByEscape) {
    control->SetText(QStringLiteral("bat ban bar"));
    caretAt(0);
    control->OnCommand(34252);
    ASSERT_TRUE(control->attributes().isChecked(attrEditIncrementalSearch));
    QTest::keyClicks(control.get(), QStringLiteral("ban"));
    EXPECT_EQ(control->incrementalText(), u"ban");
    EXPECT_EQ(selectionStart(), 4);
    EXPECT_EQ(selected(), QStringLiteral("ban"));
    EXPECT_EQ(text(), QStringLiteral("bat ban bar")) << "typing does not edit";
    QTest::keyClick(control.get(), Qt::Key_Backspace);
    QTest::keyClick(control.get(), Qt::Key_R);
    EXPECT_EQ(selectionStart(), 8);
    EXPECT_EQ(selected(), QStringLiteral("bar"));
    QTest::keyClick(control.get(), Qt::Key_Escape);
    EXPECT_FALSE(control->attributes().isChecked(attrEditIncrementalSearch));
    EXPECT_TRUE(control->incrementalText().empty());
    EXPECT_FALSE(control->textCursor().hasSelection());
    QTest::keyClick(control.get(), Qt::Key_Z);
    EXPECT_EQ(text(), QStringLiteral("bat ban zbar")) << "keys edit again, at the hit's start";
}

TEST_F(CMethodEditCtrlSearchTest,
       AutoCompleteEndsAnIncrementalSearchAndClosesTheTooltipUnlessLocked) {
    control->SetText(QStringLiteral("bat ban"));
    for (bool locked : {false, true}) {
        const std::string what = locked ? "locked" : "not locked";
        control->setLocked(locked);
        caretAt(0);
        control->OnCommand(34252);
        ASSERT_TRUE(control->attributes().isChecked(attrEditIncrementalSearch)) << what;
        QTest::keyClicks(control.get(), QStringLiteral("ban"));
        ASSERT_EQ(selected(), QStringLiteral("ban")) << what;
        ZYQ_ToolTipWnd::openToolTip(QStringLiteral("tip"), 0, 0, 10, 10, control.get(), Qt::yellow,
                                    u'|', 0);
        ASSERT_NE(ZYQ_ToolTipWnd::current(), nullptr);
        control->OnCommand(34250);
        EXPECT_FALSE(control->attributes().isChecked(attrEditIncrementalSearch)) << what;
        EXPECT_TRUE(control->incrementalText().empty()) << what;
        EXPECT_FALSE(control->textCursor().hasSelection()) << what;
        EXPECT_EQ(control->cursorWidth(), 1) << what;
        EXPECT_EQ(ZYQ_ToolTipWnd::current() != nullptr, locked) << what;
        ZYQ_ToolTipWnd::closeToolTip();
    }
    control->setLocked(false);
    QTest::keyClick(control.get(), Qt::Key_Z);
    EXPECT_EQ(text(), QStringLiteral("bat zban")) << "keys edit again";
}

} // namespace
