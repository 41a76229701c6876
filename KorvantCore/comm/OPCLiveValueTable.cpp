/*
 * Shows the groups of an interface as a read-only table with one row per group, whose first cell
 * holds a table of the item IDs and type names. Each inner table is stored in its cell while still
 * empty and is then fetched back and filled there. Without groups only the headed, empty table
 * remains.
 */
#include "KorvantCore/comm/OPCLiveValueTable.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/comm/NwOPCInterface.h"
#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"

void OPCLiveValueTable::fill(Table& table, const std::vector<OPCGroup>& groups) {
    table.setName(OPCItemTable::tableName);
    TableColumnSpec(&table, OPCItemTable::groupColumns).apply();
    std::int32_t row = 0;
    for (const OPCGroup& group : groups) {
        ++row;
        ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, group.name.c_str());
        TableColumnSpec(variable->list(), valueColumns).apply();
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        table.setCell(OPCItemTable::groupTableColumn, row, cell, false);
        OpcUaItemsTable::putInteger(table, OPCItemTable::updateRateColumn, row, group.updateRate);
        OpcUaItemsTable::putInteger(table, OPCItemTable::writeIntervalColumn, row,
                                    static_cast<std::int32_t>(group.writeInterval));
        // The cell holds its own copy of the group's table.
        List& values = *OPCItemTable::groupTableAt(table, row);
        // Rows are filled through the stored table; writing to the list created above would not
        // reach the copy in the cell.
        std::int32_t line = 0;
        for (const OPCItem& item : group.items) {
            ++line;
            OpcUaItemsTable::putString(values, itemIdColumn, line,
                                       BaseDLL::toUtf8String(item.itemId).c_str());
            // A code without a name, such as noType, leaves the type cell empty.
            if (const char* type = OPCItemTypes::nameOf(item.dataType))
                OpcUaItemsTable::putString(values, typeColumn, line, type);
        }
        // Editing is locked after the last row has been written.
        values.setEditMode(List::readOnlyEditMode);
    }
    table.setEditMode(List::readOnlyEditMode);
}
