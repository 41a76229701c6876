// The fixed columns of a station's table: header texts in English and German, data type and
// width, set up on a table in the model language; and the comparison of two stations' tables.
#pragma once

#include <cstdint>
#include <span>

class List;
class Table;

struct TableColumn {
    const char* english;
    const char* german;
    std::uint8_t type;
    std::int32_t width;
};

// Column n of the table takes layout n: its type (converting what it holds), width and header.
void setUpTableColumns(List& table, std::span<const TableColumn> layouts);
// Both tables hold the same cells; false when either is missing.
bool sameTableCells(const Table* first, const Table* second);
