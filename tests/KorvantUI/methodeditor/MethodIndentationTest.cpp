// Syntax-controlled indentation on a document alone: the rows a line break begins, the lines
// reformatted, in both syntaxes, and the scanner's keywords, comments and logical lines.
#include "KorvantUI/methodeditor/MethodIndentation.h"

#include "platform/ui/UiApplication.h"
#include "tests/KorvantUI/methodeditor/PrintQString.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Most checks put a short program text into a real QTextDocument, run one operation of the
// indenter or its scanner, and compare whole texts, offsets or counts. Two tables drive the line
// break and reformat checks through the fixture's helpers; the remaining tests call the indenter
// and scanner directly at fixed offsets, so editing a sample text means recounting its offsets.
// The mark stands for the caret: it is taken out before the text reaches the document and put back
// into the result, so one comparison covers both text and caret place.
constexpr QChar caretMark = u'|';

// GoogleTest builds a new fixture for each test, so tab size and syntax set in one test do not
// reach the next. Within a test the document and indenter are shared by all rows of a table, which
// is why each row goes through load().
class MethodIndentationTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without the application object.
    void SetUp() override { ASSERT_TRUE(UiApplication::ensure()); }

    // Sets the syntax and turns tabs off, so expected texts are written with blanks. A test that
    // wants tabs must call setKeepTabs(true) after load(). The tab size is left as it was.
    void load(const QString& text, bool newSyntax) {
        document.setPlainText(text);
        indentation.setNewSyntax(newSyntax);
        indentation.setKeepTabs(false);
    }

    // The text after a line break typed where the mark stands, the mark where the caret goes.
    QString enter(QString marked, bool newSyntax) {
        // The text must hold a mark, since its index is used unchecked as the caret offset.
        const int caret = static_cast<int>(marked.indexOf(caretMark));
        marked.remove(caret, 1);
        load(marked, newSyntax);
        int offset = caret;
        // The call may re-indent the present row in the document and moves offset along with it,
        // but the line break itself is only returned. For "if a\n    x := 1\n    end|" the caret
        // goes in as 23, the row loses four blanks, and offset comes back as 19.
        const QString inserted = indentation.insertNewLineString(offset);
        QString text = document.toPlainText();
        // The returned break is spliced into a copy of the text at the moved offset; using the old
        // caret would misplace it whenever the present row was re-indented.
        text.insert(offset, inserted + caretMark);
        return text;
    }

    QString reformatted(const QString& text, bool newSyntax) {
        load(text, newSyntax);
        indentation.reformat(0, static_cast<int>(text.size()));
        return document.toPlainText();
    }

    // Must stay declared before the indenter, which is constructed from it: members are
    // initialised in order of declaration and destroyed in reverse.
    QTextDocument document;
    MethodIndentation indentation{document};
};

// Shared by both tables. In the line break table both texts carry the caret mark; in the reformat
// table they are plain document texts.
struct Case {
    bool newSyntax;
    const char* before;
    const char* after;
};

