#include "KorvantCore/util/NameCompare.h"

#include "tests/support/ExactText.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

int sign(std::int32_t value) {
    return (value > 0) - (value < 0);
}

std::string utf8(std::uint16_t code) {
    return codePointToUtf8(code);
}

struct OrderCase {
    const char* label;
    const char* first;
    const char* second;
    int expected; // sign
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.label;
}

class NameOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, ComparesFoldedAndHashesEqualNamesAlike) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(sign(compareNamesNoCase(c.first, c.second)), c.expected);
    EXPECT_EQ(sign(compareNamesNoCase(c.second, c.first)), -c.expected);
    if (c.expected == 0) {
        EXPECT_EQ(hashNameNoCase(c.first, 2777), hashNameNoCase(c.second, 2777));
        EXPECT_EQ(hashNameNoCase(c.first, 503), hashNameNoCase(c.second, 503));
        EXPECT_EQ(nameBucketByte(c.first), nameBucketByte(c.second));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameOrder,
    testing::Values(OrderCase{"Frame", "Frame", "frame", 0},
                    OrderCase{"Umlaut", "\303\234ber", "\303\274ber", 0},
                    // Capital theta keeps itself; capital sigma folds.
                    OrderCase{"Theta", "\xCE\x98", "\xCE\xB8", -1},
                    OrderCase{"Sigma", "\xCE\xA3", "\xCF\x83", 0},
                    OrderCase{"ShorterFirst", "abc", "abcd", -1},
                    OrderCase{"AsciiBeforeTwoByte", "z", "\xC3\xA9", -1},
                    OrderCase{"TwoByteBeforeThreeByte", "\xC3\xA9", "\xE2\x82\xAC", -1},
                    OrderCase{"BothEmpty", "", "", 0}, OrderCase{"EmptyFirst", "", "a", -1},
                    OrderCase{"AGrave", "\xC3\x80", "\xC3\xA0", 0},
                    // The multiplication sign is no letter; Cyrillic and Armenian capitals fold.
                    OrderCase{"MultiplicationSign", "\xC3\x97", "\xC3\xB7", -1},
                    OrderCase{"Cyrillic", "\xD0\x94", "\xD0\xB4", 0},
                    OrderCase{"Armenian", "\xD4\xB1", "\xD5\xA1", 0},
                    // Long s, sharp s, dotless i and final sigma keep themselves.
                    OrderCase{"LongS", "\xC5\xBF", "s", 1},
                    OrderCase{"SharpS", "\xC3\x9F", "ss", 1},
                    OrderCase{"DotlessI", "\xC4\xB1", "i", 1},
                    OrderCase{"FinalSigma", "\xCF\x82", "\xCF\x83", -1},
                    // Capital I with dot above would fold to one byte: it stays.
                    OrderCase{"CapitalIWithDot", "\xC4\xB0", "\xC4\xB1", -1},
                    // Three-byte characters compare unfolded.
                    OrderCase{"FullwidthUnfolded", "\xEF\xBC\xA1", "\xEF\xBD\x81", -1},
                    // A four-byte character is one character that never folds.
                    OrderCase{"Emoji", "\xF0\x9F\x98\x80Station", "\xF0\x9F\x98\x80station", 0},
                    OrderCase{"EmojiU", "\xF0\x9F\x98\x80\xC3\x9C", "\xF0\x9F\x98\x80\xC3\xBC", 0},
                    OrderCase{"FourByteOrder", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81", -1},
                    OrderCase{"ThreeBeforeFour", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", -1},
                    // A sequence cut short by the terminator is read up to it.
                    OrderCase{"CutTwoByte", "a\xC3", "a", 1},
                    OrderCase{"CutThreeByte", "\xE2\x82", "\xE2\x82\xAC", -1},
                    OrderCase{"CutFourByte", "\xF0\x9F", "\xF0\x9F\x98\x80", -1}),
    ParamName<&OrderCase::label>());

struct CutCase {
    const char* text;
    std::uint32_t lastCode; // the folded code of the cut character, its missing bits 0
    std::uint32_t hash;     // in 2777 buckets
    std::uint32_t bucketByte;
    std::int32_t length;
};

// Every reader of characters stops at the terminator inside a cut sequence; the texts lie on the
// heap in exactly their bytes, so that the sanitizer sees a read behind them.
TEST(NameCompare, CutSequencesEndAtTheTerminatorInEveryReader) {
    const CutCase cases[] = {
        {"a\xC3", 0xE0, ('a' * 64 + 0xE0) % 2777, ('a' + 0xE0) & 0xFF, 2},
        {"\xC3", 0xE0, 0xE0, 0xE0, 1},
        {"\xE2", 0x2000, 0x2000 % 2777, 0x00, 1},
        {"\xE2\x82", 0x2080, 0x2080 % 2777, 0x80, 1},
        {"\xF0\x9F", 0x1F000, 0x1F000 % 2777, 0x00, 1},
        {"\xF0\x9F\x98", 0x1F600, 0x1F600 % 2777, 0x00, 1},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view text = c.text;
        ExactText first(text);
        ExactText second(text);
        ExactText shorter(text.substr(0, text.size() - 1));
        EXPECT_EQ(compareNamesNoCase(first.get(), second.get()), 0);
        EXPECT_GT(compareNamesNoCase(first.get(), shorter.get()), 0);
        EXPECT_LT(compareNamesNoCase(shorter.get(), first.get()), 0);
        EXPECT_EQ(compareNamePrefixNoCase(first.get(), second.get()), 0);
        EXPECT_EQ(compareNamesNoCaseN(first.get(), second.get(), 16), 0);
        EXPECT_LT(compareNamesNoCaseN(shorter.get(), first.get(), 16), 0);
        EXPECT_EQ(hashNameNoCase(first.get(), 2777), c.hash);
        EXPECT_EQ(nameBucketByte(first.get()), c.bucketByte);
        EXPECT_EQ(utf8Length(first.get()), c.length);
        EXPECT_EQ(foldedCodePointAt(first.get() + (text[0] == 'a' ? 1 : 0)), c.lastCode);
        toLowerUtf8InPlace(first.get());
        EXPECT_EQ(std::string_view(first.get()), text);
    }
    // An overlong zero ("\xC0\x80") reads as code 0 like the terminator, yet the text that
    // ended is not read on.
    ExactText ended("a");
    ExactText longer("a\xC0\x80");
    EXPECT_LT(compareNamesNoCaseN(ended.get(), longer.get(), 16), 0);
    EXPECT_LT(compareNamesNoCase(ended.get(), longer.get()), 0);
}

TEST(NameCompare, WorkedHashExample) {
    EXPECT_EQ(hashNameNoCase("ab", 2777), (97u * 64 + 98) % 2777);
    EXPECT_EQ(hashNameNoCase("ab", 2777), 752u);
    EXPECT_EQ(hashNameNoCase("AB", 2777), 752u);
    EXPECT_EQ(hashNameNoCase("", 2777), 0u);
}

TEST(NameCompare, HashReducesBeforeEverySecondCharacter) {
    // a, then b unreduced, then c after a reduction, d unreduced, e after a reduction.
    std::uint32_t n = 503;
    std::uint32_t h = ((('a' * 64 + 'b') % n * 64 + 'c') * 64 + 'd') % n * 64 + 'e';
    EXPECT_EQ(hashNameNoCase("ABCDE", n), h % n);
    // A three- or four-byte code enters unfolded and whole.
    EXPECT_EQ(hashNameNoCase("a\xE2\x82\xAC", 2777), ('a' * 64 + 0x20ACu) % 2777);
    EXPECT_EQ(hashNameNoCase("a\xF0\x9F\x98\x80", 2777), ('a' * 64 + 0x1F600u) % 2777);
}

TEST(NameCompare, PrefixComparisonEndsWithTheSecondText) {
    EXPECT_EQ(compareNamePrefixNoCase("Drain1", "drain"), 0);
    EXPECT_LT(compareNamePrefixNoCase("Drain", "drain1"), 0);
    EXPECT_EQ(compareNamePrefixNoCase("\303\234berlauf", "\303\274ber"), 0);
    // ASCII comes before a two-byte character.
    EXPECT_LT(compareNamePrefixNoCase("Drain", "dr\xC3\xA4"), 0);
}

TEST(NameCompare, LengthLimitedComparison) {
    EXPECT_EQ(compareNamesNoCaseN("LoadModel:x", "loadmodel", 9), 0);
    EXPECT_EQ(compareNamesNoCaseN("LoadModel:x", "loadmodel", 10), ':');
    EXPECT_EQ(compareNamesNoCaseN("load", "load", 10), 0);
    EXPECT_LT(compareNamesNoCaseN("lo", "load", 10), 0);
    // Characters order by their folded codes here.
    EXPECT_LT(compareNamesNoCaseN("\xC3\xA9", "\xE2\x82\xAC", 3), 0);
    EXPECT_GT(compareNamesNoCaseN("\xC3\xA9", "z", 2), 0);
    EXPECT_EQ(compareNamesNoCaseN("\303\234X", "\303\274y", 2), 0);
}

TEST(NameCompare, KeywordComparison) {
    EXPECT_EQ(compareKeywordNoCase("EndSim", "endsim"), 0);
    EXPECT_EQ(compareKeywordNoCase("end", "endsim"), -'s');
    EXPECT_GT(compareKeywordNoCase("endsimx", "endsim"), 0);
    EXPECT_EQ(compareKeywordNoCase("\xC3\x9C", "u"), 1);
    EXPECT_EQ(compareKeywordNoCase("B", "a"), 1);
}

TEST(NameCompare, FoldingFollowsTheLowerCaseMapping) {
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(foldedCodePointAt(std::string(1, c).c_str()), c + 32);
    for (std::uint16_t c = 0xC0; c <= 0xDE; ++c)
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c == 0xD7 ? c : c + 32) << c;
    for (std::uint16_t c = 0x391; c <= 0x3A9; ++c) {
        if (c == 0x3A2) // not assigned
            continue;
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c == 0x398 ? c : c + 32) << c;
    }
    for (std::uint16_t c = 0x400; c <= 0x40F; ++c)
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c + 80) << c;
    for (std::uint16_t c = 0x410; c <= 0x42F; ++c)
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c + 32) << c;
    for (std::uint16_t c = 0x531; c <= 0x556; ++c)
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c + 48) << c;
    // Their lower case needs another number of bytes, or they are lower case already, or they
    // are no letters of Unicode 6.3.
    for (std::uint16_t c : {0x130, 0x23A, 0x23E, 0x17F, 0xDF, 0x131, 0x3C2, 0x37F, 0x528})
        EXPECT_EQ(foldedCodePointAt(utf8(c).c_str()), c) << c;
    EXPECT_EQ(foldedCodePointAt("\xE2\x82\xAC"), 0x20ACu);
    EXPECT_EQ(foldedCodePointAt("\xF0\x9F\x98\x80"), 0x1F600u);
    EXPECT_EQ(foldedCodePointAt(""), 0);
}

