/*
 * Implements a two-dimensional list whose cells live in a column store that the list either owns
 * or borrows from its origin. Reads go straight to the store, while writes first make the contents
 * own, so a borrowing list never alters its origin's cells. Column 0 holds the row names and row 0
 * the column names; the latter can belong to a shared format and then follow it instead of the
 * cells. When a store or header is replaced, the owning object passes the old and new pointers on,
 * and setShared lets each affected list switch over. Language access adds index resolution, limit
 * checks and type checks on top of the plain cell methods.
 */
#include "KorvantCore/lists/List2D.h"

#include "KorvantBase/PhysDate.h"
#include "KorvantCore/lists/CellFormat.h"
#include "KorvantCore/lists/ColumnRetyping.h"
#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/ExtendListVector.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/List2DAtOnce.h"
#include "KorvantCore/lists/ListBounds.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

XQHRuntimeClass List2D::myXQHRuntimeClass = {&List::myXQHRuntimeClass, 0, 0, "List2D",
                                             sizeof(List2D)};
std::int32_t List2D::classNumber = 0;

namespace {

using Value = TransientObject;

bool isNumeric(const Value& value) {
    return value.getKind() == Value::kindInteger || value.getKind() == Value::kindReal;
}

// Whether the value of a fixed count admits the coordinate (-1 admits every one up to the
// bound).
bool withinFixedCount(std::int32_t coordinate, std::int32_t fixed, std::int32_t bound) {
    // The unsigned comparison turns a count of -1 into 4294967295, which every coordinate passes.
    // With a count of 3, coordinate 3 passes and 4 fails. Under -1 a negative coordinate passes
    // too, so callers test the sign themselves.
    return static_cast<std::uint32_t>(coordinate) <= static_cast<std::uint32_t>(fixed) &&
           coordinate <= bound;
}

// The highest coordinate that withinFixedCount admits.
std::int32_t highestWithinFixedCount(std::int32_t fixed, std::int32_t bound) {
    return fixed < 0 ? bound : std::min(fixed, bound);
}

} // namespace

// Without a prototype, every mode except shell starts with an empty own store. With one, the list
// either builds its own store and copies the cells or just borrows the prototype's pointer.
List2D::List2D(const List2D* prototype, int creationMode, std::uint8_t dataType)
    : List(prototype, creationMode, dataType) {
    if (!prototype) {
        if (creationMode != shell) {
            store_ = newStore();
            setOwnsContents(true);
        }
        return;
    }
    // A replica follows its prototype: it owns cells only where the prototype does. The copy mode
    // owns them in either case.
    bool owns = creationMode == copyMode || (creationMode == replica && prototype->ownsContents());
    if (!owns) {
        store_ = prototype->store_;
        return;
    }
    store_ = newStore();
    setOwnsContents(true);
    if (!prototype->store_)
        return;
    // The header is attached before the cells are copied, because copyStoreCells leaves out row 0
    // when the header is shared and the names would otherwise be absent.
    if (headerShared())
        store_->shareHeader(prototype->store_->header());
    copyStoreCells(*prototype->store_);
}

List2D::~List2D() {
    // A borrowed store outlives this list, so the pin taken through pinStore has to be given back
    // here even when nothing is deleted.
    if (pinned_ && store_)
        store_->unpin();
    if (ownsContents())
        delete store_;
}

const XQHRuntimeClass* List2D::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t List2D::memUsage() const {
    std::size_t bytes = List::memUsage();
    // A borrowed store is left to its owner's figure, so it is not counted once for each list that
    // uses it.
    if (ownsContents() && store_)
        bytes += store_->memUsage();
    return bytes;
}

ColumnStore* List2D::newStore() {
    return new ColumnStore(this, dataType() != ldtTable);
}

bool List2D::headerShared() const {
    // True when the column names belong to a format this list inherits. Writing row 0 would then
    // change names that other lists see, so writers call makeOwn(formatPart) first.
    return !ownsFormat() && format() && !format()->columnIndexInContents();
}

// Cells

void List2D::getCell(std::int32_t column, std::int32_t row, TransientObject& out) const {
    if (store_)
        store_->getCell(column, row, out);
    else
        out.setVoid();
}

// Copy on write: the contents become own before the store is touched, and the change is announced
// only after the store has accepted the value. The last argument is ignored.
bool List2D::setCell(std::int32_t column, std::int32_t row, const TransientObject& value, bool) {
    if (row == 0 && headerShared())
        makeOwn(formatPart);
    makeOwnContents();
    // The store takes over an owned payload; the caller keeps its value.
    Value copy;
    copy.assign(value);
    if (!store_->setCell(column, row, copy))
        return false;
    cellsChanged(column, row, cellWriteKinds);
    return true;
}

// Moves the value out of the cell instead of copying it. On refusal the caller gets false and a
// void value.
bool List2D::takeCell(std::int32_t column, std::int32_t row, TransientObject& out) {
    out.setVoid();
    // These checks come before makeOwnContents, so that a request for a cell beyond the extents
    // does not cost the list its sharing. Names in a shared header cannot be taken, as they belong
    // to the format.
    if (!store_ || column >= columnExtent() || row >= rowExtent() || (row == 0 && headerShared()))
        return false;
    makeOwnContents();
    store_->takeCell(column, row, out);
    cellsChanged(column, row, cellWriteKinds);
    return true;
}

void List2D::clearCell(std::int32_t column, std::int32_t row, bool) {
    Value taken;
    takeCell(column, row, taken);
    if (taken.getKind() != Value::kindListVar || !taken.ownsValue())
        return;
    // A list variable goes the way of deleted objects, still naming the cell it left.
    auto* variable = static_cast<ListVar*>(taken.getPointer());
    // The temporary gives up ownership first; otherwise both it and deleteNow would dispose of the
    // same list variable.
    taken.disown();
    variable->setContainer(nullptr, this);
    variable->setOwner(owner());
    variable->deleteNow();
}

