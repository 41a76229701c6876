/*
 * Draws random numbers by the frequencies of a table and checks each step on the way. A cache
 * turns frequencies into cumulative shares ending in 1, and the first share that reaches a uniform
 * number chooses the row: kind 20 gives that row, kind 18 its value, kind 19 a point in its
 * interval. Generators of one kind share a counted cache per table, and a mark on the table makes
 * the next draw read it again. Expected draws come from a copied stream that must be advanced in
 * step. Later tests cover saved forms, member access and formatting.
 */
#include "KorvantCore/events/EmpiricalGenerator.h"

#include "KorvantCore/events/ContinuousEmpiricalGenerator.h"
#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DiscreteEmpiricalDeviateCacheData.h"
#include "KorvantCore/events/DiscreteEmpiricalGenerator.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EmpiricalDeviateCacheData.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/events/EmpiricalTables.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/FailingAllocation.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace msg = DistributionMessages;

namespace {

using Group = EmpiricalDeviateCacheData::Group;

// A fixed seed makes each run draw the same numbers. Copying the returned stream before its first
// draw gives a twin that foretells them.
RandomStream seededStream(std::uint32_t seed) {
    RandomStream stream;
    stream.seedFromVariant(1, seed);
    return stream;
}

// The row (from 1) of the first cumulative entry that reaches u.
std::int32_t rowReaching(const std::vector<double>& cumulative, double u) {
    // A plain search from the front, kept simple so that it can serve as the measure for the
    // cache's own search. For the shares 0.25, 0.25 and 1 a number of 0.25 gives row 1 and 0.3
    // gives row 3; row 2 adds nothing and is passed over.
    for (std::size_t i = 0; i < cumulative.size(); ++i)
        if (cumulative[i] >= u)
            return static_cast<std::int32_t>(i) + 1;
    // If no entry reaches u the last row is taken; for an empty list this is 0, which is no row.
    return static_cast<std::int32_t>(cumulative.size());
}

// Copies the column out of the cache, because std::span has no comparison of its own and a later
// build may change what it points to.
std::vector<double> entries(const EmpiricalDeviateCacheData& cache, std::int32_t slot) {
    std::span<const double> column = cache.column(slot);
    return {column.begin(), column.end()};
}

// Adds nothing to the base; it gives the tests below their own suite name.
class EmpiricalGeneratorTest : public EmpiricalTables {};

} // namespace

