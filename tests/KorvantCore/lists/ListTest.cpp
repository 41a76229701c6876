/*
 * Exercises List through TestList: which parts (format, comment, contents, menu) a list shares
 * with its origin or owns, how cells and settings travel through files and back, and how changes
 * reach observers and derived lists. One fixture starts the core once per suite and supplies
 * helpers that store and fetch cell text; a second one adds heap-held owners that tell a list its
 * origin and its derived lists. File tests either write through a list or feed hand-written text
 * to the reader, then check the resulting state or the error number. Display units and the table
 * of saved objects are static state, so the tests that touch them reset them before they end.
 */
#include "KorvantCore/lists/List.h"

#include "KorvantCore/attributes/ObserverList.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/BaseMenu.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class ListTest : public TempFolderTest {
protected:
    // GoogleTest calls this once for each suite, and the derived fixture inherits it, so the
    // start-up call has to stand being repeated within one process.
    static void SetUpTestSuite() { startCoreWithTestList(); }

    // Cells are addressed column first, then row, here and in getCell; swapping the two still
    // compiles.
    static void setText(TestList& list, int column, int row, const char* text) {
        TransientObject value;
        value.setString(text);
        list.setCell(column, row, value, false);
    }

    // A null string is mapped to "" so that std::string can be built from it. A cell without text
    // and a cell holding an empty text therefore look the same to a caller.
    static std::string textOf(const List& list, int column, int row) {
        TransientObject value;
        list.getCell(column, row, value);
        return value.getString() ? value.getString() : "";
    }
};

// Sharing is checked by pointer and content by ListFormat::equals. After makeOwn the pointers must
// differ while the contents agree, and a second makeOwn must leave the pointer alone, otherwise a
// format already changed would be replaced.
TEST_F(ListTest, ADerivedListSharesItsOriginsFormatUntilItMakesItsOwn) {
    TestList origin(nullptr, List::copyMode);
    TestList derived(&origin, List::derived);
    EXPECT_EQ(derived.format(), origin.format());
    EXPECT_FALSE(derived.ownsFormat());
    derived.makeOwn(List::formatPart);
    EXPECT_TRUE(derived.ownsFormat());
    EXPECT_NE(derived.format(), origin.format());
    EXPECT_TRUE(ListFormat::equals(derived.format(), origin.format()));
    ListFormat* own = derived.format();
    derived.makeOwn(List::formatPart);
    EXPECT_EQ(derived.format(), own) << "a part already owned stays";
}

TEST_F(ListTest, CreationModesDecideWhatIsOwnedAndWhatIsCopied) {
    TestList origin(nullptr, List::copyMode);
    origin.setName("Prices");
    origin.setOwnComment("kept");
    origin.setDialogRect(10, 20, 300, 200);
    setText(origin, 1, 1, "a");
    // One row for each creation mode, with the parts the new list is expected to own when it is
    // made from an origin.
    struct Case {
        int mode;
        bool ownsFormat;
        bool ownsComment;
        bool ownsContents;
    };
    // A derived list owns none of the three parts and a shell owns all but the contents. The name
    // and the dialog rectangle arrive in every mode, so they are checked outside the ownership
    // columns.
    for (const Case& c :
         {Case{List::derived, false, false, false}, Case{List::copyMode, true, true, true},
          Case{List::shell, true, true, false}, Case{List::replica, true, true, true}}) {
        // Adds the mode to each failure message, since the same checks run for four lists.
        SCOPED_TRACE(c.mode);
        TestList made(&origin, c.mode);
        EXPECT_EQ(made.ownsFormat(), c.ownsFormat);
        EXPECT_EQ(made.ownsComment(), c.ownsComment);
        EXPECT_EQ(made.ownsContents(), c.ownsContents);
        EXPECT_STREQ(made.name(), "Prices");
        EXPECT_STREQ(made.comment(), "kept");
        // The comment pointer equals the origin's exactly when the comment is not owned; an owned
        // comment has the same text at another address.
        EXPECT_EQ(made.comment() == origin.comment(), !c.ownsComment);
        EXPECT_EQ(made.dialogRect()[2], 300);
    }
    // Without an origin a shell starts with no format at all. It has to go through afterLoad
    // before its format may be used, and it then owns the one it gets.
    TestList shell(nullptr, List::shell);
    EXPECT_EQ(shell.format(), nullptr);
    shell.afterLoad(1);
    ASSERT_NE(shell.format(), nullptr);
    EXPECT_TRUE(shell.ownsFormat());
}

