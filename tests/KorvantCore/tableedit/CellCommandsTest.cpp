// The table editor's cell commands: paste of the cell clipboard tiled over a marked block and
// its refusals, the text paste, select all, and a derived list that keeps its inheritance
// when a clear or a text paste does not go ahead.
#include "KorvantCore/tableedit/CellCommands.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/TablePalette.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/support/RecordedSounds.h"

#include <memory>
#include <string>

namespace {

// Integers: the cell (c, r) holds 10 c + r for columns and rows 1 to 3.
class CellCommandsTest : public TableEditorTest {
protected:
    // The table is built anew before each test body, so a test may change cells, formats and
    // dimensions freely without the next test seeing it.
    void SetUp() override {
        TableEditorTest::SetUp();
        table = filledTable();
    }
    // Builds a list without origin whose nine cells tell their own position: cell (2, 3) holds 23.
    // It hands over ownership, so a test can also swap in a fresh table halfway, as the test for
    // lines inserted into fixed lines does for its second round.
    static std::unique_ptr<Table> filledTable() {
        auto filled = std::make_unique<Table>(nullptr, List::copyMode);
        filled->setDataType(ldtInteger);
        for (std::int32_t column = 1; column <= 3; ++column)
            for (std::int32_t row = 1; row <= 3; ++row)
                put(*filled, column, row, column * 10 + row);
        return filled;
    }
    // The base teardown runs while both lists still exist. After it derived goes before table,
    // because most tests that use derived build it on table.get() and it must not outlive its
    // origin.
    void TearDown() override {
        TableEditorTest::TearDown();
        derived.reset();
        table.reset();
    }

    static void put(List& list, std::int32_t column, std::int32_t row, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        list.setCell(column, row, value, false);
    }
    // Searches all console output gathered since it was last cleared, so a loop over several cases
    // has to clear it first, or a message from an earlier case would count again.
    bool said(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }
    // Copies the block into the cell clipboard.
    static void copy(ListEditor& editor, const CellBlock& block, std::uint8_t kind) {
        // The marking comes first because the copy command takes the marked block. Callers that
        // paste in the same editor mark or move to their target after this call.
        editor.setSelection(block, kind);
        editor.cellCommand(ListEditor::copyCells);
    }

