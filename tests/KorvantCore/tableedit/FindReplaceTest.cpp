// The table editor's find, replace and go to: the order in which cells are searched, the match
// of texts and numbers, replacing in one cell and in all, and going to a column and row.
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditorDialogs.h"
#include "KorvantCore/tableedit/ListFinder.h"
#include "tests/KorvantCore/lists/CellText.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Cell = ListFinder::Cell;
using Settings = ListFinder::Settings;

// Counts how often the editor asks an open go to dialog to come forward, which tells raising the
// existing dialog apart from opening another.
class RecordingGoTo final : public ListDialogView {
public:
    void raise() override { ++raised; }
    int raised = 0;
};

// Takes the place of the real dialogs: it records the search and go to requests and answers the
// others with nothing. Each function that is handed an editor link calls forgetIt on it at once,
// even when no dialog comes of it, so this object holds on to no editor.
class RecordingDialogs final : public ListEditorDialogs {
public:
    void openSearch(ObjLink* editor, const ListFinder::Settings& settings, bool replace) override {
        editor->forgetIt();
        searches.push_back({settings, replace});
    }
    // Returns the address of a member, so the same view serves every go to dialog of a test and
    // its raised count adds up over all of them. The object must outlive the editors that were
    // given this pointer.
    ListDialogView* openGoTo(ObjLink* editor, const GoToFields& fields) override {
        editor->forgetIt();
        opened.push_back(fields);
        return &goTo;
    }
    ListDialogView* openPrintFormat(ObjLink* editor, std::uint8_t) override {
        editor->forgetIt();
        return nullptr;
    }
    ListDialogView* openFileFormat(ObjLink* editor, const FileFields&) override {
        editor->forgetIt();
        return nullptr;
    }
    ListFormatView* openFormat(ObjLink* editor, const ListFormatFields&) override {
        editor->forgetIt();
        return nullptr;
    }
    // An empty result means that no sheet was chosen.
    std::optional<std::size_t> chooseSheet(const std::vector<std::string>&) override {
        return std::nullopt;
    }
    std::optional<std::string> nameSheet(const std::vector<std::string>&) override {
        return std::nullopt;
    }

    // Holds the settings by value, so an entry still shows what was asked for at the time of the
    // call, whatever the editor's settings become later.
    struct Search {
        ListFinder::Settings settings;
        bool replace;
    };
    std::vector<Search> searches;
    std::vector<GoToFields> opened;
    RecordingGoTo goTo;
};

// A string table without index lines, filled as asked.
class FindReplaceTest : public TableEditorTest {
protected:
    void SetUp() override {
        TableEditorTest::SetUp();
        table = std::make_unique<Table>(nullptr, List::copyMode);
        table->setDataType(ldtString);
        // Without flags the index lines are off, so row 0 and column 0 stay out of the search and
        // the expected cells begin at column 1, row 1. Tests that need index lines set the flags
        // again before they open an editor.
        table->format()->setFlags(0);
        ListEditorDialogs::install(&dialogs);
    }
    // The installed pointer leads to a member of this fixture, so it is taken back before that
    // member is destroyed; otherwise the next test would find a dangling pointer. The table goes
    // last, after the base fixture has finished with its editors.
    void TearDown() override {
        ListEditorDialogs::install(nullptr);
        TableEditorTest::TearDown();
        table.reset();
    }

    // Writes directly into the table, not through the editor. As everywhere in these tests, the
    // column comes before the row.
    void put(std::int32_t column, std::int32_t row, const char* text) {
        TransientObject value;
        value.setString(text);
        table->setCell(column, row, value, false);
    }
    void putNumber(std::int32_t column, std::int32_t row, std::int32_t number) {
        TransientObject value;
        value.setInteger(number);
        table->setCell(column, row, value, false);
    }
    void fill(std::int32_t columns, std::int32_t rows, const char* text) {
        for (std::int32_t c = 1; c <= columns; ++c)
            for (std::int32_t r = 1; r <= rows; ++r)
                put(c, r, text);
    }
    static Cell current(const ListEditor& editor) {
        return {editor.currentColumn(), editor.currentRow()};
    }
    // Searches everything printed since the output was last cleared, so an earlier message in the
    // same test would also count.
    bool said(const char* text) const { return console.output.find(text) != std::string::npos; }

