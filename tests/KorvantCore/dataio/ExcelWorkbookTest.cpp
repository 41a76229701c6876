// The native workbook reader and writer: round trips through a file, the record codecs, the
// workbook model's find-or-add rules, the update of an existing workbook and bad files.
#include "KorvantCore/dataio/ExcelFileHandler.h"
#include "KorvantCore/dataio/ExcelRecordHandler.h"
#include "KorvantCore/dataio/ExcelWriteBuffer.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/KorvantCore/dataio/WorkbookRecords.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A cell as read back: its kind and its value as text.
using Cells = std::map<std::pair<int, int>, std::pair<int, std::string>>;

// Seventeen significant digits tell any two different doubles apart, so comparing the texts
// compares the values exactly, yet 2.5 still reads "2.5".
std::string numberText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The names cover all sheets of the workbook, whichever index was asked for. The cells are those
// of the one sheet read, keyed by row and column from 0.
struct ReadSheet {
    std::vector<std::string> sheetNames;
    Cells cells;
};

// Reads every record of the sheet at the index the way an import does.
bool readSheet(const fs::path& path, std::size_t index, ReadSheet& out,
               std::string* error = nullptr) {
    ExcelFileHandler handler(path);
    if (!handler.OpenForReading(false)) {
        if (error)
            *error = handler.lastError();
        return false;
    }
    // One model serves the whole run: the shared strings collected from the globals are still in
    // it when the sheet's text cells refer to them by index.
    ExcelRecord model;
    handler.Reset();
    // The stream starts with the globals, which end with an EOF record of their own. The first EOF
    // therefore leads on to the sheet, and the second one ends the reading.
    bool globals = true;
    for (;;) {
        if (!handler.ReadNextRecord(model)) {
            if (error)
                *error = handler.lastError();
            return false;
        }
        const auto at = std::make_pair(int(model.row), int(model.column));
        switch (model.recordId) {
        // A stream that ends inside the sheet counts as read, but one that ends within the globals
        // never reached a sheet and fails.
        case ExcelId::endOfStream:
            return !globals;
        case ExcelId::eof:
            if (!globals)
                return true;
            globals = false;
            // The sheet list is complete only at the end of the globals. The seek needs it too, to
            // turn the index into a position.
            for (const ExcelSheet& sheet : model.sheets)
                out.sheetNames.push_back(sheet.name);
            if (!handler.SeekToSheet(index, model))
                return false;
            break;
        case ExcelId::labelSst:
            // An index beyond the shared strings gives "?", so a broken reference shows up as a
            // differing cell and not as a read outside the vector.
            out.cells[at] = {excelText, model.sharedString < model.sharedStrings.size()
                                            ? model.sharedStrings[model.sharedString]
                                            : "?"};
            break;
        case ExcelId::number:
            out.cells[at] = {model.kind, numberText(model.number)};
            break;
        // An RK record holds either a whole number or a real. Both become text in the same form
        // that writeSampleSheet expects.
        case ExcelId::rk:
            out.cells[at] = {model.rkKind, model.rk.isInteger ? std::to_string(model.rk.integer)
                                                              : numberText(model.rk.real)};
            break;
        case ExcelId::boolErr:
            out.cells[at] = {excelBoolean, std::to_string(model.boolValue)};
            break;
        case ExcelId::blank:
            out.cells[at] = {excelGeneral, ""};
            break;
        default:
            break;
        }
    }
}

// Answers the raw bytes of the workbook stream, so that comparisons leave the container around it
// out. A file or stream that cannot be opened gives an empty vector.
std::vector<unsigned char> workbookStream(const fs::path& path) {
    StorageStatus status;
    auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
    auto stream = file ? file->root().openStream("WorkBook", status) : nullptr;
    std::vector<unsigned char> bytes(stream ? stream->size() : 0);
    if (stream)
        stream->read(bytes.data(), bytes.size());
    return bytes;
}

using WorkbookRecords::addBof;
using WorkbookRecords::addRecord;
using WorkbookRecords::addSheetS;
using WorkbookRecords::writeCompound;

