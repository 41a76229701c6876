// The method editor control on its own, without a core: colouring in both syntaxes, the
// outline and its folds, the text exchanged with the core and its trailer, the comment
// commands, files written and imported, the error line's flash and the command states.
#include "KorvantUI/methodeditor/CMethodEditCtrl.h"

#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "KorvantUI/methodeditor/CMethodEditCtrlAttributes.h"
#include "platform/ui/QtText.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantUI/methodeditor/TextColors.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// KORVANT_FIXTURES is a string literal set by the build, so the import tests find their sample
// files whatever the working directory is.
const std::filesystem::path fixtures = std::filesystem::path(KORVANT_FIXTURES) / "methodeditor";

// GoogleTest builds a new fixture object for each test, so text, folds, markers and undo steps
// never pass from one test to the next. Only the control's static session switches outlive a test,
// and TearDown takes care of those.
class CMethodEditCtrlTest : public testing::Test {
protected:
    // A widget cannot be created before the application object exists, so the application comes
    // first. If that assertion fails, SetUp returns at once and GoogleTest skips the test body, so
    // no test runs with a null control.
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        control = std::make_unique<CMethodEditCtrl>();
        control->Initialize(QFont(), 4, false);
    }

    // The session switches are static members of the control. Left set, they would change the
    // result of a later test in the same process.
    void TearDown() override { CMethodEditCtrl::ResetSessionSettings(); }

    // The leading :: reaches the free helper from TextColors.h. Without it this member would hide
    // the helper and the call with two arguments would not compile.
    QColor colorAt(int offset) const { return ::colorAt(*control, offset); }

    // The syntax is set before the text, and the colour is read at the first occurrence of the
    // word. A table row must therefore use a word whose first occurrence is the one meant, and
    // which does occur, since indexOf answers -1 otherwise.
    QColor colorOf(const QString& text, const QString& word, bool newSyntax) {
        control->toggleSyntax(newSyntax);
        control->SetText(text);
        return colorAt(static_cast<int>(text.indexOf(word)));
    }

    // The anchor goes to from and the caret to to, so the caret ends up behind the selected text.
    // With from equal to to there is no selection, just a caret, which the table tests use for
    // their caret rows. Positions count UTF-16 units, and a line end counts as one.
    void select(int from, int to) {
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        control->setTextCursor(cursor);
    }

    // Setting the position without KeepAnchor moves the anchor along, so a selection left by an
    // earlier step is dropped.
    void caretAt(int position) {
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(position);
        control->setTextCursor(cursor);
    }

    // Qt gives the lines joined by a plain line feed, so an offset found in this string is also a
    // position for select and caretAt. Folded lines are part of it too, as hiding a line does not
    // take it out of the document.
    QString text() const { return control->toPlainText(); }

    std::unique_ptr<CMethodEditCtrl> control;
};

// The plain keyword blue is close to, but not the same as, the (0, 0, 240) expected for "mod". The
// comparisons are exact, so the two styles cannot be swapped unnoticed.
const QColor keyword(0, 0, 245);
const QColor comment(0, 139, 0);
const QColor black(Qt::black);

// Each row gives one word and its colour in either syntax. Black means that the word is ordinary
// text there: "var" is a keyword in the new syntax alone, "inspect" in the old one alone. "end" in
// "obj.end" stays black in both, because a word behind a dot is a member name and not a keyword.
TEST_F(CMethodEditCtrlTest, EachSyntaxColoursItsOwnWordsAndMarkers) {
    const struct {
        const char* text;
        const char* word;
        QColor newSyntax;
        QColor oldSyntax;
    } cases[] = {
        {"var a: integer", "var", keyword, black},
        {"param b: real", "param", keyword, black},
        {"x := 7 mod 2", "mod", QColor(0, 0, 240), black},
        {"x := 1 // note", "// note", comment, black},
        {"inspect x", "inspect", black, keyword},
        {"local y: integer", "local", black, keyword},
        {"if a then", "then", keyword, keyword},
        {"x := 1 -- note", "-- note", comment, comment},
        {"a /* b */ c", "b */", comment, comment},
        {"print \"text\"", "text", QColor(139, 37, 0), QColor(139, 37, 0)},
        {"if \u00ABcondition\u00BB", "condition", QColor(238, 0, 0), QColor(238, 0, 0)},
        {"x := obj.end", "end", black, black},
        {"x := true", "true", QColor(150, 0, 170), QColor(150, 0, 170)},
    };
    // Both syntaxes are tried on the same control, so each row also shows that switching leaves no
    // colours of the other syntax behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colorOf(QString::fromUtf8(c.text), QString::fromUtf8(c.word), true), c.newSyntax);
        EXPECT_EQ(colorOf(QString::fromUtf8(c.text), QString::fromUtf8(c.word), false),
                  c.oldSyntax);
    }
}

TEST_F(CMethodEditCtrlTest, ABlockCommentColoursTheLinesItSpans) {
    control->SetText(QStringLiteral("a\n/* one\ntwo */ if\nb"));
    EXPECT_EQ(colorAt(static_cast<int>(text().indexOf(u"two"))), comment);
    EXPECT_EQ(colorAt(static_cast<int>(text().indexOf(u"if"))), keyword);
    EXPECT_EQ(colorAt(static_cast<int>(text().lastIndexOf(u'b'))), black);
}

// Read-only state and colours are checked after updateReadOnly, which takes over what the
// attribute record says. Setting and clearing the attribute must both take effect, so the last two
// checks make sure the paler colours do not stick.
TEST_F(CMethodEditCtrlTest, AnInheritedSourceIsPalerAndCannotBeChanged) {
    control->SetText(QStringLiteral("if a then\nx := 1\nend"));
    control->getAttributes().check(attrToolsInherit, true);
    control->updateReadOnly();
    EXPECT_EQ(colorAt(0), QColor(80, 105, 225));
    EXPECT_EQ(colorAt(static_cast<int>(text().indexOf(u'x'))), QColor(102, 102, 102));
    EXPECT_TRUE(control->isReadOnly());
    control->getAttributes().check(attrToolsInherit, false);
    control->updateReadOnly();
    EXPECT_FALSE(control->isReadOnly());
    EXPECT_EQ(colorAt(0), keyword);
}

// The answer tells a caller whether there was a real switch: asking for the syntax already shown
// gives false, both at the start and after the change to the old one.
TEST_F(CMethodEditCtrlTest, ToggleSyntaxAnswersWhetherTheSyntaxChanged) {
    EXPECT_FALSE(control->toggleSyntax(true)) << "the new syntax is shown from the start";
    EXPECT_TRUE(control->toggleSyntax(false));
    EXPECT_FALSE(control->toggleSyntax(false));
    // The marker follows the syntax in force, here the old one after the switch above. The comment
    // commands depend on it, as they put "//" or "--" into the text.
    EXPECT_STREQ(
        reinterpret_cast<const char*>(toQString(control->lineCommentMarker()).toUtf8().data()),
        "--");
}