    std::unique_ptr<Table> table;
    std::unique_ptr<Table> derived;
};

// A CellBlock reads column, row, number of columns, number of rows. {4, 5, 4, 3} is therefore
// columns 4 to 7 in rows 5 to 7, and the 2 x 1 source fits into it twice across and three times
// down: six copies of 11, 21.
TEST_F(CellCommandsTest, ATwoByOneClipboardFillsAMarkedFourByThreeBlockTiled) {
    ListEditor& editor = openEditor(*table);
    copy(editor, {1, 1, 2, 1}, ListEditor::cellsMarked);
    editor.setSelection({4, 5, 4, 3}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    for (std::int32_t row = 5; row <= 7; ++row) {
        EXPECT_EQ(cellText(*table, 4, row), "11");
        EXPECT_EQ(cellText(*table, 5, row), "21");
        EXPECT_EQ(cellText(*table, 6, row), "11");
        EXPECT_EQ(cellText(*table, 7, row), "21");
    }
    // Column 8 is the first one past the marked block, so void here shows that the tiling ends at
    // the block's edge.
    EXPECT_EQ(cellText(*table, 8, 5), "void");
}

TEST_F(CellCommandsTest, PastesThatDoNotFitAreRefusedAndWriteNothing) {
    // fixedColumns goes to setDimensions, where -1 leaves the number of columns open. The two
    // kinds say how each block is marked, since the same block can stand for cells, whole columns
    // or whole rows.
    struct Case {
        const char* name;
        CellBlock source;
        std::uint8_t sourceKind;
        CellBlock target;
        std::uint8_t targetKind;
        std::int32_t fixedColumns;
        const char* message;
    };
    // Three columns are no multiple of two, so the first source cannot tile its target. A single
    // marked cell takes the whole source, which from column 4 would reach column 6 of 5. In the
    // third case the kinds differ, columns against rows, although both blocks hold three cells.
    // The last one starts at a row past what a list can have.
    const Case cases[] = {
        {"2 x 1 into 3 x 3",
         {1, 1, 2, 1},
         ListEditor::cellsMarked,
         {5, 5, 3, 3},
         ListEditor::cellsMarked,
         -1,
         "Invalid Paste range."},
        {"3 x 3 at column 4 of 5 fixed",
         {1, 1, 3, 3},
         ListEditor::cellsMarked,
         {4, 5, 1, 1},
         ListEditor::cellsMarked,
         5,
         "Paste beyond the list dimensions."},
        {"whole columns onto rows",
         {1, 1, 1, 3},
         ListEditor::columnsMarked,
         {1, 5, 3, 1},
         ListEditor::rowsMarked,
         -1,
         "Invalid Paste range."},
        {"a huge row",
         {1, 1, 1, 1},
         ListEditor::cellsMarked,
         {1, 2000000000, 1, 1},
         ListEditor::cellsMarked,
         -1,
         "Paste beyond the list dimensions."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the second "Invalid Paste range." could be found in the output of the first
        // case.
        console.output.clear();
        // Runs for each case, also with -1, so that the 5 fixed columns of the second case are
        // lifted again for the third and fourth.
        table->setDimensions(test.fixedColumns, -1);
        ListEditor& editor = openEditor(*table);
        copy(editor, test.source, test.sourceKind);
        // Cleared after the copy and just before the target is marked, so a flag found set
        // afterwards comes from the paste and not from the preparation.
        table->setOwnershipFlag(List::modifiedInEditorFlag, false);
        editor.setSelection(test.target, test.targetKind);
        editor.cellCommand(ListEditor::pasteCells);
        EXPECT_TRUE(said(test.message)) << console.output;
        EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);
        // The filled cells end at row 3, so row 5 starts out void. (5, 5) lies inside the targets
        // of the first two cases and (1, 5) is the first cell of the row target in the third.
        EXPECT_EQ(cellText(*table, 5, 5), "void");
        EXPECT_EQ(cellText(*table, 1, 5), "void");
        ListEditor::discard(&editor);
    }
}

// Column 0 holds the row names "a" and "b". The paste would rename row 1 to "b", which row 2
// already carries, and would put the second copied cell into (1, 1). The refusal has to leave both
// cells as they were.
TEST_F(CellCommandsTest, ADuplicateKeyIsRefusedWith8531BeforeAnythingIsWritten) {
    // The new flag is added to the flags already there, so the other settings of the format stay.
    // The names have to be unique only through the single key setting that follows.
    table->format()->setFlags(table->format()->flags() | ListFormat::rowIndexFlag);
    table->format()->setRowIndexColumnSingleKey(true);
    TransientObject name;
    name.setString("a");
    table->setCell(0, 1, name, false);
    name.setString("b");
    table->setCell(0, 2, name, false);
    // The column is made a text column before (1, 3) is written, so the value still held in name,
    // "b", is stored there as text and can serve as a key when it is pasted.
    table->setColumnDataType(1, ldtString);
    table->setCell(1, 3, name, false);
    ListEditor& editor = openEditor(*table);
    // The clipboard holds "b" and 33 side by side; pasting puts "b" into row 1's name.
    table->setColumnDataType(2, ldtString);
    TransientObject text;
    text.setString("x");
    table->setCell(2, 3, text, false);
    copy(editor, {1, 3, 2, 1}, ListEditor::cellsMarked);
    // Column 0 is the name column. Starting the two-cell paste there makes its first cell a key
    // and its second an ordinary cell, so the test sees what a bad key does to its neighbour.
    editor.setCurrent(0, 1);
    editor.updateCurrentCell();
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_TRUE(said("The key 'b' already exists in the index.")) << console.output;
    EXPECT_EQ(cellText(*table, 0, 1), "a");
    EXPECT_EQ(cellText(*table, 1, 1), "11") << "nothing written, the key's neighbour neither";
}

// A gtest ASSERT macro returns from the function it stands in and so needs one without a result.
// If it fails here, only this helper ends and the calling test goes on with its own checks.
void putText(const std::u16string& text) {
    ASSERT_TRUE(ClipboardProvider::current().setText(text));
}

// The text is pasted from the current cell, (1, 1) in the newly opened editor. Tabs part the
// fields and CR LF ends a line, so "a" and "b" go to row 1 and "c" to (1, 2). A missing field is
// not an empty one: it leaves its cell alone instead of clearing it.
TEST_F(CellCommandsTest, PastedTextFillsItsLinesAndFieldsAndKeepsCellsItHasNoFieldFor) {
    ListEditor& editor = openEditor(*table);
    // Both columns become text columns so that they can take letters. The cells filled earlier
    // still read as their digits, which is why "22" and "13" can be expected below.
    table->setColumnDataType(1, ldtString);
    table->setColumnDataType(2, ldtString);
    putText(u"a\tb\r\nc\r\n");
    editor.cellCommand(ListEditor::pasteText);
    EXPECT_EQ(cellText(*table, 1, 1), "a");
    EXPECT_EQ(cellText(*table, 2, 1), "b");
    EXPECT_EQ(cellText(*table, 1, 2), "c");
    EXPECT_EQ(cellText(*table, 2, 2), "22") << "the second line has no second field";
    EXPECT_EQ(cellText(*table, 1, 3), "13") << "the trailing line end starts no line";
}

// The two copy commands leave the same text on the clipboard. What tells them apart is the mark,
// which only the copy of cells carries.
TEST_F(CellCommandsTest, CopiedTextSeparatesCellsByTabAndRowsByCrLf) {
    ListEditor& editor = openEditor(*table);
    // The text goes row by row: (1, 1) and (2, 1) give 11 and 21, then (1, 2) and (2, 2) give 12
    // and 22. The line end stands between the rows only; none follows the last.
    editor.setSelection({1, 1, 2, 2}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::copyText);
    EXPECT_EQ(ClipboardProvider::current().text(), u"11\t21\r\n12\t22");
    EXPECT_FALSE(ClipboardProvider::current().carriesMark());
    editor.cellCommand(ListEditor::copyCells);
    EXPECT_EQ(ClipboardProvider::current().text(), u"11\t21\r\n12\t22");
    EXPECT_TRUE(ClipboardProvider::current().carriesMark()) << "the cells' own copy is the latest";
}

// A list without cells has no extent that could be marked, so the marking falls back to one cell
// at (1, 1) rather than to an empty block. Giving the command again takes the marking away, so it
// works as a switch.
TEST_F(CellCommandsTest, SelectAllOnAnEmptyListMarksTheFirstCell) {
    Table empty(nullptr, List::copyMode);
    ListEditor& editor = openEditor(empty);
    editor.cellCommand(ListEditor::selectAll);
    EXPECT_EQ(editor.selectionKind(), ListEditor::allMarked);
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 1, 1}));
    editor.cellCommand(ListEditor::selectAll);
    EXPECT_TRUE(editor.selection().empty());
}

