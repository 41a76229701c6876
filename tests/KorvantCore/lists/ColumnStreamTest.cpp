/*
 * Checks the text of single columns, one column class after another: cells are set, the column is
 * written, the text is compared character by character and then read back. An entry has a head
 * ("-" for a one-column list, "col" and a number for a table), the count of positions, a type text
 * and then the cells, where V with a number is a run of void cells and f with a quoted text is a
 * formula. Other tests read handwritten entries, some of them damaged, and look at the console
 * messages. The fixture keeps the reader after reading, so a test can check that the next keyword
 * is still there.
 */
#include "KorvantCore/lists/BooleanExtendListVector.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectExtendListVector.h"
#include "KorvantCore/lists/PathvarExtendListVector.h"
#include "KorvantCore/lists/RealExtendListVector.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/lists/ColumnTestSupport.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

class ColumnStreamTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    // The column written as the value column of a one-column list.
    std::string written(const ExtendListVector& column, std::int32_t headState = -2) {
        std::string text =
            file.write([&](ObjFileWriter& writer) { column.writeTo(writer, headState); });
        // Closing the writer ends the text with a line break.
        return text.substr(0, text.size() - 1);
    }

    // The entry read back after its head word, as a one-column list (first row 1) or a table.
    std::unique_ptr<ExtendListVector> readBack(const std::string& body, std::uint8_t firstRow = 1) {
        // Every body starts with a line break, which ends the header line.
        file.writeText(KeywordTextFile::header("17.2.0") + body);
        ObjFileReader& reader = file.read();
        // Kept so that tests can see where reading stopped; the local variable hides the member,
        // hence this->.
        this->reader = &reader;
        reader.peekKeyword();
        reader.consumeKeyword();
        // Without this step a table entry's column number would be taken for its count. A "-" head
        // has no such number.
        if (!firstRow)
            reader.readInt(); // the column number behind "col"
        return std::unique_ptr<ExtendListVector>(
            ExtendListVector::readColumn(reader, nullptr, 1, firstRow, false));
    }

    KeywordTextFile file;
    // Null until readBack has run.
    ObjFileReader* reader = nullptr;
};

TEST_F(ColumnStreamTest, BooleansWriteOneCharacterACell) {
    BooleanExtendListVector column(1);
    setBoolean(column, 1, true);
    setBoolean(column, 2, false);
    setBoolean(column, 8, true);
    std::string text = written(column);
    // Rows 1 and 2 are "10", rows 3 to 7 the gap V5. The blank ends the gap's number; without it
    // the last cell would read as V51.
    EXPECT_EQ(text, "\n- 8 b 10V5 1");
    auto read = readBack(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(ExtendListVector::sameContents(&column, read.get()));
    EXPECT_EQ(cellText(*read, 3), "void");
}

TEST_F(ColumnStreamTest, ShortGapsOfBooleansAreLetters) {
    BooleanExtendListVector column(1);
    setBoolean(column, 1, true);
    setBoolean(column, 4, true);
    setFormula(column, 5, "a \"b\"");
    std::string text = written(column);
    // The gap of two is "vv" and needs no blank before the next value. Quotes inside the formula
    // text are escaped with a backslash.
    EXPECT_EQ(text, "\n- 5 b 1vv1f \"a \\\"b\\\"\"");
    auto read = readBack(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 5), "formula:a \"b\"");
    EXPECT_EQ(cellText(*read, 4), "b:1");
}

