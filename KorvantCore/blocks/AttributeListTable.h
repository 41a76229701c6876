// The table form of a block's attribute list as its methods exchange it: a name in column 1, an
// attribute value before the last column when there are three, and an integer in the last.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class TransientObject;

class KORVANT_CORE_API AttributeListTable {
public:
    static constexpr std::uint32_t wrongColumnTypeMessage = 8163;

    // Whether column 1 holds texts and the last column integers; else 8163 in the result naming
    // the first column that does not, `where`, the type found and the type expected.
    static bool columnsFit(const List& table, std::int32_t lastColumn, const char* where,
                           TransientObject& result);
    // The table gets its own format and contents, `lastColumn` columns and their types; with
    // three columns column 2 takes the attribute type.
    static void prepare(List& table, std::int32_t lastColumn, std::int32_t attributeType);
};