// Writes into the store directly: it neither detaches the list from its origin nor announces a
// change. A store is created when there is none yet.
void List2D::storeReadCell(std::int32_t column, std::int32_t row, TransientObject& value) {
    if (!store_)
        replaceOwnStore(newStore());
    store_->setCellRetyping(column, row, value);
}

void List2D::deleteContents() {
    clearRowsFrom(1);
}

void List2D::clearRowsAndNames() {
    clearRowsFrom(0);
}

// Clears the cells from row 1 down, so the column names in row 0 stay. The argument is the first
// column to clear: 1 spares the row names in column 0, 0 clears them too.
void List2D::clearRowsFrom(std::int32_t firstColumn) {
    if (!ownsContents()) {
        // Borrowed cells are not copied just to be cleared: a fresh empty store detaches the list.
        // The returned old store still belongs to the origin and must not be deleted here.
        rebuildColumnStore();
        cellsChanged(beyondEveryDimension, beyondEveryDimension, cellWriteKinds);
        return;
    }
    // The extents are read before clearing, because the notice must describe the area that was in
    // use and both values can shrink afterwards.
    std::int32_t columns = lastUsedColumn();
    std::int32_t rows = lastUsedRow();
    // The third argument is a width. With 5 used columns, starting at 1 gives a width of 5 and
    // starting at 0 a width of 6.
    store_->clearRange(firstColumn, 1, columns + 1 - firstColumn, rows);
    cellsChanged(columns, rows, cellWriteKinds);
}

// Does nothing for inherited contents. Unlike clearRowsFrom, it replaces an own store as a whole,
// own column names included.
void List2D::deleteAll() {
    if (!ownsContents())
        return;
    // Lists sharing the cells follow to the new store before the old one goes.
    delete rebuildColumnStore();
    cellsChanged(beyondEveryDimension, beyondEveryDimension, cellWriteKinds);
}

// Extents

std::int32_t List2D::columnExtent() const {
    if (!store_)
        return 0;
    const ExtendListVector* header = store_->header();
    std::int32_t named = header && !header->isEmpty() ? header->getUsedCount() : 0;
    return std::max(named, static_cast<std::int32_t>(store_->columnCount()));
}

std::int32_t List2D::rowExtent() const {
    return store_ ? store_->maxUsedRows() : 0;
}

std::int32_t List2D::lastUsedColumn() const {
    return store_ ? store_->lastUsedColumn() : 0;
}

std::int32_t List2D::lastUsedRow() const {
    return extent(Extent::rows);
}

// Only a list with both counts fixed can be full. A single void cell, index lines included where
// they are switched on, makes it not full.
bool List2D::isFull() const {
    const ListFormat* listFormat = format();
    if (!listFormat || listFormat->maxColumn() <= 0 || listFormat->maxRow() <= 0)
        return false;
    std::int32_t columns = listFormat->maxColumn();
    std::int32_t rows = listFormat->maxRow();
    if (columnExtent() < columns + 1 || rowExtent() < rows + 1)
        return false;
    std::int32_t firstColumn = listFormat->hasRowIndex() ? 0 : 1;
    std::int32_t firstRow = listFormat->hasColumnIndex() ? 0 : 1;
    Value cell;
    for (std::int32_t c = firstColumn; c <= columns; ++c) {
        for (std::int32_t r = firstRow; r <= rows; ++r) {
            // The corner belongs to neither index line and may stay empty in a full list.
            if (c == 0 && r == 0)
                continue;
            getCell(c, r, cell);
            if (cell.getKind() == Value::kindVoid)
                return false;
        }
    }
    return true;
}

// Rows and columns

namespace {

struct ColumnVisit {
    std::int32_t column;
    bool insert;
};

// Applied to each visited list. Lists that borrow their cells are skipped, because the change
// reaches them through the owner's store and would otherwise be made twice.
void changeColumnOf(List& list, void* argument) {
    auto* table = dynamic_cast<List2D*>(&list);
    if (!table || !table->ownsContents() || !table->store())
        return;
    const auto& visit = *static_cast<const ColumnVisit*>(argument);
    if (visit.insert)
        table->store()->insertColumn(visit.column);
    else
        table->store()->removeColumn(visit.column);
}

} // namespace

// The row goes into the own store and, if own, the format. A fixed row count stays as it is, so
// cells pushed beyond it are dropped.
void List2D::insertRow(std::int32_t row) {
    makeOwnContents();
    // The looks of rows move with their cells in an own format; a format shared with the origin
    // keeps them where the origin's cells are.
    if (format() && ownsFormat())
        format()->insertRow(row);
    store_->insertRow(row);
    // Measured after the insertion. With a fixed count of 5 and row 5 in use, inserting at row 2
    // moves that row to 6; as 5 < 6, setDimensions trims the list back to 5 rows.
    if (format() && format()->maxRow() >= 0 && format()->maxRow() < lastUsedRow())
        setDimensions(format()->maxColumn(), format()->maxRow());
    cellsChanged(1, beyondEveryDimension, changedKind | dimKind | yDimKind);
}

bool List2D::admitsInsertedRow(TransientObject& error, const char* memberName,
                               std::int32_t row) const {
    // One inserted row is a block of width 1 and height 1, so the row test comes down to whether
    // the row itself lies within the highest permitted row.
    return admitsInsertion(error, memberName, 1, row, 1, 1);
}

