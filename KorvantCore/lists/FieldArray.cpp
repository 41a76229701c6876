/*
 * Keeps a sparse grid of cell formats as a vector of per-column tables whose column numbers
 * strictly increase. Lookups go to a column first and then hand the row to that column's table.
 * Code that can empty a table ends in dropEmpty, so that a stored table means a column with at
 * least one entry. The cursor is only a starting hint for findColumn, which checks it against the
 * wanted column, so a stale position costs time but not correctness.
 */
#include "KorvantCore/lists/FieldArray.h"

#include "KorvantCore/lists/FormatAttributes.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListFormatVector.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Copies the tables themselves, so the two arrays share no entries; the new cursor starts at 0.
FieldArray::FieldArray(const FieldArray& other) {
    columns_.reserve(other.columns_.size());
    for (const auto& table : other.columns_)
        columns_.push_back(std::make_unique<ListFormatVector>(*table));
}

// Defaulted here because the header only forward-declares ListFormatVector, and unique_ptr needs
// the complete type to delete it.
FieldArray::~FieldArray() = default;

std::size_t FieldArray::memUsage() const {
    std::size_t bytes = 16 + columns_.capacity() * sizeof(void*);
    for (const auto& table : columns_)
        bytes += table->memUsage();
    return bytes;
}

// Position of the first table whose column is not below the wanted one, or the size if there is
// none. This is also where a missing column has to be inserted to keep the order.
std::size_t FieldArray::lowerBound(std::int32_t column) const {
    auto found = std::lower_bound(columns_.begin(), columns_.end(), column,
                                  [](const std::unique_ptr<ListFormatVector>& table,
                                     std::int32_t wanted) { return table->column() < wanted; });
    return static_cast<std::size_t>(found - columns_.begin());
}

ListFormatVector* FieldArray::findColumn(std::int32_t column) {
    std::size_t position = cursor_ < columns_.size() ? cursor_ : 0;
    // Searches again only when the wanted column lies behind the cursor. With columns 1, 4, 7 and
    // the cursor on 7, a request for 4 goes to position 1; a later request for 7 just steps
    // forward.
    if (position < columns_.size() && columns_[position]->column() > column)
        position = lowerBound(column);
    while (position < columns_.size() && columns_[position]->column() < column)
        ++position;
    // Stays at the next higher column even on a miss, so ascending requests continue from there.
    cursor_ = position;
    return position < columns_.size() && columns_[position]->column() == column
               ? columns_[position].get()
               : nullptr;
}

FormatAttributes* FieldArray::find(std::int32_t column, std::int32_t row) {
    ListFormatVector* table = findColumn(column);
    return table ? table->find(row) : nullptr;
}

const FormatAttributes* FieldArray::find(std::int32_t column, std::int32_t row) const {
    std::size_t position = lowerBound(column);
    // unique_ptr does not pass constness on to its target, so as_const is needed to treat the
    // table as const here.
    return position < columns_.size() && columns_[position]->column() == column
               ? std::as_const(*columns_[position]).findFromStart(row)
               : nullptr;
}

void FieldArray::resetCursors() {
    cursor_ = 0;
    for (auto& table : columns_)
        table->resetCursor();
}

void FieldArray::dropEmpty() {
    // Deletes the tables, so pointers obtained from findColumn may dangle after any call that ends
    // here.
    std::erase_if(columns_,
                  [](const std::unique_ptr<ListFormatVector>& table) { return table->empty(); });
    cursor_ = 0;
}

void FieldArray::merge(const FormatChange& change, std::int32_t column, std::int32_t row) {
    std::size_t position = lowerBound(column);
    if (position == columns_.size() || columns_[position]->column() != column) {
        auto table = std::make_unique<ListFormatVector>();
        table->setColumn(column);
        columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position), std::move(table));
    }
    columns_[position]->merge(change, FormatChange::cell, row);
    // A change that only removes attributes can leave the table just inserted without entries;
    // this takes it out again.
    dropEmpty();
}

