// The integer and text cell accesses and the extents of List2D that a method's loop makes at
// every pass, inline where they run: they need the column store and its integer and text
// columns, which List2D.h leaves to its users.
#pragma once

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/StringExtendListVector.h"

#include <cstdint>

inline std::int32_t List2D::extent(Extent which) const {
    if (which == Extent::columns)
        return lastUsedColumn();
    return store_ ? store_->maxUsedRowsOfColumns() : 0;
}

inline const ExtendListVector* List2D::columnAtOnce(std::int32_t column) const {
    return store_ ? store_->column(column) : nullptr;
}

inline bool List2D::readIntegerAtOnce(const ExtendListVector* column, std::int32_t row,
                                      std::int32_t& value) {
    return column && column->dataType() == ldtInteger &&
           static_cast<const IntegerExtendListVector*>(column)->integerAt(row, value);
}

inline bool List2D::readTextAtOnce(const ExtendListVector* column, std::int32_t row,
                                   const char*& text) {
    return column && column->dataType() == ldtString &&
           static_cast<const StringExtendListVector*>(column)->textAt(row, text);
}

inline bool List2D::writeIntegerAtOnce(std::int32_t column, std::int32_t row, std::int32_t value) {
    if (!store_ || !ownsContents() || !store_->storeInteger(column, row, value))
        return false;
    cellsChanged(column, row, cellWriteKinds);
    return true;
}

inline bool List2D::writeTextAtOnce(std::int32_t column, std::int32_t row, const char* text,
                                    std::size_t length) {
    if (!store_ || !ownsContents() || !store_->storeText(column, row, text, length))
        return false;
    cellsChanged(column, row, cellWriteKinds);
    return true;
}
