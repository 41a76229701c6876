// An attribute explorer over three places P1, P2, P3 with sizes 1, 2, 2: which rows its query and
// objects table give, its members, its table window, inheritance, its keyword text, the explorer
// table and the text file it exports and imports.
#include "KorvantCore/attributes/AttributeExplorer.h"

#include "KorvantCore/attributes/AttributeExplorerPages.h"
#include "KorvantCore/attributes/QueryTableLayout.h"
#include "KorvantCore/attributes/QueryVisitor.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"
#include "tests/support/RecordedSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// One query row: opening parentheses, attribute, condition, value, closing ones, operator.
struct ExplorerQueryRow {
    const char* opening;
    const char* attribute;
    const char* condition;
    // Null leaves the cell unset, as for the condition "Exists", which takes no value; "" writes
    // an empty string instead.
    const char* value;
    const char* closing;
    // Joins this row to the next one, so the last row of a query leaves it empty.
    const char* junction;
};

// Counts notifications without looking at what they carry. A test registers it for one attribute
// and compares the count, so a change told twice shows up as well as one not told at all.
class ActiveRecorder : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage, const ZYQ_TableString*) override { ++heard; }
    int heard = 0;
};

// Puts three places and an explorer into one model and offers helpers that build the explorer's
// tables, fill its result list and read it back. Tests change the explorer through its tables,
// members or dialog pages, then look at the rows, the columns or the objects themselves. The query
// starts empty, so without a query or named objects the list has no rows.
class AttributeExplorerTest : public ModelTest {
protected:
    ErrorBoxesApart boxesApart; // its error boxes show however soon after an earlier test's
    void SetUp() override {
        ModelTest::SetUp();
        setConsoleFilter(consoleMessage);
        ASSERT_TRUE(UiApplication::ensure());
        TableMetrics::install(nullptr);
        // The recorder is a member of this fixture, so TearDown has to take it out again before
        // the fixture is destroyed.
        ListEditorWindows::install(&windows);
        // One place of size 1 and two of size 2: "size = 1" gives a single row and "size = 2"
        // gives two, which also makes the order of rows visible.
        const int sizes[] = {1, 2, 2};
        for (int i = 0; i < 3; ++i) {
            const std::string name = "P" + std::to_string(i + 1);
            Place* place = add<Place>(name.c_str());
            // The attribute is created on each place separately. The explorer gets none, which the
            // sorting test uses as its example of a row without a size.
            NwObjRequest request("createAttr");
            request.text("size").text("integer");
            ASSERT_TRUE(request.call(*place));
            setInteger(*place, "size", sizes[i]);
            places.push_back(place);
        }
        // The explorer lies in the same model as the places, so a query can meet it, too; its name
        // or attributes must not match where a test expects places alone.
        explorer = add<AttributeExplorer>("Explorer");
        // Sets the column numbers used throughout: column 1 is size with the alias "Size", column
        // 2 is Name without an alias. It fills the tables of the explorer, so it has to follow its
        // creation.
        attributes({{"size", "Size", false}, {"Name", nullptr, false}});
    }
    void TearDown() override {
        // Windows are closed while the recorder is still installed and before the base class tears
        // down the model whose lists they show.
        ListEditor::closeAll();
        ListEditorWindows::install(nullptr);
        TableMetrics::install(nullptr);
        ModelTest::TearDown();
    }
    // An assertion that fails in here leaves this helper and not the test, which goes on with the
    // old value.
    static void setInteger(NwObj& object, const char* name, int value) {
        NwObjRequest request(name);
        ASSERT_TRUE(request.integer(value).assign(object));
    }
    // Expects rather than asserts because a function that returns a value cannot use a fatal
    // assertion.
    static std::int64_t integer(NwObj& object, const char* name) {
        NwObjRequest request(name);
        EXPECT_TRUE(request.call(object));
        return request.result().getInteger();
    }
    // Null leaves the cell as it is. Numbers are stored as text as well, so a query value "1"
    // reaches the explorer as a string.
    static void text(List& table, std::int32_t column, std::int32_t row, const char* value) {
        if (!value)
            return;
        TransientObject cell;
        cell.setString(value);
        table.setCell(column, row, cell, false);
    }
    // Replaces the whole query; no rows means an empty query. The table lives just for this call,
    // yet the explorer is filled later, so the tests rely on it holding the rows on its own.
    void query(AttributeExplorer& target, const std::vector<ExplorerQueryRow>& rows) {
        Table table(nullptr, List::copyMode);
        std::int32_t number = 0;
        for (const ExplorerQueryRow& row : rows) {
            ++number;
            const char* cells[] = {row.opening, row.attribute, row.condition,
                                   row.value,   row.closing,   row.junction};
            for (std::int32_t column = 1; column <= 6; ++column)
                text(table, column, number, cells[column - 1]);
        }
        target.assignQueryTable(table);
    }
    struct AttributeRow {
        const char* name;
        // Null when the attribute has no alias; its column is then headed by the name in either
        // representation.
        const char* alias;
        bool readOnly;
    };
    void attributes(const std::vector<AttributeRow>& rows, AttributeExplorer* target = nullptr) {
        Table table(nullptr, List::copyMode);
        // The third column is made boolean before its flags are stored, since the other two
        // columns hold texts.
        table.setColumnDataType(3, ldtBoolean);
        std::int32_t number = 0;
        for (const AttributeRow& row : rows) {
            ++number;
            text(table, 1, number, row.name);
            text(table, 2, number, row.alias);
            TransientObject flag;
            flag.setBoolean(row.readOnly);
            table.setCell(3, number, flag, false);
        }
        (target ? *target : *explorer).assignAttributesTable(table);
    }
    // Adds to the rows the objects table already has, so a test that starts over must assign an
    // empty table first.
    void objects(const std::vector<NwObj*>& named) {
        for (NwObj* object : named)
            explorer->addObject(*object);
    }
    // Row 0 holds the headings and is counted in rowExtent, so a list of three objects has the
    // extent 4 and is read from row 1 to row 3. A row without an object appears as "?" instead of
    // being skipped, which keeps positions comparable.
    static Names rows(const AttributeList& list) {
        Names names;
        for (std::int32_t row = 1; row < list.rowExtent(); ++row) {
            NwObj* object = list.rowObject(row);
            names.push_back(object ? object->getName() : "?");
        }
        return names;
    }
    // Evaluates the query and the objects table anew before reading, so what it returns reflects
    // the settings at the time of the call and not an earlier fill.
    Names filled(AttributeExplorer& target) {
        target.fillResultList();
        return rows(*target.resultList());
    }
    // The value is handed over next to the record and stays alive until the text has been copied
    // into the returned string. A null text comes back as "", so an unset cell and an empty one
    // look the same.
    static std::string shown(AttributeList& list, std::int32_t column, std::int32_t row) {
        List::CellText record{column, row};
        TransientObject value;
        list.getCellText(record, false, value);
        return record.text ? record.text : "";
    }
    // Tells whether the typed text was written. Typing the text a cell already shows gives false.
    static bool type(AttributeList& list, std::int32_t column, std::int32_t row, const char* text) {
        return list.setCellText({column, row, text}, false, true);
    }
    // Message boxes are allowed just while the window opens and are turned off again before the
    // lookup. Returns null when the result list has no editor, so callers assert on it before they
    // use it.
    ListEditor* show() {
        CommandLineOptions::setNoMessageBox(false);
        explorer->setActive(true);
        CommandLineOptions::setNoMessageBox(true);
        return ListEditor::findForList(explorer->resultList());
    }

