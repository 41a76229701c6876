// The converter's text: searches, pieces, edits and numbers appended, and searches that step
// over whole characters of a double-byte code page.
#include "Meshvert/frontend/Text.h"

#include "Meshvert/frontend/MultibyteChars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace meshvert {
namespace {

TEST(Text, CopiesAreIndependent) {
    Text first("abc");
    Text copy = first;
    copy += "d";
    EXPECT_STREQ(first.c_str(), "abc");
    EXPECT_STREQ(copy.c_str(), "abcd");
    Text moved = std::move(copy);
    EXPECT_STREQ(moved.c_str(), "abcd");
    // A moved-from Text is empty by its own rule; the language alone promises no such thing for a
    // move.
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_TRUE(Text(static_cast<const char*>(nullptr)).isEmpty());
}

TEST(Text, Searches) {
    const Text text("abcabc");
    EXPECT_EQ(text.find('b', 0), 1);
    EXPECT_EQ(text.find('b', 2), 4);
    // A negative start finds nothing rather than counting as 0, and so does a start at the length,
    // 6.
    EXPECT_EQ(text.find('b', -1), -1);
    EXPECT_EQ(text.find('b', 6), -1);
    EXPECT_EQ(text.find("ca", 0), 2);
    // An empty search text is never a match, neither here nor in findLast.
    EXPECT_EQ(text.find("", 0), -1);
    EXPECT_EQ(text.find("abcabcx", 0), -1);
    EXPECT_EQ(text.findLast('a'), 3);
    // Matches may overlap: "aa" lies in "aaa" at 0 and at 1, and the later start counts.
    EXPECT_EQ(Text("aaa").findLast("aa"), 1);
    EXPECT_EQ(text.findLast("x"), -1);
    EXPECT_EQ(text.findLast(""), -1);
    EXPECT_TRUE(text.contains('c'));
    EXPECT_FALSE(text.contains('z'));
    EXPECT_TRUE(Text(" \t\r\n").isBlank());
    EXPECT_TRUE(Text().isBlank());
    EXPECT_FALSE(Text(" x ").isBlank());
}

TEST(Text, SubstringsAndSplits) {
    const Text text("abcdef");
    Text out;
    // The arguments are a start and a count, where -1 takes the rest. A start equal to the length
    // gives an empty text, while 4 + 3 runs past length 6 and is refused instead of cut short.
    EXPECT_TRUE(text.substring(out, 2, -1));
    EXPECT_STREQ(out.c_str(), "cdef");
    EXPECT_TRUE(text.substring(out, 6, 0));
    EXPECT_STREQ(out.c_str(), "");
    EXPECT_FALSE(text.substring(out, 7, 0));
    EXPECT_FALSE(text.substring(out, 4, 3));

    Vec<Text> parts;
    // Empty pieces are dropped: of the five between these commas only "a" and "b" stay.
    Text(",a,,b,").split(parts, ',');
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_STREQ(parts[0].c_str(), "a");
    EXPECT_STREQ(parts[1].c_str(), "b");
    // The separator string is a set of single characters, not one sequence. Each split also
    // replaces what parts held, as the empty text's zero pieces show.
    Text("x y;z").split(parts, " ;");
    EXPECT_EQ(parts.size(), 3u);
    Text().split(parts, ',');
    EXPECT_EQ(parts.size(), 0u);
}

TEST(Text, Edits) {
    Text text("abc");
    EXPECT_TRUE(text.replace("XYZ", 1, 1));
    EXPECT_STREQ(text.c_str(), "aXYZc");
    text = "abc";
    EXPECT_TRUE(text.replace("", 0, 2));
    EXPECT_STREQ(text.c_str(), "c");
    // The text is "c" here, so a start of 1 is already its end and is refused.
    EXPECT_FALSE(text.replace("x", 1, 1));

    text = "abcdef";
    // Unlike substring, remove cuts a count that is too large down to the rest of the text.
    EXPECT_TRUE(text.remove(1, 100));
    EXPECT_STREQ(text.c_str(), "a");
    text = "abcdef";
    EXPECT_FALSE(text.remove(6, 1));
    EXPECT_TRUE(text.remove(1, 2));
    EXPECT_STREQ(text.c_str(), "adef");

    text.insert("XY", 1);
    EXPECT_STREQ(text.c_str(), "aXYdef");
    // Position 7 lies beyond the length of 6, so nothing is inserted.
    text.insert("Q", 7);
    EXPECT_STREQ(text.c_str(), "aXYdef");

    text = "a(b) c";
    text.removeSpacesAndParentheses();
    EXPECT_STREQ(text.c_str(), "abc");
    text = "a--b-c";
    text.replaceChars("-", '_');
    EXPECT_STREQ(text.c_str(), "a__b_c");

    text = "3d-Model (x)";
    // The hyphen, space and parentheses go, and an underscore is put before a leading digit.
    text.makeIdentifier();
    EXPECT_STREQ(text.c_str(), "_3dModelx");
    text = "a_b";
    text.makeIdentifier();
    EXPECT_STREQ(text.c_str(), "a_b");

    text = "MiXed";
    text.toLower();
    EXPECT_STREQ(text.c_str(), "mixed");
    text.toUpper();
    EXPECT_STREQ(text.c_str(), "MIXED");
    text.clear();
    EXPECT_TRUE(text.isEmpty());
}

TEST(Text, NumbersAndFormats) {
    Text text;
    // A float is written with six decimals, a double in its short form. The NUL character adds
    // nothing, so 8 follows -7 directly and reads as "-78".
    text += 1.5f;
    text += ' ';
    text += 1.5;
    text += ' ';
    text += -7;
    text += '\0';
    text += 8ul;
    EXPECT_STREQ(text.c_str(), "1.500000 1.5 -78");
    EXPECT_TRUE(text.format("%d", 5));
    EXPECT_STREQ(text.c_str(), "5");
    // The formatted result has 200 + 1 + 2 = 203 characters, which checks that long output is not
    // cut.
    const std::string long200(200, 'x');
    text.format("%s|%d", long200.c_str(), 12);
    EXPECT_EQ(text.length(), 203);
    text.assign("abcdef", 3);
    EXPECT_STREQ(text.c_str(), "abc");
    text.append(nullptr);
    text.insert(nullptr, 0);
    EXPECT_STREQ(text.c_str(), "abc");
}

TEST(Text, WritableBufferLengthFromItsTerminator) {
    Text text;
    // Writing through the pointer bypasses the length, so the length has to come from the
    // terminator; the append then continues after "abc", not after 10 characters.
    char* chars = text.buffer(10);
    std::strcpy(chars, "abc");
    EXPECT_EQ(text.length(), 3);
    text += "d";
    EXPECT_STREQ(text.c_str(), "abcd");
}

TEST(Text, ReadsOneLineFromAStream) {
    std::istringstream in("first line\n\nlast");
    Text text;
    in >> text;
    EXPECT_STREQ(text.c_str(), "first line");
    in >> text;
    // An empty line leaves the text empty and the stream failed, so reading on does not reach
    // "last" while that state stands.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(in.fail());
    std::ostringstream out;
    out << Text("shown");
    EXPECT_EQ(out.str(), "shown");
}

// A double-byte code page: a byte from 0x81 on starts a character of two bytes, whose second
// byte may be a backslash.
int twoBytes() {
    return 2;
}

// Returns 0 at the terminator. A lead byte directly before the terminator counts as one byte, so
// that a search does not step over the end.
int doubleByteLength(const char* s, std::size_t) {
    if (!*s)
        return 0;
    return static_cast<unsigned char>(*s) >= 0x81 && s[1] ? 2 : 1;
}

// The two functions are set for the whole process, so the destructor puts null back before the
// next test runs.
class DoubleByteCodePage : public testing::Test {
protected:
    DoubleByteCodePage() {
        setMaxCharBytesFunction(twoBytes);
        setMblenFunction(doubleByteLength);
    }
    ~DoubleByteCodePage() override {
        setMaxCharBytesFunction(nullptr);
        setMblenFunction(nullptr);
    }
};

TEST_F(DoubleByteCodePage, SecondBytesAreNoCharactersOfTheirOwn) {
    // Backslashes stand at bytes 1, 5 and 7, but those at 1 and 7 are second bytes of a character.
    // Only the one at 5 separates.
    const Text path("\x81\\dir\\\x82\\");
    EXPECT_EQ(path.find('\\', 0), 5);
    EXPECT_EQ(path.findLast('\\'), 5);
    Vec<Text> parts;
    path.split(parts, '\\');
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_STREQ(parts[0].c_str(), "\x81\\dir");
    EXPECT_STREQ(parts[1].c_str(), "\x82\\");
    // The span counts bytes: two for the double-byte character and one for "a".
    EXPECT_EQ(spanNotOf("\x81\\a\\", "\\"), 3u);
}

TEST(AsciiCharacters, Classes) {
    EXPECT_TRUE(isAsciiLetter('q') && isAsciiLetter('Q') && !isAsciiLetter('1'));
    EXPECT_TRUE(isAsciiDigit('0') && !isAsciiDigit('a'));
    EXPECT_TRUE(isAsciiLower('z') && !isAsciiLower('Z'));
    // 0xC4 is a capital letter in Latin-1 but lies outside ASCII.
    EXPECT_TRUE(isAsciiUpper('Z') && !isAsciiUpper(0xC4));
    // 11, the vertical tab, is within the white space range 9 to 13; 14 is just past it.
    EXPECT_TRUE(isAsciiSpace(' ') && isAsciiSpace(11) && !isAsciiSpace(14));
}

} // namespace
} // namespace meshvert
