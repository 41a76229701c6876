// The items of a process-simulation coupling as a table of seven columns: name, type, alias,
// changed-value control, direction, offset and directory type code. Written for the members
// and the dialog, read back from a table the user edited; cells with bad values get the
// marking colour. The dialog's items table of each coupling lives here while the dialog is open.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class NwSimbrookInterface;
class Table;

class KORVANT_CORE_API SimbrookItemTables {
public:
    // Light red, 0x00BBGGRR.
    static constexpr std::uint32_t markingColour = 0x8484FC;
    // "Object is not a table."
    static constexpr std::uint32_t notATableMessage = 8754;

    // Names the list "Items", formats a table that does not fit (after asking when it holds
    // data), and writes one row per item.
    static void writeItems(NwSimbrookInterface& coupling, List& table);
    // Disconnects and replaces every item by the rows whose first cell holds a string.
    static void setItems(NwSimbrookInterface& coupling, const List& table);
    // Column 2 offers the type names, the first row's type is "BOOL".
    static void offerTypeChoices(List& table);
    // The change callback of items tables: type cells that name no type get the marking colour.
    static void validateItemTypes(List& table, void* data);
    // Whether the cell has the marking colour.
    static bool isMarked(List& table, std::int32_t column, std::int32_t row);

    // The dialog's items table: made, filled and sorted on its first request; the same table
    // (with the user's edits) later. Opened editable in the table editor.
    static Table& showItemsTable(NwSimbrookInterface& coupling);
    // The dialog's items table; null when none was made.
    static Table* itemsTableOf(const NwSimbrookInterface& coupling);
    static void deleteItemsTable(const NwSimbrookInterface& coupling);
    // The coupling goes: its tables go with it.
    static void forget(const NwSimbrookInterface& coupling);
};
