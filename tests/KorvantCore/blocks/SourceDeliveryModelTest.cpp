// A source that makes its units by the rows of a delivery table into a drain: each row's units of
// its class at its delivery time, with the row's name and attributes, and a run saved and read
// in its middle that goes on as it would have.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A unit made: its name and the time of its making.
struct Made {
    std::string name;
    double time;

    bool operator==(const Made&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Made& made) {
        return out << made.name << "@" << made.time;
    }
};
using MadeList = std::vector<Made>;

// A row of the delivery table: the time, whether it names the unit class, the number and the
// name.
struct Delivery {
    double time;
    bool unit;
    std::int32_t number;
    const char* name;
};

class SourceDeliveryModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        deliveries = add<NwList2D>("Deliveries");
        table = static_cast<Table*>(deliveries->list());
        source = add<NwSource>("Source");
        drain = add<Drain>("Drain");
        connect(source, drain);
        source->path().assignObject(deliveries);
        source->setTimeOfGeneration(NwSource::timingDeliveryTable);
        source->formatSourceTable();
        source->setGenerationTableActive(true);
    }
    // The rows, their times in the column's type: a date counts from the run's start date.
    void fill(const std::vector<Delivery>& rows, std::uint8_t timeType = ldtTime) {
        table->setColumnDataType(1, timeType);
        std::int32_t row = 0;
        for (const Delivery& delivery : rows) {
            ++row;
            TransientObject cell;
            if (timeType == ldtDateTime)
                cell.setDateTime(controller->startDate() + delivery.time);
            else
                cell.setTime(delivery.time);
            ASSERT_TRUE(table->setCell(1, row, cell, false));
            if (delivery.unit) {
                cell.setObject(part);
                table->setCellConverted(2, row, cell);
            }
            cell.setInteger(delivery.number);
            ASSERT_TRUE(table->setCell(3, row, cell, false));
            cell.setString(delivery.name);
            ASSERT_TRUE(table->setCell(4, row, cell, false));
        }
    }
    // The units made so far, in order, from the source's generation table.
    MadeList made() const {
        auto* current = dynamic_cast<NwSource*>(frame->findChild("Source"));
        MadeList units;
        if (!current || !current->generationTable())
            return units;
        Table& generated = *current->generationTable();
        TransientObject name;
        TransientObject time;
        for (std::int32_t row = 1; row <= generated.lastUsedRow(); ++row) {
            generated.getCell(1, row, name);
            generated.getCell(3, row, time);
            units.push_back({name.getString() ? name.getString() : "", time.getNumber()});
        }
        return units;
    }

    NwList2D* deliveries = nullptr;
    Table* table = nullptr;
    NwSource* source = nullptr;
    Drain* drain = nullptr;
};

struct DeliveryCase {
    const char* what;
    std::vector<Delivery> rows;
    std::uint8_t timeType;
    bool blocking;
    MadeList made;
    const char* said;
};

class DeliveryRunTest : public SourceDeliveryModelTest,
                        public testing::WithParamInterface<DeliveryCase> {};

TEST_P(DeliveryRunTest, MakesEachRowsUnitsAtItsTime) {
    const DeliveryCase& given = GetParam();
    fill(given.rows, given.timeType);
    source->setBlocking(given.blocking);
    run(40.5);
    EXPECT_EQ(made(), given.made);
    if (*given.said)
        EXPECT_NE(console.output.find(given.said), std::string::npos) << console.output;
    else
        EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DeliveryRunTest,
    testing::Values(
        // A row of two makes both at its time, one after the other.
        DeliveryCase{"AtTheirTimes",
                     {{0, true, 1, "a"}, {5, true, 2, "b"}, {12.5, true, 1, "c"}},
                     ldtTime,
                     true,
                     {{"a", 0}, {"b", 5}, {"b", 5}, {"c", 12.5}},
                     ""},
        DeliveryCase{"NegativeTimesArePassedOver",
                     {{-4, true, 1, "x"}, {-1, true, 1, "y"}, {3, true, 1, "a"}, {8, true, 1, "b"}},
                     ldtTime,
                     true,
                     {{"a", 3}, {"b", 8}},
                     ""},
        DeliveryCase{"DatesCountFromTheStartDate",
                     {{7, true, 1, "a"}, {20, true, 3, "b"}},
                     ldtDateTime,
                     true,
                     {{"a", 7}, {"b", 20}, {"b", 20}, {"b", 20}},
                     ""},
        // A row due before the one read last follows it at once, or is dropped without
        // blocking.
        DeliveryCase{"ALateRowFollowsAtOnceWhenBlocking",
                     {{10, true, 1, "a"}, {4, true, 1, "b"}, {15, true, 1, "c"}},
                     ldtTime,
                     true,
                     {{"a", 10}, {"b", 10}, {"c", 15}},
                     ""},
        DeliveryCase{"ALateRowIsDroppedWithoutBlocking",
                     {{10, true, 1, "a"}, {4, true, 1, "b"}, {15, true, 1, "c"}},
                     ldtTime,
                     false,
                     {{"a", 10}, {"c", 15}},
                     ""},
        // A row without a number makes one unit; one without a class makes none.
        DeliveryCase{"ARowWithoutAUnitMakesNone",
                     {{2, false, 1, "x"}, {3, true, 0, "a"}, {6, true, 1, "b"}},
                     ldtTime,
                     true,
                     {{"b", 6}},
                     "Error in 'Source':\nEntry in table '*.Model.Deliveries' (row '1') is not an "
                     "MU."}),
    [](const testing::TestParamInfo<DeliveryCase>& info) { return std::string(info.param.what); });

