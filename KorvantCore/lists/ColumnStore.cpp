/*
 * Keeps the cells of a list column by column, with the column names of row 0 in a separate header
 * vector that may be shared with the format. Cell writes create a missing column on demand, typed
 * by the format or, without one, by the value. They then report the column's old and new length,
 * from which the longest length and the last used column are kept up without a pass over the
 * columns. Changes that can move or resize columns in other ways mark these figures unknown, and
 * the next query counts them again.
 */
#include "KorvantCore/lists/ColumnStore.h"

#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace {

using Value = TransientObject;

// Data columns start at row 1; the header's element c is column c.
constexpr std::uint8_t dataFirstRow = 1;
constexpr std::uint8_t headerFirstRow = 0;
// Stands in for a column number where the header is created, replaced, written or read.
constexpr std::int32_t headerNumber = -1;
// The column array grows by at least this many slots and by half of what it holds, so that a
// list written column by column copies each slot a few times on the whole, as its rows do.
constexpr std::uint64_t capacityStep = 10;

bool isVoid(const Value& value) {
    return value.getKind() == Value::kindVoid;
}

// The column type of a value when no format decides it.
std::uint8_t columnTypeOfValue(const Value& value) {
    // A magnitude goes into an integer column. A list value with a null pointer counts as a table,
    // as does a list variable.
    switch (value.getKind()) {
    case Value::kindMagnitude:
        return ldtInteger;
    case Value::kindList:
        return value.getPointer() ? List::dataTypeOfValue(value) : std::uint8_t{ldtTable};
    case Value::kindListVar:
        return ldtTable;
    default:
        return List::dataTypeOfValue(value);
    }
}

// One past the last row a column uses (0 for a missing one).
std::int32_t usedLength(const ExtendListVector* column) {
    if (!column || column->isEmpty())
        return 0;
    // With first row 1, a column using rows 1 to 3 gives 3 + 1 = 4; a header using elements 0 to 2
    // gives 3. An empty column gives 0, not its first row.
    return column->getUsedCount() + column->firstRow();
}

} // namespace

ColumnStore::ColumnStore(List* owner, bool frontInsertMode)
    : frontInsertMode_(frontInsertMode), owner_(owner) {}

ColumnStore::~ColumnStore() {
    for (std::uint32_t c = 0; c < capacity_; ++c)
        delete columns_[c];
    delete[] columns_;
    // The answer depends on the owner and its format, so an owner that is set must still be alive
    // here, and so must its format.
    if (ownsHeader())
        delete header_;
}

void ColumnStore::setOwner(List* owner) {
    owner_ = owner;
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            columns_[c]->setOwner(owner);
    // Ownership is judged by the new owner, which is already set. A shared header keeps the owner
    // it has.
    if (header_ && ownsHeader())
        header_->setOwner(owner);
}

// The header belongs to the store unless the list uses a format it does not own and that format
// does not keep the column index in the contents. Code that changes or deletes the header has to
// ask this first, or it would alter a header that others use.
bool ColumnStore::ownsHeader() const {
    if (!owner_ || owner_->ownsFormat() || !owner_->format())
        return true;
    return owner_->format()->columnIndexInContents();
}

// Cells.

void ColumnStore::getCell(std::int32_t column, std::int32_t row, TransientObject& out) const {
    // Row 0 swaps the roles: the column number becomes the position in the header, so column 2,
    // row 0 is the header's element 2.
    if (row == 0) {
        if (header_)
            header_->getCell(column, out);
        else
            out.setVoid();
        return;
    }
    if (const ExtendListVector* store = this->column(column))
        store->getCell(row, out);
    else
        out.setVoid();
}

// The column number must not be negative. The returned reference stays good when the slot array
// grows, since growing moves the pointers and not the columns. The value matters only for the type
// of a column created without a format.
ExtendListVector& ColumnStore::columnForWrite(std::int32_t column, const TransientObject& value) {
    // A column the store counts has its slot: most writes go into one.
    if (static_cast<std::uint32_t>(column) >= columnCount_)
        growColumns(column);
    if (!columns_[column])
        columns_[column] = createColumnFor(column, true, value);
    return *columns_[column];
}

