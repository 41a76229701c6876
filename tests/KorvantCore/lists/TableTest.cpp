/*
 * Drives a table of cells addressed by column and row through its plain cell access, the access of
 * the method language, its file format and its links to other tables. Column 0 holds row names and
 * row 0 holds column names, so data starts at (1, 1) and an extent is one more than the last used
 * index. Most tests build a small table with the fixture's helpers, make one change and read cells
 * back as text. Tables derived from an origin share its cells and format until something separates
 * them, which the tests observe by comparing store, header and format pointers. The later part
 * recounts a table's extents from its columns after many kinds of change, and the last tests
 * retype columns with dialogs turned off.
 */
#include "KorvantCore/lists/Table.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List2DAtOnce.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ReaderRegistries.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

// Arguments of index access, made in place.
struct Integer {
    explicit Integer(std::int32_t number) { value.setInteger(number); }
    // Gives out a reference to the member, so a temporary such as Integer(4) can stand directly in
    // a call: it lives until the full expression that contains the call has ended. Binding the
    // converted reference to a name that is used later would leave it dangling.
    operator const Value&() const { return value; }
    Value value;
};

// An index given as a real number, needed to reach the conversion to a whole index with values
// such as 1.9 or 1e10.
struct Real {
    explicit Real(double number) { value.setNumber(Value::kindReal, number); }
    operator const Value&() const { return value; }
    Value value;
};

// An index given as a name, which is looked up among the column or row names instead of being used
// as a position.
struct Text {
    explicit Text(const char* text) { value.setString(text); }
    operator const Value&() const { return value; }
    Value value;
};

// Holds the helpers and one text file that the writing and reading helpers share. GoogleTest makes
// a new fixture object for each test, so no file content carries over from one test to the next.
class TableTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // Writes by the plain route, which raises no message for the method language. The result of
    // setCell is dropped, so a refused write goes unnoticed here; a test that depends on the
    // outcome has to read the cell back or call setCell itself.
    static void put(Table& table, std::int32_t column, std::int32_t row, std::int32_t number) {
        Value value;
        value.setInteger(number);
        table.setCell(column, row, value, false);
    }

    // Also the way to set names: row 0 addresses the name of a column and column 0 the name of a
    // row, so putText(table, 2, 0, "Price") names column 2.
    static void putText(Table& table, std::int32_t column, std::int32_t row, const char* text) {
        Value value;
        value.setString(text);
        table.setCell(column, row, value, false);
    }

    // Turns a cell into text so that one comparison covers both its kind and its value. Integer 5
    // and the string "5" give the same text, as do an empty cell and the string "void"; where that
    // difference matters, tests look at the kind itself. Kinds without a case of their own, such
    // as reals, come out as "kind" and their number.
    static std::string cell(const List& table, std::int32_t column, std::int32_t row) {
        Value value;
        table.getCell(column, row, value);
        switch (value.getKind()) {
        case Value::kindVoid:
            return "void";
        case Value::kindInteger:
            return std::to_string(value.getInteger());
        case Value::kindString:
            return value.getString();
        default:
            return "kind " + std::to_string(value.getKind());
        }
    }

    // The message number a language write of the value at (column, row) raises; 0 when stored.
    static std::uint32_t writeError(Table& table, const Value& column, const Value& row,
                                    const Value& value) {
        Value error;
        bool stored = table.setCellByIndices(error, column, row, value);
        // Checked at each call: the returned flag and the error number must agree, so a write
        // can't report success and still leave a message, or fail without one.
        EXPECT_EQ(stored, error.getErrorNumber() == 0);
        return error.getErrorNumber();
    }

    static std::uint32_t readError(Table& table, const Value& column, const Value& row) {
        Value result;
        // The same value receives either the cell's content or the error, so the error number is
        // read from it. The final false leaves an empty cell void instead of turning it into the
        // default of its type.
        table.getCellForLanguage(result, column, row, false);
        return result.getErrorNumber();
    }

    std::string written(Table& table) {
        // Returns the text as a string, which a test can inspect, cut or hand to readBack after
        // the shared file has been given other content.
        return file.write([&](ObjFileWriter& writer) { table.writeTo(writer); });
    }

    // Reads a table from a block of text placed after a file header. The body must hold the
    // table's block alone, without a header. The result is null when the block isn't that of a
    // table.
    std::unique_ptr<Table> readBack(const std::string& body) {
        file.writeText(KeywordTextFile::header("17.2.0") + "\n" + body);
        ObjFileReader& reader = file.read();
        // createFromStream hands back a bare pointer that the caller owns; it is wrapped at once
        // so that a failing check can't leak it.
        std::unique_ptr<Table> table(Table::createFromStream(reader));
        if (table) {
            // Loading has three steps in this order: parse, relocate, afterLoad. Lists inside
            // cells get their missing format and value column through these calls on the outer
            // table, so a test that left them out would look at half-loaded lists.
            table->relocate();
            table->afterLoad(1);
        }
        return table;
    }

    KeywordTextFile file;
};

TEST_F(TableTest, ATableWhoseTextEndsInsideItIsNotedAsAReadError) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    putText(table, 1, 1, "4");
    std::string text = written(table);
    // The last brace in the text closes the outermost block. Cutting from there to the end leaves
    // all the content readable and takes away just the end of the table.
    const std::size_t closing = text.rfind('}');
    ASSERT_NE(closing, std::string::npos) << text;
    text.erase(closing);
    file.writeText(KeywordTextFile::header("17.2.0") + "\n" + text);
    // Created after the file is written and right before the read, so that the output compared
    // below comes from the read.
    ConsoleRecorder console;
    std::unique_ptr<TolvaneObject> read(ReaderRegistries::readListObject(file.read()));
    // A cut-off block still yields an object; the missing end is reported on the console and not
    // by a null result.
    ASSERT_TRUE(read);
    // The class name is asked from the object that was read, so the check ties the message to that
    // object and not to a spelling fixed here.
    EXPECT_EQ(console.output,
              "Read error. Last Keyword was " + std::string(read->getClassName()) + "\n");
}

TEST_F(TableTest, IndexAccessKeepsWithinTheFixedDimensionsAndTheIndexLines) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    // The limits are set on the format directly. The table is still empty, so there are no cells
    // that would have to be trimmed to them, which is what setDimensions is for.
    table.format()->setMaxColumn(3);
    table.format()->setMaxRow(3);
    // Column 4 is the first one outside a limit of 3, while the write to (3, 3) below shows that
    // the limit itself still belongs to the table.
    EXPECT_EQ(writeError(table, Integer(4), Integer(1), Integer(9)), 8550u);
    EXPECT_EQ(table.lastUsedColumn(), 0) << "nothing stored";
    EXPECT_EQ(writeError(table, Integer(3), Integer(3), Integer(9)), 0u);
    EXPECT_EQ(cell(table, 3, 3), "9");
    // Index 0 means the names, and it counts as out of range as long as the matching index flag is
    // off. Column 0 depends on the row index, row 0 on the column index.
    EXPECT_EQ(readError(table, Integer(0), Integer(1)), 8550u) << "no row index";
    EXPECT_EQ(readError(table, Integer(1), Integer(0)), 8550u) << "no column index";
    EXPECT_EQ(readError(table, Integer(-1), Integer(1)), 8550u);

    // -1 stands for no limit, so the same kind of write that failed at column 4 now succeeds at
    // column 4000 and row 70000.
    table.format()->setMaxColumn(-1);
    table.format()->setMaxRow(-1);
    EXPECT_EQ(writeError(table, Integer(4000), Integer(70000), Integer(1)), 0u);
    // Only the row index is added and the other flags are kept. It opens column 0 to the language,
    // so that (0, 2) reads the name of row 2.
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag);
    putText(table, 0, 2, "second");
    Value result;
    ASSERT_TRUE(table.getCellForLanguage(result, Integer(0), Integer(2), false));
    EXPECT_STREQ(result.getString(), "second") << "column 0 reads the row name";
}

// Column 2 is named "Price", row 3 "Bolt", and their cell holds 17, so each way of naming the cell
// must lead to 17. Two errors are kept apart: 8476 when the index that would resolve the name is
// off, 9181 when it is on but has no such name.
TEST_F(TableTest, NamesAddressCellsOnlyWhereTheirIndexIsOn) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    putText(table, 2, 0, "Price");
    putText(table, 0, 3, "Bolt");
    put(table, 2, 3, 17);
    // The name is already stored at this point. Whether it may be used as an address is decided by
    // the flag alone, and the same name works as soon as the flag is set.
    EXPECT_EQ(readError(table, Text("Price"), Integer(3)), 8476u) << "the column index is off";
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    EXPECT_EQ(readError(table, Text("Weight"), Integer(3)), 9181u);
    Value result;
    // Written in lower case on purpose: names are matched without regard to case, here for the
    // column and further down with "bolt" for the row.
    ASSERT_TRUE(table.getCellForLanguage(result, Text("price"), Integer(3), false));
    EXPECT_EQ(result.getInteger(), 17);
    EXPECT_EQ(readError(table, Text("Price"), Text("Bolt")), 8476u) << "the row index is off";
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag);
    ASSERT_TRUE(table.getCellForLanguage(result, Text("Price"), Text("bolt"), false));
    EXPECT_EQ(result.getInteger(), 17);
    // Each of the two indices is resolved by itself, so a number for the column can go with a name
    // for the row.
    ASSERT_TRUE(table.getCellForLanguage(result, Integer(2), Text("Bolt"), false));
    EXPECT_EQ(result.getInteger(), 17);
    // The second argument selects the direction: 0 searches the column names and gives column 2, 1
    // searches the row names and gives row 3.
    EXPECT_EQ(table.findIndexByName(0, 0, "Price"), 2);
    EXPECT_EQ(table.findIndexByName(0, 1, "Bolt"), 3);
}

