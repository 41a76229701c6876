// The format members of lists: list-wide data type, format string, alignment and font size, the
// attributes of cells, columns and rows, format copies between lists, and the index extents and
// cursor members of two-dimensional lists.
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/List_1D.h"
#include "tests/KorvantCore/lists/PlanTableTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Drives the format members of lists by name through Call, mixing English and German names, and
// checks the error number and the text read back. A setter or assignment answers 0 when it is
// accepted; read and answer give the value as text, or "error N" when the call fails. GoogleTest
// builds a new fixture for each test, so the table's state carries over only from one statement to
// the next within a test, and many expected values depend on that order.
class ListFormatMembersTest : public PlanTableTest {
protected:
    // Writes the list-wide permission straight into the format's flags: the mask 0x3F keeps the
    // lower six bits and the permission goes into the top two. Permission 2 becomes 0x80. Only 0
    // to 3 fit; the cast drops higher bits.
    void setDefaultPermission(std::uint8_t permission) {
        table.makeOwn(List::formatPart);
        table.format()->setFlags(
            static_cast<std::uint8_t>((table.format()->flags() & 0x3F) | (permission << 6)));
    }
};

// The rows share one table and run in order, so a refused row reads back what an earlier row left:
// font size 5 fails with 8634 and the answer is still the 4 of the first row.
TEST_F(ListFormatMembersTest, WholeListFormatMembersTakeNamesAndRanges) {
    struct Case {
        const char* member;
        const char* assigned; // a text, or null for the number
        std::int32_t number;
        std::uint32_t error;
        // Checked after refused assignments too, where it is the old value.
        const char* readBack;
    };
    const Case cases[] = {
        {"FontSize", nullptr, 4, 0, "4"},
        {"Schriftgröße", nullptr, 5, 8634, "4"},
        {"FontSize", nullptr, 0, 8634, "4"},
        {"Alignment", "right", 0, 0, "Right"},
        {"Ausrichtung", "Zentriert", 0, 0, "Center"},
        {"Alignment", "diagonal", 0, 8634, "Center"},
        {"FormatString", "-10.3", 0, 0, "-10.3"},
        {"DataType", "nonsense", 0, 8634, "integer"},
        {"Datentyp", "REAL", 0, 0, "real"},
    };
    for (const Case& c : cases) {
        // The null check is needed because adding a null pointer to a std::string is undefined.
        SCOPED_TRACE(c.member + std::string(" ") + (c.assigned ? c.assigned : ""));
        Call assignment(c.member);
        std::uint32_t error = c.assigned ? assignment.assignText(table, c.assigned)
                                         : assignment.assign(table, c.number);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(read(c.member), c.readBack);
    }
    EXPECT_EQ(table.format()->defaultFont(), 3) << "font size 4 is the font index 3";
    // Compares with the alignment the cases left behind, Center, which the refused "diagonal" did
    // not change. An unknown name is error 8523 here but 8634 when it is assigned.
    EXPECT_EQ(answer(Call("isAlignment").text("zentriert"), table), "true");
    EXPECT_EQ(answer(Call("istAusrichtung").text("Left"), table), "false");
    EXPECT_EQ(answer(Call("isAlignment").text("sideways"), table), "error 8523");
    EXPECT_EQ(read("commonFormat"), "error 8256") << "no list-typed default";
}

// The text "2.5" is stored before the type changes, so the assignment itself has to turn the
// existing cell into the number 2.5.
TEST_F(ListFormatMembersTest, ANewDataTypeConvertsTheCells) {
    auto texts = std::make_unique<Table>(nullptr, List::copyMode);
    texts->setDataType(ldtString);
    Value text;
    text.setString("2.5");
    texts->setCell(1, 1, text, false);
    EXPECT_EQ(Call("DataType").assignText(*texts, "real"), 0u);
    Value cell;
    texts->getCell(1, 1, cell);
    // Stops the test on a wrong kind, since the number is meaningful only for a real.
    ASSERT_EQ(cell.getKind(), Value::kindReal);
    EXPECT_EQ(cell.getNumber(), 2.5);
}

