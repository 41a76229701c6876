/*
 * Checks ColumnStore, which holds a list's columns by number, with row names in column 0 and
 * column names in a separate header. The tests fill a store through single-cell writes or from the
 * body of a stream block, change its shape, and then compare cells as short texts along with slot
 * counts, capacities and column numbers. Row 0 of the store is the header, a vector indexed by
 * column number, so reading a name swaps column and row. Stores made without an owner have no
 * format to take types from; the last two tests pass an owner list, which must outlive its stores.
 */
#include "KorvantCore/lists/ColumnStore.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "tests/KorvantCore/lists/ColumnTestSupport.h"
#include "tests/KorvantCore/lists/ListsCore.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ColumnStoreTest : public testing::Test {
protected:
    void SetUp() override { startListsCore(); }

    static void put(ColumnStore& store, std::int32_t column, std::int32_t row, std::int32_t value) {
        TransientObject cell;
        cell.setInteger(value);
        store.setCell(column, row, cell);
    }

    static void putText(ColumnStore& store, std::int32_t column, std::int32_t row,
                        const char* text) {
        TransientObject cell;
        cell.setString(text);
        store.setCell(column, row, cell);
    }

    static std::string cell(const ColumnStore& store, std::int32_t column, std::int32_t row) {
        // The header is one vector with an element for each column, so the column number serves as
        // its row: cell(store, 2, 0) reads header element 2. A store that has no header yet reads
        // void.
        if (row == 0)
            return store.header() ? cellText(*store.header(), column) : "void";
        // An unused slot yields null, so a gap reads as "void", the same as an empty cell in a
        // column that exists. Tests that care about the difference ask for column() itself.
        const ExtendListVector* vector = store.column(column);
        return vector ? cellText(*vector, row) : "void";
    }

    std::string written(const ColumnStore& store) {
        return file.write([&](ObjFileWriter& writer) { store.writeTo(writer); });
    }

    // The store reads the body of an "array" block.
    void readInto(ColumnStore& store, const std::string& body) {
        // The body follows the file header directly, and the closing brace on its own line ends
        // the block. No opening keyword is written, because the store starts reading behind it.
        file.writeText(KeywordTextFile::header("17.2.0") + "\n" + body + "\n}\n");
        store.readFrom(file.read());
    }

    // Each test gets a new fixture object and with it a new KeywordTextFile.
    KeywordTextFile file;
};

TEST_F(ColumnStoreTest, ColumnSlotsGrowByTenAtFirstAndGapsReadVoid) {
    ColumnStore store(nullptr, false);
    // The count is the highest column number plus one, so column 2 alone gives 3 slots, with 0 and
    // 1 empty.
    put(store, 2, 1, 7);
    EXPECT_EQ(store.columnCount(), 3u);
    EXPECT_EQ(store.capacity(), 10u);
    // Column 25 needs 26 slots, and steps of ten from 10 reach 30.
    put(store, 25, 1, 8);
    EXPECT_EQ(store.columnCount(), 26u);
    EXPECT_EQ(store.capacity(), 30u);
    for (std::int32_t c = 3; c < 25; ++c)
        EXPECT_EQ(store.column(c), nullptr) << c;
    EXPECT_EQ(cell(store, 10, 1), "void");
    EXPECT_EQ(cell(store, 25, 1), "i:8");

    ColumnStore full(nullptr, false);
    // Column 9 takes the tenth and last slot, so the insertion has to grow the slots before it can
    // shift columns 2 to 9 up; the value from column 9 must turn up in column 10.
    put(full, 9, 1, 1);
    ASSERT_EQ(full.capacity(), 10u);
    full.insertColumn(2);
    EXPECT_EQ(full.columnCount(), 11u);
    EXPECT_EQ(full.capacity(), 20u);
    EXPECT_EQ(cell(full, 10, 1), "i:1");
}