TEST_F(TableTest, ARealIndexBeyondThirtyTwoBitsIsOutOfRangeNotTheIndexLine) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    // Both indices are on, which makes 0 a valid index. If an oversized number were turned into 0,
    // the access would quietly hit a name instead of failing, and only with these flags would that
    // show.
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag |
                             ListFormat::columnIndexFlag);
    putText(table, 0, 1, "row name");
    putText(table, 1, 0, "column name");
    // One value above the 32-bit range, one below it and one that is no number at all. None of
    // them converts to a 32-bit integer with a defined result, so the range has to be tested
    // before the conversion.
    for (double huge : {1e10, -1e10, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(readError(table, Real(huge), Integer(1)), 8634u) << huge;
        EXPECT_EQ(readError(table, Integer(1), Real(huge)), 8634u) << huge;
        EXPECT_EQ(writeError(table, Real(huge), Integer(1), Integer(5)), 8634u) << huge;
    }
    // The refused writes above aimed at row 1 with an oversized column. Had the column become 0,
    // the name of row 1 would now be 5.
    EXPECT_EQ(cell(table, 0, 1), "row name");
    EXPECT_EQ(cell(table, 1, 0), "column name");
    Value result;
    // 1.9 becomes column 1 and 0.5 becomes row 0, which together address the name of column 1.
    ASSERT_TRUE(table.getCellForLanguage(result, Real(1.9), Real(0.5), false));
    EXPECT_STREQ(result.getString(), "column name") << "reals within range truncate";
}

TEST_F(TableTest, LanguageWritesCheckTheAccessModeAndTheCellType) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    table.setColumnDataType(1, ldtInteger);
    // Column 1 has a type of its own here, and the language write refuses a text for it with 8541
    // instead of storing or converting it.
    EXPECT_EQ(writeError(table, Integer(1), Integer(1), Text("seven")), 8541u);
    EXPECT_EQ(writeError(table, Integer(1), Integer(1), Integer(7)), 0u);
    Value result;
    // Cell (1, 2) was never written. The last argument decides what an empty cell looks like to
    // the caller: true gives a default value of the column's type, false gives void.
    ASSERT_TRUE(table.getCellForLanguage(result, Integer(1), Integer(2), true));
    EXPECT_EQ(result.getKind(), Value::kindInteger) << "a void cell as its type's default";
    ASSERT_TRUE(table.getCellForLanguage(result, Integer(1), Integer(2), false));
    EXPECT_EQ(result.getKind(), Value::kindVoid);
    Value none;
    // A void value passes the type check of any column in this sense: it asks for the cell to be
    // emptied, and error 0 means that this was done.
    EXPECT_EQ(writeError(table, Integer(1), Integer(1), none), 0u);
    EXPECT_EQ(cell(table, 1, 1), "void") << "void clears the cell";
    // Access mode 2 in bits 4 and 5: no writing through the language.
    table.format()->setFlags(static_cast<std::uint8_t>((table.format()->flags() & ~0x30) | 0x20));
    // The same write of 7 succeeded further up, so the error comes from the access mode and not
    // from the value or the column type.
    EXPECT_EQ(writeError(table, Integer(1), Integer(1), Integer(7)), 8554u);
    EXPECT_EQ(cell(table, 1, 1), "void");
}

// A value of a kind the column does not hold leaves the cell as it was; the write says so
// instead of reporting it stored, in tables and one-column lists alike.
TEST_F(TableTest, ACellWriteThatLeavesTheCellUnchangedSaysSo) {
    // The lambdas below capture this object and the inner table by reference and pass their
    // addresses on, so both are declared first and outlive every value made from them.
    TestListOwner object("Thing");
    Table inner(nullptr, List::copyMode);
    const struct {
        const char* name;
        std::function<void(Value&)> make;
    } values[] = {
        {"integer", [](Value& v) { v.setInteger(5); }},
        {"real", [](Value& v) { v.setNumber(Value::kindReal, 2.5); }},
        {"real beyond 32 bits", [](Value& v) { v.setNumber(Value::kindReal, 1e20); }},
        {"date", [](Value& v) { v.setDate(40000); }},
        {"boolean", [](Value& v) { v.setBoolean(true); }},
        {"string", [](Value& v) { v.setString("abc"); }},
        {"object", [&](Value& v) { v.setObject(&object); }},
        {"path", [](Value& v) { v.setPathFromText("Thing"); }},
        {"list", [&](Value& v) { v.setList(&inner); }},
    };
    // Per column type, the values above (in their order) that the plain write stores.
    const struct {
        std::uint8_t type;
        // One character for each entry of the values array, in the same order; '-' means refused
        // and any other character means stored. For example "ir-------" for integer columns
        // accepts the integer 5 and the real 2.5 but not the real 1e20. An entry added to values
        // needs one more character in each of these strings.
        const char* stored;
    } columns[] = {
        {ldtBoolean, "----b----"}, {ldtInteger, "ir-------"}, {ldtReal, "irrdbsopl"},
        {ldtString, "-----s---"},  {ldtObject, "-------p-"},  {ldtTable, "---------"},
    };
    for (const auto& column : columns) {
        for (std::size_t i = 0; i < std::size(values); ++i) {
            SCOPED_TRACE(std::string("type ") + std::to_string(column.type) + ", " +
                         values[i].name);
            bool takes = column.stored[i] != '-';
            // A new table for each pair of type and value, so that a cell filled by an earlier
            // pair can't pass for a stored value.
            Table table(nullptr, List::copyMode);
            table.setColumnDataType(1, column.type);
            Value value;
            values[i].make(value);
            // Cleared after the column got its type and right before the write, so that marks left
            // afterwards can come from the write alone.
            table.setChangeMarks(0);
            // The last column type takes nothing at all by this route, not even a list. Lists get
            // into such a column through the language write, which stores a copy of the column's
            // format list.
            EXPECT_EQ(table.setCell(1, 1, value, false), takes);
            EXPECT_EQ(cell(table, 1, 1) != "void", takes);
            EXPECT_EQ(table.changeMarks() != 0, takes) << "only a stored value is a change";

            List_1D list(nullptr, List::copyMode, ldtList);
            list.setDataType(column.type);
            // One-column object lists turn objects and texts into paths.
            bool entryTakes = takes || (column.type == ldtObject && (i == 5 || i == 6));
            list.setChangeMarks(0);
            // Positions 5 and 6 are the string and the object. They are refused in the table's
            // object column but stored by the one-column list, while the path at position 7 is
            // stored by both.
            EXPECT_EQ(list.setCell(1, 1, value, false), entryTakes);
            EXPECT_EQ(cell(list, 1, 1) != "void", entryTakes);
            EXPECT_EQ(list.changeMarks() != 0, entryTakes) << "only a stored value is a change";
        }
    }
}

