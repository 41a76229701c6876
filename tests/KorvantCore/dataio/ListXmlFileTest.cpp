// Lists and tables as XML files: the table form written and read back with its shape, the free
// form read into nested tables and written again as the element tree, the failures of reading,
// and the list members that write and read the files.
#include "KorvantCore/dataio/ListXmlFile.h"

#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Named: the unity build joins this file with others that have helpers of the same names.
namespace listXmlFileTest {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Value = TransientObject;

// KORVANT_FIXTURES is a macro the build has to define. The files below it are compared byte for
// byte, so a change in how lists are written, down to indentation, needs them updated.
const fs::path fixtures = fs::path(KORVANT_FIXTURES) / "listxml";

// Binary mode keeps line ends as they are. A file that can't be opened gives an empty string, so a
// missing fixture shows up as a comparison with nothing.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a column's heading, which lives in row 0. The ASSERT ends just this helper; the calling
// test goes on after a failure.
void type(List& list, std::int32_t column, const char* text) {
    List::CellText record;
    record.column = column;
    record.row = 0;
    record.text = text;
    ASSERT_TRUE(list.setCellText(record, false, false));
}

// Column 0 is the row index, so put(list, 0, 1, "first") names row 1. The first false of
// setCellText takes the text as a value; fillPlan() passes true there for a formula.
void put(List& list, std::int32_t column, std::int32_t row, const char* text) {
    List::CellText record;
    record.column = column;
    record.row = row;
    record.text = text;
    ASSERT_TRUE(list.setCellText(record, false, false)) << column << "," << row;
}

std::string textOf(List& list, std::int32_t column, std::int32_t row) {
    List::CellText record;
    record.column = column;
    record.row = row;
    Value value;
    list.getCellText(record, false, value);
    // A cell without text gives "", so an empty cell and an empty string look alike here. Tests
    // that need the difference look at the cell's kind.
    return record.text ? record.text : "";
}

// The list the cell holds, or null.
List* nestedIn(const List& list, std::int32_t column, std::int32_t row) {
    // The returned pointer outlives this local value. It is good only as long as the outer list
    // still holds the nested one.
    Value cell;
    list.getCell(column, row, cell);
    return cell.getKind() == Value::kindListVar ? cell.getList() : nullptr;
}

std::string nestedName(const List& list, std::int32_t column, std::int32_t row) {
    Value cell;
    list.getCell(column, row, cell);
    // Keeps a cell without a list apart from a list without a name, which gives "".
    if (cell.getKind() != Value::kindListVar)
        return "no list";
    const char* name = static_cast<const ListVar*>(cell.getPointer())->name();
    return name ? name : "";
}

void showIndexes(List& list, bool rows, bool columns) {
    // The format is made the list's own before it is changed, and the pointer is fetched only
    // afterwards.
    list.makeOwn(List::formatPart);
    ListFormat& format = *list.format();
    // The flags are only added. Passing false leaves an index as it was and doesn't switch it off.
    format.setFlags(format.flags() | (rows ? ListFormat::rowIndexFlag : 0) |
                    (columns ? ListFormat::columnIndexFlag : 0));
}

// The fixture gives every test an empty table "T" in a running model. written() and read() carry a
// list to XML and back, so a test can compare the file's text, the cells, or a second writing with
// the first.
class ListXmlFileTest : public ModelTest {
protected:
    void SetUp() override {
        // The base class comes first, because add() needs the model it sets up.
        ModelTest::SetUp();
        table = add<NwList2D>("T")->list();
    }
    fs::path output(const char* name = "out.xml") const { return files.path() / name; }
    // Writes the list into the file and answers the file's text.
    std::string written(List& list, const char* name = "out.xml") {
        ListXmlFile file(output(name).string());
        EXPECT_TRUE(file.openSAXWriter());
        EXPECT_TRUE(file.writeList(list));
        // The file is closed before it is read back, so that everything written is really in it.
        file.close();
        return bytesOf(output(name));
    }
    bool read(List& list, const std::string& document) {
        ListXmlFile file(list, document, "");
        // Both conditions count: the reader must report success and must have met no fatal error
        // of the parser.
        return file.openSAXReader() && file.fatalErrorCode() == 0;
    }
    // A table of row and column index, an integer and a string column with empty cells, fixed
    // to 3 columns.
    void fillPlan(List& list) {
        showIndexes(list, true, true);
        list.formatColumn(1, ldtInteger, false, false);
        list.formatColumn(2, ldtString, false, false);
        // Only two columns have a type or cells, so the third shows whether a fixed but empty
        // column reaches the file.
        list.format()->setMaxColumn(3);
        type(list, 1, "count");
        type(list, 2, "label");
        put(list, 0, 1, "first");
        put(list, 0, 3, "third");
        put(list, 1, 1, "7");
        put(list, 1, 3, "9");
        // The ampersand has to be escaped in the file and turned back when read.
        put(list, 2, 2, "Tom & Jerry");
        // A formula is written as the text of its value.
        List::CellText formula;
        formula.column = 1;
        formula.row = 2;
        formula.text = "3 + 4";
        // The first true has the text taken as a formula, so the cell shows 7 and not "3 + 4".
        ASSERT_TRUE(list.setCellText(formula, true, false));
    }