    RecordingListWindows windows;
    // Counted from 0 while the names count from 1: places[0] is P1 with size 1, places[2] is P3
    // with size 2.
    std::vector<Place*> places;
    AttributeExplorer* explorer = nullptr;
};

// Traces of the first two cases: "size = 1 or size = 2 and Name ~= p3" takes P1 by its first row
// and P3 by the other two. With the "or" in parentheses all three places pass the group, and the
// name leaves P3. The condition "~=" matches "p3" with P3 in spite of the letter case.
TEST_F(AttributeExplorerTest, TheQueryAndTheObjectsTableGiveTheRows) {
    const struct {
        const char* what;
        std::vector<ExplorerQueryRow> query;
        std::vector<int> named;
        Names expected;
    } cases[] = {
        {"and binds before or",
         {{"", "size", "=", "1", "", "or"},
          {"", "size", "=", "2", "", "and"},
          {"", "Name", "~=", "p3", "", ""}},
         {},
         {"P1", "P3"}},
        {"parentheses group the or",
         {{"(", "size", "=", "1", "", "or"},
          {"", "size", "=", "2", ")", "and"},
          {"", "Name", "~=", "p3", "", ""}},
         {},
         {"P3"}},
        {"objects-table rows first, an object found both ways twice",
         {{"", "size", "=", "2", "", ""}},
         {1},
         {"P2", "P2", "P3"}},
        {"an empty query walks nothing", {}, {0}, {"P1"}},
        {"an attribute the objects lack selects none", {{"", "weight", ">", "0", "", ""}}, {}, {}},
    };
    for (const auto& c : cases) {
        Table empty(nullptr, List::copyMode);
        // The explorer is shared by the cases. Assigning a query replaces the old one, but named
        // objects pile up, so the objects table is emptied for each case.
        explorer->assignObjectsTable(empty);
        std::vector<NwObj*> named;
        for (int index : c.named)
            named.push_back(places[static_cast<std::size_t>(index)]);
        objects(named);
        query(*explorer, c.query);
        EXPECT_EQ(filled(*explorer), c.expected) << c.what;
    }
}

TEST_F(AttributeExplorerTest, ColumnsAreHeadedByNameOrAliasAndTakeTheReadOnlyFlag) {
    attributes({{"size", "Size", true}, {"Name", nullptr, false}});
    objects({places[0]});
    // Taken once and read after both fills, so a fill has to refill this same list and not put
    // another in its place.
    AttributeList& list = *explorer->resultList();
    const struct {
        std::uint8_t representation;
        const char* first;
        const char* second;
    } cases[] = {{0, "size", "Name"}, {1, "Size", "Name"}};
    for (const auto& c : cases) {
        explorer->setAttributeRepresentation(c.representation);
        // The headings are checked after a fill. The attribute and its alias differ in letter case
        // alone, so the exact comparison is what tells the two representations apart.
        explorer->fillResultList();
        EXPECT_EQ(shown(list, 1, 0), c.first);
        EXPECT_EQ(shown(list, 2, 0), c.second);
    }
    EXPECT_TRUE(list.isCellReadOnly(1, 1));
    EXPECT_FALSE(list.isCellReadOnly(2, 1));
}

// The query takes P1 for its size and P3 for its name. Typing 5 changes P1 itself, but its row
// stays until the next fill; when the window opens again "size = 1" no longer holds for P1 and P3
// moves up to row 1. In Watch mode the value then travels the other way, from the object to the
// cell, and the cell cannot be typed into.
TEST_F(AttributeExplorerTest, EditsInTheWindowReachTheObjectsAndWatchFollowsThem) {
    query(*explorer, {{"", "size", "=", "1", "", "or"}, {"", "Name", "=", "P3", "", ""}});
    ListEditor* editor = show();
    ASSERT_NE(editor, nullptr);
    AttributeList& list = *explorer->resultList();
    EXPECT_EQ(rows(list), (Names{"P1", "P3"}));
    EXPECT_TRUE(type(list, 1, 1, "5"));
    EXPECT_EQ(integer(*places[0], "size"), 5);
    EXPECT_FALSE(type(list, 1, 1, shown(list, 1, 1).c_str())) << "the shown text writes nothing";
    // Closing clears the active state, so that show() below opens a window afresh and runs the
    // query again.
    editor->close();
    EXPECT_FALSE(explorer->isActive());

    NwObjRequest mode("Mode");
    ASSERT_TRUE(mode.text("Watch").assign(*explorer));
    ASSERT_NE(show(), nullptr);
    ASSERT_EQ(rows(list), (Names{"P3"})) << "P1's size is no longer 1";
    EXPECT_TRUE(list.isWatched(1, 1));
    EXPECT_TRUE(list.isCellReadOnly(1, 1));
    // Changes the object directly, without a fill, so the new text can reach the cell through the
    // observer alone.
    setInteger(*places[2], "size", 7);
    EXPECT_EQ(shown(list, 1, 1), "7");
}

