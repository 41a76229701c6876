// The columns an HTML table of a list shows, chosen by the arguments' texts.
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Provides the table from which the columns are chosen. Its row index is not shown at first, so
// column 0 is out of range until a test switches it on.
class ListHtmlColumnsTest : public testing::Test {
protected:
    // Four columns named A to D, one row of values.
    void SetUp() override {
        startListsCore();
        const char* names[] = {"A", "B", "C", "D"};
        // Row 0 takes the names, which is where "#C" finds column 3. The same value object is then
        // reused for the integer of row 1.
        for (std::int32_t column = 1; column <= 4; ++column) {
            TransientObject value;
            value.setString(names[column - 1]);
            table.setCell(column, 0, value, false);
            value.setInteger(column);
            table.setCell(column, 1, value, false);
        }
    }

    Table table{nullptr, List::copyMode};
};

// One choice of columns and its outcome. A message of 0 means success, and only then do the
// columns count; console text can appear even with success, as for "3x".
struct SelectionCase {
    std::vector<std::string> arguments;
    std::uint32_t message;
    std::vector<std::int32_t> columns;
    std::string console;
};

TEST_F(ListHtmlColumnsTest, TheArgumentsNameTheShownColumnsOrTheirFault) {
    // Columns come out in the order of the arguments, and a lone "*" is the last column, so {"*",
    // "1"} gives 4 and then 1. A first argument that is no selection passes as a caption and
    // leaves all four columns, which holds even for "3x"; in second place such a text is refused
    // with 9450. An empty text is refused even in first place.
    const SelectionCase cases[] = {
        {{}, 0, {1, 2, 3, 4}, ""},
        {{"Caption"}, 0, {1, 2, 3, 4}, ""},
        {{"Caption", "2..*"}, 0, {2, 3, 4}, ""},
        {{"*", "1"}, 0, {4, 1}, ""},
        {{"*..2", "3.."}, 0, {1, 2, 3, 4}, ""},
        {{"#C", "#A"}, 0, {3, 1}, ""},
        {{"0"}, 8478, {}, "HTML generation: column number out of range: 0\n"},
        {{"5"}, 8478, {}, "HTML generation: column number out of range: 5\n"},
        {{"0..2"},
         8478,
         {},
         "HTML generation: first column number of column range out of range: 0..2\n"},
        {{"2..9"},
         8478,
         {},
         "HTML generation: last column number of column range out of range: 2..9\n"},
        {{"#E"}, 9181, {}, "HTML generation: invalid column index name: \"E\"\n"},
        {{"Caption", "x"},
         9450,
         {},
         "HTML generation: not a valid column index name, column number or column number "
         "range: \"x\"\n"},
        {{"3x"},
         0,
         {1, 2, 3, 4},
         "HTML generation: invalid column number or range entry with beginning digits: "
         "\"3x\"\n"},
        {{"Caption", "2..*x"},
         9450,
         {},
         "HTML generation: invalid column range entry with asterisk at the end: "
         "\"2..*x\"\n"
         "HTML generation: not a valid column index name, column number or column number "
         "range: \"2..*x\"\n"},
        {{"2..3y"},
         0,
         {1, 2, 3, 4},
         "HTML generation: invalid column range entry with digits at the end: "
         "\"2..3y\"\n"},
        {{""},
         9450,
         {},
         "HTML generation: invalid column entry: empty string\n"
         "HTML generation: not a valid column index name, column number or column number "
         "range: \"\"\n"},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("none") : c.arguments.front());
        // A new recorder for each case, so that its output holds the lines of this case alone.
        ConsoleRecorder console;
        std::vector<std::int32_t> columns;
        EXPECT_EQ(table.selectHtmlColumns(c.arguments, columns), c.message);
        // After a refusal the vector is not looked at, so callers should not count on what it then
        // holds.
        if (c.message == 0)
            EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(console.output, c.console);
    }
}

TEST_F(ListHtmlColumnsTest, WithTheRowIndexShownColumnZeroIsTheFirst) {
    ASSERT_TRUE(table.storeIndexShown(false, true));
    std::vector<std::int32_t> columns;
    // With the row index shown, "0" is valid and an open start begins there, so "*..1" gives 0 and
    // 1. Column 0 is then chosen twice, and duplicates are kept.
    EXPECT_EQ(table.selectHtmlColumns({"0", "*..1"}, columns), 0u);
    EXPECT_EQ(columns, (std::vector<std::int32_t>{0, 0, 1}));
}

TEST_F(ListHtmlColumnsTest, AOneColumnListTakesNoSelection) {
    List_1D list(nullptr, List::copyMode, ldtInteger);
    std::vector<std::int32_t> columns;
    EXPECT_EQ(list.selectHtmlColumns({}, columns), 0u);
    EXPECT_EQ(columns, std::vector<std::int32_t>{1});
    // Even "1", the only column there is, is refused: the fault is making a choice at all.
    EXPECT_EQ(list.selectHtmlColumns({"1"}, columns), 9682u);
}

// The question is answered from the text alone, without a table, so "1..12" counts as a selection
// however many columns a list has.
TEST(ListHtmlColumnSyntaxTest, ColumnSelectionsAreToldFromOtherTexts) {
    for (const char* text : {"#Name", "3", "*", "2..", "2..*", "*..4", "1..12"})
        EXPECT_TRUE(List::isHtmlColumnSelection(text)) << text;
    // A range needs a start, so "..3" fails although "2.." with an open end passes. The last text
    // is all digits and is still no column number, being too long.
    for (const char* text : {"", "Title", "3x", "..3", "2..x", "*x", "1234567890123"})
        EXPECT_FALSE(List::isHtmlColumnSelection(text)) << text;
}

} // namespace
