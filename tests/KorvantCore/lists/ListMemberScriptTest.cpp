// The list members that empty, copy, read and write a table's cells, give it as HTML, set what
// its editor shows and open its editor, called from methods as a model calls them.
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListHtmlTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace listMemberScriptTest {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Binary mode keeps the line ends and the byte order mark as they are in the file. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts two table objects, T and U, into the model. Scripts reach them by path, such as .Model.T,
// while the helpers read and write the same lists directly, so the effect of a script is checked
// without relying on another script.
class ListMemberScriptTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        table = add<NwList2D>("T")->list();
        other = add<NwList2D>("U")->list();
    }
    // The cell is set from text, which is turned into the type of its column: in an integer column
    // "4" is stored as a number that scripts can add.
    static void put(List& list, std::int32_t column, std::int32_t row, const char* text) {
        List::CellText record;
        record.column = column;
        record.row = row;
        record.text = text;
        ASSERT_TRUE(list.setCellText(record, false, false)) << column << "," << row;
    }
    static std::string textOf(List& list, std::int32_t column, std::int32_t row) {
        List::CellText record;
        record.column = column;
        record.row = row;
        TransientObject value;
        list.getCellText(record, false, value);
        // The text is copied into the returned string, so it does not depend on value, which ends
        // here. A null text comes back as an empty one.
        return record.text ? record.text : "";
    }
    // The cells of the area from (1, 1), row by row.
    static Lines area(List& list, std::int32_t columns, std::int32_t rows) {
        Lines out;
        for (std::int32_t r = 1; r <= rows; ++r)
            for (std::int32_t c = 1; c <= columns; ++c)
                out.push_back(textOf(list, c, r));
        return out;
    }
    // a b / c d / e -
    void fill(List& list) {
        put(list, 1, 1, "a");
        put(list, 2, 1, "b");
        put(list, 1, 2, "c");
        put(list, 2, 2, "d");
        put(list, 1, 3, "e");
    }
    // The method's last line: its error or what it printed last.
    std::string last(const std::string& text) {
        const Lines lines = runText(text);
        return lines.empty() ? "" : lines.back();
    }

    List* table = nullptr;
    List* other = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(ListMemberScriptTest, DeleteEmptiesTheRangesOfATableAndDeleteContentsTheWholeTable) {
    fill(*table);
    // A position is column, then row, so this range is column 1 in rows 1 and 2: "a" and "c" go,
    // and "e" in row 3 stays.
    EXPECT_EQ(runText(".Model.T.delete({1,1}..{1,2})"), Lines{});
    EXPECT_EQ(area(*table, 2, 3), (Lines{"", "b", "", "d", "e", ""}));
    // Two ranges in one call under the German name of the same method. They remove "d" and "e",
    // which leaves only "b".
    EXPECT_EQ(runText(".Model.T.löschen({2,2}..{2,2}, {1,3}..{1,3})"), Lines{});
    EXPECT_EQ(area(*table, 2, 3), (Lines{"", "b", "", "", "", ""}));
    EXPECT_EQ(runText(".Model.T.löscheInhalt\nprint .Model.T.Empty"), Lines{"true"});
    // The table was emptied just above, so it is filled again; otherwise the next check would pass
    // without any deletion.
    fill(*table);
    EXPECT_EQ(runText(".Model.T.delete\nprint .Model.T.Empty"), Lines{"true"})
        << "without a range everything goes";
    // A number is no range. Only the start of the line is compared, so the wording of the message
    // is left open.
    const std::string refused = last(".Model.T.delete(3)");
    EXPECT_EQ(refused.rfind("error: ", 0), 0u) << refused;
}

TEST_F(ListMemberScriptTest, CopyContentToReplacesTheDestinationsCells) {
    fill(*table);
    // The old cell [3, 4] lies outside the source's two columns and three rows. It must be empty
    // afterwards, because copying replaces the whole content and not just the cells that overlap.
    const std::string copied = "var t: table\nt.create\nt[3, 4] := \"old\"\n"
                               ".Model.T.copyContentTo(t)\n"
                               "print t[1, 1] + t[2, 1] + t[1, 2] + t[2, 2] + t[1, 3]\n"
                               "print t[3, 4] = \"\"\n";
    EXPECT_EQ(runText(copied), (Lines{"abcde", "true"}));
    EXPECT_EQ(area(*table, 2, 3), (Lines{"a", "b", "c", "d", "e", ""})) << "the source stays";
    // The text "U" is the name of a list but not a list. The message repeats the method name in
    // the language of the call.
    const std::string refused = last(".Model.T.kopiereInhaltNach(\"U\")");
    EXPECT_EQ(refused,
              "error: Incompatible types in kopiereInhaltNach, argument 1: list expected.");
}

