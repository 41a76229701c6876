// The tables of a broker that its methods fill and its dialog opens: its waiting and its
// satisfied importers, the exporters it administers, the services offered with the exporters
// of each, and the "Service Statistics". A table the dialog opens is read-only and named after
// the broker node.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/TableColumnSpec.h"

#include <cstdint>

class List;
class NwBroker;
class NwObj;
class ResBroker;
class Table;

class KORVANT_CORE_API BrokerTables {
public:
    // The dialog events that open them.
    static constexpr int serviceStatisticsEvent = 3;
    static constexpr int administeredExportersEvent = 423;
    static constexpr int openImportersEvent = 453;
    static constexpr int satisfiedImportersEvent = 454;
    static constexpr int offeredServicesEvent = 456;

    static constexpr TableColumnSpec::Row exporterColumns[] = {
        {1, ListDataType::ldtObject, 40, "Exporter", "Exporters"},
    };
    static constexpr TableColumnSpec::Row serviceColumns[] = {
        {1, ListDataType::ldtTable, 25, "Dienste", "Services"},
    };

    // The object's path in the cell (a reference for "*" paths).
    static void setObjectCell(List& table, std::int32_t column, std::int32_t row, NwObj* object);
    // From row 1, in the table's layout: the object of each administered exporter; per offered
    // service in the order of the names a table named after the service of the exporters that
    // offer it.
    static void fillAdministeredExporters(List& table, const ResBroker& broker);
    static void fillOfferedServices(List& table, const ResBroker& broker);

    // A new table of the event, read-only and named after the node in the model's language;
    // null for another event or a node without broker.
    static Table* newTable(NwBroker& node, int event);
    // Opens the event's table in a table editor of its own; false for another event.
    static bool show(NwBroker& node, int event);
};