TEST(NameCompare, FoldingKeepsEveryCharacterItsLengthAndAgreesWithTheHash) {
    for (std::uint16_t code = 1; code < 0x800; ++code) {
        std::string text = utf8(code);
        std::uint16_t folded = foldedCodePointAt(text.c_str());
        std::string foldedText = utf8(folded);
        ASSERT_EQ(foldedText.size(), text.size()) << code;
        EXPECT_EQ(compareNamesNoCase(text.c_str(), foldedText.c_str()), 0) << code;
        EXPECT_EQ(hashNameNoCase(text.c_str(), 2777), hashNameNoCase(foldedText.c_str(), 2777));
        std::string lowered = text;
        toLowerUtf8InPlace(lowered.data());
        EXPECT_EQ(lowered, foldedText) << code;
    }
}

TEST(NameCompare, LowerCaseInPlace) {
    std::string text =
        "\xC3\x84\xC3\x96\xC3\x9C Ab \xCE\xA3\xCE\x98 \xC4\xB0 \xE2\x82\xAC \x85\x81 \xC3";
    std::size_t length = text.size();
    toLowerUtf8InPlace(text.data());
    EXPECT_EQ(text,
              "\xC3\xA4\xC3\xB6\xC3\xBC ab \xCF\x83\xCE\x98 \xC4\xB0 \xE2\x82\xAC \x85\x81 \xC3");
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(std::strlen(text.c_str()), length);
}

