/*
 * Checks TextFileWriter and openEncodedTextFile on real files, comparing exact bytes after writing
 * and exact texts after reading. The writing tests cover byte order marks, line ends and
 * appending; the reading tests cover readAll, which gives UTF-8, and readLine, which gives UTF-16.
 * Code page 65001 stands for UTF-8, 1200 for UTF-16 and 0 for none asked for, in which case a mark
 * in the file decides. Most tests work in a TempFolder of their own and close the writer before
 * they read the file back.
 */
#include "KorvantCore/util/TextFileWriter.h"

#include "KorvantCore/util/EncodedTextFile.h"
#include "tests/support/ParamName.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Callers pass c_str() of the returned temporary to the constructor, and it is gone before open()
// runs. The tests therefore count on the writer not needing that pointer after construction.
std::u16string wide(const std::filesystem::path& path) {
    return path.u16string();
}

struct WriteCase {
    const char* name;
    int codePage;
    const char* text;
    // A std::string, because UTF-16 bytes contain zeros that would end a plain C string.
    std::string bytes;
};

// Names the case in test listings.
void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class Writing : public testing::TestWithParam<WriteCase> {};

TEST_P(Writing, GivesTheBytes) {
    TempFolder folder;
    std::filesystem::path file = folder / "out.txt";
    TextFileWriter writer(wide(file).c_str(), u"w", GetParam().codePage);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.writeUtf8(GetParam().text));
    // Closing flushes the stream; before that the file may lack the last bytes.
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(TempFolder::read(file), GetParam().bytes);
}

// A lone LF or CR is written as CR LF, but a text that already has a CR LF goes out unchanged,
// lone LF included. The mark is written even for an empty text, and code page 1252 has none.
// Literals are split after the mark because a hex escape would take a following "a" or "b" as
// further digits.
INSTANTIATE_TEST_SUITE_P(Cases, Writing,
                         testing::Values(WriteCase{"Utf8Lf", 65001, "a\nb",
                                                   "\xEF\xBB\xBF"
                                                   "a\r\nb"},
                                         WriteCase{"Utf8Cr", 65001, "a\rb",
                                                   "\xEF\xBB\xBF"
                                                   "a\r\nb"},
                                         WriteCase{"Utf8CrLfAndLfUnchanged", 65001, "a\r\nb\nc",
                                                   "\xEF\xBB\xBF"
                                                   "a\r\nb\nc"},
                                         WriteCase{"Utf8TrailingCr", 65001, "a\r",
                                                   "\xEF\xBB\xBF"
                                                   "a\r\n"},
                                         WriteCase{"Utf8Empty", 65001, "", "\xEF\xBB\xBF"},
                                         WriteCase{"AnsiNoMark", 1252, "\xC3\xA4\nb", "\xE4\r\nb"},
                                         WriteCase{"Utf16", 1200, "a\n\xC3\xA4",
                                                   std::string("\xFF\xFE"
                                                               "a\0\r\0\n\0\xE4\0",
                                                               10)}),
                         ParamName<&WriteCase::name>());

TEST(TextFileWriter, WideTextInUtf16IsNormalisedOnlyOnRequest) {
    TempFolder folder;
    std::filesystem::path file = folder / "out.txt";
    TextFileWriter writer(wide(file).c_str(), u"w", 1200);
    ASSERT_TRUE(writer.open());
    EXPECT_EQ(writer.getEncodingKind(), 2);
    // Without the request the LF stays alone; the next call asks for it, and its CR becomes CR LF.
    // That makes six units, or 14 bytes with the mark.
    ASSERT_TRUE(writer.writeWide(u"a\nb", false));
    ASSERT_TRUE(writer.writeWide(u"\rc", true));
    writer.close();
    EXPECT_EQ(TempFolder::read(file), std::string("\xFF\xFE"
                                                  "a\0\n\0b\0\r\0\n\0c\0",
                                                  14));
}

TEST(TextFileWriter, WideTextInUtf8GoesThroughTheLineEndRule) {
    TempFolder folder;
    std::filesystem::path file = folder / "out.txt";
    TextFileWriter writer(wide(file).c_str(), u"wc", 65001);
    ASSERT_TRUE(writer.open());
    // The same false that leaves a UTF-16 file's LF alone has no such effect here: the LF still
    // becomes CR LF.
    ASSERT_TRUE(writer.writeWide(u"ä\nb", false));
    writer.close();
    EXPECT_EQ(TempFolder::read(file), "\xEF\xBB\xBF\xC3\xA4\r\nb");
}

