// The members that the method language reaches on a broker node.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerStatistics.h"
#include "KorvantCore/broker/BrokerTables.h"
#include "KorvantCore/broker/ExpResource.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ImporterTable.h"
#include "KorvantCore/broker/NwBroker.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServiceStatisticsTable.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace BrokerMember {
// The German, English and outdated names of a member share one id, so a member needs one case in
// accessBrokerMember whatever name a method uses. Unlike the keys of the broker's block, the ids
// need not follow the order of the rows: 18 is followed here by 22, and 19 to 21 stand further
// down. They must stay distinct, since two equal ids would give the switch the same case label
// twice.
enum Id : std::int32_t {
    openImporters = 1,
    satisfiedImporters = 2,
    doStandardImport = 3,
    doStandardExport = 4,
    openRequests = 5,
    openRequestsStat = 6,
    satisfiedRequests = 7,
    satisfiedRequestsStat = 8,
    openCapacity = 9,
    openCapacityStat = 10,
    mediatedCapacity = 11,
    mediatedCapacityStat = 12,
    mediationTime = 13,
    mediationTimeMu = 14,
    mediationTimeDelta = 15,
    stayTime = 16,
    stayTimeMu = 17,
    stayTimeDelta = 18,
    statisticsOn = 22,
    brokerStat = 23,
    serviceStat = 19,
    administeredExporters = 24,
    offeredServices = 25,
    exportersForService = 26,
    testImportFor = 27,
    localTestImportFor = 28,
    globalTestImportFor = 29,
    engage = 32,
    localOpenRequestsFor = 30,
    globalOpenRequestsFor = 31,
    forgetOpenRequest = 33,
    administeredExportersTable = 34,
    importRequestControl = 20,
    exportRequestControl = 21,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(openImporters, "getOpenImporters", english, dtTable).method().args({dtTable}, -1).help("[OpenImporters:table]"),
    member(openImporters, "holeUnbefriedigteImporter", german, dtTable).method().args({dtTable}, -1).help("[UnbefriedigteImporter:table]"),
    member(satisfiedImporters, "getSatisfiedImporters", english, dtTable).method().args({dtTable}, -1).help("[SatisfiedImporters:table]"),
    member(satisfiedImporters, "holeBefriedigteImporter", german, dtTable).method().args({dtTable}, -1).help("[BefriedigteImporter:table]"),
    member(doStandardImport, "doStandardImport", english, dtVoid).method().args({dtObject, dtInteger}, 2).help("(Importer:object, Type:integer)"),
    member(doStandardImport, "standardImportDurchführen", german, dtVoid).method().args({dtObject, dtInteger}, 2).help("(Importer:object, Typ:integer)"),
    member(doStandardExport, "doStandardExport", english, dtVoid).method().args({dtObject}, 1).help("(Exporter:object)"),
    member(doStandardExport, "standardExportDurchführen", german, dtVoid).method().args({dtObject}, 1).help("(Exporter:object)"),
    member(brokerStat, "brokerStat", both, dtAny).method().args({dtTable}, -1).in(categoryStatistics).help("[Statistics:table]"),
    member(serviceStat, "serviceStat", english, dtAny).method().args({dtTable}, -1).in(categoryStatistics).help("[Statistics:table]"),
    member(serviceStat, "diensteStat", german, dtAny).method().args({dtTable}, -1).in(categoryStatistics).help("[Statistik:table]"),
    member(openRequests, "OpenRequests", english, dtInteger),
    member(openRequests, "UnbefriedigteAnfragen", german, dtInteger),
    member(satisfiedRequests, "SatisfiedRequests", english, dtInteger),
    member(satisfiedRequests, "BefriedigteAnfragen", german, dtInteger),
    member(openRequestsStat, "StatOpenRequests", english, dtInteger).in(categoryStatistics),
    member(openRequestsStat, "StatUnbefriedigteAnfragen", german, dtInteger).in(categoryStatistics),
    member(satisfiedRequestsStat, "StatSatisfiedRequests", english, dtInteger).in(categoryStatistics),
    member(satisfiedRequestsStat, "StatBefriedigteAnfragen", german, dtInteger).in(categoryStatistics),
    member(openCapacity, "OpenCapacity", english, dtInteger),
    member(openCapacity, "UnbefriedigteKapazität", german, dtInteger),
    member(openCapacity, "unbefriedigteKapazitaet", outdated, dtInteger).help("UnbefriedigteKapazität"),
    member(openCapacityStat, "StatOpenCapacity", english, dtInteger).in(categoryStatistics),
    member(openCapacityStat, "StatUnbefriedigteKapazität", german, dtInteger).in(categoryStatistics),
    member(openCapacityStat, "statUnbefriedigteKapazitaet", outdated, dtInteger).in(categoryStatistics).help("StatUnbefriedigteKapazität"),
    member(mediatedCapacity, "MediatedCapacity", english, dtInteger),
    member(mediatedCapacity, "VermittelteKapazität", german, dtInteger),
    member(mediatedCapacity, "vermittelteKapazitaet", outdated, dtInteger).help("VermittelteKapazität"),
    member(mediatedCapacityStat, "StatMediatedCapacity", english, dtInteger).in(categoryStatistics),
    member(mediatedCapacityStat, "StatVermittelteKapazität", german, dtInteger).in(categoryStatistics),
    member(mediatedCapacityStat, "statVermittelteKapazitaet", outdated, dtInteger).in(categoryStatistics).help("StatVermittelteKapazität"),
    member(mediationTime, "StatMediationtime", english, dtTime).in(categoryStatistics),
    member(mediationTime, "StatVermittlungszeit", german, dtTime).in(categoryStatistics),
    member(mediationTimeMu, "StatMediationtimeMu", english, dtTime).in(categoryStatistics),
    member(mediationTimeMu, "StatVermittlungszeitMu", german, dtTime).in(categoryStatistics),
    member(mediationTimeDelta, "StatMediationtimeDelta", english, dtTime).in(categoryStatistics),
    member(mediationTimeDelta, "StatVermittlungszeitDelta", german, dtTime).in(categoryStatistics),
    member(stayTime, "StatStaytime", english, dtTime).in(categoryStatistics),
    member(stayTime, "StatVerbleibzeit", german, dtTime).in(categoryStatistics),
    member(stayTimeMu, "StatStaytimeMu", english, dtTime).in(categoryStatistics),
    member(stayTimeMu, "StatVerbleibzeitMu", german, dtTime).in(categoryStatistics),
    member(stayTimeDelta, "StatStaytimeDelta", english, dtTime).in(categoryStatistics),
    member(stayTimeDelta, "StatVerbleibzeitDelta", german, dtTime).in(categoryStatistics),
    member(statisticsOn, "BrokerStatOn", english, dtBoolean).writable().in(categoryStatistics),
    member(statisticsOn, "BrokerStatAn", german, dtBoolean).writable().in(categoryStatistics),
    member(importRequestControl, "ImpRequestCtrl", english, dtMethod).writable().in(categoryControls),
    member(importRequestControl, "ImpAnfrageSt", german, dtMethod).writable().in(categoryControls),
    member(exportRequestControl, "ExpRequestCtrl", english, dtMethod).writable().in(categoryControls),
    member(exportRequestControl, "ExpAnfrageSt", german, dtMethod).writable().in(categoryControls),
    member(administeredExporters, "AdministeredExporters", english, dtArray),
    member(administeredExporters, "VerwalteteExporter", german, dtArray),
    member(offeredServices, "getOfferedServices", english, dtTable).method().args({dtTable}, -1).help("[OfferedServices:table]"),
    member(offeredServices, "holeAngeboteneDienste", german, dtTable).method().args({dtTable}, -1).help("[AngeboteneDienste:table]"),
    member(exportersForService, "getExportersForService", english, dtArray).method().args({dtString}, 1).help("(Service:string)"),
    member(exportersForService, "holeExporterFürDienst", german, dtArray).method().args({dtString}, 1).help("(Dienst:string)"),
    member(testImportFor, "testImportFor", english, dtBoolean).method().args({dtObject, dtInteger, dtTable}, 3).help("(Importer:object, Type:integer, Exporter:table)"),
    member(testImportFor, "testImportFür", german, dtBoolean).method().args({dtObject, dtInteger, dtTable}, 3).help("(Importer:object, Typ:integer, Exporter:table)"),
    member(testImportFor, "testImportFuer", german, dtBoolean).method().args({dtObject, dtInteger, dtTable}, 3).help("(Importer:object, Typ:integer, Exporter:table)"),
    member(localTestImportFor, "localTestImportFor", english, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Type:integer, Exporter:table [, OnlyAvailable:boolean])"),
    member(localTestImportFor, "lokalerTestImportFür", german, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Typ:integer, Exporter:table [, NurVerfügbare:boolean])"),
    member(localTestImportFor, "lokalerTestImportFuer", german, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Typ:integer, Exporter:table [, NurVerfügbare:boolean])"),
    member(globalTestImportFor, "globalTestImportFor", english, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Type:integer, Exporter:table [, OnlyAvailable:boolean])"),
    member(globalTestImportFor, "globalerTestImportFür", german, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Typ:integer, Exporter:table [, NurVerfügbare:boolean])"),
    member(globalTestImportFor, "globalerTestImportFuer", german, dtBoolean).method().args({dtObject, dtInteger, dtTable, dtBoolean}, -4, 3).help("(Importer:object, Typ:integer, Exporter:table [, NurVerfügbare:boolean])"),
    member(localOpenRequestsFor, "localOpenRequestsFor", english, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importers:table)"),
    member(localOpenRequestsFor, "lokaleOffeneAnfrageFür", german, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importer:table)"),
    member(localOpenRequestsFor, "lokaleOffeneAnfrageFuer", german, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importer:table)"),
    member(globalOpenRequestsFor, "globalOpenRequestsFor", english, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importers:table)"),
    member(globalOpenRequestsFor, "globaleOffeneAnfrageFür", german, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importer:table)"),
    member(globalOpenRequestsFor, "globaleOffeneAnfrageFuer", german, dtVoid).method().args({dtObject, dtTable}, 2).help("(Exporter:object, Importer:table)"),
    member(engage, "engage", english, dtBoolean).method().args({dtObject, dtInteger, dtTable}, 3).help("(Importer:object, Type:integer, Data:table)"),
    member(engage, "belegeMit", german, dtBoolean).method().args({dtObject, dtInteger, dtTable}, 3).help("(Importer:object, Typ:integer, Daten:table)"),
    member(forgetOpenRequest, "forgetOpenRequest", english, dtVoid).method().args({dtObject, dtInteger}, 2).help("(Importer:object, Type:integer)"),
    member(forgetOpenRequest, "zieheOffeneAnfrageZurück", german, dtVoid).method().args({dtObject, dtInteger}, 2).help("(Importer:object, Typ:integer)"),
    member(forgetOpenRequest, "zieheOffeneAnfrageZurueck", german, dtVoid).method().args({dtObject, dtInteger}, 2).help("(Importer:object, Typ:integer)"),
    member(administeredExportersTable, "getAdministeredExporters", outdated, dtVoid).method().args({dtTable}, 1).help("AdministeredExporters"),
    member(administeredExportersTable, "getAdministratedExporters", outdated, dtVoid).method().args({dtTable}, 1).help("AdministeredExporters"),
    member(administeredExportersTable, "holeVerwalteteExporter", outdated, dtVoid).method().args({dtTable}, 1).help("VerwalteteExporter"),
    endOfRows(NwBroker::members),
};
// clang-format on
} // namespace BrokerMember

