/*
 * Checks the reader against short texts spelled out in the tests. TextReader compresses a text,
 * opens it as a stream in memory and calls start(); the test then reads value after value in the
 * order of the text. peekKeyword() doubles as the probe of where the previous read stopped, and
 * after a format error it answers with an empty string. Saved-object numbers, copies, the
 * missing-object flag and its hook are static in ObjFileReader, so the tests that touch them put
 * them back before they end. The test of the turn-taking runs two threads and orders them through
 * TurnLog.
 */
#include "KorvantBase/Object.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using FormatError = ObjFileReader::FormatError;

// Ends with a single line feed. The texts add a second one before their first keyword, because a
// body that begins directly with a keyword is rejected by start().
const std::string header = "Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n";

// A reader started on the stream of a text.
struct TextReader {
    explicit TextReader(std::string_view text, std::string_view magic = "Tolvane")
        : TextReader(plainStream(text), magic) {}
    // A fatal assertion cannot be used in a constructor, so a failed opening is only reported and
    // start() is still called.
    TextReader(Bytes stream, std::string_view magic) : reader(magic) {
        EXPECT_EQ(reader.stream().startInflate(std::make_unique<MemorySource>(std::move(stream))),
                  CompressedStream::opened);
        startResult = reader.start();
    }

    ObjFileReader reader;
    // 0 once the header is accepted; the header test expects 2 for the rejected ones.
    int startResult;
};

struct HeaderCase {
    const char* name;
    std::string text;
    std::string magic;
    std::optional<std::array<int, 4>> version; // none: rejected
    // Stays at four zeros in the cases that name no common version, and that is what
    // commonVersion() must then return.
    std::array<int, 4> common{};
};