TEST(NameCompare, Utf8Length) {
    EXPECT_EQ(utf8Length("Gr\303\266\303\237e"), 5);
    EXPECT_EQ(utf8Length(""), 0);
    EXPECT_EQ(utf8Length("\342\202\254uro"), 4);
    EXPECT_EQ(utf8Length("\xF0\x9F\x98\x80Station"), 8);
}

// A text longer than any count of 32 bits answers the largest count instead of one wrapped round.
TEST(NameCompare, Utf8LengthOfATextBeyond32Bits) {
    std::string text((std::size_t{1} << 31) + 1, 'a');
    text.replace(0, 2, "\303\266");
    EXPECT_EQ(utf8Length(text.c_str()), std::numeric_limits<std::int32_t>::max());
}

TEST(NameCompare, NameCharacters) {
    for (int code : std::initializer_list<int>{'_', '7', 'a', 'Z', 0xDF, 0x4E00, 0x0661, 0x1885})
        EXPECT_TRUE(isNameCharCode(static_cast<std::uint16_t>(code))) << code;
    // 0x19B0 was a spacing mark in Unicode 6.3; 0x037F was not assigned yet.
    for (int code :
         std::initializer_list<int>{'-', '.', ' ', 0, 0xB2, 0xD7, 0x2160, 0x19B0, 0x037F, 0xD800})
        EXPECT_FALSE(isNameCharCode(static_cast<std::uint16_t>(code))) << code;
    EXPECT_TRUE(isNameCharAt("\xC3\x9F-"));
    EXPECT_TRUE(isNameCharAt("\xE4\xB8\x80"));
    // Beyond U+FFFF the table of name characters ends: even a letter there is none.
    EXPECT_FALSE(isNameCharAt("\xF0\x90\x90\x80"));
    EXPECT_FALSE(isNameCharAt("-\xC3\x9F"));
    EXPECT_FALSE(isNameCharAt(""));
}