ExtendListVector& ColumnStore::headerForWrite(const TransientObject& value) {
    if (!header_)
        header_ = createColumnFor(headerNumber, false, value);
    return *header_;
}

bool ColumnStore::setCell(std::int32_t column, std::int32_t row, TransientObject& value) {
    if (row == 0)
        return headerForWrite(value).setCell(column, value);
    ExtendListVector& target = columnForWrite(column, value);
    // Taken after the column exists, so a new one starts from 0: a first write to row 5 is
    // reported as a change from 0 to 6.
    std::int32_t before = usedLength(&target);
    bool stored = target.setCell(row, value);
    noteLength(column, before, usedLength(&target));
    return stored;
}

bool ColumnStore::putCell(std::int32_t column, std::int32_t row, TransientObject& value) {
    // Takes the same path as setCell, but stores through assignCell. The header's length is not
    // reported, since it has no part in the kept figures.
    if (row == 0)
        return headerForWrite(value).assignCell(column, value);
    ExtendListVector& target = columnForWrite(column, value);
    std::int32_t before = usedLength(&target);
    bool stored = target.assignCell(row, value);
    noteLength(column, before, usedLength(&target));
    return stored;
}

void ColumnStore::setCellRetyping(std::int32_t column, std::int32_t row, TransientObject& value) {
    // A formula does not settle the type of an untyped column, so the column stays as it is and
    // the formula is stored into it.
    if (value.getKind() != Value::kindFormula) {
        if (row == 0 && header_ && header_->dataType() == ldtNone) {
            header_ = retyped(header_, headerNumber, false, value);
        } else if (row != 0 && this->column(column) && columns_[column]->dataType() == ldtNone) {
            // The length must be read before retyped() deletes the old column.
            std::int32_t before = usedLength(columns_[column]);
            columns_[column] = retyped(columns_[column], column, true, value);
            noteLength(column, before, usedLength(columns_[column]));
        }
    }
    setCell(column, row, value);
}

// Moves the cells into a new column created for `value` and deletes the old one, so the caller
// must put the result in the old one's slot.
ExtendListVector* ColumnStore::retyped(ExtendListVector* old, std::int32_t column, bool dataColumn,
                                       const TransientObject& value) {
    ExtendListVector* typed = createColumnFor(column, dataColumn, value);
    Value element;
    std::int32_t first = old->firstRow();
    for (std::int32_t row = first; row < first + old->getUsedCount(); ++row) {
        old->takeCell(row, element);
        if (!isVoid(element))
            typed->setCell(row, element);
        element.setVoid();
    }
    delete old;
    return typed;
}

void ColumnStore::takeCell(std::int32_t column, std::int32_t row, TransientObject& out) {
    if (row == 0) {
        if (header_)
            header_->takeCell(column, out);
        else
            out.setVoid();
        return;
    }
    ExtendListVector* source = this->column(column) ? columns_[column] : nullptr;
    if (!source) {
        out.setVoid();
        return;
    }
    // Taking the last cell shortens the column, so the change is reported as for a write. A column
    // that becomes empty keeps its slot.
    std::int32_t before = usedLength(source);
    source->takeCell(row, out);
    noteLength(column, before, usedLength(source));
}

// Lookups by name.

std::optional<std::int32_t> ColumnStore::findColumnByName(const TransientObject& columnName,
                                                          NwObj* context) const {
    if (!header_)
        return std::nullopt;
    std::int32_t position = header_->find(columnName, context);
    if (position < 0)
        return std::nullopt;
    // find() gives a position counted from the vector's first row; adding that row turns it into a
    // column number.
    return position + header_->firstRow();
}

std::optional<ColumnStore::Cell> ColumnStore::findRowByName(std::int32_t column,
                                                            const TransientObject& rowName,
                                                            NwObj* context) const {
    const ExtendListVector* names = this->column(rowNameColumn_);
    if (!names)
        return std::nullopt;
    std::int32_t position = names->find(rowName, context);
    if (position < 0)
        return std::nullopt;
    // Position 3 in row names that start at row 1 is row 4. The column is passed through without a
    // check that it exists.
    return Cell{column, position + names->firstRow()};
}