    std::unique_ptr<Table> table;
    RecordingDialogs dialogs;
};

// The start cell is visited last, after the wrap. By rows in two columns and three rows the path
// runs from (1,1) to (2,1), then (1,2), and so on to (2,3) and back to (1,1); by columns it first
// goes down to (1,2) and (1,3).
TEST_F(FindReplaceTest, FindNextVisitsEveryCellOnceInTheDirectionAndWrapsToTheStart) {
    struct Case {
        const char* name;
        int direction;
        std::vector<Cell> visits;
    };
    const Case cases[] = {
        {"rows", ListFinder::byRows, {{2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}, {1, 1}}},
        {"columns", ListFinder::byColumns, {{1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {1, 1}}},
    };
    fill(2, 3, "x");
    ListEditor& editor = openEditor(*table);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        editor.moveTo(1, 1);
        Settings settings;
        settings.direction = test.direction;
        std::vector<Cell> visits;
        for (std::size_t step = 0; step < test.visits.size(); ++step) {
            ASSERT_TRUE(editor.findNext(settings, u"x"));
            visits.push_back(current(editor));
        }
        EXPECT_EQ(visits, test.visits);
        // The editor keeps the settings of the last search; the dialog commands rely on this to
        // offer them again.
        EXPECT_EQ(editor.findSettings(), settings);
    }
}

TEST_F(FindReplaceTest, TheStartCellFollowsTheCurrentCellAndBeginsAgainAtTheLastOrOutside) {
    // The last two numbers of an Area are its last column and last row, both included, here
    // columns 1 to 3 and rows 1 to 2. A CellBlock differs: it ends with a count of columns and a
    // count of rows.
    const ListFinder::Area area{1, 1, 3, 2};
    struct Case {
        int direction;
        Cell from;
        Cell start;
    };
    // By rows, (3,1) ends its row, so the search goes on at (1,2); by columns, (1,2) ends its
    // column and leads to (2,1). The last cell (3,2) and cells outside the area, such as (7,9) or
    // (0,1), lead back to the first cell in either direction.
    const Case cases[] = {
        {ListFinder::byRows, {1, 1}, {2, 1}},    {ListFinder::byRows, {3, 1}, {1, 2}},
        {ListFinder::byColumns, {1, 1}, {1, 2}}, {ListFinder::byColumns, {1, 2}, {2, 1}},
        {ListFinder::byRows, {3, 2}, {1, 1}},    {ListFinder::byColumns, {3, 2}, {1, 1}},
        {ListFinder::byRows, {7, 9}, {1, 1}},    {ListFinder::byColumns, {0, 1}, {1, 1}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ListFinder::startFrom(area, test.direction, test.from), test.start)
            << test.direction << " from " << test.from.column << "," << test.from.row;
}

TEST_F(FindReplaceTest, ASingleMatchIsFoundAgainFromItselfAndAMissSaysSoAndMovesNothing) {
    fill(3, 3, "plain");
    put(2, 3, "needle");
    ListEditor& editor = openEditor(*table);
    ASSERT_TRUE(editor.findNext({}, u"NEEDLE"));
    EXPECT_EQ(current(editor), (Cell{2, 3}));
    // The only match is now the current cell itself. It is found again because the search runs
    // once round the area and tests its starting cell last.
    ASSERT_TRUE(editor.findNext({}, u"needle"));
    EXPECT_EQ(current(editor), (Cell{2, 3}));

    // A marking of several cells confines the search to it. This one covers columns 1 to 2 and
    // rows 1 to 2, so the needle in row 3 lies outside, although it is still the current cell.
    editor.setSelection({1, 1, 2, 2}, ListEditor::cellsMarked);
    EXPECT_FALSE(editor.findNext({}, u"needle"));
    EXPECT_TRUE(said("Cannot find the string")) << console.output;
    EXPECT_EQ(current(editor), (Cell{2, 3}));
    EXPECT_EQ(editor.selection(), (CellBlock{1, 1, 2, 2}));
}

TEST_F(FindReplaceTest, CaseAndWholeCellsDecideWhichTextsMatch) {
    put(1, 1, "apple pie");
    put(1, 2, "Apple");
    put(1, 3, "APPLE");
    struct Case {
        const char* name;
        bool caseSensitive;
        bool wholeCells;
        std::u16string what;
        std::vector<Cell> found;
    };
    // Each search starts at (1,1), so that cell can only come up after the others. With whole
    // cells "apple pie" drops out, and the third step wraps to (1,2) instead. With exact case just
    // one cell matches, and it is found twice.
    const Case cases[] = {
        {"contains, any case", false, false, u"apple", {{1, 2}, {1, 3}, {1, 1}}},
        {"whole cells, any case", false, true, u"apple", {{1, 2}, {1, 3}, {1, 2}}},
        {"contains, exact case", true, false, u"apple", {{1, 1}, {1, 1}}},
        {"whole cells, exact case", true, true, u"Apple", {{1, 2}, {1, 2}}},
    };
    ListEditor& editor = openEditor(*table);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        editor.moveTo(1, 1);
        Settings settings;
        settings.caseSensitive = test.caseSensitive;
        settings.wholeCells = test.wholeCells;
        std::vector<Cell> found;
        for (std::size_t step = 0; step < test.found.size(); ++step) {
            ASSERT_TRUE(editor.findNext(settings, test.what));
            found.push_back(current(editor));
        }
        EXPECT_EQ(found, test.found);
    }
}

