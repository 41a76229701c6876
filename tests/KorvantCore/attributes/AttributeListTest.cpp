// The live table of an attribute explorer over three places: cells read from and written into
// the places, the modes, Watch mode's observation, stored cells and the saved text file.
#include "KorvantCore/attributes/AttributeList.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/TablePalette.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/KorvantCore/util/ErrorBoxesApart.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rows P1 and P3, columns size (headed "Size") and Name, as an explorer fills them.
class AttributeListTest : public ModelTest {
protected:
    ErrorBoxesApart boxesApart; // its error boxes show however soon after an earlier test's
    // Order matters here: the console filter, the application, the table metrics and the window
    // factory are put in place before a list exists, and the list gets its owner and attributes
    // table before columns and rows are filled in.
    void SetUp() override {
        ModelTest::SetUp();
        setConsoleFilter(consoleMessage);
        ASSERT_TRUE(UiApplication::ensure());
        TableMetrics::install(nullptr);
        ListEditorWindows::install(&windows);
        // P1 gets size 1, P2 and P3 get 2. P2 becomes the list's owner and has no row, so list row
        // 2 stands for P3 and an expected "2" there is P3's size.
        const int sizes[] = {1, 2, 2};
        for (int i = 0; i < 3; ++i) {
            const std::string name = "P" + std::to_string(i + 1);
            Place* place = add<Place>(name.c_str());
            attribute(place, "size", "integer");
            attribute(place, "share", "real");
            setInteger(*place, "size", sizes[i]);
            places.push_back(place);
        }
        attributes = std::make_unique<Table>(nullptr, List::copyMode);
        list = std::make_unique<AttributeList>(nullptr, List::copyMode);
        list->setOwner(places[1]);
        list->setAttributesTable(attributes.get());
        column(1, "size", "Size");
        column(2, "Name", "Name");
        row(1, *places[0]);
        row(2, *places[2]);
    }
    // Undoes SetUp from the top down: editors are closed while the list they show still exists,
    // and the list goes before the window factory is taken away and the base fixture cleans up. A
    // test may already have reset the list, in which case the reset here does nothing.
    void TearDown() override {
        ListEditor::closeAll();
        list.reset();
        ListEditorWindows::install(nullptr);
        TableMetrics::install(nullptr);
        ModelTest::TearDown();
    }
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves just this helper,
    // so the calling test runs on with the failure recorded. The call's success and the request's
    // error code are checked separately.
    static void attribute(NwObj* object, const char* name, const char* type) {
        NwObjRequest request("createAttr");
        request.text(name).text(type);
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    // As a method's assignment reaches the object.
    static void setInteger(NwObj& object, const char* name, int value) {
        NwObjRequest request(name);
        ASSERT_TRUE(request.integer(value).assign(object));
    }
    // Uses EXPECT since ASSERT cannot stand in a function that returns a value; after a failed
    // call the result is still read and returned.
    static std::int64_t integer(NwObj& object, const char* name) {
        NwObjRequest request(name);
        EXPECT_TRUE(request.call(object));
        return request.result().getInteger();
    }
    // A column is described in two places. Row n of the attributes table names the attribute that
    // list column n reads, while the list's own row 0 holds the heading. So column(1, "size",
    // "Size") puts "size" at (1, 1) of the attributes table and "Size" at (1, 0) of the list.
    // Cells are addressed column first, then row.
    void column(std::int32_t number, const char* name, const char* heading) {
        TransientObject text;
        text.setString(name);
        attributes->setCell(1, number, text, false);
        text.setString(heading);
        list->setCell(number, 0, text, false);
    }
    // The row's object is identified by a path in header column 0, here the bare object name. The
    // attribute cells of the row are read from whatever object that path leads to.
    void row(std::int32_t number, NwObj& object) {
        PathVar* path = PathVar::create();
        path->assignText(object.getName());
        TransientObject header;
        header.setPathVar(path, true);
        list->setCell(0, number, header, false);
    }
    // Asks for a cell's text as displayed. A null text is turned into "", because building a
    // std::string from a null pointer is undefined; a test that must tell the two apart reads the
    // record itself.
    std::string shown(std::int32_t column, std::int32_t row) {
        List::CellText record{column, row};
        TransientObject value;
        list->getCellText(record, false, value);
        return record.text ? record.text : "";
    }
    // Enters text as a user would and passes on whether the list accepted it. The tests below
    // expect false both for a cell that may not be edited and for text equal to what the cell
    // already shows.
    bool type(std::int32_t column, std::int32_t row, const char* text) {
        const List::CellText record{column, row, text};
        return list->setCellText(record, false, true);
    }

    RecordingListWindows windows;
    // Indexed from 0 while the names count from 1: places[0] is P1 and places[2] is P3.
    std::vector<Place*> places;
    // Declared before the list, which is given a bare pointer to this table. Members are destroyed
    // in reverse order, so the table outlives the list even if TearDown has not reset it.
    std::unique_ptr<Table> attributes;
    std::unique_ptr<AttributeList> list;
};

TEST_F(AttributeListTest, CellsShowTheRowObjectsAttributesAsTheyAreNow) {
    EXPECT_EQ(shown(0, 1), "P1");
    EXPECT_EQ(shown(1, 0), "Size");
    EXPECT_EQ(shown(1, 1), "1");
    EXPECT_EQ(shown(2, 1), "P1");
    EXPECT_EQ(shown(1, 2), "2");
    EXPECT_EQ(shown(2, 2), "P3");
    // Changes the object alone, with no call on the list in between, so the new text can come only
    // from reading the object again. The void cell below confirms that nothing was kept in the
    // list.
    setInteger(*places[0], "size", 4);
    EXPECT_EQ(shown(1, 1), "4") << "read from the object, not stored";
    TransientObject stored;
    list->getCell(1, 1, stored);
    EXPECT_EQ(stored.getKind(), TransientObject::kindVoid);
}

TEST_F(AttributeListTest, RowNamesShowPathsNamesOrLabels) {
    PathVar* path = PathVar::create();
    path->assignText(".Model.P1");
    TransientObject absolute;
    absolute.setPathVar(path, true);
    list->setCell(0, 1, absolute, false);
    places[2]->setLabel(u"Third", 1);
    // Representation 0 shows the path as it was entered, 1 the object's name, 2 its label. P1 has
    // no label, so its header is empty under 2, yet its size cell still reads 1 because display
    // does not alter the stored path.
    const struct {
        std::uint8_t representation;
        const char* first;
        const char* second;
    } cases[] = {{0, ".Model.P1", "P3"}, {1, "P1", "P3"}, {2, "", "Third"}};
    for (const auto& c : cases) {
        list->setRepresentations(c.representation, 0);
        EXPECT_EQ(shown(0, 1), c.first) << int(c.representation);
        EXPECT_EQ(shown(0, 2), c.second) << int(c.representation);
        EXPECT_EQ(shown(1, 1), "1") << "the row still names P1";
        // A row header takes typed text only while paths are shown. In that case row 2 now leads
        // to P2, so the next line points it at P3 again before the following pass.
        EXPECT_EQ(type(0, 2, "P2"), c.representation == 0) << int(c.representation);
        row(2, *places[2]);
    }
}

TEST_F(AttributeListTest, ALongTextIsShownWhole) {
    attribute(places[0], "note", "string");
    const std::string note(200, 'n');
    NwObjRequest write("note");
    ASSERT_TRUE(write.text(note.c_str()).assign(*places[0]));
    TransientObject name;
    name.setString("note");
    // Points column 2 at another attribute by replacing its entry in the attributes table; the
    // heading in the list stays "Name". Several tests below do the same.
    attributes->setCell(1, 2, name, false);
    EXPECT_EQ(shown(2, 1), note);
}

TEST_F(AttributeListTest, AnAttributeTheObjectLacksShowsAnEmptyFailedCell) {
    TransientObject name;
    name.setString("missing");
    attributes->setCell(1, 2, name, false);
    // Read directly rather than through shown(), since the flags matter here. EXPECT_STREQ also
    // fails on a null pointer, so the text has to be a real empty string.
    List::CellText record{2, 1};
    TransientObject value;
    list->getCellText(record, false, value);
    EXPECT_STREQ(record.text, "");
    EXPECT_NE(record.flags & List::errorFlag, 0);
}

TEST_F(AttributeListTest, TypingIntoACellWritesTheAttribute) {
    EXPECT_TRUE(type(1, 1, "5"));
    EXPECT_EQ(integer(*places[0], "size"), 5);
    // The neighbouring row shares the column but not the object, so its value must stay at 2.
    EXPECT_EQ(integer(*places[2], "size"), 2);
    EXPECT_EQ(shown(1, 1), "5");
}

TEST_F(AttributeListTest, TypingTheTextACellShowsWritesNothing) {
    NwObjRequest share("share");
    // The cell displays 0.5 although the value is 0.500000001. Writing the displayed text back
    // would silently drop the difference, so typing "0.5" must leave the attribute alone.
    // EXPECT_DOUBLE_EQ tolerates about 4e-16 here, far less than 1e-9, so it does notice a rounded
    // value.
    ASSERT_TRUE(share.real(0.5 + 1e-9).assign(*places[0]));
    TransientObject name;
    name.setString("share");
    attributes->setCell(1, 2, name, false);
    EXPECT_FALSE(type(2, 1, "0.5"));
    NwObjRequest read("share");
    ASSERT_TRUE(read.call(*places[0]));
    EXPECT_DOUBLE_EQ(read.result().getNumber(), 0.5 + 1e-9) << "the value within tolerance stays";
    EXPECT_FALSE(type(1, 1, "1"));
}

TEST_F(AttributeListTest, OnlyEditModeLetsCellsBeEdited) {
    const struct {
        AttributeList::Mode mode;
        bool readOnly;
    } cases[] = {{AttributeList::Mode::edit, false},
                 {AttributeList::Mode::readOnly, true},
                 {AttributeList::Mode::watch, true}};
    for (const auto& c : cases) {
        list->setMode(c.mode);
        list->checkCells();
        for (std::int32_t r = 1; r <= 2; ++r) {
            for (std::int32_t col = 1; col <= 2; ++col) {
                // Both rows and both columns are checked, so the mode has to govern the Name
                // column as well as size. The mode is cast for the failure message because a
                // scoped enumeration has no stream output of its own.
                EXPECT_EQ(list->isCellReadOnly(col, r), c.readOnly)
                    << static_cast<int>(c.mode) << " " << col << "," << r;
            }
        }
        EXPECT_EQ(type(1, 1, "8"), !c.readOnly);
    }
    EXPECT_EQ(integer(*places[0], "size"), 8) << "written in Edit mode only";
}

TEST_F(AttributeListTest, ACellWhoseAttributeCannotBeReachedIsReadOnly) {
    TransientObject name;
    name.setString("missing");
    attributes->setCell(1, 2, name, false);
    // The check runs after the column is changed, and in a list whose mode was never set.
    // Read-only status is then decided cell by cell: the missing attribute locks (2, 1) while (1,
    // 1) stays editable.
    list->checkCells();
    EXPECT_FALSE(list->isCellReadOnly(1, 1));
    EXPECT_TRUE(list->isCellReadOnly(2, 1));
}

TEST_F(AttributeListTest, InWatchModeAChangedAttributeRepaintsItsCell) {
    list->setMode(AttributeList::Mode::watch);
    // Setting the mode registers nothing by itself; the observation begins when the cells are
    // checked or a window is opened.
    EXPECT_FALSE(list->isWatched(1, 2)) << "observed once the window opens";
    CommandLineOptions::setNoMessageBox(false);
    ListEditor* editor = ListEditor::open(*list);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(editor, nullptr);
    const WindowMessage size{WindowMessage::size, 0, WindowMessage::pointParam(400, 300)};
    editor->handleEvent({ListInput::kindOf(size), size});
    EXPECT_TRUE(list->isWatched(1, 2));
    // The cast holds because SetUp installed the recording factory, which supplies the editor's
    // window.
    auto& window = *static_cast<RecordingListWindow*>(editor->window());
    // Opening and sizing may already have painted, so the record is emptied to leave just what the
    // attribute change causes. The same is done after the switch to Edit mode, where the change
    // from 7 to 9 must cause none.
    window.repaints.clear();
    setInteger(*places[2], "size", 7);
    EXPECT_FALSE(window.repaints.empty()) << "the cell follows without a refresh";
    EXPECT_EQ(shown(1, 2), "7");
    list->setMode(AttributeList::Mode::edit);
    EXPECT_FALSE(list->isWatched(1, 2));
    window.repaints.clear();
    setInteger(*places[2], "size", 9);
    EXPECT_TRUE(window.repaints.empty()) << "no longer observed";
}

TEST_F(AttributeListTest, InWatchModeACellReadOnceIsLightBlue) {
    places[0]->setLabel(u"First", 1);
    // The label cannot be observed: it is read once.
    TransientObject name;
    name.setString("Label");
    attributes->setCell(1, 2, name, false);
    list->setMode(AttributeList::Mode::watch);
    CommandLineOptions::setNoMessageBox(false);
    ListEditor* editor = ListEditor::open(*list);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(shown(2, 1), "First");
    // A cell in Watch mode that cannot follow its attribute is marked, so that a possibly outdated
    // value can be told from a live one. A highlight of -1 means the cell has no special
    // background.
    EXPECT_EQ(editor->cellHighlight(2, 1), TablePalette::notFollowedHighlight);
    EXPECT_EQ(editor->cellHighlight(1, 1), -1) << "observed";
    EXPECT_EQ(TablePalette::highlight(TablePalette::notFollowedHighlight),
              TablePalette::rgb(160, 220, 255));
    list->setMode(AttributeList::Mode::edit);
    EXPECT_EQ(editor->cellHighlight(2, 1), -1) << "the default background again";
}

TEST_F(AttributeListTest, ClosingTheWindowEndsTheObservationAndTellsTheOwner) {
    list->setMode(AttributeList::Mode::watch);
    int told = 0;
    // A lambda without captures converts to a plain function pointer, so the counter travels
    // through the data pointer. The counter is local to this test, while the list lives on until
    // TearDown; the editor is therefore closed within the body. A count of exactly 1 also covers
    // opening, which must not notify.
    list->setChangeCallback([](List&, void* data) { ++*static_cast<int*>(data); }, &told);
    CommandLineOptions::setNoMessageBox(false);
    ListEditor* editor = ListEditor::open(*list);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(list->isWatched(1, 1));
    editor->close();
    EXPECT_FALSE(list->isWatched(1, 1));
    EXPECT_EQ(told, 1);
}

TEST_F(AttributeListTest, ADeletedListNoLongerObserves) {
    list->setMode(AttributeList::Mode::watch);
    // Starts the observation without any window, which is enough to have registrations in place
    // when the list is deleted.
    list->checkCells();
    ASSERT_TRUE(list->isWatched(1, 1));
    list.reset();
    // A registration left behind would call the freed list here.
    setInteger(*places[0], "size", 3);
    EXPECT_EQ(integer(*places[0], "size"), 3);
}

TEST_F(AttributeListTest, AnObservedAttributeThatIsDeletedEndsItsEntry) {
    list->setMode(AttributeList::Mode::watch);
    list->checkCells();
    ASSERT_TRUE(list->isWatched(1, 2));
    NwObjRequest deleting("deleteAttr");
    // Deleting the attribute must remove the entry of that one cell; P1's attribute of the same
    // name stays observed.
    ASSERT_TRUE(deleting.text("size").call(*places[2]));
    EXPECT_FALSE(list->isWatched(1, 2));
    EXPECT_TRUE(list->isWatched(1, 1));
    // Ending the observation must not reach the deleted attribute's registration.
    list->setMode(AttributeList::Mode::edit);
    EXPECT_FALSE(list->isWatched(1, 1));
}

TEST_F(AttributeListTest, StoredCellsAreWrittenBackIntoTheObjects) {
    // Copies the live values into the list's cells, which were void until now: 1 for P1 and 2 for
    // P3. Both objects are then set to 6, so finding 1 and 2 again proves that the values came
    // from the stored cells. The list remains live throughout.
    list->storeCellValues();
    TransientObject stored;
    list->getCell(1, 1, stored);
    ASSERT_EQ(stored.getKind(), TransientObject::kindInteger);
    EXPECT_EQ(stored.getInteger(), 1);
    setInteger(*places[0], "size", 6);
    setInteger(*places[2], "size", 6);
    list->writeCellsToObjects();
    EXPECT_EQ(integer(*places[0], "size"), 1);
    EXPECT_EQ(integer(*places[2], "size"), 2);
    EXPECT_TRUE(list->isLive());
}

TEST_F(AttributeListTest, SavingWritesTheShownTextsRowByRow) {
    const std::filesystem::path file = files / "attrlist.txt";
    ASSERT_TRUE(list->saveToFile(file.u16string().c_str(), 65001));
    // Opened in binary so that the \r\n line ends arrive untranslated. The corner cell (0, 0) is
    // empty, which is why the heading line starts with a tab. Searching for the text, instead of
    // comparing the whole file, allows for bytes before or after it.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("\tSize\tName\r\nP1\t1\tP1\r\nP3\t2\tP3\r\n"), std::string::npos) << text;
    EXPECT_EQ(console.output, "");
}

TEST_F(AttributeListTest, AWriteErrorIsReportedAndNotTakenForDone) {
    // On Linux this device opens normally and refuses written data as if the disk were full. The
    // failure thus comes after a successful open and must give the write message, not the open
    // one.
    EXPECT_FALSE(list->saveToFile(u"/dev/full", 65001));
    EXPECT_NE(console.output.find("Cannot write the file."), std::string::npos) << console.output;
}

TEST_F(AttributeListTest, AWriteThatFailsLeavesTheOldFileAsItWas) {
    const std::filesystem::path file = files / "kept.txt";
    const std::string old = "old contents of the file\r\n";
    // The temporary stream is destroyed at the end of this statement, so the old contents are
    // flushed and closed before the limit applies.
    std::ofstream(file, std::ios::binary) << old;
    {
        // The heading line alone takes 12 characters, more than the 8 allowed, so the save must
        // fail partway. The block ends the limit before the file is examined.
        FileSizeLimit limit(8);
        EXPECT_FALSE(list->saveToFile(file.u16string().c_str(), 65001));
    }
    EXPECT_NE(console.output.find("Cannot write the file."), std::string::npos) << console.output;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    // The partly written temporary file, named after the target with this suffix, must not be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".~tmp~"));
}

TEST_F(AttributeListTest, AFileThatCannotBeOpenedIsReported) {
    EXPECT_FALSE(list->saveToFile(u"/no/such/folder/list.txt", 65001));
    EXPECT_NE(console.output.find("Cannot open the file \"/no/such/folder/list.txt\""),
              std::string::npos)
        << console.output;
}

TEST_F(AttributeListTest, TheKeywordTextReadsBackAsWritten) {
    list->setMode(AttributeList::Mode::watch);
    KeywordTextFile file;
    const std::string first = file.write([&](ObjFileWriter& writer) { list->writeTo(writer); });
    EXPECT_NE(first.find("attributeList {"), std::string::npos) << first;
    EXPECT_NE(first.find("mode 3"), std::string::npos) << first;
    EXPECT_NE(first.find("Size"), std::string::npos) << first;
    std::unique_ptr<AttributeList> read(AttributeList::createFromStream(file.read()));
    ASSERT_NE(read, nullptr);
    // A list read from a stream is completed by these two calls, in this order, before its mode
    // and cells are examined.
    read->relocate();
    read->afterLoad(1);
    EXPECT_EQ(read->mode(), AttributeList::Mode::watch);
    EXPECT_TRUE(read->isCellReadOnly(1, 1));
    // Writing the list that was read and comparing the two texts covers everything the writer puts
    // out, without checking it entry by entry. An entry lost or altered in reading would make the
    // texts differ.
    const std::string second =
        KeywordTextFile().write([&](ObjFileWriter& writer) { read->writeTo(writer); });
    EXPECT_EQ(second, first);
}

TEST_F(AttributeListTest, AListReadWithColumnsButNoRowsOpensItsWindow) {
    KeywordTextFile file;
    // Columns are allocated but the contents are empty, and mode 3 is Watch, so opening the window
    // starts observing a list with no rows. Asking about cell (1, 1), beyond the last row, must
    // then simply answer false.
    file.writeText(KeywordTextFile::header("17.2.0") +
                   "\nattributeList {\n allocate_col 3\n contents {\n }\n mode 3\n}\n");
    std::unique_ptr<AttributeList> read(AttributeList::createFromStream(file.read()));
    ASSERT_NE(read, nullptr);
    ASSERT_GT(read->columnExtent(), 1);
    ASSERT_EQ(read->rowExtent(), 0);
    CommandLineOptions::setNoMessageBox(false);
    ListEditor* editor = ListEditor::open(*read);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(read->isWatched(1, 1));
    EXPECT_FALSE(read->isReadOnce(1, 1));
    // The list is local and is destroyed when the body ends, before TearDown closes remaining
    // editors, so its editor has to be closed here.
    editor->close();
}

TEST_F(AttributeListTest, AModeOutOfRangeIsReadAsEdit) {
    KeywordTextFile file;
    // Mode 7 matches no mode and falls back to Edit. The entries after it must still be read,
    // which the value 1 for showObject shows.
    file.writeText(KeywordTextFile::header("17.2.0") +
                   "\nattributeList {\n mode 7\n showObject 1\n firstAttr3DCol 4\n}\n");
    std::unique_ptr<AttributeList> read(AttributeList::createFromStream(file.read()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->mode(), AttributeList::Mode::edit);
    EXPECT_EQ(read->objectRepresentation(), 1);
    EXPECT_EQ(console.output, "") << "firstAttr3DCol is known and ignored";
}

} // namespace