// A format is changed by describing the change: column and row name the cell, the mask names the
// one attribute that counts, and the value is put at the cell level. A value whose bit is missing
// from the mask would not be part of the change.
void setCellFontColour(List& list, std::int32_t column, std::int32_t row, std::uint32_t colour) {
    FormatChange change;
    change.columnNumber = column;
    change.rowNumber = row;
    change.mask = FormatChange::cellFontColour;
    change.levels[FormatChange::cell].fontColour = colour;
    list.format()->applyChange(change);
}

// Reads the colour the list shows for the cell, whether or not the cell has a format of its own.
// That lets a test compare a coloured cell with a plain one through the same call.
std::uint32_t fontColour(List& list, std::int32_t column, std::int32_t row) {
    CellFormat format;
    list.getFormat(format, column, row);
    return format.fontColour;
}

// A colour given to a whole column is found here through any of its cells: the whole-column test
// sets it with setColumnFieldColor and reads it back at row 2.
std::uint32_t background(List& list, std::int32_t column, std::int32_t row) {
    CellFormat format;
    list.getFormat(format, column, row);
    return format.fieldColour;
}

constexpr std::uint32_t red = TablePalette::rgb(255, 0, 0);
constexpr std::uint32_t blue = TablePalette::rgb(0, 0, 255);
constexpr std::uint32_t yellow = TablePalette::rgb(255, 255, 0);

