/*
 * Reads single table cells as numbers and finds how many rows of a column count, as the base for
 * filling the caches.
 */
#include "KorvantCore/events/BasicDeviateCacheData.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"

double BasicDeviateCacheData::cellNumber(Table& table, std::int32_t column, std::int32_t row,
                                         std::uint8_t mark) {
    TransientObject cell;
    table.getCell(column, row, cell);
    if (cell.getKind() == TransientObject::kindFormula) {
        // The mark is set during the read, so a rebuild has to clear it before reading cells, or a
        // formula's mark would be lost.
        table.setChangeMarks(static_cast<std::uint8_t>(table.changeMarks() | mark));
        table.resolveCellValue(cell);
    }
    const std::uint8_t kind = cell.getKind();
    if (kind == TransientObject::kindInteger)
        return cell.getInteger();
    if (TransientObject::isNumberKind(kind) || TransientObject::isDateKind(kind))
        return cell.getNumber();
    return 0;
}

std::int32_t BasicDeviateCacheData::rowsOf(const Table& table, std::int32_t column) {
    const ColumnStore* store = table.store();
    if (!store || column < 1)
        return 0;
    const std::int32_t length = store->columnLength(column);
    // The length is one more than the last row: 5 gives 4 rows, 1 or 0 gives none.
    return length > 1 ? length - 1 : 0;
}