TEST_F(CMethodEditCtrlTest, ACollapsedBlockShowsItsHeaderAndHidesItsLines) {
    control->SetText(QStringLiteral("x := 1\nif a then\n  print 1\nend\ny := 2\n"));
    // blockAt takes a text position and answers an index into the outline, negative when no block
    // is there. The index is asserted first because collapse needs a valid one.
    const int block = control->blockAt(static_cast<std::size_t>(text().indexOf(u"if")));
    ASSERT_GE(block, 0);
    ASSERT_TRUE(control->collapse(block, true));
    EXPECT_EQ(control->collapsedTextAt(1), u"if a then \u2026 end");
    // The fold state of a line is -1 for a collapsed header, 1 for an expanded one and 0 where
    // nothing can be folded.
    EXPECT_EQ(control->foldStateAt(1), -1);
    EXPECT_FALSE(control->document()->findBlockByNumber(2).isVisible());
    EXPECT_FALSE(control->document()->findBlockByNumber(3).isVisible());
    EXPECT_TRUE(control->document()->findBlockByNumber(4).isVisible());

    control->handleCommand(34582); // expand all
    EXPECT_TRUE(control->document()->findBlockByNumber(2).isVisible());
    EXPECT_EQ(control->foldStateAt(1), 1);
}

// Typing moves a collapsed block, changes its first line or breaks it up: a block that is still
// there stays folded where it went and unfolds again, unless the caret went into its hidden
// lines; the lines hidden are always those of the folded blocks.
TEST_F(CMethodEditCtrlTest, ACollapsedBlockKeepsItsFoldWhileTypingChangesTheTextAroundIt) {
    // One edit made while the block is folded. The text from from to to is selected and then typed
    // over, and an empty typed text means that the Delete key is pressed instead.
    struct Case {
        const char* what;
        int from;
        int to;
        QString typed;
        int foldedLine; // -1: no block is folded any more
        std::u16string shown;
    };
    // In this source "if" starts at position 7, so 7 to 9 is the opener, 11 is just behind the "a"
    // and 16 is the end of the header line. Deleting 0 to 7 removes the whole first line with its
    // line end. A change to the source means new offsets in all the cases.
    const QString source = QStringLiteral("x := 1\nif a then\n  print 1\nend\ny := 2\n");
    const Case cases[] = {
        {"a line typed above", 0, 0, QStringLiteral("z := 0\n"), 2, u"if a then \u2026 end"},
        {"a word typed on the line above", 0, 0, QStringLiteral("zz"), 1, u"if a then \u2026 end"},
        {"the line above deleted", 0, 7, QString(), 0, u"if a then \u2026 end"},
        {"the header edited", 11, 11, QStringLiteral("b"), 1, u"if ab then \u2026 end"},
        {"the opener broken", 7, 9, QStringLiteral("xx"), -1, u""},
        {"a line break behind the header", 16, 16, QStringLiteral("\n"), -1, u""},
    };
    // SetText gives every case the same unfolded starting text, so a fold or an edit of the case
    // before has no effect on the next.
    for (const Case& c : cases) {
        control->SetText(source);
        ASSERT_TRUE(control->collapse(control->blockAt(7), true)) << c.what;
        select(c.from, c.to);
        if (c.typed.isEmpty())
            QTest::keyClick(control.get(), Qt::Key_Delete);
        // Line ends are sent as the Return key and the rest as typed characters, so the edit goes
        // through the key handling of the control. "z := 0\n" splits into "z := 0" and an empty
        // part: the word is typed, Return is pressed and nothing follows. An empty text gives one
        // empty part and types nothing.
        const QStringList lines = c.typed.split(u'\n');
        for (qsizetype line = 0; line < lines.size(); ++line) {
            if (line > 0)
                QTest::keyClick(control.get(), Qt::Key_Return);
            QTest::keyClicks(control.get(), lines[line]);
        }
        const QTextDocument& document = *control->document();
        for (int line = 0; line < document.blockCount(); ++line) {
            const bool hidden =
                c.foldedLine >= 0 && line > c.foldedLine && line <= c.foldedLine + 2;
            // All the lines are looked at, not just those of the block, so a line that stays
            // hidden after its block has moved or gone is found as well.
            EXPECT_EQ(document.findBlockByNumber(line).isVisible(), !hidden) << c.what << line;
            EXPECT_EQ(control->foldStateAt(line) == -1, line == c.foldedLine) << c.what << line;
        }
        if (c.foldedLine < 0)
            continue;
        const std::u16string shown = control->collapsedTextAt(c.foldedLine);
        EXPECT_TRUE(shown.ends_with(c.shown)) << c.what;
        // Toggling at the header's new line shows that the fold still belongs to the block: state
        // 1 and every line visible again, with nothing left hidden at the old place.
        control->toggleOutlineAtLine(c.foldedLine);
        EXPECT_EQ(control->foldStateAt(c.foldedLine), 1) << c.what;
        for (int line = 0; line < document.blockCount(); ++line) {
            EXPECT_TRUE(document.findBlockByNumber(line).isVisible()) << c.what << line;
        }
    }
}

TEST_F(CMethodEditCtrlTest, CollapseAllFoldsEveryBlockAndExpandAllShowsThemAgain) {
    control->SetText(
        QStringLiteral("x := 1\nif a then\n  while b\n    c\n  end\nend\nif d then e end\n"));
    control->handleCommand(34584);
    EXPECT_EQ(control->foldStateAt(1), -1);
    EXPECT_EQ(control->foldStateAt(2), -1) << "the inner block too";
    EXPECT_EQ(control->foldStateAt(6), 0) << "a block on one line does not fold";
    EXPECT_TRUE(control->document()->findBlockByNumber(1).isVisible());
    for (int line = 2; line <= 5; ++line) {
        EXPECT_FALSE(control->document()->findBlockByNumber(line).isVisible()) << line;
    }
    EXPECT_TRUE(control->document()->findBlockByNumber(6).isVisible());

    control->handleCommand(34582);
    EXPECT_EQ(control->foldStateAt(1), 1);
    EXPECT_EQ(control->foldStateAt(2), 1);
    EXPECT_TRUE(control->document()->findBlockByNumber(3).isVisible());
}

// Command 34586 goes to the next block and 34587 to the previous one, in the order of the tree: a
// block, its children, then its next sibling.
TEST_F(CMethodEditCtrlTest, NextAndPreviousOutlineWalkTheBlocksInTheirNesting) {
    const QString source =
        QStringLiteral("x := 1\nif a then\n  while b\n    c\n  end\nend\nif d then\n  e\nend\n");
    control->SetText(source);
    const struct {
        unsigned command;
        int fromLine;
        // The place is looked up as text in the source, so for "while b" it is behind the two
        // blanks of indentation: the caret lands on the block's first character and not on the
        // start of its line.
        const char* landsAt; // the text the caret stands before afterwards
    } cases[] = {
        {34586, 0, "if a"},    // before any block: the first one
        {34586, 1, "while b"}, // the first child
        {34586, 2, "if d"},    // no child, no sibling: the parent's next sibling
        {34587, 6, "while b"}, // the previous sibling's last descendant
        {34587, 2, "if a"},    // no previous sibling: the parent
        {34587, 1, "x := 1"},  // before the first block: the text's start
        {34587, 0, "if d"},    // outside any block: the last one of the top level
        {34586, 6, "if d"},    // nothing after the last: the caret stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(c.fromLine));
        caretAt(static_cast<int>(control->document()->findBlockByNumber(c.fromLine).position()));
        control->handleCommand(c.command);
        EXPECT_EQ(control->textCursor().position(), source.indexOf(QString::fromUtf8(c.landsAt)));
    }
}

