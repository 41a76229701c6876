// The table editor's input: typing into the current cell, the clicks that mark the whole
// table, the border drag that hides a column, fitting a column to its texts and the double
// click that switches a boolean cell.
#include "KorvantCore/tableedit/ListInput.h"

#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <functional>
#include <string>

namespace {

// Three string columns of ten units (80 pixels) with "c<column>r<row>" in rows 1 to 3.
class ListInputTest : public TableEditorTest {
protected:
    // Every coordinate the tests compute rests on these widths: ten units make 80 pixels a column,
    // the step xOf counts with. The cells are filled before an editor opens, so an editor finds
    // three columns and three rows in use.
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        for (std::int32_t column = 1; column <= 3; ++column) {
            table->setColumnWidth(column, 10);
            for (std::int32_t row = 1; row <= 3; ++row)
                put(*table, column, row, "c" + std::to_string(column) + "r" + std::to_string(row));
        }
    }
    // The base fixture is torn down while both tables still exist, since the editors were opened
    // on them. Then derived goes before table, because it was built on table.get().
    void TearDown() override {
        TableEditorTest::TearDown();
        derived.reset();
        table.reset();
    }

    // Writes straight into the list and past the editor, so the text causes no pending edit. It
    // takes a List, so it fills any kind of list, and the string travels in a TransientObject
    // because that is what setCell accepts.
    static void put(List& list, std::int32_t column, std::int32_t row, const std::string& text) {
        TransientObject value;
        value.setString(text.c_str());
        list.setCell(column, row, value, false);
    }
    // The centre of a data cell.
    static int xOf(int column) { return rowHeader + (column - 1) * 80 + 40; }
    // With a band of 25 pixels and rows of 20, row 3 gives 25 + 40 + 10 = 75. Both helpers assume
    // that the view starts at the first cell and, for xOf, that the columns still have their 80
    // pixels.
    static int yOf(int row) { return band + (row - 1) * rowHeight + rowHeight / 2; }

    // The order of these two matters: members are destroyed in reverse, so derived would go before
    // the table it inherits from even without TearDown.
    std::unique_ptr<Table> table;
    std::unique_ptr<Table> derived;
};

// A refused character must leave three things alone: no edit is pending, the box keeps the cell's
// text, and the derived table does not get contents of its own.
TEST_F(ListInputTest, TypingIntoAListThatInheritsItsContentsIsRefusedWith8215) {
    // Nothing is written into derived, so the texts it shows are those of table.
    derived = std::make_unique<Table>(table.get(), List::derived);
    ASSERT_FALSE(derived->ownsContents());
    ListEditor& editor = openEditor(*derived);
    typeCharacter(editor, u'x');
    EXPECT_NE(console.output.find("The cell cannot be edited because"), std::string::npos)
        << console.output;
    EXPECT_FALSE(editor.editPending());
    EXPECT_EQ(editor.editText(), u"c1r1");
    EXPECT_FALSE(derived->ownsContents());
    // Moving to another cell is what writes a pending edit, so this step would bring to light a
    // character that was kept in spite of the message.
    editor.moveTo(2, 1);
    EXPECT_EQ(cellText(*derived, 1, 1), "c1r1");
}

// The first character decides what the edit begins with: backspace gives an empty text, a space
// keeps the cell's text and adds nothing to it, and another character such as q replaces the text.
TEST_F(ListInputTest, BackspaceStartsWithAnEmptyTextASpaceWithTheCellsText) {
    ListEditor& editor = openEditor(*table);
    typeCharacter(editor, u'\b');
    EXPECT_TRUE(editor.editPending());
    EXPECT_EQ(editor.editText(), u"");
    // Ends the pending edit without writing it. Without this the next character would be typed
    // into an edit already open, and the test is about the first one.
    editor.resetBoxContents();
    typeCharacter(editor, u' ');
    EXPECT_TRUE(editor.editPending());
    EXPECT_EQ(editor.editText(), u"c1r1");
    editor.resetBoxContents();
    typeCharacter(editor, u'q');
    EXPECT_EQ(editor.editText(), u"q");
    editor.moveTo(1, 2);
    EXPECT_EQ(cellText(*table, 1, 1), "q") << "moving on writes the typed text";
}