// Written column by column, a wide list grows its slots by half of what it holds once that is
// more than ten, as rows grow by a quarter: it copies them a few times, not once every ten
// columns.
TEST_F(ColumnStoreTest, ColumnSlotsGrowByHalfOnceTheyAreMany) {
    ColumnStore store(nullptr, false);
    std::vector<std::uint32_t> capacities;
    // Columns start at 1, so slot 0 stays empty and the last count is 20001.
    for (std::int32_t c = 1; c <= 20000; ++c) {
        put(store, c, 1, c);
        if (capacities.empty() || capacities.back() != store.capacity())
            capacities.push_back(store.capacity());
    }
    ASSERT_GE(capacities.size(), 5u);
    // Half of 10 is less than ten, so 10 goes to 20; half of 20 is ten, giving 30; then 30 + 15 =
    // 45 and 45 + 22 = 67, with the half rounded down.
    EXPECT_EQ(std::vector<std::uint32_t>(capacities.begin(), capacities.begin() + 5),
              (std::vector<std::uint32_t>{10, 20, 30, 45, 67}));
    // Going on by half from 67 passes 20001 after about twenty capacities in all, while steps of
    // ten would take 2001. The second bound keeps the spare slots to half of what is needed.
    EXPECT_LE(capacities.size(), 25u);
    EXPECT_LE(store.capacity(), 20001u * 3 / 2);
}

TEST_F(ColumnStoreTest, RemovingAndInsertingColumnsRenumbersTheirFormulas) {
    ColumnStore store(nullptr, false);
    for (std::int32_t c = 0; c < 5; ++c)
        put(store, c, 1, c * 10);
    // The cell hands the formula over as owned, and the raw pointer is kept to watch the same
    // object while its column moves. It must not be deleted here.
    auto* formula = new ListFormula("1 + 1", ldtInteger);
    TransientObject formulaCell;
    formulaCell.setOwnedObject(TransientObject::kindFormula, formula, true);
    store.setCell(4, 3, formulaCell);
    EXPECT_EQ(formula->column(), 4);

    // Columns 3 and 4 move down to 2 and 3. Values are ten times the original column number, so 30
    // in column 2 shows that the old column 3 arrived there. Both the column's own number and the
    // number in its formula must follow.
    store.removeColumn(2);
    EXPECT_EQ(store.columnCount(), 4u);
    EXPECT_EQ(formula->column(), 3);
    EXPECT_EQ(store.column(3)->columnNumber(), 3);
    EXPECT_EQ(cell(store, 2, 1), "i:30");

    // The insertion moves them back up and leaves a null slot at 2, not an empty column object.
    store.insertColumn(2);
    EXPECT_EQ(formula->column(), 4);
    EXPECT_EQ(store.column(2), nullptr);
    EXPECT_EQ(cell(store, 3, 1), "i:30");
    EXPECT_EQ(store.column(3)->columnNumber(), 3);
}

TEST_F(ColumnStoreTest, UsedColumnsAndRowsIgnoreWhatTheyShould) {
    ColumnStore store(nullptr, false);
    EXPECT_EQ(store.lastUsedColumn(), 0);
    EXPECT_EQ(store.maxUsedRows(), 0);
    putText(store, 3, 0, "Price");
    EXPECT_EQ(store.maxUsedRows(), 1) << "a named column counts row 0";
    // Row names make column 0 exist, yet it does not count as a used column or add to
    // maxUsedRowsOfColumns.
    putText(store, 0, 2, "second");
    EXPECT_EQ(store.lastUsedColumn(), 0) << "row names alone";
    EXPECT_EQ(store.maxUsedRowsOfColumns(), 0);
    // A cell in row 5 gives 6 rows counted from row 0, but 5 when only the rows of the columns
    // count.
    put(store, 2, 5, 1);
    EXPECT_EQ(store.lastUsedColumn(), 2);
    EXPECT_EQ(store.maxUsedRows(), 6);
    EXPECT_EQ(store.maxUsedRowsOfColumns(), 5);
}