// One level is four blanks here. An unfinished old syntax condition instead goes on in the column
// after its keyword: "while a" gives 6 blanks, "if a" gives 3, "elseif a" gives 7. A row that
// opens and closes the same block, such as "if a then x end", adds nothing, and switch adds no
// level of its own, so case lines up with it.
const Case enterCases[] = {
    // New syntax: openers indent the next row, closers line up with their openers.
    {true, "if a|", "if a\n    |"},
    {true, "if a\n    x := 1\n    end|", "if a\n    x := 1\nend\n|"},
    {true, "if a\n    x := 1\n    else|", "if a\n    x := 1\nelse\n    |"},
    {true, "if a\nelseif b|", "if a\nelseif b\n    |"},
    {true, "while a|", "while a\n    |"},
    {true, "for i := 1 to 3|", "for i := 1 to 3\n    |"},
    {true, "for i := 1 to 3\n    x\n    next|", "for i := 1 to 3\n    x\nnext\n|"},
    {true, "repeat\n    x\n    until a|", "repeat\n    x\nuntil a\n|"},
    {true, "switch x|", "switch x\n|"},
    {true, "switch x\ncase 1|", "switch x\ncase 1\n    |"},
    {true, "switch x\ncase 1\n    a\n    case 2|", "switch x\ncase 1\n    a\ncase 2\n    |"},
    {true, "if a\n    if b\n        x\n    end\n    end|",
     "if a\n    if b\n        x\n    end\nend\n|"},
    {true, "if a then x end|", "if a then x end\n|"},
    {true, "if a\n    x := f(a,|", "if a\n    x := f(a,\n        |"},
    {true, "x := f(a,\n    b)|", "x := f(a,\n    b)\n|"},
    // A row continued by a backslash keeps its indentation; the statement's end indents.
    {true, "    y := a + \\|", "    y := a + \\\n    |"},
    {true, "if a and \\\n        b|", "if a and \\\n        b\n    |"},
    // Keywords in strings, comments and member names count for nothing.
    {true, "x := \"if\"|", "x := \"if\"\n|"},
    {true, "// while a|", "// while a\n|"},
    {true, "/* if a */ x|", "/* if a */ x\n|"},
    {true, "x := 1 -- for|", "x := 1 -- for\n|"},
    {true, "if a\n    y := a.end|", "if a\n    y := a.end\n    |"},
    {true, "if a\n    x := 1\n|", "if a\n    x := 1\n\n|"},
    // Old syntax: a condition goes on under its keyword, a block by one level.
    {false, "while a|", "while a\n      |"},
    {false, "if a|", "if a\n   |"},
    {false, "elseif a|", "elseif a\n       |"},
    {false, "for i|", "for i\n    |"},
    {false, "while a\n      and b loop|", "while a\n      and b loop\n    |"},
    {false, "    x := a\n          + b;|", "    x := a\n          + b;\n    |"},
    {false, "if a then|", "if a then\n    |"},
    {false, "if a then\n    x;\n    else|", "if a then\n    x;\nelse\n    |"},
    {false, "if a then\n    x;\n    end;|", "if a then\n    x;\nend;\n|"},
    {false, "if a then x; else y; end;|", "if a then x; else y; end;\n|"},
    {false, "inspect x\n    when 1 then|", "inspect x\nwhen 1 then\n    |"},
    {false, "inspect x\nwhen a then|", "inspect x\nwhen a then\n       |"},
    {false, "for i := 1 to 3 loop|", "for i := 1 to 3 loop\n    |"},
    {false, "for i := 1 to 3 loop\n    x;\n    next;|", "for i := 1 to 3 loop\n    x;\nnext;\n|"},
    {false, "is\n    i : integer;\n    do|", "is\n    i : integer;\ndo\n    |"},
    {false, "if a then\n    x;\n    elseif b then|", "if a then\n    x;\nelseif b then\n    |"},
    {false, "repeat\n    x;\n    until a;|", "repeat\n    x;\nuntil a;\n|"},
    {false, "from i := 1 until i > 3 loop|", "from i := 1 until i > 3 loop\n    |"},
    {false, "x := \"while\";|", "x := \"while\";\n|"},
    {false, "/* while */ x;|", "/* while */ x;\n|"},
    {false, "-- if a|", "-- if a\n|"},
    {false, "x := f(a, \"(\",|", "x := f(a, \"(\",\n    |"},
};

TEST_F(MethodIndentationTest, ALineBreakIndentsTheNewRowByTheStatementBeforeIt) {
    // Each row loads its text anew, and EXPECT_EQ lets the remaining rows run after a mismatch;
    // the message names the syntax and the input.
    for (const Case& row : enterCases)
        EXPECT_EQ(enter(QString::fromUtf8(row.before), row.newSyntax), QString::fromUtf8(row.after))
            << (row.newSyntax ? "new: " : "old: ") << row.before;
}

