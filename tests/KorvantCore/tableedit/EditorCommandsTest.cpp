// The table window's commands that switch what the grid shows (data types, void cells), the
// formula mode of the edit boxes, sorting by a marked column, and the commands on the list's
// owner (inheritance window, observers, attributes and methods, icons, display panel).
#include "KorvantCore/displays/DashboardWindows.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/infoflow/FileSS.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/support/RecordedSounds.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingHierarchies.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Integers: column 1 holds 3, 1, 2 in rows 1 to 3, column 2 their tens.
class EditorCommandsTest : public TableEditorTest {
protected:
    // Column 1 is out of order and column 2 holds ten times its value. After a sort the pairs 3
    // and 30, 1 and 10, 2 and 20 still have to share a row, which shows whether whole rows moved.
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtInteger);
        const int numbers[] = {3, 1, 2};
        for (std::int32_t row = 1; row <= 3; ++row) {
            put(1, row, numbers[row - 1]);
            put(2, row, numbers[row - 1] * 10);
        }
    }
    // The lists outlive the base teardown, and derived goes before table, its origin in these
    // tests.
    void TearDown() override {
        TableEditorTest::TearDown();
        derived.reset();
        table.reset();
    }

    void put(std::int32_t column, std::int32_t row, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        table->setCell(column, row, value, false);
    }
    // Puts rows 1 to 3 into one string, "3 1 2" for column 1 at the start, so one comparison shows
    // both a changed order and a cleared cell.
    static std::string columnOf(List& list, std::int32_t column) {
        return cellText(list, column, 1) + " " + cellText(list, column, 2) + " " +
               cellText(list, column, 3);
    }
    // A default TableViewRect is the record of a repaint of the whole grid. The record is not
    // emptied here, so a test clears repaints before the command it wants to watch.
    static bool repaintedWhole(const ListEditor& editor) {
        const std::vector<TableViewRect>& repaints = windowOf(editor).repaints;
        return std::find(repaints.begin(), repaints.end(), TableViewRect{}) != repaints.end();
    }

    std::unique_ptr<Table> table;
    std::unique_ptr<Table> derived;
};

// The two switches keep their state in different places, one in the flags of the format and one in
// the display flags of the list. The function in each case hides that, so one loop can check both.
TEST_F(EditorCommandsTest, TheDisplaySwitchesFlipTheirFlagAndRepaintTheGrid) {
    ListEditor& editor = openEditor(*table);
    struct Switch {
        const char* name;
        int command;
        std::function<bool()> on;
    };
    const Switch switches[] = {
        {"data types", ListEditor::showTypeCommand,
         [this] { return (table->format()->flags() & ListFormat::showTypeFlag) != 0; }},
        {"void cells", ListEditor::highlightVoidCommand,
         [this] { return (table->displayFlags() & List::showVoidFlag) != 0; }},
    };
    for (const Switch& flip : switches) {
        SCOPED_TRACE(flip.name);
        // The state is compared with what it was, not with a fixed start value, and the second run
        // of the command has to bring it back.
        const bool before = flip.on();
        windowOf(editor).repaints.clear();
        editor.onCommand(flip.command);
        EXPECT_NE(flip.on(), before);
        EXPECT_TRUE(repaintedWhole(editor));
        editor.onCommand(flip.command);
        EXPECT_EQ(flip.on(), before);
    }
}

// The mode starts an edit with empty text in the current cell, and that edit counts as pending
// before anything is typed. Committing 1+6 then stores a formula in (3, 1).
TEST_F(EditorCommandsTest, TheFormulaModeTurnsTheTypedTextIntoAFormula) {
    ListEditor& editor = openEditor(*table);
    editor.moveTo(3, 1);
    editor.onCommand(ListEditor::formulaCommand);
    EXPECT_TRUE(editor.formulaMode());
    EXPECT_TRUE(editor.editPending());
    EXPECT_TRUE(editor.editText().empty());
    editor.setEditText(u"1+6");
    editor.commitEdit();
    TransientObject cell;
    table->getCell(3, 1, cell);
    // The kind is what counts here: it tells that the typed text was taken as a formula and not
    // stored as a text or a number.
    EXPECT_EQ(cell.getKind(), TransientObject::kindFormula);
}

