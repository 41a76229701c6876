/*
 * Checks how a ListFormat resolves, changes, stores and reads back the formatting of a list at its
 * list, column, row and cell levels. Changes go in through the column setters or through a
 * FormatChange, whose mask bit names the attribute that counts and whose slot in levels carries
 * its value. Results come out as resolved cell formats, through getters, or as the written text.
 * The fixture's file_ joins writing and reading: what written puts there is what the next
 * file_.read() hands to readFrom, so a round trip has to write first.
 */
#include "KorvantCore/lists/ListFormat.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/FieldArray.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListColours.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "tests/KorvantCore/lists/TestList.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lowest byte is red and the highest of the three is blue, the reverse of an HTML colour code,
// so 0x0000FF is red.
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t blue = 0xFF0000;
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint8_t tableKind = 6;

class ListFormatTest : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one started core and must
    // not count on a fresh one.
    static void SetUpTestSuite() { startCoreWithTestList(); }

    // Resolves the whole cell format and gives back one attribute of it, so an expectation sees
    // the outcome of all levels together and not the entry of one. The column comes before the
    // row, as in getCellFormat.
    static std::uint32_t fieldColour(ListFormat& format, int column, int row) {
        CellFormat cell;
        format.getCellFormat(cell, column, row, false);
        return cell.fieldColour;
    }

    // Builds a row change by hand. The mask bit and the slot in levels belong to the same level,
    // here the row, and the mask leaves the other attributes of the slot without effect.
    static void setRowFieldColour(ListFormat& format, int row, std::uint32_t colour) {
        FormatChange change;
        change.rowNumber = row;
        change.mask = FormatChange::rowFieldColour;
        change.levels[FormatChange::row].fieldColour = colour;
        format.applyChange(change);
    }

    // The text of the format's block as written, without the braces' lines.
    std::string written(const ListFormat& format) {
        // The text is returned for comparison and also stays in file_, from which the round-trip
        // tests read it back.
        return file_.write([&](ObjFileWriter& writer) { format.writeTo(writer); });
    }

    // Reads a "listFormat" block given as text behind a header of the version.
    void readBack(ListFormat& format, const std::string& version, const std::string& body) {
        // The body has to be a complete block with its keyword and closing brace, since only the
        // header is added here.
        file_.writeText(KeywordTextFile::header(version) + "\n" + body);
        ObjFileReader& reader = file_.read();
        // A failed read is recorded without ending the test, so the caller's own expectations
        // still run.
        EXPECT_TRUE(format.readFrom(reader));
    }

    KeywordTextFile file_;
};

TEST_F(ListFormatTest, ANewTableWritesOnlyItsFiveSettings) {
    // A null first argument means there is no format to copy from; the round-trip test passes one
    // there to get a copy.
    ListFormat format(nullptr, tableKind);
    // The text is compared whole, so a line written for a colour, an empty column table or any
    // other untouched setting would fail here.
    EXPECT_EQ(written(format),
              "\nlistFormat {\nshowType\nmaxCol -1\nmaxRow -1\ndefWidth 20\ndefType 4\n}\n");
    // Kind 7 starts with one column, where the table above writes a maxCol of -1.
    ListFormat oneColumn(nullptr, 7);
    EXPECT_EQ(oneColumn.maxColumn(), 1);
}

TEST_F(ListFormatTest, LaterLevelsWinAndAColumnChangeWinsOverAnOlderRowAtTheCrossing) {
    ListFormat format(nullptr, tableKind);
    // Column 3 turns red, then row 2 turns blue. At (3, 2) the row is the later level and wins,
    // while (3, 1) has only the column's red.
    format.setColumnFieldColor(3, red);
    setRowFieldColour(format, 2, blue);
    EXPECT_EQ(fieldColour(format, 3, 2), blue);
    EXPECT_EQ(fieldColour(format, 3, 1), red);
    // Setting the column again has to beat the row at (3, 2) although rows are laid over columns.
    // An entry for that one cell does it, which is why the field array must hold (3, 2) below. The
    // row keeps its own blue, as (4, 2) shows.
    format.setColumnFieldColor(3, green);
    EXPECT_EQ(fieldColour(format, 3, 2), green) << "a cell entry keeps the column's new colour";
    EXPECT_EQ(fieldColour(format, 4, 2), blue);
    EXPECT_EQ(fieldColour(format, 3, 1), green);
    ASSERT_NE(format.fieldArray(), nullptr);
    EXPECT_NE(format.fieldArray()->find(3, 2), nullptr);
}

