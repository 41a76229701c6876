// A list written as an HTML table in a figure: the chosen columns, header and body rows, cell
// styles, units in the header, raw HTML cells and the caption.
#include "KorvantCore/lists/ListHtmlTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListTypeUnit.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListHtmlTableTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // An ASSERT in a helper ends the helper only, so a failed put is reported but the calling test
    // goes on.
    static void put(List& list, std::int32_t column, std::int32_t row, const char* text) {
        TransientObject value;
        value.setString(text);
        ASSERT_TRUE(list.setCell(column, row, value, false)) << column << "," << row;
    }
    // Adds the bit to the flags already set, so the other switches of the format stay as they
    // were.
    static void showColumnIndex(List& list) {
        list.format()->setFlags(list.format()->flags() | ListFormat::columnIndexFlag);
    }
    // The column names A to D, then the rows of texts.
    void fill(const std::vector<std::vector<const char*>>& rows) {
        // Row 0 is written as a header only while the column index is shown, so the flag belongs
        // with the names.
        showColumnIndex(table);
        const char* names[] = {"A", "B", "C", "D"};
        for (std::int32_t column = 1; column <= 4; ++column)
            put(table, column, 0, names[column - 1]);
        // Rows and columns of the table count from 1 here because 0 holds the names, so rows[0][0]
        // goes to (1, 1).
        for (std::size_t row = 0; row < rows.size(); ++row)
            for (std::size_t column = 0; column < rows[row].size(); ++column)
                put(table, static_cast<std::int32_t>(column + 1),
                    static_cast<std::int32_t>(row + 1), rows[row][column]);
    }
    // The buffer starts with "before" as a marker. A result of just "before" proves that nothing
    // was written, and a longer one that the text already there was kept. The returned message is
    // compared with expected, where 0 is success.
    std::string html(List& list, const std::vector<std::string>& arguments,
                     std::uint32_t expected = 0) {
        HtmlTextBuffer buffer;
        buffer.append("before");
        EXPECT_EQ(ListHtmlTable::write(list, buffer, arguments), expected);
        return buffer.text();
    }

    Table table{nullptr, List::copyMode};
};

TEST_F(ListHtmlTableTest, ACaptionAndAColumnRangeGiveTheChosenColumnsAndTheCaptionBelow) {
    fill({{"a1", "b1", "c1", "d1"}, {"a2", "b2", "c2", "d2"}});
    // Header cells state their alignment, while body cells without a format of their own carry no
    // style.
    const std::string header = "<th style=\"text-align:left\">";
    EXPECT_EQ(html(table, {"Caption", "2..*"}),
              "before<figure>\n<table class=\"List2D\">\n"
              "<colgroup><col/><col/><col/></colgroup>\n"
              "<thead>\n<tr>\n" +
                  header + "B</th>" + header + "C</th>" + header +
                  "D</th>\n</tr>\n</thead>\n"
                  "<tbody>\n<tr>\n<td>b1</td><td>c1</td><td>d1</td>\n</tr>\n"
                  "<tr>\n<td>b2</td><td>c2</td><td>d2</td>\n</tr>\n"
                  "</tbody>\n</table>\n"
                  "\n<figcaption>Caption</figcaption>\n</figure>\n");
}

TEST_F(ListHtmlTableTest, AFaultyColumnChoiceWritesNothing) {
    fill({{"a1", "b1", "c1", "d1"}});
    // Catches the lines that a faulty choice prints to the console.
    ConsoleRecorder console;
    // The choice has to be settled completely before the first tag is written, or a part of the
    // figure would be left in the buffer.
    const struct {
        std::vector<std::string> arguments;
        std::uint32_t message;
    } cases[] = {
        {{"0"}, List::indexOutOfRangeMessage},
        {{"2..9"}, List::indexOutOfRangeMessage},
        {{"#E"}, List::unknownIndexInMessage},
        {{"Caption", "x"}, List::indexNotIntegerMessage},
    };
    for (const auto& c : cases) {
        // The last argument names the case because the faulty one stands last.
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(html(table, c.arguments, c.message), "before");
    }
}