TEST(TextFileWriter, AppendingToAMarkedFileKeepsItsCodePageAndWritesNoSecondMark) {
    TempFolder folder;
    std::filesystem::path file = folder / "out.txt";
    TempFolder::write(file, std::string("\xFF\xFE"
                                        "x\0",
                                        4));
    TextFileWriter writer(wide(file).c_str(), u"a", 1200);
    ASSERT_TRUE(writer.open());
    // Taken from the mark found in the file, so the new text is added in the encoding already
    // there.
    EXPECT_EQ(writer.getActualCodePage(), 1200);
    ASSERT_TRUE(writer.writeUtf8("y"));
    writer.close();
    // The four old bytes plus one UTF-16 unit; a second mark would make it eight.
    EXPECT_EQ(TempFolder::read(file), std::string("\xFF\xFE"
                                                  "x\0y\0",
                                                  6));
}

TEST(TextFileWriter, AppendingToANewFileWritesTheMark) {
    TempFolder folder;
    std::filesystem::path file = folder / "new.txt";
    // Starts at a value that is no code page, so the check below proves that the call has set it.
    int actual = -1;
    std::FILE* stream = openEncodedTextFile(wide(file).c_str(), u"a", 65001, &actual);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(actual, 65001);
    std::fclose(stream);
    // Nothing was written through the stream, so opening alone puts the mark into a new file.
    EXPECT_EQ(TempFolder::read(file), "\xEF\xBB\xBF");
}

TEST(TextFileWriter, AppendingToAnUnmarkedFileFindsNoCodePage) {
    TempFolder folder;
    std::filesystem::path file = folder / "old.txt";
    TempFolder::write(file, "plain");
    int actual = -1;
    std::FILE* stream = openEncodedTextFile(wide(file).c_str(), u"at", 65001, &actual);
    ASSERT_NE(stream, nullptr);
    // The file has content but no mark, so 0 comes back instead of the requested 65001, and no
    // mark is added behind the old text.
    EXPECT_EQ(actual, 0);
    std::fclose(stream);
    EXPECT_EQ(TempFolder::read(file), "plain");
}

TEST(TextFileWriter, FailuresLeaveTheWriterClosed) {
    TempFolder folder;
    std::filesystem::path missing = folder / "missing" / "x.txt";
    // The parent folder does not exist, so open fails. The calls after it have no stream to work
    // on and must return false.
    TextFileWriter writer(wide(missing).c_str(), u"r", 0);
    EXPECT_FALSE(writer.open());
    EXPECT_EQ(writer.getLastError(), ENOENT);
    EXPECT_FALSE(writer.writeUtf8("x"));
    EXPECT_FALSE(writer.close());
    SmallBuffer text;
    EXPECT_FALSE(writer.readAll(text, false));

    TextFileWriter badMode(wide(folder / "y.txt").c_str(), u"x", 0);
    EXPECT_FALSE(badMode.open());
    TextFileWriter longMode(wide(folder / "y.txt").c_str(), u"wwwwwwwwwwwwwwww", 0);
    EXPECT_FALSE(longMode.open());
    // Neither the unknown mode letter nor the overlong mode may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "y.txt"));

    TextFileWriter twice(wide(folder / "z.txt").c_str(), u"w", 0);
    EXPECT_TRUE(twice.open());
    // A writer that is already open refuses to be opened again.
    EXPECT_FALSE(twice.open());
}

TEST(TextFileWriter, ALineThatCannotGoOutIsAFailedWrite) {
    // The device takes nothing: every line end flushes into it and fails.
    for (int codePage : {65001, 1252, 1200}) {
        TextFileWriter writer(u"/dev/full", u"w", codePage);
        // Opening has to succeed, even where a mark belongs at the start; the failure is expected
        // from the write.
        ASSERT_TRUE(writer.open()) << codePage;
        EXPECT_FALSE(writer.writeUtf8("a\tb\n")) << codePage;
        EXPECT_NE(writer.getLastError(), 0) << codePage;
        writer.close();
    }
    TextFileWriter wide(u"/dev/full", u"w", 1200);
    ASSERT_TRUE(wide.open());
    // The loop above goes through writeUtf8 only, so writeWide gets its own check, with a text
    // that needs no change of line ends.
    EXPECT_FALSE(wide.writeWide(u"a\r\n", false));
    wide.close();
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // False drops every CR; true makes lone line ends into CR LF, unless the text already has a CR
    // LF.
    bool keepCrLf;
    const char* text;
};

// Names the case in test listings.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadingAll : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingAll, GivesUtf8WithTheLineEnds) {
    TempFolder folder;
    std::filesystem::path file = folder / "in.txt";
    TempFolder::write(file, GetParam().bytes);
    TextFileWriter reader(wide(file).c_str(), u"r", 0);
    ASSERT_TRUE(reader.open());
    SmallBuffer text;
    // Old content that readAll must replace, not append to.
    text.append("old", 3);
    ASSERT_TRUE(reader.readAll(text, GetParam().keepCrLf));
    EXPECT_EQ(std::string(text.getData(), text.getLength()), GetParam().text);
}

