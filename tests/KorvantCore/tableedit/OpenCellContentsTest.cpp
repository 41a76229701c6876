// Opening what the current cell holds: a nested list opens in an editor of its class with the
// outer list's owner and edit mode, by a double click, by Shift and a double click or by the
// open-object command; a double click on the border of a hidden column opens nothing; any
// other cell is edited in place.
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/List1DEditor.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <memory>

namespace {

// Column 1 holds strings, column 2 a one-column list in row 1; both 80 pixels wide.
class OpenCellContentsTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        // The base setup has run by now, so the lists core is started before this first table is
        // made.
        outer = std::make_unique<Table>(nullptr, List::copyMode);
        outer->setDataType(ldtString);
        outer->setColumnDataType(2, ldtList);
        // Ten units make 80 pixels at the fixture's scale. xOf() counts on both columns keeping
        // this width.
        outer->setColumnWidth(1, 10);
        outer->setColumnWidth(2, 10);
        TransientObject text;
        text.setString("plain");
        outer->setCell(1, 1, text, false);
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindListVar, ListVar::withNewList(ldtList, "Inner"),
                            true);
        ASSERT_TRUE(outer->setCell(2, 1, cell, false));
        // The nested list is read back out of the cell, so inner is the very list that the editors
        // will find there.
        TransientObject held;
        outer->getCell(2, 1, held);
        inner = ListEditor::nestedList(held);
        ASSERT_NE(inner, nullptr);
    }
    // The base closes all editors first. The table may go only after that, because the editors
    // work on it.
    void TearDown() override {
        TableEditorTest::TearDown();
        outer.reset();
    }

    // Gives the middle of a column in pixels: column 2 lies at 38 + 80 + 40 = 158. It holds only
    // while no column before it is hidden, resized or scrolled away.
    static int xOf(int column) { return rowHeader + (column - 1) * 80 + 40; }
    static int yOf(int row) { return band + (row - 1) * rowHeight + rowHeight / 2; }
    // Sends a full click (move, press, release) and then the double-click message, so the cell
    // under the pointer has been clicked before it is opened. The flags go with every message
    // except the release.
    static void doubleClick(ListEditor& editor, int x, int y, std::uint32_t flags = 0) {
        click(editor, x, y, flags);
        send(editor, WindowMessage::leftButtonDoubleClick, flags | WindowMessage::leftButtonFlag,
             WindowMessage::pointParam(x, y));
    }

    std::unique_ptr<Table> outer;
    // Not owned here: the list belongs to the cell, so the pointer is good only as long as outer
    // is.
    List* inner = nullptr;
};

TEST_F(OpenCellContentsTest, ANestedListOpensInItsOwnEditorByEachWay) {
    outer->setEditMode(2);
    struct Way {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and call only
        // static helpers.
        void (*open)(ListEditor& editor);
    };
    const Way ways[] = {
        {"double click", [](ListEditor& editor) { doubleClick(editor, xOf(2), yOf(1)); }},
        {"Shift and double click",
         [](ListEditor& editor) { doubleClick(editor, xOf(2), yOf(1), WindowMessage::shiftFlag); }},
        {"open object",
         [](ListEditor& editor) {
             // The command carries no position, so the current cell has to be set first. The two
             // mouse ways bring their own point.
             editor.moveTo(2, 1);
             editor.onCommand(ListEditor::openObjectCommand);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ListEditor& editor = openEditor(*outer);
        // openEditor() has turned boxes off again, and the nested editor could not open with them
        // off.
        CommandLineOptions::setNoMessageBox(false);
        way.open(editor);
        CommandLineOptions::setNoMessageBox(true);
        const ListEditor* nested = ListEditor::findForList(inner);
        ASSERT_NE(nested, nullptr);
        EXPECT_TRUE(nested->isKindOf(List1DEditor::Class()));
        EXPECT_EQ(inner->editMode(), 2) << "the outer list's";
        // Without this, the next way would find the nested editor of the round before and pass
        // even if it opened nothing.
        ListEditor::closeAll();
    }
}

TEST_F(OpenCellContentsTest, AnInheritingOuterListLetsTheNestedOneEditNothing) {
    Table derived(outer.get(), List::derived);
    // The mode is set on the outer list, not on the derived one the editor shows. The nested list
    // is expected to get 0, not this 1.
    outer->setEditMode(1);
    ListEditor& editor = openEditor(derived);
    editor.moveTo(2, 1);
    CommandLineOptions::setNoMessageBox(false);
    EXPECT_TRUE(editor.openDialog());
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(ListEditor::findForList(inner), nullptr);
    EXPECT_EQ(inner->editMode(), 0);
}

TEST_F(OpenCellContentsTest, AnyOtherCellIsEditedInPlace) {
    ListEditor& editor = openEditor(*outer);
    editor.moveTo(1, 1);
    EXPECT_TRUE(editor.openDialog());
    // openDialog() returns true for a nested list as well; the pending edit is what tells the two
    // outcomes apart.
    EXPECT_TRUE(editor.editPending());
    EXPECT_EQ(ListEditor::openCount(), 1u);
}

TEST_F(OpenCellContentsTest, ShiftAndADoubleClickOnAHiddenColumnsBorderOpenNothing) {
    ListEditor& editor = openEditor(*outer);
    editor.setColumnHidden(1, 2);
    // The current cell holds the nested list, so there is something to open if the border were
    // taken for a cell.
    editor.moveTo(2, 1);
    CommandLineOptions::setNoMessageBox(false);
    // Three pixels left of where the columns start (38 - 3 = 35), and at y 10 inside the 25 pixel
    // header band.
    const int border = rowHeader - 3;
    // The move sets the cursor zone. It is checked before the double click, since otherwise a
    // missed border would also open nothing and the test would prove little.
    send(editor, WindowMessage::mouseMove, 0, WindowMessage::pointParam(border, 10));
    ASSERT_EQ(ListInput::cursorZone(), ListInput::hiddenColumnZone);
    send(editor, WindowMessage::leftButtonDoubleClick,
         WindowMessage::shiftFlag | WindowMessage::leftButtonFlag,
         WindowMessage::pointParam(border, 10));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_EQ(ListEditor::findForList(inner), nullptr);
    EXPECT_EQ(ListEditor::openCount(), 1u);
}

} // namespace