TEST(KeywordTextHeaderTest, HeaderLinesAreAcceptedOrRejectedAsTheFormatSays) {
    // In the packed overflow case both 46402048 and 999999999 fit an int, but 46402048 * 65536
    // does not, so the header is rejected for the combined value alone. The carriage return cases
    // differ in one byte: a body that starts with a carriage return needs the line feed behind it
    // before the keyword.
    const HeaderCase cases[] = {
        {"plain", "Tolvane\nVersion: 18.0.2.1258\n\nkw", "Tolvane", {{18, 0, 2, 1258}}},
        {"carriage returns",
         "Tolvane\r\nVersion: 18.0.2.1258\r\n\nkw",
         "Tolvane",
         {{18, 0, 2, 1258}}},
        {"negative patch", "Tolvane\nVersion: 18.0.-3.100\n\nkw", "Tolvane", {{18, 0, -3, 100}}},
        {"common version",
         "COMMON\nVersion: 18.0.2.1258 Common: 1.2.3.4\n\nkw",
         "COMMON",
         {{18, 0, 2, 1258}},
         {1, 2, 3, 4}},
        {"common version not ending the line", "COMMON\nVersion: 18.0.2.1258 Common: 1.2.3.4 x\n",
         "COMMON", std::nullopt},
        {"date line",
         "Tolvane\nVersion: 17.1.0.7\nDate: Monday, 3 June 2019\n\nkw",
         "Tolvane",
         {{17, 1, 0, 7}}},
        {"date line too long",
         "Tolvane\nVersion: 17.1.0.7\nDate: " + std::string(60, 'x') + "\n\nkw", "Tolvane",
         std::nullopt},
        {"other magic", "Zqv\nVersion: 18.0.2.1258\n\nkw", "Tolvane", std::nullopt},
        {"longer magic", "TolvaneX\nVersion: 18.0.2.1258\n\nkw", "Tolvane", std::nullopt},
        {"no version", "Tolvane\nVersio: 18.0.2.1258\n\nkw", "Tolvane", std::nullopt},
        {"version number overflowing", "Tolvane\nVersion: 99999999999.0.2.1\n\nkw", "Tolvane",
         std::nullopt},
        {"packed version overflowing", "Tolvane\nVersion: 46402048.999999999.0.1\n\nkw", "Tolvane",
         std::nullopt},
        {"nothing", "", "Tolvane", std::nullopt},
        {"first keyword right after the header", "Tolvane\nVersion: 18.0.2.1258\nkw", "Tolvane",
         std::nullopt},
        {"first keyword right after carriage return and line feed",
         "Tolvane\r\nVersion: 18.0.2.1258\r\n\rkw", "Tolvane", std::nullopt},
        {"body line of carriage return and line feed",
         "Tolvane\r\nVersion: 18.0.2.1258\r\n\r\nkw",
         "Tolvane",
         {{18, 0, 2, 1258}}},
        {"blank before the first keyword",
         "Tolvane\nVersion: 18.0.2.1258\n kw",
         "Tolvane",
         {{18, 0, 2, 1258}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextReader text(c.text, c.magic);
        // Fatal, because the checks below make sense only for a reader that has started.
        ASSERT_EQ(text.startResult, c.version ? 0 : 2);
        if (!c.version)
            continue;
        ObjFileReader& r = text.reader;
        auto [major, minor, patch, build] = *c.version;
        EXPECT_EQ(
            std::make_tuple(r.majorVersion(), r.minorVersion(), r.patchLevel(), r.buildNumber()),
            std::make_tuple(major, minor, patch, build));
        // 18.0.2 packs to 18 * 65536 + 0 * 256 + 2 = 1179650. A negative patch level is added as
        // it is, so 18.0.-3 gives 1179645, which is below 18.0.0.
        EXPECT_EQ(r.packedVersion(), major * 65536 + minor * 256 + patch);
        EXPECT_EQ(r.commonVersion(), c.common);
        EXPECT_EQ(r.versionText(), std::to_string(major - 4) + "." + std::to_string(minor));
        EXPECT_STREQ(r.peekKeyword(), "kw");
    }
}

TEST(KeywordTextReaderTest, AKeywordOverItsBufferIsAReadErrorAndTheTextEnds) {
    // The first keyword has exactly the greatest length and must still be accepted; the second is
    // one byte longer and must fail.
    std::string longest(ObjFileReader::maxKeywordLength, 'k');
    TextReader text(header + "\n" + longest + "\n" + longest + "x\nafter");
    ObjFileReader& r = text.reader;
    EXPECT_EQ(r.peekKeyword(), longest);
    r.consumeKeyword();
    EXPECT_STREQ(r.peekKeyword(), "");
    EXPECT_EQ(r.formatError(), FormatError::keywordTooLong);
    // The error is final: consuming does not bring the reader to "after", and value reads give 0
    // or null instead of going on in the text.
    r.consumeKeyword();
    EXPECT_STREQ(r.peekKeyword(), "");
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_EQ(r.readString(), nullptr);
}

TEST(KeywordTextReaderTest, OverLongNumbersAreReadErrors) {
    // Thirty zeros and a 7 make 31 characters with the value 7. One more zero leaves the value as
    // small as before, so the failure of the 32-character case can come only from its length.
    const std::string digits31 = std::string(30, '0') + "7";
    struct Case {
        const char* name;
        std::string value;
        std::function<void(ObjFileReader&)> read;
        FormatError error;
    };
    // The range cases lie one above the limit: 2147483648 is the greatest int plus 1, and
    // hexadecimal 100000000 is 2 to the power 32. Both are short enough, so they must report
    // numberOutOfRange and not numberTooLong.
    const Case cases[] = {
        {"31 digits", digits31, [](auto& r) { EXPECT_EQ(r.readInt(), 7); }, FormatError::none},
        {"32 digits", "0" + digits31, [](auto& r) { EXPECT_EQ(r.readInt(), 0); },
         FormatError::numberTooLong},
        {"int too big", "2147483648", [](auto& r) { EXPECT_EQ(r.readInt(), 0); },
         FormatError::numberOutOfRange},
        {"hexadecimal too big", "100000000", [](auto& r) { EXPECT_EQ(r.readHex(), 0u); },
         FormatError::numberOutOfRange},
        {"long double", "1." + std::string(40, '1'), [](auto& r) { EXPECT_EQ(r.readDouble(), 0); },
         FormatError::numberTooLong},
        {"long coordinate", "(1," + std::string(40, '2') + ")",
         [](auto& r) {
             double x, y, z;
             r.readPoint3(x, y, z);
         },
         FormatError::numberTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5 and the next keyword behind the value show whether reading goes on after it or has
        // ended.
        TextReader text(header + "\nkw " + c.value + " 5\nnext");
        ObjFileReader& r = text.reader;
        EXPECT_STREQ(r.peekKeyword(), "kw");
        c.read(r);
        EXPECT_EQ(r.formatError(), c.error);
        if (c.error == FormatError::none) {
            EXPECT_EQ(r.readInt(), 5);
            EXPECT_STREQ(r.peekKeyword(), "next");
        } else {
            EXPECT_STREQ(r.peekKeyword(), "");
        }
    }
}

TEST(KeywordTextReaderTest, RealsBeyondTheDoublesReadAsTheNearestValue) {
    // Unlike integers, reals out of range are no error: too large becomes infinity of the same
    // sign, too small becomes zero. The closing brace stuck to 3e400 must neither spoil that
    // number nor hinder the 5 behind it.
    TextReader text(header + "\nkw 1e999 -2.5E+400 1e-999 -1e-400 3e400} 5\nnext");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_EQ(r.readDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.readDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.readDouble(), 0);
    // Compares equal for negative zero as well, so the sign of the result is left open here.
    EXPECT_EQ(r.readDouble(), 0);
    EXPECT_EQ(r.readFloatValue(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(r.readInt(), 5);
    EXPECT_EQ(r.formatError(), FormatError::none);
    EXPECT_STREQ(r.peekKeyword(), "next");
}

TEST(KeywordTextReaderTest, NaNTokensReadBackAsNaNInEveryPlace) {
    TextReader text(header + "\nkw NaN -NaN NaN (1,NaN) 5\nnext");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_TRUE(std::isnan(r.readDouble()));
    // Kept in a variable because two properties of one read are checked. A NaN equals nothing,
    // itself included, so isnan() and signbit() take the place of a comparison.
    const double negative = r.readDouble();
    EXPECT_TRUE(std::isnan(negative) && std::signbit(negative));
    EXPECT_TRUE(std::isnan(r.readFloatValue()));
    double x, y, z;
    // Two coordinates in the parentheses are enough for the read to succeed; z is not looked at.
    EXPECT_TRUE(r.readPoint3(x, y, z));
    EXPECT_TRUE(std::isnan(y));
    EXPECT_EQ(r.readInt(), 5);
    EXPECT_EQ(r.formatError(), FormatError::none);
}

// A byte that begins no number where one stands would otherwise stay unread (a loop over the
// numbers of a line would never end) or read as a silent 0.
TEST(KeywordTextReaderTest, ANumberPlaceHoldingSomethingElseIsAReadError) {
    struct Case {
        const char* name;
        std::string value;
        std::function<void(ObjFileReader&)> read;
    };
    const Case cases[] = {
        {"int", "x", [](auto& r) { EXPECT_EQ(r.readInt(), 0); }},
        {"int of a sign alone", "-x", [](auto& r) { EXPECT_EQ(r.readInt(), 0); }},
        {"64-bit hexadecimal", "(1)", [](auto& r) { EXPECT_EQ(r.readHex64(), 0u); }},
        {"hexadecimal", "xyz", [](auto& r) { EXPECT_EQ(r.readHex(), 0u); }},
        {"double", "abc", [](auto& r) { EXPECT_EQ(r.readDouble(), 0); }},
        {"float", "-", [](auto& r) { EXPECT_EQ(r.readFloatValue(), 0); }},
        {"coordinate", "(1,y)",
         [](auto& r) {
             double x, y, z;
             r.readPoint3(x, y, z);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is followed by a readable 5 and another line, so the checks below show that
        // the reader does not resume behind the bad value.
        TextReader text(header + "\nkw " + c.value + " 5\nnext");
        ObjFileReader& r = text.reader;
        EXPECT_STREQ(r.peekKeyword(), "kw");
        c.read(r);
        EXPECT_EQ(r.formatError(), FormatError::notANumber);
        // True although the 5 was never read: after the error the line counts as ended, and this
        // is what stops a loop that reads numbers until the line end.
        EXPECT_TRUE(r.atLineEnd());
        EXPECT_STREQ(r.peekKeyword(), "");
    }
}

TEST(KeywordTextReaderTest, ANumberAbsentAtTheLineEndOrABlankReadsAsZero) {
    // Only blanks stand between the keyword and the line feed. The three reads must give zero
    // without crossing into the next line, or "next" would be taken for a value and reported as
    // notANumber.
    TextReader text(header + "\nkw  \nnext");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_EQ(r.readHex64(), 0u);
    EXPECT_EQ(r.readDouble(), 0);
    EXPECT_EQ(r.formatError(), FormatError::none);
    EXPECT_STREQ(r.peekKeyword(), "next");
}

TEST(KeywordTextReaderTest, AZeroByteInsideTheTextIsAReadError) {
    // The zero byte is added as a string of its own, since a zero inside the literal would end the
    // text there when it is converted to a string.
    TextReader text(header + "\nkw 1" + std::string(1, '\0') + " 2\nnext");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_EQ(r.readInt(), 1);
    // The 1 in front of the zero byte is still delivered, but the 2 behind it is not: the byte
    // ends the text with an error.
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_STREQ(r.peekKeyword(), "");
    EXPECT_EQ(r.formatError(), FormatError::zeroByte);
}

TEST(KeywordTextReaderTest, ATextWithoutFinalLineFeedEndsCleanly) {
    TextReader text(header + "\nkw 5");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_EQ(r.readInt(), 5);
    EXPECT_STREQ(r.peekKeyword(), "");
    EXPECT_EQ(r.formatError(), FormatError::none);
    // The end of the data directly behind a number both finishes the number and ends the stream
    // normally.
    EXPECT_EQ(r.status(), CompressedStream::ended);
}

TEST(KeywordTextReaderTest, ValueReadersStopExactlyBehindTheirValue) {
    // The values follow each other with commas, semicolons, blanks and braces in between. A reader
    // that takes one byte too many or too few shows up in the readChar() or value read after it.
    TextReader text(header + "\nkw True,False; DEADBEEF 0AFFC0 (-1e308,2,3) 12.5l -ir 7 {\nx");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readChar(), ',');
    EXPECT_FALSE(r.readBool());
    EXPECT_EQ(r.readChar(), ';');
    EXPECT_EQ(r.readHex(), 0xDEADBEEFu);
    // The first pair of digits lands in the lowest byte: 0A FF C0 becomes 00C0FF0A.
    EXPECT_EQ(r.readColor(), 0x00C0FF0Au);
    float x, y, z;
    EXPECT_TRUE(r.readFloatPoint3(x, y, z));
    // -1e308 is a valid double but beyond the floats; the point reader gives -1e38 here, not an
    // infinity.
    EXPECT_EQ(std::make_tuple(x, y, z), std::make_tuple(-1e38f, 2.f, 3.f));
    char letter = 0;
    EXPECT_EQ(r.readDoubleWithSuffix(letter), 12.5);
    EXPECT_EQ(letter, 'l');
    // In "-ir" the i stands for infinity and the r is the suffix, so the sign, the value and the
    // letter come from three characters.
    EXPECT_EQ(r.readDoubleWithSuffix(letter), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(letter, 'r');
    // Takes the opening brace along with the 7, so the next keyword is the x of the following
    // line.
    EXPECT_EQ(r.readIntOpenBlock(), 7);
    EXPECT_STREQ(r.peekKeyword(), "x");
}

TEST(KeywordTextReaderTest, StringsJoinAcrossEscapedLineFeedsAndNullsReadAsNone) {
    // The value holds a backslash directly before a line feed; both vanish and the halves join to
    // "abcd". An unquoted 0 stands for a null string, and the reads below differ in whether they
    // consume it.
    TextReader text(header + "\nkw \"ab\\\ncd\" 0 0 \"q\" 0 \"\xE2\x82\xAC\" 0");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    EXPECT_STREQ(r.readString(), "abcd");
    EXPECT_EQ(r.readString(), nullptr); // consumes the 0
    EXPECT_EQ(r.readOptionalString(), nullptr);
    EXPECT_EQ(r.readChar(), '0'); // which readOptionalString left
    EXPECT_STREQ(r.readOptionalString(), "q");
    // The 0 consumed here gives an object with empty text, where the other string readers return
    // null.
    EXPECT_EQ(r.readAclString().getText(), std::string());
    // The three UTF-8 bytes become a single UTF-16 unit.
    EXPECT_EQ(std::u16string(r.readWideString()), u"\u20AC");
    EXPECT_EQ(r.readWideString(), nullptr);
}

TEST(KeywordTextReaderTest, NarrowStringsOfOlderTextsComeFromTheCodePage) {
    // Bytes 80 and E9 are the euro sign and an accented e in the code page, but do not form valid
    // UTF-8. Version 14 converts them to E2 82 AC and C3 A9, while version 15 takes its bytes as
    // UTF-8 already.
    const std::string body = "\nkw \"\x80 caf\xE9\"";
    TextReader older("Tolvane\nVersion: 14.0.0.1\n" + body);
    EXPECT_STREQ(older.reader.peekKeyword(), "kw");
    EXPECT_STREQ(older.reader.readString(), "\xE2\x82\xAC caf\xC3\xA9");

    // A second reader on the same text, since reading a string moves past it. readRawString() must
    // return the stored bytes without the conversion.
    TextReader older2("Tolvane\nVersion: 14.0.0.1\n" + body);
    EXPECT_STREQ(older2.reader.peekKeyword(), "kw");
    EXPECT_STREQ(older2.reader.readRawString(), "\x80 caf\xE9");

    TextReader utf8("Tolvane\nVersion: 15.0.0.1\n\nkw \"\xE2\x82\xAC\"");
    EXPECT_STREQ(utf8.reader.peekKeyword(), "kw");
    EXPECT_STREQ(utf8.reader.readString(), "\xE2\x82\xAC");
}

TEST(KeywordTextReaderTest, SkippingPassesOverBlocksAndQuotedBraces) {
    // The quoted value holds both braces and an escaped quote. A skipper that counted those
    // braces, or took the escaped quote for the end of the string, would stop at the wrong place.
    TextReader text(header + "\nunknown {\n a \"}{\\\"}\"\n inner {\n }\n}\n"
                             "line 1 \"{\" 2\n"
                             "outer {\n a 1\n b { c }\n}\nafter {\nx\n");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "unknown");
    // With the keyword pending, the skip covers the nested block and its closing brace. The same
    // call on "line" covers just that line, because its brace is quoted.
    r.skipValue();
    EXPECT_STREQ(r.peekKeyword(), "line");
    r.skipValue();
    EXPECT_STREQ(r.peekKeyword(), "outer");
    r.consumeKeyword();
    EXPECT_STREQ(r.peekKeyword(), "a");
    // Called from inside the block of "outer": it passes the rest of that block, the nested b { c
    // } included, and stops behind the closing brace.
    r.skipBlock();
    EXPECT_STREQ(r.peekKeyword(), "after");
    // An opening brace with nothing behind it counts as the end of the line.
    EXPECT_TRUE(r.atLineEnd());
    EXPECT_STREQ(r.peekKeyword(), "x");
    EXPECT_TRUE(r.atLineEnd());
    EXPECT_STREQ(r.peekKeyword(), "");
}

TEST(KeywordTextReaderTest, AnUnknownKeywordIsSkippedWithANoteUnlessItIsDummy) {
    ConsoleRecorder console;
    // "dummy" is recognised in any of the letter cases used here and skipped silently. "dummyx"
    // only begins with it, and the spelling with a two-byte letter is another word, so both are
    // noted.
    TextReader text(header + "\nNwGizmo {\n a \"}\"\n inner {\n }\n}\nDUMMY 5\n"
                             "Dummy {\n x 1\n}\ndummyx 1\nd\xC3\xBCmmy 2\nkept 3\nlast 4");
    ObjFileReader& r = text.reader;
    for (const char* keyword : {"NwGizmo", "DUMMY", "Dummy", "dummyx", "d\xC3\xBCmmy"}) {
        EXPECT_STREQ(r.peekKeyword(), keyword);
        r.skipKeyword();
    }
    // Without a pending keyword nothing is noted or skipped.
    EXPECT_STREQ(r.peekKeyword(), "kept");
    EXPECT_EQ(r.readInt(), 3);
    // readInt() has used up the keyword "kept", so this call must leave "last" in place.
    r.skipKeyword();
    EXPECT_STREQ(r.peekKeyword(), "last");
    r.skipKeyword();
    // Nor at the end of the text.
    EXPECT_STREQ(r.peekKeyword(), "");
    r.skipKeyword();
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Keyword NwGizmo skipped.", "Keyword dummyx skipped.",
                                        "Keyword d\xC3\xBCmmy skipped.", "Keyword last skipped."}));
}

TEST(KeywordTextReaderTest, ABlockEndsAtItsClosingBraceOrWhereTheTextEnds) {
    ConsoleRecorder console;
    // Inside the block, "}x" is a keyword because its brace is not a word of its own. The inner
    // block holds an unknown keyword and a dummy one, of which only the first may be noted.
    TextReader text(header + "\nouter {\n a 1\n }x 2\n inner {\n x 3\n dummy {\n }\n }\n b 4\n}\n"
                             "after 5\n last 6");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "outer");
    r.consumeKeyword();
    std::vector<std::string> keywords;
    // Null comes both at the closing brace of the block and at the end of the text; textEnded()
    // tells the two apart.
    while (const char* keyword = r.nextBlockKeyword()) {
        // Copied before the keyword is consumed, because the check for "inner" below still needs
        // the text.
        keywords.emplace_back(keyword);
        r.consumeKeyword();
        if (keywords.back() == "inner")
            r.skipBlockKeywords();
        else
            r.readInt();
    }
    EXPECT_EQ(keywords, (std::vector<std::string>{"a", "}x", "inner", "b"}));
    EXPECT_FALSE(r.textEnded());
    // The closing brace is consumed: the next keyword is the one behind the block.
    EXPECT_STREQ(r.peekKeyword(), "after");
    r.consumeKeyword();
    EXPECT_EQ(r.readInt(), 5);
    // Also works outside a block, where the end of the text takes the place of the closing brace.
    EXPECT_STREQ(r.nextBlockKeyword(), "last");
    r.skipKeyword();
    EXPECT_EQ(r.nextBlockKeyword(), nullptr);
    EXPECT_TRUE(r.textEnded());
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"Keyword x skipped.", "Keyword last skipped."}));
}

