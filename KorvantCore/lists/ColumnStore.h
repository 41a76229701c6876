// The cells of one two-dimensional list, held by column. Row 0 (the column names) lives apart in
// the header, one element per column; column 0 holds the row names; the data start at (1, 1).
// Every column and the header is a typed column store, null while it has no cell.
//
// The store keeps the length of its longest data column, how many columns have it, and its last
// used column, so that the extents, which loops ask at every pass, cost no pass over the
// columns. Every change of a column's used length therefore goes through the store; its columns
// are read-only outside.
//
// The header belongs to the format side of the list: while the owner inherits its format and the
// format keeps the column index out of the contents, the header is the origin's and this store
// neither writes, frees nor edits it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/StringExtendListVector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class ExtendListVector;
class List;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class TransientObject;

class KORVANT_CORE_API ColumnStore {
public:
    using Cell = std::pair<std::int32_t, std::int32_t>;

    // `frontInsertMode`: every column made here inserts at its front (lists of lists, stacks
    // and queues).
    ColumnStore(List* owner, bool frontInsertMode);
    ColumnStore(const ColumnStore&) = delete;
    ColumnStore& operator=(const ColumnStore&) = delete;
    ~ColumnStore();

    // Cells. Row 0 is the header's element of the column; missing columns read void.
    void getCell(std::int32_t column, std::int32_t row, TransientObject& out) const;
    // Stores the value (an owned temporary gives its payload up), making the column or header.
    // False when the column does not take a value of that kind and left the cell unchanged.
    bool setCell(std::int32_t column, std::int32_t row, TransientObject& value);
    // As setCell, through the column's conversion of values to its elements.
    bool putCell(std::int32_t column, std::int32_t row, TransientObject& value);
    // For cells read from a stream: an untyped column is replaced by one of the value's type.
    void setCellRetyping(std::int32_t column, std::int32_t row, TransientObject& value);
    // Moves the cell out; the cell becomes empty. A missing column gives void.
    void takeCell(std::int32_t column, std::int32_t row, TransientObject& out);

    // Lookups by name: the first header element equal to the column name and the first element
    // of the row-name column equal to the row name. `context` resolves object paths.
    std::optional<Cell> findCellByNames(const TransientObject& columnName,
                                        const TransientObject& rowName, NwObj* context) const;
    std::optional<Cell> findRowByName(std::int32_t column, const TransientObject& rowName,
                                      NwObj* context) const;
    // The column whose header element equals the name.
    std::optional<std::int32_t> findColumnByName(const TransientObject& columnName,
                                                 NwObj* context) const;

    // Structure.
    void growColumns(std::int32_t column);
    void setColumnCount(std::int32_t n);
    void removeColumn(std::int32_t column);
    void insertColumn(std::int32_t column);
    void clearRange(std::int32_t column, std::int32_t row, std::int32_t columns, std::int32_t rows);
    void clearColumns();
    // Rows 1 to n of every column take the rows order[0] to order[n - 1].
    void reorderRows(const std::int32_t* order, std::int32_t n);
    // Opens a void row before the given one in every column, or removes the row from each.
    void insertRow(std::int32_t row);
    void removeRow(std::int32_t row);
    // Stores an integer into an integer column, or a copy of the text of that length into a text
    // column; false, nothing done, for any other column. Inline: a method's loop writing a
    // table's integers or texts comes this way at every write.
    bool storeInteger(std::int32_t column, std::int32_t row, std::int32_t value) {
        return storeInto<IntegerExtendListVector, ldtInteger>(column, row, value);
    }
    bool storeText(std::int32_t column, std::int32_t row, const char* text, std::size_t length) {
        return storeInto<StringExtendListVector, ldtString>(column, row, text, length);
    }
    // A step (relocating, finishing a load, retargeting links) on every column.
    void forEachColumn(void (ExtendListVector::*step)());
    void reserveRows(std::int32_t n, std::int32_t firstColumn);
    // The header becomes an own copy of the source's elements.
    void copyHeaderFrom(const ExtendListVector* source);
    // Takes the origin's header, which this store neither writes, frees nor edits.
    void shareHeader(ExtendListVector* header) { header_ = header; }
    // Frees the own header and takes the origin's instead.
    void replaceHeaderByShared(ExtendListVector* header);
    // A column (or, numbered -1, the own header) of another type takes the place of the old
    // one, which is deleted.
    void replaceColumn(std::int32_t number, ExtendListVector* column);

    // Queries.
    std::int32_t lastUsedColumn() const;
    std::int32_t maxUsedRows() const;
    // Inline: a loop's bound, the rows of a table, asks at every pass.
    std::int32_t maxUsedRowsOfColumns() const { return std::max(longestDataColumn() - 1, 0); }
    std::int32_t minRowCapacity() const;
    std::int32_t maxRowCapacity() const;
    static bool sameCells(const ColumnStore& a, const ColumnStore& b);
    std::size_t memUsage() const;
    // Whether this store writes, frees and edits the header.
    bool ownsHeader() const;