void List2D::removeRow(std::int32_t row) {
    makeOwnContents();
    store_->removeRow(row);
    if (format() && ownsFormat())
        format()->removeRow(row);
    cellsChanged(1, beyondEveryDimension, changedKind | dimKind | yDimKind);
}

// Unlike insertRow, this has no direct call on the own store: the cells are changed only through
// changeColumnOf, so that deriving lists with their own cells get the column as well.
void List2D::insertColumn(std::int32_t column) {
    makeOwnContents();
    // As with rows: a format shared with the origin keeps its columns' looks where the origin's
    // cells are.
    if (format() && ownsFormat())
        format()->insertColumn(column);
    ColumnVisit visit{column, true};
    visitDerivedLists(changeColumnOf, &visit);
    // A count of -1 means no fixed count and needs no trimming. Otherwise a last column pushed
    // past the count is cut off again.
    if (format() && format()->maxColumn() >= 0 && format()->maxColumn() < lastUsedColumn())
        setDimensions(format()->maxColumn(), format()->maxRow());
    cellsChanged(beyondEveryDimension, 1, changedKind | dimKind | xDimKind);
}

void List2D::removeColumn(std::int32_t column) {
    makeOwnContents();
    ColumnVisit visit{column, false};
    visitDerivedLists(changeColumnOf, &visit);
    if (format() && ownsFormat())
        format()->removeColumn(column);
    cellsChanged(beyondEveryDimension, 1, changedKind | dimKind | xDimKind);
}

// Sets the fixed counts, with -1 for none, and drops what lies beyond them. Lists with inherited
// contents or no format are left unchanged.
void List2D::setDimensions(std::int32_t columns, std::int32_t rows) {
    if (!ownsContents() || !format())
        return;
    // A format shared with the origin is the origin's, with its counts: only the cells follow.
    if (ownsFormat()) {
        if (columns != -1)
            format()->truncateColumns(columns + 1);
        if (rows != -1)
            format()->truncateRows(rows + 1);
        // The counts must be in the format before the visit below, because trimToDimensions reads
        // them from there.
        format()->setMaxColumn(columns);
        format()->setMaxRow(rows);
    }
    visitDerivedLists(
        [](List& list, void*) {
            auto* table = dynamic_cast<List2D*>(&list);
            if (table && table->ownsContents() && table->store_)
                table->trimToDimensions();
        },
        nullptr);
}

void List2D::reorderRows(const std::int32_t* order, std::int32_t n) {
    // The cells are reordered only in an own store; the notice goes out in either case.
    if (ownsContents() && store_)
        store_->reorderRows(order, n);
    notifyChanged(-1, -1, cellWriteKinds);
}

// Drops the cells beyond the fixed counts of the list's current format and announces a change only
// if something was dropped.
void List2D::trimToDimensions() {
    if (!store_ || !format())
        return;
    std::int32_t last = columnExtent() - 1;
    std::int32_t columns = format()->maxColumn() == -1 ? last : format()->maxColumn();
    bool dropped = false;
    // Runs from the highest column down, so a removal does not shift the columns still to be
    // removed. With a last column of 7 and a count of 5, it removes 7, then 6.
    for (std::int32_t c = last; c > columns; --c) {
        store_->removeColumn(c);
        dropped = true;
    }
    std::int32_t rows = format()->maxRow();
    std::int32_t lastRow = rowExtent() - 1;
    if (rows >= 0 && rows < lastRow) {
        // The rows are cleared across column 0 and the columns that remain. With a count of 10 and
        // a last row of 13, it clears 3 rows starting at 11. The minimum covers a fixed column
        // count larger than the columns present.
        store_->clearRange(0, rows + 1, std::min(columns, last) + 1, lastRow - rows);
        dropped = true;
    }
    if (dropped)
        cellsChanged(last, lastRow, cellWriteKinds);
}

// Index access