// Command 34585 works both ways: with a selection it makes a folded block of the selected text,
// and on the line of such a block, without a selection, it removes the block again.
TEST_F(CMethodEditCtrlTest, HiddenTextFoldsUnderDotsAndShowsAgainFromItsLine) {
    control->SetText(QStringLiteral("a := 1\nb := 2\nc := 3\nd := 4\n"));
    const auto lineShown = [&](int line) {
        return control->document()->findBlockByNumber(line).isVisible();
    };
    // Without a selection there is nothing to hide.
    caretAt(text().indexOf(u"b"));
    control->handleCommand(34585);
    EXPECT_TRUE(control->outline().empty());

    select(text().indexOf(u"b"), text().indexOf(u"d"));
    control->handleCommand(34585);
    EXPECT_EQ(control->collapsedTextAt(1), u"...");
    EXPECT_FALSE(lineShown(2));
    EXPECT_TRUE(lineShown(3)) << "the selection's last line end stays out of the block";
    EXPECT_FALSE(control->textCursor().hasSelection());
    // The caret goes to the start of the hidden text, which is on the visible header line. At the
    // old end of the selection it would no longer be with the block.
    EXPECT_EQ(control->textCursor().position(), text().indexOf(u"b"));

    // A line typed above moves the block with its text.
    caretAt(0);
    control->textCursor().insertText(QStringLiteral("x\n"));
    EXPECT_EQ(control->collapsedTextAt(2), u"...");

    caretAt(text().indexOf(u"b"));
    control->handleCommand(34585);
    EXPECT_TRUE(lineShown(3));
    // The state is 0 and not 1: a block made from a selection ceases to exist when it is shown
    // again, while a block found by the parser stays in the outline as expanded.
    EXPECT_EQ(control->foldStateAt(2), 0);
    EXPECT_TRUE(control->outline().empty());
}

// The parser is used here without a control. Its result depends on the syntax: "end" closes a
// block in the new syntax, but the old one wants "end;", so the same "if" gives no block there
// until the semicolon is present.
TEST_F(CMethodEditCtrlTest, TheOutlineFollowsTheBlocksOfEachSyntax) {
    CMethodEditCtrlOutlineParser parser;
    const struct {
        const char* text;
        bool newSyntax;
        // Blocks come in the order in which they start, the outer one before the inner, as the
        // "while" and "if" row shows. An empty text means that no block was found.
        std::u16string replacements; // of every block, in order, separated by "|"
    } cases[] = {
        {"if a then\nb\nend\n", true, u"if a then \u2026 end"},
        {"if a then\nb\nend\n", false, u""},
        {"if a then\nb\nend;\n", false, u"if a then \u2026 end"},
        {"if \u00ABcondition\u00BB\n\u00ABthen_branch\u00BB\nend\n", true,
         u"if \u00ABcondition\u00BB \u2026 end"},
        {"while x < 3\nif y then\nz\nend\nend\n", true,
         u"while x < 3 \u2026 end|if y then \u2026 end"},
        {"--<< Start\na\n-->>\n", true, u"<< Start >>"},
        {"a\n/* open\nb\n", true, u"/* \u2026 */"},
        {"print \"end\"\nx := \"if\n", true, u""},
        {"print \"a\\\"if\"\nb\n", true, u""},
        {"-- if a then\nb\n", true, u""},
    };
    // The rows with quotes and "--" hold words that would open or close a block if they stood in
    // code. In "a\"if" the escaped quote does not end the string, so the "if" is still inside it.
    // A string left open on its line must not open a block either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        parser.setSyntax(c.newSyntax);
        const std::u16string source = fromQString(QString::fromUtf8(c.text));
        std::u16string found;
        // The separator is put in only when something is already there, so a single block gives
        // its bare replacement text.
        for (const auto& block : parser.parse(source))
            found += (found.empty() ? u"" : u"|") + block.replacement;
        EXPECT_EQ(found, c.replacements);
    }
    parser.setSyntax(true);
    const std::u16string unterminated = u"a\n/* open\nb\n";
    ASSERT_EQ(parser.parse(unterminated).size(), 1u);
    // The end of a block is the offset behind its last character. This text has 12 characters and
    // the block must end at 12.
    EXPECT_EQ(parser.parse(unterminated).front().end, unterminated.size())
        << "a comment without its end folds to the end of the text";
}

// A text of repeated chunks must give the blocks of one chunk over and over, each moved by the
// length of the chunks before it. This holds because each chunk closes what it opens, so no open
// block reaches into the next copy. An unclosed header in the chunk would break the comparison.
TEST_F(CMethodEditCtrlTest, ALongMethodHasTheOutlineOfItsRepeatedChunksEachInItsPlace) {
    CMethodEditCtrlOutlineParser parser;
    for (bool newSyntax : {true, false}) {
        SCOPED_TRACE(newSyntax ? "new syntax" : "old syntax");
        parser.setSyntax(newSyntax);
        // Headers without the word that may end them, and a repeat with no ";" after it.
        const std::u16string chunk =
            newSyntax ? u"while x < 3\nif \u00ABc\u00BB\nz\nend\nend\nfor i := 1 to 3\nprint i\n"
                        u"next\nrepeat\nx\nuntil x\n"
                      : u"while x < 3 loop\nif y then\nz;\nend;\nend;\nfor i := 1 to 3 loop\n"
                        u"print i;\nnext;\n";
        const std::vector<CMethodEditCtrlOutlineParser::Block> one = parser.parse(chunk);
        // The block count of one chunk is the divisor below, so it must not be zero.
        ASSERT_FALSE(one.empty());
        constexpr std::size_t copies = 3000;
        std::u16string text;
        for (std::size_t i = 0; i < copies; ++i)
            text += chunk;
        const std::vector<CMethodEditCtrlOutlineParser::Block> all = parser.parse(text);
        ASSERT_EQ(all.size(), one.size() * copies);
        // The remainder picks the matching block of the single chunk and the quotient tells which
        // copy it is in. With four blocks to a chunk, block 9 would be compared with block 1,
        // moved by two chunk lengths.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const auto& expected = one[i % one.size()];
            const std::size_t shift = (i / one.size()) * chunk.size();
            // These are assertions rather than expectations so that one early shift ends the test
            // at the first wrong block instead of reporting thousands that follow from it.
            ASSERT_EQ(all[i].start, expected.start + shift) << i;
            ASSERT_EQ(all[i].end, expected.end + shift) << i;
            ASSERT_EQ(all[i].replacement, expected.replacement) << i;
        }
    }
}

