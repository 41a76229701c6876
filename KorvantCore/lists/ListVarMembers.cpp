/*
 * Exposes a list variable to the method language and lets the list it holds answer for names the
 * variable doesn't have itself. Each query by name goes to the member table first and then to the
 * list, or to TolvaneObject when there is no list. Access to the variable's own members ends in
 * performMember, which reads or changes the variable and puts values and errors into the request's
 * result.
 */
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

namespace ListVarMember {
// The rows for the English, German and outdated names of a member can share an id, so one case in
// performMember serves them together. A new member needs an id, its rows and a case there.
enum Id : std::int32_t {
    name = 1,
    location = 2,
    xLocation = 3,
    yLocation = 4,
    unshare = 5,
    setConnection = 6,
    setName = 7,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(name, "Name", both, dtString).writable(),
    member(location, "Location", english, dtAny),
    member(location, "Standort", german, dtAny),
    member(location, "~", both, dtAny),
    member(xLocation, "XLocation", english, dtInteger),
    member(xLocation, "XStandort", german, dtInteger),
    member(yLocation, "YLocation", english, dtInteger),
    member(yLocation, "YStandort", german, dtInteger),
    member(unshare, "unshare", english, dtVoid).method(),
    member(unshare, "hebeGemeinsameVerwendungAuf", german, dtVoid).method(),
    member(setConnection, "setConnection", english, dtVoid).method().expert(),
    member(setConnection, "setzeVerbindung", german, dtVoid).method().expert(),
    member(setName, "setName", outdated, dtVoid).method().args({dtString}, 1),
    member(setName, "setzeName", outdated, dtVoid).method().args({dtString}, 1),
    endOfRows(ListVar::members),
};
// clang-format on
} // namespace ListVarMember

constinit MemberTable ListVar::members("ListVar", ListVarMember::rows);

std::unique_ptr<MemberList> ListVar::memberTable() {
    return members.collectVisibleMembers(list() ? list()->memberTable()
                                                : TolvaneObject::memberTable());
}

int ListVar::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(
        name, [&] { return list() ? list()->memberKind(name) : TolvaneObject::memberKind(name); });
}

std::int32_t ListVar::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        return list() ? list()->memberId(name) : TolvaneObject::memberId(name);
    });
}

bool ListVar::accessMember(MemberAccess& request) {
    // A request without a name can only go to the list; without a list the answer is false.
    if (!request.name)
        return list() && list()->accessMember(request);
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            // The answer is true even when performMember has set an error, because the member was
            // found and the error travels in the result.
            performMember(request, id);
            return true;
        },
        // A variable without list still answers the members every object has.
        [&] {
            return list() ? list()->accessMember(request) : TolvaneObject::accessMember(request);
        });
}

// Inside a list the variable's own owner isn't consulted: if the containing list has neither a
// ListVar nor an owner, the answer is false although owner_ may be set.
bool ListVar::location(TransientObject& result) const {
    if (containingList()) {
        if (auto* variable = containingList()->variable();
            variable && variable->isKindOf(ListVar::Class())) {
            result.setOwnedObject(TransientObject::kindListVar, variable, false);
            return true;
        }
        if (containingList()->owner()) {
            result.setObject(containingList()->owner());
            return true;
        }
        return false;
    }
    if (!owner_)
        return false;
    result.setObject(owner_);
    return true;
}

void ListVar::performMember(MemberAccess& request, std::int32_t id) {
    TransientObject& result = *request.result;
    auto noLocation = [&] {
        result.setErrorIdArg(noLocationMessage, MsgArg::fromString(getPath().value_or("").c_str()));
    };
    switch (id) {
    case ListVarMember::name:
        // Reading an empty name hands out an empty string, because name() answers null for it.
        if (request.mode == MemberAccess::assignment)
            setText(request.assigned->getString(), 2);
        else
            result.setString(name() ? name() : "");
        return;
    case ListVarMember::setName:
        // The rows for this member declare one string argument, and the access to arguments[0]
        // relies on it.
        setText(request.arguments[0]->getString(), 2);
        return;
    case ListVarMember::location:
        if (!location(result))
            noLocation();
        return;
    case ListVarMember::xLocation:
    case ListVarMember::yLocation:
        // The pair is column, then row, so a cell in column 2, row 5 has XLocation 2 and YLocation
        // 5. Without a cell both give the error.
        if (auto at = position())
            result.setInteger(id == ListVarMember::xLocation ? at->first : at->second);
        else
            noLocation();
        return;
    case ListVarMember::unshare:
        unshare();
        return;
    case ListVarMember::setConnection:
        linkList();
        return;
    default:
        return;
    }
}