// The pending text belongs to the cell that was current when it was typed. The search has to store
// it before moving, or it would be lost or end up in the cell that was found.
TEST_F(FindReplaceTest, ATextTypedForTheCurrentCellIsWrittenThereBeforeTheSearchMovesOn) {
    put(1, 1, "old");
    put(1, 2, "needle");
    ListEditor& editor = openEditor(*table);
    editor.setTypedText(u"typed");
    ASSERT_TRUE(editor.findNext({}, u"needle"));
    EXPECT_EQ(cellText(*table, 1, 1), "typed");
    EXPECT_EQ(cellText(*table, 1, 2), "needle");
    // After the move the edit line shows the text of the found cell and no longer the typed one.
    EXPECT_EQ(editor.editText(), u"needle");
}

TEST_F(FindReplaceTest, ShownIndexLinesAreSearchedWhenOnlyTheCurrentCellIsMarked) {
    table->format()->setFlags(ListFormat::columnIndexFlag | ListFormat::rowIndexFlag);
    put(1, 1, "data");
    put(1, 2, "data");
    put(0, 2, "key");
    ListEditor& editor = openEditor(*table);
    // With both index lines shown the area starts at column 0, row 0 and reaches the last filled
    // cell. One marked cell does not narrow it, unlike a marking of several cells.
    EXPECT_EQ(editor.searchArea(), (ListFinder::Area{0, 0, 1, 2}));
    ASSERT_TRUE(editor.findNext({}, u"key"));
    EXPECT_EQ(current(editor), (Cell{0, 2}));
}

