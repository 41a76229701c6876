// The list format dialog's logic: what it shows for the marked scope, the changes it makes of
// the controls to the list, the columns, the rows and the cells, data type changes, and new
// fixed dimensions that would leave data outside (message boxes off: the question answers No).
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/FormatScope.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListFormatFields.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Red sits in the lowest byte of a colour value, so yellow, which is red plus green, fills the two
// lowest bytes.
constexpr std::uint32_t formatRed = 0x0000FF;
constexpr std::uint32_t formatYellow = 0x00FFFF;

// Each test gets a fresh String table, marks a part of it in an editor, takes the dialog's fields
// from fillFormat(), changes some and hands them to applyFormat(). The results are then read from
// the table and its format, not from the fields.
class ListFormatDialogTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        // With the flags cleared, a test that needs an index line or a certain place for the
        // column names sets the flag for it itself.
        table->format()->setFlags(0);
    }
    void TearDown() override {
        TableEditorTest::TearDown();
        table.reset();
    }

    // The value is written as a string whatever the column's type, and row 0 or column 0 reaches
    // the index lines.
    void put(std::int32_t column, std::int32_t row, const char* text) {
        TransientObject value;
        value.setString(text);
        table->setCell(column, row, value, false);
    }
    // The cell asked for need not hold a value: the column and row tests read formats from cells
    // that were never filled.
    CellFormat formatOf(std::int32_t column, std::int32_t row) const {
        CellFormat format;
        table->getFormat(format, column, row);
        return format;
    }
    // The search covers all output captured so far, so a message from an earlier step of the same
    // test counts too.
    bool said(const char* text) const { return console.output.find(text) != std::string::npos; }

    std::unique_ptr<Table> table;
};

struct ScopeCase {
    const char* name;
    // A block is the first column, the first row, the number of columns and the number of rows.
    CellBlock block;
    std::uint8_t kind;
    int scope;
    const char* range;
    bool dimensionPage;
    bool dataTypePage;
    bool flowEnabled;
    bool indexOptions;
};

class FormatScopes : public ListFormatDialogTest, public testing::WithParamInterface<ScopeCase> {};

TEST_P(FormatScopes, FillingShowsTheScopesRangeAndPages) {
    const ScopeCase& test = GetParam();
    ListEditor& editor = openEditor(*table);
    editor.setSelection(test.block, test.kind);
    // The scope is worked out from the marking when the fields are filled, so the editor's own
    // scope is read after this call and must agree with the one in the fields.
    const ListFormatFields fields = editor.fillFormat();
    EXPECT_EQ(editor.formatScope(), test.scope);
    EXPECT_EQ(fields.scope, test.scope);
    EXPECT_EQ(fields.range, test.range);
    EXPECT_EQ(fields.dimensionPage, test.dimensionPage);
    EXPECT_EQ(fields.dataTypePage, test.dataTypePage);
    EXPECT_EQ(fields.flowEnabled, test.flowEnabled);
    EXPECT_EQ(fields.indexOptionsShown, test.indexOptions);
    // Only the list's own class shows whether the column index belongs to the contents.
    EXPECT_EQ(fields.indexInContentsShown, test.scope == FormatScope::wholeList);
}