// The tab and Ctrl with a letter must not open an edit, as they are commands rather than text.
TEST_F(ListInputTest, ControlCharactersAndTabsAreNotTyped) {
    ListEditor& editor = openEditor(*table);
    typeCharacter(editor, u'\t');
    // Ctrl alone with c is not text, so nothing may be pending after it.
    send(editor, WindowMessage::character, u'c', WindowMessage::controlFlag);
    EXPECT_FALSE(editor.editPending());
    // Windows reports AltGr as Ctrl and Alt together, and many keyboard layouts need it for
    // ordinary characters. The test for Ctrl therefore has to let this pair through.
    send(editor, WindowMessage::character, u'c',
         WindowMessage::controlFlag | WindowMessage::altKeyFlag);
    EXPECT_EQ(editor.editText(), u"c") << "AltGr types";
}

TEST_F(ListInputTest, TheCornerClickMarksAllAndASecondClickClears) {
    ListEditor& editor = openEditor(*table);
    // The point (5, 5) is left of the 38 pixels of row numbers' right edge and above the 25 of the
    // header band's lower one, so it hits the corner where both meet.
    click(editor, 5, 5);
    EXPECT_EQ(editor.selectionKind(), ListEditor::allMarked);
    // A block is written as first column, first row, number of columns and number of rows. Marking
    // all covers the three by three cells in use.
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 3, 3}));
    click(editor, 5, 5);
    EXPECT_EQ(editor.selectionKind(), ListEditor::cellsMarked);
    // Clearing leaves the kind at cellsMarked, so the kind alone does not tell whether something
    // is marked; the block has to be asked.
    EXPECT_TRUE(editor.selection().empty());
}

// The same click means different things by its place: inside the grid it picks a cell, on the row
// numbers a row and in the header band a column.
TEST_F(ListInputTest, ClicksMarkACellABlockWithShiftAndWholeRowsAndColumns) {
    ListEditor& editor = openEditor(*table);
    click(editor, xOf(2), yOf(2));
    EXPECT_EQ(editor.currentColumn(), 2);
    EXPECT_EQ(editor.currentRow(), 2);
    // Shift keeps the cell clicked before as the anchor. From (2, 2) to (3, 3) the block is two
    // columns by two rows, hence {2, 2, 2, 2}.
    click(editor, xOf(3), yOf(3), WindowMessage::shiftFlag);
    EXPECT_EQ(editor.selection(), (CellBlock{2, 2, 2, 2}));
    // An x of 10 lies within the 38 pixels of the row numbers. Row 3 is marked over all three
    // columns, and the earlier cell block is replaced rather than extended.
    click(editor, 10, yOf(3));
    EXPECT_EQ(editor.selectionKind(), ListEditor::rowsMarked);
    EXPECT_EQ(editor.selection(), (CellBlock{1, 3, 3, 1}));
    // A y of 10 lies within the 25 pixels of the header band, so column 1 is marked over its three
    // rows.
    click(editor, xOf(1), 10);
    EXPECT_EQ(editor.selectionKind(), ListEditor::columnsMarked);
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 1, 3}));
}

TEST_F(ListInputTest, DraggingTheMouseStretchesTheMarking) {
    ListEditor& editor = openEditor(*table);
    // The press at (78, 38) falls into cell (1, 1), whose row runs from 25 to 44. This cell stays
    // the fixed corner of the marking for the whole drag.
    press(editor, xOf(1), yOf(1) + 3);
    // A stop on the way to (3, 3). The block is spanned from the pressed cell to the latest
    // position, so the end result does not depend on the cells in between.
    dragTo(editor, xOf(2), yOf(2));
    dragTo(editor, xOf(3), yOf(3));
    release(editor, xOf(3), yOf(3));
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 3, 3}));
}

