// The table form of an OPC DA interface's groups and items: the table "Items" with one row per
// group (its item table, update rate and write interval) and, in each group's table, one row per
// item (item ID, data type name, alias, changed-value control, access path).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <cstdint>

class List;
class ListVar;

class KORVANT_CORE_API OPCItemTable {
public:
    static constexpr const char* tableName = "Items";
    // The cell colour of an item without ID or without data type, 0x00BBGGRR.
    static constexpr std::uint32_t greyCellColour = 0x84847C;

    enum GroupColumn : std::int32_t { groupTableColumn = 1, updateRateColumn, writeIntervalColumn };
    enum ItemColumn : std::int32_t {
        itemIdColumn = 1,
        typeColumn,
        aliasColumn,
        controlColumn,
        accessPathColumn,
    };

    static constexpr TableColumnSpec::Row groupColumns[] = {
        {groupTableColumn, ListDataType::ldtTable, -1, "Gruppe", "Group"},
        {updateRateColumn, ListDataType::ldtInteger, -1, "Aktualisierungsrate", "Update Rate"},
        {writeIntervalColumn, ListDataType::ldtInteger, -1, "Schreib-Intervall", "Write Interval"},
    };
    static constexpr TableColumnSpec::Row itemColumns[] = {
        {itemIdColumn, ListDataType::ldtString, 30, "Item-ID", "Item ID"},
        {typeColumn, ListDataType::ldtString, -1, "Datentyp", "Data Type"},
        {aliasColumn, ListDataType::ldtString, 20, "Alias", "Alias"},
        {controlColumn, ListDataType::ldtObject, -1, "Wert-geändert-Steuerung",
         "Changed-Value Control"},
        {accessPathColumn, ListDataType::ldtString, -1, "Zugriffspfad", "Access Path"},
    };

    // The item layout, with the type choices and "Int1" in the first type cell, becomes the
    // table format of the group column, so that a group added in the table editor has it.
    static void setGroupFormat(List& items);
    // A list variable of the group's name holding a new empty item table in the item layout,
    // with the type choices and the type check.
    static ListVar* newGroupTable(const char* groupName);
    // The change callback of item tables: type cells that name no type turn grey.
    static void markUntypedItems(List& table, void* data);
    // The row whose first cell holds an item table named like the group; 0 when none does.
    static std::int32_t findGroupRow(const List& items, const char* groupName);
    // The item table of that row, or null.
    static List* groupTableAt(const List& items, std::int32_t row);
    // A new empty group after the last row, with update rate and write interval 0; its item
    // table, or null when the table has no table column to hold it.
    static List* appendGroup(List& items, const char* groupName);
};
