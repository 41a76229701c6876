// The path expression around a place in a method's text, which the editor looks up as the
// object under the caret.
#include "KorvantCore/methods/PathExpression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathExpression, TakesTheNamesBeforeThePlaceAndTheRestOfItsName) {
    const struct {
        std::u16string text;
        std::size_t index;
        std::u16string expression;
    } cases[] = {
        // Inside the second of three names: the first two with their dot.
        {u"a := Frame.Drain.Cap", 12, u"Frame.Drain"},
        {u"a := Frame.Drain.Cap", 5, u"Frame"},
        // Right behind a name.
        {u"print Drain\n", 11, u"Drain"},
        {u"x := .Models.Frame", 8, u".Models"},
        // An index list stays whole, with its blanks and commas.
        {u"t := Table[1, 2].Cap", 18, u"Table[1, 2].Cap"},
        {u"t := Table[1, 2]", 7, u"Table[1, 2]"},
        // Inside an index list the walk stops at its bracket.
        {u"Table[Row]", 7, u"Row"},
        {u"Märchen := 1", 2, u"Märchen"},
        {u"a + b", 2, u""},
        {u"", 0, u""},
        {u"abc", 99, u"abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " @" + std::to_string(c.index));
        EXPECT_EQ(PathExpression::around(c.text, c.index), c.expression);
    }
}

} // namespace
