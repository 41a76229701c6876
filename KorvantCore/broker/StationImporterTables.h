// The tables of a station's importers that its dialog's View menu opens: the exporters each
// importer holds, the services each complete request was granted, and what each waiting
// request still lacks. Column k belongs to the importer of slot k-1; the set-up column stays
// empty while the processing importer serves the set-up.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Node;
class Table;

class KORVANT_CORE_API StationImporterTables {
public:
    // The dialog events that open them.
    static constexpr int unavailableServicesEvent = 419;
    static constexpr int exportersEvent = 423;
    static constexpr int importedServicesEvent = 427;

    // New tables, read-only and named after the station; null for a node without importers.
    static Table* newExportersTable(const Node& station);
    static Table* newImportedServicesTable(const Node& station);
    static Table* newUnavailableServicesTable(const Node& station);

    // Opens the event's table in a table editor of its own; false for another event or a node
    // without importers.
    static bool show(const Node& station, int event);
};
