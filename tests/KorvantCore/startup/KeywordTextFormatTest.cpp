/*
 * Pins the exact text that ObjFileWriter puts into a compressed file and checks that ObjFileReader
 * gets the same values back. A table of cases pairs each write with its expected bytes and its
 * read. One test writes all cases into a single file, each behind its own keyword, compares the
 * inflated text piece by piece and then reads the file in the same order. The other tests cover
 * the header, object numbers and a failed open.
 */
#include "KorvantBase/Object.h"
#include "KorvantCore/startup/CellTable.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/startup/StreamBytes.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const std::string header = "Tolvane\nVersion: " + ObjFileWriter::versionText() + "\n";

class Thing : public Object {};

// write runs right behind a keyword such as case3, so bytes mostly starts with the separating
// space. readBack must take up exactly what write put down, as the next case's keyword is expected
// straight after it.
struct EncodingCase {
    const char* name;
    std::function<void(ObjFileWriter&)> write;
    std::string bytes; // what the writer appends after the case's keyword
    std::function<void(ObjFileReader&)> readBack;
};

CellTable sampleTable() {
    CellTable table;
    // The first record stays empty, so that a size of 0 gets written too. The reference below is
    // taken from the second emplace_back, since a later growth of the vector would leave it
    // dangling.
    table.records.emplace_back();
    auto& record = table.records.emplace_back();
    const int flags[8] = {1, 0, 1, 1, 0, 0, 1, 1};
    for (int flag : flags)
        record.push_back({{0, 1, 0x7F, 0xFFFFFFFF}, static_cast<std::uint8_t>(flag)});
    return table;
}

// Two records, of sizes 0 and 8, then the words of all entries, then a space and the flag bytes. A
// word takes five bytes: 0xFFFFFFFF gives FF four times for 28 bits and 8F for the last four,
// while 0x7F gives FF and four times 80.
std::string sampleTableBytes() {
    // Per entry: the four words, seven bits a byte from the lowest up, top bit set.
    const std::string entry = "\x80\x80\x80\x80\x80"
                              "\x81\x80\x80\x80\x80"
                              "\xFF\x80\x80\x80\x80"
                              "\xFF\xFF\xFF\xFF\x8F";
    // The flags start at the highest of the seven bits: 1011001 is 0x59, and 0xD9 with the top bit
    // set. The lone eighth flag sits in the lowest bit: 0x81.
    std::string words;
    for (int i = 0; i < 8; ++i)
        words += entry;
    // Flags 1011001 in the first byte, the eighth alone in the second.
    return " 2 0 8 " + words + " \xD9\x81";
}

ObjFileWriter::PackedRecord packedSample(bool extended) {
    ObjFileWriter::PackedRecord record{};
    // Three bytes make four characters, each 0x30 plus six bits, with the last byte of the three
    // taken first: 01 00 FF gives 1, 0, 48 and 63, hence "10`o". Byte 47 heads the last group of
    // the first 48 bytes and gives "0200".
    record[0] = 0xFF;
    record[2] = 0x01;
    record[47] = 0x80;
    if (extended) {
        record[50] = 0x07;
        record[54] = 0x34;
        record[55] = 0x12;
    }
    return record;
}

