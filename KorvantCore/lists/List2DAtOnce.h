// The integer and text cell accesses of List2D that a method's loop makes at every pass, inline
// where they run: they need the column store and its integer and text columns, which List2D.h
// leaves to its users.
#pragma once

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/IntegerExtendListVector.h"
#include "KorvantCore/lists/List2D.h"
#include "KorvantCore/lists/StringExtendListVector.h"

#include <cstdint>

inline bool List2D::readIntegerAtOnce(std::int32_t column, std::int32_t row,
                                      std::int32_t& value) const {
    const ExtendListVector* vector = store_ ? store_->column(column) : nullptr;
    return vector && vector->dataType() == ldtInteger &&
           static_cast<const IntegerExtendListVector*>(vector)->integerAt(row, value);
}

inline bool List2D::readTextAtOnce(std::int32_t column, std::int32_t row, const char*& text) const {
    const ExtendListVector* vector = store_ ? store_->column(column) : nullptr;
    return vector && vector->dataType() == ldtString &&
           static_cast<const StringExtendListVector*>(vector)->textAt(row, text);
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