// Ceil takes the smallest value above the number asked for, floor the largest below it; no case
// holds an exactly equal value. For 10, ceil passes over 8 and prefers 11 to 12, while floor
// prefers 9 to 8 and 3.
TEST_F(FindReplaceTest, FindCeilAndFloorTakeTheNearestQualifyingValueTheFirstAmongEqualOnes) {
    struct Case {
        const char* name;
        std::vector<int> values;
        int criterion;
        std::u16string what;
        std::int32_t row;
    };
    // "10,5" is read as 10.5, so 10 is too small and 11 in row 3 wins. "abc" counts as 0, which
    // rules out -4 and leaves 2 as the nearest value above it.
    const Case cases[] = {
        {"ceil", {8, 12, 11, 12}, ListFinder::findCeil, u"10", 3},
        {"ceil among equals", {12, 12}, ListFinder::findCeil, u"10", 1},
        {"floor", {8, 12, 9, 3}, ListFinder::findFloor, u"10", 3},
        {"decimal comma", {10, 12, 11}, ListFinder::findCeil, u"10,5", 3},
        {"no number reads as 0", {-4, 5, 2}, ListFinder::findCeil, u"abc", 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Table numbers(nullptr, List::copyMode);
        numbers.setDataType(ldtInteger);
        for (std::size_t row = 0; row < test.values.size(); ++row) {
            TransientObject value;
            value.setInteger(test.values[row]);
            numbers.setCell(1, static_cast<std::int32_t>(row) + 1, value, false);
        }
        Settings settings;
        settings.direction = ListFinder::byColumns;
        settings.criterion = test.criterion;
        const ListFinder finder(numbers, settings, test.what);
        // Starting from the last row makes the search begin at row 1, so the first of two equal
        // values is the upper one. The finder is used directly on a table here, without an editor.
        const std::optional<Cell> found =
            finder.find({1, 1, 1, static_cast<std::int32_t>(test.values.size())},
                        {1, static_cast<std::int32_t>(test.values.size())});
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, (Cell{1, test.row}));
    }
}

// Both numbers lie below 5, so ceil has no candidate. The message speaks of a value here, where a
// text search speaks of a string, and the current cell stays where it was.
TEST_F(FindReplaceTest, ANumberNoCellReachesSaysTheValueIsNotFound) {
    table->setDataType(ldtInteger);
    putNumber(1, 1, 3);
    putNumber(1, 2, 4);
    ListEditor& editor = openEditor(*table);
    Settings settings;
    settings.criterion = ListFinder::findCeil;
    EXPECT_FALSE(editor.findNext(settings, u"5"));
    EXPECT_TRUE(said("Cannot find the value")) << console.output;
    EXPECT_EQ(current(editor), (Cell{1, 1}));
}

// The count is of cells written, not of occurrences: without regard to case "cat" occurs five
// times in three cells, which gives 3. Replacing it with "cats" leaves every written cell still
// matching, so the run must not take such a cell a second time.
TEST_F(FindReplaceTest, ReplaceAllWritesEachMatchOnceAndLeavesTheCurrentCell) {
    struct Case {
        const char* name;
        Settings settings;
        std::u16string what;
        std::u16string replacement;
        int count;
        std::vector<std::string> result;
    };
    Settings exact;
    exact.caseSensitive = true;
    Settings whole;
    whole.wholeCells = true;
    const Case cases[] = {
        {"every occurrence, any case",
         {},
         u"cat",
         u"dog",
         3,
         {"dog and dog", "dog", "bird", "dogdog"}},
        {"still matching after it",
         {},
         u"cat",
         u"cats",
         3,
         {"cats and cats", "cats", "bird", "catscats"}},
        {"exact case", exact, u"cat", u"dog", 2, {"Cat and CAT", "dog", "bird", "dogdog"}},
        {"whole cells", whole, u"cat", u"dog", 1, {"Cat and CAT", "dog", "bird", "catcat"}},
    };
    ListEditor& editor = openEditor(*table);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The texts are written anew for each case, because the case before has replaced them.
        put(1, 1, "Cat and CAT");
        put(1, 2, "cat");
        put(1, 3, "bird");
        put(1, 4, "catcat");
        // The run starts on the row that does not match, with matches both above and below it, and
        // must still return there afterwards.
        editor.moveTo(1, 3);
        console.output.clear();
        const int count = editor.replaceAll(test.settings, test.what, test.replacement);
        std::vector<std::string> result;
        for (std::int32_t row = 1; row <= 4; ++row)
            result.push_back(cellText(*table, 1, row));
        EXPECT_EQ(result, test.result);
        EXPECT_EQ(count, test.count);
        EXPECT_EQ(current(editor), (Cell{1, 3}));
    }
}