// The last cell of a range is start plus count minus one: {2,3,2,2} ends at column 3 and row 4.
// For marked columns or rows the open end is shown as *, whatever count the block has. A block
// that starts in column 0 or row 0 means an index line instead, and its range starts at {0,0}
// although the block {0,1,1,9} starts in row 1.
INSTANTIATE_TEST_SUITE_P(Markings, FormatScopes,
                         testing::Values(ScopeCase{"Cells",
                                                   {2, 3, 2, 2},
                                                   ListEditor::cellsMarked,
                                                   FormatScope::cells,
                                                   "{2,3}..{3,4}",
                                                   false,
                                                   false,
                                                   false,
                                                   false},
                                         ScopeCase{"All",
                                                   {1, 1, 5, 5},
                                                   ListEditor::allMarked,
                                                   FormatScope::wholeList,
                                                   "{1,1}..{*,*}",
                                                   true,
                                                   true,
                                                   true,
                                                   false},
                                         ScopeCase{"Columns",
                                                   {2, 1, 2, 9},
                                                   ListEditor::columnsMarked,
                                                   FormatScope::columns,
                                                   "{2,1}..{3,*}",
                                                   true,
                                                   true,
                                                   false,
                                                   false},
                                         ScopeCase{"Rows",
                                                   {1, 4, 9, 1},
                                                   ListEditor::rowsMarked,
                                                   FormatScope::rows,
                                                   "{1,4}..{*,4}",
                                                   false,
                                                   false,
                                                   false,
                                                   false},
                                         ScopeCase{"RowIndex",
                                                   {0, 1, 1, 9},
                                                   ListEditor::columnsMarked,
                                                   FormatScope::rowIndex,
                                                   "{0,0}..{0,*}",
                                                   true,
                                                   true,
                                                   false,
                                                   true},
                                         ScopeCase{"ColumnIndex",
                                                   {1, 0, 9, 1},
                                                   ListEditor::rowsMarked,
                                                   FormatScope::columnIndex,
                                                   "{0,0}..{*,0}",
                                                   false,
                                                   true,
                                                   false,
                                                   true}),
                         [](const testing::TestParamInfo<ScopeCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ListFormatDialogTest, FillingColumnsShowsTheFirstMarkedColumnsFormat) {
    table->setColumnDataType(2, ldtReal);
    table->setColumnFormatString(2, "10.3");
    table->setColumnWidth(2, 12);
    // The dialog counts alignments from 0 and the format counts justifications from 1, so
    // justification 3 is shown as alignment 2. The tests that apply an alignment expect the same
    // step of one.
    table->format()->setColumnJustification(2, 3);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 2, 9}, ListEditor::columnsMarked);
    const ListFormatFields fields = editor.fillFormat();
    EXPECT_EQ(fields.alignment, 2);
    EXPECT_EQ(fields.width, "12");
    ASSERT_EQ(fields.typeNames.size(), 17u);
    // typePosition is a place in typeNames, so the type is checked through the name found there.
    EXPECT_EQ(fields.typeNames[fields.typePosition], "Real");
    EXPECT_EQ(fields.typeNames.back(), "DateTime");
    EXPECT_TRUE(fields.typeEnabled);
    EXPECT_EQ(fields.formatString, "10.3");
    EXPECT_TRUE(fields.formatStringShown);
    EXPECT_FALSE(fields.commonFormatShown);
}

TEST_F(ListFormatDialogTest, ApplyingToColumnsChangesEachMarkedColumnAndCapsTheWidth) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 2, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.fillFormat();
    fields.alignment = 2;
    fields.fontColour = formatRed;
    // The width is typed text. 500 is above the limit and is stored as 180 without the change
    // being refused.
    fields.width = "500";
    fields.editorReadOnly = true;
    ASSERT_TRUE(editor.applyFormat(fields));
    for (std::int32_t column : {2, 3}) {
        const CellFormat format = formatOf(column, 5);
        EXPECT_EQ(format.justification, 3) << column;
        EXPECT_EQ(format.fontColour, formatRed) << column;
        EXPECT_EQ(format.permission, CellFormat::readOnlyPermission) << column;
        EXPECT_EQ(table->format()->getColumnWidth(column), 180) << column;
    }
    // Columns 1 and 4 lie directly beside the marked columns 2 and 3, so a range that is one too
    // long at either end shows up here. They keep the width 20 of an untouched column.
    for (std::int32_t column : {1, 4}) {
        EXPECT_NE(formatOf(column, 5).fontColour, formatRed) << column;
        EXPECT_EQ(table->format()->getColumnWidth(column), 20) << column;
    }
}

TEST_F(ListFormatDialogTest, AWidthOfZeroOrBelowIsIgnored) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    // None of these texts gives a usable width, "abc" because it holds no number. applyFormat()
    // still succeeds, so such a width is skipped and is not an error, and the column stays at 20.
    for (const char* width : {"0", "-4", "abc"}) {
        ListFormatFields fields = editor.fillFormat();
        fields.width = width;
        ASSERT_TRUE(editor.applyFormat(fields));
        EXPECT_EQ(table->format()->getColumnWidth(2), 20) << width;
    }
}