// Some rows keep the indentation they have: continuation rows such as "        b" after a
// backslash or "      and b loop" in the old syntax, and the inner rows of a block comment. A
// comment that starts in column 0 also stays there, while one already indented by two blanks moves
// to the level of its block.
const Case reformatCases[] = {
    {true, "if a\nx := 1\nif b\ny := 2\nend\nelse\nz := 3\nend\n",
     "if a\n    x := 1\n    if b\n        y := 2\n    end\nelse\n    z := 3\nend\n"},
    {true, "switch x\ncase 1\na\ncase 2\nb\nelse\nc\nend\n",
     "switch x\ncase 1\n    a\ncase 2\n    b\nelse\n    c\nend\n"},
    {true, "while a\nfor i := 1 to 2\nx\nnext\nend\nrepeat\ny\nuntil b\n",
     "while a\n    for i := 1 to 2\n        x\n    next\nend\nrepeat\n    y\nuntil b\n"},
    {true, "if a and \\\n        b\nx\nend\n", "if a and \\\n        b\n    x\nend\n"},
    {true, "if a\nx := \"end\"\n  // end\n// end\ny\nend\n",
     "if a\n    x := \"end\"\n    // end\n// end\n    y\nend\n"},
    {true, "      x := 1\n", "x := 1\n"},
    {false,
     "is\ni : integer;\ndo\nwhile i < 3 loop\ni := i + 1;\nend;\nif i = 3 then\nprint i;\nelse\n"
     "print 0;\nend;\nend;\n",
     "is\n    i : integer;\ndo\n    while i < 3 loop\n        i := i + 1;\n    end;\n    if i = 3 "
     "then\n        print i;\n    else\n        print 0;\n    end;\nend;\n"},
    {false, "(a : integer;\nb : real)\nis\nx : integer;\ndo\nx := a;\nend;\n",
     "(a : integer;\n    b : real)\nis\n    x : integer;\ndo\n    x := a;\nend;\n"},
    {false, "inspect x\nwhen 1 then\na;\nwhen 2 then\nb;\nelse\nc;\nend;\n",
     "inspect x\nwhen 1 then\n    a;\nwhen 2 then\n    b;\nelse\n    c;\nend;\n"},
    {false,
     "for i := 1 to 3 loop\nx;\nnext;\nrepeat\ny;\nuntil z;\nfrom i := 1 until i > 3 loop\nw;\n"
     "end;\n",
     "for i := 1 to 3 loop\n    x;\nnext;\nrepeat\n    y;\nuntil z;\nfrom i := 1 until i > 3 "
     "loop\n    w;\nend;\n"},
    {false, "if a then x; else y; end;\n    z;\n", "if a then x; else y; end;\nz;\n"},
    {false, "while a\n      and b loop\nx;\nend;\n", "while a\n      and b loop\n    x;\nend;\n"},
    {false, "/* if a\n   then */\nif b then\nx;\nend;\n",
     "/* if a\n   then */\nif b then\n    x;\nend;\n"},
};

TEST_F(MethodIndentationTest, ReformatIndentsEveryLineByTheStructureAroundIt) {
    for (const Case& row : reformatCases)
        EXPECT_EQ(reformatted(QString::fromUtf8(row.before), row.newSyntax),
                  QString::fromUtf8(row.after))
            << (row.newSyntax ? "new: " : "old: ") << row.before;
}

// The range starts at the row of y and ends inside the row of end, at its first letter, which is
// enough to include that row. The opener "if a" lies before the range and still decides both
// indentations.
TEST_F(MethodIndentationTest, ReformatTouchesOnlyTheLinesOfTheRangeAndLinesUpWithOpenersOutside) {
    load("if a\n    x := 1\n  y := 2\n       end\nz\n", true);
    const QString text = document.toPlainText();
    const int from = static_cast<int>(text.indexOf(u"  y"));
    const int change = indentation.reformat(from, static_cast<int>(text.indexOf(u"end")));
    EXPECT_EQ(document.toPlainText(), "if a\n    x := 1\n    y := 2\nend\nz\n");
    // The return value is the net change in length: the row of y gains 2 blanks and the row of end
    // loses 7, giving -5. A caller can use it to shift offsets behind the range.
    EXPECT_EQ(change, 2 - 7);
}

// The argument is a width in columns. With tab size 4, 6 columns become one tab and two blanks,
// and 8 become two tabs; one level of reformatting is then a single tab.
TEST_F(MethodIndentationTest, KeepTabsWritesTabsAndTheRestAsBlanks) {
    load("if a\nx := 1\nend\n", true);
    indentation.setTabSize(4);
    indentation.setKeepTabs(true);
    EXPECT_EQ(indentation.createIndention(6), "\t  ");
    EXPECT_EQ(indentation.createIndention(8), "\t\t");
    indentation.reformat(0, static_cast<int>(document.toPlainText().size()));
    EXPECT_EQ(document.toPlainText(), "if a\n\tx := 1\nend\n");
    indentation.setKeepTabs(false);
    EXPECT_EQ(indentation.createIndention(6), "      ");
    EXPECT_EQ(indentation.createIndention(0), "");
}

// The same width of 8 is asked for under three tab sizes, so a string kept from an earlier size
// would show up. With size 3, two tabs cover 6 columns and two blanks fill the rest.
TEST_F(MethodIndentationTest, AnIndentationIsWrittenAnewForANewTabSize) {
    indentation.setKeepTabs(true);
    indentation.setTabSize(4);
    EXPECT_EQ(indentation.createIndention(8), "\t\t");
    indentation.setTabSize(8);
    EXPECT_EQ(indentation.createIndention(8), "\t");
    indentation.setTabSize(3);
    EXPECT_EQ(indentation.createIndention(8), "\t\t  ");
}

