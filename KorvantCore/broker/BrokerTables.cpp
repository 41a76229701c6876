/*
 * Builds read-only tables about a broker's requests, exporters and services and opens them in the
 * list editor. show passes the event number to newTable, which selects the columns and the filling
 * function by it, then sets title and edit mode. The event constants tie the switch in newTable to
 * the title lookup, so a new table needs an entry in both.
 */
#include "KorvantCore/broker/BrokerTables.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImporterTable.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceStatisticsTable.h"
#include "KorvantCore/broker/ServiceSupplier.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// Ties an event to its table's title in both languages. The statistics table has no row, since its
// title carries no path.
struct BrokerTableName {
    int event;
    const char* english;
    const char* german;
};
constexpr BrokerTableName brokerTableNames[] = {
    {BrokerTables::openImportersEvent, "OpenImporters", "UnbefriedigteImporter"},
    {BrokerTables::satisfiedImportersEvent, "SatisfiedImporters", "BefriedigteImporter"},
    {BrokerTables::administeredExportersEvent, "AdministratedExporters", "VerwalteteExporter"},
    {BrokerTables::offeredServicesEvent, "OfferedServices", "AngeboteneDienste"},
};

bool modelIsGerman() {
    return Palete::modelLanguageCode() == Palete::germanLanguageCode;
}

// The node's path, a point and the table's name; the statistics table is titled alone.
std::string brokerTableTitle(const NwBroker& node, int event) {
    if (event == BrokerTables::serviceStatisticsEvent)
        return modelIsGerman() ? "Service Statistik" : "Service Statistics";
    // A node at .Models.Broker gets .Models.Broker.OpenImporters in an English model; without a
    // path the title starts with the point.
    for (const BrokerTableName& name : brokerTableNames)
        if (name.event == event)
            return node.getPath().value_or("") + "." +
                   (modelIsGerman() ? name.german : name.english);
    // newTable does not get this far with an unknown event, as its switch has returned before.
    return {};
}

} // namespace

void BrokerTables::setObjectCell(List& table, std::int32_t column, std::int32_t row,
                                 NwObj* object) {
    TransientObject value;
    value.setObjectPath(object);
    table.setCell(column, row, value, false);
}

// Lists the owners of the exporters, one per row from row 1, in the order the broker holds its
// records.
void BrokerTables::fillAdministeredExporters(List& table, const ResBroker& broker) {
    std::int32_t row = 1;
    for (const std::unique_ptr<BrokerExporter>& record : broker.exporters())
        setObjectCell(table, 1, row++, &record->exporter().owner());
}

// One row per service, whose cell holds a nested table of the exporters supplying it. An exporter
// with two services thus appears in two nested tables.
void BrokerTables::fillOfferedServices(List& table, const ResBroker& broker) {
    std::int32_t row = 1;
    for (const ServiceSupplier* service : broker.servicesByName()) {
        ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, service->text());
        List& exporters = *variable->list();
        exporters.setName(service->text());
        TableColumnSpec(&exporters, exporterColumns).apply();
        // Starts again at 1 for each service, while row runs on through the outer table.
        std::int32_t exporterRow = 1;
        for (BrokerExporter* record : service->suppliers)
            setObjectCell(exporters, 1, exporterRow++, &record->exporter().owner());
        TransientObject cell;
        // The variable, with its list, is handed over as an owned object and therefore not deleted
        // here.
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        table.setCell(1, row++, cell, false);
    }
}

// Returns null for a node without a broker or for an unknown event; otherwise the caller takes
// over the table.
Table* BrokerTables::newTable(NwBroker& node, int event) {
    const ResBroker* broker = node.resBroker();
    if (!broker)
        return nullptr;
    // Held by a unique_ptr so that the early return for an unknown event frees it.
    auto table = std::make_unique<Table>(nullptr, List::copyMode);
    switch (event) {
    case serviceStatisticsEvent:
        ServiceStatisticsTable::fill(*table, *broker);
        break;
    case openImportersEvent:
    case satisfiedImportersEvent:
        TableColumnSpec(table.get(), ImporterTable::columns).apply();
        // Open and satisfied requests share columns and filling and differ only in the list
        // passed.
        ImporterTable::fill(*table, event == openImportersEvent ? broker->openRequests()
                                                                : broker->satisfiedRequests());
        break;
    case administeredExportersEvent:
        TableColumnSpec(table.get(), exporterColumns).apply();
        fillAdministeredExporters(*table, *broker);
        break;
    case offeredServicesEvent:
        TableColumnSpec(table.get(), serviceColumns).apply();
        fillOfferedServices(*table, *broker);
        break;
    default:
        return nullptr;
    }
    table->setName(brokerTableTitle(node, event).c_str());
    table->setEditMode(List::readOnlyEditMode);
    return table.release();
}

// False means either that no table could be built or that the editor did not open.
bool BrokerTables::show(NwBroker& node, int event) {
    Table* table = newTable(node, event);
    return table && ListEditor::openAlone(*table) != nullptr;
}
