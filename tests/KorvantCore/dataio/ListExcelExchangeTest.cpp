// Lists and tables through workbooks: a table written and read back keeps its values and column
// types, the methods' members write and read in a running model, and bad files leave the list
// as it was.
#include "KorvantCore/lists/ListExcelExchange.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/dataio/ExcelFileHandler.h"
#include "KorvantCore/dataio/ExcelWriteBuffer.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/dataio/WorkbookRecords.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Each test builds its tables inside a running model, sends them through a workbook in a temporary
// folder and compares cells by their printed text. Equal text doesn't prove equal types, so the
// tests that care about column types ask the table's format as well.
class ListExcelExchangeTest : public ModelTest {
protected:
    // The cast is unchecked and relies on the list of an NwList2D being a Table. The name also
    // becomes the path in scripts: "Source" is reached as .Model.Source.
    Table& table(const char* name) {
        auto* node = add<NwList2D>(name);
        return *static_cast<Table*>(node->list());
    }
    static std::string text(const Table& table, int column, int row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        // An empty cell gets a marker of its own, so it can't be mistaken for a cell holding an
        // empty string.
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[128];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }
    // The cells of the range as text, row by row.
    static std::vector<std::string> texts(const Table& table, int columns, int rows) {
        std::vector<std::string> out;
        // Indexes start at 1, so row 0 and column 0 are left out. With five columns, cell (column,
        // row) lands at (row - 1) * 5 + column - 1. A difference at element 7 is therefore column
        // 3 of row 2.
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                out.push_back(text(table, column, row));
        return out;
    }
    // Fills five columns of different types over three rows. Two filled tables are equal cell by
    // cell, which the tests with two sheets rely on.
    void fill(Table& source) {
        TransientObject cell;
        source.setColumnDataType(1, ldtInteger);
        source.setColumnDataType(2, ldtReal);
        source.setColumnDataType(3, ldtString);
        source.setColumnDataType(4, ldtBoolean);
        source.setColumnDataType(5, ldtDate);
        for (int row = 1; row <= 3; ++row) {
            // Gives -7, -14 and -21, so the sign has to survive too.
            cell.setInteger(row * -7);
            source.setCell(1, row, cell, false);
            // 1.125, 2.125 and 3.125 are exact in binary, so no rounding can blur the comparison.
            cell.setNumber(TransientObject::kindReal, row + 0.125);
            source.setCell(2, row, cell, false);
            // The umlauts lie outside ASCII and would come back changed if the encoding were lost
            // on the way.
            cell.setString(("Wert " + std::to_string(row) + " äö").c_str());
            source.setCell(3, row, cell, false);
            cell.setBoolean(row % 2 == 1);
            source.setCell(4, row, cell, false);
            // 86400 seconds are one day, so the rows hold whole days without a time of day.
            cell.setDate(86400.0 * row);
            source.setCell(5, row, cell, false);
        }
    }

    TempFolder folder_;
    ComputerAccessSwitch computerAccess;
};

TEST_F(ListExcelExchangeTest, ATableReadsBackWithItsValuesAndColumnTypes) {
    Table& source = table("Source");
    fill(source);
    TransientObject result;
    fs::path path = folder_ / "table.xls";
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(source, path, "Daten", &result, false));
    Table& target = table("Target");
    // The empty sheet name is enough here because the workbook has just one sheet.
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false));
    EXPECT_EQ(texts(target, 5, 3), texts(source, 5, 3));
    // A column read back as strings could print the same texts, hence the separate look at the
    // types.
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(target.format()->getColumnDataType(column),
                  source.format()->getColumnDataType(column))
            << column;
}

