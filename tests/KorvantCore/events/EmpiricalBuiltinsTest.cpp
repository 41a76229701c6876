/*
 * Calls the built-ins z_emp, z_cEmp and z_dEmp from small method texts and compares their answers
 * with what the table and the numbered stream must give. Expected draws come from a second stream
 * seeded like the pool's, which has to be advanced by the same amount of numbers as the calls
 * before. Further tests cover refused calls, tables that cannot be read, and the caches that the
 * built-ins share with the generators through the registry.
 */
#include "KorvantCore/events/EmpiricalBuiltins.h"

#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DiscreteEmpiricalGenerator.h"
#include "KorvantCore/events/EmpiricalDeviateCacheData.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/RandomStreamPool.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "tests/KorvantCore/events/EmpiricalTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The built-ins draw from the numbered streams of the pool: each test starts from a new
// model's pool.
class EmpiricalBuiltinsTest : public EmpiricalTables {
protected:
    void SetUp() override {
        EmpiricalTables::SetUp();
        RandomStreamPool::global().reset();
        // The variant goes into the seeds, so it has to be fixed before a call or fresh() seeds a
        // stream.
        RandomStreamPool::globalVariant = 1;
    }
    void TearDown() override {
        RandomStreamPool::global().reset();
        EmpiricalTables::TearDown();
    }

    // Gives a twin of the pool's stream n: while both have handed out the same amount of numbers,
    // its next number is the one the built-in will draw.
    static RandomStream fresh(std::int32_t n) {
        RandomStream stream;
        stream.seedFromGlobalVariant(static_cast<std::uint32_t>(n));
        return stream;
    }
};

} // namespace

TEST_F(EmpiricalBuiltinsTest, EachDrawsFromItsTableWithTheNumberedStream) {
    setTypes({ldtReal, ldtReal, ldtInteger});
    fillColumn(1, {2, 10});
    fillColumn(2, {4, 20});
    fillColumn(3, {0, 1});
    RandomStream copy = fresh(3);
    EXPECT_EQ(evaluate("-> any\nreturn z_emp(3, T, 3)").text, "2");
    // Skips the one number z_emp has used. The next one places the point of z_cEmp, and the one
    // after that chooses its interval.
    copy.nextUniform();
    const double place = copy.nextUniform();
    copy.nextUniform();
    // Column 3 gives row 1 the frequency 0, so the interval is that of row 2, from 10 to 20; a
    // place of 0.25 would give 12.5.
    const double expected = 10 + place * 10;
    const EmpiricalTables::Answer point = evaluate("-> any\nreturn z_cEmp(3, T)");
    ASSERT_EQ(point.error, "");
    EXPECT_NEAR(std::stod(point.text), expected, 1e-9);
    // The weights 4 and 20 make the cumulative shares 4/24 and 1, so the value 10 of row 2 comes
    // for a number above about 0.167. The fixed seed keeps this draw the same in each run.
    EXPECT_EQ(evaluate("-> any\nreturn z_dEmp(3, T)").text, "10") << "column 2 weighs the rows";
}

TEST_F(EmpiricalBuiltinsTest, RefusedCallsGiveTheirMessages) {
    setTypes({ldtReal, ldtReal});
    fillColumn(1, {1});
    fillColumn(2, {1});
    // The table has one row in two columns: column 5 therefore counts as empty, and the continuous
    // kind lacks its third column.
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"z_emp(0, T, 1)", "The index of the random number stream has to be greater than zero."},
        {"z_emp(1, T, 5)", "Error in 'M':\nThe table 'T' is empty."},
        {"z_dEmp(1, 3)", "Incompatible types in z_dEmp, argument 2: table expected."},
        {"z_cEmp(1, T)", "The table of the empirical distribution contains too few columns."},
    };
    for (const auto& c : cases) {
        const EmpiricalTables::Answer answer = evaluate(std::string("-> any\nreturn ") + c.call);
        EXPECT_NE(answer.error.find(c.error), std::string::npos) << c.call << ": " << answer.error;
    }
}

// The cache kept of a table that could not be read holds nothing to draw: every call says why.
TEST_F(EmpiricalBuiltinsTest, ATableUnfitForDrawsIsRefusedAtEveryCall) {
    // The second call meets the cache left by the first, and must not take it for one that was
    // read successfully.
    const auto refusedTwice = [this](const char* call, const char* error) {
        for (int time = 1; time <= 2; ++time) {
            const EmpiricalTables::Answer answer = evaluate(std::string("-> any\nreturn ") + call);
            EXPECT_NE(answer.error.find(error), std::string::npos)
                << call << " #" << time << ": " << answer.text << answer.error;
        }
    };
    setTypes({ldtReal, ldtReal, ldtReal});
    fillColumn(1, {1});
    refusedTwice("z_cEmp(1, T)",
                 "The table of the empirical distribution contains too few columns.");
    // A cell in column 3 widens the table to three columns, but column 2, which holds the discrete
    // kind's frequencies, still has no rows. The complaint changes from too few columns to an
    // empty table.
    fillColumn(3, {1});
    refusedTwice("z_dEmp(1, T)", "Error in 'M':\nThe table 'T' is empty.");
}

// Slot 0 of a table's empirical cache holds the weights of a unit-kind selection, no column.
TEST_F(EmpiricalBuiltinsTest, ColumnZeroIsNoColumnEvenWhileASelectionKeepsItsWeights) {
    setTypes({ldtReal});
    fillColumn(1, {1, 1});
    int check = 0;
    EmpiricalGenerator selectionGenerator(tableObject, check);
    EmpiricalDeviateCacheData* weights = selectionGenerator.attachOwnCache();
    ASSERT_NE(weights, nullptr);
    // Read since the table changed, the cache is up to date.
    ASSERT_EQ(evaluate("-> any\nreturn z_emp(1, T, 1)").error, "");
    const EmpiricalDeviateCacheData::Group groups[] = {{2, 1, 1.0}};
    // Slot 0 now holds the shares 0 and 1, so a draw that took column 0 for this slot would answer
    // 2 instead of the error.
    weights->buildFromGroups(groups, 0);
    const EmpiricalTables::Answer answer = evaluate("-> any\nreturn z_emp(1, T, 0)");
    EXPECT_NE(answer.error.find("Error in 'M':\nThe table 'T' is empty."), std::string::npos)
        << answer.text << answer.error;
}

// Built-ins and generators of one kind share the table's cache; a table only built-ins draw
// from keeps its cache in a scratch generator.
TEST_F(EmpiricalBuiltinsTest, BuiltInsShareTheCachesOfTheGenerators) {
    setTypes({ldtInteger, ldtInteger});
    fillColumn(1, {6, 7});
    fillColumn(2, {0, 1});
    DeviateCacheRegistry& registry = DeviateCacheRegistry::discrete();
    // Only the difference is tested, since the registry may already hold caches of other tables.
    const std::size_t before = registry.size();
    EXPECT_EQ(evaluate("-> any\nreturn z_dEmp(1, T)").text, "7");
    EXPECT_EQ(registry.size(), before + 1);
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream;
    DrawContext context(drawing);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 7);
    EXPECT_EQ(registry.size(), before + 1) << "the built-in's cache";
    // Swaps the weights from 0 and 1 to 1 and 0, so an answer of 7 below would come from the old
    // cache.
    setCell(2, 1, 1);
    setCell(2, 2, 0);
    EXPECT_EQ(evaluate("-> any\nreturn z_dEmp(1, T)").text, "6") << "rebuilt after the change";
}