TEST_F(ListFormatDialogTest, ApplyingToRowsAndToCellsChangesOnlyThoseMarked) {
    ListEditor& editor = openEditor(*table);
    // Two rows from row 2 on are marked, so rows 2 and 3 turn yellow, while rows 1 and 4 on either
    // side must not.
    editor.setSelection({1, 2, 9, 2}, ListEditor::rowsMarked);
    ListFormatFields rows = editor.fillFormat();
    rows.backgroundColour = formatYellow;
    ASSERT_TRUE(editor.applyFormat(rows));
    EXPECT_EQ(formatOf(1, 2).fieldColour, formatYellow);
    EXPECT_EQ(formatOf(7, 3).fieldColour, formatYellow);
    EXPECT_NE(formatOf(1, 4).fieldColour, formatYellow);
    EXPECT_NE(formatOf(1, 1).fieldColour, formatYellow);

    // This block covers columns 2 and 3 of row 5 only. The font is checked in the next row and in
    // the next column, so a change that spread over the whole row or column would be noticed.
    editor.setSelection({2, 5, 2, 1}, ListEditor::cellsMarked);
    ListFormatFields cells = editor.fillFormat();
    EXPECT_EQ(cells.scope, FormatScope::cells);
    cells.fontSize = 2;
    ASSERT_TRUE(editor.applyFormat(cells));
    EXPECT_EQ(formatOf(2, 5).font, 2);
    EXPECT_EQ(formatOf(3, 5).font, 2);
    EXPECT_NE(formatOf(2, 6).font, 2);
    EXPECT_NE(formatOf(4, 5).font, 2);
    // The row's colour is kept where the cells changed.
    EXPECT_NE(formatOf(2, 5).fieldColour, formatYellow);
}

TEST_F(ListFormatDialogTest, ApplyingToTheWholeListSetsItsDefaultsAndInformationFlowPermission) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    fields.alignment = 1;
    fields.flowReadOnly = true;
    // Turning the value round, instead of setting a fixed one, makes sure that there is a change
    // to apply, whichever value the dialog showed.
    fields.indexInContents = !fields.indexInContents;
    const bool inContents = fields.indexInContents;
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_EQ(table->format()->defaultJustification(), 2);
    EXPECT_EQ(table->format()->interfacePermission(), CellFormat::readOnlyPermission);
    EXPECT_EQ(table->format()->columnIndexInContents(), inContents);
    // A second fill reads the list again, so the values must have reached the format and are
    // mapped back: alignment 1 is stored as justification 2 and shown as 1 again.
    const ListFormatFields again = editor.fillFormat();
    EXPECT_EQ(again.alignment, 1);
    EXPECT_TRUE(again.flowReadOnly);
}

// The origin keeps its column names in its format, which a derived table with cells of its own
// shares with them. Moving the names into the contents in the dialog tells the origin's owner,
// so that the derived table takes own names instead of the origin's.
TEST_F(ListFormatDialogTest, MovingTheColumnIndexIntoTheContentsTellsTheOwner) {
    TestListOwner owner("Thing");
    table->setOwner(&owner);
    // With this flag the column names are kept in the format and not among the cells, which is why
    // the dialog shows indexInContents as false below. The flag is set before the name is written,
    // so "Part" goes to the format.
    table->format()->setFlags(ListFormat::oldColumnIndexContentsFlag);
    put(1, 0, "Part");
    put(1, 1, "x");
    Table derived(table.get(), List::derived);
    TransientObject value;
    value.setString("y");
    // Writing a cell gives the derived table contents of its own, while its column names are still
    // shared with the origin. Both halves are asserted, because the test means nothing without
    // this mixed state.
    derived.setCell(1, 2, value, false);
    ASSERT_TRUE(derived.ownsContents());
    ASSERT_TRUE(derived.headerShared());
    // The owner reaches the derived table through this list, so the table must be entered here
    // before the format is applied.
    owner.derived.push_back(&derived);

    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    ASSERT_TRUE(fields.indexInContentsShown);
    ASSERT_FALSE(fields.indexInContents);
    fields.indexInContents = true;
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_TRUE(table->format()->columnIndexInContents());
    // Sharing has ended, yet the derived table still answers "Part" for its first column, so the
    // name was taken over and not lost.
    EXPECT_FALSE(derived.headerShared());
    EXPECT_EQ(cellText(derived, 1, 0), "Part");
    // The owner is a local object and ends with this test, while the table lives until TearDown().
    // Without this line the table would keep a pointer to a destroyed owner.
    table->setOwner(nullptr);
}

struct RefusedCase {
    const char* name;
    std::uint8_t type;
    const char* formatString;
    const char* message;
};

class RefusedFormatStrings : public ListFormatDialogTest,
                             public testing::WithParamInterface<RefusedCase> {};