// The object reference case refers to first and second themselves, so both must outlive the
// returned list. In the expected bytes, literals are split after some hex escapes, because an
// escape swallows every hex digit that follows: "\x93A" would be one character, too large for a
// byte.
std::vector<EncodingCase> encodingCases(const Thing& first, const Thing& second) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"double 0.1", [](auto& w) { w.writeSpacedDouble(0.1); }, " 0.10000000000000001",
         [](auto& r) { EXPECT_EQ(r.readDouble(), 0.1); }},
        {"double infinities", [=](auto& w) { w.writeSpacedDouble(inf), w.writeSpacedDouble(-inf); },
         " i -i",
         [=](auto& r) {
             EXPECT_EQ(r.readDouble(), inf);
             EXPECT_EQ(r.readDouble(), -inf);
         }},
        {"NaN keeps a token of its own", [=](auto& w) { w.writeSpacedDouble(nan); }, " NaN",
         [](auto& r) { EXPECT_TRUE(std::isnan(r.readDouble())); }},
        {"float NaN", [=](auto& w) { w.writeSpacedFloat(static_cast<float>(nan)); }, " NaN",
         [](auto& r) { EXPECT_TRUE(std::isnan(r.readFloatValue())); }},
        {"NaN with its sign bit",
         [=](auto& w) { w.writeSpacedDouble(-nan), w.writeSpacedFloat(static_cast<float>(-nan)); },
         " -NaN -NaN",
         [](auto& r) {
             // NaN equals nothing, itself included, so isnan and signbit look at it instead of
             // EXPECT_EQ.
             double wide = r.readDouble();
             EXPECT_TRUE(std::isnan(wide) && std::signbit(wide));
             float narrow = r.readFloatValue();
             EXPECT_TRUE(std::isnan(narrow) && std::signbit(narrow));
         }},
        {"float needing nine digits", [](auto& w) { w.writeSpacedFloat(10.0000105f); },
         " 10.0000105", [](auto& r) { EXPECT_EQ(r.readFloatValue(), 10.0000105f); }},
        {"most negative int", [](auto& w) { w.writeSpacedInt(INT_MIN); }, " -2147483648",
         [](auto& r) { EXPECT_EQ(r.readInt(), INT_MIN); }},
        {"bare int after a character",
         [](auto& w) { w.writeSpacedChar('x'), w.writeInt(-7), w.check(); }, " x-7",
         [](auto& r) {
             EXPECT_EQ(r.readChar(), ' ');
             EXPECT_EQ(r.readChar(), 'x');
             EXPECT_EQ(r.readInt(), -7);
         }},
        {"64-bit int", [](auto& w) { w.writeSpacedInt64(LLONG_MIN); }, " -9223372036854775808",
         [](auto& r) { EXPECT_EQ(r.readInt64(), LLONG_MIN); }},
        {"hexadecimal", [](auto& w) { w.writeSpacedHex(0xDEADBEEF); }, " deadbeef",
         [](auto& r) { EXPECT_EQ(r.readHex(), 0xDEADBEEFu); }},
        {"booleans", [](auto& w) { w.writeBool(true), w.writeBool(false); }, " True False",
         [](auto& r) {
             EXPECT_TRUE(r.readBool());
             EXPECT_FALSE(r.readBool());
         }},
        {"object references",
         [&](auto& w) {
             w.writeObjectRef(&first), w.writeObjectRef(nullptr), w.writeObjectRef(&second),
                 w.writeObjectRef(&first);
         },
         " 1 0 2 1",
         [](auto& r) {
             // Numbers are given out at first use and null is 0, so the repeated first object
             // comes back as 1. No other case writes references; one placed earlier would shift
             // these numbers.
             for (std::uint32_t expected : {1u, 0u, 2u, 1u})
                 EXPECT_EQ(r.readHex(), expected);
         }},
        {"narrow string with quote, backslash and line feed",
         [](auto& w) { w.writeString("a\"b\\c\nd"); }, " \"a\\\"b\\\\c\nd\"",
         [](auto& r) { EXPECT_STREQ(r.readString(), "a\"b\\c\nd"); }},
        {"null strings", [](auto& w) { w.writeString(nullptr), w.writeWideString(nullptr); },
         " 0 0",
         [](auto& r) {
             EXPECT_EQ(r.readString(), nullptr);
             EXPECT_EQ(r.readWideString(), nullptr);
         }},
        {"wide string A, U+0094, U+20AC", [](auto& w) { w.writeWideString(u"A\u0094\u20AC"); },
         std::string(" \x93"
                     "A\xFF"
                     "D20\xFF"
                     "\\24\x94"),
         [](auto& r) { EXPECT_EQ(std::u16string(r.readWideString()), u"A\u0094\u20AC"); }},
        {"wide string of every kind of unit",
         [](auto& w) { w.writeWideString(u"\u0001\u0093\u00FE\u00FF\uFFFF\U0001F600"); },
         std::string(" \x93\x01\x93\xFE\xFF"
                     "o30\xFF"
                     "oOO\xFF"
                     "m0K\xFF"
                     "0HK\x94"),
         [](auto& r) {
             // A unit that cannot stand as one byte is written as FF and three characters, each
             // 0x30 plus 6, 5 and 5 bits from the lowest up: U+FFFF gives 63, 31 and 31, hence
             // "oOO". The last character goes as its two surrogates, D83D as "m0K" and DE00 as
             // "0HK".
             EXPECT_EQ(std::u16string(r.readWideString()),
                       u"\u0001\u0093\u00FE\u00FF\uFFFF\U0001F600");
         }},
        {"int pair", [](auto& w) { w.writeIntPair(1, -2); }, " (1,-2)",
         [](auto& r) {
             int a = 0, b = 0;
             EXPECT_TRUE(r.readIntPair(a, b));
             EXPECT_EQ(std::make_pair(a, b), std::make_pair(1, -2));
         }},
        {"double pair", [](auto& w) { w.writeDoublePair(0.5, -1.25); }, " (0.5:-1.25)",
         [](auto& r) {
             double a = 0, b = 0;
             EXPECT_TRUE(r.readDoublePair(a, b));
             EXPECT_EQ(std::make_pair(a, b), std::make_pair(0.5, -1.25));
         }},
        {"points with and without z",
         [](auto& w) { w.writePoint3(1, 2, 0), w.writePoint3(1, 2, 0.1); },
         " (1,2) (1,2,0.10000000000000001)",
         [](auto& r) {
             // z is left out of the text when it is 0, so the reader has to set it itself; the
             // starting value 9 would show if it did not. 0.1 takes 17 digits, as many as a double
             // may need to come back unchanged.
             double x = 9, y = 9, z = 9;
             EXPECT_TRUE(r.readPoint3(x, y, z));
             EXPECT_EQ(std::make_tuple(x, y, z), std::make_tuple(1.0, 2.0, 0.0));
             EXPECT_TRUE(r.readPoint3(x, y, z));
             EXPECT_EQ(std::make_tuple(x, y, z), std::make_tuple(1.0, 2.0, 0.1));
         }},
        {"float points with count",
         [](auto& w) {
             w.writeFloatPointInt({1.5f, 2.5f, 0}), w.writeFloatPointInt({-1, 0.25f, 7});
         },
         " (1.5,2.5) (-1,0.25,7)",
         [](auto& r) {
             ObjFileReader::FloatPointInt point{};
             EXPECT_TRUE(r.readFloatPointInt(point));
             EXPECT_EQ(std::make_tuple(point.x, point.y, point.n), std::make_tuple(1.5f, 2.5f, 0));
             EXPECT_TRUE(r.readFloatPointInt(point));
             EXPECT_EQ(std::make_tuple(point.x, point.y, point.n), std::make_tuple(-1.f, 0.25f, 7));
         }},
        {"int quad", [](auto& w) { w.writeIntQuad(1, -2, 3, INT_MAX); }, " (1,-2,3,2147483647)",
         [](auto& r) {
             int values[4] = {};
             EXPECT_TRUE(r.readIntQuad(values));
             EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, -2, 3, INT_MAX}));
         }},
        {"colour, red first", [](auto& w) { w.writeColor(0x00C0FF0A); }, " 0affc0",
         [](auto& r) { EXPECT_EQ(r.readColor(), 0x00C0FF0Au); }},
        {"packed block of 64 bytes", [](auto& w) { w.writePackedBlock(packedSample(false)); },
         " 10`o000000000000000000000000000000000000000000000000000000000200",
         [](auto& r) {
             // The fill shows up any byte that the reader leaves alone, since the expected record
             // is zero nearly everywhere.
             ObjFileReader::PackedRecord record;
             record.fill(0xEE);
             EXPECT_TRUE(r.readPackedBlock(record));
             EXPECT_EQ(record, packedSample(false));
         }},
        {"packed block with prefix", [](auto& w) { w.writePackedBlock(packedSample(true)); },
         std::string(" \xC4"
                     "S410`o00000000000000000000000000000000000000000000000000000000020070000000"),
         [](auto& r) {
             ObjFileReader::PackedRecord record{};
             EXPECT_TRUE(r.readPackedBlock(record));
             auto expected = packedSample(true);
             // Bytes 48-55 come back from the text, except 50 that is no part of it.
             expected[50] = 0x07;
             EXPECT_EQ(record, expected);
         }},
        {"pixel rows without their padding",
         [](auto& w) {
             // Two pixels take 6 bytes and each row fills 8; the 0xAA padding must not reach the
             // text. Taken six bits at a time from the lowest up, the bytes 1, 2, 3 give 1, 2 << 2
             // = 8, 3 << 4 = 48 and 0, each added to 0x30: "18`0".
             const std::uint8_t pixels[16] = {1, 2, 3, 250, 128, 7,   0xAA, 0xAA,
                                              0, 0, 0, 255, 255, 255, 0xAA, 0xAA};
             w.writePixelRows(pixels, 2, 2);
             // With a size of 0 nothing is written, not even the leading space.
             w.writePixelRows(pixels, 0, 2);
         },
         " 18`0j3h10000oooo",
         [](auto& r) {
             std::uint8_t pixels[16];
             // The padding must still be 0xEE afterwards: the reader steps over it and does not
             // clear it.
             std::fill_n(pixels, 16, 0xEE);
             r.readPixelRows(pixels, 2, 2);
             const std::uint8_t expected[16] = {1, 2, 3, 250, 128, 7,   0xEE, 0xEE,
                                                0, 0, 0, 255, 255, 255, 0xEE, 0xEE};
             EXPECT_TRUE(std::equal(pixels, pixels + 16, expected));
         }},
        {"empty counted-record table", [](auto& w) { CellTable().writeTo(w); }, " 0",
         [](auto& r) {
             // Starts out filled, to show that readFrom drops the old records even when the count
             // is 0.
             CellTable table = sampleTable();
             EXPECT_TRUE(table.readFrom(r));
             EXPECT_TRUE(table.records.empty());
         }},
        {"counted-record table with flag bytes", [](auto& w) { sampleTable().writeTo(w); },
         sampleTableBytes(),
         [](auto& r) {
             CellTable table;
             EXPECT_TRUE(table.readFrom(r));
             EXPECT_EQ(table.records, sampleTable().records);
         }},
        {"numbered block",
         [](auto& w) {
             w.beginNumberedBlock("inner", 5);
             w.writeKeyword("x");
             w.endBlock();
         },
         "\ninner 5 {\nx\n}",
         [](auto& r) {
             r.consumeKeyword(); // the case's own keyword has no value
             EXPECT_STREQ(r.peekKeyword(), "inner");
             EXPECT_EQ(r.readIntOpenBlock(), 5);
             EXPECT_STREQ(r.peekKeyword(), "x");
             r.skipValue();
             // The closing brace arrives as a keyword of its own and must be consumed, or the test
             // would not find the end of the text after this last case.
             EXPECT_STREQ(r.peekKeyword(), "}");
             r.consumeKeyword();
         }},
    };
}

