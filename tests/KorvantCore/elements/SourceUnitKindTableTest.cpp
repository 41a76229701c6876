// A source's unit-kind table outside a run: the layout the selection gives it, the messages of
// a table that cannot be read, and a change of the selection that reaches the entry under way.
#include "KorvantBase/TickSource.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every error box its own: no two fall within the boxes' 100 ms.
std::uint32_t nextTick() {
    static std::uint32_t ticks = 0;
    return ticks += 1000;
}

class SourceUnitKindTableTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        BaseDLL::TickSource::install(nextTick);
        kinds = new NwList2D(nullptr, NwObj::modeDerive);
        kinds->setName("Kinds", 4);
        models->adopt(kinds, false);
        table = static_cast<Table*>(kinds->list());
        source = new NwSource(nullptr, NwObj::modeDerive);
        source->setName("Source", 4);
        models->adopt(source, false);
        source->path().assignObject(kinds);
        source->setNumber(-1);
        part = pieceClass("Part");
    }
    void TearDown() override {
        BaseDLL::TickSource::install(nullptr);
        UnitTest::TearDown();
    }
    std::string header(std::int32_t column) const {
        TransientObject cell;
        table->getCell(column, 0, cell);
        return cell.getString() ? cell.getString() : "";
    }
    std::uint8_t typeOf(std::int32_t column) const {
        return table->format()->getColumnDataType(column);
    }
    void putRow(std::int32_t row, double portion, std::int32_t number) {
        TransientObject cell;
        cell.setObject(part);
        table->setCellConverted(1, row, cell);
        cell.setNumber(TransientObject::kindReal, portion);
        table->setCell(2, row, cell, false);
        cell.setInteger(number);
        table->setCell(3, row, cell, false);
    }
    // The entry of the source's settings, taken once as the creation event takes it.
    bool takeOnce(SourceEntry::Take& taken) {
        if (source->admin().entryCount() == 0)
            source->admin().addEntry(source->paramFromSettings(), 0);
        source->admin().nextDelay(0, 0);
        return source->admin().takeNext(taken);
    }

    NwList2D* kinds = nullptr;
    Table* table = nullptr;
    NwSource* source = nullptr;
    Piece* part = nullptr;
};

TEST_F(SourceUnitKindTableTest, APercentageTableGetsPortionAndNumberColumns) {
    source->setMuSelection(5);
    source->formatSourceTable();
    EXPECT_EQ(header(2), "Portion");
    EXPECT_EQ(header(3), "Number");
    EXPECT_EQ(header(5), "Attributes");
    EXPECT_EQ(typeOf(1), ldtObject);
    EXPECT_EQ(typeOf(2), ldtReal);
    EXPECT_EQ(typeOf(3), ldtInteger);
    EXPECT_EQ(typeOf(4), ldtString);
    EXPECT_EQ(typeOf(5), ldtTable);
}

TEST_F(SourceUnitKindTableTest, ARandomTableKeepsItsShortForm) {
    for (auto [column, type] : {std::pair{1, ldtObject}, std::pair{2, ldtReal},
                                std::pair{3, ldtString}, std::pair{4, ldtTable}})
        table->setColumnDataType(column, type);
    source->setMuSelection(4);
    source->formatSourceTable();
    EXPECT_EQ(typeOf(3), ldtString);
    EXPECT_EQ(typeOf(4), ldtTable);

    table->setColumnDataType(4, ldtString);
    source->formatSourceTable();
    EXPECT_EQ(header(2), "Frequency");
    EXPECT_EQ(typeOf(3), ldtInteger);
    EXPECT_EQ(typeOf(5), ldtTable);
}

TEST_F(SourceUnitKindTableTest, APathThatNamesNoTableIsSaid) {
    source->path().assignObject(part);
    source->setMuSelection(5);
    source->formatSourceTable();
    EXPECT_NE(console.output.find("Object is not a table."), std::string::npos) << console.output;
}

