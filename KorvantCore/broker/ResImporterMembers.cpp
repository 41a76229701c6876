// The members that the method language reaches on a station's importer.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/BrokerMatching.h"
#include "KorvantCore/broker/NwExporter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/ServicesEditTable.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/MemberValueCopy.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <string>

namespace {

namespace ImporterMember {
// One id stands for the English, German and outdated spellings of a member, so accessOwnMember
// needs one case for them. The numbers are independent of the keyword ids used for saving, and the
// controls come in a different order here.
enum Id : std::int32_t {
    priority = 1,
    getExporters = 2,
    getImportedServices = 3,
    getUnavailableServices = 4,
    stopProcessing = 5,
    interruptible = 6,
    releaseAll = 7,
    requestControl = 8,
    releaseControl = 9,
    receiveControl = 10,
    brokerPath = 11,
    import = 12,
    importExporter = 13,
    releaseExporters = 14,
    getServices = 15,
    setServices = 16,
    getAlternativeServices = 17,
    setAlternativeServices = 18,
    active = 19,
    common = 20,
    startProcessing = 21,
    startSetup = 22,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(priority, "Priority", english, dtInteger).writable(),
    member(priority, "Priorität", german, dtInteger).writable(),
    member(priority, "Prioritaet", outdated, dtInteger).writable().help("Priorität"),
    member(getExporters, "getExporters", english, dtVoid).method().args({dtTable}, 1).help("(Exporters:table)"),
    member(getExporters, "holeExporter", german, dtVoid).method().args({dtTable}, 1).help("(Exporter:table)"),
    member(getImportedServices, "getImportedServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(getImportedServices, "holeImportierteDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(getUnavailableServices, "getUnavailableServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(getUnavailableServices, "holeNichtVerfügbareDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(interruptible, "Interruptible", english, dtBoolean).writable(),
    member(interruptible, "Unterbrechbar", german, dtBoolean).writable(),
    member(releaseAll, "ReleaseAllServices", english, dtBoolean).writable(),
    member(releaseAll, "FreigabeAlleDienste", german, dtBoolean).writable(),
    member(requestControl, "RequestCtrl", english, dtMethod).writable().in(categoryControls),
    member(requestControl, "AnfrageSt", german, dtMethod).writable().in(categoryControls),
    member(releaseControl, "ReleaseCtrl", english, dtMethod).writable().in(categoryControls),
    member(releaseControl, "FreigabeSt", german, dtMethod).writable().in(categoryControls),
    member(receiveControl, "ReceiveCtrl", english, dtMethod).writable().in(categoryControls),
    member(receiveControl, "ErhaltSt", german, dtMethod).writable().in(categoryControls),
    member(import, "import", english, dtBoolean).method().args({dtObject, dtTable}, -2).help("[MU:object[, Exporters:table]]"),
    member(import, "importiere", german, dtBoolean).method().args({dtObject, dtTable}, -2).help("[BE:object[, Exporter:table]]"),
    member(importExporter, "importExporter", english, dtBoolean).method().args({dtAny, dtObject}, -2, 1).help("(ExporterOrExporterArray:any[, MU:object])"),
    member(importExporter, "importiereExporter", german, dtBoolean).method().args({dtAny, dtObject}, -2, 1).help("(ExporterOderExporterArray:any[, BE:object])"),
    member(brokerPath, "BrokerPath", english, dtPath).writable(),
    member(brokerPath, "BrokerPfad", german, dtPath).writable(),
    member(releaseExporters, "releaseExporters", english, dtVoid).method(),
    member(releaseExporters, "gebeExporterFrei", german, dtVoid).method(),
    member(getServices, "getServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(getServices, "holeDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(getAlternativeServices, "getAlternativeServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(getAlternativeServices, "holeAlternativeDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(setAlternativeServices, "setAlternativeServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(setAlternativeServices, "setzeAlternativeDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(setServices, "setServices", english, dtVoid).method().args({dtTable}, 1).help("(Services:table)"),
    member(setServices, "setzeDienste", german, dtVoid).method().args({dtTable}, 1).help("(Dienste:table)"),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(startProcessing, "startProcessing", english, dtBoolean).method().args({dtBoolean}, -1).help("[Restart:boolean]"),
    member(startProcessing, "starteArbeit", german, dtBoolean).method().args({dtBoolean}, -1).help("[Neustart:boolean]"),
    member(startSetup, "startSetup", english, dtBoolean).method().args({dtBoolean}, -1).help("[Restart:boolean]"),
    member(startSetup, "starteRüsten", german, dtBoolean).method().args({dtBoolean}, -1).help("[Neustart:boolean]"),
    member(startSetup, "starteRuesten", outdated, dtBoolean).method().args({dtBoolean}, -1).help("starteRüsten"),
    member(stopProcessing, "stopProcessing", english, dtVoid).method(),
    member(stopProcessing, "beendeBearbeitung", german, dtVoid).method(),
    member(common, "Common", english, dtBoolean).writable(),
    member(common, "Gemeinsam", german, dtBoolean).writable(),
    endOfRows(ResImporter::members),
};
// clang-format on
} // namespace ImporterMember

constexpr std::uint32_t notATableText = 8754;
constexpr std::uint32_t incompatibleValueText = 8048;

// The first number of a row is the column that the code addresses, so it must agree with whatever
// reads and writes the table. This layout serves getServices and also the type check in
// setServices.
constexpr TableColumnSpec::Row importerServiceColumns[] = {
    {1, ListDataType::ldtString, 15, "Dienst", "Service"},
    {2, ListDataType::ldtInteger, 7, "Menge", "Amount"},
    {3, ListDataType::ldtString, 15, "Alternative", "Alternative"},
};
constexpr TableColumnSpec::Row transportServiceColumns[] = {
    {1, ListDataType::ldtString, 15, "Dienst", "Service"},
};
// fillUnavailableServices fills these columns by number: service, amount wanted, amount missing,
// name of the set. Changing a number or type here means changing the setCell calls there.
constexpr TableColumnSpec::Row unavailableServiceColumns[] = {
    {1, ListDataType::ldtString, 15, "Dienst", "Service"},
    {2, ListDataType::ldtInteger, 7, "Menge", "Amount"},
    {3, ListDataType::ldtInteger, 15, "Nicht verfügbare Menge", "Unavailable Amount"},
    {4, ListDataType::ldtString, 15, "Alternative", "Alternative"},
};
constexpr TableColumnSpec::Row alternativesColumns[] = {
    {1, ListDataType::ldtTable, 20, "Alternativen", "Alternatives"},
};
constexpr TableColumnSpec::Row alternativeColumns[] = {
    {1, ListDataType::ldtString, 20, "Name", "Name"},
    {2, ListDataType::ldtInteger, 10, "Menge", "Amount"},
};
// The single column holds a nested table per service, which is laid out with the exporter and
// amount columns below.
constexpr TableColumnSpec::Row importedServiceColumns[] = {
    {1, ListDataType::ldtTable, 25, "Dienst", "Service"},
};
constexpr TableColumnSpec::Row grantingExporterColumns[] = {
    {1, ListDataType::ldtObject, 40, "Exporter", "Exporter"},
    {2, ListDataType::ldtInteger, 10, "Menge", "Amount"},
};
constexpr TableColumnSpec::Row importerExporterColumns[] = {
    {1, ListDataType::ldtObject, 40, "Exporter", "Exporter"},
};

// The exporters that an exporter node, a path to one or an array of them names; false at the
// first object that is no exporter node.
bool exportersNamedBy(const TransientObject& argument, std::vector<ResExporter*>& into) {
    // Anything but an array is treated as one object and must lead to an exporter.
    if (argument.getKind() != TransientObject::kindArray) {
        ResExporter* exporter = NwExporter::exporterOf(argument.getObjectIfObject());
        if (exporter)
            into.push_back(exporter);
        return exporter != nullptr;
    }
    // The kind is that of the whole array, so it is asked once and decides how the element block
    // is cast in the loop.
    const std::uint8_t elementKind = argument.elementKind();
    for (std::int32_t i = 0; i < argument.elementCount(); ++i) {
        // Elements that are neither objects nor paths leave this null, and the array is then
        // refused unless an exporter is found.
        NwObj* object = nullptr;
        if (elementKind == TransientObject::kindObject)
            object = static_cast<NwObj* const*>(argument.elementBlock())[i];
        else if (elementKind == TransientObject::kindPathVar)
            object = static_cast<const PathVar*>(argument.elementBlock())[i].resolveObject(nullptr);
        ResExporter* exporter = NwExporter::exporterOf(object);
        if (!exporter)
            return false;
        // Exporters before a bad element are already in the list when false is returned, so the
        // list counts only on true. An empty array returns true and adds nothing.
        into.push_back(exporter);
    }
    return true;
}

// Used for both reading and writing the services, so the two directions agree on the columns: a
// transport importer has the service name alone, the others also amount and alternative.
TableColumnSpec servicesLayoutOf(const ResImporter& importer, List& table) {
    if (importer.kind() == ResImporter::transportKind)
        return TableColumnSpec(&table, transportServiceColumns);
    return TableColumnSpec(&table, importerServiceColumns);
}

} // namespace

constinit MemberTable ResImporter::members("ResImporter", ImporterMember::rows);

// Works in two directions. With fromSource, values come from the importer of the same kind at the
// source. Otherwise the origins of the owner are walked up to the source, and their importers are
// handed to MemberValueCopy together with this one. Service sets are treated separately in both
// cases, because scripts reach them through methods and not as a writable value.
void ResImporter::copyMemberValuesFrom(Node* source, bool fromSource) {
    MemberList rows;
    // A member has a row per language. Taking the English rows alone gives each member once
    // instead of repeating it for its German spelling.
    for (const MemberRow* row = members.getRows(); !row->isEnd(); ++row)
        if (row->language == memberEnglish)
            rows.append(row);
    // Wraps an importer as a callable for MemberValueCopy. It holds a reference, so the importer
    // must outlive the callable.
    const auto access = [](ResImporter& importer) -> MemberValueCopy::Access {
        return [&importer](MemberAccess& request) { return importer.accessMember(request); };
    };
    if (fromSource) {
        // Without a source, or without an importer of this kind there, nothing is copied.
        ResImporter* theirs = source ? sameKindAt(*source) : nullptr;
        if (!theirs)
            return;
        // Own sets are kept, and sets that already equal the source's are not set again.
        if (!hasFlag(ownAlternatives) &&
            !ServiceAlternative::sameSets(*alternatives_, *theirs->alternatives_))
            setServiceSets(*theirs->alternatives_, true);
        MemberValueCopy::fromSource(access(*this), access(*theirs), rows);
        return;
    }
    std::vector<MemberValueCopy::Access> origins;
    bool servicesSetOnTheWay = false;
    // Nearest origin first, so origins holds the importers in the order of inheritance. The source
    // itself ends the walk and is not looked at.
    for (NwObj* above = owner_->origin(); above && above != source; above = above->origin()) {
        // The cast to Node is made only after the kind test, as an origin is known here just as an
        // NwObj.
        ResImporter* theirs =
            above->isKindOf(Node::Class()) ? sameKindAt(static_cast<Node&>(*above)) : nullptr;
        // Inheritance of the sets is broken by an origin with sets of its own, and equally by one
        // that has no such importer. For an owner whose origins are A without own sets, then B
        // with own sets, then the source, B makes this true.
        servicesSetOnTheWay = servicesSetOnTheWay || !theirs || theirs->hasFlag(ownAlternatives);
        if (theirs)
            origins.push_back(access(*theirs));
    }
    // The sets now in force are set once more on this importer, so the services stay the same.
    if (servicesSetOnTheWay && !hasFlag(ownAlternatives))
        setServiceSets(*alternatives_, true);
    MemberValueCopy::alongOrigins(access(*this), origins, rows);
}

// Without a request the table is left entirely as it was, layout and contents included.
void ResImporter::fillExporters(List& table) const {
    if (!request_)
        return;
    TableColumnSpec(&table, importerExporterColumns).applyIfNeeded(1);
    TransientObject cell;
    std::int32_t row = 0;
    for (const BrokerExporter* record : request_->mediatedExporters()) {
        // The cell names the node that owns the exporter, which is what scripts can work with, not
        // the exporter record.
        cell.setObjectPath(&record->exporter().owner());
        // Cells are addressed column first, then row, both from 1; the row is raised before use
        // because it starts at 0.
        table.setCell(1, ++row, cell, false);
    }
}

void ResImporter::fillImportedServices(List& table) const {
    if (!request_)
        return;
    TableColumnSpec(&table, importedServiceColumns).applyIfNeeded(1);
    // Only the first set with at least one granted service is shown. If set 1 has no grant and set
    // 2 has one, the table gets set 2 and later sets are not examined.
    for (const ServiceAlternative& set : *alternatives_)
        if (fillGrantedServices(set, table, 1))
            return;
}

// Writes one nested table per granted service into the given column and returns whether there was
// a grant at all. The caller uses that result to stop at the set in force.
bool ResImporter::fillGrantedServices(const ServiceAlternative& set, List& table,
                                      std::int32_t column) const {
    if (!request_)
        return false;
    TransientObject cell;
    bool granted = false;
    std::int32_t row = 0;
    for (const ImporterService& service : set.services()) {
        // The row is the service's position in the set and counts ungranted services too. With
        // services A, B and C and grants for A and C, rows 1 and 3 are written and row 2 is not
        // touched.
        ++row;
        List* grants = nullptr;
        std::int32_t grantRow = 0;
        for (const BrokerExporter* record : request_->mediatedExporters())
            for (const BrokerExporter::Grant& grant : record->grants()) {
                // An exporter's grants may belong to other requests, and one request may hold
                // several services from it, so both request and service name must match.
                if (grant.request != request_ || !(grant.service == service.name))
                    continue;
                // The nested table is created at the first matching grant, so a service without
                // one gets no cell. Further grants for the same service add rows to it.
                if (!grants) {
                    ListVar* variable =
                        ListVar::withNewList(ListDataType::ldtTable, service.text());
                    grants = variable->list();
                    grants->setName(service.text());
                    TableColumnSpec(grants, grantingExporterColumns).apply();
                    cell.setOwnedObject(TransientObject::kindListVar, variable, true);
                    table.setCell(column, row, cell, false);
                }
                cell.setObjectPath(&record->exporter().owner());
                grants->setCell(1, ++grantRow, cell, false);
                cell.setInteger(grant.amount);
                grants->setCell(2, grantRow, cell, false);
            }
        // The pointer is non-null exactly when this service had a matching grant.
        granted = granted || grants;
    }
    return granted;
}

// Writes one row per set, each a named list variable with the service names and amounts. Sets
// without services get a row with an empty list. alternativesFrom reads the same form back.
void ResImporter::fillAlternatives(List& table) const {
    TableColumnSpec(&table, alternativesColumns).applyIfNeeded(1);
    TransientObject cell;
    std::int32_t row = 0;
    for (const ServiceAlternative& set : *alternatives_) {
        ++row;
        // An unnamed set is shown under its row number: in row 2 it becomes "alt2".
        // alternativesFrom takes the variable's name for the set, so a set may come back from a
        // script with a name it did not have.
        const std::string name = set.name().value_or("alt" + std::to_string(row));
        ListVar* variable = ListVar::withNewList(ListDataType::ldtTable, name.c_str());
        List& services = *variable->list();
        services.setName(name.c_str());
        TableColumnSpec(&services, alternativeColumns).apply();
        std::int32_t serviceRow = 0;
        for (const ImporterService& service : set.services()) {
            ++serviceRow;
            cell.setString(service.text());
            services.setCell(1, serviceRow, cell, false);
            cell.setInteger(service.amount);
            services.setCell(2, serviceRow, cell, false);
        }
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        table.setCell(1, row, cell, false);
    }
}

// Counterpart of fillAlternatives. It is lenient: rows that hold no list are skipped and not
// reported, so gaps in the table do no harm and the result may have fewer sets than the table has
// rows.
ResImporter::Alternatives ResImporter::alternativesFrom(const List& table) {
    Alternatives sets;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        if (cell.getKind() != TransientObject::kindListVar)
            continue;
        const auto* variable = static_cast<const ListVar*>(cell.getPointer());
        const List* services = variable ? variable->list() : nullptr;
        if (!services)
            continue;
        // The set is added before its entries are read, so an empty list still yields a set, one
        // without services. A variable without a name gives an unnamed set.
        ServiceAlternative& set = sets.emplace_back(
            variable->name() ? std::optional<std::string>(variable->name()) : std::nullopt);
        TransientObject name;
        TransientObject amount;
        for (std::int32_t entry = 1; entry <= services->lastUsedRow(); ++entry) {
            services->getCell(1, entry, name);
            const char* text =
                name.getKind() == TransientObject::kindString ? name.getString() : nullptr;
            // Entries whose first cell is not a string, or is an empty one, are passed over
            // together with their amount.
            if (!text || !*text)
                continue;
            services->getCell(2, entry, amount);
            set.addService(text, ServicesEditTable::amountIn(amount));
        }
    }
    return sets;
}

void ResImporter::fillUnavailableServices(List& table) const {
    // The layout is applied before the request is tested, so a script gets the right columns even
    // when there is no request and therefore no rows.
    TableColumnSpec(&table, unavailableServiceColumns).applyIfNeeded(1);
    if (!request_)
        return;
    TransientObject cell;
    std::int32_t row = 0;
    for (const ServiceAlternative& set : *alternatives_) {
        for (const ImporterService& service : set.services()) {
            // Waiting records are matched by service name alone and the first match is taken. A
            // service that appears in two sets therefore finds the same record for both.
            const auto record = std::find_if(
                request_->waitTimes().begin(), request_->waitTimes().end(),
                [&](const ServiceWithWaitingTime& each) { return each.name == service.name; });
            // Services without a record get no row. The row counter moves only after this test, so
            // the rows written have no gaps.
            if (record == request_->waitTimes().end())
                continue;
            // What a waiting request cannot have of the service now.
            const std::int32_t missing = record->isWaiting() && record->amount < service.amount
                                             ? service.amount - record->amount
                                             : 0;
            // A service with a record gets its row even when nothing is missing. Wanting 5 with 3
            // in a waiting record gives 5 - 3 = 2; a record that is not waiting, or that has 5 or
            // more, gives 0.
            ++row;
            cell.setString(service.text());
            table.setCell(1, row, cell, false);
            cell.setInteger(service.amount);
            table.setCell(2, row, cell, false);
            cell.setInteger(missing);
            table.setCell(3, row, cell, false);
            // An unnamed set shows as empty text here, without the made-up name that
            // fillAlternatives uses.
            cell.setString(set.name().value_or("").c_str());
            table.setCell(4, row, cell, false);
        }
    }
}

// Entry point for scripts and for copyMemberValuesFrom. The member table finds the id and hands it
// to accessOwnMember; the second callable adds no further members.
bool ResImporter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [] { return false; });
}

// True means the member was dealt with, including when an error was put into the result; false
// means this importer has no such member. Reading a value also sets ownership, 1 for an own value
// and 0 for an inherited one, while an assignment returns before that.
bool ResImporter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case ImporterMember::priority:
        if (write) {
            setPriority(request.assigned->getInteger(), true);
            return true;
        }
        result.setInteger(priority_);
        request.ownership = hasFlag(ownPriority) ? 1 : 0;
        return true;
    case ImporterMember::interruptible:
    case ImporterMember::releaseAll: {
        // Both switches share this case, and each has two flags: one for the value and one for
        // whether the value is own. They must be picked as a pair.
        const bool isInterruptible = id == ImporterMember::interruptible;
        if (write) {
            const bool on = request.assigned->getBoolean();
            if (isInterruptible)
                setInterruptible(on, true);
            else
                setReleaseAll(on, true);
            return true;
        }
        result.setBoolean(hasFlag(isInterruptible ? interruptible : releaseAllServ));
        request.ownership = hasFlag(isInterruptible ? ownInterruptible : ownReleaseAll) ? 1 : 0;
        return true;
    }
    case ImporterMember::brokerPath: {
        if (!write) {
            // A broker path without text reads as an empty string.
            result.setString(brokerPath_->getPath().value_or("").c_str());
            request.ownership = hasFlag(ownBrokerPath) ? 1 : 0;
            return true;
        }
        const TransientObject& value = *request.assigned;
        const NwObj* object = value.getObjectIfObject();
        // An object placed nowhere has no path to find it by.
        if (object && object->getPath().value_or("").empty()) {
            result.setIncompatibleAssignError();
            return true;
        }
        // A path to nothing is kept as its text would be, not taken for none.
        const PathVar* given = object ? nullptr : value.getPathVar();
        const PathVar path = given ? *given : PathVar::fromValue(value);
        const std::string text = path.getPath().value_or("");
        // An importer returned here is one whose importing conflicts with the new path. Its own
        // path goes into the message so that the user can find it.
        if (const ResImporter* importing = setBrokerPath(text.c_str(), true))
            result.setErrorIdString(brokerPathImportingMessage, importing->importerPath().c_str());
        return true;
    }
    case ImporterMember::requestControl:
    case ImporterMember::releaseControl:
    case ImporterMember::receiveControl: {
        // Mapped by name, not by subtraction as in readFrom: here release is 9 and receive is 10,
        // the reverse of their order in Control, so subtracting would swap the two.
        const Control which = id == ImporterMember::requestControl   ? requestControl
                              : id == ImporterMember::releaseControl ? releaseControl
                                                                     : receiveControl;
        if (!write) {
            // The control is resolved relative to the frame or folder of the owning station.
            result.setObject(control(which).resolveObject(owner_->getFrameOrFolder()));
            request.ownership = hasFlag(ownControlBit(which)) ? 1 : 0;
            return true;
        }
        // The value goes into a local path first, so one that cannot be stored reports an error
        // and leaves the present control in place.
        PathVar path;
        if (!request.assigned->storeInPathVar(path)) {
            result.setErrorId(incompatibleValueText);
            return true;
        }
        setControl(which, path, true);
        return true;
    }
    case ImporterMember::import:
    case ImporterMember::importExporter: {
        // Both methods end in the same import. "import" takes an optional unit and then an
        // optional table, while "importExporter" takes the exporters first and then an optional
        // unit.
        const bool fromGiven = id == ImporterMember::importExporter;
        std::vector<ResExporter*> exporters;
        if (fromGiven && !exportersNamedBy(*request.arguments[0], exporters)) {
            result.setArgTypeErrorFor(request.name, 1, dtObject);
            return true;
        }
        // Index from 0 of the unit argument. The error text counts from 1, hence the + 1 below:
        // for importExporter the unit has index 1 and is reported as argument 2.
        const std::int32_t unitArgument = fromGiven ? 1 : 0;
        MatToken* unit = nullptr;
        if (request.argumentCount > unitArgument) {
            // The cast gives null for an object of another class as well as for no object at all,
            // so a unit argument that is passed must really be a unit.
            unit = dynamic_cast<MatToken*>(request.arguments[unitArgument]->getObjectIfObject());
            if (!unit) {
                result.setArgTypeErrorFor(request.name, unitArgument + 1, dtObject);
                return true;
            }
        }
        std::uint32_t unitMissing = 0;
        // There may be no calling frame, in which case the phase is worked out without a trigger.
        CallFrame* caller = Interpreter::currentFrame();
        // The phase depends on the unit and on what triggered the caller. A non-zero unitMissing
        // is an error id and ends the call before any request is made.
        const int phase = importPhase(unit, caller ? caller->trigger() : nullptr, unitMissing);
        if (unitMissing) {
            result.setErrorId(unitMissing);
            return true;
        }
        // An importer that holds or waits for its services imports nothing more.
        if (request_ && request_->requestedServices().empty()) {
            // Two situations meet here: holding exporters is an error for the script, while merely
            // waiting answers false.
            if (holdsExporters())
                result.setErrorId(holdsExportersMessage);
            else
                result.setBoolean(false);
            return true;
        }
        // The matching context is shared, so a restriction to the given exporters is set only
        // while it is not busy with another matching.
        BrokerMatching& matching = BrokerMatching::context();
        // A request held back now is made later with every exporter.
        if (fromGiven && !matching.isBusy())
            matching.restrictTo(exporters);
        // Must run between setting and clearing the restriction, since the given exporters are not
        // passed to importFor itself.
        const bool imported = importFor(unit, owner_->getEventCtl(), phase);
        if (fromGiven)
            matching.clearRestriction();
        // The table is filled after the import, so it shows the exporters as they are then. This
        // happens whether or not the import succeeded, and without a request it stays untouched.
        if (!fromGiven && request.argumentCount > 1)
            if (List* table = request.arguments[1]->getList())
                fillExporters(*table);
        result.setBoolean(imported);
        return true;
    }
    case ImporterMember::releaseExporters:
        releaseExporters();
        return true;
    // In the methods that fill a table, an argument that holds no table is passed over without an
    // error. The ones that set services report it, because the script's data would otherwise be
    // lost unnoticed.
    case ImporterMember::getExporters:
        if (List* table = request.arguments[0]->getList())
            fillExporters(*table);
        return true;
    case ImporterMember::getImportedServices:
        if (List* table = request.arguments[0]->getList())
            fillImportedServices(*table);
        return true;
    case ImporterMember::getAlternativeServices:
        if (List* table = request.arguments[0]->getList())
            fillAlternatives(*table);
        return true;
    case ImporterMember::setAlternativeServices: {
        const List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorId(notATableText);
            return true;
        }
        // setServiceSets returns 0 when it accepts the sets and a message id otherwise, which goes
        // to the script as the error.
        if (const std::uint32_t refused = setServiceSets(alternativesFrom(*table), true))
            result.setErrorId(refused);
        return true;
    }
    case ImporterMember::getUnavailableServices:
        if (List* table = request.arguments[0]->getList())
            fillUnavailableServices(*table);
        return true;
    case ImporterMember::getServices: {
        List* table = request.arguments[0]->getList();
        if (!table)
            return true;
        // The layout must be in place before the services are written into its columns.
        servicesLayoutOf(*this, *table).applyIfNeeded(1);
        ServicesEditTable::write(*this, *table);
        return true;
    }
    case ImporterMember::setServices: {
        List* table = request.arguments[0]->getList();
        if (!table) {
            result.setErrorId(notATableText);
            return true;
        }
        // The column types are checked before anything is read. On a mismatch the error is already
        // in the result and the present services stay as they are.
        if (servicesLayoutOf(*this, *table).reportTypeMismatch(result))
            return true;
        if (const std::uint32_t refused =
                setServiceSets(ServicesEditTable::read(*this, *table), true))
            result.setErrorId(refused);
        return true;
    }
    case ImporterMember::active: {
        // The bit that stands for this importer among its owner's switches. With 0 there is no
        // such switch, and "Active" then counts as an unknown member.
        const std::uint8_t bit = activeSwitch();
        if (!bit)
            return false;
        if (write) {
            owner_->setImporterSwitch(static_cast<Node::ImporterSwitch>(bit),
                                      request.assigned->getBoolean());
            return true;
        }
        // Two masks are asked with the same bit, one for the state in force and one for whether
        // the owner set it itself. With bit 2, switches 3 and own switches 1, the member reads
        // true and inherited.
        result.setBoolean((owner_->importerSwitches() & bit) != 0);
        request.ownership = (owner_->ownImporterSwitches() & bit) ? 1 : 0;
        return true;
    }
    case ImporterMember::common:
        return accessCommonResources(request);
    case ImporterMember::startProcessing:
    case ImporterMember::startSetup: {
        // Only an importer that serves a set-up has the member "startSetup".
        if (id == ImporterMember::startSetup && kind() != setupKind && !hasFlag(commonResources))
            return false;
        // Without an argument the work is not a restart.
        const bool restart = request.argumentCount > 0 && request.arguments[0]->getBoolean();
        // Comes before the test for a grant, so the context is taken even when nothing starts. The
        // && then keeps both start methods from being called on an ungranted request, and the
        // result is false.
        takeStationContext();
        // Nothing starts on a request the broker has not granted.
        result.setBoolean(requestGranted() &&
                          (id == ImporterMember::startSetup ? startSetupWork(restart)
                                                            : startGrantedWork(restart)));
        return true;
    }
    case ImporterMember::stopProcessing:
        stopProcessing();
        return true;
    default:
        return false;
    }
}