TEST_F(ListFormatMembersTest, CellAttributesOverrideTheListAndAreReadBack) {
    // With default permission 2, cells without a permission of their own are read-only. The editor
    // rights members answer true for such a cell, so false in the next call makes the range 1,1 to
    // 2,2 editable.
    setDefaultPermission(2);
    EXPECT_EQ(Call("setEditorRightsCells").range(1, 1, 2, 2).flag(false).on(table), 0u);
    EXPECT_EQ(answer(Call("getEditorRightsCell").integer(2).integer(2), table), "false");
    EXPECT_EQ(answer(Call("holeEditorrechteZelle").integer(3).integer(2), table), "true");
    EXPECT_FALSE(table.isCellReadOnly(2, 2)) << "the cell's own permission wins";
    EXPECT_TRUE(table.isCellReadOnly(3, 3));
    EXPECT_FALSE(table.isCellReadOnly(0, 3)) << "index lines are not read-only by default";
    EXPECT_FALSE(table.isCellReadOnly(3, 0));

    struct Case {
        const char* setter;
        // Appends the value to a call that already holds the cell range, so one loop serves
        // numbers and texts alike.
        std::function<void(Call&)> value;
        const char* getter;
        const char* inside;
        // Null skips the check of a cell outside the range.
        const char* outside;
    };
    const Case cases[] = {
        {"setFontSizeCells", [](Call& c) { c.integer(3); }, "getFontSizeCell", "3", "1"},
        {"setFontColorCells", [](Call& c) { c.integer(2); }, "getFontColorCell", "255", nullptr},
        {"setBackgroundColorCells", [](Call& c) { c.integer(8); }, "getBackgroundColorCell", "8",
         nullptr},
        {"setAlignmentCells", [](Call& c) { c.text("center"); }, "getAlignmentCell", "Center",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        Call set(c.setter);
        set.range(1, 1, 2, 2);
        c.value(set);
        EXPECT_EQ(set.on(table), 0u);
        // Font colors go in as a small number and come back as a color value: 2 reads as 255.
        EXPECT_EQ(answer(Call(c.getter).integer(1).integer(2), table), c.inside);
        if (c.outside) {
            EXPECT_EQ(answer(Call(c.getter).integer(3).integer(3), table), c.outside);
        }
    }
    EXPECT_EQ(Call("setFontSizeCells").range(1, 1, 1, 1).integer(5).on(table), 8523u);
    EXPECT_EQ(Call("setAlignmentCells").range(1, 1, 1, 1).text("diagonal").on(table), 8523u);
    EXPECT_EQ(Call("setFontSizeCells").integer(1).integer(2).on(table), 8044u)
        << "the cells come as ranges";

    List_1D entries(nullptr, List::copyMode, ldtList);
    entries.setDataType(ldtInteger);
    // The span covers rows 2 to 3 and row 3 is read back, so the end of the span is included.
    EXPECT_EQ(Call("setFontColorCells").span(2, 3).integer(4).on(entries), 0u);
    EXPECT_EQ(answer(Call("getFontColorCell").integer(3), entries), std::to_string(0xFF0000))
        << "one-column lists take the row alone";
}

TEST_F(ListFormatMembersTest, FormatsAreCopiedOnlyWhereTheyFit) {
    List_1D entries(nullptr, List::copyMode, ldtList);
    entries.setDataType(ldtReal);
    Value number;
    number.setInteger(5);
    entries.insertAt(1, number, true);
    // copyFormatTo gives the format of the list it is called on to its argument, while
    // setFormatData takes it from the argument. Both calls here go from table to one-column list
    // and are refused with 8897.
    EXPECT_EQ(Call("copyFormatTo").list(entries).on(table), 8897u)
        << "a table's format does not fit a one-column list";
    EXPECT_EQ(Call("setFormatData").list(table).on(entries), 8897u);
    // Gives the table an integer cell before the copy, so that its conversion to real can be seen.
    put(1, 1, 3);
    EXPECT_EQ(Call("kopiereFormatNach").list(table).on(entries), 0u);
    EXPECT_EQ(read("DataType"), "real");
    Value cell;
    table.getCell(1, 1, cell);
    EXPECT_EQ(cell.getKind(), Value::kindReal) << "the cells take the copied type";
    // The table is the destination again, but unlike kopiereFormatNach, which kept and converted
    // the cell, this call leaves no used row.
    EXPECT_EQ(Call("getFormatData").list(table).on(entries), 0u);
    EXPECT_EQ(table.lastUsedRow(), 0) << "getFormatData empties the destination";
}

TEST_F(ListFormatMembersTest, ColumnAndRowAttributesBySetterAndGetter) {
    struct Case {
        const char* setter;
        std::function<void(Call&)> value;
        const char* getter;
        // A std::string, not a pointer, because some expectations are built by std::to_string and
        // a pointer into such a temporary would dangle.
        std::string expected;
    };
    const Case columns[] = {
        {"setColumnWidth", [](Call& c) { c.integer(40); }, "getColumnWidth", "40"},
        {"setzeSichtbarkeit", [](Call& c) { c.flag(false); }, "getVisibility", "false"},
        {"setFormatString", [](Call& c) { c.text("-8.1"); }, "getFormatString", "-8.1"},
        {"setAlignmentColumn", [](Call& c) { c.text("right"); }, "getAlignmentColumn", "Right"},
        {"setEditorRightsColumn", [](Call& c) { c.flag(true); }, "getEditorRightsColumn", "true"},
        {"setFontsizeColumn", [](Call& c) { c.integer(2); }, "holeSchriftgroesseSpalte", "2"},
        {"setFontColorColumn", [](Call& c) { c.integer(4); }, "getFontColorColumn",
         std::to_string(0xFF0000)},
        {"setBackgroundColorColumn", [](Call& c) { c.integer(9); }, "getBackgroundColorColumn",
         "9"},
        {"setEditorRightsRow", [](Call& c) { c.flag(true); }, "getEditorRightsRow", "true"},
        {"setAlignmentRow", [](Call& c) { c.text("center"); }, "getAlignmentRow", "Center"},
        {"setFontSizeRow", [](Call& c) { c.integer(4); }, "getFontSizeRow", "4"},
        {"setFontColorRow", [](Call& c) { c.integer(5); }, "getFontColorRow",
         std::to_string(0xFF00FF)},
        {"setBackgroundColorRow", [](Call& c) { c.integer(3); }, "getBackgroundColorRow",
         std::to_string(0x00F500)},
    };
    for (const Case& c : columns) {
        SCOPED_TRACE(c.setter);
        // A new table for each case keeps the attributes of one case from showing through in the
        // next.
        Table fresh(nullptr, List::copyMode);
        fresh.setDataType(ldtInteger);
        std::string before = answer(Call(c.getter).integer(4), fresh);
        Call set(c.setter);
        // The two integers are the first and last line, columns or rows depending on the setter: 2
        // and 3 take the value, 4 does not.
        set.integer(2).integer(3);
        c.value(set);
        EXPECT_EQ(set.on(fresh), 0u);
        EXPECT_EQ(answer(Call(c.getter).integer(2), fresh), c.expected);
        EXPECT_EQ(answer(Call(c.getter).integer(3), fresh), c.expected);
        EXPECT_EQ(answer(Call(c.getter).integer(4), fresh), before) << "other lines keep theirs";
    }

    // Of a cell range the setter uses the columns, here 1 to 3.
    EXPECT_EQ(Call("setColumnWidth").range(1, 1, 3, 1).integer(33).on(table), 0u);
    EXPECT_EQ(answer(Call("getColumnWidth").integer(3), table), "33") << "a range's columns";
    // A width of 181 and a column of -1 are refused with the same error, while a column name that
    // is not found gives 9181.
    EXPECT_EQ(Call("setColumnWidth").integer(2).integer(181).on(table), 8523u);
    EXPECT_EQ(Call("setColumnWidth").integer(-1).integer(5).on(table), 8523u);
    EXPECT_EQ(Call("getColumnWidth").text("nope").on(table), 9181u);
    EXPECT_EQ(Call("setAlignmentColumn").integer(2).text("right").on(table), 0u);
    EXPECT_EQ(answer(Call("isAlignmentColumn").integer(2).text("Rechts"), table), "true");
    EXPECT_EQ(answer(Call("isAlignmentColumn").integer(1).text("Rechts"), table), "false");
    EXPECT_EQ(Call("isAlignmentColumn").integer(2).text("x").on(table), 8523u);
    EXPECT_EQ(answer(Call("isAlignmentROW").integer(0).text("left"), table), "true")
        << "the name row has the header's alignment";
}

TEST_F(ListFormatMembersTest, IndexExtentsCursorAndColumnLengths) {
    EXPECT_EQ(read("XDimIndex"), "error 8476") << "no column index";
    EXPECT_EQ(read("YDimIndex"), "error 8476");
    // Both indexes are switched on before the names are written to row 0 and column 0.
    EXPECT_EQ(Call("ColumnIndex").assignFlag(table, true), 0u);
    EXPECT_EQ(Call("RowIndex").assignFlag(table, true), 0u);
    name(1, 0, "a");
    name(2, 0, "b");
    name(3, 0, "c");
    name(0, 1, "x");
    name(0, 2, "y");
    for (std::int32_t r = 1; r <= 4; ++r)
        put(2, r, r);
    // The index extents follow the names, not the cells: names reach column 3 and row 2, though
    // the cells fill only column 2, down to row 4. indexXDim adds the row index column, 3 + 1 = 4.
    EXPECT_EQ(read("XDimIndex"), "3");
    EXPECT_EQ(read("indexXDim"), "4") << "with the row index the count itself";
    EXPECT_EQ(read("YDimIndex"), "2");
    EXPECT_EQ(answer(Call("getColumnYDim").integer(2), table), "4");
    // A column without cells has length 0, but column 0 is an error.
    EXPECT_EQ(answer(Call("holeSpaltenYDim").integer(99), table), "0");
    EXPECT_EQ(Call("getColumnYDim").integer(0).on(table), 9604u);

    // A column can be given by its name: "b" stands in column 2.
    EXPECT_EQ(answer(Call("setCursor").text("b").integer(3), table), "true");
    EXPECT_EQ(read("CursorX"), "2");
    EXPECT_EQ(read("ZeigerY"), "3");
    // setCursor answers false for a position it refuses, where assigning -1 to CursorY fails with
    // error 8550.
    EXPECT_EQ(answer(Call("setCursor").integer(-1).integer(1), table), "false");
    EXPECT_EQ(read("CursorX"), "2") << "a refused cursor stays";
    EXPECT_EQ(Call("CursorX").assignText(table, "c"), 0u);
    EXPECT_EQ(read("getCursorX"), "3");
    EXPECT_EQ(Call("CursorY").assignText(table, "nowhere"), 9181u);
    EXPECT_EQ(Call("CursorY").assign(table, -1), 8550u);
    // Still the row set by setCursor, after two refused assignments.
    EXPECT_EQ(read("CursorY"), "3");
}

} // namespace
