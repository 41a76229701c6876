// The table editor of a time sequence: the current cell stays between the first row and the
// empty row after the entries, the commands that would add columns, formulas or indexes are
// off, the time column keeps its type and its format as a whole column, and the value types
// offered leave out lists.
#include "KorvantCore/infoflow/ActiveTimeSequence.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ActiveTimeSequenceEditor.h"
#include "KorvantCore/tableedit/ListFormatFields.h"
#include "KorvantCore/tableedit/PassiveTimeSequenceEditor.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <memory>
#include <optional>

namespace {

using State = ListEditor::CommandState;

// Two entries: times 10 and 20 with the values "a" and "b".
class TimeSequenceEditorTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        // Made after the base setup, which starts the lists core, and filled before an editor
        // opens on it.
        sequence = std::make_unique<PassiveTimeSequence>(nullptr, List::copyMode);
        TransientObject value;
        const char* texts[] = {"a", "b"};
        // One value object serves both columns, as each set call gives it new contents. Row 2, for
        // example, gets the time 10.0 * 2 = 20 and then texts[1], "b".
        for (std::int32_t row = 1; row <= 2; ++row) {
            value.setTime(10.0 * row);
            ASSERT_TRUE(sequence->setCell(1, row, value, false));
            value.setString(texts[row - 1]);
            ASSERT_TRUE(sequence->setCell(2, row, value, false));
        }
    }
    // The editors are closed by the base before the sequence they show is freed.
    void TearDown() override {
        TableEditorTest::TearDown();
        sequence.reset();
    }

    std::unique_ptr<PassiveTimeSequence> sequence;
};

// Both checks are needed: the first pins the exact editor class, the second its place under the
// common time sequence editor, whose rules the other tests rely on.
TEST_F(TimeSequenceEditorTest, ATimeSequenceGetsTheEditorOfItsClass) {
    const ListEditor& editor = openEditor(*sequence);
    EXPECT_TRUE(editor.isKindOf(PassiveTimeSequenceEditor::Class()));
    EXPECT_TRUE(editor.isKindOf(TimeSequenceEditor::Class()));
}

// Two editors are open at once here, so the same commands can be compared between a passive and a
// recording sequence.
TEST_F(TimeSequenceEditorTest, ARecordingSequencesEditorKeepsItsControlsAndItsView) {
    const ListEditor& passive = openEditor(*sequence);
    auto recorder = std::make_unique<ActiveTimeSequence>(nullptr, List::copyMode);
    const ListEditor& active = openEditor(*recorder);
    EXPECT_TRUE(active.isKindOf(ActiveTimeSequenceEditor::Class()));
    EXPECT_TRUE(active.isKindOf(TimeSequenceEditor::Class()));
    for (int command : {ListEditor::controlsCommand, ListEditor::threeDCommand}) {
        EXPECT_EQ(passive.onUpdateCommand(command), std::optional<State>(State{false})) << command;
        // This asks only that the command is not switched off. An empty answer, where the editor
        // states nothing about the command, passes as well.
        EXPECT_NE(active.onUpdateCommand(command), std::optional<State>(State{false})) << command;
    }
    // The recorder is a local and dies at the end of this test, before TearDown() runs, so its
    // editor has to be closed here.
    ListEditor::closeAll();
}

TEST_F(TimeSequenceEditorTest, TheCurrentCellStaysBetweenTheFirstRowAndTheRowAfterTheEntries) {
    // The flag makes row 0, the column names, visible. Without that row the first step up would
    // have nowhere to go, and staying on row 1 would show nothing about the limit.
    sequence->format()->setFlags(sequence->format()->flags() | ListFormat::columnIndexFlag);
    ListEditor& editor = openEditor(*sequence);
    ASSERT_TRUE(editor.isRowShown(0));
    editor.moveTo(2, 1);
    editor.moveBox(ListEditor::keyUp, false);
    EXPECT_EQ(editor.currentRow(), 1) << "not up into the column names";
    // With two entries the lowest row allowed is 2 + 1 = 3. The first step down reaches it; the
    // next one and Return, with nothing typed, must both stay there.
    editor.moveTo(2, 2);
    editor.moveBox(ListEditor::keyDown, false);
    EXPECT_EQ(editor.currentRow(), 3) << "onto the empty row after the entries";
    editor.moveBox(ListEditor::keyDown, false);
    EXPECT_EQ(editor.currentRow(), 3);
    editor.moveBox(ListEditor::keyReturn, false);
    EXPECT_EQ(editor.currentRow(), 3);
    // The typed text becomes the third entry when the box moves. The last used row is then 3, so
    // the limit moves to 4 and the same key that was held before now goes on.
    editor.setTypedText(u"c");
    editor.moveBox(ListEditor::keyDown, false);
    EXPECT_EQ(editor.currentRow(), 4) << "a typed text goes on";
    EXPECT_EQ(sequence->lastUsedRow(), 3);
    // Row 4 is empty and untyped, which holds back only the way down.
    editor.moveBox(ListEditor::keyUp, false);
    EXPECT_EQ(editor.currentRow(), 3) << "up is free below the first row";
}