    List* table = nullptr;
    ComputerAccessSwitch computerAccess;
};

TEST_F(ListXmlFileTest, ATableIsWrittenWithItsIndexesTypesAndEveryCellPosition) {
    fillPlan(*table);
    EXPECT_EQ(written(*table), bytesOf(fixtures / "plan.xml"));
}

TEST_F(ListXmlFileTest, ATableFileIsReadBackIntoTheSameShapeAndWrittenAlike) {
    fillPlan(*table);
    const std::string first = written(*table);
    // This table stands alone, outside the model, so nothing but the document can give it its
    // shape.
    Table copy(nullptr, List::copyMode);
    ASSERT_TRUE(read(copy, first));
    EXPECT_TRUE(copy.format()->hasRowIndex());
    EXPECT_TRUE(copy.format()->hasColumnIndex());
    EXPECT_EQ(copy.format()->maxColumn(), 3);
    // -1 means no fixed count: the plan fixes its columns, not its rows.
    EXPECT_EQ(copy.format()->maxRow(), -1);
    EXPECT_EQ(copy.format()->getColumnDataType(1), ldtInteger);
    EXPECT_EQ(copy.format()->getColumnDataType(2), ldtString);
    EXPECT_EQ(textOf(copy, 2, 0), "label");
    EXPECT_EQ(textOf(copy, 0, 3), "third");
    // The empty index cell between "first" and "third" must keep its place, or "third" would move
    // up to row 2.
    EXPECT_EQ(textOf(copy, 0, 2), "");
    EXPECT_EQ(textOf(copy, 1, 3), "9");
    // The formula comes back as its value.
    Value formula;
    copy.getCell(1, 2, formula);
    EXPECT_EQ(formula.getKind(), Value::kindInteger);
    EXPECT_EQ(textOf(copy, 1, 2), "7");
    EXPECT_EQ(textOf(copy, 2, 2), "Tom & Jerry");
    // The flag marks lists read from the free form; a file of the table form must not set it.
    EXPECT_FALSE(copy.stateFlags() & List::xmlListFlag);
    // Writing the copy again also catches differences the single checks above don't look at.
    EXPECT_EQ(written(copy, "again.xml"), first);
}

TEST_F(ListXmlFileTest, AUnitColumnCarriesTheDisplayUnitAndIsReadAsItsType) {
    // The display unit is shared by the process, so the old one is kept to be put back.
    const std::string unit = Value::displayUnitText(Value::kindLength);
    Value::setDisplayUnitText(Value::kindLength, "km");
    table->formatColumn(1, ldtLength, false, false);
    Value length;
    length.setLength(1500);
    table->setCell(1, 1, length, false);
    const std::string text = written(*table);
    // Put back straight after writing, before any check can end the test. The reading below
    // therefore runs without "km" being set for this test.
    Value::setDisplayUnitText(Value::kindLength, unit.c_str());
    EXPECT_NE(text.find("<Column kx:Type=\"length[km]\">"), std::string::npos) << text;
    Table copy(nullptr, List::copyMode);
    ASSERT_TRUE(read(copy, text));
    EXPECT_EQ(copy.format()->getColumnDataType(1), ldtLength);
    // Upper case is accepted, and what follows the opening bracket is ignored even when the
    // bracket isn't closed. The namespace address may be any, here 'u'. Reading into the same
    // table also replaces the length type of its column.
    ASSERT_TRUE(read(copy, "<VantrixTable xmlns:kx='u'><Table><Column kx:Type='INTEGER[x'/>"
                           "</Table></VantrixTable>"));
    EXPECT_EQ(copy.format()->getColumnDataType(1), ldtInteger);
}

TEST_F(ListXmlFileTest, AListInACellIsWrittenAsANestedTableAndReadBackIntoItsColumn) {
    table->formatColumn(1, ldtTable, false, false);
    Value cell;
    cell.setOwnedObject(Value::kindListVar, ListVar::withNewList(ldtTable, "inner"), true);
    table->setCell(1, 2, cell, false);
    // The text goes in after setCell(), through the list found in the table, so it lands in the
    // nested list that gets written.
    put(*nestedIn(*table, 1, 2), 1, 1, "deep");
    const std::string first = written(*table);
    EXPECT_EQ(first, bytesOf(fixtures / "nested.xml"));

    Table copy(nullptr, List::copyMode);
    // The column needs a list type before the reading, so that it can take the nested table.
    copy.formatColumn(1, ldtTable, false, false);
    ASSERT_TRUE(read(copy, first));
    ASSERT_NE(nestedIn(copy, 1, 2), nullptr);
    EXPECT_EQ(nestedName(copy, 1, 2), "inner");
    EXPECT_EQ(textOf(*nestedIn(copy, 1, 2), 1, 1), "deep");
    EXPECT_EQ(written(copy, "again.xml"), first);

    // Without a list type in the column the nested table has nowhere to go.
    std::string untyped = first;
    untyped.replace(untyped.find("kx:Type=\"table\""), 16, "kx:Type=\"string\"");
    Table plain(nullptr, List::copyMode);
    EXPECT_FALSE(read(plain, untyped));
}

TEST_F(ListXmlFileTest, AListHoldingItselfIsWrittenWithoutItsOwnCell) {
    table->formatColumn(1, ldtTable, false, false);
    Value cell;
    // The cell refers to the table it sits in, which makes a cycle; the ASSERT on the pointer
    // confirms it before anything is written.
    cell.setOwnedObject(Value::kindListVar, ListVar::constructForList(table, false), true);
    table->setCell(1, 1, cell, false);
    ASSERT_EQ(nestedIn(*table, 1, 1), table);
    const std::string text = written(*table);
    // The refused cell was the only one, so the column is left as an empty element, and the
    // writing still counts as successful.
    EXPECT_NE(text.find("<Column kx:Type=\"table\"/>"), std::string::npos) << text;
    EXPECT_NE(console.output.find("writeTable: couldn't write a list that holds itself in a cell"),
              std::string::npos);
    // Breaks the cycle, so the table no longer holds itself when the model is taken down.
    table->clearCell(1, 1, false);
}

TEST_F(ListXmlFileTest, ACellTextXmlCannotHoldIsLeftOutAndTheFileStaysWellFormed) {
    // XML 1.0 has no way to hold this control character, not even as a character reference.
    put(*table, 1, 1, "bell\x07");
    put(*table, 1, 2, "after");
    const std::string text = written(*table);
    EXPECT_NE(console.output.find("writeLastElement: couldn't set the value of the started "
                                  "element \"Cell\": the text holds characters XML cannot hold"),
              std::string::npos);
    Table copy(nullptr, List::copyMode);
    ASSERT_TRUE(read(copy, text)) << text;
    // Only the text is lost. The empty cell is still written, so "after" stays in row 2.
    EXPECT_EQ(textOf(copy, 1, 1), "");
    EXPECT_EQ(textOf(copy, 1, 2), "after");
}

TEST_F(ListXmlFileTest, TheDocumentsOfTheTableFormReadAsTheirElementsSay) {
    // In the third case the parser hands over "a b", "&", " ", "&" and "c" as separate chunks. The
    // blank alone is dropped while the one inside "a b" stays, hence "a b&&c". A cell refused for
    // lying beyond the fixed rows doesn't fail the reading, but a document that isn't well formed
    // does.
    const struct {
        const char* name;
        std::string document;
        bool read;
        std::vector<std::string> cells; // (1, 1), (1, 2), (2, 1) as texts
    } cases[] = {
        {"empty cells still advance",
         "<VantrixTable><Table><Column><Cell/><Cell>b</Cell></Column><Column><Cell>c</Cell>"
         "</Column></Table></VantrixTable>",
         true,
         {"", "b", "c"}},
        {"text outside a cell goes in front of the next one",
         "<VantrixTable><Table><Column>x<Cell>a</Cell></Column></Table></VantrixTable>",
         true,
         {"xa", "", ""}},
        {"a chunk of blanks alone is lost, blanks inside others stay",
         "<VantrixTable><Table><Column><Cell>a b&amp; &amp;c</Cell></Column></Table>"
         "</VantrixTable>",
         true,
         {"a b&&c", "", ""}},
        {"elements are matched by local name",
         "<p:VantrixTable xmlns:p='urn:other'><p:Table><p:Column><p:Cell>a</p:Cell>"
         "</p:Column></p:Table></p:VantrixTable>",
         true,
         {"a", "", ""}},
        {"a cell beyond the fixed rows is refused",
         "<VantrixTable><Table kx:YDim='1' xmlns:kx='u'><Column><Cell>a</Cell><Cell>b</Cell>"
         "</Column></Table></VantrixTable>",
         true,
         {"a", "", ""}},
        {"a document that is not well formed",
         "<VantrixTable><Table><Column><Cell>a</Cell></Column></VantrixTable>",
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table for each case, so no cell of an earlier document can satisfy a later one.
        Table list(nullptr, List::copyMode);
        EXPECT_EQ(read(list, c.document), c.read);
        // After a failed reading the content of the table isn't fixed by this test.
        if (!c.read)
            continue;
        EXPECT_EQ(
            (std::vector<std::string>{textOf(list, 1, 1), textOf(list, 1, 2), textOf(list, 2, 1)}),
            c.cells);
    }
}

TEST_F(ListXmlFileTest, OnlyFixedCountsWithinTheListBoundAreTaken) {
    // Only 4 and 5 are taken. Zero, negative numbers, text with trailing letters, numbers beyond
    // the list's bounds and numbers too large for 32 bits all leave -1, no fixed count. The
    // reading succeeds in every case.
    const struct {
        const char* xDim;
        const char* yDim;
        std::int32_t columns;
        std::int32_t rows;
    } cases[] = {
        {"4", "5", 4, 5},    {"-1", "-1", -1, -1},          {"2000000", "20000000", -1, -1},
        {"0", "-7", -1, -1}, {"3x", "99999999999", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xDim) + " " + c.yDim);
        Table list(nullptr, List::copyMode);
        ASSERT_TRUE(read(list, std::string("<VantrixTable><Table XDim='") + c.xDim + "' YDim='" +
                                   c.yDim + "'/></VantrixTable>"));
        EXPECT_EQ(list.format()->maxColumn(), c.columns);
        EXPECT_EQ(list.format()->maxRow(), c.rows);
    }
}

TEST_F(ListXmlFileTest, ColumnsBeyondWhatAListCanHaveEndTheReading) {
    std::string document = "<VantrixTable><Table>";
    // The loop includes its upper end and so writes maxColumn + 1 empty columns. The column
    // holding "far" comes after those, outside what a list can have.
    for (std::int32_t column = 0; column <= ListBounds::maxColumn; ++column)
        document += "<Column/>";
    document += "<Column><Cell>far</Cell></Column></Table></VantrixTable>";
    EXPECT_FALSE(read(*table, document));
    // No cell was stored, neither in a column within the bounds nor in one wrapped round to a low
    // number.
    EXPECT_EQ(table->lastUsedColumn(), 0);
}

TEST_F(ListXmlFileTest, AOneColumnListTakesOnlyOneColumnAndNoIndexCells) {
    // Empty index elements are accepted, but a cell inside one is refused, as is a cell in a
    // second column. Free-form documents are refused too, even one with just a text.
    const struct {
        std::string document;
        bool read;
    } cases[] = {
        {"<VantrixTable><Table><Column kx:Type='integer' xmlns:kx='u'><Cell>4</Cell>"
         "<Cell>5</Cell></Column></Table></VantrixTable>",
         true},
        {"<VantrixTable><Table><RowIndex/><ColumnIndex/><Column><Cell>4</Cell></Column></Table>"
         "</VantrixTable>",
         true},
        {"<VantrixTable><Table><RowIndex><Cell>r</Cell></RowIndex></Table></VantrixTable>", false},
        {"<VantrixTable><Table><ColumnIndex><Cell>c</Cell></ColumnIndex></Table></VantrixTable>",
         false},
        {"<VantrixTable><Table><Column/><Column><Cell>4</Cell></Column></Table></VantrixTable>",
         false},
        {"<stock><item>a</item></stock>", false},
        {"<stock>a</stock>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        List_1D list(nullptr, List::copyMode, ldtList);
        EXPECT_EQ(read(list, c.document), c.read);
        // The accepted documents both begin their column with 4.
        if (c.read) {
            EXPECT_EQ(textOf(list, 1, 1), "4");
        }
    }
}

TEST_F(ListXmlFileTest, AFreeFormDocumentBecomesNestedTables) {
    ASSERT_TRUE(read(*table, bytesOf(fixtures / "stock.xml")));
    EXPECT_TRUE(table->stateFlags() & List::xmlListFlag);
    // The root element becomes a column: its name is the heading in row 0 and its content a nested
    // table in row 1.
    EXPECT_EQ(textOf(*table, 1, 0), "stock");
    List* stock = nestedIn(*table, 1, 1);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(nestedName(*table, 1, 1), "X");
    // The root's attribute, then its children by name: items with attributes are rows of a
    // nested table, notes with text alone further columns of one row.
    EXPECT_EQ(textOf(*stock, 1, 0), "site");
    EXPECT_EQ(textOf(*stock, 1, 1), "Nord");
    EXPECT_EQ(textOf(*stock, 2, 0), "item");
    EXPECT_EQ(textOf(*stock, 3, 0), "note");
    EXPECT_EQ(textOf(*stock, 3, 1), "fragile");
    EXPECT_EQ(textOf(*stock, 4, 0), "note");
    EXPECT_EQ(textOf(*stock, 4, 1), "dry");
    List* items = nestedIn(*stock, 2, 1);
    ASSERT_NE(items, nullptr);
    // Two items with the same name share one nested table, a row for each.
    EXPECT_EQ(items->lastUsedRow(), 2);
    EXPECT_EQ(textOf(*items, 1, 0), "id");
    EXPECT_EQ(textOf(*items, 1, 2), "b2");
    EXPECT_EQ(textOf(*items, 2, 0), "size");
    EXPECT_EQ(textOf(*items, 2, 1), "M8");
    CellFormat format;
    // An attribute and a child element both end up as a column with a heading. This mark in the
    // cell's format tells them apart.
    items->getFormat(format, 1, 1);
    EXPECT_TRUE(format.xmlAttribute);
}

TEST_F(ListXmlFileTest, AFreeFormDocumentLosesPrefixesCommentsInstructionsAndAttributesOfTexts) {
    ASSERT_TRUE(read(*table, "<?xml version='1.0'?><p:a xmlns:p='urn:p'><!-- note --><?pi x?>"
                             "<p:b x='1'>t</p:b></p:a>"));
    EXPECT_EQ(textOf(*table, 1, 0), "a");
    List* a = nestedIn(*table, 1, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(textOf(*a, 1, 0), "b");
    EXPECT_EQ(textOf(*a, 1, 1), "t");
    // The extent counts column 0 too: the index column and "b" make 2.
    EXPECT_EQ(a->columnExtent(), 2) << "no column for the attribute of a text";
    // The file starts with the UTF-8 byte order mark. Prefix, comment, instruction and the
    // attribute x are gone from the tree, as they never reached the list.
    EXPECT_EQ(written(*table),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<a>\n  <b>t</b>\n</a>\n");
}

TEST_F(ListXmlFileTest, AFreeFormListIsWrittenAsItsElementTreeAgain) {
    ASSERT_TRUE(read(*table, bytesOf(fixtures / "stock.xml")));
    const std::string first = written(*table);
    // The written form has a fixture of its own, separate from the document that was read. From
    // then on the text is stable: reading it and writing it again gives the same bytes.
    EXPECT_EQ(first, bytesOf(fixtures / "stock-written.xml"));
    Table copy(nullptr, List::copyMode);
    ASSERT_TRUE(read(copy, first));
    EXPECT_EQ(written(copy, "again.xml"), first);
}

TEST_F(ListXmlFileTest, DocumentsThatReachOtherFilesOrGrowWithoutEndAreNotRead) {
    // The text file is put beside the copied documents, so that a relative reference would find
    // it. With nothing there to reach, searching for its text would prove nothing.
    fs::copy_file(fs::path(KORVANT_FIXTURES) / "xml" / "secret.txt", files.path() / "secret.txt",
                  fs::copy_options::overwrite_existing);
    for (const char* name : {"external-entity.xml", "entity-bomb.xml"}) {
        SCOPED_TRACE(name);
        const fs::path copy = files.path() / name;
        fs::copy_file(fs::path(KORVANT_FIXTURES) / "xml" / name, copy,
                      fs::copy_options::overwrite_existing);
        Value result;
        // The outcome of the reading isn't checked; what counts is what ends up in the table.
        ListXmlFile::readFile(*table, copy.string(), result, true);
        for (std::int32_t column = 0; column < 4; ++column)
            for (std::int32_t row = 0; row < 4; ++row) {
                // For a cell holding a list its first cell is searched, otherwise the first cell
                // of the table itself.
                List* nested = nestedIn(*table, column, row);
                const std::string text = textOf(nested ? *nested : *table, 1, 1);
                EXPECT_EQ(text.find("top secret"), std::string::npos);
            }
    }
    // 5000 nested elements, none of them closed. The test fixes that reading stops with a fatal
    // code and a report.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    // Emptied first, since the check below wants the report at the very start of the output.
    console.output.clear();
    ListXmlFile file(*table, deep, "deep.xml");
    EXPECT_FALSE(file.openSAXReader());
    EXPECT_NE(file.fatalErrorCode(), 0);
    // rfind() with position 0 tests whether the text begins this way. The rest of the line is the
    // parser's own message and is left open.
    EXPECT_EQ(
        console.output.rfind("openSAXReader: couldn't parse the given file \"deep.xml\": ", 0), 0u)
        << console.output;
}

TEST_F(ListXmlFileTest, TheMembersWriteAndReadFilesAndTexts) {
    fillPlan(*table);
    const std::string file = output().string();
    EXPECT_EQ(runText("print .Model.T.writeXMLFile(\"" + file + "\")"), Lines{"true"});
    EXPECT_EQ(bytesOf(file), bytesOf(fixtures / "plan.xml"));
    // A second, empty table, so the value printed must have come from the file.
    add<NwList2D>("U");
    EXPECT_EQ(runText("print .Model.U.readXMLFile(\"" + file +
                      "\")\n"
                      "print .Model.U[1, 3]"),
              (Lines{"true", "9"}));
    // The second pair of brackets indexes the nested table: the root "a" sits in U[1, 1], and the
    // text of "b" in its first cell.
    EXPECT_EQ(runText("print .Model.U.leseXMLString(\"<a><b>x</b></a>\")\n"
                      "print .Model.U[1, 1][1, 1]"),
              (Lines{"true", "x"}));
    // With true the failure gives false after the report on the console. The file name in the
    // report is empty because the document came from a text.
    EXPECT_EQ(runText("print .Model.U.readXMLString(\"<a>\", true)"),
              (Lines{"openSAXReader: couldn't parse the given file \"\": Premature end of data in "
                     "tag a line 1 0x4d",
                     "false"}));
    // Without the second argument the same failure ends in a script error. It comes after the
    // parser's report, so the last line is the one checked.
    const Lines broken = runText("print .Model.U.readXMLString(\"<a>\")");
    ASSERT_FALSE(broken.empty());
    EXPECT_EQ(broken.back(), "error: The operation failed.");

    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // script reads it.
    std::ofstream(output("corrupt.xml")) << "<VantrixTable>";
    const Lines corrupt =
        runText("print .Model.U.readXMLFile(\"" + output("corrupt.xml").string() + "\")");
    ASSERT_FALSE(corrupt.empty());
    EXPECT_EQ(corrupt.back(),
              "error: The file \"" + output("corrupt.xml").string() + "\" is corrupt.");
    const Lines missing =
        runText("print .Model.U.readXMLFile(\"" + output("none.xml").string() + "\")");
    ASSERT_FALSE(missing.empty());
    // Only the beginning is compared, because the reason after the colon comes from the system and
    // may differ.
    EXPECT_EQ(missing.back().rfind(
                  "error: Cannot open the file \"" + output("none.xml").string() + "\": ", 0),
              0u)
        << missing.back();
}

TEST_F(ListXmlFileTest, WritingNeedsComputerAccessAndSoDoesReadingOutsideTheModelsFolder) {
    const std::string file = output().string();
    // The file must exist before access is prohibited, so that a refused reading can't be
    // explained by a missing file.
    std::ofstream(file) << "<a><b>x</b></a>";
    Interpreter::setComputerAccessProhibited(true);
    for (const std::string& call : {"writeXMLFile(\"" + output("new.xml").string() + "\")",
                                    "readXMLFile(\"" + file + "\")"}) {
        SCOPED_TRACE(call);
        const Lines lines = runText("print .Model.T." + call);
        // back() on an empty vector is undefined, so the test has to stop here if nothing was
        // printed.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    }
    // The errors alone would not show that nothing happened: no file may have been created and no
    // cell filled.
    EXPECT_FALSE(fs::exists(output("new.xml")));
    EXPECT_EQ(nestedIn(*table, 1, 1), nullptr);
    // Reading from a text touches no file and stays allowed while access is prohibited.
    EXPECT_EQ(runText("print .Model.T.readXMLString(\"<a><b>x</b></a>\")"), Lines{"true"});
}

TEST_F(ListXmlFileTest, AFileThatCannotBeCreatedIsReported) {
    // The folder "missing" is never created, so opening the file for writing has to fail.
    const std::string file = (files.path() / "missing" / "out.xml").string();
    const Lines lines = runText("print .Model.T.writeXMLFile(\"" + file + "\")");
    // Two lines at least: the writer's report with the system's reason comes first, the script
    // error last.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front().rfind(
                  "openSAXWriter: couldn't create/open the document file \"" + file + "\": ", 0),
              0u)
        << lines.front();
    // The line break belongs to the message; the whole text is one entry of the output.
    EXPECT_EQ(lines.back(), "error: Cannot create the file.\nPlease check the name.");
}

} // namespace listXmlFileTest