// A valid alignment change is sent together with the bad format string. Had it been applied, the
// justification would be 3, so the check below shows that the string is tested before anything is
// changed. The column also keeps its type.
TEST_P(RefusedFormatStrings, SayWhyAndChangeNothing) {
    const RefusedCase& test = GetParam();
    table->setColumnDataType(2, test.type);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.fillFormat();
    fields.formatString = test.formatString;
    fields.alignment = 2;
    EXPECT_FALSE(editor.applyFormat(fields));
    EXPECT_TRUE(said(test.message)) << console.output;
    EXPECT_NE(formatOf(2, 1).justification, 3);
    EXPECT_EQ(table->format()->getColumnDataType(2), test.type);
}

// Each case leads to a different message, here as the text the user gets instead of the message
// number.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedFormatStrings,
    testing::Values(
        RefusedCase{"PrecisionNotBelowWidth", ldtReal, "10.10", "Format string: Not long enough."},
        RefusedCase{"PointAtTheEnd", ldtReal, "12.",
                    "Format string: Digit(s) after the decimal point are missing."},
        RefusedCase{"DigitInString", ldtString, "A1", "Format string: Format error."},
        RefusedCase{"LetterInReal", ldtReal, "1x", "Format string: Invalid character."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ListFormatDialogTest, AcceptedFormatStringIsStoredForTheColumn) {
    table->setColumnDataType(2, ldtInteger);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.fillFormat();
    // COLOR is a format of Integer columns; a Real column would refuse it for its letters, so the
    // check has to use the column's type and not that of the String table.
    fields.formatString = "COLOR";
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_STREQ(table->format()->getColumnFormatString(2), "COLOR");
}

TEST_F(ListFormatDialogTest, ChoosingAnotherTypeShowsItsControlsAndDefaultFormatString) {
    table->setColumnDataType(2, ldtReal);
    table->setColumnFormatString(2, "10.3");
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    // Each call below starts from these same fields, so the results do not build on one another.
    const ListFormatFields shown = editor.fillFormat();

    // Position 10 is Money, and its default -15.2 replaces the 10.3 shown for Real.
    const ListFormatFields money = editor.onFormatDataTypeChanged(shown, 10);
    EXPECT_EQ(money.typePosition, 10);
    EXPECT_EQ(money.formatString, "-15.2");
    EXPECT_TRUE(money.formatStringShown);

    const ListFormatFields boolean = editor.onFormatDataTypeChanged(shown, 0);
    EXPECT_FALSE(boolean.formatStringShown);
    EXPECT_FALSE(boolean.commonFormatShown);

    // Position 5 is Table. Its lists take no format string, so the common format box is shown
    // instead, and it starts ticked.
    const ListFormatFields nested = editor.onFormatDataTypeChanged(shown, 5);
    EXPECT_TRUE(nested.commonFormatShown);
    EXPECT_TRUE(nested.commonFormat);
    EXPECT_FALSE(nested.formatStringShown);

    // The type it has keeps its own format string.
    EXPECT_EQ(editor.onFormatDataTypeChanged(shown, 2).formatString, "10.3");
}

TEST_F(ListFormatDialogTest, ATypeChangeConvertsTheColumnsCells) {
    put(2, 1, "12");
    put(2, 2, "7");
    put(3, 1, "stays");
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    // Position 1 is Integer. The choice changes only the fields; the cells are converted by
    // applyFormat().
    ListFormatFields fields = editor.onFormatDataTypeChanged(editor.fillFormat(), 1);
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_EQ(table->format()->getColumnDataType(2), ldtInteger);
    TransientObject cell;
    table->getCell(2, 1, cell);
    // The kind is checked as well as the text, because "12" looks the same whether the cell holds
    // a string or an integer.
    EXPECT_EQ(cell.getKind(), TransientObject::kindInteger);
    EXPECT_EQ(cellText(*table, 2, 1), "12");
    EXPECT_EQ(cellText(*table, 2, 2), "7");
    EXPECT_EQ(cellText(*table, 3, 1), "stays");
}

TEST_F(ListFormatDialogTest, ATableTypedColumnGetsAFormatListSharingItsFormat) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.onFormatDataTypeChanged(editor.fillFormat(), 5);
    // The box starts ticked, so it is cleared here to get lists with formats of their own. This is
    // stored as a missing jointFormatFlag in the column's prototype list, and the next fill reads
    // it back as an unticked box.
    fields.commonFormat = false;
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_EQ(table->format()->getColumnDataType(2), ldtTable);
    const Object* prototype = table->format()->getColumnPrototype(2);
    ASSERT_NE(prototype, nullptr);
    // The class is asserted before the cast, since static_cast itself checks nothing.
    ASSERT_TRUE(prototype->isKindOf(List::Class()));
    EXPECT_FALSE(static_cast<const List*>(prototype)->ownershipFlags() & List::jointFormatFlag);
    const ListFormatFields again = editor.fillFormat();
    EXPECT_TRUE(again.commonFormatShown);
    EXPECT_FALSE(again.commonFormat);
}