// Copying an empty text yields a null pointer, yet the part counts as owned. A null comment
// therefore doesn't tell whether the list owns its comment; ask ownsComment.
TEST_F(ListTest, AnEmptySharedCommentBecomesNoCommentWhenMadeOwn) {
    TestList origin(nullptr, List::copyMode);
    origin.setOwnComment("");
    TestList derived(&origin, List::derived);
    derived.makeOwn(List::commentPart);
    EXPECT_TRUE(derived.ownsComment());
    EXPECT_EQ(derived.comment(), nullptr);
}

// A new list has one holder and addHolder makes two. The first release returns false and leaves a
// count of 1, the second returns true, after which the test leaves the pointer alone.
TEST_F(ListTest, ASecondHolderKeepsTheListWhenTheFirstReleasesIt) {
    auto* list = new TestList(nullptr, List::copyMode);
    list->addHolder();
    EXPECT_FALSE(list->releaseFrom(nullptr));
    EXPECT_EQ(list->refCount(), 1);
    EXPECT_TRUE(list->releaseFrom(nullptr));
}

// Unknown and null names give type 0, and number 30, which has no name, gives an empty string
// instead of null, so callers may print the result directly.
TEST_F(ListTest, DataTypeNamesReadBackAndWidthsAreBounded) {
    EXPECT_EQ(List::dataTypeByName("Real"), 3);
    EXPECT_EQ(List::dataTypeByName("unknown"), 0);
    EXPECT_EQ(List::dataTypeByName(nullptr), 0);
    EXPECT_STREQ(List::dataTypeName(30), "");
    EXPECT_STREQ(List::dataTypeName(27), "acceleration");
    EXPECT_STREQ(List::dataTypeLabel(15), "length[m]");
    TestList list(nullptr, List::copyMode);
    // Widths of 0 and -3 leave the column reading 20, while 500 is cut to 180.
    list.setColumnWidth(1, 0);
    list.setColumnWidth(1, -3);
    EXPECT_EQ(list.format()->getColumnWidth(1), 20);
    list.setColumnWidth(1, 500);
    EXPECT_EQ(list.format()->getColumnWidth(1), 180);
}

// Copy on write: the setter has to give the derived list its own format before changing it. Column
// 2 becomes type 2 there, while the origin still answers 4; without the copy both would change.
TEST_F(ListTest, AFormatChangeOfADerivedListCopiesTheSharedFormatFirst) {
    TestList origin(nullptr, List::copyMode);
    TestList derived(&origin, List::derived);
    derived.setColumnDataType(2, 2);
    EXPECT_EQ(derived.format()->getColumnDataType(2), 2);
    EXPECT_EQ(origin.format()->getColumnDataType(2), 4);
}

// Three of the four rows steer inheritance and are taken out of the vector that is passed in,
// which leaves only "Comment". The caller's vector is changed in place, so its size is checked
// afterwards.
TEST_F(ListTest, ReparentingTakesTheInheritanceRowsOutOfTheCopiedMembers) {
    TestList list(nullptr, List::copyMode);
    TestList carrier(nullptr, List::copyMode);
    carrier.setColumnDataType(1, 3);
    carrier.setOwnComment("from the carrier");
    MemberRow rows[4] = {};
    const char* names[] = {"InheritFormat", "Comment", "InheritContents", "InheritComment"};
    std::vector<const MemberRow*> members;
    for (int i = 0; i < 4; ++i) {
        rows[i].name = names[i];
        // The vector holds pointers into the local rows array, so that array must outlive the
        // reparent call.
        members.push_back(&rows[i]);
    }
    list.reparent(nullptr, &carrier, members, true);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_STREQ(members[0]->name, "Comment");
    EXPECT_STREQ(list.comment(), "from the carrier");
}

// List files