TEST(NameCompare, BucketByteSumsLowBytesOfFoldedCodes) {
    EXPECT_EQ(nameBucketByte("ab"), ('a' + 'b') & 0xFFu);
    EXPECT_EQ(nameBucketByte("AB"), nameBucketByte("ab"));
    EXPECT_EQ(nameBucketByte("\xE2\x82\xAC"), 0xACu);
    EXPECT_EQ(nameBucketByte("\xF0\x9F\x98\x81"), 0x01u);
    EXPECT_EQ(nameBucketByte("zzz"), (3u * 'z') & 0xFF);
    EXPECT_EQ(nameBucketByte(""), 0u);
}

TEST(NameCompare, Utf8Encoding) {
    EXPECT_STREQ(codePointToUtf8('A'), "A");
    EXPECT_STREQ(codePointToUtf8(0xE9), "\xC3\xA9");
    EXPECT_STREQ(codePointToUtf8(0x20AC), "\xE2\x82\xAC");

    char buffer[8] = "xxxxxxx";
    char* position = buffer;
    appendUtf8(0xE9, position);
    EXPECT_EQ(position, buffer + 2);
    appendUtf8(0x20AC, position);
    EXPECT_EQ(position, buffer + 5);
    EXPECT_STREQ(buffer, "\xC3\xA9\xE2\x82\xAC");
}

} // namespace
