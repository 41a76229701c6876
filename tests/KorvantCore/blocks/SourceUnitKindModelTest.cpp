// A source that makes its units by the rows of a unit-kind table, chosen by their portions or
// at random by their frequencies, into a drain: the order of the kinds made, the units a row
// makes per choice, and a run saved and read in its middle that goes on as it would have.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Names = std::vector<std::string>;

struct KindRow {
    const char* name;
    double portion;
    std::int32_t number;
};

class SourceUnitKindModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        kinds = add<NwList2D>("Kinds");
        table = static_cast<Table*>(kinds->list());
        for (auto [column, type] : std::array{std::pair{1, ldtObject}, std::pair{2, ldtReal},
                                              std::pair{3, ldtInteger}, std::pair{4, ldtString}})
            table->setColumnDataType(column, type);
        source = add<NwSource>("Source");
        drain = add<Drain>("Drain");
        connect(source, drain);
        source->path().assignObject(kinds);
        source->setNumber(-1);
        source->interval().setConstant(1);
        source->setGenerationTableActive(true);
    }
    void fill(const std::vector<KindRow>& rows) {
        std::int32_t row = 0;
        for (const KindRow& kind : rows) {
            ++row;
            TransientObject cell;
            cell.setObject(part);
            table->setCellConverted(1, row, cell);
            cell.setNumber(TransientObject::kindReal, kind.portion);
            table->setCell(2, row, cell, false);
            cell.setInteger(kind.number);
            table->setCell(3, row, cell, false);
            cell.setString(kind.name);
            table->setCell(4, row, cell, false);
        }
    }
    // The rows of a sequence: the unit class, the number and the name; no portions.
    void fillSequence(const std::vector<KindRow>& rows) {
        table->setColumnDataType(2, ldtInteger);
        table->setColumnDataType(3, ldtString);
        std::int32_t row = 0;
        for (const KindRow& kind : rows) {
            TransientObject cell;
            cell.setObject(part);
            table->setCellConverted(1, ++row, cell);
            cell.setInteger(kind.number);
            table->setCell(2, row, cell, false);
            cell.setString(kind.name);
            table->setCell(3, row, cell, false);
        }
    }
    // The names of the units made so far, in order, from the source's generation table.
    Names made() const {
        auto* current = dynamic_cast<NwSource*>(frame->findChild("Source"));
        Names names;
        if (!current || !current->generationTable())
            return names;
        Table& made = *current->generationTable();
        TransientObject cell;
        for (std::int32_t row = 1; row <= made.lastUsedRow(); ++row) {
            made.getCell(1, row, cell);
            names.emplace_back(cell.getString() ? cell.getString() : "");
        }
        return names;
    }

    NwList2D* kinds = nullptr;
    Table* table = nullptr;
    NwSource* source = nullptr;
    Drain* drain = nullptr;
};

// The units a percentage source makes in its first seconds, one creation time a second.
struct OrderCase {
    const char* what;
    std::vector<KindRow> rows;
    std::int32_t batch;
    double end;
    Names made;
};

class PercentageSourceTest : public SourceUnitKindModelTest,
                             public testing::WithParamInterface<OrderCase> {};

TEST_P(PercentageSourceTest, MakesTheKindsInTheOrderOfTheirPortions) {
    fill(GetParam().rows);
    source->setMuSelection(5);
    source->setBatchGeneration(GetParam().batch);
    run(GetParam().end);
    EXPECT_EQ(made(), GetParam().made);
    EXPECT_EQ(console.output.find("Error"), std::string::npos) << console.output;
}

INSTANTIATE_TEST_SUITE_P(
    KindOrders, PercentageSourceTest,
    testing::Values(
        OrderCase{"ThreeToOne",
                  {{"a", 3, 1}, {"b", 1, 1}},
                  1,
                  7.5,
                  {"a", "a", "b", "a", "a", "b", "a", "a"}},
        OrderCase{"Equal", {{"a", 1, 1}, {"b", 1, 1}}, 1, 5.5, {"b", "a", "b", "a", "b", "a"}},
        // A row of two units makes both at two creation times, one after the other.
        OrderCase{"NumberTwoOneAtATime",
                  {{"a", 3, 2}, {"b", 1, 1}},
                  1,
                  7.5,
                  {"a", "a", "b", "a", "a", "b", "a", "a"}},
        // In batches a choice makes all its units at one creation time: ten units here take
        // six seconds.
        OrderCase{"NumberThreeInBatches",
                  {{"a", 1, 3}, {"b", 1, 1}},
                  2,
                  5.5,
                  {"b", "a", "a", "a", "b", "b", "b", "a", "a", "a"}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.what); });

