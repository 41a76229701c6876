// The members that the method language reaches on a cycle.
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"

namespace {

namespace NwCycleMember {
// English and German names share one id, so accessCycleMember needs a single case for both
// languages.
enum Id : std::int32_t {
    emptyCycleAllowed = 1,
    entranceOnlyOnCycle = 2,
    active = 3,
    setFirstAndLastStation = 4,
    getFirstStation = 5,
    getLastStation = 6,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(emptyCycleAllowed, "EmptyCycleAllowed", english, dtBoolean).writable(),
    member(emptyCycleAllowed, "LeertaktErlaubt", german, dtBoolean).writable(),
    member(entranceOnlyOnCycle, "EntranceOnlyOnCycle", english, dtBoolean).writable(),
    member(entranceOnlyOnCycle, "EintrittNurMitTakt", german, dtBoolean).writable(),
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(setFirstAndLastStation, "setFirstAndLastStation", english, dtBoolean).method().args({dtPath, dtPath}, 2).help("(FirstStation:path, LastStation:path)"),
    member(setFirstAndLastStation, "setzeErsteUndLetzteStation", german, dtBoolean).method().args({dtPath, dtPath}, 2).help("(ErsteStation:path, LetzteStation:path)"),
    member(getFirstStation, "getFirstStation", english, dtObject),
    member(getFirstStation, "holeErsteStation", german, dtObject),
    member(getLastStation, "getLastStation", english, dtObject),
    member(getLastStation, "holeLetzteStation", german, dtObject),
    endOfRows(NwCycle::members),
};
// clang-format on
} // namespace NwCycleMember

// A value that is not a boolean counts by its integer: 0 is false, 5 or -1 is true.
bool booleanOf(const TransientObject& value) {
    return value.getKind() == TransientObject::kindBoolean ? value.getBoolean()
                                                           : value.getInteger() != 0;
}

} // namespace

constinit MemberTable NwCycle::members("NwCycle", NwCycleMember::rows);

std::unique_ptr<MemberList> NwCycle::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

bool NwCycle::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The table is given two handlers: accessCycleMember for an id from the cycle's own rows and
// NwIcon's version for the rest.
bool NwCycle::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessCycleMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// True means the request was dealt with, even when the result holds false or an error; false is
// left for an id without a case here.
bool NwCycle::accessCycleMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case NwCycleMember::emptyCycleAllowed:
    case NwCycleMember::entranceOnlyOnCycle: {
        // The two settings differ only in their pair of bits, so one branch serves both once value
        // and own are picked.
        const bool empties = id == NwCycleMember::emptyCycleAllowed;
        const Flag value = empties ? emptyAllowed : entryOnCycle;
        const Flag own = empties ? ownEmptyAllowed : ownEntryOnCycle;
        if (write) {
            // A write makes the setting own even when the value stays.
            setBit(own, true);
            // applySetting runs only for a real change. Writing true over an inherited true sets
            // the own bit and nothing else, after which a load no longer takes the value from the
            // origin.
            if (booleanOf(*request.assigned) != isSet(value))
                applySetting(value, own, booleanOf(*request.assigned));
        } else {
            result.setBoolean(isSet(value));
            request.ownership = isSet(own) ? 1 : 0;
        }
        return true;
    }
    case NwCycleMember::active:
        if (!write) {
            result.setBoolean(isActive());
            request.ownership = isSet(ownActive) ? 1 : 0;
        } else if (booleanOf(*request.assigned)) {
            // Unlike the two settings above, a write is passed on without comparing it to the
            // present state. Only switching on receives the result and so can answer the script.
            switchOnByUser(&result);
        } else {
            switchOffByUser();
        }
        return true;
    case NwCycleMember::setFirstAndLastStation: {
        PathVar first = PathVar::fromValue(*request.arguments[0]);
        PathVar last = PathVar::fromValue(*request.arguments[1]);
        // Both paths are resolved from the cycle's location before anything changes. If either
        // names no Node, the answer is plain false and the stations stay as they were.
        NwObj* firstNamed = first.resolveObject(location());
        NwObj* lastNamed = last.resolveObject(location());
        if (!firstNamed || !firstNamed->isKindOf(Node::Class()) || !lastNamed ||
            !lastNamed->isKindOf(Node::Class())) {
            result.setBoolean(false);
            return true;
        }
        // A refusal by setStations is told apart from a bad path: its text comes back as an error
        // instead of false.
        std::string error;
        if (setStations(true, &first, true, true, &last, true, error))
            result.setBoolean(true);
        else
            result.setError(error.c_str());
        return true;
    }
    case NwCycleMember::getFirstStation:
    case NwCycleMember::getLastStation:
        // The station comes from the stored path, not from the bound link, and the request's mode
        // is not looked at.
        result.setObjectFromPath(id == NwCycleMember::getFirstStation ? firstPath_ : lastPath_,
                                 location());
        return true;
    default:
        return false;
    }
}