bool List2D::indexNumber(TransientObject& error, const TransientObject& argument,
                         std::int32_t& out) {
    if (argument.getKind() == Value::kindInteger) {
        out = argument.getInteger();
        return true;
    }
    // A real index that does not fit 32 bits names no cell (not the index line at 0).
    double number = std::trunc(argument.getNumber());
    // Truncation goes toward zero, so 2.9 becomes 2. The condition is written as a negated range
    // test so that NaN, which fails every comparison, is refused as well and never reaches the
    // cast.
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max())) {
        error.setErrorId(CommonMessages::outOfRange);
        return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

NwObj* List2D::pathContext() const {
    return owner();
}

// Turns two arguments, each a number or a name, into coordinates. On failure the error value says
// whether the number, the use of a name, the name itself or the resulting position was refused.
bool List2D::resolveIndices(TransientObject& error, const TransientObject& columnArgument,
                            const TransientObject& rowArgument, std::int32_t& column,
                            std::int32_t& row) {
    bool columnNumeric = isNumeric(columnArgument);
    bool rowNumeric = isNumeric(rowArgument);
    // Numbers are converted before names are looked up, because a row name is searched within the
    // given column and a column name is paired with the given row.
    if (columnNumeric && !indexNumber(error, columnArgument, column))
        return false;
    if (rowNumeric && !indexNumber(error, rowArgument, row))
        return false;
    if (!columnNumeric || !rowNumeric) {
        const ListFormat* listFormat = format();
        bool columnIndex = listFormat && listFormat->hasColumnIndex();
        bool rowIndex = listFormat && listFormat->hasRowIndex();
        // A name on a line whose index is off is no index at all.
        if ((!columnNumeric && !columnIndex) || (!rowNumeric && !rowIndex)) {
            error.setErrorIdArg(illegalIndexMessage, MsgArg::fromString(displayName()));
            return false;
        }
        std::optional<ColumnStore::Cell> found;
        // Without a store nothing is found, so a name ends in the unknown index error below.
        if (store_) {
            NwObj* context = pathContext();
            if (!columnNumeric && !rowNumeric) {
                found = store_->findCellByNames(columnArgument, rowArgument, context);
            } else if (!columnNumeric) {
                if (auto named = store_->findColumnByName(columnArgument, context))
                    found = ColumnStore::Cell{*named, row};
            } else {
                found = store_->findRowByName(column, rowArgument, context);
            }
        }
        if (!found) {
            error.setErrorIdArg(unknownIndexMessage, MsgArg::fromString(displayName()));
            return false;
        }
        column = found->first;
        row = found->second;
    }
    // Positions found by name pass the same limit check as numeric ones.
    return admitsCell(error, column, row);
}

bool List2D::admitsCell(TransientObject& error, std::int32_t column, std::int32_t row) const {
    const ListFormat* listFormat = format();
    bool columnIndex = listFormat && listFormat->hasColumnIndex();
    bool rowIndex = listFormat && listFormat->hasRowIndex();
    std::int32_t maxColumn = listFormat ? listFormat->maxColumn() : -1;
    std::int32_t maxRow = listFormat ? listFormat->maxRow() : -1;
    // Column 0 is open only with a row index, and row 0 only with a column index. With a fixed
    // count of 3 and no row index, columns 1 to 3 are accepted and 0 and 4 refused. The sign test
    // also keeps negative values from withinFixedCount.
    bool columnAccepted = (column > 0 || (column == 0 && rowIndex)) &&
                          withinFixedCount(column, maxColumn, ListBounds::maxColumn);
    bool rowAccepted =
        (row > 0 || (row == 0 && columnIndex)) && withinFixedCount(row, maxRow, ListBounds::maxRow);
    if (!columnAccepted || !rowAccepted) {
        error.setErrorIdArg(beyondDimensionsMessage, MsgArg::fromString(displayName()));
        return false;
    }
    return true;
}

std::int32_t List2D::addressableDataRows(std::int32_t column) const {
    const ListFormat* listFormat = format();
    std::int32_t maxColumn = listFormat ? listFormat->maxColumn() : -1;
    // The index column and columns beyond the limits have no data rows. Any other column yields
    // the fixed row count, or the general bound when none is set.
    if (column <= 0 || !withinFixedCount(column, maxColumn, ListBounds::maxColumn))
        return 0;
    return highestWithinFixedCount(listFormat ? listFormat->maxRow() : -1, ListBounds::maxRow);
}

bool List2D::takesAsTheyAre(std::int32_t column, std::uint8_t kind) const {
    return format() && languageMayWrite() && format()->knownToTake(column, kind);
}

bool List2D::getCellForLanguage(TransientObject& result, const TransientObject& columnArgument,
                                const TransientObject& rowArgument, bool byDefault) {
    std::int32_t column = 0;
    std::int32_t row = 0;
    // The result serves both purposes: it holds the cell value on success and the error when false
    // is returned.
    if (!resolveIndices(result, columnArgument, rowArgument, column, row))
        return false;
    readResolvedCell(result, column, row, byDefault);
    return true;
}

bool List2D::getCellForLanguage(TransientObject& result, std::int32_t column, std::int32_t row,
                                bool byDefault) {
    if (!admitsCell(result, column, row))
        return false;
    readResolvedCell(result, column, row, byDefault);
    return true;
}

void List2D::readResolvedCell(TransientObject& result, std::int32_t column, std::int32_t row,
                              bool byDefault) {
    getCell(column, row, result);
    resolveCellValue(result);
    // The default is filled in only after the value has been resolved, and only for cell types in
    // this range; cells of other types stay void.
    if (result.getKind() == Value::kindVoid && byDefault) {
        std::uint8_t type = cellFormatType(column, row);
        if (type >= ldtBoolean && type <= ldtAcceleration)
            defaultValue(result, type);
    }
}

bool List2D::setCellByIndices(TransientObject& error, const TransientObject& columnArgument,
                              const TransientObject& rowArgument, const TransientObject& value) {
    std::int32_t column = 0;
    std::int32_t row = 0;
    // The order decides which error the caller sees: write permission first, then the indices,
    // then the value. The first failure ends the chain.
    return admitsLanguageWrite(error, displayName()) &&
           resolveIndices(error, columnArgument, rowArgument, column, row) &&
           writeResolvedCell(error, column, row, value);
}

bool List2D::setCellByIndices(TransientObject& error, std::int32_t column, std::int32_t row,
                              const TransientObject& value) {
    return admitsLanguageWrite(error, displayName()) && admitsCell(error, column, row) &&
           writeResolvedCell(error, column, row, value);
}

// Does not check the coordinates against the dimensions, unlike the setCellByIndices methods, so
// the caller must already have done that.
bool List2D::putCell(TransientObject& error, std::int32_t column, std::int32_t row,
                     const TransientObject& value) {
    return admitsLanguageWrite(error, displayName()) &&
           writeResolvedCell(error, column, row, value);
}

bool List2D::writeResolvedCell(TransientObject& error, std::int32_t column, std::int32_t row,
                               const TransientObject& value) {
    // Writing void means clearing the cell. It skips the type check and succeeds even if there was
    // nothing to clear.
    if (value.getKind() == Value::kindVoid) {
        clearCell(column, row, true);
        return true;
    }
    // Checked before anything becomes own, so a value refused here leaves the list sharing as
    // before.
    if (!checkValueForCell(error, value, column, row))
        return false;
    if (row == 0 && headerShared())
        makeOwn(formatPart);
    makeOwnContents();
    Value copy;
    if (!store_->putCell(column, row, storableCopy(value, copy))) {
        refuseUnstoredValue(error, value, column, row);
        return false;
    }
    cellsChanged(column, row, cellWriteKinds);
    return true;
}

bool List2D::admitsInsertion(TransientObject& error, const char* memberName, std::int32_t column,
                             std::int32_t row, std::int64_t width, std::int64_t height,
                             InsertionLimit limit) const {
    const ListFormat* counts = limit == InsertionLimit::fixedCounts ? format() : nullptr;
    // Width and height are 64 bits wide, so the sum cannot wrap for large blocks. A block of width
    // 3 at column 5 ends at 7, and that last column is compared. Without the fixed counts, only
    // the general bound applies.
    if (column + width - 1 > ListBounds::highestColumn(counts ? counts->maxColumn() : -1)) {
        error.setErrorIdArg(tooManyColumnsMessage, MsgArg::fromString(memberName));
        return false;
    }
    if (row + height - 1 > ListBounds::highestRow(counts ? counts->maxRow() : -1)) {
        error.setErrorIdArg(tooManyRowsMessage, MsgArg::fromString(memberName));
        return false;
    }
    return true;
}

std::int32_t List2D::findIndexByName(std::int32_t column, std::int32_t row, const char* name) {
    if (!store_ || !name)
        return -1;
    Value text;
    text.setStringShared(name);
    // Row 0 selects a search among the column names, and any other row a search for a row name,
    // starting from the given column. The result is -1 when nothing matches.
    if (row == 0) {
        std::optional<std::int32_t> found = store_->findColumnByName(text, pathContext());
        return found ? *found : -1;
    }
    std::optional<ColumnStore::Cell> found = store_->findRowByName(column, text, pathContext());
    return found ? found->second : -1;
}

// Sharing

ColumnStore* List2D::rebuildColumnStore() {
    // Gives the list a new empty store and returns the old one without freeing it. Who may delete
    // that depends on whether the contents were own before the call, so the caller has to know.
    // Origin and ownership are read first, because the steps below change them.
    List* origin = getOrigin(contentsPart);
    ColumnStore* old = store_;
    bool owned = ownsContents();
    store_ = newStore();
    if (headerShared() && old)
        store_->shareHeader(old->header());
    // The pin belongs to the list and not to the store, so it moves to the new store along with
    // the list.
    if (pinned_) {
        if (old)
            old->unpin();
        store_->pin();
    }
    dropRelays();
    if (NwObj* holder = owner()) {
        // If the cells were own, the sharing lists swap the old store pointer for the new one. If
        // they were inherited, lists that got them from the origin by way of this list now take
        // this list as their source. The new store is already in place, since setShared reads it.
        if (!origin || owned)
            holder->propagateShared(this, old, store_, contentsStoreReplaced);
        else
            holder->propagateShared(this, origin, this, contentsPart);
    }
    setOwnsContents(true);
    return old;
}

// Unlike rebuildColumnStore, this frees an own store at once and tells nobody, so no other list
// may still be using it. A borrowed store is merely let go.
void List2D::replaceOwnStore(ColumnStore* store) {
    if (ownsContents())
        delete store_;
    store_ = store;
    setOwnsContents(true);
}

void List2D::makeOwnContents() {
    if (ownsContents())
        return;
    // The rebuilt store is empty, so the cells are copied from the old one, which stays with the
    // origin. Without an old store the list still ends up with one of its own.
    ColumnStore* old = rebuildColumnStore();
    if (old)
        copyStoreCells(*old);
}

void List2D::makeOwn(int part) {
    if (part == formatPart && !ownsFormat() && headerShared()) {
        // The column names go with the format: they become own before it does.
        makeOwnContents();
        ExtendListVector* old = store_->header();
        // The names are copied into a header of this store, and lists that used the shared header
        // are told of the new one. The base class runs last, because headerShared no longer holds
        // once the format is own.
        store_->copyHeaderFrom(old);
        if (NwObj* holder = owner())
            holder->propagateShared(this, old, store_->header(), headerReplaced);
    }
    List::makeOwn(part);
}

void List2D::copyStoreCells(const ColumnStore& other) {
    const ExtendListVector* header = other.header();
    std::int32_t named = header ? header->getUsedCount() : 0;
    std::int32_t columns = std::max(named, static_cast<std::int32_t>(other.columnCount()));
    std::int32_t rows = other.maxUsedRows();
    // With a shared header the names already come from the format. Copying row 0 would write into
    // a header that other lists use.
    std::int32_t firstRow = headerShared() ? 1 : 0;
    Value cell;
    for (std::int32_t c = 0; c < columns; ++c) {
        for (std::int32_t r = firstRow; r < rows; ++r) {
            other.getCell(c, r, cell);
            // Void cells are not copied, so a value already stored at such a position stays.
            if (cell.getKind() != Value::kindVoid)
                store_->setCell(c, r, cell);
        }
    }
}

void List2D::revertContentsToOrigin(List*) {
    if (!ownsContents())
        return;
    auto* origin = dynamic_cast<List2D*>(getOrigin(contentsPart));
    // Without an origin that has a store there is nothing to go back to, and the list keeps its
    // own cells.
    if (!origin || !origin->store_)
        return;
    setOwnsContents(false);
    reRelayObservers();
    if (NwObj* holder = owner())
        holder->propagateShared(this, this, origin, contentsPart);
    // The own store is deleted only after lists deriving from this one have been moved to the
    // origin; until then they still hold its pointer and may have to unpin it.
    ColumnStore* own = store_;
    store_ = origin->store_;
    if (pinned_) {
        own->unpin();
        store_->pin();
    }
    // A header shared with the format stays with it.
    delete own;
    cellsChanged(lastUsedColumn(), lastUsedRow(), cellWriteKinds);
}

// Receives the replacement of a shared part. An own part is not touched. The meaning of the two
// pointers depends on the part: a list for the contents, a store or a header for the others.
bool List2D::setShared(const void* oldPointer, void* newPointer, int part) {
    switch (part) {
    case contentsPart: {
        if (ownsContents())
            return false;
        auto* origin = static_cast<List*>(newPointer);
        auto* table = dynamic_cast<List2D*>(origin);
        if (!table)
            return false;
        // A pinned list takes its pin along to the new store. This has to happen before store_ is
        // overwritten, while both pointers are at hand.
        if (pinned_ && store_ != table->store_) {
            if (store_)
                store_->unpin();
            if (table->store_)
                table->store_->pin();
        }
        store_ = table->store_;
        reRelayObservers();
        return true;
    }
    case contentsStoreReplaced:
        // Comparing the pointers limits the swap to lists that really use the replaced store;
        // others may have cells from elsewhere.
        if (ownsContents() || oldPointer != store_)
            return false;
        if (pinned_) {
            if (store_)
                store_->unpin();
            static_cast<ColumnStore*>(newPointer)->pin();
        }
        store_ = static_cast<ColumnStore*>(newPointer);
        return true;
    case headerReplaced:
        if (ownsFormat() || !store_ || oldPointer != store_->header())
            return false;
        // Only an own store needs the new header attached. A list with borrowed cells sees the
        // change through the store it shares.
        if (ownsContents())
            store_->shareHeader(static_cast<ExtendListVector*>(newPointer));
        return true;
    case columnIndexMoved:
        if (ownsFormat())
            return false;
        if (!ownsContents() || !store_)
            return true;
        // The format has already moved the names: an inherited header becomes own when they now
        // live in the contents, an own one gives way to the origin's when they live in the format.
        if (format()->columnIndexInContents())
            store_->copyHeaderFrom(store_->header());
        else
            store_->replaceHeaderByShared(static_cast<ExtendListVector*>(newPointer));
        return true;
    default:
        return List::setShared(oldPointer, newPointer, part);
    }
}

bool List2D::setColumnIndexInContents(bool inContents) {
    if (inContents == format()->columnIndexInContents())
        return false;
    // The flag works in reverse: set means the names live with the format, cleared means with the
    // contents. It is changed before the notice goes out, because setShared reads the new state to
    // decide which way to convert.
    const std::uint8_t flags = format()->flags();
    format()->setFlags(
        static_cast<std::uint8_t>(inContents ? flags & ~ListFormat::oldColumnIndexContentsFlag
                                             : flags | ListFormat::oldColumnIndexContentsFlag));
    // Old and new pointer are the same, since the header itself does not move here; only the
    // deriving lists have to adapt theirs.
    if (owner() && store_)
        owner()->propagateShared(this, store_->header(), store_->header(), columnIndexMoved);
    return true;
}

void List2D::copySharedFrom(const List& other) {
    auto* table = dynamic_cast<const List2D*>(&other);
    // Borrowed cells just follow the other list's store. With own cells but an inherited format,
    // only the header has to be brought in line with where the other format keeps its names.
    if (table && !ownsContents()) {
        store_ = table->store_;
    } else if (table && store_ && !ownsFormat() && table->format() && format()) {
        // Names moving into the contents need an own copy, names moving to the format give way to
        // the shared header, and names already in the format are simply attached again. The base
        // class is called afterwards, while here the two formats can still differ.
        bool otherInContents = table->format()->columnIndexInContents();
        if (otherInContents && !format()->columnIndexInContents())
            store_->copyHeaderFrom(store_->header());
        else if (!otherInContents && table->store_ && format()->columnIndexInContents())
            store_->replaceHeaderByShared(table->store_->header());
        else if (!otherInContents && table->store_)
            store_->shareHeader(table->store_->header());
    }
    List::copySharedFrom(other);
}

void List2D::reparent(const NwObj* newOrigin, const List* newOriginList,
                      std::vector<const MemberRow*>& memberRows, bool fromCarrier) {
    // Cells that the new origin would not supply are copied before the base class changes the
    // origin, as they could not be reached through the list's inheritance later.
    if (!fromCarrier && !ownsContents() && !inheritsFrom(newOrigin, contentsPart)) {
        makeOwnContents();
        // Links of the copied cells point at the copies of the objects they named.
        if (ExtendListVector* header = store_->header())
            header->retargetCopiedLinks();
        store_->forEachColumn(&ExtendListVector::retargetCopiedLinks);
    }
    List::reparent(newOrigin, newOriginList, memberRows, fromCarrier);
    auto* theirs = dynamic_cast<const List2D*>(newOriginList);
    // Coming from a carrier, the list keeps sharing if its cells equal those of the new origin's
    // list. Otherwise it becomes own and takes over those cells.
    if (fromCarrier && theirs && theirs->store_ && store_ &&
        !ColumnStore::sameCells(*store_, *theirs->store_)) {
        makeOwnContents();
        copyStoreCells(*theirs->store_);
    }
}

void List2D::assignFrom(const List& other, bool keepComment) {
    List::assignFrom(other, keepComment);
    // Either way the list ends up with an own store without cells. Inherited cells are not copied
    // first, since they would be overwritten anyway.
    if (ownsContents())
        store_->clearColumns();
    else
        rebuildColumnStore();
    auto* table = dynamic_cast<const List2D*>(&other);
    if (!table) {
        // A list of another kind has a single dimension here: its rows go into column 1, and void
        // ones are left out.
        Value cell;
        const std::int32_t rows = other.rowExtent();
        for (std::int32_t r = 1; r <= rows; ++r) {
            other.getCell(1, r, cell);
            if (cell.getKind() != Value::kindVoid)
                setCell(1, r, cell, false);
        }
        return;
    }
    if (!table->store_)
        return;
    // The source only borrows its store, so that store cannot be taken from it; the cells are
    // copied instead.
    if (!table->ownsContents()) {
        copyStoreCells(*table->store_);
        cellsChanged(lastUsedColumn(), lastUsedRow(), cellWriteKinds);
        return;
    }
    // The other list's cells move here whole; it keeps this list's emptied store.
    auto& source = const_cast<List2D&>(*table);
    ColumnStore* emptied = store_;
    // clearColumns leaves the header aside, so old names in an own header are cleared separately
    // before the other list receives this store.
    if (emptied->header() && emptied->ownsHeader())
        emptied->clearRange(0, 0, emptied->header()->getUsedCount(), 1);
    std::swap(store_, source.store_);
    // Pins stay with the lists while the stores change places. If only this list is pinned, the
    // store it has just received gets a pin and the one it gave away loses its own. If both or
    // neither are pinned, the counts already fit.
    if (pinned_ != source.pinned_) {
        ColumnStore* pinnedStore = pinned_ ? store_ : source.store_;
        ColumnStore* unpinnedStore = pinned_ ? source.store_ : store_;
        unpinnedStore->unpin();
        pinnedStore->pin();
    }
    // Each store refers back to its list, so both references are corrected before other lists are
    // told of the exchange.
    store_->setOwner(this);
    source.store_->setOwner(&source);
    if (NwObj* holder = owner())
        holder->propagateShared(this, source.store_, store_, contentsStoreReplaced);
    if (NwObj* holder = source.owner())
        holder->propagateShared(&source, store_, source.store_, contentsStoreReplaced);
    source.cellsChanged(beyondEveryDimension, beyondEveryDimension, cellWriteKinds);
    cellsChanged(lastUsedColumn(), lastUsedRow(), cellWriteKinds);
}

// Converts one column to a new type by building a second column beside the old one. The number -1
// stands for the header with the column names.
bool List2D::retypeColumn(std::int32_t number, const CellFormat& to, bool indexed, bool unique,
                          bool mayAsk) {
    bool header = number == -1;
    const ExtendListVector* old = header ? store_->header() : store_->column(number);
    // Lists in list-typed cells have no text form to go through: a column that stays of its
    // list type keeps them.
    if (!old || (isListTyped(to.dataType) && old->dataType() == to.dataType))
        return true;
    CellFormat from;
    getFormat(from, header ? 0 : number, header ? 0 : 1);
    ExtendListVector* typed = store_->createColumn(to.dataType, indexed, number);
    ColumnRetyping retyping(*this, from, to, unique, mayAsk);
    // The header is converted from entry 0 across all columns. A data column starts at row 1,
    // because row 0 is its name and belongs to the header.
    bool converted = header ? retyping.convertColumn(old, *typed, 0, columnExtent())
                            : retyping.convertColumn(old, *typed, 1, rowExtent());
    // The old column is still in the store at this point, so a failed conversion only has to
    // discard the new one.
    if (!converted) {
        delete typed;
        return false;
    }
    store_->replaceColumn(number, typed);
    return true;
}

bool List2D::applyFormatChange(const FormatChange& change) {
    // The cells are converted first, while the format still describes their old type. If that is
    // refused, the format is not changed.
    return convertCellsFor(change) && List::applyFormatChange(change);
}

bool List2D::convertCellsFor(const FormatChange& change) {
    constexpr std::uint32_t typeBits =
        FormatChange::dataType | FormatChange::withTree | FormatChange::singleKey;
    // Only changes to type, tree or key affect stored cells. Inherited cells are left alone here.
    if (!(change.mask & typeBits) || !ownsContents() || !store_)
        return true;
    bool indexed = (change.mask & FormatChange::withTree) && change.withTreeFlag;
    bool unique = (change.mask & FormatChange::singleKey) && change.singleKeyFlag;
    auto target = [&](std::int32_t column, std::int32_t row) {
        CellFormat to;
        getFormat(to, column, row);
        if (change.mask & FormatChange::dataType)
            to.dataType = change.dataTypeCode;
        if (change.mask & FormatChange::formatString)
            to.formatString = change.formatText;
        if (!(change.mask & FormatChange::withTree))
            indexed = to.withTree;
        return to;
    };
    if (change.wholeList) {
        // Columns without a type of their own follow the list's; no question here.
        for (std::int32_t c = 1; c < columnExtent(); ++c) {
            CellFormat own;
            format()->getColumnFormat(own, c, false);
            // An unset data type means the column takes the list's type; columns with a type of
            // their own are passed over.
            if (own.unsetMask & FormatAttribute::dataType)
                retypeColumn(c, target(c, 1), indexed, unique, false);
        }
        return true;
    }
    if (change.rowNumber == 0) {
        // A shared header belongs to the format's owner, so its names are not converted here.
        if (!store_->header() || !store_->ownsHeader())
            return true;
        return retypeColumn(-1, target(0, 0), indexed, unique, true);
    }
    return retypeColumn(change.columnNumber, target(change.columnNumber, 1), indexed, unique, true);
}

void List2D::onFormatReplaced() {
    if (!ownsContents() || !store_)
        return;
    trimToDimensions();
    if (!format())
        return;
    Value taken;
    // Names on an index line that the new format has switched off are removed. A shared header is
    // spared, as other lists read it. Both loops start at 1 and leave the corner cell alone.
    if (!format()->hasColumnIndex() && !headerShared())
        for (std::int32_t c = 1; c < columnExtent(); ++c)
            store_->takeCell(c, 0, taken);
    if (!format()->hasRowIndex())
        for (std::int32_t r = 1; r < rowExtent(); ++r)
            store_->takeCell(0, r, taken);
}

void List2D::pinStore() {
    if (pinned_)
        return;
    // The flag holds one pin per list and is set even without a store. A store that arrives
    // through rebuildColumnStore or setShared is then pinned at that point.
    pinned_ = true;
    if (store_)
        store_->pin();
}

void List2D::unpinStore() {
    if (!pinned_)
        return;
    pinned_ = false;
    if (store_)
        store_->unpin();
}

// Change notification

void List2D::tellViewsAndObservers(std::int32_t column, std::int32_t row, int kind) {
    if (stateFlags() & gridDialogFlag)
        ListEditor::postRefresh(*this);
    if (!observers_)
        return;
    // Only a change at or beyond the last used line can alter the size. With 3 columns and 10 rows
    // in use, a change at column 1, row 10 reports dimensions, one at column 1, row 4 does not.
    if ((kind & dimKind) && (column >= lastUsedColumn() || row >= lastUsedRow()))
        notifyListMember(dimBit);
    if (kind & changedKind)
        notifyListMember(changedBit);
}

// Stream form

namespace {

enum class TableKeyword {
    none,
    array,
    allocateColumns,
    baseYear,
    allocateRows,
    contents,
    firstColumn
};

TableKeyword tableKeywordOf(const char* text) {
    static const std::pair<const char*, TableKeyword> table[] = {
        {"array", TableKeyword::array},       {"allocate_col", TableKeyword::allocateColumns},
        {"baseYear", TableKeyword::baseYear}, {"allocate_row", TableKeyword::allocateRows},
        {"contents", TableKeyword::contents}, {"first_col", TableKeyword::firstColumn},
    };
    // Case is ignored. A text that matches no entry yields none, which ends the table part in
    // readFrom.
    for (const auto& [name, keyword] : table)
        if (compareNamesNoCase(text, name) == 0)
            return keyword;
    return TableKeyword::none;
}

} // namespace

int List2D::readFrom(ObjFileReader& reader) {
    bool readOwn = false;
    // A base year the list brings counts for its own dates only.
    PhysDate::DiskCorrectionScope ownBaseYear;
    for (;;) {
        const char* text = reader.peekKeyword();
        TableKeyword keyword = *text ? tableKeywordOf(text) : TableKeyword::none;
        // The first keyword that is not a table keyword is only peeked at, so it stays in the
        // stream. If anything was read before it, the call returns 0; otherwise the base class
        // gets its turn.
        if (keyword == TableKeyword::none)
            return readOwn ? 0 : List::readFrom(reader);
        readOwn = true;
        reader.consumeKeyword();
        switch (keyword) {
        case TableKeyword::array:
        case TableKeyword::contents: {
            ColumnStore* store = newStore();
            // The column count was read earlier in the stream, so it has to precede the cells. It
            // is used for one store only and then reset to -1.
            if (allocatedColumns_ >= 0)
                store->setColumnCount(allocatedColumns_);
            allocatedColumns_ = -1;
            replaceOwnStore(store);
            if (keyword == TableKeyword::array)
                store->readFrom(reader);
            else
                readCellEntries(reader);
            break;
        }
        case TableKeyword::allocateColumns: {
            // A count no list reaches comes from a damaged file: the store then grows as its
            // columns are read.
            std::int32_t columns = reader.readInt();
            if (columns >= 0 && ListBounds::admitsColumn(columns))
                allocatedColumns_ = columns;
            else
                ExtendListVector::noteInvalidContent();
            break;
        }
        case TableKeyword::baseYear:
            PhysDate::setObjFileBaseYear(reader.readInt(), nullptr);
            break;
        // The remaining keywords each carry one integer, which is read and dropped to keep the
        // stream in step.
        default:
            reader.readInt();
            break;
        }
    }
}

bool List2D::writeTo(ObjFileWriter& writer) {
    // Written ahead of the cells so that readFrom can size its store first. An empty list writes
    // no count.
    if (std::int32_t columns = lastUsedColumn()) {
        writer.writeKeyword("allocate_col");
        writer.writeSpacedInt(columns);
    }
    // Inherited cells are left out, as the origin writes them, unless the list is written alone
    // and has to carry them itself.
    if (store_ && (ownsContents() || writingAlone())) {
        writer.beginBlock("array");
        store_->writeTo(writer);
        writer.endBlock();
    }
    return List::writeTo(writer);
}

void List2D::relocate() {
    List::relocate();
    if (!ownsContents() || !store_)
        return;
    forEachOwnColumn(&ExtendListVector::relocate);
}

void List2D::afterLoad(int phase) {
    List::afterLoad(phase);
    // Borrowed cells are finished by the list that owns them, so each store goes through this
    // once.
    if (phase != 1 || !ownsContents() || !store_)
        return;
    // Lists read into cells finish their own loading first.
    forEachOwnColumn(&ExtendListVector::afterLoad);
    if (format())
        format()->resetCursors();
    // Runs after the columns have finished loading, since it works on their final content.
    store_->conformToFormat();
}

void List2D::forEachOwnColumn(void (ExtendListVector::*step)()) {
    // A shared header is left out: it belongs to another list, and the step would otherwise run on
    // it once for every list sharing it.
    if (store_->header() && store_->ownsHeader())
        (store_->header()->*step)();
    store_->forEachColumn(step);
}
