// The members that the method language reaches on every resource exporter, through the node or
// worker that owns it.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImporterTable.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceNameTable.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ResExporterMember {
enum Id : std::int32_t {
    available = 1,
    failServices = 2,
    capacity = 3,
    getImporters = 4,
    getExportedServices = 5,
    serviceNames = 6,
    priority = 7,
    orderControl = 8,
    releaseControl = 9,
    brokerPath = 10,
    findNewImporter = 11,
    getServices = 74,
    setServices = 75,
    expStat = 12,
    expStatOn = 13,
    automaticMediation = 14,
    availableForMediation = ResExporter::availabilityRow,
    freeCapacity = 20,
    mediatedCapacity = 22,
};
// The usage statistics, answered while the exporter gathers them.
enum StatisticId : std::int32_t {
    sumFreeCapacity = 21,
    sumMediatedCapacity = 23,
    minFreeCapacity = 24,
    maxFreeCapacity = 25,
    minMediatedCapacity = 26,
    maxMediatedCapacity = 27,
    exporterOperationalPortion = 28,
    exporterOperationalTime = 29,
    exporterUnplannedPortion = 30,
    exporterUnplannedCount = 31,
    exporterUnplannedTime = 32,
    exporterUnplannedMu = 33,
    exporterUnplannedDelta = 34,
    exporterPausedPortion = 35,
    exporterPausedCount = 36,
    exporterPausedTime = 37,
    exporterPausedMu = 38,
    exporterPausedDelta = 39,
    exporterFailedPortion = 40,
    exporterFailedCount = 41,
    exporterFailedTime = 42,
    exporterFailedMu = 43,
    exporterFailedDelta = 44,
    servicesSetupPortion = 45,
    servicesSetupCount = 46,
    servicesSetupTime = 47,
    servicesWorkingPortion = 48,
    servicesWorkingCount = 49,
    servicesWorkingTime = 50,
    servicesRepairingPortion = 51,
    servicesRepairingCount = 52,
    servicesRepairingTime = 53,
    servicesTransportingPortion = 54,
    servicesTransportingCount = 55,
    servicesTransportingTime = 56,
    servicesFailedPortion = 57,
    servicesFailedCount = 58,
    servicesFailedTime = 59,
    servicesWaitingPortion = 60,
    servicesWaitingTime = 61,
    servicesWaitingMUPortion = 62,
    servicesWaitingMUCount = 63,
    servicesWaitingMUTime = 64,
    servicesWaitingImpPortion = 65,
    servicesWaitingImpCount = 66,
    servicesWaitingImpTime = 67,
    servicesEnRouteToJobPortion = 68,
    servicesEnRouteToJobCount = 69,
    servicesEnRouteToJobTime = 70,
    servicesEnRouteIdlePortion = 71,
    servicesEnRouteIdleCount = 72,
    servicesEnRouteIdleTime = 73,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(available, "Available", outdated, dtBoolean).writable(),
    member(available, "Verfuegbar", outdated, dtBoolean).writable(),
    member(failServices, "FailServices", english, dtBoolean).writable(),
    member(failServices, "StöreDienste", german, dtBoolean).writable(),
    member(capacity, "Capacity", english, dtInteger).writable(),
    member(capacity, "Kapazität", german, dtInteger).writable(),
    member(capacity, "Kapazitaet", outdated, dtInteger).writable(),
    member(getImporters, "getImporters", english, dtVoid).method().args({dtAny}, 1).help("(Importers:table)"),
    member(getImporters, "holeImporter", german, dtVoid).method().args({dtAny}, 1).help("(Importer:table)"),
    member(getExportedServices, "getExportedServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(getExportedServices, "holeExportierteDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(serviceNames, "Services", english, dtArray).writable(),
    member(serviceNames, "Dienste", german, dtArray).writable(),
    member(orderControl, "OrderCtrl", english, dtMethod).writable(),
    member(orderControl, "BelegungSt", german, dtMethod).writable(),
    member(releaseControl, "ReleaseCtrl", english, dtMethod).writable(),
    member(releaseControl, "FreigabeSt", german, dtMethod).writable(),
    member(findNewImporter, "findNewImporter", english, dtVoid).method(),
    member(findNewImporter, "sucheImporter", german, dtVoid).method(),
    member(brokerPath, "BrokerPath", english, dtPath).writable(),
    member(brokerPath, "BrokerPfad", german, dtPath).writable(),
    member(getServices, "getServices", outdated, dtVoid).method().args({dtAny}, 1),
    member(getServices, "holeDienste", outdated, dtVoid).method().args({dtAny}, 1),
    member(setServices, "setServices", outdated, dtVoid).method().args({dtAny}, 1),
    member(setServices, "setzeDienste", outdated, dtVoid).method().args({dtAny}, 1),
    member(priority, "Priority", english, dtInteger).writable(),
    member(priority, "Priorität", german, dtInteger).writable(),
    member(priority, "Prioritaet", outdated, dtInteger).writable(),
    member(expStat, "expStat", both, dtBoolean).method().args({dtTable}, 1).help("(Statistics:table)"),
    member(expStatOn, "ExpStatOn", english, dtBoolean).writable(),
    member(expStatOn, "ExpStatAn", german, dtBoolean).writable(),
    member(automaticMediation, "AutomaticMediation", english, dtBoolean).writable(),
    member(automaticMediation, "AutomatischeVermittlung", german, dtBoolean).writable(),
    member(availableForMediation, "AvailableForMediation", english, dtBoolean),
    member(availableForMediation, "VerfügbarFürVermittlung", german, dtBoolean),
    member(freeCapacity, "FreeCapacity", english, dtInteger),
    member(freeCapacity, "FreieKapazität", german, dtInteger),
    member(freeCapacity, "FreieKapazitaet", outdated, dtInteger),
    member(mediatedCapacity, "MediatedCapacity", english, dtInteger),
    member(mediatedCapacity, "BelegteKapazität", german, dtInteger),
    member(mediatedCapacity, "BelegteKapazitaet", outdated, dtInteger),
    member(sumFreeCapacity, "StatSumFreeCapacity", english, dtInteger),
    member(sumFreeCapacity, "StatSumFreieKapazität", german, dtInteger),
    member(sumFreeCapacity, "StatSumFreieKapazitaet", outdated, dtInteger),
    member(sumMediatedCapacity, "StatSumMediatedCapacity", english, dtInteger),
    member(sumMediatedCapacity, "StatSumBelegteKapazität", german, dtInteger),
    member(sumMediatedCapacity, "StatSumBelegteKapazitaet", outdated, dtInteger),
    member(minFreeCapacity, "StatMinFreeCapacity", english, dtInteger),
    member(minFreeCapacity, "StatMinFreieKapazität", german, dtInteger),
    member(minFreeCapacity, "StatMinFreieKapazitaet", outdated, dtInteger),
    member(maxFreeCapacity, "StatMaxFreeCapacity", english, dtInteger),
    member(maxFreeCapacity, "StatMaxFreieKapazität", german, dtInteger),
    member(maxFreeCapacity, "StatMaxFreieKapazitaet", outdated, dtInteger),
    member(minMediatedCapacity, "StatMinMediatedCapacity", english, dtInteger),
    member(minMediatedCapacity, "StatMinBelegteKapazität", german, dtInteger),
    member(minMediatedCapacity, "StatMinBelegteKapazitaet", outdated, dtInteger),
    member(maxMediatedCapacity, "StatMaxMediatedCapacity", english, dtInteger),
    member(maxMediatedCapacity, "StatMaxBelegteKapazität", german, dtInteger),
    member(maxMediatedCapacity, "StatMaxBelegteKapazitaet", outdated, dtInteger),
    member(exporterOperationalPortion, "StatExporterOperationalPortion", english, dtReal),
    member(exporterOperationalPortion, "StatExporterEinsatzbereitAnteil", german, dtReal),
    member(exporterOperationalPortion, "StatExporterWorkingPortion", outdated, dtReal),
    member(exporterOperationalPortion, "StatExporterArbeitendAnteil", outdated, dtReal),
    member(exporterOperationalTime, "StatExporterOperationalTime", english, dtTime),
    member(exporterOperationalTime, "StatExporterEinsatzbereitZeit", german, dtTime),
    member(exporterOperationalTime, "StatExporterWorkingTime", outdated, dtTime),
    member(exporterOperationalTime, "StatExporterArbeitendZeit", outdated, dtTime),
    member(exporterUnplannedPortion, "StatExporterUnplannedPortion", english, dtReal),
    member(exporterUnplannedPortion, "StatExporterUngeplantAnteil", german, dtReal),
    member(exporterUnplannedCount, "StatExporterUnplannedCount", english, dtInteger),
    member(exporterUnplannedCount, "StatExporterUngeplantAnzahl", german, dtInteger),
    member(exporterUnplannedTime, "StatExporterUnplannedTime", english, dtTime),
    member(exporterUnplannedTime, "StatExporterUngeplantZeit", german, dtTime),
    member(exporterUnplannedMu, "StatExporterUnplannedMu", english, dtTime),
    member(exporterUnplannedMu, "StatExporterUngeplantMu", german, dtTime),
    member(exporterUnplannedDelta, "StatExporterUnplannedDelta", english, dtTime),
    member(exporterUnplannedDelta, "StatExporterUngeplantDelta", german, dtTime),
    member(exporterPausedPortion, "StatExporterPausedPortion", english, dtReal),
    member(exporterPausedPortion, "StatExporterPausiertAnteil", german, dtReal),
    member(exporterPausedCount, "StatExporterPausedCount", english, dtInteger),
    member(exporterPausedCount, "StatExporterPausiertAnzahl", german, dtInteger),
    member(exporterPausedTime, "StatExporterPausedTime", english, dtTime),
    member(exporterPausedTime, "StatExporterPausiertZeit", german, dtTime),
    member(exporterPausedMu, "StatExporterPausedMu", english, dtTime),
    member(exporterPausedMu, "StatExporterPausiertMu", german, dtTime),
    member(exporterPausedDelta, "StatExporterPausedDelta", english, dtTime),
    member(exporterPausedDelta, "StatExporterPausiertDelta", german, dtTime),
    member(exporterFailedPortion, "StatExporterFailedPortion", english, dtReal),
    member(exporterFailedPortion, "StatExporterGestörtAnteil", german, dtReal),
    member(exporterFailedCount, "StatExporterFailedCount", english, dtInteger),
    member(exporterFailedCount, "StatExporterGestörtAnzahl", german, dtInteger),
    member(exporterFailedTime, "StatExporterFailedTime", english, dtTime),
    member(exporterFailedTime, "StatExporterGestörtZeit", german, dtTime),
    member(exporterFailedMu, "StatExporterFailedMu", english, dtTime),
    member(exporterFailedMu, "StatExporterGestörtMu", german, dtTime),
    member(exporterFailedDelta, "StatExporterFailedDelta", english, dtTime),
    member(exporterFailedDelta, "StatExporterGestörtDelta", german, dtTime),
    member(servicesSetupPortion, "StatServicesSetupPortion", english, dtReal),
    member(servicesSetupPortion, "StatDiensteRüstenAnteil", german, dtReal),
    member(servicesSetupPortion, "StatDiensteRuestenAnteil", outdated, dtReal),
    member(servicesSetupCount, "StatServicesSetupCount", english, dtInteger),
    member(servicesSetupCount, "StatDiensteRüstenAnzahl", german, dtInteger),
    member(servicesSetupCount, "StatDiensteRuestenAnzahl", outdated, dtInteger),
    member(servicesSetupTime, "StatServicesSetupTime", english, dtTime),
    member(servicesSetupTime, "StatDiensteRüstenZeit", german, dtTime),
    member(servicesSetupTime, "StatDiensteRuestenZeit", outdated, dtTime),
    member(servicesWorkingPortion, "StatServicesWorkingPortion", english, dtReal),
    member(servicesWorkingPortion, "StatDiensteArbeitendAnteil", german, dtReal),
    member(servicesWorkingCount, "StatServicesWorkingCount", english, dtInteger),
    member(servicesWorkingCount, "StatDiensteArbeitendAnzahl", german, dtInteger),
    member(servicesWorkingTime, "StatServicesWorkingTime", english, dtTime),
    member(servicesWorkingTime, "StatDiensteArbeitendZeit", german, dtTime),
    member(servicesRepairingPortion, "StatServicesRepairingPortion", english, dtReal),
    member(servicesRepairingPortion, "StatDiensteEntstörAnteil", german, dtReal),
    member(servicesRepairingPortion, "StatDiensteEntstoerAnteil", outdated, dtReal),
    member(servicesRepairingCount, "StatServicesRepairingCount", english, dtInteger),
    member(servicesRepairingCount, "StatDiensteEntstörAnzahl", german, dtInteger),
    member(servicesRepairingCount, "StatDiensteEntstoerAnzahl", outdated, dtInteger),
    member(servicesRepairingTime, "StatServicesRepairingTime", english, dtTime),
    member(servicesRepairingTime, "StatDiensteEntstörZeit", german, dtTime),
    member(servicesRepairingTime, "StatDiensteEntstoerZeit", outdated, dtTime),
    member(servicesTransportingPortion, "StatServicesTransportingPortion", english, dtReal),
    member(servicesTransportingPortion, "StatDiensteTragendAnteil", german, dtReal),
    member(servicesTransportingCount, "StatServicesTransportingCount", english, dtInteger),
    member(servicesTransportingCount, "StatDiensteTragendAnzahl", german, dtInteger),
    member(servicesTransportingTime, "StatServicesTransportingTime", english, dtTime),
    member(servicesTransportingTime, "StatDiensteTragendZeit", german, dtTime),
    member(servicesFailedPortion, "StatServicesFailedPortion", english, dtReal),
    member(servicesFailedPortion, "StatDiensteGestörtAnteil", german, dtReal),
    member(servicesFailedCount, "StatServicesFailedCount", english, dtInteger),
    member(servicesFailedCount, "StatDiensteGestörtAnzahl", german, dtInteger),
    member(servicesFailedTime, "StatServicesFailedTime", english, dtTime),
    member(servicesFailedTime, "StatDiensteGestörtZeit", german, dtTime),
    member(servicesWaitingPortion, "StatServicesWaitingPortion", english, dtReal),
    member(servicesWaitingPortion, "StatDiensteWartendAnteil", german, dtReal),
    member(servicesWaitingTime, "StatServicesWaitingTime", english, dtTime),
    member(servicesWaitingTime, "StatDiensteWartendZeit", german, dtTime),
    member(servicesWaitingMUPortion, "StatServicesWaitingMUPortion", english, dtReal),
    member(servicesWaitingMUPortion, "StatDiensteWartendBEAnteil", german, dtReal),
    member(servicesWaitingMUCount, "StatServicesWaitingMUCount", english, dtInteger),
    member(servicesWaitingMUCount, "StatDiensteWartendBEAnzahl", german, dtInteger),
    member(servicesWaitingMUTime, "StatServicesWaitingMUTime", english, dtTime),
    member(servicesWaitingMUTime, "StatDiensteWartendBEZeit", german, dtTime),
    member(servicesWaitingImpPortion, "StatServicesWaitingImpPortion", english, dtReal),
    member(servicesWaitingImpPortion, "StatDiensteWartendImpAnteil", german, dtReal),
    member(servicesWaitingImpCount, "StatServicesWaitingImpCount", english, dtInteger),
    member(servicesWaitingImpCount, "StatDiensteWartendImpAnzahl", german, dtInteger),
    member(servicesWaitingImpTime, "StatServicesWaitingImpTime", english, dtTime),
    member(servicesWaitingImpTime, "StatDiensteWartendImpZeit", german, dtTime),
    member(servicesEnRouteToJobPortion, "StatServicesEnRouteToJobPortion", english, dtReal),
    member(servicesEnRouteToJobPortion, "StatDiensteUnterwegsZuAuftragAnteil", german, dtReal),
    member(servicesEnRouteToJobCount, "StatServicesEnRouteToJobCount", english, dtInteger),
    member(servicesEnRouteToJobCount, "StatDiensteUnterwegsZuAuftragAnzahl", german, dtInteger),
    member(servicesEnRouteToJobTime, "StatServicesEnRouteToJobTime", english, dtTime),
    member(servicesEnRouteToJobTime, "StatDiensteUnterwegsZuAuftragZeit", german, dtTime),
    member(servicesEnRouteIdlePortion, "StatServicesEnRouteIdlePortion", english, dtReal),
    member(servicesEnRouteIdlePortion, "StatDiensteUnterwegsUntätigAnteil", german, dtReal),
    member(servicesEnRouteIdleCount, "StatServicesEnRouteIdleCount", english, dtInteger),
    member(servicesEnRouteIdleCount, "StatDiensteUnterwegsUntätigAnzahl", german, dtInteger),
    member(servicesEnRouteIdleTime, "StatServicesEnRouteIdleTime", english, dtTime),
    member(servicesEnRouteIdleTime, "StatDiensteUnterwegsUntätigZeit", german, dtTime),
    endOfRows(ResExporter::members),
};
// clang-format on
} // namespace ResExporterMember

} // namespace

