// The object path the method editor reads before the caret, and its text queries: strings,
// comments and blanks.
#include "KorvantBase/MethodObjectPath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name is the word that touches the caret, the path what leads up to it with the blanks taken
// out: "x := root . Models.Fra" gives root.Models and Fra. A keyword before a leading dot is
// dropped, so "return .Models.Fra" starts at the root folder, whereas operators, constants and
// data types are kept, as in not.Models. An unclosed "ref(" starts afresh and leaves the path
// empty.
TEST(MethodObjectPath, PathAndNameBeforeTheCaret) {
    const struct Case {
        const char* what;
        std::u16string text;
        // Decides whether a path may go on across a line break: "a\n.b" has the path "a" in the
        // old syntax, but in the new one the dot starts at the root folder.
        bool newSyntax;
        std::u16string path;
        std::u16string name;
    } cases[] = {
        {"blanks around a dot", u"x := root . Models.Fra", true, u"root.Models", u"Fra"},
        {"a keyword before the root folder", u"return .Models.Fra", true, u".Models", u"Fra"},
        {"the root folder alone", u".x", true, u".", u"x"},
        {"a reference", u"ref(obj).a", false, u"ref(obj)", u"a"},
        {"an open reference", u"ref( abc", false, u"", u"abc"},
        {"nested references", u"x := ref(ref(abc", false, u"", u"abc"},
        {"a reference behind a dot", u"a.ref(b).c", false, u"a.ref(b)", u"c"},
        {"a call's parenthesis ends the path", u"f(x).y", true, u"x)", u"y"},
        {"a name alone", u"x := cou", true, u"", u"cou"},
        {"behind a dot", u"print self.", true, u"self", u""},
        {"a word before a blank ends the path", u"return x.y", true, u"x", u"y"},
        {"a colon", u"x := a:b", true, u"", u"b"},
        {"the reference mark stays with the name", u"x := &Na", true, u"", u"&Na"},
        {"a line break before a dot in the old syntax", u"a\n.b", false, u"a", u"b"},
        {"only blanks before a dot in the new syntax", u"a\n.b", true, u".", u"b"},
        {"a line comment's end stops the path", u"x -- c\n.b", false, u".", u"b"},
        {"an anonymous identifier stays", u"x := self .y", true, u"self", u"y"},
        {"an operator stays", u"not .Models.Fra", true, u"not.Models", u"Fra"},
        {"a constant stays", u"x := true .y", true, u"true", u"y"},
        {"a data type stays", u"integer .y", false, u"integer", u"y"},
        {"a keyword of the other syntax goes", u"var .Models.a", false, u".Models", u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MethodObjectPath reading(c.text, c.newSyntax);
        // The caret stands behind the last character, so the whole text lies before it.
        const MethodObjectPath::Split split = reading.parse(static_cast<int>(c.text.size()));
        EXPECT_EQ(split.path, c.path);
        EXPECT_EQ(split.name, c.name);
    }
}

// What counts is the number of unescaped quotes before the offset: the escaped one in the third
// case leaves a single quote, so the string is still open. A line break ends an open string unless
// a backslash stands right before it.
TEST(MethodObjectPath, AStringHoldsTheOffsetAfterOneUnescapedQuoteOnItsLine) {
    const struct Case {
        const char* what;
        std::u16string text;
        bool inString;
    } cases[] = {
        {"an open string", u"x := \"ab", true},
        {"a closed string", u"x := \"ab\" + c", false},
        {"an escaped quote", u"x := \"a\\\"b", true},
        {"a quote on the line before", u"x := \"ab\ny", false},
        {"a line continued by a backslash", u"x := \"ab\\\ny", true},
        {"the first character is never looked at", u"\"ab", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MethodObjectPath(c.text, true).hasString(static_cast<int>(c.text.size())),
                  c.inString);
    }
}

TEST(MethodObjectPath, CommentsAndTheirRanges) {
    // The comments start at offsets 2, 11 and 18. The two dashes at 31 and 32 lie inside a string
    // and start none.
    const std::u16string text = u"a -- one\nb // two\n/* three */ \"--\" c";
    const struct Case {
        int offset;
        // Offset 13 is tried both ways because "//" opens a comment in the new syntax alone.
        bool newSyntax;
        bool comment;
        bool line;
        int start;
        // One past the comment: a line comment stops before its line break, so the first runs from
        // 2 to 8, and a block comment includes its closing mark, from 18 to 29.
        int end;
    } cases[] = {
        {0, true, false, false, 0, 0},   {4, true, true, true, 2, 8},
        {13, true, true, true, 11, 17},  {13, false, false, false, 0, 0},
        {20, true, true, false, 18, 29}, {32, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const MethodObjectPath reading(text, c.newSyntax);
        // Set to the opposite of the expected answer, so hasComment has to write it even when it
        // finds no comment.
        bool line = !c.line;
        EXPECT_EQ(reading.hasComment(c.offset, &line), c.comment);
        EXPECT_EQ(line, c.line);
        int start = 0;
        int end = 0;
        EXPECT_EQ(reading.getCommentRange(c.offset, start, end), c.comment);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// Line breaks count as blanks. From offset 2 the next other character is c at 6, and back from 5
// it is b at 1. An offset that already stands on such a character, or at the end of the text, is
// returned unchanged.
TEST(MethodObjectPath, BlanksAreSkippedBothWays) {
    const MethodObjectPath reading(u"ab  \n cd", true);
    EXPECT_EQ(reading.skipBlanks(2, true), 6);
    EXPECT_EQ(reading.skipBlanks(5, false), 1);
    EXPECT_EQ(reading.skipBlanks(7, false), 7);
    EXPECT_EQ(reading.skipBlanks(8, true), 8);
    // Going back stops at 0 even if that character is a blank too, so a result of 0 does not prove
    // that something else was found.
    EXPECT_EQ(MethodObjectPath(u"   ", true).skipBlanks(2, false), 0);
}

} // namespace