TEST_F(ListFormatTest, AWholeListValueRemovesTheSameAttributeFromColumnsButNotFromTheIndex) {
    ListFormat format(nullptr, tableKind);
    format.setColumnFieldColor(2, red);
    format.setColumnFieldColor(0, blue);
    FormatChange whole;
    // A value for the whole list travels in the column slot under a column mask bit; wholeList
    // makes it count for the list instead of for one column.
    whole.wholeList = true;
    whole.mask = FormatChange::columnFieldColour;
    whole.levels[FormatChange::column].fieldColour = red;
    format.applyChange(whole);
    // Nothing was set for column 5 or row 5, so this red can only be the list's own value.
    EXPECT_EQ(fieldColour(format, 5, 5), red);
    ASSERT_NE(format.columnTable(), nullptr);
    EXPECT_EQ(format.columnTable()->count(), 1u) << "only column 0's entry stays";
    EXPECT_EQ(fieldColour(format, 0, 3), blue);

    // Without an entry for column 0 nothing is left in the table once column 2's colour is
    // removed.
    ListFormat single(nullptr, tableKind);
    single.setColumnFieldColor(2, red);
    single.applyChange(whole);
    EXPECT_EQ(single.columnTable(), nullptr) << "the emptied table is freed";
}

TEST_F(ListFormatTest, HeaderValuesOnColumnZeroRemoveRatherThanStore) {
    ListFormat format(nullptr, tableKind);
    // Type 4 is the defType of a new table. Type 2 differs from it and creates an entry for column
    // 0; setting 4 afterwards takes that entry away, and the table with it, instead of storing a
    // value equal to the list's.
    format.setColumnDataType(0, 2);
    ASSERT_NE(format.columnTable(), nullptr);
    EXPECT_EQ(format.getColumnDataType(0), 2);
    format.setColumnDataType(0, 4);
    EXPECT_EQ(format.columnTable(), nullptr);
    EXPECT_EQ(format.getColumnDataType(0), 4);
}

TEST_F(ListFormatTest, ColumnTypesBringTheirDefaultFormatStrings) {
    ListFormat format(nullptr, tableKind);
    // Only the type is set, yet the string "-15.2" comes with it. A string set afterwards replaces
    // that default and leaves the type alone.
    format.setColumnDataType(2, 3);
    EXPECT_EQ(format.getColumnDataType(2), 3);
    EXPECT_STREQ(format.getColumnFormatString(2), "-15.2");
    format.setColumnFormatString(2, "-6.2");
    EXPECT_EQ(format.getColumnDataType(2), 3) << "the type stays";
    EXPECT_STREQ(format.getColumnFormatString(2), "-6.2");
    EXPECT_EQ(format.getColumnDataType(5), 4) << "other columns keep the list's type";
}

TEST_F(ListFormatTest, ACellTakesTheTypeOfItsColumnOrOfTheIndexRowWhateverItsRowAndCellSet) {
    ListFormat format(nullptr, tableKind);
    // The last call colours column 2 after row 3 was coloured, so (2, 3) gets a cell entry of its
    // own, by the rule of the crossing test. That cell then has row and cell entries that hold a
    // colour but no type, and must still answer with its column's type.
    format.setColumnDataType(2, 3);
    format.setColumnFormatString(2, "-6.2");
    format.setColumnDataType(0, 2);
    format.setIndexRowFormatString("NNA");
    setRowFieldColour(format, 3, red);
    format.setColumnFieldColor(2, blue);
    struct Case {
        int column;
        int row;
        std::uint8_t dataType;
        const char* formatString;
    };
    // Row 0 goes before any column: (2, 0) and (0, 0) take type 4 and "NNA" from the index row
    // although columns 2 and 0 have types of their own. Below it the column decides, so (0, 3) has
    // type 2, and (1, 3) falls back to the list's 4.
    const Case cases[] = {
        {2, 1, 3, "-6.2"},  {2, 3, 3, "-6.2"}, {1, 3, 4, nullptr}, {5, 2, 4, nullptr},
        {0, 3, 2, nullptr}, {0, 0, 4, "NNA"},  {2, 0, 4, "NNA"},
    };
    for (const Case& c : cases) {
        ListFormat::CellType type = format.getCellType(c.column, c.row);
        EXPECT_EQ(type.dataType, c.dataType) << c.column << "," << c.row;
        // EXPECT_STREQ treats null as equal only to null, so a nullptr in the cases asks for no
        // string at all, not for an empty one.
        EXPECT_STREQ(type.formatString, c.formatString) << c.column << "," << c.row;
        // The whole cell format lays the same type over its row and cell entries.
        CellFormat cell;
        format.getCellFormat(cell, c.column, c.row, false);
        EXPECT_EQ(cell.dataType, type.dataType) << c.column << "," << c.row;
        EXPECT_STREQ(cell.formatString, type.formatString) << c.column << "," << c.row;
    }
}

