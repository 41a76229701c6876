/*
 * Checks that trimmedText strips characters of a given set from both ends of a text and leaves
 * those inside alone.
 */
#include "KorvantCore/util/TrimmedText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(TrimmedTextTest, OnlyTheBlanksAroundTheTextGo) {
    struct Case {
        std::string_view text;
        std::string_view blanks;
        std::string trimmed;
    };
    // In " \tA B\t " the inner blank stays. A text of blanks alone becomes empty. With " \t" a
    // closing "\r\n" also shields any blanks before it.
    const Case cases[] = {
        {"Method", " \t", "Method"},
        {" \tA B\t ", " \t", "A B"},
        {"  \t ", " \t", ""},
        {"", " \t", ""},
        // A line's end stays unless the blanks name it.
        {" name\r\n", " \t", "name\r\n"},
        {" name\r\n", lineBlanks, "name"},
        {"\n\"a b\"\r", lineBlanks, "\"a b\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(trimmedText(c.text, c.blanks), c.trimmed);
    }
    EXPECT_EQ(trimmedText("\t.Models.Frame "), ".Models.Frame") << "blanks and tabs by default";
}