std::optional<ColumnStore::Cell> ColumnStore::findCellByNames(const TransientObject& columnName,
                                                              const TransientObject& rowName,
                                                              NwObj* context) const {
    std::optional<std::int32_t> column = findColumnByName(columnName, context);
    if (!column)
        return std::nullopt;
    // The row names are searched only when the column name was found.
    return findRowByName(*column, rowName, context);
}

// Structure.

void ColumnStore::growColumns(std::int32_t column) {
    // Raises the count so that the column has a slot; it never lowers it. Slots from the count up
    // to the capacity are null, which lets the count grow without clearing anything.
    columnCount_ = std::max(columnCount_, static_cast<std::uint32_t>(column) + 1);
    if (capacity_ >= columnCount_)
        return;
    std::uint64_t capacity = capacity_;
    // From nothing the capacity goes to 10, 20, 30 and then 45, where half of 30 exceeds the step
    // of 10. The sum is kept in 64 bits so that it cannot wrap before it is limited.
    while (capacity < columnCount_)
        capacity += std::max(capacityStep, capacity / 2);
    capacity = std::min<std::uint64_t>(capacity, std::numeric_limits<std::uint32_t>::max());
    // The parentheses set the new slots to null; without them the slots behind the copied ones
    // would hold garbage pointers.
    auto** grown = new ExtendListVector*[capacity]();
    std::copy(columns_, columns_ + capacity_, grown);
    delete[] columns_;
    columns_ = grown;
    capacity_ = static_cast<std::uint32_t>(capacity);
}

// Takes `n` as the highest column number, so n + 1 slots are wanted: 3 keeps columns 0 to 3.
// Shrinking deletes empty columns only, which leaves the longest length and the last used column
// as they were.
void ColumnStore::setColumnCount(std::int32_t n) {
    if (n < 0)
        n = 0;
    if (static_cast<std::uint32_t>(n) >= columnCount_) {
        growColumns(n);
        return;
    }
    std::uint32_t end = capacity_;
    while (end > static_cast<std::uint32_t>(n) + 1) {
        ExtendListVector*& slot = columns_[end - 1];
        // A column with cells stops the cut. With capacity 10, n = 3 and cells in column 6, the
        // end goes from 10 to 7 and seven slots stay.
        if (slot && !slot->isEmpty())
            break;
        delete slot;
        slot = nullptr;
        --end;
    }
    auto** shrunk = new ExtendListVector*[end]();
    std::copy(columns_, columns_ + end, shrunk);
    delete[] columns_;
    columns_ = shrunk;
    capacity_ = end;
    columnCount_ = end;
}

void ColumnStore::removeColumn(std::int32_t column) {
    // The header's rows are the columns, so its element goes too. This comes before the range
    // check because a name can stand over a column that has no slot.
    if (header_ && ownsHeader())
        header_->removeRow(column);
    if (static_cast<std::uint32_t>(column) >= columnCount_)
        return;
    // Removing the row names makes the first data column theirs; the columns behind move.
    if (column == 0)
        forgetLongest();
    // The length is reported before the delete, while it can still be read.
    noteLength(column, usedLength(columns_[column]), 0);
    forgetLastUsed();
    delete columns_[column];
    for (std::uint32_t c = column; c + 1 < columnCount_; ++c) {
        columns_[c] = columns_[c + 1];
        if (columns_[c])
            columns_[c]->setColumnNumber(static_cast<std::int32_t>(c));
    }
    // The last pointer now also stands one slot lower, or was just deleted. Clearing its slot
    // keeps two slots from owning one column and keeps the slots behind the count null.
    columns_[--columnCount_] = nullptr;
}