// The row starts with a tab and two blanks: 3 characters, but 4 + 2 = 6 columns, which hold one
// whole level of four.
TEST_F(MethodIndentationTest, TabsCountToTheNextTabStop) {
    load("\t  x\n", true);
    EXPECT_EQ(indentation.getLineIndentChars(1), 3);
    EXPECT_EQ(indentation.getLineIndentColumns(1), 6);
    EXPECT_EQ(indentation.getLineIndents(1), 1);
}

// Length means characters, not columns. The tab and blank before x are two characters, so two
// blanks count as equal and the tab stays, although the widths differ. Four blanks do replace
// them, and the result is 4 - 2 = 2.
TEST_F(MethodIndentationTest, AnIndentationOfTheSameLengthChangesNothing) {
    load("\t x\n", true);
    EXPECT_EQ(indentation.applyIndention(2, QStringLiteral("  ")), 0);
    EXPECT_EQ(document.toPlainText(), "\t x\n");
    EXPECT_EQ(indentation.applyIndention(2, QStringLiteral("    ")), 2);
    EXPECT_EQ(document.toPlainText(), "    x\n");
}

// A reference of -1 means there is no row to line up with, and delta alone gives the added
// columns. Otherwise reference is an offset in the text, here 0 for the row of the if that end
// closes, with delta 0.
TEST_F(MethodIndentationTest, TheIndentOfALineIsAReferenceOrADelta) {
    load("if a\n    x\nend\nwhile b loop\n", false);
    int reference = 0;
    int delta = 0;
    const QString text = document.toPlainText();
    // Offset 4 is the end of "if a", an open condition in the old syntax, so delta is the width of
    // "if " with its blank, 3.
    indentation.calcIndentLevelV2(4, reference, delta);
    EXPECT_EQ(reference, -1);
    EXPECT_EQ(delta, 3);
    indentation.setNewSyntax(true);
    indentation.calcIndentLevelV2(static_cast<int>(text.indexOf(u"\nwhile")), reference, delta);
    EXPECT_EQ(reference, 0);
    EXPECT_EQ(delta, 0);
    indentation.setNewSyntax(false);
    // The last line break ends "while b loop". The loop keyword completes the condition, so delta
    // is a full level of 4 rather than the 6 of an open while.
    indentation.calcIndentLevel(static_cast<int>(text.size()) - 1, reference, delta);
    EXPECT_EQ(reference, -1);
    EXPECT_EQ(delta, 4);
}

// In the old syntax a row without a closing semicolon goes on when the next one starts with an
// operator or a string. The word must match as a whole, in either case: AND continues a row, ORDER
// does not although it starts with OR. In the new syntax only the backslash joins rows.
TEST_F(MethodIndentationTest, OldRowsContinueUntilASemicolonAndBackslashRowsInBothSyntaxes) {
    const struct {
        bool newSyntax;
        const char* text;
        int rows; // of the logical line of the first row
    } cases[] = {
        {false, "while a\nAND b loop\nx;\n", 2},  {false, "x := a;\nAND b;\n", 1},
        {false, "x := a\n+ b\n- c;\nd;\n", 3},    {false, "x := a\n\"s\";\n", 2},
        {false, "x := a\nORDER := 1;\n", 1},      {true, "while a\nAND b\n", 1},
        {true, "x := a + \\\nb + \\\nc\nd\n", 3}, {false, "x := a + \\\nb;\n", 2},
    };
    for (const auto& row : cases) {
        load(QString::fromUtf8(row.text), row.newSyntax);
        MethodKeywordScanner& scanner = indentation.scanner();
        bool continued = false;
        EXPECT_EQ(scanner.getLineCountOfContinuedLine(0), row.rows) << row.text;
        const int end = scanner.getEndOfContinuedLine(0, &continued);
        EXPECT_EQ(continued, row.rows > 1) << row.text;
        // Going back from the end found must return to the first row, so the forward and backward
        // searches have to agree on what continues a row.
        EXPECT_EQ(scanner.getBeginOfContinuedLine(end), 0) << row.text;
    }
}