// Rows before the first group never come; a group's share (its weight over its count) counts
// from its row on; the last entry is exactly 1.
TEST(EmpiricalDeviateCacheData, GroupsGiveTheirSharesFromTheirRowsOn) {
    EmpiricalDeviateCacheData cache;
    // A group is its first row, its count and its weight. The shares are 1/1, 2/2 and 1/1,
    // together 3, so the sum rises by a third at rows 2, 4 and 5, while row 3 repeats the entry of
    // row 2.
    const Group groups[] = {{2, 1, 1.0}, {4, 2, 2.0}, {5, 1, 1.0}};
    cache.buildFromGroups(groups, 0);
    EXPECT_EQ(entries(cache, 0), (std::vector<double>{0, 1.0 / 3, 1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_FALSE(cache.hasColumn(2));

    // Building one slot must leave the others alone, as one cache can hold several columns of the
    // same table.
    cache.buildFromGroups(groups, 2);
    EXPECT_TRUE(cache.hasColumn(0)) << "slot 0 stays";
    EXPECT_EQ(entries(cache, 2), entries(cache, 0));

    // With a total weight of 0 there is nothing to divide by; the entries before the last stay 0
    // and the last is still 1, so a number above 0 gives row 3.
    const Group weightless[] = {{3, 4, 0.0}};
    cache.buildFromGroups(weightless, 0);
    EXPECT_EQ(entries(cache, 0), (std::vector<double>{0, 0, 1.0}));
}

TEST(EmpiricalDeviateCacheData, DrawRowTakesTheFirstEntryThatReachesTheUniformNumber) {
    EmpiricalDeviateCacheData cache;
    // The shares 1, 2 and 3/3 add up to 4, which makes the entries 0.25, 0.25, 0.75 and 1. Row 2
    // starts no group and only repeats the entry before it.
    const Group groups[] = {{1, 1, 1.0}, {3, 1, 2.0}, {4, 3, 3.0}};
    cache.buildFromGroups(groups, 0);
    const std::vector<double> cumulative = entries(cache, 0);
    ASSERT_EQ(cumulative.size(), 4u);
    RandomStream stream = seededStream(5);
    RandomStream copy = stream;
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(cache.drawRow(stream, 0), rowReaching(cumulative, copy.nextUniform())) << i;
    // Rows count from 1, so 0 tells the caller that nothing was drawn.
    EXPECT_EQ(cache.drawRow(stream, 1), 0) << "an empty slot";
}

TEST_F(EmpiricalGeneratorTest, DrawsRowsByTheFrequenciesOfItsColumn) {
    setTypes({ldtString, ldtReal});
    fillColumn(2, {0, 3, 0, 1});
    // The number behind the comma is the column with the frequencies; column 1 holds text and
    // could not be used.
    const char* text = "T, 2";
    EmpiricalGenerator generator;
    ASSERT_EQ(generator.parseParameters(text, drawing, nullptr), msg::none);
    EXPECT_EQ(generator.column(), 2);
    RandomStream stream = seededStream(9);
    RandomStream copy = stream;
    DrawContext context(drawing);
    for (int i = 0; i < 200; ++i) {
        const double row = generator.draw(stream, context, nullptr);
        // The frequencies 0, 3, 0 and 1 add up to 4, which gives these four entries. The copy
        // advances by one number a draw, so a generator taking more or fewer would fall out of
        // step at once.
        ASSERT_EQ(row, rowReaching({0, 0.75, 0.75, 1.0}, copy.nextUniform())) << i;
        ASSERT_TRUE(row == 2 || row == 4) << "rows of frequency 0 never come";
    }
    EXPECT_EQ(context.message, 0);
}

TEST_F(EmpiricalGeneratorTest, FrequenciesAllZeroAlwaysGiveTheLastRow) {
    setTypes({ldtInteger});
    // The entries become 0, 0 and 1, since the last one is 1 whatever the sum.
    fillColumn(1, {0, 0, 0});
    EmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(2);
    DrawContext context(drawing);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(generator.draw(stream, context, nullptr), 3);
}

// The unit-kind selection links a generator to its table and fills the cache it takes.
TEST_F(EmpiricalGeneratorTest, ALinkedGeneratorSharesTheRegistrysCacheOfItsTable) {
    setTypes({ldtString, ldtInteger});
    fillColumn(2, {1, 1});
    // Starts at a value other than none, so that the check below proves the constructor has
    // written it.
    int message = -1;
    auto first = std::make_unique<EmpiricalGenerator>(tableObject, message);
    EXPECT_EQ(message, msg::none);
    EXPECT_EQ(first->column(), 2);
    EXPECT_EQ(first->tablePath().kind(), PathVar::kindLink);
    DeviateCacheRegistry& registry = DeviateCacheRegistry::empirical();
    // Taken before the first attach, because it is the attaching that adds the entry to the
    // registry.
    const std::size_t before = registry.size();
    EmpiricalDeviateCacheData* cache = first->attachOwnCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(first->attachOwnCache(), cache) << "held already";
    // Asking twice still counts as one reference; a second count for the same holder would keep
    // the cache alive after its release.
    EXPECT_EQ(cache->references(), 1);
    EXPECT_EQ(registry.size(), before + 1);

    EmpiricalGenerator second(tableObject, message);
    EXPECT_EQ(second.attachOwnCache(), cache);
    EXPECT_EQ(cache->references(), 2);
    const Group groups[] = {{2, 1, 1.0}};
    // Filled through the shared pointer after both have attached, so the entries read further down
    // must outlive the first generator.
    cache->buildFromGroups(groups, 0);
    first.reset();
    EXPECT_EQ(cache->references(), 1) << "the other generator keeps it";
    EXPECT_EQ(entries(*cache, 0), (std::vector<double>{0, 1.0}));
    // The last reference goes here and the registry gives up its entry; the pointer held in cache
    // is not to be used after this line.
    second.releaseCache();
    EXPECT_EQ(registry.size(), before);

    // Without a table object the constructor still finishes and reports through the message;
    // attaching then gives null, which a caller has to check for.
    EmpiricalGenerator unlinked(nullptr, message);
    EXPECT_EQ(message, msg::noEmpiricalTable);
    EXPECT_EQ(unlinked.attachOwnCache(), nullptr);
}

namespace {

// One table layout together with the text to parse and the answer expected of it.
struct BadTableCase {
    const char* name;
    // The number handed to TimeGenerator::create: 18 for discrete, 19 for continuous, 20 for
    // empirical.
    int kind;
    const char* text;
    // Data types from column 1 on; their count is also set as the format's count of columns.
    std::vector<std::uint8_t> types;
    // Rows filled in every typed column.
    std::int32_t rows;
    // The message parseParameters must return, msg::none when the table fits.
    int message;
    // Whether parsing must set the flag by which it offers to format the table.
    bool offered;
};

// The cast is unchecked, so kind must be one of the numbers 18, 19 and 20. The caller owns the
// result.
std::unique_ptr<BasicEmpiricalGenerator> empiricalKind(int kind) {
    return std::unique_ptr<BasicEmpiricalGenerator>(
        static_cast<BasicEmpiricalGenerator*>(TimeGenerator::create(kind)));
}

} // namespace

// Each kind checks the table when its text ends with the table's path; a table that is there
// but does not fit offers to be formatted, an empty one does not (for the empirical kind, any
// message with a table does).
TEST_F(EmpiricalGeneratorTest, ParsingChecksTheTableAndOffersToFormatOneThatDoesNotFit) {
    // The rows also fix the order of the checks. An empty table whose value column holds text is
    // refused for the type, not for being empty, so types are judged before rows. A further column
    // does not matter: the discrete kind ignores the text type in column 3.
    const BadTableCase cases[] = {
        {"discrete fits", 18, "T", {ldtTime, ldtReal}, 2, msg::none, false},
        {"discrete without table",
         18,
         "Elsewhere",
         {ldtTime, ldtReal},
         2,
         msg::noEmpiricalTable,
         false},
        {"discrete one column", 18, "T", {ldtReal}, 2, msg::empiricalTooFewColumns, true},
        {"discrete frequencies of text",
         18,
         "T",
         {ldtTime, ldtString},
         2,
         msg::frequencyColumnType,
         true},
        {"discrete values of text",
         18,
         "T",
         {ldtString, ldtInteger},
         2,
         msg::discreteValueColumnType,
         true},
        {"discrete empty", 18, "T", {ldtTime, ldtReal, ldtString}, 0, msg::tableEmpty, false},
        {"discrete empty with values of text",
         18,
         "T",
         {ldtString, ldtReal, ldtString},
         0,
         msg::discreteValueColumnType,
         true},
        {"continuous fits", 19, "T", {ldtReal, ldtInteger, ldtReal}, 1, msg::none, false},
        {"continuous bounds of money and length",
         19,
         "T",
         {ldtMoney, ldtLength, ldtInteger},
         1,
         msg::none,
         false},
        {"continuous two columns",
         19,
         "T",
         {ldtReal, ldtReal},
         1,
         msg::empiricalTooFewColumns,
         true},
        {"continuous left bound of text",
         19,
         "T",
         {ldtString, ldtReal, ldtReal},
         1,
         msg::leftBoundColumnType,
         true},
        {"continuous right bound of booleans",
         19,
         "T",
         {ldtReal, ldtBoolean, ldtReal},
         1,
         msg::rightBoundColumnType,
         true},
        {"continuous frequencies of dates",
         19,
         "T",
         {ldtReal, ldtReal, ldtDate},
         1,
         msg::frequencyColumnType,
         true},
        {"empirical fits", 20, "T, 2", {ldtString, ldtTime}, 3, msg::none, false},
        {"empirical column 0", 20, "T, 0", {ldtReal}, 3, msg::empiricalColumnBelowOne, true},
        {"empirical beyond the columns",
         20,
         "T, 3",
         {ldtReal, ldtReal},
         3,
         msg::empiricalTooFewColumns,
         true},
        {"empirical frequencies of text", 20, "T", {ldtString}, 3, msg::frequencyColumnType, true},
        {"empirical empty", 20, "T, 1", {ldtReal, ldtString}, 0, msg::tableEmpty, true},
        {"empirical without table", 20, "Elsewhere, 1", {ldtReal}, 3, msg::noEmpiricalTable, false},
    };
    for (const BadTableCase& c : cases) {
        // Each case gets a new table, so that no types or cells of the case before remain. The old
        // one goes first, as both are called T.
        tableObject->destroyNow();
        tableObject = addTable("T");
        std::int32_t column = 1;
        for (std::uint8_t type : c.types) {
            table().setColumnDataType(column, type);
            for (std::int32_t row = 1; row <= c.rows; ++row) {
                TransientObject cell;
                // The cell must carry a value of the column's own type; text columns get an x in
                // place of the default.
                List::defaultValue(cell, type);
                if (type == ldtString)
                    cell.setString("x");
                EXPECT_TRUE(table().setCell(column, row, cell, false)) << c.name;
            }
            ++column;
        }
        // The format's fixed count gives an empty table its columns.
        table().format()->setMaxColumn(static_cast<std::int32_t>(c.types.size()));
        // Created only after the table is complete, because parsing checks the table as it stands
        // at that moment.
        auto generator = empiricalKind(c.kind);
        const char* cursor = c.text;
        bool offered = false;
        EXPECT_EQ(generator->parseParameters(cursor, drawing, &offered), c.message) << c.name;
        // Parsing moves the cursor on and leaves it null once the whole text is used up, also when
        // the table is refused.
        EXPECT_EQ(cursor, nullptr) << c.name;
        EXPECT_EQ(offered, c.offered) << c.name;
        // Even the text with column 0 must leave a column that can be used as an index from 1.
        EXPECT_GE(generator->column(), 1) << c.name;
    }
}

TEST_F(EmpiricalGeneratorTest, DiscreteDrawsGiveTheValueOfTheRowTheFrequenciesChoose) {
    setTypes({ldtTime, ldtReal});
    fillColumn(1, {10, 20, 30});
    fillColumn(2, {1, 0, 3});
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(4);
    RandomStream copy = stream;
    DrawContext context(drawing);
    const double values[] = {10, 20, 30};
    // The frequencies 1, 0 and 3 give the entries 0.25, 0.25 and 1, so the value is 10 up to 0.25
    // and 30 above it; 20 never comes. The row counts from 1 and the array from 0, hence the
    // subtraction.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(generator.draw(stream, context, nullptr),
                  values[rowReaching({0.25, 0.25, 1.0}, copy.nextUniform()) - 1])
            << i;
    EXPECT_EQ(context.message, 0);
}

// The first number places the point, the second chooses the interval; a right bound below the
// left one gives the same interval swapped.
TEST_F(EmpiricalGeneratorTest, ContinuousDrawsPlaceAPointInTheIntervalTheFrequenciesChoose) {
    setTypes({ldtReal, ldtReal, ldtInteger});
    fillColumn(1, {0, 50});
    fillColumn(2, {10, 40});
    fillColumn(3, {1, 1});
    ContinuousEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(6);
    RandomStream copy = stream;
    DrawContext context(drawing);
    for (int i = 0; i < 200; ++i) {
        // The two numbers must be taken from the copy in this order, or place and choice would be
        // exchanged.
        const double place = copy.nextUniform();
        const bool second = copy.nextUniform() > 0.5;
        // The bounds 50 and 40 are read as the interval from 40 to 50. A place of 0.3 gives 43
        // there and 3 in the first interval.
        const double expected = second ? 40 + place * 10 : place * 10;
        ASSERT_DOUBLE_EQ(generator.draw(stream, context, nullptr), expected) << i;
    }
}

TEST_F(EmpiricalGeneratorTest, GeneratorsOfOneTableShareOneCacheRebuiltOnlyAfterAChange) {
    setTypes({ldtInteger, ldtInteger});
    fillColumn(1, {7, 8});
    // Both shares are 1, as the second row adds nothing, so row 1 is always the first to reach the
    // number and the value is 7.
    fillColumn(2, {1, 0});
    auto first = std::make_unique<DiscreteEmpiricalGenerator>();
    first->setTablePath("T");
    DiscreteEmpiricalGenerator second;
    second.setTablePath("T");
    RandomStream stream = seededStream(1);
    DrawContext context(drawing);
    EXPECT_EQ(first->draw(stream, context, nullptr), 7);
    EXPECT_EQ(second.draw(stream, context, nullptr), 7);
    ASSERT_NE(first->cache(), nullptr);
    EXPECT_EQ(first->cache(), second.cache());
    EXPECT_EQ(first->cache()->references(), 2);
    // Reading the table clears the mark; while it stays clear, draws use the cache without looking
    // at the cells.
    EXPECT_EQ(table().changeMarks() & DiscreteEmpiricalDeviateCacheData::mark, 0);

    // A cell written behind the cache's back would be missed: the mark makes the next draw read
    // the table again.
    auto* pairs = static_cast<DiscreteEmpiricalDeviateCacheData*>(second.cache());
    // The frequencies turn from 1 and 0 into 0 and 5, which moves the first share from 1 to 0 and
    // the drawn value from 7 to 8.
    setCell(2, 1, 0);
    setCell(2, 2, 5);
    EXPECT_NE(table().changeMarks() & DiscreteEmpiricalDeviateCacheData::mark, 0);
    EXPECT_EQ(pairs->pairs()[0].cumulative, 1.0) << "not read before the next draw";
    // This draw finds the mark and rebuilds the cache in place, which is why the pointer taken
    // before can be read again on the next line.
    EXPECT_EQ(second.draw(stream, context, nullptr), 8);
    EXPECT_EQ(pairs->pairs()[0].cumulative, 0.0);
    EXPECT_EQ(first->draw(stream, context, nullptr), 8) << "the other generator sees it too";

    // Destroying one holder only lowers the count; the cache stays at its address for the other.
    first.reset();
    EXPECT_EQ(second.cache(), pairs);
    EXPECT_EQ(pairs->references(), 1);
    EXPECT_EQ(second.draw(stream, context, nullptr), 8);
}

TEST_F(EmpiricalGeneratorTest, AChangedFormatMarksTheCachesStaleToo) {
    setTypes({ldtInteger, ldtInteger});
    fillColumn(1, {3});
    fillColumn(2, {1});
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(1);
    DrawContext context(drawing);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 3);
    // No cell is written here. The type alone decides whether a column can hold frequencies, so a
    // cache read under the old type must not be used further.
    table().setColumnDataType(2, ldtString);
    EXPECT_NE(table().changeMarks() & DiscreteEmpiricalDeviateCacheData::mark, 0);
}

TEST_F(EmpiricalGeneratorTest, FormulaCellsAreReadAgainAtEveryDraw) {
    setTypes({ldtInteger, ldtInteger});
    fillColumn(1, {4, 9});
    fillColumn(2, {1});
    // The formula supplies the second frequency, 0, so the shares are 1 and 1 and row 1 with the
    // value 4 is drawn.
    setFormula(2, 2, "2 - 2");
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(1);
    DrawContext context(drawing);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(generator.draw(stream, context, nullptr), 4) << "the formula gives 0";
        // A formula may give another result without any cell being written, so the mark must
        // outlast the reading and make the next draw read again.
        ASSERT_NE(table().changeMarks() & DiscreteEmpiricalDeviateCacheData::mark, 0)
            << "a formula keeps the mark set";
    }
    EXPECT_EQ(context.message, 0);
}