// A value that passes the cell's type check but that the column cannot hold (a number beyond
// an integer's range, a date in an integer cell, anything but a trigger in a trigger cell) is
// refused by every write of the method language, and the cell keeps its value.
TEST_F(TableTest, ALanguageWriteTheColumnCannotHoldIsRefused) {
    const struct {
        const char* name;
        std::uint8_t type;
        std::function<void(Value&)> make;
        // The two numbers separate the reasons: 8634 for a number outside the integer range, 8541
        // for a value of the wrong type. 0 means that the value is stored, after conversion where
        // needed, as with 2.5 becoming 2.
        std::uint32_t error;
        const char* stored;
    } cases[] = {
        {"real within range", ldtInteger, [](Value& v) { v.setNumber(Value::kindReal, 2.5); }, 0,
         "2"},
        {"real beyond range", ldtInteger, [](Value& v) { v.setNumber(Value::kindReal, 1e20); },
         8634, "7"},
        {"negative real beyond range", ldtInteger,
         [](Value& v) { v.setNumber(Value::kindReal, -3e9); }, 8634, "7"},
        {"date", ldtInteger, [](Value& v) { v.setDate(40000); }, 8541, "7"},
        {"datetime", ldtInteger, [](Value& v) { v.setDateTime(40000.5); }, 8541, "7"},
        {"integer into trigger", ldtTrigger, [](Value& v) { v.setInteger(3); }, 8541, "void"},
    };
    // Each case goes through three routes: a write by indices, the member writeRow, and an
    // assignment to an entry of a one-column list. All three must give the same error and the same
    // content.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value value;
        c.make(value);
        Table table(nullptr, List::copyMode);
        table.setName("T");
        table.setColumnDataType(1, c.type);
        // Integer cells start with 7, so that a refused write can be told from one that emptied
        // the cell. The trigger column gets no start value, because it wouldn't take an integer,
        // and is expected to stay void.
        if (c.type == ldtInteger)
            put(table, 1, 1, 7);
        EXPECT_EQ(writeError(table, Integer(1), Integer(1), value), c.error);
        EXPECT_EQ(cell(table, 1, 1), c.stored);
        MemberCall writeRow("writeRow");
        writeRow.integer(1).integer(1).none();
        // The third argument is first added as an empty placeholder and then filled with the
        // value, counting arguments from 0. This lets one call carry a value of any kind.
        writeRow.argument(2).assign(value);
        // In the case that is accepted, the cell already holds 2 from the write before, so for
        // this route it is the error number that tells whether the write went through.
        EXPECT_EQ(writeRow.on(table), c.error);
        EXPECT_EQ(cell(table, 1, 1), c.stored);

        List_1D list(nullptr, List::copyMode, ldtList);
        list.setName("L");
        list.setDataType(c.type);
        if (c.type == ldtInteger) {
            EXPECT_TRUE(list.setCell(1, 1, Integer(7), false));
        }
        // A call without a member name, made of the index 1 alone, stands for the list entry that
        // the value is assigned to.
        EXPECT_EQ(MemberCall(nullptr).integer(1).assignValue(list, value), c.error);
        EXPECT_EQ(cell(list, 1, 1), c.stored);
    }
}

TEST_F(TableTest, ADerivedTableSharesItsOriginsCellsUntilItWritesOne) {
    Table origin(nullptr, List::copyMode);
    origin.setDataType(ldtInteger);
    for (std::int32_t c = 1; c <= 3; ++c)
        for (std::int32_t r = 1; r <= 3; ++r)
            put(origin, c, r, c * 10 + r);
    Table derived(&origin, List::derived);
    EXPECT_FALSE(derived.ownsContents());
    // Equal pointers mean that there is one set of cells for both tables, not two sets with equal
    // content.
    EXPECT_EQ(derived.store(), origin.store());
    // The first write separates the two: the derived table gets a store of its own with all nine
    // cells, and only then is the new value put in. The values follow the pattern ten times the
    // column plus the row, so 22 belongs at (2, 2) and any misplaced cell would be recognised.
    EXPECT_EQ(writeError(derived, Integer(2), Integer(2), Integer(99)), 0u);
    EXPECT_TRUE(derived.ownsContents());
    EXPECT_NE(derived.store(), origin.store());
    EXPECT_EQ(cell(derived, 2, 2), "99");
    EXPECT_EQ(cell(origin, 2, 2), "22") << "the origin is unchanged";
    for (std::int32_t c = 1; c <= 3; ++c)
        for (std::int32_t r = 1; r <= 3; ++r)
            if (c != 2 || r != 2) {
                EXPECT_EQ(cell(derived, c, r), std::to_string(c * 10 + r)) << c << "," << r;
            }

    std::unique_ptr<List> copy(origin.clone(List::copyMode));
    // Two conditions together describe a copy: the store is a different object, and the cells in
    // it are equal.
    EXPECT_NE(static_cast<Table&>(*copy).store(), origin.store());
    EXPECT_TRUE(ColumnStore::sameCells(*static_cast<Table&>(*copy).store(), *origin.store()));
    // Derived from a table that has separated from its own origin, so the new one shares the cells
    // of its direct parent, the 99 included.
    std::unique_ptr<List> shared(derived.clone(List::derived));
    EXPECT_EQ(static_cast<Table&>(*shared).store(), derived.store());
}

// A derived table whose rows move leaves the looks of the rows of the format it shares with its
// origin where the origin's cells are; a table with its own format moves the looks with its rows.
TEST_F(TableTest, RowsOfADerivedTableLeaveTheLooksOfItsOriginWhereTheyAre) {
    Table origin(nullptr, List::copyMode);
    origin.setDataType(ldtInteger);
    for (std::int32_t r = 1; r <= 3; ++r)
        put(origin, 1, r, r);
    CellFormat look;
    look.fontColour = 0x123456;
    origin.format()->setRowFormat(2, look, FormatChange::rowFontColour);
    // The unary plus turns each lambda into a plain function pointer. Without it the two elements
    // would have different closure types, and the loop couldn't deduce a common type for the
    // braced list.
    for (void (*change)(List2D&) :
         {+[](List2D& t) { t.insertRow(1); }, +[](List2D& t) { t.removeRow(1); }}) {
        // Made anew in each round, since the change gives the derived table cells of its own.
        Table derived(&origin, List::derived);
        ASSERT_FALSE(derived.ownsFormat());
        change(derived);
        // Inserting a row moves 1 into row 2, removing the first row moves 3 there. Either way the
        // 2 has left row 2, which proves that the rows really moved before the looks are checked.
        EXPECT_NE(cell(derived, 1, 2), "2") << "the derived table's rows moved";
        EXPECT_EQ(cell(origin, 1, 2), "2");
        EXPECT_EQ(origin.format()->ownEntriesOfRow(2).size(), 1u);
        EXPECT_TRUE(origin.format()->ownEntriesOfRow(1).empty());
        EXPECT_TRUE(origin.format()->ownEntriesOfRow(3).empty());
    }
    // Now the owner of the format changes its own rows, and here the look must follow its cells
    // from row 2 to row 3.
    origin.insertRow(1);
    EXPECT_TRUE(origin.format()->ownEntriesOfRow(2).empty());
    EXPECT_EQ(origin.format()->ownEntriesOfRow(3).size(), 1u) << "own looks move with the row";
}