TEST_F(FindReplaceTest, ReplaceAllEndsWhenACellThatCannotTakeTheReplacementComesRoundAgain) {
    // Row keys "xa" and "x": taking the "a" out of the first would make a duplicate key, so
    // that cell keeps matching after each try.
    table->format()->setFlags(ListFormat::rowIndexFlag);
    put(1, 1, "a1");
    put(0, 1, "xa");
    put(0, 2, "x");
    put(1, 2, "b");
    ListEditor& editor = openEditor(*table);
    editor.moveTo(1, 1);
    editor.setCurrent(0, 1);
    // Only the data cell "a1" is counted. The refused key keeps its text and adds nothing to the
    // count.
    EXPECT_EQ(editor.replaceAll({}, u"a", u""), 1);
    EXPECT_EQ(cellText(*table, 1, 1), "1");
    EXPECT_EQ(cellText(*table, 0, 1), "xa");
}

TEST_F(FindReplaceTest, ReplaceAllWithoutAMatchSaysSoAndWritesNothing) {
    put(1, 1, "bird");
    ListEditor& editor = openEditor(*table);
    EXPECT_EQ(editor.replaceAll({}, u"cat", u"dog"), 0);
    EXPECT_TRUE(said("Cannot find the string")) << console.output;
    EXPECT_EQ(cellText(*table, 1, 1), "bird");
}

TEST_F(FindReplaceTest, ReplaceWritesOnlyAMatchingCurrentCellAndGoesToTheNextMatch) {
    put(1, 1, "red");
    put(1, 2, "Red wine");
    put(1, 3, "blue");
    put(1, 4, "dark red");
    ListEditor& editor = openEditor(*table);
    editor.moveTo(1, 3);
    // The current cell "blue" does not match, so nothing is written and the call fails, although
    // other cells of the table do contain the text.
    EXPECT_FALSE(editor.replaceCurrent({}, u"red", u"green"));
    EXPECT_TRUE(said("Cannot find the string")) << console.output;
    EXPECT_EQ(cellText(*table, 1, 3), "blue");

    editor.moveTo(1, 2);
    // Only the matching part is exchanged, so " wine" stays. The editor then passes over "blue" in
    // row 3 and stops at "dark red" in row 4.
    EXPECT_TRUE(editor.replaceCurrent({}, u"RED", u"green"));
    EXPECT_EQ(cellText(*table, 1, 2), "green wine");
    EXPECT_EQ(current(editor), (Cell{1, 4}));
    // The replacement counts as a change made in the editor and sets the flag for it on the table.
    EXPECT_TRUE(table->ownershipFlags() & List::modifiedInEditorFlag);
}

TEST_F(FindReplaceTest, AReplacementIsWrittenIntoATypedColumnAsIfTyped) {
    table->setDataType(ldtInteger);
    putNumber(1, 1, 12);
    putNumber(1, 2, 31);
    ListEditor& editor = openEditor(*table);
    // Numbers are matched by their digits as text: 12 becomes 52 and 31 becomes 35, each written
    // back into an integer column.
    EXPECT_EQ(editor.replaceAll({}, u"1", u"5"), 2);
    EXPECT_EQ(cellText(*table, 1, 1), "52");
    EXPECT_EQ(cellText(*table, 1, 2), "35");
    // A text that is no integer is no integer in the cell either.
    EXPECT_EQ(editor.replaceAll({}, u"5", u"x"), 2);
    // After the second run the cells would read "x2" and "3x". The kind of the stored value is
    // checked, since the shown text alone would not tell what the cell holds.
    TransientObject cell;
    table->getCell(1, 1, cell);
    EXPECT_NE(cell.getKind(), TransientObject::kindInteger);
}