// In CrsRemoved the lone CR vanishes without becoming a line end, so "y" and "z" join.
// CrLfKeepsAll is the reading side of the writing rule: one CR LF in the text keeps a lone LF as
// it is. AnsiCodePage has neither a mark nor a requested code page, and its byte is still
// converted to UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingAll,
    testing::Values(ReadCase{"CrsRemoved", "x\r\ny\rz", false, "x\nyz"},
                    ReadCase{"LfBecomesCrLf", "x\ny", true, "x\r\ny"},
                    ReadCase{"CrLfKeepsAll", "x\r\ny\nz", true, "x\r\ny\nz"},
                    ReadCase{"CrGetsLf", "x\ry", true, "x\r\ny"},
                    ReadCase{"Utf8Mark", "\xEF\xBB\xBF\xC3\xA4\r\n", false, "\xC3\xA4\n"},
                    ReadCase{"Utf16Mark", std::string("\xFF\xFE\xE4\0b\0", 6), false,
                             "\xC3\xA4"
                             "b"},
                    ReadCase{"AnsiCodePage", "\xE4", false, "\xC3\xA4"},
                    ReadCase{"Empty", "", true, ""}),
    ParamName<&ReadCase::name>());

TEST(TextFileWriter, ReadAllKeepsCharactersThatStraddleAChunk) {
    TempFolder folder;
    std::filesystem::path file = folder / "in.txt";
    // The mark and 2047 units fill the first chunk of 4096 bytes but for the high surrogate
    // of U+1F600, whose low surrogate opens the next chunk.
    std::u16string text(2047, u'a');
    text += u"\U0001F600b";
    std::string bytes = "\xFF\xFE";
    // Copies the units as they lie in memory, which matches the FF FE mark only on a little-endian
    // machine.
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    TempFolder::write(file, bytes);
    TextFileWriter reader(wide(file).c_str(), u"r", 0);
    ASSERT_TRUE(reader.open());
    SmallBuffer out;
    ASSERT_TRUE(reader.readAll(out, false));
    EXPECT_EQ(std::string(out.getData(), out.getLength()), std::string(2047, 'a') +
                                                               "\xF0\x9F\x98\x80"
                                                               "b");
}

TEST(TextFileWriter, ReadLineOfUtf16EndsWithAnEmptyLine) {
    TempFolder folder;
    std::filesystem::path file = folder / "in.txt";
    TempFolder::write(file, std::string("\xFF\xFE"
                                        "a\0\r\0\n\0b\0c\0",
                                        12));
    TextFileWriter reader(wide(file).c_str(), u"r", 0);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.getEncodingKind(), 2);
    std::vector<std::u16string> lines;
    WideBuffer line;
    // Three reads for two lines of text: readLine also succeeds at the end of the file, and only
    // the empty line tells that it was reached. A line keeps its line end, so a blank line in the
    // file is never empty.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.readLine(line));
        lines.emplace_back(line.getData(), line.getLength());
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"a\r\n", u"bc", u""}));
}

TEST(TextFileWriter, ReadLineOfUtf8AndOfTheCodePage) {
    TempFolder folder;
    std::filesystem::path utf8 = folder / "utf8.txt";
    std::filesystem::path ansi = folder / "ansi.txt";
    // The last sequence is cut by the end of the file and dropped.
    TempFolder::write(utf8, "\xEF\xBB\xBF\xC3\xA4\n\xE2\x82\xAC\xE2\x82");
    TempFolder::write(ansi, "\xE4\r\nx");
    std::vector<std::u16string> lines;
    // Both files add to one list, so each contributes its lines and one closing empty line.
    for (const auto& file : {utf8, ansi}) {
        TextFileWriter reader(wide(file).c_str(), u"r", 0);
        ASSERT_TRUE(reader.open());
        WideBuffer line;
        // The test comes after the read, so the closing empty line is stored as well.
        do {
            ASSERT_TRUE(reader.readLine(line));
            lines.emplace_back(line.getData(), line.getLength());
        } while (line.getLength() > 0);
    }
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"ä\n", u"€", u"", u"ä\r\n", u"x", u""}));
}

struct LineCase {
    const char* name;
    std::string bytes;
    // Each list ends with an empty string for the end of the file.
    std::vector<std::u16string> lines;
};

// Names the case in test listings.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class Utf8Lines : public testing::TestWithParam<LineCase> {};

