/*
 * Checks the UTF-16 string: conversion from and to UTF-8 and Latin-1, searching and cutting,
 * hashing and splitting of paths. Lengths and positions count 16-bit units, not characters, so a
 * character outside the basic plane counts as two. Broken input is replaced and positions outside
 * the text give empty results.
 */
#include "platform/jt/JtString.h"

#include <gtest/gtest.h>

namespace {

TEST(JtString, Utf8RoundTripKeepsEveryCharacter) {
    const char* texts[] = {"", "Drain", "Förderband Größe", "\xE6\x9D\xB1\xE4\xBA\xAC",
                           "emoji \xF0\x9F\x9A\x9A end"};
    for (const char* text : texts)
        EXPECT_EQ(JtString(text).toUtf8(), text);
    EXPECT_EQ(JtString("\xF0\x9F\x9A\x9A").length(), 2); // a surrogate pair
    // The bytes C3 B6 carry the bits of F6, one unit.
    EXPECT_EQ(JtString("\xC3\xB6").getConstPtr()[0], u'\u00F6');
}

TEST(JtString, BrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* utf8;
        std::u16string expected;
    };
    // Each byte that cannot be decoded gives one replacement character, and reading resumes at the
    // next byte, so the x after a cut sequence survives. The literals are split because a hex
    // escape would otherwise take in a following b.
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
    // A surrogate without its partner has no UTF-8 form and is written as U+FFFD, the bytes EF BF
    // BD.
    EXPECT_EQ(JtString(std::u16string(u"a\xD800")).toUtf8(), "a\xEF\xBF\xBD");
}

TEST(JtString, FindsAndCutsWithinItsUnits) {
    const JtString path(u"Models.Frame.Drain");
    EXPECT_EQ(path.findLast(u'.'), 12);
    EXPECT_EQ(path.findLast(u'/'), -1);
    EXPECT_EQ(path.subString(13).text(), u"Drain");
    EXPECT_EQ(path.subString(0, 6).text(), u"Models");
    // The text has 18 units: a count of 100 is cut to the 5 that remain after 13, and a start of
    // 18 leaves nothing. A negative start gives an empty string and is not moved to 0.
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

namespace {

TEST(JtString, PathPartsAsTheConverterNamesItsOutput) {
    struct Case {
        const char* path;
        const char* base;
        const char* folder;
        const char* withoutExtension;
    };
    // Both kinds of slash separate folders. The last dot of the name starts the extension, so
    // plant.tar.gz loses just .gz, while a dot that begins the name, or lies in a folder, does not
    // count. A path without a folder gives a single dot, and a file at the root keeps the slash.
    const Case cases[] = {
        {"C:\\tmp\\out.jt", "out.jt", "C:\\tmp", "C:\\tmp\\out"},
        {"models/plant.wrl", "plant.wrl", "models", "models/plant"},
        {"plant.tar.gz", "plant.tar.gz", ".", "plant.tar"},
        {"./", "", ".", "./"},
        {"/scene.wrl", "scene.wrl", "/", "/scene"},
        {"dir.v2/.hidden", ".hidden", "dir.v2", "dir.v2/.hidden"},
        {"noextension", "noextension", ".", "noextension"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(JtString(k.path).basename().toUtf8(), k.base) << k.path;
        EXPECT_EQ(JtString(k.path).dirname().toUtf8(), k.folder) << k.path;
        EXPECT_EQ(JtString(k.path).removeExtension().toUtf8(), k.withoutExtension) << k.path;
    }
    EXPECT_EQ(JtString("C:\\tmp\\out.jt").basename().removeExtension().toUtf8(), "out");
}

TEST(JtString, BufferTakesWholeCharactersUpToItsSize) {
    char buffer[8];
    // The text takes 1 + 1 + 2 + 2 + 1 = 7 bytes, and the closing zero fills the eighth exactly.
    ASSERT_TRUE(JtString("Gr\xC3\xB6\xC3\x9F"
                         "e")
                    .toBuffer(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Gr\xC3\xB6\xC3\x9F"
                         "e");
    // The size includes the closing zero, so 6 leaves five bytes for text. A shortened result
    // still counts as success.
    ASSERT_TRUE(JtString("Gr\xC3\xB6\xC3\x9F"
                         "e")
                    .toBuffer(buffer, 6));
    // Five bytes would end inside the ß.
    EXPECT_STREQ(buffer, "Gr\xC3\xB6");
    EXPECT_FALSE(JtString("x").toBuffer(buffer, 0));
    EXPECT_FALSE(JtString("x").toBuffer(nullptr, 4));
    JtString text("Band");
    text.append(JtString(" 1"));
    EXPECT_EQ(text.toUtf8(), "Band 1");
    text.setString(u"neu");
    EXPECT_EQ(text.toUtf8(), "neu");
}

} // namespace

namespace {

TEST(JtStringCodePage, EachCharacterBecomesOneByteOfLatin1) {
    // "Größe 100%", then a Euro sign and an emoji beyond the page.
    const JtString text(u"Gr\u00F6\u00DFe 100%\u20AC\U0001F600!");
    // The two letters keep their code points F6 and DF as bytes. The emoji is two units in the
    // string but gives one question mark, so the conversion goes by character.
    EXPECT_EQ(Jt::convertToMBCS(text), "Gr\xF6\xDF"
                                       "e 100%?"
                                       "?!");
    EXPECT_EQ(Jt::convertToMBCS(JtString()), "");
}

} // namespace