constinit MemberTable ResExporter::members("ResExporter", ResExporterMember::rows);

namespace {

constexpr std::uint32_t notATableMessage = 8754;
constexpr TableColumnSpec::Row exportedServiceColumns[] = {
    {1, ListDataType::ldtTable, 25, "Dienste", "Services"},
};
constexpr TableColumnSpec::Row grantColumns[] = {
    {1, ListDataType::ldtObject, 40, "Importer", "Importers"},
    {2, ListDataType::ldtInteger, -1, "Typ", "Type"},
    {3, ListDataType::ldtInteger, -1, "Menge", "Amount"},
};

using namespace ResExporterMember;
using Counter = ExporterStatistics::Counter;
using Duration = ExporterStatistics::DurationStatistic;

// The members of a counter: its portion, its periods and its time, from the first id on.
struct CounterGroup {
    std::int32_t first;
    Counter counter;
};
constexpr CounterGroup counterGroups[] = {
    {servicesSetupPortion, ExporterStatistics::setupWork},
    {servicesWorkingPortion, ExporterStatistics::prodWork},
    {servicesRepairingPortion, ExporterStatistics::disruptWork},
    {servicesTransportingPortion, ExporterStatistics::transportWork},
    {servicesWaitingMUPortion, ExporterStatistics::muWait},
    {servicesWaitingImpPortion, ExporterStatistics::impWait},
    {servicesEnRouteToJobPortion, ExporterStatistics::enRouteToJob},
    {servicesEnRouteIdlePortion, ExporterStatistics::enRouteIdle},
};

// The members of a kind of period: its portion, count, time, mean and deviation.
struct DurationGroup {
    std::int32_t first;
    const Duration& (ExporterStatistics::*periods)() const;
};
constexpr DurationGroup durationGroups[] = {
    {exporterUnplannedPortion, &ExporterStatistics::unplanned},
    {exporterPausedPortion, &ExporterStatistics::pauses},
    {exporterFailedPortion, &ExporterStatistics::failures},
};

double shareOf(double part, double whole) {
    return whole > 0 ? part / whole : 0;
}

void setTime(TransientObject& result, double time) {
    result.setNumber(TransientObject::kindTime, time);
}

// A statistics member's value from a record brought up to now; capacity figures and the
// shares of time and of the units' area.
// Failures count as failed capacity only where they fail the services.
void answerStatistic(std::int32_t id, const ExporterStatistics& record, double now,
                     std::int32_t capacity, bool failServices, TransientObject& result) {
    const double elapsed = now - record.start();
    const double area = record.referenceArea(capacity, failServices);
    const double failed = failServices ? capacity * record.failures().sum : 0;
    switch (id) {
    case sumFreeCapacity:
        result.setInteger(record.releasedUnits());
        return;
    case sumMediatedCapacity:
        result.setInteger(record.mediatedUnits());
        return;
    case minFreeCapacity:
        result.setInteger(record.minFree());
        return;
    case maxFreeCapacity:
        result.setInteger(record.maxFree());
        return;
    case minMediatedCapacity:
        result.setInteger(record.minMediated());
        return;
    case maxMediatedCapacity:
        result.setInteger(record.maxMediated());
        return;
    case exporterOperationalPortion:
    case exporterOperationalTime: {
        const double operational =
            elapsed - record.unplanned().sum - record.pauses().sum - record.failures().sum;
        if (id == exporterOperationalTime)
            setTime(result, elapsed > 0 ? operational : 0);
        else
            result.setNumber(TransientObject::kindReal, shareOf(operational, elapsed));
        return;
    }
    case servicesFailedPortion:
        result.setNumber(TransientObject::kindReal, shareOf(failed, area));
        return;
    case servicesFailedCount:
        result.setInteger(failServices ? record.failures().count : 0);
        return;
    case servicesFailedTime:
        setTime(result, failed);
        return;
    case servicesWaitingPortion:
    case servicesWaitingTime: {
        const double waited = record.counter(ExporterStatistics::impWait).area +
                              record.counter(ExporterStatistics::muWait).area;
        if (id == servicesWaitingTime)
            setTime(result, waited);
        else
            result.setNumber(TransientObject::kindReal, shareOf(waited, area));
        return;
    }
    default:
        break;
    }
    for (const CounterGroup& group : counterGroups) {
        if (id < group.first || id > group.first + 2)
            continue;
        const ExporterStatistics::UsageCounter& counter = record.counter(group.counter);
        if (id == group.first)
            result.setNumber(TransientObject::kindReal, shareOf(counter.area, area));
        else if (id == group.first + 1)
            result.setInteger(counter.changes);
        else
            setTime(result, counter.area);
        return;
    }
    for (const DurationGroup& group : durationGroups) {
        if (id < group.first || id > group.first + 4)
            continue;
        const Duration& periods = (record.*group.periods)();
        switch (id - group.first) {
        case 0:
            result.setNumber(TransientObject::kindReal, shareOf(periods.sum, elapsed));
            return;
        case 1:
            result.setInteger(periods.count);
            return;
        case 2:
            setTime(result, periods.sum);
            return;
        case 3:
            setTime(result, periods.mean());
            return;
        default:
            setTime(result, periods.deviation());
            return;
        }
    }
}

} // namespace