// The layouts of the tables the broker fills.
constexpr TableColumnSpec::Row openRequestColumns[] = {
    {1, ListDataType::ldtObject, 40, "Importer", "Importers"},
    {2, ListDataType::ldtInteger, -1, "Typ", "Type"},
    {3, ListDataType::ldtObject, 20, "BE", "MU"},
};
// The third column holds the amount of a trial grant. The column order is the one that engage
// reads: exporter, service, amount.
constexpr TableColumnSpec::Row trialColumns[] = {
    {1, ListDataType::ldtObject, 40, "Exporter", "Exporters"},
    {2, ListDataType::ldtString, -1, "Dienste", "Services"},
    {3, ListDataType::ldtInteger, -1, "Kapazität", "Capacity"},
};
// Here the third column holds an exporter's free capacity. The column numbers and types equal
// those of trialColumns, because appendExporterRow fills both layouts; a change to one of them has
// to be made in the other and in that function.
constexpr TableColumnSpec::Row supplyColumns[] = {
    {1, ListDataType::ldtObject, 40, "Exporter", "Exporters"},
    {2, ListDataType::ldtString, 20, "Dienste", "Services"},
    {3, ListDataType::ldtInteger, 10, "Freie Kap.", "Free Cap."},
};

// A given table is emptied and, where its columns do not fit, formatted to the layout.
template <std::size_t N>
void emptyAndLayOut(List& table, const TableColumnSpec::Row (&columns)[N]) {
    // The contents go first, whether or not the columns fit. The functions that append rows start
    // behind the last used row, so rows left from an earlier call would otherwise stay in front of
    // the new ones.
    table.deleteContents();
    TableColumnSpec(&table, columns).applyIfNeeded(0);
}

