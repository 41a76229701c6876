/*
 * Builds three read-only overview tables for a station from the state of its importers' requests
 * and opens the one a dialog event asks for. One shared routine makes and names the table, lays
 * out the columns and walks the importer slots; each public builder passes it a column layout and
 * a function that fills one importer's column. The importers and requests are only read, so a
 * table shows the state at the moment it was made. The imported and the unavailable services
 * divide the requests between them by the same completeness test.
 */
#include "KorvantCore/broker/StationImporterTables.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace {

constexpr TableColumnSpec::Row stationExporterColumns[] = {
    {1, ListDataType::ldtObject, 25, "Störexporter", "Failure Exporter"},
    {2, ListDataType::ldtObject, 25, "Rüstexporter", "Set-Up Exporter"},
    {3, ListDataType::ldtObject, 25, "Bearbeitungsexporter", "Processing Exporter"},
    {4, ListDataType::ldtObject, 25, "Transportexporter", "Transport Exporter"},
};
constexpr TableColumnSpec::Row stationServiceColumns[] = {
    {1, ListDataType::ldtTable, 25, "Stördienst", "Failure Service"},
    {2, ListDataType::ldtTable, 25, "Rüstdienst", "Set-Up Service"},
    {3, ListDataType::ldtTable, 25, "Bearbeitungsdienst", "Processing Service"},
    {4, ListDataType::ldtTable, 25, "Transportdienst", "Transport Service"},
};

struct StationTableName {
    const char* english;
    const char* german;
};
constexpr StationTableName exportersName{".exporters", ".Exporter"};
constexpr StationTableName importedServicesName{" - Imported Services", " - Importierte Dienste"};
// Both language texts have to keep their leading space and hyphen, because the names of the nested
// tables are built by skipping exactly two characters.
constexpr StationTableName unavailableServicesName{" - Unavailable Services",
                                                   " - Nicht Verfügbare Dienste"};

const char* stationTableText(const StationTableName& text) {
    return Palete::modelLanguageCode() == Palete::germanLanguageCode ? text.german : text.english;
}

// Complete means that an alternative is chosen and nothing is left to ask for. One table builder
// takes the requests that pass and another those that fail, so no request shows up in both.
bool stationRequestComplete(const ServiceRequestList& request) {
    return request.hasValidChoice() && request.requestedServices().empty();
}

// A read-only table named after the station, laid out in the columns, each importer given
// its column; null without importers.
Table* newStationTable(const Node& station, const StationTableName& name,
                       std::span<const TableColumnSpec::Row> columns,
                       const std::function<void(const ResImporter&, Table&, std::int32_t)>& fill) {
    const ImporterCollection* importers = station.importers();
    if (!importers)
        return nullptr;
    auto* table = new Table(nullptr, List::copyMode);
    table->setName((station.getPath().value_or("") + stationTableText(name)).c_str());
    TableColumnSpec(table, columns).apply();
    // Relies on the kinds being consecutive and in the order of the column layouts: slot s fills
    // column s + 1. A kind added in between needs a row in both layouts.
    for (int slot = ResImporter::failureKind; slot <= ResImporter::transportKind; ++slot) {
        const ResImporter* importer = importers->at(slot);
        // Compared by address, because one importer can sit in both slots; filling both columns
        // would list its exporters or services twice.
        const bool shared = slot == ResImporter::setupKind &&
                            importer == importers->at(ResImporter::processingKind);
        if (importer && !shared)
            fill(*importer, *table, slot + 1);
    }
    table->setEditMode(0);
    return table;
}

} // namespace

Table* StationImporterTables::newExportersTable(const Node& station) {
    return newStationTable(station, exportersName, stationExporterColumns,
                           [](const ResImporter& importer, Table& table, std::int32_t column) {
                               const ServiceRequestList* request = importer.request();
                               if (!request)
                                   return;
                               TransientObject cell;
                               std::int32_t row = 0;
                               for (const BrokerExporter* record : request->mediatedExporters()) {
                                   // The cell shows the object the exporter belongs to, not the
                                   // exporter. The row is counted up before use, so the first
                                   // exporter lands in row 1.
                                   cell.setObjectPath(&record->exporter().owner());
                                   table.setCell(column, ++row, cell, false);
                               }
                           });
}

Table* StationImporterTables::newImportedServicesTable(const Node& station) {
    return newStationTable(
        station, importedServicesName, stationServiceColumns,
        [](const ResImporter& importer, Table& table, std::int32_t column) {
            const ServiceRequestList* request = importer.request();
            if (!request || !stationRequestComplete(*request))
                return;
            // The completeness test above also guards this subscript, since the chosen index is
            // used only after the request has confirmed a valid choice.
            importer.fillGrantedServices(
                importer.alternatives()[static_cast<std::size_t>(request->chosenIndex())], table,
                column);
        });
}

// Each column gets a single cell in row 1 that holds a nested table, unlike the exporters table,
// which uses a row per entry.
Table* StationImporterTables::newUnavailableServicesTable(const Node& station) {
    return newStationTable(
        station, unavailableServicesName, stationServiceColumns,
        [](const ResImporter& importer, Table& table, std::int32_t column) {
            const ServiceRequestList* request = importer.request();
            if (!request || stationRequestComplete(*request))
                return;
            // The nested table's name contains the number of lacking services, which has to be
            // known before the list is made. The services are therefore written twice, first into
            // this scratch table just for counting.
            Table probe(nullptr, List::copyMode);
            importer.fillUnavailableServices(probe);
            TransientObject amount;
            std::int32_t count = 0;
            for (std::int32_t row = 1; row <= probe.lastUsedRow(); ++row) {
                // Column 3 is read as the amount, and only rows above zero count. Amounts of 2, 0
                // and 1 give a count of 2 and the name "2 Unavailable Services".
                probe.getCell(3, row, amount);
                if (amount.getInteger() > 0)
                    ++count;
            }
            // The number, then the name text without its leading " -".
            const std::string name =
                std::to_string(count) + (stationTableText(unavailableServicesName) + 2);
            ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, name.c_str());
            variable->list()->setName(importer.importerPath().c_str());
            importer.fillUnavailableServices(*variable->list());
            TransientObject cell;
            // The list variable goes into the cell as an owned object and is not freed here.
            cell.setOwnedObject(TransientObject::kindListVar, variable, true);
            table.setCell(column, 1, cell, false);
        });
}

bool StationImporterTables::show(const Node& station, int event) {
    Table* table = event == exportersEvent             ? newExportersTable(station)
                   : event == importedServicesEvent    ? newImportedServicesTable(station)
                   : event == unavailableServicesEvent ? newUnavailableServicesTable(station)
                                                       : nullptr;
    // An unknown event and a node without importers both leave the table null, and then no editor
    // is opened.
    return table && ListEditor::openAlone(*table) != nullptr;
}