// The same for columns: the origin's column looks stay, and a trim to the shared fixed counts
// cuts the derived table's cells but leaves the origin's format as it was, entries above the
// counts included.
TEST_F(TableTest, ColumnsAndTrimsOfADerivedTableLeaveTheFormatOfItsOriginAsItWas) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because none of the lambdas captures anything.
        void (*change)(List2D&);
    };
    const Case cases[] = {
        {"insert column", [](List2D& t) { t.insertColumn(1); }},
        {"remove column", [](List2D& t) { t.removeColumn(1); }},
        {"insert row past the count", [](List2D& t) { t.insertRow(1); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Built again for each case, because the comparison below is meant to show the effect of a
        // single change on an untouched format.
        Table origin(nullptr, List::copyMode);
        origin.setDataType(ldtInteger);
        for (std::int32_t c = 1; c <= 3; ++c)
            for (std::int32_t r = 1; r <= 3; ++r)
                put(origin, c, r, c * 10 + r);
        // No limit for columns and three rows at most. All three rows are filled, so an inserted
        // row pushes the last one over the limit.
        origin.setDimensions(-1, 3);
        origin.format()->setColumnWidth(2, 30);
        CellFormat look;
        look.fontColour = 0x123456;
        // Above the fixed row count, as the origin's own row insert leaves it.
        origin.format()->setRowFormat(4, look, FormatChange::rowFontColour);
        // An independent copy of the format as it was before the change. Comparing with the
        // origin's format object itself would compare it with its own later state.
        const ListFormat before(origin.format(), ldtInteger);
        Table derived(&origin, List::derived);
        ASSERT_FALSE(derived.ownsFormat());
        test.change(derived);
        EXPECT_FALSE(derived.ownsFormat());
        EXPECT_TRUE(ListFormat::equals(&before, origin.format()));
        // The general comparison is backed by two direct checks of what is most likely to be moved
        // or trimmed: the width of column 2 and the look of row 4, which lies above the limit.
        EXPECT_EQ(origin.format()->getColumnWidth(2), 30);
        EXPECT_EQ(origin.format()->ownEntriesOfRow(4).size(), 1u);
        // The extent counts row 0 as well, so three data rows give 4. An inserted row left
        // untrimmed would give 5.
        EXPECT_LE(derived.rowExtent(), 4) << "the derived cells keep to the shared count";
    }
}

// A derived table with its own cells and its origin's format keeps the column names where the
// format says: in the format they are the origin's, in the contents its own.
TEST_F(TableTest, TheColumnNamesFollowTheFormatBetweenFormatAndContents) {
    Table origin(nullptr, List::copyMode);
    origin.setDataType(ldtInteger);
    putText(origin, 1, 0, "Part");
    put(origin, 1, 1, 11);
    Table derived(&origin, List::derived);
    // Writing a data cell separates the cells but not the names: the store is the derived table's
    // own, while its header is still the very object of the origin.
    put(derived, 1, 2, 12);
    ASSERT_TRUE(derived.ownsContents());
    ASSERT_TRUE(derived.headerShared());
    EXPECT_EQ(derived.store()->header(), origin.store()->header());

    ListFormat& format = *origin.format();
    // The flag says that the names live in the format. It is changed before setShared is called,
    // and the derived table sees the new state at once because it uses the same format object.
    format.setFlags(format.flags() & ~ListFormat::oldColumnIndexContentsFlag);
    EXPECT_TRUE(derived.setShared(origin.store()->header(), origin.store()->header(),
                                  List2D::columnIndexMoved));
    // The names were copied on the way from the format to the contents: a different header object,
    // but still with "Part" in it. This is what makes the following rename local to the derived
    // table.
    ASSERT_NE(derived.store()->header(), origin.store()->header());
    EXPECT_EQ(cell(derived, 1, 0), "Part");
    putText(derived, 1, 0, "Own");
    EXPECT_EQ(cell(derived, 1, 0), "Own");
    EXPECT_EQ(cell(origin, 1, 0), "Part") << "the names are the derived table's own";
    EXPECT_FALSE(derived.ownsFormat());

    format.setFlags(format.flags() | ListFormat::oldColumnIndexContentsFlag);
    // On the way back the derived table gives up its own header and uses the origin's again. Its
    // name "Own" is lost with that, whereas its data cell 12 stays.
    EXPECT_TRUE(derived.setShared(nullptr, origin.store()->header(), List2D::columnIndexMoved));
    EXPECT_EQ(derived.store()->header(), origin.store()->header());
    EXPECT_EQ(cell(derived, 1, 0), "Part");
    EXPECT_EQ(cell(derived, 1, 2), "12");

    // A table with its own format keeps its names; one sharing its cells has nothing to move.
    Table own(&origin, List::copyMode);
    // False here means that nothing was taken over, because a table with its own format isn't
    // affected by where another one keeps its names.
    EXPECT_FALSE(own.setShared(nullptr, origin.store()->header(), List2D::columnIndexMoved));
    Table sharing(&origin, List::derived);
    // Both headers may be null in this case, since a table that shares the whole store already
    // sees the names through it.
    EXPECT_TRUE(sharing.setShared(nullptr, nullptr, List2D::columnIndexMoved));
    EXPECT_EQ(sharing.store(), origin.store());
}

// Taking over another table's shared parts: a table sharing its cells shows the other's cells and
// format; one with own cells keeps them and takes the other's column names only where the other
// keeps them in its format, else own copies of them.
TEST_F(TableTest, TakingOverSharedPartsKeepsOwnCells) {
    Table first(nullptr, List::copyMode);
    first.setDataType(ldtInteger);
    put(first, 1, 1, 1);
    Table second(nullptr, List::copyMode);
    second.setDataType(ldtInteger);
    putText(second, 1, 0, "Second");
    put(second, 1, 1, 2);
    Table third(nullptr, List::copyMode);
    third.setDataType(ldtInteger);
    putText(third, 1, 0, "Third");
    // Made after the lists whose formats they take, so they go first.
    Table sharing(&first, List::derived);
    // The table held no cells of its own, so both its store and its format are replaced by those
    // of the second table, and nothing of the first remains visible.
    sharing.copySharedFrom(second);
    EXPECT_EQ(sharing.store(), second.store());
    EXPECT_EQ(sharing.format(), second.format());
    EXPECT_EQ(cell(sharing, 1, 1), "2");
    EXPECT_EQ(cell(sharing, 1, 0), "Second");

    ListFormat& secondFormat = *second.format();
    // From here on the second table keeps its names in its contents, which decides below whether
    // its header may be shared or has to be copied.
    secondFormat.setFlags(secondFormat.flags() & ~ListFormat::oldColumnIndexContentsFlag);
    Table owning(&first, List::derived);
    // Separates the cells from the first table. The value 1 at (1, 1) comes along from it and must
    // survive both takeovers that follow.
    put(owning, 1, 3, 3);
    ASSERT_TRUE(owning.headerShared());
    owning.copySharedFrom(second);
    EXPECT_NE(owning.store(), second.store());
    EXPECT_EQ(cell(owning, 1, 1), "1");
    EXPECT_EQ(cell(owning, 1, 3), "3");
    EXPECT_EQ(owning.format(), second.format());
    EXPECT_FALSE(owning.headerShared()) << "the other keeps its names in its cells";
    // Renaming is the proof that the header was copied: with a shared one, the name in the second
    // table would change as well.
    putText(owning, 1, 0, "Owning");
    EXPECT_EQ(cell(second, 1, 0), "Second");

    // The third table still keeps its names in its format, so this time the header object itself
    // is taken over and replaces the name "Owning". The data cells again stay as they were.
    owning.copySharedFrom(third);
    EXPECT_EQ(owning.store()->header(), third.store()->header());
    EXPECT_EQ(cell(owning, 1, 0), "Third");
    EXPECT_EQ(cell(owning, 1, 3), "3");
}

// Each way of clearing a table, by what it leaves: column names, row names, data.
TEST_F(TableTest, EachWayOfClearingLeavesItsOwnPart) {
    struct Case {
        const char* name;
        // A pointer to a member function, so that the three ways of clearing run through the same
        // checks.
        void (List2D::*clear)();
        const char* columnName;
        const char* rowName;
    };
    const Case cases[] = {
        {"deleteContents", &List2D::deleteContents, "Count", "first"},
        {"clearRowsAndNames", &List2D::clearRowsAndNames, "Count", "void"},
        {"deleteAll", &List2D::deleteAll, "void", "void"},
    };
    for (const Case& c : cases) {
        Table table(nullptr, List::copyMode);
        table.setDataType(ldtInteger);
        table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag |
                                 ListFormat::rowIndexFlag);
        putText(table, 2, 0, "Count");
        putText(table, 0, 1, "first");
        put(table, 2, 1, 7);
        // A cell in another column and further down than the named ones, to show that the whole
        // data area is emptied and not just the row and column with names.
        put(table, 3, 4, 8);
        (table.*c.clear)();
        EXPECT_EQ(cell(table, 2, 0), c.columnName) << c.name;
        EXPECT_EQ(cell(table, 0, 1), c.rowName) << c.name;
        EXPECT_EQ(cell(table, 2, 1), "void") << c.name;
        EXPECT_EQ(cell(table, 3, 4), "void") << c.name;
        EXPECT_TRUE(table.isDataEmpty()) << c.name;
        put(table, 1, 1, 5);
        EXPECT_EQ(cell(table, 1, 1), "5") << c.name << ": the table takes cells again";
    }

    // A table sharing its cells gets its own empty ones; its origin keeps its cells.
    Table origin(nullptr, List::copyMode);
    origin.setDataType(ldtInteger);
    put(origin, 1, 1, 4);
    Table derived(&origin, List::derived);
    // Clearing separates the table first. Emptying the shared store in place would take the cell
    // from the origin too.
    derived.clearRowsAndNames();
    EXPECT_TRUE(derived.ownsContents());
    EXPECT_EQ(cell(derived, 1, 1), "void");
    EXPECT_EQ(cell(origin, 1, 1), "4");
    Table sharing(&origin, List::derived);
    // deleteAll behaves differently from the call above: the table goes on sharing the store, and
    // so the cells of the origin stay visible through it.
    sharing.deleteAll();
    EXPECT_EQ(sharing.store(), origin.store()) << "deleteAll leaves shared cells alone";
}

// A holder takes a copy of the table only when the cells differ; the copy is independent.
TEST_F(TableTest, AHolderTakesACopyOnlyOfDifferentCells) {
    Table source(nullptr, List::copyMode);
    source.setDataType(ldtInteger);
    put(source, 2, 3, 6);
    std::unique_ptr<Table> held;
    // An empty holder counts as different, so the first call always makes a copy. The return value
    // tells whether the holder got a new table.
    EXPECT_TRUE(source.copyIfDifferent(held));
    ASSERT_TRUE(held);
    EXPECT_EQ(cell(*held, 2, 3), "6");
    EXPECT_NE(held->store(), source.store());
    // Remembered for its address only, to tell a kept table from a new one with the same cells.
    Table* kept = held.get();
    EXPECT_FALSE(source.copyIfDifferent(held));
    EXPECT_EQ(held.get(), kept) << "equal cells keep the held table";
    // Changes the held copy and not the source, which makes the two differ again, so the next call
    // has to replace the copy.
    put(*held, 2, 3, 9);
    EXPECT_EQ(cell(source, 2, 3), "6");
    EXPECT_TRUE(source.copyIfDifferent(held));
    EXPECT_EQ(cell(*held, 2, 3), "6");
}

