// The live value table of an OPC DA client object: the table "Items" in the item table's group
// layout, holding for each group, under the group's name, a read-only table of its item IDs,
// data type names and current values, beside the group's update rate and write interval.
// Values come only from a connected server; until then their cells stay empty.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <cstdint>
#include <vector>

class Table;
struct OPCGroup;

class KORVANT_CORE_API OPCLiveValueTable {
public:
    enum ValueColumn : std::int32_t { itemIdColumn = 1, typeColumn, valueColumn };

    static constexpr TableColumnSpec::Row valueColumns[] = {
        {itemIdColumn, ListDataType::ldtString, 30, "Item-ID", "Item ID"},
        {typeColumn, ListDataType::ldtString, 15, "Datentyp", "Data Type"},
        {valueColumn, ListDataType::ldtString, 20, "Wert", "Value"},
    };

    // The groups into the empty table, which becomes read-only.
    static void fill(Table& table, const std::vector<OPCGroup>& groups);
};