TEST_F(SourceDeliveryModelTest, ARowsAttributeTableGivesItsUnitsTheirAttributes) {
    fill({{0, true, 1, "a"}});
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindListVar, ListVar::withNewList(ldtTable, nullptr),
                        true);
    TransientObject error;
    ASSERT_TRUE(table->putCell(error, 5, 1, cell));
    table->getCell(5, 1, cell);
    List* attributes = cell.getList();
    ASSERT_NE(attributes, nullptr);
    // "Name of Attribute", then the real and the string column.
    cell.setString("Tonnage");
    ASSERT_TRUE(attributes->setCell(1, 1, cell, false));
    cell.setNumber(TransientObject::kindReal, 12.5);
    ASSERT_TRUE(attributes->setCell(5, 1, cell, false));
    cell.setString("Colour");
    ASSERT_TRUE(attributes->setCell(1, 2, cell, false));
    cell.setString("blue");
    ASSERT_TRUE(attributes->setCell(4, 2, cell, false));
    // Without a successor the source keeps its unit.
    auto* lone = add<NwSource>("Lone");
    lone->path().assignObject(deliveries);
    lone->setTimeOfGeneration(NwSource::timingDeliveryTable);
    run(0.5);
    ProdElement* place = MatCarrier::carrierOf(lone)->getElement();
    ASSERT_NE(place->unitAt(0), nullptr);
    MatToken& unit = *place->unitAt(0);
    EXPECT_STREQ(unit.getName(), "a");
    for (auto [name, type] : {std::pair{"Tonnage", "real"}, std::pair{"Colour", "string"}}) {
        const FreeAttr* attribute = unit.findAttribute(ZYQ_TableString(name).getEntry());
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_EQ(attribute->type(), FreeAttr::typeFromName(type)) << name;
    }
    TransientObject weight;
    unit.findAttribute(ZYQ_TableString("Tonnage").getEntry())->getValue(weight, &unit);
    EXPECT_EQ(weight.getNumber(), 12.5);
    EXPECT_EQ(console.output, "");
}

// Saved at a time of the run and read into an empty model, the source writes the same text
// again and makes the units the uninterrupted run makes.
struct SaveTimeCase {
    const char* what;
    double time;
};

class ResumedDeliveryTest : public SourceDeliveryModelTest,
                            public testing::WithParamInterface<SaveTimeCase> {};

TEST_P(ResumedDeliveryTest, ARunSavedInItsMiddleGoesOnWithTheSameRows) {
    fill({{0, true, 1, "a"},
          {5, true, 2, "b"},
          {12, true, 1, "c"},
          {20, true, 3, "d"},
          {26, true, 1, "e"}});
    run(30.5);
    const MadeList whole = made();
    ASSERT_EQ(whole.size(), 8u);

    run(GetParam().time);
    const std::string during = reload();
    EXPECT_NE(during.find("se_deliverylist"), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    runOn(30.5);
    EXPECT_EQ(made(), whole);
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Times, ResumedDeliveryTest,
    testing::Values(SaveTimeCase{"BetweenRows", 3.5}, SaveTimeCase{"AtARowsTime", 12},
                    SaveTimeCase{"AfterARow", 13.5}, SaveTimeCase{"AtABatch", 20}),
    [](const testing::TestParamInfo<SaveTimeCase>& info) { return std::string(info.param.what); });

// A row number that a damaged file gives the delivery entry: one beyond every row ends the
// deliveries, one below the first starts them anew at the first row, due at the creation that
// was waiting; neither hangs the run.
struct DamagedRowCase {
    const char* what;
    const char* row;
    MadeList made;
};

class DamagedDeliveryRowTest : public SourceDeliveryModelTest,
                               public testing::WithParamInterface<DamagedRowCase> {};

TEST_P(DamagedDeliveryRowTest, EndsOrStartsAnewInsteadOfHanging) {
    fill({{0, true, 1, "a"}, {5, true, 1, "b"}, {12, true, 1, "c"}});
    run(3.5);
    reload([](std::string& text) {
        const std::size_t block = text.find("se_deliverylist");
        ASSERT_NE(block, std::string::npos) << text;
        ASSERT_NE(replaceKeyValue(text, block, "row", GetParam().row), std::string::npos) << text;
    });
    runOn(30.5);
    EXPECT_EQ(made(), GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(Rows, DamagedDeliveryRowTest,
                         testing::Values(DamagedRowCase{"BeyondEveryRow", "2147483647", {{"a", 0}}},
                                         DamagedRowCase{"BelowTheFirst",
                                                        "-2147483647",
                                                        {{"a", 0}, {"a", 5}, {"b", 5}, {"c", 12}}}),
                         [](const testing::TestParamInfo<DamagedRowCase>& info) {
                             return std::string(info.param.what);
                         });

} // namespace