TEST_F(EmpiricalGeneratorTest, ANegativeFrequencyIsReportedOnceAndCountsAsZero) {
    setTypes({ldtInteger});
    fillColumn(1, {-2, 1});
    EmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(3);
    DrawContext first(drawing);
    // The draw that reads the table reports the negative cell and gives 0, which is no row.
    EXPECT_EQ(generator.draw(stream, first, nullptr), 0);
    EXPECT_EQ(first.message, msg::negativeFrequency);
    DrawContext later(drawing);
    // The table has not changed, so the cache is not read again and the message does not return.
    // With -2 counted as 0 the shares are 0 and 1, and row 2 comes each time.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(generator.draw(stream, later, nullptr), 2);
    EXPECT_EQ(later.message, 0);
}

TEST_F(EmpiricalGeneratorTest, TableProblemsOfADrawGiveZeroWithTheirMessage) {
    setTypes({ldtReal, ldtReal});
    fillColumn(1, {1});
    // One filled column is all the table has, so the fixed count decides the message: with -1 the
    // discrete kind misses a column, with 2 it finds the column but no rows in it. A column beyond
    // the table is reported as an empty table by a draw, whereas parsing reports too few columns.
    const struct {
        const char* name;
        int kind;
        const char* path;
        // The format's fixed count of columns, -1 for none.
        std::int32_t columns;
        int message;
    } cases[] = {
        {"no table", 18, "Elsewhere", -1, msg::noEmpiricalTable},
        {"discrete of one column", 18, "T", -1, msg::empiricalTooFewColumns},
        {"discrete without rows in the frequency column", 18, "T", 2, msg::tableEmpty},
        {"continuous of two columns", 19, "T", 2, msg::empiricalTooFewColumns},
        {"continuous without rows in the frequency column", 19, "T", 3, msg::tableEmpty},
        {"empirical beyond the columns", 20, "T, 9", -1, msg::tableEmpty},
    };
    for (const auto& c : cases) {
        // Set in each round, -1 included, because the cases share one table and would otherwise
        // inherit the count of the case before.
        table().format()->setMaxColumn(c.columns);
        auto generator = empiricalKind(c.kind);
        const char* cursor = c.path;
        // The result is ignored on purpose: a draw has to find the problem by itself, whatever
        // parsing said earlier.
        generator->parseParameters(cursor, drawing, nullptr);
        RandomStream stream = seededStream(1);
        DrawContext context(drawing);
        EXPECT_EQ(generator->draw(stream, context, nullptr), 0) << c.name;
        EXPECT_EQ(context.message, c.message) << c.name;
    }
}

