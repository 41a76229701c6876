// Column layouts that objects ask of their tables: formatting a table and checking a table
// that a user retyped.
#include "KorvantCore/lists/TableColumnSpec.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <string>

namespace table_column_spec_test {

// Each row gives the column, its type, a width, the German and the English name, and further
// accepted types. A width of -1 leaves the choice to the type, which yields 6, 8 and 12 in the
// first test.
constexpr TableColumnSpec::Row threeColumns[] = {
    {1, ldtInteger, -1, "Anzahl", "Count", {}},
    {2, ldtString, -1, "Name", "Name", {}},
    {3, ldtTime, -1, "Dauer", "Duration", {}},
};

class TableColumnSpecTest : public BoxesOff {
protected:
    // The base fixture is set up first and torn down last, so message boxes are already off while
    // the lists core starts.
    void SetUp() override {
        BoxesOff::SetUp();
        startListsCore();
    }
    void TearDown() override {
        modelLanguage = memberEnglish;
        BoxesOff::TearDown();
    }
    std::string text(std::int32_t column, std::int32_t row) const {
        TransientObject value;
        table.getCell(column, row, value);
        std::string printed;
        value.printOn(printed);
        return printed;
    }

    // The order of these two members matters: layout keeps working on the table whose address it
    // receives, and members are constructed in the order of their declaration.
    Table table{nullptr, List::copyMode};
    TableColumnSpec layout{&table, threeColumns};
};

TEST_F(TableColumnSpecTest, ANewTableTakesTheTypesDefaultWidthsAndNames) {
    layout.apply();
    struct Column {
        std::uint8_t type;
        std::int16_t width;
        const char* name;
    };
    const Column expected[] = {
        {ldtInteger, 6, "Count"}, {ldtString, 8, "Name"}, {ldtTime, 12, "Duration"}};
    std::int32_t column = 1;
    for (const Column& c : expected) {
        SCOPED_TRACE(column);
        CellFormat format;
        table.getFormat(format, column, 1);
        EXPECT_EQ(format.dataType, c.type);
        EXPECT_EQ(format.width, c.width);
        EXPECT_EQ(text(column, 0), c.name);
        ++column;
    }
    EXPECT_FALSE(layout.hasTypeMismatch());
}

TEST_F(TableColumnSpecTest, AGermanModelNamesTheColumnsInGerman) {
    modelLanguage = memberGerman;
    layout.apply();
    EXPECT_EQ(text(3, 0), "Dauer");
}

TEST_F(TableColumnSpecTest, ARetypedColumnIsReportedWithTheTypesPassedAndExpected) {
    layout.apply();
    table.setColumnDataType(2, ldtReal);
    EXPECT_TRUE(layout.hasTypeMismatch());
    // columnTypeAccepted counts the rows of the layout from 0, while the message counts table
    // columns from 1. Index 1 is therefore the column that the message calls column 2.
    EXPECT_TRUE(layout.columnTypeAccepted(0));
    EXPECT_FALSE(layout.columnTypeAccepted(1));
    TransientObject result;
    ASSERT_TRUE(layout.reportTypeMismatch(result));
    std::string message;
    result.printOn(message);
    EXPECT_EQ(message, "Wrong data type for column 2: real passed, string expected.");
}

TEST_F(TableColumnSpecTest, AnAcceptedTypeFitsAndNamesItselfAmongTheExpected) {
    constexpr TableColumnSpec::Row either[] = {{1, ldtString, -1, nullptr, nullptr, {ldtObject}}};
    // This local layout hides the fixture's one of the same name. Its row accepts an object beside
    // the string, and both types appear in the expected part of the message.
    TableColumnSpec layout(&table, either);
    layout.apply();
    table.setColumnDataType(1, ldtObject);
    EXPECT_FALSE(layout.hasTypeMismatch());
    table.setColumnDataType(1, ldtInteger);
    TransientObject result;
    ASSERT_TRUE(layout.reportTypeMismatch(result));
    std::string message;
    result.printOn(message);
    EXPECT_EQ(message, "Wrong data type for column 1: integer passed, string/object expected.");
}

TEST_F(TableColumnSpecTest, ATableWithDataIsKeptWhenTheUserIsNotAsked) {
    table.setColumnDataType(1, ldtString);
    TransientObject cell;
    cell.setString("kept");
    table.setCell(1, 1, cell, false);
    // The table has a string column where the layout wants an integer, so a change is due. The
    // third argument makes this layout ask before data are lost, and a No leaves the table
    // untouched.
    TableColumnSpec asking(&table, threeColumns, true);
    EXPECT_FALSE(asking.applyIfNeeded(1)) << "without boxes the question is answered No";
    EXPECT_EQ(text(1, 1), "kept");
    EXPECT_TRUE(layout.applyIfNeeded(1));
    TransientObject deleted;
    table.getCell(1, 1, deleted);
    EXPECT_EQ(deleted.getKind(), TransientObject::kindVoid) << "mode 1 deletes the contents";
    // Mode 0 formats when the types do not fit. The call with mode 1 has just made them fit, so
    // this one has nothing to do and answers false; the order of the calls is part of the test.
    EXPECT_FALSE(layout.applyIfNeeded(0)) << "the types fit now";
    EXPECT_TRUE(layout.applyIfNeeded(2)) << "mode 2 formats all the same";
}

} // namespace table_column_spec_test