// The table argument emptied and formatted to the layout, filled, and nothing answered; without
// one a new table of the layout named after the member, filled and answered.
template <std::size_t N, class Fill>
void answerTable(MemberAccess& request, const TableColumnSpec::Row (&columns)[N], Fill fill) {
    // A table object, a list variable holding one, or an object that owns one.
    List* given = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    // The given table remains the caller's, so it is filled in place and the result is not
    // touched.
    if (given) {
        emptyAndLayOut(*given, columns);
        fill(*given);
        return;
    }
    // The new table has no owner until setOwnedObject hands it to the result at the end, so an
    // early return added in between would leak it. A request without a name gives the table an
    // empty one.
    auto* table = new Table(nullptr, List::copyMode);
    TableColumnSpec(table, columns).apply();
    table->setName(request.name ? request.name->getText() : "");
    fill(*table);
    request.result->setOwnedObject(TransientObject::kindList, table, true);
}

// The exporter of the exporter node an argument names; null when there is none.
ResExporter* exporterOf(const TransientObject& argument) {
    return NwExporter::exporterOf(argument.getObjectIfObject());
}

// Appends a row per waiting request whose importer's first alternative names a service the
// exporter offers: the station, the importer type and the request's unit.
void appendOpenRequestsFor(List& table, const ResBroker& broker, const ResExporter& exporter) {
    // Starting behind the used rows lets the global call run this once per broker and gather the
    // requests of them all in one table.
    std::int32_t row = table.lastUsedRow() + 1;
    for (const ServiceRequestList* request : broker.openRequests()) {
        const ResImporter::Alternatives& alternatives = request->importer().alternatives();
        // The check keeps front() from being called on an empty list. Later alternatives are not
        // looked at: an importer that asks for Weld or else for Paint gets no row for an exporter
        // that offers just Paint.
        if (alternatives.empty())
            continue;
        const std::vector<ImporterService>& services = alternatives.front().services();
        // One matching service is enough, and the units asked for are not compared. An alternative
        // that needs both Weld and Paint gives a row for an exporter of either one. An alternative
        // without services matches nothing, since none_of is true for an empty range, and gives no
        // row.
        if (std::none_of(services.begin(), services.end(), [&](const ImporterService& service) {
                return exporter.offers(service.name);
            }))
            continue;
        BrokerTables::setObjectCell(table, 1, row, &request->importer().owner());
        TransientObject kind;
        kind.setInteger(request->importer().kind());
        table.setCell(2, row, kind, false);
        BrokerTables::setObjectCell(table, 3, row, request->unit());
        ++row;
    }
}