// The trailer is a comment behind the text that holds one "name:description" line for each
// placeholder and ends in two section signs. It is taken off for display and put back when the
// content is asked for.
TEST_F(CMethodEditCtrlTest, TheTrailerOfPlaceholderDescriptionsTravelsWithTheText) {
    // The literal is broken behind \xAB because a hex escape takes in all the hex digits that
    // follow. Joined up, the "c" of "condition" would become part of the escape.
    const std::string source = "if \xC2\xAB"
                               "condition\xC2\xBB\nend\n/*condition:Enter a "
                               "condition.\nx:gone\n\xC2\xA7\xC2\xA7*/";
    control->setDisplayContent(source.c_str(), true);
    EXPECT_EQ(text(), QString::fromUtf8("if \xC2\xAB"
                                        "condition\xC2\xBB\nend\n"));
    // The description of "x" is dropped because the text has no placeholder of that name. The line
    // end behind "end" goes too, so the trailer begins right behind the last word.
    EXPECT_EQ(control->getDisplayContent(),
              "if \xC2\xAB"
              "condition\xC2\xBB\nend/*condition:Enter a condition.\n\xC2\xA7\xC2\xA7*/")
        << "the description of a placeholder the text lacks goes, trailing line ends are cut";

    // Once the last placeholder is overwritten the trailer goes with it.
    control->SetText(QStringLiteral("if a\nend\n  \n"));
    // In the new syntax the trimming takes blanks as well as line ends: the last line of two
    // spaces is removed together with the line ends around it.
    EXPECT_EQ(control->getDisplayContent(), "if a\nend");
    EXPECT_TRUE(control->trailer().size() <= 4u);
}

// The second argument of setDisplayContent picks the syntax. Trailing line ends are kept exactly
// in the old syntax, whereas the new one adds a line end for display and cuts it from the content
// again.
TEST_F(CMethodEditCtrlTest, TheOldSyntaxKeepsTrailingLineEnds) {
    control->setDisplayContent("is\ndo\nend;\n\n", false);
    EXPECT_EQ(control->getDisplayContent(), "is\ndo\nend;\n\n");
    control->setDisplayContent("print 1", true);
    EXPECT_EQ(text(), QStringLiteral("print 1\n")) << "the new syntax shows a final line end";
}