// The empty table's message names the drawing object and the table itself.
TEST_F(EmpiricalGeneratorTest, AnEmptyTableIsReportedWithTheNamesOfObjectAndTable) {
    setTypes({ldtReal, ldtReal});
    // Gives the table its two columns without any cell, so that the missing rows are reported and
    // not the missing columns.
    table().format()->setMaxColumn(2);
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("T");
    RandomStream stream = seededStream(1);
    DrawContext context(drawing);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 0);
    ASSERT_EQ(context.message, msg::tableEmpty);
    // The draw only stores the number of the message; the text with both names appears on the
    // console through this call.
    context.reportOnObject();
    EXPECT_NE(console.output.find("Error in 'M':\nThe table 'T' is empty."), std::string::npos)
        << console.output;
}

// A derived table that still shares its origin's contents draws from the origin's table.
TEST_F(EmpiricalGeneratorTest, ADerivedTableSharingItsContentsDrawsFromTheOrigins) {
    setTypes({ldtInteger, ldtInteger});
    fillColumn(1, {5});
    fillColumn(2, {1});
    auto* derived = static_cast<NwList2D*>(NwObj::cloneAndRepair(tableObject, NwObj::modeDerive));
    derived->setName("D", 4);
    // The derived table must be placed in the frame before the path D can lead to it.
    ASSERT_TRUE(frame->insertChild(derived, false));
    auto* derivedTable = static_cast<Table*>(derived->list());
    ASSERT_FALSE(derivedTable->ownsContents());
    // Contents not owned are followed back to the table that holds them.
    EXPECT_EQ(BasicEmpiricalGenerator::contentsOwner(derivedTable), &table());
    DiscreteEmpiricalGenerator generator;
    generator.setTablePath("D");
    RandomStream stream = seededStream(1);
    DrawContext context(drawing);
    EXPECT_EQ(generator.draw(stream, context, nullptr), 5);
    // The cache belongs to the origin's table, where the cells and the change marks are; a cache
    // kept for D would miss changes made there.
    EXPECT_EQ(generator.cachedTable(), &table());
}