TEST_F(ListHtmlTableTest, ARowIndexColumnIsAHeaderColumnAndColumnZeroCanBeChosen) {
    fill({{"a1"}});
    // Column 0 can be chosen only while the row index is shown, so the flag is set before "0..1"
    // is asked for. Its body cells become th, not td.
    table.format()->setFlags(table.format()->flags() | ListFormat::rowIndexFlag);
    put(table, 0, 1, "first");
    const std::string text = html(table, {"0..1"});
    EXPECT_NE(text.find("<tbody>\n<tr>\n<th style=\"text-align:left\">first</th><td>a1</td>\n"),
              std::string::npos)
        << text;
}

TEST_F(ListHtmlTableTest, RawHtmlCellsLoseTheirMarksAndOtherTextsAreEscaped) {
    // The first cell is "<<", then <b>bold</b>, then ">>". The outer pairs mark raw HTML and are
    // taken off, and what lies between them goes out unescaped.
    fill({{"<<<b>bold</b>>>", "<i>", "a&b", "\"q\""}});
    const std::string text = html(table, {});
    EXPECT_NE(text.find("<td><b>bold</b></td><td>&lt;i&gt;</td><td>a&amp;b</td>"
                        "<td>&quot;q&quot;</td>"),
              std::string::npos)
        << text;
}

TEST_F(ListHtmlTableTest, CellsOfOwnColoursOrAlignmentCarryAStyle) {
    fill({{"a1", "b1", "c1", "d1"}});
    // The format keeps red in the lowest byte and HTML writes it first, so 0x0000FF comes out as
    // #ff0000. A cell with a colour of its own also states its alignment, hence the
    // text-align:left of columns 2 and 3, which nobody set. Justification 2 is right.
    table.format()->setColumnFieldColor(2, 0x0000FF);
    table.format()->setColumnFontColor(3, 0x00FF00);
    table.format()->setColumnJustification(4, 2);
    const std::string text = html(table, {});
    EXPECT_NE(text.find("<td>a1</td>"
                        "<td style=\"background-color:#ff0000; text-align:left\">b1</td>"
                        "<td style=\"color:#00ff00; text-align:left\">c1</td>"
                        "<td style=\"text-align:right\">d1</td>"),
              std::string::npos)
        << text;
}

TEST_F(ListHtmlTableTest, TheHeaderOfAUnitColumnNamesItsUnit) {
    fill({});
    table.formatColumn(2, ldtLength, false, false);
    TransientObject length;
    length.setNumber(TransientObject::kindLength, 2);
    ASSERT_TRUE(table.setCell(2, 1, length, false));
    // The unit is asked for instead of written out, so the test holds whatever unit lengths are
    // shown in. A type without a unit gives null, as strings do below.
    const char* unit = ListTypeUnit::of(ldtLength);
    ASSERT_NE(unit, nullptr);
    const std::string text = html(table, {"2"});
    EXPECT_NE(text.find(std::string(">B<br>[") + unit + "]</th>"), std::string::npos) << text;
    EXPECT_EQ(ListTypeUnit::of(ldtString), nullptr);
}

TEST_F(ListHtmlTableTest, AListWithOnlyItsColumnIndexWritesTheHeaderAlone) {
    // The shown names in row 0 are enough for a table to be written, even with no row of values
    // below them.
    fill({});
    const std::string text = html(table, {"1"});
    EXPECT_NE(text.find("<thead>\n<tr>\n<th style=\"text-align:left\">A</th>\n</tr>\n</thead>\n"
                        "</tbody>\n</table>\n</figure>\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<td"), std::string::npos);
}

TEST_F(ListHtmlTableTest, AListWithoutRowsWritesNothing) {
    // Without fill there are neither names nor a shown index, so not even an empty figure is
    // opened.
    EXPECT_EQ(html(table, {}), "before");
}

TEST_F(ListHtmlTableTest, AOneColumnListTakesNoColumnChoice) {
    List_1D list(nullptr, List::copyMode, ldtList);
    put(list, 1, 1, "x");
    // A choice is refused even when it names the list's one column. Without arguments the list is
    // written, under the class List where a table has List2D.
    EXPECT_EQ(html(list, {"1"}, List::tooManyParametersMessage), "before");
    const std::string text = html(list, {});
    EXPECT_NE(text.find("<table class=\"List\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<td>x</td>"), std::string::npos) << text;
}

} // namespace