// The width follows the pointer as long as it stays right of the column's left edge; past that
// edge there is no width left, and the column is hidden.
TEST_F(ListInputTest, ABorderDraggedLeftPastItsColumnsLeftEdgeHidesTheColumn) {
    ListEditor& editor = openEditor(*table);
    // The right edge of column 2: 38 + 160 = 198. The border belongs to the column on its left, so
    // dragging it changes column 2 and not column 3.
    const int border = rowHeader + 2 * 80;
    // No button is down yet. Moving over the border must already report the border zone to the
    // window, which is what its cursor goes by.
    send(editor, WindowMessage::mouseMove, 0, WindowMessage::pointParam(border, 10));
    EXPECT_EQ(windowOf(editor).cursorZone, ListInput::columnBorderZone);
    press(editor, border, 10);
    // At 158 the pointer is 40 pixels right of the column's left edge at 118, so half of the width
    // remains.
    dragTo(editor, border - 40, 10);
    EXPECT_TRUE(editor.isColumnShown(2)) << "narrower, still shown";
    // 38 + 80 - 5 = 113 is five pixels left of where column 2 begins and so inside column 1, which
    // must nevertheless stay shown.
    dragTo(editor, rowHeader + 80 - 5, 10);
    release(editor, rowHeader + 80 - 5, 10);
    EXPECT_FALSE(editor.isColumnShown(2));
    // Hiding is kept in the table's format and not merely in the editor.
    EXPECT_TRUE(table->format()->isColumnCovered(2));
    EXPECT_TRUE(editor.isColumnShown(1));
}

TEST_F(ListInputTest, ABorderDraggedRightWidensTheColumn) {
    ListEditor& editor = openEditor(*table);
    // The right edge of column 1, at 118 pixels. Drawn 40 pixels further, the column has 120
    // pixels, which at 8 pixels a unit are the 15 units expected below.
    const int border = rowHeader + 80;
    press(editor, border, 10);
    dragTo(editor, border + 40, 10);
    release(editor, border + 40, 10);
    EXPECT_EQ(table->format()->getColumnWidth(1), 15);
}

// A text of the given width in table font 0, made of two letters.
std::string textOfWidth(int width) {
    // Tries the combinations in order and takes the first that measures exactly the width asked
    // for. A wide and a narrow letter together reach many more widths than one letter repeated,
    // and measuring keeps the test independent of the font installed.
    for (int wide = 0; wide < 40; ++wide)
        for (int narrow = 0; narrow < 80; ++narrow) {
            const std::string text = std::string(static_cast<std::size_t>(wide), 'W') +
                                     std::string(static_cast<std::size_t>(narrow), 'i');
            // Copying char by char into UTF-16 is right here because both letters are ASCII.
            if (TableMetrics::textWidth(0, std::u16string(text.begin(), text.end())) == width)
                return text;
        }
    // No combination fits. The caller has to check for the empty text, or it would go on with a
    // column that has no longest text.
    return {};
}

TEST_F(ListInputTest, ADoubleClickOnABorderFitsTheColumnToItsLongestText) {
    const std::string longest = textOfWidth(100);
    ASSERT_FALSE(longest.empty());
    // The long text stands in row 7 of 10, so looking at the first or the last row alone would not
    // find it.
    for (std::int32_t row = 1; row <= 10; ++row)
        put(*table, 1, row, row == 7 ? longest : "i");
    ListEditor& editor = openEditor(*table);
    const int border = rowHeader + 80;
    send(editor, WindowMessage::leftButtonDoubleClick, 0, WindowMessage::pointParam(border, 10));
    // 14 units are 112 pixels: the 100 of the longest text and 12 more around it.
    EXPECT_EQ(table->format()->getColumnWidth(1), 14);
}