void FieldArray::removeAttributesInColumn(std::int32_t column, std::uint32_t attributes) {
    if (ListFormatVector* table = findColumn(column)) {
        // Runs from the last entry down, because removing an entry's last attribute can delete the
        // entry and shift those behind it.
        for (std::int32_t i = table->count(); i-- > 0;)
            table->removeAttributesAt(table->at(i)->index(), attributes);
        dropEmpty();
    }
}

void FieldArray::removeAttributesInRow(std::int32_t row, std::uint32_t attributes) {
    for (auto& table : columns_)
        table->removeAttributesAt(row, attributes);
    dropEmpty();
}

void FieldArray::removeAttributesExceptRow0(std::uint32_t attributes) {
    for (auto& table : columns_)
        table->removeAttributesExceptIndex0(attributes);
    dropEmpty();
}

void FieldArray::removeColumn(std::int32_t column) {
    // Erasing comes before renumbering: when column 3 is removed, column 4 becomes 3, and erasing
    // afterwards would delete it too.
    std::erase_if(columns_, [column](const std::unique_ptr<ListFormatVector>& table) {
        return table->column() == column;
    });
    for (auto& table : columns_)
        if (table->column() > column)
            table->setColumn(table->column() - 1);
    cursor_ = 0;
}

void FieldArray::removeRow(std::int32_t row) {
    for (auto& table : columns_)
        table->removeIndex(row);
    dropEmpty();
}

void FieldArray::truncateColumns(std::int32_t bound) {
    // Keeps the columns below the bound: columns 0, 2, 5 with bound 3 give position 2, which
    // leaves 0 and 2.
    columns_.resize(lowerBound(bound));
    cursor_ = 0;
}

void FieldArray::truncateRows(std::int32_t bound) {
    for (auto& table : columns_)
        table->truncateFrom(bound);
    dropEmpty();
}

void FieldArray::insertColumn(std::int32_t position) {
    // Shifting all columns from the position on by one keeps them sorted and distinct, so nothing
    // moves in the vector: 1, 2, 4 with position 2 become 1, 3, 5.
    for (auto& table : columns_)
        if (table->column() >= position)
            table->setColumn(table->column() + 1);
}

void FieldArray::insertRow(std::int32_t position) {
    for (auto& table : columns_)
        table->shiftFrom(position);
}

void FieldArray::reorderRows(const std::int32_t* order, std::int32_t count) {
    for (auto& table : columns_)
        table->reorder(order, count);
}

bool FieldArray::equals(const FieldArray* a, const FieldArray* b) {
    if (a == b)
        return true;
    // A null array counts as having no columns and so equals an empty one; the loop below then
    // never dereferences it.
    std::size_t countA = a ? a->columns_.size() : 0;
    std::size_t countB = b ? b->columns_.size() : 0;
    if (countA != countB)
        return false;
    for (std::size_t i = 0; i < countA; ++i)
        if (a->columns_[i]->column() != b->columns_[i]->column() ||
            !ListFormatVector::equals(a->columns_[i].get(), b->columns_[i].get()))
            return false;
    return true;
}

// Adds to the tables already present instead of clearing them first. Blocks may come in any column
// order, since each table is inserted at its sorted position.
void FieldArray::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::strcmp(keyword, "colVector") != 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        auto table = std::make_unique<ListFormatVector>();
        table->readFrom(reader);
        // Skipped before the lookup, so an empty block does not displace an earlier table of the
        // same column.
        if (table->empty())
            continue;
        std::size_t position = lowerBound(table->column());
        // For a repeated column the later block replaces the earlier one as a whole; their rows
        // are not merged.
        if (position < columns_.size() && columns_[position]->column() == table->column())
            columns_[position] = std::move(table);
        else
            columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(position),
                            std::move(table));
    }
    cursor_ = 0;
}

void FieldArray::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("fieldArray");
    for (const auto& table : columns_)
        table->writeTo(writer, "colVector");
    writer.endBlock();
}
