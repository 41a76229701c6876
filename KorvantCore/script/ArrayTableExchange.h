// Array values and the cells of tables: the array members that write an array into a table, or
// a table column, and read one back. Element (i, j) of an array stands for the cell i columns
// right of and j rows below the first; a one-dimensional array is one row, or for the column
// members one column.
#pragma once

#include <cstdint>

class List;
class NwObj;
class TransientObject;

class ArrayTableExchange {
public:
    static constexpr std::uint32_t tooManyColumnsMessage = 8800;
    static constexpr std::uint32_t tooManyRowsMessage = 8802;
    static constexpr std::uint32_t indexOutOfRangeMessage = 8478;
    static constexpr std::uint32_t typeMismatchMessage = 9169;
    static constexpr std::uint32_t arraySizeMessage = 9446;

    // The elements into the table from (column, row) on; 8800 or 8802 naming the member where
    // a fixed size of the table does not take them, and then the table stays as it was.
    static void copyToTable(const TransientObject& array, List& table, std::int32_t column,
                            std::int32_t row, const char* member, TransientObject& result);
    // The elements into rows 1 on of the column; 8478 for a column beyond a fixed column count
    // or below 1, 8802 for more elements than a fixed row count.
    static void copyToColumn(const TransientObject& array, List& table, std::int32_t column,
                             const char* member, TransientObject& result);
    // The cells of the rectangle (first column, first row, last column, last row) into the
    // array, converted to its element kind; a shape that differs gives 9446 unless the array is
    // open, one-dimensional and the rectangle one row high: it then takes the width. A cell
    // that does not convert leaves the element's zero value and gives 9169 once all are copied.
    static void copyFromTable(TransientObject& array, List& table, std::int32_t column1,
                              std::int32_t row1, std::int32_t column2, std::int32_t row2,
                              NwObj* location, TransientObject& result);
    // The filled rows of the column into the array, which an open array takes in number; 8478
    // for a column the table does not have.
    static void copyFromColumn(TransientObject& array, List& table, std::int32_t column,
                               NwObj* location, TransientObject& result);
};