// A null character and both halves of a surrogate pair each become U+FFFD, the bytes EF BF BD.
// "x", null, an emoji and "y" therefore give three replacement characters between the letters: one
// for the null and two for the emoji.
TEST_F(CMethodEditCtrlTest, ATextGoesToTheCoreWholeWhateverCharactersItHolds) {
    using namespace std::string_literals;
    const struct {
        // The strings need the s suffix in the table. Built from a plain literal, the string would
        // stop at its first null character and the case would test nothing.
        std::u16string shown;
        const char* content;
    } cases[] = {
        // The core keeps the text as a C string: a null character would end it there.
        {u"a := 1;\0b := 2;\n"s, "a := 1;\xEF\xBF\xBD"
                                 "b := 2;"},
        {u"x\0\U0001F600y\n"s, "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy"},
        {u"\U0001F600\n"s, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        control->SetText(toQString(c.shown));
        EXPECT_EQ(control->getDisplayContent(), c.content);
    }
}

// Enabling the attribute does not lock the control by itself. setLocked(true) sets both conditions
// at once and setLocked(false) takes both back, so a caller needs no separate call to enable the
// control.
TEST_F(CMethodEditCtrlTest, LockedNeedsBothDisabledAndLocked) {
    control->getAttributes().enable(attrLocked, true);
    EXPECT_FALSE(control->IsLocked());
    control->setLocked(true);
    EXPECT_TRUE(control->IsLocked());
    EXPECT_TRUE(control->IsDisabled());
    control->setLocked(false);
    EXPECT_FALSE(control->IsDisabled()) << "unlocking also enables";
}

TEST_F(CMethodEditCtrlTest, GetLinePastTheEndIsFalseAndEmpty) {
    control->SetText(QStringLiteral("one\ntwo"));
    std::u16string line = u"left";
    EXPECT_TRUE(control->GetLine(1, line));
    EXPECT_EQ(line, u"two");
    EXPECT_FALSE(control->GetLine(2, line));
    EXPECT_TRUE(line.empty());
}

// The file is a "-- name" line, the source and a final line end. The two added line ends are CR
// LF, while those inside the source are written as they are.
TEST_F(CMethodEditCtrlTest, AWrittenSourceHasItsNameAboveAndCrLfOnlyAroundIt) {
    const TempFolder folder;
    const std::filesystem::path path = folder / "written.txt";
    ASSERT_TRUE(CMethodEditCtrl::WriteSourceToFile(fromQString(QString::fromStdString(path)),
                                                   u".Models.Frame.m", u"a\nb\n",
                                                   CMethodEditCtrl::ansi));
    EXPECT_EQ(fileText(path), "-- .Models.Frame.m\r\na\nb\n\r\n");
    // The same path is written again, so the exact comparison also shows that the earlier, longer
    // content is replaced and not added to. The utf8 form starts with the byte order mark EF BB
    // BF; the ansi form above has none.
    ASSERT_TRUE(CMethodEditCtrl::WriteSourceToFile(fromQString(QString::fromStdString(path)), u"m",
                                                   u"\u00E4", CMethodEditCtrl::utf8));
    EXPECT_EQ(fileText(path), "\xEF\xBB\xBF-- m\r\n\xC3\xA4\r\n");
    // What export writes, import reads back without its carriage returns.
    EXPECT_EQ(CMethodEditCtrl::readSourceFile(fromQString(QString::fromStdString(path))),
              u"-- m\n\u00E4\n");
    // The folder does not exist and is not created; the answer is false.
    EXPECT_FALSE(CMethodEditCtrl::WriteSourceToFile(u"/nonexistent/folder/file.txt", u"m", u"",
                                                    CMethodEditCtrl::ansi));
}

TEST_F(CMethodEditCtrlTest, AWriteThatFailsIsFalseAndLeavesTheOldFile) {
    const TempFolder folder;
    const std::filesystem::path path = folder / "kept.txt";
    // The temporary stream is destroyed at the end of this statement, so the old content is closed
    // and on disk before the limit applies. Binary mode keeps the CR LF as given.
    std::ofstream(path, std::ios::binary) << "-- old source\r\n";
    {
        // Four bytes are too few even for the "-- m" line with its line end, so the write must
        // fail part of the way. The limit is confined to this block, and the old file is read back
        // after it.
        FileSizeLimit limit(4);
        EXPECT_FALSE(CMethodEditCtrl::WriteSourceToFile(fromQString(QString::fromStdString(path)),
                                                        u"m", u"new", CMethodEditCtrl::ansi));
    }
    EXPECT_EQ(fileText(path), "-- old source\r\n");
    // A full device takes the bytes only into the stream's buffer; its refusal comes at the end.
    EXPECT_FALSE(
        CMethodEditCtrl::WriteSourceToFile(u"/dev/full", u"m", u"new", CMethodEditCtrl::ansi));
}

// The four sample files are expected to give the same text from different bytes. In Windows-1252
// the three umlauts are E4 F6 FC, which is not valid UTF-8, so even without a mark the bytes can
// tell the encodings apart.
TEST_F(CMethodEditCtrlTest, ImportDecidesTheEncodingByTheMarkOrTheBytes) {
    for (const char* name : {"utf8-without-mark.txt", "utf8-with-mark.txt",
                             "utf16le-without-mark.txt", "windows-1252.txt"}) {
        SCOPED_TRACE(name);
        // The text is reset before each import. Otherwise the result of the file before would
        // satisfy the check even if this import did nothing.
        control->SetText(QStringLiteral("old"));
        ASSERT_TRUE(control->importFile(fromQString(QString::fromStdString(fixtures / name))));
        EXPECT_EQ(text(), QString::fromUtf8("print \"\xC3\xA4\xC3\xB6\xC3\xBC\"\n"));
    }
    EXPECT_FALSE(control->importFile(u"/nonexistent/file.txt"));
    EXPECT_EQ(text(), QString::fromUtf8("print \"\xC3\xA4\xC3\xB6\xC3\xBC\"\n"))
        << "a file that cannot be read changes nothing";
}

// The selection runs from the ":" at 2 to the line end at 6. As nothing follows it on the line, a
// line comment is enough, and it goes where the selection starts and not to the start of the line.
TEST_F(CMethodEditCtrlTest, CommentingASelectionToTheLineEndPutsTheMarkerAtItsStart) {
    for (bool newSyntax : {true, false}) {
        SCOPED_TRACE(newSyntax);
        control->toggleSyntax(newSyntax);
        control->SetText(QStringLiteral("a := 1\n"));
        select(2, 6);
        control->handleCommand(1122);
        EXPECT_EQ(text(), newSyntax ? QStringLiteral("a //:= 1\n") : QStringLiteral("a --:= 1\n"));
    }
}

TEST_F(CMethodEditCtrlTest, TogglingACommentWithoutSelectionStaysOnTheCaretsLine) {
    control->SetText(QStringLiteral("// a := 1\nb := 2\n"));
    // One position behind the "b" puts the caret inside the second line, so the marker has to be
    // put at the line's start and not at the caret.
    caretAt(static_cast<int>(text().indexOf(u"b := 2")) + 1);
    control->handleCommand(1122);
    EXPECT_EQ(text(), QStringLiteral("// a := 1\n//b := 2\n"))
        << "the line above keeps its marker; the caret's line is commented";
    // The same command takes the marker off again, as the caret's line now starts with one.
    control->handleCommand(1122);
    EXPECT_EQ(text(), QStringLiteral("// a := 1\nb := 2\n"));

    // The text's first two characters are looked at too.
    control->SetText(QStringLiteral("//a := 1\n"));
    // The marker is at positions 0 and 1, with no character before it. A search that starts too
    // late would miss it, and command 1124 would leave the line commented.
    caretAt(3);
    control->handleCommand(1124);
    EXPECT_EQ(text(), QStringLiteral("a := 1\n"));
}

// The selection of 13 characters covers both lines without the last line end, so the closing mark
// goes before that line end. The two marks add four characters, which is why the second selection
// runs to 17.
TEST_F(CMethodEditCtrlTest, BlockCommentsGoAroundSeveralLines) {
    control->SetText(QStringLiteral("a := 1\nb := 2\n"));
    select(0, 13);
    control->handleCommand(1123);
    EXPECT_EQ(text(), QStringLiteral("/*a := 1\nb := 2*/\n"));
    select(0, 17);
    control->handleCommand(1124);
    EXPECT_EQ(text(), QStringLiteral("a := 1\nb := 2\n"));
}

TEST_F(CMethodEditCtrlTest, AnErrorLineFlashesWhileTheWindowGoesOn) {
    control->SetText(QStringLiteral("a\n  print 1 +\nc\n"));
    control->flashErrorLine(1);
    EXPECT_EQ(control->getSourceLine(), 1) << "marked until the timer ends the flash";
    EXPECT_EQ(control->sourceLineKind(), CMethodEditCtrl::errorLineKind);
    EXPECT_TRUE(control->isFlashing());
    EXPECT_EQ(control->textCursor().position(), 4) << "on the line's first non-blank character";
}

// Each switch has three states: unset leaves the record as it is, 0 clears the attribute and 1
// sets it. The switches are static and act on any record passed in, not on one control.
TEST_F(CMethodEditCtrlTest, SessionSwitchesShowThroughOnlyOnceSet) {
    CMethodEditCtrlAttributes record;
    record.check(attrViewOutlining, true);
    CMethodEditCtrl::ApplySessionSettings(record);
    EXPECT_TRUE(record.isChecked(attrViewOutlining)) << "unset switches leave the record alone";
    CMethodEditCtrl::s_bOutlining = 0;
    CMethodEditCtrl::s_bLineNumbers = 1;
    CMethodEditCtrl::ApplySessionSettings(record);
    EXPECT_FALSE(record.isChecked(attrViewOutlining));
    EXPECT_TRUE(record.isChecked(attrViewLineNumbers));
    // The first call changes the attribute from off to on and answers true. The second finds it
    // already on and answers false.
    EXPECT_TRUE(record.checkAndTestIfChanged(attrViewOutlining, true));
    EXPECT_FALSE(record.checkAndTestIfChanged(attrViewOutlining, true));
}

// A template goes in by one of three ways: before the caret line's text, around all the lines a
// selection touches, or in place of a selected placeholder. Selecting 2 to 13 in the second row
// starts in the middle of a line, and still both whole lines are wrapped.
TEST_F(CMethodEditCtrlTest, AStatementTemplateGoesInAtTheCaretWrapsLinesOrReplacesAPlaceholder) {
    const struct {
        const char* name;
        bool newSyntax;
        const char* text;
        int from;
        int to;
        unsigned command;
        const char* inserted;
        // The caret stands just behind the opening mark of the first placeholder. In the first row
        // the mark is at 5, behind two blanks and "if ", so the caret is at 6.
        int caret;
    } cases[] = {
        {"at the caret line's first non-blank character", true, "  x := 1\n", 4, 4, 34333,
         "  if \u00ABcondition\u00BB\n\u00ABthen_branch\u00BB\nend\nx := 1\n", 6},
        {"around the selected lines", true, "a := 1\nb := 2\n", 2, 13, 34338,
         "while \u00ABloop_condition\u00BB\na := 1\nb := 2\nend\n", 7},
        {"over a selected placeholder", true, "if a\n\u00ABthen_branch\u00BB\nend\n", 5, 18, 34339,
         "if a\nrepeat\n\u00ABloop_statements\u00BB\nuntil \u00ABexit_condition\u00BB\n\nend\n",
         13},
        {"around a last line without line end", false, "x := 1;", 0, 7, 34333,
         "if \u00ABcondition\u00BB then\nx := 1;\nend;\n", 4},
        {"in the old syntax's words", false, "\tprint 1;\n", 0, 0, 34340,
         "\tfor local \u00ABloop_variable\u00BB := \u00ABstart_value\u00BB to "
         "\u00ABend_value\u00BB loop\n\u00ABloop_statements\u00BB\nnext;\nprint 1;\n",
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->toggleSyntax(c.newSyntax);
        control->SetText(QString::fromUtf8(c.text));
        select(c.from, c.to);
        control->handleCommand(c.command);
        EXPECT_EQ(text(), QString::fromUtf8(c.inserted));
        EXPECT_EQ(control->textCursor().position(), c.caret) << "on the first placeholder";
        EXPECT_FALSE(control->textCursor().hasSelection());
        // A template puts in text at several places, and one undo must take back all of it. The
        // row's original text is compared in full, down to a missing last line end.
        control->undo();
        EXPECT_EQ(text(), QString::fromUtf8(c.text)) << "one undo step";
    }
}

// The opening marks are at 2 and 8. The search from 3 passes the first one, so the caret goes to
// 9, inside the second placeholder. The descriptions are gathered from the whole text, so "x" is
// listed although it lies before the offset.
TEST_F(CMethodEditCtrlTest, TemplateArgumentsPutTheCaretOnTheFirstFromTheOffsetAndEachNameOnce) {
    control->SetText(
        QStringLiteral("a \u00ABx\u00BB b \u00ABy\u00BB c \u00ABx\u00BB -- \u00AB no"));
    control->addTemplateArgs(3);
    EXPECT_EQ(control->textCursor().position(), 9);
    const std::u16string& trailer = control->trailer();
    EXPECT_TRUE(trailer.starts_with(u"y:")) << "the last new name comes first";
    EXPECT_TRUE(trailer.ends_with(u"\u00A7\u00A7*/"));
    // Finding the same place from the front and from the back proves that "x" has a single line,
    // although the text has it twice. With two names there are exactly two line ends, so the
    // unclosed mark at the end of the text adds no entry.
    EXPECT_EQ(trailer.find(u"\nx:"), trailer.rfind(u"\nx:"));
    EXPECT_NE(trailer.find(u"\nx:"), std::u16string::npos);
    EXPECT_EQ(std::count(trailer.begin(), trailer.end(), u'\n'), 2);
}

// Nothing may be left behind by the refused command, neither text nor descriptions in the trailer.
TEST_F(CMethodEditCtrlTest, ReadOnlyTextTakesNoTemplate) {
    control->SetText(QStringLiteral("x := 1\n"));
    control->setLocked(true);
    control->handleCommand(34336);
    EXPECT_EQ(text(), QStringLiteral("x := 1\n"));
    EXPECT_TRUE(control->trailer().empty());
    CMethodEditCtrl::CommandState state;
    // The state starts as enabled, so the false below must have been written by the call. The
    // answer true means that the control has decided the state itself.
    state.enabled = true;
    EXPECT_TRUE(control->OnUpdateCommandUI(state, attrEditReplace));
    EXPECT_FALSE(state.enabled);
}

// Delete takes the selection away only from a text that may be edited.
TEST_F(CMethodEditCtrlTest, DeleteLeavesAReadOnlyTextAlone) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        // The first pass leaves the control locked, so each pass unlocks before it sets up text
        // and selection. The lock under test comes last, with the selection already in place.
        control->setLocked(false);
        control->SetText(QStringLiteral("x := 1\ny := 2\n"));
        select(0, 7);
        control->setLocked(locked);
        control->handleCommand(34603);
        EXPECT_EQ(text(), locked ? QStringLiteral("x := 1\ny := 2\n") : QStringLiteral("y := 2\n"));
    }
}