// The source has a red cell (1, 1) above a plain one, the target a plain cell (2, 4) above the
// blue (2, 5). After the paste the target is red above plain, so a source cell without a format of
// its own also takes away the one it lands on.
TEST_F(CellCommandsTest, CopiedCellsCarryTheirOwnFormatsAndPasteReplacesTheTargets) {
    setCellFontColour(*table, 1, 1, red);
    setCellFontColour(*table, 2, 5, blue);
    // Taken from a cell nobody coloured, so the checks do not depend on what the default colour
    // is.
    const std::uint32_t plain = fontColour(*table, 3, 3);
    ListEditor& editor = openEditor(*table);
    copy(editor, {1, 1, 1, 2}, ListEditor::cellsMarked);
    // The source is recoloured after the copy. A paste that read the source cell again would turn
    // (2, 4) blue; red shows that the clipboard keeps the format of the moment of copying.
    setCellFontColour(*table, 1, 1, blue);
    editor.setSelection({2, 4, 1, 2}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(fontColour(*table, 2, 4), red) << "as it was copied";
    EXPECT_EQ(fontColour(*table, 2, 5), plain) << "the target's own format went";
    EXPECT_EQ(cellText(*table, 2, 4), "11");

    setCellFontColour(*table, 3, 3, blue);
    editor.setSelection({3, 3, 1, 1}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::clearCells);
    EXPECT_EQ(fontColour(*table, 3, 3), plain) << "a clear takes the cell's format too";
}

// Columns 1 and 2 go onto columns 4 and 5. Only column 2 is yellow, so column 5 has to turn yellow
// and column 4 must not, which also catches a look that lands one column off.
TEST_F(CellCommandsTest, WholeColumnsCarryTheirColumnsLookOntoWholeColumns) {
    table->format()->setColumnFieldColor(2, yellow);
    ListEditor& editor = openEditor(*table);
    copy(editor, {1, 1, 2, 3}, ListEditor::columnsMarked);
    editor.setSelection({4, 1, 2, 3}, ListEditor::columnsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(background(*table, 5, 2), yellow);
    EXPECT_NE(background(*table, 4, 2), yellow);
    EXPECT_EQ(cellText(*table, 5, 2), "22");
}

// With the column index on, row 0 holds the column names and belongs to a marked column. Source
// and target both start at row 0 and span four rows, 0 to 3, so the name lands on the name and 11
// to 13 on rows 1 to 3. A paste off by one row would show at (5, 0) or (5, 4).
TEST_F(CellCommandsTest, WholeColumnsCopiedWithTheColumnIndexLandOnTheTargetsIndexAndRows) {
    table->format()->setFlags(table->format()->flags() | ListFormat::columnIndexFlag);
    TransientObject name;
    name.setString("first");
    ASSERT_TRUE(table->setCell(1, 0, name, false));
    ListEditor& editor = openEditor(*table);
    // As a click on the column number marks it: from the index row down.
    copy(editor, {1, 0, 1, 4}, ListEditor::columnsMarked);
    editor.setSelection({5, 0, 1, 4}, ListEditor::columnsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(cellText(*table, 5, 0), "first");
    EXPECT_EQ(cellText(*table, 5, 1), "11");
    EXPECT_EQ(cellText(*table, 5, 3), "13");
    EXPECT_EQ(cellText(*table, 5, 4), "void");
}

// Contents and format are inherited separately. The paste gives the derived list a value at (3,
// 3), but its format is still that of the origin, so carrying the red along would colour the
// origin's cell.
TEST_F(CellCommandsTest, AListInheritingItsFormatTakesTheValuesButNoFormats) {
    setCellFontColour(*table, 1, 1, red);
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& source = openEditor(*table);
    copy(source, {1, 1, 1, 1}, ListEditor::cellsMarked);
    // The copy was made in the origin's editor and is pasted in this second one, so the cell
    // clipboard is shared between editors.
    ListEditor& editor = openEditor(*derived);
    editor.setSelection({3, 3, 1, 1}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(cellText(*derived, 3, 3), "11");
    EXPECT_NE(fontColour(*table, 3, 3), red) << "the origin's format is not written";
}

// The closed column 2 comes from the origin's format, which the derived list shares. Column 1
// alone could be cleared, but the block covers both, and one closed column refuses the whole
// clear.
TEST_F(CellCommandsTest, ARefusedClearLeavesADerivedListInheritingItsContents) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    table->format()->setColumnPermission(2, 2);
    ListEditor& editor = openEditor(*derived);
    editor.setSelection({1, 1, 2, 2}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::clearCells);
    EXPECT_TRUE(said("Cannot edit the data.")) << console.output;
    // The check has to come before the contents are made the list's own. In the other order a
    // refused command would change no cell and yet cut the list off from its origin.
    EXPECT_FALSE(derived->ownsContents());
    EXPECT_EQ(cellText(*derived, 1, 1), "11");
}

// Counterpart of the refused clear: with no column closed, the derived list gets contents of its
// own and only those lose the cells.
TEST_F(CellCommandsTest, AClearThatGoesAheadMakesTheContentsOwn) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    editor.setSelection({1, 1, 2, 2}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::clearCells);
    EXPECT_TRUE(derived->ownsContents());
    EXPECT_EQ(cellText(*derived, 1, 1), "void");
    EXPECT_EQ(cellText(*table, 1, 1), "11") << "the origin keeps its cells";
}

// From column 2, three fields need columns 2 to 4, and the list has two. The first field would
// fit, yet (2, 1) keeps 21, so the width is checked before the first field is written and before
// the contents become the list's own.
TEST_F(CellCommandsTest, ATextPasteThatStopsLeavesADerivedListInheritingItsContents) {
    table->setDimensions(2, -1);
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    editor.moveTo(2, 1);
    putText(u"7\t8\t9");
    editor.cellCommand(ListEditor::pasteText);
    EXPECT_FALSE(derived->ownsContents()) << "three fields from column 2 cross the fixed count";
    EXPECT_EQ(cellText(*derived, 2, 1), "21");
}

// Text pasted over marked whole columns is inserted, not written over them: 7 makes a new column 1
// and the old one, with 11 and its width of 30, becomes column 2. Moving the width needs a format
// to write to, so the derived list takes one of its own.
TEST_F(CellCommandsTest, ATextPasteOverMarkedColumnsOfADerivedListMovesItsOwnLooksOnly) {
    table->format()->setColumnWidth(1, 30);
    // A full copy taken before the paste. Comparing whole formats finds any change in the origin,
    // where a look at one width would find only that one.
    const ListFormat before(table->format(), ldtInteger);
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    editor.setSelection({1, 1, 1, 3}, ListEditor::columnsMarked);
    putText(u"7");
    editor.cellCommand(ListEditor::pasteText);
    EXPECT_EQ(cellText(*derived, 1, 1), "7");
    EXPECT_EQ(cellText(*derived, 2, 1), "11") << "the marked column moved on";
    EXPECT_TRUE(derived->ownsFormat());
    EXPECT_EQ(derived->format()->getColumnWidth(2), 30) << "the looks moved with the cells";
    EXPECT_TRUE(ListFormat::equals(&before, table->format())) << "the origin's format is as it was";
    EXPECT_EQ(cellText(*table, 1, 1), "11");
}

// With three fixed columns the inserted one moves 1 to 2 and 2 to 3, which is why (3, 1) reads 21.
// The old column 3 has no place left.
TEST_F(CellCommandsTest, ATextPasteOverMarkedColumnsKeepsTheFormatWithinTheFixedCount) {
    // Column 3 is emptied beforehand, so the insertion pushes no data out and only the width of 30
    // is left to cross the fixed count.
    for (std::int32_t row = 1; row <= 3; ++row)
        table->clearCell(3, row, false);
    table->setDimensions(3, -1);
    table->format()->setColumnWidth(3, 30);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 1, 3}, ListEditor::columnsMarked);
    putText(u"7");
    editor.cellCommand(ListEditor::pasteText);
    EXPECT_EQ(cellText(*table, 1, 1), "7");
    EXPECT_EQ(cellText(*table, 3, 1), "21");
    EXPECT_EQ(table->format()->maxColumn(), 3);
    EXPECT_EQ(table->format()->getColumnWidth(4), table->format()->defaultWidth())
        << "the looks pushed past the fixed count go, as with the insert command";
}

} // namespace