TEST_F(ListTest, AListFileWrittenAndReadIsEqual) {
    TestList list(nullptr, List::copyMode);
    list.setName("Orders");
    list.setOwnComment("two cells");
    list.setColumnDataType(2, 3);
    list.setTimeFormat(2);
    list.setDecimalComma(true);
    list.setCursor(2, 3);
    list.setDialogRect(5, 6, 400, 300);
    setText(list, 1, 1, "first");
    // The embedded quotes check that text is escaped on writing and restored on reading.
    setText(list, 2, 4, "second \"quoted\"");
    TransientObject result;
    ASSERT_TRUE(list.writeObjectFile(file("orders.lst"), &result, false));
    TestList read(nullptr, List::copyMode);
    ASSERT_TRUE(read.readListFile(file("orders.lst"), &result, false))
        << (result.getErrorText() ? result.getErrorText() : "");
    EXPECT_TRUE(ListFormat::equals(read.format(), list.format()));
    EXPECT_STREQ(read.comment(), "two cells");
    // Two cells were set, at 1,1 and 2,4; the empty cells between them are not counted after
    // reading.
    EXPECT_EQ(read.cellCount(), 2u);
    EXPECT_EQ(textOf(read, 2, 4), "second \"quoted\"");
    EXPECT_EQ(textOf(read, 1, 1), "first");
    EXPECT_EQ(read.timeFormat(), 0) << "display settings are the receiving list's own";
    EXPECT_STREQ(read.name(), nullptr);
}

// A list file replaces the old file whole: a second name of the old file keeps its text and a
// link to it stays a link.
TEST_F(ListTest, AListFileReplacesTheOldFileWhole) {
    namespace fs = std::filesystem;
    TestList list(nullptr, List::copyMode);
    setText(list, 1, 1, "new");
    const fs::path target = file("orders.lst");
    const fs::path link = file("link.lst");
    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // links are made.
    std::ofstream(target) << "old";
    // A hard link is a second name for the same file data. Writing into the old file in place
    // would change second.lst as well, so its text shows whether the file was replaced or
    // overwritten.
    fs::create_hard_link(target, file("second.lst"));
    // The link target is a bare file name, which the system resolves from the link's own folder.
    fs::create_symlink(target.filename(), link);
    TransientObject result;
    // The write goes through the symbolic link: the new text must land in orders.lst, and link.lst
    // must still be a link afterwards. Replacing the link itself would fail both checks.
    ASSERT_TRUE(list.writeObjectFile(link, &result, false));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::read(file("second.lst")), "old");
    TestList read(nullptr, List::copyMode);
    ASSERT_TRUE(read.readListFile(target, &result, false));
    EXPECT_EQ(textOf(read, 1, 1), "new");
    // The temporary name must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(target.string() + ".~tmp~"));
}

TEST_F(ListTest, ADerivedListWritesItsSharedFormatOnlyIntoListFiles) {
    TestList origin(nullptr, List::copyMode);
    origin.setColumnDataType(2, 3);
    TestList derived(&origin, List::derived);
    KeywordTextFile model;
    // Written as part of a model, the derived list leaves out its format, because that belongs to
    // the origin and is inherited again on loading.
    std::string text = model.write([&](ObjFileWriter& writer) { derived.writeTo(writer); });
    EXPECT_EQ(text.find("listFormat"), std::string::npos) << text;
    EXPECT_EQ(text.find("winInfo"), std::string::npos);
    // The leading line break restricts the search to a keyword at the start of a line, so other
    // words containing "name" don't match.
    EXPECT_EQ(text.find("\nname"), std::string::npos);
    // A list file stands alone and has no origin to inherit from, so here the shared format is
    // written too. The null result shows that a caller may do without error details.
    ASSERT_TRUE(derived.writeObjectFile(file("derived.lst"), nullptr, false));
    TestList read(nullptr, List::copyMode);
    ASSERT_TRUE(read.readListFile(file("derived.lst"), nullptr, false));
    EXPECT_EQ(read.format()->getColumnDataType(2), 3);
}

TEST_F(ListTest, ListFilesOfOtherVersionsAreCheckedBeforeReading) {
    struct Case {
        const char* version;
        std::uint32_t message; // 0: read
    };
    // The body is the same for every version and holds one cell, so the cell count tells whether
    // reading took place: 1 when accepted, 0 when refused.
    const std::string body =
        "\nlist {\nbaseYear 1990\ntest_list {\ncurr_cursor 1 1\ncell 1 1 \"x\"\n}\n}\n";
    // 17.2.0 and 18.0.2 are read, 18.1.0 is refused as too new with 8593 and 6.4.0 as too old with
    // 8594.
    for (const Case& c :
         {Case{"17.2.0", 0}, Case{"18.1.0", 8593}, Case{"6.4.0", 8594}, Case{"18.0.2", 0}}) {
        SCOPED_TRACE(c.version);
        KeywordTextFile listFile;
        listFile.writeText(KeywordTextFile::header(c.version) + body);
        TestList list(nullptr, List::copyMode);
        TransientObject result;
        bool read = list.readListFile(listFile.path(), &result, false);
        EXPECT_EQ(read, c.message == 0);
        EXPECT_EQ(result.getErrorNumber(), c.message);
        EXPECT_EQ(list.cellCount(), c.message == 0 ? 1u : 0u);
    }
}