TEST_F(ColumnStreamTest, ABlankBetweenBooleansReadsAsFalse) {
    // Boolean cells stand side by side without separators, so the blank itself takes up row 2.
    auto read = readBack("\n- 3 b 1 1\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 2), "b:0");
    EXPECT_EQ(cellText(*read, 3), "b:1");
}

TEST_F(ColumnStreamTest, IntegersWriteBlanksAndGaps) {
    IntegerExtendListVector column(1, false);
    setInteger(column, 1, 5);
    setInteger(column, 4, -3);
    std::string text = written(column);
    // Rows 2 and 3 are the gap V2; the count is the last used row, 4, not the number of values.
    EXPECT_EQ(text, "\n- 4 i 5 V2 -3");
    auto read = readBack(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(ExtendListVector::sameContents(&column, read.get()));
}

TEST_F(ColumnStreamTest, APlusSignEndsAnIntegerEntry) {
    ConsoleRecorder console;
    // The count promises 4 cells, but reading stops at "+7", so rows 1 and 2 are all that is left;
    // the 8 behind it is not read either.
    auto read = readBack("\n- 4 i 5 6 +7 8\nnext");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getUsedCount(), 2) << "the values before it remain";
    EXPECT_EQ(cellText(*read, 2), "i:6");
    EXPECT_NE(console.output.find("Invalid table content skipped."), std::string::npos);
    EXPECT_STREQ(reader->peekKeyword(), "next") << "the rest of the line is skipped";
}

TEST_F(ColumnStreamTest, RealColumnsNameTheirDataTypeAndKeepSpecialValues) {
    RealExtendListVector column(0, false, ldtTime);
    setNumber(column, 0, 1.5, TransientObject::kindTime);
    setNumber(column, 1, std::numeric_limits<double>::quiet_NaN(), TransientObject::kindTime);
    setNumber(column, 2, -std::numeric_limits<double>::infinity(), TransientObject::kindTime);
    setNumber(column, 3, 0.1, TransientObject::kindTime);
    std::string text = written(column, 3);
    // The type text "r:" brings back the time type. The value 0.1 is written with 17 significant
    // digits, enough to restore the same double, which is why the last check can ask for exact
    // equality.
    EXPECT_EQ(text, "\ncol 3 4 r: 1.5 NaN -i 0.10000000000000001");
    auto read = readBack(text, 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataType(), ldtTime);
    TransientObject cell;
    read->getCell(1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindTime);
    // NaN is unequal to everything, itself included, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(cell.getNumber())) << "NaN reads back as NaN, not as 0";
    read->getCell(2, cell);
    EXPECT_EQ(cell.getNumber(), -std::numeric_limits<double>::infinity());
    read->getCell(3, cell);
    EXPECT_EQ(cell.getNumber(), 0.1);
}

// Columns of attributes and of paths hold numbers as a real column does: what is stored reads
// back, and a column read back writes the text it was read from.
TEST_F(ColumnStreamTest, AttributeAndPathColumnsKeepTheirNumbers) {
    for (std::uint8_t dataType : {ldtAttribute, ldtPath}) {
        SCOPED_TRACE(static_cast<int>(dataType));
        std::unique_ptr<ExtendListVector> column(
            ExtendListVector::createForType(dataType, 1, false));
        setNumber(*column, 1, 2.5);
        setNumber(*column, 3, -4);
        // The cell text has no word for a real number, so it shows the kind's number, 1, and then
        // the value.
        EXPECT_EQ(cellText(*column, 1), "1:2.5");
        std::string text = written(*column);
        auto read = readBack(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->dataType(), dataType);
        EXPECT_EQ(cellText(*read, 1), "1:2.5");
        EXPECT_EQ(cellText(*read, 2), "void");
        EXPECT_EQ(cellText(*read, 3), "1:-4");
        EXPECT_EQ(written(*read), text);
    }
}

TEST_F(ColumnStreamTest, ErrorCellsAreNotWritten) {
    IntegerExtendListVector errorsOnly(1, false);
    setError(errorsOnly, 2, "x");
    // Row 2 is in use, yet nothing is written, not even a head with a count.
    EXPECT_EQ(written(errorsOnly), "") << "no head at all";
    StringExtendListVector column(1, false);
    setString(column, 1, "a");
    setError(column, 2, "b");
    setString(column, 3, "c");
    setError(column, 4, "d");
    std::string text = written(column);
    // The error in row 2 becomes the gap V1, while the one in row 4, behind the last written cell,
    // shortens the count to 3.
    EXPECT_EQ(text, "\n- 3 s \"a\" V1 \"c\"");
    auto read = readBack(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 2), "void");
    EXPECT_EQ(cellText(*read, 3), "s:c");
}

TEST_F(ColumnStreamTest, TextsWithQuotesReadBackUnchanged) {
    StringExtendListVector column(1, true);
    // The text holds both a quote and a backslash, the two characters that could end or distort a
    // quoted text.
    setString(column, 1, "say \"hi\" \\ there");
    setFormula(column, 2, "1+2");
    auto read = readBack(written(column));
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 1), "s:say \"hi\" \\ there");
    EXPECT_EQ(cellText(*read, 2), "formula:1+2");
}

TEST_F(ColumnStreamTest, TypeTextsChooseTheColumnClass) {
    // The type text "o5" also gives a path column, though such a column writes itself as "p".
    auto path = readBack("\n- 2 o5 o \".QqPath.RrPath\" V1\n");
    ASSERT_TRUE(path);
    EXPECT_NE(dynamic_cast<PathvarExtendListVector*>(path.get()), nullptr);
    EXPECT_EQ(cellText(*path, 1), "path:.QqPath.RrPath");
    ConsoleRecorder console;
    // Adds debug messages to the kinds already let through, so that the recorder sees the one
    // expected below.
    setConsoleFilter(getConsoleFilter() | consoleDebug);
    EXPECT_FALSE(readBack("\n- 2 x 1 2\n"));
    EXPECT_NE(console.output.find("Unknown list column data type."), std::string::npos);
}