void ColumnStore::insertColumn(std::int32_t column) {
    // The row names moved behind the new column become a data column; the columns behind move.
    if (column == 0)
        forgetLongest();
    forgetLastUsed();
    if (static_cast<std::uint32_t>(column) < columnCount_) {
        if (columnCount_ == capacity_) {
            // Grows the array by one step; the count is raised below.
            growColumns(static_cast<std::int32_t>(capacity_));
            // Takes back the count that growColumns raised. With 10 slots all in use it made the
            // count 11 and the capacity 20; the shift below has to start from 10.
            --columnCount_;
        }
        // Runs from the back so that no pointer is overwritten before it has moved.
        for (std::uint32_t c = columnCount_; c > static_cast<std::uint32_t>(column); --c) {
            columns_[c] = columns_[c - 1];
            if (columns_[c])
                columns_[c]->setColumnNumber(static_cast<std::int32_t>(c));
        }
        // The old pointer has moved one slot up; leaving it here too would delete the column
        // twice.
        columns_[column] = nullptr;
        ++columnCount_;
    }
    if (header_ && ownsHeader())
        header_->insertRow(column);
}

void ColumnStore::clearRange(std::int32_t column, std::int32_t row, std::int32_t columns,
                             std::int32_t rows) {
    // A shared header is left alone, even when the range covers row 0.
    if (row == 0 && header_ && ownsHeader()) {
        header_->clearCells(column, columns);
        if (header_->isEmpty())
            deleteHeader();
    }
    // Row 0 is the header's; the columns start at row 1.
    std::int32_t firstRow = std::max(row, std::int32_t{dataFirstRow});
    // The header's row is taken off the count: row 0 with 3 rows becomes rows 1 and 2. A range of
    // row 0 alone gives 0 and clears no data cells.
    std::int32_t count = rows - (firstRow - row);
    // Added in 64 bits, so that a very large number of columns ends at the count instead of
    // wrapping.
    std::uint32_t end =
        std::min<std::uint64_t>(columnCount_, static_cast<std::uint64_t>(column) + columns);
    for (std::uint32_t c = column; c < end; ++c) {
        ExtendListVector*& slot = columns_[c];
        if (!slot)
            continue;
        std::int32_t before = usedLength(slot);
        if (count > 0)
            slot->clearCells(firstRow, count);
        // Columns found empty are deleted even if this call cleared nothing in them.
        if (slot->isEmpty()) {
            delete slot;
            slot = nullptr;
        }
        // The slot may be null by now, which counts as length 0.
        noteLength(static_cast<std::int32_t>(c), before, usedLength(slot));
    }
    dropTrailingNullSlots();
}

// Takes ownership of the new column and deletes the old one, so the column passed must not be the
// one already in that place. Null is allowed and leaves the place empty.
void ColumnStore::replaceColumn(std::int32_t number, ExtendListVector* column) {
    if (number == headerNumber) {
        if (ownsHeader())
            delete header_;
        header_ = column;
        return;
    }
    growColumns(number);
    noteLength(number, usedLength(columns_[number]), usedLength(column));
    delete columns_[number];
    columns_[number] = column;
}

void ColumnStore::dropTrailingNullSlots() {
    // Lowers the count but keeps the array. An empty column that still exists ends the loop, as a
    // filled one does.
    while (columnCount_ > 0 && !columns_[columnCount_ - 1])
        --columnCount_;
}

// Deletes without asking whether the header is shared; the caller has to know that it is the
// store's own.
void ColumnStore::deleteHeader() {
    delete header_;
    header_ = nullptr;
}

void ColumnStore::replaceHeaderByShared(ExtendListVector* header) {
    // The old header is deleted unless it is the one passed, so a different one must belong to the
    // store. The new one is borrowed if ownsHeader() is false afterwards.
    if (header_ != header)
        deleteHeader();
    header_ = header;
}

void ColumnStore::clearColumns() {
    for (std::uint32_t c = 0; c < columnCount_; ++c) {
        delete columns_[c];
        columns_[c] = nullptr;
    }
    columnCount_ = 0;
    longest_ = 0;
    atLongest_ = 0;
    // With no columns the figures are known to be 0, so nothing has to be counted later.
    longestKnown_ = true;
    lastUsed_ = 0;
    lastUsedKnown_ = true;
    // The header goes only when the format keeps the column index in the contents; otherwise the
    // column names outlive the clearing.
    if (header_ && owner_ && owner_->format() && owner_->format()->columnIndexInContents())
        deleteHeader();
}

void ColumnStore::reorderRows(const std::int32_t* order, std::int32_t n) {
    // The row names are column 0 and are reordered with the data, so names and rows stay together.
    // The header is not touched.
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            columns_[c]->reorderRows(order, n);
    forgetExtents();
}

