// The declared type of a list variable, packed into 64 bits: byte 0 the list data type (table,
// list, stack, queue or sequence), byte 1 the number n of declared column types, then for n up
// to 6 the column data types in bytes 2 to 7, for more the index of the column-type text in a
// global table of longer lists (bits 32 to 63). 0 is an untyped variable.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API ListVarType {
public:
    static constexpr int inlineColumns = 6;

    // The packed type; more than six column types are interned in the global table.
    static std::uint64_t make(std::uint8_t dataType, const std::uint8_t* columns, int count);
    static std::uint8_t dataType(std::uint64_t type) { return type & 0xFF; }
    static int columnCount(std::uint64_t type) { return (type >> 8) & 0xFF; }
    // The data type of column i (from 0); 0 beyond the declared columns.
    static std::uint8_t columnType(std::uint64_t type, int i);
    // "Table[integer,string]"; a type always names one of the five list types.
    static std::string name(std::uint64_t type);
    // The name of a list data type ("Table", "List", "Stack", "Queue", "Sequence"), else null.
    static const char* listTypeName(std::uint8_t dataType);
    // The name of a column data type; "" for a code without one.
    static const char* columnTypeName(std::uint8_t code);
    // The list data type of a declared element kind; a list variable takes `listType`.
    static std::uint8_t listTypeOfValueKind(std::uint8_t kind, std::uint8_t listType);
    // Column codes of older files.
    static std::uint8_t listTypeOfOldCode(std::int32_t code);
    // How many longer column-type lists the global table holds.
    static std::size_t longColumnListCount();
};