TEST_F(ColumnStreamTest, PathColumnsWriteWords) {
    PathvarExtendListVector column(1);
    TransientObject value;
    value.setString(".Models.Frame");
    // The value is a string, but the column stores a path: the cell read back below has kind
    // kindPathVar.
    column.assignCell(1, value);
    column.assignCell(3, value);
    setFormula(column, 4, "f");
    std::string text = written(column);
    EXPECT_EQ(text, "\n- 4 p o \".Models.Frame\" V1 o \".Models.Frame\" f \"f\"");
    // The extra keyword shows whether reading stops right behind the formula and consumes nothing
    // that follows.
    auto read = readBack(text + "\nnext");
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 4), "formula:f");
    TransientObject cell;
    read->getCell(3, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
    EXPECT_EQ(cell.getPathVar()->getPath().value_or(""), ".Models.Frame");
    EXPECT_STREQ(reader->peekKeyword(), "next");
}

TEST_F(ColumnStreamTest, ListVariableColumnsWriteTheBlocksOfTheirElements) {
    ObjectExtendListVector column(0, true, ldtList);
    for (auto [row, text] : {std::pair{0, "A"}, std::pair{2, "B"}}) {
        TransientObject cell;
        // Ownership of the new element goes to the column with the cell.
        cell.setOwnedObject(TransientObject::kindListVar, new TestListVar(text), true);
        column.setCell(row, cell);
    }
    setFormula(column, 3, "g");
    std::string text = written(column, 1);
    // Each element is its letter followed by the block it writes itself. The first row is 0, so
    // rows 0 to 3 make a count of 4 and row 1 is the gap.
    EXPECT_EQ(text, "\ncol 1 4 o7 l {\nname \"A\"\n} V1 l {\nname \"B\"\n} f \"g\"");
    // Reading needs a maker for the letter "l"; an element without one is skipped, as the next
    // test shows.
    ListCellElement::registerMaker(
        'l', [] { return static_cast<ListCellElement*>(new TestListVar("")); });
    auto read = readBack(text + "\nnext", 0);
    // Unregistered before the first check that can end the test, so the maker never stays behind
    // for later tests.
    ListCellElement::registerMaker('l', nullptr);
    ASSERT_TRUE(read);
    auto& columnRead = static_cast<ObjectExtendListVector&>(*read);
    ASSERT_NE(columnRead.elementAt(2), nullptr);
    EXPECT_STREQ(columnRead.elementAt(2)->elementText(), "B");
    // An element made while reading must be linked to the column that now holds it.
    EXPECT_EQ(columnRead.elementAt(2)->containingColumn(), &columnRead);
    EXPECT_EQ(cellText(columnRead, 3), "formula:g");
    TestListVar probe("b");
    TransientObject wanted;
    // The probe lives on the stack, so the cell must not own it. It is found by its text, ignoring
    // case: "b" matches "B" in row 2.
    wanted.setOwnedObject(TransientObject::kindListVar, &probe, false);
    EXPECT_EQ(columnRead.find(wanted, nullptr), 2);
    EXPECT_STREQ(reader->peekKeyword(), "next");
}

TEST_F(ColumnStreamTest, ElementsOfAnUnregisteredClassAreSkipped) {
    ConsoleRecorder console;
    // No maker is registered for "t", so its whole block is passed over and the formula takes row
    // 0.
    auto read = readBack("\ncol 1 1 oF t {\ntext \"x\"\n} f \"g\"\nnext", 0);
    ASSERT_TRUE(read);
    EXPECT_EQ(cellText(*read, 0), "formula:g") << "the skipped element does not count";
    EXPECT_NE(console.output.find("Keyword t skipped."), std::string::npos);
    EXPECT_STREQ(reader->peekKeyword(), "next");
}

TEST_F(ColumnStreamTest, DamagedGapsNeverGrowAColumnBeyondItsBound) {
    ConsoleRecorder console;
    // Neither the count nor the gap is taken at its word: the 1 in row 1 is kept, and the 5 behind
    // the huge gap is dropped.
    auto read = readBack("\n- 2147483647 i 1 V2147483000 5\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getUsedCount(), 1);
    EXPECT_NE(console.output.find("Invalid table content skipped."), std::string::npos);
}

} // namespace