// The tests build on writeSampleSheet, which both writes a sheet and answers what reading it must
// give, and on readSheet, which reads it back. Called again on the same path, writeSampleSheet
// updates the workbook there and does not start a new one.
class ExcelWorkbookTest : public BoxesOff {
protected:
    // Writes a sheet of the cells into the file and answers the cells as they should read back.
    Cells writeSampleSheet(const fs::path& path, const std::string& sheet, int columns, int rows) {
        ExcelFileHandler handler(path);
        ExcelWriteBuffer buffer;
        EXPECT_TRUE(handler.OpenForWriting(buffer, false)) << handler.lastError();
        // Has to follow OpenForWriting, which fills the buffer with the sheets already in the
        // file. The new name is then added to them, or found among them.
        buffer.AddSheetName(sheet);
        Cells expected;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                // The buffer takes the row before the column.
                auto y = static_cast<std::uint16_t>(row), x = static_cast<std::uint16_t>(column);
                // The kinds run diagonally: row 0 starts with text, real, integer, boolean, empty,
                // and row 1 starts with real. The 3 by 4 sheet has sums from 0 to 5 and so
                // contains every kind.
                switch ((row + column) % 5) {
                case 0: {
                    // The euro sign lies outside Latin-1, so these texts cannot be stored with one
                    // byte per character.
                    std::string text =
                        "Zelle " + std::to_string(row) + "/" + std::to_string(column) + " äß€";
                    buffer.AddStringCell(text, y, x, nullptr, nullptr);
                    expected[{row, column}] = {excelText, text};
                    break;
                }
                case 1:
                    // Whole values occur here too: row 0, column 1 gives -1, which still has to
                    // read back as a real and not as an integer.
                    buffer.AddNumberCell(row * 0.25 - column, y, x, nullptr, nullptr, nullptr);
                    expected[{row, column}] = {excelReal, numberText(row * 0.25 - column)};
                    break;
                case 2:
                    buffer.integerCells.push_back({y, x, 255, row * 1000 - column});
                    expected[{row, column}] = {excelInteger, std::to_string(row * 1000 - column)};
                    break;
                case 3:
                    buffer.booleanCells.push_back({y, x, 255, std::uint8_t(row % 2)});
                    expected[{row, column}] = {excelBoolean, std::to_string(row % 2)};
                    break;
                default:
                    buffer.emptyCells.push_back({y, x, 255});
                    expected[{row, column}] = {excelGeneral, ""};
                    break;
                }
            }
        // The ends are one past the last row and column: 3 columns and 4 rows give {0, 4, 0, 3}.
        buffer.dimensions = {0, std::uint32_t(rows), 0, std::uint16_t(columns)};
        EXPECT_TRUE(handler.WriteWorkbook(buffer)) << handler.lastError();
        // Closed before returning, because the callers open the same path again at once.
        handler.Close();
        return expected;
    }

    TempFolder folder_;
};

TEST_F(ExcelWorkbookTest, CellsOfEveryKindReadBackAsWritten) {
    struct Case {
        int columns, rows;
    };
    // A small sheet, one of 256 columns, the most this file format allows, and one with many rows.
    // The column count keeps the three file names apart.
    for (Case size : {Case{3, 4}, Case{256, 3}, Case{2, 5000}}) {
        fs::path path = folder_ / ("sheet" + std::to_string(size.columns) + ".xls");
        Cells expected = writeSampleSheet(path, "Daten", size.columns, size.rows);
        ReadSheet read;
        ASSERT_TRUE(readSheet(path, 0, read)) << size.columns;
        EXPECT_EQ(read.sheetNames, std::vector<std::string>{"Daten"});
        EXPECT_EQ(read.cells, expected) << size.columns << "x" << size.rows;
    }
}