// A row of exporter, service and amount.
void appendExporterRow(List& table, const ResExporter& exporter, const std::string& service,
                       std::int32_t amount) {
    // The row is taken once, before the first cell is written. Writing column 1 can raise
    // lastUsedRow(), so asking again for the later columns would put the service and the amount
    // one row too low.
    const std::int32_t row = table.lastUsedRow() + 1;
    BrokerTables::setObjectCell(table, 1, row, &exporter.owner());
    TransientObject name;
    name.setString(service.c_str());
    table.setCell(2, row, name, false);
    TransientObject capacity;
    capacity.setInteger(amount);
    table.setCell(3, row, capacity, false);
}

// Per service of the importer's alternatives, each once, the brokers' exporters that offer it
// with their free capacity; with onlyAvailable only those that may be mediated.
void fillSupply(List& table, const ResImporter& importer, const std::vector<ResBroker*>& brokers,
                bool onlyAvailable) {
    emptyAndLayOut(table, supplyColumns);
    // Services already listed are remembered by the address of their string entry, which relies on
    // equal names sharing one entry. The search is linear over the few services that an importer
    // names.
    std::vector<const ZYQ_TableStringEntry*> listed;
    for (const ServiceAlternative& alternative : importer.alternatives())
        for (const ImporterService& service : alternative.services()) {
            const ZYQ_TableStringEntry* name = service.name.getEntry();
            // With the alternatives Weld plus Paint and then Weld alone, the rows for Weld come
            // first, then those for Paint, and the second Weld is passed over. The units that each
            // alternative asks for play no part.
            if (std::find(listed.begin(), listed.end(), name) != listed.end())
                continue;
            listed.push_back(name);
            // Rows are grouped by service and, within a service, by the order of the brokers. An
            // exporter that offers two of the services gets a row for each, and both rows show its
            // whole free capacity: with 5 units free, two rows say 5, so the column must not be
            // added up.
            for (const ResBroker* broker : brokers)
                if (const ServiceSupplier* supplier = broker->supplierOf(*name))
                    for (const BrokerExporter* record : supplier->suppliers)
                        if (!onlyAvailable || record->exporter().isAvailableForMediation(false))
                            appendExporterRow(table, record->exporter(), service.text(),
                                              record->freeCapacity());
        }
}

