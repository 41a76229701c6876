/*
 * Checks the conversions between UTF-8, UTF-16 and the current code page, and some helpers that
 * edit text in place. The Convert functions return pointers into a ring of eight buffers shared by
 * all of them, so a result lasts only until eight more buffers have been taken. Several tests
 * count conversions to land on a chosen buffer and see it reused, grown or shrunk. The code page
 * is shared state too, and CodePageTest resets it after each test.
 */
#include "KorvantBase/TextConversion.h"

#include "KorvantBase/ConversionBuffers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace BaseDLL;

namespace {

// Finds the buffer by its address, so it must be asked before the result's buffer is reused; null
// means the pointer is not the start of a buffer.
const ConversionBuffers::Buffer* bufferHolding(const void* result) {
    for (int i = 0; i < ConversionBuffers::count; ++i)
        if (ConversionBuffers::at(i).data == result)
            return &ConversionBuffers::at(i);
    return nullptr;
}

// Brings every buffer that an earlier test grew back to 512 bytes.
void shrinkAllBuffers() {
    // Each call takes the next buffer, so one round of calls reaches all of them wherever the ring
    // stands, and a short text shrinks the one it lands in.
    for (int i = 0; i < ConversionBuffers::count; ++i)
        ConvertToUtf8(u"x");
}

// Code page tests set their own and put the system's back.
class CodePageTest : public testing::Test {
protected:
    // Code page 0 selects the system's.
    void TearDown() override { setCodePage(0); }
};

} // namespace