// Column 3 is closed to editing by its permission. The command has to refuse before it starts an
// edit, or a pending edit would be left in a cell that cannot take it.
TEST_F(EditorCommandsTest, ACellThatMayNotBeEditedStaysOutOfTheFormulaMode) {
    table->format()->setColumnPermission(3, 2);
    ListEditor& editor = openEditor(*table);
    editor.moveTo(3, 1);
    editor.onCommand(ListEditor::formulaCommand);
    EXPECT_FALSE(editor.formulaMode());
    EXPECT_FALSE(editor.editPending());
}

// With nothing marked the command changes nothing. Sorting by column 2 downwards gives 30 20 10
// and carries column 1 along to 3 2 1; sorting by column 1 upwards then gives 1 2 3.
TEST_F(EditorCommandsTest, SortingTakesTheFirstMarkedWholeColumn) {
    ListEditor& editor = openEditor(*table);
    editor.onCommand(ListEditor::sortAscendingCommand);
    EXPECT_EQ(columnOf(*table, 1), "3 1 2") << "no whole column marked";
    editor.setSelection({2, 0, 1, 3}, ListEditor::columnsMarked);
    editor.onCommand(ListEditor::sortDescendingCommand);
    EXPECT_EQ(columnOf(*table, 2), "30 20 10");
    EXPECT_EQ(columnOf(*table, 1), "3 2 1") << "whole rows move";
    editor.setSelection({1, 0, 1, 3}, ListEditor::columnsMarked);
    editor.onCommand(ListEditor::sortAscendingCommand);
    EXPECT_EQ(columnOf(*table, 1), "1 2 3");
}

// Sorting moves rows of the contents, and these belong to the origin. The command neither reorders
// the origin nor gives the derived list contents of its own; it reports why and stops.
TEST_F(EditorCommandsTest, SortingAListThatInheritsItsContentsIsRefusedAndKeepsItInheriting) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    editor.setSelection({1, 0, 1, 3}, ListEditor::columnsMarked);
    editor.onCommand(ListEditor::sortAscendingCommand);
    EXPECT_NE(console.output.find("inherits its contents"), std::string::npos) << console.output;
    EXPECT_FALSE(derived->ownsContents());
    EXPECT_EQ(columnOf(*table, 1), "3 1 2");
}

} // namespace

namespace {

using State = ListEditor::CommandState;

// A state holds first whether the command can be used and, for commands that act as switches,
// second whether it is on. No state at all means that the editor leaves the command to someone
// else.
TEST_F(EditorCommandsTest, TheCommandsStatesFollowTheEditingRulesAndTheMarking) {
    ListEditor& editor = openEditor(*table);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int command;
        std::optional<State> state;
    };
    // The arranging functions refer to the one editor and table and run only when their case is
    // reached, so each case has to set all it depends on.
    auto markNothing = [&] { editor.clearSelection(false); };
    auto markColumn = [&] {
        editor.setSelection({1, 1, 1, CellBlock::toEnd}, ListEditor::columnsMarked);
    };
    auto markTwoColumns = [&] {
        editor.setSelection({1, 1, 2, CellBlock::toEnd}, ListEditor::columnsMarked);
    };
    // Takes the marking away as well, so these cases differ from the editable ones only in the
    // edit mode.
    auto readOnly = [&] {
        markNothing();
        table->setEditMode(0);
    };
    // Opening an object is off because the current column holds integers. Sorting needs exactly
    // one whole column: none or two turn it off. Copying stays on in a list that may not be
    // edited, since it changes nothing there.
    const Case cases[] = {
        {"cut in an editable list", markNothing, ListEditor::cutCommand, State{true}},
        {"delete", markNothing, ListEditor::deleteCommand, State{true}},
        {"insert column with an own format", markNothing, ListEditor::insertColumnWindowCommand,
         State{true}},
        {"copy", markNothing, ListEditor::copyCommand, State{true}},
        {"format", markNothing, ListEditor::formatCommand, State{true}},
        {"the column index, not shown", markNothing, ListEditor::columnIndexCommand,
         State{true, false}},
        {"void cells, not highlighted", markNothing, ListEditor::highlightVoidCommand,
         State{true, false}},
        {"formula mode off", markNothing, ListEditor::formulaCommand, State{true, false}},
        {"open object in an integer column", markNothing, ListEditor::openObjectCommand,
         State{false}},
        {"sort without whole columns", markNothing, ListEditor::sortAscendingCommand, State{false}},
        {"sort one whole column", markColumn, ListEditor::sortDescendingCommand, State{true}},
        {"sort two whole columns", markTwoColumns, ListEditor::sortAscendingCommand, State{false}},
        {"select all is the window's", markNothing, ListEditor::selectAllCommand, std::nullopt},
        {"cut in a list that may not be edited", readOnly, ListEditor::cutCommand, State{false}},
        {"insert row there", readOnly, ListEditor::insertRowWindowCommand, State{false}},
        {"copy there", readOnly, ListEditor::copyCommand, State{true}},
    };
    for (const Case& c : cases) {
        // The cases with readOnly leave the edit mode at 0, so it is put back before each one.
        table->setEditMode(1);
        c.arrange();
        EXPECT_EQ(editor.onUpdateCommand(c.command), c.state) << c.what;
    }
}