void ColumnStore::insertRow(std::int32_t row) {
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            columns_[c]->insertRow(row);
    // The columns may each change length differently, so the figures are dropped rather than
    // corrected column by column.
    forgetExtents();
}

void ColumnStore::removeRow(std::int32_t row) {
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            columns_[c]->removeRow(row);
    forgetExtents();
}

// The step may change lengths in ways not known here, hence the figures are forgotten. The header
// is not visited.
void ColumnStore::forEachColumn(void (ExtendListVector::*step)()) {
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            (columns_[c]->*step)();
    forgetExtents();
}

void ColumnStore::reserveRows(std::int32_t n, std::int32_t firstColumn) {
    Value none;
    for (std::uint32_t c = std::max(firstColumn, 0); c < columnCount_; ++c) {
        // Missing columns are created so that they get their room as well. Without a format their
        // type follows from a void value.
        if (!columns_[c])
            columns_[c] = createColumnFor(static_cast<std::int32_t>(c), true, none);
        columns_[c]->reserveRows(n);
    }
}

void ColumnStore::copyHeaderFrom(const ExtendListVector* source) {
    // Drops the old pointer without deleting it, so a header the store owns must be gone before
    // this call.
    header_ = nullptr;
    if (!source)
        return;
    std::int32_t end = std::max(source->getUsedCount() + source->firstRow(),
                                static_cast<std::int32_t>(columnCount_));
    Value element;
    Value copy;
    for (std::int32_t i = 0; i < end; ++i) {
        // Void elements are skipped, so a source without names leaves the store without a header.
        // Without a format the first element that is not void decides the header's type.
        source->getCell(i, element);
        if (isVoid(element))
            continue;
        copy.assignDetached(element);
        copy.makeOwned();
        headerForWrite(copy).setCell(i, copy);
        copy.setVoid();
    }
}

// Queries.

std::int32_t ColumnStore::lastUsedColumn() const {
    if (!lastUsedKnown_) {
        lastUsed_ = lastUsedColumnByPass();
        lastUsedKnown_ = true;
    }
    // Builds with assertions repeat the pass here, which catches a change to a column that was not
    // reported.
    assert(lastUsed_ == lastUsedColumnByPass() && "a column filled or emptied was missed");
    return lastUsed_;
}

std::int32_t ColumnStore::lastUsedColumnByPass() const {
    // Stops above column 0, so the result 0 means that no data column has cells, whether or not
    // there are row names.
    for (std::uint32_t c = columnCount_; c > 1; --c)
        if (columns_[c - 1] && !columns_[c - 1]->isEmpty())
            return static_cast<std::int32_t>(c - 1);
    return 0;
}

std::int32_t ColumnStore::columnLength(std::int32_t number) const {
    return usedLength(column(number));
}

std::int32_t ColumnStore::headerLength() const {
    return usedLength(header_);
}

std::int32_t ColumnStore::maxUsedRows() const {
    std::int32_t named = header_ && !header_->isEmpty() ? 1 : 0;
    // The row names are asked separately because the longest data column is counted from column 1.
    // Column names alone make 1 row.
    return std::max({named, columnLength(0), longestDataColumn()});
}

// Each change of a data column's length has to come through here or be followed by forgetting the
// figures. Column 0 and the header are left out, since neither figure covers them.
void ColumnStore::noteLength(std::int32_t column, std::int32_t before, std::int32_t after) {
    if (column < 1 || before == after)
        return;
    // Emptying another column than the last used one cannot change which is last.
    if (lastUsedKnown_ && after == 0 && column == lastUsed_)
        lastUsedKnown_ = false;
    // With two columns of length 6, one shrinking to 4 lowers the number at the longest to 1 and 6
    // still holds. When the second shrinks too, the next longest is unknown and is counted on
    // demand.
    if (longestKnown_ && after < longest_ && before == longest_) {
        if (--atLongest_ == 0)
            longestKnown_ = false;
        return;
    }
    noteGrowth(column, before, after);
}