namespace {

// The paste command chooses between two sources, unlike pasteCells and pasteText, which each name
// theirs. The cell copy wins only as long as nothing newer is on the clipboard.
TEST_F(CellCommandsTest, PasteTakesTheCellsOwnCopyWhileItIsTheLatestElseTheText) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 1, 2}, ListEditor::cellsMarked);
    editor.onCommand(ListEditor::copyCommand);
    // No block is marked as the target; the 1 x 2 copy spreads down from the current cell to (3,
    // 5).
    editor.moveTo(3, 4);
    editor.onCommand(ListEditor::pasteCommand);
    EXPECT_EQ(cellText(*table, 3, 4), "11");
    EXPECT_EQ(cellText(*table, 3, 5), "12");

    table->setColumnDataType(4, ldtString);
    ClipboardProvider::current().setText(u"from elsewhere");
    editor.moveTo(4, 4);
    editor.onCommand(ListEditor::pasteCommand);
    EXPECT_EQ(cellText(*table, 4, 4), "from elsewhere");
    // Had the older cell copy been used again, 12 would stand here.
    EXPECT_EQ(cellText(*table, 4, 5), "void");
}

// The block is (2, 2) and (3, 2), one row of two cells. The later paste brings back 22 and 32, so
// the copy is taken before the cells are cleared.
TEST_F(CellCommandsTest, CutCopiesTheBlockAndClearsIt) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({2, 2, 2, 1}, ListEditor::cellsMarked);
    editor.onCommand(ListEditor::cutCommand);
    EXPECT_EQ(ClipboardProvider::current().text(), u"22\t32");
    EXPECT_EQ(cellText(*table, 2, 2), "void");
    EXPECT_EQ(cellText(*table, 3, 2), "void");
    editor.moveTo(1, 5);
    editor.onCommand(ListEditor::pasteCommand);
    EXPECT_EQ(cellText(*table, 1, 5), "22");
    EXPECT_EQ(cellText(*table, 2, 5), "32");
}

} // namespace