TEST_F(ListTest, AFileNamingAnObjectThatIsNoListIsRefusedBeforeTheObjectIsMade) {
    struct Case {
        const char* body;
        std::uint32_t message;
    };
    // A known object that is no list and an unknown keyword give the same number, 8291. A file
    // whose outer block is not "list" fails earlier, with 8736.
    for (const Case& c :
         {Case{"\nlist {\nNwObjFolder {\nname \"Models\"\n}\n}\n", 8291},
          Case{"\nlist {\nunknown_list {\n}\n}\n", 8291}, Case{"\nframe {\n}\n", 8736}}) {
        SCOPED_TRACE(c.body);
        KeywordTextFile listFile;
        listFile.writeText(KeywordTextFile::header("18.0.2") + c.body);
        TestList list(nullptr, List::copyMode);
        TransientObject result;
        EXPECT_FALSE(list.readListFile(listFile.path(), &result, false));
        EXPECT_EQ(result.getErrorNumber(), c.message);
        // A fresh result is used, so that the error left by the first call can't be mistaken for
        // one set in quiet mode.
        TransientObject quiet;
        EXPECT_FALSE(list.readListFile(listFile.path(), &quiet, true));
        EXPECT_EQ(quiet.getKind(), TransientObject::kindBoolean) << "quiet: just false";
    }
}

TEST_F(ListTest, AMissingFileAndAnUnwritablePlaceAreReported) {
    TestList list(nullptr, List::copyMode);
    TransientObject result;
    EXPECT_FALSE(list.readListFile(file("missing.lst"), &result, false));
    EXPECT_EQ(result.getErrorNumber(), 8369u);
    // The folders in this path don't exist, so the write must fail and report 8427 in place of the
    // earlier read error.
    EXPECT_FALSE(list.writeObjectFile(file("no/such/folder/x.lst"), &result, false));
    EXPECT_EQ(result.getErrorNumber(), 8427u);
}

} // namespace