// The missing own format turns off the format and row index commands, the missing own contents
// turn off delete and paste. Recomputing stays available although the list owns neither.
TEST_F(EditorCommandsTest, AnInheritedFormatOrContentsTakeTheirCommandsAway) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    // These state what the rest depends on: with a part of its own the list would be expected to
    // allow the matching commands.
    ASSERT_FALSE(derived->ownsFormat());
    ASSERT_FALSE(derived->ownsContents());
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::formatCommand), State{false});
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::rowIndexCommand), (State{false, false}));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::deleteCommand), State{false});
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::pasteCommand), State{false});
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::recomputeCommand), State{true});
}

// The commands are sent straight to onCommand without asking for their state first, so each has to
// check for itself whether the cells may be changed. Both reasons for a refusal are tried, the
// edit mode and inherited contents.
TEST_F(EditorCommandsTest, TheCommandsThatChangeCellsDoNothingWhereTheCellsMayNotBeEdited) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    struct Case {
        const char* what;
        int command;
    };
    const Case cases[] = {
        {"delete", ListEditor::deleteCommand},
        {"cut", ListEditor::cutCommand},
        {"paste", ListEditor::pasteCommand},
        {"insert row", ListEditor::insertRowWindowCommand},
        {"insert column", ListEditor::insertColumnWindowCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, as a cut or an earlier case could have changed it. 99 occurs
        // nowhere in the table, so a paste that went ahead would be seen in column 1.
        ClipboardProvider::current().setText(u"99");
        table->setEditMode(0);
        ListEditor& readOnly = openEditor(*table);
        readOnly.moveTo(1, 1);
        readOnly.onCommand(c.command);
        EXPECT_EQ(columnOf(*table, 1), "3 1 2") << "a list that may not be edited";
        ListEditor::discard(&readOnly);
        // Put back before the second half, so that only the inheritance can be the reason for the
        // refusal there.
        table->setEditMode(1);

        ListEditor& inheriting = openEditor(*derived);
        inheriting.moveTo(1, 1);
        inheriting.onCommand(c.command);
        EXPECT_FALSE(derived->ownsContents());
        EXPECT_EQ(columnOf(*derived, 1), "3 1 2") << "a list inheriting its contents";
        ListEditor::discard(&inheriting);
    }
}

// The controls dialogs asked for, with their list and type.
class RecordingControlsWindows final : public ObjectDialogWindows {
public:
    bool openDialog(NwObj&, bool) override { return false; }
    void closeDialog(NwObj&) override {}
    bool hasDialog(const NwObj&) const override { return false; }
    void dialogEvent(NwObj&, int) override {}
    // Keeps the address of the list, not a copy, so a test can check that the dialog got the very
    // list that the table holds. The address is good only while that table lives.
    void editControls(IntActList& controls, int dialogType) override {
        edited.emplace_back(&controls, dialogType);
    }

    std::vector<std::pair<IntActList*, int>> edited;
};

// The table starts without a controls list. The command makes one, leaves it with the table and
// passes that same list on to the dialog.
TEST_F(EditorCommandsTest, TheControlsCommandOpensTheControlsDialogOfAListOfItsOwn) {
    RecordingControlsWindows windows;
    ObjectDialogWindows::install(&windows);
    ListEditor& editor = openEditor(*table);
    ASSERT_EQ(table->getControls(), nullptr);
    editor.onCommand(ListEditor::controlsCommand);
    // The installed pointer refers to a local object, so it is taken back before the test ends.
    // This stands ahead of ASSERT_NE, which leaves the function when it fails.
    ObjectDialogWindows::install(nullptr);
    ASSERT_NE(table->getControls(), nullptr) << "made for the dialog";
    EXPECT_EQ(table->getControls()->ownMask(), IntActList::allOwn) << "a list without origin";
    EXPECT_EQ(windows.edited,
              (std::vector<std::pair<IntActList*, int>>{{table->getControls(), 2}}));
}