// A watched cell belongs to an object, so when rows change places the watching has to move with
// them. Otherwise a change of P1 would be looked for in the row it has left.
TEST_F(AttributeExplorerTest, SortedRowsAreObservedInTheirNewPlaces) {
    // The explorer names itself as an object to get a row whose size column has nothing to
    // observe.
    objects({places[0], explorer});
    NwObjRequest mode("Mode");
    ASSERT_TRUE(mode.text("Watch").assign(*explorer));
    ASSERT_NE(show(), nullptr);
    AttributeList& list = *explorer->resultList();
    ASSERT_TRUE(list.isWatched(1, 1));
    ASSERT_FALSE(list.isWatched(1, 2)) << "the explorer has no size";
    // Exchanges the two rows: Explorer goes to row 1 and P1 to row 2, and the watched size cell
    // goes with P1.
    const std::int32_t order[] = {2, 1};
    list.reorderRows(order, 2);
    EXPECT_EQ(rows(list), (Names{"Explorer", "P1"}));
    EXPECT_FALSE(list.isWatched(1, 1));
    EXPECT_TRUE(list.isWatched(1, 2));
}

// Closing the window has to act like setting Active to false. The count goes to 1 when the window
// opens and to 2 when it closes, so each change is told once and the close is not silent.
TEST_F(AttributeExplorerTest, ClosingTheWindowClearsActiveAndTellsItsObservers) {
    ActiveRecorder recorder;
    std::uint64_t key = 0;
    const ZYQ_TableString active("Active");
    ASSERT_NE(explorer->addObserver(key, &recorder, active.getEntry()), nullptr);
    ListEditor* editor = show();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(explorer->isActive());
    EXPECT_EQ(recorder.heard, 1);
    editor->close();
    EXPECT_FALSE(explorer->isActive());
    EXPECT_FALSE(explorer->isShown());
    EXPECT_EQ(recorder.heard, 2);
    // Reads the member as well as the method, since a script sees the state through the member.
    NwObjRequest read("Active");
    ASSERT_TRUE(read.call(*explorer));
    EXPECT_FALSE(read.result().getBoolean());
    // The recorder is a local and the explorer lives on until TearDown, so it has to be taken off
    // before the test returns.
    explorer->removeObserver(&recorder, key);
}

// Settings are written and read by member name. The cases build on each other: the last one writes
// the object representation and expects the mode the second one left, which shows that the two
// settings do not disturb each other.
TEST_F(AttributeExplorerTest, MembersReadAndWriteTheSettings) {
    NwObjRequest wrong("Mode");
    // The assignment counts as handled even when the value is refused; the refusal is found in
    // error(), and the mode stays what it was.
    ASSERT_TRUE(wrong.text("Foo").assign(*explorer));
    EXPECT_EQ(wrong.error(), CommonMessages::outOfRange);
    EXPECT_EQ(explorer->mode(), AttributeList::Mode::edit);
    const struct {
        const char* member;
        const char* written;
        AttributeList::Mode mode;
        std::uint8_t object;
    } cases[] = {{"Mode", "read only", AttributeList::Mode::readOnly, 0},
                 {"Modus", "Beobachten", AttributeList::Mode::watch, 0},
                 {"ObjectRepresentation", "Label", AttributeList::Mode::watch, 2}};
    for (const auto& c : cases) {
        NwObjRequest write(c.member);
        ASSERT_TRUE(write.text(c.written).assign(*explorer)) << c.written;
        EXPECT_EQ(write.error(), 0u) << c.written;
        EXPECT_EQ(explorer->mode(), c.mode) << c.written;
        EXPECT_EQ(explorer->objectRepresentation(), c.object) << c.written;
    }
    NwObjRequest subframes("IncludeSubframes");
    ASSERT_TRUE(subframes.boolean(true).assign(*explorer));
    EXPECT_TRUE(explorer->recursive());

    objects({places[0]});
    NwObjRequest table("ObjectTable");
    ASSERT_TRUE(table.call(*explorer));
    List* copy = table.result().getList();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->name()), "Explorer.ObjectTable");
    // Clears the cell of P1 in the returned table. The explorer still finds P1 in row 1 of its
    // own, so a script cannot change the objects by editing what it has read.
    copy->clearCell(1, 1, false);
    EXPECT_EQ(explorer->findObjectRow(*places[0]), 1) << "reading gives a copy";
}

