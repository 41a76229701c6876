// The table form of an OPC UA client object's groups and items, which getItems writes, setItems
// and the dialog read back, and the import fills: a row per group with its item table in
// column 1, a row per item in that table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <cstdint>
#include <string>

class List;
class ListVar;
class NwOPC_UA;
class OpcUaItem;
class Table;
class TransientObject;

class KORVANT_CORE_API OpcUaItemsTable {
public:
    static constexpr TableColumnSpec::Row groupColumns[] = {
        {1, ListDataType::ldtTable, 11, "Gruppenname", "Group Name"},
        {2, ListDataType::ldtInteger, 9, "Namensraum", "Namespace"},
        {3, ListDataType::ldtInteger, -11, "Lese-Intervall", "Read Interval"},
        {4, ListDataType::ldtInteger, -11, "Schreib-Intervall", "Write Interval"},
    };
    static constexpr TableColumnSpec::Row itemColumns[] = {
        {1, ListDataType::ldtString, 12, "Bezeichnertyp", "Identifier Type"},
        {2, ListDataType::ldtString, 18, "Bezeichner", "Identifier"},
        {3, ListDataType::ldtString, 10, "Datentyp", "Data Type"},
        {4, ListDataType::ldtString, 18, "Alias", "Alias"},
        {5, ListDataType::ldtObject, 18, "Wert-geändert-Steuerung", "Changed-Value Control"},
    };
    // The choices of the Identifier Type column.
    static constexpr const char* identifierTypeChoices = "String;Numeric;Guid";
    // Colours as the tables store them (red in the low byte).
    static constexpr std::uint32_t red = 0x0000FF;
    static constexpr std::uint32_t white = 0xFFFFFF;
    static constexpr std::uint32_t yellow = 0x00FFFF;
    static constexpr std::uint32_t lightGrey = 0xDCDCDC;

    // The object's groups into the emptied table, reformatted when its columns do not fit
    // (after asking when it holds data).
    static void fill(NwOPC_UA& client, Table& table);
    // The table's rows become the object's groups and items (the object is inactive); the
    // result takes the first error or the note on changed-value controls never called.
    static void apply(NwOPC_UA& client, Table& table, TransientObject& result);
    // A list variable of the name holding a new empty item table in the item layout, with the
    // identifier check.
    static ListVar* newItemTable(const char* name);
    // The item's Data Type cell: its name, and the colour of its state (yellow once after a
    // change of type, which that clears, red for an unrecognized type, else light grey).
    static void showDataType(OpcUaItem& item, List& table, std::int32_t row);
    // The change callback of every item table: invalid Numeric and Guid identifiers turn red,
    // the first of a pass shows an error box.
    static void checkIdentifiers(List& table, void* data);
    // Whether the identifier is valid for the identifier type's text.
    static bool identifierValid(const char* typeText, const std::string& identifier);
    static void setCellColour(List& table, std::int32_t column, std::int32_t row,
                              std::uint32_t colour);
    static void putString(List& table, std::int32_t column, std::int32_t row, const char* text);
    static void putInteger(List& table, std::int32_t column, std::int32_t row, std::int32_t number);
    static std::string invalidCellText(std::int32_t column, std::int32_t row);
};