namespace {

// Counts the notifications it receives.
class CountingObserver : public Object {
public:
    void NotifyObserver(std::uint64_t, SubjectMessage message, const ZYQ_TableString*) override {
        // Other messages are ignored, so the count reflects value changes alone.
        if (message == ObserverList::valueChanged)
            ++count;
    }
    int count = 0;
};

class ListSharingTest : public ListTest {
protected:
    // GoogleTest runs this after the test body has returned. The lists local to the body are
    // destroyed by then, so each owner outlives the lists that point to it.
    void TearDown() override {
        for (TestListOwner* owner : owners_)
            owner->destroyNow();
    }
    // Owners are allocated one by one and the vector stores pointers, so a reference returned here
    // stays valid when later calls make the vector grow.
    TestListOwner& owner(const char* name) {
        owners_.push_back(new TestListOwner(name));
        return *owners_.back();
    }

private:
    std::vector<TestListOwner*> owners_;
};

TEST_F(ListSharingTest, AnObserverOfAListWithInheritedContentsHearsTheOrigin) {
    TestList origin(nullptr, List::copyMode);
    TestList derived(&origin, List::derived);
    TestListOwner& holder = owner("Derived");
    // The owner has to know the origin before it is attached, since the derived list has no
    // contents of its own and must find the list whose changes it relays.
    holder.origin = &origin;
    derived.setOwner(&holder);
    ASSERT_FALSE(derived.ownsContents());
    CountingObserver observer;
    ZYQ_TableString changed("Changed");
    std::uint64_t entry = 0;
    // 31 sets the low five marks; registering for Changed must clear the lowest, which the check
    // with & 1 reads.
    derived.setChangeMarks(31);
    ASSERT_NE(derived.addObserver(entry, &observer, changed.getEntry()), nullptr);
    EXPECT_EQ(derived.changeMarks() & 1, 0) << "registering for Changed clears the first mark";
    origin.notifyChanged(1, 1, List::changedKind);
    EXPECT_EQ(observer.count, 1);
    origin.notifyChanged(1, 1, List::dimKind);
    EXPECT_EQ(observer.count, 1) << "only the member observed is relayed";
    // After removal a change of the origin must no longer reach the observer, so the count stays
    // at 1.
    derived.removeObserver(&observer, 0);
    origin.notifyChanged(1, 1, List::changedKind);
    EXPECT_EQ(observer.count, 1);
}

// The chain is top, middle, bottom, and at first one format serves all three. When middle gets its
// own or gives it up, bottom must be handed the new pointer, because it holds a plain pointer and
// would otherwise keep using a stale one.
TEST_F(ListSharingTest, ANewFormatOfTheOriginReachesTheListsThatShareIt) {
    TestList top(nullptr, List::copyMode);
    TestList middle(&top, List::derived);
    TestList bottom(&middle, List::derived);
    TestListOwner& middleOwner = owner("Middle");
    middleOwner.origin = &top;
    // The owner's list of derived lists is the way from middle down to bottom; origin is the way
    // up.
    middleOwner.derived = {&bottom};
    middle.setOwner(&middleOwner);
    TestListOwner& bottomOwner = owner("Bottom");
    bottomOwner.origin = &middle;
    bottom.setOwner(&bottomOwner);
    ASSERT_EQ(bottom.format(), top.format());
    // The origin of a part is the list that owns it, not the nearest one: middle owns no format
    // yet, so the answer is top. Once middle has its own format, the answer becomes middle.
    EXPECT_EQ(bottom.getOrigin(List::formatPart), &top);
    EXPECT_TRUE(bottom.inheritsFrom(&middleOwner, List::formatPart));
    middle.setColumnDataType(3, 3);
    EXPECT_EQ(bottom.format(), middle.format()) << "the derived list takes the new pointer";
    EXPECT_EQ(bottom.format()->getColumnDataType(3), 3);
    EXPECT_EQ(bottom.getOrigin(List::formatPart), &middle);
    // Middle drops its format here while bottom still uses it, so both have to return to the
    // format of top.
    middle.revertToOrigin(List::formatPart, nullptr);
    EXPECT_EQ(middle.format(), top.format());
    EXPECT_EQ(bottom.format(), top.format());
    EXPECT_FALSE(middle.ownsFormat());
}

// Owner path and list name are joined by " - ". Without a name the owner's path stands alone with
// no separator, and without an owner the bare name is the path.
TEST_F(ListSharingTest, APathNamesTheHolderAndTheListsName) {
    TestList list(nullptr, List::copyMode);
    TestListOwner& holder = owner("Station");
    list.setOwner(&holder);
    std::string ownerPath = holder.getPath().value_or("");
    list.setName("Prices");
    EXPECT_EQ(list.getPath().value_or("?"), ownerPath + " - Prices");
    list.setName(nullptr);
    EXPECT_EQ(list.getPath().value_or("?"), ownerPath);
    TestList free(nullptr, List::copyMode);
    free.setName("Alone");
    EXPECT_EQ(free.getPath().value_or("?"), "Alone");
}

// In this older form cells carry no row numbers. RC 5 sets the counter, so MI lands in row 5 and
// MT in row 6. Changing the column doesn't reset it, so MR lands in row 7 of column 3. XX stores
// nothing and uses up no row, which puts MB in row 8.
TEST_F(ListTest, AnOlderCellBlockCountsRowsFromItsCounter) {
    KeywordTextFile text;
    text.writeText(KeywordTextFile::header("10.0.0") +
                   "\ncolumn 2\nRC 5\nMI 7\nMT \"after\"\ncolumn 3\nMR 2.5\nXX 4\nMB 1\n}\n"
                   "next");
    TestList list(nullptr, List::copyMode);
    ObjFileReader& reader = text.read();
    list.readCellEntries(reader);
    TransientObject cell;
    list.getCell(2, 5, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindInteger);
    EXPECT_EQ(cell.getInteger(), 7);
    EXPECT_EQ(textOf(list, 2, 6), "after");
    list.getCell(3, 7, cell);
    EXPECT_EQ(cell.getNumber(), 2.5) << "the counter runs on in the next column";
    list.getCell(3, 8, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindBoolean);
    EXPECT_STREQ(reader.peekKeyword(), "next") << "the block ends at its brace";
}

// The first reference in a pass writes the whole list in a block with its number, here 1; the
// second writes just that number. Starting a new pass makes the list count as not yet written.
TEST_F(ListTest, AListIsWrittenWholeOncePerSavePass) {
    TestList list(nullptr, List::copyMode);
    setText(list, 1, 1, "x");
    KeywordTextFile text;
    std::string written = text.write([&](ObjFileWriter& writer) {
        List::nextSavePass();
        list.writeListRef(writer, "value");
        list.writeListRef(writer, "again");
    });
    EXPECT_NE(written.find("value {\nptr 1"), std::string::npos) << written;
    EXPECT_NE(written.find("again 1"), std::string::npos) << written;
}

TEST_F(ListTest, TheSavedFullListFileReadsBack) {
    KeywordTextFile text;
    text.writeText(
        TempFolder::read(std::filesystem::path(KORVANT_FIXTURES) / "listfile" / "full.txt"));
    TestList list(nullptr, List::copyMode);
    TransientObject result;
    ASSERT_TRUE(list.readListFile(text.path(), &result, false))
        << (result.getErrorText() ? result.getErrorText() : "");
    EXPECT_STREQ(list.comment(), "with every part");
    ListFormat& format = *list.format();
    EXPECT_EQ(format.defaultType(), 3);
    EXPECT_STREQ(format.defaultFormatString(), "-8.2");
    EXPECT_EQ(format.getColumnDataType(1), 2);
    EXPECT_EQ(format.getColumnWidth(1), 9);
    // ASSERT is needed because the next line dereferences the prototype; the cast relies on column
    // 2 holding a list.
    ASSERT_NE(format.getColumnPrototype(2), nullptr);
    EXPECT_STREQ(static_cast<const List*>(format.getColumnPrototype(2))->name(), "inner");
    EXPECT_EQ(format.getRowIndexDataType(), 2);
    EXPECT_EQ(format.getIndexFlags() & 3, 3);
    EXPECT_FALSE(format.isRangeEditable(3, 1, 3, 1)) << "default permission 2 and no override";
    EXPECT_TRUE(format.isRangeEditable(1, 1, 1, 1)) << "column 1 allows editing";
    EXPECT_EQ(list.cellCount(), 3u);
}

// A model's list menus survive saving: the entries read are the entries written, and the
// text written from what was read is written again unchanged.
TEST_F(ListTest, AListsOwnContextMenuIsWrittenAsItWasRead) {
    const auto writeList = [](KeywordTextFile& text, TestList& list) {
        return text.write([&](ObjFileWriter& writer) {
            writer.beginBlock("test_list");
            list.writeTo(writer);
            writer.endBlock();
        });
    };
    // ASSERT_STREQ returns from this lambda, not from the test, and works here because the lambda
    // returns void. The keyword is consumed first, since readFrom expects to start inside the
    // block.
    const auto readList = [](KeywordTextFile& text, TestList& list) {
        ObjFileReader& reader = text.read();
        ASSERT_STREQ(reader.peekKeyword(), "test_list");
        reader.consumeKeyword();
        list.readFrom(reader);
        EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::none);
    };
    KeywordTextFile saved;
    saved.writeText(TempFolder::read(std::filesystem::path(KORVANT_FIXTURES) / "lists" /
                                     "context-menu.txt"));
    TestList list(nullptr, List::copyMode);
    readList(saved, list);
    ASSERT_NE(list.contextMenu(), nullptr);
    EXPECT_TRUE(list.contextMenu()->isActive());
    // Entries keep their order, a "-" entry has an empty second part, and a text starting with "="
    // is kept as written and not evaluated.
    const std::vector<BaseMenu::Entry> expected = {{u"Sum the selection", "sumSelection"},
                                                   {u"-", ""},
                                                   {u"=\"Count \" + to_str(3)", ".Models.count"}};
    EXPECT_EQ(list.contextMenu()->entries(), expected);