// The table read has the object in column 0 and one column for each attribute after it. Writing it
// back sets the attributes from its cells: P1 gets the 9 entered here and P3 keeps its 2. The
// query is given up for an objects table naming the same two places, so P1 stays a row although
// its size is no longer 1.
TEST_F(AttributeExplorerTest, TheExplorerTableHoldsTheViewAndWritesItBack) {
    query(*explorer, {{"", "size", "=", "1", "", "or"}, {"", "Name", "=", "P3", "", ""}});
    NwObjRequest read("ExplorerTable");
    ASSERT_TRUE(read.call(*explorer));
    List* table = read.result().getList();
    ASSERT_NE(table, nullptr);
    const char* expectedNames[] = {"P1", "P3"};
    const int expectedSizes[] = {1, 2};
    TransientObject cell;
    for (std::int32_t row = 1; row <= 2; ++row) {
        table->getCell(0, row, cell);
        ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
        EXPECT_EQ(table->objectNamedBy(cell), places[row == 1 ? 0 : 2]);
        table->getCell(1, row, cell);
        EXPECT_EQ(cell.getInteger(), expectedSizes[row - 1]);
        table->getCell(2, row, cell);
        EXPECT_STREQ(cell.getString(), expectedNames[row - 1]);
    }
    // The table comes out of the result of the read request, which therefore has to stay in scope
    // until the table has been written.
    cell.setInteger(9);
    table->setCell(1, 1, cell, false);
    // Set beforehand so that the return to edit mode below is the work of the table and not the
    // state the explorer started with.
    NwObjRequest mode("Mode");
    ASSERT_TRUE(mode.text("Watch").assign(*explorer));
    NwObjRequest write("ExplorerTable");
    ASSERT_TRUE(write.list(table).assign(*explorer));
    EXPECT_EQ(write.error(), 0u);
    EXPECT_EQ(integer(*places[0], "size"), 9);
    EXPECT_EQ(integer(*places[2], "size"), 2);
    EXPECT_EQ(explorer->queryTable()->lastUsedRow(), 0) << "the query is emptied";
    EXPECT_EQ(explorer->mode(), AttributeList::Mode::edit);
    EXPECT_EQ(filled(*explorer), (Names{"P1", "P3"})) << "the objects now come from the table";
}

// An empty cell means that the attribute is left alone, not that it is emptied. The test clears
// the name of P1 in row 1 and the size of P2 in row 2, and both keep their values when the table
// is written.
TEST_F(AttributeExplorerTest, AnEmptyCellOfAWrittenTableLeavesItsAttribute) {
    objects({places[0], places[1]});
    NwObjRequest read("ExplorerTable");
    ASSERT_TRUE(read.call(*explorer));
    List* table = read.result().getList();
    ASSERT_NE(table, nullptr);
    table->clearCell(2, 1, false);
    table->clearCell(1, 2, false);
    NwObjRequest write("ExplorerTable");
    ASSERT_TRUE(write.list(table).assign(*explorer));
    EXPECT_STREQ(places[0]->getName(), "P1");
    EXPECT_EQ(integer(*places[1], "size"), 2);
}

TEST_F(AttributeExplorerTest, AnExplorerTableWithoutRowIndexOrNoTableIsRefused) {
    Table plain(nullptr, List::copyMode);
    // Takes the row index away and leaves the other flags as they are. The operands are widened to
    // int, hence the cast back. Without the index there is no column 0 to say which object a row
    // belongs to.
    plain.format()->setFlags(
        static_cast<std::uint8_t>(plain.format()->flags() & ~ListFormat::rowIndexFlag));
    NwObjRequest withoutIndex("ExplorerTable");
    ASSERT_TRUE(withoutIndex.list(&plain).assign(*explorer));
    EXPECT_EQ(withoutIndex.error(), AttributeExplorer::tableIndexMessage);
    NwObjRequest objectTable("ObjectTable");
    ASSERT_TRUE(objectTable.text("abc").assign(*explorer));
    // A text where a table is expected gets an error of its own, again with the assignment counted
    // as handled.
    EXPECT_EQ(objectTable.error(), 8541u);
}

// A derived explorer points at the tables of its origin until it is given its own. Assigning a
// query makes just the query its own: it finds P2 and P3 by "size = 2" while it still uses the
// columns of the origin. A later change there reaches its list with the next fill, whereas an
// inherited mode is seen at once.
TEST_F(AttributeExplorerTest, ADerivedExplorerSharesWhatItDoesNotOwn) {
    auto* derived = static_cast<AttributeExplorer*>(explorer->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownSettings(), 0);
    query(*derived, {{"", "size", "=", "2", "", ""}});
    EXPECT_EQ(derived->ownTables(), AttributeExplorer::ownQuery);
    EXPECT_EQ(derived->attributesTable(), explorer->attributesTable());
    EXPECT_EQ(derived->objectsTable(), explorer->objectsTable());
    EXPECT_NE(derived->queryTable(), explorer->queryTable());
    EXPECT_EQ(filled(*derived), (Names{"P2", "P3"}));
    EXPECT_EQ(shown(*derived->resultList(), 2, 0), "Name");

    attributes({{"Name", nullptr, false}});
    // The two still share one table after the origin was given new attributes, so the derived
    // explorer is not left with the old one.
    EXPECT_EQ(derived->attributesTable(), explorer->attributesTable());
    derived->fillResultList();
    EXPECT_EQ(shown(*derived->resultList(), 1, 0), "Name") << "follows at its next refresh";

    NwObjRequest mode("Mode");
    ASSERT_TRUE(mode.text("Read Only").assign(*explorer));
    EXPECT_EQ(derived->mode(), AttributeList::Mode::readOnly);
    NwObjRequest own("Mode");
    ASSERT_TRUE(own.call(*derived));
    // Zero tells that the member is read from the origin and not owned.
    EXPECT_EQ(own.ownership(), 0);
}

// Saves the model as text and opens it again. Of the two widths, 250 comes back as the widest one
// allowed and 40 comes back unchanged. The explorer is not derived, so it must return as the owner
// of all its settings and tables.
TEST_F(AttributeExplorerTest, TheKeywordTextKeepsWhatTheExplorerOwnsAndCutsWideColumns) {
    NwObjRequest comment("Comment");
    ASSERT_TRUE(comment.text("places").assign(*explorer));
    query(*explorer, {{"", "size", "=", "1", "", ""}});
    // Filled first so that the list has its columns before they are given widths.
    explorer->fillResultList();
    explorer->resultList()->setColumnWidth(1, 250);
    explorer->resultList()->setColumnWidth(2, 40);
    reload();
    // Reloading builds the objects again from the text, so the explorer is looked up by name and
    // the pointers of the fixture are not used any more.
    NwObj* found = frame->findChild(ZYQ_TableString("Explorer").getEntry());
    auto* read = dynamic_cast<AttributeExplorer*>(found);
    ASSERT_NE(read, nullptr);
    ListFormat* format = read->resultList()->format();
    EXPECT_EQ(format->getColumnWidth(1), AttributeExplorer::widestColumn);
    EXPECT_EQ(format->getColumnWidth(2), 40);
    EXPECT_STREQ(read->comment(), "places");
    EXPECT_EQ(read->ownSettings(), AttributeExplorer::ownAllSettings);
    EXPECT_EQ(read->ownTables(), AttributeExplorer::ownAllTables);
    EXPECT_EQ(filled(*read), (Names{"P1"}));
    EXPECT_EQ(shown(*read->resultList(), 1, 0), "size");
}

