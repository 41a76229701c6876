/*
 * Turns a list of service names into a one-column table and back. Both directions use the same
 * column description: writing applies it to the table, reading checks the table against it before
 * touching a cell.
 */
#include "KorvantCore/broker/ServiceNameTable.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>

namespace {

constexpr TableColumnSpec::Row serviceNameColumns[] = {
    {1, ListDataType::ldtString, 30, "Dienste", "Services"},
};

} // namespace

namespace ServiceNameTable {

void write(List& table, const std::vector<const char*>& names) {
    TableColumnSpec layout(&table, serviceNameColumns);
    layout.applyIfNeeded(0);
    table.deleteContents();
    std::int32_t row = 1;
    // Names go in as they come, repeated ones included; duplicates are dropped on reading.
    for (const char* name : names) {
        TransientObject cell;
        cell.setString(name);
        table.setCell(1, row++, cell, false);
    }
}

bool read(List& table, std::vector<std::string>& names, TransientObject& result) {
    TableColumnSpec layout(&table, serviceNameColumns);
    if (layout.reportTypeMismatch(result))
        return false;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        TransientObject cell;
        table.getCell(1, row, cell);
        // The kind is tested first, so the text is fetched just from cells that hold a string.
        if (cell.getKind() != TransientObject::kindString || !*cell.getString())
            continue;
        // The vector is not emptied beforehand, so names the caller already put there count as
        // duplicates too. The comparison is exact, including case.
        if (std::find(names.begin(), names.end(), cell.getString()) == names.end())
            names.emplace_back(cell.getString());
    }
    return true;
}

} // namespace ServiceNameTable
