/*
 * Saves time settings to a keyword text file and reads them back, checking both the exact text and
 * the generator that results. A DistributedTime writes its value, a flag that is 1 when the
 * generator is its own, the kind number and the parameters; reading rebuilds the generator from
 * these. Files are either written by the holders themselves or set as literal text, with a header
 * whose version decides how the numbers are read. readHolders does the reading for all but the
 * formula test and needs the keys t0, t1 and so on in order.
 */
#include "KorvantCore/events/BoundedDistributionGenerator.h"
#include "KorvantCore/events/ConstantGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/ErlangGenerator.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string parametersText(const DistributedTime& time) {
    std::string text;
    time.getGenerator()->printParameters(text);
    return text;
}

// Reads the holders saved under the keys t0, t1, ... in order.
void readHolders(KeywordTextFile& file, std::vector<DistributedTime>& holders) {
    ObjFileReader* reader = &file.read();
    for (std::size_t i = 0; i < holders.size(); ++i) {
        // An ASSERT leaves only this function, not the test that called it. The key has to be
        // consumed before readFrom, which starts at the value.
        ASSERT_EQ(std::string(reader->peekKeyword()), "t" + std::to_string(i));
        reader->consumeKeyword();
        EXPECT_TRUE(holders[i].readFrom(*reader)) << i;
    }
    EXPECT_STREQ(reader->peekKeyword(), "");
    EXPECT_EQ(reader->formatError(), ObjFileReader::FormatError::none);
}

// The saved text is compared character by character, including the blank after the key. The
// parameter text may leave out bounds, which are then saved as 0 0.
struct SavedCase {
    int kind;
    const char* parameters; // a parameter text
    const char* saved;      // what follows the key
};

// Every kind that the library has, as the file holds it: the value, "1", the kind number and
// the parameters in the kind's saved order.
const SavedCase savedCases[] = {
    {1, "90", " 90 1 1 90"},
    {2, "1, 2.5", " 0 1 2 1 2.5"},
    {3, "10, 2", " 0 1 3 10 2 0 0"},
    {3, "10, 2, 0, 20", " 0 1 3 10 2 0 20"},
    {4, "3, 1.5, 1, 9", " 0 1 4 3 1.5 1 9"},
    {5, "4", " 0 1 5 4 0 0"},
    {5, "4, 1, 10", " 0 1 5 4 1 10"},
    {6, "0.25, 2, 8", " 0 1 6 0.25 2 8"},
    {7, "20, 5, 0.25", " 0 1 7 20 5 0.25"},
    {8, "12, 4", " 0 1 8 12 4 0 0"},
    {9, "1.5, 2, 1, 3", " 0 1 9 1.5 2 1 3"},
    {12, "2, 1, 5", " 0 1 12 2 1 5"},
    {14, "10, 0.25", " 0 1 14 10 0.25"},
    {15, "4.5", " 0 1 15 4.5"},
    {16, "0.5, 30", " 0 1 16 0.5 30 0 0"},
    {17, "2.5, 0.125", " 0 1 17 2.5 0.125"},
};

} // namespace

class DistributedTimeFile : public testing::Test {
protected:
    KeywordTextFile file;
};

TEST_F(DistributedTimeFile, EveryKindIsWrittenInItsSavedFormAndReadsBack) {
    std::vector<DistributedTime> written(std::size(savedCases));
    std::string expected = "\n";
    for (std::size_t i = 0; i < written.size(); ++i) {
        const SavedCase& c = savedCases[i];
        ASSERT_EQ(written[i].setKindAndParameters(c.kind, c.parameters), 0) << c.parameters;
        // The holder's value comes first on the line, and the constant's row expects 90 there; the
        // other rows expect 0.
        if (c.kind == 1)
            written[i].setConstant(90);
        expected += "t" + std::to_string(i) + c.saved + "\n";
    }
    file.write([&](ObjFileWriter& writer) {
        for (std::size_t i = 0; i < written.size(); ++i)
            written[i].writeTo(writer, ("t" + std::to_string(i)).c_str());
    });
    EXPECT_EQ(file.body(), expected);

    std::vector<DistributedTime> read(written.size());
    readHolders(file, read);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(savedCases[i].saved);
        EXPECT_TRUE(read[i].ownsGenerator());
        EXPECT_EQ(read[i].getGenerator()->kindNumber(), savedCases[i].kind);
        EXPECT_TRUE(read[i].getGenerator()->sameParameters(*written[i].getGenerator()));
        EXPECT_EQ(parametersText(read[i]), parametersText(written[i]));
        EXPECT_EQ(read[i].getValue(), written[i].getValue());
    }
    // Erlang's number of phases is derived again, not saved.
    auto& erlang = static_cast<const ErlangGenerator&>(*read[9].getGenerator());
    // The tenth case stores 12 and 4, and (12 / 4) squared is 9.
    EXPECT_EQ(erlang.getK(), 9);
}