// The fit has to measure the texts of a column, so it is given up for long columns. With 6000 rows
// the width must remain the ten units set in SetUp.
TEST_F(ListInputTest, AColumnOfMoreThan5000RowsIsNotFitted) {
    for (std::int32_t row = 1; row <= 6000; ++row)
        put(*table, 1, row, "iiii");
    ListEditor& editor = openEditor(*table);
    send(editor, WindowMessage::leftButtonDoubleClick, 0,
         WindowMessage::pointParam(rowHeader + 80, 10));
    EXPECT_EQ(table->format()->getColumnWidth(1), 10);
}

TEST_F(ListInputTest, ADoubleClickOnAnEmptyBooleanCellWritesTrue) {
    table->setColumnDataType(3, ldtBoolean);
    // SetUp left a string in this cell. It has to be void, as the test is about switching a cell
    // that has no value yet.
    table->clearCell(3, 1, false);
    ListEditor& editor = openEditor(*table);
    // The single click makes (3, 1) the current cell first, as the first half of a real double
    // click does.
    click(editor, xOf(3), yOf(1));
    send(editor, WindowMessage::leftButtonDoubleClick, 0,
         WindowMessage::pointParam(xOf(3), yOf(1)));
    TransientObject value;
    table->getCell(3, 1, value);
    // An assertion rather than an expectation, since getBoolean below has a meaning only for a
    // boolean value.
    ASSERT_EQ(value.getKind(), TransientObject::kindBoolean);
    EXPECT_TRUE(value.getBoolean());
    send(editor, WindowMessage::leftButtonDoubleClick, 0,
         WindowMessage::pointParam(xOf(3), yOf(1)));
    table->getCell(3, 1, value);
    EXPECT_FALSE(value.getBoolean()) << "a second double click switches it back";
}

// The second argument of moveBox is Shift and the third Ctrl. Shift stretches the block with an
// arrow key, but reverses the direction with Tab and Return.
TEST_F(ListInputTest, KeysMoveTheCurrentCellAndShiftStretchesTheBlock) {
    ListEditor& editor = openEditor(*table);
    // The current cell goes from (1, 1) to (2, 1), which becomes the anchor. Shift and down then
    // lead to (2, 2), so the block is column 2 with rows 1 and 2.
    editor.moveBox(ListEditor::keyRight, false);
    editor.moveBox(ListEditor::keyDown, true);
    EXPECT_EQ(editor.currentColumn(), 2);
    EXPECT_EQ(editor.currentRow(), 2);
    EXPECT_EQ(editor.selection(), (CellBlock{2, 1, 1, 2}));
    // Shift and Tab go one column back, from 2 to 1, and do not stretch the marking.
    editor.moveBox(ListEditor::keyTab, true);
    EXPECT_EQ(editor.currentColumn(), 1);
    editor.moveBox(ListEditor::keyReturn, false, true);
    EXPECT_EQ(editor.currentRow(), 3) << "Ctrl+Return: the next line";
    editor.moveBox(ListEditor::keyReturn, true);
    EXPECT_EQ(editor.currentRow(), 2);
}

TEST_F(ListInputTest, PressingTheMarkedBlocksBorderDragsItAndAMoveClearsIt) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 2, 1}, ListEditor::cellsMarked);
    RecordingListWindow& window = windowOf(editor);
    // The recording window stands in for the drag and reports this effect as its outcome. With
    // move the source cells have to be cleared afterwards; a copy would leave them.
    window.dropEffect = ListEditorWindow::DropEffect::move;
    // An x of 39 is one pixel inside the left edge of the marked block and thus on its border.
    // Further inside the cell a press would begin a new marking instead.
    press(editor, rowHeader + 1, yOf(1));
    release(editor, rowHeader + 1, yOf(1));
    // Cells of one row are joined by tabs, with no line end after the last.
    EXPECT_EQ(window.dragged, u"c1r1\tc2r1");
    // cellText gives "void" for a cell without a value, so the moved cells were cleared and do not
    // hold an empty string.
    EXPECT_EQ(cellText(*table, 1, 1), "void");
    EXPECT_EQ(cellText(*table, 2, 1), "void");
    EXPECT_EQ(cellText(*table, 1, 2), "c1r2");
}

