// A source's unit-kind table outside a run: the layout the selection gives it and the tables of
// its attributes column, the messages of a table that cannot be read, a change of the selection
// that reaches the entry under way, the attributes a row gives its units (also those of their
// 3D objects), a random choice seeded again, and the columns a delivery table must have.
#include "KorvantBase/TickSource.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/elements/SE_Mult.h"
#include "KorvantCore/elements/SourceAdmin.h"
#include "KorvantCore/events/MuSelection.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every error box its own: no two fall within the boxes' 100 ms.
std::uint32_t nextTick() {
    // Static, so the count runs on from test to test: 1000, 2000, 3000 and so on, each call a full
    // second after the last.
    static std::uint32_t ticks = 0;
    return ticks += 1000;
}

// Ties a source to a table of unit kinds: the source's path names the list "Kinds", and the table
// in that list is what the tests fill. The usual order is to choose the selection, let
// formatSourceTable lay out the columns, put the rows, and then take units from the source's
// admin. What the source has to say ends up in the console's output, which the tests search for
// the names given here.
class SourceUnitKindTableTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        // The tick function stays installed beyond this test unless it is taken back, which
        // TearDown does by installing null.
        BaseDLL::TickSource::install(nextTick);
        kinds = new NwList2D(nullptr, NwObj::modeDerive);
        kinds->setName("Kinds", 4);
        models->adopt(kinds, false);
        // The table belongs to the list object, so this pointer is good only as long as kinds is.
        table = static_cast<Table*>(kinds->list());
        source = new NwSource(nullptr, NwObj::modeDerive);
        source->setName("Source", 4);
        models->adopt(source, false);
        source->path().assignObject(kinds);
        // Without end, so that tests with many takes do not use up the number.
        source->setNumber(-1);
        part = pieceClass("Part");
    }
    void TearDown() override {
        BaseDLL::TickSource::install(nullptr);
        UnitTest::TearDown();
    }
    // Row 0 holds the column headers. A cell without text gives a null string, which is turned
    // into an empty one here because std::string must not be made from null.
    std::string header(std::int32_t column) const {
        TransientObject cell;
        table->getCell(column, 0, cell);
        return cell.getString() ? cell.getString() : "";
    }
    std::uint8_t typeOf(std::int32_t column) const {
        return table->format()->getColumnDataType(column);
    }
    // Fills the three leading columns of a formatted table: the unit class, its portion or
    // frequency, and the number of units. formatSourceTable has to run first, as it gives these
    // columns their types. Putting a row again overwrites it, which is how a test mends a bad one.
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
        // Only the first call makes the entry. Later calls go on with the same one, so its place
        // in the table and its random stream carry over from take to take.
        if (source->admin().entryCount() == 0)
            source->admin().addEntry(source->paramFromSettings(), 0);
        // The admin is asked for the next time before each take; the delay itself does not matter
        // here.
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
    // The layout follows from the selection, so the selection has to be set before.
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
    // The short form has no number column: object, real, text and then the attributes table in
    // column 4. A table already in this form is left as it is, so column 3 must still be text
    // after the formatting.
    for (auto [column, type] : {std::pair{1, ldtObject}, std::pair{2, ldtReal},
                                std::pair{3, ldtString}, std::pair{4, ldtTable}})
        table->setColumnDataType(column, type);
    source->setMuSelection(4);
    source->formatSourceTable();
    EXPECT_EQ(typeOf(3), ldtString);
    EXPECT_EQ(typeOf(4), ldtTable);

    // With text in column 4 the table no longer matches the short form. The next formatting lays
    // out the full one, where column 3 holds the number and the attributes move to column 5.
    table->setColumnDataType(4, ldtString);
    source->formatSourceTable();
    EXPECT_EQ(header(2), "Frequency");
    EXPECT_EQ(typeOf(3), ldtInteger);
    EXPECT_EQ(typeOf(5), ldtTable);
}

TEST_F(SourceUnitKindTableTest, APathThatNamesNoTableIsSaid) {
    // The path now leads to a unit class instead of the list, so there is nothing to format.
    source->path().assignObject(part);
    source->setMuSelection(5);
    source->formatSourceTable();
    EXPECT_NE(console.output.find("Object is not a table."), std::string::npos) << console.output;
}

