// The members that the method language reaches on every resource exporter, through the node or
// worker that owns it.
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

namespace {

namespace ResExporterMember {
enum Id : std::int32_t {
    priority = 7,
    availableForMediation = 15,
    freeCapacity = 20,
    mediatedCapacity = 22,
    servicesWorkingPortion = 48,
    servicesWorkingCount = 49,
    servicesWorkingTime = 50,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(priority, "Priority", english, dtInteger).writable(),
    member(priority, "Priorität", german, dtInteger).writable(),
    member(priority, "Prioritaet", outdated, dtInteger).writable(),
    member(availableForMediation, "AvailableForMediation", english, dtBoolean),
    member(availableForMediation, "VerfügbarFürVermittlung", german, dtBoolean),
    member(freeCapacity, "FreeCapacity", english, dtInteger),
    member(freeCapacity, "FreieKapazität", german, dtInteger),
    member(freeCapacity, "FreieKapazitaet", outdated, dtInteger),
    member(mediatedCapacity, "MediatedCapacity", english, dtInteger),
    member(mediatedCapacity, "BelegteKapazität", german, dtInteger),
    member(mediatedCapacity, "BelegteKapazitaet", outdated, dtInteger),
    member(servicesWorkingPortion, "StatServicesWorkingPortion", english, dtReal),
    member(servicesWorkingPortion, "StatDiensteArbeitendAnteil", german, dtReal),
    member(servicesWorkingCount, "StatServicesWorkingCount", english, dtInteger),
    member(servicesWorkingCount, "StatDiensteArbeitendAnzahl", german, dtInteger),
    member(servicesWorkingTime, "StatServicesWorkingTime", english, dtTime),
    member(servicesWorkingTime, "StatDiensteArbeitendZeit", german, dtTime),
    endOfRows(ResExporter::members),
};
// clang-format on
} // namespace ResExporterMember

} // namespace

constinit MemberTable ResExporter::members("ResExporter", ResExporterMember::rows);

bool ResExporter::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [] { return false; });
}

bool ResExporter::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case ResExporterMember::priority:
        if (request.mode == MemberAccess::assignment)
            setPriority(static_cast<std::int32_t>(request.assigned->numericValue()));
        else
            result.setInteger(priority());
        return true;
    case ResExporterMember::availableForMediation:
        result.setBoolean(!owner().isClass() && isAvailableForMediation() && record_ &&
                          record_->freeCapacity() > 0);
        return true;
    case ResExporterMember::freeCapacity:
        result.setInteger(record_ ? record_->freeCapacity() : capacity_);
        return true;
    case ResExporterMember::mediatedCapacity:
        result.setInteger(record_ ? record_->mediatedCapacity() : 0);
        return true;
    default:
        // The exporter gathers no usage statistics yet.
        result.setErrorIdArgs2(notGatheredMessage, MsgArg::fromString(owner().getName()),
                               MsgArg::fromString(members.nameById(id, memberEnglish)));
        return true;
    }
}