TEST_F(ListExcelExchangeTest, MethodsWriteAndReadWorkbooks) {
    Table& source = table("Source");
    fill(source);
    Table& target = table("Target");
    const std::string file = (folder_ / "m.xls").string();
    // The whole output is compared, so an extra message beside the printed "true" would fail the
    // check as well.
    EXPECT_EQ(runText("print .Model.Source.writeExcelFile(\"" + file + "\", \"Blatt\")"),
              Lines{"true"});
    // The different case proves little here, since a single sheet is given under any name. The
    // test with two sheets shows that case is ignored, where "erste" finds "Erste".
    EXPECT_EQ(runText("print .Model.Target.readExcelFile(\"" + file + "\", \"blatt\")"),
              Lines{"true"});
    EXPECT_EQ(texts(target, 5, 3), texts(source, 5, 3));
    // A workbook of one sheet gives it whatever the name; the formats of the spreadsheet program
    // are refused.
    EXPECT_EQ(runText("print .Model.Target.readExcelFile(\"" + file + "\", \"Other\", true)"),
              Lines{"true"});
    // A workbook under such a name is refused, yet read with the option "Nativeexcel".
    const fs::path xlsx = folder_ / "m.xlsx";
    // The copy has the same bytes, so only the file name can cause the refusal below.
    fs::copy_file(file, xlsx);
    const std::string readXlsx =
        "print .Model.Target.readExcelFile(\"" + xlsx.string() + "\", \"\", true)";
    // With true as the third argument the refused read answers false, and the script carries on to
    // print it.
    EXPECT_EQ(runText(readXlsx), Lines{"false"});
    // The option is shared by the whole process. The output is kept in a variable and the option
    // set back before the check, so later tests don't run with it switched off.
    CommandLineOptions::values().excelAutomation = false;
    const Lines native = runText(readXlsx);
    CommandLineOptions::values().excelAutomation = true;
    EXPECT_EQ(native, Lines{"true"});
}

TEST_F(ListExcelExchangeTest, AnExportBesideAnotherSheetLeavesItsDatesAsTheyWere) {
    Table& first = table("First");
    fill(first);
    Table& second = table("Second");
    fill(second);
    const fs::path path = folder_ / "two.xls";
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(first, path, "Erste", &result, false));
    // Writing to a path that already holds a workbook adds a sheet and keeps the one there; the
    // loop below reads both.
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(second, path, "Zweite", &result, false));
    for (const char* sheet : {"Erste", "Zweite"}) {
        SCOPED_TRACE(sheet);
        Table& target = table(sheet);
        ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, sheet, &result, false));
        // Both sheets are compared with the first table, as fill() gave the two tables the same
        // cells.
        EXPECT_EQ(texts(target, 5, 3), texts(first, 5, 3));
        EXPECT_EQ(target.format()->getColumnDataType(5), ldtDate);
    }
}

TEST_F(ListExcelExchangeTest, WithoutASheetNameTheChoiceAskedPicksOneOfSeveral) {
    Table& first = table("First");
    fill(first);
    Table& second = table("Second");
    fill(second);
    TransientObject cell;
    cell.setInteger(99);
    // This cell is the only difference between the sheets: 99 in "Zweite", -7 in "Erste". Reading
    // (1, 1) therefore tells which sheet was taken.
    second.setCell(1, 1, cell, false);
    const fs::path path = folder_ / "two.xls";
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(first, path, "Erste", &result, false));
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(second, path, "Zweite", &result, false));
    // The names come in the order the sheets were written, and the answer of the choice is an
    // index into this list.
    EXPECT_EQ(ListExcelExchange::sheetNames(path), (Lines{"Erste", "Zweite"}));

    std::vector<Lines> asked;
    // The index counts from 0, so 1 means "Zweite". The callback captures the variable by
    // reference, so changing it later changes what the same callback answers.
    std::optional<std::size_t> answer = 1;
    const ListExcelExchange::SheetChoice ask = [&](const Lines& names) {
        asked.push_back(names);
        return answer;
    };
    Table& target = table("Target");
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false, ask));
    // One entry means the callback ran once, and it was given both names.
    EXPECT_EQ(asked, (std::vector<Lines>{{"Erste", "Zweite"}}));
    EXPECT_EQ(text(target, 1, 1), "99");

    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "erste", &result, false, ask));
    EXPECT_EQ(asked.size(), 1u) << "a sheet named is not asked for";
    EXPECT_EQ(text(target, 1, 1), text(first, 1, 1));

    // An empty answer stands for a cancelled choice.
    answer.reset();
    // Set to true beforehand, so that the false found afterwards must come from the cancelled
    // read.
    result.setBoolean(true);
    EXPECT_FALSE(ListExcelExchange::readExcelFile(target, path, "", &result, true, ask));
    EXPECT_FALSE(result.getBoolean()) << "cancelled";
    EXPECT_EQ(text(target, 1, 1), text(first, 1, 1)) << "the list as it was";
}