TEST_F(SourceUnitKindTableTest, ATableThatStopsTheReadingMakesNothingUntilMended) {
    source->setMuSelection(5);
    source->formatSourceTable();
    putRow(1, 1, 1);
    // The negative portion is what stops the reading; row 1 alone would be in order.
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
    // Searching on from just behind the first find shows that the message stands there once.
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
    // A table without rows is no error, unlike one with a bad row: the take succeeds, gives no
    // unit and says nothing.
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
    // One of the row's two units has been taken, so the selection changes in the middle of a row.
    EXPECT_EQ(entry.selectionState().parts, 1);
    // The take has built a selection from the table; the change below has to drop it.
    ASSERT_NE(entry.param().existingSelection(), nullptr);

    source->setMuSelection(1);
    // The new selection goes straight into the entry, so the schedule need not be rebuilt.
    EXPECT_FALSE(source->owns(SourceBase::replanNeeded));
    // The schedule stays; the entry makes its units from the path from now on.
    ASSERT_EQ(source->admin().entryCount(), 1u);
    // The same address: the entry was changed, not replaced, and the reference taken above still
    // holds.
    EXPECT_EQ(&entry, source->admin().front());
    EXPECT_EQ(entry.param().muSelection(), 1);
    EXPECT_EQ(entry.param().existingSelection(), nullptr);
    Piece* other = pieceClass("Other");
    source->path().assignObject(other);
    // The entry's settings have a path of their own. Assigning to the source's path object
    // directly does not pass it on, so the test hands it over.
    entry.param().setPath(source->path());
    ASSERT_TRUE(takeOnce(taken));
    EXPECT_EQ(taken.unitClass, other);
}

// One row of an attribute table set on a unit: the attribute made, or the message.
struct AttributeCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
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
    // Attributes are found by the entry of their name in the string table, not by the text itself.
    const FreeAttr* made = unit->findAttribute(ZYQ_TableString(given.name).getEntry());
    if (given.made) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type(), FreeAttr::typeFromName(given.made));
    } else {
        EXPECT_EQ(made, nullptr);
    }
    // A message only has to occur somewhere in the output, whereas a case without one demands that
    // nothing was written at all.
    if (*given.said)
        EXPECT_NE(console.output.find(given.said), std::string::npos) << console.output;
    else
        EXPECT_EQ(console.output, "");
}

// "Colour" with a text makes a string attribute. "no name" is refused for its blank: no attribute
// is made, and the message names the source, the unit's class and the refused name.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnitAttributeTest,
    testing::Values(AttributeCase{"NewText", "Colour", "red", "string", ""},
                    AttributeCase{
                        "NoIdentifier", "no name", "x", nullptr,
                        "'Source': Error when setting the attribute 'Name' of 'Part': Illegal "
                        "identifier \"no name\"."}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.what); });

// The tables the "Attributes" column holds: the attribute's name, then a column for each type of
// value.
struct AttributeColumn {
    std::int32_t column;
    const char* header;
    std::uint8_t type;
};

// The layout expected, with columns counted from 1. The column in which a value stands decides the
// type of the attribute made from it, so the order here matters as much as the headers.
constexpr AttributeColumn attributeColumns[] = {
    {1, "Name of Attribute", ldtString},
    {2, "integer", ldtInteger},
    {3, "boolean", ldtBoolean},
    {4, "string", ldtString},
    {5, "real", ldtReal},
    {6, "time", ldtTime},
    {7, "date", ldtDate},
    {8, "datetime", ldtDateTime},
    {9, "object", ldtObject},
    {10, "length", ldtLength},
    {11, "weight", ldtWeight},
    {12, "speed", ldtSpeed},
    {13, "acceleration", ldtAcceleration},
    {14, "money", ldtMoney},
    {15, "table", ldtTable},
    {16, "list", ldtList},
    {17, "stack", ldtStack},
    {18, "queue", ldtQueue},
};

class AttributesColumnTest
    : public SourceUnitKindTableTest,
      public testing::WithParamInterface<std::pair<std::int32_t, std::int32_t>> {
protected:
    // A new table stored into the attributes column of the row, as a method stores one.
    List* newAttributeTable(std::int32_t column, std::int32_t row) {
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindListVar, ListVar::withNewList(ldtTable, nullptr),
                            true);
        TransientObject error;
        EXPECT_TRUE(table->putCell(error, column, row, cell));
        // Reads the cell back, so that the list returned is the one the table holds; that is the
        // one whose layout the tests look at.
        table->getCell(column, row, cell);
        return cell.getList();
    }
};

