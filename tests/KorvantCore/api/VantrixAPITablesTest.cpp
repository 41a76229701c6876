// The tables the 3D engine makes and reads through the facade: the forms a cell is read in, the
// check of a table's columns, its fixed counts and its index lines.
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes and reads tables through the facade's static functions and checks what each cell form,
// column type, index mode and fixed count allows. SetUp makes one empty table held by a value, and
// each test works on that table. The calls name the column before the row; both count from 1,
// while column 0 holds the row names and row 0 the column names. A test formats the columns first,
// then writes cells, then reads or checks them.
class FacadeTables : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        table = VantrixAPI::createTable(0, "Cells", &holder);
    }

    TransientObject holder;
    Table* table = nullptr;
};

TEST_F(FacadeTables, ANewTableIsHeldByTheValueUnderItsName) {
    ASSERT_EQ(holder.getKind(), TransientObject::kindListVar);
    EXPECT_EQ(holder.getTable(), table);
    EXPECT_STREQ(table->name(), "Cells");
}

TEST_F(FacadeTables, CellsAreReadInTheFormsAsked) {
    VantrixAPI::setTableColumnFormat(table, 1, ldtReal, nullptr);
    VantrixAPI::setTableColumnFormat(table, 2, ldtString, nullptr);
    VantrixAPI::setTableColumnFormat(table, 3, ldtInteger, nullptr);
    VantrixAPI::writeValueToTable(table, 1, 1, 3.9);
    // Too large for a 32-bit integer: read as one, the cell reports failure and sets the result to
    // 0 instead of handing out a cut-off number.
    VantrixAPI::writeValueToTable(table, 1, 2, 3e10);
    VantrixAPI::writeValueToTable(table, 2, 1, "north");
    VantrixAPI::writeValueToTable(table, 3, 1, 7);
    int integer = -1;
    EXPECT_TRUE(VantrixAPI::readValueFromTable(table, 1, 1, integer));
    // The fraction is cut off, not rounded: 3.9 gives 3.
    EXPECT_EQ(integer, 3);
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 1, 2, integer));
    EXPECT_EQ(integer, 0);
    double real = 0;
    EXPECT_TRUE(VantrixAPI::readValueFromTable(table, 3, 1, real));
    EXPECT_DOUBLE_EQ(real, 7);
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 2, 1, real));
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 1, 5, real)) << "an empty cell";
    std::string text;
    EXPECT_TRUE(VantrixAPI::readValueFromTable(table, 2, 1, text));
    EXPECT_EQ(text, "north");
    // A void cell reads like one never written, so the text read fails afterwards.
    VantrixAPI::writeVoidToTable(table, 2, 1);
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 2, 1, text));
}

TEST_F(FacadeTables, ATableInACellIsReadBack) {
    Table* inner = VantrixAPI::createTable(ldtReal, "[1 x 1]", nullptr);
    VantrixAPI::writeValueToTable(inner, 1, 1, 2.5);
    VantrixAPI::setTableColumnFormat(table, 1, ldtTable, nullptr);
    VantrixAPI::writeValueToTable(table, 1, 1, inner);
    Table* read = nullptr;
    ASSERT_TRUE(VantrixAPI::readValueFromTable(table, 1, 1, read));
    // The same table comes back, not a copy of it.
    EXPECT_EQ(read, inner);
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 1, 2, read));
}

