// Replacing a search text in a method's source: literal texts match only themselves, whole words
// only whole words, matches never overlap, the replacement goes in as written, and the method
// is compiled again.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/FindReplaceValues.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class MethodCoreReplaceTest : public TimedRunTest {};

// Fills in the two texts alone and leaves the options at their defaults, which search literally; a
// test that wants another kind of search sets its option afterwards.
FindReplaceValues values(const char* find, const char* replaceBy) {
    FindReplaceValues result;
    result.find = BaseDLL::toUnicodeString(find);
    result.replaceBy = BaseDLL::toUnicodeString(replaceBy);
    return result;
}

TEST_F(MethodCoreReplaceTest, EveryMatchIsReplacedByTheTextAsWritten) {
    // Each mode switches on one of the three options below, and literal leaves them all off. No
    // case combines two options.
    enum Mode { literal, caseSensitive, wholeWord, pattern };
    struct Case {
        const char* what;
        const char* source;
        const char* find;
        const char* replaceBy;
        Mode mode;
        const char* replaced;
        int count;
    };
    // The sources start with "--", a comment of the method language, so whatever is put in still
    // compiles. In "-- aaa" the search for "aa" takes the first two letters and goes on behind
    // them, where a single "a" is no match: "-- Xa", count 1. With a pattern, "$1" goes in as
    // these two characters, although the group "(a)" has matched.
    const Case cases[] = {
        {"a dot is a dot", "-- axb a.b", "a.b", "X", literal, "-- axb X", 1},
        {"parentheses are themselves", "-- f(x) g(x) f(x)", "f(x)", "h", literal, "-- h g(x) h", 2},
        {"a question mark is itself", "-- ab a?b", "a?b", "X", literal, "-- ab X", 1},
        {"a caret is itself", "-- x^2 x2", "x^2", "sq", literal, "-- sq x2", 1},
        {"every metacharacter is itself", "-- \\^$.|?*+()[]{} \\d", "\\^$.|?*+()[]{} \\d", "ok",
         literal, "-- ok", 1},
        {"a backslash before a letter is itself", "-- a\\qb", "\\q", "-", literal, "-- a-b", 1},
        {"case does not count unless asked", "-- Count count", "count", "n", literal, "-- n n", 2},
        {"case counts when asked", "-- Count count", "count", "n", caseSensitive, "-- Count n", 1},
        {"a whole word leaves longer words", "-- count counter count", "count", "n", wholeWord,
         "-- n counter n", 2},
        {"matches do not overlap", "-- aaa", "aa", "X", literal, "-- Xa", 1},
        {"group references are not expanded", "-- ab", "(a)b", "$1", pattern, "-- $1", 1},
        {"word boundaries as users type them", "-- ab abc", "\\<ab\\>", "X", pattern, "-- X abc",
         1},
        {"nothing found changes nothing", "-- abc", "xyz", "X", literal, "-- abc", 0},
        {"text beyond ASCII keeps its place", "-- grün a.b", "a.b", "ä", literal, "-- grün ä", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMethod* edited = methodInFrame("edited", c.source);
        FindReplaceValues asked = values(c.find, c.replaceBy);
        asked.matchCase = c.mode == caseSensitive;
        asked.wholeWord = c.mode == wholeWord;
        asked.regularExpression = c.mode == pattern;
        bool compileFailed = false;
        // The result is the number of places replaced, so a search without a match gives 0, and
        // even then the method must be compiled at the end.
        EXPECT_EQ(edited->core().replaceInMethod(asked, compileFailed), c.count);
        EXPECT_STREQ(edited->core().source(), c.replaced);
        EXPECT_FALSE(compileFailed);
        EXPECT_TRUE(edited->core().isCompiled());
        edited->destroyNow();
    }
}

TEST_F(MethodCoreReplaceTest, AMethodThatNoLongerCompilesSaysSo) {
    TestMethod* edited = methodInFrame("edited", "print 1\n");
    bool compileFailed = false;
    // The count is 1 although the new text does not compile: the replacement is kept, and the
    // failure is told through the flag.
    EXPECT_EQ(edited->core().replaceInMethod(values("1", "("), compileFailed), 1);
    EXPECT_STREQ(edited->core().source(), "print (\n");
    EXPECT_TRUE(compileFailed);
    EXPECT_TRUE(edited->core().hasSyntaxError());
}

TEST_F(MethodCoreReplaceTest, AnInvalidPatternReplacesNothingAndTellsWhy) {
    TestMethod* edited = methodInFrame("edited", "print 1\n");
    FindReplaceValues asked = values("(1", "2");
    asked.regularExpression = true;
    console.output.clear();
    bool compileFailed = false;
    // The returned 0 is the same as for a text that was not found, so the console line is what
    // tells the user that the pattern was at fault.
    EXPECT_EQ(edited->core().replaceInMethod(asked, compileFailed), 0);
    EXPECT_STREQ(edited->core().source(), "print 1\n");
    const Lines shown = console.lines();
    // The message is looked for among the lines instead of being compared with the whole output,
    // so other lines may stand beside it.
    EXPECT_NE(
        std::find(shown.begin(), shown.end(),
                  "Invalid regular expression: The expression contained an unmatched '(' or ')'."),
        shown.end());
    EXPECT_TRUE(edited->core().isCompiled()) << "compiled again all the same";
}

TEST_F(MethodCoreReplaceTest, AMethodInheritingItsSourceIsLeftAlone) {
    TestMethod* origin = methodInFrame("origin", "-- a.b\n");
    auto* derived = static_cast<Method*>(origin->cloneObject(NwObj::modeDerive));
    ASSERT_FALSE(derived->core().ownsSource());
    bool compileFailed = false;
    // The text "a.b" does occur in the inherited source, but replacing it here would either change
    // the origin for its other heirs or quietly give this method a source of its own. Neither
    // happens and the count is 0.
    EXPECT_EQ(derived->core().replaceInMethod(values("a.b", "X"), compileFailed), 0);
    EXPECT_FALSE(derived->core().ownsSource());
    EXPECT_STREQ(origin->core().source(), "-- a.b\n");
    derived->destroyNow();
}

} // namespace