void ResExporter::assignBrokerPathMember(const TransientObject& value, TransientObject& result) {
    const NwObj* object = value.getObjectIfObject();
    const PathVar* path = value.getPathVar();
    // A path to nothing is kept as its text would be.
    const std::string text = object ? object->getPath().value_or("")
                             : path ? path->getPath().value_or("")
                             : value.getKind() == TransientObject::kindString ? value.getString()
                                                                              : "";
    // An object placed nowhere has no path to register at; none at all clears the path.
    if (object && text.empty()) {
        result.setIncompatibleAssignError();
        return;
    }
    // A path kept that names no broker has been reported with its names; only a path refused
    // for the grants held fails the write.
    if (setBrokerPath(text.c_str()) == brokerPathInUseMessage)
        result.setError(brokerPathInUseMessage, brokerPathInUseText(owner()).c_str());
}

std::string ResExporter::brokerPathInUseText(const NwObj& exporting) {
    const std::string name = exporting.getPath().value_or(exporting.getName());
    return ResMessage::loadWith1(brokerPathInUseMessage, MsgArg::fromString(name.c_str()))
        .formatUtf8();
}

void ResExporter::importersTableMember(MemberAccess& request) const {
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table) {
        request.result->setErrorId(notATableMessage);
        return;
    }
    TableColumnSpec(table, ImporterTable::columns).applyIfNeeded(0);
    table->deleteContents();
    // Each request the exporter serves once, in the order of its grants.
    std::vector<ServiceRequestList*> served;
    if (record_)
        for (const BrokerExporter::Grant& grant : record_->grants())
            if (std::find(served.begin(), served.end(), grant.request) == served.end())
                served.push_back(grant.request);
    ImporterTable::fill(*table, served);
}

