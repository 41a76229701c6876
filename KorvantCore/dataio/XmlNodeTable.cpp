/*
 * Creates the tables that hold XML nodes and attributes and reads and writes their cells. The
 * column lists are the single source of each layout; newTable and formatNarrow both bring them
 * into a list through layOut. Cell access goes through a temporary TransientObject whose kind
 * decides whether a cell counts as text or as a table. Nested tables are stored wrapped in a
 * ListVar.
 */
#include "KorvantCore/dataio/XmlNodeTable.h"

#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

// The column numbers come from the enums that callers use for cell access, so a changed layout has
// to be changed there too.
constexpr TableColumnSpec::Row nodeColumns[] = {
    {XmlNodeTable::nameColumn, ListDataType::ldtString, 12, "Name", "Name"},
    {XmlNodeTable::namespaceColumn, ListDataType::ldtString, 12, "Namensraum", "Namespace"},
    {XmlNodeTable::valueColumn, ListDataType::ldtString, 15, "Wert", "Value"},
    {XmlNodeTable::attributesColumn, ListDataType::ldtTable, 9, "Attribute", "Attributes"},
    {XmlNodeTable::childrenColumn, ListDataType::ldtTable, 11, "Kinder", "Children"},
};
// The same number means different things in the two forms: column 2 is the namespace in the full
// one and the value here, and the children move from 5 to 4. Use the enum that belongs to the
// table at hand.
constexpr TableColumnSpec::Row narrowColumns[] = {
    {XmlNodeTable::narrowNameColumn, ListDataType::ldtString, 12, "Name", "Name"},
    {XmlNodeTable::narrowValueColumn, ListDataType::ldtString, 15, "Wert", "Value"},
    {XmlNodeTable::narrowAttributesColumn, ListDataType::ldtTable, 9, "Attribute", "Attributes"},
    {XmlNodeTable::narrowChildrenColumn, ListDataType::ldtTable, 11, "Kinder", "Children"},
};
constexpr TableColumnSpec::Row attributeColumns[] = {
    {XmlNodeTable::attributeNameColumn, ListDataType::ldtString, 12, "Name", "Name"},
    {XmlNodeTable::attributeValueColumn, ListDataType::ldtString, 15, "Wert", "Value"},
};

void layOut(List& list, std::span<const TableColumnSpec::Row> columns, const char* name,
            std::int16_t width, std::int16_t height) {
    TableColumnSpec(&list, columns).apply();
    list.setName(name);
    // Only width and height are given; the position stays unset.
    list.setDialogRect(List::unsetRect, List::unsetRect, width, height);
}

Table* newTable(std::span<const TableColumnSpec::Row> columns, const char* name, std::int16_t width,
                std::int16_t height) {
    // Nothing here keeps or deletes the table: the caller receives the pointer and has to see to
    // its release or pass it on.
    auto* table = new Table(nullptr, List::copyMode);
    layOut(*table, columns, name, width, height);
    return table;
}

} // namespace

Table* XmlNodeTable::newNodeTable() {
    return newTable(nodeColumns, "Node List", 600, 400);
}

Table* XmlNodeTable::newNarrowNodeTable() {
    return newTable(narrowColumns, "Node List", 600, 400);
}

void XmlNodeTable::formatNarrow(List& list) {
    // Both parts are made the list's own before anything is emptied or laid out, so the changes
    // below go into its own format and contents.
    list.makeOwn(List::formatPart);
    list.makeOwn(List::contentsPart);
    list.deleteContents();
    layOut(list, narrowColumns, "Node List", 600, 400);
}

Table* XmlNodeTable::newAttributeTable() {
    return newTable(attributeColumns, "Attribute List", 300, 250);
}

const char* XmlNodeTable::stringCell(const List& table, std::int32_t column, std::int32_t row,
                                     std::string& text) {
    TransientObject cell;
    table.getCell(column, row, cell);
    // Any other kind gives null and leaves text untouched, so a caller can tell "no string" from
    // an empty string.
    if (cell.getKind() != TransientObject::kindString)
        return nullptr;
    const char* value = cell.getString();
    // The cell ends with this method, so its text is copied into the caller's string. The returned
    // pointer is valid only as long as that string stays unchanged.
    text = value ? value : "";
    return text.c_str();
}

List* XmlNodeTable::tableCell(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    const std::uint8_t kind = cell.getKind();
    // A table may sit in the cell directly or behind one of two kinds of list variable; getTable
    // is asked in these three cases only.
    if (kind != TransientObject::kindList && kind != TransientObject::kindListVar &&
        kind != TransientObject::kindDetachedListVar)
        return nullptr;
    return cell.getTable();
}

void XmlNodeTable::setStringCell(List& table, std::int32_t column, std::int32_t row,
                                 const std::string& text) {
    TransientObject cell;
    cell.setString(text.c_str());
    table.setCell(column, row, cell, false);
}

void XmlNodeTable::setTableCell(List& table, std::int32_t column, std::int32_t row,
                                Table* cellTable) {
    std::string header;
    // Row 0 holds the column's header. With the header "Children" and row 3 the variable is named
    // "Children_3"; if row 0 holds no string, the header stays empty and the name is "_3".
    stringCell(table, column, 0, header);
    ListVar* variable = ListVar::constructForList(cellTable, true);
    variable->setText((header + "_" + std::to_string(row)).c_str(), 0);
    TransientObject cell;
    // The new variable is handed to the cell as an owned object, so it is not deleted here.
    cell.setOwnedObject(TransientObject::kindListVar, variable, true);
    table.setCell(column, row, cell, false);
}