// The templates of the store under the fixtures' English folder, by name.
class CMethodEditCtrlTemplateTest : public CMethodEditCtrlTest {
protected:
    // A fatal failure in the base SetUp ends only that function, and this one still goes on to
    // load the store. GoogleTest skips the test body afterwards in either case.
    void SetUp() override {
        CMethodEditCtrlTest::SetUp();
        ASSERT_EQ(
            store.load((std::filesystem::path(KORVANT_FIXTURES) / "methodtemplates" / "English")
                           .u16string(),
                       MethodTemplateStore::noLanguage),
            3);
    }
    // The reference points into the store, so it stays good only while the store is not loaded
    // again. A name that is not found throws, which GoogleTest reports as a failure of the test,
    // and so no test goes on with a wrong template.
    const MethodTemplateStore::MethodTemplate& named(const std::u16string& name) const {
        for (const MethodTemplateStore::Category& category : store.categories())
            for (const MethodTemplateStore::MethodTemplate& entry : category.templates)
                if (entry.name == name)
                    return entry;
        throw std::runtime_error("no such template");
    }
    MethodTemplateStore store;
};

// New descriptions are put behind those already in the trailer and before its closing mark, so "a"
// keeps its line and "value" follows it.
TEST_F(CMethodEditCtrlTemplateTest, ASnippetGoesInAtTheCaretAndItsDescriptionsJoinTheTrailer) {
    control->setDisplayContent("print \u00ABa\u00BB\n/*a:First.\n\u00A7\u00A7*/", true);
    // The end of the text is the empty line behind the first row, at position 10, so the snippet
    // becomes a second line.
    control->moveCursor(QTextCursor::End);
    control->loadTemplate(&named(u"Print a value*"));
    EXPECT_EQ(text(), QStringLiteral("print \u00ABa\u00BB\nprint \u00ABvalue\u00BB\n"));
    // The caret stands on the text's first placeholder.
    EXPECT_EQ(control->textCursor().position(), 7);
    EXPECT_EQ(control->trailer(), u"a:First.\nvalue:The value shown.\n\u00A7\u00A7*/");
    EXPECT_EQ(control->getDisplayContent(),
              "print \u00ABa\u00BB\nprint \u00ABvalue\u00BB/*a:First.\nvalue:The value "
              "shown.\n\u00A7\u00A7*/");
    // Over a selection the snippet takes its place, as one step to undo.
    select(0, 9);
    control->loadTemplate(&named(u"Print a value*"));
    // The selection left out the line end of the first line and the snippet brings its own, which
    // makes the empty line between the two.
    EXPECT_EQ(text(), QStringLiteral("print \u00ABvalue\u00BB\n\nprint \u00ABvalue\u00BB\n"));
    control->undo();
    EXPECT_EQ(text(), QStringLiteral("print \u00ABa\u00BB\nprint \u00ABvalue\u00BB\n"));
}

// The caret is on the line below an open "if", so the snippet is indented one step: four blanks,
// as the control was initialised with a width of 4 and tabs are not kept.
TEST_F(CMethodEditCtrlTemplateTest, WithSyntaxControlledIndentationASnippetsRowsFollowTheBlock) {
    control->setDisplayContent("if a\n", true);
    control->getAttributes().check(attrViewSmartIndent);
    control->setKeepTabs(false);
    control->moveCursor(QTextCursor::End);
    control->loadTemplate(&named(u"Print a value*"));
    EXPECT_EQ(text(), QStringLiteral("if a\n    print \u00ABvalue\u00BB\n"));
    // The line starts at 5, the four blanks and "print " take ten characters, and the opening mark
    // is at 15. The caret belongs behind it, at 16.
    EXPECT_EQ(control->textCursor().position(), 16);
    control->undo();
    EXPECT_EQ(text(), QStringLiteral("if a\n")) << "one undo step";
}

