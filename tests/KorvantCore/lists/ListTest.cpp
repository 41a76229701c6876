#include "KorvantCore/lists/List.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ListTest : public TempFolderTest {
protected:
    static void SetUpTestSuite() { startCoreWithTestList(); }

    static void setText(TestList& list, int column, int row, const char* text) {
        TransientObject value;
        value.setString(text);
        list.setCell(column, row, value, false);
    }

    static std::string textOf(const List& list, int column, int row) {
        TransientObject value;
        list.getCell(column, row, value);
        return value.getString() ? value.getString() : "";
    }
};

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
    struct Case {
        int mode;
        bool ownsFormat;
        bool ownsComment;
        bool ownsContents;
    };
    for (const Case& c :
         {Case{List::derived, false, false, false}, Case{List::copyMode, true, true, true},
          Case{List::shell, true, true, false}, Case{List::replica, true, true, true}}) {
        SCOPED_TRACE(c.mode);
        TestList made(&origin, c.mode);
        EXPECT_EQ(made.ownsFormat(), c.ownsFormat);
        EXPECT_EQ(made.ownsComment(), c.ownsComment);
        EXPECT_EQ(made.ownsContents(), c.ownsContents);
        EXPECT_STREQ(made.name(), "Prices");
        EXPECT_STREQ(made.comment(), "kept");
        EXPECT_EQ(made.comment() == origin.comment(), !c.ownsComment);
        EXPECT_EQ(made.dialogRect()[2], 300);
    }
    TestList shell(nullptr, List::shell);
    EXPECT_EQ(shell.format(), nullptr);
    shell.afterLoad(1);
    ASSERT_NE(shell.format(), nullptr);
    EXPECT_TRUE(shell.ownsFormat());
}

TEST_F(ListTest, AnEmptySharedCommentBecomesNoCommentWhenMadeOwn) {
    TestList origin(nullptr, List::copyMode);
    origin.setOwnComment("");
    TestList derived(&origin, List::derived);
    derived.makeOwn(List::commentPart);
    EXPECT_TRUE(derived.ownsComment());
    EXPECT_EQ(derived.comment(), nullptr);
}

TEST_F(ListTest, ASecondHolderKeepsTheListWhenTheFirstReleasesIt) {
    auto* list = new TestList(nullptr, List::copyMode);
    list->addHolder();
    EXPECT_FALSE(list->releaseFrom(nullptr));
    EXPECT_EQ(list->refCount(), 1);
    EXPECT_TRUE(list->releaseFrom(nullptr));
}

TEST_F(ListTest, DataTypeNamesReadBackAndWidthsAreBounded) {
    EXPECT_EQ(List::dataTypeByName("Real"), 3);
    EXPECT_EQ(List::dataTypeByName("unknown"), 0);
    EXPECT_EQ(List::dataTypeByName(nullptr), 0);
    EXPECT_STREQ(List::dataTypeName(30), "");
    EXPECT_STREQ(List::dataTypeName(27), "acceleration");
    EXPECT_STREQ(List::dataTypeLabel(15), "length[m]");
    TestList list(nullptr, List::copyMode);
    list.setColumnWidth(1, 0);
    list.setColumnWidth(1, -3);
    EXPECT_EQ(list.format()->getColumnWidth(1), 20);
    list.setColumnWidth(1, 500);
    EXPECT_EQ(list.format()->getColumnWidth(1), 180);
}

TEST_F(ListTest, AFormatChangeOfADerivedListCopiesTheSharedFormatFirst) {
    TestList origin(nullptr, List::copyMode);
    TestList derived(&origin, List::derived);
    derived.setColumnDataType(2, 2);
    EXPECT_EQ(derived.format()->getColumnDataType(2), 2);
    EXPECT_EQ(origin.format()->getColumnDataType(2), 4);
}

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
    setText(list, 2, 4, "second \"quoted\"");
    TransientObject result;
    ASSERT_TRUE(list.writeObjectFile(file("orders.lst"), &result, false));
    TestList read(nullptr, List::copyMode);
    ASSERT_TRUE(read.readListFile(file("orders.lst"), &result, false))
        << (result.getErrorText() ? result.getErrorText() : "");
    EXPECT_TRUE(ListFormat::equals(read.format(), list.format()));
    EXPECT_STREQ(read.comment(), "two cells");
    EXPECT_EQ(read.cellCount(), 2u);
    EXPECT_EQ(textOf(read, 2, 4), "second \"quoted\"");
    EXPECT_EQ(textOf(read, 1, 1), "first");
    EXPECT_EQ(read.timeFormat(), 0) << "display settings are the receiving list's own";
    EXPECT_STREQ(read.name(), nullptr);
}

TEST_F(ListTest, ADerivedListWritesItsSharedFormatOnlyIntoListFiles) {
    TestList origin(nullptr, List::copyMode);
    origin.setColumnDataType(2, 3);
    TestList derived(&origin, List::derived);
    KeywordTextFile model;
    std::string text = model.write([&](ObjFileWriter& writer) { derived.writeTo(writer); });
    EXPECT_EQ(text.find("listFormat"), std::string::npos) << text;
    EXPECT_EQ(text.find("winInfo"), std::string::npos);
    EXPECT_EQ(text.find("\nname"), std::string::npos);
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
    const std::string body =
        "\nlist {\nbaseYear 1990\ntest_list {\ncurr_cursor 1 1\ncell 1 1 \"x\"\n}\n}\n";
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
    EXPECT_FALSE(list.writeObjectFile(file("no/such/folder/x.lst"), &result, false));
    EXPECT_EQ(result.getErrorNumber(), 8427u);
}

} // namespace
