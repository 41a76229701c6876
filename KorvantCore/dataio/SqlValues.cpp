#include "KorvantCore/dataio/SqlValues.h"

#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"

void SqlValues::prepareResultTable(Table& table, std::int32_t columns, std::int32_t firstColumn) {
    table.makeOwn(List::formatPart);
    table.makeOwn(List::contentsPart);
    table.format()->setFlags(table.format()->flags() | ListFormat::columnIndexFlag);
    table.deleteContents();
    table.setDimensions(columns - 1 + firstColumn, table.format()->maxRow());
}