TEST_F(ExcelWorkbookTest, LongSharedStringSplitsIntoContinueRecord) {
    fs::path path = folder_ / "long.xls";
    std::string longText(5000, 'x');
    {
        ExcelFileHandler handler(path);
        ExcelWriteBuffer buffer;
        ASSERT_TRUE(handler.OpenForWriting(buffer, false));
        buffer.AddSheetName("S");
        buffer.AddStringCell(longText, 0, 0, nullptr, nullptr);
        // Row 0 holds the long text, so text i goes to row i + 1. The last one, "text number
        // 2999", is in row 3000, which makes 3001 cells.
        for (int i = 0; i < 3000; ++i)
            buffer.AddStringCell("text number " + std::to_string(i), std::uint16_t(i + 1), 0,
                                 nullptr, nullptr);
        ASSERT_TRUE(handler.WriteWorkbook(buffer));
    }
    std::vector<unsigned char> bytes = workbookStream(path);
    // Walk the globals to the SST and its first CONTINUE.
    std::size_t at = 0;
    int sstLength = -1, continueLength = -1, continueOption = -1;
    // Each record is a head of four bytes, id and length with the low byte first, followed by its
    // data. The bytes FC 00 1F 20 are id 0x00FC with length 0x201F, which is 8223.
    while (at + 4 <= bytes.size()) {
        int id = bytes[at] | bytes[at + 1] << 8, length = bytes[at + 2] | bytes[at + 3] << 8;
        if (id == 0x00FC)
            sstLength = length;
        else if (id == 0x003C && sstLength >= 0 && continueLength < 0) {
            continueLength = length;
            continueOption = bytes[at + 4];
        }
        // The EOF record closes the globals, and the records of the sheet behind it are of no
        // interest here.
        if (id == 0x000A)
            break;
        at += 4 + length;
    }
    // A record holds at most 8224 bytes. After 8 bytes of counts and 3 of string head, 8213
    // remain, enough for 4106 characters of two bytes with one byte left over, so the record ends
    // at 8223.
    EXPECT_EQ(sstLength, 8223);
    // A string that runs on into a CONTINUE record repeats its option byte there. The value 1 says
    // that its characters still take two bytes.
    EXPECT_EQ(continueOption, 1);
    // The remaining 5000 - 4106 = 894 characters take 1788 bytes, plus the option byte. More may
    // follow, since the next texts share the record.
    EXPECT_GE(continueLength, 1789);
    ReadSheet read;
    ASSERT_TRUE(readSheet(path, 0, read));
    EXPECT_EQ((read.cells[{0, 0}].second), longText);
    EXPECT_EQ((read.cells[{3000, 0}].second), "text number 2999");
    EXPECT_EQ(read.cells.size(), 3001u);
}

TEST_F(ExcelWorkbookTest, ExportIntoExistingWorkbookKeepsOtherSheetsAndABackup) {
    fs::path path = folder_ / "Lager.xls";
    Cells first = writeSampleSheet(path, "Erste", 4, 6);
    // Taken before the second export, because the backup has to hold exactly this state.
    std::vector<unsigned char> firstStream = workbookStream(path);
    // Same path, other sheet name: the first sheet is kept and this one follows it at index 1.
    Cells second = writeSampleSheet(path, "Zweite", 3, 2);
    EXPECT_TRUE(fs::exists(folder_ / "Lager.bak"));
    EXPECT_EQ(workbookStream(folder_ / "Lager.bak"), firstStream);
    ReadSheet readFirst, readSecond;
    ASSERT_TRUE(readSheet(path, 0, readFirst));
    ASSERT_TRUE(readSheet(path, 1, readSecond));
    EXPECT_EQ(readFirst.sheetNames, (std::vector<std::string>{"Erste", "Zweite"}));
    EXPECT_EQ(readFirst.cells, first);
    EXPECT_EQ(readSecond.cells, second);
    // A sheet of the same name, compared without case, is written anew in its place.
    Cells third = writeSampleSheet(path, "ERSTE", 2, 2);
    ReadSheet readThird;
    ASSERT_TRUE(readSheet(path, 0, readThird));
    // The sheet keeps its place and its old spelling "Erste", although it was written as "ERSTE".
    EXPECT_EQ(readThird.sheetNames, (std::vector<std::string>{"Erste", "Zweite"}));
    // The 24 old cells are gone, and the 4 new ones are all that is left.
    EXPECT_EQ(readThird.cells, third);
}