namespace {

// The holders' saved lines under the keys t0, t1, ...
std::string savedText(KeywordTextFile& file, const std::vector<DistributedTime>& holders) {
    return file.write([&](ObjFileWriter& writer) {
        for (std::size_t i = 0; i < holders.size(); ++i)
            holders[i].writeTo(writer, ("t" + std::to_string(i)).c_str());
    });
}

// Expects one keyword for each holder, in the order savedText writes them. It returns nothing
// because ASSERT needs a void function, and a failed ASSERT leaves only this helper, not the test
// that called it.
void readHolders(ObjFileReader& reader, std::vector<DistributedTime>& holders) {
    for (std::size_t i = 0; i < holders.size(); ++i) {
        ASSERT_EQ(std::string(reader.peekKeyword()), "t" + std::to_string(i));
        // The keyword has to be taken off before the holder reads, since readFrom starts with the
        // text behind it.
        reader.consumeKeyword();
        EXPECT_TRUE(holders[i].readFrom(reader)) << i;
    }
    // Paths read from a file are settled only when everything has been read, so this comes after
    // the loop.
    PathVar::relocatePending();
}

} // namespace

TEST_F(EmpiricalGeneratorTest, TheSavedFormsReadBackAndWriteTheSameText) {
    const struct {
        int kind;
        const char* parameters;
        const char* saved;
    } cases[] = {
        {18, "T", " 0 1 18 \"T\" 2 0 1"},
        {19, "T", " 0 1 19 \"T\" 3 0 1 2"},
        {20, "T, 4", " 0 1 20 \"T\" 4"},
    };
    std::vector<DistributedTime> written(std::size(cases));
    // The file text opens with a line break, and each holder adds one line. The first becomes: t0
    // 0 1 18 "T" 2 0 1.
    std::string expected = "\n";
    for (std::size_t i = 0; i < written.size(); ++i) {
        written[i].setKindAndParameters(cases[i].kind, cases[i].parameters);
        expected += "t" + std::to_string(i) + cases[i].saved + "\n";
    }
    KeywordTextFile file;
    const std::string first = savedText(file, written);
    EXPECT_EQ(first, expected);
    std::vector<DistributedTime> read(written.size());
    readHolders(file.read(), read);
    // Equal parameters and equal text are both asked for: the first compares the generators, the
    // second shows that nothing is lost when what was read is saved again.
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i].getGenerator()->sameParameters(*written[i].getGenerator())) << i;
    KeywordTextFile again;
    EXPECT_EQ(savedText(again, read), first);
}