TEST_F(TableTest, FixedDimensionsTrimTheCellsAndTheFormats) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    for (std::int32_t r = 1; r <= 5; ++r) {
        putText(table, 0, r, "name");
        for (std::int32_t c = 1; c <= 5; ++c)
            put(table, c, r, c * 10 + r);
    }
    // A width for a column that the new limit removes. After the trim the column answers with the
    // default width, so its entry has gone from the format together with the cells.
    table.format()->setColumnWidth(4, 30);
    table.setDimensions(2, 2);
    // Two data columns plus the column of names give 3, and likewise for the rows.
    EXPECT_EQ(table.columnExtent(), 3);
    EXPECT_EQ(table.rowExtent(), 3);
    EXPECT_EQ(cell(table, 2, 2), "22");
    EXPECT_EQ(cell(table, 0, 2), "name");
    EXPECT_EQ(cell(table, 2, 3), "void");
    EXPECT_EQ(table.format()->getColumnWidth(4), table.format()->defaultWidth());
    EXPECT_EQ(table.format()->maxColumn(), 2);
    EXPECT_EQ(table.format()->maxRow(), 2);
    // Row 0 was left without names in this test, so the table counts as full by its data cells
    // alone. Emptying a single one of the four is enough to end that.
    EXPECT_TRUE(table.isFull()) << "every data cell within 2 x 2 holds a value";
    table.clearCell(1, 2, false);
    EXPECT_FALSE(table.isFull());
}

TEST_F(TableTest, RowsAndColumnsMoveTheirCells) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    for (std::int32_t c = 1; c <= 3; ++c)
        for (std::int32_t r = 1; r <= 3; ++r)
            put(table, c, r, c * 10 + r);
    putText(table, 3, 0, "third");
    // Set to 0 after the table has been filled, so that the marks read below belong to the
    // removal.
    table.setChangeMarks(0);
    table.removeRow(5);
    EXPECT_EQ(table.lastUsedRow(), 3) << "a row beyond the list changes no cell";
    EXPECT_EQ(table.changeMarks(), 31) << "but still tells of a change";
    // The cells from row 2 on move down by one. Column 1 now reads 11, void, 12, 13.
    table.insertRow(2);
    EXPECT_EQ(cell(table, 1, 3), "12");
    EXPECT_EQ(cell(table, 1, 2), "void");
    // Removing the first row leaves void, 12, 13 in column 1, so the 32 of column 3 is back in row
    // 2 where it began.
    table.removeRow(1);
    EXPECT_EQ(cell(table, 1, 1), "void");
    EXPECT_EQ(cell(table, 3, 2), "32");
    // Column 2 becomes column 1 and brings its 22 along; the name "third" goes from column 3 to
    // column 2.
    table.removeColumn(1);
    EXPECT_EQ(cell(table, 1, 2), "22");
    EXPECT_EQ(cell(table, 2, 0), "third") << "names move with their columns";
    // Undoes the shift of the columns but not the loss of the first one: 22 and the name are back
    // in columns 2 and 3, and column 1 is empty.
    table.insertColumn(1);
    EXPECT_EQ(cell(table, 2, 2), "22");
    EXPECT_EQ(cell(table, 1, 2), "void");
    EXPECT_EQ(cell(table, 3, 0), "third");
}

TEST_F(TableTest, AssigningATableOwningItsCellsMovesThemAndLeavesItEmpty) {
    Table source(nullptr, List::copyMode);
    source.setDataType(ldtInteger);
    put(source, 1, 1, 5);
    put(source, 4, 2, 6);
    source.format()->setColumnWidth(1, 44);
    Table target(nullptr, List::copyMode);
    target.setDataType(ldtInteger);
    put(target, 2, 2, 9);
    // The source owns its cells, so they are handed over instead of copied. What the target held
    // before, such as the 9 at (2, 2), is dropped, and the column widths come along with the
    // cells.
    target.assignFrom(source, false);
    EXPECT_EQ(cell(target, 1, 1), "5");
    EXPECT_EQ(cell(target, 4, 2), "6");
    EXPECT_EQ(cell(target, 2, 2), "void");
    EXPECT_EQ(target.format()->getColumnWidth(1), 44);
    EXPECT_TRUE(source.isDataEmpty());
    // Stores and columns point back to the table they belong to. After the move these pointers
    // have to be set anew, or a moved column would go on naming the source as its owner.
    EXPECT_EQ(source.store()->owner(), &source);
    EXPECT_EQ(target.store()->column(1)->owner(), &target);

    Table derived(&target, List::derived);
    Table copy(nullptr, List::copyMode);
    copy.setDataType(ldtInteger);
    // The source of this assignment only borrows its cells from the target table. Moving them
    // would empty a third table that takes no part in the assignment, so they are copied.
    copy.assignFrom(derived, true);
    EXPECT_EQ(cell(copy, 4, 2), "6") << "cells of a sharing list are copied";
    EXPECT_EQ(cell(target, 4, 2), "6");
}

// The list that the cell's list variable holds, or null.
List* nestedList(const Table& table, std::int32_t column, std::int32_t row) {
    Value value;
    table.getCell(column, row, value);
    return value.getKind() == Value::kindListVar ? value.getList() : nullptr;
}

TEST_F(TableTest, AJointFormatColumnHoldsCopiesOfItsFormatListWithTheValuesCells) {
    Table outer(nullptr, List::copyMode);
    outer.setColumnDataType(1, ldtTable);
    // Giving a column the table type creates a format list for it, which the format keeps as the
    // column's prototype. The cast also checks that the prototype is a list.
    const auto* formatList = dynamic_cast<const List*>(outer.format()->getColumnPrototype(1));
    ASSERT_TRUE(formatList);
    EXPECT_EQ(formatList->ownershipFlags() & (List::formatListFlag | List::jointFormatFlag),
              List::formatListFlag | List::jointFormatFlag);
    EXPECT_EQ(formatList->editMode(), 12);
    EXPECT_EQ(formatList->format()->defaultWidth(), 5);

    Table given(nullptr, List::copyMode);
    putText(given, 2, 1, "seven");
    Value value;
    value.setList(&given);
    // The value serves as a source of cells only. The cell receives a new list made from the
    // format list, filled with the cells of the given table.
    EXPECT_EQ(writeError(outer, Integer(1), Integer(1), value), 0u);
    List* held = nestedList(outer, 1, 1);
    ASSERT_TRUE(held);
    EXPECT_NE(held, &given) << "a copy of the format list";
    EXPECT_EQ(cell(*held, 2, 1), "seven");
    // Both kinds of list carry the flag for the joint format, but the other flag marks the
    // column's format list alone, so the copy must not have it.
    EXPECT_EQ(held->ownershipFlags() & (List::formatListFlag | List::jointFormatFlag),
              List::jointFormatFlag);
    // Changing the given table afterwards shows that the cell's list has cells of its own.
    putText(given, 2, 1, "eight");
    EXPECT_EQ(cell(*held, 2, 1), "seven");
}

TEST_F(TableTest, AFormatChangeOfAJointlyFormattedListReachesTheOthersOfItsColumn) {
    Table outer(nullptr, List::copyMode);
    outer.setColumnDataType(1, ldtTable);
    Table given(nullptr, List::copyMode);
    putText(given, 2, 1, "12");
    Value value;
    value.setList(&given);
    // Two lists in the same column, both starting with the text "12" at (2, 1), which can be
    // converted when that column becomes an integer column.
    for (std::int32_t row : {1, 2})
        ASSERT_EQ(writeError(outer, Integer(1), Integer(row), value), 0u);
    List* first = nestedList(outer, 1, 1);
    List* second = nestedList(outer, 1, 2);
    ASSERT_TRUE(first && second);

    // Called on one list, but the new type has to arrive in three places: in this list, in the
    // other list of the column and in the format list. In both nested lists the text turns into an
    // integer.
    first->formatColumn(2, ldtInteger, false, false);
    for (List* list : {first, second}) {
        EXPECT_EQ(list->format()->getColumnDataType(2), ldtInteger);
        Value converted;
        list->getCell(2, 1, converted);
        EXPECT_EQ(converted.getKind(), Value::kindInteger);
    }
    const auto* formatList = dynamic_cast<const List*>(outer.format()->getColumnPrototype(1));
    EXPECT_EQ(formatList->format()->getColumnDataType(2), ldtInteger);
    ASSERT_EQ(writeError(outer, Integer(1), Integer(3), value), 0u);
    EXPECT_EQ(nestedList(outer, 1, 3)->format()->getColumnDataType(2), ldtInteger)
        << "a later list takes the format list's format";

    Value off;
    off.setBoolean(false);
    Value result;
    // Turns the joint format off for column 1 of the outer table. The lists already in its cells
    // lose the flag too, so they are separated from each other and not just from lists added
    // later.
    ASSERT_TRUE(outer.setCommonFormatFlag(result, "commonFormat", off, 1, false));
    for (std::int32_t row : {1, 2, 3})
        EXPECT_FALSE(nestedList(outer, 1, row)->ownershipFlags() & List::jointFormatFlag) << row;
    // Uses column 3, because column 2 is already an integer column in every list and could no
    // longer show a difference.
    first->formatColumn(3, ldtInteger, false, false);
    EXPECT_EQ(first->format()->getColumnDataType(3), ldtInteger);
    EXPECT_EQ(second->format()->getColumnDataType(3), ldtString) << "each list its own";
}

