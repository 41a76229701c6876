// The unit kinds read from a table: which rows become entries and which stop the reading with
// their message, the percentage strategy's order, the random strategy's weights and draws, and
// the saved form.
#include "KorvantCore/events/MuSelection.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/events/EmpiricalGenerator.h"
#include "KorvantCore/events/MuSelectionPercentStrategy.h"
#include "KorvantCore/events/MuSelectionRandomStrategy.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

// Every error box its own: no two fall within the boxes' 100 ms.
std::uint32_t nextBoxTick() {
    static std::uint32_t ticks = 0;
    return ticks += 1000;
}

// A cell as a test writes it: void, an integer, a real or a text.
using Cell = std::variant<std::monostate, std::int32_t, double, const char*>;

struct Row {
    bool unit = true; // column 1 names a unit class (else a text)
    Cell portion;
    Cell number;
    const char* name = nullptr;
};

class MuSelectionTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        BaseDLL::TickSource::install(nextBoxTick);
        node = new NwList2D(nullptr, NwObj::modeDerive);
        node->setName("Kinds", 4);
        models->adopt(node, false);
        table = static_cast<Table*>(node->list());
        for (auto [column, type] :
             std::array{std::pair{1, ldtObject}, std::pair{2, ldtReal}, std::pair{3, ldtInteger},
                        std::pair{4, ldtString}, std::pair{5, ldtTable}})
            table->setColumnDataType(column, type);
        kind = pieceClass("Kind");
    }
    void TearDown() override {
        BaseDLL::TickSource::install(nullptr);
        UnitTest::TearDown();
    }

    static void put(Table& into, std::int32_t column, std::int32_t row, const Cell& value) {
        TransientObject cell;
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            cell.setInteger(*integer);
        else if (const auto* real = std::get_if<double>(&value))
            cell.setNumber(TransientObject::kindReal, *real);
        else if (const auto* text = std::get_if<const char*>(&value))
            cell.setString(*text);
        else
            return;
        into.setCell(column, row, cell, false);
    }
    void fill(const std::vector<Row>& rows) {
        std::int32_t at = 0;
        for (const Row& row : rows) {
            ++at;
            TransientObject cell;
            if (row.unit)
                cell.setObject(kind);
            else
                cell.setString("no unit");
            table->setCellConverted(1, at, cell);
            put(*table, 2, at, row.portion);
            put(*table, 3, at, row.number);
            if (row.name)
                put(*table, 4, at, row.name);
        }
    }
    std::uint32_t percent(MuSelection& selection, bool batch = false) {
        std::uint32_t message = 0;
        MuSelection::createPercentMuSelection(selection, *node, *table, batch, message);
        return message;
    }
    std::uint32_t random(MuSelection& selection) {
        std::uint32_t message = 0;
        MuSelection::createRandomMuSelection(selection, *node, *table, nullptr, 0, message);
        return message;
    }
    static std::vector<std::int32_t> rowsOf(const MuSelection& selection) {
        std::vector<std::int32_t> rows;
        for (const MuSelectionEntry& entry : selection.entries())
            rows.push_back(entry.row());
        return rows;
    }
    static std::vector<std::int32_t> next(MuSelection& selection, int count) {
        std::vector<std::int32_t> rows;
        for (int i = 0; i < count; ++i) {
            const MuSelectionEntry* entry = selection.nextEntry();
            rows.push_back(entry ? entry->row() : 0);
        }
        return rows;
    }

    NwList2D* node = nullptr;
    Table* table = nullptr;
    Piece* kind = nullptr;
};

// Rows that the reading takes, skips, or stops at with their message.
struct ReadingCase {
    const char* what;
    MuSelection::StrategyKind strategy;
    std::vector<Row> rows;
    std::uint32_t message;
    std::vector<std::int32_t> entries;
    // The data types of the portion and the number column.
    std::uint8_t portionType = ldtReal;
    std::uint8_t numberType = ldtInteger;
};

class ReadingTest : public MuSelectionTest, public testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingTest, RowsBecomeEntriesOrStopTheReading) {
    const ReadingCase& given = GetParam();
    table->setColumnDataType(2, given.portionType);
    table->setColumnDataType(3, given.numberType);
    fill(given.rows);
    MuSelection selection;
    const std::uint32_t message =
        given.strategy == MuSelection::percentKind ? percent(selection) : random(selection);
    EXPECT_EQ(message, given.message);
    EXPECT_EQ(rowsOf(selection), given.entries);
    // A reading that stopped leaves the selection unbuilt; it chooses nothing.
    EXPECT_EQ(selection.built(), given.message == 0);
    if (given.message != 0)
        EXPECT_EQ(selection.nextEntry(), nullptr);
}