    KeywordTextFile first;
    const std::string firstText = writeList(first, list);
    EXPECT_NE(firstText.find("sumSelection"), std::string::npos) << firstText;
    TestList again(nullptr, List::copyMode);
    readList(first, again);
    KeywordTextFile second;
    // The second text must equal the first character for character, which shows that reading and
    // writing lose nothing that the writer puts out.
    EXPECT_EQ(writeList(second, again), firstText);
}

TEST_F(ListTest, ADerivedListSharesItsOriginsContextMenuAndWritesNoneOfItsOwn) {
    TestList origin(nullptr, List::copyMode);
    auto menu = std::make_unique<BaseMenu>();
    menu->addEntry(u"Sum", "sumSelection");
    // The menu is moved into the list, so menu is null from here on and the tests go through
    // contextMenu().
    origin.setOwnContextMenu(std::move(menu));
    TestList derived(&origin, List::derived);
    EXPECT_EQ(derived.contextMenu(), origin.contextMenu());
    KeywordTextFile text;
    EXPECT_EQ(
        text.write([&](ObjFileWriter& writer) { derived.writeTo(writer); }).find("ContextMenu"),
        std::string::npos);
    TestList copy(&origin, List::copyMode);
    ASSERT_NE(copy.contextMenu(), nullptr);
    EXPECT_NE(copy.contextMenu(), origin.contextMenu()) << "a copy owns a menu of its own";
    EXPECT_TRUE(BaseMenu::equal(copy.contextMenu(), origin.contextMenu()));
}

} // namespace