// A string belongs to the plain text around it, so the first segment runs 10 characters up to the
// comment. A line comment stops before its line break, 8 characters, while the block comment runs
// across the break, from 24 for 13. Asked from inside a segment, the scanner gives what is left of
// it: offset 20 is the f of if, length 1.
TEST_F(MethodIndentationTest, TheScannerTellsKeywordsFromStringsAndComments) {
    const QString text = "x := \"if\" -- while\nif a /* end\nend */ then";
    load(text, true);
    MethodKeywordScanner& scanner = indentation.scanner();
    const struct {
        int offset;
        MethodKeywordScanner::KeywordStyle style;
        int length;
    } cases[] = {
        {0, MethodKeywordScanner::plainText, 10},
        {6, MethodKeywordScanner::plainText, 4},
        {10, MethodKeywordScanner::comment, 8},
        {19, MethodKeywordScanner::keyword, 2},
        {20, MethodKeywordScanner::keyword, 1},
        {24, MethodKeywordScanner::comment, 13},
        {static_cast<int>(text.size()) - 4, MethodKeywordScanner::keyword, 4},
        {static_cast<int>(text.size()), MethodKeywordScanner::pastEnd, 0},
    };
    for (const auto& row : cases) {
        // Starts at -1 so that a call which leaves the length unset fails the check, also at the
        // end of the text, where 0 is expected.
        int length = -1;
        EXPECT_EQ(scanner.getNextSegment(row.offset, length), row.style) << row.offset;
        EXPECT_EQ(length, row.length) << row.offset;
    }
    // A longer length passed in does not stretch the segment: 3 goes in and the 2 characters of if
    // come back.
    int cut = 3;
    EXPECT_EQ(scanner.getNextSegment(19, cut), MethodKeywordScanner::keyword);
    EXPECT_EQ(cut, 2);
}

TEST_F(MethodIndentationTest, KeywordsOfALineComeForwardOrBackward) {
    load("if a then b else c end\nwhile d", false);
    MethodKeywordScanner& scanner = indentation.scanner();
    int position = 0;
    QStringList forward;
    // The first call sets the direction and continueScan keeps it, with position carrying the
    // place between calls. A null view ends the scan. The forward scan stops at the end of the
    // row, so while is not reported.
    for (QStringView word =
             scanner.getNextKeywordInLine(position, -1, MethodKeywordScanner::forwardScan);
         !word.isNull();
         word = scanner.getNextKeywordInLine(position, -1, MethodKeywordScanner::continueScan))
        forward << word.toString();
    EXPECT_EQ(forward, QStringList({"if", "then", "else", "end"}));
    // Offset 17 is the letter c, between else and end, so the backward scan meets else first and
    // never sees end.
    position = 17;
    QStringList backward;
    for (QStringView word =
             scanner.getNextKeywordInLine(position, -1, MethodKeywordScanner::backwardScan);
         !word.isNull();
         word = scanner.getNextKeywordInLine(position, -1, MethodKeywordScanner::continueScan))
        backward << word.toString();
    EXPECT_EQ(backward, QStringList({"else", "then", "if"}));
    EXPECT_EQ(position, 0);
    // Unlike the scan above, this search crosses rows: from 23, the start of while, it finds end
    // at 19, and the case of the letters does not matter.
    EXPECT_EQ(scanner.getPreviousKeywordInText(u"END", 23), 19);
    // The word then does stand earlier, at 5, but end is the nearer keyword, so the answer is -1.
    // Callers cannot use this to search past other keywords.
    EXPECT_EQ(scanner.getPreviousKeywordInText(u"then", 23), -1);
    EXPECT_EQ(scanner.getPreviousKeywordInText(u"while", 30), 23);
    // A keyword that starts at the given offset is not a previous one.
    EXPECT_EQ(scanner.getPreviousKeywordInText(u"if", 0), -1);
}

// With the flag off, a row holding a single comment is still empty, but one with two comments is
// not; with the flag on, both comments are accepted. Text outside comments makes a row non-empty
// even with the flag on.
TEST_F(MethodIndentationTest, EmptyLinesHoldOnlyBlanksBackslashesAndComments) {
    const struct {
        const char* text;
        bool commentsCount;
        bool empty;
    } cases[] = {
        {"   \n", false, true},         {"  \\\n\n", false, true}, {"/* x */\n", false, true},
        {"  -- x\n", false, true},      {"x -- y\n", true, false}, {"/* a */ -- b\n", false, false},
        {"/* a */ -- b\n", true, true}, {"x\n", true, false},
    };
    for (const auto& row : cases) {
        load(QString::fromUtf8(row.text), false);
        EXPECT_EQ(indentation.scanner().isEmptyLine(0, row.commentsCount), row.empty) << row.text;
    }
}

} // namespace
