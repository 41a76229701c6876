/*
 * Drives the reader directly on small texts, below the level of nodes: header, white space,
 * numbers, words, strings and error messages. Each text starts with a header line unless the
 * header is what is tested, because the first request also checks the header. Requests on one
 * input share its position and line count, so their order matters, and many tests read once more
 * to see exactly where the previous request stopped.
 */
#include "Meshvert/parsers/vrml1/QvReader.h"

#include "Meshvert/parsers/vrml1/QvCube.h"
#include "tests/Meshvert/parsers/vrml1/Vrml1TestInput.h"
#include "tests/support/TestLocales.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

// glibc keeps the locale search path that LOCPATH gives setlocale and never frees it.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name, which is why it needs C linkage, and ignores
    // leaks whose call stack matches the pattern.
    return "leak:__argz_add_sep\n";
}

namespace meshvert {
namespace {

using test::readError;
using test::TextInput;

TEST(QvReader, TakesTheVersionFromTheHeaderLine) {
    struct Case {
        const char* text;
        float version;
        bool headerOk;
        const char* firstWord;
    };
    // A header can give a version and still be refused, as V2.0 does, while another format gives
    // 0. Text without a header counts as version 1.0, and its first word must not be lost to the
    // check.
    const Case cases[] = {
        {"#VRML V1.0 ascii and more\nCube", 1.0f, true, "Cube"},
        {"#VRML V1.0 ascii\r\nCube", 1.0f, true, "Cube"},
        {"#Inventor V2.1 ascii\nSphere", 0.0f, false, "Sphere"},
        {"#VRML V2.0 utf8\nShape", 2.0f, false, "Shape"},
        {"Cone {}", 1.0f, false, "Cone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextInput input(c.text);
        QvAtom word;
        // A failed header check fails the one request that ran it; the next reads on.
        if (!c.headerOk) {
            EXPECT_FALSE(input.reader.readIdentifier(word));
        }
        ASSERT_TRUE(input.reader.readIdentifier(word));
        EXPECT_EQ(word.view(), c.firstWord);
        EXPECT_EQ(input.reader.version(), c.version);
        EXPECT_EQ(input.reader.headerOk(), c.headerOk);
    }
}

TEST(QvReader, CountsLinesThroughCommentsAndLineBreaks) {
    TextInput input("#VRML V1.0 ascii\r\n# a comment\r\n\r\n  Cube\n\n\"two\nlines\" x");
    QvAtom word;
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_EQ(input.reader.line(), 4);
    QvText text;
    ASSERT_TRUE(input.reader.readString(text));
    EXPECT_EQ(text.view(), "two\nlines");
    EXPECT_EQ(input.reader.line(), 7);
}

TEST(QvReader, ReportsACommentThatRunsToTheEnd) {
    TextInput input("#VRML V1.0 ascii\nCube # no newline");
    QvAtom word;
    ASSERT_TRUE(input.reader.readIdentifier(word));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(input.reader.skipSpace());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              readError("EOF reached before end of comment", 2));
    // Success with an empty word is how the end of the input looks here, so callers must test the
    // word as well as the result.
    EXPECT_TRUE(input.reader.readIdentifier(word));
    EXPECT_TRUE(word.isEmpty());
}

TEST(QvReader, ReadsIntegersWithTheirBase) {
    struct Case {
        const char* text;
        bool read;
        std::int32_t value;
        char next;
    };
    // A leading 0 means octal, and 0x hexadecimal, with a small x only. In "09" the 9 is consumed
    // although it is no octal digit, giving 0, whereas in "0xg" the x is left for the next
    // request. Numbers out of range stop at the nearest limit. A lone sign fails but has been
    // consumed, so the space comes next.
    const Case cases[] = {
        {"0x1F,", true, 31, ','},
        {"010 ", true, 8, ' '},
        {"09]", true, 0, ']'},
        {"-12x", true, -12, 'x'},
        {"+7", true, 7, QvReader::noCharacter},
        {"0xg", true, 0, 'x'},
        {"0X1", true, 0, 'X'},
        {"x", false, 0, 'x'},
        {"- 1", false, 0, ' '},
        {"99999999999", true, 2147483647, QvReader::noCharacter},
        {"-99999999999", true, -2147483647 - 1, QvReader::noCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextInput input(std::string("#VRML V1.0 ascii\n") + c.text);
        std::int32_t value = 0;
        EXPECT_EQ(input.reader.readInt(value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
        char next;
        input.reader.readChar(next);
        EXPECT_EQ(next, c.next);
    }
}

TEST(QvReader, ReadsUnsignedAndShortIntegers) {
    TextInput input("#VRML V1.0 ascii\n0xFFFFFFFF -1 70000");
    std::uint32_t unsignedValue = 0;
    EXPECT_TRUE(input.reader.readUInt(unsignedValue));
    EXPECT_EQ(unsignedValue, 0xFFFFFFFFu);
    // The refused -1 must stay in the input, because the next request reads it as a short.
    EXPECT_FALSE(input.reader.readUInt(unsignedValue));
    std::int16_t shortValue = 0;
    EXPECT_TRUE(input.reader.readShort(shortValue));
    EXPECT_EQ(shortValue, -1);
    EXPECT_TRUE(input.reader.readShort(shortValue));
    // Shorts wrap where the 32-bit integers above stop at their limits: 70000 becomes 4464.
    EXPECT_EQ(shortValue, static_cast<std::int16_t>(70000 - 65536));
}

TEST(QvReader, ReadsFloatingPointNumbers) {
    struct Case {
        const char* text;
        bool read;
        float value;
    };
    // Digits may be absent on one side of the full stop but not on both, and an exponent needs at
    // least one digit.
    const Case cases[] = {
        {"1e5", true, 1e5f},        {"-.5", true, -0.5f}, {"+2.", true, 2.0f},  {"5.", true, 5.0f},
        {"3.25E-2", true, 0.0325f}, {"7", true, 7.0f},    {"1e", false, 0.0f},  {".", false, 0.0f},
        {"-", false, 0.0f},         {"e5", false, 0.0f},  {"1e+", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextInput input(std::string("#VRML V1.0 ascii\n") + c.text);
        float value = 0.0f;
        EXPECT_EQ(input.reader.readFloat(value), c.read);
        if (c.read) {
            EXPECT_FLOAT_EQ(value, c.value);
        }
    }
}

TEST(QvReader, ReadsNumbersBeyondFloatAsInfinityOrZeroOfTheirSign) {
    const float infinity = std::numeric_limits<float>::infinity();
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        float value;
    };
    // Digits and exponent have to be weighed together: 400 zeros and a 1 after the full stop make
    // 1e-401, yet with e500 that is 1e99, still too large for a float. An exponent too long for an
    // integer must not wrap round, and 1e-40 must survive as a subnormal number.
    const Case cases[] = {
        {"1e300", infinity},         {"-1e300", -infinity},
        {"1e400", infinity},         {"-1.5e400", -infinity},
        {"1" + zeros, infinity},     {"0.00" + zeros + "1e-1", 0.0f},
        {"1.5e-400", 0.0f},          {"-1e-400", -0.0f},
        {"0." + zeros + "1", 0.0f},  {"0." + zeros + "1e500", infinity},
        {"1e99999999999", infinity}, {"+1e-99999999999", 0.0f},
        {"1e-40", 1e-40f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        TextInput input("#VRML V1.0 ascii\n" + c.text);
        // Starts at a value that no case expects, so a request that leaves it unset is noticed.
        float value = 1.0f;
        ASSERT_TRUE(input.reader.readFloat(value));
        EXPECT_EQ(value, c.value);
        // Needed because -0.0f compares equal to 0.0f.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

TEST(QvReader, ReadsNumbersWithAFullStopUnderADecimalCommaLocale) {
    const std::string name = "comma_XX.UTF-8";
    if (!TestLocales::get().build(name, KORVANT_FIXTURES "/locales/comma-decimal.locale", "UTF-8"))
        GTEST_SKIP() << "localedef cannot build the comma-decimal locale here";
    const ScopedLocale comma(LC_NUMERIC, name);
    // Without this the test could pass under a locale that uses the full stop anyway.
    ASSERT_TRUE(comma.active());
    // The ordinary number stands between two out of range, so both kinds of result are checked
    // under the comma locale.
    TextInput input("#VRML V1.0 ascii\n1.5e-400 2.5 -1.5e400");
    float value = 1.0f;
    ASSERT_TRUE(input.reader.readFloat(value));
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(input.reader.readFloat(value));
    EXPECT_EQ(value, 2.5f);
    ASSERT_TRUE(input.reader.readFloat(value));
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
}

TEST(QvReader, TakesBytesAbove127ForNeitherLettersNorDigitsInAnyLocale) {
    // In an eight-bit locale the C library's classes make such bytes letters.
    const std::string name = "latin_XX.ISO-8859-1";
    if (!TestLocales::get().build(name, "de_DE", "ISO-8859-1"))
        GTEST_SKIP() << "localedef cannot build a Latin-1 locale here";
    const ScopedLocale latin(LC_CTYPE, name);
    ASSERT_TRUE(latin.active());
    // The literal is split because b is also a hexadecimal digit and would otherwise become part
    // of the escape.
    TextInput input("#VRML V1.0 ascii\na\xE4 \xE4" "b");
    QvAtom word;
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_EQ(word.view(), "a");
    char c;
    ASSERT_TRUE(input.reader.readChar(c));
    EXPECT_EQ(c, '\xE4');
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_TRUE(word.isEmpty());
    QvCube cube;
    cube.setNodeName(QvAtom::intern("\xE4" "b\x7F"));
    // The high byte may stay inside a name but cannot begin one, so an underscore goes in front;
    // the control character at the end is replaced.
    EXPECT_EQ(cube.nodeName().view(), "_\xE4" "b_");
}

TEST(QvReader, ReadsIdentifiersOfAtMost255Characters) {
    const std::string longName(300, 'n');
    TextInput input("#VRML V1.0 ascii\n" + longName + " _a1{ 1x");
    QvAtom word;
    ASSERT_TRUE(input.reader.readIdentifier(word));
    // The 45 characters beyond the limit are consumed and dropped; otherwise the next word would
    // be the rest of this one and not "_a1".
    EXPECT_EQ(word.view(), longName.substr(0, 255));
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_EQ(word.view(), "_a1");
    // A brace begins no identifier: the word comes back empty and the brace stays for readChar
    // below. The same goes for the digit in "1x".
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_TRUE(word.isEmpty());
    char c;
    input.reader.readChar(c);
    EXPECT_EQ(c, '{');
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_TRUE(word.isEmpty());
}

TEST(QvReader, ReadsQuotedAndPlainStrings) {
    const std::string longWord(700, 'w');
    TextInput input("#VRML V1.0 ascii\n\"say \\\"hi\\\" \\n\" plain{[,]} " + longWord + " \"open");
    QvText text;
    ASSERT_TRUE(input.reader.readString(text));
    // Only the escaped quotes lose their backslash; the backslash before n stays as written.
    EXPECT_EQ(text.view(), "say \"hi\" \\n");
    ASSERT_TRUE(input.reader.readString(text));
    // An unquoted string runs to the next white space, so brackets, commas and braces belong to
    // it.
    EXPECT_EQ(text.view(), "plain{[,]}");
    ASSERT_TRUE(input.reader.readString(text));
    EXPECT_EQ(text.view(), longWord);
    ASSERT_TRUE(input.reader.readString(text));
    // The end of the input closes an open quote, and only the request after that fails.
    EXPECT_EQ(text.view(), "open");
    EXPECT_FALSE(input.reader.readString(text));
}

TEST(QvReader, ReadsAnUnterminatedQuoteOfMegabytesToTheEnd) {
    const std::string body(8 << 20, 'q');
    TextInput input("#VRML V1.0 ascii\n\"" + body);
    QvText text;
    ASSERT_TRUE(input.reader.readString(text));
    EXPECT_EQ(text.length(), body.size());
    EXPECT_EQ(text.view(), body);
}

TEST(QvReader, ReadsAWordPutBackFirst) {
    TextInput input("#VRML V1.0 ascii\nrest");
    QvAtom word;
    input.reader.putBack("first");
    input.reader.putBack("second");
    ASSERT_TRUE(input.reader.readIdentifier(word));
    // A second word put back replaces the first, and it joins the file's text with no break
    // between them.
    EXPECT_EQ(word.view(), "secondrest");
    input.reader.putBack("ab");
    char c;
    input.reader.readChar(c);
    input.reader.unreadChar(c);
    // Putting back the end-of-input marker must change nothing, so the result of readChar can be
    // returned unchecked.
    input.reader.unreadChar(QvReader::noCharacter);
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_EQ(word.view(), "ab");
}

TEST(QvReader, SkipsANodeBodyWithNestedBraces) {
    // A brace within a string counts as well.
    TextInput input("#VRML V1.0 ascii\na { b } { \"}\" }\n after");
    // Called as if the opening brace had been read. The first pair cancels out, the quoted brace
    // closes the second opening one, and the last brace ends the body.
    input.reader.skipToClosingBrace();
    QvAtom word;
    ASSERT_TRUE(input.reader.readIdentifier(word));
    EXPECT_EQ(word.view(), "after");
    EXPECT_EQ(input.reader.line(), 3);
}

TEST(QvReader, FormatsReadErrorsAndOtherErrors) {
    TextInput input("#VRML V1.0 ascii\n\n\nx");
    QvAtom word;
    input.reader.readIdentifier(word);
    testing::internal::CaptureStderr();
    input.reader.reportReadError("value %d of %s", 3, "list");
    QvReader::reportError("somewhere", "went %s", "wrong");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "VRML read error: value 3 of list\n        Occurred at line   4\n"
              "VRML error in somewhere: went wrong\n");
}

} // namespace
} // namespace meshvert
