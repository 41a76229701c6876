// The largest list there is: the highest column and row that an index, a range, a fixed count
// or a list file may name. A list without fixed counts grows up to these and no further, so that
// one index written by a method, or one number in a damaged file, cannot take gigabytes: the
// column slots of a list stay within some 12 MB and a column within 16.8 million rows.
#pragma once

#include <cstdint>

struct ListBounds {
    static constexpr std::int32_t maxColumn = 1 << 20;
    static constexpr std::int32_t maxRow = 1 << 24;

    static constexpr bool admitsColumn(std::int64_t column) { return column <= maxColumn; }
    static constexpr bool admitsRow(std::int64_t row) { return row <= maxRow; }
    // A fixed count of columns or rows: -1 (none) or a greatest one within the bound; a count
    // below 1 would keep none.
    static constexpr bool admitsLimit(double limit, std::int32_t bound) {
        return limit == -1 || (limit >= 1 && limit <= bound);
    }
    // The highest column (row) into which a member may write: the positive fixed count, else
    // the bound.
    static constexpr std::int32_t highestColumn(std::int32_t fixed) {
        return fixed > 0 && fixed < maxColumn ? fixed : maxColumn;
    }
    static constexpr std::int32_t highestRow(std::int32_t fixed) {
        return fixed > 0 && fixed < maxRow ? fixed : maxRow;
    }
};