namespace {

TEST_F(CellCommandsTest, ACutOfWholeColumnsFromTheRowIndexOrRowsFromTheColumnIndexOnlyBeeps) {
    table->format()->setFlags(table->format()->flags() | ListFormat::rowIndexFlag |
                              ListFormat::columnIndexFlag);
    ListEditor& editor = openEditor(*table);
    // Puts 33 on the clipboard first. A cut that copied its block before finding out that it may
    // not clear it would replace that text.
    editor.setSelection({3, 3, 1, 1}, ListEditor::cellsMarked);
    editor.onCommand(ListEditor::copyCommand);
    struct Case {
        const char* what;
        CellBlock marked;
        std::uint8_t kind;
    };
    const Case cases[] = {
        {"columns 0 and 1", {0, 0, 2, CellBlock::toEnd}, ListEditor::columnsMarked},
        {"rows 0 and 1", {0, 0, CellBlock::toEnd, 2}, ListEditor::rowsMarked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so each case starts with an empty record and has to give exactly
        // one sound.
        RecordedSounds heard;
        editor.setSelection(c.marked, c.kind);
        editor.onCommand(ListEditor::cutCommand);
        EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::standard});
        EXPECT_EQ(cellText(*table, 1, 1), "11");
        EXPECT_EQ(cellText(*table, 2, 1), "21");
        EXPECT_EQ(ClipboardProvider::current().text(), u"33") << "the clipboard keeps its copy";
    }
}

} // namespace

namespace {

// The integers 11 and 21 land in a text column and a real column. The type of the target column
// decides, not the type the cell had when it was copied.
TEST_F(CellCommandsTest, PastedCellsTakeTheTypeOfTheColumnsTheyLandIn) {
    ListEditor& source = openEditor(*table);
    copy(source, {1, 1, 2, 1}, ListEditor::cellsMarked);
    // Here derived has no origin; it only serves as the second list that the fixture owns and
    // takes down.
    derived = std::make_unique<Table>(nullptr, List::copyMode);
    derived->setColumnDataType(1, ldtString);
    derived->setColumnDataType(2, ldtReal);
    ListEditor& editor = openEditor(*derived);
    editor.moveTo(1, 1);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(cellText(*derived, 1, 1), "11") << "the integer as a text";
    TransientObject real;
    // The cell is read as an object because its text alone would not tell whether 21 is stored as
    // an integer or as a real.
    derived->getCell(2, 1, real);
    ASSERT_EQ(real.getKind(), TransientObject::kindReal);
    EXPECT_EQ(real.getNumber(), 21.0);
}

} // namespace

