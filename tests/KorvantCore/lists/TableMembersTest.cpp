/*
 * Runs the members of a table as the script language would call them: cell access, row and column
 * changes, ranges, formulas, formats, nested lists and the context menu. A Call collects the
 * arguments, then on() executes the member or assign() sets it; both answer an error number, 0 for
 * success, and the value is left in result. Many members are called by an English and a German
 * name, which reach the same behaviour. Most tests use the table of the fixture, so later steps of
 * a test build on what earlier ones left in it.
 */
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "tests/KorvantCore/lists/PlanTableTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using TableMembersTest = PlanTableTest;

// A Call without a member name is plain index access, with the column first and the row second.
// One index alone does not name a cell and is refused.
TEST_F(TableMembersTest, IndexAccessWritesAndReadsACell) {
    EXPECT_EQ(Call(nullptr).integer(2).integer(3).assign(table, 42), 0u);
    Call read(nullptr);
    EXPECT_EQ(read.integer(2).integer(3).on(table), 0u);
    EXPECT_EQ(read.result.getInteger(), 42);
    EXPECT_EQ(Call(nullptr).integer(2).on(table), 8040u) << "two indices";
}

TEST_F(TableMembersTest, WriteRowFillsConsecutiveColumnsAndVoidClears) {
    put(3, 5, 1);
    // Column and row come first, then the values. From column 2 in row 5 they reach columns 2, 3
    // and 4; the void in the middle is written too and clears the 1 that was put into column 3.
    EXPECT_EQ(Call("writeRow").integer(2).integer(5).integer(7).none().integer(9).on(table), 0u);
    EXPECT_EQ(cell(2, 5), "7");
    EXPECT_EQ(cell(3, 5), "void");
    EXPECT_EQ(cell(4, 5), "9");
    EXPECT_EQ(Call("schreibeZeile").integer(1).integer(1).text("x").on(table), 8541u);
    Call append("appendRow");
    // appendRow takes values without a position. The last used row is 5, so they go to row 6,
    // starting at column 1.
    EXPECT_EQ(append.integer(11).integer(12).on(table), 0u);
    EXPECT_EQ(cell(1, 6), "11");
    EXPECT_EQ(cell(2, 6), "12");
}

TEST_F(TableMembersTest, ColumnsAndRowsAreCutAndInsertedByNumberOrName) {
    // Names in row 0 take part only when the column index is on, so the flag must be set before
    // column 2 gets its name.
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    Value name;
    name.setString("2015");
    table.setCell(2, 0, name, false);
    put(1, 1, 10);
    put(2, 1, 20);
    // Two kinds of failure are kept apart: column 0 cannot be cut and gives an error, while an
    // unknown name is no error and just answers false.
    EXPECT_EQ(Call("cutColumn").integer(0).on(table), 8550u);
    Call missing("cutColumn");
    EXPECT_EQ(missing.text("nope").on(table), 0u);
    EXPECT_FALSE(missing.result.getBoolean());
    Call number("getColumnNo");
    number.integer(2015).on(table);
    EXPECT_EQ(number.result.getInteger(), 2) << "a number names a column by its text";
    Call cut("cutColumn");
    cut.text("2015").on(table);
    EXPECT_TRUE(cut.result.getBoolean());
    EXPECT_EQ(cell(2, 1), "void");
    Call insert("insertRow");
    // Inserting at row 1 moves the existing rows down by one, so the 10 of row 1 is found in row
    // 2.
    insert.integer(1).on(table);
    EXPECT_EQ(cell(1, 2), "10");
}

TEST_F(TableMembersTest, IncrementFollowsTheCellOrTheColumnType) {
    put(1, 1, 5);
    Call step("increment");
    step.integer(1).integer(1).integer(3).on(table);
    EXPECT_EQ(step.result.getInteger(), 8);
    EXPECT_EQ(cell(1, 1), "8");
    Call empty("increment");
    // Without a third argument the increment is 1. The empty cell counts as 0 because its column
    // is of integer type, so the answer is 1.
    empty.integer(1).integer(4).on(table);
    EXPECT_EQ(empty.result.getInteger(), 1) << "an empty integer cell gives the increment";
    table.setColumnDataType(2, ldtString);
    EXPECT_EQ(Call("increment").integer(2).integer(1).on(table), 8923u);
    table.setColumnDataType(3, ldtDate);
    Value day;
    // A date is held in seconds. An increment of 2 therefore adds 2 * 86400 and takes day 100 to
    // day 102.
    day.setDate(86400.0 * 100);
    table.setCell(3, 1, day, false);
    Call date("increment");
    date.integer(3).integer(1).integer(2).on(table);
    EXPECT_EQ(date.result.getNumber(), 86400.0 * 102) << "dates move by days";
}

// A table that methods may not write refuses increment naming the table, and writeRow naming
// the member; the cell stays as it was.
TEST_F(TableMembersTest, AReadOnlyTableRefusesIncrementsAndRowWrites) {
    put(1, 1, 5);
    // Access mode 2 in bits 4 and 5: no writing through the language.
    table.format()->setFlags(static_cast<std::uint8_t>((table.format()->flags() & ~0x30) | 0x20));
    Call step("increment");
    EXPECT_EQ(step.integer(1).integer(1).on(table), 8554u);
    EXPECT_STREQ(step.result.getErrorText(), "Illegal attempt to write in Plan.");
    Call write("writeRow");
    EXPECT_EQ(write.integer(1).integer(1).integer(9).on(table), 8554u);
    EXPECT_STREQ(write.result.getErrorText(), "Illegal attempt to write in writeRow.");
    EXPECT_EQ(cell(1, 1), "5");
}