// Each line up to the end, which an empty line tells.
TEST_P(Utf8Lines, DecodeEveryCharacter) {
    TempFolder folder;
    std::filesystem::path file = folder / "in.txt";
    // The reader is opened without a code page, so the mark in front is what makes it decode
    // UTF-8.
    TempFolder::write(file, "\xEF\xBB\xBF" + GetParam().bytes);
    TextFileWriter reader(wide(file).c_str(), u"r", 0);
    ASSERT_TRUE(reader.open());
    std::vector<std::u16string> lines;
    WideBuffer line;
    // No case has more than three lines; the limit of ten ends the loop if the empty line never
    // comes.
    do {
        ASSERT_TRUE(reader.readLine(line));
        lines.emplace_back(line.getData(), line.getLength());
    } while (line.getLength() > 0 && lines.size() < 10);
    EXPECT_EQ(lines, GetParam().lines);
}

// A broken sequence gives one U+FFFD, and the byte that broke it is read again: F0 9F C3 A4
// becomes U+FFFD and "ä", and a line end after E2 82 still ends the line. F4 90 80 80 lies above
// U+10FFFF and gives a single U+FFFD for its four bytes. Continuation bytes without a lead are
// dropped, as is a sequence cut off by the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Lines,
    testing::Values(
        LineCase{"OneByte", "a\n", {u"a\n", u""}},
        LineCase{"TwoBytes", "\xC3\xA4\n", {u"\u00E4\n", u""}},
        LineCase{"ThreeBytes", "\xE2\x82\xAC", {u"\u20AC", u""}},
        LineCase{"FourBytes", "\xF0\x9F\x98\x80x", {u"\U0001F600x", u""}},
        LineCase{
            "FourBytesBeforeTheLineEnd", "\xF0\x90\x8D\x88\r\nb", {u"\U00010348\r\n", u"b", u""}},
        LineCase{"ZeroByte", std::string("a\0b", 3), {std::u16string(u"a\0b", 3), u""}},
        LineCase{"BrokenBeforeTheLineEnd", "\xE2\x82\nb", {u"\uFFFD\n", u"b", u""}},
        LineCase{"BrokenBeforeAnotherCharacter", "\xF0\x9F\xC3\xA4", {u"\uFFFD\u00E4", u""}},
        LineCase{"StrayContinuation",
                 "a\x80\xBF"
                 "b",
                 {u"ab", u""}},
        LineCase{"ImpossibleLead", "\xF8z\xFF", {u"\uFFFDz\uFFFD", u""}},
        LineCase{"BeyondTheLastCharacter", "\xF4\x90\x80\x80", {u"\uFFFD", u""}},
        LineCase{"CutByTheEnd", "x\xF0\x9F\x98", {u"x", u""}}),
    ParamName<&LineCase::name>());

struct KeywordCase {
    const char* name;
    const char* keyword;
    // The value after the call; -1 means that an unknown keyword left the variable alone.
    int codePage;
    bool known;
};

// Names the case in test listings.
void PrintTo(const KeywordCase& c, std::ostream* out) {
    *out << c.name;
}

class EncodingKeywords : public testing::TestWithParam<KeywordCase> {};

TEST_P(EncodingKeywords, GiveCodePages) {
    int codePage = -1;
    EXPECT_EQ(parseEncodingKeyword(GetParam().keyword, codePage), GetParam().known);
    EXPECT_EQ(codePage, GetParam().codePage);
}

// Capitals do not matter and one hyphen may be left out, but the whole word has to match: "utf-8x"
// and "utf--8" are unknown.
INSTANTIATE_TEST_SUITE_P(Cases, EncodingKeywords,
                         testing::Values(KeywordCase{"Utf8Capitals", "UTF-8", 65001, true},
                                         KeywordCase{"Utf8", "utf8", 65001, true},
                                         KeywordCase{"Unicode", "Unicode", 1200, true},
                                         KeywordCase{"Utf16Hyphen", "utf-16", 1200, true},
                                         KeywordCase{"Utf16", "UTF16", 1200, true},
                                         KeywordCase{"Latin1", "latin1", -1, false},
                                         KeywordCase{"Longer", "utf-8x", -1, false},
                                         KeywordCase{"TwoHyphens", "utf--8", -1, false}),
                         ParamName<&KeywordCase::name>());

TEST(TextFileWriter, EncodingKinds) {
    EXPECT_EQ(encodingKindOf(1200), 2);
    EXPECT_EQ(encodingKindOf(65001), 3);
    EXPECT_EQ(encodingKindOf(1252), 0);
    int codePage = 1252;
    // The keyword counts as known, and the 1252 set beforehand must still be there afterwards.
    EXPECT_TRUE(parseEncodingKeyword("ansi", codePage));
    EXPECT_EQ(codePage, 1252);
}

} // namespace
