/*
 * Lists requests in a table, in the vector's order: the object that owns the importer, then the
 * importer's kind.
 */
#include "KorvantCore/broker/ImporterTable.h"

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/script/TransientObject.h"

void ImporterTable::fill(List& table, const std::vector<ServiceRequestList*>& requests) {
    // Cells below the last request are left as they are, so emptying the table is up to the
    // caller.
    std::int32_t row = 1;
    for (const ServiceRequestList* request : requests) {
        TransientObject station;
        station.setObjectPath(&request->importer().owner());
        table.setCell(1, row, station, false);
        TransientObject kind;
        kind.setInteger(request->importer().kind());
        table.setCell(2, row, kind, false);
        ++row;
    }
}