// An integer cell moves by the increment as integer sums of the language do, wrapping at 32
// bits; a real increment is truncated and must fit an integer.
TEST_F(TableMembersTest, AnIntegerIncrementWrapsAndARealOneMustFit) {
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
    // The function adds the increment as third argument, so one loop can pass integers and reals.
    // The answer and the stored cell are compared separately, because a refused step must also
    // leave the cell as it was.
    struct Case {
        const char* what;
        bool empty;
        std::int32_t start;
        std::function<void(Call&)> step;
        std::string answer;
        std::string stored;
    };
    const Case cases[] = {
        {"past the largest", false, largest, [](Call& c) { c.integer(1); },
         std::to_string(smallest), std::to_string(smallest)},
        {"below the smallest", false, smallest, [](Call& c) { c.integer(-1); },
         std::to_string(largest), std::to_string(largest)},
        {"a real truncated", false, 5, [](Call& c) { c.real(2.9); }, "7", "7"},
        {"a real beyond an integer", false, 5, [](Call& c) { c.real(1e20); }, "error 8634", "5"},
        {"a real below an integer", false, 5, [](Call& c) { c.real(-3e9); }, "error 8634", "5"},
        {"not a number", false, 5, [](Call& c) { c.real(std::nan("")); }, "error 8634", "5"},
        {"an empty cell by a real beyond", true, 0, [](Call& c) { c.real(1e20); }, "error 8634",
         "void"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so the cell of the previous case has to go first. The case
        // with an empty cell depends on it, since it puts no start value.
        table.deleteContents();
        if (!c.empty)
            put(1, 1, c.start);
        Call step("increment");
        step.integer(1).integer(1);
        c.step(step);
        EXPECT_EQ(answer(step, table), c.answer);
        EXPECT_EQ(cell(1, 1), c.stored);
    }
}

TEST_F(TableMembersTest, MaxDimensionsAcceptMinusOneOrPositiveCounts) {
    for (std::int32_t r = 1; r <= 5; ++r)
        put(1, r, r);
    // A fixed count of 0 is refused. A count of 2 is accepted although five rows are in use: rows
    // 3 to 5 are trimmed, and the last used row and YDim follow.
    EXPECT_EQ(Call("MaxYDim").assign(table, 0), 8634u);
    EXPECT_EQ(Call("MaxYDim").assign(table, 2), 0u);
    EXPECT_EQ(table.lastUsedRow(), 2);
    Call read("MaxYDim");
    read.on(table);
    EXPECT_EQ(read.result.getInteger(), 2);
    Call dims("YDim");
    dims.on(table);
    EXPECT_EQ(dims.result.getInteger(), 2);
}

// Every index, range, fixed count and block of cells that a member would write beyond the list
// bound is refused with its message before the table takes memory for it.
TEST_F(TableMembersTest, NothingBeyondTheListBoundIsWrittenNorAllocated) {
    constexpr std::int32_t columns = ListBounds::maxColumn;
    constexpr std::int32_t rows = ListBounds::maxRow;
    constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    // The source of the copies is a small table of two columns and one row. Its size keeps the
    // block cases about the target position and the named range, not about the amount of data.
    Table pair(nullptr, List::copyMode);
    pair.setDataType(ldtInteger);
    Value one;
    one.setInteger(1);
    pair.setCell(1, 1, one, false);
    pair.setCell(2, 1, one, false);
    // The calls are wrapped in functions so that they run one by one inside the loop. If they ran
    // while the array was built, the state of the table could not be checked after each of them.
    struct Case {
        const char* what;
        std::function<std::uint32_t()> call;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"a column beyond",
         [&] { return Call(nullptr).integer(columns + 1).integer(1).assign(table, 1); }, 8550},
        {"the largest column",
         [&] { return Call(nullptr).integer(largest).integer(1).assign(table, 1); }, 8550},
        {"a row beyond",
         [&] { return Call(nullptr).integer(1).integer(rows + 1).assign(table, 1); }, 8550},
        {"the largest row",
         [&] { return Call(nullptr).integer(1).integer(largest).assign(table, 1); }, 8550},
        {"MaxXDim beyond", [&] { return Call("MaxXDim").assign(table, columns + 1); }, 8634},
        {"MaxYDim beyond", [&] { return Call("MaxYDim").assign(table, rows + 1); }, 8634},
        {"setDim beyond the columns",
         [&] { return Call("setDim").integer(columns + 1).integer(-1).on(table); }, 8523},
        {"setDim beyond the rows",
         [&] { return Call("setDim").integer(-1).integer(rows + 1).on(table); }, 8523},
        {"a range beyond the columns",
         [&] { return Call("initialize").range(1, 1, columns + 1, 1).integer(0).on(table); }, 8830},
        {"a range beyond the rows",
         [&] { return Call("initialize").range(1, 1, 1, rows + 1).integer(0).on(table); }, 8830},
        {"a copy wider than the bound",
         [&] {
             // The range is 2147483647 columns wide and starts at column 2 of the target, so its
             // last column would be 2 + 2147483647 - 1 = 2147483648. That no longer fits 32 bits,
             // and the check must refuse it instead of wrapping to a negative column.
             return Call("copyRangeTo")
                 .range(1, 1, largest, 1)
                 .list(table)
                 .integer(2)
                 .integer(1)
                 .on(pair);
         },
         8800},
        {"a copy longer than the bound",
         [&] {
             // The same sum for rows: a range of the largest length placed at row 2 ends one
             // beyond the 32-bit range. Rows have their own error, 8802, beside 8800 for columns.
             return Call("copyRangeTo")
                 .range(1, 1, 1, largest)
                 .list(table)
                 .integer(1)
                 .integer(2)
                 .on(pair);
         },
         8802},
        {"a list inserted at the last column",
         [&] { return Call("insertList").integer(columns).integer(1).list(pair).on(table); }, 8800},
        {"a row written on from the last column",
         [&] {
             // The first value would still fit into the last column, the second would not. The
             // whole call is refused, so the first value is not written either.
             return Call("writeRow").integer(columns).integer(1).integer(1).integer(2).on(table);
         },
         8800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.error) << c.what;
        EXPECT_EQ(table.lastUsedColumn(), 0) << c.what;
        EXPECT_EQ(table.lastUsedRow(), 0) << c.what;
        // A capacity of 0 shows that the refusal came before the store grew. The fixed counts of
        // -1 -1 show that a refused MaxXDim, MaxYDim or setDim did not leave its number behind.
        EXPECT_EQ(table.store()->capacity(), 0u) << c.what;
        EXPECT_EQ(read("MaxXDim") + " " + read("MaxYDim"), "-1 -1") << c.what;
    }
}