// Source and target are the same editor, so the drop arrives while the press that began the drag
// is still being handled.
TEST_F(ListInputTest, ABlockDroppedIntoItsOwnEditorLandsWhereItWasDropped) {
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 2, 1}, ListEditor::cellsMarked);
    RecordingListWindow& window = windowOf(editor);
    window.dropEffect = ListEditorWindow::DropEffect::move;
    // Runs in the middle of the drag, as a real drop would. The text is empty and the drop is
    // accepted all the same, because the cells come from the editor's own marking.
    window.duringDrag = [&editor] { EXPECT_TRUE(editor.onDrop(xOf(2), yOf(3), true, u"")); };
    // No release follows: the whole drag, with the drop and the clearing of the source, is over
    // when the press returns.
    press(editor, rowHeader + 1, yOf(1));
    // The block keeps its size of two by one and has its first cell under the pointer, at column 2
    // and row 3.
    EXPECT_EQ(editor.dropBlock(), (CellBlock{2, 3, 2, 1}));
    EXPECT_EQ(cellText(*table, 2, 3), "c1r1");
    EXPECT_EQ(cellText(*table, 3, 3), "c2r1");
    EXPECT_EQ(cellText(*table, 1, 1), "void") << "moved away";
    EXPECT_EQ(editor.currentColumn(), 2);
    EXPECT_EQ(editor.currentRow(), 3);
}

TEST_F(ListInputTest, ATextDroppedFromElsewhereIsPastedFromTheCellUnderThePoint) {
    ListEditor& editor = openEditor(*table);
    // The tab separates columns, so x goes into the cell under the point, (2, 2), and y into its
    // right neighbour (3, 2).
    EXPECT_TRUE(editor.onDrop(xOf(2), yOf(2), false, u"x\ty"));
    EXPECT_EQ(cellText(*table, 2, 2), "x");
    EXPECT_EQ(cellText(*table, 3, 2), "y");
    // With no text and no drag of the editor's own there is nothing to insert, and the result
    // tells the caller that the drop was not taken.
    EXPECT_FALSE(editor.onDrop(xOf(1), yOf(1), false, u"")) << "nothing to take";
}

TEST_F(ListInputTest, TheScrollBarsFollowTheFirstRowAndWhatFits) {
    // Together with the three rows of SetUp this makes 30, more than the window can show.
    for (std::int32_t row = 4; row <= 30; ++row)
        put(*table, 1, row, "more");
    ListEditor& editor = openEditor(*table);
    RecordingListWindow& window = windowOf(editor);
    // (300 - 25) / 20: 13 whole rows fit; 4 columns of 80 from 38 within 400.
    EXPECT_EQ(window.verticalBar, (RecordingListWindow::ScrollBar{30, 13, 1}));
    EXPECT_EQ(window.horizontalBar.position, 1);
    // The code 5 takes the row from the second argument, so row 10 becomes the first one. The code
    // 1 used further down steps by one row from there and pays no heed to its 0.
    editor.scrollVertically(5, 10);
    EXPECT_EQ(editor.firstRow(), 10);
    EXPECT_EQ(window.verticalBar.position, 10);
    editor.scrollVertically(1, 0);
    EXPECT_EQ(window.verticalBar.position, 11) << "a line down";

    // Five rows are fewer than the 13 that fit, so the bar falls back to range, page and position
    // 1, even though the view stood at row 11 before.
    table->setDimensions(3, 5);
    editor.scrollVertically(5, 1);
    EXPECT_EQ(window.verticalBar, (RecordingListWindow::ScrollBar{1, 1, 1}))
        << "all five fixed rows fit";
}

