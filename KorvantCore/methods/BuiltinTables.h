// The six tables of built-in rows (arity 0 to 4, then the variadic one), each made of the
// families' row groups in the order FuncSymbolTable.cpp lists them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <cstddef>
#include <cstdint>

class KORVANT_CORE_API BuiltinTables {
public:
    // Tables 0 to 4 hold the rows of that arity, table 5 the variadic rows.
    static constexpr int tableCount = 6;
    static std::int32_t arityOf(int table) { return table < 5 ? table : -1; }
    static int tableOf(std::int32_t arity) { return arity >= 0 ? arity : 5; }

    static std::size_t rowCount(int table);
    static const BuiltinRowHead& rowAt(int table, std::size_t index);
    // The first row of the arity's table, in table order, that the function implements.
    static const BuiltinRowHead* firstRowWithFunction(std::int32_t arity, BuiltinFunction function);
};