void ResExporter::exportedServicesMember(MemberAccess& request) const {
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table) {
        request.result->setErrorId(notATableMessage);
        return;
    }
    table->deleteContents();
    TableColumnSpec(table, exportedServiceColumns).applyIfNeeded(0);
    if (!record_)
        return;
    // The services in the order of their first grant, each with every grant of it.
    std::vector<const ZYQ_TableString*> granted;
    for (const BrokerExporter::Grant& grant : record_->grants())
        if (std::none_of(granted.begin(), granted.end(),
                         [&](const ZYQ_TableString* seen) { return *seen == grant.service; }))
            granted.push_back(&grant.service);
    std::int32_t row = 1;
    for (const ZYQ_TableString* service : granted) {
        ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, service->getText());
        List& grants = *variable->list();
        grants.setName(service->getText());
        TableColumnSpec(&grants, grantColumns).apply();
        std::int32_t grantRow = 1;
        for (const BrokerExporter::Grant& grant : record_->grants()) {
            if (!(grant.service == *service))
                continue;
            TransientObject station;
            station.setObjectPath(&grant.request->importer().owner());
            grants.setCell(1, grantRow, station, false);
            TransientObject kind;
            kind.setInteger(grant.request->importer().kind());
            grants.setCell(2, grantRow, kind, false);
            TransientObject amount;
            amount.setInteger(grant.amount);
            grants.setCell(3, grantRow++, amount, false);
        }
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        table->setCell(1, row++, cell, false);
    }
}