// The unit-kind selection keeps its stream behind its generator's column, beginning with "G";
// everything else behind the parameters is skipped. Older files hold a stream number in front.
TEST_F(EmpiricalGeneratorTest, ReadingSkipsTheRestOfTheLineUpToAStreamBehindTheColumn) {
    KeywordTextFile file;
    // In the line t0 the column is 3 and the numbers 7 and 8 are passed over, but reading stops in
    // front of the G. The line t1 has a G as well, which the discrete kind does not leave behind.
    file.writeText(KeywordTextFile::header("18.0.2") +
                   "\nt0 0 1 20 \"T\" 3 7 8 Gstate\nt1 0 1 18 \"T\" 2 0 1 G9\nt2 0 1 20 \"T\" 0\n");
    ObjFileReader& reader = file.read();
    std::vector<DistributedTime> read(1);
    readHolders(reader, read);
    auto& empirical = static_cast<const EmpiricalGenerator&>(*read[0].getGenerator());
    EXPECT_EQ(empirical.column(), 3);
    reader.skipBlanks();
    EXPECT_EQ(reader.readChar(), 'G') << "left for the selection";
    // The selection's part of the line is not read by the holder, so the test has to step over it
    // to reach t1.
    reader.skipToNextLine();
    std::vector<DistributedTime> next(1);
    ASSERT_STREQ(reader.peekKeyword(), "t1");
    reader.consumeKeyword();
    EXPECT_TRUE(next[0].readFrom(reader));
    EXPECT_STREQ(reader.peekKeyword(), "t2") << "the discrete kind skips everything";
    reader.consumeKeyword();
    // The holder that has just read a discrete kind reads an empirical one, so reading must
    // replace the generator it held.
    EXPECT_TRUE(next[0].readFrom(reader));
    EXPECT_EQ(static_cast<const EmpiricalGenerator&>(*next[0].getGenerator()).column(), 1)
        << "a stored column below 1 reads as 1";
    PathVar::relocatePending();

    KeywordTextFile old;
    // Here 5 is the stream number of the older form and 2 is the column; taking 5 for a parameter
    // would lose the path.
    old.writeText(KeywordTextFile::header("14.0.0") + "\nt0 0 1 20 5 \"T\" 2\n");
    std::vector<DistributedTime> older(1);
    readHolders(old.read(), older);
    auto& oldEmpirical = static_cast<const EmpiricalGenerator&>(*older[0].getGenerator());
    EXPECT_EQ(oldEmpirical.tablePath().getPath().value_or(""), "T");
    EXPECT_EQ(oldEmpirical.column(), 2);
}

namespace {

// Member requests reach a distributed time as the method language sends them.
struct OnTime {
    // Held by reference, so the distributed time has to outlive this adapter.
    DistributedTime& time;
    // Passed on with both kinds of request; the tests set it to the drawing object.
    OLObject* context;

    // An assignment goes to the setter, and any other mode counts as reading or calling.
    void accessMember(MemberAccess& access) {
        if (access.mode == MemberAccess::assignment)
            time.setFromLanguage(access, context);
        else
            time.getFromLanguage(access, context);
    }
};

// Gives 0 when the result is no error, which lets a test compare success and failure in one
// expression.
std::uint32_t errorOf(const TransientObject& result) {
    return result.getKind() == TransientObject::kindError ? result.getErrorNumber() : 0;
}

} // namespace

TEST_F(EmpiricalGeneratorTest, TheTableIsReadAndSetThroughItsMember) {
    DistributedTime time;
    time.setKindAndParameters(18, "Elsewhere");
    OnTime target{time, drawing};
    // The holder starts with a path to no table, so reading back tableObject proves that the
    // assignment replaced it.
    EXPECT_EQ(errorOf(Request("Table").object(tableObject).assign(target)), 0u);
    EXPECT_EQ(Request("Tabelle").call(target).getObjectIfObject(), tableObject);
    // The member also takes a text, which is kept as the path and printed back as it was given.
    EXPECT_EQ(errorOf(Request("list").text("Other").assign(target)), 0u) << "the old name";
    std::string text;
    time.getGenerator()->printParameters(text);
    EXPECT_EQ(text, "Other");
}

