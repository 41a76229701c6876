// A block of a table editor's cells: first column and row and the counts. Column or row -1 is
// the header strip (the row-number column, the column-number row); a count of `toEnd` reaches
// to the end of the table.
#pragma once

#include <cstdint>

struct CellBlock {
    static constexpr std::int32_t toEnd = 32000;

    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;

    bool empty() const { return columns == 0 && rows == 0; }
    std::int32_t lastColumn() const { return columns >= toEnd ? INT32_MAX : column + columns - 1; }
    std::int32_t lastRow() const { return rows >= toEnd ? INT32_MAX : row + rows - 1; }
    bool contains(std::int32_t c, std::int32_t r) const {
        return c >= column && c <= lastColumn() && r >= row && r <= lastRow();
    }
    bool operator==(const CellBlock&) const = default;
};