// A table that reaches the bound takes no line more: appending a row or inserting a line would
// move its last line beyond it.
TEST_F(TableMembersTest, ATableAtTheListBoundTakesNoFurtherLine) {
    table.setColumnDataType(1, ldtBoolean);
    Value flag;
    flag.setBoolean(true);
    // The bound is inclusive: a cell in row maxRow itself can be written. The table then ends
    // exactly there, which the two refusals below need.
    EXPECT_EQ(Call(nullptr).integer(1).integer(ListBounds::maxRow).assignFlag(table, true), 0u);
    EXPECT_EQ(Call("appendRow").flag(true).on(table), 8802u);
    EXPECT_EQ(Call("insertRow").integer(1).on(table), 8802u);
    EXPECT_EQ(table.lastUsedRow(), ListBounds::maxRow);
    // The same for columns uses a table of its own, because the first one is full in its rows.
    Table wide(nullptr, List::copyMode);
    wide.setDataType(ldtBoolean);
    wide.setCell(ListBounds::maxColumn, 1, flag, false);
    EXPECT_EQ(Call("insertColumn").integer(1).on(wide), 8800u);
    EXPECT_EQ(wide.lastUsedColumn(), ListBounds::maxColumn);
}

// A line inserted into a table whose fixed columns (rows) are all in use pushes the last line
// beyond them, where the fixed count trims it off: the table keeps its size, the inserted line is
// empty and the lines before it stay.
TEST_F(TableMembersTest, ALineInsertedIntoFullFixedLinesPushesTheLastOneOut) {
    // One body serves both directions. With columns true a line is a column and the cells lie in
    // row 1, otherwise a line is a row and the cells lie in column 1.
    for (bool columns : {true, false}) {
        Table full(nullptr, List::copyMode);
        full.setName("Plan");
        full.setDataType(ldtInteger);
        for (std::int32_t line = 1; line <= 3; ++line) {
            Value value;
            value.setInteger(line * 10);
            full.setCell(columns ? line : 1, columns ? 1 : line, value, false);
        }
        const char* bound = columns ? "MaxXDim" : "MaxYDim";
        ASSERT_EQ(Call(bound).assign(full, 3), 0u);
        Call insert(columns ? "insertColumn" : "insertRow");
        EXPECT_EQ(insert.integer(2).on(full), 0u) << bound;
        EXPECT_TRUE(insert.result.getBoolean()) << bound;
        auto at = [&](std::int32_t line) {
            return cellText(full, columns ? line : 1, columns ? 1 : line);
        };
        EXPECT_EQ(at(1), "10") << bound;
        EXPECT_EQ(at(2), "void") << bound << ": the inserted line";
        EXPECT_EQ(at(3), "20") << bound;
        EXPECT_EQ(at(4), "void") << bound << ": the last line is pushed out";
        EXPECT_EQ(columns ? full.lastUsedColumn() : full.lastUsedRow(), 3) << bound;
        EXPECT_EQ(answer(Call(bound), full), "3") << bound;
    }
}