TEST_F(ColumnStoreTest, ClearingARangeDropsEmptiedColumnsAndTrailingSlots) {
    ColumnStore store(nullptr, false);
    for (std::int32_t c = 1; c <= 4; ++c)
        put(store, c, 1, c);
    putText(store, 2, 0, "named");
    // The arguments are first column, first row, number of columns and number of rows. Column 2
    // held just this one cell, so the column goes with it.
    store.clearRange(2, 1, 1, 1);
    EXPECT_EQ(store.column(2), nullptr);
    EXPECT_EQ(store.columnCount(), 5u) << "an inner column leaves a null slot";
    EXPECT_EQ(cell(store, 2, 0), "s:named") << "the header is not in the range";
    // Columns 3 and 4 empty out, slot 2 is already null, and column 1 still holds a cell, so the
    // count falls from 5 to 2.
    store.clearRange(3, 1, 2, 10);
    EXPECT_EQ(store.columnCount(), 2u) << "two trailing columns and the null slot before them";
    // Three columns from 0 include column 1 and the name of column 2, the last cells left. Row 0
    // lies in this range, unlike in the calls before, so the header is cleared too.
    store.clearRange(0, 0, 3, 3);
    EXPECT_EQ(store.header(), nullptr) << "a header left empty is deleted";
    EXPECT_EQ(store.columnCount(), 0u);
}

TEST_F(ColumnStoreTest, FewerColumnSlotsKeepEveryColumnHoldingCells) {
    ColumnStore store(nullptr, false);
    put(store, 1, 1, 1);
    put(store, 6, 1, 6);
    // Clearing column 6 trims the trailing slots; the next write has to make the column again.
    store.clearRange(6, 1, 1, 1);
    put(store, 6, 1, 6);
    // The argument leaves out column 0, as the last step shows with 12 giving 13 slots. Asking for
    // 2 cannot cut off column 6, so all 7 slots stay.
    store.setColumnCount(2);
    EXPECT_EQ(store.columnCount(), 7u) << "column 6 holds a cell";
    store.clearRange(6, 1, 1, 1);
    EXPECT_EQ(store.columnCount(), 2u);
    // One column besides column 0 makes two slots, and the capacity shrinks to exactly that.
    store.setColumnCount(1);
    EXPECT_EQ(store.columnCount(), 2u) << "column 1 holds a cell";
    EXPECT_EQ(store.capacity(), 2u);
    store.setColumnCount(12);
    EXPECT_EQ(store.columnCount(), 13u);
}

TEST_F(ColumnStoreTest, StreamEntriesCountFromThePreviousColumn) {
    ColumnStore store(nullptr, false);
    // The number -1 marks the header and does not move the count, so "col 0" is the row-name
    // column and "col 2" lies two further on. The header's cells start at element 0, those of a
    // column at row 1; "V1 5" therefore leaves row 1 void and puts 5 in row 2.
    readInto(store, "col -1 2 s \"Name\" \"Price\"\ncol 0 1 s \"first\"\ncol 2 2 i V1 5");
    EXPECT_EQ(cell(store, 0, 0), "s:Name");
    EXPECT_EQ(cell(store, 1, 0), "s:Price");
    EXPECT_EQ(cell(store, 0, 1), "s:first");
    EXPECT_EQ(store.column(1), nullptr);
    EXPECT_EQ(cell(store, 2, 2), "i:5");
    EXPECT_EQ(store.column(2)->columnNumber(), 2);

    std::string text = written(store);
    ColumnStore again(nullptr, false);
    readInto(again, text);
    // Equal cells show that nothing was lost; equal text shows that writing what was read is
    // stable.
    EXPECT_TRUE(ColumnStore::sameCells(store, again)) << text;
    EXPECT_EQ(written(again), text);
}

TEST_F(ColumnStoreTest, DamagedColumnNumbersAreSkipped) {
    ColumnStore store(nullptr, false);
    // The distances -7 and 2000000000 are refused and do not move the count: the first good entry
    // lands in column 1, the second one further in column 2. The unknown keyword at the end adds
    // no column.
    readInto(store, "col -7 1 i 1\ncol 1 1 i 2\ncol 2000000000 1 i 3\ncol 1 1 i 4\nunknown 5");
    EXPECT_EQ(store.header(), nullptr);
    EXPECT_EQ(cell(store, 1, 1), "i:2");
    EXPECT_EQ(cell(store, 2, 1), "i:4")
        << "after a damaged entry the count goes on from the last good one";
    EXPECT_EQ(store.columnCount(), 3u);
}