// Unlike a snippet, this template takes the place of the whole text and of its trailer. It goes in
// as an edit, so the text counts as changed and undo brings the former method back.
TEST_F(CMethodEditCtrlTemplateTest, AWholeMethodTemplateReplacesTheTextAsAChangeToApply) {
    control->setDisplayContent("print 1", true);
    // Setting the content counts as unchanged even though the new syntax adds a line end for
    // display. Without this check the later one could pass for the wrong reason.
    ASSERT_FALSE(control->IsChanged());
    control->loadTemplate(&named(u"Observer"));
    EXPECT_EQ(text(), QStringLiteral("param newValue: any\n\n\u00ABstatements\u00BB\n"));
    EXPECT_EQ(control->trailer(),
              u"statements:What happens when the value changes.\n\u00A7\u00A7*/");
    EXPECT_EQ(control->textCursor().position(), 22);
    // Shown as the method's text it would be lost on closing and never applied.
    EXPECT_TRUE(control->IsChanged());
    control->undo();
    EXPECT_EQ(text(), QStringLiteral("print 1\n"));
}

TEST_F(CMethodEditCtrlTemplateTest, ReadOnlyTextOrAnUnreadableFileLeavesTheTextAlone) {
    control->setDisplayContent("print 1", true);
    // This is a copy, so changing its path leaves the store as it is. Apart from the path it is
    // still the template that replaces a whole method, so only the reading can fail.
    MethodTemplateStore::MethodTemplate gone = named(u"Observer");
    gone.path += u".gone";
    control->loadTemplate(&gone);
    EXPECT_EQ(text(), QStringLiteral("print 1\n"));
    EXPECT_FALSE(control->IsChanged());
    control->setLocked(true);
    control->loadTemplate(&named(u"Observer"));
    EXPECT_EQ(text(), QStringLiteral("print 1\n"));
    EXPECT_TRUE(control->trailer().empty());
}

TEST_F(CMethodEditCtrlTest, APlaceholderTheMouseRestsOnShowsItsDescriptionUntilTheMouseMovesOn) {
    // The points used below come from the layout of the text, so the control gets a fixed size and
    // is shown before any position is asked for.
    control->resize(400, 300);
    control->show();
    control->setDisplayContent(
        "x := \u00ABstart_value\u00BB\nprint \u00ABother\u00BB\n/*start_value:The first "
        "value.|Any number.\n\u00A7\u00A7*/",
        true);
    // The caret rectangle lies on the border between two characters. Two pixels to the right the
    // point is clearly on the character that follows the position.
    const auto pointAt = [this](int position) {
        QTextCursor cursor = control->textCursor();
        cursor.setPosition(position);
        return control->cursorRect(cursor).center() + QPoint(2, 0);
    };
    // The events are sent straight to the viewport and handled before sendEvent returns, so the
    // test needs neither a real mouse nor the waiting time of a tooltip.
    const auto rest = [this](const QPoint& point) {
        QHelpEvent help(QEvent::ToolTip, point, control->viewport()->mapToGlobal(point));
        QApplication::sendEvent(control->viewport(), &help);
    };
    const auto move = [this](const QPoint& point) {
        QMouseEvent moved(QEvent::MouseMove, point, control->viewport()->mapToGlobal(point),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control->viewport(), &moved);
    };
    // The opening mark is at 5 and the name starts at 6, so 8 is well inside the placeholder.
    const QPoint onPlaceholder = pointAt(8);
    rest(onPlaceholder);
    ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
    ASSERT_NE(tip, nullptr);
    // A "|" in the description separates the lines of the tip. placeholderDescription further down
    // gives the same text undivided.
    EXPECT_EQ(tip->lines(),
              (QStringList{QStringLiteral("The first value."), QStringLiteral("Any number.")}));
    // The move that opening brings is not taken for one away; a real one far off closes it.
    move(onPlaceholder + QPoint(40, 0));
    // The same point is sent twice on purpose: the first move after opening is ignored, the second
    // closes the tip.
    EXPECT_NE(ZYQ_ToolTipWnd::current(), nullptr);
    move(onPlaceholder + QPoint(40, 0));
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
    // A placeholder without a description, or plain text, shows none.
    rest(pointAt(static_cast<int>(text().indexOf(u"other"))));
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
    rest(pointAt(1));
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
    EXPECT_EQ(control->placeholderDescription(u"start_value"), u"The first value.|Any number.");
    // The name has to match as a whole. "start" is only the beginning of "start_value" and gets an
    // empty description.
    EXPECT_EQ(control->placeholderDescription(u"start"), u"");
}

