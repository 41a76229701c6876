// The editor classes by list class, and the one-column list's editor: the current cell goes no
// further than the empty row after the entries, and comes back there when entries go.
#include "KorvantCore/tableedit/List1DEditor.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/List2DEditor.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <memory>
#include <optional>

namespace {

// The list holds 10 in row 1 and 20 in row 2, so the empty row after the entries is row 3. The row
// numbers expected in the tests below rest on this.
class List1DEditorTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        entries = std::make_unique<List_1D>(nullptr, List::copyMode, ldtList);
        entries->setDataType(ldtInteger);
        for (std::int32_t row = 1; row <= 2; ++row) {
            TransientObject value;
            value.setInteger(row * 10);
            entries->setCell(1, row, value, false);
        }
    }
    // The base is torn down first, the reverse of SetUp, so nothing it does there can meet a list
    // that is already destroyed.
    void TearDown() override {
        TableEditorTest::TearDown();
        entries.reset();
    }

    std::unique_ptr<List_1D> entries;
};

// Both editors are held by reference and read after the second one was opened, so opening an
// editor for another list must leave the first one usable.
TEST_F(List1DEditorTest, EachListClassGetsTheEditorOfItsClass) {
    Table table(nullptr, List::copyMode);
    const ListEditor& tableEditor = openEditor(table);
    const ListEditor& entriesEditor = openEditor(*entries);
    EXPECT_TRUE(tableEditor.isKindOf(List2DEditor::Class()));
    EXPECT_FALSE(tableEditor.isKindOf(List1DEditor::Class()));
    EXPECT_TRUE(entriesEditor.isKindOf(List1DEditor::Class()));
}

TEST_F(List1DEditorTest, ReturnAndDownStopAtTheEmptyRowAfterTheEntries) {
    ListEditor& editor = openEditor(*entries);
    editor.moveTo(1, 2);
    // Return goes from row 2 to the empty row 3 and then stays there, as do Down and Ctrl+Return,
    // the latter chosen by the third argument. The last step, Up to row 2, shows that the stop
    // works in one direction only.
    editor.moveBox(ListEditor::keyReturn, false);
    EXPECT_EQ(editor.currentRow(), 3);
    editor.moveBox(ListEditor::keyReturn, false);
    EXPECT_EQ(editor.currentRow(), 3) << "Return";
    editor.moveBox(ListEditor::keyDown, false);
    EXPECT_EQ(editor.currentRow(), 3) << "Down";
    editor.moveBox(ListEditor::keyReturn, false, true);
    EXPECT_EQ(editor.currentRow(), 3) << "Ctrl+Return";
    editor.moveBox(ListEditor::keyUp, false);
    EXPECT_EQ(editor.currentRow(), 2) << "Up still moves";
}

TEST_F(List1DEditorTest, ATypedEntryOnTheEmptyRowIsWrittenAndTheCellMovesOn) {
    ListEditor& editor = openEditor(*entries);
    editor.moveTo(1, 3);
    // The typed text is only pending here; moveBox() writes it before it moves. Once 30 stands in
    // row 3 the empty row is row 4, so Return may go there. If the limit were taken before the
    // write, the cell would stay on row 3.
    editor.setTypedText(u"30");
    editor.moveBox(ListEditor::keyReturn, false);
    EXPECT_EQ(cellText(*entries, 1, 3), "30");
    EXPECT_EQ(editor.currentRow(), 4);
}

TEST_F(List1DEditorTest, ATableMovesOnBelowItsLastRow) {
    Table table(nullptr, List::copyMode);
    ListEditor& editor = openEditor(table);
    // The table is empty, yet Return goes from row 5 to row 6: the stop after the entries belongs
    // to the one-column list's editor, not to the shared moving code.
    editor.moveTo(1, 5);
    editor.moveBox(ListEditor::keyReturn, false);
    EXPECT_EQ(editor.currentRow(), 6);
}