// The importer of the kind at the station an argument names; null, with the refusal set on
// result, when there is none.
ResImporter* importerOf(const TransientObject& station, const TransientObject& type,
                        TransientObject& result) {
    // The test for NaN has to come before the range test below, because each comparison with NaN
    // is false and the value would then reach the cast to int.
    const double kind = type.numericValue();
    // A kind that is no number names no importer at all, not the first one.
    if (std::isnan(kind)) {
        result.setErrorId(CommonMessages::outOfRange);
        return nullptr;
    }
    // An argument that holds no object and an object that is not a Node both give null here and
    // end in the same refusal as a station without that importer.
    auto* node = dynamic_cast<Node*>(station.getObjectIfObject());
    // A kind beyond the 32-bit range counts as 0; a fraction is cut off.
    const int slot = std::fabs(kind) > std::numeric_limits<std::int32_t>::max()
                         ? 0
                         : static_cast<int>(std::trunc(kind));
    // Slots 0 to 3 are looked up; -1 or 4 gives null without reaching at(). A station whose
    // importers() is null is refused in the same way.
    ResImporter* importer =
        node && node->importers() && slot >= 0 && slot <= 3 ? node->importers()->at(slot) : nullptr;
    if (!importer)
        result.setErrorId(NwBroker::notAnImporterMessage);
    return importer;
}

} // namespace

constinit MemberTable NwBroker::members("NwBroker", BrokerMember::rows);

std::unique_ptr<MemberList> NwBroker::memberTable() {
    return members.collectVisibleMembers(Node::memberTable());
}

void NwBroker::copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource) {
    // The controls are copied through the broker, so both have to leave the list before Node
    // copies the rest. The parameter members hides the static table of the same name, which is why
    // the calls below spell out NwBroker::members.
    broker_->copyControlsFrom(source, fromSource);
    // The controls are path values, which the copy of member values would take as objects.
    members.removeById(NwBroker::members, BrokerMember::importRequestControl);
    members.removeById(NwBroker::members, BrokerMember::exportRequestControl);
    Node::copyMemberValuesFrom(source, members, fromSource);
}

bool NwBroker::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return Node::canAddUserAttribute(name); });
}

bool NwBroker::accessMember(MemberAccess& request) {
    // The table gets two ways to go on: accessBrokerMember for an id from the rows of this file,
    // and Node for what the broker does not answer itself.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessBrokerMember(id, request); },
        [&] { return Node::accessMember(request); });
}

void NwBroker::answerStatistic(std::int32_t id, TransientObject& result) const {
    const BrokerStatistics* statistics = broker_->statistics();
    if (!statistics) {
        // The refusal names the broker by its path, or by its bare name when it has no path. The
        // member is given by its English name even if a method used the German one, because the id
        // that arrives here is the same for both.
        const std::string path = getPath().value_or(getName());
        result.setErrorIdArgs2(notGatheredMessage, MsgArg::fromString(path.c_str()),
                               MsgArg::fromString(members.nameById(id, memberEnglish)));
        return;
    }
    switch (id) {
    case BrokerMember::openRequestsStat:
        result.setInteger(statistics->openedRequests());
        return;
    case BrokerMember::satisfiedRequestsStat:
        result.setInteger(statistics->satisfiedRequests());
        return;
    case BrokerMember::openCapacityStat:
        result.setInteger(statistics->openedCapacity());
        return;
    case BrokerMember::mediatedCapacityStat:
        result.setInteger(statistics->mediatedCapacity());
        return;
    // The plain time is asked of the broker, while its mean and deviation come from the series
    // that the statistics keep. The stay times below are split in the same way.
    case BrokerMember::mediationTime:
        result.setTime(broker_->mediationTimeSoFar());
        return;
    case BrokerMember::mediationTimeMu:
        result.setTime(statistics->mediationTimes().mean());
        return;
    case BrokerMember::mediationTimeDelta:
        result.setTime(statistics->mediationTimes().deviation());
        return;
    case BrokerMember::stayTime:
        result.setTime(broker_->stayTimeSoFar());
        return;
    case BrokerMember::stayTimeMu:
        result.setTime(statistics->stayTimes().mean());
        return;
    case BrokerMember::stayTimeDelta:
        result.setTime(statistics->stayTimes().deviation());
        return;
    // accessBrokerMember passes on just the ten ids handled above. A new statistics member needs a
    // case here as well as a label in the list there; with the label alone its result would stay
    // unset.
    default:
        return;
    }
}

