/*
 * Turns a coupling's items into table rows and rows back into items, and keeps one editable items
 * table per coupling for the dialog. writeItems fills row n from the nth item, and setItems
 * rebuilds the list through the same column numbers, so the two must agree on them. Through the
 * change callback, type cells are checked with typeOfName and unknown ones coloured. The dialog's
 * tables sit in a map keyed by the coupling's address; showItemsTable makes them on demand and
 * deleteItemsTable removes them.
 */
#include "KorvantCore/comm/SimbrookItemTables.h"

#include "KorvantCore/comm/NwSimbrookInterface.h"
#include "KorvantCore/comm/SimbrookLiveView.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MessageBox.h"

#include <map>

namespace {

using Value = TransientObject;

// Column numbers count from 1, so typeColumn is 2 and codeColumn 7. The live view hands its own
// table to offerTypeChoices and validateItemTypes, which use typeColumn, so its type column must
// stay 2 as well.
enum ItemColumn : std::int32_t {
    nameColumn = 1,
    typeColumn,
    aliasColumn,
    controlColumn,
    directionColumn,
    offsetColumn,
    codeColumn,
};

constexpr TableColumnSpec::Row itemColumns[] = {
    {nameColumn, ListDataType::ldtString, -1, "Item-Name", "Item Name"},
    {typeColumn, ListDataType::ldtString, -1, "Typ", "Type"},
    {aliasColumn, ListDataType::ldtString, -1, "Alias", "Alias"},
    {controlColumn, ListDataType::ldtObject, 17, "Wert-geändert-Steuerung",
     "Changed-Value Control"},
    {directionColumn, ListDataType::ldtString, -1, "In/Out ", "In/Out"},
    {offsetColumn, ListDataType::ldtInteger, -1, "Offset", "Offset"},
    {codeColumn, ListDataType::ldtInteger, -1, "Type", "Type"},
};

constexpr const char* inputDirectionText = "Input";
constexpr const char* outputDirectionText = "Output";
constexpr const char* directionChoices = "Input;Output";

// The map holds plain pointers, and a table lives until deleteItemsTable frees it. Since the key
// is an address, an entry left behind by a destroyed coupling would be found by a new one at the
// same place.
std::map<const NwSimbrookInterface*, Table*>& dialogTables() {
    static std::map<const NwSimbrookInterface*, Table*> tables;
    return tables;
}

void mark(List& table, std::int32_t column, std::int32_t row) {
    FormatChange change;
    change.mask = FormatChange::cellFieldColour;
    change.columnNumber = column;
    change.rowNumber = row;
    change.levels[FormatChange::cell].fieldColour = SimbrookItemTables::markingColour;
    if (ListFormat* format = table.format())
        format->applyChange(change);
}

void setString(List& table, std::int32_t column, std::int32_t row, const char* text) {
    Value cell;
    cell.setString(text ? text : "");
    table.setCell(column, row, cell, false);
}

void setInteger(List& table, std::int32_t column, std::int32_t row, std::int32_t number) {
    Value cell;
    cell.setInteger(number);
    table.setCell(column, row, cell, false);
}

} // namespace

// Writes "BOOL" into row 1 whether or not an item is there, so callers must run it before they
// write their rows, or the first item's type would be overwritten.
void SimbrookItemTables::offerTypeChoices(List& table) {
    if (ListFormat* format = table.format())
        format->setColumnFormatString(typeColumn, SimbrookItem::typeChoices);
    setString(table, typeColumn, 1, "BOOL");
}

// Compares the colour at the cell level only, not one from another level. A list without a format
// counts as unmarked, as mark cannot have coloured it.
bool SimbrookItemTables::isMarked(List& table, std::int32_t column, std::int32_t row) {
    if (!table.format())
        return false;
    FormatChange probe;
    probe.columnNumber = column;
    probe.rowNumber = row;
    table.format()->getLevels(probe);
    return probe.levels[FormatChange::cell].fieldColour == markingColour;
}