TEST_F(EditorCommandsTest, TheSwitchesShowTheirState) {
    ListEditor& editor = openEditor(*table);
    // The flags are set directly, not through the commands, so the test looks only at how the
    // editor reports them.
    table->setDisplayFlags(table->displayFlags() | List::showCommentFlag | List::showVoidFlag);
    table->format()->setFlags(table->format()->flags() | ListFormat::showTypeFlag |
                              ListFormat::rowIndexFlag);
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::showCommentCommand), (State{true, true}));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::showTypeCommand), (State{true, true}));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::highlightVoidCommand), (State{true, true}));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::rowIndexCommand), (State{true, true}));
    // The formula mode belongs to the editor and has no flag in the list or its format, so it is
    // turned on with its command at an editable cell.
    editor.moveTo(1, 1);
    editor.onCommand(ListEditor::formulaCommand);
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::formulaCommand), (State{true, true}));
}

} // namespace

namespace {

// Commands 157 and 159 switch an index line on and off; the line shows or hides with it and
// a row index switched off loses its names.
TEST_F(EditorCommandsTest, TheIndexCommandsSwitchTheirLineOnAndOff) {
    ListEditor& editor = openEditor(*table);
    ASSERT_FALSE(table->format()->hasColumnIndex());
    ASSERT_FALSE(table->format()->hasRowIndex());
    windowOf(editor).repaints.clear();
    editor.onCommand(ListEditor::columnIndexCommand);
    EXPECT_TRUE(table->format()->hasColumnIndex());
    // The column index is shown as row 0, the row index as column 0; that is why one is asked for
    // with isRowShown and the other with isColumnShown.
    EXPECT_TRUE(editor.isRowShown(0));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::columnIndexCommand), (State{true, true}));
    EXPECT_TRUE(repaintedWhole(editor));
    editor.onCommand(ListEditor::columnIndexCommand);
    EXPECT_FALSE(table->format()->hasColumnIndex());
    EXPECT_FALSE(editor.isRowShown(0));
    EXPECT_EQ(editor.onUpdateCommand(ListEditor::columnIndexCommand), (State{true, false}));

    editor.onCommand(ListEditor::rowIndexCommand);
    EXPECT_TRUE(editor.isColumnShown(0));
    TransientObject name;
    name.setString("first");
    // Names go into rows 1 and 3 with a gap at row 2, so switching off has to go through all rows
    // and may not stop at the first void name.
    ASSERT_TRUE(table->setCell(0, 1, name, false));
    ASSERT_TRUE(table->setCell(0, 3, name, false));
    editor.onCommand(ListEditor::rowIndexCommand);
    EXPECT_FALSE(table->format()->hasRowIndex());
    EXPECT_FALSE(editor.isColumnShown(0));
    // The index is switched on again before the names are read: names that were only hidden would
    // come back here.
    editor.onCommand(ListEditor::rowIndexCommand);
    EXPECT_TRUE(editor.isColumnShown(0));
    EXPECT_EQ(cellText(*table, 0, 1), "void") << "the names went with the index";
    EXPECT_EQ(cellText(*table, 0, 3), "void");
    EXPECT_EQ(columnOf(*table, 1), "3 1 2") << "the data stay";
}

// The current cell (0, 2) lies in the column that goes away. It has to move to (1, 2) in the same
// row, and the edit box has to show that cell's value, 1.
TEST_F(EditorCommandsTest, ARowIndexSwitchedOffUnderTheCurrentCellMovesItToTheFirstColumn) {
    table->format()->setFlags(table->format()->flags() | ListFormat::rowIndexFlag);
    ListEditor& editor = openEditor(*table);
    editor.setCurrent(0, 2);
    editor.loadCurrentCell();
    // The text is typed but not committed, so the command meets an open edit. That text must not
    // turn up in the new current cell, nor in column 0.
    editor.setTypedText(u"typed");
    editor.onCommand(ListEditor::rowIndexCommand);
    EXPECT_EQ(editor.currentColumn(), 1);
    EXPECT_EQ(editor.currentRow(), 2);
    EXPECT_EQ(cellText(*table, 0, 2), "void") << "the typed name went with the index";
    EXPECT_EQ(editor.editText(), u"1") << "the new current cell's own text";
}