// Returns true for each id that has a case, also when the case refuses the call: the error then
// stands in the result. False is left for an id without a case. Required arguments are read by
// position without a look at their count, so the counts in the member rows must match what the
// cases read. Optional arguments are tested against argumentCount first.
bool NwBroker::accessBrokerMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case BrokerMember::doStandardImport:
    case BrokerMember::forgetOpenRequest: {
        // When null comes back, importerOf has already put the error into the result, so the case
        // just ends. The cases for test imports and for engage rely on this as well.
        ResImporter* importer = importerOf(*request.arguments[0], *request.arguments[1], result);
        if (!importer)
            return true;
        if (id == BrokerMember::doStandardImport)
            broker_->doStandardImport(*importer);
        else
            broker_->forgetOpenRequest(*importer);
        return true;
    }
    case BrokerMember::testImportFor:
    case BrokerMember::localTestImportFor:
    case BrokerMember::globalTestImportFor: {
        const ResImporter* importer =
            importerOf(*request.arguments[0], *request.arguments[1], result);
        List* table = request.arguments[2]->getList();
        // The importer is judged before the table, so when both arguments are wrong the method
        // sees the error about the importer.
        if (!importer)
            return true;
        if (!table) {
            result.setErrorId(notATableMessage);
            return true;
        }
        std::vector<ResBroker*> brokers;
        // The local test sees this broker alone. The other two see the brokers that collectGraph
        // gathers, here with true as its flag, where the search for an exporter's open requests
        // passes false.
        if (id == BrokerMember::localTestImportFor)
            brokers.assign(1, broker_.get());
        else
            broker_->collectGraph(true, brokers);
        // A request that holds exporters already is not tried again.
        const ServiceRequestList* held = importer->request();
        std::vector<ResBroker::TrialGrant> grants;
        // An importer may have no request at all, hence the null test. If its request holds
        // exporters, tryImport is not called: covered is false and grants stays empty, so
        // testImportFor answers false and leaves an emptied table. A request that is still waiting
        // without exporters is tried like a new one.
        const bool covered = !(held && !held->mediatedExporters().empty()) &&
                             ResBroker::tryImport(*importer, brokers, grants);
        // testImportFor lists the grants of the trial, the local and global forms the whole supply
        // for the importer's services, also when the answer is false. A grant of 2 units from an
        // exporter with 5 free shows 2 in the first table and 5 in the other.
        if (id == BrokerMember::testImportFor) {
            emptyAndLayOut(*table, trialColumns);
            for (const ResBroker::TrialGrant& grant : grants)
                appendExporterRow(*table, grant.record->exporter(), grant.service.getText(),
                                  grant.amount);
        } else {
            // The fourth argument may be missing, so the count is tested before it is read;
            // without it the exporters that cannot be mediated at present are listed too. The flag
            // filters just the table, as covered has been worked out before without it.
            const bool onlyAvailable =
                request.argumentCount > 3 && request.arguments[3]->getBoolean();
            fillSupply(*table, *importer, brokers, onlyAvailable);
        }
        result.setBoolean(covered);
        return true;
    }
    case BrokerMember::engage: {
        ResImporter* importer = importerOf(*request.arguments[0], *request.arguments[1], result);
        const List* table = request.arguments[2]->getList();
        if (!importer)
            return true;
        // Brokers are compared by address, so an importer of another broker is refused even if
        // that broker can be reached from this one. The error id is a general one, which is why
        // the console line names the cause.
        if (importer->broker() != broker_.get()) {
            consoleWriteLine("Please check the broker name of the importer.", consoleMessage);
            result.setErrorId(notSupportedMessage);
            return true;
        }
        if (!table) {
            result.setErrorId(notATableMessage);
            return true;
        }
        // Rows of exporter, service and amount; a row naming no exporter asks nothing.
        std::vector<ResBroker::Engagement> engagements;
        // A table without used rows leaves the list empty; engage is still called then and decides
        // the answer.
        for (std::int32_t row = 1; row <= table->lastUsedRow(); ++row) {
            // The three values are made anew for each row, so nothing from the row before can
            // stand in for an empty cell.
            TransientObject exporter;
            TransientObject service;
            TransientObject amount;
            table->getCell(1, row, exporter);
            table->getCell(2, row, service);
            table->getCell(3, row, amount);
            const char* name = service.getString();
            // The exporter column alone decides whether a row counts. A row with an exporter but
            // no service text goes on with an empty service name, and the amount is passed to
            // engage as the cell gives it.
            if (ResExporter* named = exporterOf(exporter))
                engagements.push_back(
                    {named, ZYQ_TableString(name ? name : ""), amount.getInteger()});
        }
        result.setBoolean(broker_->engage(*importer, engagements));
        return true;
    }
    case BrokerMember::openImporters:
    case BrokerMember::satisfiedImporters:
        // answerTable runs the lambda before it returns, so the references to id and the broker
        // hold for as long as they are needed. Both members share one layout and differ just in
        // the list of requests that is shown.
        answerTable(request, ImporterTable::columns, [&](List& table) {
            ImporterTable::fill(table, id == BrokerMember::openImporters
                                           ? broker_->openRequests()
                                           : broker_->satisfiedRequests());
        });
        return true;
    case BrokerMember::administeredExportersTable: {
        // This form needs a table to fill and has no new one to answer, unlike getOfferedServices.
        // AdministeredExporters gives the broker's exporters as an array instead.
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorId(notATableMessage);
            return true;
        }
        emptyAndLayOut(*table, BrokerTables::exporterColumns);
        BrokerTables::fillAdministeredExporters(*table, *broker_);
        return true;
    }
    case BrokerMember::offeredServices:
        answerTable(request, BrokerTables::serviceColumns,
                    [&](List& table) { BrokerTables::fillOfferedServices(table, *broker_); });
        return true;
    case BrokerMember::doStandardExport: {
        // The order of the tests matters: the exporter must exist before its record is asked for,
        // and the record must be there before broker() is dereferenced. An exporter that has no
        // record with any broker is thus refused like an argument that names no exporter. The
        // message carries the method's name as the request gives it.
        ResExporter* exporter = exporterOf(*request.arguments[0]);
        // Offered here, an exporter must belong to this broker or to one its requests reach.
        if (!exporter || !exporter->record() || !broker_->reaches(*exporter->broker())) {
            result.setErrorIdArgs2(invalidArgumentMessage,
                                   MsgArg::fromString(request.name ? request.name->getText() : ""),
                                   MsgArg::fromInt(1));
            return true;
        }
        broker_->exporterFreed(*exporter->record(), false);
        return true;
    }
    case BrokerMember::localOpenRequestsFor:
    case BrokerMember::globalOpenRequestsFor: {
        const ResExporter* exporter = exporterOf(*request.arguments[0]);
        List* table = request.arguments[1]->getList();
        // As with the test imports, the first argument is judged first, so a wrong exporter hides
        // a wrong table.
        if (!exporter) {
            result.setErrorId(notAnExporterMessage);
            return true;
        }
        if (!table) {
            result.setErrorId(notATableMessage);
            return true;
        }
        emptyAndLayOut(*table, openRequestColumns);
        if (id == BrokerMember::localOpenRequestsFor) {
            appendOpenRequestsFor(*table, *broker_, *exporter);
            return true;
        }
        std::vector<ResBroker*> brokers;
        // The table was emptied once above and must not be emptied again inside the loop, since
        // each broker's rows are added behind those of the brokers before it. Brokers without a
        // fitting request add nothing.
        broker_->collectGraph(false, brokers);
        for (const ResBroker* broker : brokers)
            appendOpenRequestsFor(*table, *broker, *exporter);
        return true;
    }
    case BrokerMember::importRequestControl:
    case BrokerMember::exportRequestControl: {
        const bool importing = id == BrokerMember::importRequestControl;
        // Any mode other than an assignment counts as reading.
        if (request.mode != MemberAccess::assignment) {
            const PathVar& control =
                importing ? broker_->importRequestControl() : broker_->exportRequestControl();
            // The path is resolved at each read, starting from the node's frame or folder. What is
            // answered is the object found there now, while the broker goes on storing the path.
            result.setObject(control.resolveObject(getFrameOrFolder()));
            // 1 says that the control is set at this broker, 0 that it follows the origin's.
            request.ownership = broker_->ownsValue(importing ? ResBroker::ownImportControl
                                                             : ResBroker::ownExportControl)
                                    ? 1
                                    : 0;
            return true;
        }
        // The value goes into a local path first, so a value that cannot be stored as one is
        // refused while the broker's present control stays as it was.
        PathVar path;
        if (!request.assigned->storeInPathVar(path)) {
            result.setErrorId(incompatibleValueMessage);
            return true;
        }
        if (importing)
            broker_->setImportRequestControl(path, true);
        else
            broker_->setExportRequestControl(path, true);
        return true;
    }
    case BrokerMember::openRequests:
        // This is the length of the list at this moment, and it can be read with the statistics
        // switched off. StatOpenRequests gives the count kept by the statistics instead and is
        // refused while there are none.
        result.setInteger(static_cast<std::int32_t>(broker_->openRequests().size()));
        return true;
    case BrokerMember::openCapacity:
        result.setInteger(broker_->openCapacity());
        return true;
    case BrokerMember::mediatedCapacity:
        result.setInteger(broker_->mediatedCapacity());
        return true;
    case BrokerMember::brokerStat: {
        List* given = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
        // Without statistics no table is touched or made: a call with a table gets false, and a
        // call without one gets no value at all. Neither case sets an error, unlike the single
        // statistics members.
        if (!broker_->statistics()) {
            if (given)
                result.setBoolean(false);
            return true;
        }
        // Given and new tables go the same way from here. They part again at the end, where a new
        // table is handed over to the result, while a given one belongs to the caller and is
        // answered with true.
        List* table = given ? given : new Table(nullptr, List::copyMode);
        List::prepareStatisticsTable(table, ResBroker::statisticsTableKind);
        // The case does not empty the table itself: the broker's row goes behind whatever
        // prepareStatisticsTable leaves. With 3 used rows left it becomes row 4.
        broker_->fillStatisticsRow(*table, table->lastUsedRow() + 1);
        if (given)
            result.setBoolean(true);
        else
            result.setOwnedObject(TransientObject::kindList, table, true);
        return true;
    }
    case BrokerMember::serviceStat: {
        List* given = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
        // Unlike brokerStat, a given table is filled even while no statistics are gathered, and
        // the answer then is false. Without a table and without statistics the result is left
        // unset.
        if (given) {
            ServiceStatisticsTable::fill(*given, *broker_);
            result.setBoolean(broker_->statistics() != nullptr);
            return true;
        }
        if (!broker_->statistics())
            return true;
        // The table is made after the test for statistics, so the early return above has nothing
        // to free.
        auto* table = new Table(nullptr, List::copyMode);
        ServiceStatisticsTable::fill(*table, *broker_);
        table->setName(request.name ? request.name->getText() : "");
        result.setOwnedObject(TransientObject::kindList, table, true);
        return true;
    }
    case BrokerMember::statisticsOn:
        // The assigned value is read just in this mode; when reading, the case goes on to the
        // lines below.
        if (request.mode == MemberAccess::assignment) {
            broker_->setStatisticsOn(request.assigned->getBoolean());
            return true;
        }
        // The switch reads as on exactly while the broker has a statistics object, the same test
        // that decides whether the statistics members answer or refuse.
        result.setBoolean(broker_->statistics() != nullptr);
        request.ownership = broker_->ownsValue(ResBroker::ownStatisticsSwitch) ? 1 : 0;
        return true;
    case BrokerMember::openRequestsStat:
    case BrokerMember::satisfiedRequestsStat:
    case BrokerMember::openCapacityStat:
    case BrokerMember::mediatedCapacityStat:
    case BrokerMember::mediationTime:
    case BrokerMember::mediationTimeMu:
    case BrokerMember::mediationTimeDelta:
    case BrokerMember::stayTime:
    case BrokerMember::stayTimeMu:
    case BrokerMember::stayTimeDelta:
        answerStatistic(id, result);
        return true;
    case BrokerMember::satisfiedRequests:
        result.setInteger(static_cast<std::int32_t>(broker_->satisfiedRequests().size()));
        return true;
    case BrokerMember::administeredExporters: {
        std::vector<NwObj*> objects;
        objects.reserve(broker_->exporters().size());
        // The array holds the objects that own the exporters, not the broker's records, in the
        // order in which the broker keeps them. For a broker without exporters the count is 0 and
        // data() may be null.
        for (const std::unique_ptr<BrokerExporter>& record : broker_->exporters())
            objects.push_back(&record->exporter().owner());
        result.setObjectArray(objects.data(), static_cast<std::int32_t>(objects.size()));
        return true;
    }
    case BrokerMember::exportersForService: {
        const char* service = request.arguments[0]->getString();
        std::vector<NwObj*> objects;
        // A missing text asks for the empty service name. When the broker finds no exporter for
        // the service, the answer is an empty array and not an error.
        for (ResExporter* exporter : broker_->exportersForService(service ? service : ""))
            objects.push_back(&exporter->owner());
        result.setObjectArray(objects.data(), static_cast<std::int32_t>(objects.size()));
        return true;
    }
    default:
        return false;
    }
}