// The time comes from the fixture's tick counter and the timer is fired by hand, so the steps can
// be checked to the millisecond without waiting.
TEST_F(ListInputTest, AMarkingDraggedBelowTheWindowScrollsOnTheTickSourcesClock) {
    for (std::int32_t row = 4; row <= 300; ++row)
        put(*table, 1, row, "more");
    ListEditor& editor = openEditor(*table);
    // The marking is anchored in row 2, and scrolling must not shift this anchor.
    press(editor, xOf(1), yOf(2));
    dragTo(editor, xOf(1), clientHeight + 30);
    EXPECT_EQ(editor.firstRow(), 2) << "30 pixels below: a line at once";
    // One millisecond short of the interval. The timer may fire early or more often, so it is the
    // clock that decides whether a step is due.
    ticks += 199;
    fireTimer("listAutoScroll");
    EXPECT_EQ(editor.firstRow(), 2) << "then one each 200 ms";
    ticks += 1;
    fireTimer("listAutoScroll");
    EXPECT_EQ(editor.firstRow(), 3);
    // The distance sets the size of the step: from row 3, ten lines lead to row 13. The step is
    // made at once by the movement, with no tick in between.
    dragTo(editor, xOf(1), clientHeight + 60);
    EXPECT_EQ(editor.firstRow(), 13) << "60 pixels below: ten lines a step";
    EXPECT_EQ(editor.selection().row, 2);
    EXPECT_GT(editor.selection().rows, 13) << "the marking follows";
    // Letting go has to stop the timer, or the view would run on without a drag.
    release(editor, xOf(1), clientHeight + 60);
    EXPECT_FALSE(timerRuns("listAutoScroll"));
    dragTo(editor, xOf(1), clientHeight + 60);
    EXPECT_EQ(editor.firstRow(), 13) << "no drag without the button";
}

// Column 2 takes its texts from its format string, so it is edited in the choice box, while its
// neighbours keep the plain edit box.
TEST_F(ListInputTest, AColumnWithChoicesIsEditedInTheChoiceBox) {
    table->setColumnFormatString(2, "red;green;blue;");
    put(*table, 2, 1, "blue");
    ListEditor& editor = openEditor(*table);
    // Making the cell current is enough to have the choices ready; no character is typed yet.
    click(editor, xOf(2), yOf(1));
    EXPECT_TRUE(editor.comboActive());
    const std::vector<std::u16string> expected = {u"red", u"green", u"blue"};
    EXPECT_EQ(editor.comboItems(), expected) << "the empty part after the last ; is none";
    // Unlike in a plain cell, the g neither replaces the text nor is added to it.
    typeCharacter(editor, u'g');
    EXPECT_EQ(editor.editText(), u"blue") << "typing opens the box on the cell's text";
    (void)painted(editor);
    // The window is looked at after a painting, which is what shows the box and hands it its
    // choices. Just one of the two boxes may be visible.
    RecordingListWindow& window = windowOf(editor);
    EXPECT_TRUE(window.choiceBoxShown);
    EXPECT_FALSE(window.editBoxShown);
    EXPECT_EQ(window.choices, expected);
    EXPECT_EQ(window.choice, u"blue");
    editor.setEditText(u"green");
    // The chosen text is written when the cell is left, just as typed text is.
    editor.moveTo(1, 1);
    EXPECT_EQ(cellText(*table, 2, 1), "green");
    EXPECT_FALSE(editor.comboActive()) << "column 1 offers no choices";
}