TEST_F(ExcelWorkbookTest, AFailedUpdateLeavesTheWorkbookInPlaceAndNoPartialFile) {
    const fs::path path = folder_ / "Lager.xls";
    writeSampleSheet(path, "Erste", 4, 6);
    const std::vector<unsigned char> before = workbookStream(path);
    {
        ExcelFileHandler handler(path);
        ExcelWriteBuffer buffer;
        ASSERT_TRUE(handler.OpenForWriting(buffer, false));
        // Opening for writing has read the existing workbook, so its single sheet stands in the
        // buffer as one to be kept.
        ASSERT_EQ(buffer.sheets.size(), 1u);
        // The kept sheet cannot be copied: the workbook is not written.
        buffer.sheets[0].bofPosition = 0xFFFFFFu;
        EXPECT_FALSE(handler.WriteWorkbook(buffer));
    }
    EXPECT_EQ(workbookStream(path), before);
    // The handler is gone by now, so a temporary file it failed to remove would be found here. A
    // backup may exist but need not.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path()))
        EXPECT_TRUE(entry.path().filename() == "Lager.xls" ||
                    entry.path().filename() == "Lager.bak")
            << entry.path();
}

TEST_F(ExcelWorkbookTest, AWorkbookOpenedForWritingAndClosedUnwrittenStaysInPlace) {
    const fs::path path = folder_ / "Lager.xls";
    writeSampleSheet(path, "Erste", 2, 2);
    const std::vector<unsigned char> before = workbookStream(path);
    ExcelFileHandler handler(path);
    ExcelWriteBuffer buffer;
    ASSERT_TRUE(handler.OpenForWriting(buffer, false));
    // Opening for writing must not touch the file yet. The old workbook is replaced only by a
    // successful WriteWorkbook.
    handler.Close();
    EXPECT_EQ(workbookStream(path), before);
}

// The backup of "data.bak" would carry the file's own name. The update has to do without a backup
// there and still keep the first sheet.
TEST_F(ExcelWorkbookTest, AFileNamedLikeItsBackupIsUpdatedWithoutOne) {
    const fs::path path = folder_ / "data.bak";
    const Cells first = writeSampleSheet(path, "Erste", 3, 3);
    const Cells second = writeSampleSheet(path, "Zweite", 2, 2);
    ReadSheet readFirst, readSecond;
    ASSERT_TRUE(readSheet(path, 0, readFirst));
    ASSERT_TRUE(readSheet(path, 1, readSecond));
    EXPECT_EQ(readFirst.sheetNames, (std::vector<std::string>{"Erste", "Zweite"}));
    EXPECT_EQ(readFirst.cells, first);
    EXPECT_EQ(readSecond.cells, second);
    // A file of that name that is no workbook is replaced by one.
    const fs::path plain = folder_ / "plain.bak";
    { std::ofstream(plain) << "text"; }
    // Opening for writing has to accept a file that is no workbook and start with no kept sheets,
    // so "Neu" ends up at index 0.
    const Cells replaced = writeSampleSheet(plain, "Neu", 2, 2);
    ReadSheet readReplaced;
    ASSERT_TRUE(readSheet(plain, 0, readReplaced));
    EXPECT_EQ(readReplaced.cells, replaced);
}

TEST_F(ExcelWorkbookTest, TextWrittenBesideASheetOfNumbersOnlyGetsTheSharedStringsItNeeds) {
    // Another program's workbook of numbers only: no SST, no fonts, no formats.
    std::vector<unsigned char> bytes;
    addBof(bytes, 5);
    // 37 is the position of the sheet's BOF: 20 bytes for the first BOF record, 13 for this sheet
    // record with its name of one letter, and 4 for the EOF. A record added before the sheet would
    // shift it.
    addSheetS(bytes, 37);
    addRecord(bytes, 0x000A, {});
    addBof(bytes, 0x10);
    addRecord(bytes, 0x0200, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    // Row, column and format take two bytes each, and the last eight are the double 2.5, low byte
    // first.
    addRecord(bytes, 0x0203, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40});
    addRecord(bytes, 0x000A, {});
    const fs::path path = folder_ / "numbers.xls";
    // The stream is spelled "Workbook" here and "WorkBook" in the other tests. Reader and writer
    // have to find it either way.
    writeCompound(path, "Workbook", bytes);
    // Of these 3 by 2 cells only the first is text, but it is enough to need a shared string
    // table, which the existing workbook does not have.
    const Cells second = writeSampleSheet(path, "Texte", 3, 2);
    ReadSheet readFirst, readSecond;
    ASSERT_TRUE(readSheet(path, 0, readFirst));
    ASSERT_TRUE(readSheet(path, 1, readSecond));
    EXPECT_EQ(readFirst.sheetNames, (std::vector<std::string>{"S", "Texte"}));
    ASSERT_EQ(readFirst.cells.size(), 1u);
    EXPECT_EQ((readFirst.cells[{0, 0}].second), "2.5");
    EXPECT_EQ(readSecond.cells, second);
}