// A sequence source takes the rows in turn, each for its number of units.
struct SequenceCase {
    const char* what;
    std::vector<KindRow> rows; // the portions are not read
    std::int32_t selection;
    std::int32_t batch;
    double end;
    Names made;
};

class SequenceSourceTest : public SourceUnitKindModelTest,
                           public testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceSourceTest, TakesTheRowsInTurn) {
    const SequenceCase& given = GetParam();
    fillSequence(given.rows);
    source->setMuSelection(given.selection);
    source->setBatchGeneration(given.batch);
    run(given.end);
    EXPECT_EQ(made(), given.made);
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceSourceTest,
    testing::Values(
        SequenceCase{
            "Cyclic", {{"a", 0, 2}, {"b", 0, 1}}, 2, 1, 5.5, {"a", "a", "b", "a", "a", "b"}},
        // Six units at six creation times, then no more.
        SequenceCase{"EndsAfterItsLastRow",
                     {{"a", 0, 2}, {"b", 0, 2}, {"c", 0, 2}},
                     3,
                     1,
                     20.5,
                     {"a", "a", "b", "b", "c", "c"}},
        // A row's three units at one creation time.
        SequenceCase{
            "Batches", {{"a", 0, 3}, {"b", 0, 1}}, 2, 2, 2.5, {"a", "a", "a", "b", "a", "a", "a"}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.what); });

TEST_F(SourceUnitKindModelTest, ABatchOfARowIsMadeAtOneTime) {
    fill({{"a", 1, 3}, {"b", 1, 1}});
    source->setMuSelection(5);
    source->setBatchGeneration(2);
    run(3.5);
    // b at 0, the three a at 1, b at 2 and 3.
    EXPECT_EQ(made(), (Names{"b", "a", "a", "a", "b", "b"}));
    TransientObject time;
    source->generationTable()->getCell(3, 4, time);
    EXPECT_EQ(time.getNumber(), 1);
}

TEST_F(SourceUnitKindModelTest, ARandomSourceNeverMakesARowWithoutFrequency) {
    fill({{"a", 1, 1}, {"b", 0, 1}, {"c", 2, 2}});
    source->setMuSelection(4);
    run(299.5);
    const Names names = made();
    ASSERT_EQ(names.size(), 300u);
    int a = 0;
    int c = 0;
    for (const std::string& name : names) {
        EXPECT_NE(name, "b");
        (name == "a" ? a : c) += 1;
    }
    // Row c weighs 1 per unit and makes two units a choice: chosen as often as row a, it makes
    // twice as many units.
    EXPECT_NEAR(a, 100, 30);
    EXPECT_NEAR(c, 200, 30);
}

TEST_F(SourceUnitKindModelTest, ARowsAttributeTableGivesItsUnitsTheirAttributes) {
    table->setColumnDataType(5, ldtTable);
    fill({{"a", 1, 1}});
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindListVar, ListVar::withNewList(ldtTable, nullptr),
                        true);
    ASSERT_TRUE(table->setCell(5, 1, cell, false));
    table->getCell(5, 1, cell);
    List* attributes = cell.getList();
    ASSERT_NE(attributes, nullptr);
    attributes->setColumnDataType(1, ldtString);
    attributes->setColumnDataType(2, ldtString);
    attributes->setColumnDataType(3, ldtInteger);
    const auto put = [&](std::int32_t column, std::int32_t row, auto value) {
        TransientObject given;
        if constexpr (std::is_same_v<decltype(value), const char*>)
            given.setString(value);
        else
            given.setInteger(value);
        ASSERT_TRUE(attributes->setCell(column, row, given, false));
    };
    put(1, 1, "Colour");
    put(2, 1, "red");
    // The value stands in the first filled column behind the name.
    put(1, 2, "Size");
    put(3, 2, 7);

    source->setMuSelection(5);
    // A source without a successor keeps its unit.
    auto* lone = add<NwSource>("Lone");
    lone->path().assignObject(kinds);
    lone->setNumber(-1);
    lone->setMuSelection(5);
    run(0.5);
    ProdElement* place = MatCarrier::carrierOf(lone)->getElement();
    ASSERT_NE(place->unitAt(0), nullptr);
    MatToken& unit = *place->unitAt(0);
    EXPECT_STREQ(unit.getName(), "a");
    const FreeAttr* colour = unit.findAttribute(ZYQ_TableString("Colour").getEntry());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->type(), FreeAttr::typeFromName("string"));
    const FreeAttr* size = unit.findAttribute(ZYQ_TableString("Size").getEntry());
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->type(), FreeAttr::typeFromName("integer"));
    EXPECT_EQ(console.output, "");
}

// Saved at 20 s and read into an empty model, the source writes the same text again and makes
// the kinds the uninterrupted run makes.
struct ResumeCase {
    const char* what;
    std::int32_t selection;
};