// The nested-list page edits a working copy of the column's nested lists' format; applying
// takes the copy, also when nothing else of the column changed.
TEST_F(ListFormatDialogTest, TheNestedListsFormatIsEditedInAWorkingCopyThatApplyTakes) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 1, 1, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.fillFormat();
    EXPECT_FALSE(fields.nestedListPage);
    EXPECT_EQ(editor.formatSubList(), nullptr);
    // Choosing Table is enough to make a working list, before anything is applied. The column gets
    // its own prototype only with the applyFormat() below.
    fields = editor.onFormatDataTypeChanged(fields, 5);
    EXPECT_TRUE(fields.nestedListPage);
    EXPECT_EQ(fields.nestedListTitle, "Table");
    ASSERT_NE(editor.formatSubList(), nullptr);
    EXPECT_TRUE(editor.formatSubList()->isKindOf(Table::Class()));
    ASSERT_TRUE(editor.applyFormat(fields));

    // Filling again makes a new working copy from the prototype that the column has now, so the
    // pointer is fetched after this call.
    fields = editor.fillFormat();
    List* working = editor.formatSubList();
    ASSERT_NE(working, nullptr);
    const auto* nested = static_cast<const List*>(table->format()->getColumnPrototype(2));
    EXPECT_NE(working, nested) << "a copy, not the column's own";
    // The width goes into the copy only. The column's own list must not show 33 until
    // applyFormat() takes the copy over.
    working->format()->setColumnWidth(3, 33);
    EXPECT_NE(nested->format()->getColumnWidth(3), 33);
    ASSERT_TRUE(editor.applyFormat(fields));
    // The prototype is fetched again, because applying may put another list in its place and the
    // earlier pointer would then be stale.
    nested = static_cast<const List*>(table->format()->getColumnPrototype(2));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->format()->getColumnWidth(3), 33);

    // Position 3 is String. Changing to a type without nested lists drops the working copy at
    // once, without an apply.
    fields = editor.onFormatDataTypeChanged(editor.fillFormat(), 3);
    EXPECT_FALSE(fields.nestedListPage);
    EXPECT_EQ(editor.formatSubList(), nullptr) << "a String column has no nested lists";
}

// Two rows are asked for while the data reaches row 4, so the question comes up and is answered
// No. That answer cancels the new dimension only: applyFormat() still returns true, the row limit
// stays at -1, which means unlimited and is shown as an empty field, and the new alignment is
// stored.
TEST_F(ListFormatDialogTest, FewerRowsThanTheDataAsksAndNoKeepsEveryCell) {
    for (std::int32_t row = 1; row <= 4; ++row)
        put(1, row, "data");
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    EXPECT_EQ(fields.rows, "");
    fields.rows = "2";
    fields.alignment = 2;
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_TRUE(said("The data outside of the new list dimension will be lost.")) << console.output;
    EXPECT_EQ(table->format()->maxRow(), -1);
    for (std::int32_t row = 1; row <= 4; ++row)
        EXPECT_EQ(cellText(*table, 1, row), "data") << row;
    // The other changes are made.
    EXPECT_EQ(table->format()->defaultJustification(), 3);
}

TEST_F(ListFormatDialogTest, DimensionsTheDataFitsAreSetWithoutAsking) {
    // The only cell lies exactly in the corner of the new size of 2 columns and 3 rows. The limits
    // include their last row and column, so nothing falls outside and no question is asked.
    put(2, 3, "data");
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    fields.rows = "3";
    fields.columns = "2";
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_FALSE(said("dimension")) << console.output;
    EXPECT_EQ(table->format()->maxRow(), 3);
    EXPECT_EQ(table->format()->maxColumn(), 2);
    EXPECT_EQ(cellText(*table, 2, 3), "data");
    const ListFormatFields again = editor.fillFormat();
    EXPECT_EQ(again.rows, "3");
    EXPECT_EQ(again.columns, "2");
    // Empty means unlimited again.
    ListFormatFields unlimited = again;
    // An empty field and a typed 0 both mean no limit, and both are stored as -1.
    unlimited.rows = "";
    unlimited.columns = "0";
    ASSERT_TRUE(editor.applyFormat(unlimited));
    EXPECT_EQ(table->format()->maxRow(), -1);
    EXPECT_EQ(table->format()->maxColumn(), -1);
}

