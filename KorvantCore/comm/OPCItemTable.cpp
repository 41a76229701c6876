/*
 * Builds, finds and checks the nested tables in which each row of the outer table holds one
 * group's items. appendGroup stores a table from newGroupTable in a cell and returns the stored
 * one through groupTableAt, so that callers fill the table that counts. markUntypedItems runs as
 * the change callback of these tables.
 */
#include "KorvantCore/comm/OPCItemTable.h"

#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstring>

namespace {

using Value = TransientObject;

} // namespace

// Layout, type choices and callback are repeated in setGroupFormat and must be kept the same
// there, or groups added in the editor would differ from those added by code.
ListVar* OPCItemTable::newGroupTable(const char* groupName) {
    ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, groupName);
    List& items = *variable->list();
    TableColumnSpec(&items, itemColumns).apply();
    items.setColumnFormatString(typeColumn, OPCItemTypes::choiceText);
    items.setChangeCallback(markUntypedItems, nullptr);
    return variable;
}

void OPCItemTable::setGroupFormat(List& items) {
    Table prototype(nullptr, List::copyMode);
    TableColumnSpec(&prototype, itemColumns).apply();
    prototype.setColumnFormatString(typeColumn, OPCItemTypes::choiceText);
    prototype.setChangeCallback(markUntypedItems, nullptr);
    OpcUaItemsTable::putString(prototype, typeColumn, 1, OPCItemTypes::nameOf(OPCItemTypes::int1));
    // A list without a format has nothing to extend and is left unchanged.
    if (!items.format())
        return;
    FormatChange change;
    change.columnNumber = groupTableColumn;
    change.rowNumber = 1;
    // Column and row select the format to load, so they are set before getLevels. The new values
    // follow it, so that loading cannot overwrite them.
    items.format()->getLevels(change);
    change.mask = FormatChange::dataType | FormatChange::formatString;
    change.dataTypeCode = ListDataType::ldtTable;
    change.formatText = ListFormat::typeFormatString(ListDataType::ldtTable);
    // The format keeps a copy.
    change.prototypeList = &prototype;
    items.applyFormatRecord(change);
}

void OPCItemTable::markUntypedItems(List& table, void*) {
    Value cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(typeColumn, row, cell);
        // A cell that holds no string counts as empty text, for which codeOf returns noType, so
        // the cell turns grey. All used rows are gone through on each call.
        const char* text = cell.getKind() == Value::kindString ? cell.getString() : "";
        if (OPCItemTypes::codeOf(text) == OPCItemTypes::noType)
            OpcUaItemsTable::setCellColour(table, typeColumn, row, greyCellColour);
    }
}

List* OPCItemTable::groupTableAt(const List& items, std::int32_t row) {
    Value cell;
    items.getCell(groupTableColumn, row, cell);
    return cell.getKind() == Value::kindListVar ? cell.getList() : nullptr;
}

std::int32_t OPCItemTable::findGroupRow(const List& items, const char* groupName) {
    Value cell;
    for (std::int32_t row = 1; row <= items.lastUsedRow(); ++row) {
        items.getCell(groupTableColumn, row, cell);
        if (cell.getKind() != Value::kindListVar)
            continue;
        const char* name = static_cast<const ListVar*>(cell.getPointer())->name();
        // A table without a name matches the empty group name. Case matters, and the first match
        // is returned.
        if (std::strcmp(name ? name : "", groupName) == 0)
            return row;
    }
    return 0;
}

List* OPCItemTable::appendGroup(List& items, const char* groupName) {
    const std::int32_t row = items.lastUsedRow() + 1;
    Value cell;
    cell.setOwnedObject(Value::kindListVar, newGroupTable(groupName), true);
    items.setCell(groupTableColumn, row, cell, false);
    OpcUaItemsTable::putInteger(items, updateRateColumn, row, 0);
    OpcUaItemsTable::putInteger(items, writeIntervalColumn, row, 0);
    // The cell holds its own copy of the table.
    return groupTableAt(items, row);
}