// Each case sets a current cell and perhaps a marked block, then compares the whole command state,
// not just whether the command is enabled.
TEST_F(TimeSequenceEditorTest, ColumnsFormulasIndexesControlsAndTheTimeColumnsFormatAreOff) {
    ListEditor& editor = openEditor(*sequence);
    struct Case {
        const char* what;
        // An empty block means that nothing is marked and only the current cell counts.
        CellBlock marked;
        std::int32_t column;
        int command;
        std::optional<State> state;
    };
    // The blocks give column, first row, number of columns and number of rows; toEnd in the last
    // place makes it a whole column.
    const CellBlock wholeColumn1{1, 1, 1, CellBlock::toEnd};
    const CellBlock wholeColumn2{2, 1, 1, CellBlock::toEnd};
    // The three format cases belong together: a single cell in the time column may be formatted
    // and so may the whole value column, but not the whole time column. Neither the column nor the
    // mark alone switches the command off.
    const Case cases[] = {
        {"insert column", {}, 2, ListEditor::insertColumnWindowCommand, State{false}},
        {"recompute", {}, 2, ListEditor::recomputeCommand, State{false}},
        {"column index", {}, 2, ListEditor::columnIndexCommand, State{false, false}},
        {"row index", {}, 2, ListEditor::rowIndexCommand, State{false, false}},
        {"formula", {}, 2, ListEditor::formulaCommand, State{false, false}},
        {"controls", {}, 2, ListEditor::controlsCommand, State{false}},
        {"3D view", {}, 2, ListEditor::threeDCommand, State{false}},
        {"format of a cell", {}, 1, ListEditor::formatCommand, State{true}},
        {"format of the time column", wholeColumn1, 1, ListEditor::formatCommand, State{false}},
        {"format of the value column", wholeColumn2, 2, ListEditor::formatCommand, State{true}},
        {"insert row as in any list", {}, 2, ListEditor::insertRowWindowCommand, State{true}},
    };
    for (const Case& c : cases) {
        // Clears the mark of the case before; otherwise the last case, which marks nothing, would
        // still run with column 2 marked.
        editor.clearSelection(false);
        editor.setCurrent(c.column, 1);
        if (!c.marked.empty())
            editor.setSelection(c.marked, ListEditor::columnsMarked);
        EXPECT_EQ(editor.onUpdateCommand(c.command), c.state) << c.what;
    }
}

// Positions in the type table differ between editors, so a position is valid only with the editor
// it came from: 5 is the time type here but the table type in a plain table's editor.
TEST_F(TimeSequenceEditorTest, TheValuesTypesLeaveOutListsAndTheTimeColumnKeepsItsType) {
    ListEditor& editor = openEditor(*sequence);
    EXPECT_EQ(editor.dataTypeTable().size(), 13u);
    EXPECT_EQ(editor.dataTypeCode(0), ldtBoolean);
    EXPECT_EQ(editor.dataTypeCode(5), ldtTime);
    EXPECT_EQ(editor.dataTypeCode(12), ldtDateTime);
    // A type that is not offered gives -1, not the position of some other type.
    EXPECT_EQ(editor.dataTypeIndex(ldtTable), -1);
    EXPECT_EQ(editor.dataTypeIndex(ldtMoney), 6);
    // The answer follows the current cell's column, so the box is moved before each question.
    editor.moveTo(1, 1);
    EXPECT_FALSE(editor.canChangeDataType()) << "a column of times";
    editor.moveTo(2, 1);
    EXPECT_TRUE(editor.canChangeDataType());

    // A plain table for comparison: it offers 17 types against 13, and the date and time type
    // stays last in both, at 16 and at 12.
    Table table(nullptr, List::copyMode);
    const ListEditor& tableEditor = openEditor(table);
    EXPECT_EQ(tableEditor.dataTypeTable().size(), 17u);
    EXPECT_EQ(tableEditor.dataTypeIndex(ldtTable), 5);
    EXPECT_EQ(tableEditor.dataTypeIndex(ldtDateTime), 16);
    // The valid positions run from 0 to 16, so 17 is the first one past the end. Both it and -1
    // give the code 0 instead of reading outside the table.
    EXPECT_EQ(tableEditor.dataTypeCode(17), 0);
    EXPECT_EQ(tableEditor.dataTypeCode(-1), 0);
    EXPECT_TRUE(tableEditor.canChangeDataType());
}

TEST_F(TimeSequenceEditorTest, TheFormatDialogKeepsTheTimeColumnsTypeAndRetypesTheValues) {
    ListEditor& editor = openEditor(*sequence);
    editor.moveTo(1, 1);
    editor.setSelection({1, 1, 1, 2}, ListEditor::columnsMarked);
    // The dialog still lists all 13 names with the current type chosen, but the choice is
    // disabled, so the user sees the type without being able to change it.
    const ListFormatFields times = editor.fillFormat();
    EXPECT_EQ(times.typeNames.size(), 13u);
    EXPECT_EQ(times.typeNames[times.typePosition], "Time");
    EXPECT_FALSE(times.typeEnabled);

    editor.moveTo(2, 1);
    editor.setSelection({2, 1, 1, 2}, ListEditor::columnsMarked);
    ListFormatFields values = editor.fillFormat();
    EXPECT_TRUE(values.typeEnabled);
    // Position 0 is the boolean type in this editor's table. The change comes back as a new set of
    // fields, and applyFormat() must be given that set.
    values = editor.onFormatDataTypeChanged(values, 0);
    ASSERT_TRUE(editor.applyFormat(values));
    EXPECT_EQ(sequence->format()->getColumnDataType(2), ldtBoolean);
    // Retyping the values must not touch the time column beside them.
    EXPECT_EQ(sequence->format()->getColumnDataType(1), ldtTime);
}

} // namespace