// The old layout starts with a nesting depth, the new one has opening and closing parentheses in
// columns 1 and 5. With the depths 1, 2, 2, 1 the rise in row 2 opens one parenthesis and the fall
// after row 3 closes it. With 2, 2 the first row opens two and the last one closes both. Operator
// and note move one column to the right.
TEST_F(AttributeExplorerTest, ASixColumnQueryTableBecomesTheSevenColumnLayout) {
    const struct {
        std::vector<const char*> depths;
        std::vector<const char*> opening;
        std::vector<const char*> closing;
    } cases[] = {
        {{"1", "2", "2", "1"}, {"", "(", "", ""}, {"", "", ")", ""}},
        {{"2", "2"}, {"((", ""}, {"", "))"}},
    };
    for (const auto& c : cases) {
        Table table(nullptr, List::copyMode);
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            const auto row = static_cast<std::int32_t>(i + 1);
            text(table, 1, row, c.depths[i]);
            text(table, 2, row, "size");
            text(table, 3, row, "=");
            text(table, 4, row, "2");
            text(table, 5, row, "and");
            text(table, 6, row, "note");
        }
        // Makes sure that the table is recognised as the old layout; otherwise the assignment
        // would have nothing to convert.
        ASSERT_TRUE(QueryTableLayout::isOld(table));
        explorer->assignQueryTable(table);
        const Table& converted = *explorer->queryTable();
        TransientObject cell;
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            const auto row = static_cast<std::int32_t>(i + 1);
            converted.getCell(1, row, cell);
            // A cell without a parenthesis need not hold a string, so the kind is asked before the
            // text is read and other kinds count as empty.
            EXPECT_STREQ(cell.getKind() == TransientObject::kindString ? cell.getString() : "",
                         c.opening[i]);
            converted.getCell(5, row, cell);
            EXPECT_STREQ(cell.getKind() == TransientObject::kindString ? cell.getString() : "",
                         c.closing[i]);
            converted.getCell(3, row, cell);
            EXPECT_STREQ(cell.getString(), "==") << "a number compares with tolerance";
            converted.getCell(6, row, cell);
            EXPECT_STREQ(cell.getString(), "and");
            converted.getCell(7, row, cell);
            EXPECT_STREQ(cell.getString(), "note");
        }
        EXPECT_FALSE(QueryTableLayout::isOld(converted));
    }
}

// The view is exported while P1 has size 1 and P3 has size 2, then the sizes are set to 4 and 8,
// and the import has to bring back 1 and 2. As with a written explorer table, the query is emptied
// and the objects now come from the table. The Name column is read-only, so the flags have to
// survive the trip as well.
TEST_F(AttributeExplorerTest, AnExportedViewImportedAgainWritesEveryValueBack) {
    attributes({{"size", "Size", false}, {"Name", nullptr, true}});
    query(*explorer, {{"", "size", "=", "1", "", "or"}, {"", "Name", "=", "P3", "", ""}});
    const std::filesystem::path file = files.path() / "view.txt";
    ASSERT_TRUE(explorer->exportView(file.u16string().c_str(), 65001));
    // Opened in binary so that the line ends arrive unchanged and "\r\n" can be looked for.
    std::ifstream in(file, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // A line holds the object, an empty field and then the attributes, parted by tabs: size 1 and
    // name P1. The lines of aliases and flags leave the first two fields empty.
    EXPECT_NE(written.find("*.Model.P1\t\t1\tP1\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\t\tSize\t\r\n"), std::string::npos) << "aliases in row 1";
    EXPECT_NE(written.find("\t\tfalse\ttrue\r\n"), std::string::npos) << "read-only flags";

    setInteger(*places[0], "size", 4);
    setInteger(*places[2], "size", 8);
    ASSERT_TRUE(explorer->importExplorerFile(file.u16string().c_str()));
    EXPECT_EQ(integer(*places[0], "size"), 1);
    EXPECT_EQ(integer(*places[2], "size"), 2);
    EXPECT_EQ(explorer->queryTable()->lastUsedRow(), 0);
    const Table& named = *explorer->objectsTable();
    TransientObject cell;
    named.getCell(1, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindVoid) << "two empty rows first";
    // The rows of aliases and flags come before the objects in the file and stay as empty rows
    // here, so the first object stands in row 3.
    named.getCell(1, 3, cell);
    EXPECT_EQ(named.objectNamedBy(cell), places[0]);
    AttributeList& list = *explorer->resultList();
    // The list is read without a fill in between, so the import has filled it already.
    EXPECT_EQ(rows(list), (Names{"P1", "P3"}));
    EXPECT_TRUE(list.isCellReadOnly(2, 1)) << "the read-only flag of the file";
    EXPECT_FALSE(list.isCellReadOnly(1, 1));
    explorer->attributesTable()->getCell(2, 1, cell);
    EXPECT_STREQ(cell.getString(), "Size");
}

// The very same list has to remain, since a window may be showing it; a failed import must not
// have put a new one in its place.
TEST_F(AttributeExplorerTest, AFileThatCannotBeReadChangesNothing) {
    AttributeList* before = explorer->resultList();
    const std::filesystem::path missing = files.path() / "missing.txt";
    EXPECT_FALSE(explorer->importExplorerFile(missing.u16string().c_str()));
    EXPECT_EQ(explorer->resultList(), before);
}

} // namespace