class ResumedSourceTest : public SourceUnitKindModelTest,
                          public testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumedSourceTest, ARunSavedInItsMiddleGoesOnWithTheSameKinds) {
    fill({{"a", 1, 1}, {"b", 2, 3}, {"c", 3, 1}});
    source->setMuSelection(GetParam().selection);
    run(40.5);
    const Names whole = made();
    ASSERT_EQ(whole.size(), 41u);

    run(20.5);
    const std::string during = reload();
    EXPECT_NE(
        during.find(GetParam().selection == 4 ? "\nempiricalGenerator" : "\npercentageSelection"),
        std::string::npos)
        << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    runOn(40.5);
    EXPECT_EQ(made(), whole);
}

INSTANTIATE_TEST_SUITE_P(Selections, ResumedSourceTest,
                         testing::Values(ResumeCase{"Random", 4}, ResumeCase{"Percentage", 5}),
                         [](const testing::TestParamInfo<ResumeCase>& info) {
                             return std::string(info.param.what);
                         });

// A file that holds the random selection's stream and row under way but not its rows: read, the
// rows come from the table again and the row's remaining units are made as before.
TEST_F(SourceUnitKindModelTest, ARandomSelectionSavedWithoutItsRowsGoesOnWithTheRowUnderWay) {
    fill({{"a", 1, 1}, {"b", 2, 3}, {"c", 3, 1}});
    source->setMuSelection(4);
    run(60.5);
    const Names whole = made();

    // The first second at which a row of three is under way.
    run(0.5);
    double at = 0.5;
    while (at < 40 && source->admin().front()->remainingInRow() == 0)
        runOn(at += 1);
    ASSERT_GT(source->admin().front()->remainingInRow(), 0);
    reload([](std::string& text) {
        // The strategy's keyword, the table's path and column, "G", the stream and the index.
        const std::size_t start = text.find("\nempiricalGenerator");
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = text.find('\n', start + 1);
        std::istringstream words(text.substr(start + 1, end - start - 1));
        std::string kept;
        std::string word;
        for (int i = 0; i < 6 && words >> word; ++i)
            kept += (i ? " " : "") + word;
        text.replace(start + 1, end - start - 1, kept);
    });
    runOn(60.5);
    EXPECT_EQ(made(), whole);
}

// A station read without its seed number is given one; the random choice of its source then
// draws from a stream of that number, not from the state it was saved with.
TEST_F(SourceUnitKindModelTest, ARandomChoiceFollowsTheSeedNumberItsStationIsGiven) {
    fill({{"a", 1, 1}, {"b", 2, 1}, {"c", 3, 1}});
    source->setMuSelection(4);
    run(60.5);
    const Names whole = made();

    const auto goOnWithoutSeed = [&] {
        run(20.5);
        reload([](std::string& text) {
            const std::size_t at = text.find("\"Source\"");
            ASSERT_NE(at, std::string::npos);
            ASSERT_NE(replaceKeyValue(text, at, "RNG", "0"), std::string::npos);
        });
        auto* read = dynamic_cast<NwSource*>(frame->findChild("Source"));
        EXPECT_NE(MatCarrier::carrierOf(read)->seed(), 0u);
        runOn(60.5);
        return made();
    };
    const Names first = goOnWithoutSeed();
    ASSERT_EQ(first.size(), whole.size());
    EXPECT_EQ(Names(first.begin(), first.begin() + 21), Names(whole.begin(), whole.begin() + 21));
    EXPECT_NE(first, whole);
}

// A row number that a damaged file gives a sequence: one beyond every row ends it, one below
// the first starts it anew at the first row; neither overflows nor walks the numbers between.
struct DamagedSequenceCase {
    const char* what;
    const char* row;
    Names made;
};

class DamagedSequenceRowTest : public SourceUnitKindModelTest,
                               public testing::WithParamInterface<DamagedSequenceCase> {};

TEST_P(DamagedSequenceRowTest, EndsOrStartsAnew) {
    fillSequence({{"a", 0, 1}, {"b", 0, 1}, {"c", 0, 1}});
    source->setMuSelection(3);
    run(1.5);
    reload([](std::string& text) {
        const std::size_t block = text.find("detkind");
        ASSERT_NE(block, std::string::npos) << text;
        ASSERT_NE(replaceKeyValue(text, block, "row", GetParam().row), std::string::npos) << text;
    });
    runOn(10.5);
    EXPECT_EQ(made(), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedSequenceRowTest,
    testing::Values(DamagedSequenceCase{"BeyondEveryRow", "2147483647", {"a", "b"}},
                    DamagedSequenceCase{"BelowTheFirst", "-2147483647", {"a", "b", "a", "b", "c"}}),
    [](const testing::TestParamInfo<DamagedSequenceCase>& info) {
        return std::string(info.param.what);
    });

} // namespace