bool ResExporter::appendStatisticsRow(MemberAccess& request) const {
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table || !statistics_)
        return false;
    List::prepareStatisticsTable(table, ExporterStatistics::tableKind);
    statistics_->fillTableRow(*table, table->lastUsedRow() + 1, owner().getName(), statisticsTime(),
                              capacity_, currentCapacity(), failServices_);
    return true;
}

void ResExporter::serviceNamesMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        std::vector<const char*> names;
        names.reserve(services_.size());
        for (const ExporterService& service : services_)
            names.push_back(service.text());
        result.setStringArray(names.data(), static_cast<std::int32_t>(names.size()));
        return;
    }
    std::vector<const char*> names;
    if (!request.assigned->getStringVector(names)) {
        result.setIncompatibleAssignError();
        return;
    }
    std::vector<ExporterService> named;
    for (const char* name : names) {
        if (!name || !*name)
            continue;
        ExporterService service(name);
        if (std::find(named.begin(), named.end(), service) == named.end())
            named.push_back(std::move(service));
    }
    if (const std::uint32_t refusal = setServices(std::move(named)))
        result.setErrorId(refusal);
}

void ResExporter::servicesTableMember(bool setting, MemberAccess& request) {
    TransientObject& result = *request.result;
    List* table = request.argumentCount > 0 ? request.arguments[0]->getList() : nullptr;
    if (!table) {
        result.setErrorId(notATableMessage);
        return;
    }
    if (!setting) {
        std::vector<const char*> names;
        for (const ExporterService& service : services_)
            names.push_back(service.text());
        ServiceNameTable::write(*table, names);
        return;
    }
    std::vector<std::string> names;
    if (!ServiceNameTable::read(*table, names, result))
        return;
    std::vector<ExporterService> named;
    for (const std::string& name : names)
        named.emplace_back(name.c_str());
    if (const std::uint32_t refusal = setServices(std::move(named)))
        result.setErrorId(refusal);
}