// What was learnt of the kinds a column takes holds only until the format changes: a change that
// did not forget it would let a retyped column take the kinds of its old type.
TEST_F(ListFormatTest, EveryChangeForgetsTheKindsItsColumnsWereFoundToTake) {
    // Two different kinds, so that an answer learnt for one can be seen not to hold for the other.
    constexpr std::uint8_t integerKind = 0;
    constexpr std::uint8_t realKind = 1;
    ListFormat other(nullptr, tableKind);
    other.setColumnDataType(1, 4);
    // The lambdas capture nothing and so convert to plain function pointers. Each takes the second
    // format too, although only copyFrom uses it, so that one signature fits all cases.
    struct Case {
        const char* change;
        void (*apply)(ListFormat& format, const ListFormat& other);
    };
    // The list is kept by hand, so a new method that changes a format needs its own line to be
    // checked. Some calls find little to change, such as removing row 1 where no row was set, and
    // must forget all the same.
    const Case cases[] = {
        {"copyFrom", [](ListFormat& f, const ListFormat& o) { f.copyFrom(o); }},
        {"clear", [](ListFormat& f, const ListFormat&) { f.clear(); }},
        {"setColumnDataType", [](ListFormat& f, const ListFormat&) { f.setColumnDataType(1, 4); }},
        {"setColumnFormatString",
         [](ListFormat& f, const ListFormat&) { f.setColumnFormatString(1, "-6.2"); }},
        {"setColumnWidth", [](ListFormat& f, const ListFormat&) { f.setColumnWidth(1, 9); }},
        {"setIndexRowFormatString",
         [](ListFormat& f, const ListFormat&) { f.setIndexRowFormatString("NNA"); }},
        {"setListWideType",
         [](ListFormat& f, const ListFormat&) { f.setListWideType(4, nullptr, nullptr); }},
        {"insertColumn", [](ListFormat& f, const ListFormat&) { f.insertColumn(1); }},
        {"removeColumn", [](ListFormat& f, const ListFormat&) { f.removeColumn(1); }},
        {"truncateColumns", [](ListFormat& f, const ListFormat&) { f.truncateColumns(1); }},
        {"moveColumnDisplayAttributes",
         [](ListFormat& f, const ListFormat&) { f.moveColumnDisplayAttributes(2, 1); }},
        {"insertRow", [](ListFormat& f, const ListFormat&) { f.insertRow(1); }},
        {"removeRow", [](ListFormat& f, const ListFormat&) { f.removeRow(1); }},
        {"removeRowEntry", [](ListFormat& f, const ListFormat&) { f.removeRowEntry(1); }},
        {"truncateRows", [](ListFormat& f, const ListFormat&) { f.truncateRows(1); }},
        {"reorderRows",
         [](ListFormat& f, const ListFormat&) {
             const std::int32_t order[] = {1};
             f.reorderRows(order, 1);
         }},
        {"setFlags",
         [](ListFormat& f, const ListFormat&) { f.setFlags(ListFormat::columnIndexFlag); }},
        {"setMaxColumn", [](ListFormat& f, const ListFormat&) { f.setMaxColumn(3); }},
        {"setMaxRow", [](ListFormat& f, const ListFormat&) { f.setMaxRow(3); }},
        {"setDefaultWidth", [](ListFormat& f, const ListFormat&) { f.setDefaultWidth(9); }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh format, because the change before it has wiped what was
        // learnt.
        ListFormat format(nullptr, tableKind);
        format.setColumnDataType(1, 2);
        format.learnTakes(1, integerKind);
        format.learnTakes(2, realKind);
        // Without this check the expectations after the change would also pass if learnTakes had
        // stored nothing.
        ASSERT_TRUE(format.knownToTake(1, integerKind)) << c.change;
        EXPECT_FALSE(format.knownToTake(1, realKind)) << c.change << ": only what was learnt";
        c.apply(format, other);
        EXPECT_FALSE(format.knownToTake(1, integerKind)) << c.change;
        // Column 2 is asked as well, because a change aimed at column 1 or at a row has to forget
        // what was learnt of the other columns too.
        EXPECT_FALSE(format.knownToTake(2, realKind)) << c.change;
    }
    // Reading stands apart from the cases because it needs the fixture's file_, which a lambda
    // without captures cannot reach.
    ListFormat read(nullptr, tableKind);
    read.learnTakes(1, integerKind);
    readBack(read, "18.0.2", "listFormat {\ndefType 4\n}\n");
    EXPECT_FALSE(read.knownToTake(1, integerKind)) << "readFrom";
}

TEST_F(ListFormatTest, RemovingARowDropsItsEntriesAndRenumbersTheRest) {
    ListFormat format(nullptr, tableKind);
    // The two rows differ in colour so that the shift shows: once row 5 is gone, row 6's blue must
    // answer for row 5, and row 6 falls back to the list's default.
    setRowFieldColour(format, 5, red);
    setRowFieldColour(format, 6, blue);
    // This is the only cell entry and it lies in the removed row, so the field array has to be
    // null afterwards, not merely empty.
    FormatChange cell;
    cell.columnNumber = 2;
    cell.rowNumber = 5;
    cell.mask = FormatChange::cellFont;
    cell.levels[FormatChange::cell].font = 2;
    format.applyChange(cell);
    format.removeRow(5);
    EXPECT_EQ(fieldColour(format, 1, 5), blue);
    EXPECT_EQ(fieldColour(format, 1, 6), format.defaultFieldColour());
    EXPECT_EQ(format.fieldArray(), nullptr);
}

TEST_F(ListFormatTest, WithDefaultPermissionTwoTheFirstLevelThatSetsOneDecides) {
    ListFormat format(nullptr, tableKind);
    // With 2 as the list's own permission, a cell is refused unless a nearer level says otherwise.
    // Permission 1 on columns 1 and 2 then opens the range.
    FormatChange whole;
    whole.wholeList = true;
    whole.mask = FormatChange::columnPermission;
    whole.levels[FormatChange::column].permission = 2;
    format.applyChange(whole);
    EXPECT_FALSE(format.isRangeEditable(1, 1, 2, 2));
    format.setColumnPermission(1, 1);
    format.setColumnPermission(2, 1);
    EXPECT_TRUE(format.isRangeEditable(1, 1, 2, 2));
    // The row is asked before the column, so its 2 refuses (1, 2) and (2, 2) although both columns
    // allow them. One refused cell refuses the whole range; the range of row 1 alone stays
    // editable.
    FormatChange row;
    row.rowNumber = 2;
    row.mask = FormatChange::rowPermission;
    row.levels[FormatChange::row].permission = 2;
    format.applyChange(row);
    EXPECT_FALSE(format.isRangeEditable(1, 1, 2, 2));
    EXPECT_TRUE(format.isRangeEditable(1, 1, 2, 1));
}

TEST_F(ListFormatTest, OldKeywordsReadAsToday) {
    ListFormat format(nullptr, tableKind);
    // Old values are translated while reading, not kept as they stand: right_side 1 becomes
    // justification 2, and "%1ub" becomes "AAAAA". The value of defColorField is taken as the
    // colour itself.
    readBack(format, "18.0.2",
             "listFormat {\ncolVector {\nColumnAttr {\npos 2\nright_side 1\n"
             "format_string \"%1ub\"\ndata_type 1\n}\n}\ndefColor 12\ndefColorField 255\n}\n");
    EXPECT_STREQ(format.getColumnFormatString(2), "AAAAA");
    CellFormat cell;
    format.getCellFormat(cell, 2, 1, false);
    EXPECT_EQ(cell.justification, 2);
    EXPECT_EQ(format.defaultFieldColour(), 255u) << "legacy index 12 is ignored";
}

TEST_F(ListFormatTest, TheColumnIndexContentsLineCountsFromBuild778Of15_0_4) {
    struct Case {
        const char* version;
        bool oldFormKept;
    };
    for (const Case& c : {Case{"15.0.4.777", true}, Case{"15.0.4.778", false},
                          Case{"15.0.5.1", false}, Case{"15.0.3.900", true}}) {
        SCOPED_TRACE(c.version);
        ListFormat format(nullptr, tableKind);
        std::string version = c.version;
        file_.writeText("Tolvane\nVersion: " + version + "\n\nlistFormat {\ncolIndContents\n}\n");
        format.readFrom(file_.read());
        EXPECT_EQ((format.flags() & ListFormat::oldColumnIndexContentsFlag) != 0, c.oldFormKept);
    }
}

TEST_F(ListFormatTest, AFormatWithEveryLevelReadsBackEqual) {
    // The settings are spread over the columns, a row, the index row, a cell and the list's flags,
    // so a level lost in writing or in reading makes the two formats unequal.
    ListFormat format(nullptr, tableKind);
    format.setColumnFieldColor(3, red);
    format.setColumnDataType(2, 3);
    format.setColumnWidth(2, 7);
    format.setColumnXmlAttribute(4, true);
    format.setRowIndexColumnWithTree(true);
    setRowFieldColour(format, 2, blue);
    format.setIndexRowFormatString("AAA");
    FormatChange cell;
    cell.columnNumber = 1;
    cell.rowNumber = 4;
    cell.mask = FormatChange::cellFontColour;
    cell.levels[FormatChange::cell].fontColour = green;
    format.applyChange(cell);
    // A new format has this flag set, so it is cleared here: a reader that kept its starting value
    // would otherwise go unnoticed.
    format.setFlags(format.flags() & ~ListFormat::showTypeFlag);
    std::string text = written(format);
    ListFormat read(nullptr, tableKind);
    ObjFileReader& reader = file_.read();
    ASSERT_TRUE(read.readFrom(reader));
    EXPECT_TRUE(ListFormat::equals(&format, &read)) << text;
    EXPECT_EQ(read.getIndexFlags() & 1, 1);
    EXPECT_STREQ(read.getColumnFormatString(0), nullptr);
    ListFormat copy(&format, tableKind);
    EXPECT_TRUE(ListFormat::equals(&format, &copy));
    // One width changed from 7 to 8 must be enough to make the formats unequal. It also shows that
    // the copy has its own columns, as a shared table would have changed in both.
    copy.setColumnWidth(2, 8);
    EXPECT_FALSE(ListFormat::equals(&format, &copy));
}

// A damaged file may hold row attributes where the column of the row names keeps its index, or
// the row of the column names: they tell of no index.
TEST_F(ListFormatTest, RowAttributesInThePlaceOfAnIndexGiveNoIndexFlags) {
    // The misplaced attributes are no reason to refuse the file: readBack expects the read to
    // succeed, and just the index flags come out as 0.
    for (const char* vector : {"colVector", "rowVector"}) {
        ListFormat format(nullptr, tableKind);
        readBack(format, "18.0.2",
                 std::string("listFormat {\n") + vector + " {\nRowAttr {\npos 0\n}\n}\n}\n");
        EXPECT_EQ(format.getIndexFlags(), 0) << vector;
    }
}

TEST_F(ListFormatTest, APrototypeListInAColumnIsWrittenAndReadWithItsClass) {
    ListFormat format(nullptr, tableKind);
    // Declared after the format and so destroyed before it, which the format can only outlive with
    // a copy of its own.
    TestList prototype(nullptr, List::copyMode);
    prototype.setName("inner");
    CellFormat values;
    values.dataType = 6;
    values.prototype = &prototype;
    // The type and its prototype go in together under the one dataType mask bit.
    format.setColumnFormat(2, values, FormatChange::dataType);
    ASSERT_NE(format.getColumnPrototype(2), nullptr);
    EXPECT_NE(format.getColumnPrototype(2), &prototype) << "the format keeps a copy";
    // The returned text is not needed; the call fills file_ for the read below.
    written(format);
    ListFormat read(nullptr, tableKind);
    ASSERT_TRUE(read.readFrom(file_.read()));
    const Object* readPrototype = read.getColumnPrototype(2);
    ASSERT_NE(readPrototype, nullptr);
    // The cast is unchecked and holds because the prototype that was written is a list.
    EXPECT_STREQ(static_cast<const List*>(readPrototype)->name(), "inner");
    EXPECT_TRUE(ListFormat::equals(&format, &read));
}

} // namespace