TEST_F(CMethodEditCtrlTest, PrintingPutsTheTextOnAsManyPagesAsItNeeds) {
    const TempFolder folder;
    const std::filesystem::path file = folder / "printed.pdf";
    // The writer lives only inside this lambda, so the PDF is finished by the time pagesInFile
    // reads it. Each call writes to the same file and replaces the pages of the call before.
    const auto printedPages = [&](int lines) {
        QString source;
        for (int line = 0; line < lines; ++line)
            source += QStringLiteral("\tprint %1\n").arg(line);
        control->SetText(source);
        QPdfWriter writer(QString::fromStdString(file.string()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        return control->printTo(writer);
    };
    // The pages the PDF file holds.
    const auto pagesInFile = [&] {
        const std::string pdf = fileText(file);
        EXPECT_TRUE(pdf.starts_with("%PDF"));
        int pages = 0;
        // Every page object has "/Type /Page", but so does the beginning of "/Type /Pages", the
        // node that lists the pages. Comparing 12 characters, the length of the longer form,
        // leaves that node out.
        for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
             at = pdf.find("/Type /Page", at + 1))
            if (pdf.compare(at, 12, "/Type /Pages") != 0)
                ++pages;
        return pages;
    };
    EXPECT_EQ(printedPages(0), 1) << "an empty text still has its page";
    EXPECT_EQ(pagesInFile(), 1);
    EXPECT_EQ(printedPages(10), 1);
    const int many = printedPages(400);
    EXPECT_GT(many, 1);
    EXPECT_EQ(pagesInFile(), many);
    // Twice the lines fill about twice the pages.
    const int twice = printedPages(800);
    // The last page is usually not full, so doubling need not give exactly twice the pages. Lines
    // for 6.2 pages print on 7 and twice as many need 12.4, so 13, which is one less than 14. More
    // than twice is never needed.
    EXPECT_GE(twice, 2 * many - 1);
    EXPECT_LE(twice, 2 * many);
}

// The same state object goes through all the calls, so each expected value must be written by the
// call itself.
TEST_F(CMethodEditCtrlTest, CommandStatesFollowTheClassesOfTheirAttributes) {
    CMethodEditCtrl::CommandState state;
    control->setLocked(true);
    EXPECT_TRUE(control->OnUpdateCommandUI(state, attrEditPaste));
    EXPECT_FALSE(state.enabled) << "forbidden while read-only";
    control->setLocked(false);
    EXPECT_TRUE(control->OnUpdateCommandUI(state, attrEditSelectAll));
    EXPECT_TRUE(state.enabled) << "initially enabled, answered by the record";
    EXPECT_FALSE(control->OnUpdateCommandUI(state, attrNavigationOpenLocation))
        << "only the core decides";
    // The state was enabled by the check before. It is false here, so the control clears it even
    // when it leaves the decision to the core.
    EXPECT_FALSE(state.enabled);
    control->SetText(QStringLiteral("a\nb\n"));
    caretAt(2);
    control->addBreakPoint(1, false);
    EXPECT_TRUE(control->OnUpdateCommandUI(state, attrRunClassBreakPoint));
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(control->addMark());
    EXPECT_FALSE(control->addMark()) << "a line has one bookmark";
    // Command 34234 toggles the bookmark of the caret's line, so here it removes the one just
    // added.
    control->handleCommand(34234);
    EXPECT_FALSE(control->hasMark());
}

TEST_F(CMethodEditCtrlTest, MarkerNavigationIsOfferedWhileMarkersOfItsKindExist) {
    control->SetText(QStringLiteral("a\nb\nc\n"));
    // Each question gets a fresh state, so an answer cannot come from the question before.
    const auto offered = [this](int attribute) {
        CMethodEditCtrl::CommandState state;
        EXPECT_TRUE(control->OnUpdateCommandUI(state, attribute));
        return state.enabled;
    };
    // The steps build on each other and cannot be reordered. The column for any breakpoint is true
    // while either kind exists, so clearing the class breakpoints leaves it true until the
    // instance ones have gone as well.
    const struct {
        const char* step;
        std::function<void()> act;
        bool bookmarks;
        bool anyBreakPoint;
        bool classBreakPoint;
        bool instanceBreakPoint;
    } steps[] = {
        {"none yet", [] {}, false, false, false, false},
        {"a bookmark", [this] { control->addMark(1); }, true, false, false, false},
        {"a class breakpoint", [this] { control->addBreakPoint(2, false); }, true, true, true,
         false},
        {"an instance breakpoint", [this] { control->addBreakPoint(0, true); }, true, true, true,
         true},
        {"class breakpoints gone", [this] { control->clearBreakPoints(false); }, true, true, false,
         true},
        {"instance breakpoints gone", [this] { control->clearBreakPoints(true); }, true, false,
         false, false},
        {"the bookmark toggled off",
         [this] {
             caretAt(2);
             control->handleCommand(34234);
         },
         false, false, false, false},
        {"toggled on again", [this] { control->handleCommand(34234); }, true, false, false, false},
        {"bookmarks cleared", [this] { control->clearMarks(); }, false, false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        EXPECT_EQ(offered(attrEditGotoMark), step.bookmarks);
        EXPECT_EQ(offered(attrRunBreakPointAvailable), step.anyBreakPoint);
        EXPECT_EQ(offered(attrRunClassBreakPointAvailable), step.classBreakPoint);
        EXPECT_EQ(offered(attrRunInstanceBreakPointAvailable), step.instanceBreakPoint);
    }
}

// Whether undo is offered depends on two things, a step to take back and a text that may be
// changed. Locking hides the steps without discarding them, as undo is offered again after
// unlocking, while resetUndoStatus drops them and keeps the text.
TEST_F(CMethodEditCtrlTest, UndoAndRedoAreOfferedWhileAStepExistsAndTheTextMayChange) {
    control->SetText(QStringLiteral("a\n"));
    const auto offered = [this](int attribute) {
        CMethodEditCtrl::CommandState state;
        EXPECT_TRUE(control->OnUpdateCommandUI(state, attribute));
        return state.enabled;
    };
    // The steps run in order on one text. SetText above leaves nothing to undo, and the "b" is
    // inserted at the start, where the caret is, which gives "ba".
    const struct {
        const char* step;
        std::function<void()> act;
        bool undo;
        bool redo;
        const char* text;
    } steps[] = {
        {"nothing typed", [] {}, false, false, "a\n"},
        {"typed", [this] { control->textCursor().insertText(QStringLiteral("b")); }, true, false,
         "ba\n"},
        {"undone", [this] { control->handleCommand(34229); }, false, true, "a\n"},
        {"redone", [this] { control->handleCommand(34230); }, true, false, "ba\n"},
        {"locked", [this] { control->setLocked(true); }, false, false, "ba\n"},
        {"undo while locked", [this] { control->handleCommand(34229); }, false, false, "ba\n"},
        {"unlocked", [this] { control->setLocked(false); }, true, false, "ba\n"},
        {"applied", [this] { control->resetUndoStatus(); }, false, false, "ba\n"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        EXPECT_EQ(offered(attrEditUndo), step.undo);
        EXPECT_EQ(offered(attrEditRedo), step.redo);
        EXPECT_EQ(text(), QString::fromUtf8(step.text));
    }
}

} // namespace

namespace {

TEST_F(CMethodEditCtrlTest, LineCommandsWorkOnTheWholeLinesTheCaretOrSelectionTouches) {
    const struct {
        unsigned command;
        int from;
        int to; // equal: a caret
        const char* result;
        int caretLine;
    } cases[] = {
        {1116, 3, 3, "a\nbb\nbb\nc\n", 1},    // duplicate the caret's line
        {1116, 0, 4, "a\nbb\na\nbb\nc\n", 1}, // duplicate the selected lines, kept selected
        {1117, 3, 3, "a\nc\n", 1},            // delete
        {1119, 0, 3, "c\n", 0},               // cut
        {1120, 3, 3, "bb\na\nc\n", 0},        // move up
        {1121, 3, 3, "a\nc\nbb\n", 2},        // move down
        {1120, 0, 0, "a\nbb\nc\n", 0},        // the first line cannot go up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        control->SetText(QStringLiteral("a\nbb\nc\n"));
        select(c.from, c.to);
        control->handleCommand(c.command);
        EXPECT_EQ(text(), QString::fromUtf8(c.result));
        EXPECT_EQ(control->textCursor().blockNumber(), c.caretLine);
    }
}

TEST_F(CMethodEditCtrlTest, TheCaretGoesFromMarkerToMarkerRoundTheEnd) {
    control->SetText(QStringLiteral("a\nb\nc\nd\ne\n"));
    control->addMark(1);
    control->addMark(3);
    control->addBreakPoint(2, false);
    control->addBreakPoint(4, true);
    // The rows with 34237 from 3 to 1 and 34236 from 1 to 3 go round the end of the text, forwards
    // and backwards. A marker on the starting line itself is not a target, otherwise the caret
    // would never leave it.
    const struct {
        unsigned command;
        int fromLine;
        int toLine;
    } cases[] = {
        {34237, 0, 1}, {34237, 1, 3}, {34237, 3, 1}, {34236, 1, 3}, {34236, 4, 3},
        {34593, 0, 2}, {34595, 0, 4}, {34600, 2, 4}, {34601, 2, 4}, {34601, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " from " + std::to_string(c.fromLine));
        caretAt(static_cast<int>(control->document()->findBlockByNumber(c.fromLine).position()));
        control->handleCommand(c.command);
        EXPECT_EQ(control->textCursor().blockNumber(), c.toLine);
    }
}

} // namespace