// The compressed data is taken from byte 10 on. A shorter file gives an empty text, which then
// fails the caller's comparison.
std::string inflateWritten(const std::filesystem::path& path) {
    Bytes bytes = readFileBytes(path);
    if (bytes.size() < 10)
        return {};
    return inflatePayload(bytes.data() + 10, bytes.size() - 10);
}

class KeywordTextFormatTest : public TempFolderTest {};

TEST_F(KeywordTextFormatTest, EveryEncodingIsWrittenAsTheFormatSaysAndReadsBack) {
    Thing first, second;
    auto cases = encodingCases(first, second);
    auto path = file("encodings.txt");
    {
        ObjFileWriter writer("Tolvane");
        ASSERT_TRUE(writer.open(path, ""));
        for (std::size_t i = 0; i < cases.size(); ++i) {
            writer.writeKeyword("case" + std::to_string(i));
            cases[i].write(writer);
        }
        ASSERT_TRUE(writer.close());
    }
    std::string text = inflateWritten(path);
    // Stops the test on a mismatch, since a text shorter than the header would make substr below
    // throw.
    ASSERT_EQ(text.substr(0, header.size()), header);
    std::size_t position = header.size();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // For case 0 this is a line feed, "case0" and " 0.10000000000000001". position moves on by
        // the expected length, so a value of the wrong length also fails the cases after it.
        std::string expected = "\ncase" + std::to_string(i) + cases[i].bytes;
        EXPECT_EQ(text.substr(position, expected.size()), expected);
        position += expected.size();
    }
    EXPECT_EQ(text.substr(position), "\n");

    ObjFileReader reader("Tolvane");
    ASSERT_EQ(FileDataSource::open(reader.stream(), path), CompressedStream::opened);
    ASSERT_EQ(reader.start(), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(reader.peekKeyword(), "case" + std::to_string(i));
        cases[i].readBack(reader);
    }
    // Behind the last case the reader must find nothing but the closing line feed: an empty
    // keyword, the ended status and no format error.
    EXPECT_STREQ(reader.peekKeyword(), "");
    EXPECT_EQ(reader.status(), CompressedStream::ended);
    EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::none);
}