void SimbrookItemTables::writeItems(NwSimbrookInterface& coupling, List& table) {
    table.setName("Items");
    if (!table.owner())
        table.setOwner(&coupling);
    if (table.isKindOf(Table::Class()))
        TableColumnSpec(&table, itemColumns, true).applyIfNeeded(1);
    else
        showMessageId(notATableMessage, buttonsOk, iconError);
    offerTypeChoices(table);
    if (ListFormat* format = table.format())
        format->setColumnFormatString(directionColumn, directionChoices);
    setString(table, directionColumn, 1, inputDirectionText);
    table.setChangeCallback(validateItemTypes, nullptr);
    std::int32_t row = 0;
    for (const auto& item : coupling.items()) {
        ++row;
        setString(table, nameColumn, row, item->name.c_str());
        // A negative offset, such as the initial -1, means the item has no place in the data area,
        // so its name is coloured like an empty one.
        if (item->name.empty() || item->offset < 0)
            mark(table, nameColumn, row);
        if (const char* type = SimbrookItem::typeName(item->type))
            setString(table, typeColumn, row, type);
        else
            mark(table, typeColumn, row);
        setString(table, aliasColumn, row, item->alias.getText());
        if (!item->control.isVoid()) {
            Value control;
            control.setPathVar(PathVar::createCopy(item->control), true);
            table.setCell(controlColumn, row, control, false);
        }
        setString(table, directionColumn, row,
                  item->input ? inputDirectionText : outputDirectionText);
        setInteger(table, offsetColumn, row, item->offset);
        setInteger(table, codeColumn, row, item->simbrookType);
    }
    table.notifyChanged(-1, -1, List::cellWriteKinds);
}

// The old items go first, and each new one starts with value 0 and no pending write. Cells of an
// unexpected kind do not stop the reading but give a default: no type, an untouched control,
// output, offset -1 or code 0. Items take the order of the rows, so a sorted table also sorts the
// list.
void SimbrookItemTables::setItems(NwSimbrookInterface& coupling, const List& table) {
    coupling.clearItems();
    const std::int32_t rows = table.lastUsedRow();
    Value cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        table.getCell(nameColumn, row, cell);
        if (cell.getKind() != Value::kindString)
            continue;
        auto item = std::make_unique<SimbrookItem>();
        item->name = cell.getString() ? cell.getString() : "";
        table.getCell(typeColumn, row, cell);
        item->type = cell.getKind() == Value::kindString
                         ? SimbrookItem::typeOfName(cell.getString())
                         : SimbrookItem::typeNone;
        table.getCell(aliasColumn, row, cell);
        if (cell.getKind() == Value::kindString)
            item->alias.assign(cell.getString() ? cell.getString() : "");
        table.getCell(controlColumn, row, cell);
        if (cell.getKind() == Value::kindPathVar)
            item->control.copyFrom(cell.getPathVar());
        else if (cell.getKind() == Value::kindObject)
            item->control.assignObject(cell.getObjectIfObject());
        table.getCell(directionColumn, row, cell);
        // The text must match exactly: "input" in small letters or an empty cell makes the item an
        // output.
        item->input = cell.getKind() == Value::kindString && cell.getString() &&
                      std::string_view(cell.getString()) == inputDirectionText;
        table.getCell(offsetColumn, row, cell);
        item->offset = cell.getKind() == Value::kindInteger ? cell.getInteger() : -1;
        table.getCell(codeColumn, row, cell);
        item->simbrookType = cell.getKind() == Value::kindInteger ? cell.getInteger() : 0;
        coupling.items().push_back(std::move(item));
    }
}

// A cell without a string is judged as empty text, which names no type, so it is coloured too. The
// loop checks every used row, whichever cell changed.
void SimbrookItemTables::validateItemTypes(List& table, void*) {
    const std::int32_t rows = table.lastUsedRow();
    Value cell;
    for (std::int32_t row = 1; row <= rows; ++row) {
        table.getCell(typeColumn, row, cell);
        const char* text = cell.getKind() == Value::kindString ? cell.getString() : "";
        if (SimbrookItem::typeOfName(text ? text : "") == SimbrookItem::typeNone)
            mark(table, typeColumn, row);
    }
}

Table& SimbrookItemTables::showItemsTable(NwSimbrookInterface& coupling) {
    Table*& table = dialogTables()[&coupling];
    if (!table) {
        table = new Table(nullptr, List::copyMode);
        writeItems(coupling, *table);
        table->sortByColumn(nameColumn, 1);
    }
    table->setEditMode(List::editableEditMode);
    ListEditor::open(*table);
    return *table;
}

Table* SimbrookItemTables::itemsTableOf(const NwSimbrookInterface& coupling) {
    const auto found = dialogTables().find(&coupling);
    return found == dialogTables().end() ? nullptr : found->second;
}

void SimbrookItemTables::deleteItemsTable(const NwSimbrookInterface& coupling) {
    const auto found = dialogTables().find(&coupling);
    if (found == dialogTables().end())
        return;
    Table* table = found->second;
    // The entry goes before the table, so a lookup made while the table is being destroyed finds
    // nothing instead of a dying object.
    dialogTables().erase(found);
    delete table;
}

void SimbrookItemTables::forget(const NwSimbrookInterface& coupling) {
    deleteItemsTable(coupling);
    SimbrookLiveView::deleteLiveView(coupling);
}