// Source and target overlap, so the order of copying matters. Moving right from column 1, a copy
// from left to right would write 11 over the 21 in column 2 before reading it, and column 3 would
// get 11 as well. The eight directions cover the orders that rows and columns can need.
TEST_F(TableMembersTest, CopyingARangeOntoItselfNeverSmears) {
    struct Case {
        const char* name;
        std::int32_t fromColumn;
        std::int32_t fromRow;
        std::int32_t toColumn;
        std::int32_t toRow;
    };
    // A 2 x 2 range of a 4 x 4 table of cells column * 10 + row, moved by one step.
    for (const Case& c :
         {Case{"right", 1, 1, 2, 1}, Case{"left", 2, 1, 1, 1}, Case{"down", 1, 1, 1, 2},
          Case{"up", 1, 2, 1, 1}, Case{"up-right", 1, 2, 2, 1}, Case{"down-left", 2, 1, 1, 2},
          Case{"down-right", 1, 1, 2, 2}, Case{"up-left", 2, 2, 1, 1}}) {
        Table square(nullptr, List::copyMode);
        square.setDataType(ldtInteger);
        for (std::int32_t column = 1; column <= 4; ++column) {
            for (std::int32_t row = 1; row <= 4; ++row) {
                Value value;
                value.setInteger(column * 10 + row);
                square.setCell(column, row, value, false);
            }
        }
        Call copy("copyRangeTo");
        // Both corners of a range belong to it, so adding 1 to the column and the row spans two by
        // two cells.
        copy.range(c.fromColumn, c.fromRow, c.fromColumn + 1, c.fromRow + 1)
            .list(square)
            .integer(c.toColumn)
            .integer(c.toRow);
        ASSERT_EQ(copy.on(square), 0u) << c.name;
        for (std::int32_t dc = 0; dc < 2; ++dc) {
            for (std::int32_t dr = 0; dr < 2; ++dr) {
                Value value;
                square.getCell(c.toColumn + dc, c.toRow + dr, value);
                // The expected value is computed from the source position, not read from the
                // table, which has changed by now. For "right" with dc 1 and dr 0 the target is
                // column 3, row 1, and the value is (1 + 1) * 10 + 1 = 21.
                EXPECT_EQ(value.getInteger(), (c.fromColumn + dc) * 10 + c.fromRow + dr)
                    << c.name << " at " << dc << "," << dr;
            }
        }
    }
}

TEST_F(TableMembersTest, CopyRangeToNeedsATableAndRoomInIt) {
    put(1, 1, 1);
    put(2, 2, 2);
    Table small(nullptr, List::copyMode);
    small.setDataType(ldtInteger);
    // Two fixed columns leave no room for a range of two columns that starts at column 2, as it
    // would end in column 3. The last copy starts at column 1 and fits exactly.
    small.format()->setMaxColumn(2);
    EXPECT_EQ(Call("copyRangeTo").range(1, 1, 2, 2).list(small).integer(2).integer(1).on(table),
              8800u);
    EXPECT_EQ(Call("copyRangeTo").range(1, 1, 2, 2).integer(3).integer(1).integer(1).on(table),
              8044u);
    EXPECT_EQ(Call("copyRangeTo").range(1, 1, 2, 2).list(small).integer(1).integer(1).on(table),
              0u);
    Value value;
    small.getCell(2, 2, value);
    EXPECT_EQ(value.getInteger(), 2);
}

TEST_F(TableMembersTest, SwitchingAnIndexLineOffDropsItsNames) {
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(Call("ZeilenIndex").assignFlag(table, true), 0u);
    Value name;
    name.setString("Count");
    table.setCell(1, 0, name, false);
    name.setString("first");
    table.setCell(0, 1, name, false);
    put(1, 1, 7);
    // A row number of 0 with a column number of -1 addresses the name row as a whole, not one
    // cell. The mask says which fields of the record count, here the font colour of the row.
    FormatChange nameRow;
    nameRow.mask = FormatChange::rowFontColour;
    nameRow.rowNumber = 0;
    nameRow.columnNumber = -1;
    nameRow.levels[FormatChange::row].fontColour = 0xFF;
    table.format()->applyChange(nameRow);
    // This has to hold before the switch, otherwise the later check that the entry is gone would
    // pass without having tested anything.
    ASSERT_TRUE(table.format()->rowTable() && table.format()->rowTable()->findFromStart(0));
    Call read("SpaltenIndex");
    read.on(table);
    EXPECT_TRUE(read.result.getBoolean());
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, false), 0u);
    EXPECT_FALSE(table.format()->rowTable() && table.format()->rowTable()->findFromStart(0))
        << "the name row's own format goes with the names";
    // The index is switched on again to look at row 0. Names that had merely been hidden would
    // reappear here.
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(cell(1, 0), "void") << "switched on again without names";
    EXPECT_EQ(Call("RowIndex").assignFlag(table, false), 0u);
    EXPECT_EQ(cell(0, 1), "void");
    EXPECT_EQ(cell(1, 1), "7") << "data stay";
}

TEST_F(TableMembersTest, InitializeFillsTheRangesAroundFormulas) {
    // This table has no fixed size, so without a range there is no area to fill. Once the size is
    // fixed further down, the same form of call is accepted.
    EXPECT_EQ(Call("initialize").integer(4).on(table), 8553u) << "no limit, no range";
    EXPECT_EQ(Call("initialisieren").range(1, 1, 2, 2).on(table), 8548u) << "the value comes last";
    Value formula;
    formula.setOwnedObject(Value::kindFormula, new ListFormula("1 + 1", ldtInteger), true);
    table.setCell(2, 2, formula, false);
    EXPECT_EQ(Call("initialize").range(1, 1, 2, 2).range(3, 3, 3, 3).integer(4).on(table), 0u);
    // The area is listed row by row. The formula in column 2 of row 2 stays in the middle of the
    // filled range, and the 4 at the end comes from the second range, column 3 of row 3.
    EXPECT_EQ(area(3, 3), (std::vector<std::string>{"4", "4", "void", "4",
                                                    "kind " + std::to_string(Value::kindFormula),
                                                    "void", "void", "void", "4"}));
    EXPECT_EQ(Call("initialize").range(1, 1, 1, 1).text("x").on(table), 8541u)
        << "the column's type decides";
    EXPECT_EQ(Call("initialize").range(1, 1, 1, 1).none().on(table), 0u);
    EXPECT_EQ(cell(1, 1), "void") << "void clears";

    // With two fixed columns and one fixed row the call without a range fills exactly these two
    // cells.
    table.format()->setMaxColumn(2);
    table.format()->setMaxRow(1);
    EXPECT_EQ(Call("initialize").integer(6).on(table), 0u) << "the fixed area";
    EXPECT_EQ(area(2, 1), (std::vector<std::string>{"6", "6"}));
}