// The fixture was written by this writer: it reads as the sheet it was made from, and the writer
// still writes the same bytes.
TEST_F(ExcelWorkbookTest, FixtureWrittenByTheWriterReads) {
    const fs::path fixture = fs::path(KORVANT_FIXTURES) / "excel" / "small.xls";
    const fs::path fresh = folder_ / "small.xls";
    Cells expected = writeSampleSheet(fresh, "Daten", 3, 4);
    ReadSheet read;
    ASSERT_TRUE(readSheet(fixture, 0, read));
    EXPECT_EQ(read.sheetNames, std::vector<std::string>{"Daten"});
    EXPECT_EQ(read.cells, expected);
    // Compares byte by byte, so a change to the writer's output or to the sample cells fails here
    // until the fixture is made anew.
    EXPECT_EQ(workbookStream(fixture), workbookStream(fresh));
}

// The two low bits of an RK value are flags: 1 divides by 100, 2 marks an integer. The upper 30
// bits are the value, or the top of a double. 0x193 is 403: both flags are set and 403 >> 2 is
// 100, so it gives 1.
TEST(ExcelRecordHandlerTest, RkValuesDecode) {
    struct Case {
        std::uint32_t rk;
        bool isInteger;
        double value;
    };
    for (Case c : {Case{0x7, false, 0.01}, Case{0x193, true, 1}, Case{0x6, true, 1},
                   Case{0x3FF00000, false, 1.0}, Case{0xFFFFFFFE, true, -1}}) {
        ExcelRkValue value = ExcelRecordHandler::DecodeRK(c.rk);
        // A divided integer stays one only if the division leaves no rest: 0x193 is 100 / 100 and
        // stays whole, while 0x7 is 1 / 100 and becomes the real 0.01.
        EXPECT_EQ(value.isInteger, c.isInteger) << c.rk;
        EXPECT_DOUBLE_EQ(value.isInteger ? value.integer : value.real, c.value) << c.rk;
    }
}

TEST(ExcelRecordHandlerTest, XFEncodesBackUnchanged) {
    ExcelRecord model;
    model.SetNewWorkbookDefaults();
    for (const ExcelXF& xf : model.xfs) {
        unsigned char bytes[20], again[20];
        ExcelRecordHandler::EncodeXF(xf, bytes);
        ExcelXF decoded;
        ExcelRecordHandler::DecodeXF(bytes, decoded);
        // The two encodings are compared, not the structs, so a field that decoding drops or puts
        // in the wrong place shows up as a differing byte.
        ExcelRecordHandler::EncodeXF(decoded, again);
        EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + 20),
                  std::vector<unsigned char>(again, again + 20));
    }
    unsigned char first[20];
    // A round trip would also pass if encoder and decoder shared the same wrong layout. Fixed
    // bytes of one default format are therefore checked as well.
    ExcelRecordHandler::EncodeXF(model.xfs[16], first);
    EXPECT_EQ(first[9], 0xF8);
    EXPECT_EQ(first[18] | first[19] << 8, 0x20C0);
}

