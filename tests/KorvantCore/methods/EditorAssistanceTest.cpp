// The listing of a method for printing and the path expression around a place in its text.
#include "KorvantCore/methods/EditorAssistance.h"

#include "tests/KorvantCore/methods/RecordingEditWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each source line becomes one output line of number, colon, space and text. A tab fills up to the
// next multiple of the tab size, counted from the start of the source line and not from the
// number.
TEST(EditorAssistance, AListingNumbersEveryLineAndSpellsOutItsIndentation) {
    struct Case {
        const char* what;
        std::u16string text;
        int tabSize;
        std::u16string listing;
    };
    // In the third case the space stands in column 0 and the tab runs on to column 4, so x follows
    // four spaces, not five. Numbers are padded on the left to the width of the last one: with ten
    // lines, 1 gets a space before it.
    const Case cases[] = {
        {"one line", u"print 1", 4, u"1: print 1\n"},
        {"a tab at tab size 4", u"if a\n\tprint 1\nend", 4, u"1: if a\n2:     print 1\n3: end\n"},
        {"a space and a tab to the next stop", u" \tx", 4, u"1:     x\n"},
        {"a tab at tab size 2", u"\t\tx", 2, u"1:     x\n"},
        {"ten lines take two digits", u"a\nb\nc\nd\ne\nf\ng\nh\ni\nj", 4,
         u" 1: a\n 2: b\n 3: c\n 4: d\n 5: e\n 6: f\n 7: g\n 8: h\n 9: i\n10: j\n"},
        {"an empty last line is a line", u"a\n", 4, u"1: a\n2: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Width 0 comes with an empty measuring function, so these listings must be made without
        // measuring a piece.
        EXPECT_EQ(EditorAssistance::formatForPrinting(c.text, c.tabSize, 0, {}), c.listing);
    }
}

TEST(EditorAssistance, ALineTooWideIsCutAtAWordIntoPiecesThatFit) {
    // One unit per character: 20 characters fit.
    const auto extent = [](std::u16string_view piece) { return static_cast<int>(piece.size()); };
    // The number counts towards the width: "1: print alpha, " has 16 characters and the mark makes
    // 17, while beta and its comma would go beyond 20. The other two lines come to 9 and 17.
    const std::u16string listing =
        EditorAssistance::formatForPrinting(u"print alpha, beta, gamma, delta", 4, 20, extent);
    // Pieces after the first are trimmed on the left, their marks with them.
    EXPECT_EQ(listing, u"1: print alpha, \u2026\n\u2026 beta, \u2026\n   \u2026 gamma, delta\n");
    for (std::size_t from = 0, end; from < listing.size(); from = end + 1) {
        end = listing.find(u'\n', from);
        EXPECT_LE(end - from, 20u);
    }
}

TEST(EditorAssistance, TheExpressionAroundACaretEndsWithTheNameItStandsIn) {
    struct Case {
        const char* what;
        std::u16string text;
        std::size_t index;
        std::u16string expression;
    };
    // An index names the place before the character of that number. In the first case 8 lies
    // between the two letters b: the walk takes the rest of that name and the names to its left,
    // but not .c. An index list is passed over whole, yet a caret inside one, as in Table[Row],
    // gives just the name within the bracket.
    const Case cases[] = {
        {"in the middle name", u"x := a.bb.c", 8, u"a.bb"},
        {"in the last name", u"x := a.bb.c", 11, u"a.bb.c"},
        {"an index list stays whole", u"y := t[1, 2].v + 1", 14, u"t[1, 2].v"},
        {"an index list after the caret", u"t[i, 2]", 1, u"t[i, 2]"},
        {"an operator ends it", u"a+b", 3, u"b"},
        {"a dot after the caret is not taken", u"a.b", 1, u"a"},
        {"nothing to take", u"  ", 1, u""},
        {"German letters are name letters", u"Größe.x", 7, u"Größe.x"},
        {"inside the second of three names", u"a := Frame.Drain.Cap", 12, u"Frame.Drain"},
        {"inside the first name", u"a := Frame.Drain.Cap", 5, u"Frame"},
        {"right behind a name", u"print Drain\n", 11, u"Drain"},
        {"a path from the root", u"x := .Models.Frame", 8, u".Models"},
        {"a list's member after its index list", u"t := Table[1, 2].Cap", 18, u"Table[1, 2].Cap"},
        {"inside an index list the walk stops at its bracket", u"Table[Row]", 7, u"Row"},
        {"between operands", u"a + b", 2, u""},
        {"an empty text", u"", 0, u""},
        {"a place beyond the text", u"abc", 99, u"abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EditorAssistance::expressionAt(c.text, c.index), c.expression);
    }
}

// A window without the editor control reads the path before the caret as the control does: the
// name keeps its reference mark, a line with one quote before the caret holds a string.
TEST(EditorAssistance, AWindowWithoutTheControlReadsThePathBeforeTheCaretAsTheControlDoes) {
    struct Case {
        const char* what;
        std::string text;
        bool oldSyntax;
        bool inString;
        std::u16string path;
        std::u16string name;
    };
    // Path and name are split at the last dot before the caret, so a.bb.c gives a.bb and c. For
    // f(x).y the walk back stops at the opening parenthesis and leaves x), while the old syntax
    // takes ref(a) as one part of a path.
    const Case cases[] = {
        {"a path of three names", "x := a.bb.c", false, false, u"a.bb", u"c"},
        {"a name alone", "x := cou", false, false, u"", u"cou"},
        {"behind a dot", "print self.", false, false, u"self", u""},
        {"from the root folder", ".Mo", false, false, u".", u"Mo"},
        {"down from the root folder", "x := .Models.Fr", false, false, u".Models", u"Fr"},
        {"the default syntax's reference mark", "x := &Na", false, false, u"", u"&Na"},
        {"a reference in the path", "x := &a.&b", false, false, u"&a", u"&b"},
        {"the old syntax's reference", "x := REF(Na", true, false, u"", u"Na"},
        {"an old-syntax reference in the path", "ref(a).b.N", true, false, u"ref(a).b", u"N"},
        {"a call's closing parenthesis stays", "f(x).y", false, false, u"x)", u"y"},
        {"inside a string", "print \"a.b", false, true, u"", u""},
        {"behind a closed string", "print \"a\" + a.b", false, false, u"a", u"b"},
        {"a quote on a line before", "-- \"\na.b", false, false, u"a", u"b"},
        {"one quote before on the line", "/* \" */ a.b", true, true, u"", u""},
        {"a string ends with its line", "print \"a\na.b", false, false, u"a", u"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWindow window;
        window.text = c.text;
        // The caret stands behind the last character of each text, all of them plain ASCII, so the
        // byte count is also the character position.
        const auto split = window.objectPathAt(static_cast<int>(c.text.size()), c.oldSyntax);
        // No value means that the caret is in a string; the path and name of those rows are not
        // compared.
        ASSERT_EQ(split.has_value(), !c.inString);
        if (!split)
            continue;
        EXPECT_EQ(split->path, c.path);
        EXPECT_EQ(split->name, c.name);
    }
}

} // namespace