TEST_F(DistributedTimeFile, ValuesKeepEveryBitAndAWriteWithoutKeyStaysOnTheLine) {
    DistributedTime time;
    time.setKindAndParameters(3, "0.1, 3");
    file.write([&](ObjFileWriter& writer) {
        writer.writeKeyword("t0");
        time.writeTo(writer, nullptr);
    });
    // 0.1 needs 17 significant digits to read back as the same double. Without a key writeTo adds
    // neither a key nor a line break in front, so the caller's keyword t0 heads the line.
    EXPECT_EQ(file.body(), "\nt0 0 1 3 0.10000000000000001 3 0 0\n");
    std::vector<DistributedTime> read(1);
    readHolders(file, read);
    EXPECT_TRUE(read[0].getGenerator()->sameParameters(*time.getGenerator()));
}

TEST_F(DistributedTimeFile, ASharedGeneratorIsWrittenAsZeroAndLeftAsItIsOnReading) {
    DistributedTime origin;
    origin.setKindAndParameters(5, "7");
    DistributedTime sharing;
    sharing.shareGenerator(origin);
    file.write([&](ObjFileWriter& writer) { sharing.writeTo(writer, "t0"); });
    // The second 0 says that the generator is not the holder's own, and neither kind nor
    // parameters follow it.
    EXPECT_EQ(file.body(), "\nt0 0 0\n");

    std::vector<DistributedTime> read(1);
    read[0].setKindAndParameters(3, "5, 1");
    // The address is kept to show that reading a shared entry leaves the holder's generator, kind
    // 3 here, in place rather than replacing it by an equal one.
    const TimeGenerator* before = read[0].getGenerator();
    readHolders(file, read);
    EXPECT_EQ(read[0].getGenerator(), before);
}

// Files before version 14.999.998 hold an old stream number in front of the parameters of every
// kind but the constant.
TEST_F(DistributedTimeFile, OldFilesDropTheStreamNumberInFrontOfTheParameters) {
    // The 7 after the kind number is the old stream number: 3 7 10 2 0 20 reads as kind 3 with 10,
    // 2, 0, 20. The constant in the first row has none.
    struct OldCase {
        const char* saved;
        const char* parameters; // the same distribution as a parameter text
    } cases[] = {
        {" 5 1 1 5", "5"},
        {" 0 1 2 7 1 2.5", "1, 2.5"},
        {" 0 1 3 7 10 2 0 20", "10, 2, 0, 20"},
        {" 0 1 4 7 3 1.5 0 0", "3, 1.5"},
        {" 0 1 5 7 4 1 10", "4, 1, 10"},
        {" 0 1 6 7 0.25 0 0", "0.25"},
        {" 0 1 7 7 20 5 0.25", "20, 5, 0.25"},
        {" 0 1 8 7 12 4 0 0", "12, 4"},
        {" 0 1 9 7 1.5 2 1 3", "1.5, 2, 1, 3"},
        {" 0 1 12 7 2 1 5", "2, 1, 5"},
        {" 0 1 14 7 10 0.25", "10, 0.25"},
        {" 0 1 15 7 4.5", "4.5"},
        {" 0 1 16 7 0.5 30 0 0", "0.5, 30"},
        {" 0 1 17 7 2.5 0.125", "2.5, 0.125"},
    };
    std::string body;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        body += "\nt" + std::to_string(i) + cases[i].saved;
    // 14.999.997 lies directly below the version that changed the form, so the two runs cover the
    // limit and a much older file.
    for (const char* version : {"14.0.0", "14.999.997"}) {
        SCOPED_TRACE(version);
        file.writeText(KeywordTextFile::header(version) + body + "\n");
        std::vector<DistributedTime> read(std::size(cases));
        readHolders(file, read);
        for (std::size_t i = 0; i < read.size(); ++i) {
            DistributedTime expected;
            expected.setKindAndParameters(read[i].getGenerator()->kindNumber(),
                                          cases[i].parameters);
            EXPECT_TRUE(read[i].getGenerator()->sameParameters(*expected.getGenerator()))
                << cases[i].saved << " read as " << parametersText(read[i]);
        }
    }

    // From 14.999.998 on the first number is a parameter again.
    file.writeText(KeywordTextFile::header("14.999.998") + "\nt0 0 1 3 10 2 0 20\n");
    std::vector<DistributedTime> read(1);
    readHolders(file, read);
    DistributedTime expected;
    expected.setKindAndParameters(3, "10, 2, 0, 20");
    EXPECT_TRUE(read[0].getGenerator()->sameParameters(*expected.getGenerator()));
}