void ColumnStore::countLongest() const {
    longest_ = 0;
    atLongest_ = 0;
    for (std::uint32_t c = 1; c < columnCount_; ++c) {
        std::int32_t length = usedLength(columns_[c]);
        if (length > longest_) {
            longest_ = length;
            atLongest_ = 1;
        } else if (length == longest_ && length > 0) {
            // Lengths 4, 6 and 6 give a longest of 6 held by 2 columns. Empty columns are not
            // counted, so a longest of 0 goes with a number of 0.
            ++atLongest_;
        }
    }
    longestKnown_ = true;
}

std::int32_t ColumnStore::countedLongestDataColumn() const {
    if (!longestKnown_)
        countLongest();
#ifndef NDEBUG
    // Debug builds count again and compare both figures, because a wrong number of longest columns
    // would only show after a later shrink.
    const std::int32_t kept = longest_;
    const std::uint32_t keptCount = atLongest_;
    countLongest();
    assert(longest_ == kept && atLongest_ == keptCount &&
           "a change of a column's length was missed");
#endif
    return longest_;
}

std::int32_t ColumnStore::minRowCapacity() const {
    if (columnCount_ < 2)
        return 0;
    std::int32_t rows = columns_[1] ? columns_[1]->rowCapacity() : 0;
    // A missing column has room for no rows, so a single gap brings the result to 0.
    for (std::uint32_t c = 2; c < columnCount_; ++c)
        rows = std::min(rows, columns_[c] ? columns_[c]->rowCapacity() : 0);
    return rows;
}

std::int32_t ColumnStore::maxRowCapacity() const {
    std::int32_t rows = 0;
    for (std::uint32_t c = 1; c < columnCount_; ++c)
        if (columns_[c])
            rows = std::max(rows, columns_[c]->rowCapacity());
    return rows;
}

bool ColumnStore::sameCells(const ColumnStore& a, const ColumnStore& b) {
    if ((a.columnCount_ == 0) != (b.columnCount_ == 0))
        return false;
    if (!ExtendListVector::sameContents(a.header_, b.header_))
        return false;
    if (a.columnCount_ == 0)
        return true;
    std::int32_t last = a.lastUsedColumn();
    // Trailing empty columns do not count as a difference: stores with 5 and 8 slots can be equal
    // if their last used columns agree.
    if (last != b.lastUsedColumn())
        return false;
    // Goes down to 0 so that the row names are compared too.
    for (std::int32_t c = last; c >= 0; --c)
        if (!ExtendListVector::sameContents(a.column(c), b.column(c)))
            return false;
    return true;
}

std::size_t ColumnStore::memUsage() const {
    // Slots are charged by capacity, in use or not. A shared header is not charged to this store.
    std::size_t bytes = 40 + std::size_t{8} * capacity_;
    if (header_ && ownsHeader())
        bytes += header_->memUsage() + 40;
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            bytes += columns_[c]->memUsage();
    return bytes;
}

// Creation of columns.

ExtendListVector* ColumnStore::createColumn(std::uint8_t dataType, bool indexed,
                                            std::int32_t number) {
    // The number also tells the header from a data column and so sets whether positions start at
    // row 0 or 1.
    ExtendListVector* column = ExtendListVector::createForType(
        dataType, number == headerNumber ? headerFirstRow : dataFirstRow, indexed);
    column->setOwner(owner_);
    column->setColumnNumber(number);
    if (frontInsertMode_)
        column->setFrontInsertion(true);
    return column;
}

ExtendListVector* ColumnStore::createColumnFor(std::int32_t column, bool dataColumn,
                                               const TransientObject& value) {
    // With a format the value is ignored, so a column's type does not depend on which cell is
    // written first.
    ListFormat* format = owner_ ? owner_->format() : nullptr;
    if (!format)
        return createColumn(columnTypeOfValue(value), false, dataColumn ? column : headerNumber);
    if (!dataColumn) {
        constexpr std::uint8_t headerWithTree = 0x04;
        return createColumn(format->getRowIndexDataType(), format->getIndexFlags() & headerWithTree,
                            headerNumber);
    }
    CellFormat cell;
    format->getColumnFormat(cell, column, false);
    return createColumn(cell.dataType, cell.withTree, column);
}