namespace {

// A new column goes in at the current one, and the current cell normally follows its old column
// one further. At the last column possible there is no further one, so the number has to stay.
TEST_F(CellCommandsTest, AColumnInsertedAtTheLastColumnThereIsLeavesThatColumnCurrent) {
    struct Case {
        const char* what;
        std::int32_t fixedColumns;
        std::int32_t current;
    };
    // With -1 the only limit is ListBounds::maxColumn; with three fixed columns the limit is 3.
    const Case cases[] = {
        {"the largest list's last column", -1, ListBounds::maxColumn},
        {"the last of fixed columns", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->setDimensions(c.fixedColumns, -1);
        ListEditor& editor = openEditor(*table);
        editor.moveTo(c.current, 1);
        editor.cellCommand(ListEditor::insertColumnCommand);
        EXPECT_EQ(editor.currentColumn(), c.current);
    }
    table->setDimensions(-1, -1);
    ListEditor& editor = openEditor(*table);
    editor.moveTo(2, 1);
    editor.cellCommand(ListEditor::insertColumnCommand);
    EXPECT_EQ(editor.currentColumn(), 3) << "elsewhere the current column moves on";
}

// A column (row) inserted into fixed columns (rows) pushes the last of them out with its name and
// looks, also when that line holds no data: raising the fixed count later shows no trace of it.
TEST_F(CellCommandsTest, ALineInsertedIntoFixedLinesDropsWhatItPushesBeyondThem) {
    // Both directions share one body. The conditionals swap column and row in each call, so a
    // change to the steps holds for columns and rows alike.
    for (bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "columns" : "rows");
        // Open editors are closed before the table they show is replaced; the assignment below
        // destroys the old table.
        ListEditor::closeAll();
        table = filledTable();
        // (line, across) as a cell: the line is the column when columns are inserted.
        auto at = [&](std::int32_t line, std::int32_t across) {
            // at(3, 2) is cell (3, 2) for columns and cell (2, 3) for rows. The values expected
            // below come from (1, 1) and (2, 2), which read the same both ways, so 11 and 22 hold
            // for either direction.
            return cellText(*table, columns ? line : across, columns ? across : line);
        };
        ListFormat& format = *table->format();
        format.setFlags(format.flags() | ListFormat::columnIndexFlag | ListFormat::rowIndexFlag);
        table->setDimensions(columns ? 3 : -1, columns ? -1 : 3);
        TransientObject name;
        name.setString("Last");
        table->setCell(columns ? 3 : 0, columns ? 0 : 3, name, false);
        for (std::int32_t across = 1; across <= 3; ++across)
            table->clearCell(columns ? 3 : across, columns ? across : 3, false);
        CellFormat look;
        look.fontColour = 0x123456;
        if (columns)
            format.setColumnFormat(3, look, FormatChange::columnFontColour);
        else
            format.setRowFormat(3, look, FormatChange::rowFontColour);
        ListEditor& editor = openEditor(*table);
        editor.moveTo(1, 1);
        editor.cellCommand(columns ? ListEditor::insertColumnCommand
                                   : ListEditor::insertRowCommand);
        EXPECT_EQ(at(1, 1), "void");
        EXPECT_EQ(at(2, 1), "11");
        EXPECT_EQ(at(3, 2), "22");
        table->setDimensions(columns ? 4 : -1, columns ? -1 : 4);
        EXPECT_EQ(at(4, 0), "void") << "the name pushed out";
        CellFormat shown;
        table->getFormat(shown, columns ? 4 : 1, columns ? 1 : 4);
        EXPECT_NE(shown.fontColour, look.fontColour) << "the look pushed out";
    }
}

} // namespace