TEST_F(List1DEditorTest, NoRowIsInsertedPastTheEntries) {
    ListEditor& editor = openEditor(*entries);
    editor.moveTo(1, 3);
    // On the empty row the command changes nothing and the last used row stays 2. On row 1 it
    // works, and 10 goes to row 2.
    editor.cellCommand(ListEditor::insertRowCommand);
    EXPECT_EQ(entries->lastUsedRow(), 2);
    editor.moveTo(1, 1);
    editor.cellCommand(ListEditor::insertRowCommand);
    EXPECT_EQ(cellText(*entries, 1, 2), "10") << "the entries move down";
}

TEST_F(List1DEditorTest, WhenEntriesGoTheCurrentRowComesBackToTheRowAfterTheLast) {
    ListEditor& editor = openEditor(*entries);
    editor.moveTo(1, 3);
    entries->clearCell(1, 2, false);
    entries->clearCell(1, 1, false);
    // The entries were cleared on the list itself, not through the editor, so this call is what
    // makes the editor look again. With no entries left, the empty row is row 1, and the selection
    // shrinks to that single cell along with the current row.
    ListEditor::refreshEditorsOf(*entries);
    EXPECT_EQ(editor.currentRow(), 1);
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 1, 1}));
}

} // namespace

namespace {

TEST_F(List1DEditorTest, AOneColumnListTakesNoColumnsFormulasOrIndexes) {
    ListEditor& editor = openEditor(*entries);
    using State = ListEditor::CommandState;
    struct Case {
        int command;
        // An empty optional means that onUpdateCommand() gives no state for the command, which is
        // different from a state that disables it.
        std::optional<State> state;
    };
    const Case cases[] = {
        {ListEditor::insertColumnWindowCommand, State{false}},
        {ListEditor::recomputeCommand, State{false}},
        {ListEditor::columnIndexCommand, State{false, false}},
        {ListEditor::rowIndexCommand, State{false, false}},
        {ListEditor::formulaCommand, State{false, false}},
        {ListEditor::insertRowWindowCommand, State{true}},
        {ListEditor::formatCommand, State{true}},
        {ListEditor::selectAllCommand, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.onUpdateCommand(c.command), c.state) << c.command;
    Table table(nullptr, List::copyMode);
    EXPECT_EQ(openEditor(table).onUpdateCommand(ListEditor::insertColumnWindowCommand), State{true})
        << "a table's editor keeps them";
}

} // namespace

namespace {

TEST_F(List1DEditorTest, ACutOfTheWholeColumnTakesTheEntriesOut) {
    ListEditor& editor = openEditor(*entries);
    // The block covers column 1 with rows 1 and 2 and is marked as a column, not as cells. After
    // the cut no used row is left, and the paste into a single marked cell brings 10 back to row
    // 1.
    editor.setSelection({1, 1, 1, 2}, ListEditor::columnsMarked);
    editor.cellCommand(ListEditor::cutCells);
    EXPECT_EQ(entries->lastUsedRow(), 0);
    editor.setSelection({1, 1, 1, 1}, ListEditor::cellsMarked);
    editor.cellCommand(ListEditor::pasteCells);
    EXPECT_EQ(cellText(*entries, 1, 1), "10") << "the cut entries wait on the clipboard";
}

TEST_F(List1DEditorTest, ARowInsertedIntoAFullListPushesTheLastEntryOut) {
    // The list is now fixed at one column and two rows. Inserting above 10 moves it to row 2, and
    // 20 has no row left to go to, so the last used row stays 2 instead of becoming 3.
    entries->setDimensions(1, 2);
    ListEditor& editor = openEditor(*entries);
    editor.moveTo(1, 1);
    editor.cellCommand(ListEditor::insertRowCommand);
    EXPECT_EQ(entries->lastUsedRow(), 2);
    EXPECT_EQ(cellText(*entries, 1, 2), "10");
}

} // namespace