TEST_F(FindReplaceTest, FindAndReplaceCommandsOpenADialogWithTheLastSettingsEachTime) {
    put(1, 1, "a");
    ListEditor& editor = openEditor(*table);
    Settings settings;
    settings.direction = ListFinder::byColumns;
    settings.criterion = ListFinder::findFloor;
    settings.wholeCells = true;
    // The outcome of this search does not matter; it is run to leave its settings in the editor.
    editor.findNext(settings, u"1");
    editor.onCommand(ListEditor::findCommand);
    editor.onCommand(ListEditor::replaceCommand);
    // Both commands reach openSearch, each with its own entry. Go to is different: there a second
    // command raises the dialog that is already open.
    ASSERT_EQ(dialogs.searches.size(), 2u);
    EXPECT_EQ(dialogs.searches[0].settings, settings);
    EXPECT_FALSE(dialogs.searches[0].replace);
    EXPECT_TRUE(dialogs.searches[1].replace);
}

TEST_F(FindReplaceTest, GoToMakesThePositiveColumnAndRowTheFirstShownAndAnythingElseNothing) {
    // Column 3 is covered, so going to it makes column 4 the first one shown.
    table->format()->setColumnCovered(3, 2);
    fill(6, 40, "x");
    struct Case {
        std::u16string column;
        std::u16string row;
        std::int32_t firstColumn;
        std::int32_t firstRow;
    };
    // Both fields must hold positive numbers: if one is zero, negative, empty or no number, the
    // other is ignored too and the view stays at (1,1). A column number too large for the list is
    // cut to maxColumn, and its row still counts.
    const Case cases[] = {
        {u"2", u"5", 2, 5},
        {u"3", u"7", 4, 7},
        {u"0", u"5", 1, 1},
        {u"2", u"-3", 1, 1},
        {u"", u"5", 1, 1},
        {u"abc", u"5", 1, 1},
        {u"99999999999", u"2", ListBounds::maxColumn, 2},
    };
    for (const Case& test : cases) {
        // A fresh editor for each case starts at (1,1), so a refused entry can be told from one
        // that moved the view.
        ListEditor& editor = openEditor(*table);
        editor.openGoTo();
        ASSERT_TRUE(editor.goToOpen());
        editor.goTo(test.column, test.row);
        // The dialog closes after goTo even when the entry was refused.
        EXPECT_FALSE(editor.goToOpen());
        EXPECT_EQ(editor.firstColumn(), test.firstColumn);
        EXPECT_EQ(editor.firstRow(), test.firstRow);
        editor.close();
    }
}

TEST_F(FindReplaceTest, GoToOpensOneDialogWithTheFirstShownCellAndTheOccupiedCounts) {
    fill(3, 5, "x");
    ListEditor& editor = openEditor(*table);
    editor.onCommand(ListEditor::goToCommand);
    editor.onCommand(ListEditor::goToCommand);
    // The second command opens nothing; it raises the existing dialog, which the raised count of 1
    // confirms.
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].column, 1);
    EXPECT_EQ(dialogs.opened[0].row, 1);
    EXPECT_EQ(dialogs.opened[0].occupiedColumns, 3);
    EXPECT_EQ(dialogs.opened[0].occupiedRows, 5);
    EXPECT_EQ(dialogs.goTo.raised, 1);
    // Cancelling also ends the editor's hold on the dialog, so goToOpen turns false without any
    // move.
    editor.cancelGoTo();
    EXPECT_FALSE(editor.goToOpen());
}

} // namespace