namespace {

// The dialog's pages as the user leaves them: what the explorer showed, changed where a test
// says so.
class ExplorerPages : public AttributeExplorerPages {
public:
    void showMode(AttributeList::Mode shown, bool inherited) override {
        mode = shown;
        modeFromOrigin = inherited;
    }
    AttributeList::Mode chosenMode() const override { return mode; }
    bool modeInherited() const override { return modeFromOrigin; }
    // Keeps the state and the mark of ownership together. The mark is handed back by boxChanged,
    // so a box the explorer owns counts as changed on apply even if nobody touched it, and an
    // inherited one does not.
    void showBox(Box which, bool checked, bool own) override {
        boxes[static_cast<int>(which)] = {checked, own};
    }
    bool boxChecked(Box which) const override { return boxes[static_cast<int>(which)].first; }
    bool boxChanged(Box which) const override { return boxes[static_cast<int>(which)].second; }
    // Works like the boxes: the second part of the pair comes in as "own" and goes out as
    // "changed".
    void showChoice(Choice which, std::uint8_t position, bool own) override {
        choices[static_cast<int>(which)] = {position, own};
    }
    std::uint8_t chosenPosition(Choice which) const override {
        return choices[static_cast<int>(which)].first;
    }
    bool choiceChanged(Choice which) const override {
        return choices[static_cast<int>(which)].second;
    }
    void showComment(const std::string& text, bool inherited) override {
        comment = text;
        commentFromOrigin = inherited;
    }
    std::string typedComment() const override { return comment; }
    bool commentInherited() const override { return commentFromOrigin; }
    // Keeps both the address of the table and a copy of its texts. The address lets a test see
    // whose table is shown, the origin's or the explorer's own; the texts are what a test edits
    // and what apply reads. Grid rows and columns count from 0 although the table counts from 1,
    // so the cell in column 1 of row 1 lands in [0][0].
    void showTable(Grid which, const List& table, bool inherited) override {
        const auto index = static_cast<int>(which);
        shownTables[index] = &table;
        tablesFromOrigin[index] = inherited;
        GridRows& rows = grids[index];
        rows.clear();
        for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
            rows.emplace_back();
            for (std::int32_t column = 1; column <= table.lastUsedColumn(); ++column) {
                List::CellText record{column, row};
                TransientObject value;
                // Reading a cell's text takes a list that is not const, while the interface hands
                // over a const one.
                const_cast<List&>(table).getCellText(record, false, value);
                rows.back().emplace_back(record.text ? record.text : "");
            }
        }
    }
    bool tableInherited(Grid which) const override {
        return tablesFromOrigin[static_cast<int>(which)];
    }
    GridRows gridRows(Grid which) const override { return grids[static_cast<int>(which)]; }
    void showFrame(const std::string& path, bool own) override {
        frame = path;
        frameOwn = own;
    }
    std::string typedFrame() const override { return frame; }
    bool frameChanged() const override { return frameOwn; }
    void showViewerKind(std::uint8_t kind) override { viewerKindShown = kind; }
    std::uint8_t viewerKind() const override { return viewerKindShown; }
    void showViewerObject(const std::string& path) override { viewerPath = path; }
    std::string viewerObject() const override { return viewerPath; }
    void showAvailable(const std::vector<std::string>& names) override { available = names; }
    void showChosen(const std::vector<std::string>& names) override { chosenNames = names; }
    std::vector<std::string> chosen() const override { return chosenNames; }
    // Replaces the attribute grid and clears its inherit mark, as a list of attributes picked in
    // the viewer belongs to the explorer itself. Without that, apply would keep the table of the
    // origin.
    void showAttributeRows(const GridRows& rows) override {
        grids[1] = rows;
        tablesFromOrigin[1] = false;
    }
    std::u16string chooseFile(bool) override { return file; }
    // The code page for UTF-8, the same one the export test passes directly.
    int chosenCodePage() const override { return 65001; }

    AttributeList::Mode mode = AttributeList::Mode::edit;
    bool modeFromOrigin = false;
    std::pair<bool, bool> boxes[3] = {};
    std::pair<std::uint8_t, bool> choices[2] = {};
    std::string comment;
    bool commentFromOrigin = false;
    // Compared by address, not owned; the contents are read from the copies in grids.
    const List* shownTables[3] = {};
    bool tablesFromOrigin[3] = {};
    // Indexed as the tests use them: 0 for the objects, 1 for the attributes, 2 for the query.
    GridRows grids[3];
    std::string frame;
    bool frameOwn = false;
    std::u16string file;
    std::uint8_t viewerKindShown = 0;
    std::string viewerPath;
    std::vector<std::string> available;
    std::vector<std::string> chosenNames;
};

// Sent before a test looks at the pages or changes them: the explorer then shows its settings
// there. The apply event takes them back, so applying pages that were not filled would write their
// defaults.
constexpr int fillEvent = -3;
constexpr int applyEvent = -2;

// Three query rows are typed, the middle one blank. It is dropped, and the "and" of the first row
// then joins the third: size 2 and the name P3 leave P3 alone. Mode, comment and the box for
// subframes are taken in the same step.
TEST_F(AttributeExplorerTest, ApplyTakesThePagesBackAndDropsEmptyGridRows) {
    ExplorerPages pages;
    explorer->onDialogEvent(fillEvent, pages);
    EXPECT_EQ(pages.shownTables[1], explorer->attributesTable());
    ASSERT_EQ(pages.grids[1].size(), 2u);
    EXPECT_EQ(pages.grids[1][0][0], "size");
    pages.mode = AttributeList::Mode::watch;
    pages.comment = "shown";
    // The first value is the check mark, the second says that the box was changed.
    pages.boxes[static_cast<int>(AttributeExplorerPages::Box::includeSubframes)] = {true, true};
    pages.grids[2] = {{"", "size", "=", "2", "", "and"},
                      {"", "", "", "", "", ""},
                      {"", "Name", "=", "P3", "", ""}};
    explorer->onDialogEvent(applyEvent, pages);
    EXPECT_EQ(explorer->mode(), AttributeList::Mode::watch);
    EXPECT_STREQ(explorer->comment(), "shown");
    EXPECT_TRUE(explorer->recursive());
    EXPECT_EQ(explorer->queryTable()->lastUsedRow(), 2) << "the empty row is dropped";
    EXPECT_EQ(filled(*explorer), (Names{"P3"}));
}