TEST_F(ListInputTest, SetCurrentBoxValueAloneChangesNothingAnEqualTextLeavesTheListUnchanged) {
    ListEditor& editor = openEditor(*table);
    // The text waits in the box; the cell keeps its old one until the current cell moves.
    editor.setEditText(u"new");
    EXPECT_EQ(cellText(*table, 1, 1), "c1r1");
    editor.moveTo(1, 2);
    EXPECT_EQ(cellText(*table, 1, 1), "new");
    // The edit just written has raised this flag. It is taken back so that the check at the end
    // sees nothing but the effect of the second edit.
    table->setOwnershipFlag(List::modifiedInEditorFlag, false);
    // Exactly what (1, 2) already holds. An edit that changes nothing must not mark the list as
    // modified.
    editor.setEditText(u"c1r2");
    editor.moveTo(1, 3);
    EXPECT_FALSE(table->ownershipFlags() & List::modifiedInEditorFlag);
}

TEST_F(ListInputTest, ADragOverACellCopiesWithCtrlMovesWithoutAndNothingWhereNothingMayGo) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    // Permission 2 makes column 3 read-only. The other cases use column 2, so that the inheriting
    // list is refused for its contents and not for this column.
    table->format()->setColumnPermission(3, 2);
    ListEditor& editor = openEditor(*table);
    // Two editors are open at once, one for each list, and each case names the one the pointer is
    // over.
    ListEditor& inheriting = openEditor(*derived);
    using Effect = ListEditorWindow::DropEffect;
    struct Case {
        const char* name;
        ListEditor* over;
        int column;
        bool ctrl;
        Effect effect;
    };
    const Case cases[] = {
        {"Ctrl", &editor, 2, true, Effect::copy},
        {"no key", &editor, 2, false, Effect::move},
        {"a read-only column", &editor, 3, false, Effect::none},
        {"inherited contents", &inheriting, 2, true, Effect::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.over->onDragOver(xOf(c.column), yOf(2), c.ctrl), c.effect) << c.name;
    // Set after the loop, because it would turn the copy and the move expected there into none as
    // well.
    table->setEditMode(0);
    EXPECT_EQ(editor.onDragOver(xOf(2), yOf(2), false), Effect::none) << "not editable";
}

} // namespace

