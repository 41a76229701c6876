/*
 * Moves elements between an array value and table cells in both directions. The writing members
 * check the table's fixed size first and then share writeElements(); the reading members first
 * settle the array's size and then pass each cell through readCell(). Failures are reported by
 * setting an error on the result value, which is left untouched on success. Size and range errors
 * come before the first cell is moved, while a conversion error is set after the last one.
 */
#include "KorvantCore/script/ArrayTableExchange.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueAssignment.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>

namespace {

using T = TransientObject;

// The fixed column or row count of the table's format, 0 for none.
std::int32_t fixedColumns(const List& table) {
    // A table without a format, or with a maximum of 0, counts as unbounded, so callers test for a
    // nonzero answer before they compare with it.
    const ListFormat* format = table.format();
    return format && format->maxColumn() > 0 ? format->maxColumn() : 0;
}

std::int32_t fixedRows(const List& table) {
    const ListFormat* format = table.format();
    return format && format->maxRow() > 0 ? format->maxRow() : 0;
}

// The element kind's zero: what an element holds that a cell could not fill.
void zeroOf(std::uint8_t kind, T& zero) {
    switch (kind) {
    case T::kindInteger:
        zero.setInteger(0);
        return;
    case T::kindBoolean:
        zero.setBoolean(false);
        return;
    case T::kindString:
        zero.setString("");
        return;
    case T::kindPathVar:
    case T::kindAny:
        zero.setVoid();
        return;
    default:
        zero.setNumber(static_cast<T::Kind>(kind), 0);
        return;
    }
}

// The cell into element `position`; false when the cell is not void and does not convert,
// and the element then holds its zero.
bool readCell(List& table, std::int32_t column, std::int32_t row, T& array, std::int32_t position,
              NwObj* location) {
    T cell;
    table.getEvaluatedCell(column, row, cell);
    if (!ValueAssignment::storeElement(array, position, cell, location).error)
        return true;
    // The failed store is followed by a second one with the zero, so the element does not keep
    // what it held before the copy.
    T zero;
    zeroOf(array.elementKind(), zero);
    ValueAssignment::storeElement(array, position, zero, location);
    // A void cell is an empty one, not a mismatch: it yields the zero without making the whole
    // copy report an error.
    return cell.getKind() == T::kindVoid;
}

void writeElements(const T& array, List& table, std::int32_t column, std::int32_t row,
                   bool asColumn) {
    const std::int32_t width = array.firstSize();
    // A one-dimensional array has a second size of 0, which must count as one row or the loops
    // would write nothing.
    const std::int32_t height = std::max<std::int32_t>(array.secondSize(), 1);
    table.makeOwn(List::contentsPart);
    T element;
    for (std::int32_t j = 0; j < height; ++j)
        for (std::int32_t i = 0; i < width; ++i) {
            ArrayElement::read(array, j * width + i, element);
            if (asColumn)
                table.setCell(column, row + i, element, false);
            else
                table.setCell(column + i, row + j, element, false);
        }
    // The cells are set one by one and the change is announced once, after the last of them.
    table.notifyChanged(-1, -1, List::cellWriteKinds);
}

} // namespace

void ArrayTableExchange::copyToTable(const T& array, List& table, std::int32_t column,
                                     std::int32_t row, const char* member, T& result) {
    const std::int32_t width = array.firstSize();
    const std::int32_t height = std::max<std::int32_t>(array.secondSize(), 1);
    // Column 0 and row 0 are accepted here, unlike in copyToColumn(), which begins at column 1.
    if (column < 0 || row < 0) {
        result.setErrorId(indexOutOfRangeMessage);
        return;
    }
    // The last column written is width + column - 1: three elements from column 4 on reach column
    // 6, so a table fixed at 5 columns refuses them. The rows are tested the same way below.
    if (fixedColumns(table) && fixedColumns(table) < width + column - 1) {
        result.setErrorIdArg(tooManyColumnsMessage, MsgArg::fromString(member));
        return;
    }
    if (fixedRows(table) && fixedRows(table) < height + row - 1) {
        result.setErrorIdArg(tooManyRowsMessage, MsgArg::fromString(member));
        return;
    }
    writeElements(array, table, column, row, false);
}