// The inherit marks decide, not the contents. The objects grid holds P2 and the mode is set to
// read-only, but both are still marked as inherited and are ignored. The query has its mark
// removed, so its row becomes a table of the derived explorer's own, and "size = 1" finds P1.
TEST_F(AttributeExplorerTest, ADerivedExplorersInheritBoxesKeepTheOriginsSettings) {
    auto* derived = static_cast<AttributeExplorer*>(explorer->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ExplorerPages pages;
    derived->onDialogEvent(fillEvent, pages);
    EXPECT_TRUE(pages.tablesFromOrigin[0]);
    EXPECT_TRUE(pages.modeFromOrigin);
    pages.grids[0] = {{"P2"}};
    pages.tablesFromOrigin[2] = false;
    pages.grids[2] = {{"", "size", "=", "1", "", ""}};
    pages.mode = AttributeList::Mode::readOnly;
    derived->onDialogEvent(applyEvent, pages);
    EXPECT_EQ(derived->objectsTable(), explorer->objectsTable()) << "whatever the grid shows";
    EXPECT_EQ(derived->ownTables(), AttributeExplorer::ownQuery);
    EXPECT_EQ(derived->mode(), AttributeList::Mode::edit) << "the origin's";
    EXPECT_EQ(filled(*derived), (Names{"P1"}));

    // Setting the mark and sending the event shows the table of the origin again at once; the
    // explorer's own query is given up when the pages are applied.
    pages.tablesFromOrigin[2] = true;
    derived->onDialogEvent(AttributeExplorer::queryInheritToggled, pages);
    EXPECT_EQ(pages.shownTables[2], explorer->queryTable());
    derived->onDialogEvent(applyEvent, pages);
    EXPECT_EQ(derived->queryTable(), explorer->queryTable()) << "the own table goes";
    EXPECT_EQ(derived->ownTables(), 0);
}

// The last row closes a parenthesis that no row opened. Filling tolerates this silently, while
// applying the same unchanged rows reports it, so the user learns of it when leaving the dialog.
TEST_F(AttributeExplorerTest, ApplyReportsAClosingParenthesisTooManyOnTheLastRow) {
    query(*explorer, {{"", "size", "=", "1", "", "or"}, {"", "size", "=", "2", ")", ""}});
    explorer->fillResultList();
    EXPECT_EQ(console.output, "") << "the fill ignores it on the last row";
    ExplorerPages pages;
    explorer->onDialogEvent(fillEvent, pages);
    explorer->onDialogEvent(applyEvent, pages);
    // The expected text is loaded from the resources, so the test does not depend on its wording
    // or language.
    const std::string text = loadResourceStringUtf8(QueryVisitor::tooManyClosingMessage);
    const std::size_t first = console.output.find(text);
    EXPECT_NE(first, std::string::npos) << console.output;
    EXPECT_EQ(console.output.find(text, first + 1), std::string::npos) << "told once";
}

// Both ways of opening lead to the same active, shown state. The window is closed in between,
// since the menu command would otherwise find it open and prove nothing. Message boxes stay
// allowed until both openings are done, as in show().
TEST_F(AttributeExplorerTest, ShowExplorerAndTheFramesShowCommandOpenTheWindow) {
    ExplorerPages pages;
    CommandLineOptions::setNoMessageBox(false);
    explorer->onDialogEvent(AttributeExplorer::showExplorerPressed, pages);
    EXPECT_TRUE(explorer->isActive());
    EXPECT_TRUE(explorer->isShown());
    explorer->setActive(false);
    EXPECT_FALSE(explorer->isShown());
    EXPECT_TRUE(explorer->handleMenuCommand(AttributeExplorer::showCommand));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_TRUE(explorer->isShown());
}

// P3 is dropped twice and joins once; the rows keep the order of the drop, P3 before P1. With an
// empty query they come from the objects table alone.
TEST_F(AttributeExplorerTest, DroppedObjectsJoinTheObjectsTableOnce) {
    const std::vector<NwObj*> dropped = {places[2], places[0], places[2]};
    // Set up before the drop so that it hears the sound. The whole list is compared, so a second
    // sound would fail the test.
    RecordedSounds heard;
    EXPECT_TRUE(explorer->takeDrop(dropped));
    EXPECT_EQ(filled(*explorer), (Names{"P3", "P1"}));
    EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::standard});
}

// The drop stops at the missing object: P2 before it has joined, P1 after it has not. The call
// still returns true, so the warning sound is the sign that not everything was taken.
TEST_F(AttributeExplorerTest, AMissingObjectEndsTheDropWithTheWarningSound) {
    const std::vector<NwObj*> dropped = {places[1], nullptr, places[0]};
    RecordedSounds heard;
    EXPECT_TRUE(explorer->takeDrop(dropped));
    EXPECT_EQ(filled(*explorer), Names{"P2"}) << "the objects before it stay";
    EXPECT_EQ(heard.sounds, std::vector<UiSound>{UiSound::warning});
}