namespace {

TEST_F(ListInputTest, ACellChosenBeyondTheLargestListIsTheLastCellThereIs) {
    ListEditor& editor = openEditor(*table);
    struct Case {
        const char* what;
        std::int32_t column;
        std::int32_t row;
        std::int32_t currentColumn;
        std::int32_t currentRow;
    };
    // Column and row are limited independently: (INT32_MAX - 1, 2) becomes the last column but
    // stays in row 2, and (-5, 0) becomes (1, 1). The cases share one editor, so each starts from
    // the cell the last one reached.
    const Case cases[] = {
        {"the largest numbers", INT32_MAX, INT32_MAX, ListBounds::maxColumn, ListBounds::maxRow},
        {"a far column", INT32_MAX - 1, 2, ListBounds::maxColumn, 2},
        {"a far row", 2, INT32_MAX, 2, ListBounds::maxRow},
        {"below the first cell", -5, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.moveTo(c.column, c.row);
        EXPECT_EQ(editor.currentColumn(), c.currentColumn);
        EXPECT_EQ(editor.currentRow(), c.currentRow);
        // The marking must be made from the limited cell and not from the numbers asked for, or it
        // would lie outside the list.
        EXPECT_EQ(editor.selection(), (CellBlock{c.currentColumn, c.currentRow, 1, 1}));
    }
}

} // namespace

namespace {

TEST_F(ListInputTest, SelectAllTakesTheViewAndBothScrollBarsBackToTheFirstCell) {
    // Writing into column 9 up to row 40 makes the list larger than the window in both directions;
    // with the cells of SetUp alone there would be nothing to scroll.
    for (std::int32_t row = 4; row <= 40; ++row)
        put(*table, 9, row, "more");
    ListEditor& editor = openEditor(*table);
    RecordingListWindow& window = windowOf(editor);
    editor.scrollVertically(5, 20);
    editor.scrollHorizontally(5, 5);
    // Makes sure that the view has really left the first cell, without which the checks after
    // selectAll would prove nothing.
    ASSERT_EQ(window.verticalBar.position, 20);
    ASSERT_EQ(window.horizontalBar.position, 5);
    editor.cellCommand(ListEditor::selectAll);
    EXPECT_EQ(editor.firstRow(), 1);
    EXPECT_EQ(editor.firstColumn(), 1);
    // The bars are checked apart from the first row and column, as the view could be moved without
    // telling the window.
    EXPECT_EQ(window.verticalBar.position, 1);
    EXPECT_EQ(window.horizontalBar.position, 1);
}

} // namespace

namespace {

// Offering cells to a drag needs no right to edit, but clearing them afterwards does, even if the
// target reports a move.
TEST_F(ListInputTest, CellsMovedOutOfAListThatMayNotBeEditedStayThere) {
    table->setEditMode(0);
    ListEditor& editor = openEditor(*table);
    editor.setSelection({1, 1, 2, 1}, ListEditor::cellsMarked);
    RecordingListWindow& window = windowOf(editor);
    window.dropEffect = ListEditorWindow::DropEffect::move;
    press(editor, rowHeader + 1, yOf(1));
    release(editor, rowHeader + 1, yOf(1));
    EXPECT_EQ(window.dragged, u"c1r1\tc2r1") << "the cells are offered";
    EXPECT_EQ(cellText(*table, 1, 1), "c1r1");
    EXPECT_EQ(cellText(*table, 2, 1), "c2r1");
}

} // namespace

namespace {

// Text can reach the box through setEditText without the check made for typed characters, so the
// writing itself has to respect the same bans.
TEST_F(ListInputTest, AnEditLineTextForACellThatMayNotBeEditedLeavesTheCellAsItWas) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    struct Case {
        const char* what;
        List* list;
        // Puts the ban in place just before the editor opens. The inheriting list needs nothing
        // here, as its ban comes from how it was made.
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a list that may not be edited", table.get(), [this] { table->setEditMode(0); }},
        {"a read-only column", table.get(), [this] { table->format()->setColumnPermission(1, 2); }},
        {"a list inheriting its contents", derived.get(), [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so the ban of the case before is lifted first. Otherwise a
        // later case could pass because of an earlier ban.
        table->setEditMode(1);
        table->format()->setColumnPermission(1, 1);
        c.arrange();
        ListEditor& editor = openEditor(*c.list);
        editor.moveTo(1, 1);
        editor.setEditText(u"typed");
        editor.moveTo(1, 2);
        EXPECT_EQ(cellText(*c.list, 1, 1), "c1r1");
        // Writing into an inheriting list could give it contents of its own. The refused edit must
        // not do that, while table owns its contents from the start.
        EXPECT_EQ(c.list->ownsContents(), c.list == table.get()) << "no contents made own";
        // Closes this editor before the next case changes the table's permissions and opens
        // another.
        ListEditor::discard(&editor);
    }
}

} // namespace

namespace {

TEST_F(ListInputTest, AClickBeyondTheFixedRowsWithTextTypedStaysWithinThem) {
    // Three fixed rows, with -1 leaving the number of columns open.
    table->setDimensions(-1, 3);
    ListEditor& editor = openEditor(*table);
    struct Case {
        std::int32_t fromRow;
        std::int32_t toRow;
    };
    // From row 2 the click ends in row 3. From row 3 the current cell stays where it is, and the
    // typed text must be written nevertheless.
    const Case cases[] = {{2, 3}, {3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromRow);
        editor.moveTo(1, c.fromRow);
        editor.setTypedText(u"typed");
        // The point (158, 115) is over column 2 but below the end of row 3 at 25 + 60 = 85. The
        // column therefore stays 1 and does not follow the pointer.
        click(editor, xOf(2), yOf(5));
        EXPECT_EQ(editor.currentRow(), c.toRow);
        EXPECT_EQ(editor.currentColumn(), 1);
        EXPECT_EQ(cellText(*table, 1, c.fromRow), "typed");
    }
}

} // namespace