TEST(KeywordTextReaderTest, ACompositeValueWithoutItsParenthesisIsRefusedAndLeftUnread) {
    TextReader text(header + "\nkw 1 2 3 4 5\n");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    r.consumeKeyword();
    // -1 occurs nowhere in the text, so an output that a refused read had touched would show at
    // the end.
    int a = -1, b = -1;
    double x = -1, y = -1, z = -1;
    ObjFileReader::FloatPointInt point{-1, -1, -1};
    int values[4] = {-1, -1, -1, -1};
    const std::function<bool()> refused[] = {
        [&] { return r.readIntPair(a, b); },   [&] { return r.readDoublePair(x, y); },
        [&] { return r.readPoint3(x, y, z); }, [&] { return r.readFloatPointInt(point); },
        [&] { return r.readIntQuad(values); },
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(refused[i]()) << i;
        // Each refused read is followed by one plain number. Getting i + 1 proves that the refusal
        // consumed nothing: after the first refusal the 1 is still there, after the second the 2.
        EXPECT_EQ(r.readInt(), i + 1);
    }
    EXPECT_EQ(std::make_tuple(a, b, x, y, z), std::make_tuple(-1, -1, -1.0, -1.0, -1.0));
    EXPECT_EQ(std::make_tuple(point.x, point.y, point.n), std::make_tuple(-1.f, -1.f, -1));
    EXPECT_EQ(std::vector<int>(values, values + 4), std::vector<int>(4, -1));
}

