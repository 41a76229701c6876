#include "KorvantBase/TextPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SearchCase {
    const char16_t* text;
    const char16_t* pattern;
    bool valid;
    const char16_t* match;
};

TEST(TextPattern, SearchesFindTheFirstMatchInECMAScriptSyntax) {
    const SearchCase cases[] = {
        {u"order 4711", u"[0-9]+", true, u"4711"},
        {u"Grüße", u"ü.", true, u"üß"},
        {u"a1b2", u"\\d", true, u"1"},
        {u"abc", u"x", true, u""},
        {u"line\n", u"line$", true, u""}, // "$" only at the very end
        {u"\u00e4", u"\\u00e4", true, u"\u00e4"},
        {u"a(b", u"(", false, u""},
        {u"abc", u"[", false, u""},
    };
    for (const SearchCase& c : cases) {
        TextPattern pattern(c.pattern);
        EXPECT_EQ(pattern.valid(), c.valid);
        std::u16string match = u"kept";
        EXPECT_EQ(pattern.search(c.text, match), c.valid);
        EXPECT_EQ(match, c.match);
    }
}

struct ReplaceCase {
    const char16_t* text;
    const char16_t* pattern;
    const char16_t* format;
    const char16_t* replaced;
};

TEST(TextPattern, ReplacementsFollowTheECMAScriptFormat) {
    const ReplaceCase cases[] = {
        {u"a-b-c", u"-", u"+", u"a+b+c"},
        {u"2024-01-31", u"(\\d+)-(\\d+)-(\\d+)", u"$3.$2.$1", u"31.01.2024"},
        {u"abc", u"b", u"[$&]", u"a[b]c"},
        {u"abc", u"b", u"[$`|$']", u"a[a|c]c"},
        {u"abc", u"b", u"$$", u"a$c"},
        {u"abc", u"(b)", u"$2", u"a$2c"},
        {u"abc", u"", u"-", u"-a-b-c-"},
        {u"aaa", u"a*", u"x", u"xx"},
        {u"x\U0001F600y", u"", u"-", u"-x-\U0001F600-y-"},
        // A surrogate without its partner is one character: the one after it is not skipped.
        {u"\xD800" u"ab", u"a|", u"-", u"-\xD800--b-"},
    };
    for (const ReplaceCase& c : cases) {
        std::u16string replaced;
        EXPECT_TRUE(TextPattern(c.pattern).replace(c.text, c.format, replaced));
        EXPECT_EQ(replaced, c.replaced);
    }
}

// The matcher keeps its state on the heap: a text far longer than any stack would allow one
// frame per character is matched whole.
TEST(TextPattern, LongTextsMatchWithoutRunningOutOfStack) {
    std::u16string text(200000, u'a');
    text += u"b";
    std::u16string match;
    ASSERT_TRUE(TextPattern(u"(a|b)*").search(text, match));
    EXPECT_EQ(match.size(), text.size());
    std::u16string replaced;
    ASSERT_TRUE(TextPattern(u"(a)").replace(text, u"$1", replaced));
    EXPECT_EQ(replaced, text);
}

// A search whose backtracking grows beyond the matcher's limits is given up and fails.
TEST(TextPattern, AMatchTooCostlyToFinishFails) {
    std::u16string text(40, u'a');
    text += u"b";
    std::u16string match = u"kept";
    EXPECT_FALSE(TextPattern(u"^(a|aa)*$").search(text, match));
    EXPECT_EQ(match, u"");
}

} // namespace