void ArrayTableExchange::copyToColumn(const T& array, List& table, std::int32_t column,
                                      const char* member, T& result) {
    if (column < 1 || (fixedColumns(table) && column > fixedColumns(table))) {
        result.setErrorId(indexOutOfRangeMessage);
        return;
    }
    // Writing starts at row 1, so the number of elements is also the last row needed.
    if (fixedRows(table) && array.firstSize() > fixedRows(table)) {
        result.setErrorIdArg(tooManyRowsMessage, MsgArg::fromString(member));
        return;
    }
    writeElements(array, table, column, 1, true);
}

void ArrayTableExchange::copyFromTable(T& array, List& table, std::int32_t column1,
                                       std::int32_t row1, std::int32_t column2, std::int32_t row2,
                                       NwObj* location, T& result) {
    // Both ends belong to the rectangle, so columns 2 to 4 give a width of 3. Reversed corners
    // give 0 instead of a negative size.
    const std::int32_t width = std::max(column2 - column1 + 1, 0);
    const std::int32_t height = std::max(row2 - row1 + 1, 0);
    const bool oneDimensional = array.secondSize() == 0;
    const std::int32_t arrayHeight = oneDimensional ? 1 : array.secondSize();
    if (array.firstSize() != width || arrayHeight != height) {
        if (!(oneDimensional && array.openSize() && height == 1)) {
            result.setErrorId(arraySizeMessage);
            return;
        }
        // Resizing has to precede the reading, since readCell() stores into positions up to width
        // - 1.
        array.resizeArray(width);
    }
    bool converted = true;
    // readCell() stands before the && so that it still runs after an earlier cell has failed;
    // swapped, the first mismatch would leave the remaining elements unread.
    for (std::int32_t j = 0; j < height; ++j)
        for (std::int32_t i = 0; i < width; ++i)
            converted =
                readCell(table, column1 + i, row1 + j, array, j * width + i, location) && converted;
    if (!converted)
        result.setErrorId(typeMismatchMessage);
}

void ArrayTableExchange::copyFromColumn(T& array, List& table, std::int32_t column, NwObj* location,
                                        T& result) {
    // Column 0 can be read only when the table's format has a row index.
    const bool rowNames = table.format() && table.format()->hasRowIndex();
    if (column < 0 || (column == 0 && !rowNames) ||
        (fixedColumns(table) && column > fixedColumns(table))) {
        result.setErrorId(indexOutOfRangeMessage);
        return;
    }
    // The filled rows: those up to the last that holds a value in the column.
    std::int32_t rows = 0;
    T cell;
    // The search runs upwards from the last used row and stops at the first cell that is not void.
    // Values in rows 1 and 4 give 4 rows, with the void cells between them counted; an empty
    // column gives 0.
    for (std::int32_t row = table.lastUsedRow(); row >= 1 && rows == 0; --row) {
        table.getCell(column, row, cell);
        if (cell.getKind() != T::kindVoid)
            rows = row;
    }
    // An open array shrinks as well as grows here, down to no elements for an empty column, while
    // a fixed one must match the row count exactly.
    if (array.firstSize() != rows) {
        if (!array.openSize()) {
            result.setErrorId(arraySizeMessage);
            return;
        }
        array.resizeArray(rows);
    }
    bool converted = true;
    // Table rows count from 1 and array positions from 0, hence row - 1.
    for (std::int32_t row = 1; row <= rows; ++row)
        converted = readCell(table, column, row, array, row - 1, location) && converted;
    if (!converted)
        result.setErrorId(typeMismatchMessage);
}