TEST(KeywordTextReaderTest, WordsOfALineAreStepped) {
    TextReader text(header + "\nkw abc  def\nnext");
    ObjFileReader& r = text.reader;
    EXPECT_STREQ(r.peekKeyword(), "kw");
    r.consumeKeyword();
    // Steps over the rest of "abc" and both blanks, and returns the first byte of the next word.
    // At the end of the line it returns 0 and stays there until skipToNextLine().
    EXPECT_EQ(r.nextWordStart(), 'd');
    EXPECT_EQ(r.nextWordStart(), 0);
    r.skipToNextLine();
    EXPECT_STREQ(r.peekKeyword(), "next");
}

TEST(KeywordTextReaderTest, ClosingInTheMiddleOfALargeStreamDoesNotReadTheRest) {
    std::string text = header;
    // The largest number is 199999 * 7919 = 1583792081, which still fits an int.
    for (int i = 0; i < 200000; ++i)
        text += "\nvalue " + std::to_string(i * 7919) + " \"some text to fill the ring\"";
    TextReader big(text);
    EXPECT_STREQ(big.reader.peekKeyword(), "value");
    big.reader.close();
    // A stream read to its end would have ended, or failed.
    EXPECT_EQ(big.reader.status(), CompressedStream::busy);
}

TEST(KeywordTextReaderTest, AClosedReaderAnswersWithAStreamButDoesNotStartAgain) {
    TextReader closed(header + "\nvalue 1");
    closed.reader.close();
    // After close() the reader still hands out a stream, one that has read nothing and can even be
    // opened. start() refuses nevertheless, so the valid second text is never read.
    CompressedStream& late = closed.reader.stream();
    EXPECT_EQ(late.bytesRead(), 0u);
    EXPECT_EQ(late.startInflate(std::make_unique<MemorySource>(plainStream(header + "\nvalue 2"))),
              CompressedStream::opened);
    EXPECT_EQ(closed.reader.start(), CompressedStream::notKeywordText);
    EXPECT_STREQ(closed.reader.peekKeyword(), "");
}