TEST_F(TableTest, ClearingARangeKeepsTheNamesOutsideIt) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    putText(table, 1, 0, "name");
    putText(table, 0, 1, "row");
    put(table, 1, 1, 3);
    put(table, 2, 2, 4);
    // The arguments are the first column, the first row, the number of columns and the number of
    // rows. This covers columns 1 to 2 and rows 1 to 2, so the names in row 0 and column 0 stay
    // out of it.
    table.visitRange(1, 1, 2, 2);
    EXPECT_TRUE(table.isDataEmpty());
    EXPECT_EQ(cell(table, 1, 0), "name");
    EXPECT_EQ(cell(table, 0, 1), "row");
    // The same counts starting at (0, 0) cover columns 0 to 1 and rows 0 to 1, which takes in both
    // names.
    table.visitRange(0, 0, 2, 2);
    EXPECT_EQ(cell(table, 1, 0), "void");
    EXPECT_EQ(cell(table, 0, 1), "void");
}

TEST_F(TableTest, AnEmptyBlockIsAShellWithoutCells) {
    std::unique_ptr<Table> table = readBack("list_2d {\n}\n");
    ASSERT_TRUE(table);
    // The table exists but has no store, so reading cells and extents must cope with a null one.
    // Code that uses store() after a load has to check it first.
    EXPECT_EQ(table->store(), nullptr);
    EXPECT_EQ(cell(*table, 1, 1), "void");
    EXPECT_EQ(table->columnExtent(), 0);
    file.writeText(KeywordTextFile::header("17.2.0") + "\nlist_1d {\n}\n");
    // A well-formed block of another list class isn't read as a table; the result is null.
    EXPECT_EQ(Table::createFromStream(file.read()), nullptr);
}

TEST_F(TableTest, ATableWrittenAndReadBackIsEqual) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    table.setName("Orders");
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    table.setColumnDataType(2, ldtInteger);
    putText(table, 1, 0, "Part");
    putText(table, 2, 0, "Count");
    putText(table, 1, 1, "gear");
    put(table, 2, 1, 4);
    // Leaves row 2 of the column empty and uses a negative number, so that the written form has to
    // carry a gap and a sign.
    put(table, 2, 3, -2);
    std::string text = written(table);
    EXPECT_NE(text.find("list_2d {"), std::string::npos) << text;
    EXPECT_NE(text.find("allocate_col 2"), std::string::npos) << text;
    std::unique_ptr<Table> read = readBack(text);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->store());
    EXPECT_TRUE(ColumnStore::sameCells(*read->store(), *table.store()));
    EXPECT_STREQ(read->name(), "Orders");
    EXPECT_EQ(read->store()->column(2)->dataType(), ldtInteger);
    // Writing the loaded table again must give the same text to the letter. This also covers what
    // the comparison of cells doesn't look at, such as the name and the format.
    EXPECT_EQ(written(*read), text);
}

TEST_F(TableTest, ListsReadIntoCellsFinishTheirLoadingWithTheTable) {
    // A nested stack stored without its format and with an empty contents block.
    std::unique_ptr<Table> table = readBack("list_2d {\nallocate_col 1\narray {\ncol 1 1 o8 l\n"
                                            "list {\nthis 1\nname \"S\"\nlist_1d {\nptr 2\n"
                                            "type \"Stack\"\narray {\n}\n}\n}\n}\nptr 3\n"
                                            "listFormat {\ncolVector {\nColumnAttr {\npos 1\n"
                                            "data_type 8\n}\n}\n}\n}\n");
    ASSERT_TRUE(table);
    // This local value hides the fixture's function of the same name for the rest of the test.
    Value cell;
    table->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), Value::kindListVar);
    auto* nested = dynamic_cast<List_1D*>(cell.getList());
    ASSERT_TRUE(nested);
    // Neither the format nor the entries were in the text. The nested list got them while loading
    // was finished, though the helper makes those calls on the outer table only.
    EXPECT_TRUE(nested->format()) << "a default format of its own";
    EXPECT_TRUE(nested->valueColumn()) << "a column for its entries";
}

TEST_F(TableTest, AllocatedColumnsComeBeforeTheArray) {
    std::unique_ptr<Table> table =
        readBack("list_2d {\nallocate_col 12\narray {\ncol 1 1 i 5\n}\n}\n");
    ASSERT_TRUE(table && table->store());
    // Twelve allocated data columns and column 0 for the row names. The array itself mentions just
    // column 1, so the count comes from the allocation.
    EXPECT_EQ(table->store()->columnCount(), 13u);
    EXPECT_EQ(cell(*table, 1, 1), "5");
}

TEST_F(TableTest, AListFileHoldsATable) {
    TempFolder folder;
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    put(table, 3, 2, 8);
    putText(table, 1, 1, "x");
    // Writes a complete list file with its own header, unlike the stream helpers of the fixture,
    // which put a header before a bare block.
    ASSERT_TRUE(table.writeObjectFile(folder / "table.txt", nullptr, true));
    Table read(nullptr, List::copyMode);
    // The list file is read into a table that already exists, and replaces its content, instead of
    // creating a new one.
    read.setDataType(ldtInteger);
    Value result;
    ASSERT_TRUE(read.readListFile(folder / "table.txt", &result, true));
    EXPECT_TRUE(ColumnStore::sameCells(*read.store(), *table.store()));
}

// The dates of older cell entries saved as numbers count from the base year of their file, so
// that under another base year they are the dates that entries saved as text name.
TEST_F(TableTest, AnOlderDateCellSavedAsItsNumberReadsAsTheDateItsTextNames) {
    // The year differs from the 2000 of the file on purpose. Counted from 2017, the same number of
    // seconds would end on 16 July 2041. The last argument is the value to go back to when the
    // test ends.
    ScopedSetting baseYear(PhysDate::setBaseYear, 2017, PhysDate::getBaseYear());
    // The expected texts below depend on the current date format, so it is fixed for the time of
    // the test.
    ScopedSetting format(PhysDate::setDateFormat, PhysDate::YearMonthDay12Hour,
                         PhysDate::getDateFormat());
    // 15 July 2024, and 10:30 that day, counted from 1 January 2000.
    file.writeText("Tolvane\nVersion: 18.0.2.1258\n\nlist {\nbaseYear 2000\nlist_2d {\n"
                   "contents {\ncolumn 1\nD1 1 774316800\nDA 2 \"15.07.2024\"\n"
                   "column 2\nD2 1 774354600\nDT 2 \"15.07.2024 10:30\"\n}\n}\n}\n");
    Table table(nullptr, List::copyMode);
    Value result;
    ASSERT_TRUE(table.readListFile(file.path(), &result, true));
    EXPECT_EQ(cell(table, 1, 2), "2024/07/15");
    // From 1 January 2000 to 15 July 2024 there are 8962 days, and 8962 times 86400 seconds is
    // 774316800, the number in the file.
    EXPECT_EQ(cell(table, 1, 1), cell(table, 1, 2));
    EXPECT_EQ(cell(table, 2, 2), "2024/07/15 10:30:00.0000 a.m.");
    // 774354600 is 37800 seconds more than the number for the plain date, which is ten and a half
    // hours and so 10:30.
    EXPECT_EQ(cell(table, 2, 1), cell(table, 2, 2));
}