const Cell none{};

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadingTest,
    testing::Values(
        ReadingCase{"Empty", MuSelection::percentKind, {}, MuSelection::emptyTableMessage, {}},
        ReadingCase{"NoUnitsAreSkipped",
                    MuSelection::percentKind,
                    {{false, 1.0, 1}, {true, 1.0, 1}, {false, 2.0, 1}},
                    0,
                    {2}},
        ReadingCase{"TextPortion",
                    MuSelection::percentKind,
                    {{true, none, 1}, {true, "many", 1}, {true, none, 1}},
                    MuSelection::invalidPortionMessage,
                    {},
                    ldtString},
        ReadingCase{"EmptyAndZeroPortionsAreSkipped",
                    MuSelection::percentKind,
                    {{true, none, 1}, {true, 0.0, 1}, {true, 2, 1}},
                    0,
                    {3}},
        ReadingCase{"NegativePortion",
                    MuSelection::percentKind,
                    {{true, 1.0, 1}, {true, -1.0, 1}},
                    MuSelection::negativePortionMessage,
                    {1}},
        ReadingCase{"NegativeFrequencyIsSkipped",
                    MuSelection::randomKind,
                    {{true, 1.0, 1}, {true, -1.0, 1}, {true, 1.0, 1}},
                    0,
                    {1, 3}},
        ReadingCase{"TextNumber",
                    MuSelection::percentKind,
                    {{true, 1.0, none}, {true, 1.0, "two"}},
                    MuSelection::invalidNumberMessage,
                    {1},
                    ldtReal,
                    ldtString},
        ReadingCase{"NegativeNumber",
                    MuSelection::percentKind,
                    {{true, 1.0, 2}, {true, 1.0, -2}},
                    MuSelection::negativeNumberMessage,
                    {1}},
        ReadingCase{"ZeroNumberIsSkippedAndEmptyCountsOne",
                    MuSelection::percentKind,
                    {{true, 1.0, 0}, {true, 1.0, none}},
                    0,
                    {2}}),
    [](const testing::TestParamInfo<ReadingCase>& info) { return std::string(info.param.what); });

TEST_F(MuSelectionTest, EntriesKeepNumberNameAndClass) {
    fill({{true, 2.0, 3, "three"}, {true, 1.0, none}});
    MuSelection selection;
    ASSERT_EQ(percent(selection), 0u);
    ASSERT_EQ(selection.count(), 2);
    const MuSelectionEntry& first = selection.entries()[0];
    EXPECT_EQ(first.number(), 3);
    EXPECT_EQ(first.portion(), 2);
    EXPECT_STREQ(first.name(), "three");
    EXPECT_EQ(first.unitClass(), kind);
    EXPECT_EQ(selection.entries()[1].name(), nullptr);
    EXPECT_EQ(selection.entries()[1].number(), 1);
}

// Which row a percentage selection over two rows picks, in order.
struct PercentCase {
    const char* what;
    std::vector<Row> rows;
    bool batch;
    std::vector<std::int32_t> order;
};

class PercentOrderTest : public MuSelectionTest, public testing::WithParamInterface<PercentCase> {};

TEST_P(PercentOrderTest, TheRowFurthestBehindItsShareComesNext) {
    fill(GetParam().rows);
    MuSelection selection;
    ASSERT_EQ(percent(selection, GetParam().batch), 0u);
    EXPECT_EQ(next(selection, static_cast<int>(GetParam().order.size())), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Portions, PercentOrderTest,
    testing::Values(
        PercentCase{
            "ThreeToOne", {{true, 3.0, 1}, {true, 1.0, 1}}, false, {1, 1, 2, 1, 1, 2, 1, 1}},
        // The later row wins the first tie.
        PercentCase{"Equal", {{true, 1.0, 1}, {true, 1.0, 1}}, false, {2, 1, 2, 1}},
        // A row of two units counts its share per unit.
        PercentCase{"TwoUnitsARow", {{true, 3.0, 2}, {true, 1.0, 1}}, false, {1, 2, 1, 2, 1}},
        // In batches a choice counts all units of its row.
        PercentCase{"Batches", {{true, 1.0, 3}, {true, 1.0, 1}}, true, {2, 1, 2, 2, 2, 1}}),
    [](const testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.what); });