// Returns the column to keep in the slot: the old one if its type fits, with its index switched as
// asked, or else a new one, in which case the old one is deleted. The caller must store the
// result.
ExtendListVector* ColumnStore::conformed(ExtendListVector* old, std::int32_t number,
                                         std::uint8_t dataType, bool indexed) {
    if (old->dataType() == dataType) {
        old->buildIndex(indexed);
        return old;
    }
    ExtendListVector* typed = createColumn(dataType, indexed, number);
    CellFormat target;
    target.dataType = dataType;
    Value element;
    Value converted;
    std::int32_t first = old->firstRow();
    for (std::int32_t row = first; row < first + old->getUsedCount(); ++row) {
        old->getCell(row, element);
        if (isVoid(element))
            continue;
        // Needs an owner; conformToFormat gets here only when the owner has a format.
        owner_->convertToColumnType(element, nullptr, target, converted);
        typed->setCell(row, converted);
        converted.setVoid();
    }
    delete old;
    return typed;
}

void ColumnStore::conformToFormat() {
    // Loading and converting may change what the columns hold.
    forgetExtents();
    if (header_ && ownsHeader())
        header_->afterLoad();
    for (std::uint32_t c = 0; c < columnCount_; ++c)
        if (columns_[c])
            columns_[c]->afterLoad();
    ListFormat* format = owner_ ? owner_->format() : nullptr;
    // Without a format the columns keep the types they were loaded with.
    if (!format)
        return;
    if (header_ && ownsHeader()) {
        constexpr std::uint8_t headerWithTree = 0x04;
        header_ = conformed(header_, headerNumber, format->getRowIndexDataType(),
                            format->getIndexFlags() & headerWithTree);
    }
    for (std::uint32_t c = 0; c < columnCount_; ++c) {
        if (!columns_[c])
            continue;
        CellFormat cell;
        format->getColumnFormat(cell, static_cast<std::int32_t>(c), false);
        columns_[c] =
            conformed(columns_[c], static_cast<std::int32_t>(c), cell.dataType, cell.withTree);
    }
    setOwner(owner_);
}

// Stream form.

void ColumnStore::writeTo(ObjFileWriter& writer) const {
    // The header is written first, under -1; a shared one is left out.
    if (header_ && ownsHeader())
        header_->writeTo(writer, headerNumber);
    std::int32_t running = 0;
    for (std::uint32_t c = 0; c < columnCount_; ++c) {
        // Each column is written with its distance from the last one written. With cells in
        // columns 0 and 3 only, the numbers are 0 and 3; the distance grows by one for each column
        // passed over.
        if (columns_[c] && columns_[c]->writeTo(writer, running))
            running = 0;
        ++running;
    }
}

void ColumnStore::readFrom(ObjFileReader& reader) {
    std::int64_t running = 0;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "col") != 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        // A damaged entry is dropped; the following ones count on from the last good one.
        std::int64_t previous = running;
        // Adds up the distances that writeTo wrote: 0 and then 3 give columns 0 and 3. A sum of -1
        // marks the header.
        running += reader.readInt();
        bool header = running == headerNumber;
        bool valid = header || (running >= 0 && ListBounds::admitsColumn(running));
        // A number out of range is read as column 0 so that the reader still gets past the entry;
        // the column is dropped below.
        auto number = static_cast<std::int32_t>(valid ? running : 0);
        ExtendListVector* column = ExtendListVector::readColumn(
            reader, owner_, number, header ? headerFirstRow : dataFirstRow, frontInsertMode_);
        if (!column || !valid) {
            delete column;
            // Only a bad number takes the count back. If the number was good but no column came
            // out, its place still counts, so the distances that follow lead to the right columns.
            if (!valid) {
                ExtendListVector::noteInvalidContent();
                running = previous;
            }
            continue;
        }
        if (header) {
            if (ownsHeader())
                delete header_;
            header_ = column;
            // Counting starts over at column 0, as writeTo does after the header.
            running = 0;
            continue;
        }
        // A distance of 0 after a data column names the same column again; the later entry then
        // replaces the earlier one.
        replaceColumn(number, column);
    }
}
