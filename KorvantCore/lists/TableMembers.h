// The ids of the members of tables, each named once: TableMembers.cpp lists the rows by them, and
// the table's member operations (TableFormatMembers.cpp among them) dispatch on them.
#pragma once

#include <cstdint>

namespace TableMember {
enum Id : std::int32_t {
    cutColumn = 1,
    cutRow = 2,
    insertColumn = 3,
    insertRow = 4,
    initialize = 5,
    insertList = 6,
    columnIndex = 7,
    rowIndex = 8,
    writeRow = 9,
    appendRow = 10,
    getColumnNo = 11,
    getRowNo = 12,
    setDim = 13,
    calculateList = 14,
    setFormula = 15,
    getFormula = 16,
    getDataType = 17,
    getCommonFormat = 18,
    setDataType = 19,
    setDataTypeDefault = 20,
    setCommonFormat = 21,
    dataTypeColumnIndex = 22,
    commonFormatColumnIndex = 23,
    formatStringColumnIndex = 24,
    fastAccessColumnIndex = 25,
    uniqueKeyColumnIndex = 26,
    fastAccessRowIndex = 27,
    uniqueKeyRowIndex = 28,
    columnIndexContents = 29,
};
} // namespace TableMember