TEST(ConvertToUnicode, DecodesOneToFourByteSequences) {
    struct Case {
        const char* utf8;
        std::u16string expected;
    };
    // The split literal keeps the "e" out of the hex escape before it, which would otherwise
    // swallow it as another digit. The four-byte sequence becomes two UTF-16 units, a surrogate
    // pair.
    for (const Case& c : {
             Case{"", u""},
             Case{"Station", u"Station"},
             Case{"Gr\xC3\xB6\xC3\x9F"
                  "e",
                  u"Größe"},
             Case{"\xE6\x9D\xB1\xE4\xBA\xAC", u"東京"},
             Case{"\xEF\xBC\xA1\xEF\xBF\xBD", u"\uFF21\uFFFD"},
             Case{"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
         })
        EXPECT_EQ(std::u16string(ConvertToUnicode(c.utf8)), c.expected) << c.utf8;
    EXPECT_EQ(ConvertToUnicode(nullptr), nullptr);
}

TEST(ConvertToUnicode, TruncatedSequencesStopAtTheTerminator) {
    // A lead byte at the very end must not pull the terminator in as a continuation.
    for (const char* text : {"ab\xC3", "ab\xE6\x9D", "ab\xF0\x9F\x98"}) {
        std::u16string converted = ConvertToUnicode(text);
        EXPECT_EQ(converted.substr(0, 2), u"ab");
        // What a cut-off sequence turns into is left open, but it may add at most one unit; a
        // longer result would mean reading past the terminator.
        EXPECT_LE(converted.size(), 3u);
    }
    // A continuation byte without a lead byte is skipped.
    EXPECT_EQ(std::u16string(ConvertToUnicode("\x80x")), u"x");
}

TEST(ConvertToUnicode, EightBuffersRotate) {
    const char16_t* first = ConvertToUnicode("first");
    const char16_t* second = ConvertToUnicode("second");
    // With the two above, these six use up the eight buffers, so the next conversion gets the
    // first one again and the old pointer shows the new text.
    for (int i = 0; i < 6; ++i)
        ConvertToUnicode("filler");
    const char16_t* ninth = ConvertToUnicode("ninth");
    EXPECT_EQ(first, ninth);
    EXPECT_EQ(std::u16string(first), u"ninth");
    EXPECT_EQ(std::u16string(second), u"second");
}

TEST(ConvertToUnicode, BufferShrinksBackAfterALongText) {
    // With its terminator this needs 1001 * 2 = 2002 bytes, more than the 512 a buffer normally
    // has.
    std::string longText(1000, 'x');
    ConvertToUnicode(longText.c_str());
    for (int i = 0; i < 7; ++i)
        ConvertToUnicode("short");
    // Back at the buffer that held the long text.
    const char16_t* shortResult = ConvertToUnicode("0123456789");
    EXPECT_EQ(std::u16string(shortResult), u"0123456789");
    bool found = false;
    for (int i = 0; i < ConversionBuffers::count; ++i) {
        const ConversionBuffers::Buffer& buffer = ConversionBuffers::at(i);
        // Search by the new pointer, as shrinking may have moved the buffer's memory.
        if (reinterpret_cast<const char16_t*>(buffer.data) == shortResult) {
            EXPECT_EQ(buffer.capacity, 512u);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST(ConvertToUtf8, RoundTripsEveryPlane) {
    // Emoji, CJK, the specials and half-width forms at the top of the basic plane, and text
    // around them.
    for (const char* utf8 : {"", "Station",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e",
                             "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\xA7\x85",
                             "\xF0\x9F\x98\x80\xF0\x9F\x9A\x80 \xF0\xA0\x80\x8B",
                             "\xEF\xBC\xA1\xEF\xBD\x9A\xEF\xBF\xA5\xEF\xBF\xBC\xEF\xBF\xBD",
                             "\xEF\xA0\x80\xEF\xBF\xBF"}) {
        // The second conversion writes to the next buffer, so its input stays intact while it is
        // read.
        const char16_t* wide = ConvertToUnicode(utf8);
        EXPECT_STREQ(ConvertToUtf8(wide), utf8);
    }
    EXPECT_EQ(ConvertToUtf8(nullptr), nullptr);
}

// The same texts come out as strings of their own: no rotating buffer is taken, so a result of
// the buffers stays as it was however many conversions follow.
TEST(ToUtf8String, ConvertsEveryPlaneWithoutTheBuffers) {
    struct Case {
        std::u16string_view wide;
        std::string_view utf8;
    };
    // The zero ends the text, as the string view made from this array takes its length from the
    // terminator.
    const char16_t loneSurrogate[] = {u'a', 0xD83D, 0};
    const Case cases[] = {
        {u"", ""},
        {u"Station", "Station"},
        {u"Gr\u00F6\u00DFe", "Gr\xC3\xB6\xC3\x9F"
                             "e"},
        {u"\u6771\u4EAC\u99C5", "\xE6\x9D\xB1\xE4\xBA\xAC\xE9\xA7\x85"},
        {u"\U0001F600 \U0002000B", "\xF0\x9F\x98\x80 \xF0\xA0\x80\x8B"},
        {loneSurrogate, "a\xEF\xBF\xBD"},
    };
    // The loop below makes nine calls for each case, one more than there are buffers, so this text
    // would be overwritten if toUtf8String took any.
    const char* kept = ConvertToUtf8(u"kept");
    for (const Case& c : cases)
        for (int round = 0; round <= ConversionBuffers::count; ++round)
            EXPECT_EQ(toUtf8String(c.wide), c.utf8) << c.utf8;
    EXPECT_STREQ(kept, "kept");
}

TEST(ConvertToUtf8, LoneSurrogatesBecomeReplacementCharacters) {
    // Covers a high surrogate before an ordinary letter, a low one without a high one before it,
    // and a high one at the end. The last two stand in reversed order and so do not form a pair:
    // each gives its own U+FFFD.
    const char16_t lone[] = {u'a', 0xD83D, u'b', 0xDE00, 0xD83D, 0};
    EXPECT_STREQ(ConvertToUtf8(lone), "a\xEF\xBF\xBD"
                                      "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(ConvertToUtf8, GrowsToExactlyTheSizeNeededAndShrinksBack) {
    // An earlier test may have left a larger buffer, which would hide the exact growth checked
    // below.
    shrinkAllBuffers();
    std::u16string longText(3000, u'\u00E9'); // two bytes each in UTF-8
    const char* converted = ConvertToUtf8(longText.c_str());
    EXPECT_EQ(std::string(converted), std::string(ConvertToUtf8(longText.c_str())));
    const ConversionBuffers::Buffer* buffer = bufferHolding(converted);
    ASSERT_NE(buffer, nullptr);
    // 3000 characters of two bytes each and the terminator: 3000 * 2 + 1.
    EXPECT_EQ(buffer->capacity, 6001u);
    EXPECT_EQ(std::string(converted).size(), 6000u);

    // The long text was converted twice and so fills two buffers. These seven calls run round the
    // ring and end on the first of them; the next conversion lands on the second and must shrink
    // it too.
    for (int i = 0; i < ConversionBuffers::count - 1; ++i)
        ConvertToUtf8(u"short");
    const char* shortResult = ConvertToUtf8(u"0123456789");
    EXPECT_STREQ(shortResult, "0123456789");
    EXPECT_EQ(bufferHolding(shortResult)->capacity, 512u);
}

// The four kinds of conversion draw on one ring, whatever their character width, so the ninth call
// reuses the buffer of the first while the second result is still intact.
TEST(TextConversion, NineConversionsOfAnyKindRotate) {
    const char* first = ConvertToUtf8(u"first");
    const char16_t* second = ConvertAnsiToUnicode("second");
    ConvertToAnsi(u"third");
    ConvertToUnicode("fourth");
    ConvertToUtf8(u"fifth");
    ConvertToAnsi(u"sixth");
    ConvertAnsiToUnicode("seventh");
    ConvertToUnicode("eighth");
    const char* ninth = ConvertToAnsi(u"ninth");
    EXPECT_EQ(static_cast<const void*>(first), static_cast<const void*>(ninth));
    EXPECT_STREQ(first, "ninth");
    EXPECT_EQ(std::u16string(second), u"second");
}

TEST(TextConversion, ChainedConversionsTakeTwoBuffers) {
    const char* before = ConvertToUtf8(u"before");
    const char* chained = ConvertAnsiToUtf8("chained");
    // One buffer for the first text, two for the chained conversion and these five make eight, so
    // the first text just survives; one more call overwrites it.
    for (int i = 0; i < 5; ++i)
        ConvertToUtf8(u"filler");
    EXPECT_STREQ(before, "before");
    ConvertToUtf8(u"filler");
    // Eight buffers used since `before`: six conversions and the chained one's two.
    EXPECT_STREQ(before, "filler");
    EXPECT_STREQ(chained, "chained");
}

TEST(TextConversion, NullGivesNull) {
    EXPECT_EQ(ConvertAnsiToUnicode(nullptr), nullptr);
    EXPECT_EQ(ConvertToAnsi(nullptr), nullptr);
    EXPECT_EQ(ConvertAnsiToUtf8(nullptr), nullptr);
    EXPECT_EQ(ConvertUtf8ToAnsi(nullptr), nullptr);
}

TEST_F(CodePageTest, SystemCodePageIsWindows1252) {
    EXPECT_EQ(getCodePage(), 0u);
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two apart.
    const char ansi[] = "\x80 \xE4\xF6\xFC\xC4\xD6\xDC\xDF";
    const char utf8[] = "\xE2\x82\xAC \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F";
    EXPECT_EQ(std::u16string(ConvertAnsiToUnicode(ansi)), u"€ äöüÄÖÜß");
    EXPECT_STREQ(ConvertToAnsi(u"€ äöüÄÖÜß"), ansi);
    EXPECT_STREQ(ConvertAnsiToUtf8(ansi), utf8);
    EXPECT_STREQ(ConvertUtf8ToAnsi(utf8), ansi);
    setCodePage(1252);
    EXPECT_STREQ(ConvertUtf8ToAnsi(ConvertAnsiToUtf8(ansi)), ansi);
}

// The replacement depends on the direction: '?' when going to the code page, U+FFFD when coming
// from it.
TEST_F(CodePageTest, WhatTheCodePageLacksIsReplaced) {
    EXPECT_STREQ(ConvertToAnsi(u"Ω≠x"), "??x");
    // One '?' a unit, as on Windows: a surrogate pair gives two.
    EXPECT_STREQ(ConvertToAnsi(u"\U0001F600"), "??");
    // 0x81 has no character in Windows-1252.
    EXPECT_EQ(std::u16string(ConvertAnsiToUnicode("a\x81z")), u"a\uFFFDz");
}

TEST_F(CodePageTest, OtherCodePages) {
    setCodePage(1251);
    EXPECT_EQ(getCodePage(), 1251u);
    EXPECT_EQ(std::u16string(ConvertAnsiToUnicode("\xC4\xE0")), u"Да");
    EXPECT_STREQ(ConvertToAnsi(u"Да"), "\xC4\xE0");

    // 65001 is UTF-8, so the "ANSI" bytes are decoded as multi-byte sequences and can give
    // surrogate pairs.
    setCodePage(65001);
    EXPECT_EQ(std::u16string(ConvertAnsiToUnicode("\xF0\x9F\x98\x80\xE2\x82\xAC")), u"\U0001F600€");

    // A code page this system cannot convert gives empty texts.
    setCodePage(4711);
    // The result is an empty text, not null, so callers can tell it from a null input only by the
    // pointer.
    EXPECT_STREQ(ConvertToAnsi(u"text"), "");
    EXPECT_EQ(std::u16string(ConvertAnsiToUnicode("text")), u"");
}

TEST_F(CodePageTest, AnsiBuffersGrowAndShrinkBack) {
    shrinkAllBuffers();
    std::string longText(1500, '\xE4');
    const char16_t* wide = ConvertAnsiToUnicode(longText.c_str());
    EXPECT_EQ(std::u16string(wide), std::u16string(1500, u'ä'));
    // Capacity is counted in bytes: (1500 + 1) * 2 for the wide text, and 1500 + 1 for the narrow
    // one below.
    EXPECT_EQ(bufferHolding(wide)->capacity, 3002u);
    const char* narrow = ConvertToAnsi(wide);
    EXPECT_EQ(std::string(narrow), longText);
    EXPECT_EQ(bufferHolding(narrow)->capacity, 1501u);

    // Two buffers were used above, so six more finish the round and the next two conversions meet
    // exactly the two grown ones.
    for (int i = 0; i < ConversionBuffers::count - 2; ++i)
        ConvertToUtf8(u"short");
    const char16_t* shortWide = ConvertAnsiToUnicode("0123456789");
    const char* shortNarrow = ConvertToAnsi(u"0123456789");
    EXPECT_EQ(std::u16string(shortWide), u"0123456789");
    EXPECT_STREQ(shortNarrow, "0123456789");
    EXPECT_EQ(bufferHolding(shortWide)->capacity, 512u);
    EXPECT_EQ(bufferHolding(shortNarrow)->capacity, 512u);
}

TEST(LimitToBasicMultilingualPlane, ReplacesSurrogatesOnly) {
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    // The text is edited in place, one unit for one, so its length stays the same and a surrogate
    // pair becomes two U+FFFD. U+D7FF and U+E000 are the neighbours of the surrogate range and
    // must stay. The loop copies each case because the call writes to it.
    for (Case c : {
             Case{u"a\U0001F600b", u"a\uFFFD\uFFFDb"},
             Case{std::u16string{0xDC00, u'x', 0xD800}, u"\uFFFDx\uFFFD"},
             Case{u"\u00E9\uD7FF\uE000", u"\u00E9\uD7FF\uE000"},
             // Full-width letters and the specials are single units and stay.
             Case{u"\uFF21\uF800\uFFFC\uFFFF", u"\uFF21\uF800\uFFFC\uFFFF"},
             Case{u"", u""},
         }) {
        LimitToBasicMultilingualPlane(c.text.data());
        EXPECT_EQ(c.text, c.expected);
    }
    LimitToBasicMultilingualPlane(nullptr);
}

TEST(PerlToECMAScript, RewritesUnescapedWordBoundaries) {
    struct Case {
        std::u16string pattern;
        std::u16string expected;
    };
    // A boundary is rewritten only if its backslash is not itself escaped, so the number of
    // backslashes before the bracket decides: with two, they form an escaped backslash and the
    // bracket stays; with three, the last one belongs to the bracket and the pair becomes \b. Both
    // forms have two characters, so the pattern can be changed in place.
    for (Case c : {
             Case{u"\\<word\\>", u"\\bword\\b"},
             Case{u"\\\\<", u"\\\\<"},
             Case{u"\\\\\\<", u"\\\\\\b"},
             Case{u"\\\\\\\\>x", u"\\\\\\\\>x"},
             Case{u"\\<\\<a\\>\\>", u"\\b\\ba\\b\\b"},
             Case{u"a<b>c\\", u"a<b>c\\"},
             Case{u"", u""},
         }) {
        // Kept for the failure message, since the call overwrites the pattern; narrowing unit by
        // unit works because the patterns are ASCII.
        std::u16string original = c.pattern;
        PerlToECMAScript(c.pattern.data());
        EXPECT_EQ(c.pattern, c.expected) << std::string(original.begin(), original.end());
    }
    PerlToECMAScript(nullptr);
}

namespace {

struct CutCase {
    const char* text;
    // Counted in bytes, not characters.
    std::size_t limit;
    const char* kept;
};

class CutUtf8 : public testing::TestWithParam<CutCase> {};

TEST_P(CutUtf8, KeepsWholeCharactersWithinTheLimit) {
    std::string text = GetParam().text;
    // The qualification is needed, as the plain name means the fixture class here. A character
    // that would cross the limit is dropped whole: "ab" and a two-byte character cut to 3 bytes
    // leaves "ab", while a two-byte character that ends exactly at limit 2 is kept.
    BaseDLL::CutUtf8(text, GetParam().limit);
    EXPECT_EQ(text, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Texts, CutUtf8,
                         testing::Values(CutCase{"abc", 5, "abc"}, CutCase{"abcdef", 3, "abc"},
                                         CutCase{"ab\xC3\xA9", 3, "ab"},
                                         CutCase{"a\xE2\x82\xAC", 3, "a"},
                                         CutCase{"\xC3\xA9x", 2, "\xC3\xA9"}));

} // namespace