// Each side notes what it does while it holds keyword text, and waits for the other's notes
// instead of for time: the notes come in one order only when each opening waits its turn.
class TurnLog {
public:
    void note(const char* entry) {
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(entry);
        }
        // Notified after the lock is released, so that a woken thread can take the mutex at once.
        noted_.notify_all();
    }
    void waitFor(const char* entry) {
        std::unique_lock lock(mutex_);
        // The condition looks through the notes made so far, so a note that came before the wait
        // is not missed and a spurious wake-up does no harm.
        noted_.wait(lock, [&] {
            return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
        });
    }
    std::vector<std::string> entries() {
        // Returns a copy made under the lock, so the caller can compare it without holding the
        // mutex.
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::condition_variable noted_;
    std::vector<std::string> entries_;
};

TEST(KeywordTextUseTest, TheBackgroundReaderAndTheForegroundUsersTakeTurns) {
    TurnLog log;
    auto writer = std::make_unique<ObjFileWriter>("Tolvane");
    std::thread background([&] {
        // Noted before the constructor, which blocks while the writer exists; a note behind it
        // could never release the main thread.
        log.note("background opens");
        ObjFileReader reader("Tolvane", true); // waits while the writer is open
        log.note("background is open");
        log.waitFor("foreground opens");
        // Noted while the reader still exists, as it is destroyed only at the end of the lambda.
        // The foreground cannot open before that, so this note precedes "foreground is open".
        log.note("background closes");
    });
    log.waitFor("background opens");
    // Noted before the reset, since "background is open" may follow the reset immediately and
    // would otherwise come first.
    log.note("writer closes");
    writer.reset();
    log.waitFor("background is open");
    // Must come before the constructor below: that one waits for the background reader to close,
    // and the background waits for this note, so the other order would block both.
    log.note("foreground opens");
    {
        ObjFileReader foreground("Tolvane"); // waits until the background reader has closed
        log.note("foreground is open");
    }
    // Joined before the notes are compared; the thread also uses log by reference, so it must end
    // before log does.
    background.join();
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"background opens", "writer closes",
                                                       "background is open", "foreground opens",
                                                       "background closes", "foreground is open"}));
}