TEST_F(ListMemberScriptTest, CopyGivesANewListOfTheRangeWithItsColumnTypes) {
    // The column becomes an integer column before its cells are put, so "4" and "6" are stored as
    // numbers. In the copy they add up to 10; had the type been lost, strings would join to "46".
    table->formatColumn(2, ldtInteger, false, false);
    put(*table, 1, 2, "c");
    put(*table, 2, 2, "4");
    put(*table, 1, 3, "e");
    put(*table, 2, 3, "6");
    // Cells are renumbered from 1 in the new list: (1, 2) becomes [1, 1] and (1, 3) becomes [1,
    // 2], which gives "ce", and the size is two by two.
    const std::string ranged = "var c: table := .Model.T.copy({1,2}..{2,3})\n"
                               "print c[1, 1] + c[1, 2], \" \", c[2, 1] + c[2, 2]\n"
                               "print c.xDim, \" \", c.yDim\n";
    EXPECT_EQ(runText(ranged), (Lines{"ce 10", "2 2"})) << "the integers add up";
    EXPECT_EQ(runText("var w: table := .Model.T.kopieren\nprint w[1, 3], \" \", w[2, 3] + 1"),
              (Lines{"e 7"}));
    // The whole copy sums 5, 6 and 7 to 18. The range {2}..{3} holds 6 and 7, so its size is 2 and
    // its minimum 6.
    const std::string list = "var l: list[integer]\nl.create\nl[1] := 5\nl[2] := 6\nl[3] := 7\n";
    EXPECT_EQ(runText(list + "print l.copy.Dim, \" \", l.copy.sum"), (Lines{"3 18"}));
    EXPECT_EQ(runText(list + "print l.kopieren({2}..{3}).Dim, \" \", l.kopieren({2}..{3}).min"),
              (Lines{"2 6"}));
    EXPECT_EQ(runText(list + "l.copy({1}..{2})\nprint l.Dim"), (Lines{"3"})) << "the source stays";
}