// The viewer starts with the columns the explorer has and with P2, the first named object. It
// offers either the built-in members or, with kind 1, the attributes created on the object.
// Choosing "Label" and "SIZE" drops Name, and SIZE is matched with the old size row regardless of
// letter case, so it keeps its alias and its flag.
TEST_F(AttributeExplorerTest, TheViewerListsAnObjectsAttributesAndKeepsAliasesThatStay) {
    objects({places[1]});
    ExplorerPages pages;
    explorer->onDialogEvent(fillEvent, pages);
    explorer->onDialogEvent(AttributeExplorer::viewerOpened, pages);
    EXPECT_EQ(pages.chosenNames, (Names{"size", "Name"}));
    EXPECT_EQ(pages.viewerPath, "P2") << "the first object of the objects table";
    EXPECT_NE(std::find(pages.available.begin(), pages.available.end(), "Name"),
              pages.available.end());
    EXPECT_EQ(std::find(pages.available.begin(), pages.available.end(), "size"),
              pages.available.end())
        << "built-in members only";
    pages.viewerKindShown = 1;
    explorer->onDialogEvent(AttributeExplorer::viewerObjectChanged, pages);
    EXPECT_EQ(pages.available, (Names{"size"}));
    // A path that names no object empties the list, so that the attributes of the object shown
    // before cannot be picked for it.
    pages.viewerPath = "NoSuchObject";
    explorer->onDialogEvent(AttributeExplorer::viewerObjectChanged, pages);
    EXPECT_TRUE(pages.available.empty());

    pages.chosenNames = {"Label", "SIZE"};
    explorer->onDialogEvent(AttributeExplorer::viewerConfirmed, pages);
    // The blank row at the end leaves room for typing and is dropped on apply. The spelling chosen
    // in the viewer is kept and becomes the heading of the column.
    const AttributeExplorerPages::GridRows expected = {
        {"Label", "", ""}, {"SIZE", "Size", "false"}, {"", "", ""}};
    EXPECT_EQ(pages.grids[1], expected);
    explorer->onDialogEvent(applyEvent, pages);
    EXPECT_EQ(filled(*explorer), (Names{"P2"}));
    EXPECT_EQ(shown(*explorer->resultList(), 2, 0), "SIZE");
}

} // namespace

namespace {

// A query that reads ExplorerTable meets its own explorer in the walked frame: that read gets the
// view as it stands instead of walking again, and each explorer walks once per fill.
TEST_F(AttributeExplorerTest, AQueryReadingExplorerTablesWalksEachExplorerOnce) {
    // The query is set before the second explorer exists and still finds it, because the walk
    // takes place at the fill. The places have no ExplorerTable and are passed over; in the query
    // of Second, P1 comes in through its size.
    query(*explorer, {{"", "ExplorerTable", "Exists", nullptr, "", ""}});
    auto* second = add<AttributeExplorer>("Second");
    query(*second,
          {{"", "ExplorerTable", "Exists", nullptr, "", "or"}, {"", "size", "=", "1", "", ""}});
    EXPECT_EQ(filled(*explorer), (Names{"Explorer", "Second"}));
    EXPECT_EQ(filled(*second), (Names{"P1", "Explorer", "Second"}));
    NwObjRequest read("ExplorerTable");
    // Reading the member makes the explorer walk again, now started by a script instead of a
    // direct fill.
    ASSERT_TRUE(read.call(*second));
    ASSERT_NE(read.result().getList(), nullptr);
    EXPECT_EQ(read.result().getList()->rowExtent(), 4) << "a row index and the three rows";
}

} // namespace

namespace {

// A start node given as an object is saved as a link to it and read back as that link.
TEST_F(AttributeExplorerTest, AStartNodeObjectSurvivesSavingAndOpeningAgain) {
    // Has to exist before the script runs, as the script names it by its path.
    auto* inner = add<Network>("Inner");
    (void)inner;
    // The returned list holds what the script reported; an empty one means that the assignment
    // went through.
    ASSERT_EQ(runText(".Model.Explorer.StartNode := .Model.Inner"), std::vector<std::string>{});
    const std::string first = reload();
    const std::string second = reload();
    // The first text is written from the object that was assigned, the second from the one read
    // back. Equal texts show that the link was restored and not turned into something that is
    // saved differently.
    EXPECT_EQ(first, second);
    auto* read =
        dynamic_cast<AttributeExplorer*>(frame->findChild(ZYQ_TableString("Explorer").getEntry()));
    ASSERT_NE(read, nullptr);
    NwObjRequest start("StartNode");
    ASSERT_TRUE(start.call(*read));
    ASSERT_EQ(start.result().getKind(), TransientObject::kindObject);
    // Compared with the Inner of the reopened model, since the one created above belongs to the
    // model before the reload.
    EXPECT_EQ(start.result().getObjectIfObject(),
              frame->findChild(ZYQ_TableString("Inner").getEntry()));
}

// A damaged count of column widths reads the widths its line holds and no further.
TEST_F(AttributeExplorerTest, AHugeCountOfColumnWidthsReadsOnlyItsLine) {
    // The widths are saved for a filled list, which gives the line with its count something to
    // hold.
    explorer->fillResultList();
    explorer->resultList()->setColumnWidth(1, 40);
    reload([](std::string& text) {
        const std::size_t at = text.find("colWidths 3 ");
        ASSERT_NE(at, std::string::npos) << text;
        // Replaces the 11 characters of "colWidths 3" and leaves the blank after them, so the
        // widths that follow are still parted from the count.
        text.replace(at, 11, "colWidths 2000000000");
    });
    auto* read =
        dynamic_cast<AttributeExplorer*>(frame->findChild(ZYQ_TableString("Explorer").getEntry()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->resultList()->format()->getColumnWidth(1), 40);
    // Neither a query nor named objects were set, so the list is empty. The fill shows that the
    // explorer still works after reading the damaged line.
    EXPECT_EQ(filled(*read), (Names{}));
}

// Saved column widths stay in the text of an explorer saved again before it is shown.
TEST_F(AttributeExplorerTest, ColumnWidthsSurviveSavingAgainBeforeTheListIsFilled) {
    // The first save writes the widths of a filled list. The second one saves an explorer that was
    // just read and whose list has no columns filled in yet, so the widths must come from what was
    // read; if they were taken from filled columns alone, the second text would lack them.
    explorer->fillResultList();
    explorer->resultList()->setColumnWidth(2, 40);
    const std::string first = reload();
    const std::string second = reload();
    EXPECT_EQ(first, second);
    auto* read =
        dynamic_cast<AttributeExplorer*>(frame->findChild(ZYQ_TableString("Explorer").getEntry()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->resultList()->format()->getColumnWidth(2), 40);
}

} // namespace