TEST_F(MuSelectionTest, AChangedTableIsReadAgainKeepingTheCountsOfRowsThatStayed) {
    fill({{true, 3.0, 1}, {true, 1.0, 1}});
    MuSelection selection;
    ASSERT_EQ(percent(selection), 0u);
    EXPECT_EQ(next(selection, 3), (std::vector<std::int32_t>{1, 1, 2}));
    auto& strategy = static_cast<MuSelectionPercentStrategy&>(*selection.strategy());
    // Unchanged, the table is not read again.
    ASSERT_EQ(selection.readTable(*table, node), 0u);
    EXPECT_EQ(strategy.totalCount(), 4);

    put(*table, 2, 2, 2.0);
    table->setChangeMarks(0xff);
    ASSERT_EQ(selection.readTable(*table, node), 0u);
    ASSERT_EQ(strategy.records().size(), 2u);
    // Row 1 kept its two units; row 2 starts again.
    EXPECT_EQ(strategy.records()[0].produced, 3);
    EXPECT_EQ(strategy.records()[1].produced, 1);
    EXPECT_EQ(strategy.totalCount(), 3);
    EXPECT_DOUBLE_EQ(strategy.records()[0].share, 0.6);
    EXPECT_EQ(table->changeMarks() & MuSelection::tableChangedMark, 0);
}

// A table with a formula cell is read at every call; one without only after it changed.
class FormulaReadingTest : public MuSelectionTest, public testing::WithParamInterface<bool> {};

TEST_P(FormulaReadingTest, AFormulaCellMakesEveryCallReadTheTable) {
    const bool formula = GetParam();
    fill({{true, 1.0, 1}, {true, 1.0, 1}});
    if (formula) {
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindFormula, new ListFormula("1 + 2", ldtReal), true);
        ASSERT_TRUE(table->setCell(2, 2, cell, true));
    }
    MuSelection selection;
    ASSERT_EQ(percent(selection), 0u);
    ASSERT_EQ(selection.count(), 2);
    EXPECT_EQ(selection.entries()[1].portion(), formula ? 3 : 1);

    put(*table, 2, 1, 5.0);
    // As if nothing had changed since the reading.
    table->setChangeMarks(0);
    ASSERT_EQ(selection.readTable(*table, node), 0u);
    EXPECT_EQ(selection.entries()[0].portion(), formula ? 5 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cells, FormulaReadingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Formula" : "Constants");
                         });

TEST_F(MuSelectionTest, RandomWeightsArePerUnitOfARow) {
    fill({{true, 10.0, 5}, {true, 0.0, 1}, {true, 4.0, 1}});
    MuSelection selection;
    ASSERT_EQ(random(selection), 0u);
    auto& strategy = static_cast<MuSelectionRandomStrategy&>(*selection.strategy());
    EXPECT_TRUE(strategy.hasNumberColumn());
    const std::vector<double> weights = strategy.cumulativeWeights();
    ASSERT_EQ(weights.size(), 3u);
    EXPECT_DOUBLE_EQ(weights[0], 2.0 / 6);
    EXPECT_DOUBLE_EQ(weights[1], 2.0 / 6);
    EXPECT_EQ(weights[2], 1.0);
}

TEST_F(MuSelectionTest, RandomDrawsFollowTheFrequenciesAndNeverASkippedRow) {
    fill({{true, 1.0, 1}, {true, 0.0, 1}, {true, 3.0, 1}});
    MuSelection selection;
    ASSERT_EQ(random(selection), 0u);
    std::array<int, 4> counts{};
    constexpr int draws = 20000;
    for (std::int32_t row : next(selection, draws))
        ++counts.at(static_cast<std::size_t>(row));
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[1], draws / 4, draws / 100);
    EXPECT_NEAR(counts[3], draws * 3 / 4, draws / 100);
}

TEST_F(MuSelectionTest, RandomWithoutANumberColumnReadsNameFromColumnThree) {
    table->setColumnDataType(3, ldtString);
    TransientObject cell;
    cell.setObject(kind);
    table->setCellConverted(1, 1, cell);
    put(*table, 2, 1, 1.0);
    put(*table, 3, 1, "named");
    MuSelection selection;
    ASSERT_EQ(random(selection), 0u);
    EXPECT_EQ(selection.numberColumn(), 0);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_STREQ(selection.entries()[0].name(), "named");
    EXPECT_EQ(selection.entries()[0].number(), 1);
}

TEST_F(MuSelectionTest, ARandomSelectionWithoutEntriesReportsTheEmptyTable) {
    fill({{true, 0.0, 1}, {true, 0.0, 1}});
    MuSelection selection;
    EXPECT_EQ(random(selection), 0u);
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(selection.nextEntry(), nullptr);
    EXPECT_NE(console.output.find("is empty"), std::string::npos) << console.output;
}