TEST_F(ColumnStoreTest, WithoutAFormatAColumnTakesTheTypeOfItsFirstValue) {
    ColumnStore store(nullptr, false);
    TransientObject value;
    for (auto [kind, type] : {std::pair{TransientObject::kindReal, ldtReal},
                              std::pair{TransientObject::kindTime, ldtTime},
                              std::pair{TransientObject::kindDate, ldtDate},
                              std::pair{TransientObject::kindLength, ldtLength}}) {
        value.setNumber(kind, 2.0);
        // One past the count is always a new column: the loop uses 1, 3, 5 and 7, so each value
        // types a column of its own and 9 is still free afterwards.
        std::int32_t column = store.columnCount() + 1;
        store.setCell(column, 1, value);
        EXPECT_EQ(store.column(column)->dataType(), type) << int(kind);
    }
    value.setBoolean(true);
    store.setCell(9, 1, value);
    EXPECT_EQ(store.column(9)->dataType(), ldtBoolean);
    EXPECT_EQ(cell(store, 0, 0), "void") << "no header yet";
}

TEST_F(ColumnStoreTest, AnUntypedColumnReadFromAStreamTakesTheTypeOfAValue) {
    ColumnStore store(nullptr, false);
    TransientObject none;
    // Even a void value creates the column, but gives it no data type.
    store.setCell(1, 1, none);
    ASSERT_EQ(store.column(1)->dataType(), ldtNone);
    TransientObject value;
    value.setString("typed");
    // The column takes the type of the value and must still know its number afterwards.
    store.setCellRetyping(1, 2, value);
    EXPECT_EQ(store.column(1)->dataType(), ldtString);
    EXPECT_EQ(cell(store, 1, 2), "s:typed");
    EXPECT_EQ(store.column(1)->columnNumber(), 1);
}

TEST_F(ColumnStoreTest, NamesFindColumnsInTheHeaderAndRowsInTheRowNameColumn) {
    ColumnStore store(nullptr, false);
    putText(store, 1, 0, "Part");
    putText(store, 2, 0, "Count");
    putText(store, 0, 1, "gear");
    putText(store, 0, 2, "shaft");
    TransientObject column;
    TransientObject row;
    // Both lookups ignore case: "COUNT" finds column 2 in the header and "Shaft" finds row 2 in
    // column 0.
    column.setString("COUNT");
    row.setString("Shaft");
    auto found = store.findCellByNames(column, row, nullptr);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (ColumnStore::Cell{2, 2}));
    // Only the row is looked up. Column 7 does not exist, and its number comes back as given.
    auto byRow = store.findRowByName(7, row, nullptr);
    ASSERT_TRUE(byRow);
    EXPECT_EQ(*byRow, (ColumnStore::Cell{7, 2}));
    // A known column name is not enough; a row name that is missing makes the whole lookup fail.
    row.setString("axle");
    EXPECT_FALSE(store.findCellByNames(column, row, nullptr));
    ColumnStore nameless(nullptr, false);
    // With neither header nor row-name column the lookup finds nothing.
    EXPECT_FALSE(nameless.findCellByNames(column, row, nullptr));
}

TEST_F(ColumnStoreTest, ReorderingRowsMovesEveryColumnButNotTheHeader) {
    ColumnStore store(nullptr, false);
    putText(store, 1, 0, "n");
    for (std::int32_t r = 1; r <= 3; ++r) {
        put(store, 1, r, r);
        put(store, 2, r, r * 10);
    }
    // Each entry names the old row that moves to that place: row 1 gets old row 3, row 2 gets old
    // row 1 and row 3 gets old row 2. In column 2 that reads 30, 10, 20.
    const std::int32_t order[] = {3, 1, 2};
    store.reorderRows(order, 3);
    EXPECT_EQ(cell(store, 1, 1), "i:3");
    EXPECT_EQ(cell(store, 2, 2), "i:10");
    EXPECT_EQ(cell(store, 2, 3), "i:20");
    EXPECT_EQ(cell(store, 1, 0), "s:n");
}