// A table whose contents refuse every change of the list's data type.
class TypeRefusingTable : public Table {
public:
    using Table::Table;

protected:
    // Only a change that is for the whole list and also carries the data type is refused; any
    // other goes on to the table as usual. The base is not called for a refused change, so the
    // table stays as it was.
    bool applyFormatChange(const FormatChange& change) override {
        return !(change.wholeList && (change.mask & FormatChange::dataType)) &&
               Table::applyFormatChange(change);
    }
};

TEST_F(ListFormatDialogTest, ARefusedListChangeLeavesPermissionAndDimensionsAlone) {
    TypeRefusingTable refusing(nullptr, List::copyMode);
    refusing.setDataType(ldtString);
    ListEditor& editor = openEditor(refusing);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    // Position 1 makes this a change from String to Integer for the whole list, which is the one
    // kind of change this table refuses.
    ListFormatFields fields = editor.onFormatDataTypeChanged(editor.fillFormat(), 1);
    fields.flowReadOnly = true;
    fields.rows = "3";
    fields.columns = "2";
    // The fields also ask for a read-only flow, three rows and two columns, all of which could be
    // set. They must stay unset, so applyFormat() has to make the change to the list first and
    // stop when it is refused.
    EXPECT_FALSE(editor.applyFormat(fields));
    EXPECT_NE(refusing.format()->interfacePermission(), CellFormat::readOnlyPermission);
    EXPECT_EQ(refusing.format()->maxRow(), -1);
    EXPECT_EQ(refusing.format()->maxColumn(), -1);
}

TEST_F(ListFormatDialogTest, ARefusedIndexLineChangeIsReportedAsFailed) {
    // The row index is switched on first, and its entries stand in column 0. The same key in rows
    // 1 and 2 is allowed as long as the index need not be unique.
    table->format()->setFlags(ListFormat::rowIndexFlag);
    put(0, 1, "key");
    put(0, 2, "key");
    ListEditor& editor = openEditor(*table);
    editor.setSelection({0, 1, 1, 9}, ListEditor::columnsMarked);
    ListFormatFields fields = editor.fillFormat();
    ASSERT_TRUE(fields.indexOptionsShown);
    fields.uniqueKey = true;
    EXPECT_FALSE(editor.applyFormat(fields)) << "the repeated key refuses a unique index";
    // The fields are filled anew, so this reads the list's state and not the box ticked above: the
    // refused option was not stored.
    EXPECT_FALSE(editor.fillFormat().uniqueKey);
}

TEST_F(ListFormatDialogTest, UnlimitedColumnsHeldAsZeroAreNoChange) {
    // Rows beyond the fixed count, as an old file may hold them: only a change asks about them.
    for (std::int32_t row = 1; row <= 4; ++row)
        put(1, row, "data");
    // The limits are set directly on the format, past the dialog and its question, so rows 3 and 4
    // keep their data although the limit is 2.
    table->format()->setMaxColumn(0);
    table->format()->setMaxRow(2);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 5, 5}, ListEditor::allMarked);
    ListFormatFields fields = editor.fillFormat();
    // A stored 0 is shown as an empty field, just as -1 is. If the empty field were read back as
    // -1 and compared with the 0 as a plain number, it would count as a new dimension, and the
    // question about rows 3 and 4 would appear although only the alignment was changed.
    ASSERT_EQ(fields.columns, "");
    ASSERT_EQ(fields.rows, "2");
    fields.alignment = 2;
    ASSERT_TRUE(editor.applyFormat(fields));
    EXPECT_FALSE(said("dimension")) << console.output;
    // The stored 0 stays a 0 and is not rewritten as -1, and the limit of 2 rows stays too, while
    // the alignment does get through.
    EXPECT_EQ(table->format()->maxColumn(), 0);
    EXPECT_EQ(table->format()->maxRow(), 2);
    EXPECT_EQ(table->format()->defaultJustification(), 3);
}

} // namespace