TEST_F(MuSelectionTest, RandomDrawsGoOnAfterADistributionReadTheSharedTableAgain) {
    fill({{true, 1.0, 1}, {true, 3.0, 1}});
    MuSelection selection;
    ASSERT_EQ(random(selection), 0u);
    // An empirical distribution over the same table shares its cache and reads it anew after
    // the table changed.
    int check = 0;
    EmpiricalGenerator distribution(node, check);
    ASSERT_EQ(check, 0);
    table->setChangeMarks(0xff);
    ASSERT_EQ(selection.readTable(*table, node), 0u);
    RandomStream stream;
    stream.setDefaultState();
    DrawContext context(node);
    distribution.draw(stream, context, nullptr);
    ASSERT_EQ(context.message, 0);
    ASSERT_EQ(selection.readTable(*table, node), 0u);
    for (std::int32_t row : next(selection, 20))
        ASSERT_TRUE(row == 1 || row == 2) << row;
}

TEST_F(MuSelectionTest, PercentCountsStopAtTheEndOfTheirRange) {
    fill({{true, 1.0, 2000000000}});
    MuSelection selection;
    ASSERT_EQ(percent(selection, true), 0u);
    EXPECT_EQ(next(selection, 3), (std::vector<std::int32_t>{1, 1, 1}));
    const auto& strategy = static_cast<const MuSelectionPercentStrategy&>(*selection.strategy());
    EXPECT_EQ(strategy.totalCount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(strategy.records()[0].produced, std::numeric_limits<std::int32_t>::max());
}

// The selection's text with the numbers its table and class got; read back into a fresh one.
class MuSelectionFileTest : public MuSelectionTest {
protected:
    std::string write(const MuSelection& selection) {
        return file.write([&](ObjFileWriter& writer) {
            selection.writeTo(writer, true);
            tableNumber = writer.objectNumber(table);
            classNumber = writer.objectNumber(kind);
            nodeNumber = writer.objectNumber(node);
        });
    }
    void read(const std::string& text, MuSelection& into) {
        file.writeText(KeywordTextFile::header("18.0.0") + text);
        ObjFileReader::savedObjects().release();
        ASSERT_TRUE(ObjFileReader::registerSavedObject(table, tableNumber));
        ASSERT_TRUE(ObjFileReader::registerSavedObject(kind, classNumber));
        ASSERT_TRUE(ObjFileReader::registerSavedObject(node, nodeNumber));
        ObjFileReader& reader = file.read();
        ASSERT_TRUE(into.readFrom(reader));
        PathVar::relocatePending();
        into.resolveLinks();
    }

    KeywordTextFile file;
    int tableNumber = 0;
    int classNumber = 0;
    int nodeNumber = 0;
};

TEST_F(MuSelectionFileTest, APercentageSelectionGoesOnAfterReading) {
    fill({{true, 3.0, 2, "a"}, {true, 1.0, 1}});
    MuSelection selection;
    ASSERT_EQ(percent(selection), 0u);
    next(selection, 3);
    const std::string text = write(selection);
    EXPECT_NE(text.find("\npercentageSelection False"), std::string::npos) << text;

    MuSelection back;
    read(text, back);
    EXPECT_EQ(back.strategyKind(), MuSelection::percentKind);
    EXPECT_EQ(back.table(), table);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.entries()[0].unitClass(), kind);
    EXPECT_STREQ(back.entries()[0].name(), "a");
    EXPECT_EQ(back.current(), selection.current());
    EXPECT_EQ(write(back), text);
    // Read again from the table before its next choice, it keeps its counts.
    ASSERT_EQ(back.readTable(*table, node), 0u);
    EXPECT_EQ(next(back, 6), next(selection, 6));
}

TEST_F(MuSelectionFileTest, ARandomSelectionDrawsOnFromItsStreamAfterReading) {
    fill({{true, 1.0, 1}, {true, 2.0, 1}, {true, 3.0, 1}});
    MuSelection selection;
    ASSERT_EQ(random(selection), 0u);
    next(selection, 5);
    const std::string text = write(selection);
    EXPECT_NE(text.find("\nempiricalGenerator"), std::string::npos) << text;
    EXPECT_NE(text.find(" G "), std::string::npos) << text;

    MuSelection back;
    read(text, back);
    EXPECT_EQ(back.strategyKind(), MuSelection::randomKind);
    EXPECT_EQ(write(back), text);
    // The weights come from the table again.
    ASSERT_EQ(back.readTable(*table, node), 0u);
    EXPECT_EQ(next(back, 50), next(selection, 50));
}

TEST_F(MuSelectionFileTest, AnotherKeywordIsNoSelection) {
    file.writeText(KeywordTextFile::header("18.0.0") + "\nsomethingElse 1 2\n");
    ObjFileReader& reader = file.read();
    MuSelection selection;
    EXPECT_FALSE(selection.readFrom(reader));
    EXPECT_STREQ(reader.peekKeyword(), "somethingElse");
}

} // namespace
