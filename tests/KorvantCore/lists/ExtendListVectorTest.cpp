/*
 * Checks the typed columns of a list: what a write stores, what find returns, and how the index,
 * the formulas and the error cells follow when rows change. Cells are written through small
 * helpers and mostly read back as text by cellText. Rows count from the first row given to the
 * constructor, while find and a formula's row give positions from 0, so row 2 of a column that
 * starts at row 1 is position 1. Several cases run the same steps on an indexed and an unindexed
 * column, or on every column type, because the outcome must not depend on either.
 */
#include "KorvantCore/lists/BooleanExtendListVector.h"
#include "KorvantCore/lists/ColumnValueIndex.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ObjectExtendListVector.h"
#include "KorvantCore/lists/PathvarExtendListVector.h"
#include "KorvantCore/lists/RealExtendListVector.h"
#include "KorvantCore/lists/StringExtendListVector.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/lists/ColumnTestSupport.h"
#include "tests/KorvantCore/lists/ListsCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

TEST(IntegerColumn, StoresNumbersTruncatedWithinTheIntegerRange) {
    IntegerExtendListVector column(1, false);
    struct Case {
        double value;
        const char* stored;
    };
    // Fractions are cut toward zero, so -3.9 gives -3. Values outside the 32-bit range and NaN
    // leave the cell as it was.
    for (Case c : {Case{3.9, "i:3"}, Case{-3.9, "i:-3"}, Case{2147483647.0, "i:2147483647"},
                   Case{1e10, "i:41"}, Case{-1e10, "i:41"},
                   Case{std::numeric_limits<double>::quiet_NaN(), "i:41"}}) {
        // Each case starts from 41 again, so a refused write shows as 41 and not as the result of
        // the case before.
        setInteger(column, 1, 41);
        setNumber(column, 1, c.value);
        EXPECT_EQ(cellText(column, 1), c.stored) << c.value;
    }
    TransientObject text;
    text.setString("5");
    column.setCell(1, text);
    EXPECT_EQ(cellText(column, 1), "i:41") << "a string changes nothing";
}

TEST(Columns, RowsOutsideTheColumnReadVoid) {
    IntegerExtendListVector column(1, false);
    setInteger(column, 1, 5);
    EXPECT_EQ(cellText(column, 0), "void") << "row 0 of a column that starts at row 1";
    EXPECT_EQ(cellText(column, 2), "void");
    EXPECT_EQ(cellText(column, 1000), "void");
    // A write in front of the first row is dropped without an effect: the used count stays at the
    // one cell of row 1.
    setInteger(column, 0, 9);
    EXPECT_EQ(column.getUsedCount(), 1);
}

