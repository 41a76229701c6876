/*
 * Applies a list of column layouts to a table, with headers in the model language, and compares
 * the cells of two tables.
 */
#include "KorvantCore/blocks/TableColumns.h"

#include "KorvantCore/lists/ColumnStore.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"

void setUpTableColumns(List& table, std::span<const TableColumn> layouts) {
    const bool german = modelLanguage == memberGerman;
    std::int32_t column = 0;
    for (const TableColumn& layout : layouts) {
        // Columns count from 1, so layouts[0] describes column 1; row 0 takes the header.
        ++column;
        // A column that already has the type is left alone, so its contents go through no
        // conversion.
        if (table.cellFormatType(column, 1) != layout.type)
            table.setColumnDataType(column, layout.type);
        table.setColumnWidth(column, layout.width);
        TransientObject header;
        header.setStringShared(german ? layout.german : layout.english);
        table.setCell(column, 0, header, false);
    }
}

bool sameTableCells(const Table* first, const Table* second) {
    // A table without a store equals nothing, not even another one without a store.
    return first && second && first->store() && second->store() &&
           ColumnStore::sameCells(*first->store(), *second->store());
}