TEST_F(KeywordTextFormatTest, AnEmptyBodyIsTheHeaderAndOneLineFeed) {
    auto path = file("empty.txt");
    ObjFileWriter writer("Zqv");
    ASSERT_TRUE(writer.open(path, ""));
    ASSERT_TRUE(writer.close());
    // The first line feed ends the version line; the second is the one that also closes a file
    // with a body.
    EXPECT_EQ(inflateWritten(path), "Zqv\nVersion: " + ObjFileWriter::versionText() + "\n\n");
}

TEST_F(KeywordTextFormatTest, TheCommonVersionFollowsTheVersionWhenSet) {
    auto path = file("common.txt");
    ObjFileWriter writer("COMMON");
    writer.setCommonVersion({3, 1, 0, 12});
    ASSERT_TRUE(writer.open(path, ""));
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(inflateWritten(path),
              "COMMON\nVersion: " + ObjFileWriter::versionText() + " Common: 3.1.0.12\n\n");
}

TEST_F(KeywordTextFormatTest, ObjectNumbersStartAtOneForEveryWriter) {
    Thing thing;
    for (int round = 0; round < 2; ++round) {
        ObjFileWriter writer("Tolvane");
        // Null takes no number of its own, so the first real object still gets 1, and asking again
        // gives the same number.
        EXPECT_EQ(writer.objectNumber(nullptr), 0);
        EXPECT_EQ(writer.objectNumber(&thing), 1);
        EXPECT_EQ(writer.objectNumber(&thing), 1);
        writer.resetObjectNumbers();
        EXPECT_EQ(writer.objectNumber(&thing), 1);
        writer.close();
    }
}

TEST_F(KeywordTextFormatTest, AWriterThatCouldNotOpenClosesWithoutWaiting) {
    ObjFileWriter writer("Tolvane");
    EXPECT_FALSE(writer.open(file("no") / "folder" / "x.txt", ""));
    // About 2.5 million characters with quotes and spaces: a write that waited for a file to take
    // up its text would hang here. close then reports the failure by returning false.
    for (int i = 0; i < 100000; ++i)
        writer.writeString("text that goes nowhere");
    EXPECT_FALSE(writer.close());
}

} // namespace
