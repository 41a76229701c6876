// The table of importers that brokers and exporters fill for methods: per request the station of
// its importer and the importer's kind.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <vector>

class List;
class ServiceRequestList;

class KORVANT_CORE_API ImporterTable {
public:
    static constexpr TableColumnSpec::Row columns[] = {
        {1, ListDataType::ldtObject, 40, "Importer", "Importers"},
        {2, ListDataType::ldtInteger, -1, "Typ", "Type"},
    };

    // One row per request from row 1, in the table's present layout.
    static void fill(List& table, const std::vector<ServiceRequestList*>& requests);
};