TEST(ExcelRecordTest, FindOrAddRules) {
    ExcelWriteBuffer model;
    // The same colour has to give the same index again, and a new one the next: 9, 9, 10.
    EXPECT_EQ(model.AddPaletteColour(0x123456), 9);
    EXPECT_EQ(model.AddPaletteColour(0x123456), 9);
    EXPECT_EQ(model.AddPaletteColour(0x0000FF), 10);
    model.SetNewWorkbookDefaults();
    // Font index 4 is not used in this file format, so the fifth font has index 5. Asking again
    // below has to find it and not add another.
    EXPECT_EQ(model.FindOrAddFont(model.DefaultFontDescription()), 5);
    ExcelFontDescription arial{model.fonts[0], false, 0};
    arial.font.colour = 0;
    EXPECT_EQ(model.FindOrAddFont(model.DefaultFontDescription()), 5);
    model.AddSheetName("Tabelle1");
    // Sheet names are compared without case, so this adds nothing.
    model.AddSheetName("TABELLE1");
    EXPECT_EQ(model.sheets.size(), 1u);
    model.AddStringCell("a", 0, 0, nullptr, nullptr);
    model.AddStringCell("a", 1, 0, nullptr, nullptr);
    EXPECT_EQ(model.sharedStrings.size(), 1u);
    // Both cells share the one string, but each is counted: the shared string table records uses
    // and distinct strings separately.
    EXPECT_EQ(model.stringCellCount, 2u);
    // Found among the built-in formats, whose numbers lie below 164. The format "0.000" asked for
    // next is not taken as built in and gets the first number free for a workbook's own formats.
    EXPECT_EQ(model.FindOrAddNumberFormat("DD.MM.YY"), 14);
    EXPECT_EQ(model.FindOrAddNumberFormat("0.000"), 164);
    EXPECT_EQ(model.FindOrAddNumberFormat("0.000"), 164);
    EXPECT_EQ(ExcelRecord::NumberKindOfFormatText("dd/mm/yyyy"), excelDate);
}

// Files that are no workbook, or workbooks whose records lie, fail with their message.
TEST_F(ExcelWorkbookTest, BadFilesFailWithAMessage) {
    std::vector<unsigned char> truncated;
    addBof(truncated, 5);
    // The head promises 4000 bytes, but only four follow before the stream ends.
    addRecord(truncated, 0x00FC, {1, 0, 0, 0}, 4000);
    std::vector<unsigned char> shortCell;
    addBof(shortCell, 5);
    addSheetS(shortCell, 37);
    addRecord(shortCell, 0x000A, {});
    addBof(shortCell, 0x10);
    // A cell record of 3 bytes where a number needs 14. Reading has to stop at the record's own
    // length, not at the end of the stream.
    addRecord(shortCell, 0x0203, {1, 0, 2});
    // Bytes enough behind it that a read past the record's end would succeed.
    addRecord(shortCell, 0x0022, std::vector<unsigned char>(20, 0));
    addRecord(shortCell, 0x000A, {});
    std::vector<unsigned char> continues;
    addBof(continues, 5);
    // Announces one string of 65535 characters and supplies only the first. The 2000 empty
    // CONTINUE records that follow never bring the string any further, and reading has to end with
    // an error all the same.
    addRecord(continues, 0x00FC, {1, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 1, 'a', 0});
    for (int i = 0; i < 2000; ++i)
        addRecord(continues, 0x003C, {});
    struct Case {
        const char* name;
        std::string streamName;
        std::vector<unsigned char> bytes;
        const char* message;
    } cases[] = {
        {"biff5", "Book", {1, 2, 3, 4}, "The Excel stream cannot be opened"},
        {"truncated", "WorkBook", truncated, "File read error"},
        {"shortcell", "WorkBook", shortCell, "File read error"},
        {"continues", "WorkBook", continues, "File read error"},
    };
    for (const Case& c : cases) {
        fs::path path = folder_ / (std::string(c.name) + ".xls");
        writeCompound(path, c.streamName, c.bytes);
        ReadSheet read;
        std::string error;
        // The failure may come from opening or from a later record. readSheet hands on the
        // handler's message in both cases.
        EXPECT_FALSE(readSheet(path, 0, read, &error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
    fs::path text = folder_ / "plain.xls";
    TempFolder::write(text, "not a workbook");
    ExcelFileHandler handler(text);
    // Plain text is no compound file, so opening already fails, with another message than for a
    // compound file that lacks the stream.
    EXPECT_FALSE(handler.OpenForReading(false));
    EXPECT_EQ(handler.lastError(), "The file cannot be opened");
}

} // namespace