TEST_F(EmpiricalGeneratorTest, SetParamTakesTheTableAndAnswersItsCheck) {
    setTypes({ldtTime, ldtReal});
    fillColumn(1, {1});
    DistributedTime time;
    OnTime target{time, drawing};
    // The check fails, yet the kind has been changed, as the next line shows: the error reports on
    // the new state and does not undo it.
    EXPECT_EQ(errorOf(Request("setParam").text("DiscreteEmpirical").text("Nowhere").call(target)),
              static_cast<std::uint32_t>(msg::noEmpiricalTable));
    EXPECT_EQ(time.getGenerator()->kindNumber(), 18);
    Request narrow("setParam");
    // The table is handed over as an object, so the path becomes a link. Only column 1 has cells,
    // too few for the continuous kind, and the link is kept all the same.
    narrow.text("ContinuousEmpirical").object(tableObject);
    EXPECT_EQ(errorOf(narrow.call(target)),
              static_cast<std::uint32_t>(msg::empiricalTooFewColumns));
    EXPECT_EQ(time.getGenerator()->kindNumber(), 19);
    EXPECT_EQ(static_cast<const BasicEmpiricalGenerator*>(time.getGenerator())->tablePath().kind(),
              PathVar::kindLink);

    // With its second column filled the table suits the discrete kind, so the same request that
    // failed before on the path now gives no error.
    fillColumn(2, {1});
    EXPECT_EQ(errorOf(Request("setzeParam").text("DiscreteEmpirical").text("T").call(target)), 0u);
    EXPECT_EQ(
        errorOf(Request("setParam").text("DiscreteEmpirical").text("").text("T").call(target)), 0u)
        << "an empty text in front of the table is dropped";
}

TEST_F(EmpiricalGeneratorTest, TheEmpiricalKindTakesItsColumnThroughSetParamAndColumn) {
    setTypes({ldtReal, ldtString});
    fillColumn(1, {1});
    TransientObject text;
    text.setString("x");
    // The text cell gives the table its second column, so the writes below can tell a column of
    // the wrong type from one beyond the table.
    ASSERT_TRUE(table().setCell(2, 1, text, true));
    DistributedTime time;
    OnTime target{time, drawing};
    // Column 0 is refused before it is stored, so the column stays at 1.
    EXPECT_EQ(errorOf(Request("setParam").text("Empirical").text("T").integer(0).call(target)),
              static_cast<std::uint32_t>(msg::valueOutOfRange));
    auto& empirical = static_cast<const EmpiricalGenerator&>(*time.getGenerator());
    EXPECT_EQ(empirical.column(), 1) << "unchanged";
    EXPECT_EQ(errorOf(Request("setParam").text("Empirical").text("T").integer(1).call(target)), 0u);
    EXPECT_EQ(Request("Column").call(target).getInteger(), 1);

    // Each row is the column written, the error expected and the column afterwards. Writing 0
    // stores nothing and leaves 1, while 2 and 5 are stored first and then fail the check of the
    // table. The rows build on each other, so their order matters.
    const struct {
        std::int32_t column;
        std::uint32_t error;
        std::int32_t after;
    } writes[] = {
        {1, 0, 1},
        {0, static_cast<std::uint32_t>(msg::notPositive), 1},
        {2, static_cast<std::uint32_t>(msg::frequencyColumnType), 2},
        {5, static_cast<std::uint32_t>(msg::empiricalTooFewColumns), 5},
    };
    for (const auto& w : writes) {
        Request write("Spalte");
        EXPECT_EQ(errorOf(write.integer(w.column).assign(target)), w.error) << w.column;
        // The generator is fetched anew in each round instead of using the reference from above,
        // which would not survive a replaced generator.
        EXPECT_EQ(static_cast<const EmpiricalGenerator&>(*time.getGenerator()).column(), w.after)
            << w.column << ": the column stays changed";
    }
}

TEST_F(EmpiricalGeneratorTest, FormattingLaysTheTableOutAsTheKindReadsIt) {
    // The three columns hold no cells, so the table can be laid out without asking the user.
    setTypes({ldtString, ldtString, ldtString});
    table().format()->setMaxColumn(3);
    auto continuous = empiricalKind(19);
    continuous->setTablePath("T");
    continuous->formatTable(drawing);
    const std::uint8_t laidOut[] = {ldtTime, ldtTime, ldtReal};
    for (std::int32_t column = 1; column <= 3; ++column)
        EXPECT_EQ(table().format()->getColumnDataType(column), laidOut[column - 1]) << column;
    const char* cursor = "T";
    // Only the missing rows are left to complain about, which shows that the new types pass the
    // checks.
    EXPECT_EQ(continuous->parseParameters(cursor, drawing, nullptr), msg::tableEmpty);

    EmpiricalGenerator empirical;
    cursor = "T, 2";
    empirical.parseParameters(cursor, drawing, nullptr);
    // A type that already fits must survive formatting; only the text type set further down is
    // turned into real numbers.
    table().setColumnDataType(2, ldtInteger);
    empirical.formatTable(drawing);
    EXPECT_EQ(table().format()->getColumnDataType(2), ldtInteger) << "integers fit";
    table().setColumnDataType(2, ldtString);
    empirical.formatTable(drawing);
    EXPECT_EQ(table().format()->getColumnDataType(2), ldtReal);
}