// Switching the index off deletes names, and names are contents. The derived list therefore has to
// take contents of its own first, or the name "first" would vanish from the origin.
TEST_F(EditorCommandsTest, SwitchingTheRowIndexOfAListInheritingItsContentsLeavesTheOrigins) {
    table->format()->setFlags(table->format()->flags() | ListFormat::rowIndexFlag);
    TransientObject name;
    name.setString("first");
    ASSERT_TRUE(table->setCell(0, 1, name, false));
    derived = std::make_unique<Table>(table.get(), List::derived);
    // The index flag is part of the format, so the list needs its own for the command to act at
    // all; only the contents stay inherited.
    derived->makeOwn(List::formatPart);
    ListEditor& editor = openEditor(*derived);
    editor.onCommand(ListEditor::rowIndexCommand);
    EXPECT_TRUE(derived->ownsContents());
    EXPECT_FALSE(derived->format()->hasRowIndex());
    EXPECT_EQ(cellText(*derived, 0, 1), "void");
    EXPECT_TRUE(table->format()->hasRowIndex());
    EXPECT_EQ(cellText(*table, 0, 1), "first");
}

// The flag could only be written to the origin's format, so the command leaves both lists as they
// are.
TEST_F(EditorCommandsTest, AnIndexCommandOnAnInheritedFormatDoesNothing) {
    derived = std::make_unique<Table>(table.get(), List::derived);
    ListEditor& editor = openEditor(*derived);
    editor.onCommand(ListEditor::columnIndexCommand);
    EXPECT_FALSE(derived->ownsFormat());
    EXPECT_FALSE(table->format()->hasColumnIndex());
}