TEST_F(ListMemberScriptTest, AsStringAndAsObjectReadOneCell) {
    table->formatColumn(2, ldtInteger, false, false);
    // One cell each of plain text, a number, a path that leads to an object and a path that leads
    // nowhere.
    put(*table, 1, 1, "text");
    put(*table, 2, 1, "42");
    put(*table, 1, 2, ".Model.U");
    put(*table, 1, 3, ".Model.Nothing");
    struct Case {
        const char* call;
        const char* printed;
    };
    // asString gives a path as its text without following it. asObject answers void, not an error,
    // both for a path without an object and for a number.
    const Case cases[] = {
        {"print .Model.T.asString(1, 1)", "text"},
        {"print .Model.T.alsString(2, 1)", "42"},
        {"print .Model.T.asString(1, 2)", ".Model.U"},
        {"print .Model.T.asObject(1, 2).Name", "U"},
        {"print .Model.T.alsObjekt(1, 3) = void", "true"},
        {"print .Model.T.asObject(2, 1) = void", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(runText(c.call), Lines{c.printed});
    }
    // A position outside the table is an error, unlike a cell that merely holds no object.
    const std::string outside = last("print .Model.T.asString(1, -5)");
    EXPECT_EQ(outside.rfind("error: ", 0), 0u) << outside;
}

TEST_F(ListMemberScriptTest, WriteFileWritesTheCellTextsInTheCodePageAsked) {
    fill(*table);
    const std::string file = (files.path() / "plan.txt").string();
    EXPECT_EQ(runText("print .Model.T.writeFile(\"" + file + "\")"), Lines{"true"});
    // The index row and index column are written although they are empty: the first line is row 0
    // with its three empty cells, and each later line opens with the tab after column 0. The empty
    // cell (2, 3) leaves a trailing tab behind "e".
    const std::string expected = "\t\t\r\n\ta\tb\r\n\tc\td\r\n\te\t\r\n";
    // With no code page named, the file is UTF-8 and opens with the three bytes of its byte order
    // mark.
    EXPECT_EQ(bytesOf(file), "\xEF\xBB\xBF" + expected);
    EXPECT_EQ(runText("print .Model.T.schreibeDatei(\"" + file + "\", false, \"ANSI\")"),
              Lines{"true"});
    // The cell texts are plain ASCII, so the bytes differ from the first file by the missing mark
    // alone.
    EXPECT_EQ(bytesOf(file), expected) << "the system's code page has no mark";

    const std::string unnamed = (files.path() / "unnamed.txt").string();
    EXPECT_EQ(last("print .Model.T.writeFile(\"" + unnamed + "\", false, \"klingon\")"),
              "error: Invalid code page 'klingon'.");
    // The code page name has to be checked before the file is created, or a wrong name would leave
    // an empty file.
    EXPECT_FALSE(fs::exists(unnamed));
}

TEST_F(ListMemberScriptTest, AFileThatCannotBeWrittenIsReportedOrAnsweredFalse) {
    fill(*table);
    // The folder does not exist, so opening fails. What follows the colon in the message is left
    // open, and only the part up to it is compared.
    const std::string missing = (files.path() / "missing" / "plan.txt").string();
    const std::string unopened = last("print .Model.T.writeFile(\"" + missing + "\")");
    EXPECT_EQ(unopened.rfind("error: Cannot open the file \"" + missing + "\": ", 0), 0u)
        << unopened;
    // True as the second argument turns the error into the answer false.
    EXPECT_EQ(runText("print .Model.T.writeFile(\"" + missing + "\", true)"), Lines{"false"});

    const std::string full = (files.path() / "full.txt").string();
    {
        // Eight bytes are fewer than the mark and the texts need, so the file opens and the
        // writing fails part of the way.
        FileSizeLimit disk(8);
        EXPECT_EQ(last("print .Model.T.writeFile(\"" + full + "\")"),
                  "error: Cannot write the file.");
    }
    EXPECT_FALSE(fs::exists(full)) << "a file cut short is not left behind";

    // The refusal has to come before the file is opened, as no file may exist afterwards.
    Interpreter::setComputerAccessProhibited(true);
    const std::string refused = last("print .Model.T.writeFile(\"" + full + "\")");
    EXPECT_EQ(refused.rfind("error: ", 0), 0u) << refused;
    EXPECT_FALSE(fs::exists(full));
}

TEST_F(ListMemberScriptTest, EditorSwitchesAreReadAndWritten) {
    // The mask picks the bits a switch owns and flags gives their expected values; bits outside
    // the mask are not compared.
    struct Case {
        const char* member;
        bool written;
        std::uint8_t flags; // format flag bits expected afterwards
        std::uint8_t mask;
    };
    // A read-only switch owns two bits, one for true and one for false, so under 0xC0 true gives
    // 0x80 and false gives 0x40, not 0. The show switches have a single bit each. The lines come
    // in pairs that name one switch in English and then in German, and as all work on the same
    // table, the second of a pair undoes the first.
    const Case cases[] = {
        {"EditorReadOnly", true, 0x80, 0xC0},
        {"EditorNurLesen", false, 0x40, 0xC0},
        {"InfoFlowReadOnly", true, 0x20, 0x30},
        {"InformationsflussNurLesen", false, 0x10, 0x30},
        {"ShowDataType", false, 0x00, ListFormat::showTypeFlag},
        {"ZeigeDatentyp", true, ListFormat::showTypeFlag, ListFormat::showTypeFlag},
        {"ShowRowIndex", true, ListFormat::rowIndexFlag, ListFormat::rowIndexFlag},
        {"ZeigeZeilenindex", false, 0x00, ListFormat::rowIndexFlag},
        {"ShowColumnIndex", true, ListFormat::columnIndexFlag, ListFormat::columnIndexFlag},
        {"ZeigeSpaltenindex", false, 0x00, ListFormat::columnIndexFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        const std::string value = c.written ? "true" : "false";
        EXPECT_EQ(runText(std::string(".Model.T.") + c.member + " := " + value +
                          "\nprint .Model.T." + c.member),
                  Lines{value});
        EXPECT_EQ(table->format()->flags() & c.mask, c.flags);
    }
}

TEST_F(ListMemberScriptTest, ReadOnlySwitchesGuardTheCells) {
    EXPECT_EQ(runText(".Model.T.EditorReadOnly := true"), Lines{});
    EXPECT_TRUE(table->isCellReadOnly(1, 1));
    EXPECT_EQ(runText(".Model.T.EditorReadOnly := false"), Lines{});
    EXPECT_FALSE(table->isCellReadOnly(1, 1));
    // This switch guards against assignments from methods: the assignment fails with an error and
    // the cell keeps its empty content.
    EXPECT_EQ(runText(".Model.T.InfoFlowReadOnly := true"), Lines{});
    const std::string refused = last(".Model.T[1, 1] := \"x\"");
    EXPECT_EQ(refused.rfind("error: ", 0), 0u) << refused;
    EXPECT_EQ(textOf(*table, 1, 1), "");
}

TEST_F(ListMemberScriptTest, ARowIndexSwitchedOffLosesItsNames) {
    // The index is switched on first so that (0, 1) can take a name. Switching it off deletes the
    // names and does not just hide them, which reading the cell directly shows.
    EXPECT_EQ(runText(".Model.T.ShowRowIndex := true"), Lines{});
    put(*table, 0, 1, "first");
    EXPECT_EQ(runText(".Model.T.ShowRowIndex := false"), Lines{});
    EXPECT_EQ(textOf(*table, 0, 1), "");
}

TEST_F(ListMemberScriptTest, WithoutAScreenTheEditorDoesNotOpenAndItsRectangleIsKept) {
    EXPECT_EQ(runText("print .Model.T.openDialog"), Lines{"false"});
    // A list object's list opens as its object opens, which answers for itself.
    EXPECT_EQ(runText("print .Model.T.öffneDialog(true)"), Lines{"true"});
    EXPECT_EQ(runText("print .Model.T.closeDialog"), Lines{"true"});
    EXPECT_EQ(runText(".Model.T.refillDialog"), Lines{});
    // A value of -1 leaves the stored one as it is, so the second call changes only the width,
    // from 300 to 400.
    EXPECT_EQ(runText(".Model.T.setXYWH(10, 20, 300, 200)\n.Model.T.setzeXYWH(-1, -1, 400, -1)"),
              Lines{});
    // The pointer leads to four values in the order x, y, width, height, which are copied here for
    // the comparison.
    const std::int16_t* rect = table->dialogRect();
    EXPECT_EQ((std::vector<std::int16_t>(rect, rect + 4)),
              (std::vector<std::int16_t>{10, 20, 400, 200}));
}

TEST_F(ListMemberScriptTest, GetHTMLCodeGivesTheChosenColumnsUnderTheirCaption) {
    fill(*table);
    // The first argument is no column choice and becomes the caption; the integer 2 chooses the
    // column. Each runText is a method of its own, so h is built anew in every one.
    const std::string html = "var h: string := .Model.T.getHTMLCode(\"Letters\", 2)\n";
    // pos gives 0 for a text that is not found, so a result above 0 means that the cell was
    // written.
    EXPECT_EQ(runText(html + "print pos(\"<td>b</td>\", h) > 0, \" \", pos(\"<td>d</td>\", h) > 0"),
              (Lines{"true true"}));
    EXPECT_EQ(runText(html + "print pos(\"<td>a</td>\", h), \" \", pos(\"<td>c</td>\", h)"),
              (Lines{"0 0"}))
        << "column 1 is not chosen";
    EXPECT_EQ(runText(html + "print pos(\"<figcaption>Letters</figcaption>\", h) > 0"),
              (Lines{"true"}));
    // Without arguments all columns are written, so column 1 is back.
    EXPECT_EQ(runText("print pos(\"<td>a</td>\", .Model.T.holeHTMLCode) > 0"), (Lines{"true"}));
}

TEST_F(ListMemberScriptTest, GetHTMLCodeRefusesAColumnOutsideTheTableAndArgumentsOfOtherTypes) {
    fill(*table);
    EXPECT_EQ(last("print .Model.T.getHTMLCode(0)"), "error: Index is out of range.")
        << "the table has no row index";
    // Arguments are counted from 1 with the caption as the first, so the faulty one is argument 2.
    // A real number is refused as well and not rounded to a column.
    EXPECT_EQ(last("print .Model.T.getHTMLCode(\"Caption\", true)"),
              "error: Incompatible types in getHTMLCode, argument 2: expecting integer or string.");
    EXPECT_EQ(last("print .Model.T.getHTMLCode(\"Caption\", 1.5)"),
              "error: Incompatible types in getHTMLCode, argument 2: expecting integer or string.");
}

TEST_F(ListMemberScriptTest, WithLinksTheTableNamesItsOwnerAndPathCellsOpenTheirObjects) {
    // The column takes objects, so the path put into it can be written as a link to what it names.
    table->formatColumn(1, ldtObject, false, false);
    put(*table, 1, 1, ".Model.U");
    const std::string owner = table->owner()->getPath().value_or("");
    ASSERT_FALSE(owner.empty());
    // The loop variable is both the setting and the expected answer: the title and the link must
    // be found exactly when links is true.
    for (bool links : {false, true}) {
        SCOPED_TRACE(links);
        HtmlTextBuffer::setLinksEnabled(links);
        HtmlTextBuffer html;
        ASSERT_EQ(ListHtmlTable::write(*table, html, {}), 0u);
        // The switch is static and so shared by all buffers, and it would outlast this test; it is
        // turned off again as soon as the text is written.
        HtmlTextBuffer::setLinksEnabled(false);
        const std::string& text = html.text();
        EXPECT_EQ(text.find("title=\"" + owner + "\">\n<colgroup>") != std::string::npos, links)
            << text;
        EXPECT_EQ(text.find("<td><a href=\"opendialog:.Model.U\"") != std::string::npos, links)
            << text;
        // Without links the path must still appear, as the plain text of its cell.
        if (!links) {
            EXPECT_NE(text.find("<td>.Model.U</td>"), std::string::npos) << text;
        }
    }
}

} // namespace listMemberScriptTest