TEST_F(ColumnStoreTest, TakingACellEmptiesIt) {
    ColumnStore store(nullptr, false);
    putText(store, 1, 2, "moved");
    TransientObject taken;
    store.takeCell(1, 2, taken);
    EXPECT_STREQ(taken.getString(), "moved");
    EXPECT_EQ(cell(store, 1, 2), "void");
    // Column 8 does not exist. The value still holds "moved" from before, so it must be reset to
    // void, not left alone.
    store.takeCell(8, 2, taken);
    EXPECT_EQ(taken.getKind(), TransientObject::kindVoid);
}

TEST_F(ColumnStoreTest, AFormatTypesNewColumnsAndConformsReadOnes) {
    // Declared before the stores that point to it, so it is destroyed after them.
    TestList owner(nullptr, List::copyMode);
    owner.format()->setColumnDataType(2, ldtInteger);
    ColumnStore store(&owner, false);
    // Names are text, so the header is a string column whatever types the format gives the
    // columns.
    putText(store, 1, 0, "header");
    EXPECT_EQ(store.header()->dataType(), ldtString);
    TransientObject value;
    // The integer column drops the fraction, so 3.9 is stored as 3.
    value.setNumber(TransientObject::kindReal, 3.9);
    store.putCell(2, 1, value);
    EXPECT_EQ(store.column(2)->dataType(), ldtInteger);
    EXPECT_EQ(cell(store, 2, 1), "i:3");

    ColumnStore read(&owner, false);
    // Entries count from the previous column, so "col 1" behind "col 2" is column 3. Reading keeps
    // the real type from the stream until conformToFormat runs.
    readInto(read, "col 2 2 r3 1.5 -2.5\ncol 1 1 i 4");
    ASSERT_EQ(read.column(2)->dataType(), ldtReal);
    read.conformToFormat();
    EXPECT_EQ(read.column(2)->dataType(), ldtInteger);
    // Conversion cuts toward zero: 1.5 becomes 1 and -2.5 becomes -2, not -3.
    EXPECT_EQ(cell(read, 2, 1), "i:1");
    EXPECT_EQ(cell(read, 2, 2), "i:-2");
    EXPECT_EQ(read.column(2)->columnNumber(), 2);
    EXPECT_EQ(read.column(3)->dataType(), owner.format()->getColumnDataType(3));
}

TEST_F(ColumnStoreTest, AHeaderSharedWithTheFormatOriginIsNeitherWrittenNorEditedNorFreed) {
    TestList origin(nullptr, List::copyMode);
    TestList derived(&origin, List::derived);
    // The test makes sense only for a list that uses the format of another; these two checks stop
    // it early if the setup gives something else.
    ASSERT_FALSE(derived.ownsFormat());
    ASSERT_FALSE(derived.format()->columnIndexInContents());
    // The test owns the header. If the store freed it too, the reads after the inner block would
    // touch freed memory and the header would be deleted twice.
    auto originHeader = std::make_unique<StringExtendListVector>(0, false);
    originHeader->setColumnNumber(-1);
    setString(*originHeader, 1, "A");
    setString(*originHeader, 2, "B");
    {
        // The inner block ends the store's life before the header is read again, so its destructor
        // is covered as well.
        ColumnStore store(&derived, false);
        store.shareHeader(originHeader.get());
        EXPECT_FALSE(store.ownsHeader());
        put(store, 1, 1, 5);
        EXPECT_EQ(cell(store, 2, 0), "s:B");
        // On a header of its own the store would shift the names with the columns. The shared one
        // must keep "A" at 1 and "B" at 2.
        store.removeColumn(1);
        store.insertColumn(0);
        EXPECT_EQ(written(store).find("col -1"), std::string::npos);
    }
    EXPECT_EQ(cellText(*originHeader, 1), "s:A");
    EXPECT_EQ(cellText(*originHeader, 2), "s:B");
}

} // namespace
