// What the format dialog changes for each marking, and the range text it shows.
#include "KorvantCore/tableedit/FormatScope.h"

#include "KorvantCore/tableedit/ListEditor.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatScope, TheMarkingGivesTheScopeAndItsRangeText) {
    struct Case {
        std::uint8_t kind;
        CellBlock block;
        bool oneColumn;
        FormatScope::Kind scope;
        const char* range;
    };
    // Blocks give first column, first row, column count and row count, so {2,3,3,3} ends at column
    // 2+3-1=4 and row 3+3-1=5. A star stands for an open end and replaces the count. Column 0
    // alone is the row index, but together with column 1 it counts as ordinary columns; row 0
    // alone is the column index. With oneColumn set, marking column 1 means the whole list.
    const Case cases[] = {
        {ListEditor::cellsMarked, {2, 3, 3, 3}, false, FormatScope::cells, "{2,3}..{4,5}"},
        {ListEditor::cellsMarked, {2, 3, 1, 1}, false, FormatScope::cells, "{2,3}"},
        {ListEditor::allMarked, {1, 1, 4, 9}, false, FormatScope::wholeList, "{1,1}..{*,*}"},
        {ListEditor::columnsMarked, {2, 1, 2, 9}, false, FormatScope::columns, "{2,1}..{3,*}"},
        {ListEditor::columnsMarked, {5, 1, 1, 9}, false, FormatScope::columns, "{5,1}..{5,*}"},
        {ListEditor::columnsMarked, {1, 1, 1, 9}, true, FormatScope::wholeList, "{1,1}..{*,*}"},
        {ListEditor::columnsMarked, {0, 1, 1, 9}, false, FormatScope::rowIndex, "{0,0}..{0,*}"},
        {ListEditor::columnsMarked, {0, 1, 2, 9}, false, FormatScope::columns, "{0,1}..{1,*}"},
        {ListEditor::rowsMarked, {1, 2, 5, 3}, false, FormatScope::rows, "{1,2}..{*,4}"},
        {ListEditor::rowsMarked, {1, 0, 5, 1}, false, FormatScope::columnIndex, "{0,0}..{*,0}"},
        {ListEditor::cellsMarked,
         {2000000000, 2000000000, 30000, 30000},
         false,
         FormatScope::cells,
         "{2000000000,2000000000}..{2000029999,2000029999}"},
    };
    for (const Case& test : cases) {
        const FormatScope::Kind scope = FormatScope::of(test.kind, test.block, test.oneColumn);
        EXPECT_EQ(scope, test.scope) << test.range;
        // The text is built from the computed scope, so a wrong scope usually fails here as well.
        EXPECT_EQ(FormatScope::rangeText(scope, test.block), test.range);
    }
}

TEST(FormatScope, OnlyListColumnsAndIndexesHaveADataTypeAndOnlyTheyAndTheRowIndexADimension) {
    const FormatScope::Kind all[] = {FormatScope::wholeList,   FormatScope::columns,
                                     FormatScope::rows,        FormatScope::cells,
                                     FormatScope::columnIndex, FormatScope::rowIndex};
    // Both arrays follow the order of the kinds above, index by index, and the loop runs over
    // exactly six entries; a new kind has to be added to all three and to the limit. The column
    // index is the one kind where the answers differ: it has a data type but no dimension.
    const bool dataType[] = {true, true, false, false, true, true};
    const bool dimension[] = {true, true, false, false, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(FormatScope::hasDataType(all[i]), dataType[i]) << all[i];
        EXPECT_EQ(FormatScope::hasDimension(all[i]), dimension[i]) << all[i];
    }
}

} // namespace