// The creation mode and unit selection, and the column of the attributes.
TEST_P(AttributesColumnTest, ItsTablesTakeTheAttributeLayout) {
    const auto [timing, selection] = GetParam();
    source->setTimeOfGeneration(timing);
    source->setMuSelection(selection);
    source->formatSourceTable();
    // The attributes stand one column further right where the table also has a number column. The
    // pairs 1, 4 and 2, 5 come to column 5 by their selection alone.
    const std::int32_t column = timing == SourceBase::timingDeliveryTable || selection >= 4 ? 5 : 4;
    ASSERT_EQ(typeOf(column), ldtTable);
    List* attributes = newAttributeTable(column, 1);
    ASSERT_NE(attributes, nullptr);
    for (const AttributeColumn& expected : attributeColumns) {
        TransientObject header;
        attributes->getCell(expected.column, 0, header);
        EXPECT_STREQ(header.getString(), expected.header) << expected.column;
        // Asked of row 1, which is still empty: the type comes from the column's format and not
        // from a value.
        EXPECT_EQ(attributes->cellFormatType(expected.column, 1), expected.type) << expected.column;
    }
    EXPECT_EQ(attributes->format()->getColumnWidth(1), 12);
    EXPECT_EQ(console.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AttributesColumnTest,
    testing::Values(std::pair{3, 1}, std::pair{1, 2}, std::pair{1, 4}, std::pair{2, 5}),
    [](const testing::TestParamInfo<std::pair<std::int32_t, std::int32_t>>& info) {
        // The pair 3, 1 gives the name "Mode3Selection1".
        return "Mode" + std::to_string(info.param.first) + "Selection" +
               std::to_string(info.param.second);
    });

// Uses the fixture only for newAttributeTable. As a plain test it has no parameter, so GetParam
// must not be called here.
TEST_F(AttributesColumnTest, EachRowsValueStandsInTheColumnOfItsType) {
    source->setMuSelection(5);
    source->formatSourceTable();
    List* attributes = newAttributeTable(5, 1);
    ASSERT_NE(attributes, nullptr);
    // Writes the name into column 1 and the value into the column of its type. A failed ASSERT
    // leaves only this lambda, and the test goes on with the next row.
    const auto put = [&](std::int32_t row, const char* name, std::int32_t column,
                         const TransientObject& value) {
        TransientObject cell;
        cell.setString(name);
        ASSERT_TRUE(attributes->setCell(1, row, cell, false));
        ASSERT_TRUE(attributes->setCell(column, row, value, false));
    };
    TransientObject value;
    value.setInteger(4);
    put(1, "Count", 2, value);
    value.setBoolean(true);
    put(2, "Urgent", 3, value);
    value.setString("red");
    put(3, "Colour", 4, value);
    value.setNumber(TransientObject::kindReal, 2.5);
    put(4, "Share", 5, value);
    value.setTime(90);
    put(5, "Due", 6, value);
    Piece* unit = unitOf(part);
    source->setUnitAttributes(*attributes, *unit);
    const std::pair<const char*, const char*> made[] = {
        {"Count", "integer"}, {"Urgent", "boolean"}, {"Colour", "string"},
        {"Share", "real"},    {"Due", "time"},
    };
    for (auto [name, type] : made) {
        const FreeAttr* attribute = unit->findAttribute(ZYQ_TableString(name).getEntry());
        ASSERT_NE(attribute, nullptr) << name;
        EXPECT_EQ(attribute->type(), FreeAttr::typeFromName(type)) << name;
    }
    TransientObject read;
    // The type alone would not show that the value arrived, so one of the values is read back from
    // the unit.
    unit->findAttribute(ZYQ_TableString("Share").getEntry())->getValue(read, unit);
    EXPECT_EQ(read.getNumber(), 2.5);
    EXPECT_EQ(console.output, "");
}

// An engine that records the selections of 3D objects it is told.
class SelectionRecorder : public Vantrix3dAPI {
public:
    void selectObject(GraphObject* object, bool on) override { selected.emplace_back(object, on); }
    // Gives an address to tell objects apart by. There is no GraphObject behind it, so the pointer
    // may be compared but must not be followed.
    GraphObject* newStandIn() {
        standIns.emplace_back();
        return reinterpret_cast<GraphObject*>(&standIns.back());
    }

    // The calls in the order they came, each with the object and whether it was switched on.
    std::vector<std::pair<GraphObject*, bool>> selected;

private:
    // A deque keeps its elements in place when it grows at the end, so the addresses already
    // handed out stay valid. A vector could move them.
    std::deque<int> standIns;
};

// A row named "_3d." and a setting of the unit's 3D object, with or without the 3D view and the
// unit's 3D object.
struct ThreeDCase {
    const char* what;
    bool engine;
    bool has3DObject;
    const char* said;
};

class ThreeDAttributeTest : public SourceUnitKindTableTest,
                            public testing::WithParamInterface<ThreeDCase> {
protected:
    void TearDown() override {
        // The recorder is a member of this fixture and ends with it, so the engine from before has
        // to be back in place by then.
        Vantrix3dAPI::install(before);
        SourceUnitKindTableTest::TearDown();
    }

    // Read while the fixture is being built, before the test installs an engine of its own.
    Vantrix3dAPI* before = Vantrix3dAPI::installed();
    SelectionRecorder engine;
};

TEST_P(ThreeDAttributeTest, ReachesTheUnitsThreeDObject) {
    const ThreeDCase& given = GetParam();
    Table attributes(nullptr, List::copyMode);
    attributes.setColumnDataType(1, ldtString);
    attributes.setColumnDataType(2, ldtBoolean);
    TransientObject cell;
    cell.setString("_3d.Selected");
    ASSERT_TRUE(attributes.setCell(1, 1, cell, false));
    cell.setBoolean(true);
    ASSERT_TRUE(attributes.setCell(2, 1, cell, false));
    Piece* unit = unitOf(part);
    GraphObject* shown = given.has3DObject ? engine.newStandIn() : nullptr;
    // The unit's 3D object is recorded before the attributes are set, since that is where the
    // setting looks for it.
    GraphObjectRecord::set(unit, shown);
    Vantrix3dAPI::install(given.engine ? &engine : nullptr);

    source->setUnitAttributes(attributes, *unit);
    GraphObjectRecord::set(unit, nullptr);
    using Selected = std::vector<std::pair<GraphObject*, bool>>;
    // Exactly one call with true is expected, and only if both the engine and the object are
    // there.
    const Selected expected = given.engine && shown ? Selected{{shown, true}} : Selected{};
    EXPECT_EQ(engine.selected, expected);
    // The name is no attribute of the unit's own.
    EXPECT_EQ(unit->findAttribute(ZYQ_TableString("_3d.Selected").getEntry()), nullptr);
    if (*given.said)
        EXPECT_NE(console.output.find(given.said), std::string::npos) << console.output;
    else
        EXPECT_EQ(console.output, "");
}

// The two cases without effect differ in what is said: a missing 3D object is reported when the
// engine is there, while a missing engine passes in silence.
INSTANTIATE_TEST_SUITE_P(
    Views, ThreeDAttributeTest,
    testing::Values(ThreeDCase{"Shown", true, true, ""},
                    ThreeDCase{"WithoutItsThreeDObject", true, false,
                               "'Source': Error when setting the attribute '_3d.Selected' of "
                               "'Part': This object does not have a 3D object."},
                    // A run without the 3D view takes the setting without effect.
                    ThreeDCase{"WithoutTheThreeDView", false, true, ""}),
    [](const testing::TestParamInfo<ThreeDCase>& info) { return std::string(info.param.what); });

TEST_F(SourceUnitKindTableTest, AReseededRandomChoiceDrawsItsRowsAgain) {
    source->setMuSelection(4);
    source->formatSourceTable();
    // Each row gives one unit, so that a take does not stay on the row of the one before. Row 3
    // has twice the frequency of the others.
    putRow(1, 1, 1);
    putRow(2, 1, 1);
    putRow(3, 2, 1);
    SourceEntry::Take taken;
    // The first take makes the entry that front() returns below.
    ASSERT_TRUE(takeOnce(taken));
    auto& entry = static_cast<SE_Mult&>(*source->admin().front());
    const auto rowsAfter = [&](std::int32_t seed) {
        // Starts the random stream over, whatever was drawn before. This is why the second run
        // with 17 can match the first, although 30 other takes lie between.
        entry.reseed(seed);
        std::vector<std::int32_t> rows;
        for (int i = 0; i < 30; ++i) {
            EXPECT_TRUE(takeOnce(taken));
            rows.push_back(entry.selectionState().row);
        }
        return rows;
    };
    const std::vector<std::int32_t> first = rowsAfter(17);
    EXPECT_EQ(rowsAfter(17), first);
    EXPECT_NE(rowsAfter(18), first);
    // Thirty draws give each row room to appear, and with a fixed seed the outcome does not change
    // from run to run.
    for (std::int32_t row : {1, 2, 3})
        EXPECT_NE(std::find(first.begin(), first.end(), row), first.end()) << row;
}

// A delivery table whose column does not hold what the entry reads there: said, and the next
// row follows.
struct DeliveryColumnCase {
    const char* what;
    std::uint8_t timeType;
    std::uint8_t unitType;
    // Whether a take gives the unit class; if not, it still succeeds but without one.
    bool made;
    const char* said;
};

class DeliveryColumnTest : public SourceUnitKindTableTest,
                           public testing::WithParamInterface<DeliveryColumnCase> {};

TEST_P(DeliveryColumnTest, IsSaidWithTheColumnAndTheTypeExpected) {
    const DeliveryColumnCase& given = GetParam();
    // A delivery table has the time in column 1 and the unit in column 2. The types are set by
    // hand here, without formatSourceTable, so that a column can hold the wrong one.
    source->setTimeOfGeneration(SourceBase::timingDeliveryTable);
    table->setColumnDataType(1, given.timeType);
    table->setColumnDataType(2, given.unitType);
    for (std::int32_t row : {1, 2}) {
        TransientObject cell;
        // Row 1 is due at 5 and row 2 at 10.
        cell.setInteger(row * 5);
        ASSERT_TRUE(table->setCell(1, row, cell, false));
        if (given.unitType == ldtObject)
            cell.setObject(part);
        else
            cell.setString("Part");
        table->setCellConverted(2, row, cell);
    }
    // Adds the entry directly instead of calling takeOnce, which asks for the next time at 0 on
    // every call and could not move on to the second row.
    source->admin().addEntry(source->paramFromSettings(), 0);
    SourceEntry::Take taken;
    // At 0 the row due at 5 is 5 away, and at 5 the row due at 10 is again 5 away. After a row
    // without a unit the schedule therefore still moves on to the next one.
    for (double now : {0, 5}) {
        EXPECT_EQ(source->admin().nextDelay(now, 0), 5) << now;
        // Outside a run nobody stops it: the take goes on.
        EXPECT_TRUE(source->admin().takeNext(taken)) << now;
        EXPECT_EQ(taken.unitClass, given.made ? part : nullptr) << now;
    }
    // Both rows are used up at 10, and -1 says that nothing follows.
    EXPECT_EQ(source->admin().nextDelay(10, 0), -1);
    if (*given.said)
        EXPECT_NE(console.output.find(given.said), std::string::npos) << console.output;
    else
        EXPECT_EQ(console.output, "");
}

// A wrong type in the time column is only reported, and the units are made on time. A wrong type
// in the unit column costs the unit as well. Both messages name the table by its path, the source,
// the column and the type expected there.
INSTANTIATE_TEST_SUITE_P(
    Columns, DeliveryColumnTest,
    testing::Values(DeliveryColumnCase{"Fitting", ldtTime, ldtObject, true, ""},
                    // The times are read all the same.
                    DeliveryColumnCase{"IntegerTimes", ldtInteger, ldtObject, true,
                                       "Wrong data type in delivery list '.Models.Kinds' of "
                                       "source 'Source' for column 1: time expected."},
                    DeliveryColumnCase{"TextUnits", ldtTime, ldtString, false,
                                       "Wrong data type in delivery list '.Models.Kinds' of "
                                       "source 'Source' for column 2: object expected."}),
    [](const testing::TestParamInfo<DeliveryColumnCase>& info) {
        return std::string(info.param.what);
    });

} // namespace