namespace {

// Files refer to objects by number. Number 7 is registered beforehand, the list enters itself as 3
// while being read, and relocate turns 7 into the owner and the unregistered 9 into null. The
// order is readFrom, relocate, afterLoad.
TEST_F(ListSharingTest, OwnerAndVariableNumbersBecomeObjectsAfterReading) {
    TestListOwner& holder = owner("Holder");
    // The table is static, so numbers left by earlier loading are cleared before 7 is registered.
    ObjFileReader::savedObjects().release();
    ASSERT_TRUE(ObjFileReader::registerSavedObject(&holder, 7));
    KeywordTextFile text;
    text.writeText(KeywordTextFile::header("18.0.2") +
                   "\nptr 3\nposition 7\nparent 9\nwinInfo 1 2 3 4\nshowRowNumber 0\n}\n");
    TestList list(nullptr, List::shell);
    list.readFrom(text.read());
    EXPECT_EQ(ObjFileReader::lookupSavedObject(3, true), &list);
    list.relocate();
    EXPECT_EQ(list.owner(), &holder);
    EXPECT_EQ(list.variable(), nullptr) << "number 9 names nothing";
    list.afterLoad(1);
    ASSERT_NE(list.format(), nullptr);
    EXPECT_EQ(list.dialogRect()[3], 4);
    EXPECT_EQ(list.displayFlags() & 0x20, 0);
    // The table still refers to the local list and to the holder, both about to be destroyed, so
    // it is emptied here.
    ObjFileReader::savedObjects().release();
}

} // namespace

namespace {

// The cells at 1,1 and 2,3 give the list two columns and three rows, so the range up to 10,10 is
// cut to 2,3. Empty cells inside it are visited as well.
TEST_F(ListTest, VisitingARangeStopsAtTheListsExtentsColumnByColumn) {
    TestList list(nullptr, List::copyMode);
    setText(list, 1, 1, "a");
    setText(list, 2, 3, "b");
    std::vector<std::string> visited;
    list.visitRange(1, 1, 5, 5); // no callback yet: nothing
    list.setCellCallback(
        [](std::uint64_t data, const TransientObject& cell, std::int32_t column, std::int32_t row,
           int flag) {
            // The callback's data is a plain 64-bit number that carries the address of the vector,
            // which must live as long as visits are made.
            auto& seen = *reinterpret_cast<std::vector<std::string>*>(data);
            seen.push_back(std::to_string(column) + "," + std::to_string(row) + ":" +
                           (cell.getString() ? cell.getString() : "-") + std::to_string(flag));
        },
        reinterpret_cast<std::uint64_t>(&visited));
    list.visitRange(1, 2, 10, 10);
    // Each entry is column, row, text and flag. The "-1" is the dash for a cell without text
    // followed by flag 1, not a negative number.
    EXPECT_EQ(visited, (std::vector<std::string>{"1,2:-1", "1,3:-1", "2,2:-1", "2,3:b1"}));
}

} // namespace