// Without message boxes the question whether to reformat a table holding data is answered no.
TEST_F(EmpiricalGeneratorTest, ATableHoldingDataIsFormattedOnlyWhenTheUserAgrees) {
    setTypes({ldtString, ldtString});
    TransientObject text;
    text.setString("x");
    // Both columns need a cell here, as it is the data in the table that brings up the question.
    ASSERT_TRUE(table().setCell(1, 1, text, true));
    ASSERT_TRUE(table().setCell(2, 1, text, true));
    auto discrete = empiricalKind(18);
    discrete->setTablePath("T");
    discrete->formatTable(drawing);
    // The text types would be replaced in an empty table, so their staying shows that the refusal
    // was obeyed.
    EXPECT_EQ(table().format()->getColumnDataType(1), ldtString);
    EXPECT_EQ(table().format()->getColumnDataType(2), ldtString);
}

// The caches are read once per change of the table: later draws take no memory.
TEST_F(EmpiricalGeneratorTest, DrawsFromAnUnchangedTableAllocateNothing) {
    setTypes({ldtReal, ldtReal, ldtReal});
    fillColumn(1, {1, 2, 3});
    fillColumn(2, {4, 5, 6});
    fillColumn(3, {1, 2, 3});
    const std::size_t start = FailingAllocation::allocationCount();
    // Proves that the counter moves at all; without this the equality below would also hold for a
    // counter that stands still.
    auto counted = std::make_unique<double>(1);
    ASSERT_GT(FailingAllocation::allocationCount(), start) << "allocations are counted";
    const char* texts[] = {"T", "T", "T, 3"};
    for (int kind : {18, 19, 20}) {
        auto generator = empiricalKind(kind);
        // Kinds 18 to 20 map to the indexes 0 to 2; only the last text names a column.
        const char* cursor = texts[kind - 18];
        generator->parseParameters(cursor, drawing, nullptr);
        RandomStream stream = seededStream(8);
        DrawContext context(drawing);
        // The first draw reads the table and may take memory for the cache, so it has to come
        // before the count is taken.
        generator->draw(stream, context, nullptr);
        const std::size_t before = FailingAllocation::allocationCount();
        for (int i = 0; i < 1000; ++i)
            generator->draw(stream, context, nullptr);
        EXPECT_EQ(FailingAllocation::allocationCount(), before) << kind;
        EXPECT_EQ(context.message, 0) << kind;
    }
}

// The holder's rows come first; the kinds add the table's and their own.
TEST_F(EmpiricalGeneratorTest, TheMemberListsHoldTheTableAndTheColumn) {
    // Kind 13 is the counterexample: its list has a row of its own but none for a table.
    const struct {
        int kind;
        std::vector<std::string> own;
    } cases[] = {
        {18, {"Table"}},
        {20, {"Table", "Column"}},
        {13, {"Formula"}},
    };
    for (const auto& c : cases) {
        DistributedTime time;
        time.setKind(c.kind);
        std::unique_ptr<MemberList> list = time.memberTable();
        std::vector<std::string> names;
        // Rows for German alone are left out, so a member with two names is counted once, under
        // its English one.
        for (const MemberRow* row : list->rows())
            if (row->language == memberEnglish || row->language == memberBothLanguages)
                names.emplace_back(row->name);
        std::vector<std::string> expected{"rollDice", "lastValue", "Type",     "isType",
                                          "valid",    "getAttr",   "setParam", "setTypeAndAttr"};
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(names, expected) << c.kind;
    }
}

// Sums that are no exact binary fractions still end in exactly 1, so a uniform number below 1
// always finds its row.
TEST_F(EmpiricalGeneratorTest, TheLastCumulativeFrequencyIsExactlyOne) {
    setTypes({ldtReal});
    // The sum is 1.3, and dividing the running sums by it gives rounded values, so the last entry
    // cannot be left to the division.
    fillColumn(1, {0.1, 0.2, 0.3, 0.7});
    EmpiricalDeviateCacheData cache;
    ASSERT_EQ(cache.buildColumn(table(), 1), 0);
    const std::vector<double> cumulative = entries(cache, 1);
    ASSERT_EQ(cumulative.size(), 4u);
    // Compared exactly, unlike the entries below: a last entry just under 1 would leave a gap that
    // a uniform number could fall into.
    EXPECT_EQ(cumulative.back(), 1.0);
    EXPECT_DOUBLE_EQ(cumulative[0], 0.1 / 1.3);
    EXPECT_DOUBLE_EQ(cumulative[2], 0.6 / 1.3);
    // A missing column is reported as an empty table by the cache; the message for too few columns
    // comes from the generators.
    EXPECT_EQ(cache.buildColumn(table(), 2), msg::tableEmpty) << "a column the table lacks";
}