// Stored values that break a kind's rules are replaced; stored bounds are taken as they are.
TEST_F(DistributedTimeFile, InvalidStoredParametersAreReplaced) {
    // Some replacements depend on the other numbers. Kind 2 with 5 and 3 gets its upper bound
    // raised to 5. Kind 12 with 9, 4, 4 has its upper bound moved to 5 and its first number,
    // outside the range, set to the middle, 4.5. Kind 7 with 4 and 5 falls back to 1 for the
    // second number. Kind 15 takes 700 but replaces 700.5 by 0.5.
    struct InvalidCase {
        const char* saved;
        const char* parameters; // what the holder holds afterwards, as a parameter text
    } cases[] = {
        {" 0 1 2 5 3", "5, 5"},        {" 0 1 12 9 4 4", "4.5, 4, 5"},
        {" 0 1 12 9 1 3", "2, 1, 3"},  {" 0 1 17 0 -1", "1, 1"},
        {" 0 1 17 1e308 2", "1, 2"}, // too large for the gamma method
        {" 0 1 3 5 -1 0 0", "5, 1"},   {" 0 1 4 0 -1 0 0", "1, 1"},
        {" 0 1 8 10 0 0 0", "10, 1"},  {" 0 1 16 0 -2 0 0", "1, 1"},
        {" 0 1 9 -1 0 0 0", "1, 1"},   {" 0 1 5 0 0 0", "1"},
        {" 0 1 6 1 0 0", "0.5"},       {" 0 1 14 0 1.5", "1, 0.5"},
        {" 0 1 7 0 3 0", "1, 1, 0.5"}, {" 0 1 7 4 5 0.5", "4, 1, 0.5"},
        {" 0 1 15 700.5", "0.5"},      {" 0 1 15 700", "700"},
    };
    std::string body;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        body += "\nt" + std::to_string(i) + cases[i].saved;
    file.writeText(KeywordTextFile::header("18.0.2") + body + "\n");
    std::vector<DistributedTime> read(std::size(cases));
    readHolders(file, read);
    for (std::size_t i = 0; i < read.size(); ++i) {
        DistributedTime expected;
        expected.setKindAndParameters(read[i].getGenerator()->kindNumber(), cases[i].parameters);
        EXPECT_EQ(parametersText(read[i]), parametersText(expected)) << cases[i].saved;
    }
    auto& erlang = static_cast<const ErlangGenerator&>(*read[7].getGenerator());
    // The second parameter, stored as 0, was replaced by 1, and the phases follow from that: (10 /
    // 1) squared is 100.
    EXPECT_EQ(erlang.getK(), 100);
}

TEST_F(DistributedTimeFile, StoredBoundsAreTakenAsTheyAre) {
    file.writeText(KeywordTextFile::header("18.0.2") + "\nt0 0 1 3 5 1 4 2\n");
    std::vector<DistributedTime> read(1);
    readHolders(file, read);
    auto& normal = static_cast<const BoundedDistributionGenerator&>(*read[0].getGenerator());
    // The lower bound 4 lies above the upper bound 2, and reading neither swaps nor corrects them.
    EXPECT_EQ(normal.getLower(), 4);
    EXPECT_EQ(normal.getUpper(), 2);
}

TEST_F(DistributedTimeFile, KindsOutsideTheTableReadAsConstants) {
    // The kind numbers here are 0 and 22; both lines become constants, with 4 and 6 as their
    // values.
    file.writeText(KeywordTextFile::header("18.0.2") + "\nt0 4 1 0 4\nt1 6 1 22 6\n");
    std::vector<DistributedTime> read(2);
    readHolders(file, read);
    for (const DistributedTime& time : read) {
        // Ends the test before the static_cast below, which is only valid for a constant
        // generator.
        ASSERT_EQ(time.getGenerator()->kindNumber(), 1);
        EXPECT_TRUE(time.ownsGenerator());
        EXPECT_EQ(static_cast<const ConstantGenerator*>(time.getGenerator())->getValue(),
                  time.getValue());
    }
}

TEST_F(DistributedTimeFile, AFormulaReadsItsTextAndTheFileGoesOnBehindIt) {
    startEventsCore(); // formulas compile into the core's method
    file.writeText(KeywordTextFile::header("18.0.2") + "\nt0 3 1 13 \"x + 1\"\nnext 1\n");
    ObjFileReader* reader = &file.read();
    reader->peekKeyword();
    reader->consumeKeyword();
    DistributedTime time;
    // The holder starts with a generator of kind 3, so the formula has to replace one that is
    // already there.
    time.setKindAndParameters(3, "5, 1");
    EXPECT_TRUE(time.readFrom(*reader));
    ASSERT_EQ(time.getGenerator()->kindNumber(), 13);
    EXPECT_TRUE(time.ownsGenerator());
    EXPECT_EQ(parametersText(time), "x + 1");
    // The next key follows the quoted text, so readFrom must take the formula and nothing more.
    EXPECT_STREQ(reader->peekKeyword(), "next");
}