TEST_F(SourceUnitKindTableTest, ATableThatStopsTheReadingMakesNothingUntilMended) {
    source->setMuSelection(5);
    source->formatSourceTable();
    putRow(1, 1, 1);
    putRow(2, -1, 1);
    // Outside a run nobody stops it: the take goes on without a unit.
    SourceEntry::Take taken;
    EXPECT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, nullptr);
    EXPECT_NE(console.output.find("Error in 'Source'"), std::string::npos) << console.output;
    // Once for the take.
    const std::string said = "percentual distribution table";
    const std::size_t first = console.output.find(said);
    ASSERT_NE(first, std::string::npos) << console.output;
    EXPECT_EQ(console.output.find(said, first + 1), std::string::npos) << console.output;
    // The next take reads the table again, which still stops; mended, it makes its units.
    EXPECT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, nullptr);
    EXPECT_NE(console.output.find(said, first + 1), std::string::npos) << console.output;
    putRow(2, 1, 1);
    EXPECT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, part);
}

TEST_F(SourceUnitKindTableTest, AnEmptyTableMakesNothingWithoutAMessage) {
    source->setMuSelection(4);
    source->formatSourceTable();
    SourceEntry::Take taken;
    EXPECT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, nullptr);
    EXPECT_EQ(console.output, "");
}

TEST_F(SourceUnitKindTableTest, ANewSelectionReachesTheEntryUnderWayWithItsNextTake) {
    source->setMuSelection(5);
    source->formatSourceTable();
    putRow(1, 1, 2);
    // The settings made so far wait for no rebuild.
    source->replanIfNeeded();
    SourceEntry::Take taken;
    ASSERT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, part);
    auto& entry = static_cast<SE_Mult&>(*source->admin().front());
    EXPECT_EQ(entry.selectionState().parts, 1);
    ASSERT_NE(entry.param().existingSelection(), nullptr);

    source->setMuSelection(1);
    EXPECT_FALSE(source->owns(SourceBase::replanNeeded));
    // The schedule stays; the entry makes its units from the path from now on.
    ASSERT_EQ(source->admin().entryCount(), 1u);
    EXPECT_EQ(&entry, source->admin().front());
    EXPECT_EQ(entry.param().muSelection(), 1);
    EXPECT_EQ(entry.param().existingSelection(), nullptr);
    Piece* other = pieceClass("Other");
    source->path().assignObject(other);
    entry.param().setPath(source->path());
    ASSERT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, other);
}

// One row of an attribute table set on a unit: the attribute made, or the message.
struct AttributeCase {
    const char* what;
    const char* name;
    const char* value;
    const char* made; // the type of the attribute made; null for none
    const char* said;
};

class UnitAttributeTest : public SourceUnitKindTableTest,
                          public testing::WithParamInterface<AttributeCase> {};

TEST_P(UnitAttributeTest, ARowSetsItsAttributeOrSaysWhyNot) {
    const AttributeCase& given = GetParam();
    Table attributes(nullptr, List::copyMode);
    attributes.setColumnDataType(1, ldtString);
    attributes.setColumnDataType(2, ldtString);
    TransientObject cell;
    cell.setString(given.name);
    ASSERT_TRUE(attributes.setCell(1, 1, cell, false));
    cell.setString(given.value);
    ASSERT_TRUE(attributes.setCell(2, 1, cell, false));
    Piece* unit = unitOf(part);
    source->setUnitAttributes(attributes, *unit);
    const FreeAttr* made = unit->findAttribute(ZYQ_TableString(given.name).getEntry());
    if (given.made) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), FreeAttr::typeFromName(given.made));
    } else {
        EXPECT_EQ(made, nullptr);
    }
    if (*given.said)
        EXPECT_NE(console.output.find(given.said), std::string::npos) << console.output;
    else
        EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnitAttributeTest,
    testing::Values(AttributeCase{"NewText", "Colour", "red", "string", ""},
                    AttributeCase{
                        "NoIdentifier", "no name", "x", nullptr,
                        "'Source': Error when setting the attribute 'Name' of 'Part': Illegal "
                        "identifier \"no name\"."}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.what); });

} // namespace