TEST(RealColumn, ConvertsWhatItIsGivenAndFindsOnlyNumbersOfItsKinds) {
    // Built without an index, so the first searches go through the cells. The same search is
    // repeated after buildIndex and must give the same position.
    RealExtendListVector column(0, false, ldtReal);
    setBoolean(column, 0, true);
    setInteger(column, 1, 5);
    EXPECT_EQ(cellText(column, 0), "1:0") << "a boolean stores 0";
    EXPECT_EQ(cellText(column, 1), "1:5");
    TransientObject five;
    five.setInteger(5);
    EXPECT_EQ(column.find(five, nullptr), -1) << "an integer is never found in a real column";
    five.setNumber(TransientObject::kindReal, 5.0);
    EXPECT_EQ(column.find(five, nullptr), 1);
    column.buildIndex(true);
    EXPECT_EQ(column.find(five, nullptr), 1);
    // With the index in place, the NaN gets an entry too, although no search can match it.
    setNumber(column, 2, std::numeric_limits<double>::quiet_NaN());
    five.setNumber(TransientObject::kindReal, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(column.find(five, nullptr), -1) << "NaN never matches";
    // NaN compares unequal to itself, so its entry cannot be taken out by looking for an equal
    // key. If it stayed behind, the count would be 3 instead of the 2 for rows 0 and 1.
    column.clearCell(2);
    EXPECT_EQ(column.index()->entryCount(), 2u);
}

TEST(RealColumn, ADateColumnKeepsOnlyTheDatePartOfOtherValues) {
    RealExtendListVector column(0, false, ldtDate);
    // A whole number of days in seconds: 400 days are 34560000. Five hours more make 34578000,
    // which the date-time write cuts back to 34560000 and the date write keeps.
    const double day = 86400.0 * 400;
    setNumber(column, 0, day + 3600.0 * 5, TransientObject::kindDateTime);
    setNumber(column, 1, day + 3600.0 * 5, TransientObject::kindDate);
    TransientObject cell;
    column.getCell(0, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindDate);
    EXPECT_EQ(cell.getNumber(), day);
    column.getCell(1, cell);
    EXPECT_EQ(cell.getNumber(), day + 3600.0 * 5) << "a date is kept as it is";
}

TEST(StringColumn, FindsTextsWithoutLetterCase) {
    // The scan through the cells and the search in the index must agree on ignoring letter case.
    for (bool indexed : {false, true}) {
        StringExtendListVector column(0, indexed);
        setString(column, 1, "Alpha");
        // Rows 0 and 2 stay void. The column starts at row 0, so here the position found equals
        // the row.
        setString(column, 3, "Beta");
        TransientObject wanted;
        wanted.setString("bETA");
        EXPECT_EQ(column.find(wanted, nullptr), 3) << indexed;
        setString(column, 3, "Gamma"); // the old text leaves the index before it is freed
        EXPECT_EQ(column.find(wanted, nullptr), -1) << indexed;
        wanted.setString("GAMMA");
        EXPECT_EQ(column.find(wanted, nullptr), 3) << indexed;
    }
}

TEST(IndexedColumn, AFormulaReplacingAValueTakesItOutOfTheIndex) {
    IntegerExtendListVector column(1, true);
    setInteger(column, 1, 3);
    setInteger(column, 2, 7);
    TransientObject seven;
    seven.setInteger(7);
    ASSERT_EQ(column.find(seven, nullptr), 1);
    // The formula takes the place of the 7 in row 2, and the index entry of that 7 has to go with
    // it. Otherwise find would return a row that no longer holds the value.
    ListFormula* formula = setFormula(column, 2, "a+b");
    EXPECT_EQ(column.find(seven, nullptr), -1);
    EXPECT_EQ(cellText(column, 2), "formula:a+b");
    EXPECT_EQ(formula->column(), 1);
    EXPECT_EQ(formula->row(), 1) << "the position of row 2";
    EXPECT_EQ(formula->resultKind(), TransientObject::kindInteger);
    // The entry left is the 3 of row 1; a formula cell has none.
    EXPECT_EQ(column.index()->entryCount(), 1u);
    // Writing the value back deletes the formula, so the pointer must not be used from here on.
    setInteger(column, 2, 7);
    EXPECT_EQ(column.find(seven, nullptr), 1);
    EXPECT_FALSE(column.hasCellObjects()) << "the formula was deleted with its marks";
}

// Without an index too, a number written over a formula or an error cell takes its place: the
// cell object goes with its mark, and the number reads back.
TEST(Columns, ANumberReplacingACellObjectDeletesItWithItsMark) {
    IntegerExtendListVector integers(1, false);
    RealExtendListVector reals(1, false, ldtReal);
    struct Case {
        ExtendListVector* column;
        const char* seven;
        const char* eight;
    };
    // The same integers are written to both columns; the expected texts differ because the real
    // column converts them to its own kind.
    const Case cases[] = {{&integers, "i:7", "i:8"}, {&reals, "1:7", "1:8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column->getClassName());
        setInteger(*c.column, 1, 3);
        setFormula(*c.column, 2, "a+b");
        setError(*c.column, 3, "e");
        // Confirms that cell objects exist before they are replaced, so that their absence further
        // down means something.
        ASSERT_TRUE(c.column->hasCellObjects());
        setInteger(*c.column, 2, 7);
        // Row 2 was a formula and row 3 an error cell. Both must be replaced before the column has
        // no cell objects left.
        setInteger(*c.column, 3, 8);
        EXPECT_FALSE(c.column->hasCellObjects());
        EXPECT_EQ(cellText(*c.column, 2), c.seven);
        EXPECT_EQ(cellText(*c.column, 3), c.eight);
    }
}

// A formula made elsewhere gives, in its column, results of the column's kind.
TEST(Columns, AFormulaTakesTheResultKindOfItsColumn) {
    struct Case {
        std::unique_ptr<ExtendListVector> column;
        std::uint8_t kind;
    };
    Case cases[] = {
        {std::make_unique<BooleanExtendListVector>(1), TransientObject::kindBoolean},
        {std::make_unique<IntegerExtendListVector>(1, true), TransientObject::kindInteger},
        {std::make_unique<RealExtendListVector>(1, true, ldtTime), TransientObject::kindTime},
        {std::make_unique<StringExtendListVector>(1, true), TransientObject::kindString},
        {std::make_unique<PathvarExtendListVector>(1), TransientObject::kindPathVar},
        {std::make_unique<ObjectExtendListVector>(1, true, ldtTrigger),
         TransientObject::kindTrigger}};
    for (Case& c : cases) {
        // The formula comes with ldtNone, so the result kind and data type checked below can only
        // have been given by the column.
        ListFormula* formula = setFormula(*c.column, 3, "x", ldtNone);
        EXPECT_EQ(formula->resultKind(), c.kind) << c.column->getClassName();
        EXPECT_EQ(formula->resultDataType(), c.column->dataType()) << c.column->getClassName();
        // Row 3 of a column that starts at row 1 is position 2.
        EXPECT_EQ(formula->row(), 2) << c.column->getClassName();
        EXPECT_EQ(cellText(*c.column, 3), "formula:x");
    }
}

TEST(Columns, RemovingAFormulaRowRenumbersTheFormulasBelow) {
    std::unique_ptr<ExtendListVector> columns[] = {
        std::make_unique<BooleanExtendListVector>(1),
        std::make_unique<IntegerExtendListVector>(1, true),
        std::make_unique<RealExtendListVector>(1, true, ldtTime),
        std::make_unique<StringExtendListVector>(1, true),
        std::make_unique<PathvarExtendListVector>(1),
        std::make_unique<ObjectExtendListVector>(1, true, ldtList)};
    for (auto& column : columns) {
        // The formulas are set after the column has its number, and the one below reports it as
        // its own column.
        column->setColumnNumber(4);
        setFormula(*column, 2, "first");
        // This pointer is used through all the row changes: the column moves the formula object
        // along and does not make a new one.
        ListFormula* below = setFormula(*column, 5, "below");
        ASSERT_EQ(below->row(), 4);
        // The removed row holds a formula itself. The one below moves from row 5 to row 4, so its
        // position goes from 4 to 3.
        column->removeRow(2);
        EXPECT_EQ(below->row(), 3) << column->getClassName();
        EXPECT_EQ(below->column(), 4);
        EXPECT_EQ(cellText(*column, 4), "formula:below") << column->getClassName();
        // A row inserted at the top pushes the formula back to row 5, position 4.
        column->insertRow(1);
        EXPECT_EQ(below->row(), 4) << column->getClassName();
        EXPECT_EQ(cellText(*column, 5), "formula:below");
        // Column number -1 swaps the two coordinates: the position 4 becomes the column and the
        // row is 0. Formulas already in the column have to be renumbered as well.
        column->setColumnNumber(-1);
        EXPECT_EQ(below->column(), 4) << "the header of a table: (position, 0)";
        EXPECT_EQ(below->row(), 0);
    }
}

TEST(Columns, ACopyHasNoIndexUntilItBuildsOne) {
    // The 20 rows hold the values 0 to 6 repeatedly. Value 6 is in rows 6, 13 and 20, and the
    // first of them, position 5, must be found.
    IntegerExtendListVector column(1, true);
    for (std::int32_t row = 1; row <= 20; ++row)
        setInteger(column, row, row % 7);
    // The last row is a formula, so the copy has to take over a cell object besides plain numbers.
    setFormula(column, 21, "x");
    std::unique_ptr<IntegerExtendListVector> copy(column.copy());
    EXPECT_EQ(copy->index(), nullptr);
    EXPECT_TRUE(ExtendListVector::sameContents(&column, copy.get()));
    copy->buildIndex(true);
    // Value 7 is not in the column, so the loop also compares a search that finds nothing.
    for (std::int32_t value = 0; value < 8; ++value) {
        TransientObject wanted;
        wanted.setInteger(value);
        EXPECT_EQ(copy->find(wanted, nullptr), column.find(wanted, nullptr)) << value;
    }
    // Row 20 held 20 % 7 = 6 before. The change goes to the copy, whose index is already built.
    setInteger(*copy, 20, 99);
    EXPECT_FALSE(ExtendListVector::sameContents(&column, copy.get()))
        << "equal but for the last value row";
    EXPECT_TRUE(ExtendListVector::sameContents(nullptr, nullptr));
}

TEST(Columns, RowsInsertedAndRemovedKeepTheIndexInStep) {
    StringExtendListVector column(1, true);
    // Each text goes into the row after the last used one, which gives rows 1 to 4.
    for (const char* text : {"a", "b", "c", "d"})
        setString(column, column.getUsedCount() + 1, text);
    // Inserting at row 2 gives a, void, b, c, d. Removing row 4 then takes out c and leaves a,
    // void, b, d.
    column.insertRow(2);
    column.removeRow(4);
    EXPECT_EQ(cellText(column, 1), "s:a");
    EXPECT_EQ(cellText(column, 2), "void");
    EXPECT_EQ(cellText(column, 3), "s:b");
    EXPECT_EQ(cellText(column, 4), "s:d");
    // The index must have followed both moves: b went from position 1 to 2, d from 3 to 4 and back
    // to 3, and c has no entry any more.
    for (auto [text, position] :
         {std::pair{"a", 0}, std::pair{"b", 2}, std::pair{"c", -1}, std::pair{"d", 3}}) {
        TransientObject wanted;
        wanted.setString(text);
        EXPECT_EQ(column.find(wanted, nullptr), position) << text;
    }
    // An insertion beyond the used rows adds no void rows, so the used count stays 4.
    column.insertRow(9); // behind the last used row
    EXPECT_EQ(column.getUsedCount(), 4);
    EXPECT_EQ(column.trackedRow(), 1);
}

TEST(Columns, TakeCellMovesTheContentOut) {
    StringExtendListVector column(1, true);
    setString(column, 1, "kept");
    setFormula(column, 2, "f");
    TransientObject cell;
    // Taking a cell hands its content to the caller, who owns it afterwards. The row becomes void
    // and its index entry goes.
    column.takeCell(1, cell);
    EXPECT_TRUE(cell.ownsValue());
    EXPECT_STREQ(cell.getString(), "kept");
    EXPECT_EQ(cellText(column, 1), "void");
    column.takeCell(2, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindFormula);
    EXPECT_TRUE(cell.ownsValue());
    // Row 2 was the last one with content, so the column is now empty although no row was removed.
    EXPECT_TRUE(column.isEmpty());
    EXPECT_EQ(column.index()->entryCount(), 0u);
}

TEST(Columns, ErrorCellsAreKeptAndReadAsErrors) {
    BooleanExtendListVector column(1);
    setBoolean(column, 1, true);
    setError(column, 2, "yes");
    EXPECT_EQ(cellText(column, 2), "error:yes : ERROR FORMAT!");
    // An error cell has no boolean value. A search for false must pass over it and finds row 2,
    // position 1, once a real false is written there.
    TransientObject falseValue;
    falseValue.setBoolean(false);
    EXPECT_EQ(column.find(falseValue, nullptr), -1) << "an error cell is not a false value";
    setBoolean(column, 2, false);
    EXPECT_EQ(column.find(falseValue, nullptr), 1);
    EXPECT_FALSE(column.hasCellObjects());
}

TEST(Columns, ReorderRowsTakesTheCellsOfTheGivenRows) {
    IntegerExtendListVector column(1, true);
    for (std::int32_t row = 1; row <= 3; ++row)
        setInteger(column, row, row * 10);
    // The array names the source row for each new row: new row 1 takes old row 3. Read as
    // destinations it would give 20, 30, 10 instead.
    const std::int32_t order[] = {3, 1, 2};
    column.reorderRows(order, 3);
    EXPECT_EQ(cellText(column, 1), "i:30");
    EXPECT_EQ(cellText(column, 2), "i:10");
    EXPECT_EQ(cellText(column, 3), "i:20");
    TransientObject ten;
    // The 10 moved from row 1 to row 2, so the index must now give position 1.
    ten.setInteger(10);
    EXPECT_EQ(column.find(ten, nullptr), 1);
}

TEST(PathColumn, AssignsConvertedValuesAndNeverReadsCellObjectsAsPaths) {
    // Has to run before the paths are used; the other column tests do without it.
    startListsCore();
    PathvarExtendListVector column(1);
    TransientObject value;
    value.setString(".Models.Frame");
    // assignCell converts the string into a path. For an integer the two ways of writing differ:
    // setCell ignores it, assignCell stores a void path.
    column.assignCell(1, value);
    ASSERT_EQ(column.getUsedCount(), 1);
    TransientObject cell;
    column.getCell(1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
    EXPECT_EQ(cell.getPathVar()->getPath().value_or(""), ".Models.Frame");
    value.setInteger(3);
    column.setCell(1, value);
    column.getCell(1, cell);
    EXPECT_EQ(cell.getKind(), TransientObject::kindPathVar) << "setCell of an integer: unchanged";
    column.assignCell(2, value);
    column.getCell(2, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar);
    EXPECT_TRUE(cell.getPathVar()->isVoid()) << "assignCell of an integer: a void path";
    // Row 3 now holds a formula next to two paths. Copying and clearing must treat it as a cell
    // object and not as a path.
    setFormula(column, 3, "f");
    std::unique_ptr<PathvarExtendListVector> copy(column.copy());
    EXPECT_EQ(cellText(*copy, 3), "formula:f");
    // Clears a path, a void path and a formula in one range.
    copy->clearCells(1, 3);
    EXPECT_TRUE(copy->isEmpty());
}

TEST(ObjectColumn, TheIndexKeepsItsOwnKeyWhenAnElementIsRenamed) {
    {
        // The column lives in an inner block so that it is destroyed, with the element it still
        // owns, before the last check of the live count.
        ObjectExtendListVector column(1, true, ldtList);
        auto* first = new TestListVar("Parts");
        auto* second = new TestListVar("Orders");
        for (auto [row, element] : {std::pair{1, first}, std::pair{2, second}}) {
            TransientObject cell;
            // The true hands the ownership to the cell, and setCell passes it on to the column, so
            // the test does not delete these elements itself.
            cell.setOwnedObject(TransientObject::kindListVar, element, true);
            column.setCell(row, cell);
        }
        EXPECT_EQ(first->containingColumn(), &column);
        TestListVar probe("orders");
        TransientObject wanted;
        // The probe is a local variable, so it is passed without ownership. It is a different
        // object from the stored element and matches by its name, ignoring letter case.
        wanted.setOwnedObject(TransientObject::kindListVar, &probe, false);
        EXPECT_EQ(column.find(wanted, nullptr), 1);
        // Renamed without telling the column: the index still holds its copy of the old text.
        second->rename("Renamed and longer than before, so the old text is reallocated");
        EXPECT_EQ(column.find(wanted, nullptr), 1);
        // rekey replaces the old text in the index by the element's present name, so the search
        // for the old name fails and one for the new name succeeds.
        column.rekey(second);
        EXPECT_EQ(column.find(wanted, nullptr), -1);
        probe.rename("RENAMED and longer than before, so the old text is reallocated");
        EXPECT_EQ(column.find(wanted, nullptr), 1);
        // Renamed again without rekey: removing the row still takes the entry out.
        second->rename("x");
        // The index still has the long name while the element is called x, so the entry cannot be
        // found through the element's current name.
        column.removeRow(2);
        EXPECT_EQ(column.index()->entryCount(), 1u);
        // The two left alive are the element in row 1 and the local probe.
        EXPECT_EQ(TestListVar::live, 2) << "the removed element was deleted";
        EXPECT_EQ((column.cellOf(first)), (std::pair<std::int32_t, std::int32_t>{1, 1}));
    }
    EXPECT_EQ(TestListVar::live, 0);
}

TEST(ObjectColumn, CellOfTheHeaderColumnGivesThePositionAsColumn) {
    ObjectExtendListVector column(0, false, ldtTable);
    column.setColumnNumber(-1);
    auto* element = new TestListVar("t");
    TransientObject cell;
    cell.setOwnedObject(TransientObject::kindListVar, element, true);
    column.setCell(4, cell);
    EXPECT_EQ((column.cellOf(element)), (std::pair<std::int32_t, std::int32_t>{4, 0}));
    // The same name is not enough here: cellOf looks for this very object and gives -1, -1 when
    // the column does not hold it.
    TestListVar other("t");
    EXPECT_EQ((column.cellOf(&other)), (std::pair<std::int32_t, std::int32_t>{-1, -1}));
}

} // namespace