// A range bound of -1 matches every cursor, but names no cell to fill.
TEST_F(TableMembersTest, InitializeRefusesARangeStartingBeforeTheFirstCell) {
    put(1, 1, 5);
    struct Case {
        std::int32_t column1, row1, column2, row2;
    };
    for (const Case& c : {Case{-1, 1, 2, 2}, Case{1, -1, 2, 2}, Case{-1, -1, -1, -1}}) {
        SCOPED_TRACE(std::to_string(c.column1) + "," + std::to_string(c.row1));
        EXPECT_EQ(
            Call("initialize").range(c.column1, c.row1, c.column2, c.row2).integer(3).on(table),
            8550u);
        // The 5 and the voids around it show that nothing was filled. In the first two cases part
        // of the range covers real cells, so a refusal after a partial fill would be seen here.
        EXPECT_EQ(area(2, 2), (std::vector<std::string>{"5", "void", "void", "void"}));
    }
}

TEST_F(TableMembersTest, InitializeLeavesTheIndexLinesToStripsOfTheirOwn) {
    struct Case {
        std::int32_t column1, row1, column2, row2;
        // The cells of columns 0 to 2 in rows 0 to 2 that the value reaches, row by row.
        const char* filled;
    };
    // A range that reaches beyond an index line fills data cells only: 0,0 to 2,2 leaves row 0 and
    // column 0 empty. A range lying wholly in one index line fills it if it spans several cells,
    // and the corner is reached along row 0 but not down column 0. A single index cell, as 1,0 to
    // 1,0, stays empty.
    const Case cases[] = {
        {0, 0, 2, 2, "... .xx .xx"}, {0, 0, 2, 0, "xxx ... ..."}, {0, 1, 0, 2, "... x.. x.."},
        {0, 0, 0, 2, "... x.. x.."}, {1, 0, 1, 0, "... ... ..."}, {0, 1, 0, 1, "... ... ..."},
        {1, 0, 2, 1, "... .xx ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column1) + "," + std::to_string(c.row1) + " to " +
                     std::to_string(c.column2) + "," + std::to_string(c.row2));
        Table names(nullptr, List::copyMode);
        names.setDataType(ldtString);
        // Both index lines are switched on, so a blank in row 0 or column 0 comes from initialize
        // and not from a missing index.
        names.format()->setFlags(names.format()->flags() | ListFormat::columnIndexFlag |
                                 ListFormat::rowIndexFlag);
        Call fill("initialize");
        fill.range(c.column1, c.row1, c.column2, c.row2).text("x");
        ASSERT_EQ(fill.on(names), 0u);
        std::string filled;
        for (std::int32_t row = 0; row <= 2; ++row) {
            if (row > 0)
                filled += ' ';
            for (std::int32_t column = 0; column <= 2; ++column) {
                Value value;
                names.getCell(column, row, value);
                filled += value.getKind() == Value::kindString ? 'x' : '.';
            }
        }
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(TableMembersTest, InsertListCopiesTheWholeSourceOverTheCells) {
    put(1, 1, 1);
    put(3, 4, 9);
    Table source(nullptr, List::copyMode);
    source.setDataType(ldtInteger);
    for (std::int32_t column = 1; column <= 2; ++column)
        for (std::int32_t row = 1; row <= 2; ++row) {
            Value value;
            value.setInteger(column * 10 + row);
            source.setCell(column, row, value, false);
        }
    // Column 1, row 1 of the source goes to column 2, row 3 of the table, and the rest follows in
    // place. The source cell 22 thus lands in column 3, row 4, where it replaces the 9.
    EXPECT_EQ(Call("insertList").integer(2).integer(3).list(source).on(table), 0u);
    EXPECT_EQ(area(3, 4), (std::vector<std::string>{"1", "void", "void", "void", "void", "void",
                                                    "void", "11", "21", "void", "12", "22"}))
        << "existing cells are overwritten, nothing moves";

    List_1D entries(nullptr, List::copyMode, ldtList);
    entries.setDataType(ldtInteger);
    Value entry;
    for (std::int32_t number : {5, 6}) {
        entry.setInteger(number);
        // Adding behind the last used row makes 5 and 6 the entries 1 and 2. A one-dimensional
        // list is inserted downwards, so they end up in rows 2 and 3 of column 1.
        entries.insertAt(entries.lastUsedRow() + 1, entry, true);
    }
    EXPECT_EQ(Call("einfuegen").integer(1).integer(2).list(entries).on(table), 0u);
    EXPECT_EQ(cell(1, 2), "5");
    EXPECT_EQ(cell(1, 3), "6");

    Table texts(nullptr, List::copyMode);
    texts.setDataType(ldtString);
    Value text;
    text.setString("a");
    texts.setCell(1, 1, text, false);
    Call wrongType("insertList");
    EXPECT_EQ(wrongType.integer(1).integer(1).list(texts).on(table), 8163u);
    EXPECT_EQ(cell(1, 1), "1") << "nothing copied";
    EXPECT_EQ(Call("insertList").integer(1).integer(1).integer(3).on(table), 8044u);
    // The table is now fixed at three columns and four rows. The two by two source would need
    // column 4 when placed at column 3 and row 5 when placed at row 4, and each direction reports
    // its own error.
    table.format()->setMaxColumn(3);
    table.format()->setMaxRow(4);
    EXPECT_EQ(Call("insertList").integer(3).integer(1).list(source).on(table), 8800u);
    EXPECT_EQ(Call("insertList").integer(1).integer(4).list(source).on(table), 8802u);
}

TEST_F(TableMembersTest, ATableInsertedIntoItselfCopiesItsOldCells) {
    put(1, 1, 1);
    put(2, 1, 2);
    put(1, 2, 3);
    put(2, 2, 4);
    // The target overlaps the source in column 2, row 2, where the 4 is replaced by the 1. Column
    // 3, row 3 must still receive the old 4, so the source has to be read before the writing
    // reaches it. Its extent must also stay two by two while the table grows.
    EXPECT_EQ(Call("insertList").integer(2).integer(2).list(table).on(table), 0u);
    EXPECT_EQ(area(3, 3),
              (std::vector<std::string>{"1", "2", "void", "3", "1", "2", "void", "3", "4"}));
}

TEST_F(TableMembersTest, FormulasAreSetIntoRangesAndReadBackAsText) {
    // These refusals are checked before the index lines are switched on: a range that starts in
    // column 0 is an error only as long as there are no row names.
    EXPECT_EQ(Call("setFormula").text("1").on(table), 8553u);
    EXPECT_EQ(Call("setFormula").range(0, 1, 1, 1).text("1").on(table), 8830u) << "no row names";
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(Call("RowIndex").assignFlag(table, true), 0u);
    // The range names the corner 0,0 and is now accepted, but the formula goes only to the data
    // cells, column 1 in rows 1 and 2.
    EXPECT_EQ(Call("setzeFormel").range(0, 0, 1, 2).text("xSelf * 10").on(table), 0u);
    EXPECT_EQ(answer(Call("getFormula").integer(1).integer(2), table), "xSelf * 10");
    EXPECT_EQ(answer(Call("holeFormel").integer(2).integer(2), table), "");
    EXPECT_EQ(cell(1, 0), "void") << "the ranges start at the data";
    EXPECT_EQ(cell(0, 1), "void");
    EXPECT_EQ(Call("getFormula").integer(-1).integer(1).on(table), 8550u);
    EXPECT_EQ(Call("calculateList").range(1, 1, 1, 2).on(table), 0u);
    EXPECT_EQ(Call("berechneListe").integer(1).on(table), 8044u);
}

TEST_F(TableMembersTest, SetDimKeepsTheUsedArea) {
    // This one cell makes three columns and two rows the used area, the smallest size that setDim
    // may accept.
    put(3, 2, 1);
    struct Case {
        std::int32_t columns;
        std::int32_t rows;
        std::uint32_t error;
        const char* fixed;
    };
    // The cases build on each other. The size 3 x 5 replaces -1 -1, then -1 lifts the limit of the
    // columns while two rows are just enough, and the refused -2 must leave that -1 2 as it is. A
    // count of 0 is refused as well.
    const Case cases[] = {
        {2, 2, 8523, "-1 -1"}, {3, 1, 8523, "-1 -1"}, {0, 5, 8523, "-1 -1"},
        {3, 5, 0, "3 5"},      {-1, 2, 0, "-1 2"},    {-2, 2, 8523, "-1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        EXPECT_EQ(Call("setDim").integer(c.columns).integer(c.rows).on(table), c.error);
        EXPECT_EQ(read("MaxXDim") + " " + read("MaxYDim"), c.fixed);
    }
    Call refused("setzeDim");
    // Three columns are in use, so 2 is too small, and the message has to point to the column
    // count as the argument at fault.
    refused.integer(2).integer(2).on(table);
    EXPECT_NE(std::string(refused.result.getErrorText()).find("argument 1"), std::string::npos)
        << refused.result.getErrorText();
}

TEST_F(TableMembersTest, ColumnDataTypesAndJointFormatsByMember) {
    put(2, 1, 5);
    // Several columns can precede the type, which comes last. Column 1 is not named and remains
    // integer.
    EXPECT_EQ(Call("setDataType").integer(2).integer(3).text("real").on(table), 0u);
    EXPECT_EQ(answer(Call("getDataType").integer(3), table), "real");
    EXPECT_EQ(answer(Call("holeDatenTyp").integer(1), table), "integer");
    Value converted;
    table.getCell(2, 1, converted);
    EXPECT_EQ(converted.getKind(), Value::kindReal) << "the cells follow their column";
    EXPECT_EQ(Call("setDataType").integer(2).text("nonsense").on(table), 8523u);
    EXPECT_EQ(Call("setDataType").integer(-1).text("real").on(table), 8523u);
    EXPECT_EQ(Call("setzeDatenTypStandard").integer(2).on(table), 0u);
    EXPECT_EQ(answer(Call("getDataType").integer(2), table), "integer");
    EXPECT_EQ(answer(Call("getDataType").integer(3), table), "real") << "only the named column";

    // A common format exists only for columns whose cells hold lists. Column 1 is an integer
    // column, so both reading and setting it are refused.
    EXPECT_EQ(Call("getCommonFormat").integer(1).on(table), 8256u);
    EXPECT_EQ(Call("setCommonFormat").integer(1).flag(true).on(table), 8256u);
    Table prototype(nullptr, List::copyMode);
    FormatChange nested;
    nested.columnNumber = 4;
    nested.rowNumber = 1;
    // The mask makes the record set two things at once, the type of column 4 and the list that
    // serves as its prototype. The column then starts without a common format, which the first
    // answer below shows.
    nested.mask = FormatChange::dataType | FormatChange::prototype;
    nested.dataTypeCode = ldtTable;
    nested.prototypeList = &prototype;
    table.applyFormatRecord(nested);
    EXPECT_EQ(answer(Call("getCommonFormat").integer(4), table), "false");
    EXPECT_EQ(Call("setzeGemeinsamesFormat").integer(4).flag(true).on(table), 0u);
    EXPECT_EQ(answer(Call("holeGemeinsamesFormat").integer(4), table), "true");
    EXPECT_EQ(Call("getCommonFormat").integer(-1).on(table), 8523u);
}

TEST_F(TableMembersTest, NestedListsAreMadeInListTypedCells) {
    // Column 1 does not hold lists, so no list can be made in its cells. The types of columns 2
    // and 3 are set only after this check.
    EXPECT_EQ(Call("createNestedList").integer(1).integer(1).on(table), 8256u);
    table.setColumnDataType(2, ldtTable);
    table.setColumnDataType(3, ldtSequence);
    struct Case {
        const char* member;
        std::int32_t column;
        std::int32_t row;
        const char* name; // null: none given
        const char* expected;
    };
    // Without a name the list is named by its type, then column and row: "table23" is a table in
    // column 2, row 3, and "seque33" a sequence in column 3, row 3. A given name is used as it
    // stands.
    const Case cases[] = {
        {"createNestedList", 2, 3, nullptr, "table23"},
        {"erzeugeSubListe", 2, 4, "Orders", "Orders"},
        {"create", 3, 3, nullptr, "seque33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Call make(c.member);
        make.integer(c.column).integer(c.row);
        if (c.name)
            make.text(c.name);
        ASSERT_EQ(make.on(table), 0u);
        ASSERT_EQ(make.result.getKind(), Value::kindListVar);
        Value stored;
        table.getCell(c.column, c.row, stored);
        ASSERT_EQ(stored.getKind(), Value::kindListVar);
        const auto* variable = static_cast<const ListVar*>(stored.getPointer());
        EXPECT_STREQ(variable->name(), c.expected);
        ASSERT_NE(variable->list(), nullptr);
        // The answer and the cell hold variables that must lead to the same list. A script that
        // fills the answer would otherwise change a list that the table does not contain.
        EXPECT_EQ(static_cast<const ListVar*>(make.result.getPointer())->list(), variable->list())
            << "the answer holds the new list";
    }
    // A new table column has a format list with a joint format: its lists copy that format.
    const auto* formatList = dynamic_cast<const List*>(table.format()->getColumnPrototype(2));
    ASSERT_NE(formatList, nullptr);
    Value nested;
    table.getCell(2, 3, nested);
    const List* made = nested.getList();
    ASSERT_NE(made, nullptr);
    // The list in the cell is a separate object. It shares the look of the column's format list,
    // as the flag and the default width show, but not the list itself.
    EXPECT_NE(made, formatList);
    EXPECT_TRUE(made->ownershipFlags() & List::jointFormatFlag);
    EXPECT_EQ(made->format()->defaultWidth(), formatList->format()->defaultWidth());
}

TEST_F(TableMembersTest, IndexLineFormatsByMember) {
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(Call("RowIndex").assignFlag(table, true), 0u);
    // The names run against the alphabet on purpose of the lookup below: sorted, "x" comes before
    // "y", yet it must still be found in row 2.
    name(1, 0, "b");
    name(2, 0, "a");
    name(0, 1, "y");
    name(0, 2, "x");
    struct Case {
        const char* member;
        const char* text; // the assigned text, or null for the flag true
        std::uint32_t error;
        const char* before;
        const char* after;
    };
    // The assignments in German names are read back through the same name. A refused type leaves
    // "string" in place, and the common format is refused for reading and writing alike, as the
    // names are strings and not lists.
    const Case cases[] = {
        {"DataTypeColumnIndex", "nonsense", 8634, "string", "string"},
        {"FormatstringColumnIndex", "-6", 0, "", "-6"},
        {"FastAccessColumnIndex", nullptr, 0, "false", "true"},
        {"SchnellerZugriffZeilenIndex", nullptr, 0, "false", "true"},
        {"UniqueKeyColumnIndex", nullptr, 0, "false", "true"},
        {"eindeutigerSchluesselZeilenIndex", nullptr, 0, "false", "true"},
        {"CommonFormatColumnIndex", nullptr, 8256, "error 8256", "error 8256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(read(c.member), c.before);
        Call assignment(c.member);
        EXPECT_EQ(c.text ? assignment.assignText(table, c.text)
                         : assignment.assignFlag(table, true),
                  c.error);
        EXPECT_EQ(read(c.member), c.after);
    }
    // Row names are kept in column 0 of the store and column names in its header, so the two fast
    // access settings create two separate indexes.
    ASSERT_NE(table.store()->column(0), nullptr);
    EXPECT_NE(table.store()->column(0)->index(), nullptr) << "row names in a sorted index";
    ASSERT_NE(table.store()->header(), nullptr);
    EXPECT_NE(table.store()->header()->index(), nullptr) << "column names in a sorted index";
    EXPECT_EQ(answer(Call("getRowNo").text("x"), table), "2") << "found through the index";
    // Switching fast access off removes the index but not the names: "y" is still found in row 1
    // by a lookup that has to do without it.
    EXPECT_EQ(Call("SchnellerZugriffZeilenIndex").assignFlag(table, false), 0u);
    EXPECT_EQ(table.store()->column(0)->index(), nullptr);
    EXPECT_EQ(answer(Call("getRowNo").text("y"), table), "1");
    EXPECT_EQ(Call("DatenTypSpaltenIndex").assignText(table, "integer"), 0u);
    EXPECT_EQ(read("DataTypeColumnIndex"), "integer");

    std::string inContents = read("ColumnIndexContents");
    // The test assigns the opposite of whatever the setting was. Assigning a fixed value could
    // match the starting state and pass without any effect.
    std::string other = inContents == "true" ? "false" : "true";
    EXPECT_EQ(Call("SpaltenIndexInhalt").assignFlag(table, other == "true"), 0u);
    EXPECT_EQ(read("ColumnIndexContents"), other);
    EXPECT_EQ(table.format()->columnIndexInContents(), other == "true");
}

} // namespace

namespace {

// The entries of a menu as "text=path".
std::vector<std::string> entriesOf(const BaseMenu* menu) {
    // A missing menu is treated like one without entries. The conditional yields a temporary
    // vector, which the range-based loop keeps alive until it ends.
    std::vector<std::string> texts;
    for (const BaseMenu::Entry& entry : menu ? menu->entries() : std::vector<BaseMenu::Entry>{})
        texts.push_back(BaseDLL::toUtf8String(entry.text) + "=" + entry.path);
    return texts;
}

TEST_F(TableMembersTest, SetContextMenuTakesEveryRowOfATableAndShowsTheMenu) {
    Table entries(nullptr, List::copyMode);
    entries.setColumnDataType(1, ldtString);
    entries.setColumnDataType(2, ldtString);
    std::vector<std::string> expected;
    Value text;
    for (std::int32_t row = 1; row <= 20; ++row) {
        // The gap lies in the middle, so it also shows that reading goes on after an empty row: 20
        // rows give 19 entries.
        if (row == 7)
            continue; // a row without a text adds no entry
        const std::string label = "Entry " + std::to_string(row);
        text.setString(label.c_str());
        entries.setCell(1, row, text, false);
        // Row 3 has a label but no path, and its second cell stays void. It must still give an
        // entry, here "Entry 3=".
        const std::string path = row == 3 ? "" : "run" + std::to_string(row);
        if (!path.empty()) {
            text.setString(path.c_str());
            entries.setCell(2, row, text, false);
        }
        expected.push_back(label + "=" + path);
    }
    EXPECT_EQ(Call("setContextMenu").list(entries).on(table), 0u);
    EXPECT_TRUE(table.ownsContextMenu());
    ASSERT_NE(table.contextMenu(), nullptr);
    EXPECT_TRUE(table.contextMenu()->isActive());
    EXPECT_EQ(entriesOf(table.contextMenu()), expected) << "no limit of 15 entries";

    // A derived list uses the menu of its origin, so both return the same pointer. That pointer is
    // kept to see whether the next call replaces the menu or refills it.
    Table derived(&table, List::derived);
    const BaseMenu* shared = table.contextMenu();
    ASSERT_EQ(derived.contextMenu(), shared);
    Table shorter(nullptr, List::copyMode);
    text.setString("Only");
    shorter.setCell(1, 1, text, false);
    EXPECT_EQ(Call("setzeKontextMenü").list(shorter).on(table), 0u);
    EXPECT_EQ(table.contextMenu(), shared) << "an own menu is refilled where it stands";
    EXPECT_EQ(entriesOf(derived.contextMenu()), std::vector<std::string>{"Only="})
        << "a derived list sharing the menu sees the change";

    EXPECT_EQ(Call("setContextMenu").none().on(table), 0u);
    EXPECT_TRUE(table.ownsContextMenu());
    EXPECT_TRUE(entriesOf(table.contextMenu()).empty()) << "void leaves an own empty menu";

    // The argument must be a table or void. A number and a plain text are both refused, even
    // though a text could be taken for a label.
    EXPECT_EQ(Call("setContextMenu").integer(3).on(table), 8541u);
    EXPECT_EQ(Call("setContextMenu").text("Report").on(table), 8541u);
}

TEST_F(TableMembersTest, SetContextMenuGivesADerivedListAMenuOfItsOwn) {
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Origin's", "origins");
    // The table takes the menu over and owns it. This must happen before the list is derived from
    // it, so that the derived list begins with a menu it does not own.
    table.setOwnContextMenu(std::move(menu));
    Table derived(&table, List::derived);
    ASSERT_FALSE(derived.ownsContextMenu());
    Table entries(nullptr, List::copyMode);
    Value text;
    text.setString("Own");
    entries.setCell(1, 1, text, false);
    // The call is made on the derived list, which has only the shared menu so far. Refilling that
    // one would change the origin too, so the list gets a menu of its own and the two part from
    // here on.
    EXPECT_EQ(Call("setContextMenu").list(entries).on(derived), 0u);
    EXPECT_TRUE(derived.ownsContextMenu());
    EXPECT_EQ(entriesOf(derived.contextMenu()), std::vector<std::string>{"Own="});
    EXPECT_EQ(entriesOf(table.contextMenu()), std::vector<std::string>{"Origin's=origins"})
        << "the origin's menu stays as it was";
}

} // namespace