// A damaged file naming columns, rows or fixed counts beyond every list's bound reads with a note
// for each of them, keeps what lies within the bound and takes no memory for the rest.
TEST_F(TableTest, AListFileBeyondTheListBoundKeepsWhatLiesWithinIt) {
    struct Cell {
        std::int32_t column;
        std::int32_t row;
        const char* text;
    };
    struct Case {
        const char* file;
        // The last entry must have the highest column and the highest row of the list, because the
        // extents of the table are compared with it.
        std::vector<Cell> cells;
        std::size_t notes;
    };
    const Case cases[] = {
        {"huge-dimensions.txt", {{1, 1, "4"}, {1, 2, "5"}}, 4},
        {"huge-cell-entries.txt", {{1, 1, "5"}, {2, 2, "true"}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        file.writeText(
            TempFolder::read(std::filesystem::path(KORVANT_FIXTURES) / "listfile" / c.file));
        ConsoleRecorder console;
        Table table(nullptr, List::copyMode);
        Value result;
        ASSERT_TRUE(table.readListFile(file.path(), &result, true));
        ASSERT_TRUE(table.store());
        // The store must not grow toward the column numbers in the file. A small capacity shows
        // that entries beyond the bound were dropped before room was made for them.
        EXPECT_LE(table.store()->capacity(), 10u) << "no slots for the columns beyond";
        // Fixed counts beyond the bound aren't cut down to it; they are dropped, which leaves the
        // table without limits.
        EXPECT_EQ(table.format()->maxColumn(), -1);
        EXPECT_EQ(table.format()->maxRow(), -1);
        EXPECT_EQ(table.lastUsedColumn(), c.cells.back().column);
        EXPECT_EQ(table.lastUsedRow(), c.cells.back().row);
        for (const Cell& expected : c.cells)
            EXPECT_EQ(cell(table, expected.column, expected.row), expected.text);
        std::vector<std::string> lines = console.lines();
        // Counts the lines with exactly this text, so other console output doesn't disturb the
        // check.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Invalid table content skipped."),
                  static_cast<std::ptrdiff_t>(c.notes))
            << console.output;
    }
}

// A damaged file's fixed count below 1 other than -1 would keep no row or column: the table reads
// with a note for it and without that limit, so that the next change of its dimensions keeps
// its cells.
TEST_F(TableTest, AListFileWithAFixedCountBelowOneKeepsItsCellsWithoutThatLimit) {
    struct Case {
        const char* counts;
        std::int32_t maxColumn;
        std::int32_t maxRow;
        std::ptrdiff_t notes;
    };
    // -1 is the regular way to say that there is no limit and gives no note, while 0 and -5 are
    // replaced by -1 with one note each. A valid count next to an invalid one is kept, as with 2
    // columns and 0 rows.
    const Case cases[] = {
        {"maxCol 0\nmaxRow -5", -1, -1, 2},
        {"maxCol -5\nmaxRow 0", -1, -1, 2},
        {"maxCol 2\nmaxRow 0", 2, -1, 1},
        {"maxCol -1\nmaxRow 3", -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        file.writeText(std::string("Tolvane\nVersion: 18.0.2.1258\n\nlist {\nbaseYear 1990\n"
                                   "list_2d {\narray {\ncol 1 2 i 4 5\n}\n"
                                   "listFormat {\n") +
                       c.counts + "\n}\n}\n}\n");
        ConsoleRecorder console;
        Table table(nullptr, List::copyMode);
        Value result;
        ASSERT_TRUE(table.readListFile(file.path(), &result, true));
        EXPECT_EQ(table.format()->maxColumn(), c.maxColumn);
        EXPECT_EQ(table.format()->maxRow(), c.maxRow);
        std::vector<std::string> lines = console.lines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Invalid table content skipped."), c.notes)
            << console.output;
        // Applies the counts just as they were loaded. With a row count of 0 taken from the file,
        // this call would cut away both rows, which hold 4 and 5.
        table.setDimensions(table.format()->maxColumn(), table.format()->maxRow());
        EXPECT_EQ(cell(table, 1, 2), "5");
        EXPECT_EQ(cell(table, 1, 1), "4");
    }
}

// The extents counted from every column's used length, apart from what the store keeps.
struct CountedExtents {
    std::int32_t rows = 0;
    std::int32_t lastUsedRow = 0;
    std::int32_t lastUsedColumn = 0;
};

// Works the extents out the slow way, from the lengths alone, so that the results can be held
// against the numbers the table reports. A table without a store gives zeros.
CountedExtents countExtents(const Table& table) {
    CountedExtents counted;
    const ColumnStore* store = table.store();
    if (!store)
        return counted;
    // Column names occupy row 0, so a table with nothing but names has one row.
    counted.rows = store->headerLength() > 0 ? 1 : 0;
    for (std::uint32_t c = 0; c < store->columnCount(); ++c) {
        // A length counts from row 0. A column whose last value stands in row 6 has length 7,
        // which is why 1 is taken off for the last used row.
        std::int32_t length = store->columnLength(static_cast<std::int32_t>(c));
        counted.rows = std::max(counted.rows, length);
        if (c > 0)
            counted.lastUsedRow = std::max(counted.lastUsedRow, length - 1);
        // Column 0 adds to the number of rows but isn't a data column, so it is left out here and
        // in the last used row. The columns are visited in ascending order, so the last one with
        // any length wins.
        if (c > 0 && length > 0)
            counted.lastUsedColumn = static_cast<std::int32_t>(c);
    }
    return counted;
}

// A change of the table, or a table made from it, whose extents are then checked.
struct ExtentCase {
    const char* change;
    // Returns null when the given table was changed in place, or a new table when the case makes
    // one; the test then checks that one too.
    std::function<std::unique_ptr<Table>(Table&, KeywordTextFile&)> apply;
};

// Does the work of the fixture's readBack for the table of cases below, which stands outside the
// fixture and gets the file passed in.
std::unique_ptr<Table> readStream(KeywordTextFile& file, const std::string& body) {
    file.writeText(KeywordTextFile::header("17.2.0") + "\n" + body);
    std::unique_ptr<Table> read(Table::createFromStream(file.read()));
    if (read) {
        read->relocate();
        read->afterLoad(1);
    }
    return read;
}

// Adapts a change made in place to the signature of the cases: null tells the test to check the
// table it passed in.
std::unique_ptr<Table> changed(Table& table, const std::function<void(Table&)>& change) {
    change(table);
    return nullptr;
}

void writeInteger(Table& table, std::int32_t column, std::int32_t row, std::int32_t number) {
    Value value;
    value.setInteger(number);
    table.setCell(column, row, value, false);
}

// Each case starts from the same table: column 1 filled in row 3, column 2 in rows 1 to 6, column
// 3 in rows 1 to 4, and a name for row 2. The cases aim at the ends, where a stored extent has to
// grow or fall back. The functions are only stored at program start; they run inside the test,
// after the lists have been set up.
const ExtentCase extentCases[] = {
    {"a write beyond the end",
     [](Table& t, KeywordTextFile&) {
         // Row 9 makes column 3 longer than column 2, so the last used row goes from 6 to 9.
         return changed(t, [](Table& t) { writeInteger(t, 3, 9, 1); });
     }},
    {"a write into a new last column",
     [](Table& t, KeywordTextFile&) {
         // Moves the last used column from 3 to 8 while the number of rows stays the same.
         return changed(t, [](Table& t) { writeInteger(t, 8, 2, 1); });
     }},
    {"the last column cleared",
     [](Table& t, KeywordTextFile&) {
         // Clears one column, rows 1 to 4, which is all of column 3. The last used column has to
         // fall back to 2.
         return changed(t, [](Table& t) { t.visitRange(3, 1, 1, 4); });
     }},
    {"a column name written",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) {
             Value name;
             name.setString("Count");
             t.setCell(5, 0, name, false);
         });
     }},
    {"the last cell of the longest column cleared",
     [](Table& t, KeywordTextFile&) {
         // Column 2 alone reaches row 6, so with this cell the last used row falls to 5.
         return changed(t, [](Table& t) { t.clearCell(2, 6, false); });
     }},
    {"the last cell of the longest column taken",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) {
             Value taken;
             t.takeCell(2, 6, taken);
         });
     }},
    {"a language write of void into the longest column",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) {
             Value error;
             Value column;
             Value row;
             column.setInteger(2);
             row.setInteger(6);
             // The void value clears the cell, so the column gets shorter by way of a write.
             t.setCellByIndices(error, column, row, Value());
         });
     }},
    {"an integer written at once beyond the end",
     [](Table& t, KeywordTextFile&) {
         // The result is checked too, because a refused quick write would leave the table
         // unchanged and the extents right without having tested anything.
         return changed(t, [](Table& t) { EXPECT_TRUE(t.writeIntegerAtOnce(3, 11, 4)); });
     }},
    {"an integer written at once up to the longest column's length",
     [](Table& t, KeywordTextFile&) {
         // Makes column 3 exactly as long as column 2. With two longest columns the extent stays,
         // but more than one column now accounts for it.
         return changed(t, [](Table& t) { EXPECT_TRUE(t.writeIntegerAtOnce(3, 6, 4)); });
     }},
    {"an integer written at once into the emptied last column",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) {
             // Cells cleared one by one leave their columns in place.
             t.clearCell(1, 3, false);
             for (std::int32_t r = 1; r <= 4; ++r)
                 t.clearCell(3, r, false);
             // A failing assertion leaves this lambda only, not the whole test. It makes sure that
             // the column counts as unused before the quick write brings it back into use.
             ASSERT_EQ(t.lastUsedColumn(), 2);
             EXPECT_TRUE(t.writeIntegerAtOnce(3, 2, 5));
             EXPECT_TRUE(t.writeIntegerAtOnce(1, 1, 5));
         });
     }},
    {"the last row deleted",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.removeRow(6); }); }},
    {"the first row cut",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.removeRow(1); }); }},
    {"a row inserted",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.insertRow(2); }); }},
    {"the longest column cleared",
     [](Table& t, KeywordTextFile&) {
         // With column 2 empty, column 3 is the longest, so the last used row has to fall from 6
         // to 4 in one step.
         return changed(t, [](Table& t) { t.visitRange(2, 1, 1, 6); });
     }},
    {"the longest column removed",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.removeColumn(2); }); }},
    {"the row names removed",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.removeColumn(0); }); }},
    {"a column inserted before the row names",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.insertColumn(0); }); }},
    {"a column inserted before the data",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.insertColumn(1); }); }},
    {"the rows sorted",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.sortByColumn(1, 2); }); }},
    {"fixed dimensions below the cells",
     [](Table& t, KeywordTextFile&) {
         // Three columns and four rows: the columns all stay, and column 2 loses rows 5 and 6.
         return changed(t, [](Table& t) { t.setDimensions(3, 4); });
     }},
    {"a column retyped",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) { t.setColumnDataType(2, ldtString); });
     }},
    {"every data row cleared",
     [](Table& t, KeywordTextFile&) { return changed(t, [](Table& t) { t.deleteContents(); }); }},
    {"the rows and their names cleared",
     [](Table& t, KeywordTextFile&) {
         return changed(t, [](Table& t) { t.clearRowsAndNames(); });
     }},
    {"a copy",
     [](Table& t, KeywordTextFile&) { return std::make_unique<Table>(&t, List::copyMode); }},
    {"a table assigned the cells",
     [](Table& t, KeywordTextFile&) {
         auto target = std::make_unique<Table>(nullptr, List::copyMode);
         target->setDataType(ldtInteger);
         // Gives the target larger extents than the table assigned to it. If they were kept, the
         // last used row would read 20 instead of 6.
         writeInteger(*target, 7, 20, 1);
         target->assignFrom(t, false);
         return target;
     }},
    {"a table read from a stream",
     [](Table& t, KeywordTextFile& file) {
         return readStream(file, file.write([&](ObjFileWriter& writer) { t.writeTo(writer); }));
     }},
    {"a table read with many columns allocated",
     [](Table&, KeywordTextFile& file) {
         // Room for 300 columns but data in column 2 alone: allocated columns must not count as
         // used. The six values keep the last used row at 6, as the test demands of every table
         // made by a case.
         return readStream(file,
                           "list_2d {\nallocate_col 300\narray {\ncol 2 6 i 1 2 3 4 5 6\n}\n}\n");
     }},
    {"a table read from a list file",
     [](Table& t, KeywordTextFile&) {
         TempFolder folder;
         auto read = std::make_unique<Table>(nullptr, List::copyMode);
         read->setDataType(ldtInteger);
         Value result;
         // The read is tried only if the write succeeded. The failure is recorded without leaving
         // the function, so a table is still returned for the checks.
         if (!t.writeObjectFile(folder / "table.txt", nullptr, true) ||
             !read->readListFile(folder / "table.txt", &result, true))
             ADD_FAILURE() << "the list file did not go through";
         return read;
     }},
};