void ResExporter::leaveOutWorkerRows(MemberList& list) {
    using namespace ResExporterMember;
    for (std::int32_t id :
         {servicesTransportingPortion, servicesTransportingCount, servicesTransportingTime,
          servicesEnRouteToJobPortion, servicesEnRouteToJobCount, servicesEnRouteToJobTime,
          servicesEnRouteIdlePortion, servicesEnRouteIdleCount, servicesEnRouteIdleTime})
        list.removeById(members, id);
}

std::int32_t ResExporter::observableMemberId(const ZYQ_TableStringEntry* name) const {
    if (const ::MemberRow* row = members.find(name);
        row && row->id == ResExporterMember::availableForMediation)
        return availabilityMemberId();
    if (FailureManager::members.memberKind(name) == memberObservable)
        return FailureManager::members.memberId(name, FailureManager::classNumber);
    if (ShiftManager::members.memberKind(name) == memberObservable)
        return ShiftManager::members.memberId(name, ShiftManager::classNumber);
    return 0;
}

bool ResExporter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [] { return false; });
}

bool ResExporter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case ResExporterMember::available:
        // A value written is the owner's shift link's to take: false pauses, true resumes.
        if (request.mode == MemberAccess::assignment)
            return false;
        result.setBoolean(isOperational());
        return true;
    case ResExporterMember::capacity:
        if (request.mode != MemberAccess::assignment)
            result.setInteger(capacity_);
        else if (const std::uint32_t refusal =
                     setCapacity(truncatedInt32(request.assigned->numericValue())))
            result.setErrorId(refusal);
        return true;
    case ResExporterMember::brokerPath:
        if (request.mode == MemberAccess::assignment)
            assignBrokerPathMember(*request.assigned, result);
        else
            result.setObjectFromPath(&brokerPath_, owner().getLocation());
        return true;
    case ResExporterMember::getImporters:
        importersTableMember(request);
        return true;
    case ResExporterMember::getServices:
    case ResExporterMember::setServices:
        servicesTableMember(id == ResExporterMember::setServices, request);
        return true;
    case ResExporterMember::priority:
        if (request.mode == MemberAccess::assignment)
            setPriority(truncatedInt32(request.assigned->numericValue()));
        else
            result.setInteger(priority());
        return true;
    case ResExporterMember::availableForMediation:
        result.setBoolean(!owner().isClass() && isAvailableForMediation(false) && record_ &&
                          record_->freeCapacity() > 0);
        return true;
    case ResExporterMember::freeCapacity:
        result.setInteger(record_ ? record_->freeCapacity() : capacity_);
        return true;
    case ResExporterMember::mediatedCapacity:
        result.setInteger(record_ ? record_->mediatedCapacity() : 0);
        return true;
    case ResExporterMember::expStatOn:
        if (request.mode == MemberAccess::assignment)
            setStatistics(request.assigned->getBoolean());
        else
            result.setBoolean(statistics_ != nullptr);
        return true;
    case ResExporterMember::expStat:
        result.setBoolean(appendStatisticsRow(request));
        return true;
    case ResExporterMember::failServices:
        if (request.mode == MemberAccess::assignment)
            setFailServices(request.assigned->getBoolean());
        else
            result.setBoolean(failServices_);
        return true;
    case ResExporterMember::getExportedServices:
        exportedServicesMember(request);
        return true;
    case ResExporterMember::serviceNames:
        serviceNamesMember(request);
        return true;
    case ResExporterMember::orderControl:
    case ResExporterMember::releaseControl: {
        const bool order = id == ResExporterMember::orderControl;
        if (request.mode != MemberAccess::assignment) {
            const PathVar& control = order ? orderControl_ : releaseControl_;
            result.setObject(control.resolveObject(owner().getLocation()));
            return true;
        }
        PathVar path;
        if (!request.assigned->storeInPathVar(path)) {
            result.setIncompatibleAssignError();
            return true;
        }
        if (order)
            setOrderControl(path);
        else
            setReleaseControl(path);
        return true;
    }
    case ResExporterMember::findNewImporter:
        findNewImporter();
        return true;
    case ResExporterMember::automaticMediation:
        if (request.mode == MemberAccess::assignment) {
            setAutomaticMediation(request.assigned->getBoolean());
        } else {
            result.setBoolean(automaticMediation_);
            request.ownership = 1;
        }
        return true;
    default:
        if (!statistics_) {
            result.setErrorIdArgs2(notGatheredMessage, MsgArg::fromString(owner().getName()),
                                   MsgArg::fromString(members.nameById(id, memberEnglish)));
            return true;
        }
        ExporterStatistics upToDate = *statistics_;
        const double now = statisticsTime();
        upToDate.bringUpToDate(now);
        answerStatistic(id, upToDate, now, capacity_, failServices_, result);
        return true;
    }
}
