/*
 * Checks the text form of two statistics records: the order of their keywords, the values left
 * out, and that a record read back writes the same text. Each test opens and closes states at
 * rising times, passes the record through a shared round-trip helper and compares keyword
 * positions in the text it returns. A pipe's counts come before its start; a fluid object's start
 * comes first.
 */
#include "KorvantCore/fluids/FluidStateStatistics.h"
#include "KorvantCore/fluids/PipeStatistics.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Writes the record, reads the text into a new record and writes that one: both texts must
// be the same.
template <typename Record> std::string roundTripped(KeywordTextFile& file, const Record& record) {
    const std::string first = file.write([&](ObjFileWriter& writer) { record.writeTo(writer); });
    ObjFileReader& reader = file.read();
    EXPECT_STREQ(reader.peekKeyword(), "statistics");
    // readFrom takes up after the block's keyword, so it is consumed here.
    reader.consumeKeyword();
    Record read;
    read.readFrom(reader);
    const std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    EXPECT_EQ(second, first);
    return first;
}

std::size_t at(const std::string& text, const char* key) {
    // The trailing space keeps a key from matching the beginning of a longer one.
    const std::size_t found = text.find(std::string(key) + " ");
    // A missing key gives npos, the largest size_t, which would pass on the right of EXPECT_LT, so
    // it is reported here.
    EXPECT_NE(found, std::string::npos) << key << " in " << text;
    return found;
}

TEST(StatisticsRecordTest, APipesRecordWritesItsCountsBeforeItsStartAndReadsItselfBack) {
    PipeStatistics record(2);
    record.open(PipeStatistics::working, 3);
    record.close(PipeStatistics::working, 5);
    record.open(PipeStatistics::working, 6);
    record.close(PipeStatistics::working, 9);
    // Left open, so its begin time is written; the closed working state has none.
    record.open(PipeStatistics::setUp, 10);
    KeywordTextFile file;
    const std::string text = roundTripped(file, record);
    EXPECT_LT(at(text, "workCnt"), at(text, "setUpCnt"));
    EXPECT_LT(at(text, "setUpCnt"), at(text, "start"));
    EXPECT_LT(at(text, "start"), at(text, "workTime"));
    EXPECT_LT(at(text, "workTime"), at(text, "sqrWorkTime"));
    EXPECT_LT(at(text, "sqrWorkTime"), at(text, "setUpBegin"));
    EXPECT_EQ(text.find("waitCnt"), std::string::npos) << "a new record's values are left out";
    EXPECT_EQ(text.find("workBegin"), std::string::npos);
}

TEST(StatisticsRecordTest, AFluidObjectsRecordWritesEachStateWholeAndReadsItselfBack) {
    FluidStateStatistics record(1);
    record.open(FluidStateStatistics::working, 2);
    record.close(FluidStateStatistics::working, 4);
    record.open(FluidStateStatistics::working, 5);
    record.close(FluidStateStatistics::working, 8);
    record.open(FluidStateStatistics::blocked, 8);
    KeywordTextFile file;
    const std::string text = roundTripped(file, record);
    EXPECT_LT(at(text, "start"), at(text, "workCnt"));
    EXPECT_LT(at(text, "workCnt"), at(text, "workTime"));
    EXPECT_LT(at(text, "workTime"), at(text, "sqrWorkTime"));
    EXPECT_LT(at(text, "sqrWorkTime"), at(text, "blockCnt"));
    EXPECT_LT(at(text, "blockCnt"), at(text, "blockBegin"));
    // The closed working spans last 2 and 3: mean 2.5, squared deviations 0.25 + 0.25, divided by
    // n - 1 = 1.
    EXPECT_DOUBLE_EQ(record.value(FluidStateStatistics::working, FluidStateStatistics::delta, 10),
                     std::sqrt(0.5));
}

} // namespace