namespace {

// A node whose carrier is a list, as list objects hold theirs.
class ListNode : public Node {
public:
    // A node passes itself as the origin when cloning. derive() also registers the new node with
    // its origin, which is what lets the origin find it again later.
    ListNode(ListNode* origin, int mode) : Node(origin, mode) {}
    NwObj* cloneObject(int mode) override { return new ListNode(this, mode); }

    ListNode* derive() {
        auto* derived = static_cast<ListNode*>(cloneObject(modeDerive));
        derived->registerWithOrigin();
        return derived;
    }
    // The cast is unchecked, so it holds only for nodes whose carrier is a list.
    List* list() const { return static_cast<List*>(getCarrier()); }
};

// Matches the callback type of visitDerivedLists; the untyped pointer must be a vector of List
// pointers.
void collect(List& list, void* visited) {
    static_cast<std::vector<List*>*>(visited)->push_back(&list);
}

TEST_F(ListTest, DerivedCarrierListsAreVisitedDepthFirstTheLastDerivedFirst) {
    auto origin = std::make_unique<ListNode>(nullptr, NwObj::modeNewClass);
    auto carrier = std::make_unique<TestList>(nullptr, List::copyMode);
    carrier->setOwner(origin.get());
    origin->setCarrier(std::move(carrier));
    ListNode* first = origin->derive();
    ListNode* second = origin->derive();
    ListNode* grandchild = first->derive();
    ASSERT_EQ(first->list()->owner(), first);
    EXPECT_EQ(first->list()->format(), origin->list()->format()) << "derived lists share";

    std::vector<List*> visited;
    origin->list()->visitDerivedLists(collect, &visited);
    // Each list comes before its descendants, and nodes derived later come first. Second was
    // derived after first, so it precedes first, and grandchild follows its own parent.
    EXPECT_EQ(visited, (std::vector<List*>{origin->list(), second->list(), first->list(),
                                           grandchild->list()}));
    visited.clear();
    first->list()->visitDerivedLists(collect, &visited);
    EXPECT_EQ(visited, (std::vector<List*>{first->list(), grandchild->list()}));

    // This list has the same owner but is not its carrier. Nodes derived from the owner hold
    // copies of the carrier, so only the list itself is visited.
    TestList attributeList(nullptr, List::copyMode);
    attributeList.setOwner(origin.get());
    visited.clear();
    attributeList.visitDerivedLists(collect, &visited);
    EXPECT_EQ(visited, std::vector<List*>{&attributeList}) << "no carrier, no derived carriers";
}

TEST_F(ListTest, UnitLabelsNameTheChosenDisplayUnit) {
    EXPECT_STREQ(List::dataTypeLabel(15), "length[m]");
    EXPECT_STREQ(List::dataTypeLabel(2), "integer");
    TransientObject::setDisplayUnitText(TransientObject::kindLength, "mm");
    TransientObject::setDisplayUnitText(TransientObject::kindSpeed, "km/h");
    EXPECT_STREQ(List::dataTypeLabel(15), "length[mm]");
    EXPECT_STREQ(List::dataTypeLabel(24), "speed[km/h]");
    EXPECT_STREQ(List::dataTypeLabel(16), "weight[kg]");
    // Unit texts are static and would carry over into other tests. The checks above use EXPECT,
    // which doesn't leave the test on failure, so these resets are still reached.
    TransientObject::setDisplayUnitText(TransientObject::kindLength, "m");
    TransientObject::setDisplayUnitText(TransientObject::kindSpeed, "m/s");
}

TEST(ListColourNumbers, TheNumbersOneToSevenStandForTheBasicColours) {
    // Position 0 belongs to number 1, so number 2 gives 0x0000FF and number 7 gives 0xFFFF00.
    const std::int32_t basic[] = {0x000000, 0x0000FF, 0x00F500, 0xFF0000,
                                  0xFF00FF, 0x00FFFF, 0xFFFF00};
    for (std::int32_t number = 1; number <= 7; ++number)
        EXPECT_EQ(ListColours::colourOfNumber(number), basic[number - 1]) << number;
    // Values outside 1 to 7 are returned unchanged, including the neighbours 0 and 8 and the
    // negative -1. The raw colour values 1 to 7 can therefore not be expressed.
    for (std::int32_t colour : {0, -1, 8, 0x123456})
        EXPECT_EQ(ListColours::colourOfNumber(colour), colour);
}

} // namespace