TEST_F(FacadeTables, TheColumnsAreCheckedAgainstTheTypesExpected) {
    VantrixAPI::setTableColumnFormat(table, 1, ldtReal, "Angle");
    VantrixAPI::setTableColumnFormat(table, 2, ldtString, nullptr);
    VantrixAPI::writeValueToTable(table, 2, 1, "a");
    using Types = std::vector<std::uint8_t>;
    struct Case {
        int columns;
        Types types;
        bool passes;
        const char* refusal;
    };
    // The match is not strict: a real column passes where a length is expected, type 0 accepts the
    // text column, and a column count of 0 passes this table of two. A time is not met by a real,
    // and a third column that was never formatted is reported as void.
    const Case cases[] = {
        {2, {ldtLength, ldtString}, true, ""},
        {2, {ldtReal, 0}, true, ""},
        {0, {ldtReal, ldtString}, true, ""},
        {2,
         {ldtReal, ldtReal},
         false,
         "Wrong data type for column 2: string passed, real expected."},
        {3,
         {ldtReal, ldtString, ldtReal},
         false,
         "Wrong data type for column 3: void passed, real expected."},
        {2, {ldtTime}, false, "Wrong data type for column 1: real passed, time expected."},
    };
    for (const Case& c : cases) {
        TransientObject error;
        EXPECT_EQ(VantrixAPI::checkTableFormat(table, c.columns, c.types, 0, &error), c.passes)
            << c.refusal;
        // A pass leaves the error value void. On a refusal the kind is looked at before the text
        // is read, so an absent error compares as an empty string and fails the check.
        if (c.passes)
            EXPECT_EQ(error.getKind(), TransientObject::kindVoid);
        else
            EXPECT_STREQ(error.getKind() == TransientObject::kindError ? error.getErrorText() : "",
                         c.refusal);
    }
    TransientObject header;
    table->getCell(1, 0, header);
    EXPECT_STREQ(header.getString(), "Angle");
}

TEST_F(FacadeTables, RowNamesAreCheckedAgainstTheIndexModeExpected) {
    VantrixAPI::setTableColumnFormat(table, 1, ldtReal, nullptr);
    const std::vector<std::uint8_t> reals{ldtReal};
    TransientObject error;
    EXPECT_TRUE(VantrixAPI::checkTableFormat(table, 1, reals, 1, &error)) << "an empty table";
    // A written row name is not enough. Once the table has a row, mode 1 is refused until the row
    // index is switched on, and mode -1 is refused after that.
    VantrixAPI::writeValueToTable(table, 0, 1, "Tour");
    VantrixAPI::writeValueToTable(table, 1, 1, 1.0);
    EXPECT_FALSE(VantrixAPI::checkTableFormat(table, 1, reals, 1, &error));
    // The first flag is for the column index, the second for the row index, as the next two checks
    // show.
    VantrixAPI::setTableHeadersActive(table, false, true);
    EXPECT_TRUE(table->format()->hasRowIndex());
    EXPECT_FALSE(table->format()->hasColumnIndex());
    EXPECT_TRUE(VantrixAPI::checkTableFormat(table, 1, reals, 1, &error));
    EXPECT_FALSE(VantrixAPI::checkTableFormat(table, 1, reals, -1, &error));
}

TEST_F(FacadeTables, DimensionsOfZeroOrLessAreNotFixed) {
    VantrixAPI::setTableDimensions(table, 0, 5);
    // A count of 0 is stored as -1, the mark for not fixed, while the 5 rows are kept as given.
    EXPECT_EQ(table->format()->maxColumn(), -1);
    EXPECT_EQ(table->format()->maxRow(), 5);
}

TEST_F(FacadeTables, ClearingEmptiesTheRowsWithTheirNames) {
    VantrixAPI::setTableColumnFormat(table, 1, ldtReal, "Angle");
    VantrixAPI::writeValueToTable(table, 0, 1, "first");
    VantrixAPI::writeValueToTable(table, 1, 1, 1.0);
    VantrixAPI::clearTable(table);
    EXPECT_EQ(table->lastUsedRow(), 0);
    std::string name;
    EXPECT_FALSE(VantrixAPI::readValueFromTable(table, 0, 1, name));
    // Clearing stops at the rows: the column name in row 0 is part of the format and stays.
    TransientObject header;
    table->getCell(1, 0, header);
    EXPECT_STREQ(header.getString(), "Angle");
}

} // namespace