TEST_F(ListExcelExchangeTest, AWorkbookOfOneSheetIsReadWithoutAsking) {
    Table& source = table("Source");
    fill(source);
    const fs::path path = folder_ / "one.xls";
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(source, path, "Only", &result, false));
    bool asked = false;
    Table& target = table("Target");
    // The callback would cancel if it were called, so a needless question would also make the read
    // itself fail.
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false,
                                                 [&](const Lines&) -> std::optional<std::size_t> {
                                                     asked = true;
                                                     return std::nullopt;
                                                 }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(texts(target, 5, 3), texts(source, 5, 3));
    // A missing file gives an empty list of names, not an exception.
    EXPECT_TRUE(ListExcelExchange::sheetNames(folder_ / "missing.xls").empty());
}

TEST_F(ListExcelExchangeTest, IntegersBeyondThirtyBitsReadBackWithTheirValues) {
    Table& source = table("Source");
    source.setColumnDataType(1, ldtInteger);
    // A signed 30-bit integer reaches from -536870912 to 536870911. The first two values lie
    // outside that range, the next two are its exact ends, and 7 is an ordinary small number.
    const std::int32_t values[] = {1000000000, -1000000000, (1 << 29) - 1, -(1 << 29), 7};
    TransientObject cell;
    for (int row = 1; row <= 5; ++row) {
        cell.setInteger(values[row - 1]);
        source.setCell(1, row, cell, false);
    }
    const fs::path path = folder_ / "large.xls";
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::writeExcelFile(source, path, "S", &result, false));
    Table& target = table("Target");
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false));
    for (int row = 1; row <= 5; ++row) {
        target.getCell(1, row, cell);
        // Compares the number and not the cell's kind, which may differ for values stored in
        // another way.
        EXPECT_EQ(cell.numericValue(), values[row - 1]) << row;
    }
}