class Thing : public Object {};

TEST(SavedObjectNumbersTest, AnUnknownNumberRaisesTheMissingObjectFlag) {
    Thing a;
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&a, 9));
    struct Case {
        int number;
        bool quiet;
        bool raised;
    };
    // Number 0 means no object and raises nothing. For the unknown number 10, quiet makes no
    // difference to the flag.
    const Case cases[] = {
        {9, false, false}, {0, false, false}, {10, true, true}, {10, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The flag is static and stays raised until it is reset, so without this line the third
        // case would hide a failure of the fourth.
        ObjFileReader::setMissingObject(false);
        ObjFileReader::lookupSavedObject(c.number, c.quiet);
        EXPECT_EQ(ObjFileReader::missingObject(), c.raised);
    }
    ObjFileReader::setMissingObject(false);
    ObjFileReader::savedObjects().release();
}

TEST(SavedObjectNumbersTest, CopiesAreFoundByTheAddressOfTheirOriginal) {
    Thing original, other, copy, secondCopy;
    ObjFileReader::registerCopy(&original, &copy);
    ObjFileReader::registerCopy(&original, &secondCopy);
    EXPECT_EQ(ObjFileReader::copyOf(&original), &copy) << "the first copy stays";
    EXPECT_EQ(ObjFileReader::copyOf(&other), nullptr);
    EXPECT_EQ(ObjFileReader::copyOf(&copy), nullptr) << "copies are no originals";
    // The copies are kept in static state under the addresses of locals, which end with this test.
    ObjFileReader::clearCopies();
    EXPECT_EQ(ObjFileReader::copyOf(&original), nullptr);
}

