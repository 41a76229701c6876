/*
 * Checks the pool of numbered random streams: creating and seeding records on demand, replacing
 * their seeds, saving and loading them as a keyword-text block, and editing them through a table.
 * Records exist up to capacity() - 1, but they have a seeded state only up to lastSeeded(), which
 * is -1 when none has. Expected numbers come from separate streams seeded under the same global
 * variant. That variant and the antithetic switch are static, whereas the pool belongs to the
 * fixture, so the switches need resetting by hand.
 */
#include "KorvantCore/events/RandomStreamPool.h"

#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/events/StreamNumbers.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first numbers of a stream seeded from the global variant and a seed number.
std::vector<double> expectedUniforms(std::uint32_t seedNumber, int count) {
    // Uses the variant in force at the time of the call, so call it while the variant is still the
    // one the tested stream was seeded under.
    RandomStream stream;
    stream.seedFromGlobalVariant(seedNumber);
    return uniforms(stream, count);
}

// The cached variate is compared bit for bit, so that 0.0 and -0.0 differ and a NaN equals itself.
bool sameState(const RandomStream& a, const RandomStream& b) {
    return a.s10 == b.s10 && a.s11 == b.s11 && a.s12 == b.s12 && a.s20 == b.s20 && a.s21 == b.s21 &&
           a.s22 == b.s22 &&
           std::bit_cast<std::uint64_t>(a.cachedNormal) ==
               std::bit_cast<std::uint64_t>(b.cachedNormal);
}

// Each test starts from a new model's pool and leaves the process-wide switches as it found
// them.
class RandomStreamPoolTest : public testing::Test {
protected:
    void SetUp() override { RandomStreamPool::globalVariant = 1; }
    void TearDown() override {
        RandomStreamPool::antitheticNumbers = false;
        RandomStreamPool::globalVariant = 1;
    }

    // Fetches a numbered stream and fails the test if the pool reports a message. The reference is
    // to the pool's own record, so drawing from it moves the pool's stream on.
    RandomStream& stream(std::int32_t n) {
        int message = 0;
        RandomStream& s = pool.getNumberedRandomStream(n, message);
        EXPECT_EQ(message, 0) << n;
        return s;
    }

    // Separate from the global pool and built anew with the fixture for each test, so it needs no
    // reset.
    RandomStreamPool pool;
    KeywordTextFile file;
};

// The seed-values table: tables need the core's classes.
class SeedValuesTableTest : public RandomStreamPoolTest {
protected:
    // The core starts first, so that the variant set by the base version is the one in force when
    // the test begins.
    void SetUp() override {
        startEventsCore();
        RandomStreamPoolTest::SetUp();
    }
};

using T = TransientObject;

// The assertion leaves just this helper: after a failed store the calling test is marked as failed
// but goes on.
void put(List& table, std::int32_t column, std::int32_t row, const T& value) {
    ASSERT_TRUE(table.setCell(column, row, value, false)) << column << ", " << row;
}

void putInteger(List& table, std::int32_t column, std::int32_t row, std::int32_t number) {
    T value;
    value.setInteger(number);
    put(table, column, row, value);
}

void putText(List& table, std::int32_t column, std::int32_t row, const char* text) {
    T value;
    value.setString(text);
    put(table, column, row, value);
}

} // namespace