TEST_F(TableTest, EveryChangeOfAColumnsLengthKeepsTheExtents) {
    for (const ExtentCase& extentCase : extentCases) {
        // Columns of different lengths, the second alone the longest, with row names.
        Table table(nullptr, List::copyMode);
        table.setDataType(ldtInteger);
        for (std::int32_t r = 1; r <= 6; ++r)
            put(table, 2, r, r);
        for (std::int32_t r = 1; r <= 4; ++r)
            put(table, 3, r, -r);
        put(table, 1, 3, 7);
        putText(table, 0, 2, "second");
        ASSERT_EQ(table.lastUsedRow(), 6);

        // Only the extents are compared, and the expected ones are counted after the change, so a
        // new case needs no numbers of its own.
        std::unique_ptr<Table> made = extentCase.apply(table, file);
        const Table& checked = made ? *made : table;
        CountedExtents counted = countExtents(checked);
        EXPECT_EQ(checked.rowExtent(), counted.rows) << extentCase.change;
        EXPECT_EQ(checked.lastUsedRow(), counted.lastUsedRow) << extentCase.change;
        EXPECT_EQ(checked.lastUsedColumn(), counted.lastUsedColumn) << extentCase.change;
        if (made) {
            // Tables made from the original must still reach row 6; otherwise an empty result
            // would pass, because its counted extents would agree as well.
            EXPECT_EQ(made->lastUsedRow(), 6) << extentCase.change;
            // The original is checked again, since making the other table can change it: an
            // assignment moves the cells out of it.
            EXPECT_EQ(table.rowExtent(), countExtents(table).rows) << extentCase.change;
        }
    }
}

TEST_F(TableTest, AWideTableKeepsItsExtentsThroughWritesAndClearsAtItsEnds) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    // Every column gets a single cell in one of the rows 1 to 7, so many columns share the
    // greatest length.
    for (std::int32_t c = 1; c <= 200; ++c)
        put(table, c, 1 + c % 7, c);
    for (std::int32_t r = 8; r <= 50; ++r) {
        // Each row from 8 to 50 goes to a column of its own, from column 9 to column 51, and each
        // write is a new end of the table.
        put(table, 1 + r % 200, r, r);
        ASSERT_EQ(table.lastUsedRow(), r);
    }
    for (std::int32_t r = 50; r >= 8; --r) {
        // Takes the same cells away in reverse order, so the end goes back one row at a time, down
        // to the 7 of the first loop.
        table.clearCell(1 + r % 200, r, false);
        ASSERT_EQ(table.lastUsedRow(), r - 1);
    }
    for (std::int32_t c = 200; c > 150; --c) {
        // These columns hold only their cell from the first loop, since the second one ended at
        // column 51. Clearing it empties the column, and the last used column moves to the one
        // before.
        table.clearCell(c, 1 + c % 7, false);
        ASSERT_EQ(table.lastUsedColumn(), c - 1);
    }
    // Row 7 is used by columns 6, 13, 20 and so on. The last used row may fall to 6 only when the
    // last of them is cleared, not with the first.
    for (std::int32_t c = 1; c <= 200; ++c)
        if (1 + c % 7 == 7)
            table.clearCell(c, 7, false);
    EXPECT_EQ(table.lastUsedRow(), 6) << "the last columns of seven rows cleared";
    EXPECT_EQ(table.rowExtent(), countExtents(table).rows);
}

class TableRetypeTest : public BoxesOff {
protected:
    void SetUp() override {
        // The override replaces the setup of the base class, so that one is called explicitly, and
        // first, before the lists are started.
        BoxesOff::SetUp();
        startListsCore();
    }
};

TEST_F(TableRetypeTest, AColumnTakesItsNewTypeCellByCell) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    table.setColumnDataType(1, ldtReal);
    for (std::int32_t r = 1; r <= 3; ++r) {
        Value value;
        // Stores 1.75, 2.75 and 3.75, fractions that would show a difference between cutting off
        // and rounding.
        value.setNumber(Value::kindReal, r + 0.75);
        table.setCell(1, r, value, false);
    }
    table.setColumnDataType(1, ldtInteger);
    ASSERT_EQ(table.store()->column(1)->dataType(), ldtInteger);
    Value cell;
    table.getCell(1, 3, cell);
    EXPECT_EQ(cell.getKind(), Value::kindInteger);
    // 3.75 becomes 3, so the conversion cuts the fraction off; rounding would give 4.
    EXPECT_EQ(cell.getInteger(), 3);
    EXPECT_EQ(table.store()->column(1)->columnNumber(), 1);
}

TEST_F(TableRetypeTest, AUniqueKeyOverTwoEqualValuesAsksOnceAndCancelKeepsTheColumn) {
    Table table(nullptr, List::copyMode);
    table.setDataType(ldtInteger);
    table.setColumnDataType(1, ldtReal);
    // Three different reals that all become 7 as integers. The duplicates don't exist until the
    // type changes, so the key can't be judged by the old values.
    for (double number : {7.0, 7.2, 7.9}) {
        Value value;
        value.setNumber(Value::kindReal, number);
        // Appends below the last used row, which is 0 in the empty table, so the values land in
        // rows 1 to 3.
        table.setCell(1, table.lastUsedRow() + 1, value, false);
    }
    // Kept for comparing addresses: after the refused change the table must still hold this very
    // column object, not a rebuilt one.
    const ExtendListVector* before = table.store()->column(1);
    FormatChange change;
    change.columnNumber = 1;
    change.rowNumber = 1;
    // The mask names the settings that this record carries, so the type, the tree and the unique
    // key are asked for in a single change and refused together.
    change.mask = FormatChange::dataType | FormatChange::withTree | FormatChange::singleKey;
    change.dataTypeCode = ldtInteger;
    change.withTreeFlag = true;
    change.singleKeyFlag = true;
    // With dialogs off, the question appears as a console line and counts as cancelled, which
    // makes the whole change report false.
    EXPECT_FALSE(table.applyFormatRecord(change));
    EXPECT_EQ(table.store()->column(1), before) << "Cancel keeps the column";
    EXPECT_EQ(table.store()->column(1)->dataType(), ldtReal);
    // One question, one line.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Identical index keys will be erased."}));
}

} // namespace