TEST(SavedObjectNumbersTest, NumbersMapBackAndAreBounded) {
    Thing a, b;
    int missing = 0;
    // A static variable needs no capture, so the lambda below can reach the local count through
    // it.
    static int* missingSeen;
    missingSeen = &missing;
    ObjFileReader::missingObjectHook = [](int number) { *missingSeen = number; };

    EXPECT_TRUE(ObjFileReader::registerSavedObject(&a, 0)); // ignored
    EXPECT_EQ(ObjFileReader::lookupSavedObject(0), nullptr);
    EXPECT_TRUE(ObjFileReader::registerSavedObject(&a, 5));
    // A number already taken is accepted without complaint, but the first object stays, as the
    // lookup below shows.
    EXPECT_TRUE(ObjFileReader::registerSavedObject(&b, 5));
    EXPECT_EQ(ObjFileReader::lookupSavedObject(5), &a);
    // The greatest number itself is valid. One above it, the greatest int and a negative number
    // are refused through the return value.
    EXPECT_TRUE(ObjFileReader::registerSavedObject(&b, ObjFileReader::maxObjectNumber));
    EXPECT_FALSE(ObjFileReader::registerSavedObject(&b, ObjFileReader::maxObjectNumber + 1));
    EXPECT_FALSE(ObjFileReader::registerSavedObject(&b, 0x7FFFFFFF));
    EXPECT_FALSE(ObjFileReader::registerSavedObject(&b, -1));

    // A quiet lookup returns null without calling the hook, so missing is still 0; the same lookup
    // without quiet reports 6.
    EXPECT_EQ(ObjFileReader::lookupSavedObject(6, true), nullptr);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(ObjFileReader::lookupSavedObject(6), nullptr);
    EXPECT_EQ(missing, 6);
    // The hook writes to a local of this test and must not stay set after it ends.
    ObjFileReader::missingObjectHook = nullptr;

    SavedObjectTable snapshot;
    // Moves the numbers and does not copy them: the shared table is empty afterwards, and the
    // snapshot alone answers for 5 and the greatest number.
    snapshot.takeFrom(ObjFileReader::savedObjects());
    EXPECT_TRUE(ObjFileReader::savedObjects().empty());
    EXPECT_EQ(snapshot.find(5), &a);
    EXPECT_EQ(snapshot.find(ObjFileReader::maxObjectNumber), &b);
    snapshot.release();
    EXPECT_EQ(snapshot.find(5), nullptr);
}

TEST(SavedObjectNumbersTest, AnObjectDeletedWhileReadingIsFoundUnderNoneOfItsNumbers) {
    Thing deleted, kept;
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&deleted, 3));
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&deleted, 4));
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&kept, 7));
    // One call clears both numbers of the object, 3 and 4, and leaves the number of the other
    // object alone.
    ObjFileReader::forgetSavedObject(&deleted);
    EXPECT_EQ(ObjFileReader::lookupSavedObject(3, true), nullptr);
    EXPECT_EQ(ObjFileReader::lookupSavedObject(4, true), nullptr);
    EXPECT_EQ(ObjFileReader::lookupSavedObject(7, true), &kept);
    ObjFileReader::savedObjects().release();
}

} // namespace