    // Creation of columns: of the data type's class, numbered (-1 the header).
    ExtendListVector* createColumn(std::uint8_t dataType, bool indexed, std::int32_t number);
    // Typed from the owner's format (the header from its header row), or without a format from
    // the value's kind.
    ExtendListVector* createColumnFor(std::int32_t column, bool dataColumn,
                                      const TransientObject& value);
    // After a load: columns complete themselves, then take the types the format gives them.
    void conformToFormat();

    // The body of the "array" block.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);

    // Fields.
    ExtendListVector* header() const { return header_; }
    const ExtendListVector* column(std::int32_t number) const {
        return number >= 0 && static_cast<std::uint32_t>(number) < columnCount_ ? columns_[number]
                                                                                : nullptr;
    }
    std::uint32_t columnCount() const { return columnCount_; }
    // One past the last row a column uses (0 for a missing or empty one); of the header, one past
    // its last element.
    std::int32_t columnLength(std::int32_t number) const;
    std::int32_t headerLength() const;
    std::uint32_t capacity() const { return capacity_; }
    List* owner() const { return owner_; }
    void setOwner(List* owner);
    bool frontInsertMode() const { return frontInsertMode_; }
    std::int32_t rowNameColumn() const { return rowNameColumn_; }
    void setRowNameColumn(std::int32_t column) { rowNameColumn_ = column; }
    std::uint8_t pinCount() const { return pinCount_; }
    void pin() { ++pinCount_; }
    void unpin() {
        if (pinCount_)
            --pinCount_;
    }

private:
    // The column of a data cell, made when missing.
    ExtendListVector& columnForWrite(std::int32_t column, const TransientObject& value);
    ExtendListVector& headerForWrite(const TransientObject& value);
    // Moves the elements of an untyped column into a new one typed for the value.
    ExtendListVector* retyped(ExtendListVector* old, std::int32_t column, bool dataColumn,
                              const TransientObject& value);
    // The column converted to the given type and index setting, or the same one when it has the
    // type.
    ExtendListVector* conformed(ExtendListVector* old, std::int32_t number, std::uint8_t dataType,
                                bool indexed);
    void dropTrailingNullSlots();
    void deleteHeader();
    // The value into the cell of a column of the vector class and type, as storeInteger
    // describes it.
    template <class Vector, std::uint8_t type, class... Stored>
    bool storeInto(std::int32_t column, std::int32_t row, Stored... value) {
        ExtendListVector* target = this->column(column) ? columns_[column] : nullptr;
        if (!target || target->dataType() != type)
            return false;
        // A value column is empty exactly when it counts no position, so its length takes no
        // virtual call here; a stored value reaches its row and shortens nothing.
        auto& typed = static_cast<Vector&>(*target);
        std::int32_t count = typed.getUsedCount();
        std::int32_t before = count ? count + typed.firstRow() : 0;
        typed.store(row, value...);
        if (column >= 1 && row >= before && row >= typed.firstRow())
            noteGrowth(column, before, row + 1);
        return true;
    }
    // The upkeep of the extents: a column's used length went from `before` to `after`; a change
    // whose effect is unknown makes the next query count again.
    void noteLength(std::int32_t column, std::int32_t before, std::int32_t after);
    // The rest of noteLength once a column that was the longest did not fall below it: all of it
    // for a data column that grew. Inline: every integer stored behind a column's end comes
    // this way.
    void noteGrowth(std::int32_t column, std::int32_t before, std::int32_t after) {
        if (lastUsedKnown_ && before == 0 && column > lastUsed_)
            lastUsed_ = column;
        if (!longestKnown_ || after < longest_)
            return;
        atLongest_ = after > longest_ ? 1 : atLongest_ + 1;
        longest_ = after;
    }
    void forgetLongest() { longestKnown_ = false; }
    void forgetLastUsed() { lastUsedKnown_ = false; }
    void forgetExtents() {
        forgetLongest();
        forgetLastUsed();
    }
    // The kept length while the changes kept it; a build that checks counts it anew each time.
    std::int32_t longestDataColumn() const {
#ifdef NDEBUG
        if (longestKnown_)
            return longest_;
#endif
        return countedLongestDataColumn();
    }
    std::int32_t countedLongestDataColumn() const;
    // Counts the longest data column and how many have its length.
    void countLongest() const;
    std::int32_t lastUsedColumnByPass() const;

    std::uint8_t pinCount_ = 0;
    bool frontInsertMode_;
    std::int32_t rowNameColumn_ = 0;
    ExtendListVector* header_ = nullptr;
    ExtendListVector** columns_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t columnCount_ = 0;
    List* owner_;
    mutable std::int32_t longest_ = 0;
    mutable std::uint32_t atLongest_ = 0;
    mutable bool longestKnown_ = true;
    mutable std::int32_t lastUsed_ = 0;
    mutable bool lastUsedKnown_ = true;
};