// The corner depends on the kind of marking. Cells use the bottom right of the block, whole
// columns the top right below the column band, and whole rows the bottom left beside the row
// header, as the far end of an open block may lie out of view.
TEST_F(EditorCommandsTest, AMenuOpenedByTheKeyboardShowsAtACornerOfTheMarking) {
    // Columns 1 and 2 get the same width, so the right edge of column 2 lies at rowHeader + 2 *
    // column.
    for (std::int32_t c = 1; c <= 2; ++c)
        table->setColumnWidth(c, 10);
    ListEditor& editor = openEditor(*table);
    struct Case {
        const char* what;
        CellBlock marked;
        std::uint8_t kind;
        int x;
        int y;
    };
    const Case cases[] = {
        {"the current cell (2, 2): bottom right",
         {},
         ListEditor::cellsMarked,
         rowHeader + 2 * column,
         band + 2 * rowHeight},
        {"cells (1, 1) to (2, 3): bottom right",
         {1, 1, 2, 3},
         ListEditor::cellsMarked,
         rowHeader + 2 * column,
         band + 3 * rowHeight},
        {"whole column 2: top right",
         {2, 1, 1, CellBlock::toEnd},
         ListEditor::columnsMarked,
         rowHeader + 2 * column,
         band},
        {"whole row 2: bottom left",
         {1, 2, CellBlock::toEnd, 1},
         ListEditor::rowsMarked,
         rowHeader,
         band + 2 * rowHeight},
    };
    for (const Case& c : cases) {
        // The marking of the previous case is taken away first. The first case has an empty block
        // and sets none, so there the current cell (2, 2) places the menu; in the others the
        // marking does.
        editor.clearSelection(false);
        editor.setCurrent(2, 2);
        if (!c.marked.empty())
            editor.setSelection(c.marked, c.kind);
        // Starts outside the grid, so a position that the call leaves unset does not pass for a
        // right one.
        int x = -1;
        int y = -1;
        editor.contextMenuPosition(x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

// The command goes to the owner of the list, not to the list. Without an owner nothing opens, and
// with one the window is asked for by the owner's name, once.
TEST_F(EditorCommandsTest, DerivedObjectsOpensTheInheritanceWindowOfTheListsOwner) {
    constexpr int derivedObjects = 34163;
    RecordingHierarchies hierarchies;
    ListEditor& editor = openEditor(*table);
    editor.onCommand(derivedObjects);
    EXPECT_TRUE(hierarchies.opened.empty()) << "the list belongs to no object";
    TestListOwner owner("Prices");
    table->setOwner(&owner);
    editor.onCommand(derivedObjects);
    // The owner is a local object and the table lives on until the teardown, so the link is cut
    // before the owner goes.
    table->setOwner(nullptr);
    EXPECT_EQ(hierarchies.opened,
              (RecordingHierarchies::Opened{{"Prices", HierarchyWindows::derivationTree}}));
}

// Display panel dialogs that only record the icons they were asked for; none is made.
class RecordingPanels : public DashboardWindows {
public:
    // The object installs itself for as long as it lives and takes itself out at the end. Copying
    // is ruled out below, because the end of a copy would also remove the installed original.
    RecordingPanels() { install(this); }
    ~RecordingPanels() override { install(nullptr); }
    RecordingPanels(const RecordingPanels&) = delete;
    RecordingPanels& operator=(const RecordingPanels&) = delete;

    DashboardDialogView* find(const NwIcon&) const override { return nullptr; }
    DashboardDialogView* findForTable(const List&) const override { return nullptr; }
    // Returns no dialog but notes the icon first, so a test can tell a command that asked in vain
    // from one that never asked.
    DashboardDialogView* create(NwIcon& icon, Table&) override {
        asked.push_back(&icon);
        return nullptr;
    }
    std::vector<const NwIcon*> asked;
};

// The four commands run three times over: without an owner, with an owner that has icons, and,
// apart from the attributes, with an owner that has none.
TEST_F(EditorCommandsTest, TheOwnerCommandsReachTheObjectThatHoldsTheList) {
    constexpr int observers = 3502;
    constexpr int attributes = 34164;
    constexpr int icons = 34178;
    constexpr int displayPanel = 34223;
    RecordingDialogs dialogs;
    ObjectDialogWindows::install(&dialogs);
    RecordingPanels panels;
    RecordedSounds sounds;
    // This one object serves as the list's owner, as an NwObj and as an NwIcon, so each recorder
    // can be compared with the same address.
    auto counter = std::make_unique<FileSS>(nullptr, NwObj::modeDerive);
    counter->setName("Counter", 4);
    ListEditor& editor = openEditor(*table);
    for (int command : {observers, attributes, icons, displayPanel})
        editor.onCommand(command);
    EXPECT_TRUE(dialogs.observers.empty() && dialogs.attributeLists.empty() &&
                panels.asked.empty() && !ImgEditor::global().isOpen())
        << "the list belongs to no object";

    table->setOwner(counter.get());
    for (int command : {observers, attributes, icons, displayPanel})
        editor.onCommand(command);
    EXPECT_EQ(dialogs.observers, std::vector<const NwObj*>{counter.get()});
    EXPECT_EQ(dialogs.attributeLists, std::vector<const NwObj*>{counter.get()});
    EXPECT_EQ(ImgEditor::global().object(), counter.get());
    EXPECT_EQ(panels.asked, std::vector<const NwIcon*>{counter.get()});
    // Covers both rounds so far: a list without an owner ignores the commands silently, and no
    // beep is heard either when they succeed.
    EXPECT_TRUE(sounds.sounds.empty());
    // The icon editor is one for the whole program. It is closed here so that the later check that
    // it is not open speaks for the owner without icons.
    ImgEditor::global().close(false);

    // An owner without icons has neither icon editor nor display panel: a beep each.
    TestListOwner plain("Prices");
    table->setOwner(&plain);
    editor.onCommand(icons);
    editor.onCommand(displayPanel);
    // Observers need only an object, not icons, so this command works for the plain owner too and
    // adds it as the second entry.
    editor.onCommand(observers);
    table->setOwner(nullptr);
    ObjectDialogWindows::install(nullptr);
    EXPECT_FALSE(ImgEditor::global().isOpen());
    // The one entry is still the counter's from the round before. Together with the two sounds
    // this shows that both icon commands stopped at a beep.
    EXPECT_EQ(panels.asked.size(), 1u);
    EXPECT_EQ(sounds.sounds.size(), 2u);
    EXPECT_EQ(dialogs.observers, (std::vector<const NwObj*>{counter.get(), &plain}));
}

} // namespace