TEST_F(ListExcelExchangeTest, ALabelWhoseTextRunsIntoAContinueRecordKeepsItsText) {
    using namespace WorkbookRecords;
    std::vector<unsigned char> bytes;
    addBof(bytes, 5);
    addSheetS(bytes, 37);
    addRecord(bytes, 0x000A, {});
    addBof(bytes, 0x10);
    // Rows 0 to 2 and columns 0 to 1, each end being one past the last used: two rows of one
    // column.
    addRecord(bytes, 0x0200, {0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    // This label fits: it announces 5 characters and carries all of them. It shows that plain
    // labels are read before the split one is judged.
    addRecord(bytes, 0x0204, {0, 0, 0, 0, 0, 0, 5, 0, 0, 'f', 'i', 'r', 's', 't'});
    // Announces 6 characters but carries three; the rest follows in the next record.
    addRecord(bytes, 0x0204, {1, 0, 0, 0, 0, 0, 6, 0, 0, 's', 'e', 'c'});
    // The leading 0 repeats the string's option byte, one byte per character, and isn't text.
    // Taken as a character it would spoil the word: "sec" and "ond" make up the 6 announced.
    addRecord(bytes, 0x003C, {0, 'o', 'n', 'd'});
    addRecord(bytes, 0x000A, {});
    const fs::path path = folder_ / "label.xls";
    writeCompound(path, "Workbook", bytes);
    Table& target = table("Target");
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false));
    EXPECT_EQ(texts(target, 1, 2), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ListExcelExchangeTest, ColumnTypesFollowTheValuesRead) {
    fs::path path = folder_ / "typed.xls";
    {
        ExcelFileHandler handler(path);
        ExcelWriteBuffer buffer;
        ASSERT_TRUE(handler.OpenForWriting(buffer, false));
        buffer.AddSheetName("S");
        // The integer and the boolean share the first column. As no single type fits both, the
        // column is expected to become a string column.
        buffer.integerCells.push_back({0, 0, 15, 4});
        buffer.booleanCells.push_back({1, 0, 15, 1});
        // The number format alone makes these numbers a date and a time. They share the second
        // column, which ends up as time.
        buffer.AddNumberCell(2, 0, 1, nullptr, nullptr, "dd/mm/yyyy");
        buffer.AddNumberCell(0.5, 1, 1, nullptr, nullptr, "h:mm:ss");
        buffer.stringCells.push_back({0, 2, 15, 99}); // no such shared string
        buffer.dimensions = {0, 2, 0, 3};
        ASSERT_TRUE(handler.WriteWorkbook(buffer));
    }
    Table& target = table("T");
    TransientObject result;
    ASSERT_TRUE(ListExcelExchange::readExcelFile(target, path, "", &result, false));
    EXPECT_EQ(target.format()->getColumnDataType(1), ldtString);
    EXPECT_EQ(target.format()->getColumnDataType(2), ldtTime);
    TransientObject cell;
    // A string index that leads nowhere spoils just its own cell; the read as a whole still
    // succeeds.
    target.getCell(3, 1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindErrorCell);
}

// The second argument is the year whose start counts as second 0. From 1900 to 2000 there are 100
// * 365 + 24 = 36524 days, and 36524 + 2 = 36526.
TEST(ListExcelDatesTest, SerialDaysCountFrom1900) {
    EXPECT_DOUBLE_EQ(ListExcelExchange::serialOfSeconds(0, 1900), 2);
    EXPECT_DOUBLE_EQ(ListExcelExchange::secondsOfSerial(2, 1900), 0);
    // 1 January 2000 is serial 36526.
    EXPECT_DOUBLE_EQ(ListExcelExchange::serialOfSeconds(0, 2000), 36526);
}

TEST_F(ListExcelExchangeTest, BadFilesLeaveTheListUnchanged) {
    Table& target = table("T");
    fill(target);
    // Taken before the first bad file, so each comparison below is against the untouched list.
    std::vector<std::string> before = texts(target, 5, 3);
    fs::path plain = folder_ / "plain.xls";
    // The name ends in .xls but the content is no workbook, so the refusal must come from the
    // content.
    TempFolder::write(plain, "a text file");
    TransientObject result;
    EXPECT_FALSE(ListExcelExchange::readExcelFile(target, plain, "", &result, false));
    // With false as the last argument the failure is handed back as an error value in the result.
    EXPECT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_FALSE(ListExcelExchange::readExcelFile(target, folder_ / "none.xls", "", &result, true));
    EXPECT_EQ(texts(target, 5, 3), before);
    // A cell before the first column the sheet's dimensions give.
    fs::path outside = folder_ / "outside.xls";
    {
        ExcelFileHandler handler(outside);
        ExcelWriteBuffer buffer;
        ASSERT_TRUE(handler.OpenForWriting(buffer, false));
        buffer.AddSheetName("S");
        buffer.integerCells.push_back({0, 0, 15, 4});
        // Rows 0 to 1 and columns 2 to 3, while the cell above sits in column 0.
        buffer.dimensions = {0, 1, 2, 3};
        ASSERT_TRUE(handler.WriteWorkbook(buffer));
    }
    EXPECT_FALSE(ListExcelExchange::readExcelFile(target, outside, "", &result, false));
    EXPECT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_EQ(texts(target, 5, 3), before);
}

} // namespace
