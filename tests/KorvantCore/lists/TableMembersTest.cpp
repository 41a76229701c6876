#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/lists/MemberCall.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using Value = TransientObject;

using Call = MemberCall;

class TableMembersTest : public testing::Test {
protected:
    void SetUp() override {
        startListsCore();
        table.setName("Plan");
        table.setDataType(ldtInteger);
    }

    void put(std::int32_t column, std::int32_t row, std::int32_t number) {
        Value value;
        value.setInteger(number);
        table.setCell(column, row, value, false);
    }

    std::string cell(std::int32_t column, std::int32_t row) {
        Value value;
        table.getCell(column, row, value);
        if (value.getKind() == Value::kindVoid)
            return "void";
        if (value.getKind() == Value::kindInteger)
            return std::to_string(value.getInteger());
        return value.getString() ? value.getString() : "kind " + std::to_string(value.getKind());
    }

    // The cells of the area, row by row.
    std::vector<std::string> area(std::int32_t columns, std::int32_t rows) {
        std::vector<std::string> out;
        for (std::int32_t r = 1; r <= rows; ++r)
            for (std::int32_t c = 1; c <= columns; ++c)
                out.push_back(cell(c, r));
        return out;
    }

    Table table{nullptr, List::copyMode};
};

TEST_F(TableMembersTest, IndexAccessWritesAndReadsACell) {
    EXPECT_EQ(Call(nullptr).integer(2).integer(3).assign(table, 42), 0u);
    Call read(nullptr);
    EXPECT_EQ(read.integer(2).integer(3).on(table), 0u);
    EXPECT_EQ(read.result.getInteger(), 42);
    EXPECT_EQ(Call(nullptr).integer(2).on(table), 8040u) << "two indices";
}

TEST_F(TableMembersTest, WriteRowFillsConsecutiveColumnsAndVoidClears) {
    put(3, 5, 1);
    EXPECT_EQ(Call("writeRow").integer(2).integer(5).integer(7).none().integer(9).on(table), 0u);
    EXPECT_EQ(cell(2, 5), "7");
    EXPECT_EQ(cell(3, 5), "void");
    EXPECT_EQ(cell(4, 5), "9");
    EXPECT_EQ(Call("schreibeZeile").integer(1).integer(1).text("x").on(table), 8541u);
    Call append("appendRow");
    EXPECT_EQ(append.integer(11).integer(12).on(table), 0u);
    EXPECT_EQ(cell(1, 6), "11");
    EXPECT_EQ(cell(2, 6), "12");
}

TEST_F(TableMembersTest, ColumnsAndRowsAreCutAndInsertedByNumberOrName) {
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    Value name;
    name.setString("2015");
    table.setCell(2, 0, name, false);
    put(1, 1, 10);
    put(2, 1, 20);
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
    empty.integer(1).integer(4).on(table);
    EXPECT_EQ(empty.result.getInteger(), 1) << "an empty integer cell gives the increment";
    table.setColumnDataType(2, ldtString);
    EXPECT_EQ(Call("increment").integer(2).integer(1).on(table), 8923u);
    table.setColumnDataType(3, ldtDate);
    Value day;
    day.setDate(86400.0 * 100);
    table.setCell(3, 1, day, false);
    Call date("increment");
    date.integer(3).integer(1).integer(2).on(table);
    EXPECT_EQ(date.result.getNumber(), 86400.0 * 102) << "dates move by days";
}

TEST_F(TableMembersTest, MaxDimensionsAcceptMinusOneOrPositiveCounts) {
    for (std::int32_t r = 1; r <= 5; ++r)
        put(1, r, r);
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
        copy.range(c.fromColumn, c.fromRow, c.fromColumn + 1, c.fromRow + 1)
            .list(square)
            .integer(c.toColumn)
            .integer(c.toRow);
        ASSERT_EQ(copy.on(square), 0u) << c.name;
        for (std::int32_t dc = 0; dc < 2; ++dc) {
            for (std::int32_t dr = 0; dr < 2; ++dr) {
                Value value;
                square.getCell(c.toColumn + dc, c.toRow + dr, value);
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
    FormatChange nameRow;
    nameRow.mask = FormatChange::rowFontColour;
    nameRow.rowNumber = 0;
    nameRow.columnNumber = -1;
    nameRow.levels[FormatChange::row].fontColour = 0xFF;
    table.format()->applyChange(nameRow);
    ASSERT_TRUE(table.format()->rowTable() && table.format()->rowTable()->findFromStart(0));
    Call read("SpaltenIndex");
    read.on(table);
    EXPECT_TRUE(read.result.getBoolean());
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, false), 0u);
    EXPECT_FALSE(table.format()->rowTable() && table.format()->rowTable()->findFromStart(0))
        << "the name row's own format goes with the names";
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(cell(1, 0), "void") << "switched on again without names";
    EXPECT_EQ(Call("RowIndex").assignFlag(table, false), 0u);
    EXPECT_EQ(cell(0, 1), "void");
    EXPECT_EQ(cell(1, 1), "7") << "data stay";
}

} // namespace