TEST_F(RandomStreamPoolTest, ANumberedStreamCreatesAndSeedsEveryRecordUpToIt) {
    RandomStream& five = stream(5);
    // Record 0 counts too, so stream 5 makes six records. lastSeeded() is an index and not a
    // count.
    EXPECT_EQ(pool.capacity(), 6);
    EXPECT_EQ(pool.lastSeeded(), 5);
    for (std::int32_t i = 0; i <= 5; ++i) {
        EXPECT_EQ(pool.record(i).seedNumber, i);
        EXPECT_EQ(pool.infoText(i), nullptr);
        RandomStream expected;
        expected.seedFromGlobalVariant(static_cast<std::uint32_t>(i));
        EXPECT_TRUE(sameState(pool.record(i).stream, expected)) << i;
    }
    EXPECT_EQ(&five, &pool.record(5).stream);
    // A seeded stream goes on where it was.
    std::vector<double> expected = expectedUniforms(5, 5);
    EXPECT_EQ(uniforms(five, 3), std::vector<double>(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(uniforms(stream(5), 2), std::vector<double>(expected.begin() + 3, expected.end()));
}

TEST_F(RandomStreamPoolTest, RestartReproducesTheSameSequencesAndAVariantChangesThem) {
    // Stream 3 is drawn before stream 1, so the first 50 entries are those of stream 3; the last
    // check of the test relies on this.
    auto run = [&] {
        std::vector<double> numbers = uniforms(stream(3), 50);
        std::vector<double> more = uniforms(stream(1), 50);
        numbers.insert(numbers.end(), more.begin(), more.end());
        return numbers;
    };
    pool.restart(1);
    std::vector<double> first = run();
    pool.restart(1);
    // A restart does not seed anything itself: the streams count as unseeded and get their state
    // when next asked for.
    EXPECT_EQ(pool.lastSeeded(), -1);
    EXPECT_EQ(run(), first);
    pool.restart(2);
    EXPECT_EQ(RandomStreamPool::globalVariant, 2u);
    std::vector<double> other = run();
    EXPECT_NE(other, first);
    EXPECT_EQ(std::vector<double>(other.begin(), other.begin() + 50), expectedUniforms(3, 50));
}

TEST_F(RandomStreamPoolTest, ResetEmptiesThePoolAndTheSequencesStartAgain) {
    std::vector<double> first = uniforms(stream(4), 20);
    RandomStreamPool::antitheticNumbers = true;
    RandomStreamPool::globalVariant = 7;
    pool.reset();
    EXPECT_FALSE(RandomStreamPool::antitheticNumbers);
    EXPECT_EQ(RandomStreamPool::globalVariant, 7u); // the variant stays
    EXPECT_EQ(pool.capacity(), 0);
    EXPECT_EQ(pool.lastSeeded(), -1);
    // The variant has to be back at 1 before stream 4 is asked for, because the stream is seeded
    // at that moment.
    RandomStreamPool::globalVariant = 1;
    EXPECT_EQ(uniforms(stream(4), 20), first);
}

TEST_F(RandomStreamPoolTest, AStreamNumberAboveTheLimitIsReportedAndGetsTheNextRecord) {
    // Leaves records 0 to 2, so the next free one is number 3.
    stream(2);
    int message = 0;
    RandomStream& s = pool.getNumberedRandomStream(600000, message);
    EXPECT_EQ(message, DistributionMessages::argumentOutOfRange);
    EXPECT_EQ(pool.capacity(), 4);
    EXPECT_EQ(&s, &pool.record(3).stream);
    EXPECT_EQ(uniforms(s, 3), expectedUniforms(3, 3));

    // Cleared, so that the 0 checked below is not confused with the message of the call before.
    message = 0;
    // The limit itself is still a valid number, and the records up to it are all created.
    pool.getNumberedRandomStream(RandomStreamPool::maxStreamNumber, message);
    EXPECT_EQ(message, 0);
    EXPECT_EQ(pool.capacity(), RandomStreamPool::maxStreamNumber + 1);
}

TEST_F(RandomStreamPoolTest, GrowingKeepsSeedNumbersAndStates) {
    // Growing creates records 0 to 3 without seeding them, hence four records and still no seeded
    // one.
    pool.growRandomStreamPool(3);
    EXPECT_EQ(pool.capacity(), 4);
    EXPECT_EQ(pool.lastSeeded(), -1);
    // Entry i belongs to stream i + 1, since record 0 has no entry: 11 goes to record 1 and 33 to
    // record 3.
    std::vector<RandomStreamPool::SeedValue> values = {{11, "eleven"}, {2, nullptr}, {33, ""}};
    pool.applySeedValues(values);
    std::vector<double> third = uniforms(stream(3), 5);
    EXPECT_EQ(third, expectedUniforms(33, 5));
    pool.growRandomStreamPool(1); // never shrinks
    EXPECT_EQ(pool.capacity(), 4);
    pool.growRandomStreamPool(6);
    EXPECT_EQ(pool.record(1).seedNumber, 11);
    EXPECT_STREQ(pool.infoText(1), "eleven");
    // A record added by growing takes its own index as seed number.
    EXPECT_EQ(pool.record(6).seedNumber, 6);
    EXPECT_EQ(pool.lastSeeded(), 3);
}

TEST_F(RandomStreamPoolTest, SeedValuesReseedOnlySeededStreamsWhoseNumberChanged) {
    RandomStream& one = stream(1);
    uniforms(one, 3);
    // A copy and not a reference, because the record itself is what applySeedValues may change.
    RandomStream oneBefore = one;
    uniforms(stream(2), 3);
    stream(4);
    ASSERT_EQ(pool.capacity(), 5);

    // Stream 1 keeps its number, stream 2 changes from 2 to 20, stream 3 keeps its number, and
    // stream 4 has no entry and is dropped.
    std::vector<RandomStreamPool::SeedValue> values = {{1, "same"}, {20, nullptr}, {3, ""}};
    pool.applySeedValues(values);
    EXPECT_EQ(pool.capacity(), 4); // shrunk to the table's rows
    EXPECT_EQ(pool.lastSeeded(), 3);
    EXPECT_TRUE(sameState(pool.record(1).stream, oneBefore)); // unchanged number: state kept
    EXPECT_STREQ(pool.infoText(1), "same");
    RandomStream twenty;
    twenty.seedFromGlobalVariant(20);
    EXPECT_TRUE(sameState(pool.record(2).stream, twenty)); // seeded at once
    EXPECT_EQ(pool.infoText(2), nullptr);
    EXPECT_EQ(pool.infoText(3), nullptr); // an empty text is no info
    EXPECT_EQ(pool.record(0).seedNumber, 0);

    // A pool with fewer seeded streams than rows: the last seeded stays.
    pool.restart(1);
    // Seeds records 0 and 1 only, while the list has entries up to stream 3.
    stream(1);
    pool.applySeedValues(values);
    EXPECT_EQ(pool.lastSeeded(), 1);
    // An empty list leaves record 0 alone, so the last seeded index falls from 1 to 0 along with
    // the capacity.
    pool.applySeedValues({});
    EXPECT_EQ(pool.capacity(), 1);
    EXPECT_EQ(pool.lastSeeded(), 0);
}

TEST_F(RandomStreamPoolTest, AnEmptyPoolIsWrittenAsAnEmptyBlock) {
    file.write([&](ObjFileWriter& writer) { pool.writeTo(writer); });
    // The block is written even without streams; its count is the last seeded index, here -1.
    EXPECT_EQ(file.body(), "\nRandStreams -1 {\n}\n");
}

TEST_F(RandomStreamPoolTest, TheBlockHoldsStatesSwitchesAndChangedRecords) {
    // Seeds records 0 to 2. The growth below adds 3 and 4, which stay unseeded and so have no
    // state to save.
    stream(2);
    stream(1).normal(0, 1); // a cached normal variate to save
    pool.growRandomStreamPool(4);
    std::vector<RandomStreamPool::SeedValue> values = {
        {1, "first \"one\""}, {2, nullptr}, {30, nullptr}, {4, nullptr}};
    pool.applySeedValues(values);
    RandomStreamPool::antitheticNumbers = true;
    // Too large for a signed 32-bit integer, so a signed conversion in writing or reading would
    // show.
    RandomStreamPool::globalVariant = 4000000000u;
    file.write([&](ObjFileWriter& writer) { pool.writeTo(writer); });

    std::string body = file.body();
    std::string states = body.substr(0, body.find("\nantithetic"));
    // Two packed states: the first with the extra word (a prefix of 3 and 72 characters), the
    // second without it (64 characters).
    EXPECT_EQ(states.size(), std::string("\nRandStreams 2 {").size() + 1 + 75 + 1 + 64);
    EXPECT_EQ(states.substr(0, 16), "\nRandStreams 2 {");
    // Records that still have their own index as seed and no info get no line. Record 3 is there
    // for its seed 30, with 0 in place of an info text, and record 1 for its text alone. The
    // higher number is written first.
    EXPECT_EQ(body.substr(states.size()), "\nantithetic\nvariant 4000000000\n- 3 30 0\n"
                                          "- 1 1 \"first \\\"one\\\"\"\n}\n");

    RandomStreamPool read;
    // The switches are cleared so that the values checked below can have come from nowhere but the
    // file.
    RandomStreamPool::antitheticNumbers = false;
    RandomStreamPool::globalVariant = 1;
    {
        ObjFileReader* reader = &file.read();
        read.readFrom(*reader);
        // An empty keyword means the end of the text: the block was read to its closing brace.
        EXPECT_STREQ(reader->peekKeyword(), "");
    }
    EXPECT_TRUE(RandomStreamPool::antitheticNumbers);
    EXPECT_EQ(RandomStreamPool::globalVariant, 4000000000u);
    EXPECT_EQ(read.lastSeeded(), 2);
    // Record 4 had nothing to save, so the pool read back ends at record 3, although the one
    // written had five records.
    ASSERT_EQ(read.capacity(), 4);
    // Starts at 1 because the two saved states are those of streams 1 and 2; record 0 has none in
    // the block.
    for (std::int32_t i = 1; i <= 2; ++i)
        EXPECT_TRUE(sameState(read.record(i).stream, pool.record(i).stream)) << i;
    // Makes sure that the comparison above covered a cached variate and not two zeros.
    EXPECT_NE(read.record(1).stream.cachedNormal, 0);
    const std::int32_t seeds[] = {0, 1, 2, 30};
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(read.record(i).seedNumber, seeds[i]) << i;
    EXPECT_STREQ(read.infoText(1), "first \"one\"");
    EXPECT_EQ(read.infoText(3), nullptr);
}

TEST_F(RandomStreamPoolTest, SavedStreamsContinueTheirSequencesAfterLoading) {
    uniforms(stream(3), 10);
    file.write([&](ObjFileWriter& writer) { pool.writeTo(writer); });
    RandomStreamPool read;
    {
        ObjFileReader* reader = &file.read();
        read.readFrom(*reader);
    }
    int message = 0;
    // Stream 3 was saved ten numbers on and streams 1 and 2 just seeded; the loaded streams must
    // go on from the same places as the originals.
    for (std::int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(uniforms(read.getNumberedRandomStream(i, message), 20), uniforms(stream(i), 20));
}

TEST_F(RandomStreamPoolTest, ReadingWithoutTheBlockLeavesANewModelsPool) {
    // The pool and both switches get values a new model does not have, so the checks show that
    // reading clears them even when the block is missing.
    stream(3);
    RandomStreamPool::antitheticNumbers = true;
    RandomStreamPool::globalVariant = 9;
    file.writeText(KeywordTextFile::header("18.0.2") + "\nInterpreter 1\n");
    ObjFileReader* reader = &file.read();
    pool.readFrom(*reader);
    EXPECT_EQ(pool.capacity(), 0);
    EXPECT_FALSE(RandomStreamPool::antitheticNumbers);
    // Back to 1, unlike after reset(), which leaves the variant alone.
    EXPECT_EQ(RandomStreamPool::globalVariant, 1u);
    EXPECT_STREQ(reader->peekKeyword(), "Interpreter"); // nothing consumed
}

TEST_F(RandomStreamPoolTest, OldFilesHaveTheirBlockSkippedWhole) {
    // The block has a state, both switches and a changed record, so a skip that took in part of it
    // would show in one of the checks. The keyword behind it shows where the reader stopped.
    const std::string block = "\nRandStreams 1 { " + std::string(64, '0') +
                              "\nantithetic\nvariant 5\n- 1 9 \"x\"\n}\nnext 1\n";
    // The second version is the last one whose block is skipped; from 14.999.998 on the block is
    // read.
    for (const char* version : {"14.0.0", "14.999.997"}) {
        file.writeText(KeywordTextFile::header(version) + block);
        ObjFileReader* reader = &file.read();
        pool.readFrom(*reader);
        EXPECT_EQ(pool.capacity(), 0) << version;
        EXPECT_FALSE(RandomStreamPool::antitheticNumbers);
        EXPECT_EQ(RandomStreamPool::globalVariant, 1u);
        EXPECT_STREQ(reader->peekKeyword(), "next");
    }
    file.writeText(KeywordTextFile::header("14.999.998") + block);
    ObjFileReader* reader = &file.read();
    pool.readFrom(*reader);
    EXPECT_EQ(pool.lastSeeded(), 1);
    EXPECT_EQ(pool.record(1).seedNumber, 9);
    EXPECT_EQ(RandomStreamPool::globalVariant, 5u);
    EXPECT_STREQ(reader->peekKeyword(), "next");
}

TEST_F(RandomStreamPoolTest, EntriesGrowThePoolAndNamelessOnesArePassedOver) {
    // The first entry grows the pool to seven records. Streams -1 and 600001 cannot exist, so
    // their entries are passed over without ending the block, and the entry for stream 2 is still
    // read.
    file.writeText(KeywordTextFile::header("18.0.2") +
                   "\nRandStreams -1 {\n- 6 60 0\n- -1 5 0\n- 600001 7 \"far\"\n- 2 20 \"two\"\n}"
                   "\nnext 1\n");
    ObjFileReader* reader = &file.read();
    pool.readFrom(*reader);
    ASSERT_EQ(pool.capacity(), 7);
    // The block has no states, so nothing is seeded yet; the seed numbers wait for the first use,
    // as the last check shows for stream 6 and its seed 60.
    EXPECT_EQ(pool.lastSeeded(), -1);
    EXPECT_EQ(pool.record(6).seedNumber, 60);
    EXPECT_EQ(pool.record(2).seedNumber, 20);
    EXPECT_STREQ(pool.infoText(2), "two");
    // A record without an entry of its own keeps its index as seed.
    EXPECT_EQ(pool.record(5).seedNumber, 5);
    EXPECT_STREQ(reader->peekKeyword(), "next");
    EXPECT_EQ(uniforms(stream(6), 4), expectedUniforms(60, 4));
}

TEST_F(RandomStreamPoolTest, ABlockCutShortEndsWithTheText) {
    // A count larger than the states that follow, and entries that never reach "}".
    file.writeText(KeywordTextFile::header("18.0.2") + "\nRandStreams 1000000000 { " +
                   std::string(64, '0') + "\n- 1 4 0\n");
    ObjFileReader* reader = &file.read();
    pool.readFrom(*reader);
    // The count of a thousand million does not size the pool. The one state present and the entry
    // for stream 1 give records 0 and 1.
    EXPECT_EQ(pool.capacity(), 2);
    EXPECT_EQ(pool.lastSeeded(), 1);
    EXPECT_STREQ(reader->peekKeyword(), "");
}

TEST_F(SeedValuesTableTest, TheTableHoldsEachStreamsSeedAndInfoUnderNamedColumns) {
    pool.growRandomStreamPool(3);
    std::vector<RandomStreamPool::SeedValue> values = {{11, "eleven"}, {2, nullptr}, {33, "x"}};
    pool.applySeedValues(values);

    std::unique_ptr<Table> table = pool.createSeedValuesTable();
    EXPECT_STREQ(table->name(), "Seed Values for Random Number Streams");
    ASSERT_NE(table->format(), nullptr);
    EXPECT_TRUE(table->format()->hasColumnIndex());
    // Row 0 holds the column titles; the streams start at row 1.
    EXPECT_EQ(cellText(*table, 1, 0), "Seed");
    EXPECT_EQ(cellText(*table, 2, 0), "Info");
    CellFormat seed;
    table->getFormat(seed, 1, 1);
    EXPECT_EQ(seed.dataType, ldtInteger);
    EXPECT_EQ(seed.width, 10);
    CellFormat info;
    table->getFormat(info, 2, 1);
    EXPECT_EQ(info.dataType, ldtString);
    EXPECT_EQ(info.width, 30);
    // Stream n is in row n, so the pool's four records give three rows and record 0 does not
    // appear.
    EXPECT_EQ(table->lastUsedRow(), 3);
    // Counted from 0, hence row - 1 below. A stream without info shows as void, the text of an
    // empty cell.
    const std::vector<std::vector<std::string>> rows = {
        {"11", "eleven"}, {"2", "void"}, {"33", "x"}};
    for (std::int32_t row = 1; row <= 3; ++row) {
        EXPECT_EQ(cellText(*table, 1, row), rows[row - 1][0]) << row;
        EXPECT_EQ(cellText(*table, 2, row), rows[row - 1][1]) << row;
    }
}

TEST_F(SeedValuesTableTest, AnEmptyPoolGrowsToItsFirstStream) {
    std::unique_ptr<Table> table = pool.createSeedValuesTable();
    // Creating the table changes the pool: it grows to records 0 and 1, so that the table has a
    // row to edit.
    EXPECT_EQ(pool.capacity(), 2);
    EXPECT_EQ(table->lastUsedRow(), 1);
    EXPECT_EQ(cellText(*table, 1, 1), "1");
    EXPECT_EQ(cellText(*table, 2, 1), "void");
}

TEST_F(SeedValuesTableTest, SeedsEditedInTheTableComeBackAndReachTheStreams) {
    uniforms(stream(1), 3);
    RandomStream firstBefore = pool.record(1).stream;
    // Asking for stream 3 also seeds stream 2, so the seed edited below belongs to a stream that
    // already has a state.
    uniforms(stream(3), 3);

    std::unique_ptr<Table> table = pool.createSeedValuesTable();
    // Column 1 is the seed and column 2 the info, with the stream number as the row: stream 2 gets
    // seed 7 and stream 3 a text.
    putInteger(*table, 1, 2, 7);
    putText(*table, 2, 3, "third");
    pool.applySeedTable(*table);

    EXPECT_EQ(pool.record(2).seedNumber, 7);
    EXPECT_STREQ(pool.infoText(3), "third");
    EXPECT_TRUE(sameState(pool.record(1).stream, firstBefore))
        << "an unchanged seed keeps its state";
    RandomStream seven;
    seven.seedFromGlobalVariant(7);
    EXPECT_TRUE(sameState(pool.record(2).stream, seven))
        << "a seeded stream takes its new seed at once";

    // A second table made from the pool must match the edited one, titles in row 0 included.
    std::unique_ptr<Table> again = pool.createSeedValuesTable();
    for (std::int32_t row = 0; row <= 3; ++row)
        for (std::int32_t column = 1; column <= 2; ++column)
            EXPECT_EQ(cellText(*again, column, row), cellText(*table, column, row))
                << column << ", " << row;

    // The same table in another pool gives the same numbers after the same reset.
    RandomStreamPool other;
    other.applySeedTable(*again);
    // The streams of this pool have been drawn from and those of the other have not, so both are
    // restarted. The variant is shared, and with 5 passed twice stream 2 is seeded alike in both.
    pool.restart(5);
    other.restart(5);
    int message = 0;
    EXPECT_EQ(uniforms(stream(2), 20), uniforms(other.getNumberedRandomStream(2, message), 20));
    RandomStream expected;
    expected.seedFromGlobalVariant(7);
    // Takes stream 2 back to its start, since the comparison above used up 20 numbers. The
    // expected stream was seeded under variant 5 as well.
    pool.restart(5);
    EXPECT_EQ(uniforms(stream(2), 20), uniforms(expected, 20));
}

TEST_F(SeedValuesTableTest, ACellWithoutAnIntegerGivesItsNumberTruncatedOrZero) {
    struct Case {
        const char* name;
        std::uint8_t columnType;
        void (*make)(T& value);
        std::int32_t seed;
    };
    // Truncation goes toward zero: 3.9 gives 3 and -2.5 gives -2. 1e12 does not fit 32 bits and
    // gives 0, and the text "5" is not parsed as a number.
    const Case cases[] = {
        {"integer", ldtInteger, [](T& v) { v.setInteger(-4); }, -4},
        {"real", ldtReal, [](T& v) { v.setNumber(T::kindReal, 3.9); }, 3},
        {"negative real", ldtReal, [](T& v) { v.setNumber(T::kindReal, -2.5); }, -2},
        {"time", ldtTime, [](T& v) { v.setTime(12.7); }, 12},
        {"real beyond 32 bits", ldtReal, [](T& v) { v.setNumber(T::kindReal, 1e12); }, 0},
        {"text", ldtString, [](T& v) { v.setString("5"); }, 0},
        {"boolean", ldtBoolean, [](T& v) { v.setBoolean(true); }, 0},
        {"empty", ldtInteger, [](T& v) { v.setVoid(); }, 0},
    };
    // Tables of any column types, as a method may pass them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setColumnDataType(1, c.columnType);
        T value;
        c.make(value);
        // In the empty case nothing is stored, so the seed cell stays unset.
        if (value.getKind() != T::kindVoid)
            put(*table, 1, 1, value);
        // The info text makes row 1 a used row even when the seed cell is empty, so the pool gets
        // two records in all the cases.
        putText(*table, 2, 1, "first");
        pool.applySeedTable(*table);
        ASSERT_EQ(pool.capacity(), 2);
        EXPECT_EQ(pool.record(1).seedNumber, c.seed);
        EXPECT_STREQ(pool.infoText(1), "first");
    }

    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    table->setColumnDataType(1, ldtInteger);
    putText(*table, 2, 1, "");
    table->setColumnDataType(3, ldtInteger);
    // Column 3 is neither seed nor info, but its value makes row 2 the last used one, so the pool
    // gets a record for stream 2 as well.
    putInteger(*table, 3, 2, 8);
    pool.applySeedTable(*table);
    EXPECT_EQ(pool.capacity(), 3);
    EXPECT_EQ(pool.infoText(1), nullptr) << "an empty text is no info";
    EXPECT_EQ(pool.infoText(2), nullptr) << "an empty cell is no info";
}
