#include "platform/jt/JtString.h"

#include <gtest/gtest.h>

namespace {

TEST(JtString, Utf8RoundTripKeepsEveryCharacter) {
    const char* texts[] = {"", "Drain", "Förderband Größe", "\xE6\x9D\xB1\xE4\xBA\xAC",
                           "emoji \xF0\x9F\x9A\x9A end"};
    for (const char* text : texts)
        EXPECT_EQ(JtString(text).toUtf8(), text);
    EXPECT_EQ(JtString("\xF0\x9F\x9A\x9A").length(), 2); // a surrogate pair
    EXPECT_EQ(JtString("\xC3\xB6").getConstPtr()[0], u'\u00F6');
}

TEST(JtString, BrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC3", u"\uFFFD"},                     // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate written as UTF-8
        {"\xE2\x82"
         "x",
         u"\uFFFD\uFFFDx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JtString(c.utf8).text(), c.expected) << c.utf8;
    EXPECT_EQ(JtString(std::u16string(u"a\xD800")).toUtf8(), "a\xEF\xBF\xBD");
}

TEST(JtString, FindsAndCutsWithinItsUnits) {
    const JtString path(u"Models.Frame.Drain");
    EXPECT_EQ(path.findLast(u'.'), 12);
    EXPECT_EQ(path.findLast(u'/'), -1);
    EXPECT_EQ(path.subString(13).text(), u"Drain");
    EXPECT_EQ(path.subString(0, 6).text(), u"Models");
    EXPECT_EQ(path.subString(13, 100).text(), u"Drain");
    EXPECT_TRUE(path.subString(18).isEmpty());
    EXPECT_TRUE(path.subString(-1, 2).isEmpty());
    EXPECT_TRUE(JtString(static_cast<const char16_t*>(nullptr)).isEmpty());
}

TEST(JtString, EqualTextsHashAlike) {
    EXPECT_EQ(JtString("Buffer").hash(), JtString(u"Buffer").hash());
    EXPECT_NE(JtString("Buffer").hash(), JtString("buffer").hash());
    EXPECT_EQ(JtString().hash(), 2166136261u);
}

} // namespace
